#ifndef ENGINE_CONDITIONS_H
#define ENGINE_CONDITIONS_H

#include <QList>
#include <QString>

#include "systemgame/sys_result_info.h"

namespace corvane_test {

// Sets the table form (settings and number tables) and makes the
// process-wide permanence exactly `throws`, given in throw order (oldest
// first; 37 is 00, 99 a hand change), as the conditions of a system game
// read it.
void set_permanence(const QList<int> &throws, int table_form = 0);

// "status/condition" (condition 1 or 0), and "¦message¦token" when the
// status is not 2: what a condition left in the record.
QString render_condition(const sys_result_info &result);

} // namespace corvane_test

#endif // ENGINE_CONDITIONS_H
