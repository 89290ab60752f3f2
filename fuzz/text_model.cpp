#include "text_model.h"

namespace text_model {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the page is Latin-1.
const char16_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString line_text(const QByteArray &line)
{
    QString text;
    return utf8(line, &text) ? text : from_windows_1252(line);
}

} // namespace

bool utf8(const QByteArray &bytes, QString *text)
{
    QString out;
    out.reserve(bytes.size());
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        const uint lead = uchar(bytes.at(i));
        if (lead < 0x80) {
            out += QChar(char16_t(lead));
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
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const uint next = uchar(bytes.at(i + k));
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            out += QChar(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            out += QChar(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out += QChar(char16_t(code));
        }
        i += length;
    }
    if (text)
        *text = out;
    return true;
}

QString from_windows_1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const uint b = uchar(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? windows_1252_high[b - 0x80] : char16_t(b));
    }
    return text;
}

bool to_windows_1252(const QString &text, QByteArray *bytes)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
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
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QString text;
    if (utf8(body, &text))
        return text;
    text.clear();
    int start = 0;
    for (int i = 0; i <= body.size(); ++i) {
        if (i < body.size() && body.at(i) != '\n' && body.at(i) != '\r')
            continue;
        text += line_text(body.mid(start, i - start));
        if (i < body.size())
            text += QLatin1Char(body.at(i));
        start = i + 1;
    }
    return text;
}

QStringList lines(const QByteArray &bytes)
{
    return split(decode(bytes));
}

QStringList split(const QString &text)
{
    QStringList out;
    QString line;
    bool open = false;   // a line has begun that no line end closed yet
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out.append(line);
            line.clear();
            open = false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        out.append(line);
    return out;
}

QByteArray appended(const QByteArray &existing, const QString &text)
{
    if (existing.isEmpty() || utf8(existing))
        return existing + text.toUtf8();
    QByteArray bytes;
    if (to_windows_1252(text, &bytes) && decode(existing + bytes) == decode(existing) + text)
        return existing + bytes;
    return (decode(existing) + text).toUtf8();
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
