#include "coups/load_file_reader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QVector>

#include <algorithm>

#include "app/setting.h"
#include "coups/load_file_start.h"
#include "platform/line_reader.h"

namespace {

// The window stays responsive without paying for an event pass per line;
// the clock itself is read only every few lines, it costs more than a line.
constexpr qint64 events_interval_ms = 20;
constexpr int lines_between_clock_reads = 64;
constexpr int events_max_time_ms = 100;

bool has_ascii_letter(QStringView line)
{
    for (const QChar c : line) {
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            return true;
    }
    return false;
}

// The value of a token of ASCII digits; false for any other token. Values
// beyond an int saturate, which makes them illegal like any value above 36.
bool digits_value(QStringView token, int *value)
{
    qint64 v = 0;
    for (const QChar c : token) {
        const ushort u = c.unicode();
        if (u < '0' || u > '9')
            return false;
        if (v <= std::numeric_limits<int>::max())
            v = v * 10 + (u - '0');
    }
    *value = v > std::numeric_limits<int>::max() ? load_file_reader::overlong_number : int(v);
    return true;
}

// How a year statistic row writes a hand change.
QLatin1String year_hand_change()
{
    return QLatin1String("--");
}

// What one token of a number line gives.
struct token_reading
{
    enum kind_type { entry, illegal, unreadable };
    kind_type kind = unreadable;
    int value = 0;
    bool double_zero_on_french_table = false;
};

token_reading read_token(QStringView token, bool year_row, const setting *settings)
{
    token_reading t;
    if (year_row && token == year_hand_change()) {
        t.kind = token_reading::entry;
        t.value = numberStorage::hand_change;
    } else if (token == QLatin1String("00")) {
        t.kind = token_reading::entry;
        t.double_zero_on_french_table = settings->get_table_form() == 0;
        t.value = t.double_zero_on_french_table ? 0 : numberStorage::double_zero;
    } else if (digits_value(token, &t.value)) {
        t.kind = t.value > 36 ? token_reading::illegal : token_reading::entry;
    }
    return t;
}

// Hands every token of a line split at single blanks, with where it ends, to
// `take` until that returns false; empty tokens are skipped.
template <typename Take>
bool for_each_token(QStringView line, Take take)
{
    qsizetype start = 0;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && line.at(i) != QLatin1Char(' '))
            continue;
        const QStringView token = line.mid(start, i - start);
        start = i + 1;
        if (!token.isEmpty() && !take(token, i))
            return false;
    }
    return true;
}

int count_markers(const QList<int> &entries)
{
    return int(std::count(entries.cbegin(), entries.cend(), numberStorage::hand_change));
}

