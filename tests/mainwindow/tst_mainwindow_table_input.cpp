#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/setting.h"
#include "common/held_timers.h"
#include "common/kept_grabs.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"
#include "game/table_geometry.h"
#include "mainwindow/jeton_button.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/wheel_widget.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"

using corvane_test::find;
using corvane_test::start_game;
using general_player::SP1;
using general_player::SP2;
using general_player::SP3;
using general_player::SP4;

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The settings of every test here: no update check on the first show.
void reset(QStringList options = {})
{
    options << QStringLiteral("s_auto_update_check=false");
    corvane_test::reset_game_singletons(options);
}

// Counts the events of one type that reach an object's own filters, that is
// the events the application-wide filter let through.
class event_probe : public QObject
{
public:
    event_probe(QObject *target, QEvent::Type type)
        : m_type(type)
    {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Where a point of the table picture lies in the window.
QPoint window_point(const MainWindow &w, const QPoint &table)
{
    return table + QPoint(0, find<QMenuBar>(&w, QStringLiteral("menuBar"))->height());
}

QPoint centre_in_window(const MainWindow &w, const QWidget *widget)
{
    return widget->mapTo(&w, widget->rect().center());
}

void show(test_main_window &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Game state 0 stopped, 1 running with betting open, 2 paused; from any
// state (Stop asks: a scripted_dialogs must be installed).
void enter_state(test_main_window &w, int state)
{
    if (Singleton<setting>::instance()->game_state != 0)
        find<QAction>(&w, QStringLiteral("actionStop"))->trigger();
    if (state != 0)
        start_game(w, false);
    if (state == 2)
        find<QAction>(&w, QStringLiteral("actionPause"))->trigger();
}

void click(MainWindow &w, const QPoint &window_pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(w.windowHandle(), button, {}, window_pos);
}

void click_table(MainWindow &w, const QPoint &table, Qt::MouseButton button = Qt::LeftButton)
{
    click(w, window_point(w, table), button);
}

QPoint field_centre(int number)
{
    return table_geometry::number_box(number, table_geometry::french_table).center();
}

QString panel_text(const MainWindow &w, const char *label, int player)
{
    return find<QLabel>(&w, QStringLiteral("%1_%2").arg(QLatin1String(label)).arg(player + 1))->text();
}

// The announcement dialog of a run, chosen number and OK.
int accept_number(QDialog *dialog, int row)
{
    find<QComboBox>(dialog, QStringLiteral("CB_select_number"))->setCurrentIndex(row);
    find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    return dialog->result();
}

QString request_text(general_setting::setting_jeton_action action, const QPoint &p)
{
    const char *names[] = {"set", "remove", "draw"};
    return QStringLiteral("%1 %2,%3").arg(QLatin1String(names[action])).arg(p.x()).arg(p.y());
}

} // namespace

class tst_mainwindow_table_input : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Only one main window at a time filters the program's events.
        if (row_function != QTest::currentTestFunction())
            row_window.reset();
        row_function = QTest::currentTestFunction();
    }

    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        row_window.reset();
    }

    // A press on the table picture, in table coordinates: what goes to the
    // hit test, which dialog opens, whether the Start message comes and
    // whether the table picture still gets the press.
    void table_presses_data()
    {
        using table_geometry::scaled;
        QTest::addColumn<int>("factor");   // s_scr_res_factor: tenths
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("state");    // game state
        QTest::addColumn<bool>("open");    // betting open
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("start_message");
        QTest::addColumn<bool>("passes");
        const auto L = Qt::LeftButton;
        const auto R = Qt::RightButton;
        QTest::newRow("top left corner") << 0 << QPoint(51, 298) << L << 1 << true << "set 51,298" << "" << false
                                         << false;
        QTest::newRow("left of the table") << 0 << QPoint(50, 298) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("above the table") << 0 << QPoint(51, 297) << L << 1 << true << "" << "" << false << true;
        // (The betting time bar covers the bottom right corner.)
        QTest::newRow("bottom edge") << 0 << QPoint(51, 774) << L << 1 << true << "set 51,774" << "" << false
                                     << false;
        QTest::newRow("below the table") << 0 << QPoint(51, 775) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("right edge") << 0 << QPoint(1010, 700) << L << 1 << true << "set 1010,700" << "" << false
                                    << false;
        QTest::newRow("right of the table") << 0 << QPoint(1011, 700) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("right button removes") << 0 << QPoint(500, 400) << R << 1 << true << "remove 500,400" << ""
                                              << false << false;
        QTest::newRow("middle button removes") << 0 << QPoint(500, 400) << Qt::MiddleButton << 1 << true
                                               << "remove 500,400" << "" << false << false;
        QTest::newRow("stopped: Start message") << 0 << QPoint(500, 400) << L << 0 << false << "" << "" << true
                                                << false;
        QTest::newRow("stopped, announcement column: Start message")
            << 0 << QPoint(950, 560) << L << 0 << false << "" << "" << true << false;
        QTest::newRow("paused") << 0 << QPoint(500, 400) << L << 2 << true << "" << "" << false << true;
        QTest::newRow("betting closed") << 0 << QPoint(500, 400) << L << 1 << false << "" << "" << false << true;
        QTest::newRow("finals band, right button") << 0 << QPoint(916, 543) << R << 1 << true << ""
                                                   << "Finale löschen" << false << true;
        QTest::newRow("one neighbour band, left") << 0 << QPoint(1010, 604) << L << 1 << true << ""
                                                  << "Einen Nachbar setzen" << false << true;
        QTest::newRow("two neighbours band, left") << 0 << QPoint(950, 611) << L << 1 << true << ""
                                                   << "Zwei Nachbarn setzen" << false << true;
        QTest::newRow("between two bands") << 0 << QPoint(950, 572) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("announcement column, betting closed")
            << 0 << QPoint(950, 560) << L << 1 << false << "" << "" << false << true;
        QTest::newRow("series field") << 0 << QPoint(950, 520) << L << 1 << true << "set 950,520" << "" << false
                                      << false;
        // The rows of the scale share a window of their own.
        QTest::newRow("0.1: top left corner") << 1 << QPoint(45, 268) << L << 1 << true << "set 45,268" << ""
                                              << false << false;
        QTest::newRow("0.1: left of the table") << 1 << QPoint(44, 268) << L << 1 << true << "" << "" << false
                                                << true;
        QTest::newRow("0.1: above the table") << 1 << QPoint(45, 267) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("0.1: between two bands")
            << 1 << QPoint(scaled(950, 0.1), scaled(572, 0.1)) << L << 1 << true << "" << "" << false << true;
        QTest::newRow("0.1: three neighbours band")
            << 1 << QPoint(scaled(916, 0.1), scaled(645, 0.1)) << L << 1 << true << "" << "Drei Nachbarn setzen"
            << false << true;
    }
    void table_presses()
    {
        QFETCH(int, factor);
        QFETCH(QPoint, point);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, state);
        QFETCH(bool, open);
        QFETCH(QString, request);
        QFETCH(QString, dialog);
        QFETCH(bool, start_message);
        QFETCH(bool, passes);
        scripted_dialogs boxes;
        test_main_window &w = window_for_rows({QStringLiteral("s_scr_res_factor=%1").arg(factor)});
        QObject row;
        enter_state(w, state);
        players()->set_betting_open_all(open);
        boxes.messages.clear();
        QStringList dialogs;
        w.while_open = [&dialogs](QDialog *d) {
            dialogs << d->windowTitle();
            return int(QDialog::Rejected);
        };
        // Moving there first draws the bet under the pointer; only the press counts here.
        QStringList requests;
        connect(&w, &MainWindow::user_set_jeton_by_mouse, &row,
                [&requests](general_setting::setting_jeton_action a, QPoint p) {
                    if (a != general_setting::DRAW_SELECTION)
                        requests << request_text(a, p);
                });
        event_probe reached(find<QLabel>(&w, QStringLiteral("LA_Table")), QEvent::MouseButtonPress);

        QTest::mousePress(w.windowHandle(), button, {}, window_point(w, point));
        QTest::mouseRelease(w.windowHandle(), button, {}, window_point(w, point));

        QCOMPARE(requests.join(QLatin1Char(';')), request);
        QCOMPARE(dialogs.join(QLatin1Char(';')), dialog);
        QCOMPARE(boxes.messages.size(), start_message ? 1 : 0);
        if (start_message) {
            QCOMPARE(boxes.messages.at(0).text,
                     QStringLiteral("Bitte zuerst das Spiel über den Menüpunkt \"Start\" oder F2 starten!"));
            QVERIFY(boxes.messages.at(0).title.isEmpty());
            QCOMPARE(boxes.messages.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(reached.count, passes ? 1 : 0);
    }

    // A double click is handled like a press: a press and a double click
    // each place a chip.
    void a_double_click_bets_like_a_press()
    {
        reset();
        test_main_window w;
        show(w);
        start_game(w, false);
        QSignalSpy requests(&w, &MainWindow::user_set_jeton_by_mouse);
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, window_point(w, field_centre(17)));
        QCOMPARE(requests.count(), 2);
        const jeton_button *stack = players()->get_jeton_button(SP1, jetons::PL17);
        QVERIFY(stack);
        QCOMPARE(stack->get_count(), 2);
    }

    // Mouse moves are taken at the main window's native window while betting
    // is open, to highlight the bet under the pointer; otherwise the widgets
    // get them.
    void mouse_moves_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("taken");
        QTest::newRow("betting open") << 1 << true << true;
        QTest::newRow("betting closed") << 1 << false << false;
        QTest::newRow("paused") << 2 << true << false;
        QTest::newRow("stopped") << 0 << false << false;
    }
    void mouse_moves()
    {
        QFETCH(int, state);
        QFETCH(bool, open);
        QFETCH(bool, taken);
        scripted_dialogs boxes;
        test_main_window &w = window_for_rows();
        QObject row;
        enter_state(w, state);
        players()->set_betting_open_all(open);
        auto *table = find<QLabel>(&w, QStringLiteral("LA_Table"));
        table->setMouseTracking(true);
        // From elsewhere: a move to where the pointer already is is no move.
        QTest::mouseMove(w.windowHandle(), window_point(w, QPoint(300, 780)));
        auto *selection = find<QLabel>(&w, QStringLiteral("LB_sel_label"));
        selection->hide();   // an earlier row's highlight
        event_probe reached(table, QEvent::MouseMove);
        QStringList requests;
        // The highlight goes after two seconds, which a busy machine may
        // spend in the event loop after the move: it is looked at once the
        // window has handled the request.
        QList<bool> shown;
        connect(&w, &MainWindow::user_set_jeton_by_mouse, &row,
                [&](general_setting::setting_jeton_action a, QPoint p) {
                    requests << request_text(a, p);
                    shown << selection->isVisible();
                });

        const QPoint seventeen = field_centre(17);
        QTest::mouseMove(w.windowHandle(), window_point(w, seventeen));
        QCOMPARE(reached.count, taken ? 0 : 1);
        QCOMPARE(requests, taken ? QStringList{request_text(general_setting::DRAW_SELECTION, seventeen)}
                                 : QStringList());
        QCOMPARE(shown, taken ? QList<bool>{true} : QList<bool>());
        if (!taken) {
            QVERIFY(!selection->isVisible());
            return;
        }
        const selection_picture place = Singleton<number_collection>::instance()->get_jeton_geometry(jetons::PL17);
        QCOMPARE(selection->pos(), QPoint(place.x, place.y));
        // The highlight follows the pointer.
        QTest::mouseMove(w.windowHandle(), window_point(w, field_centre(20)));
        const selection_picture twenty = Singleton<number_collection>::instance()->get_jeton_geometry(jetons::PL20);
        QCOMPARE(selection->pos(), QPoint(twenty.x, twenty.y));
    }

    // Double clicks on the file fields of other dialogs ask the open dialog
    // for a file; any double click on such a field is taken.
    void file_field_double_clicks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("taken");
        QTest::newRow("main load file") << "LE_loadfile_main" << "load 0" << true;
        QTest::newRow("follow file 1") << "LE_loadfile_follow_1" << "load 1" << true;
        QTest::newRow("follow file 8") << "LE_loadfile_follow_8" << "load 8" << true;
        QTest::newRow("collective load file") << "LE_loadfile_group" << "load 9" << true;
        QTest::newRow("follow file 9 is none") << "LE_loadfile_follow_9" << "" << true;
        QTest::newRow("load-file name of no row") << "LE_loadfile_x" << "" << true;
        QTest::newRow("system game 1") << "LE_system_game_file_1" << "game 0" << true;
        QTest::newRow("system game 4") << "LE_system_game_file_4" << "game 3" << true;
        QTest::newRow("protocol 3") << "LE_system_output_file_3" << "output 2" << true;
        QTest::newRow("protocol 5 is none") << "LE_system_output_file_5" << "" << true;
        QTest::newRow("history load file") << "LE_history_loadfile" << "history" << true;
        QTest::newRow("history name of no row") << "LE_history_loadfile_2" << "" << true;
        QTest::newRow("another field") << "LE_other" << "" << false;
    }
    void file_field_double_clicks()
    {
        QFETCH(QString, name);
        QFETCH(QString, signal);
        QFETCH(bool, taken);
        const test_main_window &w = window_for_rows();
        QObject row;
        QStringList signals_seen;
        connect(&w, &MainWindow::select_load_file, &row,
                [&](general_loadfile::loadfile_type t) { signals_seen << QStringLiteral("load %1").arg(t); });
        connect(&w, &MainWindow::select_system_game_file, &row,
                [&](general_player::player_names p) { signals_seen << QStringLiteral("game %1").arg(p); });
        connect(&w, &MainWindow::select_system_output_file, &row,
                [&](general_player::player_names p) { signals_seen << QStringLiteral("output %1").arg(p); });
        connect(&w, &MainWindow::select_history_loadfile, &row, [&] { signals_seen << QStringLiteral("history"); });

        QWidget dialog;
        auto *field = new QLineEdit(&dialog);
        field->setObjectName(name);
        field->setGeometry(10, 10, 200, 24);
        dialog.resize(220, 44);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        event_probe reached(field, QEvent::MouseButtonDblClick);
        QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
        QCOMPARE(signals_seen.join(QLatin1Char(';')), signal);
        QCOMPARE(reached.count, taken ? 0 : 1);
    }

    // A click on a player's header in the status panel makes that player current.
    void status_panel_selects_the_player()
    {
        reset();
        test_main_window w;
        show(w);
        QSignalSpy selections(&w, &MainWindow::user_player_selection);
        player_status_widget *panel = w.status_panel();
        const QPoint header(270, 20);   // "Spieler 2"
        QCOMPARE(w.childAt(panel->mapTo(&w, header)), panel);
        click(w, panel->mapTo(&w, header));
        QCOMPARE(selections.count(), 1);
        QCOMPARE(selections.at(0).at(0).toPoint(), header);
        QCOMPARE(players()->get_current_player(), SP2);
    }

    // The chips of one player from the table picture, end to end.
    void chips_on_the_table()
    {
        reset();
        scripted_dialogs boxes;
        test_main_window w;
        show(w);
        start_game(w, false);
        auto *clear = find<QPushButton>(&w, QStringLiteral("PB_clear_jetons"));
        QVERIFY(!clear->isEnabled());

        click_table(w, field_centre(17));
        jeton_button *stack = players()->get_jeton_button(SP1, jetons::PL17);
        QVERIFY(stack);
        QCOMPARE(stack->parentWidget(), &w);
        QVERIFY(stack->isVisible());
        QCOMPARE(stack->get_count() * stack->get_value(), 1);
        QCOMPARE(stack->pos(), Singleton<number_collection>::instance()->get_jeton_position(SP1, jetons::PL17));
        QCOMPARE(panel_text(w, "LB_credit", SP1), QStringLiteral("1999"));
        QCOMPARE(panel_text(w, "LB_seeded", SP1), QStringLiteral("1"));
        QVERIFY(clear->isEnabled());
        // The stack lies over the table and takes the presses on it.
        const QPoint on_stack = centre_in_window(w, stack);
        QCOMPARE(w.childAt(on_stack), stack);

        // Held for two repeat steps: one chip at once, one at each step.
        // Regression: the test counted the steps of the running timer, and
        // a press that took longer than a step on a busy machine added one.
        held_timers repeat;
        repeat.hold(stack);
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, on_stack);
        QCOMPARE(stack->get_count(), 2);
        const QList<QTimer *> repeating = repeat.running();
        QCOMPARE(repeating.size(), 1);
        QCOMPARE(repeating.at(0)->interval(), 200);
        QVERIFY(held_timers::fire(repeating.at(0)));
        QVERIFY(held_timers::fire(repeating.at(0)));
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, on_stack);
        QVERIFY(repeat.running().isEmpty());
        QCOMPARE(stack->get_count(), 4);
        QCOMPARE(panel_text(w, "LB_credit", SP1), QStringLiteral("1996"));
        QCOMPARE(panel_text(w, "LB_seeded", SP1), QStringLiteral("4"));
        corvane_test::keep_grab(w.grab().toImage(), QStringLiteral("table_with_chips"));

        // Right clicks take one chip each; the last takes the stack.
        for (int left = 3; left >= 1; --left) {
            click(w, on_stack, Qt::RightButton);
            QCOMPARE(stack->get_count(), left);
        }
        QPointer<jeton_button> gone = stack;
        click(w, on_stack, Qt::RightButton);
        QVERIFY(!players()->get_jeton_button(SP1, jetons::PL17));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        QCOMPARE(panel_text(w, "LB_credit", SP1), QStringLiteral("2000"));
        QCOMPARE(panel_text(w, "LB_seeded", SP1), QStringLiteral("0"));
        QVERIFY(!clear->isEnabled());

        // A click on another player's stack bets for the current player there.
        players()->set_jeton(&w, jetons::PL20, SP2, general_setting::SET_JETON, 1, 1, false);
        jeton_button *other = players()->get_jeton_button(SP2, jetons::PL20);
        click(w, centre_in_window(w, other));
        QVERIFY(players()->get_jeton_button(SP1, jetons::PL20));
        QCOMPARE(players()->get_jeton_button(SP1, jetons::PL20)->get_count(), 1);
        QCOMPARE(other->get_count(), 1);
        for (QTimer *timer : other->findChildren<QTimer *>())
            QVERIFY(!timer->isActive());

        // An announced bet the credit does not cover: finals 3 are four chips.
        players()->set_player_credit(SP1, 3);
        w.while_open = [](QDialog *d) { return accept_number(d, 3); };
        click_table(w, QPoint(960, 555));
        QCOMPARE(w.runs, 1);
        QCOMPARE(boxes.messages.size(), 1);
        const message_request &box = boxes.messages.at(0);
        QCOMPARE(box.title, QStringLiteral("Corvane Nachricht"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QVERIFY(box.program_icon);
        QCOMPARE(box.minimum_width, 300);
        QCOMPARE(box.text, QStringLiteral("Setzung konnte auf Grund Kaptialmangel nicht durchgeführt werden! "
                                          "Notwendiges Kapital wären 4 Einheiten!"));
        QVERIFY(!players()->get_jeton_button(SP1, jetons::PL03));
        QCOMPARE(players()->get_player_credit(SP1), 3);

        // Covered, the finals stand on their four numbers.
        players()->set_player_credit(SP1, 2000);
        click_table(w, QPoint(960, 555));
        for (const jetons::jeton_names n : {jetons::PL03, jetons::PL13, jetons::PL23, jetons::PL33})
            QVERIFY(players()->get_jeton_button(SP1, n));
        QCOMPARE(players()->get_player_seeded(SP1), 5);

        // Taken back with the button.
        const qint64 credit = players()->get_player_credit(SP1) + players()->get_player_seeded(SP1);
        clear->click();
        QCOMPARE(players()->get_player_seeded(SP1), 0);
        QCOMPARE(players()->get_player_credit(SP1), credit);
        QVERIFY(!players()->get_jeton_button(SP1, jetons::PL03));
    }

    // Regression: the chips could be taken back while the ball ran, after
    // the stakes were booked, and a lost bet was not paid.
    void chips_stay_during_the_throw()
    {
        reset();
        test_main_window w;
        show(w);
        start_game(w, false);
        click_table(w, field_centre(17));
        QVERIFY(corvane_test::throw_coup(w, {5}, false));
        find<QPushButton>(&w, QStringLiteral("PB_clear_jetons"))->click();
        QCOMPARE(players()->get_player_seeded(SP1), 1);
        QVERIFY(players()->get_jeton_button(SP1, jetons::PL17));
    }

    // Regression: a bet confirmed after betting had closed was taken. During
    // the throw it was charged and settled with the coup; during the win
    // animation it was charged and swept off unplayed when the coup closed.
    // Whatever the path, nothing is placed or charged once the throw has
    // begun, and the user is told once per request.
    // Regression: the box let the coup cycle run on under it, and the next
    // coup's betting time ran out while it waited for its answer. The game
    // is held while it is open.
    void late_bets_are_refused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("landed");    // the number is booked, the win animation runs
        QTest::addColumn<bool>("message");
        QTest::newRow("announcement OK during the throw") << "announcement" << false << true;
        QTest::newRow("announcement OK during the win animation") << "announcement" << true << true;
        QTest::newRow("held chip during the throw") << "held chip" << false << false;
        QTest::newRow("held chip during the win animation") << "held chip" << true << false;
        QTest::newRow("system announcement during the throw") << "system" << false << true;
        QTest::newRow("system announcement during the win animation") << "system" << true << true;
    }
    void late_bets_are_refused()
    {
        QFETCH(QString, path);
        QFETCH(bool, landed);
        QFETCH(bool, message);
        reset();
        watching_dialogs boxes;
        QStringList held;
        boxes.on_message = [&held](const message_request &) {
            held << QStringLiteral("state %1").arg(Singleton<setting>::instance()->game_state);
        };
        test_main_window w;
        show(w);
        const general_player::player_names player = path == QLatin1String("system") ? SP2 : SP1;
        if (path == QLatin1String("system")) {
            corvane_test::hold_system_game(w.create_system_game(SP2));
            players()->set_player_state(SP2, 1);
        }
        start_game(w, landed);
        if (path == QLatin1String("held chip"))
            click_table(w, field_centre(5));   // wins: the stack stays during the win animation
        const qint64 credit = players()->get_player_credit(player);
        const qint64 seeded = players()->get_player_seeded(player);

        const auto throw_now = [&w, landed] {
            QVERIFY(corvane_test::throw_coup(w, {5}, false));
            QCOMPARE(w.coup_state().settling(), landed);
        };
        if (path == QLatin1String("announcement")) {
            w.while_open = [&](QDialog *d) {
                throw_now();
                return accept_number(d, 17);
            };
            click_table(w, QPoint(950, 590));   // "1 Nachbar"
            QCOMPARE(w.runs, 1);
        } else if (path == QLatin1String("held chip")) {
            throw_now();
            jeton_button *stack = players()->get_jeton_button(SP1, jetons::PL05);
            stack->left_click_increase_value();   // a step of the held button
            stack->right_click_increase_value();
        } else {
            throw_now();
            w.set_system_jeton(SP2, jetons::NO_JETON, jetons::EN17, 1);
        }
        QCOMPARE(players()->get_player_credit(player), credit);
        QCOMPARE(players()->get_player_seeded(player), seeded);
        for (const jetons::jeton_names n : {jetons::PL25, jetons::PL34})
            QVERIFY(!players()->get_jeton_button(player, n));
        if (path == QLatin1String("held chip"))
            QCOMPARE(players()->get_jeton_button(SP1, jetons::PL05)->get_count(), 1);

        QCoreApplication::processEvents();
        QCOMPARE(boxes.messages.size(), message ? 1 : 0);
        QCOMPARE(held, message ? QStringList{QStringLiteral("state 2")} : QStringList());
        QCOMPARE(Singleton<setting>::instance()->game_state, 1);
        if (message) {
            QCOMPARE(boxes.messages.at(0).title, QStringLiteral("Corvane Nachricht"));
            QCOMPARE(boxes.messages.at(0).text, QStringLiteral("Nichts geht mehr! Die Setzung wurde nicht angenommen."));
        }

        // The coup closes with the stake it had at the throw; afterwards bets are taken again.
        w.wheel_view()->finish_throw_now();
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        QCOMPARE(players()->get_player_seeded(player), 0);
        QCOMPARE(store()->get_numbers(), QList<int>{5});
        if (path == QLatin1String("system"))
            emit w.player_system_game(SP2)->system_play_round_complete();
        w.set_system_jeton(player, jetons::NO_JETON, jetons::EN17, 1);
        QCOMPARE(players()->get_player_seeded(player), 3);
    }

    // The mark of the last number lies over its field but lets the clicks through.
    void a_click_through_the_flashing_hit_mark_bets()
    {
        reset();
        test_main_window w;
        show(w);
        start_game(w, false);
        emit w.draw_dolly_based_on_jeton_type(17);
        auto *mark = find<QLabel>(&w, QStringLiteral("LB_hit_label"));
        QVERIFY(mark->isVisible());
        QVERIFY(mark->geometry().contains(field_centre(17)));   // the central widget's points are the table's
        click_table(w, field_centre(17));
        QVERIFY(players()->get_jeton_button(SP1, jetons::PL17));
    }

    // Every player played by a system game: no manual player is current, yet
    // a game's announcement is placed for its player, at one piece a chip
    // also in real-money betting, as its single bets are. A manual player's
    // announcement is worth the real-money size.
    void announcements_for_their_player_data()
    {
        QTest::addColumn<bool>("real_money");
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("value");
        QTest::newRow("system game") << false << true << 1;
        QTest::newRow("system game, real money") << true << true << 1;
        QTest::newRow("manual, real money") << true << false << 2;
    }
    void announcements_for_their_player()
    {
        QFETCH(bool, real_money);
        QFETCH(bool, system);
        QFETCH(int, value);
        reset({QStringLiteral("s_setzart=%1").arg(real_money ? 1 : 0)});
        test_main_window w;
        show(w);
        if (system) {
            for (int p = SP1; p <= SP4; ++p) {
                const auto player = general_player::player_names(p);
                w.create_system_game(player);
                players()->set_player_state(player, 1);
            }
            QCOMPARE(players()->get_current_player(), general_player::NO_PLAYER);
        }
        start_game(w, false);
        const qint64 credit = players()->get_player_credit(SP2);
        emit w.special_combo_set_by_type(general_setting::SET_JETON, jetons::FI03, SP2, 1);
        for (const jetons::jeton_names n : {jetons::PL03, jetons::PL13, jetons::PL23, jetons::PL33}) {
            const jeton_button *stack = players()->get_jeton_button(SP2, n);
            QVERIFY(stack);
            QCOMPARE(stack->get_count(), 1);
            QCOMPARE(stack->get_value(), value);
            QCOMPARE(stack->info().system_set, system);
        }
        QCOMPARE(players()->get_player_seeded(SP2), 4 * value);
        QCOMPARE(players()->get_player_credit(SP2), credit - 4 * value);
        if (!system)
            return;
        // A user's click has nobody to bet for.
        click_table(w, field_centre(17));
        for (int p = SP1; p <= SP4; ++p)
            QVERIFY(!players()->get_jeton_button(general_player::player_names(p), jetons::PL17));
    }

    void replay_for_all_manual_players()
    {
        reset();
        test_main_window w;
        show(w);
        w.create_system_game(SP4);
        players()->set_player_state(SP4, 1);
        auto *replay = find<QPushButton>(&w, QStringLiteral("PB_replay"));
        const auto replaying = [] {
            QString flags;
            for (int p = SP1; p <= SP4; ++p)
                flags += players()->get_player_replay(general_player::player_names(p)) ? QLatin1Char('R')
                                                                                      : QLatin1Char('-');
            return flags;
        };

        click(w, centre_in_window(w, replay));
        QVERIFY(replay->isChecked());
        QCOMPARE(replaying(), QStringLiteral("RRR-"));
        click(w, centre_in_window(w, replay));
        QVERIFY(!replay->isChecked());
        QCOMPARE(replaying(), QStringLiteral("----"));

        // A status button switches one player; the button shows that one replays.
        click(w, centre_in_window(w, find<QPushButton>(&w, QStringLiteral("PB_status_2"))));
        QCOMPARE(replaying(), QStringLiteral("-R--"));
        QVERIFY(replay->isChecked());

        // The menu entry (F9) clicks the button: off for all.
        auto *action = find<QAction>(&w, QStringLiteral("actionReplay"));
        QVERIFY(action->isEnabled());
        action->trigger();
        QVERIFY(!replay->isChecked());
        QCOMPARE(replaying(), QStringLiteral("----"));
    }

    // A right click on the wheel throws by hand.
    void throw_by_hand_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("thrown");
        QTest::addColumn<bool>("start_message");
        QTest::newRow("running") << 1 << true << false;
        QTest::newRow("paused") << 2 << false << false;
        QTest::newRow("stopped") << 0 << false << true;
    }
    void throw_by_hand()
    {
        QFETCH(int, state);
        QFETCH(bool, thrown);
        QFETCH(bool, start_message);
        scripted_dialogs boxes;
        test_main_window &w = window_for_rows();
        enter_state(w, state);
        boxes.messages.clear();
        QSignalSpy throws(&w, &MainWindow::manual_start_wheel_throw);
        click(w, centre_in_window(w, w.wheel_view()), Qt::RightButton);
        QCOMPARE(throws.count(), thrown ? 1 : 0);
        QCOMPARE(boxes.messages.size(), start_message ? 1 : 0);
    }

    // A left click on the wheel opens the board; the game is held while it
    // is open. The choice is shown and marked in the open protocols until
    // its number is booked.
    void number_chosen_by_hand()
    {
        reset();
        test_main_window w;
        show(w);
        start_game(w, true);
        w.dia_output_start(SP3);
        QSignalSpy distributed(&w, &MainWindow::distribute_selected_manual_number);
        int state_while_open = -1;
        w.while_open = [&state_while_open](QDialog *d) {
            state_while_open = Singleton<setting>::instance()->game_state;
            find<QCheckBox>(d, QStringLiteral("CB_HW"))->setChecked(true);
            find<QPushButton>(d, QStringLiteral("PB_17"))->click();
            return int(QDialog::Accepted);
        };
        click(w, centre_in_window(w, w.wheel_view()));
        QCOMPARE(w.runs, 1);
        QCOMPARE(state_while_open, 2);
        QCOMPARE(Singleton<setting>::instance()->game_state, 1);
        auto *label = find<QLabel>(&w, QStringLiteral("LB_selected_number"));
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Nächste gewählte Roulettezahl: -- , 17"));
        QCOMPARE(distributed.count(), 1);
        QCOMPARE(distributed.at(0).at(0).toString(), QStringLiteral("-- , 17"));
        QVERIFY(w.player_system_output(SP3)->marker());

        w.set_proBar_value();
        QCOMPARE(store()->get_numbers(), (QList<int>{17, 99}));
        QVERIFY(!label->isVisible());

        // Taken back on the board: nothing shown, the mark off.
        store()->set_user_selection({5});
        w.while_open = [](QDialog *d) {
            find<QPushButton>(d, QStringLiteral("PB_clear_selection_number"))->click();
            return int(QDialog::Rejected);
        };
        QTRY_VERIFY(!w.coup_state().coup_in_flight());
        w.select_number_by_user_is_triggerd();
        QVERIFY(store()->get_mode() != numberStorage::MODE_USER_SELECTION);
        QVERIFY(!label->isVisible());
        QCOMPARE(distributed.last().at(0).toString(), QString());
        QVERIFY(!w.player_system_output(SP3)->marker());
    }

private:
    // The rows of a test function share one window as long as they need the
    // same settings: building and showing a window costs far more than a row.
    test_main_window &window_for_rows(const QStringList &options = {})
    {
        if (!row_window || row_options != options) {
            row_window.reset();
            reset(options);
            row_window = std::make_unique<test_main_window>();
            row_options = options;
            row_window->show();
            if (!QTest::qWaitForWindowExposed(row_window.get()))
                qWarning("the window was not exposed");
        }
        return *row_window;
    }

    std::unique_ptr<test_main_window> row_window;
    QStringList row_options;
    QByteArray row_function;
};

CORVANE_TEST_MAIN(tst_mainwindow_table_input)
#include "tst_mainwindow_table_input.moc"
