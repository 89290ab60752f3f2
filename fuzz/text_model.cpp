/*
 * Turns file bytes into text and back for the fuzz models. A strict UTF-8 decoder and a
 * Windows-1252 table feed decode, which reads a whole file as UTF-8 or falls back line by line,
 * and split, which breaks text at CR, LF or CRLF. appended chooses the bytes for new text from the
 * file's recent lines. pieces cuts long lines into byte-limited chunks that lines(bytes,
 * max_piece) joins again, and shown renders text as quoted ASCII.
 */
#include "text_model.h"

#include "platform/year_file_append.h"

namespace text_model {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the page is Latin-1.
const char16_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The n bytes as UTF-8 into `out`, which has room for n units: the units
// written, or -1 when the bytes are no UTF-8.
int utf8(const char *bytes, int n, char16_t *out)
{
    // Leads C0, C1 and F5 to FF, short or overlong sequences, surrogates and codes above 0x10FFFF
    // all fail. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9; no sequence yields more units than it has
    // bytes, so n units of room suffice.
    int written = 0;
    for (int i = 0; i < n;) {
        const uint lead = uchar(bytes[i]);
        if (lead < 0x80) {
            out[written++] = char16_t(lead);
            ++i;
            continue;
        }
        int length = 0;
        uint code = 0;
        uint lowest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return -1;
        }
        if (i + length > n)
            return -1;
        for (int k = 1; k < length; ++k) {
            const uint next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return -1;
            code = code << 6 | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return -1;
        // A code from 0x10000 up becomes a surrogate pair: 0x1F600 gives 0xD83D, then 0xDE00.
        if (code >= 0x10000) {
            out[written++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
            out[written++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[written++] = char16_t(code);
        }
        i += length;
    }
    return written;
}

int windows_1252(const char *bytes, int n, char16_t *out)
{
    for (int i = 0; i < n; ++i) {
        const uint b = uchar(bytes[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? windows_1252_high[b - 0x80] : char16_t(b);
    }
    return n;
}

char16_t *units(QString &text)
{
    // Writes go straight into the string's 16-bit buffer; callers size it first and resize it to
    // the units written.
    return reinterpret_cast<char16_t *>(text.data());
}

} // namespace

// text may be null to test the bytes alone; on failure it keeps its old value.
bool utf8(const QByteArray &bytes, QString *text)
{
    QString out(bytes.size(), Qt::Uninitialized);
    const int written = utf8(bytes.constData(), bytes.size(), units(out));
    if (written < 0)
        return false;
    out.resize(written);
    if (text)
        *text = out;
    return true;
}

QString from_windows_1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    windows_1252(bytes.constData(), bytes.size(), units(text));
    return text;
}

bool to_windows_1252(const QString &text, QByteArray *bytes)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII and 0xA0 to 0xFF map to the same byte. Any other unit must be found in the table
        // and takes 0x80 plus its index; otherwise the whole text fails and *bytes is untouched.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i) {
            if (windows_1252_high[i] == u)
                found = i;
        }
        if (found < 0)
            return false;
        out += char(0x80 + found);
    }
    *bytes = out;
    return true;
}

QString decode(const QByteArray &bytes)
{
    const int skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const char *data = bytes.constData() + skip;
    const int n = bytes.size() - skip;
    QString text(n, Qt::Uninitialized);
    char16_t *out = units(text);
    int written = utf8(data, n, out);
    // When the whole body is not UTF-8, each line decides alone, falling back to Windows-1252.
    // Each line needs at most its byte count in units, so the buffer of n still suffices.
    if (written < 0) {
        // Line by line; the line ends stay.
        written = 0;
        int start = 0;
        for (int i = 0; i <= n; ++i) {
            if (i < n && data[i] != '\n' && data[i] != '\r')
                continue;
            const int line = utf8(data + start, i - start, out + written);
            written += line >= 0 ? line : windows_1252(data + start, i - start, out + written);
            if (i < n)
                out[written++] = char16_t(data[i]);
            start = i + 1;
        }
    }
    text.resize(written);
    return text;
}

