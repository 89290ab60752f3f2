// The history replay of an arbitrary year statistic file, and appending a run
// to it. The replay must hand out every entry it read, flag the last real
// number (never a hand change) and report its end exactly once; its blocks
// for the statistics must join to exactly the entries, only the last one
// ending the load; a run that is appended must leave the text already in
// the file as it was (its bytes too, unless the file's code page cannot hold
// the run's block: then the whole file becomes UTF-8), and replay to exactly
// the numbers it recorded.
#include <QDateTime>
#include <QFileInfo>

#include "app/setting.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/text_file.h"

namespace {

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
    r.info = store.load_History_to_game(QStringList(file), from);
    return r;
}

QString describe(const replay &r)
{
    return QStringLiteral("coups %1 hand changes %2 flags %3 throws %4 finished %5 entries [%6]")
        .arg(r.info.coups)
        .arg(r.info.hand_changes)
        .arg(r.last_flags.size())
        .arg(r.throws.size())
        .arg(r.finished)
        .arg(fuzz_support::join_numbers(r.entries));
}

void check_replay(const replay &r, int total_before, int table_form)
{
    const QString what = describe(r);
    FUZZ_CHECK(r.entries.size() == r.info.coups + r.info.hand_changes, what);
    FUZZ_CHECK(r.totals == QList<int>{total_before + int(r.entries.size())}, what);
    FUZZ_CHECK(r.blocks == r.entries, what + QStringLiteral(" blocks [") + fuzz_support::join_numbers(r.blocks) + QStringLiteral("]"));
    if (r.entries.isEmpty())
        FUZZ_CHECK(r.block_count == 0, what);
    else
        FUZZ_CHECK(r.block_ends == QList<int>{r.block_count - 1}, what);
    const int highest = table_form == 1 ? numberStorage::double_zero : 36;
    int last_number = -1;
    for (int i = 0; i < r.entries.size(); ++i) {
        const int n = r.entries.at(i);
        FUZZ_CHECK((n >= 0 && n <= highest) || n == numberStorage::hand_change, what);
        if (n != numberStorage::hand_change)
            last_number = i;
    }
    if (last_number >= 0) {
        FUZZ_CHECK(r.last_flags == QList<int>{last_number}, what);
        FUZZ_CHECK(r.throws == QList<int>{r.entries.at(last_number)}, what);
        FUZZ_CHECK(r.finished == 0, what);
    } else {
        FUZZ_CHECK(r.last_flags.isEmpty() && r.throws.isEmpty(), what);
        FUZZ_CHECK(r.finished == 1, what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_support::forbid_message_boxes();
    // "März": the header of the appended run holds a letter outside ASCII.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 5, 33));
    corvane_clock::set_fixed(now);

    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    const QString name = historystorage::year_file_name(now.date().year());
    fuzz_support::write_file(name, input);
    const QString path = QFileInfo(name).absoluteFilePath();

    setting *settings = Singleton<setting>::instance();
    settings->set_year_statistic(true);
    const int table_form = int(fuzz_support::mix(input) & 1);
    settings->set_table_form(table_form);

    historystorage store;
    const replay whole = run_replay(store, path, QDate());
    check_replay(whole, 0, table_form);
    const replay recent = run_replay(store, path, QDate(2023, 1, 2));
    check_replay(recent, store.get_history_coup_total() - int(recent.entries.size()), table_form);

    // The replayed numbers, thrown again, appended as a run of today.
    store.reset_run();
    for (const int n : whole.entries)
        store.add_coup(n);
    const QString block = store.format_run_block();   // the clock stands: the block written is this one
    FUZZ_CHECK(store.write_year_statistic(), QString());
    const QByteArray written = fuzz_support::read_file(name);
    if (whole.entries.isEmpty()) {
        FUZZ_CHECK(written == input, QString());
        return 0;
    }
    const bool open_line = !input.isEmpty() && !input.endsWith('\n') && !input.endsWith('\r');
    const QString text = text_file::decode(input) + (open_line ? QStringLiteral("\n") : QString()) + block;
    FUZZ_CHECK(text_file::decode(written) == text, QString::fromLatin1(written.toPercentEncoding()));
    FUZZ_CHECK(written.startsWith(input) || written == text.toUtf8(), QString::fromLatin1(written.toPercentEncoding()));

    const replay again = run_replay(store, path, QDate());
    check_replay(again, store.get_history_coup_total() - int(again.entries.size()), table_form);
    FUZZ_CHECK(again.entries == whole.entries + whole.entries, describe(again) + QStringLiteral("\n") + describe(whole));
    const replay today = run_replay(store, path, now.date());
    check_replay(today, store.get_history_coup_total() - int(today.entries.size()), table_form);
    FUZZ_CHECK(today.entries.mid(today.entries.size() - whole.entries.size()) == whole.entries,
               describe(today) + QStringLiteral("\n") + describe(whole));
    return 0;
}
