#ifndef SYSTEM_PLAY_STATISTIC_ROUND_H
#define SYSTEM_PLAY_STATISTIC_ROUND_H

#include <QObject>
#include <QString>
#include <QStringView>

#include "game/general_player.h"
#include "statistics/statistic_data.h"
#include "systemgame/sys_result_info.h"

class system_play_counter;

// The round balances of one player's system game, read-only values of the
// player's last coup as the statistics store reports it:
//   LR_PureBal   win or loss: what the coup did to the credit, the return
//                less the stake the credit paid for (a prison chip placed
//                again lies in the stake free of charge)
//   LR_NettoBal  return
//   LR_Seeded    stake, the chips on the table
// They are read as the right side of counter operands (CO05(+LR_PureBal)),
// tested by IF conditions (LR_PureBal(>=100), LR_Seeded(<>CO05)) and shown by
// MESSAGE. Each value is a 32-bit int: the 64-bit amount clamped into the
// int range, so a large win never reads as a loss.
// The command line owns one and builds a new one on every restart.
class system_play_statistic_round : public QObject
{
    Q_OBJECT

public:
    explicit system_play_statistic_round(QObject *parent = nullptr);

    void set_counter(system_play_counter *counters);
    void set_player(general_player::player_names player);
    void set_statistic_data(statistic_data *store);

    // The balance named at the start of `name` (any letter case; text after
    // the name is ignored) into the record's value; an unknown name leaves it.
    void value_of(sys_result_info &result, QStringView name);
    // An IF condition on a balance, as compiled (no blanks), into the
    // record's condition flag; status 4 when no operator can be read.
    void evaluate(sys_result_info &result, const QString &condition);
    // Sets the condition flag when left op right holds; never clears it.
    void compare_values(sys_result_info &result, int left, const QString &op, int right) const;

private:
    void refresh_record();
    bool balance(QStringView name, int *value) const;

    statistic_data *m_statistics = nullptr;
    system_play_counter *m_counters = nullptr;
    player_statistic_info m_record;
    general_player::player_names m_player = general_player::SP1;
};

#endif // SYSTEM_PLAY_STATISTIC_ROUND_H
