/*
 * Splits a recovery log into records at each "@@ " line and works out which year statistic blocks
 * still have to be appended to their year file. read percent-decodes the name after "@@ ", accepts
 * it only as a StatYYYY.log directly inside folder, and keeps the lines that follow as the
 * record's block when they form a year block. appended cuts an unfinished tail from the year file,
 * finds which blocks already end it, and appends the others; kept joins the text of records that
 * are not appendable.
 */
#include "recovery_model.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "text_model.h"

namespace recovery_model {

namespace {

bool digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// " 0", "00" to "36", "--".
bool entry(const QString &row, int at)
{
    // An entry is exactly two characters: " 0", "--", or two digits worth 00 to 36; "37" or "5 "
    // fails.
    if (at + 2 > row.size())
        return false;
    const QChar a = row.at(at);
    const QChar b = row.at(at + 1);
    if (a == QLatin1Char(' ') && b == QLatin1Char('0'))
        return true;
    if (a == QLatin1Char('-') && b == QLatin1Char('-'))
        return true;
    return digit(a) && digit(b) && (a.unicode() - '0') * 10 + (b.unicode() - '0') <= 36;
}

// Entries separated by single blanks, ending right after an entry: "01 --  0" passes through its "
// 0" entry, while an empty line or a trailing blank fails.
bool row(const QString &line)
{
    int at = 0;
    for (;;) {
        if (!entry(line, at))
            return false;
        at += 2;
        if (at == line.size())
            return true;
        if (line.at(at) != QLatin1Char(' '))
            return false;
        ++at;
    }
}

bool year_block(const QStringList &lines)
{
    // The header must begin with "::" and two blanks; empty lines after it are allowed, although
    // row refuses them.
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("::  ")))
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).isEmpty() && !row(lines.at(i)))
            return false;
    }
    return true;
}

bool year_file_name(const QString &name)
{
    if (name.size() != 12 || !name.startsWith(QLatin1String("Stat")) || !name.endsWith(QLatin1String(".log")))
        return false;
    int year = 0;
    for (int i = 4; i < 8; ++i) {
        if (!digit(name.at(i)))
            return false;
        year = year * 10 + (name.at(i).unicode() - '0');
    }
    // Year 0000 is refused; any other four digits pass, as in "Stat2019.log".
    return year > 0;
}

// The name of the year file a "@@ " line names, or none.
QString year_file_of(const QString &stored, const QString &folder)
{
    if (stored.isEmpty())
        return QString();
    // The stored name is resolved against folder and cleaned, so "../Stat2019.log" or
    // "sub/Stat2019.log" lands outside folder itself and gives no name.
    const QFileInfo path(QDir::cleanPath(QDir(folder).absoluteFilePath(stored)));
    if (path.absolutePath() != QDir::cleanPath(folder) || !year_file_name(path.fileName()))
        return QString();
    return path.fileName();
}

QString joined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace

QList<record> read(const QByteArray &bytes, const QString &folder)
{
    QList<record> records;
    const QStringList lines = text_model::lines(bytes);
    const auto record_of = [&](int first, int end) {
        record r;
        r.text = joined(lines.mid(first, end - first));
        // The block is kept only when the lines after the "@@ " line form a year block.
        if (lines.at(first).startsWith(QLatin1String("@@ "))) {
            const QByteArray stored = lines.at(first).mid(3).toUtf8();
            r.year_file = year_file_of(QUrl::fromPercentEncoding(stored), folder);
            const QStringList block = lines.mid(first + 1, end - first - 1);
            if (year_block(block))
                r.block = joined(block);
        }
        // Records holding only white space are dropped.
        if (!r.text.trimmed().isEmpty())
            records.append(r);
    };
    int first = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // Each "@@ " line begins a new record; the first line already begins one, and lines before
        // the first "@@ " form a record of their own.
        if (i > first && lines.at(i).startsWith(QLatin1String("@@ "))) {
            record_of(first, i);
            first = i;
        }
    }
    if (first < lines.size())
        record_of(first, int(lines.size()));
    return records;
}

QByteArray appended(const QByteArray &year_file, const QStringList &blocks)
{
    QList<QList<QByteArray>> forms;
    // Each block is looked for as UTF-8 and, where it can be converted, as Windows-1252 bytes.
    for (const QString &block : blocks) {
        forms.append({block.toUtf8()});
        QByteArray windows_1252;
        if (text_model::to_windows_1252(block, &windows_1252))
            forms.last().append(windows_1252);
    }
    const auto line_start = [](const QByteArray &bytes, int at) {
        return at == 0 || bytes.at(at - 1) == '\n' || bytes.at(at - 1) == '\r';
    };
    QByteArray kept = year_file;
    // At the first line start whose rest of the file begins some block form, a rest that is not a
    // whole block is cut away as an unfinished append; a whole block stays.
    for (int at = 0; at < year_file.size(); ++at) {
        if (!line_start(year_file, at))
            continue;
        const QByteArray end = year_file.mid(at);
        bool whole = false;
        bool begun = false;
        for (const QList<QByteArray> &block_forms : forms) {
            for (const QByteArray &form : block_forms) {
                whole = whole || form == end;
                begun = begun || form.startsWith(end);
            }
        }
        if (begun) {
            if (!whole)
                kept = year_file.left(at);
            break;
        }
    }
    QList<bool> there;
    for (int i = 0; i < blocks.size(); ++i)
        there.append(false);
    // Blocks already present are found from the file's end backwards: each match moves end before
    // it and restarts at the first block, so blocks at the end in any order are each found once.
    for (int end = kept.size(), i = 0; i < blocks.size();) {
        bool found = false;
        for (const QByteArray &candidate : forms.at(i)) {
            const int at = end - candidate.size();
            if (!there.at(i) && at >= 0 && line_start(kept, at) && kept.mid(at, candidate.size()) == candidate) {
                there[i] = true;
                end = at;
                found = true;
                break;
            }
        }
        // Found: the search begins again with the first block.
        i = found ? 0 : i + 1;
    }
    QString text;
    for (int i = 0; i < blocks.size(); ++i) {
        if (!there.at(i))
            text += blocks.at(i);
    }
    if (text.isEmpty())
        return kept;
    // A file without a final line end gets one before the appended text.
    const bool open_line = !kept.isEmpty() && !kept.endsWith('\n') && !kept.endsWith('\r');
    return text_model::appended(kept, open_line ? QLatin1Char('\n') + text : text);
}

QByteArray kept(const QList<record> &records)
{
    QString text;
    for (const record &r : records) {
        if (!r.appendable())
            text += r.text;
    }
    return text.toUtf8();
}

} // namespace recovery_model
