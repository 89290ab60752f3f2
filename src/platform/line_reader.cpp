#include "platform/line_reader.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/regular_file.h"
#include "platform/regular_file_internal.h"
#include "platform/text_decoding_internal.h"

namespace text_file {

namespace {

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

} // namespace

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
