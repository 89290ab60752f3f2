#ifndef SYS_PLAY_JETON_HIT_LIST_H
#define SYS_PLAY_JETON_HIT_LIST_H

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "game/jetons.h"
#include "systemgame/sys_play_operator_check.h"
#include "systemgame/sys_result_info.h"

class setting;
class system_pattern;
struct number_hit_property;

// The hit counts behind the UZ condition: one count per position of a bet
// family (the number in its key, EC03 is position 3), summed over the coups
// that UZ looks at, and the positions a selection word picks from them.
//
// The families and their positions: PL 0 to 36 (and 37 for 00 on the
// American table), CH 1 to 60 (63), TP 1 to 14 (16), TS 1 to 11, EC 1 to 6,
// CA 1 to 23, KL and DZ 1 to 3, FI 0 to 9. A position that is no bet on the
// current table holds -1 and is never counted or selected: position 0 of
// every family but PL and FI, and CH03 and TP02 on the American table.
class sys_play_jeton_hit_list : public QObject
{
    Q_OBJECT

public:
    explicit sys_play_jeton_hit_list(QObject *parent = nullptr);

    // Prepares the counts, all 0, for the family that `family` begins with
    // (any letter case), on the table form set now. Status 4 for a text that
    // begins with none of the nine families; the counts are then empty.
    void check_signal_jeton_type(sys_result_info &result, const QString &family);
    // One coup of a table family: a hit for every bet of the family's field
    // group in `hit`.
    void add_coup_hits(const number_hit_property &hit, const QString &family);
    // One coup of the announcement family FI: a hit for every announcement
    // of the coup's plein whose key begins with the family.
    void parse_signal_jeton(const QList<jetons::ext_jeton_names> &announcements, const QString &family);
    // Positions into the record's list, ascending: "H" those with the highest
    // count, "N" the lowest (either letter case), anything else an operator
    // term such as >=3. Sets the condition flag whatever the list holds;
    // status 4 for a term the operator check refuses.
    void get_hit_list(sys_result_info &result, const QString &selection);

    const QVector<int> &counts() const { return hit_counts; }

private:
    void count_jeton(int field);
    void count_position(const QString &key);

    const jetons *m_jetons;
    const setting *m_settings;
    const system_pattern *m_patterns;
    QVector<int> hit_counts;
    QVector<int> m_field_positions;   // by field, the position it counts at once read
    QString m_family;
    sys_play_operator_check m_operators;
};

#endif // SYS_PLAY_JETON_HIT_LIST_H
