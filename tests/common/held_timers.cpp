/*
 * Holds timers by making this object their event filter, which swallows their timer events. fire()
 * hands a timer event straight to the timer's event(), which no filter sees. The held list drops
 * timers as they are destroyed.
 */
#include "common/held_timers.h"

#include <QTimer>
#include <QTimerEvent>

QList<QTimer *> held_timers::timers_of(QObject *object)
{
    QList<QTimer *> timers = object->findChildren<QTimer *>();
    if (auto *timer = qobject_cast<QTimer *>(object))
        timers.prepend(timer);
    return timers;
}

void held_timers::hold(QObject *object)
{
    for (QTimer *timer : timers_of(object)) {
        timer->installEventFilter(this);
        // A timer deleted before the hold ends leaves the list.
        connect(timer, &QObject::destroyed, this, [this, timer] { m_timers.removeOne(timer); });
        m_timers << timer;
    }
}

QList<QTimer *> held_timers::running() const
{
    QList<QTimer *> timers;
    for (QTimer *timer : m_timers)
        if (timer->isActive())
            timers << timer;
    return timers;
}

bool held_timers::fire(QTimer *timer)
{
    if (!timer->isActive())
        return false;
    // Straight to the timer, past the hold.
    QTimerEvent event(timer->timerId());
    // The call goes through QObject, where event() is public, and the timer's own id makes the
    // timer take the event as its timeout.
    static_cast<QObject *>(timer)->event(&event);
    return true;
}

void held_timers::fire_running(QObject *object)
{
    for (QTimer *timer : timers_of(object))
        fire(timer);
}

bool held_timers::eventFilter(QObject *, QEvent *event)
{
    // Only timer events are swallowed; every other event still reaches the timer.
    return event->type() == QEvent::Timer;
}
