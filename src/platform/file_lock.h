#ifndef FILE_LOCK_H
#define FILE_LOCK_H

#include <QByteArray>
#include <QString>

namespace text_file {

// How long a write waits for a lock another process holds, in the window's
// thread: long enough for another instance's append of a long run, short
// enough not to hold the window. Then the write fails for a cause that
// passes by itself.
constexpr int lock_wait_ms = 1500;

// What a wait for a lock goes by: a steady count of milliseconds and a
// pause between two tries. The real one is the system's steady clock; a
// test puts one of its own in its place to count a wait without spending
// it.
class lock_wait_clock
{
public:
    virtual ~lock_wait_clock() = default;
    virtual qint64 now_ms() const = 0;
    virtual void pause(int ms) = 0;
};
// Has every later wait go by `clock` (nullptr: by the real one again).
void set_lock_wait_clock(lock_wait_clock *clock);

#ifdef Q_OS_UNIX
// Takes the exclusive advisory lock of the open file `fd`, waiting at most
// `wait_ms` for another holder. True also where the file system has no
// locks; false when another process holds the lock that long.
bool lock_exclusive(int fd, int wait_ms = lock_wait_ms);
#endif

// Why a write did not wait any longer for a lock, after a wait of
// `waited_ms`: in the language the interface shows now.
QString lock_held_text(int waited_ms = lock_wait_ms);

// Holds the advisory lock of a folder while it lives, so that instances of
// the program take turns at what they change there together (the year
// files and the recovery file). The kernel lets the lock go with the
// process, however it ends. In one process a folder locked already is
// locked again at once: the outer holder lets it go. A folder that cannot be
// opened, or a file system without locks, is held without a lock.
class folder_lock
{
public:
    explicit folder_lock(const QString &folder, int wait_ms = lock_wait_ms);
    ~folder_lock();
    folder_lock(const folder_lock &) = delete;
    folder_lock &operator=(const folder_lock &) = delete;

    // False when another process held the lock beyond the wait.
    bool held() const { return m_held; }

private:
    QByteArray m_key;   // the folder's identity; empty when nothing is held
    bool m_held = false;
};

} // namespace text_file

#endif // FILE_LOCK_H
