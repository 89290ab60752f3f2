#ifndef SYSTEM_PLAY_ARGUMENT_H
#define SYSTEM_PLAY_ARGUMENT_H

#include <QList>
#include <QObject>
#include <QString>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/sys_play_last_numbers.h"
#include "systemgame/sys_result_info.h"

// One bet that a system game placed: a table bet (ext_jeton NO_EXT_JETON)
// or an announcement (jeton NO_JETON).
struct argument_bet
{
    jetons::jeton_names jeton = jetons::NO_JETON;
    jetons::ext_jeton_names ext_jeton = jetons::NO_EXT_JETON;
};
// Kept in the list's own array: a coup's bets cost no allocation each.
Q_DECLARE_TYPEINFO(argument_bet, Q_PRIMITIVE_TYPE);

// The bets of one player's system game, in placing order: those of this
// coup's run, and those of the previous run, which lay on the table for the
// number just thrown. The AG condition asks about the previous ones
// (GZ IN AG(1): did the first bet of the last coup win?).
//
// Every placement is recorded the moment it is announced, refused ones are
// never announced. The lists turn over at the end of each coup's run; a coup
// that a delay skips does not turn them, so AG still names the bets of the
// last coup that ran. The command line owns one and builds a new one on
// every restart, so a run begins with no previous bets.
class system_play_argument : public QObject
{
    Q_OBJECT

public:
    explicit system_play_argument(QObject *parent = nullptr);

    // This coup's bets become the previous ones; this coup's list is emptied.
    void rotate_lists();
    // <throw operand> IN AG(k), k from 1, into the condition flag. False
    // without a message while the coup is not yet thrown or k names no
    // previous bet; status 4 only for an operand that names no coup.
    void check_argument(sys_result_info &result, QString operand, const QString &ag_text);
    // The key of previous bet e (from 1), "--" when there is none.
    QString get_bet_text(int e) const;

public slots:
    void add_argument_to_actual_list(general_player::player_names player, jetons::jeton_names jeton,
                                     jetons::ext_jeton_names ext_jeton, int units);

private:
    QList<argument_bet> m_actual_bets;
    QList<argument_bet> m_previous_bets;
    sys_play_last_numbers m_last_numbers;
};

#endif // SYSTEM_PLAY_ARGUMENT_H
