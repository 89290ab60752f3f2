/*
 * Tests status_button, which shows a player's state text and colour with an optional replay
 * picture and animates a payout into that player's credit. The animation is driven without
 * waiting: the tests call blink_display_change and move_credit_to_score themselves and check
 * through the looked-up timers which one is armed and at what interval. Spies on
 * addCredit_to_player and count_finished record each credit step and the end of the count. Every
 * test reads or changes the same players_control singleton, so init resets it before each one.
 */
#include <QSignalSpy>
#include <QTimer>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/test_main.h"
#include "game/players_control.h"
#include "mainwindow/status_button.h"

namespace {

using general_player::SP1;
using general_player::SP2;

// Looks the timer up by its object name, so a test can check whether it runs and its interval
// without ever waiting for it to fire.
QTimer *timer(const status_button &button, const char *name)
{
    return corvane_test::find<QTimer>(&button, QLatin1String(name));
}

// Runs the count steps until the button reports the end (at most `limit`).
void count_to_the_end(status_button &button, const QSignalSpy &finished, int limit = 1000)
{
    // The limit keeps the test from hanging when count_finished never comes; a failed count then
    // shows up in the step and sum checks that follow.
    for (int i = 0; i < limit && finished.isEmpty(); ++i)
        button.move_credit_to_score();
}

// Run-length encodes the step sizes, the second argument of each addCredit_to_player, so a whole
// count compares as one string.
QString steps_of(const QSignalSpy &credits)
{
    // Consecutive steps of one size, as "26x100 98x10 20x1".
    QStringList runs;
    // Starting at -1 with count 0 means the first step never closes an empty run.
    qlonglong last = -1;
    int count = 0;
    for (const QList<QVariant> &args : credits) {
        const qlonglong step = args.at(1).toLongLong();
        // A change of size closes the previous run; for steps 100, 100, 10 this emits "2x100" and
        // starts a run of 10, giving "2x100 1x10".
        if (step != last && count > 0) {
            runs << QStringLiteral("%1x%2").arg(count).arg(last);
            count = 0;
        }
        last = step;
        ++count;
    }
    // The last run is never closed inside the loop, so it is added here; with no credits at all
    // the result is empty.
    if (count > 0)
        runs << QStringLiteral("%1x%2").arg(count).arg(last);
    return runs.join(QLatin1Char(' '));
}

} // namespace

class tst_status_button : public QObject
{
    Q_OBJECT

    players_control *players = Singleton<players_control>::instance();

private slots:
    // Sets all four players to state 2 with replay off and switches supershort off, so no test
    // sees what an earlier one left behind.
    void init()
    {
        players->init();
        for (int p = 0; p < 4; ++p) {
            players->set_player_state(general_player::player_names(p), 2);
            players->set_player_replay(general_player::player_names(p), false);
        }
        Singleton<setting>::instance()->set_su_shortthrow_activ(false);
    }

    void counting_steps_data()
    {
        QTest::addColumn<qlonglong>("payout");
        QTest::addColumn<QString>("steps");
        // Worked: 26x100 is 2600, 98x10 is 980 and 20x1 is 20, together 3600; for 1000 the count
        // starts directly at 10s, 980 plus 20.
        QTest::newRow("3600") << 3600LL << "26x100 98x10 20x1";
        QTest::newRow("1001") << 1001LL << "1x100 89x10 11x1";
        QTest::newRow("1000") << 1000LL << "98x10 20x1";
        QTest::newRow("21") << 21LL << "1x10 11x1";
        // A zero payout still takes one step of 0, so count_finished fires once here too.
        QTest::newRow("0") << 0LL << "1x0";
    }

