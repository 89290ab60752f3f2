// The coup cycle: Start, the opening of betting, the throw, booking and
// settlement, the statistics answers, the close of a coup and the next one;
// Pause, Stop and Reset.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/setting.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"

void MainWindow::on_actionStart_triggered()
{
    m_players->recreate_all_prison_jetons(this);
    m_setting->game_state = 1;
    ui.actionStop->setEnabled(true);
    ui.actionStart->setEnabled(false);
    ui.actionSuperkurzspiel->setEnabled(true);
    ui.PB_super_short_play->setEnabled(true);
    ui.actionPause->setEnabled(true);
    m_history->reset_run();
    ui.actionHistory_laden->setEnabled(false);
    ui.CB_desktop_SC->hide();
    ui.CB_desktop_SSC->hide();
    m_setting->set_wheel_disabled(ui.CB_desktop_SC->isChecked());
    m_setting->set_su_shortthrow_activ(ui.CB_desktop_SSC->isChecked());
    m_setting->save_ini();
    enableGameTimer();
}

void MainWindow::enableGameTimer()
{
    if (load_file_end_pending) {
        m_number_storage->set_mode(numberStorage::MODE_RANDOM);
        load_file_modus_ended();
        m_number_storage->reset_load_file_state();
        load_file_end_pending = false;
    }
    if (m_setting->game_state != 1 && m_setting->game_state != 2)
        return;
    start_pending_system_games();
    // A paused game opens betting too; the bar then shows the pause.
    m_players->set_betting_open_all(true);
    emit start_progress_bar();
    ui.actionOptionen->setEnabled(false);
}

// The throw, when the betting time has run out (or by hand).
void MainWindow::set_proBar_value()
{
    if (m_setting->game_state != 1)
        return;
    // A second request queued behind the first (the bar's end and a throw by
    // hand) must not throw again while that coup runs.
    if (m_coup.coup_in_flight())
        return;
    m_players->set_betting_open_all(false);
    m_coup.throw_started();
    thrown_number = next_thrown_number();
    while (thrown_number == numberStorage::hand_change) {
        if (!m_setting->get_no_throw_direction_change_on_handchange())
            emit change_throw_direction_handchange();
        // Booked at once through throw_finished().
        emit hand_change_throw_end();
        thrown_number = next_thrown_number();
    }
    emit player_seeded_is_finish();
    emit start_throw(thrown_number);
}

// A source without a number (load files that gave none since betting
// opened) would leave a coup that settles nothing and never closes: the
// wheel decides instead. Where the number came from is noted as it is
// drawn: the store's mode at the booking may name another source (the wheel
// standing in for the load files, load-file play taken up again after the
// last number chosen by hand).
int MainWindow::next_thrown_number()
{
    const bool load_files = m_number_storage->get_mode() == numberStorage::MODE_LOAD_FILES;
    const int number = m_number_storage->get_next_number();
    thrown_from_load_file = load_files && number != numberStorage::no_number;
    return number == numberStorage::no_number ? m_number_storage->random_number() : number;
}

// Books the thrown number; a real number is settled too. After Stop no throw
// is pending and a late end of the animation books nothing.
void MainWindow::throw_finished()
{
    if (!m_coup.throw_pending())
        return;
    const int n = thrown_number;
    const bool hand_change = n == numberStorage::hand_change;
    if (!hand_change) {
        m_bar->supershort_step();
        emit draw_dolly_based_on_jeton_type(n);
    }
    m_number_storage->add_number(n);
    if (!thrown_from_load_file || m_setting->get_add_lofil_throw_to_year_stat())
        m_history->add_coup(n);
    emit update_statistic_throw_wdith_data(n);
    show_last_numbers();
    if (!hand_change) {
        blink_counter = 0;
        blink_timer->start();
        m_coup.number_booked();
        const number_hit_property hit = m_number_collection->get_hit_property(n);
        m_players->evaluate_coup(hit);
        emit update_statistic_data(hit, true);
    }
    ui.LB_selected_number->hide();
}

