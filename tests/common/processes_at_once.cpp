#include "common/processes_at_once.h"

#include <QVector>

#include <sys/wait.h>
#include <unistd.h>

namespace corvane_test {

bool at_once(int count, const std::function<bool(int)> &step, const std::function<void(int)> &prepare)
{
    int go[2];
    if (::pipe(go) != 0)
        return false;
    QVector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            if (prepare)
                prepare(i);
            char unused;
            // All go when the pipe is closed.
            const bool started = ::read(go[0], &unused, 1) == 0;
            ::_exit(started && step(i) ? 0 : 1);
        }
        children.append(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool all = true;
    for (const pid_t child : qAsConst(children)) {
        int status = 0;
        all = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
    }
    return all;
}

} // namespace corvane_test
