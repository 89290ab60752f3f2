#ifndef SYSTEM_PLAY_COUNTER_H
#define SYSTEM_PLAY_COUNTER_H

#include <QObject>
#include <QString>
#include <QStringView>

#include <array>

#include "systemgame/sys_result_info.h"

class system_play_statistic_round;

// The hundred counters CO00 to CO99 of one player's system game, with the
// copy taken after the start section that a progression table restores a
// counter from. SZ statements assign them (CO05(+1)), IF statements compare
// them (CO05(>=3)), other operands read them.
//
// Counters are 32-bit, but no script can overflow them: every assignment
// saturates at the bounds of an int (a counter increased on every coup would
// otherwise run into undefined behaviour). A counter number is always two
// digits; any other text names no counter and never reaches the arrays.
//
// Operand prefixes are compared without regard to letter case, in
// assignments and in conditions alike (CO05(>=co06) compares with counter 6).
// The command line owns one and builds a new one on every restart.
class system_play_counter : public QObject
{
    Q_OBJECT

public:
    static constexpr int counter_count = 100;

    explicit system_play_counter(QObject *parent = nullptr);

    // An assignment of an SZ statement, as compiled (no blanks): CO05(7),
    // CO05(+2), CO05(-CO06), CO05(LR_PureBal) ... Reports nothing: a text
    // that does not parse leaves the counter as it was.
    void execute_counter_action(const QString &token);
    // A condition of an IF statement into the record's condition flag;
    // status 4 for an operand that cannot be compared.
    void check_counter(sys_result_info &result, const QString &token);
    // The counter named by the first four characters of `operand` into the
    // record's value; status 4 when they name no counter.
    void get_counter_value(sys_result_info &result, QStringView operand);
    // Counter n back to its value after the start section; n outside 0 to 99 is ignored.
    void restore_counter(int n);
    // Keeps the counters as they are now for restore_counter.
    void snapshot_counters();
    void set_statistic_round(system_play_statistic_round *balances);
    // Sets the condition flag when a op b holds, leaves it otherwise; an
    // operator not in the table compares for equality.
    void compare_values(sys_result_info &result, int a, const QString &op, int b) const;

    // 0 to 99 for a text beginning with CO and exactly two digits (any letter case), else -1.
    static int counter_number(QStringView text);

private:
    int balance_value(QStringView name) const;

    std::array<int, counter_count> m_counters{};
    std::array<int, counter_count> m_snapshot{};
    system_play_statistic_round *m_balances = nullptr;
};

#endif // SYSTEM_PLAY_COUNTER_H
