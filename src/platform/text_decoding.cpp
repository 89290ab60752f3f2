/*
 * Turns bytes into text: the whole buffer, after a UTF-8 byte-order mark, is tried as strict UTF-8
 * first; if that fails each line is decoded alone, ASCII directly, strict UTF-8 as UTF-8, anything
 * else through a table for 0x80 to 0x9F and as Latin-1 above. split_lines then cuts the decoded
 * text at its line ends.
 */
#include "platform/text_decoding.h"

#include <QTextCodec>

#include "platform/text_decoding_internal.h"

namespace text_file {

QTextCodec *windows_1252()
{
    // Looked up once; ISO-8859-1 is taken where the system has no windows-1252 codec.
    static QTextCodec *const cp1252 = [] {
        QTextCodec *codec = QTextCodec::codecForName("windows-1252");
        return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
    }();
    return cp1252;
}

namespace {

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

} // namespace

void append_windows_1252(const char *data, int size, QString *text)
{
    // Each byte becomes exactly one unit, so the text grows by size and is written in place.
    const int at = text->size();
    text->resize(at + size);
    QChar *out = text->data() + at;
    for (int i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        // A byte from 0x80 to 0x9F takes the table entry at its offset (0x85 takes entry 5); every
        // other byte is its own code point.
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? windows_1252_high[b - 0x80] : char16_t(b));
    }
}

QTextCodec *utf8_codec()
{
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    return utf8;
}

bool strict_utf8(const char *data, int size, QString *text)
{
    // IgnoreHeader: a leading mark is not handled by the codec; decode() skips it itself.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = utf8_codec()->toUnicode(data, size, &state);
    // remainingChars counts a sequence cut off at the end, so a line that ends inside a character
    // is not strict UTF-8.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

void append_line(const char *data, int size, QString *text)
{
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = uchar(data[i]) < 0x80;
    // A line of ASCII only needs no codec.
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

void append_lines(const char *data, int size, QString *text)
{
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (!is_line_end(data[i]))
            continue;
        // The line end is copied as it is; for CR LF, the empty stretch between them decodes to
        // nothing.
        append_line(data + start, i - start, text);
        text->append(QLatin1Char(data[i]));
        start = i + 1;
    }
    // The bytes after the last line end, possibly none.
    append_line(data + start, size - start, text);
}

QString decode(const QByteArray &bytes)
{
    const int skip = bytes.startsWith(utf8_bom) ? 3 : 0;
    QString text;
    if (strict_utf8(bytes.constData() + skip, bytes.size() - skip, &text))
        return text;
    text.clear();
    // The byte count bounds the units: no byte yields more than one.
    text.reserve(bytes.size() - skip);
    append_lines(bytes.constData() + skip, bytes.size() - skip, &text);
    return text;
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
            // CR LF is taken as one end, so "a\r\nb\n" gives "a" and "b".
            if (c == '\r' && i + 1 < n && units[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // A text ending in a line end adds no empty last line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace text_file
