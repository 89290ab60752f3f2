#ifndef STATISTIC_DATA_H
#define STATISTIC_DATA_H

#include <QMetaType>
#include <QtGlobal>

// One player's running result as the statistics store reports it. The last_
// fields stay 0 until the player has played a coup.
//
// Stand-in: the statistics store itself (statistic_data) comes with its own
// change and takes over this header; until then it holds only the record that
// the player statistic panel shows.
struct player_statistic_info
{
    qint64 coups = 0;
    qint64 start_credit = 0;
    qint64 last_stake = 0;
    qint64 last_return = 0;
    qint64 last_credit = 0;
    int won_coups = 0;
    int lost_coups = 0;
    qint64 tronc = 0;
};
Q_DECLARE_METATYPE(player_statistic_info)

#endif // STATISTIC_DATA_H
