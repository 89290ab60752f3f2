#ifndef ENGINE_PERMANENCE_H
#define ENGINE_PERMANENCE_H

#include <QList>

namespace corvane_test {

// Sets the table form (settings and number tables) and makes the
// process-wide permanence exactly `throws`, given in throw order (oldest
// first; 37 is 00, 99 a hand change), as the conditions of a system game
// read it.
void set_permanence(const QList<int> &throws, int table_form = 0);

} // namespace corvane_test

#endif // ENGINE_PERMANENCE_H
