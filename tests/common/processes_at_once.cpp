/*
 * Runs count forked children that meet over two pipes: each reports on ready once prepared, and
 * all of them wait for end of file on go, which comes only when the parent closes its write end.
 */
#include "common/processes_at_once.h"

#include <QVector>

#include <sys/wait.h>
#include <unistd.h>

namespace corvane_test {

bool at_once(int count, const std::function<bool(int)> &step, const std::function<void(int)> &prepare)
{
    int go[2];
    int ready[2];
    if (::pipe(go) != 0)
        return false;
    if (::pipe(ready) != 0) {
        ::close(go[0]);
        ::close(go[1]);
        return false;
    }
    QVector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            ::close(ready[0]);
            if (prepare)
                prepare(i);
            const char done = 1;
            // A child runs step only when it both reported ready and saw end of file on go, not a
            // byte.
            const bool told = ::write(ready[1], &done, 1) == 1;
            ::close(ready[1]);
            char unused;
            // All go when the pipe is closed.
            const bool started = ::read(go[0], &unused, 1) == 0;
            ::_exit(told && started && step(i) ? 0 : 1);
        }
        children.append(child);
    }
    ::close(go[0]);
    ::close(ready[1]);
    // Every one is prepared before any goes.
    char done;
    // Stops early when read returns 0, which happens once every child has ended without reporting,
    // because the parent has closed its own write end of ready.
    for (int i = 0; i < children.size() && ::read(ready[0], &done, 1) == 1; ++i) {
    }
    ::close(ready[0]);
    ::close(go[1]);
    bool all = true;
    for (const pid_t child : qAsConst(children)) {
        int status = 0;
        // all is checked last so that waitpid still runs for every child after one has failed.
        all = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
    }
    return all;
}

} // namespace corvane_test
