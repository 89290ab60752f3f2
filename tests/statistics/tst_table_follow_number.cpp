/*
 * Checks the follow-number dialog table_follow_number. For each number it shows the numbers that
 * came straight after it in the store's permanence as "n (count)", in up to three cells, the
 * larger count first and the smaller number on equal counts. Two QTableWidgets split the numbers:
 * TB_follow_1 holds 0 to 18, and TB_follow_2 holds 19 to 36 plus, on the American form, 37 shown
 * as "00". shown_rows reads both back into a map keyed by number, which the cases compare against
 * hand-worked expectations. Further cases check the fixed layout, scaling, the full visibility of
 * the last rows and printing.
 */
#include <QHeaderView>
#include <QMap>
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
#include "statistics/table_follow_number.h"

using corvane_test::find;
using corvane_test::set_table_form;
using corvane_test::print_button;
using row_map = QMap<QString, QString>;

namespace {

// Every row of both tables that shows anything, by number ("00" for 37),
// its three cells joined by "|".
row_map shown_rows(const QWidget &dialog)
{
    // Numbers below 19 sit in the left table at their own row, the rest in the right table at
    // number - 19. 20 lands on right row 1, and 37 lands on right row 18, which only the American
    // table has, so the row check skips it on the French form.
    row_map rows;
    const auto *left = find<QTableWidget>(&dialog, QStringLiteral("TB_follow_1"));
    const auto *right = find<QTableWidget>(&dialog, QStringLiteral("TB_follow_2"));
    for (int number = 0; number < 38; ++number) {
        const QTableWidget *table = number < 19 ? left : right;
        const int row = number < 19 ? number : number - 19;
        if (row >= table->rowCount())
            continue;
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << table->item(row, column)->text();
        // Rows whose three cells are all empty are left out, so the map lists only numbers with at
        // least one follower.
        if (!cells.join(QString()).isEmpty())
            rows[number == 37 ? QStringLiteral("00") : QString::number(number)] = cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class tst_table_follow_number : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        set_table_form(0);
    }

    // The right table has 18 rows on the French form (19 to 36) and 19 on the American one, the
    // extra row holding 00.
    void form_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("right_rows");
        QTest::newRow("French: no 00 row") << 0 << 18;
        QTest::newRow("American") << 1 << 19;
    }
    void form()
    {
        QFETCH(int, form);
        QFETCH(int, right_rows);
        set_table_form(form);
        statistic_data store;
        // Scale 0.0 leaves the dialog at its full fixed size of 708 by 672, checked as both its
        // minimum and maximum.
        const table_follow_number dialog(&store, 0.0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Folgezahlen"));
        QCOMPARE(dialog.maximumSize(), QSize(708, 672));
        QCOMPARE(dialog.minimumSize(), QSize(708, 672));
        const auto *left = find<QTableWidget>(&dialog, QStringLiteral("TB_follow_1"));
        const auto *right = find<QTableWidget>(&dialog, QStringLiteral("TB_follow_2"));
        QCOMPARE(left->rowCount(), 19);
        QCOMPARE(right->rowCount(), right_rows);
        QCOMPARE(left->verticalHeaderItem(0)->text(), QStringLiteral("  0 "));
        QCOMPARE(right->verticalHeaderItem(1)->text(), QStringLiteral(" 20"));
        QCOMPARE(right->horizontalHeaderItem(2)->text(), QStringLiteral("3"));
        QVERIFY(right->horizontalHeaderItem(2)->font().bold());
        QCOMPARE(left->focusPolicy(), Qt::NoFocus);
        QCOMPARE(right->focusPolicy(), Qt::NoFocus);
        QCOMPARE(left->item(0, 0)->background().color(), QColor(Qt::white));
        QCOMPARE(print_button(&dialog)->text(), QStringLiteral("Drucken"));
        // Before the second coup nothing has a follower.
        QVERIFY(shown_rows(dialog).isEmpty());
    }

    // Hand-worked: 5 is followed by 20; 20 by 20 and by 0, once each, so the smaller 0 comes
    // first; 0 by 32 and 32 by 15. The final 15 has no follower but keeps the row its first hit
    // earned.
    void followers_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<row_map>("rows");
        // The hand change does not break the chain 15, 15.
        QTest::newRow("hand-worked") << 0 << corvane_test::hand_worked_permanence
                                     << row_map{{"5", "20 (1)||"},
                                                               {"20", "0 (1)|20 (1)|"},
                                                               {"0", "32 (1)||"},
                                                               {"32", "15 (1)||"},
                                                               {"15", "15 (1)||"}};
        // 5 is followed by 17 twice and 17 by 5 once; the last 17 has no follower, so 17 shows a
        // count of 1.
        QTest::newRow("the larger count first") << 0 << QList<int>{5, 17, 5, 17}
                                                << row_map{{"5", "17 (2)||"}, {"17", "5 (1)||"}};
        // Equal counts go by the smaller number; no tie mark after the third.
        QTest::newRow("ties") << 0 << QList<int>{9, 30, 9, 20, 9, 10, 9, 1}
                              << row_map{{"9", "1 (1)|10 (1)|20 (1)"},
                                                        {"30", "9 (1)||"},
                                                        {"20", "9 (1)||"},
                                                        {"10", "9 (1)||"}};
        // 37 shows as "00" both as a row key and inside the follower text.
        QTest::newRow("American double zero") << 1 << QList<int>{3, 37, 3, 37}
                                              << row_map{{"3", "00 (2)||"}, {"00", "3 (1)||"}};
    }
    void followers()
    {
        QFETCH(int, form);
        QFETCH(QList<int>, permanence);
        QFETCH(row_map, rows);
        set_table_form(form);
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        const table_follow_number dialog(&store, 0.0, nullptr);
        QCOMPARE(shown_rows(dialog), rows);
    }

