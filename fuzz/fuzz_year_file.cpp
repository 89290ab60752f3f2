// Year files written and read back. The input chooses the table form, the
// hand-change sign, the locale that writes the runs and the one that reads
// them (from every locale the toolkit knows), one to three runs (start dates
// from year 1 to 9999, end times up to three days later, numbers 0 to 37 and
// 99), the bytes already in the first run's year file (the front of the
// input), and an obstacle for the first run's write: a folder in the file's
// place, or a file-size limit that stops the write part-way.
//
// Each run must be appended in the file's code page when that holds it (the
// old bytes stay as they were), else make the whole file UTF-8 with the old
// text unchanged, exactly as text_model appends it; and must come back
// with the replays: the replay without a date and the one from the run's day
// give what they gave before followed by the run, the one from the next day
// gives what it gave before (all three for the first run, one for each later
// run). A write that fails leaves the file's bytes
// exactly as they were and nothing beside it, tells the user once, and keeps
// the run, which the next write appends once.
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/setting.h"
#include "common/file_size_limit.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/file_size_signal.h"
#include "text_model.h"

namespace {

const fuzz_support::at_start calendar_names(fuzz_support::read_a_dated_header);

struct replay
{
    QList<int> entries;
    QList<int> illegal;
    int warnings_00 = 0;
    QList<int> unreadable_headers;

    bool operator==(const replay &o) const
    {
        return entries == o.entries && illegal == o.illegal && warnings_00 == o.warnings_00
               && unreadable_headers == o.unreadable_headers;
    }
};

QString describe(const replay &r)
{
    return QStringLiteral("warnings 00 %1 illegal [%2] unreadable headers [%3] entries [%4]")
        .arg(r.warnings_00)
        .arg(fuzz_support::join_numbers(r.illegal), fuzz_support::join_numbers(r.unreadable_headers),
             fuzz_support::join_numbers(r.entries));
}

// What the store hands out while a replay runs, connected once an input
// (an input replays its file up to eight times).
class replay_recorder
{
public:
    explicit replay_recorder(historystorage &store) : m_store(store)
    {
        QObject::connect(&store, &historystorage::load_hist_number, &m_guard, [this](int number, bool) {
            if (m_current)
                m_current->entries.append(number);
        });
        QObject::connect(&store, &historystorage::load_file_illegal_number_found, &m_guard, [this](int value) {
            if (m_current)
                m_current->illegal.append(value);
        });
        QObject::connect(&store, &historystorage::load_file_warning_00_on_franz_table, &m_guard, [this](bool) {
            if (m_current)
                ++m_current->warnings_00;
        });
        QObject::connect(&store, &historystorage::load_file_unreadable_header, &m_guard,
                         [this](const QString &, int line) {
                             if (m_current)
                                 m_current->unreadable_headers.append(line);
                         });
    }

    replay run(const QString &file, const QDate &from)
    {
        replay r;
        m_current = &r;
        m_store.load_History_to_game(QStringList(file), from);
        m_current = nullptr;
        return r;
    }

private:
    historystorage &m_store;
    QObject m_guard;
    replay *m_current = nullptr;
};

const QList<QLocale> &all_locales()
{
    static const QList<QLocale> locales = [] {
        QList<QLocale> list;
        for (const QLocale &listed :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry))
            list.append(QLocale(listed.language(), listed.script(), listed.country()));
        return list;
    }();
    return locales;
}

struct run
{
    QDateTime start;
    QDateTime end;
    QList<int> numbers;
};

enum obstacle { no_obstacle, folder_in_place, size_limit };

QString describe(const run &r)
{
    return QStringLiteral("run %1 - %2: [%3]")
        .arg(r.start.toString(Qt::ISODate), r.end.toString(Qt::ISODate), fuzz_support::join_numbers(r.numbers));
}

