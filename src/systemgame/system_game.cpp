#include "systemgame/system_game.h"

system_game::system_game(QObject *parent)
    : QObject(parent)
{
    register_system_game_metatypes();
    connect(this, &system_game::play_system, this, &system_game::play);
    connect(this, &system_game::check_special_system_game_borders, this, [this] { ++m_border_checks; });
    connect(this, &system_game::hand_change_throw, this, [this] { ++m_hand_changes; });
}

void system_game::play(bool play)
{
    if (!play)
        return;
    ++m_plays;
    if (complete_at_once)
        emit system_play_round_complete();
}