QStringList lines(const QByteArray &bytes)
{
    return split(decode(bytes));
}

QStringList split(const QString &text)
{
    QStringList out;
    int start = 0;
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = units[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(text.mid(start, i - start));
        // CRLF is one line end, and a line end at the very end adds no empty line: "a\n\nb" gives
        // a, empty, b, and "a\r\n" gives a alone.
        if (c == u'\r' && i + 1 < text.size() && units[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        out.append(text.mid(start));
    return out;
}

QByteArray appended(const QByteArray &existing, const QString &text)
{
    // The code page of the latest line that holds a byte beyond ASCII among
    // the file's last bytes.
    const qint64 looked_at = existing.size() - text_file::code_page_look_back;
    const QList<QByteArray> lines = existing.split('\n');
    QByteArray latest;
    qint64 at = 0;   // where the line begins; one line end follows each
    for (const QByteArray &lf_line : lines) {
        // Splitting on \n, then \r, keeps at on byte offsets: "ab\r\n" gives ab and an empty
        // piece, adding 3, then 1.
        for (const QByteArray &line : lf_line.split('\r')) {
            for (int i = 0; i < line.size(); ++i) {
                // Only bytes within the last code_page_look_back count, and a later line replaces
                // an earlier one.
                if (uchar(line.at(i)) >= 0x80 && at + i >= looked_at)
                    latest = line;
            }
            at += line.size() + 1;
        }
    }
    if (latest.isEmpty() || utf8(latest))
        return existing + text.toUtf8();
    QByteArray bytes;
    // Windows-1252 bytes are taken only when the file then decodes to its old text plus the new
    // text, with nothing earlier read differently.
    if (to_windows_1252(text, &bytes) && decode(existing + bytes) == decode(existing) + text)
        return existing + bytes;
    // Otherwise the whole file is rewritten as UTF-8 without its byte-order mark.
    return (decode(existing) + text).toUtf8();
}

QList<piece> pieces(const QByteArray &bytes, int max_piece)
{
    const int skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray body = bytes.mid(skip);
    // Decoded line by line: a file that is UTF-8 throughout has UTF-8 lines.
    const auto decoded = [](const QByteArray &line) {
        QString text;
        return utf8(line, &text) ? text : from_windows_1252(line);
    };
    QList<piece> out;
    int start = 0;
    const int n = body.size();
    for (int i = 0; i <= n; ++i) {
        if (i < n && body.at(i) != '\n' && body.at(i) != '\r')
            continue;
        // Keeps a final line end or an empty body from yielding an empty piece.
        if (i == n && start == n)
            break;
        QByteArray line = body.mid(start, i - start);
        while (line.size() > max_piece) {
            // The cut moves back over up to three continuation bytes and keeps at least one byte:
            // with max_piece 4, "abc" followed by C3 A9 is cut after "abc".
            int cut = max_piece;
            for (int back = 0; back < 3 && cut > 1 && (uchar(line.at(cut)) & 0xC0) == 0x80; ++back)
                --cut;
            out.append({decoded(line.left(cut)), true});
            line.remove(0, cut);
        }
        out.append({decoded(line), false});
        if (i < n && body.at(i) == '\r' && i + 1 < n && body.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    return out;
}

QStringList lines(const QByteArray &bytes, int max_piece)
{
    QStringList out;
    bool goes_on = false;
    for (const piece &p : pieces(bytes, max_piece)) {
        // Pieces of one line are joined again, each having been decoded on its own.
        if (goes_on)
            out.last() += p.text;
        else
            out.append(p.text);
        goes_on = p.goes_on;
    }
    return out;
}

QString shown(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\'))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString shown(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out.append(QLatin1Char('"') + shown(line) + QLatin1Char('"'));
    return out.join(QLatin1Char(','));
}

} // namespace text_model
