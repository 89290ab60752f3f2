/*
 * Splits a system file's lines into numbered code lines with comments removed. read walks the
 * lines once, carrying whether a block comment is open; keep and error collect the non-empty
 * remnants and the first error.
 */
#include "system_file_model.h"

namespace system_file_model {

namespace {

// Trims again because cutting a comment can leave blanks at either end; an all-blank remnant gives
// no code line, but the line still counts in the numbering.
void keep(result &r, int line_no, const QString &text)
{
    const QString code = text.trimmed();
    if (!code.isEmpty())
        r.lines.append(code_line{line_no, code});
}

// Every later call returns here, so error_line and error_text stay those of the first unclosed
// comment.
void error(result &r, int line_no, const QString &text)
{
    if (r.comment_error)
        return;
    r.comment_error = true;
    r.error_line = line_no;
    r.error_text = text;
}

} // namespace

result read(const QStringList &physical_lines)
{
    result r;
    bool open = false;
    int opened_at = 0;
    QString opening_line;
    for (int i = 0; i < physical_lines.size(); ++i) {
        const int line_no = i + 1;
        QString line = physical_lines.at(i).trimmed();
        if (open) {
            if (line.contains(QLatin1String("/*"))) {
                error(r, opened_at, opening_line);
                open = false;
                keep(r, line_no, line);
            } else if (line.contains(QLatin1String("*/"))) {
                open = false;
                keep(r, line_no, line.mid(line.indexOf(QLatin1String("*/")) + 2));
            }
            continue;
        }
        if (line.contains(QLatin1String("//")))
            line = line.left(line.indexOf(QLatin1String("//")));
        const int start = line.indexOf(QLatin1String("/*"));
        if (start < 0) {
            keep(r, line_no, line);
            continue;
        }
        const int end = line.indexOf(QLatin1String("*/"));
        if (end < 0) {
            open = true;
            opened_at = line_no;
            opening_line = line;
            keep(r, line_no, line.left(start));
            continue;
        }
        if (end > start)
            line = line.left(start) + line.mid(end + 2);
        keep(r, line_no, line);
    }
    if (open)
        error(r, opened_at, opening_line);
    return r;
}

QString describe(const QList<code_line> &lines)
{
    QStringList out;
    for (const code_line &line : lines)
        out << QString::number(line.line_no) + QLatin1Char('|') + line.text;
    return out.join(QLatin1Char('\n'));
}

} // namespace system_file_model
