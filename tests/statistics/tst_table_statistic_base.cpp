/*
 * Checks the standard statistic dialog table_statistic_base. It spreads per-bet values over the
 * fourteen named QTableWidgets of all_tables and shows hits in mode 0 and coups since the last hit
 * in mode 1. The corvane_test helpers read each table's value row as text, with "*" after bold
 * values. They report layout, scheme, boldness and cell faults as text that must be empty. Dialogs
 * for the hand-worked permanence come from the hand_worked member, kept on the test object across
 * test functions, while other cases build their own store and dialog. Further cases cover the
 * American form's extra zero, TP and cheval columns, scaling of fonts and sizes, label texts under
 * a language change, titles and printing.
 */
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/singletons.h"
#include "common/statistic_table_cells.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "statistics/table_statistic_base.h"

using corvane_test::bold_faults;
using corvane_test::cell_faults;
using corvane_test::find;
using corvane_test::set_table_form;
using corvane_test::header_row;
using corvane_test::marks;
using corvane_test::group_marks;
using corvane_test::print_button;
using corvane_test::repeated_row;
using corvane_test::scheme_faults;
using corvane_test::table;
using corvane_test::value_row;
using corvane_test::value_rows;

namespace {


// Every table name the dialog must have, built once on first use; before_any_coup and scaling walk
// it so no table is skipped.
const QStringList &all_tables()
{
    static const QStringList names{"TW_PL_1_18",  "TW_PL_19_36", "TW_Zero", "TW_General", "TW_CA_01_12",
                                   "TW_CA_13_23", "TW_EC",       "TW_KL",   "TW_DZ",      "TW_TS",
                                   "TW_TP",       "TW_CH_01_20", "TW_CH_21_40", "TW_CH_41_60"};
    return names;
}

} // namespace

class tst_table_statistic_base : public QObject
{
    Q_OBJECT

    corvane_test::hand_worked_dialogs<table_statistic_base> hand_worked;

private slots:
    // label_texts changes the language term, so the term is reset along with the table form before
    // each case.
    void init()
    {
        set_table_form(0);
        settings()->set_language_term(0);
    }

    // Runs once after the last test function, so dialogs handed out by hand_worked.get stay alive
    // for every case until then.
    void cleanupTestCase()
    {
        hand_worked.clear();
    }

