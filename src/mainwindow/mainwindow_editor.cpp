// The editor window as the main window opens it: from the entries of the
// menu "Dateien" and at the error of a system game; the entries' texts; and
// what a save in the editor asks the game to do again.
#include <QAction>
#include <QTimer>

#include "app/setting.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "platform/same_file.h"
#include "workbench/editor_window.h"
#include "workbench/menu_window.h"

// The entries of the players' files are brought up to date when the user
// first points at "Systemspieldatei"; the toolkit reports the hover of every
// entry of the menu bar's menus here.
void MainWindow::build_systemfile_menu_entry(QAction *action_item)
{
    if (!menu_hover_pending || action_item != ui.menuSystemspieldatei->menuAction())
        return;
    menu_hover_pending = false;
    m_menu->update_system_file_actions();
}

editor_window *MainWindow::editor_window_opened() const
{
    return editor;
}

void MainWindow::open_editor(general_player::player_names player, int mode, int index)
{
    open_editor_window([this, player, mode, index] { return new editor_window(player, mode, this, index); });
}

// The error box stays above the system-game monitors, which stay on top of
// every window; the editor it opens comes above them too, or a monitor would
// hide its font and size boxes while it blocks every other window.
void MainWindow::open_editor_at_error(system_status::sys_error_infos error, general_player::player_names player)
{
    open_editor_window([this, error, player] {
        auto *window = new editor_window(error, player, this);
        window->setWindowFlag(Qt::WindowStaysOnTopHint);
        return window;
    });
}

// The game is held from here until the window closes. The hold comes first:
// the window before lets go of its own hold when it closes, and the game must
// not run for a moment between the two. That window is closed through its
// own close, which asks about unsaved changes, and deleted later: this call
// may come from inside it (its save restarted a game whose error box opens
// the editor at the error).
void MainWindow::open_editor_window(const std::function<editor_window *()> &make)
{
    // A window reading a long file lets events run (its progress box): one
    // asked for meanwhile (from a game's error box) opens after the read.
    if (m_making_editor || (editor && editor->is_reading())) {
        QTimer::singleShot(0, this, [this, make] { open_editor_window(make); });
        return;
    }
    hold_game();
    if (editor && editor->isVisible() && !editor->close()) {
        release_game();
        return;
    }
    if (editor)
        editor->deleteLater();

    m_making_editor = true;
    editor_window *window = make();
    m_making_editor = false;
    editor = window;
    window->setWindowModality(Qt::ApplicationModal);
    m_editor_holding = window;
    connect(window, &editor_window::editor_window_close, this, [this, window] { editor_closed(window); });
    // Queued: the receivers run after the save has returned, never inside
    // the editor's own call. The file name is taken when the file is written.
    connect(window, &editor_window::restart_systemplay, this, &MainWindow::restart_system_game_from_editor,
            Qt::QueuedConnection);
    connect(window, &editor_window::restart_mainloadfile, this, [this, window] {
        const QString written = window->file_name();
        QMetaObject::invokeMethod(
            this, [this, written] { reload_main_load_file_from_editor(written); }, Qt::QueuedConnection);
    });

    if (window->is_file_loaded()) {
        window->show();
        return;
    }
    editor_closed(window);
    window->deleteLater();
    editor = nullptr;
}

// Once per window: a window closed again (its close is also asked for
// before the next window opens) releases nothing more.
void MainWindow::editor_closed(editor_window *window)
{
    if (m_editor_holding != window)
        return;
    m_editor_holding = nullptr;
    release_game();
}

// As the system-game dialog restarts a game: stopped, taken again and
// started; its protocol runs on. A file that no longer loads gives the error
// box, whose Yes opens the editor at the error in place of the one that
// saved it.
void MainWindow::restart_system_game_from_editor(general_player::player_names player)
{
    if (!general_player::is_player(player) || m_players->get_player_state(player) != 1)
        return;
    dia_system_stop(player);
    m_players->set_player_state(player, 1);
    dia_system_start(player);
}

void MainWindow::reload_main_load_file_from_editor(const QString &written_file)
{
    const numberStorage::load_file_state_type state = m_number_storage->get_load_file_state();
    if (!state.loadfile_activ || m_number_storage->get_mode() != numberStorage::MODE_LOAD_FILES
        || state.loadfiles.isEmpty() || !text_file::same_file(state.loadfiles.first(), written_file))
        return;
    m_number_storage->set_load_file_state(state);
    display_load_file_info(true);
}

void MainWindow::on_action_sys_player1_triggered()
{
    open_editor(general_player::SP1, editor_window::system_file, 0);
}

void MainWindow::on_action_sys_player2_triggered()
{
    open_editor(general_player::SP2, editor_window::system_file, 0);
}

void MainWindow::on_action_sys_player3_triggered()
{
    open_editor(general_player::SP3, editor_window::system_file, 0);
}

void MainWindow::on_action_sys_player4_triggered()
{
    open_editor(general_player::SP4, editor_window::system_file, 0);
}

void MainWindow::on_action_sys_out_player1_triggered()
{
    open_editor(general_player::SP1, editor_window::protocol_file, 0);
}

void MainWindow::on_action_sys_out_player2_triggered()
{
    open_editor(general_player::SP2, editor_window::protocol_file, 0);
}

void MainWindow::on_action_sys_out_player3_triggered()
{
    open_editor(general_player::SP3, editor_window::protocol_file, 0);
}

void MainWindow::on_action_sys_out_player4_triggered()
{
    open_editor(general_player::SP4, editor_window::protocol_file, 0);
}

void MainWindow::on_actionHauptladedatei_triggered()
{
    open_editor(general_player::SP1, editor_window::main_load_file, 0);
}

void MainWindow::on_actionFolgeladedatei_1_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 1);
}

void MainWindow::on_actionFolgeladedatei_2_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 2);
}

void MainWindow::on_actionFolgeladedatei_3_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 3);
}

void MainWindow::on_actionFolgeladedatei_4_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 4);
}

void MainWindow::on_actionFolgeladedatei_5_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 5);
}

void MainWindow::on_actionFolgeladedatei_6_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 6);
}

void MainWindow::on_actionFolgeladedatei_7_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 7);
}

void MainWindow::on_actionFolgeladedatei_8_triggered()
{
    open_editor(general_player::SP1, editor_window::follow_load_file, 8);
}

void MainWindow::on_actionFileNeu_triggered()
{
    open_editor(general_player::SP1, editor_window::new_file, 0);
}

void MainWindow::on_actionFileOeffnen_triggered()
{
    open_editor(general_player::SP1, editor_window::chosen_file, 0);
}