bool is_digit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Where a calendar name is used: in a locale (its index in the list of every
// locale), for the months 1 to 12 or weekdays 1 to 7 set as bits.
struct named_in
{
    int locale;
    quint16 values;
};

// Lower-case name: the locales that use it, in the order of the list.
using name_index = QHash<QString, QVector<named_in>>;

struct calendar_names
{
    name_index months;
    name_index days;
};

void add_name(name_index &index, const QString &name, int locale, int value)
{
    QVector<named_in> &uses = index[name.toLower()];
    if (uses.isEmpty() || uses.constLast().locale != locale)
        uses.append({locale, 0});
    uses.last().values |= quint16(1u << value);
}

// Every month and day name the toolkit knows, long and short, of every
// locale: a year file holds the names of the locale it was written under,
// which need not be the reader's ("Jänner" of Austrian German).
const calendar_names &all_calendar_names()
{
    static const calendar_names names = [] {
        calendar_names n;
        const QList<QLocale> listed =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (int i = 0; i < listed.size(); ++i) {
            // The listed entries answer with the names of the C locale; built
            // again from their parts they answer with their own.
            const QLocale locale(listed.at(i).language(), listed.at(i).script(), listed.at(i).country());
            for (int month = 1; month <= 12; ++month) {
                for (const QString &name :
                     {locale.monthName(month, QLocale::LongFormat), locale.monthName(month, QLocale::ShortFormat),
                      locale.standaloneMonthName(month, QLocale::LongFormat),
                      locale.standaloneMonthName(month, QLocale::ShortFormat)})
                    add_name(n.months, name, i, month);
            }
            for (int day = 1; day <= 7; ++day) {
                for (const QString &name :
                     {locale.dayName(day, QLocale::LongFormat), locale.dayName(day, QLocale::ShortFormat),
                      locale.standaloneDayName(day, QLocale::LongFormat),
                      locale.standaloneDayName(day, QLocale::ShortFormat)})
                    add_name(n.days, name, i, day);
            }
        }
        return n;
    }();
    return names;
}

// The long month names of the reader's own languages, lower-case: the
// default locale's, then German and English (the first month that has a
// name wins). A replay reads with a new reader each time and a year file
// holds a header for every run, so they are made once for each default
// locale and kept, which holds a few hundred names at most.
const QHash<QString, int> &own_month_names()
{
    thread_local QHash<QLocale, QHash<QString, int>> made;
    const QLocale reader_locale;
    const auto found = made.constFind(reader_locale);
    if (found != made.constEnd())
        return *found;
    QHash<QString, int> months;
    for (const QLocale &locale : {reader_locale, QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        for (int month = 1; month <= 12; ++month) {
            for (const QString &name : {locale.monthName(month, QLocale::LongFormat),
                                        locale.standaloneMonthName(month, QLocale::LongFormat)}) {
                const QString key = name.toLower();
                if (!months.contains(key))
                    months.insert(key, month);
            }
        }
    }
    return *made.insert(reader_locale, months);
}

// Tests lower the entry limit; 0 keeps max_entries.
int lowered_entry_limit = 0;

} // namespace

int load_file_reader::entry_limit()
{
    return lowered_entry_limit > 0 ? lowered_entry_limit : max_entries;
}

void load_file_reader::set_entry_limit(int entries)
{
    lowered_entry_limit = entries;
}

load_file_reader::load_file_reader(const QString &hand_change_sign,
                                   const numberStorage::load_file_state_type &start, std::mt19937 &random,
                                   QObject *parent, int line_limit)
    : QObject(parent)
    , m_sign(hand_change_sign)
    , m_start(start)
    , m_random(random)
    , m_settings(Singleton<setting>::instance())
    , m_line_limit(qMax(line_limit, 1))
{
}

numberStorage::current_load_file_info_type load_file_reader::read(const QStringList &files, QList<int> &numbers,
                                                                  int read_mode, const QDate &from_date)
{
    m_read_mode = read_mode;
    m_from_date = from_date;
    m_skip_block = false;
    m_info_line.clear();
    m_since_events.invalidate();   // the first line lets events run

    numberStorage::current_load_file_info_type info;
    QList<int> all;
    int hand_changes = 0;
    for (const QString &name : files) {
        text_file::line_reader lines(name, 1 << 16, m_line_limit);
        // Only a file that could not be opened is asked whether it is there
        // at all: every replay of the history opens its files, and the open
        // looks at the name anyway.
        QString why;
        const bool opened = lines.open(&why);
        if (!opened && !QFileInfo::exists(name)) {
            info.file_name.clear();
            info.coups = info.hand_changes = info.played_coups = 0;
            continue;
        }
        QList<int> entries;
        m_in_dated_block = false;
        m_file = name;
        m_room = entry_limit() - all.size();
        m_full = false;
        if (!opened) {
            emit load_file_unreadable(name, why);
        } else if (!read_lines(lines, entries)) {
            emit load_file_line_without_numbers(name, m_line_number);
        } else if (m_full) {
            entries.clear();
            emit load_file_too_many_entries(name, QFileInfo(name).size(), entry_limit());
        }
        if (read_mode == numberStorage::READ_PLAY && !entries.isEmpty())
            load_file_start::apply(entries, m_start, m_random);
        hand_changes += count_markers(entries);
        all += entries;

        info.file_name = name;
        info.hand_changes = hand_changes;
        info.coups = all.size() - hand_changes;
        info.played_coups = 0;
    }
    info.info_line = m_info_line;
    numbers = all;
    return info;
}

bool load_file_reader::read_lines(text_file::line_reader &lines, QList<int> &entries)
{
    QStringView line;
    m_line_number = 0;
    m_in_long_line = false;
    while (!m_full && lines.next(&line)) {
        const bool piece = m_in_long_line || lines.line_goes_on();
        if (!m_in_long_line)
            ++m_line_number;
        // A piece is worth a look at the clock.
        if (piece || m_line_number % lines_between_clock_reads == 1)
            let_events_run();
        if (!piece) {
            read_line(line.trimmed(), entries);
            continue;
        }
        if (!m_in_long_line) {
            m_long = long_line();
            m_in_long_line = true;
        }
        const bool last = !lines.line_goes_on();
        m_long_room = m_room - entries.size();
        if (!read_long_line_piece(line, last)) {
            m_long = long_line();
            return false;
        }
        if (last) {
            end_long_line(entries);
            m_long = long_line();
            m_in_long_line = false;
        }
    }
    return true;
}

// The line is trimmed and split at blanks as a short one, but only its
// last token and the white space after it wait for the next piece.
bool load_file_reader::read_long_line_piece(QStringView piece, bool last)
{
    long_line &l = m_long;
    l.letter = l.letter || has_ascii_letter(piece);
    qsizetype from = 0;
    if (l.leading < 0) {
        while (from < piece.size() && piece.at(from).isSpace())
            ++from;
        l.offset += from;
        if (from == piece.size())
            return l.offset - l.last_number_end <= m_line_limit;
        l.leading = l.offset;
    }
    if (!l.head_done) {
        qsizetype take = m_line_limit - l.head.size();
        if (take < piece.size() - from) {
            // A character beyond U+FFFF is not cut in two.
            if (take > 0 && piece.at(from + take - 1).isHighSurrogate())
                --take;
            l.head_done = true;
        }
        l.head += piece.mid(from, take);
    }

    QString text = l.carry;
    text += piece.mid(from);
    const qint64 offset = l.offset;
    qsizetype blank_run = text.size();   // the white space at the end
    while (blank_run > 0 && text.at(blank_run - 1).isSpace())
        --blank_run;
    if (last) {
        if (!read_long_line_tokens(QStringView(text).left(blank_run), offset))
            return false;
        const qint64 trimmed_end = offset + blank_run;
        l.head.truncate(int(qMin<qint64>(l.head.size(), trimmed_end - l.leading)));
        return offset + text.size() - l.last_number_end <= m_line_limit;
    }
    qsizetype token = blank_run;   // the last token, which may go on
    while (token > 0 && text.at(token - 1) != QLatin1Char(' '))
        --token;
    if (!read_long_line_tokens(QStringView(text).left(token), offset))
        return false;
    l.carry = text.mid(token);
    l.offset = offset + token;
    // No number can end within the limit any more.
    return offset + blank_run - l.last_number_end <= m_line_limit && text.size() - blank_run <= m_line_limit;
}

bool load_file_reader::read_long_line_tokens(QStringView text, qint64 offset)
{
    long_line &l = m_long;
    const bool year_row = in_year_row();
    return for_each_token(text, [&](QStringView token, qsizetype token_end) {
        const token_reading t = read_token(token, year_row, m_settings);
        switch (t.kind) {
        case token_reading::entry: {
            const qint64 end = offset + token_end;
            if (end - l.last_number_end > m_line_limit)
                return false;
            l.last_number_end = end;
            // They count only once the line's end shows a line of numbers (a
            // letter, the hand-change sign or a skipped block makes it none):
            // beyond the read's room they are noted, not kept.
            if (l.entries.size() < m_long_room)
                l.entries.append(t.value);
            else
                l.beyond_room = true;
            if (t.double_zero_on_french_table)
                ++l.warnings_00;
            break;
        }
        case token_reading::illegal:
            l.illegal.append(t.value);
            break;
        case token_reading::unreadable:
            l.unreadable = true;
            break;
        }
        return true;
    });
}

// What a short line would give, from what was kept of the long one.
void load_file_reader::end_long_line(QList<int> &entries)
{
    const long_line &l = m_long;
    const line_kind kind = settle_line(l.head, l.letter);
    if (kind == line_kind::hand_change)
        add(entries, numberStorage::hand_change);
    if (kind != line_kind::numbers)
        return;
    if (l.beyond_room) {
        m_full = true;
        return;
    }
    for (int i = 0; i < l.warnings_00; ++i)
        emit load_file_warning_00_on_franz_table(true);
    for (const int value : l.illegal) {
        qDebug().noquote() << "illegal number found" << value;
        emit load_file_illegal_number_found(value);
    }
    entries += l.entries;
    if (l.unreadable)
        m_info_line = l.head;
}

void load_file_reader::let_events_run()
{
    if (m_since_events.isValid() && m_since_events.elapsed() < events_interval_ms)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, events_max_time_ms);
    m_since_events.start();
}

