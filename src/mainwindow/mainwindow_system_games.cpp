// The players' system games and protocol outputs as the coup cycle uses
// them; their start, their reports and the editor come with the engine.
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"

system_game *MainWindow::player_system_game(general_player::player_names player) const
{
    return general_player::is_player(player) ? system_games[player] : nullptr;
}

system_output *MainWindow::player_system_output(general_player::player_names player) const
{
    return general_player::is_player(player) ? system_outputs[player] : nullptr;
}

int MainWindow::running_system_games() const
{
    int count = 0;
    for (const system_game *game : system_games) {
        if (game)
            ++count;
    }
    return count;
}

// The connections belong to the object, so each game is connected once.
system_game *MainWindow::create_system_game(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return nullptr;
    if (system_games[player])
        return system_games[player];
    auto *game = new system_game(nullptr);
    system_games[player] = game;
    connect(this, &MainWindow::play_system_file, game, &system_game::play_system);
    connect(game, &system_game::set_system_jeton, this, &MainWindow::set_system_jeton);
    connect(game, &system_game::system_status_to_main_thread, this, &MainWindow::system_status_to_main_thread);
    connect(this, &MainWindow::hand_change_throw_end, game, &system_game::hand_change_throw);
    connect(game, &system_game::sys_message_display, this, &MainWindow::sys_message_display);
    connect(game, &system_game::system_monitor_action, this, &MainWindow::system_monitor_action);
    connect(game, &system_game::system_play_round_complete, this, &MainWindow::system_game_play_finished);
    return game;
}

void MainWindow::dia_system_stop(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    m_players->set_player_state(player, 2);
    if (system_games[player]) {
        system_games[player]->deleteLater();
        system_games[player] = nullptr;
    }
    if (m_status_panel)
        display_player_status();
}

void MainWindow::dia_output_start(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    if (!system_outputs[player])
        system_outputs[player] = new system_output(player);
    system_outputs[player]->open_file();
}

void MainWindow::dia_output_stop(general_player::player_names player)
{
    if (!general_player::is_player(player) || !system_outputs[player])
        return;
    system_outputs[player]->close_file();
    system_outputs[player]->deleteLater();
    system_outputs[player] = nullptr;
}

// Protocol first, then the game, players 1 to 4.
void MainWindow::stop_all_system_games()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (m_players->get_player_state(player) != 1)
            continue;
        dia_output_stop(player);
        dia_system_stop(player);
    }
}

// Issue 35 fills: a chip order of a system game.
void MainWindow::set_system_jeton(general_player::player_names, jetons::jeton_names, jetons::ext_jeton_names, int) {}

// Issue 35 fills: a status report of a system game.
void MainWindow::system_status_to_main_thread(general_player::player_names, sys_result_info) {}

// Issue 35 fills: the message box of a MESSAGE statement.
void MainWindow::sys_message_display(QStringList) {}
