#ifndef SYSTEM_PLAY_H
#define SYSTEM_PLAY_H

#include <QList>

#include "game/general_player.h"
#include "statistics/statistic_data.h"
#include "systemgame/code_line.h"
#include "systemgame/system_play_options.h"
#include "systemgame/system_play_section.h"

class numberStorage;
class players_control;

// The run-time driver of one player's loaded system game. Once per coup
// (play) it decides which sections run: the start section "ST:" on a first
// coup (after the start, a restart or the end of a delay), else the loss
// section "VE:" or the win section "GW:" by the player's last coup and then
// the general section "AL:". It counts down a delay, restarts the game after
// RESTART, on a hand change or at a limit, checks the win, loss and coup
// limits after every settled coup, and reports the end of its work on every
// play(true) exactly once, also when it is stopped or delayed.
//
// Reports of a stop, a pause or an error go out inside the call that raised
// them; whoever receives them may release the game (with deleteLater only),
// and the call still finishes its own work: the player is given back and
// the coup completed.
class system_play : public system_play_section
{
    Q_OBJECT

public:
    explicit system_play(QObject *parent = nullptr);

    // Takes the four sections, the player and the statistics store (read for
    // the player's last coup) and starts from a first coup; the player's
    // credit now is the base of the win and loss limits.
    void set_sections(const QList<code_line> &start, const QList<code_line> &general, const QList<code_line> &loss,
                      const QList<code_line> &win, general_player::player_names player, statistic_data *store);

    // For diagnostics and tests: the coups counted for the coup limit, the
    // delay counter (0 first coup next, -1 running, n coups still to skip),
    // and the lines of a section, compiled ones in their compiled form.
    int active_coups() const { return m_active_coups; }
    int delay_counter() const { return m_delay; }
    const QList<code_line> &start_lines() const { return m_start; }
    const QList<code_line> &general_lines() const { return m_general; }
    const QList<code_line> &loss_lines() const { return m_loss; }
    const QList<code_line> &win_lines() const { return m_win; }

public slots:
    // One coup; `first` is false only for the re-run of the start section after a restart.
    void play(bool first);
    void set_ignore_counter(int coups);
    void set_rescan_option(system_play_options::sg_rescan_options option, qlonglong value);
    void hand_change_sign_throw();
    void check_special_system_game_borders();

signals:
    void system_play_round_complete();

private:
    void sys_reset();
    void stop_by_border(system_play_options::sg_rescan_options reason);
    void report(int status, const QString &message);
    bool has_option(system_play_options::sg_rescan_options option) const;
    void refresh_record();

    general_player::player_names m_player = general_player::SP1;
    QList<code_line> m_start;
    QList<code_line> m_general;
    QList<code_line> m_loss;
    QList<code_line> m_win;
    statistic_data *m_statistics = nullptr;
    player_statistic_info m_record;
    players_control *m_players;
    numberStorage *m_numbers;
    int m_delay = 0;
    int m_active_coups = 0;
    qint64 m_start_credit = 0;
    QList<system_play_options::sg_rescan_options> m_options;
    QList<qint64> m_option_values;
    bool m_stopped = false;
    bool m_restart_done = false;
};

#endif // SYSTEM_PLAY_H