    // At scale 0.3 the texts must stay those of the unscaled dialog while the cells shrink. The
    // expected size adds header sizes read from the widget itself, since those depend on font and
    // style.
    void scaled()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        const table_follow_number plain(&store, 0.0, nullptr);
        table_follow_number scaled(&store, 0.3, nullptr);
        QCOMPARE(shown_rows(scaled), shown_rows(plain));
        for (const char *name : {"TB_follow_1", "TB_follow_2"}) {
            const auto *table = find<QTableWidget>(&scaled, QLatin1String(name));
            QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 70);
            QCOMPARE(table->verticalHeader()->defaultSectionSize(), 21);
            QCOMPARE(table->item(0, 0)->font().pointSize(), 6);
        }
        const auto *left = find<QTableWidget>(&scaled, QStringLiteral("TB_follow_1"));
        const int header_height = left->horizontalHeader()->sizeHint().height();
        const int header_width = left->verticalHeader()->sizeHint().width();
        QVERIFY(header_height > 0 && header_width > 0);
        // 672 - 201.6 and 708 - 212.4, truncated.
        QCOMPARE(scaled.maximumSize(), QSize(495 + header_width + 2, 470 + header_height - 7));
        QCOMPARE(scaled.minimumSize(), scaled.maximumSize());
        // Showing the dialog and waiting for it to be exposed lets the grab capture the laid-out
        // window.
        scaled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaled));
        corvane_test::keep_grab(scaled.grab().toImage(), QStringLiteral("table_follow_number_scaled"));
    }

    // Regression: the form's margins left the last row of each table cut
    // off, by 8 pixels unscaled and by half a row at the smallest scale.
    void every_row_shows_whole_data()
    {
        // Four scales on both forms, covering the unscaled dialog and both right-table heights.
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("scale");
        for (const double scale : {0.0, 0.1, 0.2, 0.3}) {
            QTest::addRow("French, %g", scale) << 0 << scale;
            QTest::addRow("American, %g", scale) << 1 << scale;
        }
    }
    void every_row_shows_whole()
    {
        QFETCH(int, form);
        QFETCH(double, scale);
        set_table_form(form);
        statistic_data store;
        table_follow_number dialog(&store, scale, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char *name : {"TB_follow_1", "TB_follow_2"}) {
            const auto *table = find<QTableWidget>(&dialog, QLatin1String(name));
            const int last = table->rowCount() - 1;
            // The last row's bottom edge, its viewport position plus its height, must lie within
            // the viewport, or part of that row is hidden. The check only holds once the dialog is
            // shown and laid out.
            QVERIFY2(table->rowViewportPosition(last) + table->rowHeight(last) <= table->viewport()->height(), name);
        }
    }

    void print()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        table_follow_number dialog(&store, 0.0, nullptr);
        // print_faults is compared with an empty string, so any text it returns is printed by
        // QCOMPARE on failure.
        QCOMPARE(corvane_test::print_faults(&dialog), QString());
    }
};

CORVANE_TEST_MAIN(tst_table_follow_number)
#include "tst_table_follow_number.moc"
