#ifndef FREQUENCY_RECORD_H
#define FREQUENCY_RECORD_H

#include <QList>
#include <QMetaType>

#include <algorithm>

// One bet of a family with its hits and the coups since it last won.
struct frequency_record
{
    int index = 0;   // the bet's number inside its family
    int hits = 0;
    int gap = 0;

    // The ranking of bets, numbers and statistic bets alike: more hits first,
    // then the smaller gap, then the smaller index. A total order, so equal
    // counts never leave a list in an order that depends on the sort.
    static bool ranks_before(const frequency_record &a, const frequency_record &b)
    {
        if (a.hits != b.hits)
            return a.hits > b.hits;
        if (a.gap != b.gap)
            return a.gap < b.gap;
        return a.index < b.index;
    }

    template<typename Iterator>
    static void rank(Iterator first, Iterator last)
    {
        std::sort(first, last, &frequency_record::ranks_before);
    }
};
Q_DECLARE_TYPEINFO(frequency_record, Q_PRIMITIVE_TYPE);

inline bool operator==(const frequency_record &a, const frequency_record &b)
{
    return a.index == b.index && a.hits == b.hits && a.gap == b.gap;
}

#endif // FREQUENCY_RECORD_H
