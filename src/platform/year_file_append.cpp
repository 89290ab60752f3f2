#include "platform/year_file_append.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QVector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/file_lock.h"
#include "platform/regular_file_internal.h"
#include "platform/text_decoding.h"
#include "platform/text_decoding_internal.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"
#include "platform/whole_file_write_internal.h"

namespace text_file {

namespace {

// The code page of a file to append to is told by the last line holding a
// byte beyond ASCII; a longer line (no line anything writes) is judged by
// its last bytes, from the first whole character among them.
constexpr qint64 longest_judged_line = 1 << 20;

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

// Not every file system syncs; what it cannot is no failure.
bool synced(int fd)
{
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

// Opens the file at `name` to append to it, made where nothing stands
// (`made`), and holds its lock. Another process may append to the file at
// the same time (a second instance of the program): each holds the lock for
// its append and writes at the end the file has then; a holder that keeps it
// beyond lock_wait_ms fails the append. A file put in the place of the one
// opened meanwhile (made UTF-8 whole by another) is opened anew. -1 when
// refused, with the reason's kind in `kind`, or for a link to no file, with
// `kind` none.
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
        const int fd = open_append_descriptor(name, O_RDWR, made, kind, reason);
        if (fd < 0)
            return -1;
        struct stat opened;
        if (::fstat(fd, &opened) != 0) {
            const QString text = errno_reason();
            ::close(fd);
            return fail(refusal::cannot_open, text);
        }
        if (!lock_exclusive(fd)) {
            ::close(fd);
            return fail(refusal::cannot_open, lock_held_text());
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

// Where in `tail`, the last bytes of a file, the file begins to end with a
// beginning of one of `forms` that is not all of it, from the start of a
// line (the front of `tail` counts as one where it is the file's): the
// earliest such place, `tail.size()` for none. A file that ends with the
// whole of one from that place on has nothing cut off.
int cut_off_append(const QByteArray &tail, const QVector<QVector<QByteArray>> &forms, bool front_starts_line)
{
    for (int at = 0; at < tail.size(); ++at) {
        if (at > 0 ? !is_line_end(tail.at(at - 1)) : !front_starts_line)
            continue;
        const int rest = tail.size() - at;
        for (const QVector<QByteArray> &text_forms : forms) {
            for (const QByteArray &form : text_forms) {
                if (rest <= form.size() && std::memcmp(tail.constData() + at, form.constData(), std::size_t(rest)) == 0)
                    return rest == form.size() ? tail.size() : at;
            }
        }
    }
    return tail.size();
}

// Which of the texts whose bytes `forms` gives the end of `tail` holds
// whole, one after the other from the start of a line; `held` tells.
void held_at_end(const QByteArray &tail, const QVector<QVector<QByteArray>> &forms, bool front_starts_line,
                 QVector<bool> *held)
{
    held->fill(false, forms.size());
    int end = tail.size();
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < forms.size() && !found; ++i) {
            for (const QByteArray &form : forms.at(i)) {
                const int at = end - form.size();
                if (held->at(i) || at < 0 || (at > 0 ? !is_line_end(tail.at(at - 1)) : !front_starts_line)
                    || std::memcmp(tail.constData() + at, form.constData(), std::size_t(form.size())) != 0)
                    continue;
                (*held)[i] = true;
                end = at;
                found = true;
                break;
            }
        }
    }
}

// The forms of each of `texts`, and how many bytes of a file's end they may
// take at most (and the line end before them).
QVector<QVector<QByteArray>> forms_of(const QStringList &texts, qint64 *longest_end)
{
    QVector<QVector<QByteArray>> forms;
    *longest_end = 1;
    for (const QString &text : texts) {
        forms.append(written_forms(text));
        int longest = 0;
        for (const QByteArray &form : forms.constLast())
            longest = qMax(longest, form.size());
        *longest_end += longest;
    }
    return forms;
}

// `text` after those of `resumed` that `held` does not mark (the first of
// its marks are theirs).
QString still_to_append(const QStringList &resumed, const QVector<bool> &held, const QString &text)
{
    QString all;
    for (int i = 0; i < resumed.size(); ++i) {
        if (!held.at(i))
            all += resumed.at(i);
    }
    return all + text;
}

} // namespace

bool append_lines(const QString &path, const QString &given, QString *error, refusal *why,
                  const QStringList &resumed, const QStringList &held_back)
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
        if (!save_whole(path, (resumed.join(QString()) + given).toUtf8(), error))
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

    QVector<bool> whole_there(resumed.size(), false);
    if (!(resumed.isEmpty() && held_back.isEmpty()) && size > 0) {
        // What appends of the resumed texts left when their process died:
        // a beginning of one is cut off again, and those there whole stay.
        qint64 longest_end = 0;
        const QVector<QVector<QByteArray>> forms = forms_of(resumed + held_back, &longest_end);
        const qint64 from = qMax<qint64>(0, size - longest_end);
        QByteArray tail(int(size - from), Qt::Uninitialized);
        if (!read_at(fd, tail.data(), tail.size(), from))
            return give_up(refusal::cannot_open, errno_reason());
        const int start = cut_off_append(tail, forms, from == 0);
        if (start < tail.size()) {
            size = from + start;
            tail.truncate(start);
            if (::ftruncate(fd, off_t(size)) != 0)
                return give_up(refusal::cannot_open, errno_reason());
        }
        held_at_end(tail, forms, from == 0, &whole_there);
        // Written by a process that may have died before its sync.
        if (whole_there.contains(true) && !synced(fd))
            return give_up(refusal::cannot_open, errno_reason());
    }
    const QString text = still_to_append(resumed, whole_there, given);
    if (text.isEmpty()) {
        ::close(fd);
        return true;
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
        const refusal kind = errno == ENOSPC || errno == EDQUOT ? refusal::no_room : refusal::cannot_open;
        const QString reason = errno_reason();
        if (made && size == 0)
            ::unlink(name.constData());
        while (::ftruncate(fd, off_t(size)) != 0 && errno == EINTR) {
        }
        return give_up(kind, reason);
    };
    if (!write_all(fd, bytes) || !synced(fd))
        return cut_back();
    // The lock stays held through a copy of the descriptor until the file
    // is cut back: by then another process may append.
    const int held = ::dup(fd);
    const bool closed = ::close(fd) == 0;
    const QString reason = closed ? QString() : errno_reason();
    if (held >= 0) {
        if (!closed)
            (void)::ftruncate(held, off_t(size));
        ::close(held);
    }
    return closed || refuse(refusal::cannot_open, reason, error, why);
#else
    QByteArray existing;
    if (QFileInfo::exists(path) && !read_bytes(path, &existing, error, std::numeric_limits<int>::max() - 1, why))
        return false;
    qint64 longest_end = 0;
    const QVector<QVector<QByteArray>> forms = forms_of(resumed + held_back, &longest_end);
    existing.truncate(cut_off_append(existing, forms, true));
    QVector<bool> held;
    held_at_end(existing, forms, true, &held);
    const QString text = still_to_append(resumed, held, given);
    if (text.isEmpty())
        return true;
    const bool open_line = !existing.isEmpty() && !existing.endsWith('\n') && !existing.endsWith('\r');
    if (save_whole(path, appended(existing, open_line ? QLatin1Char('\n') + text : text), error))
        return true;
    return refuse(refusal::cannot_open, error ? *error : QString(), nullptr, why);
#endif
}

} // namespace text_file
