#include "systemgame/system_play.h"

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"

using namespace system_play_options;

system_play::system_play(QObject *parent)
    : system_play_section(parent)
    , m_players(Singleton<players_control>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
{
}

void system_play::set_sections(const QList<code_line> &start, const QList<code_line> &general,
                               const QList<code_line> &loss, const QList<code_line> &win,
                               general_player::player_names player, statistic_data *store)
{
    m_start = start;
    m_general = general;
    m_loss = loss;
    m_win = win;
    m_delay = 0;
    m_stopped = false;
    m_player = player;
    m_statistics = store;
    connect(this, &system_play_section::sys_ignore_counter, this, &system_play::set_ignore_counter,
            Qt::UniqueConnection);
    connect(this, &system_play_section::set_rescan_option, this, &system_play::set_rescan_option,
            Qt::UniqueConnection);
    set_player(player, store);
    m_start_credit = m_players->get_player_credit(player);
}

void system_play::refresh_record()
{
    m_record = m_statistics ? m_statistics->get_player_statistic(m_player) : player_statistic_info();
}

void system_play::play(bool first)
{
    if (first)
        m_restart_done = false;
    if (m_stopped) {
        emit system_play_round_complete();
        return;
    }
    m_players->switch_player_temporarily(m_player);

    if (m_delay > 0) {
        // A skipped coup counts for no limit and keeps this coup's bets.
        --m_delay;
        show_delay();
        m_players->restore_player();
        emit system_play_round_complete();
        return;
    }

    int result = 0;
    if (m_delay == 0) {
        m_delay = -1;
        if (!m_start.isEmpty())
            result = run_section(m_start, true);
        else if (!m_general.isEmpty())
            result = run_section(m_general, false);
    } else {
        refresh_record();
        bool ran = false;
        if (m_record.last_stake > 0) {
            QList<code_line> &section = m_record.last_return - m_record.last_stake < 0 ? m_loss : m_win;
            if (!section.isEmpty()) {
                result = run_section(section, false);
                ran = true;
            }
        }
        // A win or loss section that stopped, failed or restarted ends the coup.
        if ((!ran || result == 0) && !m_general.isEmpty())
            result = run_section(m_general, false);
    }

    // A delay set in this coup leaves the counter above 0: the coup does not count.
    if (m_delay < 1)
        ++m_active_coups;
    end_of_coup();

    if (result == 2) {
        sys_reset();
        m_players->restore_player();
        if (!m_restart_done) {
            // The start section runs again in this coup; that run completes it.
            m_restart_done = true;
            play(false);
            return;
        }
        report(8, tr("Grund: Dead Lock! Prüfen Sie bitte den Code (RESTART und RESTART(N))!"));
        emit system_play_round_complete();
        return;
    }
    m_players->restore_player();
    emit system_play_round_complete();
}

void system_play::set_ignore_counter(int coups)
{
    m_delay = coups;
}

void system_play::set_rescan_option(sg_rescan_options option, qlonglong value)
{
    const int index = m_options.indexOf(option);
    if (index >= 0) {
        m_option_values[index] = value;
        return;
    }
    m_options.append(option);
    m_option_values.append(value);
}

bool system_play::has_option(sg_rescan_options option) const
{
    return m_options.contains(option);
}

void system_play::sys_reset()
{
    m_players->clear_jetons(m_player);
    m_delay = 0;
    m_active_coups = 0;
    m_options.clear();
    m_option_values.clear();
    set_player(m_player, m_statistics);
    m_start_credit = m_players->get_player_credit(m_player);
    emit system_monitor_action(m_player, tr("SysReset durchgeführt"));
}

void system_play::hand_change_sign_throw()
{
    if (!has_option(SG_HANDCHANGE_RESTART))
        return;
    reset_command_line();
    sys_reset();
}

void system_play::check_special_system_game_borders()
{
    refresh_record();
    if (m_options.isEmpty())
        return;
    const qint64 balance = m_record.last_credit - m_start_credit;
    const auto limit = [this](sg_rescan_options option, qint64 *value) {
        const int index = m_options.indexOf(option);
        if (index < 0)
            return false;
        *value = m_option_values.at(index);
        return true;
    };
    qint64 n = 0;
    if (limit(SG_LOSS_LIMIT, &n) && balance <= -n) {
        stop_by_border(SG_LOSS_LIMIT);
        return;
    }
    if (limit(SG_WIN_LIMIT, &n) && balance >= n) {
        stop_by_border(SG_WIN_LIMIT);
        return;
    }
    if (limit(SG_COUP_LIMIT, &n) && m_active_coups >= n)
        stop_by_border(SG_COUP_LIMIT);
}

void system_play::stop_by_border(sg_rescan_options reason)
{
    // The limits are checked outside a play, but a receiver gives the
    // current player back after a stop as it does inside one: the player is
    // made current here too, so that what it gives back is the player
    // current now, not the one current at the game's last play.
    m_players->switch_player_temporarily(m_player);
    // The reset empties the options: whether to pause is decided before it.
    const bool pause = has_option(SG_LIMIT_PAUSE);
    QString message;
    if (has_option(SG_LIMIT_RESTART_NEXT_FILE) || has_option(SG_LIMIT_RESTART)) {
        if (has_option(SG_LIMIT_RESTART_NEXT_FILE) && m_numbers->count_remaining_load_files() > 0)
            m_numbers->load_next_file();
        reset_command_line();
        sys_reset();
    } else {
        m_stopped = true;
        message = reason == SG_LOSS_LIMIT  ? tr("Grund: Verlust Grenze erreicht!")
                  : reason == SG_WIN_LIMIT ? tr("Grund: Gewinn Grenze erreicht!")
                                           : tr("Grund: Coup Grenze erreicht!");
        report(8, message);
    }
    if (pause)
        report(9, message);
    m_players->restore_player();
}

void system_play::report(int status, const QString &message)
{
    sys_result_info info;
    info.status = status;
    info.player = m_player;
    info.message = message;
    emit system_status_to_main_thread(m_player, info);
}
