/*
 * Drives systemgame_monitor windows for the four players through the Qt Test framework: the form's
 * fixed properties, scripted game events sent to four monitors at once, the two buttons and Close,
 * the single question that recommends the manual time bar, rescaling and a language change.
 * Monitors are read back through the shared helpers, mainly describe(), which turns one monitor
 * into a one-line text of LED, buttons, chosen and played number, table rows and info label. init
 * resets shared state before every test function, so each case starts from monitors whose players
 * are in state 2 and show the red, empty form.
 */
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/monitor_view.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "game/players_control.h"
#include "workbench/systemgame_monitor.h"

using corvane_test::click_row;
using corvane_test::describe;
using corvane_test::find;
using corvane_test::info_label;
using corvane_test::led;
using corvane_test::table;
using general_player::player_names;

namespace {

// Maps a 1-based player number to player_names by subtracting 1, so player(1) gives the enum value
// 0; the tests count players from 1 and index vectors with number minus 1.
player_names player(int number)
{
    return static_cast<player_names>(number - 1);
}

// Text describe() gives for a monitor with a red LED, both buttons off, no chosen or played
// number, no rows and an empty info label; it is the expected result for monitors an action leaves
// untouched.
const QString empty_red = QStringLiteral("led=red PB_number_selection=off PB_play_number=off sel= played= rows=[] info=");

} // namespace

// Each private slot is one Qt test function; the functions ending in _data feed table rows to the
// function of the same name without the suffix.
class tst_systemgame_monitor : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<systemgame_monitor>> make_monitors()
    {
        // One parentless monitor per player 1 to 4, owned by unique_ptr so all are destroyed when
        // the test function returns; index n-1 holds player n, which the "click" action and the
        // recommendation log depend on.
        std::vector<std::unique_ptr<systemgame_monitor>> monitors;
        for (int n = 1; n <= 4; ++n)
            monitors.push_back(std::make_unique<systemgame_monitor>(player(n), nullptr));
        return monitors;
    }

