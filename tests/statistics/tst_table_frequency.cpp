/*
 * Checks the frequency dialog table_frequency. Its single TB_frequency table has eight rows, one
 * per bet kind, headed H-PL to H-EC. Each row lists bets as "index (hits)" in the order the
 * ranking tests expect (hits, then gap, then index) and leaves out bets without hits and bets the
 * current form lacks. The eighth column is kept for a "*" tie mark. row_texts and all_texts read
 * the cells back joined by "|", so each case compares whole rows as strings. Further cases cover
 * the fixed and scaled sizes, the full visibility of the last row and column, and printing.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/kept_grabs.h"
#include "common/statistic_table_cells.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "statistics/table_frequency.h"

using corvane_test::find;
using corvane_test::set_table_form;
using corvane_test::print_button;

namespace {

// Every helper goes through this lookup, so all cases depend on the table keeping the name
// TB_frequency.
QTableWidget *frequency_table(const QWidget &dialog)
{
    return find<QTableWidget>(&dialog, QStringLiteral("TB_frequency"));
}

// The eight cells of a row joined by "|".
QString row_texts(const QWidget &dialog, int row)
{
    const QTableWidget *table = frequency_table(dialog);
    QStringList cells;
    // The column count is read rather than fixed, and empty cells still add a separator: a row
    // with two entries ends in six "|".
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->item(row, column)->text();
    return cells.join(QLatin1Char('|'));
}

QStringList all_texts(const QWidget &dialog)
{
    QStringList rows;
    // Fixed at eight rows, the count form() confirms through the headers.
    for (int row = 0; row < 8; ++row)
        rows << row_texts(dialog, row);
    return rows;
}

} // namespace

class tst_table_frequency : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        set_table_form(0);
    }

    void form()
    {
        statistic_data store;
        const table_frequency dialog(&store, 0.0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Häufigkeit"));
        QCOMPARE(dialog.minimumSize(), QSize(893, 346));
        QCOMPARE(dialog.maximumSize(), QSize(893, 346));
        // The dialog must not offer the context help button in its title bar.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        const QTableWidget *table = frequency_table(dialog);
        QCOMPARE(table->focusPolicy(), Qt::NoFocus);
        QStringList headers;
        for (int row = 0; row < table->rowCount(); ++row) {
            headers << table->verticalHeaderItem(row)->text();
            QVERIFY(table->verticalHeaderItem(row)->font().bold());
        }
        QCOMPARE(headers, (QStringList{" H-PL ", " H-CH ", " H-CA ", " H-TP ", " H-TS ", " H-KL ", " H-DZ ", " H-EC "}));
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(print_button(&dialog)->text(), QStringLiteral("Drucken"));
    }

    void hand_worked_permanence_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("texts");
        // The plein row matches the hand-worked ranking: 15 and 20 with two hits, then 32, 0 and 5
        // by gap. No zero-hit pleins follow, so the last three cells stay empty.
        QTest::newRow("plein") << 0 << "15 (2)|20 (2)|32 (1)|0 (1)|5 (1)|||";
        // The zero wins TP15 too, which the French table does not offer.
        QTest::newRow("transversale pleine") << 3 << "7 (2)|9 (2)|13 (1)|1 (1)|2 (1)|4 (1)||";
        // Column 1 never hit, so only two columns appear.
        QTest::newRow("column") << 5 << "2 (4)|3 (2)||||||";
        QTest::newRow("dozen") << 6 << "2 (4)|3 (1)|1 (1)|||||";
        // Six simple chances with hits fill six cells; index 4 leads with four hits, and the
        // three-hit ones go by gap, then index.
        QTest::newRow("simple chance") << 7 << "4 (4)|1 (3)|5 (3)|2 (3)|6 (3)|3 (2)||";
    }
    void hand_worked_permanence()
    {
        QFETCH(int, row);
        QFETCH(QString, texts);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        const table_frequency dialog(&store, 0.0, nullptr);
        QCOMPARE(row_texts(dialog, row), texts);
        // The store's TP list holds 1 at position 14, yet the row shows no 15, so the row leaves
        // out what the store still counts.
        QCOMPARE(store.get_tp_stat(0).at(14), 1);
        const QTableWidgetItem *first = frequency_table(dialog)->item(row, 0);
        // The leading entry is drawn in plain black at regular weight, with no bold marking.
        QCOMPARE(first->foreground().color(), QColor(Qt::black));
        QVERIFY(!first->font().bold());
    }

    // No cheval the French table lacks, though the zero won CH61 to CH63.
    void french_chevals_only()
    {
        statistic_data store;
        // Three zeros give the zero's chevals three hits and the trailing 1 gives others one. The
        // row must still begin at index 1 and contain neither 61 nor 62: the French form's missing
        // chevals are not listed even though they would rank first by hits.
        corvane_test::feed_store(store, {0, 0, 0, 1});
        const table_frequency dialog(&store, 0.0, nullptr);
        const QString chevals = row_texts(dialog, 1);
        QVERIFY2(!chevals.contains(QLatin1String("61 (")) && !chevals.contains(QLatin1String("62 (")),
                 qPrintable(chevals));
        QVERIFY2(chevals.startsWith(QLatin1String("1 (")), qPrintable(chevals));
    }

    void tie_mark_data()
    {
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<QString>("last");
        // Eight pleins with one hit each leave the seventh shown entry sharing its count with an
        // eighth, so the eighth column shows "*". Seven pleins leave nothing after the seventh. 1
        // to 7 twice and 8 once leave the eighth a hit behind, so neither of these marks.
        QTest::newRow("eight pleins share the seventh count") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "*";
        QTest::newRow("seven pleins") << QList<int>{1, 2, 3, 4, 5, 6, 7} << "";
        QTest::newRow("the eighth has fewer hits") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7} << "";
    }
    void tie_mark()
    {
        QFETCH(QList<int>, permanence);
        QFETCH(QString, last);
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        const table_frequency dialog(&store, 0.0, nullptr);
        QCOMPARE(frequency_table(dialog)->item(0, 7)->text(), last);
        // The columns, dozens and simple chances never carry the mark.
        for (int row = 5; row < 8; ++row)
            QCOMPARE(frequency_table(dialog)->item(row, 7)->text(), QString());
    }

    void double_zero_on_the_american_table()
    {
        set_table_form(1);
        statistic_data store;
        corvane_test::feed_store(store, {37, 5, 37});
        const table_frequency dialog(&store, 0.0, nullptr);
        // 37 with two hits leads as "00", ahead of 5.
        QCOMPARE(row_texts(dialog, 0), QStringLiteral("00 (2)|5 (1)||||||"));
    }

    void before_any_coup_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("French") << 0;
        QTest::newRow("American") << 1;
    }
    void before_any_coup()
    {
        QFETCH(int, form);
        set_table_form(form);
        statistic_data store;
        const table_frequency dialog(&store, 0.0, nullptr);
        // With no coups every row is empty on both forms, although a plein ranking of an empty
        // store lists all 37 at zero hits. The dialog shows only bets with hits.
        const QStringList empty{"|||||||", "|||||||", "|||||||", "|||||||", "|||||||", "|||||||", "|||||||", "|||||||"};
        QCOMPARE(all_texts(dialog), empty);
    }

    // Scaled, the same texts in smaller cells; the header bars are counted
    // before the dialog is shown.
    void scaled()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        const table_frequency plain(&store, 0.0, nullptr);
        table_frequency scaled(&store, 0.3, nullptr);
        QCOMPARE(all_texts(scaled), all_texts(plain));
        const QTableWidget *table = frequency_table(scaled);
        QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 70);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 21);
        QCOMPARE(table->item(0, 0)->font().pointSize(), 7);
        const int header = table->verticalHeader()->sizeHint().width();
        const int column_header = table->horizontalHeader()->sizeHint().height();
        QVERIFY(header > 0 && column_header > 0);
        // At 0.3 the cells are 70 by 21, so eight columns and eight rows need 560 by 168 plus
        // headers. The minimum leaves out the row header width, while the maximum includes it.
        QCOMPARE(table->minimumSize(), QSize(560, 168 + column_header));
        QCOMPARE(table->maximumSize(), QSize(560 + header, 168 + column_header));
        QCOMPARE(scaled.maximumWidth(), 625 + header);   // 893 - 267.9 truncated
        // 346 scaled by 0.7 is 242.2, truncated to 242, plus the column header height.
        QCOMPARE(scaled.maximumHeight(), 242 + column_header);
        scaled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaled));
        corvane_test::keep_grab(scaled.grab().toImage(), QStringLiteral("table_frequency_scaled"));
    }

    // Regression: the table was sized without its column header, so the
    // last row (the simple chances) was lost at every reduced scale, and the
    // form's margins cut the last row and column unscaled.
    void every_row_and_column_shows_whole_data()
    {
        QTest::addColumn<double>("scale");
        for (const double scale : {0.0, 0.1, 0.2, 0.3})
            QTest::addRow("%g", scale) << scale;
    }
    void every_row_and_column_shows_whole()
    {
        QFETCH(double, scale);
        statistic_data store;
        table_frequency dialog(&store, scale, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget *table = frequency_table(dialog);
        const int row = table->rowCount() - 1;
        const int column = table->columnCount() - 1;
        QVERIFY(table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height());
        // Both the last row and the last column must end inside the viewport; showing the dialog
        // first makes the geometry final.
        QVERIFY(table->columnViewportPosition(column) + table->columnWidth(column) <= table->viewport()->width());
    }

    void print()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        // Printing is checked on the reduced 0.3 layout.
        table_frequency dialog(&store, 0.3, nullptr);
        QCOMPARE(corvane_test::print_faults(&dialog), QString());
    }
};

CORVANE_TEST_MAIN(tst_table_frequency)
#include "tst_table_frequency.moc"
