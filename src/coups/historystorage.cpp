#include "coups/historystorage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include "app/setting.h"
#include "platform/clock.h"

historystorage::historystorage(QObject *parent)
    : QObject(parent)
    , m_settings(Singleton<setting>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
{
    connect(m_numbers, &numberStorage::load_file_illegal_number_found, this,
            &historystorage::load_file_illegal_number_found);
    connect(m_numbers, &numberStorage::load_file_warning_00_on_franz_table, this,
            &historystorage::load_file_warning_00_on_franz_table);
    connect(m_numbers, &numberStorage::load_file_unreadable_header, this,
            &historystorage::load_file_unreadable_header);
}

historystorage::~historystorage() = default;

void historystorage::reset_run()
{
    if (!m_run.numbers.isEmpty() && !write_year_statistic())
        return;
    clear_run();
}

void historystorage::clear_run()
{
    m_run.start_time = m_run.end_time = QDateTime::fromMSecsSinceEpoch(0);
    m_run.coups = m_run.hand_changes = 0;
    m_run.numbers.clear();
}

void historystorage::add_coup(const int &number)
{
    if (!m_settings->get_year_statistic() || !numberStorage::is_coup_number(number))
        return;
    if (m_run.numbers.isEmpty())
        m_run.start_time = corvane_clock::now();
    if (number == numberStorage::hand_change)
        ++m_run.hand_changes;
    else
        ++m_run.coups;
    m_run.numbers.append(number);
}

namespace {

// Two ASCII digits, as a header's date and time and a row's numbers are
// written. Each block holds many of them: appended in place, not through a
// text made for each.
void append_two_digits(QString &text, int value)
{
    if (value < 0 || value > 99) {
        text += QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        return;
    }
    text += QLatin1Char(char('0' + value / 10));
    text += QLatin1Char(char('0' + value % 10));
}

void append_entry(QString &text, int number)
{
    if (number == numberStorage::hand_change)
        text += QLatin1String("--");
    else if (number == numberStorage::double_zero)
        text += QLatin1String("00");
    else if (number == 0)
        text += QLatin1String(" 0");
    else
        append_two_digits(text, number);
}

void append_header_time(QString &text, const QDateTime &time)
{
    const QLocale locale;
    const QDate date = time.date();
    const QTime clock = time.time();
    text += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    text += QLatin1Char(',');
    append_two_digits(text, date.day());
    text += QLatin1Char('.');
    text += locale.monthName(date.month(), QLocale::LongFormat);
    text += QLatin1Char('.');
    text += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    text += QLatin1Char(' ');
    append_two_digits(text, clock.hour());
    text += QLatin1Char(':');
    append_two_digits(text, clock.minute());
    text += QLatin1Char(':');
    append_two_digits(text, clock.second());
}

} // namespace

QString historystorage::format_entry(int number)
{
    QString text;
    append_entry(text, number);
    return text;
}

// The names come from the default locale; the digits are always ASCII, as
// the reader of the headers expects them, whatever digits the locale uses.
QString historystorage::format_header_time(const QDateTime &time)
{
    QString text;
    append_header_time(text, time);
    return text;
}

QString historystorage::format_run_block()
{
    run_record block = m_run;
    if (block.numbers.isEmpty())
        return QString();
    block.end_time = corvane_clock::now();

    QString text;
    // Room for the header and every row.
    text.reserve(128 + block.numbers.size() * 3 + block.numbers.size() / numbers_per_row + 1);
    text += QLatin1String("::  ");
    append_header_time(text, block.start_time);
    text += QLatin1String(" - ");
    append_header_time(text, block.end_time);
    text += QLatin1String(" Coups : ");
    text += QString::number(block.coups);
    text += QLatin1Char('\n');
    int in_row = 0;
    for (const int number : qAsConst(block.numbers)) {
        if (in_row > 0)
            text += QLatin1Char(' ');
        append_entry(text, number);
        if (++in_row == numbers_per_row) {
            text += QLatin1Char('\n');
            in_row = 0;
        }
    }
    if (in_row > 0)
        text += QLatin1Char('\n');
    text += QLatin1Char('\n');
    return text;
}

QString historystorage::year_file_name(int year)
{
    return QStringLiteral("Stat%1.log").arg(year, 4, 10, QLatin1Char('0'));
}

int historystorage::year_of_file_name(const QString &name)
{
    // Exactly this form, so that no copy of a year file is read as that year;
    // anchored at the very end, where "$" would let a line feed follow.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("Stat([0-9]{4})\\.log")));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

numberStorage::current_load_file_info_type historystorage::load_History_to_game(QStringList FilesToLoad,
                                                                              QDate from_this_date)
{
    QList<int> entries;
    const numberStorage::current_load_file_info_type info =
        m_numbers->read_load_files(FilesToLoad, entries, numberStorage::READ_HISTORY, from_this_date);
    m_history_coup_total += entries.size();

    // The statistics report the end of the load when they have counted the
    // entry flagged as the last; hand changes never reach them, so the flag
    // goes on the last real number, and with none this store reports the end.
    int last_number = entries.size() - 1;
    while (last_number >= 0 && entries.at(last_number) == numberStorage::hand_change)
        --last_number;

    if (entries.isEmpty())
        emit info_if_history_load_is_finish();
    emit dis_history_stat_counter(m_history_coup_total);

    const int count = entries.size();
    int block_start = 0;
    for (int i = 0; i < count; ++i) {
        // No events after the flagged entry: the end of the load must not be
        // reported before the trailing hand changes are handed out.
        if ((count - i) % entries_between_events == 0 && i <= last_number) {
            if (i > block_start)
                emit load_hist_block(QVector<int>(entries.cbegin() + block_start, entries.cbegin() + i), false);
            block_start = i;
            QCoreApplication::processEvents();
        }
        emit load_hist_number(entries.at(i), i == last_number);
    }
    if (count > block_start)
        emit load_hist_block(QVector<int>(entries.cbegin() + block_start, entries.cend()), true);
    if (last_number >= 0)
        emit history_set_throw(entries.at(last_number));
    else if (!entries.isEmpty())
        emit info_if_history_load_is_finish();
    return info;
}
