#include <QDir>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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
