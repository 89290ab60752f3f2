/*
 * Lets processes take turns at a folder by flock on a descriptor of the folder. lock_exclusive
 * polls the lock against a clock held by pointer in a function-local static; it is the steady
 * clock unless set_lock_wait_clock puts another in its place. folder_lock counts holders per
 * folder in a process-wide table keyed by device and inode. A nested lock in one process therefore
 * shares the first descriptor, and only the last holder's destructor closes it, which lets the
 * lock go.
 */
#include "platform/file_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace text_file {

namespace {

class steady_wait_clock final : public lock_wait_clock
{
public:
    // The timer starts with the first use of steady_clock(), and now_ms counts from then.
    steady_wait_clock() { m_since.start(); }
    qint64 now_ms() const override { return m_since.elapsed(); }
    void pause(int ms) override { QThread::msleep(ulong(ms)); }

private:
    QElapsedTimer m_since;
};

steady_wait_clock &steady_clock()
{
    static steady_wait_clock clock;
    return clock;
}

lock_wait_clock *&wait_clock()
{
    static lock_wait_clock *clock = &steady_clock();
    return clock;
}

} // namespace

void set_lock_wait_clock(lock_wait_clock *clock)
{
    wait_clock() = clock ? clock : &steady_clock();
}

#ifdef Q_OS_UNIX
bool lock_exclusive(int fd, int wait_ms)
{
    // Polled: a blocking wait for the lock cannot be given a limit.
    lock_wait_clock &clock = *wait_clock();
    // The deadline is taken once: with now 200 and wait_ms 1500, tries go on every 5 ms until
    // now_ms reaches 1700.
    const qint64 end = clock.now_ms() + wait_ms;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // A signal cut the call short; it is tried again at once, without a pause.
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;   // no locks here: each appends all the same
        if (clock.now_ms() >= end)
            return false;
        clock.pause(5);
    }
}
#endif

QString lock_held_text(int waited_ms)
{
    // Seconds with three significant digits: 1500 ms reads as 1.5.
    return QCoreApplication::translate("text_file",
                                       "Ein anderes Programm (etwa eine zweite Corvane-Instanz) schreibt gerade "
                                       "dorthin und hält die Sperre länger als %1 Sekunden.")
        .arg(QLocale().toString(waited_ms / 1000.0, 'g', 3));
}

namespace {

struct held_folder
{
    // The descriptor that holds the lock; holders counts the folder_lock objects sharing it.
    int fd = -1;
    int holders = 0;
};

// The folders this process holds, by device and inode: a second descriptor
// of a folder locked already would wait for its own process.
QHash<QByteArray, held_folder> &held_folders()
{
    static QHash<QByteArray, held_folder> folders;
    return folders;
}

} // namespace

folder_lock::folder_lock(const QString &folder, int wait_ms)
{
#ifdef Q_OS_UNIX
    // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this one starts.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        if (fd >= 0)
            ::close(fd);
        // Held without a lock; m_key stays empty, so the destructor does nothing.
        m_held = true;
        return;
    }
    // For st_dev 2049 and st_ino 131073 the key is "2049:131073".
    QByteArray key = QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino));
    held_folder &entry = held_folders()[key];
    // operator[] has inserted a zero entry if there was none. A later holder closes its own
    // descriptor, since a flock on it would wait for this process's own lock.
    if (entry.holders > 0) {
        ::close(fd);
    } else if (lock_exclusive(fd, wait_ms)) {
        entry.fd = fd;
    } else {
        ::close(fd);
        // Removes the entry operator[] inserted; m_held stays false.
        held_folders().remove(key);
        return;
    }
    ++entry.holders;
    m_key = key;
#else
    Q_UNUSED(folder)
    Q_UNUSED(wait_ms)
#endif
    m_held = true;
}

folder_lock::~folder_lock()
{
#ifdef Q_OS_UNIX
    if (m_key.isEmpty())
        return;
    held_folder &entry = held_folders()[m_key];
    // Only the last holder closes the descriptor, which lets the lock go.
    if (--entry.holders == 0) {
        ::close(entry.fd);
        held_folders().remove(m_key);
    }
#endif
}

} // namespace text_file
