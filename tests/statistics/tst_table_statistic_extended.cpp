/*
 * Tests the dialog that shows the announcement statistics: final digits, series, a one-cell coups
 * count and three pairs of neighbour-bet tables, built as table_statistic_extended(mode, store,
 * scale fraction, parent). Each test fills a statistic_data store from a permanence, builds the
 * dialog on the French (0) or American (1) table form and reads the cells back through the
 * corvane_test helpers; a faults helper passes when it returns an empty string. set_table_form
 * must be called before the store is fed and the dialog is built, and init() resets it to 0 so a
 * test that switches forms does not leak into the next one. Dialogs built from the hand-worked
 * permanence are kept in a shared cache and freed when the test case ends.
 */
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/statistic_table_cells.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "statistics/table_statistic_extended.h"

using corvane_test::bold_faults;
using corvane_test::cell_faults;
using corvane_test::find;
using corvane_test::set_table_form;
using corvane_test::group_marks;
using corvane_test::header_row;
using corvane_test::marks;
using corvane_test::print_button;
using corvane_test::repeated_row;
using corvane_test::scheme_faults;
using corvane_test::table;
using corvane_test::value_row;
using corvane_test::value_rows;

namespace {


// Object names of every table the dialog holds, in a fixed order, so loops check each one.
const QStringList &all_tables()
{
    static const QStringList names{"TW_FI",      "TW_AN",       "TW_General", "TW_EN_1_19", "TW_EN_20_36",
                                   "TW_ZN_1_19", "TW_ZN_20_36", "TW_DN_1_19", "TW_DN_20_36"};
    return names;
}

// Each neighbour bet list is split over a low table and a high table; a pair is treated as one
// group when the largest value is marked bold.
const QList<QStringList> &neighbour_groups()
{
    static const QList<QStringList> groups{
        {"TW_EN_1_19", "TW_EN_20_36"}, {"TW_ZN_1_19", "TW_ZN_20_36"}, {"TW_DN_1_19", "TW_DN_20_36"}};
    return groups;
}

// Reads the texts of the four section labels in display order; index 1 is the one-neighbour label.
QStringList label_texts(const QWidget &dialog)
{
    QStringList texts;
    for (const char *name : {"LB_finale", "LB_one_neighbor", "LB_two_neighbor", "LB_three_neighbor"})
        texts << find<QLabel>(&dialog, QLatin1String(name))->text();
    return texts;
}

} // namespace

class tst_table_statistic_extended : public QObject
{
    Q_OBJECT

    corvane_test::hand_worked_dialogs<table_statistic_extended> hand_worked;

private slots:
    // Runs before every test function, so each test starts on the French form unless it calls
    // set_table_form itself.
    void init()
    {
        set_table_form(0);
    }

    // Frees the cached hand-worked dialogs once, after the last test function.
    void cleanupTestCase()
    {
        hand_worked.clear();
    }

