/*
 * Benchmarks the statistic_data store against a fixed, seeded permanence of two million coups with
 * a hand change marker every 60. Feeding is timed twice: coup by coup with the player calls the
 * table makes, and in history blocks of 1000. Each feeding runs in a fresh process, which reports
 * coups, seconds and heap bytes per coup back to the parent. The other sections run in this
 * process: getters timed from the main thread while the store counts on a worker thread, the
 * worker's counting time under readers of varying pace, and the cost of the lists that grow with
 * every coup. check_counts follows every feeding so that a wrong result cannot pass as a fast one.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPair>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

#include "app/setting.h"
#include "bench.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

// The statistics store: feeding it as the table and as the history do, its
// getters while the worker counts, and the memory it holds a coup.
namespace {

// Coups only; the 99 markers come on top, so permanence(coup_total) holds 2,000,000 + 33,333
// entries.
constexpr int coup_total = 2000000;
// Entries per history block, both in feed_blocks and in the queued calls to the worker thread.
constexpr int block_size = 1000;

// A permanence as play gives it: zeros and a hand change about every 60 coups.
QVector<int> permanence(int coups)
{
    // A fixed seed gives every run and every fresh process the same permanence, so the counts and
    // timings compare across them.
    std::mt19937 random(19);
    std::uniform_int_distribution<int> number(0, 36);
    QVector<int> entries;
    // One marker per 60 coups plus one spare keeps the appends from reallocating.
    entries.reserve(coups + coups / 60 + 1);
    for (int i = 0; i < coups; ++i) {
        // The marker 99 goes in before coups 59, 119, and so on, so it never starts the list.
        if (i % 60 == 59)
            entries.append(99);
        entries.append(number(random));
    }
    return entries;
}

// The 99 markers are not coups; every other entry is one.
int coups_of(const QVector<int> &entries)
{
    return int(entries.size() - std::count(entries.cbegin(), entries.cend(), 99));
}

// A fast wrong path must not pass for a fast one.
void check_counts(const statistic_data &store, const QVector<int> &entries, bool with_players)
{
    // Each sum below must equal exactly what the permanence holds. The throw width list is the one
    // exception: it counts the markers too, because feed_table_coups passes every entry to
    // addThrowforThrowwidth.
    const int coups = coups_of(entries);
    const int zeros = int(std::count(entries.cbegin(), entries.cend(), 0));
    const QList<int> chances = store.get_simple_chance_stat(0);
    const QList<int> finals = store.get_final_stat(0);   // every number wins one final
    // The player count is checked only for table feeding, because history blocks never reach the
    // player statistics.
    if (std::accumulate(finals.cbegin(), finals.cend(), 0) != coups || store.get_coup_count() != coups || store.get_throwwidth_list().size() != entries.size()
        || chances.at(0) + chances.at(5) != coups - zeros || store.get_zero_stat(0).at(0) != zeros
        || store.get_colour_list(2).size() != coups - zeros
        || (with_players && store.get_player_statistic(general_player::SP4).coups != coups))
        qFatal("the store counted wrong");
}

// As a coup at the table reaches the store: throw width, stakes, the coup
// with the display update, then tronc and payout of each player.
void feed_table_coups(statistic_data &store, const QVector<int> &entries, const number_hit_property *hits)
{
    // The credit moves by (k + p) % 5 - 2, so by -2 to +2 per player and coup; for k = 1, p = 0
    // that is -1.
    qint64 credit = 100000;
    int k = 0;
    for (const int n : entries) {
        store.addThrowforThrowwidth(n);
        // The marker must be skipped before hits[n] is read: hits has only 38 slots, and 99 would
        // index past them.
        if (n == 99)
            continue;
        // k counts real coups from 1, so the seeded and payout arguments cycle with the coup
        // number and not with the markers.
        ++k;
        store.addSeededToPlayerStat(k % 7, 0, 5, k % 3);
        store.addtoStat(hits[n], true);
        for (int p = 0; p < 4; ++p)
            store.addTroncToPlayerStat(general_player::player_names(p), p == 2 && n == 0);
        for (int p = 0; p < 4; ++p) {
            credit += (k + p) % 5 - 2;
            store.addScoreToPlayerStat(general_player::player_names(p), (k + p) % 4, credit);
        }
    }
}

void feed_blocks(statistic_data &store, const QVector<int> &entries)
{
    // The last block is flagged as final. For 2,033,333 entries it starts at 2,033,000 and holds
    // 333 entries, because mid stops at the end of the list.
    for (int start = 0; start < entries.size(); start += block_size)
        store.addHistoryBlockToStat(entries.mid(start, block_size), start + block_size >= entries.size());
}

// For example, 10 MiB held over 2,000,000 coups comes to 10 × 1,048,576 / 2,000,000 ≈ 5.2 bytes
// per coup.
double mib_to_bytes_per(double mib, int count)
{
    return mib * 1024.0 * 1024.0 / count;
}

// One feeding in a process of its own: coups, seconds, bytes the store holds
// a coup (its heap once fed, against before).
QVector<double> feed_once(const QVector<int> &entries, const number_hit_property *hits, bool as_blocks)
{
    // The heap is read before the store exists, so the difference is everything that feeding
    // allocated and kept.
    const double before = bench::heap_mib();
    QElapsedTimer timer;
    timer.start();
    auto store = std::make_unique<statistic_data>();
    if (as_blocks)
        feed_blocks(*store, entries);
    else
        feed_table_coups(*store, entries, hits);
    // Only construction and feeding are timed; check_counts runs after the clock stops.
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double held = bench::heap_mib() - before;
    check_counts(*store, entries, !as_blocks);
    const int coups = coups_of(entries);
    // The order coups, seconds, bytes is what feeding reads back through at(0), at(1) and at(2).
    return {double(coups), seconds, mib_to_bytes_per(held, coups)};
}

void feeding()
{
    constexpr int runs = 3;
    std::printf("each run a fresh process, %d runs a row: the fastest, bytes the median\n", runs);
    const QList<int> widths{22, 10, 12, 12, 14};
    bench::print_row({"feeding", "coups", "ms", "coups/s", "bytes/coup"}, widths);
    for (const bool as_blocks : {false, true}) {
        // The -1 start lets the first run set best; after that the fastest run wins, while bytes
        // takes the median.
        double best = -1.0;
        int coups = 0;
        QVector<double> bytes;
        for (int run = 0; run < runs; ++run) {
            // The second argument comes back to run as the row argument: "blocks" feeds in blocks,
            // anything else feeds table coups.
            const QVector<double> one = bench::figures_in_fresh_process(
                QStringLiteral("statistics"), as_blocks ? QStringLiteral("blocks") : QStringLiteral("table"));
            coups = int(one.at(0));
            best = best < 0.0 ? one.at(1) : qMin(best, one.at(1));
            bytes << one.at(2);
        }
        bench::print_row({as_blocks ? "blocks of 1000" : "table coups", QString::number(coups),
                          QString::number(best * 1000, 'f', 0), bench::per_second(coups, best),
                          QString::number(bench::median(bytes), 'f', 0)},
                         widths);
    }
}

struct timed_getter
{
    timed_getter(const char *getter, std::function<void(const statistic_data &)> f)
        : name(getter)
        , call(std::move(f))
    {
    }

    const char *name;
    std::function<void(const statistic_data &)> call;
    QVector<qint64> nanoseconds;
    // The same number of calls as nanoseconds, taken once the worker has stopped, gives a baseline
    // without contention.
    QVector<qint64> alone;   // the same calls with the worker idle

    void time(const statistic_data &store, QVector<qint64> &into) const
    {
        const auto begin = std::chrono::steady_clock::now();
        call(store);
        const auto end = std::chrono::steady_clock::now();
        into.append(std::chrono::duration_cast<std::chrono::nanoseconds>(end - begin).count());
    }
};

// The samples are taken by value, so the caller's vector is not reordered. The index is int(p ×
// size) capped at the last slot: p = 1.0 gives the maximum, and 0.5 over three samples gives the
// middle one. No samples gives 0.
qint64 percentile(QVector<qint64> samples, double p)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples.at(qMin(samples.size() - 1, int(p * samples.size())));
}

// The GUI thread reads while the store counts history blocks without pause.
void getters_while_feeding(const QVector<int> &entries)
{
    // The queued invokeMethod calls below copy their QVector<int> argument, so the type has to be
    // registered first.
    qRegisterMetaType<QVector<int>>("QVector<int>");
    QThread thread;
    // The store has no parent and is deleted by hand at the end, only after the thread has been
    // stopped.
    auto *store = new statistic_data;
    store->moveToThread(&thread);
    thread.start();

    // Each result is added into a volatile so that the compiler cannot drop the getter calls being
    // timed.
    volatile qint64 sink = 0;
    const auto list = [&sink](const QList<int> &l) { sink = sink + l.size(); };
    QList<timed_getter> getters{
        {"get_coup_count", [&sink](const statistic_data &s) { sink = sink + s.get_coup_count(); }},
        {"get_history_coup_count", [&sink](const statistic_data &s) { sink = sink + s.get_history_coup_count(); }},
        {"get_zero_stat", [&](const statistic_data &s) { list(s.get_zero_stat(0)); }},
        {"get_plein_stat", [&](const statistic_data &s) { list(s.get_plein_stat(1)); }},
        {"get_cheval_stat", [&](const statistic_data &s) { list(s.get_cheval_stat(0)); }},
        {"get_tp_stat", [&](const statistic_data &s) { list(s.get_tp_stat(1)); }},
        {"get_ts_stat", [&](const statistic_data &s) { list(s.get_ts_stat(0)); }},
        {"get_simple_chance_stat", [&](const statistic_data &s) { list(s.get_simple_chance_stat(0)); }},
        {"get_carre_stat", [&](const statistic_data &s) { list(s.get_carre_stat(1)); }},
        {"get_column_dozen_stat", [&](const statistic_data &s) { list(s.get_column_dozen_stat(0)); }},
        {"get_final_stat", [&](const statistic_data &s) { list(s.get_final_stat(1)); }},
        {"get_series_stat", [&](const statistic_data &s) { list(s.get_series_stat(0)); }},
        {"get_en_stat", [&](const statistic_data &s) { list(s.get_en_stat(1)); }},
        {"get_zn_stat", [&](const statistic_data &s) { list(s.get_zn_stat(0)); }},
        {"get_dn_stat", [&](const statistic_data &s) { list(s.get_dn_stat(1)); }},
        {"get_follow_numbers", [&](const statistic_data &s) { list(s.get_follow_numbers(17)); }},
        {"get_chance_series", [&](const statistic_data &s) { list(s.get_chance_series(jetons::EC03)); }},
        {"get_figure_lists", [&sink](const statistic_data &s) { sink = sink + s.get_figure_lists(2).size(); }},
        {"get_player_statistic",
         [&sink](const statistic_data &s) { sink = sink + s.get_player_statistic(general_player::SP2).coups; }},
        {"get_cold_hot_numbers",
         [&sink](const statistic_data &s) { sink = sink + s.get_cold_hot_numbers(4).hot.size(); }},
    };

    std::atomic<bool> finished{false};
    // A direct connection runs the lambda on the worker thread when the last block is counted; the
    // atomic flag makes that visible to the reading loop here.
    QObject::connect(store, &statistic_data::info_if_history_load_is_finish, store, [&finished] { finished = true; },
                     Qt::DirectConnection);
    for (int start = 0; start < entries.size(); start += block_size) {
        // All blocks are queued up front and run on the worker in order, so the worker counts
        // without pause while this thread reads.
        QMetaObject::invokeMethod(store, "addHistoryBlockToStat", Qt::QueuedConnection,
                                  Q_ARG(QVector<int>, entries.mid(start, block_size)),
                                  Q_ARG(bool, start + block_size >= entries.size()));
    }
    QElapsedTimer feed_timer;
    feed_timer.start();
    int rounds = 0;
    // The reads and the counting overlap only in this loop; rounds records how many full passes
    // fit inside it.
    while (!finished) {
        for (timed_getter &g : getters)
            g.time(*store, g.nanoseconds);
        ++rounds;
    }
    std::printf("%d rounds of reads while the worker counted %d entries in %lld ms\n", rounds, int(entries.size()),
                feed_timer.elapsed());
    thread.quit();
    thread.wait();
    // The counts are checked after wait(), once the worker no longer writes.
    check_counts(*store, entries, false);
    // The same number of rounds is repeated with the worker idle, so the two columns compare equal
    // sample sizes.
    for (int round = 0; round < rounds; ++round)
        for (timed_getter &g : getters)
            g.time(*store, g.alone);
    delete store;

    const QList<int> widths{24, 8, 10, 10, 10, 14};
    bench::print_row({"getter while feeding", "calls", "median ns", "p99 ns", "max ns", "alone p99 ns"}, widths);
    for (const timed_getter &g : qAsConst(getters))
        bench::print_row({QLatin1String(g.name), QString::number(g.nanoseconds.size()),
                          QString::number(percentile(g.nanoseconds, 0.5)),
                          QString::number(percentile(g.nanoseconds, 0.99)),
                          QString::number(percentile(g.nanoseconds, 1.0)), QString::number(percentile(g.alone, 0.99))},
                         widths);
}

// How long the worker counts the history while one reader reads every getter
// of fixed size, pausing between rounds for the given time (none: a reader in
// a loop; -1: no reader at all).
qint64 counting_ms_with_reader(const QVector<int> &entries, int pause_us)
{
    QThread thread;
    auto *store = new statistic_data;
    store->moveToThread(&thread);
    thread.start();
    std::atomic<bool> finished{false};
    QObject::connect(store, &statistic_data::info_if_history_load_is_finish, store, [&finished] { finished = true; },
                     Qt::DirectConnection);
    // The timer starts before the blocks are posted, so the figure includes queueing them as well.
    QElapsedTimer timer;
    timer.start();
    for (int start = 0; start < entries.size(); start += block_size) {
        QMetaObject::invokeMethod(store, "addHistoryBlockToStat", Qt::QueuedConnection,
                                  Q_ARG(QVector<int>, entries.mid(start, block_size)),
                                  Q_ARG(bool, start + block_size >= entries.size()));
    }
    volatile qint64 sink = 0;
    while (!finished) {
        // With no reader, the loop only polls the flag every millisecond and does not touch the
        // store.
        if (pause_us < 0) {
            QThread::msleep(1);
            continue;
        }
        // One round calls one getter of each kind that the reading loop uses, once each.
        sink = sink + store->get_coup_count() + store->get_plein_stat(1).size() + store->get_figure_lists(2).size()
               + store->get_cold_hot_numbers(4).hot.size() + store->get_player_statistic(general_player::SP2).coups;
        if (pause_us > 0)
            QThread::usleep(pause_us);
    }
    // The time is taken as soon as the flag is seen, before quitting and joining the thread add
    // their own time.
    const qint64 elapsed = timer.elapsed();
    thread.quit();
    thread.wait();
    check_counts(*store, entries, false);
    delete store;
    return elapsed;
}

// A reader in a loop makes the worker step aside at every read; the program's
// readers ask once a coup or at a repaint, which bounds what they cost it.
void counting_with_readers(const QVector<int> &entries)
{
    // The median of three runs: the machine's other work scatters single ones.
    const auto median_ms = [&entries](int pause_us) {
        QVector<qint64> runs;
        for (int run = 0; run < 3; ++run)
            runs.append(counting_ms_with_reader(entries, pause_us));
        return percentile(runs, 0.5);
    };
    const QList<int> widths{34, 10, 10};
    bench::print_row({"counting 2M history entries", "ms", "against alone"}, widths);
    // The no-reader median is measured once; its row reuses it, so that row always reads 1.00x.
    const qint64 alone = median_ms(-1);
    const QList<QPair<const char *, int>> readers{
        {"no reader", -1}, {"a reader in a loop", 0}, {"a reader every 100 us", 100}, {"a reader every 1 ms", 1000},
        {"a reader every 16 ms (a repaint)", 16000}};
    for (const auto &reader : readers) {
        // For example, a reader in a loop taking 1200 ms against 800 ms alone shows 1.50x; qMax
        // keeps a 0 ms baseline from dividing by zero.
        const qint64 ms = reader.second < 0 ? alone : median_ms(reader.second);
        bench::print_row({QLatin1String(reader.first), QString::number(ms),
                          QString::number(double(ms) / qMax<qint64>(1, alone), 'f', 2) + QStringLiteral("x")},
                         widths);
    }
}

// The lists that grow with the permanence, read from a store of two million
// table coups: their cost an entry, and what the next slot calls cost then
// (the best of three).
// A list handed out that shared the store's own would make that call copy
// it (milliseconds); otherwise it costs what a slot call costs after any
// other pass over megabytes has pushed the store out of the caches.
void growing_lists(const QVector<int> &entries, const number_hit_property *hits)
{
    statistic_data store;
    feed_table_coups(store, entries, hits);
    volatile qint64 sink = 0;
    // The three calls stand for the slots a coup at the table triggers, and they write to the
    // store on every call.
    const auto slot_ns = [&] {
        QElapsedTimer timer;
        timer.start();
        store.addtoStat(hits[17], false);
        store.addSeededToPlayerStat(1, 1, 1, 1);
        store.addScoreToPlayerStat(general_player::SP2, 0, 1);
        return timer.nsecsElapsed();
    };
    // 4 Mi qint64 values make 32 MiB; summing them before each slot call pushes the store out of
    // the caches, which gives the usual slot cost.
    QVector<qint64> sweep(4 * 1024 * 1024, 1);
    qint64 usual = -1;
    for (int i = 0; i < 3; ++i) {
        sink = sink + std::accumulate(sweep.begin(), sweep.end(), qint64(0));
        const qint64 ns = slot_ns();
        usual = usual < 0 ? ns : qMin(usual, ns);
    }
    const QList<int> widths{26, 10, 12, 16};
    bench::print_row({"growing list", "entries", "ns/entry", "next slots ns"}, widths);
    const QList<QPair<const char *, std::function<int()>>> lists{
        {"get_colour_list", [&] { return store.get_colour_list(2).size(); }},
        {"get_throwwidth_list", [&] { return store.get_throwwidth_list().size(); }},
        {"get_player_seeded_list", [&] { return store.get_player_seeded_list(general_player::SP1).size(); }},
        {"get_player_score_list", [&] { return store.get_player_score_list(general_player::SP2).size(); }},
        {"get_player_credit_list", [&] { return store.get_player_credit_list(general_player::SP3).size(); }},
    };
    for (const auto &entry : lists) {
        int size = 0;
        // The size is kept from the timed calls, so ns/entry divides the best time by the real
        // length, with at least 1.
        const double seconds = bench::best_seconds(3, [&] { size = entry.second(); });
        sink = sink + size;
        qint64 next = -1;
        for (int i = 0; i < 3; ++i) {
            // Fetching the list just before the slot calls shows whether handing it out leaves the
            // store's next write to pay for a copy.
            entry.second();
            const qint64 ns = slot_ns();
            next = next < 0 ? ns : qMin(next, ns);
        }
        bench::print_row({QLatin1String(entry.first), QString::number(size),
                          QString::number(seconds * 1e9 / qMax(1, size), 'f', 1),
                          QString::number(next) + QStringLiteral(" (usual ") + QString::number(usual)
                              + QStringLiteral(")")},
                         widths);
    }
}

void run()
{
    // Both singletons are set to the same table form before the hit properties are read, since the
    // hits depend on it.
    Singleton<setting>::instance()->set_table_form(0);
    Singleton<number_collection>::instance()->set_table_form(0);
    number_hit_property hits[38];
    for (int n = 0; n < 38; ++n)
        hits[n] = Singleton<number_collection>::instance()->get_hit_property(n);
    // The permanence is built before the row check, so a fresh feeding process works on the same
    // entries as every other run.
    const QVector<int> entries = permanence(coup_total);
    // A row argument marks one of feeding's fresh processes: it runs one feeding, reports its
    // figures and skips the rest.
    if (!bench::row_argument().isEmpty()) {
        bench::report_figures(feed_once(entries, hits, bench::row_argument() == QLatin1String("blocks")));
        return;
    }

    feeding();
    std::printf("\n");
    getters_while_feeding(entries);
    std::printf("\n");
    counting_with_readers(entries);
    std::printf("\n");
    growing_lists(entries, hits);
}

} // namespace

// The name "statistics" must match the one feeding passes to figures_in_fresh_process, or the
// fresh processes would not reach run.
CORVANE_BENCH_SECTION("statistics", "the statistics store: feeding, getters while it counts, memory a coup", run);
