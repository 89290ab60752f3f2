// Runs appended to a year statistic file and the file replayed as history.
// The input's front is the text already in the file (any bytes); its end
// chooses the table form, the hand-change sign, the locale the runs are
// written in and one to three runs of one year (days, times, numbers with 00
// and hand changes).
//
// Every block must be appended in the file's code page when that can hold it
// (a Windows-1252 file stays Windows-1252, byte for byte before the block),
// else the whole file becomes UTF-8: the bytes are exactly text_model's. The
// replay from a run's day and one more (without a date, from the day after,
// or from a day the input picks) must hand out what the model of the blocks
// written gives:
// the old text's entries as load_file_model reads them, then the numbers of
// every run from that day on ("00" as 0 with a warning on the French table,
// hand changes as 99), with the counts, warnings and unreadable headers, the
// last number flagged once, the blocks for the statistics joining to exactly
// the entries, and the total of all replays counted apart.
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/setting.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"
#include "load_file_model.h"
#include "platform/clock.h"
#include "text_model.h"

namespace {

const fuzz_support::at_start calendar_names(fuzz_support::read_a_dated_header);

struct replay
{
    numberStorage::current_load_file_info_type info;
    QList<int> entries;
    QList<int> last_flags;   // indexes of the entries flagged as the last
    QList<int> throws;       // history_set_throw
    int finished = 0;        // info_if_history_load_is_finish
    QList<int> totals;       // dis_history_stat_counter
    QList<int> blocks;       // the entries of every load_hist_block, joined
    QList<int> block_ends;   // indexes of the blocks that end the load
    int block_count = 0;
    QList<int> illegal;
    int warnings_00 = 0;
    QList<int> unreadable_headers;
};

replay run_replay(historystorage &store, const QString &file, const QDate &from)
{
    replay r;
    QObject guard;
    QObject::connect(&store, &historystorage::load_hist_number, &guard, [&r](int number, bool last) {
        if (last)
            r.last_flags.append(r.entries.size());
        r.entries.append(number);
    });
    QObject::connect(&store, &historystorage::load_hist_block, &guard, [&r](const QVector<int> &entries, bool ends) {
        if (ends)
            r.block_ends.append(r.block_count);
        ++r.block_count;
        for (const int entry : entries)
            r.blocks.append(entry);
    });
    QObject::connect(&store, &historystorage::history_set_throw, &guard, [&r](int number) { r.throws.append(number); });
    QObject::connect(&store, &historystorage::info_if_history_load_is_finish, &guard, [&r] { ++r.finished; });
    QObject::connect(&store, &historystorage::dis_history_stat_counter, &guard, [&r](int total) { r.totals.append(total); });
    fuzz_support::count_reports(store, guard, r);
    r.info = store.load_History_to_game(QStringList(file), from);
    return r;
}

QString describe(const replay &r)
{
    return QStringLiteral("coups %1 hand changes %2 flags %3 throws %4 finished %5 warnings 00 %6 illegal [%7] "
                          "unreadable headers [%8] entries [%9]")
        .arg(r.info.coups)
        .arg(r.info.hand_changes)
        .arg(r.last_flags.size())
        .arg(r.throws.size())
        .arg(r.finished)
        .arg(r.warnings_00)
        .arg(fuzz_support::join_numbers(r.illegal), fuzz_support::join_numbers(r.unreadable_headers),
             fuzz_support::join_numbers(r.entries));
}

// What a replay hands out to the statistics, whatever the entries.
void check_signals(const replay &r, int total, int table_form)
{
    const auto what = [&r] { return describe(r); };
    FUZZ_CHECK(r.entries.size() == r.info.coups + r.info.hand_changes, what());
    FUZZ_CHECK(r.totals == QList<int>{total}, what() + QStringLiteral(" totals [%1], counted %2")
                                                        .arg(fuzz_support::join_numbers(r.totals))
                                                        .arg(total));
    FUZZ_CHECK(r.blocks == r.entries, what() + QStringLiteral(" blocks [") + fuzz_support::join_numbers(r.blocks) + QStringLiteral("]"));
    if (r.entries.isEmpty())
        FUZZ_CHECK(r.block_count == 0, what());
    else
        FUZZ_CHECK(r.block_ends == QList<int>{r.block_count - 1}, what());
    const int highest = table_form == 1 ? numberStorage::double_zero : 36;
    int last_number = -1;
    for (int i = 0; i < r.entries.size(); ++i) {
        const int n = r.entries.at(i);
        FUZZ_CHECK((n >= 0 && n <= highest) || n == numberStorage::hand_change, what());
        if (n != numberStorage::hand_change)
            last_number = i;
    }
    if (last_number >= 0) {
        FUZZ_CHECK(r.last_flags == QList<int>{last_number}, what());
        FUZZ_CHECK(r.throws == QList<int>{r.entries.at(last_number)}, what());
        FUZZ_CHECK(r.finished == 0, what());
    } else {
        FUZZ_CHECK(r.last_flags.isEmpty() && r.throws.isEmpty(), what());
        FUZZ_CHECK(r.finished == 1, what());
    }
}

struct run
{
    QDateTime start;
    QDateTime end;
    QList<int> numbers;
};

QString describe(const QList<run> &runs)
{
    QStringList out;
    for (const run &r : runs)
        out << QStringLiteral("%1 - %2: [%3]")
                   .arg(r.start.toString(Qt::ISODate), r.end.toString(Qt::ISODate), fuzz_support::join_numbers(r.numbers));
    return out.join(QLatin1Char('\n'));
}

// Locales whose names Windows-1252 holds, and some whose names it does not.
QLocale writer_locale(int index)
{
    switch (index) {
    case 1: return QLocale(QLocale::English, QLocale::UnitedStates);
    case 2: return QLocale(QLocale::French, QLocale::France);
    case 3: return QLocale(QLocale::Russian, QLocale::Russia);
    case 4: return QLocale(QLocale::Greek, QLocale::Greece);
    default: return QLocale(QLocale::German, QLocale::Germany);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_support::forbid_message_boxes();
    FuzzedDataProvider in(data, size);
    const int table_form = in.ConsumeBool() ? 1 : 0;
    const int sign_index = in.ConsumeBool() ? 1 : 0;
    const QLocale writer = writer_locale(in.ConsumeIntegralInRange<int>(0, 4));
    const int year = in.ConsumeIntegralInRange<int>(1990, 2037);
    const QDate new_year(year, 1, 1);
    QList<run> runs;
    const int run_count = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < run_count; ++i) {
        run r;
        const QDate day = new_year.addDays(in.ConsumeIntegralInRange<int>(0, new_year.daysInYear() - 1));
        r.start = QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(in.ConsumeIntegralInRange<int>(0, 86399));
        r.end = r.start.addSecs(in.ConsumeIntegralInRange<int>(0, 86400));
        const int count = in.ConsumeIntegralInRange<int>(1, 40);
        for (int n = 0; n < count; ++n) {
            const int number = in.ConsumeIntegralInRange<int>(0, 38);
            r.numbers.append(number == 38 ? numberStorage::hand_change : number);
        }
        runs.append(r);
    }
    const int picked_run = in.ConsumeIntegralInRange<int>(0, run_count - 1);
    const QDate picked_day = new_year.addDays(in.ConsumeIntegralInRange<int>(-1, new_year.daysInYear()));
    const int second_replay = in.ConsumeIntegralInRange<int>(0, 2);
    const QByteArray old_bytes = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());

