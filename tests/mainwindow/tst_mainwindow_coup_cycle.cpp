/*
 * Drives the main window through whole coups with Qt Test and checks what each step books and
 * shows: the number store, the run history, the last-numbers labels, player credits, statistics
 * and which actions are enabled. Each test gets fresh game singletons in init, builds a
 * test_main_window, starts a game, places chips through the players singleton and throws numbers
 * with throw_coup, often waiting with QTRY until coup_state reports no coup in flight. The helpers
 * in the anonymous namespace turn labels, credits and statistics lists into values one QCOMPARE
 * can check. Several cases stop, reset or complete system games in the middle of a coup and check
 * that the coup closes once, in order, and books nothing after Stop. cleanup flushes deferred
 * deletes and clears the fixed clock so nothing carries over into the next test.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "app/setting.h"
#include "common/held_timers.h"
#include "common/load_file_play.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/actual_permanence.h"
#include "coups/historystorage.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"
#include "coups/permanenz_table_model.h"
#include "game/players_control.h"
#include "mainwindow/dialog_supershort_game_counter.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_game.h"

using corvane_test::find;
using corvane_test::hold_system_game;
using corvane_test::start_game;
using corvane_test::throw_coup;
using general_player::SP1;
using general_player::SP2;
using general_player::SP3;
using general_player::SP4;

namespace {

// Looks up a menu action by its object name among the window's children, so tests can trigger
// Start, Stop, Reset and the rest by name.
QAction *action(const MainWindow &w, const char *name)
{
    return find<QAction>(&w, QLatin1String(name));
}

void place(MainWindow &w, general_player::player_names player, jetons::jeton_names jeton, int count = 1)
{
    // Sets count chips of value 1 for the player on the given field in SET_JETON mode, going
    // through the players singleton as the user's betting would.
    players()->set_jeton(&w, jeton, player, general_setting::SET_JETON, 1, count, false);
}

// A label as "text" and a colour letter (k black, r red, g green); empty
// when it shows nothing.
QString shown(const QLabel *label)
{
    if (label->text().isEmpty())
        return QString();
    const QString style = label->styleSheet();
    // The first match wins, tried in the order red, green, black, and any other colour gives "?"
    // so the comparison fails visibly; for example, the text "12" on a red style sheet gives
    // "12r".
    const char *colour = style.contains(QLatin1String("255, 0, 0"))   ? "r"
                         : style.contains(QLatin1String("0, 128, 0")) ? "g"
                         : style.contains(QLatin1String("0, 0, 0"))   ? "k"
                                                                       : "?";
    return label->text() + QLatin1String(colour);
}

// The last-numbers display, oldest row first, rows without text left out:
// "left/right" per row.
QString last_numbers(const MainWindow &w)
{
    QStringList rows;
    // Reads the ten rows of paired labels, left column LB_ND_DA_N and right column LB_ND_DA_R; a
    // hand change followed by 17 reads "--k/--k 17k/", where the hand change fills both columns
    // and 17 only the left one.
    for (int i = 1; i <= 10; ++i) {
        const QString left = shown(find<QLabel>(&w, QStringLiteral("LB_ND_DA_N_%1").arg(i)));
        const QString right = shown(find<QLabel>(&w, QStringLiteral("LB_ND_DA_R_%1").arg(i)));
        if (!left.isEmpty() || !right.isEmpty())
            rows << left + QLatin1Char('/') + right;
    }
    return rows.join(QLatin1Char(' '));
}

QList<qint64> credits()
{
    QList<qint64> list;
    // Credits of players SP1 to SP4 in enum order, so all four can be compared with start_credits
    // at once.
    for (int p = SP1; p <= SP4; ++p)
        list << players()->get_player_credit(general_player::player_names(p));
    return list;
}

// The credit each player holds after a start with default settings, as the Stop tests expect the
// credits to return to it.
const QList<qint64> start_credits{2000, 2000, 2000, 2000};

// True only when, for every player, the list of stakes and the list of scores have the same
// length, meaning no coup's stake was recorded without its result or the other way round.
bool store_in_step(const statistic_data *statistics)
{
    for (int p = SP1; p <= SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (statistics->get_player_seeded_list(player).size() != statistics->get_player_score_list(player).size())
            return false;
    }
    return true;
}

} // namespace

class tst_mainwindow_coup_cycle : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Gives every test fresh game singletons with default settings; tests that need other
        // settings call it again with "key=value" strings.
        corvane_test::reset_game_singletons();
    }

    void cleanup()
    {
        // Deletes windows and dialogs scheduled with deleteLater during the test before the next
        // test builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Undoes the fixed clock that load_file_in_a_supershort_game sets, so later tests do not
        // run on its time.
        corvane_clock::set_fixed(QDateTime());
    }

    void numbers_are_booked_and_shown_data()
    {
        // 99 in a numbers list stands for a hand change, as the test counts hand changes with
        // numbers.count(99).
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("keep_direction");   // s_no_throw_direction_change_on_handchange
        QTest::addColumn<QString>("display");
        QTest::addColumn<qint64>("credit");        // of player 1, with one chip on PL17
        // Credit of player 1 with one chip on PL17: a hit gives 2000 - 1 + 36 = 2035, and any
        // other number leaves 1999.
        QTest::newRow("hand change, 17") << 0 << QList<int>{99, 17} << false << "--k/--k 17k/" << 2035LL;
        QTest::newRow("hand change, 17, direction kept") << 0 << QList<int>{99, 17} << true << "--k/--k 17k/" << 2035LL;
        // Red 12 shows only in the right column, while each hand change fills both columns in
        // black.
        QTest::newRow("two hand changes, red 12")
            << 0 << QList<int>{99, 99, 12} << false << "--k/--k --k/--k /12r" << 1999LL;
        QTest::newRow("zero") << 0 << QList<int>{0} << false << "0g/0g" << 1999LL;
        // Table form 1 allows 37, which is shown as 00 in green.
        QTest::newRow("double zero") << 1 << QList<int>{37} << false << "00g/00g" << 1999LL;
    }
    void numbers_are_booked_and_shown()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, keep_direction);
        QFETCH(QString, display);
        QFETCH(qint64, credit);
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_table_form=%1").arg(table_form),
             QStringLiteral("s_no_throw_direction_change_on_handchange=%1").arg(keep_direction ? "true" : "false")});
        test_main_window w;
        // One emission per hand change is expected, unless the setting keeps the direction, in
        // which case there are none.
        QSignalSpy direction(&w, &MainWindow::change_throw_direction_handchange);
        QSignalSpy settled(players(), &players_control::player_score_changend);
        auto *blink = find<QTimer>(&w, QStringLiteral("last_number_blink_timer"));
        QVector<bool> blinking_after_hand_change;
        // Records the blink timer's state at the end of each hand change; all must be false, so a
        // hand change never starts the blink.
        connect(&w, &MainWindow::hand_change_throw_end, this,
                [&] { blinking_after_hand_change << blink->isActive(); });
        start_game(w, true);
        place(w, SP1, jetons::PL17);

        // With false the call returns while the coup still runs (the Stop test sees the ball
        // animation running afterwards), so the checks further down wait with QTRY.
        QVERIFY(throw_coup(w, numbers, false));
        // The store lists numbers newest first and the history oldest first: {99, 17} is stored as
        // {17, 99}.
        QList<int> newest_first = numbers;
        std::reverse(newest_first.begin(), newest_first.end());
        QCOMPARE(store()->get_numbers(), newest_first);
        QCOMPARE(history()->current_run().numbers, numbers);
        QCOMPARE(last_numbers(w), display);
        const int hand_changes = numbers.count(99);
        QCOMPARE(direction.count(), keep_direction ? 0 : hand_changes);
        QCOMPARE(blinking_after_hand_change, QVector<bool>(hand_changes, false));
        // One settlement: the hand changes settle nothing.
        QCOMPARE(settled.count(), 4);

        // The newest number blinks eleven ticks and stays shown.
        QVERIFY(blink->isActive());
        // Ticks are driven by calling onTimerBlinkLabel directly instead of waiting 200 ms each;
        // the loop also ends early if the timer stops itself.
        QCOMPARE(blink->interval(), 200);
        auto *left = find<QLabel>(&w, QStringLiteral("LB_ND_DA_N_10"));
        auto *right = find<QLabel>(&w, QStringLiteral("LB_ND_DA_R_10"));
        blink->stop();
        blink->start();
        QString pattern;
        for (int tick = 0; tick < 11 && blink->isActive(); ++tick) {
            w.onTimerBlinkLabel();
            // Both columns of the newest row blink together; the odd count of eleven ends on
            // shown, and the timer must be stopped after it.
            QCOMPARE(left->isHidden(), right->isHidden());
            pattern += left->isHidden() ? QLatin1Char('-') : QLatin1Char('+');
        }
        QCOMPARE(pattern, QStringLiteral("+-+-+-+-+-+"));
        QVERIFY(!blink->isActive());

        // The credit and the statistics coup count only settle after the coup closes, hence the
        // wait.
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        QCOMPARE(players()->get_player_credit(SP1), credit);
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 1);
    }

    // The close of a coup, step by step: chips that are not to stay go, a
    // freed prison chip comes back free of charge, the system games check
    // their limits, replay chips are charged again, then the next betting.
    void coup_closes_in_order_data()
    {
        // The first system game belongs to SP2, the second to SP4.
        QTest::addColumn<int>("games");
        QTest::newRow("no system game") << 0;
        QTest::newRow("two system games") << 2;
    }
    void coup_closes_in_order()
    {
        QFETCH(int, games);
        test_main_window w;
        start_game(w, true);
        place(w, SP1, jetons::EC03);   // red: into prison on 0
        // SP3's chips are to be charged again at the next coup's close.
        players()->set_player_replay(SP3, true);
        QVERIFY(throw_coup(w, {0}));
        // After 0 the even-chance chip of SP1 stands in prison.
        QVERIFY(players()->is_in_prison(SP1, 2));

        // The prison chip is freed by red even when the credit is gone.
        players()->set_player_credit(SP1, 0);
        place(w, SP2, jetons::PL20);
        place(w, SP3, jetons::PL05);
        // The replay handler below logs only once SP3's credit has fallen by exactly one, that is,
        // when the PL05 chip has been charged again.
        const qint64 replay_credit = players()->get_player_credit(SP3);
        QStringList log;
        QList<system_game *> system;
        QList<std::shared_ptr<QSignalSpy>> plays;
        QList<std::shared_ptr<QSignalSpy>> border_checks;
        for (int i = 0; i < games; ++i) {
            system_game *game = w.create_system_game(i == 0 ? SP2 : SP4);
            hold_system_game(game);
            plays << std::make_shared<QSignalSpy>(game, &system_game::play_system);
            border_checks << std::make_shared<QSignalSpy>(game, &system_game::check_special_system_game_borders);
            // Each limit check logs whether the prison chip is back and whether SP2's losing PL20
            // chip is already gone; i is captured by value so each game logs its own index.
            connect(game, &system_game::check_special_system_game_borders, &w, [&, i] {
                log << QStringLiteral("limits %1: prison chip %2, PL20 %3")
                           .arg(i)
                           .arg(players()->get_jeton_button(SP1, jetons::EC03) ? "back" : "missing")
                           .arg(players()->get_jeton_button(SP2, jetons::PL20) ? "on" : "off");
            });
            system << game;
        }
        // The replay charges the replay player's chips again: what stands then.
        connect(players(), &players_control::player_credit_seeded_update, &w, [&](general_player::player_names p) {
            // Updates for other players, and SP3's updates before the replay charge, are ignored.
            if (p != SP3 || players()->get_player_credit(SP3) != replay_credit - 1)
                return;
            log << QStringLiteral("replay: prison chip %1, credit %2, PL20 %3")
                       .arg(players()->get_jeton_button(SP1, jetons::EC03) ? "back" : "missing")
                       .arg(players()->get_player_credit(SP1))
                       .arg(players()->get_jeton_button(SP2, jetons::PL20) ? "on" : "off");
        });
        connect(&w, &MainWindow::play_system_file, &w, [&] { log << QStringLiteral("system play"); });
        connect(&w, &MainWindow::start_progress_bar, &w, [&] { log << QStringLiteral("betting"); });

        // 1 is red: PL20 and PL05 lose and the prison chip is freed.
        QVERIFY(throw_coup(w, {1}));
        QStringList expected;
        for (int i = 0; i < games; ++i)
            expected << QStringLiteral("limits %1: prison chip back, PL20 off").arg(i);
        // A credit of 0 for SP1 shows that the freed prison chip came back without being charged.
        expected << QStringLiteral("replay: prison chip back, credit 0, PL20 off");
        // Without system games, betting follows the replay directly.
        if (games == 0) {
            expected << QStringLiteral("betting");
            QCOMPARE(log, expected);
            return;
        }
        expected << QStringLiteral("system play");
        QCOMPARE(log, expected);
        // Betting waits until every system game reports its round complete; after the first of
        // two, nothing new is logged.
        emit system.at(0)->system_play_round_complete();
        QCOMPARE(log, expected);
        emit system.at(1)->system_play_round_complete();
        QCOMPARE(log, expected << QStringLiteral("betting"));
        QCOMPARE(plays.at(0)->count(), 1);
        // The play_system signal of this coup carries true as its first argument.
        QCOMPARE(plays.at(0)->at(0).at(0).toBool(), true);
        QCOMPARE(border_checks.at(0)->count(), 1);
    }

    // Regression: the wheel's end of a throw came after Stop and booked the
    // number into the emptied permanence, the new run and the statistics.
    void stop_during_a_throw_books_nothing()
    {
        // Records the Stop confirmation; the Stop goes ahead, as the ball animation is stopped
        // afterwards.
        scripted_dialogs dialogs;
        test_main_window w;
        start_game(w, false);
        place(w, SP1, jetons::PL17);
        QVERIFY(throw_coup(w, {17}, false));
        // A running ball animation shows the throw is still in flight when Stop is triggered.
        auto *ball = find<QPropertyAnimation>(w.wheel_view(), QStringLiteral("ball_animation"));
        QCOMPARE(ball->state(), QAbstractAnimation::Running);
        action(w, "actionStop")->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Soll das aktuelle Spiel wirklich beendet werden?"));
        QCOMPARE(ball->state(), QAbstractAnimation::Stopped);

        // Run twice: right after Stop, and again after the pending timers and statistics answers
        // have been delivered.
        const auto nothing_booked = [&] {
            QCOMPARE(store()->count_numbers(), 0);
            QVERIFY(history()->current_run().numbers.isEmpty());
            QVERIFY(!players()->get_jeton_button(SP1, jetons::PL17));
            QCOMPARE(credits(), start_credits);
            QCOMPARE(w.statistics_store()->get_coup_count(), 0);
        };
        nothing_booked();
        // Nor does what still runs or is on its way.
        held_timers::fire_running(&w);
        corvane_test::deliver_statistics_answers(w);
        nothing_booked();

        // A new game books exactly its own throw.
        start_game(w, true);
        QVERIFY(throw_coup(w, {5}));
        QCOMPARE(store()->get_numbers(), QList<int>{5});
        QCOMPARE(history()->current_run().numbers, QList<int>{5});
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 1);
        QVERIFY(store_in_step(w.statistics_store()));
    }

    // Regression: the status buttons went on paying into the credits Stop had
    // set back, and the coup then closed on the stopped table.
    void stop_during_the_win_animation_pays_nothing()
    {
        scripted_dialogs dialogs;
        test_main_window w;
        start_game(w, true);
        place(w, SP1, jetons::PL17);
        // With replay on, a coup close would charge the chip again; a seeded value of 0 shows it
        // did not happen.
        players()->set_player_replay(SP1, true);
        QVERIFY(throw_coup(w, {17}, false));
        action(w, "actionStop")->trigger();
        // Lets the pending win animation steps and statistics answers run after Stop; the credits
        // must still be the start credits.
        held_timers::fire_running(&w);
        corvane_test::deliver_statistics_answers(w);
        QCOMPARE(credits(), start_credits);
        QVERIFY(!players()->get_jeton_button(SP1, jetons::PL17));
        QCOMPARE(players()->get_player_seeded(SP1), 0);
    }

    // The charts are told after the store has recorded the player's result.
    void charts_see_the_coup_just_settled()
    {
        test_main_window w;
        start_game(w, true);
        // Two chips on 17 for SP2: the win returns 2 × 36 = 72.
        place(w, SP2, jetons::PL17, 2);
        QMap<int, player_statistic_info> seen;
        // Reads the statistics at the moment of each signal, so coups == 1 and the current credit
        // show that the store was updated before the charts were told.
        connect(&w, &MainWindow::player_statisic_update, &w, [&](general_player::player_names p) {
            seen.insert(p, w.statistics_store()->get_player_statistic(p));
        });
        QVERIFY(throw_coup(w, {17}));
        QCOMPARE(seen.keys(), (QList<int>{SP1, SP2, SP3, SP4}));
        for (int p = SP1; p <= SP4; ++p) {
            QCOMPARE(seen[p].coups, 1);
            QCOMPARE(seen[p].last_credit, players()->get_player_credit(general_player::player_names(p)));
        }
        QCOMPARE(seen[SP2].last_stake, 2);
        QCOMPARE(seen[SP2].last_return, 72);
    }

    // Regression: a system game started from its dialog plays its start at
    // once; its completion opened betting while a coup was still open.
    void a_system_game_start_belongs_to_no_coup()
    {
        test_main_window w;
        start_game(w, true);
        system_game *game = w.create_system_game(SP2);
        QSignalSpy plays(game, &system_game::play_system);
        QSignalSpy betting(&w, &MainWindow::start_progress_bar);
        QVERIFY(throw_coup(w, {8}, false));
        // Emitted while the coup is still settling: betting must stay closed and the start's
        // completion must not open it early.
        emit game->system_play_round_complete();   // during the settlement
        QCOMPARE(betting.count(), 0);
        QCOMPARE(players()->get_betting_open(SP1), false);
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        // The start play counts once, and betting opens once only after the coup has closed.
        QCOMPARE(plays.count(), 1);
        QCOMPARE(betting.count(), 1);
        QCOMPARE(players()->get_betting_open(SP1), true);
    }

    // Regression: a reset between a coup's stakes and its payouts left the
    // store with payouts it never answered, and the game stood still.
    void reset_during_a_throw_waits_for_the_close()
    {
        scripted_dialogs dialogs;
        test_main_window w;
        start_game(w, true);
        place(w, SP1, jetons::PL17);
        // The reset's done signal is expected only after the running coup has closed.
        QSignalSpy resets(&w, &MainWindow::statistik_reset_done);
        QVERIFY(throw_coup(w, {17}, false));
        // Confirmed during the throw: nothing is reset yet, and the store still holds the 17.
        action(w, "actionReset")->trigger();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(store()->count_numbers(), 1);
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        QCOMPARE(resets.count(), 1);
        QCOMPARE(store()->count_numbers(), 0);
        QVERIFY(store_in_step(w.statistics_store()));
        // Two more coups after the reset must be the only ones counted: coup count 2, with stakes
        // and scores still in step.
        for (const int n : {3, 30}) {
            place(w, SP1, jetons::PL17);
            QVERIFY(throw_coup(w, {n}));
        }
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 2);
        QVERIFY(store_in_step(w.statistics_store()));
        QCOMPARE(w.statistics_store()->get_player_statistic(SP1).coups, 2);
    }

    // Regression: a reset with chips on the table took the credit without
    // their stake for the start capital, so the coup they played was left
    // out of the win so far (a lost chip left it at 0). The stake on the
    // table belongs to the new count: after every coup the win so far is the
    // credit less the start capital.
    void reset_counts_the_stake_on_the_table_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("during_throw");   // confirmed while the coup runs: done at its close
        QTest::addColumn<int>("chips");           // on red before the reset
        QTest::addColumn<QList<int>>("numbers");  // one coup each
        QTest::addColumn<qint64>("start_capital");
        QTest::addColumn<qint64>("credit");
        // Real money with 30 start chips of size 2: start capital 60, so a lost chip gives 58 and
        // a won one 62.
        const QStringList real_money{"s_setzart=1", "s_setzart_real_size=2", "s_start_jetons=30", "s_table_form=1"};
        QTest::newRow("real money, a chip on red, lost") << real_money << false << 1 << QList<int>{2} << 60LL << 58LL;
        QTest::newRow("real money, a chip on red, won") << real_money << false << 1 << QList<int>{3} << 60LL << 62LL;
        // Three chips lost on 2 give 1997; the second coup, 5, has no chips on the table and
        // changes nothing.
        QTest::newRow("pieces, three chips, lost, then a coup without")
            << QStringList() << false << 3 << QList<int>{2, 5} << 2000LL << 1997LL;
        QTest::newRow("no chips") << QStringList() << false << 0 << QList<int>{2} << 2000LL << 2000LL;
        // The reset waits for the coup on 3, which wins on red, so both the start capital and the
        // final credit are 2001; the following 2 is thrown with no chip and leaves 2001.
        QTest::newRow("during the throw, the coup won")
            << QStringList() << true << 1 << QList<int>{3, 2} << 2001LL << 2001LL;
    }
    void reset_counts_the_stake_on_the_table()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, during_throw);
        QFETCH(int, chips);
        QFETCH(QList<int>, numbers);
        QFETCH(qint64, start_capital);
        QFETCH(qint64, credit);
        corvane_test::reset_game_singletons(options);
        scripted_dialogs dialogs;
        test_main_window w;
        start_game(w, true);
        // Chips of the player's standard value on red, so the stake matches the chip size of the
        // setting.
        if (chips > 0)
            players()->set_jeton(&w, jetons::EC03, SP1, general_setting::SET_JETON,
                                 players()->standard_chip_value(SP1), chips, false);
        if (during_throw)
            QVERIFY(throw_coup(w, {numbers.takeFirst()}, false));
        action(w, "actionReset")->trigger();
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        auto *win = find<QLabel>(&w, QStringLiteral("LB_win_so_far"));
        for (int coup = 0; coup < numbers.size(); ++coup) {
            QVERIFY(throw_coup(w, {numbers.at(coup)}));
            // Waits until SP1's record holds one credit entry per coup thrown since the reset.
            QTRY_COMPARE(w.statistics_store()->get_player_statistic(SP1).credits, qint64(coup + 1));
            const player_statistic_info record = w.statistics_store()->get_player_statistic(SP1);
            QCOMPARE(record.start_credit, start_capital);
            QCOMPARE(record.last_credit, players()->get_player_credit(SP1));
            // The win label equals the credit less the start capital: 58 - 60 shows "-2".
            QTRY_COMPARE(win->text(), QString::number(record.last_credit - record.start_credit));
        }
        QCOMPARE(players()->get_player_credit(SP1), credit);
        QCOMPARE(find<QLabel>(&w, QStringLiteral("LB_start_capital"))->text(), QString::number(start_capital));
    }

    // Regression: the four start credits of a Reset just before a supershort
    // throw were answered during its settlement and closed it early.
    void start_credits_do_not_close_a_coup()
    {
        scripted_dialogs dialogs;
        test_main_window w;
        start_game(w, true);
        int payouts_at_close = -1;
        QSignalSpy payouts(&w, &MainWindow::player_score_changend);
        // checksReplay marks the coup's close; the payouts counted then must be the four of the
        // coup itself, not the reset's start credits.
        connect(&w, &MainWindow::checksReplay, &w, [&] { payouts_at_close = payouts.count(); });
        action(w, "actionReset")->trigger();
        QVERIFY(throw_coup(w, {21}));
        QCOMPARE(payouts_at_close, 4);
    }

    void action_states_follow_the_game_data()
    {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("enabled");   // Start Stop Pause Optionen History Superkurzspiel
        // game_state 0 is no game, 1 running and 2 paused, as the rows pair them.
        QTest::newRow("constructed") << "" << 0 << "+ - - + + -";
        QTest::newRow("started") << "start" << 1 << "- + + - - +";
        QTest::newRow("paused") << "start pause" << 2 << "- + + - - +";
        QTest::newRow("resumed") << "start pause pause" << 1 << "- + + - - +";
        QTest::newRow("stopped") << "start stop" << 0 << "+ - - + + -";
        QTest::newRow("stopped while paused") << "start pause stop" << 0 << "+ - - + + -";
        // Reset keeps the game running.
        QTest::newRow("reset") << "start reset" << 1 << "- + + - - +";
    }
    void action_states_follow_the_game()
    {
        QFETCH(QString, operations);
        QFETCH(int, state);
        QFETCH(QString, enabled);
        scripted_dialogs dialogs;
        test_main_window w;
        for (const QString &op : operations.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (op == QLatin1String("start"))
                start_game(w, true);
            else
                action(w, qPrintable(QStringLiteral("action") + op.at(0).toUpper() + op.mid(1)))->trigger();
        }
        QCOMPARE(settings()->game_state, state);
        QStringList states;
        for (const char *name :
             {"actionStart", "actionStop", "actionPause", "actionOptionen", "actionHistory_laden", "actionSuperkurzspiel"})
            states << (action(w, name)->isEnabled() ? "+" : "-");
        QCOMPARE(states.join(QLatin1Char(' ')), enabled);
        QCOMPARE(find<QPushButton>(&w, QStringLiteral("PB_super_short_play"))->isEnabled(), state != 0);
        // While paused, the Pause action reads "Fortsetzen".
        QCOMPARE(action(w, "actionPause")->text(), QLatin1String(state == 2 ? "Fortsetzen" : "Pause"));
        QCOMPARE(w.betting_bar()->get_state() == StatusProgressBar::state_manual_pause, state == 2);
        // The check boxes of the table are hidden while a game is open.
        QCOMPARE(find<QCheckBox>(&w, QStringLiteral("CB_desktop_SSC"))->isHidden(), state != 0);
    }

    void reset_answered_no_reports_it()
    {
        scripted_dialogs dialogs;
        // Answering No still emits the done signal once, carrying false.
        dialogs.answers << QMessageBox::No;
        test_main_window w;
        QSignalSpy done(&w, &MainWindow::statistik_reset_done);
        action(w, "actionReset")->trigger();
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toBool(), false);
    }

    // Regression: Escape left the button checked without a supershort game,
    // and Cancel put back a supershort throw setting saved at some earlier game.
    void supershort_dialog_keeps_button_action_and_setting_in_step_data()
    {
        QTest::addColumn<QString>("answer");   // ok, cancel, escape
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("via_action");
        QTest::newRow("escape, setting on") << "escape" << true << false;
        QTest::newRow("escape, setting off, menu") << "escape" << false << true;
        QTest::newRow("cancel, setting on") << "cancel" << true << false;
        QTest::newRow("cancel, setting off, menu") << "cancel" << false << true;
        QTest::newRow("ok") << "ok" << false << false;
    }
    void supershort_dialog_keeps_button_action_and_setting_in_step()
    {
        QFETCH(QString, answer);
        QFETCH(bool, setting);
        QFETCH(bool, via_action);
        test_main_window w;
        start_game(w, setting);
        QDialog *opened = nullptr;
        bool modal = false;
        // Called in place of running the dialog modally; for escape no button is clicked and the
        // dialog's current result is returned.
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            modal = dialog->isModal();
            auto *buttons = find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"));
            if (answer == QLatin1String("ok")) {
                // Three coups for the supershort game before OK.
                dialog->findChild<QSpinBox *>()->setValue(3);
                buttons->button(QDialogButtonBox::Ok)->click();
            } else if (answer == QLatin1String("cancel")) {
                buttons->button(QDialogButtonBox::Cancel)->click();
            }
            return int(dialog->result());
        };
        auto *button = find<QPushButton>(&w, QStringLiteral("PB_super_short_play"));
        if (via_action)
            action(w, "actionSuperkurzspiel")->trigger();
        else
            button->click();
        // The dialog opened exactly once, and it was the window's own supershort dialog.
        QCOMPARE(w.runs, 1);
        QCOMPARE(opened, static_cast<QDialog *>(w.supershort_dialog()));
        QVERIFY(modal);
        const bool on = answer == QLatin1String("ok");
        QCOMPARE(button->isChecked(), on);
        QCOMPARE(action(w, "actionSuperkurzspiel")->isChecked(), on);
        QCOMPARE(button->text(), QLatin1String(on ? "Superkurzspiel aktiv" : "Superkurzspiel"));
        // Only OK turns the supershort throw setting on; Cancel and Escape leave whatever the game
        // started with.
        QCOMPARE(settings()->get_su_shortthrow_activ(), on || setting);
        if (!on)
            return;
        // Stop ends the supershort game and gives the setting back.
        scripted_dialogs dialogs;
        action(w, "actionStop")->trigger();
        QVERIFY(!button->isChecked());
        QVERIFY(!action(w, "actionSuperkurzspiel")->isChecked());
        QCOMPARE(settings()->get_su_shortthrow_activ(), setting);
    }

    // Regression: a load file that gave no number left its coups to the
    // wheel, and they were booked as load-file coups, which the year file
    // leaves out by default. The year file follows where each number came
    // from, not the store's mode at the booking.
    void year_file_books_each_coup_by_its_source_data()
    {
        QTest::addColumn<QByteArray>("load_file");
        QTest::addColumn<bool>("load_file_coups_booked");   // s_add_lofil_throw_to_year_stat
        QTest::addColumn<QList<int>>("chosen");             // numbers chosen by hand first
        QTest::addColumn<int>("coups");
        QTest::addColumn<QList<int>>("booked");             // which coups, counted from 0, the year file holds
        // A load file with three numbers.
        const QByteArray numbers("7 12 5\n");
        // These bytes hold no numbers, so all three coups come from the wheel and every one is
        // booked.
        QTest::newRow("a load file without numbers") << QByteArray("\x7f""ELF\x02\x01\x00\xff\xfe", 9) << false
                                                     << QList<int>{} << 3 << QList<int>{0, 1, 2};
        QTest::newRow("load-file coups left out") << numbers << false << QList<int>{} << 2 << QList<int>{};
        QTest::newRow("load-file coups booked") << numbers << true << QList<int>{} << 2 << QList<int>{0, 1};
        // 17 chosen by hand gives the first coup, which is booked even though load-file coups are
        // left out.
        QTest::newRow("a number chosen by hand amid a load file")
            << numbers << false << QList<int>{17} << 2 << QList<int>{0};
    }
    void year_file_books_each_coup_by_its_source()
    {
        QFETCH(QByteArray, load_file);
        QFETCH(bool, load_file_coups_booked);
        QFETCH(QList<int>, chosen);
        QFETCH(int, coups);
        QFETCH(QList<int>, booked);
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_add_lofil_throw_to_year_stat=%1").arg(load_file_coups_booked ? "true" : "false")});
        test_main_window w;
        start_game(w, true);
        // Chosen while betting is open: a file without numbers ends load-file
        // play only when the next betting opens, and the wheel gives this coup.
        corvane_test::play_load_files({corvane_test::write_file(QStringLiteral("sysin/play.inp"), load_file)});
        if (!chosen.isEmpty())
            store()->set_user_selection(chosen);
        for (int c = 0; c < coups; ++c) {
            // Each call starts one coup, as the store afterwards holds exactly coups numbers; each
            // must close before the next begins.
            w.set_proBar_value();
            QTRY_VERIFY(!w.coup_state().coup_in_flight());
        }
        QList<int> thrown = store()->get_numbers();
        QCOMPARE(thrown.size(), coups);
        // Reversed to oldest first, so the indices in booked count from the first coup.
        std::reverse(thrown.begin(), thrown.end());
        QList<int> expected;
        for (const int c : booked)
            expected << thrown.at(c);
        QCOMPARE(Singleton<historystorage>::instance()->current_run().numbers, expected);
    }

    // A load file with a hand change played in a supershort game of five
    // coups: shown as the current permanence and kept whole in the year file.
    void load_file_in_a_supershort_game()
    {
        // A long betting time: after the supershort game no coup follows while the test looks.
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_add_lofil_throw_to_year_stat=true"), QStringLiteral("s_balkenzeit=60000")});
        // The fixed clock decides which year file is written; an older copy is removed so the tail
        // checked below comes from this run.
        corvane_clock::set_fixed(QDateTime(QDate(2023, 5, 2), QTime(9, 0)));
        QFile::remove(QStringLiteral("Stat2023.log"));
        // Five numbers and a hand change line "-", which the store keeps as 99.
        const QString file = corvane_test::write_file(QStringLiteral("sysin/five.inp"), "7 0\n-\n32 15\n19\n");
        scripted_dialogs dialogs;
        {
            test_main_window w;
            // Turns on the load file in the options dialog, queues the file as the file chooser's
            // answer and opens the chooser by double-clicking the file field.
            w.while_open = [&](QDialog *dialog) {
                find<QCheckBox>(dialog, QStringLiteral("CB_loadfile_activ"))->setChecked(true);
                dialogs.file_answers << file;
                QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(find<QWidget>(dialog, QStringLiteral("LE_loadfile_main")), &click);
                find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
                return int(QDialog::Accepted);
            };
            action(w, "actionLadedatei")->trigger();
            start_game(w, false);
            // Five coups: the hand change does not count, so the store ends with six entries.
            w.activate_supershort_game(5);
            // The supershort game ends on its own and unchecks its action.
            QTRY_VERIFY(!action(w, "actionSuperkurzspiel")->isChecked());
            QTRY_VERIFY(!w.coup_state().coup_in_flight());
            QCOMPARE(store()->get_numbers(), (QList<int>{19, 15, 32, 99, 0, 7}));

            QStringList listed;
            w.while_open = [&](QDialog *dialog) {
                // Each number stands in either the red or the black column; the first non-empty
                // cell of a row is taken.
                const QAbstractItemModel *model = find<QTableView>(dialog, QString())->model();
                for (int row = permanenz_table_model::first_number_row; row < model->rowCount(); ++row) {
                    for (const int column : {permanenz_table_model::red_column, permanenz_table_model::black_column}) {
                        const QString text = model->index(row, column).data().toString();
                        if (!text.isEmpty()) {
                            listed << text;
                            break;
                        }
                    }
                }
                return int(QDialog::Accepted);
            };
            action(w, "actionAktuell")->trigger();
            // The current permanence lists the numbers oldest first, with the hand change as 99.
            QCOMPARE(listed, (QStringList{"7", "0", "99", "32", "15", "19"}));
        }
        const QByteArray year = corvane_test::read_file(QStringLiteral("Stat2023.log"));
        // The year file counts five coups, shows 7 as "07" and the hand change as "--".
        QVERIFY2(year.endsWith("Coups : 5\n07  0 -- 32 15 19\n\n"), year.constData());
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_coup_cycle)
#include "tst_mainwindow_coup_cycle.moc"