    void hand_worked_permanence_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("values");
        // Hits.
        QTest::newRow("coups") << 0 << "TW_General" << "7*";
        QTest::newRow("zero") << 0 << "TW_Zero" << "1*";
        // Columns count from PL01, so column 4 is PL05 and column 14 is PL15; in the second table
        // column 1 is PL20 and column 13 is PL32.
        QTest::newRow("PL05 once, PL15 twice") << 0 << "TW_PL_1_18" << repeated_row(18, "0", {{4, "1"}, {14, "2*"}});
        QTest::newRow("PL20 twice, PL32 once") << 0 << "TW_PL_19_36" << repeated_row(18, "0", {{1, "2*"}, {13, "1"}});
        // Pairs: 1-18/19-36 3:3, EVEN/ODD 3:3, red/black 2:4.
        QTest::newRow("simple chances") << 0 << "TW_EC" << "3* 3* 2 4* 3* 3*";
        // Column 2 takes 5, 20, 20 and 32 for four hits and column 3 takes the two 15s; dozen 2
        // takes 20, 20, 15 and 15.
        QTest::newRow("columns") << 0 << "TW_KL" << "0 4* 2";
        QTest::newRow("dozens") << 0 << "TW_DZ" << "1 4* 1";
        // Coups since the last hit; the coups are their own maximum in both modes.
        QTest::newRow("gaps: coups") << 1 << "TW_General" << "7*";
        QTest::newRow("gaps: zero") << 1 << "TW_Zero" << "3*";
        // 5 fell on coup 1 of 7, leaving gap 6; 15 fell last, gap 0. Pleins never hit show 7, the
        // coup count, and all share the bold maximum.
        QTest::newRow("gaps: PL05, PL15, never hit") << 1 << "TW_PL_1_18" << repeated_row(18, "7*", {{4, "6"}, {14, "0"}});
        QTest::newRow("gaps: PL20, PL32") << 1 << "TW_PL_19_36" << repeated_row(18, "7*", {{1, "4"}, {13, "2"}});
        QTest::newRow("gaps: simple chances") << 1 << "TW_EC" << "0 2* 2* 0 0 2*";
        // Column 1 never hit, so its gap equals the seven coups.
        QTest::newRow("gaps: columns") << 1 << "TW_KL" << "7* 2 0";
        // Dozen 1 was last hit by the first coup, 5, six coups ago; dozen 3 by 32, two coups ago.
        QTest::newRow("gaps: dozens") << 1 << "TW_DZ" << "6* 0 2";
    }
    void hand_worked_permanence()
    {
        QFETCH(int, mode);
        QFETCH(QString, table);
        QFETCH(QString, values);
        const table_statistic_base &dialog = hand_worked.get(0, mode);
        QCOMPARE(value_row(&dialog, table), values);
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // The red and black chance columns carry no header text; their cells are marked by pure red
    // and pure black backgrounds, while the other chance cells stay light blue.
    void red_and_black_cells_keep_their_colours()
    {
        statistic_data store;
        const table_statistic_base dialog(0, &store, 0.0, nullptr);
        const QTableWidget *chances = table(dialog, "TW_EC");
        QCOMPARE(header_row(chances), (QStringList{"1-18", "EVEN", "", "", "ODD", "19-36"}));
        QCOMPARE(chances->item(0, 2)->background().color(), QColor(255, 0, 0));
        QCOMPARE(chances->item(0, 3)->background().color(), QColor(0, 0, 0));
        QCOMPARE(chances->item(0, 0)->background().color(), QColor(227, 247, 255));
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
        const table_statistic_base dialog(mode, &store, 0.0, nullptr);
        for (const QString &name : all_tables()) {
            // Each expected row has as many "0" cells as its table has columns, so the American
            // form's wider tables are covered without naming widths.
            QString expected = repeated_row(table(dialog, name)->columnCount(), "0");
            // On the American form, column 1 of TW_TP and column 2 of TW_CH_01_20 show "-" in
            // place of a count.
            if (form == 1 && name == QLatin1String("TW_TP"))
                expected = repeated_row(16, "0", {{1, "-"}});
            if (form == 1 && name == QLatin1String("TW_CH_01_20"))
                expected = repeated_row(21, "0", {{2, "-"}});
            QCOMPARE(value_row(&dialog, name), expected);
        }
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    void american_table()
    {
        set_table_form(1);
        statistic_data store;
        corvane_test::feed_store(store, {37, 1, 37, 2, 99, 0, 3});
        const table_statistic_base dialog(0, &store, 0.0, nullptr);

        const QTableWidget *zero = table(dialog, "TW_Zero");
        QCOMPARE(header_row(zero), (QStringList{"0", "00"}));
        // Two zero columns at 60 pixels give the fixed width 120; the TP and cheval tables below
        // use the same 60-pixel column.
        QCOMPARE(zero->width(), 120);
        QCOMPARE(zero->maximumWidth(), 120);
        // Each zero cell is its own maximum.
        QCOMPARE(value_row(zero), QStringLiteral("1* 2*"));

        const QTableWidget *tp = table(dialog, "TW_TP");
        QCOMPARE(tp->columnCount(), 16);
        QCOMPARE(tp->width(), 16 * 60);
        QCOMPARE(header_row(tp).last(), QStringLiteral("16"));
        // The "-" cell carries no tooltip and normal weight, so nothing about it reads as a value.
        QCOMPARE(tp->item(1, 1)->text(), QStringLiteral("-"));
        QCOMPARE(tp->item(1, 1)->toolTip(), QString());
        QCOMPARE(tp->item(1, 1)->font().weight(), int(QFont::Normal));

        // The 63 American chevals split 21 per table: the headers end at 21, 42 and 63, and the
        // second table starts at 22.
        for (const auto &end : QList<QPair<QString, QString>>{
                 {"TW_CH_01_20", "21"}, {"TW_CH_21_40", "42"}, {"TW_CH_41_60", "63"}}) {
            const QTableWidget *cheval = table(dialog, end.first);
            QCOMPARE(cheval->columnCount(), 21);
            QCOMPARE(cheval->width(), 21 * 60);
            QCOMPARE(header_row(cheval).last(), end.second);
        }
        QCOMPARE(header_row(table(dialog, "TW_CH_21_40")).first(), QStringLiteral("22"));
        QCOMPARE(table(dialog, "TW_CH_01_20")->item(1, 2)->text(), QStringLiteral("-"));
        QCOMPARE(table(dialog, "TW_CH_01_20")->item(1, 2)->toolTip(), QString());
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // The cells show the store's lists at the places the tables give them.
    void cells_follow_the_store_data()
    {
        corvane_test::forms_and_modes_data();
    }
    void cells_follow_the_store()
    {
        QFETCH(int, form);
        QFETCH(int, mode);
        set_table_form(form);
        statistic_data store;
        // 300 scattered coups give varied values in every table, enough to expose a cell mapped to
        // the wrong list position.
        corvane_test::feed_store(store, corvane_test::scattered_permanence(300, form));
        const table_statistic_base dialog(mode, &store, 0.0, nullptr);

        // The cheval tables hold 20 columns on the French form and 21 on the American one, so the
        // second and third start at list positions 20 and 40, or 21 and 42.
        const int cheval = form == 0 ? 20 : 21;
        // Each entry names a table, the store list it shows and the list position of its first
        // column. Pleins split at 18 and carres at 12, and columns and dozens share one list, with
        // the dozens starting at position 3.
        const QList<corvane_test::cell_source> places{
            {"TW_PL_1_18", store.get_plein_stat(mode), 0},
            {"TW_PL_19_36", store.get_plein_stat(mode), 18},
            {"TW_Zero", store.get_zero_stat(mode), 0},
            {"TW_CA_01_12", store.get_carre_stat(mode), 0},
            {"TW_CA_13_23", store.get_carre_stat(mode), 12},
            {"TW_EC", store.get_simple_chance_stat(mode), 0},
            {"TW_KL", store.get_column_dozen_stat(mode), 0},
            {"TW_DZ", store.get_column_dozen_stat(mode), 3},
            {"TW_TS", store.get_ts_stat(mode), 0},
            {"TW_TP", store.get_tp_stat(mode), 0},
            {"TW_CH_01_20", store.get_cheval_stat(mode), 0},
            {"TW_CH_21_40", store.get_cheval_stat(mode), cheval},
            {"TW_CH_41_60", store.get_cheval_stat(mode), 2 * cheval},
        };
        QCOMPARE(cell_faults(&dialog, places, true), QString());
        // Row 1 of the general table shows the number of coups fed, 300.
        QCOMPARE(table(dialog, "TW_General")->item(1, 0)->text(), QStringLiteral("300"));

        // Bold are exactly the largest values of each group.
        const QList<QStringList> groups{{"TW_PL_1_18", "TW_PL_19_36"}, {"TW_CA_01_12", "TW_CA_13_23"},
                                        {"TW_KL"}, {"TW_DZ"}, {"TW_TS"}, {"TW_TP"},
                                        {"TW_CH_01_20", "TW_CH_21_40", "TW_CH_41_60"}};
        // Tables in one group share a maximum, so a value is bold only if no table in its group
        // holds a larger one.
        QCOMPARE(bold_faults(&dialog, groups), QString());
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // Regression: the French table does not show TP15, TP16 and CH61 to
    // CH63, but the store counts them (2 and 3 win TP16, CH62 and CH63 too).
    // Their gaps held the group maximum, and no shown cell was bold.
    void largest_shown_gap_is_bold()
    {
        // 2 and 3 come first, then 36 down to 4, then 1 and 0, so the bets that 2 and 3 win stay
        // unhit for most of the run and gain the largest gaps.
        QList<int> permanence{2, 3};
        for (int n = 36; n >= 4; --n)
            permanence << n;
        permanence << 1 << 0;
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        const table_statistic_base dialog(1, &store, 0.0, nullptr);
        const QList<int> tp = store.get_tp_stat(1);
        const QList<int> cheval = store.get_cheval_stat(1);
        // These checks confirm that the permanence puts a hidden bet above every shown one (list
        // positions 15 and 61 against positions 0 to 13 and 0 to 59); without that, the bold check
        // below would prove nothing.
        QVERIFY(tp.at(15) > statistic_table_scheme::list_maximum(tp.mid(0, 14)));
        QVERIFY(cheval.at(61) > statistic_table_scheme::list_maximum(cheval.mid(0, 60)));
        for (const QStringList &group : QList<QStringList>{{"TW_TP"}, {"TW_CH_01_20", "TW_CH_21_40", "TW_CH_41_60"}}) {
            const group_marks m = marks(&dialog, group);
            QVERIFY2(!m.bold.isEmpty(), qPrintable(group.first()));
            // At least one cell must be bold, and the bold cells must be exactly those holding the
            // largest shown value.
            QCOMPARE(m.bold, m.largest);
        }
    }

    void scaling_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("column_width");
        QTest::addColumn<int>("row_height");
        QTest::addColumn<int>("cell_points");
        QTest::addColumn<int>("label_points");
        QTest::addColumn<bool>("bold_labels");
        QTest::addColumn<QSize>("dialog");
        // Sizes shrink by the fraction and are truncated: 55 × 0.7 = 38.5 gives 38, 30 × 0.7 = 21,
        // and 1318 by 847 becomes 922 by 592. Fonts shrink the same way and then gain a point: 10
        // × 0.7 = 7 gives 8, and 11 × 0.7 = 7.7 also gives 8.
        QTest::newRow("0: nothing scaled") << 0 << 0.0 << 55 << 30 << 10 << 11 << false << QSize(1318, 847);
        // 10 pt stays 10 (9 + 1); 11 pt becomes 10 and bold.
        QTest::newRow("0.1") << 0 << 0.1 << 49 << 27 << 10 << 10 << true << QSize(1186, 762);
        QTest::newRow("0.3") << 0 << 0.3 << 38 << 21 << 8 << 8 << true << QSize(922, 592);
        // The widest tables: 21 chevals.
        QTest::newRow("American, 0") << 1 << 0.0 << 55 << 30 << 10 << 11 << false << QSize(1318, 847);
        QTest::newRow("American, 0.3") << 1 << 0.3 << 38 << 21 << 8 << 8 << true << QSize(922, 592);
    }
    void scaling()
    {
        QFETCH(int, form);
        QFETCH(double, fraction);
        QFETCH(int, column_width);
        QFETCH(int, row_height);
        QFETCH(int, cell_points);
        QFETCH(int, label_points);
        QFETCH(bool, bold_labels);
        QFETCH(QSize, dialog);
        // The unscaled hand-worked dialog is the reference whose values the scaled one must
        // reproduce.
        const table_statistic_base &unscaled = hand_worked.get(form, 0);
        set_table_form(form);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        table_statistic_base scaled(0, &store, fraction, nullptr);

        QCOMPARE(value_rows(&scaled, all_tables()), value_rows(&unscaled, all_tables()));
        const QTableWidget *pleins = table(scaled, "TW_PL_1_18");
        QCOMPARE(pleins->horizontalHeader()->defaultSectionSize(), column_width);
        QCOMPARE(pleins->verticalHeader()->defaultSectionSize(), row_height);
        // The pleins table is fixed at 18 columns by 2 rows of the scaled cell size.
        QCOMPARE(pleins->minimumSize(), QSize(18 * column_width, 2 * row_height));
        QCOMPARE(pleins->maximumSize(), QSize(18 * column_width, 2 * row_height));
        for (int r = 0; r < 2; ++r)
            QCOMPARE(pleins->item(r, 0)->font().pointSize(), cell_points);
        // Every label follows the scaled font size and turns bold once the dialog is scaled.
        for (const QLabel *label : scaled.findChildren<QLabel *>()) {
            QCOMPARE(label->font().pointSize(), label_points);
            QCOMPARE(label->font().weight() == QFont::Bold, bold_labels);
        }
        QCOMPARE(scaled.minimumSize(), dialog);
        QCOMPARE(scaled.maximumSize(), dialog);
        QCOMPARE(scaled.size(), dialog);
        scaled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaled));
        // The size is checked again after showing, so showing must not change it.
        QCOMPARE(scaled.size(), dialog);
        // No table may reach past the dialog's edges.
        QCOMPARE(corvane_test::tables_outside(&scaled), QString());
        // The grab name carries the form and the fraction in tenths, such as
        // table_statistic_base_0_3.
        corvane_test::keep_grab(scaled.grab().toImage(),
                                QStringLiteral("table_statistic_base_%1_%2").arg(form).arg(qRound(fraction * 10)));
    }

    void label_texts_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("term");
        QTest::addColumn<QStringList>("texts");   // LB_Plein, LB_Carre, LB_TS, LB_TP, LB_Cheval
        // The form sets the TP and cheval ranges (TP14 and CH60 on the French form, TP16 and CH63
        // on the American one); the term picks French or English bet names.
        QTest::newRow("French table, French terms")
            << 0 << 0
            << QStringList{"Plein (PL01 - PL36)", "Carre (CA01 - CA23)", "Transversale Simple (TS01 - TS11)",
                           "Transversale Plein (TP01 - TP14)", "Cheval (CH01 - CH60)"};
        QTest::newRow("French table, English terms")
            << 0 << 1
            << QStringList{"Straight Up (PL01 - PL36)", "Corner (CA01 - CA23)", "Six Line (TS01 - TS11)",
                           "Street (TP01 - TP14)", "Split (CH01 - CH60)"};
        QTest::newRow("American table, French terms")
            << 1 << 0
            << QStringList{"Plein (PL01 - PL36)", "Carre (CA01 - CA23)", "Transversale Simple (TS01 - TS11)",
                           "Transversale Plein (TP01 - TP16)", "Cheval (CH01 - CH63)"};
        QTest::newRow("American table, English terms")
            << 1 << 1
            << QStringList{"Straight Up (PL01 - PL36)", "Corner (CA01 - CA23)", "Six Line (TS01 - TS11)",
                           "Street (TP01 - TP16)", "Split (CH01 - CH63)"};
    }
    // The bet terms stay as the table form and the setting chose them when
    // the language changes while the dialog is open (the English translation
    // keeps the French terms); the German words and the title follow it.
    void label_texts()
    {
        QFETCH(int, form);
        QFETCH(int, term);
        QFETCH(QStringList, texts);
        set_table_form(form);
        settings()->set_language_term(term);
        statistic_data store;
        table_statistic_base dialog(1, &store, 0.0, nullptr);
        // Reads the eight labels in the order of the expected lists.
        const auto shown = [&dialog] {
            QStringList labels;
            for (const char *name : {"LB_Plein", "LB_Carre", "LB_TS", "LB_TP", "LB_Cheval", "LB_EC", "LB_Kolonne",
                                     "LB_Dutzend"})
                labels << find<QLabel>(&dialog, QLatin1String(name))->text();
            return labels;
        };
        QCOMPARE(shown(), texts + QStringList({"Einfache Chance (EC01 - EC06)", "Kolonne (KL01 - KL03)",
                                               "Dutzend (DZ01 - DZ03)"}));
        // Mode 1 shows the gaps title.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Standard - Seit wann nicht?"));

        // Loading the English translation while the dialog is open must retranslate the German
        // label words and the title but leave the bet terms unchanged.
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(shown(), texts + QStringList({"Simple Chance (EC01 - EC06)", "Column (KL01 - KL03)",
                                               "Dozen (DZ01 - DZ03)"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Standard - Since when not?"));
    }

    void window()
    {
        statistic_data store;
        const table_statistic_base hits(0, &store, 0.0, nullptr);
        // Mode 7 gets the same gaps title as mode 1, while mode 0 gets the hits title.
        const table_statistic_base gaps(7, &store, 0.0, nullptr);
        QCOMPARE(hits.windowTitle(), QStringLiteral("Standard - Wie oft?"));
        QCOMPARE(gaps.windowTitle(), QStringLiteral("Standard - Seit wann nicht?"));
        QVERIFY(!hits.windowIcon().isNull());
        QCOMPARE(corvane_test::frame_faults(&hits), QString());
    }

    void print_data()
    {
        // Printing is tried once with a PDF target and once with no default printer, and must
        // report no fault in either case.
        QTest::addColumn<bool>("printer_there");
        QTest::newRow("PDF") << true;
        QTest::newRow("no default printer") << false;
    }
    void print()
    {
        QFETCH(bool, printer_there);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        // Printing is checked on a dialog scaled by 0.3.
        table_statistic_base dialog(0, &store, 0.3, nullptr);
        QCOMPARE(print_button(&dialog)->text(), QStringLiteral("Drucken"));
        QCOMPARE(corvane_test::print_faults(&dialog, printer_there), QString());
    }
};

CORVANE_TEST_MAIN(tst_table_statistic_base)
#include "tst_table_statistic_base.moc"
