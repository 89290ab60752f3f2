#ifndef SYSTEM_GAME_H
#define SYSTEM_GAME_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/sys_result_info.h"

// Stand-in for a player's system game until the engine runs one: the signals
// the main window connects, and a play that places nothing and reports its
// end once per play_system(true), so that the coup cycle's wait for the
// system games can be driven. It counts what it was asked to do.
class system_game : public QObject
{
    Q_OBJECT

public:
    explicit system_game(QObject *parent = nullptr);

    // False: a play only counts, and the test reports its end itself.
    bool complete_at_once = true;
    int plays() const { return m_plays; }
    int border_checks() const { return m_border_checks; }
    int hand_changes() const { return m_hand_changes; }

signals:
    void play_system(bool play);
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int amount);
    void system_status_to_main_thread(general_player::player_names player, sys_result_info info);
    void check_special_system_game_borders();
    void hand_change_throw();
    void sys_message_display(QStringList lines);
    void system_monitor_action(general_player::player_names player, QString action);
    void system_play_round_complete();

private:
    void play(bool play);

    int m_plays = 0;
    int m_border_checks = 0;
    int m_hand_changes = 0;
};

#endif // SYSTEM_GAME_H
