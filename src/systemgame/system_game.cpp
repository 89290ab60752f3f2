/*
 * Loads a player's system file, checks its four sections with a short-lived checker and starts the
 * run-time object, whose signals the constructor links to this object's in both directions.
 * load_and_start reads through the base class and checks the start, general, win and loss sections
 * in that order, stopping at the first status other than 2. Only a fully checked game hands its
 * sections to system_play and emits play_system(true).
 */
#include "systemgame/system_game.h"

#include "systemgame/system_play.h"
#include "systemgame/system_sektor_check.h"

system_game::system_game(QObject *parent)
    : m_run_time(new system_play(this))
{
    setParent(parent);
    register_system_game_metatypes();
    // This connection carries play_system to system_play::play, so the emit at the end of
    // load_and_start drives the first coup.
    connect(this, &system_game::play_system, m_run_time, &system_play::play);
    connect(m_run_time, &system_play::set_system_jeton, this, &system_game::set_system_jeton);
    connect(m_run_time, &system_play::system_status_to_main_thread, this, &system_game::system_status_to_main_thread);
    connect(this, &system_game::check_special_system_game_borders, m_run_time,
            &system_play::check_special_system_game_borders);
    connect(this, &system_game::hand_change_throw, m_run_time, &system_play::hand_change_sign_throw);
    connect(m_run_time, &system_play::sys_message_display, this, &system_game::sys_message_display);
    connect(m_run_time, &system_play::system_monitor_action, this, &system_game::system_monitor_action);
    connect(m_run_time, &system_play::system_play_round_complete, this, &system_game::system_play_round_complete);
}

sys_result_info system_game::load_and_start(int player, statistic_data *statistics)
{
    m_statistics = statistics;
    m_result = read_file(player);
    if (m_result.status == 2) {
        // The checker lives only within this call and is deleted below on every path; when reading
        // fails it is still null, and deleting null does nothing.
        m_checker = new system_sektor_check(statistics);
        QList<code_line> start = start_list();
        QList<code_line> general = general_list();
        QList<code_line> win = win_list();
        QList<code_line> loss = loss_list();
        // "ST:" may hold the settings statement; the order decides which error is reported.
        m_result = m_checker->check_section(&start, false, true);
        if (m_result.status == 2)
            m_result = m_checker->check_section(&general, true, true);
        if (m_result.status == 2)
            m_result = m_checker->check_section(&win, true, true);
        if (m_result.status == 2)
            m_result = m_checker->check_section(&loss, true, true);
        if (m_result.status == 2) {
            // set_sections takes the loss section before the win section, the reverse of the check
            // order above.
            m_run_time->set_sections(start, general, loss, win, general_player::player_names(player), statistics);
            emit play_system(true);
        }
    }
    delete m_checker;
    m_checker = nullptr;
    // The player is set on every path, including a file that could not be opened or failed a
    // check.
    m_result.player = general_player::player_names(player);
    return m_result;
}
