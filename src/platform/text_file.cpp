#include "platform/text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace text_file {

namespace {

const char utf8_bom[] = "\xEF\xBB\xBF";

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

bool strict_utf8(const QByteArray &data, QString *text)
{
    return strict_utf8(data.constData(), data.size(), text);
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
    if (!strict_utf8(data, size, &line))
        line = windows_1252()->toUnicode(data, size);
    text->append(line);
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

bool open_regular(QFile &file, qint64 limit, QString *error, refusal *why, bool buffered)
{
    if (why)
        *why = refusal::none;
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    // Files inside the program (":/...") are no files of the system.
    if (!path.startsWith(QLatin1Char(':'))) {
        const QByteArray name = QFile::encodeName(path);
        struct stat found;
        if (::stat(name.constData(), &found) == 0) {
            if (!S_ISREG(found.st_mode))
                return refuse(refusal::not_regular, not_regular_text(), error, why);
            if (found.st_size > limit)
                return refuse(refusal::too_large, too_large_text(limit), error, why);
        }
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return refuse(refusal::cannot_open, system_reason(QString::fromLocal8Bit(std::strerror(errno))), error, why);
        struct stat status;
        const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
        if (!regular || status.st_size > limit) {
            ::close(fd);
            return regular ? refuse(refusal::too_large, too_large_text(limit), error, why)
                           : refuse(refusal::not_regular, not_regular_text(), error, why);
        }
        const QIODevice::OpenMode mode = buffered ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Unbuffered;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1
            || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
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

QByteArray appended(const QByteArray &existing, const QString &text)
{
    QString old_text;
    if (existing.isEmpty() || strict_utf8(existing, &old_text))
        return existing + text.toUtf8();
    QTextCodec::ConverterState state;
    const QByteArray bytes = windows_1252()->fromUnicode(text.constData(), text.size(), &state);
    const QByteArray candidate = existing + bytes;
    old_text = decode(existing);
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

bool read_all(const QString &path, QString *text, QString *error, qint64 limit)
{
    QByteArray bytes;
    if (!read_bytes(path, &bytes, error, limit))
        return false;
    *text = decode(bytes);
    return true;
}

bool read_bytes(const QString &path, QByteArray *bytes, QString *error, qint64 limit, refusal *why)
{
    QFile file(path);
    if (!open_regular(file, limit, error, why))
        return false;
    // Up to one byte beyond the limit, so that a file that grows meanwhile is
    // caught too; to its end, so that nothing is taken for the whole file
    // that is not all of it.
    QByteArray read(int(qMin(file.size(), limit) + 1), Qt::Uninitialized);
    qint64 got = file.read(read.data(), read.size());
    // A regular file gives less than asked only at its end (the toolkit
    // reads on until the system gives nothing).
    const bool at_end = got >= 0 && got < read.size();
    read.resize(int(qMax<qint64>(got, 0)));
    // The end is mostly found at once: what comes after goes through a small
    // buffer, not one set aside for each read.
    char more[4096];
    while (!at_end && got > 0 && read.size() <= limit) {
        got = file.read(more, qMin<qint64>(sizeof more, limit + 1 - read.size()));
        if (got > 0)
            read.append(more, int(got));
    }
    if (got < 0 || file.error() != QFileDevice::NoError)
        return refuse(refusal::cannot_open, system_reason(file.errorString()), error, why);
    if (read.size() > limit)
        return refuse(refusal::too_large, too_large_text(limit), error, why);
    *bytes = read;
    return true;
}

bool save_whole(const QString &path, const QByteArray &bytes, QString *error)
{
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
}

bool read_editable(const QString &path, editable *file, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QByteArray bytes;
    if (!read_bytes(path, &bytes, error, editable_limit))
        return false;
    if (bytes.contains('\0'))
        return fail(QCoreApplication::translate("text_file", "Die Datei enthält ein Nullbyte und ist daher keine Textdatei"));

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
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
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

bool line_reader::open(QString *error)
{
    // Blocks smaller than the toolkit's buffer (a few bytes, where tests put
    // block borders everywhere) are taken from it: unbuffered, every block
    // was a call of the system.
    if (!open_regular(m_file, std::numeric_limits<qint64>::max(), error, nullptr, m_block_size < small_block))
        return false;
    // A block no larger than the file (and one byte to see its end): most
    // files read are small, and read in one.
    m_block.resize(int(qBound<qint64>(1, m_file.size() + 1, m_block_size)));

    // The code page of the lines that can be handed out: up to the first
    // line too long, where the reading will end.
    QTextCodec *utf8 = utf8_codec();
    QTextCodec::ConverterState probe(QTextCodec::IgnoreHeader);
    qint64 got = 0;
    if (m_block.size() >= 3) {
        got = m_file.read(m_block.data(), m_block.size());
        m_start = got >= 3 && std::memcmp(m_block.constData(), utf8_bom, 3) == 0 ? 3 : 0;
        m_waiting_from = m_start;
    } else {
        char head[3];
        m_start = m_file.read(head, 3) == 3 && std::memcmp(head, utf8_bom, 3) == 0 ? 3 : 0;
        m_file.seek(m_start);
        got = m_file.read(m_block.data(), m_block.size());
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
        got = m_file.read(m_block.data(), m_block.size());
    }
    if (got < 0) {
        if (error)
            *error = system_reason(m_file.errorString());
        return false;
    }
    m_codec = probe.invalidChars == 0 && probe.remainingChars == 0 ? utf8 : nullptr;
    if (whole) {
        m_waiting = first - m_waiting_from;
        m_read_whole = true;
        m_open = true;
        return true;
    }
    m_open = m_file.seek(m_start);
    return m_open;
}

bool line_reader::next(QStringView *line)
{
    if (!m_open)
        return false;
    for (;;) {
        const QChar *data = m_text.constData();
        const int n = m_text.size();
        int i = qMax(m_pos, m_scanned);
        while (i < n && data[i] != QLatin1Char('\n') && data[i] != QLatin1Char('\r'))
            ++i;
        // A CR that ends the decoded text may be the first half of a CR LF.
        const bool open_cr = i == n - 1 && data[i] == QLatin1Char('\r') && !m_at_end;
        // Bytes read line by line wait undecoded until their line ends.
        if (i - m_pos + (i == n ? m_partial_line.size() : 0) > m_max_line) {
            m_too_long = true;
            m_open = false;
            return false;
        }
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

void line_reader::fill()
{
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
        got = m_file.read(m_block.data(), m_block.size());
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
    // Line by line: only whole lines are decoded, the rest waits for its end.
    int last_end = int(got) - 1;
    while (last_end >= 0 && !is_line_end(data[last_end]))
        --last_end;
    if (last_end < 0) {
        m_partial_line.append(data, int(got));
        return;
    }
    m_partial_line.append(data, last_end + 1);
    append_lines(m_partial_line.constData(), m_partial_line.size() - 1, &m_text);
    m_text += QLatin1Char(m_partial_line.at(m_partial_line.size() - 1));
    m_partial_line = QByteArray(data + last_end + 1, int(got) - last_end - 1);
}

} // namespace text_file
