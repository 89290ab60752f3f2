#ifndef SYSTEM_PLAY_PLAYTABLE_H
#define SYSTEM_PLAY_PLAYTABLE_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

#include "systemgame/sys_play_last_numbers.h"
#include "systemgame/sys_result_info.h"

class system_play_cheton;

// The play tables PT1 to PT9 of one player's system game: lists of bet keys
// that the script fills (PT1(GZ) adds the number just thrown as "PL17",
// PT2(EC01) adds the key), trims (PT1(A) the oldest entry, PT1(D) the
// newest, PT1(C) all), bets on (PT1 every entry, PT1(3) the third) and asks
// about (GZ IN PT1: did the number just thrown win an entry).
//
// Entries are not checked when they are added; an entry that names no bet
// is refused only when it is placed, and never wins. A table number other
// than 1 to 9, an entry number outside the table, an empty table and too few
// coups are silent: nothing is placed and the condition is false.
//
// The command line owns one and builds a new one on every restart.
class system_play_playtable : public QObject
{
    Q_OBJECT

public:
    static constexpr int table_count = 9;

    explicit system_play_playtable(QObject *parent = nullptr);

    void set_cheton(system_play_cheton *cheton);

    // PTn bets on every entry and does not stop at a refused one: the status
    // afterwards is that of the last placement. PTn(x) changes the table or
    // bets on one entry; x is compared without regard to case.
    void execute_playtable_bet(sys_result_info &result, const QString &token);
    // <throw operand> IN PTn into the condition flag.
    void check_playtable(sys_result_info &result, QString operand, const QString &token);
    // Entry e (from 1) of table k, "--" when there is none.
    QString get_entry_text(int k, int e) const;

private:
    // 0 to 8 for PT1 to PT9, else -1.
    static int table_slot(const QString &token);
    // By value: the bet's receivers may change the table it comes from.
    void place(sys_result_info &result, QString key);

    std::array<QStringList, table_count> m_tables;
    system_play_cheton *m_cheton = nullptr;
    sys_play_last_numbers m_last_numbers;
};

#endif // SYSTEM_PLAY_PLAYTABLE_H
