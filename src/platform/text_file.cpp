#include "platform/text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_files.h"
#endif

namespace text_file {

namespace {

const char utf8_bom[] = "\xEF\xBB\xBF";

// The code page of a file to append to is told by the last line holding a
// byte beyond ASCII; a longer line (no line anything writes) is judged by
// its last bytes, from the first whole character among them.
constexpr qint64 longest_judged_line = 1 << 20;

// The toolkit reads a buffered file in pieces of this size.
constexpr int small_block = 16 * 1024;

QTextCodec *windows_1252()
{
    static QTextCodec *const cp1252 = [] {
        QTextCodec *codec = QTextCodec::codecForName("windows-1252");
        return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
    }();
    return cp1252;
}

// Windows-1252 from 0x80 to 0x9F, as the toolkit's codec reads it (the five
// bytes the page leaves free read as the control characters of their
// value); the rest of the page is Latin-1. Lines are decoded with this table:
// the codec opened a converter of the system's Unicode library for each line.
const char16_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void append_windows_1252(const char *data, int size, QString *text)
{
    const int at = text->size();
    text->resize(at + size);
    QChar *out = text->data() + at;
    for (int i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? windows_1252_high[b - 0x80] : char16_t(b));
    }
}

QTextCodec *utf8_codec()
{
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    return utf8;
}

// The text of `data` when it is strict UTF-8.
bool strict_utf8(const char *data, int size, QString *text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = utf8_codec()->toUnicode(data, size, &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool is_line_end(char c)
{
    return c == '\n' || c == '\r';
}

// One line without its line end: UTF-8 when it is strict UTF-8, else Windows-1252.
void append_line(const char *data, int size, QString *text)
{
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = uchar(data[i]) < 0x80;
    if (ascii) {
        text->append(QLatin1String(data, size));
        return;
    }
    QString line;
    if (strict_utf8(data, size, &line))
        text->append(line);
    else
        append_windows_1252(data, size, text);
}

// Decodes `size` bytes line by line; line ends are kept as they are.
void append_lines(const char *data, int size, QString *text)
{
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (!is_line_end(data[i]))
            continue;
        append_line(data + start, i - start, text);
        text->append(QLatin1Char(data[i]));
        start = i + 1;
    }
    append_line(data + start, size - start, text);
}

bool is_utf8_continuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// Whether the bytes of a line up to its last byte beyond ASCII are UTF-8:
// what follows that byte is ASCII, so the line is UTF-8 when it is up to
// there, with no character left open. A line whose front was cut off
// (`cut`) is judged from its first whole character.
bool high_line_utf8(const char *line, int size, bool cut)
{
    int skip = 0;
    while (cut && skip < size - 1 && is_utf8_continuation(line[skip]))
        ++skip;
    QString unused;
    return strict_utf8(line + skip, size - skip, &unused);
}

// The length of the next piece of a line of which more than `max_piece`
// bytes remain: `max_piece`, or less so as to end before a UTF-8 sequence
// that would be cut apart, but never empty.
int piece_length(const char *data, int max_piece)
{
    int cut = max_piece;
    for (int back = 0; back < 3 && cut > 1 && is_utf8_continuation(data[cut]); ++back)
        --cut;
    return cut;
}

QString not_regular_text()
{
    return QCoreApplication::translate("text_file", "Keine gewöhnliche Datei");
}

QString too_large_text(qint64 limit)
{
    if (limit >= 1024 * 1024)
        return QCoreApplication::translate("text_file", "Die Datei ist größer als %1 MiB").arg(limit / (1024 * 1024));
    return QCoreApplication::translate("text_file", "Die Datei ist größer als %1 KiB").arg(qMax<qint64>(limit / 1024, 1));
}

bool refuse(refusal kind, const QString &reason, QString *error, refusal *why)
{
    if (error)
        *error = reason;
    if (why)
        *why = kind;
    return false;
}

} // namespace

QString system_reason(const QString &reason)
{
    return QCoreApplication::translate("text_file", "Meldung des Systems: %1").arg(reason);
}

#ifdef Q_OS_UNIX
namespace {

// Files inside the program (":/...") are no files of the system.
bool system_file(const QString &path)
{
    return !path.startsWith(QLatin1Char(':'));
}

// open_regular's checks with the system's calls: the descriptor, read
// without waiting on it, and the file's size; -1 when refused.
int open_descriptor(const QString &path, qint64 limit, QString *error, refusal *why, qint64 *size)
{
    if (why)
        *why = refusal::none;
    const QByteArray name = QFile::encodeName(path);
    struct stat found;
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
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refuse(refusal::cannot_open, system_reason(QString::fromLocal8Bit(std::strerror(errno))), error, why);
        return -1;
    }
    struct stat status;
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
        const QString reason = system_reason(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        refuse(refusal::cannot_open, reason, error, why);
        return -1;
    }
    *size = status.st_size;
    return fd;
}

// Up to `size` bytes; fewer only at the end of the file. -1 on an error.
qint64 read_fully(int fd, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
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

} // namespace
#endif

bool open_regular(QFile &file, qint64 limit, QString *error, refusal *why, bool buffered)
{
    if (why)
        *why = refusal::none;
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    if (system_file(path)) {
        qint64 size = 0;
        const int fd = open_descriptor(path, limit, error, why, &size);
        if (fd < 0)
            return false;
        const QIODevice::OpenMode mode = buffered ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Unbuffered;
        if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            const QString reason = system_reason(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return refuse(refusal::cannot_open, reason, error, why);
        }
        return true;
    }
#endif
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return refuse(refusal::not_regular, not_regular_text(), error, why);
    if (info.isFile() && info.size() > limit)
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(refusal::cannot_open, system_reason(file.errorString()), error, why);
    if (file.size() > limit) {
        file.close();
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    }
    return true;
}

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
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return fail(system_reason(QString::fromLocal8Bit(std::strerror(ENOENT))));
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(name.constData(), flags);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // Made only where nothing stands: O_EXCL does not follow a link.
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) {
            // Made by someone else meanwhile, or a link to no file.
            fd = ::open(name.constData(), flags);
            if (fd < 0 && errno == ENOENT)
                return fail(not_regular_text());
        }
    }
    // A pipe without a reader, a socket, a folder.
    if (fd < 0 && (errno == ENXIO || errno == EISDIR))
        return fail(not_regular_text());
    if (fd < 0)
        return fail(system_reason(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(not_regular_text());
    }
    // Writes wait again.
    const int status_flags = ::fcntl(fd, F_GETFL);
    if (status_flags == -1 || ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) == -1) {
        const QString reason = system_reason(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return fail(reason);
    }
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
    if (why == refusal::not_regular)
        return not_regular_text();
    if (why == refusal::too_large)
        return too_large_text(limit);
    return QString();
}

