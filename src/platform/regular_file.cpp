/*
 * Opens files for reading or appending so that only a regular file, or a link to one, is ever read
 * or written. On Unix the name is looked at with stat, opened without waiting, and what was opened
 * is checked again with fstat; only then are reads or writes set to wait again and the descriptor
 * handed to the QFile with AutoCloseHandle. Resource paths starting with ':' and other systems
 * take QFileInfo checks instead. Every refusal goes through refuse(), and reason texts are built
 * through translate at the moment they are needed, so they follow the language installed then.
 */
#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_files.h"
#endif

#include "platform/regular_file_internal.h"

namespace text_file {

QString not_regular_text()
{
    return QCoreApplication::translate("text_file", "Keine gewöhnliche Datei");
}

// From 1 MiB up the limit is shown in whole MiB, rounded down (5 MiB plus one byte shows 5); below
// that in whole KiB with a floor of 1, so a limit of 500 bytes shows 1 KiB.
QString too_large_text(qint64 limit)
{
    if (limit >= 1024 * 1024)
        return QCoreApplication::translate("text_file", "Die Datei ist größer als %1 MiB").arg(limit / (1024 * 1024));
    return QCoreApplication::translate("text_file", "Die Datei ist größer als %1 KiB").arg(qMax<qint64>(limit / 1024, 1));
}

// Always false, so a caller can return it directly; either output may be null and is then left
// out.
bool refuse(refusal kind, const QString &reason, QString *error, refusal *why)
{
    if (error)
        *error = reason;
    if (why)
        *why = kind;
    return false;
}

QString system_reason(const QString &reason)
{
    return QCoreApplication::translate("text_file", "Meldung des Systems: %1").arg(reason);
}

#ifdef Q_OS_UNIX
QString errno_reason()
{
    return system_reason(QString::fromLocal8Bit(std::strerror(errno)));
}

bool system_file(const QString &path)
{
    return !path.startsWith(QLatin1Char(':'));
}

int open_descriptor(const QString &path, qint64 limit, QString *error, refusal *why, qint64 *size)
{
    // Reset first, so that a descriptor returned leaves the kind none.
    if (why)
        *why = refusal::none;
    const QByteArray name = QFile::encodeName(path);
    struct stat found;
    // A failing stat (nothing at the name, say) refuses nothing here: the open below fails and
    // gives the system's own reason. stat follows links, so a link to a regular file passes.
    if (::stat(name.constData(), &found) == 0) {
        if (!S_ISREG(found.st_mode)) {
            refuse(refusal::not_regular, not_regular_text(), error, why);
            return -1;
        }
        if (found.st_size > limit) {
            refuse(refusal::too_large, too_large_text(limit), error, why);
            return -1;
        }
    }
    // O_NONBLOCK keeps the open from waiting on a named pipe put at the name after the stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refuse(refusal::cannot_open, errno_reason(), error, why);
        return -1;
    }
    struct stat status;
    // The check is repeated on what was opened, and the size with it, since the file may have been
    // swapped or have grown since the stat.
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular || status.st_size > limit) {
        ::close(fd);
        if (regular)
            refuse(refusal::too_large, too_large_text(limit), error, why);
        else
            refuse(refusal::not_regular, not_regular_text(), error, why);
        return -1;
    }
    // Reads wait again: only the status flags change (of those the file was
    // opened with, only "no waiting" is one).
    if (::fcntl(fd, F_SETFL, 0) == -1) {
        const QString reason = errno_reason();
        ::close(fd);
        refuse(refusal::cannot_open, reason, error, why);
        return -1;
    }
    *size = status.st_size;
    return fd;
}