    fuzz_support::scratch_folder folder;
    setting *settings = Singleton<setting>::instance();
    settings->set_year_statistic(true);
    settings->set_table_form(table_form);
    settings->set_hand_change_sign_index(sign_index);
    const QString name = historystorage::year_file_name(year);
    const QString path = QFileInfo(name).absoluteFilePath();
    fuzz_support::write_file(name, old_bytes);
    // Descriptions are made only for a finding: they would cost more than the checks.
    const auto what = [&] {
        return QStringLiteral("table %1, sign %2, writer %3\n%4\nold bytes: %5")
            .arg(table_form)
            .arg(sign_index)
            .arg(writer.name(), describe(runs), QString::fromLatin1(old_bytes.toPercentEncoding()));
    };

    // The runs, appended in the writer's locale.
    historystorage store;
    QLocale::setDefault(writer);
    QByteArray bytes = old_bytes;
    for (const run &r : runs) {
        corvane_clock::set_fixed(r.start);
        store.reset_run();
        for (const int n : r.numbers)
            store.add_coup(n);
        corvane_clock::set_fixed(r.end);
        const QString block = store.format_run_block();
        FUZZ_CHECK(store.write_year_statistic(), what());
        const bool open_line = !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');
        const QByteArray expected = text_model::appended(bytes, (open_line ? QStringLiteral("\n") : QString()) + block);
        bytes = fuzz_support::read_file(name);
        FUZZ_CHECK(bytes == expected, what() + QStringLiteral("\nwritten:  %1\nexpected: %2")
                                                 .arg(QString::fromLatin1(bytes.toPercentEncoding()),
                                                      QString::fromLatin1(expected.toPercentEncoding())));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    corvane_clock::set_fixed(QDateTime());

    // The replays against the model of the blocks written.
    load_file_model::options model;
    model.table_form = table_form;
    model.sign = sign_index == 1 ? QStringLiteral("--") : QStringLiteral("-");
    model.read_mode = load_file_model::history;
    const QDate run_day = runs.at(picked_run).start.date();
    int total = 0;
    // Two replays an input, each a read of the whole file: from a run's day,
    // and without a date, from the day after or from the day picked.
    const QDate second = second_replay == 0 ? QDate() : second_replay == 1 ? run_day.addDays(1) : picked_day;
    for (const QDate &from : {run_day, second}) {
        model.from = from;
        load_file_model::result expected = load_file_model::read(old_bytes, model);
        for (const run &r : runs) {
            if (from.isValid() && r.start.date() < from)
                continue;
            fuzz_support::append_as_replayed(r.numbers, table_form, expected);
        }
        const replay got = run_replay(store, path, from);
        total += int(expected.entries.size());
        const auto detail = [&] {
            return what() + QStringLiteral("\nfrom %1\nreplayed: %2\nexpected: warnings 00 %3 illegal [%4] "
                                           "unreadable headers [%5] entries [%6]\nfile: %7")
                                .arg(from.toString(Qt::ISODate), describe(got))
                                .arg(expected.warnings_00)
                                .arg(fuzz_support::join_numbers(expected.illegal),
                                     fuzz_support::join_numbers(expected.unreadable_headers),
                                     fuzz_support::join_numbers(expected.entries),
                                     text_model::shown(text_model::decode(bytes)));
        };
        FUZZ_CHECK(got.entries == expected.entries, detail());
        FUZZ_CHECK(got.illegal == expected.illegal && got.warnings_00 == expected.warnings_00
                       && got.unreadable_headers == expected.unreadable_headers,
                   detail());
        check_signals(got, total, table_form);
    }
    return 0;
}
