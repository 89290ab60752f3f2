/*
 * Drives the main window's chart entries through a test window and checks the chart dialogs they
 * open. The chance chart goes through the window's while_open hook, which records the dialog's
 * state while it is open and returns Accepted, and the dialog is deleted afterwards. The
 * throw-width and player charts open as parentless, non-modal windows; the tests close them in
 * three ways and check the close signal, the menu entry and the deferred deletion. The player
 * chart test plays fifty coups with four betting players and compares each curve's last point and
 * one table row against values recomputed from the statistic store.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <numeric>

#include "app/setting.h"
#include "charts/chart_statistic.h"
#include "charts/chart_statistic_player_widget.h"
#include "charts/chart_statistic_throwwidth.h"
#include "common/main_window_driver.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "game/players_control.h"
#include "statistics/statistic_data.h"

using corvane_test::find;
using general_player::player_names;

namespace {

// Collects the text of each column of one row, in column order; every cell of the row must hold an
// item, because each item is read directly.
QStringList row_of(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

// The player statistic row counted afresh from the store's series.
QStringList recount(const statistic_data &store, player_names player)
{
    const QList<qlonglong> credits = store.get_player_credit_list(player);
    const QList<qlonglong> stakes = store.get_player_seeded_list(player);
    const player_statistic_info info = store.get_player_statistic(player);
    // The credit series must hold at least one value: the minimum, the maximum and the mean's
    // division all read it.
    const qlonglong low = *std::min_element(credits.cbegin(), credits.cend());
    const qlonglong high = *std::max_element(credits.cbegin(), credits.cend());
    // Integer division truncates toward zero: credits {100, 101} give 201 / 2 = 100.
    const qlonglong mean = std::accumulate(credits.cbegin(), credits.cend(), 0LL) / credits.size();
    qlonglong turnover = 0;
    int effective = 0;
    // Turnover sums every stake, and effective counts only coups with a positive stake: stakes {0,
    // 3, 2} give turnover 5 and effective 2.
    for (const qlonglong stake : stakes) {
        turnover += stake;
        effective += stake > 0;
    }
    // The balance comes from the statistic info's start and last credit, not from the credit
    // series.
    const qlonglong balance = info.last_credit - info.start_credit;
    const auto two_decimals = [](double v) { return QString::number(v, 'f', 2); };
    // Nine texts in table order: low, high, mean, return in percent, turnover, effective coups,
    // balance, balance per effective coup, tronc. Balance -4 on turnover 20 gives "-20.00%", and
    // over 2 effective coups gives "-2.00 " with its trailing space. Zero turnover gives "0.00%",
    // and no effective coup gives "0" and "0.00 ".
    return {QString::number(low),
            QString::number(high),
            QString::number(mean),
            two_decimals(turnover > 0 ? 100.0 * balance / turnover : 0.0) + QLatin1Char('%'),
            QString::number(turnover > 0 ? turnover : 0),
            QString::number(effective),
            QString::number(effective > 0 ? balance : 0),
            two_decimals(effective > 0 ? double(balance) / effective : 0.0) + QLatin1Char(' '),
            QString::number(info.tronc)};
}

} // namespace

// QtTest runs each private slot as a test function, runs the "_data" slot before its namesake, and
// calls init before every function.
class tst_mainwindow_charts : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from reset game singletons, so no setting or store carries over from an
    // earlier test.
    void init() { corvane_test::reset_game_singletons(); }

    void chart_entries_open_the_chance_chart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("maximum_height");
        // Columns: the menu action to trigger, the expected COB_occurrence index, the
        // s_scr_res_factor value and the expected maximum dialog height. Scale "3" caps the height
        // at 560 instead of 800.
        QTest::newRow("Wie oft?") << "action_C_Standard_Wie_oft_2" << 0 << "0" << 800;
        QTest::newRow("Seit wann nicht?") << "action_C_Standard_Seit_wann_nicht_2" << 1 << "0" << 800;
        QTest::newRow("Wie oft? scaled") << "action_C_Standard_Wie_oft_2" << 0 << "3" << 560;
    }

    // The chart opens on the window's store in the entry's mode and at the
    // window's scale, holds the running game and is deleted afterwards.
    void chart_entries_open_the_chance_chart()
    {
        QFETCH(QString, entry);
        QFETCH(int, mode);
        QFETCH(QString, scale);
        QFETCH(int, maximum_height);
        // The scale setting is applied before the window is constructed, so the window builds with
        // it.
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=") + scale});
        test_main_window w;
        corvane_test::start_game(w, true);
        // Three coups, 17, 17 and 5, give the counts the chance list is checked against below.
        for (const int number : {17, 17, 5})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QCOMPARE(w.statistics_store()->get_coup_count(), 3);

        QPointer<QDialog> opened;
        bool is_chart = false;
        bool without_parent = false;
        int state_while_open = -1;
        int occurrence = -1;
        int height = -1;
        QList<int> plein;
        // The hook receives the dialog in place of running it. Everything is read inside the hook,
        // because afterwards the game state is back to 1 and the dialog is only waiting for
        // deletion.
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            auto *chart = qobject_cast<chart_statistic *>(dialog);
            is_chart = chart;
            without_parent = !dialog->parent();
            state_while_open = Singleton<setting>::instance()->game_state;
            occurrence = find<QComboBox>(dialog, QStringLiteral("COB_occurrence"))->currentIndex();
            height = dialog->maximumHeight();
            if (chart)
                plein = chart->get_chance_list();
            return int(QDialog::Accepted);
        };
        QAction *action = find<QAction>(&w, entry);
        QVERIFY(action->isEnabled());
        action->trigger();

        // The hook ran exactly once for one trigger.
        QCOMPARE(w.runs, 1);
        QVERIFY(is_chart);
        QVERIFY(without_parent);
        QCOMPARE(occurrence, mode);
        QCOMPARE(height, maximum_height);
        QCOMPARE(state_while_open, 2);
        QCOMPARE(Singleton<setting>::instance()->game_state, 1);
        // There are 37 entries, for numbers 0 to 36. In mode 0 (how often) 17 was hit twice, 5
        // once and 0 never. In mode 1 (coups since the last hit) 17 was last hit one coup ago, 5
        // in the newest coup and 0 never, which gives the coup count of 3.
        QCOMPARE(plein.size(), 37);
        QCOMPARE(plein.at(17), mode == 0 ? 2 : 1);
        QCOMPARE(plein.at(5), mode == 0 ? 1 : 0);
        QCOMPARE(plein.at(0), mode == 0 ? 0 : 3);
        QVERIFY(opened);
        // Runs the pending deleteLater, so the QPointer turns null only if the dialog was
        // scheduled for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
    }
    void chart_window_closing_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("closed_by");
        // Each of the two non-modal entries gets three rows, one per way of closing: its Ok
        // button, close() and closing the main window.
        for (const char *entry : {"actionWurfweite", "actionSpielerstatistik"}) {
            QTest::addRow("%s, Ok", entry) << entry << "ok";
            QTest::addRow("%s, close button", entry) << entry << "close";
            QTest::addRow("%s, main window closed", entry) << entry << "main window";
        }
    }
    // A chart entry opens its window beside the table, on the window's
    // store; however it closes, it goes, says so once and gives the entry back.
    void chart_window_closing()
    {
        QFETCH(QString, entry);
        QFETCH(QString, closed_by);
        test_main_window w;
        w.show();
        corvane_test::start_game(w, true);
        QAction *action = find<QAction>(&w, entry);
        QVERIFY(action->isEnabled());
        action->trigger();
        // The window keeps one accessor per chart kind; the entry decides which one to read.
        QPointer<QDialog> chart =
            entry == QLatin1String("actionWurfweite") ? w.throwwidth_chart_window() : w.player_chart_window();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(!chart->isModal());
        QVERIFY(!chart->parent());
        // Non-modal charts do not pass through while_open, so runs stays 0.
        QCOMPARE(w.runs, 0);
        // The entry stays disabled while its window is open and is enabled again after it closes.
        QVERIFY(!action->isEnabled());
        // The game goes on beside it.
        QVERIFY(corvane_test::throw_coup(w, {32}));

        // Exactly one emission is expected, whichever of the three ways closes the window.
        QSignalSpy closed(chart.data(), SIGNAL(chart_statistic_dialog_close()));
        if (closed_by == QLatin1String("ok"))
            find<QDialogButtonBox>(chart.data(), QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        else if (closed_by == QLatin1String("close"))
            chart->close();
        else
            w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chart);
        QCOMPARE(closed.size(), 1);
        QVERIFY(action->isEnabled());
        // Both chart pointers of the window are cleared once the window has gone.
        QVERIFY(!w.throwwidth_chart_window() && !w.player_chart_window());
    }

    // The throw-width window shows the permanence of its last refresh.
    void throwwidth_window_keeps_its_refresh()
    {
        test_main_window w;
        corvane_test::start_game(w, true);
        for (const int number : {17, 5})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        find<QAction>(&w, QStringLiteral("actionWurfweite"))->trigger();
        auto *chart = qobject_cast<chart_statistic_throwwidth *>(w.throwwidth_chart_window());
        QVERIFY(chart);
        // Two coups give two shown values; the third coup leaves the window's values unchanged.
        QCOMPARE(chart->shown_values().size(), 2);
        QVERIFY(corvane_test::throw_coup(w, {32}));
        QCOMPARE(chart->shown_values().size(), 2);
    }

    // The main window deletes a window still open when it goes.
    void chart_window_goes_with_the_main_window_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Wurfweite") << "actionWurfweite";
        QTest::newRow("Spielerstatistik") << "actionSpielerstatistik";
    }
    void chart_window_goes_with_the_main_window()
    {
        QFETCH(QString, entry);
        // The QPointer is declared outside the block so it outlives the window; it is null
        // afterwards only if destroying the window deleted the chart.
        QPointer<QDialog> chart;
        {
            test_main_window w;
            // The entry is triggered without starting a game, so it must already be enabled right
            // after construction.
            find<QAction>(&w, entry)->trigger();
            chart = entry == QLatin1String("actionWurfweite") ? w.throwwidth_chart_window() : w.player_chart_window();
            QVERIFY(chart);
        }
        QVERIFY(!chart);
    }

    void player_chart_follows_the_game_data()
    {
        QTest::addColumn<bool>("result_mode");
        QTest::newRow("Guthaben") << false;
        QTest::newRow("Gewinn/Verlust / Gesetzt") << true;
    }
    // Four betting players, all four checked: after every coup the last
    // point of each curve is the last value of its series in the store, and
    // the row is the recount of the selected player's series.
    void player_chart_follows_the_game()
    {
        QFETCH(bool, result_mode);
        test_main_window w;
        w.show();
        corvane_test::start_game(w, true);
        players_control *players = Singleton<players_control>::instance();
        // Player p bets on bets[p] with p + 1 as one of set_jeton's values, and replay repeats the
        // bet on every coup.
        const jetons::jeton_names bets[] = {jetons::PL17, jetons::EC03, jetons::DZ02, jetons::KL03};
        for (int p = 0; p < 4; ++p) {
            players->set_jeton(&w, bets[p], player_names(p), general_setting::SET_JETON, 1, p + 1, false);
            players->set_player_replay(player_names(p), true);
        }
        find<QAction>(&w, QStringLiteral("actionSpielerstatistik"))->trigger();
        QDialog *chart = w.player_chart_window();
        QVERIFY(chart);
        // Player 1's box is not clicked; clicking the boxes of players 2 to 4 gives four checked
        // curves.
        for (int p = 2; p <= 4; ++p)
            find<QCheckBox>(chart, QStringLiteral("CB_player_%1").arg(p))->click();
        if (result_mode)
            find<QRadioButton>(chart, QStringLiteral("RB_seeded_score_data_line"))->click();
        // Index 2 of the table selection is the player recounted below, SP3, whose row is table
        // row 1.
        find<QComboBox>(chart, QStringLiteral("COB_player_tbl_sel"))->setCurrentIndex(2);
        auto *plot = find<chart_statistic_player_widget>(chart, QStringLiteral("chart_stat_player_display"));
        auto *table = find<QTableWidget>(chart, QStringLiteral("TW_player_stat"));
        statistic_data *store = w.statistics_store();

        for (int coup = 0; coup < 50; ++coup) {
            // Because 7 and 37 share no factor, (coup * 7 + 3) % 37 reaches all 37 numbers in 37
            // coups: 3, 10, 17, 24, 31, 1, ...
            QVERIFY(corvane_test::throw_coup(w, {(coup * 7 + 3) % 37}));
            for (int p = 0; p < 4; ++p) {
                const auto player = player_names(p);
                // The list is indexed by curve kind. Credit mode has kind 0 only. Result mode
                // leaves kind 0 empty, so the loop starts at kind 1 for score and kind 2 for
                // stakes.
                const QList<QList<qlonglong>> series =
                    result_mode ? QList<QList<qlonglong>>{{}, store->get_player_score_list(player),
                                                          store->get_player_seeded_list(player)}
                                : QList<QList<qlonglong>>{store->get_player_credit_list(player)};
                for (int kind = result_mode ? 1 : 0; kind < series.size(); ++kind) {
                    // Each curve holds a start point plus one point per coup: two points after the
                    // first coup (coup 0).
                    QCOMPARE(plot->y_values(p, kind).size(), coup + 2);
                    QCOMPARE(plot->y_values(p, kind).last(), double(series.at(kind).last()));
                }
            }
            QCOMPARE(row_of(table, 1), recount(*store, general_player::SP3));
        }
        // SP3 must have staked at least once, or the recount would only have tested its
        // zero-turnover and no-effective-coup branches.
        QVERIFY(store->get_player_seeded_list(general_player::SP3).last() > 0);
        QCoreApplication::processEvents();
        corvane_test::keep_grab(chart->grab().toImage(),
                                QStringLiteral("player_chart_game_") + QString::number(int(result_mode)));
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_charts)
#include "tst_mainwindow_charts.moc"
