#ifndef STORE_FILLING_H
#define STORE_FILLING_H

class statistic_data;

namespace bench {

// Feeds `coups` random numbers 0 to 36 (seeded) to the store as the history
// replay does, in blocks of 1000, and checks that it counted them all.
void fill_store(statistic_data &store, int coups, unsigned seed);

// Feeds `coups` settled coups of all four players through the store's
// player slots (stakes, then each player's payout and credit), as the coup
// cycle does; a start credit of 1000 when a player has none yet.
void fill_player_series(statistic_data &store, int coups, unsigned seed);

} // namespace bench

#endif // STORE_FILLING_H
