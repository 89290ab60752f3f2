#ifndef STATISTIC_FREQUENCY_DATA_H
#define STATISTIC_FREQUENCY_DATA_H

#include <QList>
#include <QObject>

#include "statistics/frequency_record.h"

class setting;
class statistic_data;

// The hits and gaps of one bet family from the statistics store as records,
// ranked by frequency_record::ranks_before. Only the bets of the current
// table form are listed, each with its own index, so that no ranking offers
// a bet the table cannot pay.
//
// Types: 0 plein (0..36, 37 for "00"), 1 cheval, 2 carré, 3 transversale
// pleine, 4 transversale simple, 6 simple chance, 7 final (0..9), 9 to 11
// neighbours one, two and three each side (by number), 12 dozen, 13 column.
// Any other type lists nothing.
class statistic_frequency_data : public QObject
{
    Q_OBJECT

public:
    explicit statistic_frequency_data(QObject *parent = nullptr);

    void set_source(statistic_data *store);
    // Appends the records of the family to `out` and ranks `out`.
    void calculate_frequency(int type, QList<frequency_record> &out);

private:
    // Appends {index, hits, gap} for every position of the counts from
    // `first` on, the indices counting on from `first_index`, leaving out
    // the position `skip`.
    void append_records(QList<frequency_record> &out, int first, int count, int first_index, int skip = -1) const;

    setting *settings;
    statistic_data *source = nullptr;
    QList<int> hit_counts;
    QList<int> gap_counts;
};

#endif // STATISTIC_FREQUENCY_DATA_H
