#include "load_file_model.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <limits>

#include "platform/text_file.h"

namespace load_file_model {

namespace {

constexpr int hand_change = 99;
constexpr int double_zero = 37;

struct name_table
{
    QHash<QString, QList<int>> months;     // lower-case name: the months it names
    QHash<QString, QList<int>> weekdays;   // lower-case name: the weekdays it names
};

void add(QHash<QString, QList<int>> &table, const QString &name, int value)
{
    QList<int> &values = table[name.toLower()];
    if (!values.contains(value))
        values.append(value);
}

const name_table &names()
{
    static const name_table table = [] {
        name_table t;
        for (const QLocale &listed : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                              QLocale::AnyCountry)) {
            // Only a locale built from its parts answers with its own names.
            const QLocale l(listed.language(), listed.script(), listed.country());
            for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (int m = 1; m <= 12; ++m) {
                    add(t.months, l.monthName(m, format), m);
                    add(t.months, l.standaloneMonthName(m, format), m);
                }
                for (int d = 1; d <= 7; ++d) {
                    add(t.weekdays, l.dayName(d, format), d);
                    add(t.weekdays, l.standaloneDayName(d, format), d);
                }
            }
        }
        return t;
    }();
    return table;
}

// The month of the reader's own languages that `name` names, else 0.
int own_month(const QString &name)
{
    for (const QLocale &l : {QLocale(), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::English, QLocale::UnitedStates)}) {
        for (int m = 1; m <= 12; ++m) {
            if (l.monthName(m, QLocale::LongFormat).toLower() == name
                || l.standaloneMonthName(m, QLocale::LongFormat).toLower() == name)
                return m;
        }
    }
    return 0;
}

bool has_ascii_letter(const QString &line)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    return line.contains(letter);
}

bool all_digits(const QString &token)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(token).hasMatch();
}

// The value of a token of digits; one that does not fit an int is the largest int.
int digits_value(const QString &token)
{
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
    return text_file::split_lines(text_file::decode(bytes));
}

} // namespace

QDate header_date(const QString &line)
{
    static const QRegularExpression year_at(QStringLiteral("\\.([0-9]{4})(?= |$)"));
    static const QRegularExpression day_at(QStringLiteral(",([0-9]{1,2})\\."));
    const QRegularExpressionMatch year = year_at.match(line);
    if (!year.hasMatch())
        return QDate();
    const QString front = line.left(year.capturedStart());
    const QRegularExpressionMatch day = day_at.match(front);
    if (!day.hasMatch())
        return QDate();

    QString day_name = front.left(day.capturedStart());
    while (!day_name.isEmpty() && (day_name.at(0) == QLatin1Char(':') || day_name.at(0).isSpace()))
        day_name.remove(0, 1);
    day_name = day_name.trimmed().toLower();
    const QString month_name = front.mid(day.capturedEnd()).toLower();

    QList<int> months = names().months.value(month_name);
    const int own = own_month(month_name);
    if (own > 0 && !months.contains(own))
        months.append(own);
    QList<QDate> candidates;
    for (int m = 1; m <= 12; ++m) {
        const QDate date(year.captured(1).toInt(), m, day.captured(1).toInt());
        if (months.contains(m) && date.isValid())
            candidates.append(date);
    }
    const QList<int> weekdays = names().weekdays.value(day_name);
    QList<QDate> on_weekday;
    for (const QDate &date : candidates) {
        if (weekdays.contains(date.dayOfWeek()))
            on_weekday.append(date);
    }
    if (!on_weekday.isEmpty())
        candidates = on_weekday;
    for (const QDate &date : candidates) {
        if (date.month() == own)
            return date;
    }
    return candidates.isEmpty() ? QDate() : candidates.first();
}

QList<QDate> header_dates(const QByteArray &bytes)
{
    QList<QDate> dates;
    for (const QString &raw : lines_of(bytes)) {
        const QString line = raw.trimmed();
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
    result r;
    bool skip_here = false;
    bool &skip = skipping ? *skipping : skip_here;
    bool dated_block = false;
    int number = 0;
    for (const QString &raw : lines_of(bytes)) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (has_ascii_letter(line)) {
            r.info_line = line;
            if (o.read_mode == history && line.startsWith(QLatin1Char(':'))) {
                dated_block = true;
                if (line.contains(QLatin1Char(','))) {
                    if (!o.from.isValid()) {
                        skip = false;
                    } else {
                        const QDate date = header_date(line);
                        if (!date.isValid())
                            r.unreadable_headers.append(number);
                        skip = !date.isValid() || date < o.from;
                    }
                }
            }
            continue;
        }
        if (skip)
            continue;
        const bool year_row = o.read_mode == history && dated_block;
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
                const int value = digits_value(token);
                if (value > 36)
                    r.illegal.append(value);
                else
                    r.entries.append(value);
            } else {
                r.info_line = line;
            }
        }
    }
    return r;
}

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
    return int(entries.size() - entries.count(hand_change));
}

} // namespace load_file_model