// One player's settlement: the status button blinks the payout and counts it
// into the credit; collect_evaluation_finish follows.
void MainWindow::player_score_credit_update(general_player::player_names p_names, qlonglong score, int tronc_value)
{
    m_status_panel->set_player_status_values(p_names, score);
    emit addTroncToStatistic(p_names, tronc_value);
}

void MainWindow::collect_evaluation_finish(general_player::player_names p_names, qlonglong score)
{
    if (!m_coup.settling())
        return;
    m_coup.payout_sent(p_names);
    emit player_score_changend(p_names, score, m_players->get_player_credit(p_names));
}

// Every box a coup opens (a protocol that cannot be written, a game stopped
// by its limits, a game's messages and errors as it plays) follows from the
// store's answers. While a monitor's question is open they wait, so that
// nothing opens over the question, and are taken in their order once it is
// answered.
void MainWindow::stat_collect_finish(general_player::player_names player)
{
    if (m_questions_open > 0 || !m_waiting_answers.isEmpty()) {
        m_waiting_answers.append(player);
        return;
    }
    take_store_answer(player);
}

// The game waits for the answer as for the window's own dialogs.
void MainWindow::monitor_question(bool open)
{
    if (open) {
        ++m_questions_open;
        hold_game();
        return;
    }
    --m_questions_open;
    release_game();
    while (m_questions_open == 0 && !m_waiting_answers.isEmpty())
        take_store_answer(m_waiting_answers.takeFirst());
}

// An answer of the store. Each answers one cause: a start credit refreshes
// the panel; a payout of the coup being settled also writes the protocol
// line and tells the charts, and the fourth closes the coup.
void MainWindow::take_store_answer(general_player::player_names player)
{
    const coup_bookkeeping::answer answer = m_coup.take_answer(player);
    if (answer.kind != coup_bookkeeping::answer_kind::payout) {
        show_player_statistic(player);
        return;
    }
    update_player_statistic_table(player);
    emit player_statisic_update(player);
    if (answer.closes_coup)
        close_coup();
}

void MainWindow::update_player_statistic_table(general_player::player_names player_name)
{
    const general_player::player_names player =
        general_player::is_player(player_name) ? player_name : general_player::SP1;
    show_player_statistic(player);
    if (system_outputs[player])
        system_outputs[player]->write_coup(m_statistics->get_player_statistic(player));
}

// After the fourth answer of the coup's payouts.
void MainWindow::close_coup()
{
    m_players->remove_jetons_after_coup();
    apply_queued_jetons();
    for (system_game *game : system_games) {
        if (game)
            emit game->check_special_system_game_borders();
    }
    // A box of a system game may have let the user stop the game meanwhile.
    if (!m_coup.coup_in_flight())
        return;
    if (m_coup.take_deferred_reset())
        reset_game_values(false);
    m_coup.coup_closed();
    emit checksReplay();
}

void MainWindow::save_zero_back_jeton(general_player::player_names player, jetons::jeton_names sys_jeton_type,
                                      int jeton_amount)
{
    queued_jetons.append({player, sys_jeton_type, jeton_amount});
}

void MainWindow::recreate_prison_jetons(general_player::player_names player)
{
    m_players->recreate_prison_jetons_for_player(player, this);
}

// The chips held back under the zero rule go back on the table free of charge.
void MainWindow::apply_queued_jetons()
{
    const QVector<queued_jeton> queued = queued_jetons;
    queued_jetons.clear();
    for (const queued_jeton &q : queued)
        m_players->set_jeton(this, q.jeton, q.player, general_setting::SET_JETON,
                             m_players->standard_chip_value(q.player), q.amount, true);
}

void MainWindow::replay_setting_finished()
{
    awaited_system_games.clear();
    for (system_game *game : system_games) {
        if (game)
            awaited_system_games.append(game);
    }
    if (awaited_system_games.isEmpty()) {
        enableGameTimer();
        return;
    }
    m_bets_held = true;
    emit play_system_file(true);
    m_bets_held = false;
    show_held_bets();
}

// Only the games asked to play in this coup count, each once: a game
// started from the system-game dialog plays its start at once, and that
// play belongs to no coup; a game released during the coup still answers
// its play, and only that once.
void MainWindow::system_game_play_finished()
{
    const int index = awaited_system_games.indexOf(sender());
    if (index < 0)
        return;
    awaited_system_games.remove(index);
    if (awaited_system_games.isEmpty())
        enableGameTimer();
}

