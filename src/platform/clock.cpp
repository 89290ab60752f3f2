/*
 * Returns the fixed time when one is set, otherwise the system clock; one mutex guards the fixed
 * value across threads.
 */
#include "platform/clock.h"

#include <QMutex>

namespace {
QMutex clock_mutex;
QDateTime fixed_now;
}

namespace corvane_clock {

QDateTime now()
{
    QMutexLocker lock(&clock_mutex);
    return fixed_now.isValid() ? fixed_now : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void set_fixed(const QDateTime &fixed)
{
    QMutexLocker lock(&clock_mutex);
    fixed_now = fixed;
}

} // namespace corvane_clock
