/*
 * Fills a statistic_data store with seeded random coups for the benchmarks. fill_store hands
 * numbers 0 to 36 to the block slot in chunks and marks the last chunk as final.
 * fill_player_series plays random stakes and even-chance payouts for every player through the
 * player slots, carrying on from each player's stored credit.
 */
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
        // A block goes out at 1000 entries or at the last coup. For example, 2500 coups give
        // blocks of 1000, 1000 and 500, and only the last is passed as final.
        if (block.size() == 1000 || coup == coups - 1) {
            store.addHistoryBlockToStat(block, coup == coups - 1);
            block.clear();
        }
    }
    if (store.get_coup_count() != coups)
        qFatal("the store counted wrong");
}

void fill_player_series(statistic_data &store, int coups, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> chips(0, 5);
    std::uniform_int_distribution<int> hit(0, 36);
    qlonglong credit[general_player::player_count];
    for (int p = 0; p < general_player::player_count; ++p) {
        const auto player = general_player::player_names(p);
        const player_statistic_info info = store.get_player_statistic(player);
        // A player with coups carries on from the last credit, otherwise from the start credit.
        // Zero there means no start yet, so 1000 is set and recorded.
        credit[p] = info.coups > 0 ? info.last_credit : info.start_credit;
        if (credit[p] == 0) {
            credit[p] = 1000;
            store.addStartCreditToPlayerStat(player, credit[p]);
        }
    }
    for (int coup = 0; coup < coups; ++coup) {
        qlonglong stake[general_player::player_count];
        // Stakes run from 0 to 50 in steps of 10.
        for (qlonglong &s : stake)
            s = 10 * chips(random);
        store.addSeededToPlayerStat(stake[0], stake[1], stake[2], stake[3]);
        for (int p = 0; p < general_player::player_count; ++p) {
            // Hits 0 to 17 (18 of 37) pay double the stake and the rest lose it. A stake of 30
            // moves the credit by +30 or -30.
            const qlonglong payout = hit(random) < 18 ? 2 * stake[p] : 0;
            credit[p] += payout - stake[p];
            store.addScoreToPlayerStat(general_player::player_names(p), payout, credit[p]);
        }
    }
}

} // namespace bench