QString open_file_name(const QFile &file, const QString &name)
{
#ifdef Q_OS_UNIX
    if (file.handle() < 0)
        return QString();
    if (descriptor_files::named_in_proc())
        return QString::fromLatin1(descriptor_files::name_in_proc(file.handle()));
    struct stat opened;
    struct stat named;
    const bool same = ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(name).constData(), &named) == 0
                      && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    return same ? name : QString();
#else
    return file.isOpen() ? name : QString();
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

QString decode(const QByteArray &bytes)
{
    const int skip = bytes.startsWith(utf8_bom) ? 3 : 0;
    QString text;
    if (strict_utf8(bytes.constData() + skip, bytes.size() - skip, &text))
        return text;
    text.clear();
    text.reserve(bytes.size() - skip);
    append_lines(bytes.constData() + skip, bytes.size() - skip, &text);
    return text;
}

namespace {

// Whether the last line of `data` that holds a byte beyond ASCII, among its
// last code_page_look_back bytes, is UTF-8; true when no line there holds one.
bool last_high_line_utf8(const QByteArray &data)
{
    const int look_back_floor = int(qMax<qint64>(0, data.size() - code_page_look_back));
    int high = data.size() - 1;
    while (high >= look_back_floor && uchar(data.at(high)) < 0x80)
        --high;
    if (high < look_back_floor)
        return true;
    const int floor = int(qMax<qint64>(0, high - longest_judged_line));
    int begin = high;
    while (begin > floor && !is_line_end(data.at(begin - 1)))
        --begin;
    const bool cut = begin > 0 && !is_line_end(data.at(begin - 1));
    return high_line_utf8(data.constData() + begin, high + 1 - begin, cut);
}

// `text` in Windows-1252 when that reads back as `text` line by line, as
// decode() reads a file that is not UTF-8; false when it does not.
bool windows_1252_lines(const QString &text, QByteArray *bytes)
{
    QTextCodec::ConverterState state;
    *bytes = windows_1252()->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars != 0)
        return false;
    QString back;
    back.reserve(bytes->size());
    append_lines(bytes->constData(), bytes->size(), &back);
    return back == text;
}

} // namespace

