#ifndef WHOLE_FILE_WRITE_INTERNAL_H
#define WHOLE_FILE_WRITE_INTERNAL_H

#include <QString>

#include <cerrno>
#include <functional>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace text_file {

#ifdef Q_OS_UNIX
// Calls `step` with the bytes done so far until they are `size`; a step
// is one read or write of the system and returns what it gives. False with
// errno set: EIO where a step moves nothing (a file cut short meanwhile).
template <typename Step>
bool move_all(qint64 size, Step step)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t moved = step(done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            if (moved == 0)
                errno = EIO;
            return false;
        }
        done += moved;
    }
    return true;
}

// Puts a file whose bytes `write` writes (false with errno set) in the place
// of `path`, whole or not at all.
bool replace_whole(const QString &path, const std::function<bool(int)> &write, QString *error);
#endif

} // namespace text_file

#endif // WHOLE_FILE_WRITE_INTERNAL_H