private slots:
    // Runs before every test function and undoes what the previous one changed: the scale factor
    // (form and most others expect unscaled sizes), the static recommendation flag shared by all
    // monitors (without the reset the question would never come again), the betting time and every
    // player's state.
    void init()
    {
        dialog_layout_control::set_scale_factor(0.0);
        systemgame_monitor::reset_recommendation_asked();
        // A betting time of 0 makes a shown monitor ask nothing, as the third recommendation row
        // proves, so the other tests run without a question box.
        settings()->set_balkenzeit(0);
        for (int n = 1; n <= 4; ++n)
            players()->set_player_state(player(n), 2);
    }

    void form()
    {
        systemgame_monitor monitor(general_player::SP3, nullptr);
        QCOMPARE(monitor.objectName(), QStringLiteral("systemgame_monitor"));
        QCOMPARE(monitor.windowTitle(), QStringLiteral("SysMonitor"));
        // With scale factor 0 the monitor opens at 230 x 374 and may shrink to 230 x 328; the
        // scale test compares against these numbers.
        QCOMPARE(monitor.size(), QSize(230, 374));
        QCOMPARE(monitor.minimumSize(), QSize(230, 328));
        // 16777215 is Qt's QWIDGETSIZE_MAX, so the monitor has no upper size limit.
        QCOMPARE(monitor.maximumSize(), QSize(16777215, 16777215));
        QVERIFY(monitor.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(monitor.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(find<QLabel>(&monitor, "LB_player")->text(), QStringLiteral("Spieler 3"));
        QCOMPARE(table(monitor)->columnCount(), 1);
        QCOMPARE(table(monitor)->horizontalHeaderItem(0)->text(), QStringLiteral("Einheiten/Setzungen"));
        QCOMPARE(table(monitor)->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table(monitor)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(table(monitor)->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(find<QDialogButtonBox>(&monitor, "buttonBox")->standardButtons(), QDialogButtonBox::Close);
        // A freshly built monitor already shows the red, empty state.
        QCOMPARE(describe(monitor), empty_red);
    }

    void signals_to_all_monitors_data()
    {
        // Each row holds the actions in order and four expected descriptions, one per monitor in
        // player order 1 to 4.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("a bet and an action for player 2 appear only in monitor 2")
            << QStringList{"bet 2 3 EC03 EC 3", "action 2 SysReset durchgeführt"}
            << QStringList{empty_red,
                           "led=red PB_number_selection=off PB_play_number=off sel= played= "
                           "rows=[3 / EC03 -> EC 3; A: SysReset durchgeführt -> ] info=",
                           empty_red, empty_red};
        // After the throw every monitor shows 17 as played number; monitors of players not in
        // state 1 stay red with nothing else.
        const QString thrown_elsewhere =
            QStringLiteral("led=red PB_number_selection=off PB_play_number=off sel= played=17 rows=[] info=");
        // Trace for monitor 2: state 1 plus status turns it green with Manuell on, the bet fills
        // row 0, the click puts "PL 17" into the info label, the throw empties the table and the
        // chosen number but keeps the label, and the bet made after it becomes the only row.
        QTest::newRow("a throw empties table and infos and keeps the info label")
            << QStringList{"state 2 1", "status", "number 17", "bet 2 1 PL17 PL 17", "click 2 0", "throw",
                           "bet 2 2 CH01 CH 0/1"}
            << QStringList{thrown_elsewhere,
                           "led=green PB_number_selection=on PB_play_number=off sel= played=17 "
                           "rows=[2 / CH01 -> CH 0/1] info=PL 17",
                           thrown_elsewhere, thrown_elsewhere};
        QTest::newRow("a click on an action row empties the info label")
            << QStringList{"state 2 1", "status", "bet 2 1 PL17 PL 17", "action 2 Stop", "click 2 0", "click 2 1"}
            << QStringList{empty_red,
                           "led=green PB_number_selection=on PB_play_number=off sel= played= "
                           "rows=[1 / PL17 -> PL 17; A: Stop -> ] info=",
                           empty_red, empty_red};
        // Setting player 2 back to state 2 and sending a status clears rows, chosen and played
        // number and the label, so all four monitors end as empty_red.
        QTest::newRow("a red status clears everything and disables both buttons")
            << QStringList{"state 2 1", "status", "number 5", "bet 2 1 PL17 PL 17", "click 2 0", "throw",
                           "number 8", "state 2 2", "status"}
            << QStringList{empty_red, empty_red, empty_red, empty_red};
        const QString chosen_elsewhere =
            QStringLiteral("led=red PB_number_selection=off PB_play_number=on sel=5 played= rows=[] info=");
        // The chosen number 5 first reaches every monitor, yet the two red status updates bring
        // monitors 1, 3 and 4 back to empty_red; monitor 2 keeps rows, number and label through
        // both green updates.
        QTest::newRow("a green status changes only the LED and enables Manuell, also twice")
            << QStringList{"number 5", "state 2 1", "bet 2 1 PL17 PL 17", "click 2 0", "status", "status"}
            << QStringList{empty_red,
                           "led=green PB_number_selection=on PB_play_number=on sel=5 played= "
                           "rows=[1 / PL17 -> PL 17] info=PL 17",
                           empty_red, empty_red};
        // "number" with no word after it passes an empty string (words.value(1) is empty past the
        // end), which clears the chosen number and turns Wurf off again.
        QTest::newRow("an empty chosen number disables Wurf in every monitor")
            << QStringList{"state 1 1", "status", "number 17", "number"}
            << QStringList{"led=green PB_number_selection=on PB_play_number=off sel= played= rows=[] info=",
                           empty_red, empty_red, empty_red};
        // replaceInStrings turns every "sel=5" into "sel=00", so the two-digit zero must be shown
        // as text and enable Wurf even in red monitors.
        QTest::newRow("a chosen number reaches every monitor")
            << QStringList{"number 00"}
            << QStringList{chosen_elsewhere, chosen_elsewhere, chosen_elsewhere, chosen_elsewhere}.replaceInStrings(
                   QStringLiteral("sel=5"), QStringLiteral("sel=00"));
    }

    // Each action goes to all four monitors, as the main window's signals do:
    // "bet 2 3 EC03 EC 3" (player, units, key, written out), "action 2 text",
    // "throw", "number 17" ("number" alone: none), "status"; "state 2 1" sets
    // player 2's state; "click 2 0" clicks row 0 of monitor 2.
    void signals_to_all_monitors()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        auto monitors = make_monitors();
        for (auto &monitor : monitors) {
            monitor->show();
            // Every monitor is on screen before any action, so clicked rows belong to visible
            // widgets.
            QVERIFY(QTest::qWaitForWindowExposed(monitor.get()));
        }

        for (const QString &action : qAsConst(actions)) {
            const QStringList words = action.split(QLatin1Char(' '));
            const QString what = words.at(0);
            if (what == QLatin1String("state")) {
                // "state" and "click" act once; only the remaining actions are repeated for each
                // monitor.
                players()->set_player_state(player(words.at(1).toInt()), words.at(2).toInt());
                continue;
            }
            if (what == QLatin1String("click")) {
                click_row(*monitors.at(words.at(1).toInt() - 1), words.at(2).toInt());
                continue;
            }
            for (auto &monitor : monitors) {
                // Words from the fifth on are joined again with spaces, so written-out bets such
                // as "CH 0/1" keep their inner space.
                if (what == QLatin1String("bet"))
                    monitor->addSet_to_display(player(words.at(1).toInt()), words.at(2).toInt(), words.at(3),
                                               words.mid(4).join(QLatin1Char(' ')));
                else if (what == QLatin1String("action"))
                    monitor->addAction_to_display(player(words.at(1).toInt()), words.mid(2).join(QLatin1Char(' ')));
                else if (what == QLatin1String("throw"))
                    monitor->wheel_direct_started(17);
                else if (what == QLatin1String("number"))
                    monitor->display_selected_manual_number(words.value(1));
                else if (what == QLatin1String("status"))
                    monitor->updatePlayerStatus();
                else
                    QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
            }
        }

        // All four descriptions are compared as one list, so a failing row shows every monitor at
        // once.
        QStringList shown;
        for (auto &monitor : monitors)
            shown << describe(*monitor);
        QCOMPARE(shown, expected);
    }

    void buttons()
    {
        systemgame_monitor monitor(general_player::SP1, nullptr);
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        // Player 1 running plus a chosen number enables both buttons, as the data rows show for a
        // green monitor with a selection.
        players()->set_player_state(general_player::SP1, 1);
        monitor.updatePlayerStatus();
        monitor.display_selected_manual_number(QStringLiteral("3"));
        // The spies start after the setup, so they count only the two clicks below.
        QSignalSpy manual(&monitor, &systemgame_monitor::select_number_by_user_trigger);
        QSignalSpy thrown(&monitor, &systemgame_monitor::doubleMouseEventTriggerd);

        QTest::mouseClick(find<QPushButton>(&monitor, "PB_number_selection"), Qt::LeftButton);
        QCOMPARE(manual.count(), 1);
        QCOMPARE(thrown.count(), 0);
        QTest::mouseClick(find<QPushButton>(&monitor, "PB_play_number"), Qt::LeftButton);
        QCOMPARE(thrown.count(), 1);
        QCOMPARE(manual.count(), 1);
        // The monitor waits for the main window's answer.
        QCOMPARE(find<QLineEdit>(&monitor, "LE_selection_number")->text(), QStringLiteral("3"));

        // Close only hides; the monitor follows the game meanwhile.
        QTest::mouseClick(find<QDialogButtonBox>(&monitor, "buttonBox")->button(QDialogButtonBox::Close),
                          Qt::LeftButton);
        // Close only hides the window; the object and its table survive, and a bet sent while
        // hidden is in row 0 after showing, written as "units / key".
        QVERIFY(monitor.isHidden());
        monitor.addSet_to_display(general_player::SP1, 2, QStringLiteral("PL05"), QStringLiteral("PL 5"));
        monitor.show();
        QCOMPARE(table(monitor)->item(0, 0)->text(), QStringLiteral("2 / PL05"));
    }

    void recommendation_data()
    {
        QTest::addColumn<int>("betting_time");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("asking_monitor");
        QTest::addColumn<int>("betting_time_after");
        QTest::addColumn<int>("manual_signals");
        // With No, the betting time stays 60000, no manual signal comes, and showing monitor 4
        // later with the bar running asks nothing, because the question counts as asked.
        QTest::newRow("No still prevents any later question") << 60000 << false << 1 << 60000 << 0;
        // With Yes, monitor 1 sets the betting time to 0 and emits set_mainbar_to_manual once.
        QTest::newRow("Yes switches the bar to manual") << 60000 << true << 1 << 0 << 1;
        // While the betting time is 0 no monitor asks and the question stays unasked, so monitor 4
        // asks once the bar runs again; the Yes it gets is not counted, since the spy watches
        // monitor 1 and is read before monitor 4 is shown.
        QTest::newRow("betting time 0 asks nothing and keeps the question")
            << 0 << true << 4 << 0 << 0;
    }

    // Monitors 1 to 3 are shown, monitor 1 again; then, with the bar running
    // on its own, monitor 4. The question comes once in the whole run, over
    // the monitor that asks: that monitor is on screen when it comes, and
    // the monitor tells that a question is open until it is answered.
    // Regression: the question came while the monitor was being shown,
    // before it was on screen, and nothing told the game to wait for it.
    void recommendation()
    {
        QFETCH(int, betting_time);
        QFETCH(bool, yes);
        QFETCH(int, asking_monitor);
        settings()->set_balkenzeit(betting_time);
        watching_dialogs dialogs;
        // One scripted answer for the whole run; a second question would find no answer and show
        // up as a second message.
        dialogs.answers.enqueue(yes ? QMessageBox::Yes : QMessageBox::No);
        auto monitors = make_monitors();
        QSignalSpy manual(monitors.at(0).get(), &systemgame_monitor::set_mainbar_to_manual);
        QStringList log;
        for (const auto &monitor : monitors)
            connect(monitor.get(), &systemgame_monitor::asking, this, [&log, &monitor](bool open) {
                log << QStringLiteral("%1 monitor %2").arg(open ? "open" : "answered").arg(monitor->get_player() + 1);
            });
        dialogs.on_message = [&log](const message_request &question) {
            const QWindow *window = question.parent ? question.parent->windowHandle() : nullptr;
            // isExposed() on the parent's native window tells whether the asking monitor was
            // really on screen when the question was put.
            log << QStringLiteral("question, monitor on screen: %1").arg(window && window->isExposed());
        };
        const auto show = [&monitors](int n) {
            systemgame_monitor *monitor = monitors.at(n - 1).get();
            monitor->show();
            QVERIFY(QTest::qWaitForWindowExposed(monitor));
            // Processing events after exposure lets everything the monitor triggers on becoming
            // visible run before the next step.
            QCoreApplication::processEvents();
        };

        for (int n : {1, 2, 3})
            show(n);
        // Hiding and showing monitor 1 again must not ask a second time.
        monitors.at(0)->hide();
        show(1);
        // QTEST compares against the named column of the current data row.
        QTEST(settings()->get_balkenzeit(), "betting_time_after");
        QTEST(int(manual.count()), "manual_signals");
        settings()->set_balkenzeit(60000);
        show(4);

        // QTRY_COMPARE waits until exactly one question has arrived; the log then proves its
        // order: asking(true) before the box, asking(false) after the answer.
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(log, (QStringList{QStringLiteral("open monitor %1").arg(asking_monitor),
                                   QStringLiteral("question, monitor on screen: 1"),
                                   QStringLiteral("answered monitor %1").arg(asking_monitor)}));
        const message_request &question = dialogs.messages.at(0);
        // The question box is parented to the monitor that asked, so it appears over that window.
        QCOMPARE(question.parent, monitors.at(asking_monitor - 1).get());
        QCOMPARE(question.title, QStringLiteral("Corvane Info"));
        QCOMPARE(question.text, QStringLiteral("Es wird empfohlen den manuellen Zeitbalken zu aktivieren. Aktivieren?"));
        QCOMPARE(question.icon, QMessageBox::Warning);
        QVERIFY(question.program_icon);
        QCOMPARE(question.minimum_width, 300);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.default_button, QMessageBox::Yes);
    }

    // A monitor hidden again before it was on screen leaves the question to
    // the next one shown.
    void recommendation_of_a_monitor_hidden_at_once()
    {
        settings()->set_balkenzeit(60000);
        scripted_dialogs dialogs;
        auto monitors = make_monitors();
        monitors.at(0)->show();
        // Hidden again before any event is processed, monitor 1 never reached the screen, so it
        // must not ask and must not use up the question.
        monitors.at(0)->hide();
        QCoreApplication::processEvents();
        QVERIFY(dialogs.messages.isEmpty());
        monitors.at(1)->show();
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).parent, monitors.at(1).get());
    }

    void scale()
    {
        // Built while the factor is still 0 from init; only the second monitor is built at 0.2.
        systemgame_monitor scaled(general_player::SP4, nullptr);
        dialog_layout_control::set_scale_factor(0.2);
        systemgame_monitor small(general_player::SP4, nullptr);
        // 184 x 299 is the unscaled size 230 x 374 times 0.8 (299.2 becomes 299), so at 0.2 the
        // minimum is the reduced default size.
        QCOMPARE(small.minimumSize(), QSize(184, 299));
        QCOMPARE(small.maximumSize(), QSize(16777215, 16777215));
        // Without a maximum the scaled monitor can still grow past its default size.
        small.resize(300, 500);
        QCOMPARE(small.size(), QSize(300, 500));

        // A monitor rescaled while its game runs: new rows follow the
        // fraction, older ones keep their size.
        dialog_layout_control::set_scale_factor(0.0);
        players()->set_player_state(general_player::SP4, 1);
        scaled.updatePlayerStatus();
        scaled.addSet_to_display(general_player::SP4, 1, QStringLiteral("PL17"), QStringLiteral("PL 17"));
        dialog_layout_control::set_scale_factor(0.2);
        // modify_window_based_on_scale applies the new factor to an existing monitor; rows already
        // in the table keep their 9-point font, while the action row added afterwards gets 7
        // points (9 x 0.8 = 7.2) and is centred.
        scaled.modify_window_based_on_scale();
        scaled.addAction_to_display(general_player::SP4, QStringLiteral("Stop"));
        QCOMPARE(table(scaled)->rowCount(), 2);
        QCOMPARE(table(scaled)->item(0, 0)->font().pointSize(), 9);
        QCOMPARE(table(scaled)->item(1, 0)->font().pointSize(), 7);
        QCOMPARE(table(scaled)->item(1, 0)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(led(scaled), QStringLiteral("green"));
        QCOMPARE(find<QLabel>(&scaled, "LED_system_activ")->pixmap(Qt::ReturnByValue).size(), QSize(25, 25));
        // After rescaling, the monitor built at factor 0 reaches the same minimum as one built at
        // 0.2.
        QCOMPARE(scaled.minimumSize(), QSize(184, 299));
        QCOMPARE(scaled.maximumSize(), QSize(16777215, 16777215));
    }

    void language_change()
    {
        systemgame_monitor monitor(general_player::SP2, nullptr);
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        monitor.addSet_to_display(general_player::SP2, 1, QStringLiteral("PL17"), QStringLiteral("PL 17"));
        click_row(monitor, 0);
        QCOMPARE(info_label(monitor)->text(), QStringLiteral("PL 17"));

        // Installing the English translation retranslates the open monitor: player label and
        // Manuell button change, the info label is emptied, table rows keep their text.
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(find<QLabel>(&monitor, "LB_player")->text(), QStringLiteral("Player 2"));
        QCOMPARE(find<QPushButton>(&monitor, "PB_number_selection")->text(), QStringLiteral("Manual"));
        QCOMPARE(info_label(monitor)->text(), QString());
        QCOMPARE(table(monitor)->item(0, 0)->text(), QStringLiteral("1 / PL17"));
    }
};

CORVANE_TEST_MAIN(tst_systemgame_monitor)
#include "tst_systemgame_monitor.moc"
