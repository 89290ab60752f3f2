/*
 * Tests the dialog that shows, for each even chance, dozen and column, how many finished runs of
 * each length the store has counted, built as table_statistic_serie(store, scale fraction,
 * parent). Each table has a header row and a value row of table_statistic_serie::shown_lengths
 * cells, where column k is headed k + 1; a zero count shows "-" and a value read back with a
 * trailing "*" is the largest count of its bet. Tests feed a statistic_data store, build the
 * dialog and compare value rows with a row of dashes changed at chosen columns, while the scaling
 * and wide-count tests also check column widths, fixed sizes and grabbed images. One dialog built
 * from the hand-worked permanence is shared by several tests.
 */
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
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
#include "game/jetons.h"
#include "statistics/statistic_data.h"
#include "statistics/table_statistic_serie.h"

using corvane_test::find;
using corvane_test::set_table_form;
using corvane_test::header_row;
using corvane_test::print_button;
using corvane_test::repeated_row;
using corvane_test::scheme_faults;
using corvane_test::table;
using corvane_test::value_row;

namespace {

// Pairs a bet id from jetons with the object name of the table that shows its runs.
struct bet_table
{
    int bet;
    const char *table;
};

// The twelve bets the dialog shows: six even chances, three dozens and three columns.
const QList<bet_table> &bet_tables()
{
    static const QList<bet_table> tables{
        {jetons::EC01, "TW_EC01"}, {jetons::EC02, "TW_EC02"}, {jetons::EC03, "TW_EC03"}, {jetons::EC04, "TW_EC04"},
        {jetons::EC05, "TW_EC05"}, {jetons::EC06, "TW_EC06"}, {jetons::DZ01, "TW_DZ01"}, {jetons::DZ02, "TW_DZ02"},
        {jetons::DZ03, "TW_DZ03"}, {jetons::KL01, "TW_KL01"}, {jetons::KL02, "TW_KL02"}, {jetons::KL03, "TW_KL03"},
    };
    return tables;
}

// Value rows of all twelve tables keyed by table name, so two dialogs can be compared in one
// QCOMPARE.
QMap<QString, QString> all_values(const QWidget &dialog)
{
    QMap<QString, QString> values;
    for (const bet_table &entry : bet_tables())
        values[entry.table] = value_row(&dialog, entry.table);
    return values;
}

// The expected value row: every shown cell "-" except the columns given in changed, e.g.
// dashes({{0, "2*"}}) is "2*" followed by dashes.
QString dashes(const QMap<int, QString> &changed = {})
{
    return repeated_row(table_statistic_serie::shown_lengths, "-", changed);
}

// Sums the actual column widths, since one column may be wider than the default section size.
int columns_width(const QTableWidget *t)
{
    int width = 0;
    for (int column = 0; column < t->columnCount(); ++column)
        width += t->columnWidth(column);
    return width;
}

// 201 numbers alternating 1 (red, odd) and 2 (black, even): 100 runs of one
// coup each for red, black, odd, even, the first and the second column.
QList<int> hundred_short_runs()
{
    QList<int> permanence;
    for (int i = 0; i < 201; ++i)
        permanence << 1 + i % 2;
    return permanence;
}

} // namespace

class tst_table_statistic_serie : public QObject
{
    Q_OBJECT

    std::unique_ptr<table_statistic_serie> hand_worked;

    // Builds the shared dialog on first use on the French form that init has set; later tests
    // reuse it until cleanupTestCase frees it.
    const table_statistic_serie &hand_worked_dialog()
    {
        if (!hand_worked) {
            statistic_data store;
            corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
            hand_worked.reset(new table_statistic_serie(&store, 0.0, nullptr));
        }
        return *hand_worked;
    }

private slots:
    // Resets to the French form before every test function.
    void init()
    {
        set_table_form(0);
    }

    void cleanupTestCase()
    {
        hand_worked.reset();
    }

