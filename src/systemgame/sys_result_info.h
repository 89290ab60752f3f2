#ifndef SYS_RESULT_INFO_H
#define SYS_RESULT_INFO_H

#include <QList>
#include <QMetaType>
#include <QString>

#include "game/general_player.h"

// The status record of reading, checking and running a system game. Every
// step fills the fields it reports and leaves the others as they are, so a
// record that is reused keeps old values until they are overwritten.
//
// status: 1 being read (never reported), 2 ok, 3 the file cannot be opened,
// 4 error, 5 delay, 6 RESTART, 7 RESTART(F), 8 stopped (the reason of a limit
// or a dead lock in `message`), 9 pause the game after a limit, 10 and 11
// errors of particular statements (reported like 4), 12 a stake unit met its
// bound (internal to the stake-unit step, never reported).
struct sys_result_info
{
    int status = 2;
    general_player::player_names player = general_player::SP1;
    QString message;                  // translated text for the user; null when there is none
    int line = 0;                     // 1-based line in the system file
    int kind = 0;                     // editor mark: 1 the whole line, 2 `token` within it
    QString token;                    // the offending text within the line
    int column = -1;                  // where `token` begins in `line_text`; -1 when not known
    QString line_text = QLatin1String(""); // the line or statement as read (comments removed, trimmed)
    QString compiled_line;            // compiled form of the statement in hand
    bool condition = false;           // outcome of the last condition
    int value = 0;                    // value read by the last operand of a condition
    QList<int> list;                  // positions within a bet family that the last condition selected

    bool operator==(const sys_result_info &other) const;
    bool operator!=(const sys_result_info &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(sys_result_info)

// Registers the record types of the system-game engine for queued
// connections and signal spies, under the names the signal signatures use.
// Any object that sends them calls it before its first connection; calling
// it again does no harm.
void register_system_game_metatypes();

#endif // SYS_RESULT_INFO_H
