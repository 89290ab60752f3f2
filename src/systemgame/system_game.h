#ifndef SYSTEM_GAME_H
#define SYSTEM_GAME_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_file.h"

class statistic_data;
class system_play;
class system_sektor_check;

// A player's system game as the main window sees it: load_and_start reads
// and checks the player's system file and starts the run-time, which plays
// its first coup at once, so the start section's bets lie on the table
// before the next throw. Afterwards the game plays one coup per
// play_system(true) and answers each with one system_play_round_complete().
//
// Stops, pauses and errors are reported inside the call that raised them
// (inside play_system, inside the first play of load_and_start, inside the
// limit check). A receiver may then release the game with deleteLater only;
// the game finishes its own work first and never deletes itself.
class system_game : public system_file
{
    Q_OBJECT

public:
    explicit system_game(QObject *parent = nullptr);

    // The record of reading and checking, with the player; status 2 when the
    // game was started (the reports of its first play went out as signals).
    sys_result_info load_and_start(int player, statistic_data *statistics);

    // For diagnostics and tests.
    const system_play *run_time() const { return m_run_time; }

signals:
    void play_system(bool play);
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int units);
    void system_status_to_main_thread(general_player::player_names player, sys_result_info info);
    void check_special_system_game_borders();
    void hand_change_throw();
    void sys_message_display(QStringList lines);
    void system_monitor_action(general_player::player_names player, QString action);
    void system_play_round_complete();

private:
    sys_result_info m_result;
    system_sektor_check *m_checker = nullptr;
    system_play *m_run_time;
    statistic_data *m_statistics = nullptr;
};

#endif // SYSTEM_GAME_H