QByteArray appended(const QByteArray &existing, const QString &text)
{
    if (last_high_line_utf8(existing))
        return existing + text.toUtf8();
    QTextCodec::ConverterState state;
    const QByteArray bytes = windows_1252()->fromUnicode(text.constData(), text.size(), &state);
    const QByteArray candidate = existing + bytes;
    const QString old_text = decode(existing);
    if (state.invalidChars == 0 && decode(candidate) == old_text + text)
        return candidate;
    return (old_text + text).toUtf8();
}

QStringList split_lines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    const QChar *units = text.constData();
    for (int i = 0; i < n; ++i) {
        const char16_t c = units[i].unicode();
        if (c == '\n' || c == '\r') {
            lines.append(text.mid(start, i - start));
            if (c == '\r' && i + 1 < n && units[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool same_file(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // One absolute path is one file: the disk need not be asked.
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    const QString canonical_first = first.canonicalFilePath();
    const QString canonical_second = second.canonicalFilePath();
    if (!canonical_first.isEmpty() && !canonical_second.isEmpty())
        return canonical_first == canonical_second;
    return first.absoluteFilePath() == second.absoluteFilePath();
}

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
            whole || stopped ? QString() : system_reason(QString::fromLocal8Bit(std::strerror(errno)));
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

#ifdef Q_OS_UNIX
namespace {

QString errno_reason()
{
    return system_reason(QString::fromLocal8Bit(std::strerror(errno)));
}


// A name beside `final` that is free now, for a file made there with O_EXCL
// or linked there.
QByteArray name_beside(const QByteArray &final)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = final + ".XXXXXX";
    const quint64 random = QRandomGenerator::global()->generate64();
    for (int i = 0; i < 6; ++i)
        name[name.size() - 6 + i] = letters[(random >> (6 * i)) % 62];
    return name;
}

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

} // namespace

bool write_all(int fd, const QByteArray &bytes)
{
    return move_all(bytes.size(), [&](qint64 done) {
        return ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
    });
}

namespace {

// Puts a file whose bytes `write` writes (false with errno set) in the place
// of `path`, whole or not at all.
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

} // namespace
#endif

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

#ifdef Q_OS_UNIX
namespace {

// An append reads and converts in blocks of this size.
constexpr qint64 append_block = 1 << 16;

// Exactly `size` bytes at `at`; false with errno set, EIO where the file
// ends before them (it was cut short meanwhile).
bool read_at(int fd, char *data, qint64 size, qint64 at)
{
    return move_all(size, [&](qint64 done) {
        return ::pread(fd, data + done, std::size_t(size - done), off_t(at + done));
    });
}

// Reads on from `from` (not beyond `limit`) to the end of the line there:
// where it ends, before its line end, and whether its bytes are UTF-8.
bool scan_line(int fd, qint64 from, qint64 limit, qint64 *end, bool *utf8)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray block(int(append_block), Qt::Uninitialized);
    qint64 at = from;
    while (at < limit) {
        const qint64 got = qMin(append_block, limit - at);
        if (!read_at(fd, block.data(), got, at))
            return false;
        qint64 n = 0;
        while (n < got && !is_line_end(block.at(int(n))))
            ++n;
        if (state.invalidChars == 0)
            utf8_codec()->toUnicode(block.constData(), int(n), &state);
        at += n;
        if (n < got)
            break;
    }
    *end = at;
    *utf8 = state.invalidChars == 0 && state.remainingChars == 0;
    return true;
}

// Where in [floor, end) the last byte is that `wanted` takes, -1 for none;
// false when the file cannot be read. `may_hold` passes over a block that
// holds none at once.
template <typename Wanted, typename May_hold>
bool find_back(int fd, qint64 floor, qint64 end, Wanted wanted, May_hold may_hold, qint64 *found)
{
    QByteArray block(int(append_block), Qt::Uninitialized);
    *found = -1;
    while (end > floor) {
        const qint64 start = qMax(floor, end - append_block);
        const qint64 got = end - start;
        if (!read_at(fd, block.data(), got, start))
            return false;
        if (may_hold(block.constData(), int(got))) {
            for (qint64 i = got - 1; i >= 0; --i) {
                if (wanted(uchar(block.at(int(i))))) {
                    *found = start + i;
                    return true;
                }
            }
        }
        end = start;
    }
    return true;
}

// Whether any of the bytes is beyond ASCII, eight at a time: a file of ASCII
// may be read back whole.
bool holds_high_byte(const char *data, int size)
{
    quint64 any = 0;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        any |= word;
    }
    for (; i < size; ++i)
        any |= uchar(data[i]);
    return (any & Q_UINT64_C(0x8080808080808080)) != 0;
}

// Whether the last line of the file's first `size` bytes that holds a byte
// beyond ASCII is UTF-8, as last_high_line_utf8() judges it; true when none
// holds one. Read back from the end only as far as that line, and no further
// than the look-back.
bool file_last_high_line_utf8(int fd, qint64 size, bool *utf8)
{
    qint64 high = -1;
    if (!find_back(fd, qMax<qint64>(0, size - code_page_look_back), size, [](uchar c) { return c >= 0x80; },
                   holds_high_byte, &high))
        return false;
    if (high < 0) {
        *utf8 = true;
        return true;
    }
    const qint64 floor = qMax<qint64>(0, high - longest_judged_line);
    qint64 line_end = -1;
    if (!find_back(fd, floor, high, [](uchar c) { return is_line_end(char(c)); },
                   [](const char *, int) { return true; }, &line_end))
        return false;
    QByteArray line(int(high + 1 - (line_end >= 0 ? line_end + 1 : floor)), Qt::Uninitialized);
    const qint64 begin = high + 1 - line.size();
    if (!read_at(fd, line.data(), line.size(), begin))
        return false;
    *utf8 = high_line_utf8(line.constData(), line.size(), line_end < 0 && begin > 0);
    return true;
}

// Writes the text of the file's bytes from `from` to `to` as UTF-8, decoded
// as decode() decodes a file that is not UTF-8: line by line.
bool write_as_utf8(int in, qint64 from, qint64 to, int out)
{
    QByteArray block(int(append_block), Qt::Uninitialized);
    QString text;
    qint64 at = from;
    while (at < to) {
        const qint64 got = qMin(append_block, to - at);
        if (!read_at(in, block.data(), got, at))
            return false;
        qint64 take = got;
        if (at + got < to) {
            // Whole lines only; the one begun is read again with the next block.
            while (take > 0 && !is_line_end(block.at(int(take - 1))))
                --take;
        }
        text.clear();
        if (take > 0) {
            append_lines(block.constData(), int(take), &text);
            if (!write_all(out, text.toUtf8()))
                return false;
            at += take;
            continue;
        }
        // A line longer than a block: known to be UTF-8 or not once read to
        // its end, then written in pieces.
        qint64 end = 0;
        bool utf8 = false;
        if (!scan_line(in, at, to, &end, &utf8))
            return false;
        while (at < end) {
            const qint64 piece = qMin(append_block, end - at);
            if (!read_at(in, block.data(), piece, at))
                return false;
            // UTF-8 stays as it is.
            QByteArray bytes = QByteArray::fromRawData(block.constData(), int(piece));
            if (!utf8) {
                text.clear();
                append_windows_1252(block.constData(), int(piece), &text);
                bytes = text.toUtf8();
            }
            if (!write_all(out, bytes))
                return false;
            at += piece;
        }
    }
    return true;
}

// Opens the file at `name` to append to it, made where nothing stands
// (`made`), and holds its lock. Another process may append to the file at
// the same time (a second instance of the program): each holds the lock for
// its append and writes at the end the file has then. A file put in the
// place of the one opened meanwhile (made UTF-8 whole by another) is opened
// anew. -1 when refused, with the reason's kind in `kind`, or for a link to
// no file, with `kind` none.
int open_locked(const QByteArray &name, bool *made, refusal *kind, QString *reason)
{
    const auto fail = [&](refusal why, const QString &text) {
        *kind = why;
        *reason = text;
        return -1;
    };
    for (int tries = 0; tries < 100; ++tries) {
        struct stat found;
        const bool there = ::stat(name.constData(), &found) == 0;
        if (!there && errno != ENOENT)
            return fail(refusal::cannot_open, errno_reason());
        if (there && !S_ISREG(found.st_mode))
            return fail(refusal::not_regular, not_regular_text());
        // No waiting at the open: a pipe swapped in meanwhile is refused below.
        const int flags = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(name.constData(), flags);
        *made = false;
        if (fd < 0 && errno == ENOENT) {
            // Made only where nothing stands: O_EXCL does not follow a link.
            fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
            *made = fd >= 0;
            if (fd < 0 && errno == EEXIST)
                fd = ::open(name.constData(), flags);
            if (fd < 0 && errno == ENOENT)
                return fail(refusal::none, QString());
        }
        if (fd < 0 && (errno == ENXIO || errno == EISDIR))
            return fail(refusal::not_regular, not_regular_text());
        if (fd < 0)
            return fail(refusal::cannot_open, errno_reason());
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return fail(refusal::not_regular, not_regular_text());
        }
        // Writes wait again.
        if (::fcntl(fd, F_SETFL, O_APPEND) == -1) {
            const QString text = errno_reason();
            ::close(fd);
            return fail(refusal::cannot_open, text);
        }
        // A file system without locks appends all the same.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::stat(name.constData(), &found) == 0 && found.st_dev == opened.st_dev && found.st_ino == opened.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EBUSY;
    return fail(refusal::cannot_open, errno_reason());
}

} // namespace
#endif

namespace {

// The bytes an append of `text` writes: UTF-8, or Windows-1252 where that holds it.
QVector<QByteArray> written_forms(const QString &text)
{
    QVector<QByteArray> forms{text.toUtf8()};
    QTextCodec::ConverterState state;
    const QByteArray cp1252 = windows_1252()->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars == 0 && cp1252 != forms.constFirst())
        forms.append(cp1252);
    return forms;
}

// Where in `tail`, the last bytes of a file, the file begins to end with one
// of `forms` or with a beginning of one, from the start of a line (the front
// of `tail` counts as one): the earliest such place, `tail.size()` for none.
// `whole` tells whether all of one is there.
int earlier_append(const QByteArray &tail, const QVector<QByteArray> &forms, bool *whole)
{
    *whole = false;
    for (int at = 0; at < tail.size(); ++at) {
        if (at > 0 && !is_line_end(tail.at(at - 1)))
            continue;
        const int rest = tail.size() - at;
        for (const QByteArray &form : forms) {
            if (rest <= form.size() && std::memcmp(tail.constData() + at, form.constData(), std::size_t(rest)) == 0) {
                *whole = rest == form.size();
                return at;
            }
        }
    }
    return tail.size();
}

} // namespace

