#include "store_filling.h"

#include <QVector>

#include <random>

#include "statistics/statistic_data.h"

namespace bench {

void fill_store(statistic_data &store, int coups, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(0, 36);
    QVector<int> block;
    for (int coup = 0; coup < coups; ++coup) {
        block.append(number(random));
        if (block.size() == 1000 || coup == coups - 1) {
            store.addHistoryBlockToStat(block, coup == coups - 1);
            block.clear();
        }
    }
    if (store.get_coup_count() != coups)
        qFatal("the store counted wrong");
}

} // namespace bench
