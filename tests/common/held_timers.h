#ifndef HELD_TIMERS_H
#define HELD_TIMERS_H

#include <QList>
#include <QObject>

class QTimer;

// Timers that time out only when the test says so. The timer events of the
// held timers are swallowed, however long the test's steps take (on a busy
// machine one mouse press may outlast an interval), and fire() does what
// one timeout does. The hold ends with this object.
class held_timers : public QObject
{
public:
    // Holds every timer that is `object` or lies below it.
    void hold(QObject *object);
    // The held timers that are running.
    QList<QTimer *> running() const;
    // One timeout of a running timer; false (and nothing done) when it is stopped.
    static bool fire(QTimer *timer);
    // One timeout of each running timer that is `object` or lies below it,
    // held or not: whatever such a timer still has to do, it does now.
    static void fire_running(QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QList<QTimer *> timers_of(QObject *object);

    QList<QTimer *> m_timers;
};

#endif // HELD_TIMERS_H
