#ifndef BET_COVERAGE_H
#define BET_COVERAGE_H

#include <QSet>

// The numbers each bet position covers, written out from the layout rules
// independently of the program's own tables, so tests can check those
// against it. Numbers 0 to 36, 37 for 00.
namespace bet_coverage {

// Union of both table forms (CA01 includes 00), for codes PL00 to DZ03;
// empty for every other code.
QSet<int> covered(int jeton);

// Only the numbers of the given table form (0 French: no 00).
QSet<int> covered_on(int jeton, int table_form);

bool is_red(int number);

} // namespace bet_coverage

#endif // BET_COVERAGE_H
