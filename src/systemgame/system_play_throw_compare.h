#ifndef SYSTEM_PLAY_THROW_COMPARE_H
#define SYSTEM_PLAY_THROW_COMPARE_H

#include <QObject>
#include <QString>

#include "game/jetons.h"
#include "systemgame/sys_play_last_numbers.h"
#include "systemgame/sys_play_operator_check.h"
#include "systemgame/sys_result_info.h"

// The conditions of a system game on past throws: whether the number of a
// given coup won a bet (GZ IN EC01, V2 NOT IN PL17), and how often a bet won
// within the last coups (RZ(10/>=3) IN EC03). Both read the permanence at
// the moment of the call, after this coup's number is stored.
//
// Naming a coup not yet thrown is an error (the script should delay its
// start); a hit-count range longer than the permanence is merely false.
// The command line owns one and builds a new one on every restart; it keeps
// nothing between calls.
class system_play_throw_compare : public QObject
{
    Q_OBJECT

public:
    explicit system_play_throw_compare(QObject *parent = nullptr);

    // <throw operand> IN <key> into the condition flag; status 4 for an
    // operand that names no coup or one not yet thrown, and for a key that
    // is neither a table bet nor an announcement.
    void check_throws(sys_result_info &result, QString operand, const QString &key);
    // RZ(r/term) IN <key>: the hits of the key among the last r numbers,
    // compared by the term. Status 4 for a key that names no bet and for a
    // term that is refused.
    void check_jeton_type(sys_result_info &result, const QString &rz_text, const QString &key);

private:
    const jetons *m_jetons;
    sys_play_last_numbers m_last_numbers;
    sys_play_operator_check m_operator_check;
};

#endif // SYSTEM_PLAY_THROW_COMPARE_H
