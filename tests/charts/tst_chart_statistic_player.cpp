/*
 * Tests the player statistics dialog by filling a `statistic_data` store with coups, opening
 * `chart_statistic_player` on it, and checking its plot, table, controls, scaling and printing.
 * Each test gets a fresh store in `init`, opens the dialog with `open`, and reads the result back
 * through the helper accessors, which find child widgets by object name. The dialog is given a raw
 * pointer to the store, so `cleanup` must destroy the dialog before the store. Some tests save a
 * grab of the window under a name so its look can be inspected.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include "app/singleton.h"
#include "charts/chart_statistic_player.h"
#include "charts/chart_statistic_player_widget.h"
#include "common/kept_grabs.h"
#include "common/print_targets.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"

using corvane_test::find;
using general_player::player_names;

namespace {

// The nine value texts of a player without coups; the tronc column is 0 as well.
const QStringList zero_row{"0", "0", "0", "0.00%", "0", "0", "0", "0.00 ", "0"};

// Player 1's coups, the others staking nothing: the stake and the credit
// after each coup.
void feed_player_1(statistic_data &store, qlonglong start, const QList<qlonglong> &stakes,
                   const QList<qlonglong> &credits)
{
    // The start credit is recorded before any coup, so it is not among the credits the row's mean
    // and extremes are taken from.
    store.addStartCreditToPlayerStat(general_player::SP1, start);
    for (int i = 0; i < stakes.size(); ++i) {
        // Players 2 to 4 stake 0 in every coup, so only player 1's series carries data.
        store.addSeededToPlayerStat(stakes.at(i), 0, 0, 0);
        // Player 1's score stays 0; only the resulting credit is given, so the row's balance comes
        // from the credits alone.
        store.addScoreToPlayerStat(general_player::SP1, 0, credits.at(i));
    }
}

// `coups` coups of all four players from a start credit of 1000 each:
// player p stakes 10 * (p + 1) in every other coup and wins back 35 times
// the stake every seventh coup.
void feed_four_players(statistic_data &store, int coups)
{
    // Each player's running credit, kept locally so the credit recorded after a coup is the
    // previous one plus score minus stake.
    qlonglong credit[4];
    for (int p = 0; p < 4; ++p) {
        const QList<qlonglong> credits = store.get_player_credit_list(player_names(p));
        // A second call continues from the last credit already in the store, so two calls of 3 and
        // 2 coups give the same series as one call of 5.
        credit[p] = credits.isEmpty() ? 1000 : credits.last();
        if (credits.isEmpty())
            store.addStartCreditToPlayerStat(player_names(p), credit[p]);
    }
    for (int i = 0; i < coups; ++i) {
        // The coup number is the count of coups already in the store, so stake and win patterns
        // run on across calls instead of restarting at 0.
        const int coup = store.get_player_seeded_list(general_player::SP1).size();
        qlonglong stake[4];
        for (int p = 0; p < 4; ++p)
            stake[p] = coup % 2 == 0 ? 10 * (p + 1) : 0;
        store.addSeededToPlayerStat(stake[0], stake[1], stake[2], stake[3]);
        for (int p = 0; p < 4; ++p) {
            // A score of 36 times the stake is the stake back plus 35 times it. Coup 0 both stakes
            // and wins, while coup 7 wins nothing, because its stake is 0; so stakes pay off only
            // in coups 0, 14, 28 and so on.
            const qlonglong score = coup % 7 == 0 ? 36 * stake[p] : 0;
            credit[p] += score - stake[p];
            store.addScoreToPlayerStat(player_names(p), score, credit[p]);
        }
    }
}

// Reads the texts of one table row, column by column.
QStringList row_of(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

// Converts a store series to the double values the plot curves hold, so they can be compared
// directly.
QVector<double> as_doubles(const QList<qlonglong> &values)
{
    QVector<double> doubles;
    for (const qlonglong v : values)
        doubles << double(v);
    return doubles;
}

} // namespace

class tst_chart_statistic_player : public QObject
{
    Q_OBJECT

private:
    // Created fresh for each test function and data row; the dialog reads from it.
    std::unique_ptr<statistic_data> store;
    // Reset before the store in `cleanup`, since it keeps a raw pointer to it.
    std::unique_ptr<chart_statistic_player> dialog;

    // A fraction of 0 leaves the dialog unscaled; the scaling test shows 0.3 turning a 140 by 30
    // table section into 98 by 21, i.e. sizes times 1 − fraction.
    void open(double fraction = 0.0)
    {
        dialog = std::make_unique<chart_statistic_player>(store.get(), fraction);
        dialog->show();
        // Lets the show and the first layout and redraw happen before a test reads widget state.
        QCoreApplication::processEvents();
    }
    chart_statistic_player_widget *plot() const
    {
        return find<chart_statistic_player_widget>(dialog.get(), QStringLiteral("chart_stat_player_display"));
    }
    QTableWidget *table() const { return find<QTableWidget>(dialog.get(), QStringLiteral("TW_player_stat")); }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(dialog.get(), name); }
    QCheckBox *player_box(int player) const { return box(QStringLiteral("CB_player_%1").arg(player + 1)); }
    QRadioButton *radio(const char *name) const { return find<QRadioButton>(dialog.get(), QLatin1String(name)); }
    QComboBox *selector() const { return find<QComboBox>(dialog.get(), QStringLiteral("COB_player_tbl_sel")); }
    // Row 0 holds the headings, so row 1 holds the selected player's values.
    QStringList values() const { return row_of(table(), 1); }
    QString axis_title() const { return plot()->axisTitle(QwtPlot::yLeft).text(); }
    // After the plot's redraw, which waits for the event loop.
    void keep_grab(const QString &name) const
    {
        QCoreApplication::processEvents();
        corvane_test::keep_grab(dialog->grab().toImage(), name);
    }

private slots:
    // Each data row starts on an empty store, so series from an earlier row never leak in.
    void init() { store = std::make_unique<statistic_data>(); }
    void cleanup()
    {
        // The dialog goes first: it still refers to the store while it is destroyed.
        dialog.reset();
        store.reset();
    }

    // The row for player 1 from its start credit, stakes and credits (and
    // tronc); "reset" empties the store after a first refresh.
    void statistic_row_data()
    {
        QTest::addColumn<qlonglong>("start");
        QTest::addColumn<QList<qlonglong>>("stakes");
        QTest::addColumn<QList<qlonglong>>("credits");
        QTest::addColumn<int>("tronc");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QStringList>("row");
        // Start 2000, credits 1990, 2010, 1980: minimum 1980, maximum 2010, mean 5980 / 3 = 1993
        // (the start credit is not averaged in). Balance 1980 − 2000 = −20, turnover 10 + 0 + 30 =
        // 40, two nonzero stakes, so −20 / 40 = −50.00% and −20 / 2 = −10.00 per counted stake.
        QTest::newRow("worked example") << 2000LL << QList<qlonglong>{10, 0, 30} << QList<qlonglong>{1990, 2010, 1980}
                                        << 0 << false
                                        << QStringList{"1980", "2010", "1993", "-50.00%", "40", "2", "-20", "-10.00 ",
                                                       "0"};
        QTest::newRow("no coups, the tronc shown") << 1000LL << QList<qlonglong>{} << QList<qlonglong>{} << 7 << false
                                                   << QStringList{"0", "0", "0", "0.00%", "0", "0", "0", "0.00 ", "7"};
        // Credits sum to 410 over 5 coups, mean 82; balance 70 − 100 = −30 against turnover 30
        // gives −100.00%, and −30 / 3 counted stakes gives −10.00.
        QTest::newRow("stakes in 3 of 5 coups")
            << 100LL << QList<qlonglong>{10, 0, 10, 0, 10} << QList<qlonglong>{90, 90, 80, 80, 70} << 0 << false
            << QStringList{"70", "90", "82", "-100.00%", "30", "3", "-30", "-10.00 ", "0"};
        // Turnover 10 − 5 + 10 = 15, only the two positive stakes count, so −15 / 2 = −7.50; the
        // mean is 5970 / 3 = 1990.
        QTest::newRow("a negative stake lowers Umsatz, uncounted")
            << 2000LL << QList<qlonglong>{10, -5, 10} << QList<qlonglong>{1990, 1995, 1985} << 0 << false
            << QStringList{"1985", "1995", "1990", "-100.00%", "15", "2", "-15", "-7.50 ", "0"};
        QTest::newRow("a balance of 0") << 500LL << QList<qlonglong>{10, 10} << QList<qlonglong>{490, 500} << 0 << false
                                        << QStringList{"490", "500", "495", "0.00%", "20", "2", "0", "0.00 ", "0"};
        // Mean (−2 − 3) / 2 = −2.5 shows as −2; balance −3 from a start of 0 over turnover 2 is
        // −150.00%.
        QTest::newRow("a negative mean truncates toward zero")
            << 0LL << QList<qlonglong>{1, 1} << QList<qlonglong>{-2, -3} << 0 << false
            << QStringList{"-3", "-2", "-2", "-150.00%", "2", "2", "-3", "-1.50 ", "0"};
        // After the store is emptied and the row refreshed, only minimum and maximum keep their
        // earlier 1980 and 2010.
        QTest::newRow("an empty series keeps minimum and maximum")
            << 2000LL << QList<qlonglong>{10, 0, 30} << QList<qlonglong>{1990, 2010, 1980} << 0 << true
            << QStringList{"1980", "2010", "0", "0.00%", "0", "0", "0", "0.00 ", "0"};
        // Kept in 32 bits the minimum read -1294967396, and the last credit
        // in single precision made the balance 0.00%.
        QTest::newRow("credits beyond 32 bits")
            << 3000000000LL << QList<qlonglong>{100, 100} << QList<qlonglong>{3000000100LL, 2999999900LL} << 0 << false
            << QStringList{"2999999900", "3000000100", "3000000000", "-50.00%", "200", "2", "-100", "-50.00 ", "0"};
    }
    void statistic_row()
    {
        QFETCH(qlonglong, start);
        QFETCH(QList<qlonglong>, stakes);
        QFETCH(QList<qlonglong>, credits);
        QFETCH(int, tronc);
        QFETCH(bool, reset);
        QFETCH(QStringList, row);
        // The row texts below use a dot, yet the test requires a locale whose decimal point is a
        // comma, so the row's number format does not follow that locale.
        QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
        feed_player_1(*store, start, stakes, credits);
        // Added after the coups; with no coups the tronc is the only nonzero column of the row.
        store->addTroncToPlayerStat(general_player::SP1, tronc);
        open();
        if (reset) {
            store->resetStatisticStorage();
            // Refreshes the row of player 1 on the now empty store, the case the "reset" column
            // selects.
            dialog->refresh_statistic_table(general_player::SP1);
        }
        QCOMPARE(values(), row);
    }

    // The row passes only over what the store added since its last
    // refresh: a store reset and filled again to the same length must be
    // read anew, not taken for one without new values.
    void a_reset_store_is_read_anew()
    {
        // Three coups of 2000 → 1980 are read when the dialog opens.
        feed_player_1(*store, 2000, {10, 0, 30}, {1990, 2010, 1980});
        open();
        store->resetStatisticStorage();
        // Again three coups, so the store has the same length as at the last refresh; only values
        // from start 500 give 485, 495, 490, turnover 15, balance −15.
        feed_player_1(*store, 500, {5, 5, 5}, {495, 490, 485});
        dialog->refresh_statistic_table(general_player::SP1);
        QCOMPARE(values(), (QStringList{"485", "495", "490", "-100.00%", "15", "3", "-15", "-5.00 ", "0"}));
    }

    void table_cells_look()
    {
        open();
        QCOMPARE(row_of(table(), 0), (QStringList{"Minimum", "Maximum", "Mittelwert", "%Saldo/Umsatz", "Umsatz",
                                                  "effekt. Sätze", "Saldo", "Saldo/Coups", "Tronc"}));
        for (int column = 0; column < 9; ++column) {
            const QTableWidgetItem *header = table()->item(0, column);
            // 75 is the bold weight and 50 the normal weight of Qt 5's font weight scale.
            QCOMPARE(header->font().weight(), 75);
            QCOMPARE(header->font().pointSize(), 8);
            QCOMPARE(header->background().color(), QColor(227, 247, 255));
            QCOMPARE(header->foreground().color(), QColor(Qt::black));
            QCOMPARE(header->flags(), Qt::NoItemFlags);
            QCOMPARE(header->textAlignment(), int(Qt::AlignCenter));
            const QTableWidgetItem *value = table()->item(1, column);
            QCOMPARE(value->font().weight(), 50);
            QCOMPARE(value->foreground().color(), QColor(Qt::black));
            QCOMPARE(value->flags(), Qt::NoItemFlags);
            QCOMPARE(value->textAlignment(), int(Qt::AlignCenter));
        }
        // Nine columns of 140 and two rows of 30, with the headers hidden and no margin left over.
        QCOMPARE(table()->size(), QSize(1260, 60));
        QCOMPARE(table()->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table()->horizontalHeader()->isHidden() && table()->verticalHeader()->isHidden());
        QCOMPARE(table()->horizontalHeader()->minimumSectionSize(), 140);
        QCOMPARE(table()->verticalHeader()->minimumSectionSize(), 30);
    }

    // A refresh waits for its four passes; one no pool thread has taken runs
    // in the waiting thread, so a pool held busy cannot stall it.
    void refresh_on_the_thread_pool_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("pool_busy");
        QTest::newRow("one pool thread, busy") << 1 << true;
        QTest::newRow("several threads") << 4 << false;
    }
    void refresh_on_the_thread_pool()
    {
        QFETCH(int, threads);
        QFETCH(bool, pool_busy);
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads_before = pool->maxThreadCount();
        // One thread with the busy row leaves no pool thread free for the refresh; the old count
        // is restored before comparing, so a failing comparison does not leave the global pool
        // changed for later tests.
        pool->setMaxThreadCount(threads);
        feed_player_1(*store, 2000, {10, 0, 30}, {1990, 2010, 1980});
        open();
        // A fourth coup after opening: stake 20, credit back at 2000, so the row must be
        // recomputed on refresh.
        store->addSeededToPlayerStat(20, 0, 0, 0);
        store->addScoreToPlayerStat(general_player::SP1, 40, 2000);

        QSemaphore started;
        QSemaphore release;
        QFuture<void> blocker;
        if (pool_busy) {
            // Holds the pool's only thread until `release` is given; `started` makes sure it is
            // running before the refresh.
            blocker = QtConcurrent::run(pool, [&] {
                started.release();
                release.acquire();
            });
            started.acquire();
        }
        dialog->refresh_statistic_table(general_player::SP1);
        // Read while the blocker still holds the pool, so the refresh had to finish without any
        // pool thread.
        const QStringList row = values();
        release.release();
        blocker.waitForFinished();
        pool->setMaxThreadCount(threads_before);
        // Credits 1990, 2010, 1980, 2000 average 1995; turnover 10 + 30 + 20 = 60 over three
        // counted stakes, balance 2000 − 2000 = 0.
        QCOMPARE(row, (QStringList{"1980", "2010", "1995", "0.00%", "60", "3", "0", "0.00 ", "0"}));
    }

    void opened_before_the_first_coup()
    {
        store->addStartCreditToPlayerStat(general_player::SP1, 1000);
        open();
        // The credit curve starts at x 0 with the start credit, so without coups it has this one
        // point.
        QCOMPARE(plot()->x_values(0, 0), QVector<double>{0});
        QCOMPARE(plot()->y_values(0, 0), QVector<double>{1000});
        QCOMPARE(axis_title(), QStringLiteral("Guthaben"));
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).font().pointSize(), 12);
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).color(), QColor(Qt::black));
        QCOMPARE(plot()->axisFont(QwtPlot::xBottom).pointSize(), 9);
        QCOMPARE(plot()->curve(0, 0)->title().text(), QStringLiteral("Spieler 1-Guthaben"));
        QCOMPARE(values(), zero_row);
        // Only player 1 has a credit curve when the dialog opens; curve kind 0 is the credit
        // curve.
        for (int p = 1; p < 4; ++p)
            QVERIFY(!plot()->has_curve(p, 0));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Spielerstatistik"));
        QCOMPARE(dialog->maximumHeight(), 800);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    void opened_after_40_coups()
    {
        feed_four_players(*store, 40);
        open();
        QList<qlonglong> expected{1000};
        // The curve is the start credit followed by one credit per coup, 41 points for 40 coups.
        expected += store->get_player_credit_list(general_player::SP1);
        QCOMPARE(plot()->y_values(0, 0), as_doubles(expected));
        QCOMPARE(plot()->x_values(0, 0).size(), 41);
        QVERIFY(plot()->axisAutoScale(QwtPlot::xBottom));
        keep_grab(QStringLiteral("player_chart_40_coups"));
    }

    // Result mode: a checked player gets a result and a stake curve from 0;
    // unchecking removes only that player's curves.
    void result_mode_curves()
    {
        feed_four_players(*store, 12);
        open();
        // Result mode removes the credit curve and adds no curves on its own; the axis title
        // changes to "Jetons" here because player 1's curves are checked.
        radio("RB_seeded_score_data_line")->click();
        QVERIFY(!plot()->has_curve(0, 0));
        QCOMPARE(axis_title(), QStringLiteral("Jetons"));
        player_box(2)->click();
        const struct {
            int kind;
            const char *title;
            QList<qlonglong> series;
        } curves[] = {{1, "Spieler 3-Gew/Ver", store->get_player_score_list(general_player::SP3)},
                      {2, "Spieler 3-Gesetzt", store->get_player_seeded_list(general_player::SP3)}};
        for (const auto &c : curves) {
            QVERIFY(plot()->has_curve(2, c.kind));
            QCOMPARE(plot()->curve(2, c.kind)->title().text(), QLatin1String(c.title));
            QCOMPARE(plot()->y_values(2, c.kind), as_doubles(QList<qlonglong>{0} + c.series));
        }
        keep_grab(QStringLiteral("player_chart_result_mode"));
        // Unchecking player 3 removes just its two curves; player 1's curves stay, 13 points for
        // 12 coups.
        player_box(2)->click();
        QVERIFY(!plot()->has_curve(2, 1) && !plot()->has_curve(2, 2));
        QVERIFY(plot()->has_curve(0, 1) && plot()->has_curve(0, 2));
        QCOMPARE(plot()->y_values(0, 1).size(), 13);

        // Back in credit mode only the credit curve of player 1 is left.
        radio("RB_credit_data_line")->click();
        for (int p = 0; p < 4; ++p)
            for (int k = 0; k < 3; ++k)
                QCOMPARE(plot()->has_curve(p, k), p == 0 && k == 0);
    }

    void mode_switch_without_players_keeps_the_axis_title()
    {
        open();
        // Player 1 is the only box checked on opening, so this leaves the plot empty.
        player_box(0)->click();
        QVERIFY(!plot()->has_curve(0, 0));
        radio("RB_seeded_score_data_line")->click();
        // With no curve drawn, the mode switch leaves the title as it was.
        QCOMPARE(axis_title(), QStringLiteral("Guthaben"));
        player_box(1)->click();
        // Checking a player in result mode draws curves and sets the title; after unchecking, the
        // switch back finds no player and keeps "Jetons".
        QCOMPARE(axis_title(), QStringLiteral("Jetons"));
        player_box(1)->click();
        radio("RB_credit_data_line")->click();
        QCOMPARE(axis_title(), QStringLiteral("Jetons"));
        for (int p = 0; p < 4; ++p)
            for (int k = 0; k < 3; ++k)
                QVERIFY(!plot()->has_curve(p, k));
    }

    // The box "Tabellen Statistik" shows only in credit mode, and the
    // selector and table only while it is checked.
    void table_visibility_data()
    {
        QTest::addColumn<bool>("table_checked");
        QTest::newRow("box checked") << true;
        QTest::newRow("box unchecked") << false;
    }
    void table_visibility()
    {
        QFETCH(bool, table_checked);
        open();
        QCheckBox *table_box = box(QStringLiteral("CB_tabelle_statistic"));
        // The box is checked when the dialog opens, so one click gives the unchecked case.
        if (!table_checked)
            table_box->click();
        QCOMPARE(table()->isVisible(), table_checked);
        QCOMPARE(selector()->isVisible(), table_checked);
        radio("RB_seeded_score_data_line")->click();
        QVERIFY(!table_box->isVisible() && !selector()->isVisible() && !table()->isVisible());
        radio("RB_credit_data_line")->click();
        QVERIFY(table_box->isVisible());
        // Switching back restores the box's own state, which hiding it did not change.
        QCOMPARE(table_box->isChecked(), table_checked);
        QCOMPARE(table()->isVisible(), table_checked);
        QCOMPARE(selector()->isVisible(), table_checked);
    }

    void per_coup_update_goes_where_it_is_shown()
    {
        feed_four_players(*store, 3);
        open();
        // Index 1 selects player 2, who staked 20 in coups 0 and 2.
        selector()->setCurrentIndex(1);
        const QStringList player_2_row = values();
        QCOMPARE(player_2_row.at(5), QStringLiteral("2"));
        // Coups 3 and 4 are added without the dialog learning of them; coup 4 is player 2's third
        // stake, so turnover becomes 60.
        feed_four_players(*store, 2);

        // Player 2's update: its table row, no curve.
        dialog->player_statistic_update(general_player::SP2);
        // Start plus the three coups known at opening: player 1's curve is untouched by player 2's
        // update.
        QCOMPARE(plot()->y_values(0, 0).size(), 4);
        QVERIFY(!plot()->has_curve(1, 0));
        QCOMPARE(values().at(5), QStringLiteral("3"));
        QCOMPARE(values().at(4), QStringLiteral("60"));

        // Player 1's update: its curve takes the credits of both coups, so
        // that coup n stands at position n; the table stays.
        const QStringList before = values();
        dialog->player_statistic_update(general_player::SP1);
        const QList<qlonglong> credits = store->get_player_credit_list(general_player::SP1);
        // Both new credits are appended in one update, giving 6 points.
        QCOMPARE(plot()->y_values(0, 0), as_doubles(QList<qlonglong>{1000} + credits));
        QCOMPARE(values(), before);

        // Another player in the selector refreshes at once; a player 4 (none) does nothing.
        selector()->setCurrentIndex(3);
        // Selecting player 4 recomputes at once: three stakes of 40 give 120.
        QCOMPARE(values().at(4), QStringLiteral("120"));
        dialog->player_statistic_update(player_names(4));
        dialog->player_statistic_update(player_names(-1));
        // Updates for player names out of range change neither curve nor row.
        QCOMPARE(plot()->y_values(0, 0).size(), 6);
    }

    void scaling_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<int>>("points");   // axis title, axis, controls, table
        QTest::addColumn<int>("indicator");
        QTest::addColumn<QSize>("section");
        QTest::addColumn<int>("maximum_height");
        QTest::newRow("unscaled") << 0.0 << QList<int>{12, 9, 9, 8} << 0 << QSize(140, 30) << 800;
        QTest::newRow("0.3") << 0.3 << QList<int>{7, 7, 7, 5} << 10 << QSize(98, 21) << 560;
    }
    void scaling()
    {
        QFETCH(double, fraction);
        QFETCH(QList<int>, points);
        QFETCH(int, indicator);
        QFETCH(QSize, section);
        QFETCH(int, maximum_height);
        feed_four_players(*store, 3);
        open(fraction);
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).font().pointSize(), points.at(0));
        QCOMPARE(plot()->axisFont(QwtPlot::yLeft).pointSize(), points.at(1));
        for (QWidget *control : QList<QWidget *>{player_box(3), radio("RB_seeded_score_data_line"), selector()})
            QCOMPARE(control->font().pointSize(), points.at(2));
        QCOMPARE(table()->item(1, 0)->font().pointSize(), points.at(3));
        QCOMPARE(table()->item(0, 0)->font().pointSize(), points.at(3));
        QCOMPARE(table()->horizontalHeader()->defaultSectionSize(), section.width());
        QCOMPARE(table()->verticalHeader()->defaultSectionSize(), section.height());
        QCOMPARE(table()->horizontalHeader()->minimumSectionSize(), section.width());
        // 9 columns by 2 rows of the default section: 1260 by 60 unscaled, 882 by 42 at 0.3.
        QCOMPARE(table()->size(), QSize(9 * section.width(), 2 * section.height()));
        QCOMPARE(dialog->maximumHeight(), maximum_height);
        const QString style = QStringLiteral("indicator { width: %1px; height: %1px;}").arg(indicator);
        // The indicator size rule is only set when scaling; unscaled the style sheets lack it.
        QCOMPARE(box(QStringLiteral("CB_legend"))->styleSheet().contains(style), indicator > 0);
        QCOMPARE(radio("RB_credit_data_line")->styleSheet().contains(style), indicator > 0);
        // "Drucken" comes after the scaling and is not limited.
        for (QAbstractButton *button : find<QDialogButtonBox>(dialog.get(), QStringLiteral("buttonBox"))->buttons()) {
            const bool print = button->text() == QLatin1String("Drucken");
            // Every other button is width-limited only when scaled.
            QCOMPARE(button->maximumWidth() == QWIDGETSIZE_MAX, print || fraction == 0.0);
        }
        keep_grab(QStringLiteral("player_chart_window_") + QTest::currentDataTag());
    }

    void print_writes_one_page()
    {
        // Receives the printed output as a PDF file; `file(1)` names the first one.
        pdf_print_target target;
        // Collects message boxes instead of showing them, so an empty `messages` means printing
        // raised none.
        scripted_dialogs dialogs;
        feed_four_players(*store, 5);
        open();
        QPushButton *print = nullptr;
        auto *buttons = find<QDialogButtonBox>(dialog.get(), QStringLiteral("buttonBox"));
        for (QAbstractButton *button : buttons->buttons())
            if (button->text() == QLatin1String("Drucken"))
                print = qobject_cast<QPushButton *>(button);
        QVERIFY(print);
        QCOMPARE(buttons->buttonRole(print), QDialogButtonBox::ActionRole);
        print->click();
        QVERIFY(dialogs.messages.isEmpty());
        // The chart and table fit on a single page; the file is removed afterwards so later runs
        // start clean.
        QCOMPARE(pdf_print_target::page_count(corvane_test::read_file(target.file(1))), 1);
        QFile::remove(target.file(1));
    }

    void legend_and_grid_boxes()
    {
        open();
        box(QStringLiteral("CB_legend"))->click();
        // The legend is shown on opening; unchecking the box removes it and checking adds it back.
        QVERIFY(!plot()->legend());
        box(QStringLiteral("CB_legend"))->click();
        QVERIFY(plot()->legend());
        box(QStringLiteral("CB_display_Y_Grid"))->click();
        // A grid change asks for a replot rather than redrawing at once.
        QVERIFY(plot()->replot_pending());
    }
};

// Builds the test program's `main` from this class.
CORVANE_TEST_MAIN(tst_chart_statistic_player)
#include "tst_chart_statistic_player.moc"
