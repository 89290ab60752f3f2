#ifndef PROCESSES_AT_ONCE_H
#define PROCESSES_AT_ONCE_H

#include <functional>

namespace corvane_test {

// Forks `count` processes; process i runs `prepare(i)`, waits until every
// one has done so, then runs `step(i)` and ends with its result, as
// several instances of the program that act at the same moment. True when
// each step returned true.
bool at_once(int count, const std::function<bool(int)> &step, const std::function<void(int)> &prepare = {});

} // namespace corvane_test

#endif // PROCESSES_AT_ONCE_H