bool append_lines(const QString &path, const QString &text, QString *error, refusal *why, bool resume)
{
    if (why)
        *why = refusal::none;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    refusal refused = refusal::none;
    QString refused_for;
    const int fd = open_locked(name, &made, &refused, &refused_for);
    // A link to no file: the file is made where it leads.
    if (fd < 0 && refused == refusal::none) {
        if (!save_whole(path, text.toUtf8(), error))
            return refuse(refusal::cannot_open, error ? *error : QString(), nullptr, why);
        return true;
    }
    if (fd < 0)
        return refuse(refused, refused_for, error, why);
    const auto give_up = [&](refusal kind, const QString &reason) {
        ::close(fd);
        return refuse(kind, reason, error, why);
    };
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return give_up(refusal::cannot_open, errno_reason());
    qint64 size = status.st_size;

    if (resume && size > 0) {
        // What an append of the text left when its process died: all of it,
        // or a beginning that is cut off again.
        const QVector<QByteArray> forms = written_forms(text);
        int longest = 0;
        for (const QByteArray &form : forms)
            longest = qMax(longest, form.size());
        const qint64 from = qMax<qint64>(0, size - longest - 1);
        QByteArray tail(int(size - from), Qt::Uninitialized);
        if (!read_at(fd, tail.data(), tail.size(), from))
            return give_up(refusal::cannot_open, errno_reason());
        bool whole = false;
        const int start = earlier_append(tail, forms, &whole);
        if (whole) {
            ::close(fd);
            return true;
        }
        if (start < tail.size()) {
            size = from + start;
            if (::ftruncate(fd, off_t(size)) != 0)
                return give_up(refusal::cannot_open, errno_reason());
        }
    }

    char last = '\n';
    if (size > 0 && !read_at(fd, &last, 1, size - 1))
        return give_up(refusal::cannot_open, errno_reason());
    const QString own = is_line_end(last) ? text : QLatin1Char('\n') + text;
    bool ascii = true;
    for (const QChar c : own)
        ascii = ascii && c.unicode() < 0x80;
    bool utf8 = true;
    if (!ascii && size > 0 && !file_last_high_line_utf8(fd, size, &utf8))
        return give_up(refusal::cannot_open, errno_reason());
    QByteArray bytes;
    if (ascii)
        bytes = own.toLatin1();
    else if (utf8)
        bytes = own.toUtf8();
    else if (!windows_1252_lines(own, &bytes)) {
        // Windows-1252 cannot hold the text: the whole file becomes UTF-8.
        char head[3] = {};
        const qint64 start =
            size >= 3 && read_at(fd, head, 3, 0) && std::memcmp(head, utf8_bom, 3) == 0 ? 3 : 0;
        QString reason;
        const bool written = replace_whole(path,
                                           [&](int out) {
                                               return write_as_utf8(fd, start, size, out)
                                                   && write_all(out, own.toUtf8());
                                           },
                                           &reason);
        ::close(fd);
        return written || refuse(refusal::cannot_open, reason, error, why);
    }

    // Only the new bytes: a write or sync that fails leaves the file cut
    // back to where it ended, and a file made for them goes again.
    const auto cut_back = [&] {
        const QString reason = errno_reason();
        if (made && size == 0)
            ::unlink(name.constData());
        while (::ftruncate(fd, off_t(size)) != 0 && errno == EINTR) {
        }
        return give_up(refusal::cannot_open, reason);
    };
    if (!write_all(fd, bytes))
        return cut_back();
    // Not every file system syncs; what it cannot is no failure.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return cut_back();
    if (::close(fd) != 0) {
        const QString reason = errno_reason();
        (void)::truncate(name.constData(), off_t(size));
        return refuse(refusal::cannot_open, reason, error, why);
    }
    return true;
#else
    QByteArray existing;
    if (QFileInfo::exists(path) && !read_bytes(path, &existing, error, std::numeric_limits<int>::max() - 1, why))
        return false;
    if (resume) {
        bool whole = false;
        existing.truncate(earlier_append(existing, written_forms(text), &whole));
        if (whole)
            return true;
    }
    const bool open_line = !existing.isEmpty() && !existing.endsWith('\n') && !existing.endsWith('\r');
    if (save_whole(path, appended(existing, open_line ? QLatin1Char('\n') + text : text), error))
        return true;
    return refuse(refusal::cannot_open, error ? *error : QString(), nullptr, why);
#endif
}

