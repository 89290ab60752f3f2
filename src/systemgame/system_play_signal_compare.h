#ifndef SYSTEM_PLAY_SIGNAL_COMPARE_H
#define SYSTEM_PLAY_SIGNAL_COMPARE_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "systemgame/sys_play_jeton_hit_list.h"
#include "systemgame/sys_play_last_numbers.h"
#include "systemgame/sys_result_info.h"

class jetons;
class number_collection;
class number_control;

// The UZ condition: IF UZ(r/sel) IN <family> RESULT SZ <target>. It counts
// the hits of each position of the family over the last r coups, selects
// positions (H the hottest, N the coldest, or an operator term such as >=3)
// and rewrites the target so that the RESULT part bets on them: a family
// becomes its selected codes joined with "|" (EC01|EC03), a counter CO07
// becomes CO07(02) with the first selected position.
//
// While fewer than r coups lie in the permanence the condition is false. An
// empty permanence counts nothing, so every position has 0 hits.
class system_play_signal_compare : public QObject
{
    Q_OBJECT

public:
    explicit system_play_signal_compare(QObject *parent = nullptr);

    // `uz` the condition as compiled (UZ(12/H)), `family` the token after IN,
    // `tokens` what follows it (RESULT, SZ, the target, ...); the target,
    // the third of them, is rewritten in place.
    void check_signal(sys_result_info &result, const QString &uz, const QString &family, QStringList &tokens);

private:
    void rewrite_target(sys_result_info &result, const QString &family, QString &target) const;

    const jetons *m_jetons;
    const number_collection *m_collection;
    const number_control *m_control;
    sys_play_last_numbers m_last_numbers;
    sys_play_jeton_hit_list m_hits;
};

#endif // SYSTEM_PLAY_SIGNAL_COMPARE_H
