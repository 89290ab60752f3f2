#ifndef SYSTEM_PLAY_STATISTIC_H
#define SYSTEM_PLAY_STATISTIC_H

#include <QList>
#include <QObject>
#include <QString>

#include "statistics/frequency_record.h"
#include "statistics/statistic_frequency_data.h"
#include "systemgame/sys_result_info.h"

class statistic_data;
class system_play_cheton;

// Statistic bets: S-EC(H/2) places the two simple chances hit most often so
// far, S-DZ(L/1) the dozen hit least often. The family's bets are ranked by
// the statistics store's frequency data (more hits, then the smaller gap,
// then the smaller index) and lists only bets of the current table form;
// H takes from the front of that ranking, L from its back (the very last
// first). Each bet goes through the chip placer at the current units.
//
// The family and the direction letter are compared without regard to case.
// The command line owns one and builds a new one on every restart.
class system_play_statistic : public QObject
{
    Q_OBJECT

public:
    explicit system_play_statistic(QObject *parent = nullptr);

    void set_cheton(system_play_cheton *cheton);
    void set_data_source(statistic_data *store);
    // `term` as compiled (S-EC(H/2)).
    // The status afterwards is that of the last placement; a count of 0 or a
    // family without records places nothing and leaves the record alone.
    // Status 4 for a family that is not in the table.
    void evaluate_term(sys_result_info &result, const QString &term);

    // The records of the last term, in ranked order.
    const QList<frequency_record> &last_ranking() const { return ranking; }

private:
    struct family_entry
    {
        const char *family;
        int category;
    };

    QList<frequency_record> ranking;
    QList<family_entry> families;
    system_play_cheton *placement = nullptr;
    [[maybe_unused]] statistic_data *statistics = nullptr;   // read through the frequency source
    statistic_frequency_data frequency_source;
};

#endif // SYSTEM_PLAY_STATISTIC_H