// A running game pauses; a paused one runs again unless only pausing was
// asked for; a stopped game is left alone.
void MainWindow::toggle_pause(bool only_pause)
{
    // A pause asked for while the game is held (a system game's limit, the
    // end of the load files) outlasts the hold.
    if (m_hold_count > 0 && (only_pause || m_setting->game_state == 1))
        m_hold_paused = false;
    if (m_setting->game_state == 1) {
        m_setting->game_state = 2;
        ui.actionPause->setText(tr("Fortsetzen"));
        m_bar->set_pause(true);
    } else if (m_setting->game_state == 2 && !only_pause) {
        m_setting->game_state = 1;
        ui.actionPause->setText(tr("Pause"));
        m_bar->set_pause(false);
    }
}

void MainWindow::on_actionPause_triggered()
{
    toggle_pause(false);
}

// The coup in progress is given up: a throw still running ends at once and
// books nothing, win animations stop without paying the rest, and nothing of
// the coup closes afterwards.
void MainWindow::abandon_coup()
{
    m_coup.abandon();
    queued_jetons.clear();
    if (m_status_panel)
        m_status_panel->stop_animations();
    if (m_wheel)
        m_wheel->finish_throw_now();
    blink_timer->stop();
    m_last_numbers_n[9]->show();
    m_last_numbers_r[9]->show();
    awaited_system_games.clear();
}

void MainWindow::on_actionStop_triggered()
{
    message_request question;
    question.text = tr("Soll das aktuelle Spiel wirklich beendet werden?");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.default_button = QMessageBox::Yes;
    question.program_icon = false;
    if (user_dialogs::current().message(question) != QMessageBox::Yes)
        return;

    abandon_coup();
    stop_all_system_games();
    m_players->reset_all_players();
    reset_game_values(true);
    m_setting->game_state = 0;
    emit stop_progress_bar();
    ui.actionHistory_laden->setEnabled(true);
    ui.actionOptionen->setEnabled(true);
    ui.actionStop->setEnabled(false);
    ui.actionStart->setEnabled(true);
    ui.actionPause->setEnabled(false);
    ui.actionPause->setText(tr("Pause"));
    if (ui.actionSuperkurzspiel->isChecked())
        deactivate_supershort_game();
    ui.actionSuperkurzspiel->setEnabled(false);
    ui.PB_super_short_play->setEnabled(false);
    m_history->write_year_statistic();
    ui.CB_desktop_SC->show();
    ui.CB_desktop_SSC->show();
}

// A running game is held while the question is open (and, when the history
// dialog asked, while the replay runs inside this call); a paused one stays
// paused. A reset confirmed while a coup is in flight is done when that coup
// closes: the store holds its stakes and waits for its payouts.
void MainWindow::on_actionReset_triggered()
{
    hold_game();
    const QMessageBox::StandardButton answer = user_dialogs::ask(
        nullptr, tr("Corvane Info"), tr("Sollen alle Werte (Statistik, Würfe) für alle Spieler zurückgesetzt werden?"));
    if (answer == QMessageBox::Yes) {
        if (m_coup.coup_in_flight())
            m_coup.defer_reset();
        else
            reset_game_values(false);
        for (int player = general_player::SP1; player <= general_player::SP4; ++player) {
            if (m_players->get_player_state(general_player::player_names(player)) == 1) {
                user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                                   tr("Es ist mindestens ein Systemspiel aktiv - aufgrund der Zurücksetzung wird ein "
                                      "Neustart des Systemspiels empfohlen!"));
                break;
            }
        }
    } else {
        emit statistik_reset_done(false);
    }
    release_game();
}

void MainWindow::reset_game_values(bool enable_history)
{
    reset_statistics_store();
    send_start_credits();
    m_number_storage->clear_numbers();
    if (enable_history)
        ui.actionHistory_laden->setEnabled(true);
    clear_last_numbers();
    emit statistik_reset_done(true);
    reset_cold_hot_charts();
    update_cold_hot_data();
}
