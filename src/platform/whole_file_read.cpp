#include "platform/whole_file_read.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/regular_file_internal.h"
#include "platform/text_decoding.h"

namespace text_file {

bool read_all(const QString &path, QString *text, QString *error, qint64 limit, refusal *why)
{
    QByteArray bytes;
    if (!read_bytes(path, &bytes, error, limit, why))
        return false;
    *text = decode(bytes);
    return true;
}

namespace {

// A file's bytes through `read_some`, which gives less than asked only at the
// end and -1 on an error: up to one byte beyond the limit, so that a file
// that grew meanwhile is caught too, and to its end, so that nothing is taken
// for the whole file that is not all of it. `size` is what the file had when
// it was opened; `step` is told of every block. False on an error, or with
// `stopped` set when `step` ended the read.
bool read_to_end(const std::function<qint64(char *, qint64)> &read_some, qint64 size, qint64 limit,
                 const read_step &step, QByteArray *read, bool *stopped)
{
    // A step after every block: often enough for a progress bar, even from a slow disk.
    constexpr qint64 block = 1024 * 1024;
    read->resize(int(qMin(size, limit) + 1));
    qint64 done = 0;
    for (;;) {
        if (done == read->size()) {
            if (done > limit)
                break;
            read->resize(int(qMin(done + small_block, limit + 1)));
        }
        const qint64 want = qMin(block, read->size() - done);
        const qint64 got = read_some(read->data() + done, want);
        if (got < 0)
            return false;
        done += got;
        if (got > 0 && step && !step(done, size)) {
            *stopped = true;
            return false;
        }
        if (got < want)
            break;
    }
    read->resize(int(done));
    return true;
}

} // namespace

bool read_bytes(const QString &path, QByteArray *bytes, QString *error, qint64 limit, refusal *why,
                const read_step &step)
{
    QByteArray read;
    bool stopped = false;
#ifdef Q_OS_UNIX
    // With the system's calls: a file object of the toolkit looks at the
    // file twice more and sets aside its own state, for one read.
    if (system_file(path)) {
        qint64 size = 0;
        const int fd = open_descriptor(path, limit, error, why, &size);
        if (fd < 0)
            return false;
        const bool whole = read_to_end([fd](char *data, qint64 want) { return read_fully(fd, data, want); }, size,
                                       limit, step, &read, &stopped);
        const QString reason =
            whole || stopped ? QString() : errno_reason();
        ::close(fd);
        if (stopped)
            return refuse(refusal::none, QString(), error, why);
        if (!whole)
            return refuse(refusal::cannot_open, reason, error, why);
        if (read.size() > limit)
            return refuse(refusal::too_large, too_large_text(limit), error, why);
        *bytes = read;
        return true;
    }
#endif
    QFile file(path);
    if (!open_regular(file, limit, error, why))
        return false;
    // A regular file gives less than asked only at its end (the toolkit
    // reads on until the system gives nothing).
    const bool whole = read_to_end([&file](char *data, qint64 want) { return file.read(data, want); }, file.size(),
                                   limit, step, &read, &stopped);
    if (stopped)
        return refuse(refusal::none, QString(), error, why);
    if (!whole || file.error() != QFileDevice::NoError)
        return refuse(refusal::cannot_open, system_reason(file.errorString()), error, why);
    if (read.size() > limit)
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    *bytes = read;
    return true;
}

} // namespace text_file
