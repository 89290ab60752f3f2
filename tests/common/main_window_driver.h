#ifndef MAIN_WINDOW_DRIVER_H
#define MAIN_WINDOW_DRIVER_H

#include <QList>

#include <functional>

#include "mainwindow/mainwindow.h"

class QDialog;
class system_game;
class wheelWidget;

// The main window with its protected parts open to a test and its menu
// dialogs run by the test instead of a modal loop (while_open decides the
// result; by default the dialog is rejected untouched).
class test_main_window : public MainWindow
{
public:
    using MainWindow::betting_bar;
    using MainWindow::coup_state;
    using MainWindow::create_system_game;
    using MainWindow::help_window;
    using MainWindow::monitor;
    using MainWindow::player_system_game;
    using MainWindow::player_chart_window;
    using MainWindow::player_system_output;
    using MainWindow::statistic_panel;
    using MainWindow::statistics_store;
    using MainWindow::statistics_thread;
    using MainWindow::status_panel;
    using MainWindow::supershort_dialog;
    using MainWindow::throwwidth_chart_window;
    using MainWindow::wheel_view;

    std::function<int(QDialog *)> while_open;
    int runs = 0;

protected:
    int run_modal(QDialog *dialog) override;
};

namespace corvane_test {

// The state every main-window test starts from: players with no credit (so
// that the window gives them the start capital unasked), manual, without
// chips, prisons or replay; a stopped game; an empty permanence drawing at
// random; and a settings file with the unscaled view, a betting time of 0
// (no bar throws by itself) and the given further options.
void reset_game_singletons(const QStringList &options = {});

// Starts a game; with the supershort throw every throw is booked at once.
void start_game(test_main_window &w, bool supershort_throw);
// Throws the numbers (99 a hand change) as the next coup and, with
// wait_for_close, lets the event loop run until the coup has closed.
// False when it did not close.
bool throw_coup(test_main_window &w, const QList<int> &numbers, bool wait_for_close = true);

// The statistics store's thread finishes what it was sent, and its answers
// arrive; no timer runs meanwhile.
void deliver_statistics_answers(test_main_window &w);

// Keeps a player's system game from playing, so that the test reports the
// game's end of a coup itself (emit system_play_round_complete()): the
// coup cycle's play_system_file(true) still reaches the game's play_system
// signal, which a spy can count, but not the game's run-time.
void hold_system_game(system_game *game);

// The number whose pocket the ball of the view lies in, from the angles of
// its wheel and ball pictures; -1 when it lies in none.
int ball_number(const wheelWidget *view, int table_form);

} // namespace corvane_test

#endif // MAIN_WINDOW_DRIVER_H
