#ifndef COUNTED_LOCK_WAIT_H
#define COUNTED_LOCK_WAIT_H

#include <sys/file.h>

#include "platform/file_lock.h"

namespace corvane_test {

// The clock every lock wait goes by while the object lives, moved on by
// each pause instead of spending the time: a wait of seconds ends at once,
// and now_ms() tells how long it was. At `release_at` it lets go of the
// lock the descriptor `holder` holds.
class counted_lock_wait : public text_file::lock_wait_clock
{
public:
    counted_lock_wait() { text_file::set_lock_wait_clock(this); }
    ~counted_lock_wait() override { text_file::set_lock_wait_clock(nullptr); }
    counted_lock_wait(const counted_lock_wait &) = delete;
    counted_lock_wait &operator=(const counted_lock_wait &) = delete;

    qint64 now_ms() const override { return m_now; }
    void pause(int ms) override
    {
        m_now += ms;
        if (release_at >= 0 && m_now >= release_at && holder >= 0)
            ::flock(holder, LOCK_UN);
    }

    qint64 release_at = -1;
    int holder = -1;

private:
    qint64 m_now = 0;
};

} // namespace corvane_test

#endif // COUNTED_LOCK_WAIT_H