void load_file_reader::read_line(QStringView line, QList<int> &entries)
{
    switch (settle_line(line, has_ascii_letter(line))) {
    case line_kind::hand_change:
        add(entries, numberStorage::hand_change);
        break;
    case line_kind::numbers:
        read_number_line(line, entries, in_year_row());
        break;
    case line_kind::other:
        break;
    }
}

load_file_reader::line_kind load_file_reader::settle_line(QStringView line, bool has_letter)
{
    if (line.isEmpty())
        return line_kind::other;
    if (has_letter) {
        m_info_line = line.toString();
        if (m_read_mode == numberStorage::READ_HISTORY && line.front() == QLatin1Char(':')) {
            m_in_dated_block = true;
            read_block_header(line);
        }
        return line_kind::other;
    }
    if (m_skip_block)
        return line_kind::other;
    if (line.startsWith(m_sign) && !(in_year_row() && line.startsWith(year_hand_change())))
        return line_kind::hand_change;
    return line_kind::numbers;
}

bool load_file_reader::in_year_row() const
{
    return m_read_mode == numberStorage::READ_HISTORY && m_in_dated_block;
}

void load_file_reader::read_number_line(QStringView line, QList<int> &entries, bool year_row)
{
    bool unreadable = false;
    for_each_token(line, [&](QStringView token, qsizetype) {
        const token_reading t = read_token(token, year_row, m_settings);
        switch (t.kind) {
        case token_reading::entry:
            if (t.double_zero_on_french_table)
                emit load_file_warning_00_on_franz_table(true);
            add(entries, t.value);
            return !m_full;
        case token_reading::illegal:
            qDebug().noquote() << "illegal number found" << token.toString();
            emit load_file_illegal_number_found(t.value);
            break;
        case token_reading::unreadable:
            unreadable = true;
            break;
        }
        return true;
    });
    if (unreadable)
        m_info_line = line.toString();
}

