#include <QElapsedTimer>
#include <QVector>

#include <random>

#include <time.h>

#include "bench.h"
#include "common/scripted_dialogs.h"
#include "common/systemgame_table.h"
#include "systemgame/system_play.h"
#include "systemgame/system_play_section.h"

// The system-game engine as a coup runs it: one script of twenty statements
// (bench/systemgame.syf) played by one and by four players over a long
// permanence on the engine table's light mode, the statistics store fed in
// the same thread.
namespace {

// The processor time of this thread: the whole run stays in it (the store is
// fed by direct calls), and on the shared development machine the wall clock
// also counts the time other builds hold the processors.
double thread_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

constexpr int coup_total = 100000;
constexpr qint64 start_credit = 1000000000;

// Fixed seed; a hand change about every 60 coups.
QVector<int> permanence()
{
    std::mt19937 random(34);
    std::uniform_int_distribution<int> number(0, 36);
    QVector<int> entries;
    entries.reserve(coup_total + coup_total / 60 + 1);
    for (int i = 0; i < coup_total; ++i) {
        if (i % 60 == 59)
            entries.append(99);
        entries.append(number(random));
    }
    return entries;
}

struct run_figures
{
    double seconds = 0.0;         // processor time of the whole run, the start included
    double wall_seconds = 0.0;
    double first_seconds = 0.0;   // the start and the first coup, where the statements compile
    int compilations = 0;
    int bets = 0;
};

// A script that stops, fails or loses a play would make any figure meaningless.
void check_clean(const systemgame_table &table, int players)
{
    for (const systemgame_table::report &report : table.reports)
        qFatal("player %d reported %d at coup %d: %s (line %d)", report.player + 1, report.info.status, report.coup,
               qPrintable(report.info.message), report.info.line);
    if (!table.faults.isEmpty())
        qFatal("%s", qPrintable(table.faults.join(QLatin1Char('\n'))));
    if (!table.messages.isEmpty())
        qFatal("a message was shown while messages are off");
    for (int p = 0; p < players; ++p) {
        if (!table.game(general_player::player_names(p)))
            qFatal("player %d's game ended", p + 1);
    }
}

run_figures run(const QString &script, const QVector<int> &entries, int players)
{
    run_figures figures;
    scripted_dialogs dialogs;
    systemgame_table table(0, true);
    QElapsedTimer timer;
    timer.start();
    const double begin = thread_seconds();
    for (int p = 0; p < players; ++p)
        table.start(general_player::player_names(p), script, start_credit);
    table.play_entry(entries.first());
    figures.first_seconds = thread_seconds() - begin;
    for (int i = 1; i < entries.size(); ++i) {
        table.play_entry(entries.at(i));
        // The table's own records only grow; what the engine did is counted.
        if (table.bets.size() >= 4096) {
            figures.bets += table.bets.size();
            table.bets.clear();
            table.monitor.clear();
            table.settlements.clear();
        }
    }
    figures.seconds = thread_seconds() - begin;
    figures.wall_seconds = timer.nsecsElapsed() / 1e9;
    figures.bets += table.bets.size();
    check_clean(table, players);
    for (int p = 0; p < players; ++p)
        figures.compilations += table.game(general_player::player_names(p))->run_time()->compile_count();
    return figures;
}

void systemgame()
{
    const QString script = QStringLiteral(CORVANE_BENCH_DIR "/systemgame.syf");
    const QVector<int> entries = permanence();
    // Seconds, coups per second and microseconds a coup in processor time;
    // the wall clock's coups per second beside them.
    const QList<int> widths{8, 9, 10, 12, 10, 13, 12, 13, 11};
    bench::print_row({"players", "coups", "seconds", "coups/s", "us/coup", "wall coups/s", "first ms", "compilations",
                      "bets"},
                     widths);
    for (const int players : {1, 4}) {
        run_figures best;
        for (int repeat = 0; repeat < 3; ++repeat) {
            const run_figures figures = run(script, entries, players);
            if (repeat == 0 || figures.seconds < best.seconds)
                best = figures;
        }
        bench::print_row({QString::number(players), QString::number(coup_total), QString::number(best.seconds, 'f', 2),
                          QString::number(qRound(coup_total / best.seconds)),
                          QString::number(best.seconds * 1e6 / coup_total, 'f', 1),
                          QString::number(qRound(coup_total / best.wall_seconds)),
                          QString::number(best.first_seconds * 1000, 'f', 2), QString::number(best.compilations),
                          QString::number(best.bets)},
                         widths);
    }
}

} // namespace

CORVANE_BENCH_SECTION("systemgame", "a 20-statement system game over 100,000 coups, 1 and 4 players", systemgame);

namespace {

// One long statement compiled as a game start does: a list of bets and a
// chain of conditions, of growing length. Compiling is linear in the length.
void long_statements()
{
    const QList<int> widths{22, 10, 10, 10};
    bench::print_row({"statement", "KB", "ms", "MB/s"}, widths);
    const struct
    {
        const char *name;
        const char *piece;
        const char *last;
    } kinds[] = {{"SZ PL17,PL17,...", "PL17,", "PL17;"}, {"IF CO01(=0) AND ...", "IF CO01(=0) AND ", "IF CO01(=0) THEN STOP;"}};
    for (const auto &kind : kinds) {
        for (const int kilobytes : {64, 256, 1024}) {
            const int pieces = kilobytes * 1024 / int(qstrlen(kind.piece));
            QString statement = (QString::fromLatin1(kind.name).startsWith(QLatin1String("SZ")) ? QStringLiteral("SZ ")
                                                                                               : QString())
                                + QString::fromLatin1(kind.piece).repeated(pieces) + QLatin1String(kind.last);
            double best = 0.0;
            for (int repeat = 0; repeat < 3; ++repeat) {
                system_play_section section;
                sys_result_info result;
                QString rest = statement;
                const double begin = thread_seconds();
                section.compile_line(result, rest);
                const double seconds = thread_seconds() - begin;
                if (result.status != 2)
                    qFatal("the statement was refused: %s", qPrintable(result.message));
                if (repeat == 0 || seconds < best)
                    best = seconds;
            }
            bench::print_row({QString::fromLatin1(kind.name), QString::number(statement.size() / 1024),
                              QString::number(best * 1000.0, 'f', 1),
                              QString::number(statement.size() / best / 1e6, 'f', 1)},
                             widths);
        }
    }
}

} // namespace

CORVANE_BENCH_SECTION("statement", "compiling one long statement: a list of bets, a chain of conditions", long_statements);