bool read_editable(const QString &path, editable *file, QString *error, refusal *why, qint64 limit,
                   const read_step &step)
{
    QByteArray bytes;
    if (!read_bytes(path, &bytes, error, limit, why, step))
        return false;
    if (bytes.contains('\0'))
        return refuse(refusal::cannot_open,
                      QCoreApplication::translate("text_file", "Die Datei enthält ein Nullbyte und ist daher keine Textdatei"),
                      error, why);

    editable result;
    result.byte_order_mark = bytes.startsWith(utf8_bom);
    const int skip = result.byte_order_mark ? 3 : 0;
    QString text;
    result.page = strict_utf8(bytes.constData() + skip, bytes.size() - skip, &text) ? editable::utf8
                                                                                   : editable::windows_1252;
    if (result.page != editable::utf8)
        text = decode(bytes);
    const int end = bytes.indexOf('\n');
    const int cr = bytes.indexOf('\r');
    if (cr >= 0 && (end < 0 || cr < end))
        result.line_end = bytes.mid(cr, 2) == "\r\n" ? QByteArray("\r\n") : QByteArray("\r");
    if (cr >= 0) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    result.text = text;
    *file = result;
    return true;
}

QByteArray encode_editable(const editable &file)
{
    QString body = file.text;
    if (file.line_end != "\n")
        body.replace(QLatin1Char('\n'), QString::fromLatin1(file.line_end));
    QByteArray bytes = file.byte_order_mark ? QByteArray(utf8_bom) : QByteArray();
    bool held = true;
    if (file.page == editable::utf8) {
        bytes += body.toUtf8();
    } else {
        QTextCodec::ConverterState state;
        bytes += windows_1252()->fromUnicode(body.constData(), body.size(), &state);
        held = state.invalidChars == 0;
    }
    if (held && decode(bytes) == body)
        return bytes;
    const bool mark = file.byte_order_mark || body.startsWith(QChar(0xFEFF));
    return (mark ? QByteArray(utf8_bom) : QByteArray()) + body.toUtf8();
}