    void hand_worked_permanence_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("values");
        // 5 red, 20 20 black, zero, 32 red, 15 black, hand change, 15 black:
        // the last run of black is still open.
        QTest::newRow("red: two runs of 1") << "TW_EC03" << dashes({{0, "2*"}});
        QTest::newRow("black: one run of 2") << "TW_EC04" << dashes({{1, "1*"}});
        // 5 20 20 | 32, then 15: runs of 3 and 1.
        QTest::newRow("second column") << "TW_KL02" << dashes({{0, "1*"}, {2, "1*"}});
        QTest::newRow("second dozen: 20 20") << "TW_DZ02" << dashes({{1, "1*"}});
        QTest::newRow("first dozen: 5") << "TW_DZ01" << dashes({{0, "1*"}});
        QTest::newRow("19-36: 20 20, 32") << "TW_EC06" << dashes({{0, "1*"}, {1, "1*"}});
    }
    void hand_worked_permanence()
    {
        QFETCH(QString, table);
        QFETCH(QString, values);
        const table_statistic_serie &dialog = hand_worked_dialog();
        QCOMPARE(value_row(&dialog, table), values);
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // A count of 0 shows "-" with its tool tip; a column the store has no
    // count for has none.
    void zero_counts_keep_their_tool_tip()
    {
        // Reuses the hand-worked dialog, where black has one run of 2 and no run of 1.
        const table_statistic_serie &dialog = hand_worked_dialog();
        const QTableWidget *black = table(dialog, "TW_EC04");
        QCOMPARE(black->item(1, 0)->text(), QStringLiteral("-"));
        QCOMPARE(black->item(1, 0)->toolTip(), QStringLiteral("0"));
        // Column 1 stands for runs of 2, and black has exactly one.
        QCOMPARE(black->item(1, 1)->toolTip(), QStringLiteral("1"));
        // Column 34, runs of 35, lies past the end of the store's list, so its item has no tool
        // tip.
        QCOMPARE(black->item(1, 34)->toolTip(), QString());
        QCOMPARE(header_row(black), statistic_table_scheme::two_digit_numbers(1, 35));
        // Row 0 is the header row and carries the scheme's header colour.
        QCOMPARE(black->item(0, 0)->background().color(), statistic_table_scheme::header_colour);
    }

    void before_any_coup()
    {
        statistic_data store;
        // An empty store has no runs, so every table shows only dashes.
        const table_statistic_serie dialog(&store, 0.0, nullptr);
        for (const bet_table &entry : bet_tables())
            QCOMPARE(value_row(&dialog, entry.table), dashes());
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // Every table shows its own bet's counts, on both table forms.
    void cells_follow_the_store_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("French") << 0;
        QTest::newRow("American") << 1;
    }
    void cells_follow_the_store()
    {
        QFETCH(int, form);
        set_table_form(form);
        QList<int> permanence;
        // A spread of 500 numbers, reduced modulo 37 on the French form and 38 on the American
        // one.
        for (int i = 0; i < 500; ++i)
            permanence << (i * 17 + i / 7 + i * i % 11) % (form == 0 ? 37 : 38);
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        const table_statistic_serie dialog(&store, 0.0, nullptr);
        for (const bet_table &entry : bet_tables()) {
            const QList<int> counts = store.get_chance_series(entry.bet);
            // The maximum is taken over the whole list, including lengths past the shown columns.
            const int maximum = statistic_table_scheme::list_maximum(counts);
            QMap<int, QString> expected;
            // Only the first 35 lengths are shown; counts of 0 stay "-" and the maximum gets a
            // "*".
            for (int k = 0; k < counts.size() && k < 35; ++k) {
                if (counts.at(k) != 0)
                    expected[k] = QString::number(counts.at(k)) + (counts.at(k) == maximum ? "*" : "");
            }
            QCOMPARE(value_row(&dialog, entry.table), dashes(expected));
        }
        QCOMPARE(scheme_faults(&dialog), QString());
    }

    // Runs longer than the table are not shown, but count in its maximum:
    // two red runs of 40 coups against one of 1.
    void runs_past_the_table_count_in_the_maximum()
    {
        QList<int> permanence;
        for (int run = 0; run < 2; ++run) {
            for (int i = 0; i < 40; ++i)
                permanence << 1;
            permanence << 2;
        }
        // The trailing 1, 2 closes one red run of 1; the two 40-coup runs end on the 2 after each.
        permanence << 1 << 2;
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        // Index 39 counts runs of 40 coups: both long runs.
        QCOMPARE(store.get_chance_series(jetons::EC03).value(39), 2);
        const table_statistic_serie dialog(&store, 0.0, nullptr);
        // The shown count of 1 is not bold, because the maximum of 2 lies at a length past the 35
        // columns.
        QCOMPARE(value_row(&dialog, "TW_EC03"), dashes({{0, "1"}}));
        QCOMPARE(table(dialog, "TW_EC03")->columnCount(), 35);
    }

    void counts_above_99_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("column_width");
        QTest::newRow("unscaled") << 0.0 << 30;
        QTest::newRow("0.3") << 0.3 << 21;
    }
    // A count of three digits is shown whole: its column widens to its
    // contents, never narrower than the others, and the table with it.
    void counts_above_99()
    {
        QFETCH(double, fraction);
        QFETCH(int, column_width);
        statistic_data store;
        // 100 finished red runs of one coup, so red column 0 holds 100.
        corvane_test::feed_store(store, hundred_short_runs());
        const table_statistic_serie dialog(&store, fraction, nullptr);
        const QTableWidget *red = table(dialog, "TW_EC03");
        QCOMPARE(value_row(red), dashes({{0, "100*"}}));
        const QTableWidgetItem *hundred = red->item(1, 0);
        const int text_width = QFontMetrics(hundred->font()).horizontalAdvance(hundred->text());
        // The widened column is checked against the text width in the item's own font; on failure
        // its width is printed.
        QVERIFY2(red->columnWidth(0) > text_width, qPrintable(QString::number(red->columnWidth(0))));
        QVERIFY(red->columnWidth(0) >= column_width);
        // Every other column keeps the default width.
        for (int column = 1; column < red->columnCount(); ++column)
            QCOMPARE(red->columnWidth(column), column_width);
        // The table is fixed to the sum of its column widths by two square rows, since the row
        // height equals the column width.
        QCOMPARE(red->minimumSize(), QSize(columns_width(red), 2 * column_width));
        QCOMPARE(red->maximumSize(), red->minimumSize());
        // A table without such a count keeps its columns.
        QCOMPARE(table(dialog, "TW_EC01")->minimumWidth(), 35 * column_width);
        corvane_test::keep_grab(const_cast<QTableWidget *>(red)->grab().toImage(),
                                QStringLiteral("table_statistic_serie_100_%1").arg(qRound(fraction * 10)));
    }

    void scaling_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("column_width");
        QTest::addColumn<int>("label_points");
        QTest::addColumn<QSize>("dialog");
        // Unscaled cells are 30 pixels; at 0.3 they are 21, as 30 × 0.7 = 21.
        QTest::newRow("0: nothing scaled") << 0.0 << 30 << 11 << QSize(1318, 847);
        QTest::newRow("0.3") << 0.3 << 21 << 8 << QSize(922, 592);
    }
    // The same cells at any scale; labels keep normal weight; each table is
    // exactly as large as its cells.
    void scaling()
    {
        QFETCH(double, fraction);
        QFETCH(int, column_width);
        QFETCH(int, label_points);
        QFETCH(QSize, dialog);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        table_statistic_serie scaled(&store, fraction, nullptr);

        // The scaled dialog must show the same cell texts as the unscaled shared one.
        QCOMPARE(all_values(scaled), all_values(hand_worked_dialog()));
        for (const bet_table &entry : bet_tables()) {
            const QTableWidget *t = table(scaled, entry.table);
            QCOMPARE(t->horizontalHeader()->defaultSectionSize(), column_width);
            QCOMPARE(t->verticalHeader()->defaultSectionSize(), column_width);
            // Without three-digit counts every table is 35 square cells by two rows, e.g. 735 × 42
            // at 0.3.
            QCOMPARE(t->minimumSize(), QSize(35 * column_width, 2 * column_width));
            QCOMPARE(t->maximumSize(), t->minimumSize());
        }
        for (const QLabel *label : scaled.findChildren<QLabel *>()) {
            QCOMPARE(label->font().pointSize(), label_points);
            QCOMPARE(label->font().weight(), int(QFont::Normal));
        }
        QCOMPARE(scaled.minimumSize(), dialog);
        QCOMPARE(scaled.maximumSize(), dialog);
        scaled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaled));
        QCOMPARE(scaled.size(), dialog);
        // Checked after showing, as a laid-out table must still fit its cells exactly.
        QCOMPARE(table(scaled, "TW_KL03")->size(), QSize(35 * column_width, 2 * column_width));
        corvane_test::keep_grab(scaled.grab().toImage(),
                                QStringLiteral("table_statistic_serie_%1").arg(qRound(fraction * 10)));
        // The dialog opens on the second page; switching to page 0 lets the even chances be
        // grabbed too.
        find<QTabWidget>(&scaled, "tab_Widget")->setCurrentIndex(0);
        QCoreApplication::processEvents();   // lays out the page now on top
        corvane_test::keep_grab(scaled.grab().toImage(),
                                QStringLiteral("table_statistic_serie_%1_EC").arg(qRound(fraction * 10)));
    }

    void window()
    {
        statistic_data store;
        table_statistic_serie dialog(&store, 0.0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Serien"));
        // It alone of the windows had no program icon.
        QVERIFY(!dialog.windowIcon().isNull());
        // The icon must match the program icon from the resource, compared as 32-pixel images.
        QCOMPARE(dialog.windowIcon().pixmap(32).toImage(),
                 QIcon(QStringLiteral(":/general/grafik/icon/Roul10.ico")).pixmap(32).toImage());
        QCOMPARE(corvane_test::frame_faults(&dialog), QString());
        const auto *tabs = find<QTabWidget>(&dialog, "tab_Widget");
        // The dozens and columns page is on top when the dialog opens.
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("EC01-EC06"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("DZ01-DZ03,KL01-KL03"));
        QCOMPARE(find<QLabel>(&dialog, "LB_serien_EC04")->text(), QStringLiteral("Serien EC04 (SCHWARZ)"));
        QCOMPARE(find<QLabel>(&dialog, "LB_serien_KL02")->text(), QStringLiteral("Serien KL02"));

        english_translation english;
        QVERIFY(english.loaded());
        // Built after the English translation is loaded, so it is constructed with the English
        // texts.
        const table_statistic_serie translated(&store, 0.0, nullptr);
        QCOMPARE(translated.windowTitle(), QStringLiteral("Series"));
        QCOMPARE(find<QLabel>(&translated, "LB_serien_EC04")->text(), QStringLiteral("Series EC04 (BLACK)"));
    }

    // One page: the dialog as it shows, with the page on top.
    void print()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        table_statistic_serie dialog(&store, 0.0, nullptr);
        QCOMPARE(print_button(&dialog)->text(), QStringLiteral("Drucken"));
        QCOMPARE(corvane_test::print_faults(&dialog), QString());
    }
};

CORVANE_TEST_MAIN(tst_table_statistic_serie)
#include "tst_table_statistic_serie.moc"
