#ifndef SYSTEM_PLAY_CHETON_H
#define SYSTEM_PLAY_CHETON_H

#include <QObject>
#include <QString>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/sys_result_info.h"

class system_play_einheiten;

// Every bet of one player's system game goes through here: the bet key of a
// statement (PL17, EC03, FI05, ZN26 ...) becomes a table bet or, failing
// that, an announcement, staked with the current units, and goes out as
// set_system_jeton. Keys are looked up with regard to case (ec01 is no bet).
// The command line owns one and builds a new one on every restart.
class system_play_cheton : public QObject
{
    Q_OBJECT

public:
    explicit system_play_cheton(QObject *parent = nullptr);

    void set_einheiten(system_play_einheiten *units);
    void set_player(general_player::player_names player);

    // Status 2 once the bet went out (its receivers have acted by then);
    // status 4 with message and token for a key that names no bet, and then
    // nothing is emitted.
    void set_jeton(sys_result_info &result, const QString &key);

signals:
    // Exactly one of jeton and ext_jeton names the bet; units are at least 1.
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int units);

private:
    const jetons *m_jetons;
    system_play_einheiten *m_units = nullptr;
    general_player::player_names m_player = general_player::SP1;
};

#endif // SYSTEM_PLAY_CHETON_H
