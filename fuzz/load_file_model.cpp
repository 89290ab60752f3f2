/*
 * Turns the lines of a load file or year statistic file into the entries a reader must produce,
 * and dates history headers by their month and weekday names. read and read_lines put each line
 * first through the number-gap check, then sort it as empty, text (possibly a dated header that
 * sets the skip state), hand change or number row. header_date works from name tables built once
 * from every locale the toolkit lists, plus a table of the reader's own month names for each
 * default locale. The skip flag may live in the caller, so that one dated read spans several
 * files; without_leading_coups and coups_in then work on the finished entry list, taking 99 as a
 * hand change rather than a coup.
 */
#include "load_file_model.h"

#include <QHash>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include "text_model.h"

namespace load_file_model {

namespace {

// Entry for a hand change; it lies above every legal number 0 to 36, so coups_in and
// without_leading_coups can tell it apart from coups.
constexpr int hand_change = 99;
// Entry for "00" on the American table, one past 36.
constexpr int double_zero = 37;

// A use of a name: a locale (its index in the list of every locale) and the
// month or weekday it names there.
using use = QPair<int, int>;

// Built once by names(); each name keeps every (locale index, value) pair it has, so a name shared
// by several locales or months loses none of them.
struct name_table
{
    QHash<QString, QSet<use>> months;     // lower-case name: where it names which month
    QHash<QString, QSet<use>> weekdays;   // lower-case name: where it names which weekday
};

void add(QHash<QString, QSet<use>> &table, const QString &name, int locale, int value)
{
    // Keys are lower-cased so header_date can look up a lower-cased name whatever its case in the
    // file; duplicate pairs collapse in the set.
    table[name.toLower()].insert(use(locale, value));
}

const name_table &names()
{
    // A function-local static is initialized once by this lambda, so later calls return the same
    // table without walking the locales again.
    static const name_table table = [] {
        name_table t;
        const QList<QLocale> listed =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (int i = 0; i < listed.size(); ++i) {
            // Only a locale built from its parts answers with its own names.
            const QLocale l(listed.at(i).language(), listed.at(i).script(), listed.at(i).country());
            // Long and short forms, each in formatting and standalone spelling. Weekdays run 1 =
            // Monday to 7 = Sunday, the numbering of QDate::dayOfWeek, which header_date compares
            // against directly.
            for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (int m = 1; m <= 12; ++m) {
                    add(t.months, l.monthName(m, format), i, m);
                    add(t.months, l.standaloneMonthName(m, format), i, m);
                }
                for (int d = 1; d <= 7; ++d) {
                    add(t.weekdays, l.dayName(d, format), i, d);
                    add(t.weekdays, l.standaloneDayName(d, format), i, d);
                }
            }
        }
        return t;
    }();
    return table;
}

// The month of the reader's own languages that `name` names, else 0: the
// first in the order of the languages and months. Every header asks, so the
// names are listed once for each default locale (three locales, 72 names).
int own_month(const QString &name)
{
    // Cached per default locale, so a change of default locale builds a fresh list instead of
    // reusing another locale's.
    static QHash<QLocale, QHash<QString, int>> listed;
    const QLocale reader;
    auto found = listed.find(reader);
    if (found == listed.end()) {
        QHash<QString, int> months;
        for (const QLocale &l : {reader, QLocale(QLocale::German, QLocale::Germany),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
            for (int m = 1; m <= 12; ++m) {
                for (const QString &month : {l.monthName(m, QLocale::LongFormat), l.standaloneMonthName(m, QLocale::LongFormat)}) {
                    // The first language to give a name keeps it: the default locale beats German,
                    // which beats English; when the default is German or English its names are met
                    // twice and the second time adds nothing.
                    if (!months.contains(month.toLower()))
                        months.insert(month.toLower(), m);
                }
            }
        }
        found = listed.insert(reader, months);
    }
    // QHash::value gives 0 for an unknown name, which header_date reads as no own month, since
    // months run 1 to 12.
    return found->value(name);
}

// Looked at unit by unit: a regular expression set aside its match data
// for every line and token. The lines hold no line end.
bool has_ascii_letter(const QString &line)
{
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

bool all_digits(const QString &token)
{
    return !token.isEmpty() && std::all_of(token.cbegin(), token.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The value of a token of digits; one that does not fit an int is the largest int.
int digits_value(const QString &token)
{
    // Leading zeros are dropped, so "0000000000012" is 12 and only the significant length decides
    // overflow; a lone "0" stays. Ten significant digits always fit a qint64, so toLongLong cannot
    // overflow here.
    QString significant = token;
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    if (significant.size() > 10)
        return std::numeric_limits<int>::max();
    const qint64 value = significant.toLongLong();
    return value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(value);
}

QStringList lines_of(const QByteArray &bytes)
{
    return text_model::lines(bytes);
}

bool is_number(const QString &token, bool year_row)
{
    // A token counts as a number where read_lines would take it as an entry: "00", "--" in a dated
    // block, or digits worth at most 36; "37" or "-5" is no number.
    return token == QLatin1String("00") || (year_row && token == QLatin1String("--"))
           || (all_digits(token) && digits_value(token) <= 36);
}

// Whether more than `limit` characters pass without a number ending.
bool without_numbers(const QString &raw, const QString &line, bool year_row, int limit)
{
    // Positions are measured on the untrimmed line: the leading white space is added so a token's
    // end in the trimmed line maps to its place in raw. With limit 3 and raw "  1 abcdef", "1"
    // ends at 3 (gap 3, not over), then 10 - 3 = 7 > 3 gives true.
    int leading = 0;
    while (leading < raw.size() && raw.at(leading).isSpace())
        ++leading;
    int last_end = 0;
    int start = 0;
    // Splitting at single blanks keeps each offset exact: doubled blanks give empty tokens that
    // still advance start by one.
    for (const QString &token : line.split(QLatin1Char(' '))) {
        const int end = leading + start + token.size();
        start += token.size() + 1;
        if (!is_number(token, year_row))
            continue;
        if (end - last_end > limit)
            return true;
        last_end = end;
    }
    // The tail after the last number is checked too, trailing white space included; a line with no
    // number is over once it is longer than limit.
    return raw.size() - last_end > limit;
}

} // namespace

QDate header_date(const QString &line)
{
    // The year is the first '.' plus four digits followed by a blank or the line end; the day is
    // searched for only in what stands before it.
    static const QRegularExpression year_at(QStringLiteral("\\.([0-9]{4})(?= |$)"));
    static const QRegularExpression day_at(QStringLiteral(",([0-9]{1,2})\\."));
    const QRegularExpressionMatch year = year_at.match(line);
    if (!year.hasMatch())
        return QDate();
    const QString front = line.left(year.capturedStart());
    const QRegularExpressionMatch day = day_at.match(front);
    if (!day.hasMatch())
        return QDate();

    // Leading ':' and white space are stripped, so ":: Montag" gives "montag".
    QString day_name = front.left(day.capturedStart());
    while (!day_name.isEmpty() && (day_name.at(0) == QLatin1Char(':') || day_name.at(0).isSpace()))
        day_name.remove(0, 1);
    day_name = day_name.trimmed().toLower();
    // Everything between the day's point and the year's point, only lower-cased: "::
    // Montag,5.Mai.2014" gives day name "montag", day 5 and month name "mai".
    const QString month_name = front.mid(day.capturedEnd()).toLower();

    const QSet<use> month_uses = names().months.value(month_name);
    const QSet<use> day_uses = names().weekdays.value(day_name);
    const int own = own_month(month_name);
    QList<QDate> candidates;
    // Each month the name can mean, in any locale or as the reader's own month, is tried with the
    // read day and year; dates that do not exist, like the 31st of a 30-day month, drop out.
    for (int m = 1; m <= 12; ++m) {
        const QDate date(year.captured(1).toInt(), m, day.captured(1).toInt());
        const bool named = m == own || std::any_of(month_uses.cbegin(), month_uses.cend(), [m](const use &u) {
                               return u.second == m;
                           });
        if (named && date.isValid())
            candidates.append(date);
    }
    // Narrowed down in turn: a locale that has both names for this date, a
    // weekday the day name has anywhere, the reader's own month, the earliest.
    const auto keep = [&candidates](const std::function<bool(const QDate &)> &test) {
        QList<QDate> kept;
        std::copy_if(candidates.cbegin(), candidates.cend(), std::back_inserter(kept), test);
        if (!kept.isEmpty())
            candidates = kept;
    };
    // A locale counts only when it names this month with the month name and this date's weekday
    // with the day name, so a name meaning different months in two locales is settled by the
    // locale whose weekday name fits.
    keep([&](const QDate &date) {
        return std::any_of(month_uses.cbegin(), month_uses.cend(), [&](const use &u) {
            return u.second == date.month() && day_uses.contains(use(u.first, date.dayOfWeek()));
        });
    });
    keep([&](const QDate &date) {
        return std::any_of(day_uses.cbegin(), day_uses.cend(), [&](const use &u) { return u.second == date.dayOfWeek(); });
    });
    keep([own](const QDate &date) { return date.month() == own; });
    // The loop added candidates in month order, so first() is the earliest month left.
    return candidates.isEmpty() ? QDate() : candidates.first();
}

QList<QDate> header_dates(const QByteArray &bytes)
{
    QList<QDate> dates;
    for (const QString &raw : lines_of(bytes)) {
        const QString line = raw.trimmed();
        // Only lines that could be dated headers are tried: a leading ':', a letter and a comma;
        // unlike read_lines, the whole trimmed line is parsed, not its first line_limit
        // characters.
        if (line.startsWith(QLatin1Char(':')) && has_ascii_letter(line) && line.contains(QLatin1Char(','))) {
            const QDate date = header_date(line);
            if (date.isValid())
                dates.append(date);
        }
    }
    return dates;
}

result read(const QByteArray &bytes, const options &o, bool *skipping)
{
    return read_lines(lines_of(bytes), o, skipping);
}

result read_lines(const QStringList &lines, const options &o, bool *skipping)
{
    result r;
    bool skip_here = false;
    // Without a caller's flag a local one is used, so skipping starts false and ends with the
    // call.
    bool &skip = skipping ? *skipping : skip_here;
    bool dated_block = false;
    int number = 0;
    for (const QString &raw : lines) {
        ++number;
        const QString line = raw.trimmed();
        // Taken before this line is sorted, so a header line is never a year row itself; only
        // lines after the first header are.
        const bool year_row = o.read_mode == history && dated_block;
        // Checked on every line, empty and text lines included, before any other handling; the
        // reading stops here, so later lines give nothing.
        if (without_numbers(raw, line, year_row, o.line_limit)) {
            r.lines_without_numbers.append(number);
            break;
        }
        // info_line and the header date see only this cut, while the sorting below uses the whole
        // trimmed line.
        QString head = line.left(o.line_limit);
        // No character beyond U+FFFF is cut in two.
        if (head.size() < line.size() && !head.isEmpty() && head.at(head.size() - 1).isHighSurrogate())
            head.chop(1);
        if (line.isEmpty())
            continue;
        if (has_ascii_letter(line)) {
            r.info_line = head;
            if (o.read_mode == history && line.startsWith(QLatin1Char(':'))) {
                dated_block = true;
                // Only a header with a comma changes skip; a ':' line without one leaves the
                // previous block's choice in place.
                if (head.contains(QLatin1Char(','))) {
                    if (!o.from.isValid()) {
                        skip = false;
                    } else {
                        const QDate date = header_date(head);
                        if (!date.isValid())
                            r.unreadable_headers.append(number);
                        // A header that cannot be dated is both reported and skipped, as is a
                        // block dated before from; a date equal to from is taken.
                        skip = !date.isValid() || date < o.from;
                    }
                }
            }
            continue;
        }
        if (skip)
            continue;
        // In a dated block a row starting with "--" is read token by token instead, so "-- 5"
        // gives a hand change and then 5, not one hand change.
        if (line.startsWith(o.sign) && !(year_row && line.startsWith(QLatin1String("--")))) {
            r.entries.append(hand_change);
            continue;
        }
        for (const QString &token : line.split(QLatin1Char(' '))) {
            if (token.isEmpty())
                continue;
            if (year_row && token == QLatin1String("--")) {
                r.entries.append(hand_change);
            } else if (token == QLatin1String("00")) {
                if (o.table_form == 1) {
                    r.entries.append(double_zero);
                } else {
                    r.entries.append(0);
                    ++r.warnings_00;
                }
            } else if (all_digits(token)) {
                // Overlong tokens come back as the largest int and are reported among the illegal
                // values.
                const int value = digits_value(token);
                if (value > 36)
                    r.illegal.append(value);
                else
                    r.entries.append(value);
            } else {
                // Any other token, such as "-" or "+", makes the line the info line, while the
                // numbers around it are still taken.
                r.info_line = head;
            }
        }
    }
    return r;
}

// With coups 2, [99, 5, 99, 7, 99, 3] loses 99, 5, 99, 7 and keeps [99, 3]: the loop stops as soon
// as the count is reached. A list with fewer coups becomes empty.
QList<int> without_leading_coups(const QList<int> &entries, int coups)
{
    QList<int> rest = entries;
    int left_out = 0;
    while (left_out < coups && !rest.isEmpty()) {
        if (rest.takeFirst() != hand_change)
            ++left_out;
    }
    return rest;
}

int coups_in(const QList<int> &entries)
{
    // Coups are all entries other than hand changes, 0 and 37 included.
    return int(entries.size() - entries.count(hand_change));
}

} // namespace load_file_model