    void hand_worked_permanence_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("values");
        // 20, 20 and 0 end in 0; 5, 15 and 15 in 5; 32 in 2.
        QTest::newRow("finals") << 0 << "TW_FI" << repeated_row(10, "0", {{0, "3*"}, {2, "1"}, {5, "3*"}});
        QTest::newRow("coups") << 0 << "TW_General" << "7*";
        // Gaps count the coups since a final last came: 0 came with the 0 in the fourth coup,
        // followed by 32, 15, 15, giving 3; 2 came with 32, giving 2; 5 came with the last 15,
        // giving 0; the other finals never came and show all 7 coups.
        QTest::newRow("gaps: finals") << 1 << "TW_FI" << repeated_row(10, "7*", {{0, "3"}, {2, "2"}, {5, "0"}});
        QTest::newRow("gaps: coups") << 1 << "TW_General" << "7*";
    }
    void hand_worked_permanence()
    {
        QFETCH(int, mode);
        QFETCH(QString, table);
        QFETCH(QString, values);
        // The cache is keyed by form and mode; form 0 here because init has set the French form.
        const table_statistic_extended &dialog = hand_worked.get(0, mode);
        QCOMPARE(value_row(&dialog, table), values);
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    void before_any_coup_data()
    {
        corvane_test::forms_and_modes_data();
    }
    // Every value is "0" and nothing is bold, the coups cell included.
    void before_any_coup()
    {
        QFETCH(int, form);
        QFETCH(int, mode);
        set_table_form(form);
        statistic_data store;
        // An empty store; fraction 0.0 means no scaling.
        const table_statistic_extended dialog(mode, &store, 0.0, nullptr);
        for (const QString &name : all_tables())
            QCOMPARE(value_row(&dialog, name), repeated_row(table(dialog, name)->columnCount(), "0"));
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    void tables_by_form_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("series_shown");
        QTest::addColumn<QStringList>("high_headers");
        QTest::addColumn<QStringList>("labels");
        // The French high neighbour tables are headed 19 to 36, 18 columns; the American ones
        // carry one more column.
        QTest::newRow("French") << 0 << true << statistic_table_scheme::two_digit_numbers(19, 36)
                                << QStringList{"Finale (FI00 - FI09)", "Ein Nachbar (EN00 - EN36)",
                                               "Zwei Nachbarn (ZN00 - ZN36)", "Drei Nachbarn (DN00 - DN36)"};
        // The 00 neighbour bets are headed 37, as their codes.
        QTest::newRow("American") << 1 << false << statistic_table_scheme::two_digit_numbers(19, 37)
                                  << QStringList{"Finale (FI00 - FI09)", "Ein Nachbar (EN00 - EN37)",
                                                 "Zwei Nachbarn (ZN00 - ZN37)", "Drei Nachbarn (DN00 - DN37)"};
    }
    void tables_by_form()
    {
        QFETCH(int, form);
        QFETCH(bool, series_shown);
        QFETCH(QStringList, high_headers);
        QFETCH(QStringList, labels);
        set_table_form(form);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        const table_statistic_extended dialog(0, &store, 0.0, nullptr);

        QCOMPARE(header_row(table(dialog, "TW_FI")), statistic_table_scheme::two_digit_numbers(0, 9));
        QCOMPARE(header_row(table(dialog, "TW_AN")), (QStringList{"GS", "KS", "OR", "OP", "ZS"}));
        QCOMPARE(header_row(table(dialog, "TW_General")), QStringList{"Coups"});
        // The series table is visible only on the French form.
        QCOMPARE(table(dialog, "TW_AN")->isVisibleTo(&dialog), series_shown);
        // Hidden or not, the series are written.
        QCOMPARE(table(dialog, "TW_AN")->item(1, 0)->toolTip(), QString::number(store.get_series_stat(0).at(0)));
        for (const QStringList &group : neighbour_groups()) {
            const QTableWidget *low = table(dialog, group.at(0));
            const QTableWidget *high = table(dialog, group.at(1));
            QCOMPARE(header_row(low), statistic_table_scheme::two_digit_numbers(0, 18));
            QCOMPARE(header_row(high), high_headers);
            // Width is fixed at 65 per column: 18 × 65 = 1170 on the French form and 19 × 65 =
            // 1235 on the American one.
            QCOMPARE(high->minimumWidth(), high_headers.size() * 65);
            QCOMPARE(high->maximumWidth(), high_headers.size() * 65);
            // The low table always holds 19 columns of 65 and two rows of 30: 1235 × 60.
            QCOMPARE(low->size(), QSize(19 * 65, 60));
        }
        QCOMPARE(label_texts(dialog), labels);
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    void cells_follow_the_store_data()
    {
        corvane_test::forms_and_modes_data();
    }
    // The cells show the store's lists at their places; bold are exactly the
    // largest values each group shows.
    void cells_follow_the_store()
    {
        QFETCH(int, form);
        QFETCH(int, mode);
        set_table_form(form);
        statistic_data store;
        // The scattered permanence is built for the form, so only numbers of that form are fed.
        corvane_test::feed_store(store, corvane_test::scattered_permanence(300, form));
        const table_statistic_extended dialog(mode, &store, 0.0, nullptr);

        // Each entry names a table, the store list it shows and the list index of its first
        // column; the high neighbour tables start at index 19 because their low tables hold
        // indices 0 to 18.
        const QList<corvane_test::cell_source> places{
            {"TW_FI", store.get_final_stat(mode), 0},       {"TW_AN", store.get_series_stat(mode), 0},
            {"TW_EN_1_19", store.get_en_stat(mode), 0},     {"TW_EN_20_36", store.get_en_stat(mode), 19},
            {"TW_ZN_1_19", store.get_zn_stat(mode), 0},     {"TW_ZN_20_36", store.get_zn_stat(mode), 19},
            {"TW_DN_1_19", store.get_dn_stat(mode), 0},     {"TW_DN_20_36", store.get_dn_stat(mode), 19},
        };
        QCOMPARE(cell_faults(&dialog, places, false), QString());
        // 300 coups were fed; the single coups cell is always the largest of its group and so
        // bold.
        QCOMPARE(value_row(&dialog, "TW_General"), QStringLiteral("300*"));

        QList<QStringList> groups = neighbour_groups();
        // Finals and series are each their own group for bold; a neighbour pair shares one maximum
        // across both of its tables.
        groups << QStringList{"TW_FI"} << QStringList{"TW_AN"};
        QCOMPARE(bold_faults(&dialog, groups), QString());
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // Regression: the French table does not show the 00 neighbour bets, but
    // the store counts their gaps, which grow with every coup. They held the
    // group maximum, and once every shown bet had won no cell was bold.
    void largest_shown_gap_is_bold()
    {
        // Every number from 36 down to 0 comes once, so each shown neighbour bet has won at least
        // once.
        QList<int> permanence;
        for (int n = 36; n >= 0; --n)
            permanence << n;
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        // Mode 1, the gaps mode as in the hand-worked data.
        const table_statistic_extended dialog(1, &store, 0.0, nullptr);
        for (const QList<int> &gaps : {store.get_en_stat(1), store.get_zn_stat(1), store.get_dn_stat(1)})
            QVERIFY(gaps.at(37) > statistic_table_scheme::list_maximum(gaps.mid(0, 37)));
        for (const QStringList &group : neighbour_groups()) {
            const group_marks m = marks(&dialog, group);
            // The group's first table name is printed if the group has no bold cell.
            QVERIFY2(!m.bold.isEmpty(), qPrintable(group.first()));
            // The bold cells must be exactly the cells holding the largest shown value.
            QCOMPARE(m.bold, m.largest);
        }
    }

    void scaling_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("column_width");
        QTest::addColumn<int>("row_height");
        QTest::addColumn<int>("label_points");
        QTest::addColumn<QSize>("dialog");
        QTest::newRow("French, 0") << 0 << 0.0 << 65 << 30 << 11 << QSize(1318, 682);
        QTest::newRow("French, 0.3") << 0 << 0.3 << 45 << 21 << 8 << QSize(922, 477);
        QTest::newRow("American, 0") << 1 << 0.0 << 65 << 30 << 11 << QSize(1318, 682);
        // The added column of the second neighbour tables is a scaled one.
        QTest::newRow("American, 0.3") << 1 << 0.3 << 45 << 21 << 8 << QSize(922, 477);
    }
    // The same cells at any scale; the labels keep normal weight.
    void scaling()
    {
        QFETCH(int, form);
        QFETCH(double, fraction);
        QFETCH(int, column_width);
        QFETCH(int, row_height);
        QFETCH(int, label_points);
        QFETCH(QSize, dialog);
        // The unscaled reference is taken from the cache before the form is set and the scaled
        // dialog is built.
        const table_statistic_extended &unscaled = hand_worked.get(form, 0);
        set_table_form(form);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        table_statistic_extended scaled(0, &store, fraction, nullptr);

        // Scaling must not change any cell text, bold marks included.
        QCOMPARE(value_rows(&scaled, all_tables()), value_rows(&unscaled, all_tables()));
        for (const QString &name : all_tables()) {
            const QTableWidget *t = table(scaled, name);
            // The coups table has its own column width, 80 minus int(80 × fraction): 80 at 0.0 and
            // 80 − 24 = 56 at 0.3.
            const int width = name == QLatin1String("TW_General") ? 80 - int(80 * fraction) : column_width;
            QCOMPARE(t->horizontalHeader()->defaultSectionSize(), width);
            QCOMPARE(t->verticalHeader()->defaultSectionSize(), row_height);
            // Each table is exactly its columns by two rows, e.g. 19 × 45 by 2 × 21 = 855 × 42 at
            // 0.3.
            QCOMPARE(t->minimumSize(), QSize(t->columnCount() * width, 2 * row_height));
            QCOMPARE(t->maximumSize(), t->minimumSize());
        }
        // The high neighbour tables hold 18 columns on the French form and 19 on the American one.
        QCOMPARE(table(scaled, "TW_EN_20_36")->columnCount(), form == 0 ? 18 : 19);
        for (const QLabel *label : scaled.findChildren<QLabel *>()) {
            QCOMPARE(label->font().pointSize(), label_points);
            QCOMPARE(label->font().weight(), int(QFont::Normal));
        }
        // The dialog is fixed in size: equal minimum and maximum, and the same size once shown.
        QCOMPARE(scaled.minimumSize(), dialog);
        QCOMPARE(scaled.maximumSize(), dialog);
        scaled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaled));
        QCOMPARE(scaled.size(), dialog);
        QCOMPARE(corvane_test::tables_outside(&scaled), QString());
        // The grab is named by form and fraction × 10, e.g. table_statistic_extended_1_3 for
        // American at 0.3.
        corvane_test::keep_grab(scaled.grab().toImage(), QStringLiteral("table_statistic_extended_%1_%2")
                                                             .arg(form)
                                                             .arg(qRound(fraction * 10)));
    }

    void language_change_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("one_neighbour");
        QTest::newRow("French") << 0 << "One Neighbour (EN00 - EN36)";
        QTest::newRow("American") << 1 << "One Neighbour (EN00 - EN37)";
    }
    // The labels and the title follow the language and keep the table form.
    void language_change()
    {
        QFETCH(int, form);
        QFETCH(QString, one_neighbour);
        set_table_form(form);
        statistic_data store;
        // The dialog is built before the English translation is loaded, so the English texts prove
        // that it retranslates after construction.
        table_statistic_extended dialog(1, &store, 0.0, nullptr);
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(label_texts(dialog).at(1), one_neighbour);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Announcements - Since when not?"));
    }

    void window()
    {
        statistic_data store;
        const table_statistic_extended hits(0, &store, 0.0, nullptr);
        // Mode 0 gives the hit-count title and mode 7 the gap title.
        const table_statistic_extended gaps(7, &store, 0.0, nullptr);
        QCOMPARE(hits.windowTitle(), QStringLiteral("Annoncen - Wie oft?"));
        QCOMPARE(gaps.windowTitle(), QStringLiteral("Annoncen - Seit wann nicht?"));
        QVERIFY(!hits.windowIcon().isNull());
        QCOMPARE(corvane_test::frame_faults(&hits), QString());
    }

    void print()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        // Built at fraction 0.3, so printing is tested on a scaled dialog.
        table_statistic_extended dialog(0, &store, 0.3, nullptr);
        QCOMPARE(print_button(&dialog)->text(), QStringLiteral("Drucken"));
        QCOMPARE(corvane_test::print_faults(&dialog), QString());
    }
};

CORVANE_TEST_MAIN(tst_table_statistic_extended)
#include "tst_table_statistic_extended.moc"