    // The blink shows the payout every other step and ends on it after 11
    // steps; the count then moves it into the credit in steps of 100, 10 and
    // 1 and reports the whole payout once.
    void counting_steps()
    {
        QFETCH(qlonglong, payout);
        QFETCH(QString, steps);
        status_button button;
        button.set_player(SP2);
        button.set_status(2);
        QSignalSpy credits(&button, &status_button::addCredit_to_player);
        QSignalSpy finished(&button, &status_button::count_finished);

        // Shows the payout in black and arms the 200 ms blink timer.
        button.set_status_values(payout);
        QCOMPARE(button.text(), QString::number(payout));
        QCOMPARE(button.styleSheet(), QStringLiteral("color: rgb(0, 0, 0);"));
        QVERIFY(timer(button, "blink_timer")->isActive());
        QCOMPARE(timer(button, "blink_timer")->interval(), 200);
        QStringList blinks;
        // Each call stands for one timeout of the blink timer; the text is read after every call.
        for (int i = 0; i < 11; ++i) {
            QVERIFY(timer(button, "blink_timer")->isActive());
            button.blink_display_change();
            blinks << button.text();
        }
        const QString shown = QString::number(payout);
        QCOMPARE(blinks, (QStringList{shown, "", shown, "", shown, "", shown, "", shown, "", shown}));
        // The eleventh blink ends on the payout, stops the blink timer and arms the 50 ms count
        // timer, but moves no credit yet.
        QVERIFY(!timer(button, "blink_timer")->isActive());
        QVERIFY(timer(button, "count_timer")->isActive());
        QCOMPARE(timer(button, "count_timer")->interval(), 50);
        QVERIFY(credits.isEmpty());

        count_to_the_end(button, finished);
        QCOMPARE(steps_of(credits), steps);
        qlonglong sum = 0;
        for (const QList<QVariant> &args : credits) {
            // Every step goes to the button's player, and the step sizes must add up to the payout
            // exactly.
            QCOMPARE(args.at(0).value<general_player::player_names>(), SP2);
            sum += args.at(1).toLongLong();
        }
        QCOMPARE(sum, payout);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toLongLong(), payout);
        QVERIFY(!timer(button, "count_timer")->isActive());
        // Once the count ends the button returns to the display for state 2, which has no text and
        // no style.
        QCOMPARE(button.text(), QString());   // the state display again
        QCOMPARE(button.styleSheet(), QString());
    }

    // A payout beyond 32 bits reaches the credit whole.
    void supershort_moves_the_payout_in_one_step_data()
    {
        QTest::addColumn<qlonglong>("payout");
        QTest::newRow("3600") << 3600LL;
        QTest::newRow("0") << 0LL;
        // 5000000000 does not fit in 32 bits, so it checks that the qlonglong reaches both signals
        // without being cut.
        QTest::newRow("beyond 32 bits") << 5000000000LL;
    }

    void supershort_moves_the_payout_in_one_step()
    {
        QFETCH(qlonglong, payout);
        // Switched on here only; init switches it off again for the next test.
        Singleton<setting>::instance()->set_su_shortthrow_activ(true);
        status_button button;
        button.set_player(SP1);
        button.set_status(0);
        QSignalSpy credits(&button, &status_button::addCredit_to_player);
        QSignalSpy finished(&button, &status_button::count_finished);
        button.set_status_values(payout);
        // With supershort on there is no blink: the count timer runs at once and the state text
        // "Aktiv" stays shown.
        QVERIFY(!timer(button, "blink_timer")->isActive());
        QVERIFY(timer(button, "count_timer")->isActive());
        QCOMPARE(button.text(), QStringLiteral("Aktiv"));
        // A single count step moves the whole payout and ends the count.
        button.move_credit_to_score();
        QCOMPARE(credits.size(), 1);
        QCOMPARE(credits.at(0).at(1).toLongLong(), payout);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toLongLong(), payout);
        QCOMPARE(button.text(), QStringLiteral("Aktiv"));
    }

    void state_display_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("replay");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        // The replay picture's style, appended to the state's colour or standing alone for state
        // 2.
        const QString pictures = QStringLiteral("background-position: right;background-repeat: no-repeat;"
                                                "background-origin: content;background-image: url(:/grafik/replay.png);");
        QTest::newRow("current") << 0 << false << "Aktiv" << "color: rgb(255, 0, 0);";
        QTest::newRow("current, replay") << 0 << true << "Aktiv" << "color: rgb(255, 0, 0);" + pictures;
        QTest::newRow("system") << 1 << false << "System" << "color: rgb(0, 128, 0);";
        QTest::newRow("system, replay") << 1 << true << "System" << "color: rgb(0, 128, 0);" + pictures;
        QTest::newRow("other") << 2 << false << "" << "";
        QTest::newRow("other, replay") << 2 << true << "" << pictures;
    }

    void state_display()
    {
        QFETCH(int, state);
        QFETCH(bool, replay);
        QFETCH(QString, text);
        QFETCH(QString, style);
        status_button button;
        button.set_player(SP2);
        // Replay is set before set_status so the style built there already includes or leaves out
        // the picture.
        players->set_player_replay(SP2, replay);
        button.set_status(state);
        QCOMPARE(button.text(), text);
        QCOMPARE(button.styleSheet(), style);
        // The style names this resource, so its file must exist for the picture to appear.
        QVERIFY(QFile::exists(QLatin1String(status_button::replay_picture)));
    }

    void click_switches_replay_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("manual player, off") << 2 << false << true;
        QTest::newRow("manual player, on") << 2 << true << false;
        QTest::newRow("system player, off: stays off") << 1 << false << false;
        QTest::newRow("system player, on: switched off") << 1 << true << false;
    }

    void click_switches_replay()
    {
        QFETCH(int, state);
        QFETCH(bool, before);
        QFETCH(bool, after);
        // The players singleton gets the same state as the button, since the rows expect a click
        // on a system player to leave replay off.
        players->set_player_state(SP2, state);
        players->set_player_replay(SP2, before);   // a system game may have been started with replay on
        status_button button;
        button.set_player(SP2);
        button.set_status(state);
        QSignalSpy replay_check(&button, &status_button::checkStatusReplay);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(players->get_player_replay(SP2), after);
        // checkStatusReplay fires once per click even when replay does not change, as for a system
        // player whose replay stays off.
        QCOMPARE(replay_check.size(), 1);
        // The style follows the new replay value at once after the click.
        QCOMPARE(button.styleSheet().contains(QLatin1String("replay.png")), after);
    }

    void stop_animation_moves_no_more_credit()
    {
        status_button button;
        button.set_player(SP1);
        button.set_status(0);
        QSignalSpy credits(&button, &status_button::addCredit_to_player);
        QSignalSpy finished(&button, &status_button::count_finished);
        button.set_status_values(3600);
        // Stopped in the middle of the blink, the button shows its state text again and the blink
        // timer is idle.
        button.stop_animation();
        QVERIFY(!timer(button, "blink_timer")->isActive());
        QCOMPARE(button.text(), QStringLiteral("Aktiv"));

        // Second run: all 11 blinks, then five of the count steps, so 3600 is only partly moved.
        button.set_status_values(3600);
        for (int i = 0; i < 11; ++i)
            button.blink_display_change();
        for (int i = 0; i < 5; ++i)
            button.move_credit_to_score();
        button.stop_animation();
        QVERIFY(!timer(button, "count_timer")->isActive());
        // The five steps already emitted stand, nothing more follows, and count_finished never
        // fires for an interrupted count.
        QCOMPARE(credits.size(), 5);
        QVERIFY(finished.isEmpty());
        QCOMPARE(button.text(), QStringLiteral("Aktiv"));
        QCOMPARE(button.styleSheet(), QStringLiteral("color: rgb(255, 0, 0);"));
    }

    void active_text_follows_the_language()
    {
        status_button button;
        button.set_player(SP1);
        button.set_status(0);
        // The english_translation object must have loaded, else the comparison would test the
        // German text.
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(button.text(), QStringLiteral("Active"));
    }
};

CORVANE_TEST_MAIN(tst_status_button)
#include "tst_status_button.moc"
