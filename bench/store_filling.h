#ifndef STORE_FILLING_H
#define STORE_FILLING_H

class statistic_data;

namespace bench {

// Feeds `coups` random numbers 0 to 36 (seeded) to the store as the history
// replay does, in blocks of 1000, and checks that it counted them all.
void fill_store(statistic_data &store, int coups, unsigned seed);

} // namespace bench

#endif // STORE_FILLING_H
