#include <QDir>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/counted_lock_wait.h"
#include "common/test_main.h"
#include "platform/file_lock.h"

class tst_file_lock : public QObject
{
    Q_OBJECT

private slots:
    void folder_lock_waits_for_another_process_data()
    {
        QTest::addColumn<bool>("holder_killed");   // else it holds the lock throughout
        QTest::newRow("held throughout") << false;
        QTest::newRow("holder killed") << true;
    }

    // Another process's lock is waited for a bounded time only; the lock
    // of a process that is killed goes with it.
    void folder_lock_waits_for_another_process()
    {
        QFETCH(bool, holder_killed);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const text_file::folder_lock lock(QDir::currentPath());
            const char held = lock.held() ? '1' : '0';
            (void)::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        QCOMPARE(::read(ready[0], &held, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(held, '1');
        if (holder_killed) {
            ::kill(holder, SIGKILL);
            QCOMPARE(::waitpid(holder, nullptr, 0), holder);
        }
        {
            const text_file::folder_lock lock(QDir::currentPath());
            QCOMPARE(lock.held(), holder_killed);
        }
        if (!holder_killed) {
            ::kill(holder, SIGKILL);
            QCOMPARE(::waitpid(holder, nullptr, 0), holder);
        }
    }

    void a_held_lock_is_waited_for_its_bound_data()
    {
        QTest::addColumn<int>("wait_ms");
        QTest::addColumn<int>("release_at");   // -1: held throughout
        QTest::newRow("the bound of every write") << text_file::lock_wait_ms << -1;
        QTest::newRow("the longer wait of the end") << 15000 << -1;
        QTest::newRow("let go within the bound") << text_file::lock_wait_ms << text_file::lock_wait_ms * 2 / 3;
    }

    // A lock held elsewhere is waited for as long as the bound says, by the
    // clock the wait goes by, and taken as soon as it is let go.
    void a_held_lock_is_waited_for_its_bound()
    {
        QFETCH(int, wait_ms);
        QFETCH(int, release_at);
        const QString folder = QDir::currentPath();
        // Another description of the folder: its lock keeps this process's
        // own out as another process's would.
        const int other = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(other >= 0);
        QVERIFY(::flock(other, LOCK_EX | LOCK_NB) == 0);
        bool held = false;
        qint64 waited = 0;
        {
            corvane_test::counted_lock_wait clock;
            clock.holder = other;
            clock.release_at = release_at;
            const text_file::folder_lock lock(folder, wait_ms);
            held = lock.held();
            waited = clock.now_ms();
        }
        ::close(other);
        QCOMPARE(held, release_at >= 0);
        const int until = release_at >= 0 ? release_at : wait_ms;
        QVERIFY2(waited >= until && waited <= until + 10, qPrintable(QString::number(waited)));
    }

    // A folder locked already in this process is locked again at once, and
    // stays locked until the outer holder lets it go.
    void folder_lock_nests_in_one_process()
    {
        const QString folder = QDir::currentPath();
        const int other = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(other >= 0);
        {
            const text_file::folder_lock outer(folder);
            QVERIFY(outer.held());
            {
                const text_file::folder_lock inner(QDir(folder).absolutePath() + QStringLiteral("/."));
                QVERIFY(inner.held());
            }
            QVERIFY(::flock(other, LOCK_EX | LOCK_NB) != 0);
        }
        QVERIFY(::flock(other, LOCK_EX | LOCK_NB) == 0);
        ::close(other);
    }
};

CORVANE_TEST_MAIN(tst_file_lock)
#include "tst_file_lock.moc"
