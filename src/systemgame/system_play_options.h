#ifndef SYSTEM_PLAY_OPTIONS_H
#define SYSTEM_PLAY_OPTIONS_H

#include <QMetaType>

namespace system_play_options {

// The run options that the settings statement STMAX(...) switches on, with
// the letter of each item. The values are fixed; there is no 9.
enum sg_rescan_options {
    SG_DELAY = 0,                    // I(n): delay the start by n coups
    SG_TABLE_END_RESTART = 1,        // A: a progression table past its end restarts the game
    SG_TABLE_END_REPEAT = 2,         // S: ... begins again at its first step
    SG_TABLE_END_COUNTER = 3,        // S(STn(COxx)): as S, and restores counter xx
    SG_HANDCHANGE_RESTART = 4,       // H: restart on every hand change
    SG_TABLE_END_STOP = 5,           // E: ... stops the game
    SG_LOSS_LIMIT = 6,               // V(n)
    SG_WIN_LIMIT = 7,                // G(n)
    SG_COUP_LIMIT = 8,               // C(n)
    SG_LIMIT_PAUSE = 10,             // P: pause the whole game at a limit
    SG_LIMIT_RESTART_NEXT_FILE = 11, // R: restart at a limit, after the next load file
    SG_LIMIT_RESTART = 12            // N: restart at a limit
};

} // namespace system_play_options

Q_DECLARE_METATYPE(system_play_options::sg_rescan_options)

#endif // SYSTEM_PLAY_OPTIONS_H
