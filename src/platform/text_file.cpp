#include "platform/text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace text_file {

namespace {

const char utf8_bom[] = "\xEF\xBB\xBF";

QTextCodec *windows_1252()
{
    QTextCodec *cp1252 = QTextCodec::codecForName("windows-1252");
    return cp1252 ? cp1252 : QTextCodec::codecForName("ISO-8859-1");
}

// The text of `data` when it is strict UTF-8.
bool strict_utf8(const QByteArray &data, QString *text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// A named pipe, a device or a socket can be named in a collective file or
// picked as a load file: opening one may wait for a writer forever, and a
// device may never end. Only regular files (or links to them) are read.
bool open_regular_file(QFile &file, QString *error)
{
    if (!QFileInfo(file.fileName()).isFile() && QFileInfo::exists(file.fileName())) {
        if (error)
            *error = QCoreApplication::translate("text_file", "Keine gewöhnliche Datei");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith(utf8_bom))
        data.remove(0, 3);
    QString text;
    if (strict_utf8(data, &text))
        return text;
    return windows_1252()->toUnicode(data);
}

QByteArray encode_for_append(const QByteArray &existing, const QString &text)
{
    QString ignored;
    if (existing.isEmpty() || strict_utf8(existing, &ignored))
        return text.toUtf8();
    QTextCodec::ConverterState state;
    const QByteArray bytes = windows_1252()->fromUnicode(text.constData(), text.size(), &state);
    return state.invalidChars == 0 ? bytes : text.toUtf8();
}

QStringList split_lines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool read_all(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!open_regular_file(file, error))
        return false;
    *text = decode(file.readAll());
    return true;
}

line_reader::line_reader(const QString &path, int block_size)
    : m_file(path)
    , m_block(qMax(block_size, 1), Qt::Uninitialized)
{
}

bool line_reader::open(QString *error)
{
    if (!open_regular_file(m_file, error))
        return false;
    m_start = m_file.peek(3) == QByteArray(utf8_bom) ? 3 : 0;

    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState probe(QTextCodec::IgnoreHeader);
    m_file.seek(m_start);
    qint64 got = 0;
    while (probe.invalidChars == 0 && (got = m_file.read(m_block.data(), m_block.size())) > 0)
        utf8->toUnicode(m_block.constData(), int(got), &probe);
    if (got < 0) {
        if (error)
            *error = m_file.errorString();
        return false;
    }
    m_codec = probe.invalidChars == 0 && probe.remainingChars == 0 ? utf8 : windows_1252();
    return m_file.seek(m_start);
}

bool line_reader::next(QStringView *line)
{
    if (!m_codec)
        return false;
    for (;;) {
        const QChar *data = m_text.constData();
        const int n = m_text.size();
        int i = qMax(m_pos, m_scanned);
        while (i < n && data[i] != QLatin1Char('\n') && data[i] != QLatin1Char('\r'))
            ++i;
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

void line_reader::fill()
{
    m_text.remove(0, m_pos);
    m_scanned -= m_pos;
    m_pos = 0;
    const qint64 got = m_file.read(m_block.data(), m_block.size());
    if (got <= 0) {
        m_at_end = true;
        return;
    }
    m_text += m_codec->toUnicode(m_block.constData(), int(got), &m_state);
}

} // namespace text_file