QStringList folder_entries()
{
    return fuzz_support::folder_names(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_support::forbid_message_boxes();
    FuzzedDataProvider in(data, size);
    const int table_form = in.ConsumeBool() ? 1 : 0;
    const int sign_index = in.ConsumeBool() ? 1 : 0;
    const QLocale writer = all_locales().at(in.ConsumeIntegralInRange<int>(0, all_locales().size() - 1));
    const QLocale reader = all_locales().at(in.ConsumeIntegralInRange<int>(0, all_locales().size() - 1));
    const obstacle in_the_way = obstacle(in.ConsumeIntegralInRange<int>(0, 2));
    const std::uint16_t cut_at = in.ConsumeIntegral<std::uint16_t>();   // of 65536ths of the new file

    // Runs end by 31 December 9999 at the latest.
    const QDate first_day(1, 1, 1);
    const qint64 last_start_day = first_day.daysTo(QDate(9999, 12, 28));
    QList<run> runs;
    const int run_count = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < run_count; ++i) {
        run r;
        const QDate day = first_day.addDays(in.ConsumeIntegralInRange<qint64>(0, last_start_day));
        r.start = QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(in.ConsumeIntegralInRange<int>(0, 86399));
        r.end = r.start.addSecs(in.ConsumeIntegralInRange<int>(0, 3 * 86400));
        const int count = in.ConsumeIntegralInRange<int>(1, 100);
        for (int n = 0; n < count; ++n) {
            const int number = in.ConsumeIntegralInRange<int>(0, 38);
            r.numbers.append(number == 38 ? numberStorage::hand_change : number);
        }
        runs.append(r);
    }
    const QByteArray old_bytes = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());

    fuzz_support::scratch_folder folder;
    setting *settings = Singleton<setting>::instance();
    settings->set_year_statistic(true);
    settings->set_table_form(table_form);
    settings->set_hand_change_sign_index(sign_index);
    const QString first_file = historystorage::year_file_name(runs.first().start.date().year());
    if (in_the_way == folder_in_place)
        QDir().mkdir(first_file);
    else
        fuzz_support::write_file(first_file, old_bytes);

    historystorage store;
    replay_recorder replays(store);
    for (int i = 0; i < runs.size(); ++i) {
        const run &r = runs.at(i);
        const QString name = historystorage::year_file_name(r.start.date().year());
        const QString path = QFileInfo(name).absoluteFilePath();
        const auto what = [&] { return QString(QStringLiteral("writer %1, reader %2, table %3, sign %4, ")
                                 .arg(writer.name(), reader.name())
                                 .arg(table_form)
                                 .arg(sign_index)
                             + describe(r)); };

        // The replays without a date, from the run's day and from the day
        // after; each a read of the whole file, so only the first run has all
        // three, a later one the one its start second picks.
        const QDate day = r.start.date();
        const QList<QDate> all_dates{QDate(), day, day.addDays(1)};
        const QList<QDate> dates = i == 0 ? all_dates : QList<QDate>{all_dates.at(r.start.time().second() % 3)};
        QLocale::setDefault(reader);
        const QByteArray before = fuzz_support::read_file(name);
        QList<replay> replays_before;
        for (const QDate &from : dates)
            replays_before.append(replays.run(path, from));

        QLocale::setDefault(writer);
        corvane_clock::set_fixed(r.start);
        store.reset_run();
        for (const int n : r.numbers)
            store.add_coup(n);
        corvane_clock::set_fixed(r.end);

        // A line end goes first when the old text's last line has none.
        const bool open_line = !before.isEmpty() && !before.endsWith('\n') && !before.endsWith('\r');
        const QString line_end = open_line ? QStringLiteral("\n") : QString();
        if (i == 0 && in_the_way != no_obstacle) {
            const QStringList entries = folder_entries();
            {
                fuzz_support::counted_message_boxes boxes;
                bool written = false;
                if (in_the_way == size_limit) {
                    // What the write would give, to stop it part-way.
                    const qint64 whole = text_model::appended(before, line_end + store.format_run_block()).size();
                    // As in the program, past libFuzzer's own handling of the signal.
                    file_size_signal::ignore();
                    corvane_test::file_size_limit limit(whole * cut_at / 65536);
                    written = store.write_year_statistic();
                } else {
                    written = store.write_year_statistic();
                }
                FUZZ_CHECK(!written, what());
                FUZZ_CHECK(boxes.texts().size() == 1, what() + QLatin1Char('\n') + boxes.texts().join(QLatin1Char('\n')));
            }
            FUZZ_CHECK(folder_entries() == entries, what() + QLatin1Char('\n') + folder_entries().join(QLatin1Char(' ')));
            FUZZ_CHECK(fuzz_support::read_file(name) == before,
                       what() + QLatin1Char('\n') + QString::fromLatin1(fuzz_support::read_file(name).toPercentEncoding()));
            FUZZ_CHECK(store.current_run().numbers == r.numbers, what());
            if (in_the_way == folder_in_place)
                QDir().rmdir(name);
        }
        const QString block = store.format_run_block();
        FUZZ_CHECK(store.write_year_statistic(), what());
        FUZZ_CHECK(store.current_run().numbers.isEmpty(), what());

        // The block in the file's code page when that holds it, else the
        // whole file as UTF-8: the old bytes stay in front of a block that
        // fits, and the old text in front of one that does not.
        const QByteArray after = fuzz_support::read_file(name);
        const QByteArray expected = text_model::appended(before, line_end + block);
        FUZZ_CHECK(after == expected, what() + QStringLiteral("\nwritten:  %1\nexpected: %2")
                                                 .arg(QString::fromLatin1(after.toPercentEncoding()),
                                                      QString::fromLatin1(expected.toPercentEncoding())));

        // The run as a replay gives it: "00" is 0 with a warning on the French table.
        replay added;
        fuzz_support::append_as_replayed(r.numbers, table_form, added);
        const auto followed_by_run = [&added](replay r) {
            r.entries += added.entries;
            r.warnings_00 += added.warnings_00;
            return r;
        };
        QLocale::setDefault(reader);
        const auto file_text = [&after] { return QStringLiteral("\nfile:\n") + text_model::decode(after); };
        for (int k = 0; k < dates.size(); ++k) {
            const QDate &from = dates.at(k);
            const replay now = replays.run(path, from);
            // The run is in every replay but the one from the day after.
            const replay expected_now = from == day.addDays(1) ? replays_before.at(k) : followed_by_run(replays_before.at(k));
            FUZZ_CHECK(now == expected_now, what() + QStringLiteral("\nfrom %1: ").arg(from.isValid() ? from.toString(Qt::ISODate) : QStringLiteral("no date"))
                                                + describe(now) + QStringLiteral("\nexpected: ") + describe(expected_now)
                                                + file_text());
        }
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    corvane_clock::set_fixed(QDateTime());
    return 0;
}