void load_file_reader::add(QList<int> &entries, int entry)
{
    if (entries.size() >= m_room) {
        m_full = true;
        return;
    }
    entries.append(entry);
}

// "::  Montag,02.Januar.2023 14:05:33 - ...". A header without a comma
// leaves the block state as it is.
void load_file_reader::read_block_header(QStringView line)
{
    if (line.indexOf(QLatin1Char(',')) < 0)
        return;
    if (!m_from_date.isValid()) {
        m_skip_block = false;
        return;
    }
    const QDate date = header_date(line);
    if (!date.isValid())
        emit load_file_unreadable_header(m_file, m_line_number);
    m_skip_block = !date.isValid() || date < m_from_date;
}

// The run's start date, read by the header's structure: a comma ends the day
// name, then "dd." (or "d."), the month name, and ".yyyy" followed by a
// blank or the end of the line. Names may hold blanks, points and commas
// ("de gener", "imɛŋ i putúk,oóli ú kátíɛ"), so the fields are not found by
// counting separators. Year files hold a header per run, so this is read
// often and kept away from the general date parser.
QDate load_file_reader::header_date(QStringView line)
{
    qsizetype year_point = -1;
    int year = 0;
    for (qsizetype point = line.indexOf(QLatin1Char('.')); point >= 0;
         point = line.indexOf(QLatin1Char('.'), point + 1)) {
        const QStringView digits = line.mid(point + 1, 4);
        const qsizetype after = point + 5;
        if (digits.size() == 4 && digits_value(digits, &year)
            && (after == line.size() || line.at(after) == QLatin1Char(' '))) {
            year_point = point;
            break;
        }
    }
    if (year_point < 0)
        return QDate();
    for (qsizetype comma = line.indexOf(QLatin1Char(',')); comma >= 0 && comma < year_point;
         comma = line.indexOf(QLatin1Char(','), comma + 1)) {
        qsizetype point = comma + 1;
        while (point < year_point && point - comma <= 2 && is_digit(line.at(point)))
            ++point;
        if (point == comma + 1 || point >= year_point || line.at(point) != QLatin1Char('.'))
            continue;
        int day = 0;
        digits_value(line.mid(comma + 1, point - comma - 1), &day);
        QStringView day_name = line.left(comma);
        while (!day_name.isEmpty() && (day_name.front() == QLatin1Char(':') || day_name.front().isSpace()))
            day_name = day_name.mid(1);
        return date_from_names(day_name.trimmed(), day, line.mid(point + 1, year_point - point - 1), year);
    }
    return QDate();
}