qint64 read_fully(int fd, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // A short read is read on; EINTR is tried again; an error returns -1 and drops what was
        // read; zero ends the loop early.
        const ssize_t got = ::read(fd, data + done, std::size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}
#endif

bool open_regular(QFile &file, qint64 limit, QString *error, refusal *why, bool buffered)
{
    if (why)
        *why = refusal::none;
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    if (system_file(path)) {
        qint64 size = 0;
        // open_descriptor has already filled error and why when it refuses.
        const int fd = open_descriptor(path, limit, error, why, &size);
        if (fd < 0)
            return false;
        const QIODevice::OpenMode mode = buffered ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Unbuffered;
        if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            // The reason is taken before close, which could change errno.
            const QString reason = errno_reason();
            ::close(fd);
            return refuse(refusal::cannot_open, reason, error, why);
        }
        return true;
    }
#endif
    // A name with nothing at it passes these checks and fails at the open, with the toolkit's
    // reason.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return refuse(refusal::not_regular, not_regular_text(), error, why);
    if (info.isFile() && info.size() > limit)
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(refusal::cannot_open, system_reason(file.errorString()), error, why);
    // Looked at again once open, since the file may have grown after the look through QFileInfo.
    if (file.size() > limit) {
        file.close();
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    }
    return true;
}

#ifdef Q_OS_UNIX
int open_append_descriptor(const QByteArray &name, int access, bool *made, refusal *kind, QString *reason)
{
    const auto fail = [&](refusal why, const QString &text) {
        *kind = why;
        *reason = text;
        return -1;
    };
    *made = false;
    // An empty name is given ENOENT, so its reason reads like that of a missing file.
    if (name.isEmpty()) {
        errno = ENOENT;
        return fail(refusal::cannot_open, errno_reason());
    }
    // No waiting at the open: a pipe swapped in is refused below.
    const int flags = access | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(name.constData(), flags);
    // The first open does not create; only ENOENT leads to the create with O_EXCL.
    if (fd < 0 && errno == ENOENT) {
        // Made only where nothing stands: O_EXCL does not follow a link.
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        *made = fd >= 0;
        if (fd < 0 && errno == EEXIST) {
            // Made by someone else meanwhile, or a link to no file.
            fd = ::open(name.constData(), flags);
            if (fd < 0 && errno == ENOENT)
                return fail(refusal::none, QString());
        }
    }
    // A pipe without a reader, a socket, a folder.
    if (fd < 0 && (errno == ENXIO || errno == EISDIR))
        return fail(refusal::not_regular, not_regular_text());
    if (fd < 0)
        return fail(refusal::cannot_open, errno_reason());
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(refusal::not_regular, not_regular_text());
    }
    // Writes wait again.
    if (::fcntl(fd, F_SETFL, O_APPEND) == -1) {
        const QString text = errno_reason();
        ::close(fd);
        return fail(refusal::cannot_open, text);
    }
    return fd;
}
#endif

bool open_append(QFile &file, QString *error, bool *made)
{
    if (made)
        *made = false;
    const QString path = file.fileName();
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
#ifdef Q_OS_UNIX
    bool created = false;
    refusal kind = refusal::none;
    QString reason;
    const int fd = open_append_descriptor(QFile::encodeName(path), O_WRONLY, &created, &kind, &reason);
    if (fd < 0)
        return fail(kind == refusal::none ? not_regular_text() : reason);
    // made is set only once the QFile holds the descriptor; on failure it stays false.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(system_reason(file.errorString()));
    }
    if (made)
        *made = created;
    return true;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(not_regular_text());
    // Judged before the open, by whether anything stood at the name.
    const bool created = !info.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return fail(system_reason(file.errorString()));
    if (made)
        *made = created;
    return true;
#endif
}

QString refusal_reason(refusal why, qint64 limit)
{
    // cannot_open, no_room and none keep no text of their own and give an empty one.
    if (why == refusal::not_regular)
        return not_regular_text();
    if (why == refusal::too_large)
        return too_large_text(limit);
    return QString();
}

QString open_file_name(const QFile &file, const QString &name)
{
#ifdef Q_OS_UNIX
    // A negative handle: the file is not open, or is a resource file.
    if (file.handle() < 0)
        return QString();
    if (descriptor_files::named_in_proc())
        return QString::fromLatin1(descriptor_files::name_in_proc(file.handle()));
    struct stat opened;
    struct stat named;
    // Without /proc, name counts only while its device and inode still match those of the open
    // descriptor.
    const bool same = ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(name).constData(), &named) == 0
                      && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    return same ? name : QString();
#else
    // Elsewhere the name is given whenever the file is open, with no check of what it leads to
    // now.
    return file.isOpen() ? name : QString();
#endif
}

} // namespace text_file
