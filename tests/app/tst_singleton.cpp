/*
 * Checks that eight threads calling Singleton<slow_object>::instance() at the same moment all
 * receive one object, constructed exactly once and already fully built when handed out. Each
 * thread stores the pointer it got and the ready flag it saw. After every thread has been joined,
 * the constructor count must be 1 and every stored record must match.
 */
#include <QAtomicInt>
#include <QThread>
#include <QVector>

#include "app/singleton.h"
#include "common/test_main.h"

namespace {
QAtomicInt constructed;

struct slow_object
{
    slow_object()
    {
        constructed.ref();
        QThread::msleep(50);   // late callers must wait, not see a half-built object
        ready = true;
    }
    bool ready = false;
};
} // namespace

class tst_singleton : public QObject
{
    Q_OBJECT

private slots:
    void one_instance_under_concurrent_first_use()
    {
        QVector<slow_object *> seen(8, nullptr);
        QVector<bool> ready(8, false);
        QVector<QThread *> threads;
        for (int i = 0; i < 8; ++i) {
            threads.append(QThread::create([i, &seen, &ready] {
                seen[i] = Singleton<slow_object>::instance();
                ready[i] = seen[i]->ready;
            }));
        }
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            // wait_limit_ms bounds each join, so a thread stuck inside instance() makes the test
            // fail instead of hanging.
            QVERIFY(t->wait(corvane_test::wait_limit_ms));
            delete t;
        }
        QCOMPARE(constructed.loadAcquire(), 1);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(seen[i], Singleton<slow_object>::instance());
            QVERIFY(ready[i]);
        }
    }
};

CORVANE_TEST_MAIN(tst_singleton)
#include "tst_singleton.moc"
