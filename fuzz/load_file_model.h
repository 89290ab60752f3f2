#ifndef LOAD_FILE_MODEL_H
#define LOAD_FILE_MODEL_H

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// What a load file (*.inp) or a year statistic file must give, written down
// a second time and as plainly as possible, apart from the program's reader,
// so that a fuzz target can hold the reader to it entry by entry:
//
// - every line is trimmed; an empty line gives nothing;
// - a line holding a letter A-Z or a-z is a text line: it becomes the info
//   line; in history mode one that begins with ':' opens a dated block, and
//   when it holds a comma and a start date is given, its date decides whether
//   the block's rows are taken (a date on or after the start date) or not (an
//   earlier date, or none that can be read, which is also reported);
// - a line that begins with the hand-change sign is one hand change (99),
//   except a row of a dated block beginning with "--", which is a number line;
// - any other line is split at single blanks: "00" is 37 on the American
//   table and 0 with a warning on the French one, digits are their value (an
//   illegal number above 36, reported and left out), in a dated block "--"
//   is a hand change, and any other token makes the line the info line;
// - the info line and a header's date are taken from the first `line_limit`
//   characters of the trimmed line, one fewer where the last would be half of
//   a character beyond U+FFFF;
// - a number ends where a token of the trimmed line ends that a number line
//   would take as an entry (0 to 36, "00", "--" in a dated block), in any kind
//   of line; where more than `line_limit` characters of a line (counted with
//   the white space around it) pass between its start, the ends of its numbers
//   and its end, the line is no line of a load file: the reading ends before it,
//   and it is reported.
//
// A header's date: ".yyyy" followed by a blank or the line's end, before it
// the first comma followed by one or two digits and a point (the day); the
// day name is what stands before that comma, the month name what stands
// between the day and the year. Names are those of any locale the toolkit
// knows, long or short; when a name means several months, the one that a
// locale names with both names on its weekday wins, then one on a weekday
// the day name names anywhere, then the month of the reader's own languages
// (the default locale, German, English), then the earlier month.
namespace load_file_model {

enum mode { play_or_count, history };

struct options
{
    int table_form = 0;             // 0 French, 1 American
    QString sign = QStringLiteral("-");
    mode read_mode = play_or_count;
    QDate from;                     // history: the first day taken; invalid: every block
    int line_limit = 64 * 1024;
};

struct result
{
    QList<int> entries;
    QList<int> illegal;              // reported illegal values, in order
    int warnings_00 = 0;
    QList<int> unreadable_headers;   // 1-based line numbers
    QString info_line;
    QList<int> lines_without_numbers; // the line the reading ended before, 1-based
};

// Reads one file's bytes. `skipping` carries the state of a dated read from
// one file to the next of the same read (false at its start).
result read(const QByteArray &bytes, const options &o, bool *skipping = nullptr);
// The same for the file's lines (text_model::lines in pieces of line_limit
// bytes), decoded once for many reads.
result read_lines(const QStringList &lines, const options &o, bool *skipping = nullptr);

// The date of a trimmed header line, invalid when none can be read.
QDate header_date(const QString &line);

// The dates of every header of the file, in order.
QList<QDate> header_dates(const QByteArray &bytes);

// The fixed start: `coups` coups (entries other than 99) are left out from
// the front, with the hand changes among them; a hand change right after the
// last one left out stays.
QList<int> without_leading_coups(const QList<int> &entries, int coups);

int coups_in(const QList<int> &entries);

} // namespace load_file_model

#endif // LOAD_FILE_MODEL_H
