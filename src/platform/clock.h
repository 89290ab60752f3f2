#ifndef CORVANE_CLOCK_H
#define CORVANE_CLOCK_H

#include <QDate>
#include <QDateTime>

// The one source of "now" for the program. Tests fix it so that dates in
// file names, headers and history selections are repeatable.
namespace corvane_clock {

QDateTime now();
QDate today();

void set_fixed(const QDateTime &fixed);   // an invalid QDateTime returns to the real clock

} // namespace corvane_clock

#endif // CORVANE_CLOCK_H