line_reader::line_reader(const QString &path, int block_size, int max_line)
    : m_file(path)
    , m_block_size(qMax(block_size, 1))
    , m_max_line(qMax(max_line, 1))
{
}

line_reader::~line_reader()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

qint64 line_reader::read(char *data, qint64 size)
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0) {
        if (m_block_size >= small_block) {
            const qint64 got = read_fully(m_fd, data, size);
            if (got < 0)
                m_read_errno = errno;
            return got;
        }
        qint64 done = 0;
        while (done < size) {
            if (m_buffered == m_buffer.size()) {
                // No larger than the file and one byte to see its end.
                m_buffer.resize(int(qBound<qint64>(1, m_size + 1, small_block)));
                const qint64 got = read_fully(m_fd, m_buffer.data(), m_buffer.size());
                if (got < 0)
                    m_read_errno = errno;
                m_buffer.resize(int(qMax<qint64>(got, 0)));
                m_buffered = 0;
                if (got < 0)
                    return done > 0 ? done : -1;
                if (got == 0)
                    break;
            }
            const qint64 take = qMin<qint64>(size - done, m_buffer.size() - m_buffered);
            std::memcpy(data + done, m_buffer.constData() + m_buffered, std::size_t(take));
            m_buffered += int(take);
            done += take;
        }
        return done;
    }
