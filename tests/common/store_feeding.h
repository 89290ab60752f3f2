#ifndef STORE_FEEDING_H
#define STORE_FEEDING_H

#include <QList>

class statistic_data;

namespace corvane_test {

// 5, 20, 20, 0, 32, 15, hand change, 15: a small French permanence whose
// counts are worked out by hand in the statistics store's test.
extern const QList<int> hand_worked_permanence;

// Feeds the entries (0 to 36, 37 for "00", 99 for a hand change) to the store
// in the calling thread as the coup cycle does: each as a throw width and,
// unless a hand change, as a coup, on the table form number_collection is set to.
void feed_store(statistic_data &store, const QList<int> &entries);

// `coups` numbers of the table form (0 French, 1 American) in a fixed,
// scattered order in which every number comes up, the double zero too.
QList<int> scattered_permanence(int coups, int form);

// The table form (0 French, 1 American) for the settings and the number tables.
void set_table_form(int form);

} // namespace corvane_test

#endif // STORE_FEEDING_H
