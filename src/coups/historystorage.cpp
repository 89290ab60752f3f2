#include "coups/historystorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <limits>

#include "app/setting.h"
#include "coups/run_recovery.h"
#include "platform/clock.h"
#include "platform/regular_file.h"
#include "platform/text_decoding.h"
#include "platform/user_dialogs.h"
#include "platform/whole_file_read.h"
#include "platform/year_file_append.h"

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

// Advice on a line of its own below a message; nothing when there is none.
QString advice_line(const QString &advice)
{
    return advice.isEmpty() ? QString() : QLatin1Char('\n') + advice;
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

QString historystorage::lasting_cause_advice(text_file::refusal kind, const QString &path)
{
    switch (kind) {
    case text_file::refusal::not_regular:
        return tr("Solange an der Stelle von \"%1\" keine gewöhnliche Datei steht (sondern ein Ordner, eine Pipe "
                  "oder ein Gerät), gelingt das nie: Benennen Sie es um oder entfernen Sie es.")
            .arg(QDir::toNativeSeparators(path));
    case text_file::refusal::too_large:
        return tr("Eine so große Sicherungsdatei liest Corvane nicht, auch bei keinem späteren Start. Teilen Sie "
                  "\"%1\" vor den Zeilen, die mit \"@@ \" beginnen, in Teile unter %2 MiB und legen Sie die Teile "
                  "nacheinander unter ihrem Namen in den Ordner: Jeder Programmstart hängt einen Teil an.")
            .arg(QDir::toNativeSeparators(path), QString::number(text_file::whole_file_limit / (1024 * 1024)));
    case text_file::refusal::none:
    case text_file::refusal::cannot_open:
        break;
    }
    return QString();
}

bool historystorage::append_kept(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                                 QString *kept_in, QString *keep_error)
{
    const run_recovery::pending_run run{QFileInfo(name).absoluteFilePath(), block, QString()};
    QString where;
    const bool kept = run_recovery::keep(run, &where, keep_error);
    const bool appended = append_block(name, block, error, why);
    if (kept && (appended || !kept_in))
        run_recovery::drop(where, run);
    else if (kept)
        *kept_in = where;
    return appended;
}

bool historystorage::write_year_statistic()
{
    if (!m_settings->get_year_statistic() || m_run.numbers.isEmpty())
        return true;
    const QString name = year_file_name(m_run.start_time.date().year());
    QString error;
    text_file::refusal why = text_file::refusal::none;
    if (!append_kept(name, format_run_block(), &error, &why)) {
        const QString advice = lasting_cause_advice(why, name);
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                              "Die Würfe des Laufs bleiben erhalten und werden beim nächsten Start oder beim "
                              "Beenden erneut geschrieben.")
                                   .arg(name, error)
                               + advice_line(advice));
        return false;
    }
    clear_run();
    return true;
}

void historystorage::save_run_at_exit()
{
    if (!m_settings->get_year_statistic() || m_run.numbers.isEmpty())
        return;
    const QString name = year_file_name(m_run.start_time.date().year());
    QString error;
    text_file::refusal why = text_file::refusal::none;
    QString where;
    QString keep_error;
    if (append_kept(name, format_run_block(), &error, &why, &where, &keep_error)) {
        clear_run();
        return;
    }
    if (!where.isEmpty()) {
        const QString advice = lasting_cause_advice(why, name);
        if (advice.isEmpty())
            user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                               tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                                  "Er wurde vollständig in \"%3\" gesichert und wird beim nächsten Programmstart "
                                  "angehängt.")
                                   .arg(name, error, QDir::toNativeSeparators(where)));
        else
            user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                               tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                                  "Er wurde vollständig in \"%3\" gesichert.\n%4\nDanach hängt ihn der nächste "
                                  "Programmstart an.")
                                   .arg(name, error, QDir::toNativeSeparators(where), advice));
        clear_run();
        return;
    }
    user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                       tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                          "Auch eine Sicherung war nicht möglich.\n%3\nDie %4 Coups des Laufs gehen verloren.")
                           .arg(name, error, keep_error, QString::number(m_run.coups)));
}

void historystorage::append_recovered_runs()
{
    for (const QString &place : run_recovery::places()) {
        QList<run_recovery::pending_run> runs;
        QString error;
        text_file::refusal why = text_file::refusal::none;
        if (!QFileInfo::exists(place))
            continue;
        QStringList problems;
        // Whether a later start may append what is left without the user's help.
        bool passing = false;
        if (run_recovery::read(place, &runs, &error, &why)) {
            // A start that ended before the recovery file was rewritten has
            // appended runs already: they are the last of their year file.
            QHash<QString, qint64> appended_at_most;
            for (const run_recovery::pending_run &run : qAsConst(runs)) {
                if (run.appendable())
                    appended_at_most[run.year_file] += run.block.toUtf8().size() + 1;
            }
            QList<run_recovery::pending_run> left;
            bool foreign = false;
            for (const run_recovery::pending_run &run : qAsConst(runs)) {
                if (!run.appendable()) {
                    left.append(run);
                    foreign = true;
                    problems.append(tr("%1: kein Lauf für eine Jahresstatistik dieses Arbeitsordners")
                                        .arg(run.record.section(QLatin1Char('\n'), 0, 0).left(200)));
                    continue;
                }
                text_file::refusal run_why = text_file::refusal::none;
                // A start or a Stop that ended while it appended the run
                // left a beginning of its block behind: it is completed.
                if (holds_block(run.year_file, run.block, appended_at_most.value(run.year_file))
                    || append_block(run.year_file, run.block, &error, &run_why, true))
                    continue;
                left.append(run);
                const QString advice = lasting_cause_advice(run_why, run.year_file);
                passing = passing || advice.isEmpty();
                problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(run.year_file), error)
                                + advice_line(advice));
            }
            if (foreign)
                problems.append(tr("Solche Einträge hängt Corvane nie an: Entfernen Sie sie aus der Datei, sobald "
                                   "Sie sie nicht mehr brauchen."));
            if (!run_recovery::rewrite(place, left, &error)) {
                passing = true;
                problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(place), error));
            }
        } else {
            const QString advice = lasting_cause_advice(why, place);
            passing = advice.isEmpty();
            problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(place), error)
                            + advice_line(advice));
        }
        if (problems.isEmpty())
            continue;
        // No promise of a later append where only the user can clear the way.
        const QString text = passing
            ? tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                 "bleiben dort erhalten; Läufe für eine Jahresstatistik dieses Arbeitsordners werden beim "
                 "nächsten Programmstart erneut angehängt.")
            : tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                 "bleiben dort erhalten.");
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           text.arg(QDir::toNativeSeparators(place), problems.join(QLatin1Char('\n'))));
    }
}

bool historystorage::holds_block(const QString &name, const QString &block, qint64 window)
{
    QFile file(name);
    if (window <= 0 || !text_file::open_regular(file, std::numeric_limits<qint64>::max()))
        return false;
    // A few bytes more, so that the line before the block is whole.
    const qint64 from = qMax<qint64>(0, file.size() - window - 1024);
    if (!file.seek(from))
        return false;
    const QByteArray tail = file.read(file.size() - from);
    // Whole lines only, whatever line ends the file has; a first line cut
    // short is no line the block begins with.
    const QLatin1Char line_end('\n');
    return (line_end + text_file::split_lines(text_file::decode(tail)).join(line_end) + line_end)
        .contains(line_end + text_file::split_lines(block).join(line_end) + line_end);
}

bool historystorage::append_block(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                                  bool resume)
{
    return text_file::append_lines(name, block, error, why, resume);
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