#endif
    return m_file.read(data, size);
}

bool line_reader::seek(qint64 at)
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0) {
        m_buffer.clear();
        m_buffered = 0;
        return ::lseek(m_fd, at, SEEK_SET) == at;
    }
#endif
    return m_file.seek(at);
}

QString line_reader::read_error() const
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        return system_reason(QString::fromLocal8Bit(std::strerror(m_read_errno)));
#endif
    return system_reason(m_file.errorString());
}

bool line_reader::open(QString *error)
{
#ifdef Q_OS_UNIX
    // With the system's calls: a file object of the toolkit looks at the
    // file twice more and sets aside its own state and buffer.
    if (system_file(m_file.fileName())) {
        m_fd = open_descriptor(m_file.fileName(), std::numeric_limits<qint64>::max(), error, nullptr, &m_size);
        if (m_fd < 0)
            return false;
    }
#endif
    if (m_fd < 0) {
        // Blocks smaller than the toolkit's buffer are taken from it.
        if (!open_regular(m_file, std::numeric_limits<qint64>::max(), error, nullptr, m_block_size < small_block))
            return false;
        m_size = m_file.size();
    }
    // A block no larger than the file (and one byte to see its end): most
    // files read are small, and read in one.
    m_block.resize(int(qBound<qint64>(1, m_size + 1, m_block_size)));

    // The code page of the file, unless a line longer than a piece comes
    // first: then the file is read line by line.
    QTextCodec *utf8 = utf8_codec();
    QTextCodec::ConverterState probe(QTextCodec::IgnoreHeader);
    qint64 got = 0;
    if (m_block.size() >= 3) {
        got = read(m_block.data(), m_block.size());
        m_start = got >= 3 && std::memcmp(m_block.constData(), utf8_bom, 3) == 0 ? 3 : 0;
        m_waiting_from = m_start;
    } else {
        char head[3];
        m_start = read(head, 3) == 3 && std::memcmp(head, utf8_bom, 3) == 0 ? 3 : 0;
        seek(m_start);
        got = read(m_block.data(), m_block.size());
        m_waiting_from = 0;
    }
    // A first block that is not full holds the whole file: it is handed out
    // from the block, not read again.
    const bool whole = got >= 0 && got < m_block.size();
    const qint64 first = got;
    qint64 from = m_waiting_from;   // where the text begins in the block
    qint64 open_line = 0;           // bytes since the last line end
    while (got > 0) {
        const char *data = m_block.constData();
        for (qint64 k = from; k < got && open_line <= m_max_line; ++k)
            open_line = is_line_end(data[k]) ? 0 : open_line + 1;
        utf8->toUnicode(data + from, int(got - from), &probe);
        from = 0;
        if (whole || probe.invalidChars != 0 || open_line > m_max_line)
            break;
        got = read(m_block.data(), m_block.size());
    }
    if (got < 0) {
        if (error)
            *error = read_error();
        return false;
    }
    // A file with a line longer than a piece is read line by line, so that
    // the line is decoded piece by piece: the probe ends there.
    m_codec = probe.invalidChars == 0 && probe.remainingChars == 0 && open_line <= m_max_line ? utf8 : nullptr;
    if (whole) {
        m_waiting = first - m_waiting_from;
        m_read_whole = true;
        m_open = true;
        return true;
    }
    m_open = seek(m_start);
    return m_open;
}

