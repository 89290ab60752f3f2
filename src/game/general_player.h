#ifndef GENERAL_PLAYER_H
#define GENERAL_PLAYER_H

#include <QMetaType>

namespace general_player {

// Players 1 to 4 of the table; NO_PLAYER stands for "none", for example the
// current player while every player is taken by a system game.
enum player_names {
    SP1 = 0,
    SP2 = 1,
    SP3 = 2,
    SP4 = 3,
    NO_PLAYER = 4
};

constexpr int player_count = 4;

constexpr bool is_player(int player)
{
    return player >= SP1 && player <= SP4;
}

} // namespace general_player

Q_DECLARE_METATYPE(general_player::player_names)

#endif // GENERAL_PLAYER_H
