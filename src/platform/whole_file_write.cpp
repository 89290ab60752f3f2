#include "platform/whole_file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_files.h"
#endif

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/regular_file_internal.h"
#include "platform/whole_file_write_internal.h"

namespace text_file {

#ifdef Q_OS_UNIX
namespace {

// A name beside `final` that is free now, for a file made there with O_EXCL
// or linked there.
QByteArray name_beside(const QByteArray &final)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = final + unfinished_mark + "XXXXXX";
    const quint64 random = QRandomGenerator::global()->generate64();
    for (int i = 0; i < 6; ++i)
        name[name.size() - 6 + i] = letters[(random >> (6 * i)) % 62];
    return name;
}

} // namespace

bool write_all(int fd, const QByteArray &bytes)
{
    return move_all(bytes.size(), [&](qint64 done) {
        return ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
    });
}

bool replace_whole(const QString &path, const std::function<bool(int)> &write, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // With the system's calls, as the toolkit's save file did it but without
    // its dozen further looks at the file (a tenth of writing a year file):
    // the bytes go to an unnamed file in the target's folder, which gets the
    // target's permissions, is synced, named and renamed over the target. A
    // link is followed, so the link stays and its target is replaced.
    const QByteArray name = QFile::encodeName(path);
    struct stat found;
    bool exists = false;
    QByteArray final = name;
    if (::lstat(name.constData(), &found) == 0) {
        exists = true;
        if (S_ISLNK(found.st_mode)) {
            exists = ::stat(name.constData(), &found) == 0;
            // The last link of the chain, up to the toolkit's depth.
            QFileInfo link(path);
            int depth = 128;
            while (--depth && link.isSymLink())
                link.setFile(link.symLinkTarget());
            if (depth > 0)
                final = QFile::encodeName(link.filePath());
        }
    }
    if (exists && !S_ISREG(found.st_mode))
        return fail(not_regular_text());
    if (exists && ::access(name.constData(), W_OK) != 0)
        return fail(system_reason(QSaveFile::tr("Existing file %1 is not writable").arg(path)));
    // The target's permissions, those the writer has on it included (the
    // toolkit adds them to the owner's); until then nobody else's.
    mode_t mode = 0666;
    if (exists) {
        mode = (found.st_mode & 0777) | S_IWUSR;
        if (!(mode & S_IRUSR) && ::access(name.constData(), R_OK) == 0)
            mode |= S_IRUSR;
        if (!(mode & S_IXUSR) && (mode & 0111) && ::access(name.constData(), X_OK) == 0)
            mode |= S_IXUSR;
    }
    const int slash = final.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : final.left(slash);

    // Unnamed until it is whole, so that nothing is left beside the target
    // by a failed write or a crash; named at once where the system cannot.
    // An unnamed file is named through its entry in /proc.
    const bool unnamed_files = descriptor_files::named_in_proc();
    QByteArray temporary;
    int fd = -1;
    if (unnamed_files)
        fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, exists ? 0600 : 0666);
    else
        errno = EOPNOTSUPP;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int tries = 0; fd < 0 && tries < 100; ++tries) {
            temporary = name_beside(final);
            fd = ::open(temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, exists ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0)
        return fail(errno_reason());
    const auto drop = [&](const QString &reason) {
        ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return fail(reason);
    };
    if (exists && ::fchmod(fd, mode) != 0)
        return drop(errno_reason());
    if (!write(fd))
        return drop(errno_reason());
    // Not every file system syncs; what it cannot is no failure.
    ::fdatasync(fd);
    if (temporary.isEmpty()) {
        const QByteArray own = descriptor_files::name_in_proc(fd);
        // A new file takes its name at once; an existing one is replaced by
        // a rename, and the name beside it is taken only for that moment.
        bool named = !exists && ::linkat(AT_FDCWD, own.constData(), AT_FDCWD, final.constData(), AT_SYMLINK_FOLLOW) == 0;
        if (!named && (exists || errno == EEXIST)) {
            for (int tries = 0; !named && tries < 100; ++tries) {
                temporary = name_beside(final);
                named = ::linkat(AT_FDCWD, own.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0;
                if (!named && errno != EEXIST)
                    break;
            }
        }
        if (!named) {
            temporary.clear();
            return drop(errno_reason());
        }
    }
    if (::close(fd) != 0) {
        const QString reason = errno_reason();
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return fail(reason);
    }
    if (!temporary.isEmpty() && ::rename(temporary.constData(), final.constData()) != 0) {
        const QString reason = errno_reason();
        ::unlink(temporary.constData());
        return fail(reason);
    }
    return true;
}
#endif

bool unfinished_beside(const QString &path, const QString &name)
{
    static const QRegularExpression random_end(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString start = QFileInfo(path).fileName() + QLatin1String(unfinished_mark);
    return name.startsWith(start) && random_end.match(name.mid(start.size())).hasMatch();
}

void remove_unfinished(const QString &folder, const std::function<bool(const QString &name)> &ours)
{
    const QDir dir(folder);
    const auto unfinished = [&] {
        QStringList names;
        for (const QString &name : dir.entryList({QLatin1Char('*') + QLatin1String(unfinished_mark) + QLatin1Char('*')},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
            const QString file = name.left(name.lastIndexOf(QLatin1String(unfinished_mark)));
            if (ours(file) && unfinished_beside(file, name))
                names.append(name);
        }
        return names;
    };
    // Mostly there is none, and no lock is waited for.
    if (unfinished().isEmpty())
        return;
    const folder_lock lock(dir.absolutePath());
    if (!lock.held())
        return;
    for (const QString &name : unfinished())
        QFile::remove(dir.absoluteFilePath(name));
}

bool may_write(const QString &path)
{
#ifdef Q_OS_UNIX
    // By the effective user, who makes the writes, not the real one that
    // access() and the toolkit's look at a file go by.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

bool save_whole(const QString &path, const QByteArray &bytes, QString *error)
{
#ifdef Q_OS_UNIX
    return replace_whole(path, [&bytes](int fd) { return write_all(fd, bytes); }, error);
#else
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(not_regular_text());
    // Unbuffered, with every write checked: a buffered save file flushes its
    // last bytes only when it is committed and then commits a file cut short
    // when they do not fit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(system_reason(file.errorString()));
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = system_reason(file.errorString());
            file.cancelWriting();
            file.commit();
            return fail(reason);
        }
        done += written;
    }
    if (!file.commit())
        return fail(system_reason(file.errorString()));
    return true;
#endif
}

bool flush_to_disk(QFile &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    if (file.handle() >= 0)
        ::fdatasync(file.handle());
#endif
    return true;
}

} // namespace text_file
