// The players' system games and protocol outputs: their start and release,
// their chips, their reports and messages, the protocol files, and the
// system-game dialog that starts and stops them.
#include <QLocale>

#include "app/setting.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"
#include "mainwindow/help_viewer.h"
#include "mainwindow/mainwindow.h"
#include "platform/user_dialogs.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"
#include "workbench/menu_window.h"
#include "workbench/systemspiel_dialog.h"

system_game *MainWindow::player_system_game(general_player::player_names player) const
{
    return general_player::is_player(player) ? system_games[player] : nullptr;
}

system_output *MainWindow::player_system_output(general_player::player_names player) const
{
    return general_player::is_player(player) ? system_outputs[player] : nullptr;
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

sys_result_info MainWindow::load_and_start(system_game *game, general_player::player_names player)
{
    return game->load_and_start(player, m_statistics);
}

// The dialog has taken the player for the game (state 1) before. The game
// plays its start at once, placing the start section's chips; reports of
// that play arrive inside this call. While a coup is thrown or settled the
// start waits for the next betting: chips placed then would be settled with
// a coup whose betting had closed, or swept off unplayed, stake and all,
// when it closes.
void MainWindow::dia_system_start(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    if (m_coup.coup_in_flight()) {
        if (!pending_system_starts.contains(player))
            pending_system_starts.append(player);
        return;
    }
    const sys_result_info result = load_and_start(create_system_game(player), player);
    system_results[player] = result;
    if (result.status == 2)
        return;
    m_players->switch_player_temporarily(player);
    system_status_to_main_thread(player, result);
    // A stop or an error gives the player back in its handling; a pause
    // would leave the user's clicks betting for the game's player.
    if (result.status == 9)
        m_players->restore_player();
}

void MainWindow::dia_system_stop(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    pending_system_starts.removeAll(player);
    m_players->set_player_state(player, 2);
    release_system_game(player);
    if (m_status_panel)
        display_player_status();
}

// The game may be inside its own call (a stop or an error it reported), so
// it goes later, never at once. The window's signals to it go now: a game
// still wired to play_system_file would play the next coup and answer for
// it. Its own signals stay until it is deleted, so that a pause reported
// after a stop and the answer to the coup in progress still arrive.
void MainWindow::release_system_game(general_player::player_names player)
{
    system_game *game = system_games[player];
    if (!game)
        return;
    system_games[player] = nullptr;
    disconnect(this, nullptr, game, nullptr);
    game->deleteLater();
}

// Before the next betting opens, once the coup has closed and its games
// have played: a game still taken starts now.
void MainWindow::start_pending_system_games()
{
    const QVector<general_player::player_names> pending = pending_system_starts;
    pending_system_starts.clear();
    for (general_player::player_names player : pending) {
        if (m_players->get_player_state(player) == 1 && !system_games[player])
            dia_system_start(player);
    }
}

void MainWindow::dia_output_start(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    if (!system_outputs[player]) {
        auto *output = new system_output(player);
        connect(output, &system_output::output_failed, this, &MainWindow::show_output_failure);
        system_outputs[player] = output;
    }
    system_outputs[player]->open_file();
}

// The player's protocol flag follows: the system-game dialog shows it.
void MainWindow::dia_output_stop(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    m_players->set_system_output_active(player, false);
    if (!system_outputs[player])
        return;
    system_outputs[player]->close_file();
    system_outputs[player]->deleteLater();
    system_outputs[player] = nullptr;
}

// The writer reports each failure once and writes nothing after it; the
// game goes on.
void MainWindow::show_output_failure(int, const QString &text)
{
    user_dialogs::warn(nullptr, tr("Corvane Warnung"), text, Qt::PlainText);
}

// Protocol first, then the game, players 1 to 4.
void MainWindow::stop_all_system_games()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        dia_output_stop(player);
        if (m_players->get_player_state(player) == 1 || system_games[player])
            dia_system_stop(player);
    }
}

// A game that ends by itself (a limit, STOP, an error, a start that
// failed, also one that waited for the next betting) takes its protocol
// with it: a protocol belongs to a running game.
void MainWindow::end_system_game(general_player::player_names player)
{
    dia_output_stop(player);
    dia_system_stop(player);
}

// A chip order of a system game, while it plays: its chips are worth one
// piece whatever the betting mode, an announcement's too (check_jeton).
void MainWindow::set_system_jeton(general_player::player_names player, jetons::jeton_names sys_jeton_type,
                                  jetons::ext_jeton_names sys_ext_jeton_type, int jeton_amount)
{
    if (!general_player::is_player(player))
        return;
    if (sys_jeton_type == jetons::NO_JETON) {
        emit special_combo_set_by_type(general_setting::SET_JETON, sys_ext_jeton_type, player, jeton_amount);
        emit display_set_on_monitor(player, jeton_amount, m_jetons->ext_jeton_key_from_name(sys_ext_jeton_type),
                                    m_number_collection->get_ext_jeton_display_name(sys_ext_jeton_type));
        return;
    }
    m_players->set_jeton(this, sys_jeton_type, player, general_setting::SET_JETON, 1, jeton_amount, false);
    emit display_set_on_monitor(player, jeton_amount, m_jetons->jeton_key_from_name(sys_jeton_type),
                                m_number_collection->get_jeton_display_name(sys_jeton_type));
}