bool line_reader::next(QStringView *line)
{
    m_goes_on = false;
    if (!m_open)
        return false;
    for (;;) {
        const QChar *data = m_text.constData();
        const int n = m_text.size();
        // Lines read line by line may come before the next piece.
        const int piece_end = m_next_piece < m_piece_ends.size() ? m_piece_ends.at(m_next_piece) : -1;
        const int scan_end = piece_end >= 0 ? piece_end : n;
        int i = qMax(m_pos, m_scanned);
        while (i < scan_end && data[i] != QLatin1Char('\n') && data[i] != QLatin1Char('\r'))
            ++i;
        if (i == piece_end) {
            *line = QStringView(data + m_pos, piece_end - m_pos);
            m_pos = piece_end;
            ++m_next_piece;
            m_goes_on = true;
            return true;
        }
        // Decoded whole, a line is cut by characters: the file grew a long
        // line after its code page was settled.
        if (i - m_pos > m_max_line) {
            int end = m_pos + m_max_line;
            if (end - 1 > m_pos && data[end - 1].isHighSurrogate())
                --end;
            *line = QStringView(data + m_pos, end - m_pos);
            m_pos = end;
            m_scanned = i;
            m_goes_on = true;
            return true;
        }
        // A CR that ends the decoded text may be the first half of a CR LF.
        const bool open_cr = i == n - 1 && data[i] == QLatin1Char('\r') && !m_at_end;
        if (i < n && !open_cr) {
            *line = QStringView(data + m_pos, i - m_pos);
            if (data[i] == QLatin1Char('\r') && i + 1 < n && data[i + 1] == QLatin1Char('\n'))
                ++i;
            m_pos = i + 1;
            return true;
        }
        if (m_at_end) {
            if (m_pos >= n)
                return false;
            *line = QStringView(data + m_pos, n - m_pos);
            m_pos = n;
            return true;
        }
        m_scanned = i;   // a long line is not scanned again from its start
        fill();
    }
}

int line_reader::append_pieces(const char *data, int size)
{
    int taken = 0;
    while (size - taken > m_max_line) {
        const int piece = piece_length(data + taken, m_max_line);
        append_line(data + taken, piece, &m_text);
        m_piece_ends.append(m_text.size());
        taken += piece;
    }
    return taken;
}

void line_reader::append_line_in_pieces(const char *data, int size)
{
    const int taken = append_pieces(data, size);
    append_line(data + taken, size - taken, &m_text);
}

void line_reader::append_lines_in_pieces(const char *data, int size)
{
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (!is_line_end(data[i]))
            continue;
        append_line_in_pieces(data + start, i - start);
        m_text.append(QLatin1Char(data[i]));
        start = i + 1;
    }
    append_line_in_pieces(data + start, size - start);
}

void line_reader::cut_open_line()
{
    const int taken = append_pieces(m_partial_line.constData(), m_partial_line.size());
    if (taken > 0)
        m_partial_line.remove(0, taken);
}

void line_reader::fill()
{
    // Every piece was handed out before more is read.
    m_piece_ends.clear();
    m_next_piece = 0;
    m_text.remove(0, m_pos);
    m_scanned -= m_pos;
    m_pos = 0;
    qint64 got = 0;
    const char *data = m_block.constData();
    if (m_waiting >= 0) {
        data += m_waiting_from;
        got = m_waiting;
        m_waiting = -1;
    } else if (m_read_whole) {
        got = 0;   // its end was seen already
    } else {
        got = read(m_block.data(), m_block.size());
    }
    if (got <= 0) {
        m_at_end = true;
        append_line(m_partial_line.constData(), m_partial_line.size(), &m_text);
        m_partial_line.clear();
        return;
    }
    if (m_codec) {
        m_text += m_codec->toUnicode(data, int(got), &m_state);
        return;
    }
    // Line by line: only whole lines are decoded, the rest waits for its end
    // unless it is longer than a piece.
    int last_end = int(got) - 1;
    while (last_end >= 0 && !is_line_end(data[last_end]))
        --last_end;
    if (last_end < 0) {
        m_partial_line.append(data, int(got));
        cut_open_line();
        return;
    }
    m_partial_line.append(data, last_end + 1);
    append_lines_in_pieces(m_partial_line.constData(), m_partial_line.size() - 1);
    m_text += QLatin1Char(m_partial_line.at(m_partial_line.size() - 1));
    m_partial_line = QByteArray(data + last_end + 1, int(got) - last_end - 1);
    cut_open_line();
}

} // namespace text_file