// A month name can name different months in different languages ("listopada"
// is October in Croatian and November in Polish; "Kur" is November in Nuer and
// March in Shona, and March and November always begin on the same weekday).
// The month that one locale names with both the day name and the month name
// on that weekday wins, then a month whose date falls on a weekday the day
// name names anywhere, then the month of the reader's own languages.
QDate load_file_reader::date_from_names(QStringView day_name, int day, QStringView month_name, int year)
{
    const calendar_names &names = all_calendar_names();
    const QString month_key = month_name.toString().toLower();
    const int preferred = own_month_names().value(month_key);
    const QVector<named_in> month_uses = names.months.value(month_key);
    const QVector<named_in> day_uses = names.days.value(day_name.toString().toLower());
    quint16 months = quint16(preferred > 0 ? 1u << preferred : 0u);
    for (const named_in &use : month_uses)
        months |= use.values;
    quint16 weekdays = 0;
    for (const named_in &use : day_uses)
        weekdays |= use.values;

    QDate dates[13];
    for (int month = 1; month <= 12; ++month) {
        if (months & (1u << month))
            dates[month] = QDate(year, month, day);
    }
    // Both lists are in the order of the locales: walk them side by side.
    quint16 paired = 0;
    int d = 0;
    for (const named_in &use : month_uses) {
        while (d < day_uses.size() && day_uses.at(d).locale < use.locale)
            ++d;
        if (d == day_uses.size())
            break;
        if (day_uses.at(d).locale != use.locale)
            continue;
        for (int month = 1; month <= 12; ++month) {
            const QDate &date = dates[month];
            if ((use.values & (1u << month)) && date.isValid() && (day_uses.at(d).values & (1u << date.dayOfWeek())))
                paired |= quint16(1u << month);
        }
    }

    QDate best;
    int best_score = -1;
    for (int month = 1; month <= 12; ++month) {
        const QDate &date = dates[month];
        if (!date.isValid())
            continue;
        const int score = ((paired & (1u << month)) ? 4 : 0) + ((weekdays & (1u << date.dayOfWeek())) ? 2 : 0)
                          + (month == preferred ? 1 : 0);
        if (score > best_score) {
            best = date;
            best_score = score;
        }
    }
    return best;
}