// 9 pauses; 8 tells why the game stopped, then stops it; anything else is
// an error: the game is stopped first, then the error box may open the
// editor at the faulty place.
void MainWindow::system_status_to_main_thread(general_player::player_names p_name, sys_result_info message_info)
{
    if (!general_player::is_player(p_name))
        return;
    if (message_info.status == 9) {
        toggle_pause(true);
        return;
    }
    if (message_info.status == 8) {
        message_request box;
        box.icon = QMessageBox::Information;
        box.title = tr("Corvane Info");
        box.text = tr("Systemspiel für Spieler ") + QString::number(p_name + 1) + tr(" wurde gestoppt!")
                   + QLatin1Char('\n') + message_info.message;
        box.text_format = Qt::PlainText;
        box.minimum_width = 300;
        box.spacer_width = 500;
        user_dialogs::current().message(box);
        m_players->restore_player();
        end_system_game(p_name);
        return;
    }
    m_players->restore_player();
    end_system_game(p_name);
    show_system_game_error(p_name, message_info);
}

// Everything from the script is escaped: a statement such as
// IF CO05(<3) THEN STOP; would lose text, and the script's own markup must
// not reach the box. The token is marked where the engine says it stands; a
// record without that place has its token searched in the raw statement,
// case-sensitive, at its first occurrence. A token the statement lacks marks
// the line.
void MainWindow::show_system_game_error(general_player::player_names player, sys_result_info info)
{
    static const QString mark_open = QStringLiteral("<b><FONT COLOR='#800000'>");
    static const QString mark_close = QStringLiteral("</FONT></b>");
    const QString &statement = info.line_text;
    QString marked;
    if (info.kind == 2) {
        int at = info.token.isEmpty() ? -1 : statement.indexOf(info.token);
        if (!info.token.isEmpty() && info.column >= 0 && statement.midRef(info.column, info.token.size()) == info.token)
            at = info.column;
        if (at < 0) {
            info.kind = 1;
        } else {
            marked = statement.left(at).toHtmlEscaped() + mark_open + QStringLiteral("<u>")
                     + info.token.toHtmlEscaped() + QStringLiteral("</u>") + mark_close
                     + statement.mid(at + info.token.size()).toHtmlEscaped();
        }
    }
    if (info.kind == 1)
        marked = mark_open + statement.toHtmlEscaped() + mark_close;

    // Every message is explained on one page of the help: the box names it
    // by its title, in the language the program shows.
    const QString help_page = help_viewer::page_title(help_viewer::page_beside(
        help_viewer::index_page(m_setting->get_language(), QLocale().name()), QStringLiteral("sg_errors.html")));
    const QString br = QStringLiteral("<br>");
    // A reason on a line of its own (a file too large, say) keeps it: rich
    // text would show the line end as a blank. Lines count from 1, so a
    // record of line 0 refuses the whole file and has no line to show.
    QString text = tr("Fehler: ") + info.message.toHtmlEscaped().replace(QLatin1Char('\n'), br) + br;
    if (info.line > 0)
        text += tr("Zeilennummer: ") + QString::number(info.line) + br + tr("Zeile: ") + marked + br;
    message_request box;
    box.icon = QMessageBox::Critical;
    box.title = tr("Systemspiel für Spieler ") + QString::number(player + 1) + tr(" wurde beendet!");
    box.text = text + tr("Erklärt in der Hilfe: „%1“").arg(help_page.toHtmlEscaped()) + br;
    box.informative_text = tr("Soll die Systemspieldatei geöffnet werden?");
    box.text_format = Qt::RichText;
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    box.default_button = QMessageBox::Yes;
    box.minimum_width = 300;
    box.spacer_width = 900;
    if (user_dialogs::current().message(box) == QMessageBox::Yes)
        open_editor_at_error({info.message, info.line, info.kind, info.token, info.line_text, info.column}, player);
}

// The lines come formatted from the game, its script text escaped. The game
// waits inside this call until the box is closed; the bets it placed so far
// show first, on the panel and the monitors, whether or not the window has
// anything else to paint.
void MainWindow::sys_message_display(QStringList lines)
{
    show_held_bets();
    message_request box;
    box.icon = QMessageBox::Information;
    box.title = tr("Corvane Systemspiel Nachricht");
    box.text = lines.join(QString());
    box.text_format = Qt::RichText;
    box.minimum_width = 300;
    box.spacer_width = 500;
    user_dialogs::current().message(box);
}

// The system-game dialog (F5): its choices start and stop the games and
// protocols here while it is open; the game is held meanwhile.
void MainWindow::on_actionSystemspiel_triggered()
{
    auto *dialog = new systemspiel_dialog(nullptr);
    connect(this, &MainWindow::select_system_game_file, dialog, &systemspiel_dialog::set_system_game_file);
    connect(this, &MainWindow::select_system_output_file, dialog, &systemspiel_dialog::set_system_output_file);
    connect(dialog, &systemspiel_dialog::display_player_status, this, &MainWindow::display_player_status);
    connect(dialog, &systemspiel_dialog::system_game_start, this, &MainWindow::dia_system_start);
    connect(dialog, &systemspiel_dialog::system_game_stop, this, &MainWindow::dia_system_stop);
    connect(dialog, &systemspiel_dialog::system_out_start, this, &MainWindow::dia_output_start);
    connect(dialog, &systemspiel_dialog::system_out_stop, this, &MainWindow::dia_output_stop);
    exec_paused(dialog);
    m_menu->update_system_file_actions();
}
