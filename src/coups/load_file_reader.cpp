#include "coups/load_file_reader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <algorithm>

#include "app/setting.h"
#include "coups/load_file_start.h"
#include "platform/text_file.h"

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

int count_markers(const QList<int> &entries)
{
    return int(std::count(entries.cbegin(), entries.cend(), numberStorage::hand_change));
}

} // namespace

load_file_reader::load_file_reader(const QString &hand_change_sign,
                                   const numberStorage::load_file_state_type &start, std::mt19937 &random,
                                   QObject *parent)
    : QObject(parent)
    , m_sign(hand_change_sign)
    , m_start(start)
    , m_random(random)
    , m_settings(Singleton<setting>::instance())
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
        if (!QFileInfo::exists(name)) {
            info.file_name.clear();
            info.coups = info.hand_changes = info.played_coups = 0;
            continue;
        }
        QList<int> entries;
        text_file::line_reader lines(name);
        if (lines.open())
            read_lines(lines, entries);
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

void load_file_reader::read_lines(text_file::line_reader &lines, QList<int> &entries)
{
    QStringView line;
    int line_number = 0;
    while (lines.next(&line)) {
        if (line_number++ % lines_between_clock_reads == 0)
            let_events_run();
        read_line(line.trimmed(), entries);
    }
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
    if (line.isEmpty())
        return;
    if (has_ascii_letter(line)) {
        m_info_line = line.toString();
        if (m_read_mode == numberStorage::READ_HISTORY && line.front() == QLatin1Char(':'))
            read_block_header(line);
        return;
    }
    if (m_skip_block)
        return;
    if (line.startsWith(m_sign)) {
        entries.append(numberStorage::hand_change);
        return;
    }
    read_number_line(line, entries);
}

void load_file_reader::read_number_line(QStringView line, QList<int> &entries)
{
    bool unreadable = false;
    qsizetype start = 0;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && line.at(i) != QLatin1Char(' '))
            continue;
        const QStringView token = line.mid(start, i - start);
        start = i + 1;
        if (token.isEmpty())
            continue;
        if (token == QLatin1String("00")) {
            if (m_settings->get_table_form() != 0) {
                entries.append(numberStorage::double_zero);
            } else {
                emit load_file_warning_00_on_franz_table(true);
                entries.append(0);
            }
            continue;
        }
        int value = 0;
        if (!digits_value(token, &value)) {
            unreadable = true;
        } else if (value > 36) {
            qDebug().noquote() << "illegal number found" << token.toString();
            emit load_file_illegal_number_found(value);
        } else {
            entries.append(value);
        }
    }
    if (unreadable)
        m_info_line = line.toString();
}

// "::  Montag,02.Januar.2023 14:05:33 - ..." : the date starts the second
// comma part. A header without a comma leaves the block state as it is.
void load_file_reader::read_block_header(QStringView line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    QStringView part = line.mid(comma + 1);
    const qsizetype next_comma = part.indexOf(QLatin1Char(','));
    if (next_comma >= 0)
        part = part.left(next_comma);
    part = part.trimmed();
    const qsizetype blank = part.indexOf(QLatin1Char(' '));
    const QStringView word = blank >= 0 ? part.left(blank) : part;

    if (!m_from_date.isValid()) {
        m_skip_block = false;
        return;
    }
    const QDate date = header_date(word);
    m_skip_block = !date.isValid() || date < m_from_date;
}

// "dd.MMMM.yyyy" with the full month name of the default locale. Year files
// hold a header per run, so this is read often and kept away from the
// general date parser.
QDate load_file_reader::header_date(QStringView word)
{
    if (m_months.isEmpty()) {
        const QLocale locale;
        for (int month = 1; month <= 12; ++month) {
            m_months.insert(locale.monthName(month, QLocale::LongFormat).toLower(), month);
            m_months.insert(locale.standaloneMonthName(month, QLocale::LongFormat).toLower(), month);
        }
    }
    const qsizetype first_point = word.indexOf(QLatin1Char('.'));
    const qsizetype last_point = word.lastIndexOf(QLatin1Char('.'));
    if (first_point <= 0 || last_point <= first_point)
        return QDate();
    const QStringView day = word.left(first_point);
    const QStringView year = word.mid(last_point + 1);
    const int month = m_months.value(word.mid(first_point + 1, last_point - first_point - 1).toString().toLower());
    int d = 0;
    int y = 0;
    if (day.size() > 2 || year.size() != 4 || !digits_value(day, &d) || !digits_value(year, &y) || month == 0)
        return QDate();
    return QDate(y, month, d);
}
