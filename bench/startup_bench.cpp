#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "bench.h"
#include "virtual_display.h"

// Start-up: the time from starting Corvane to the first paint of its main
// window, against a bare main window holding one plot, both under a virtual
// display, both ended right after that paint by a preloaded hook
// (tools/first_paint). The runs go in pairs, alternating which program starts
// first; the medians are compared.
// The first paint is not yet a window that takes input: work queued behind
// it can hold the main thread. So the hook watches the event loop for a
// while after the paint, and each run also gives the longest time the loop
// was held after the paint, when that hold ended, and when the last hold a
// user would notice (50 ms or more) ended: from then on the window answers
// input at once.
namespace {

constexpr int pairs = 11;
constexpr int watch_ms = 3000;
const QList<int> widths{14, 10, 12, 12, 8, 9, 12, 9};

qint64 monotonic_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct start_up
{
    double paint_ms = -1.0;   // from the start of the process to the first paint
    double cpu_ms = -1.0;     // the process's CPU time until then
    double held_ms = -1.0;       // the longest the event loop was held after the paint
    double held_end_ms = -1.0;   // from the start of the process to the end of that hold
    double free_ms = -1.0;       // to the end of the last hold of 50 ms or more (or the paint)
};

start_up run_once(const QString &program, const QProcessEnvironment &environment, const QString &folder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    const qint64 started = monotonic_ns();
    process.start(program, QStringList());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    const QList<QByteArray> report = process.readAllStandardOutput().split('\n');
    start_up times;
    for (const QByteArray &line : report) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts.at(0) == "first-paint") {
            times.paint_ms = (parts.at(1).toLongLong() - started) / 1e6;
            times.cpu_ms = parts.at(2).toLongLong() / 1e6;
        } else if (parts.size() == 4 && parts.at(0) == "event-loop") {
            times.held_ms = parts.at(1).toLongLong() / 1e6;
            times.held_end_ms = (parts.at(2).toLongLong() - started) / 1e6;
            times.free_ms = (parts.at(3).toLongLong() - started) / 1e6;
        }
    }
    if (times.paint_ms < 0.0 || times.free_ms < 0.0) {
        std::fprintf(stderr, "%s reported no first paint or no event loop after it:\n%s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return {};
    }
    return times;
}

using bench::median;

void start_up_times()
{
    if (!virtual_display::available()) {
        std::printf("skipped: xvfb-run is missing (Debian package xvfb); it gives the programs a display\n");
        return;
    }
    const QString bin = QCoreApplication::applicationDirPath();
    const QString hook = bin + QStringLiteral("/libcorvane_first_paint.so");
    const struct { const char *name; QString path; } programs[] = {
        {"bare window", bin + QStringLiteral("/corvane_bare_window")},
        {"corvane", bin + QStringLiteral("/corvane")},
    };
    for (const QString &needed : {hook, programs[0].path, programs[1].path}) {
        if (!QFileInfo::exists(needed))
            qFatal("%s is missing: build the target corvane_bench", qPrintable(needed));
    }

    // Corvane's own working folder, as run.sh prepares it.
    const QString folder = bench::work_folder() + QStringLiteral("/startup");
    for (const char *sub : {"sysin", "system", "sysout", "update"})
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));

    virtual_display display;
    if (!display.open())
        qFatal("xvfb-run gave no display");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    display.enter(environment);
    environment.insert(QStringLiteral("LD_PRELOAD"), hook);
    environment.insert(QStringLiteral("CORVANE_FIRST_PAINT_WATCH_MS"), QString::number(watch_ms));

    const QString load_before = bench::machine_load();
    QVector<double> paint[2];
    QVector<double> cpu[2];
    QVector<double> held[2];
    QVector<double> held_end[2];
    QVector<double> free_at[2];
    // One pair first to warm the file cache and write the settings file.
    for (int pair = -1; pair < pairs; ++pair) {
        for (int i = 0; i < 2; ++i) {
            const int which = (pair & 1) ? 1 - i : i;
            const start_up times = run_once(programs[which].path, environment, folder);
            if (times.paint_ms < 0.0)
                return;
            if (pair >= 0) {
                paint[which].append(times.paint_ms);
                cpu[which].append(times.cpu_ms);
                held[which].append(times.held_ms);
                held_end[which].append(times.held_end_ms);
                free_at[which].append(times.free_ms);
            }
        }
    }

    std::printf("paint: to the first paint; held: the longest the event loop was held in the %d ms after it, "
                "ending at: when that hold ended; free: when the last hold of 50 ms or more ended (or the paint, "
                "without one), from which on the window answers input at once; times from the process's start\n",
                watch_ms);
    bench::print_row({"program", "paint ms", "fastest ms", "slowest ms", "CPU ms", "held ms", "ending at ms",
                      "free ms"},
                     widths);
    for (int which = 0; which < 2; ++which) {
        bench::print_row({QLatin1String(programs[which].name), QString::number(median(paint[which]), 'f', 0),
                          QString::number(*std::min_element(paint[which].cbegin(), paint[which].cend()), 'f', 0),
                          QString::number(*std::max_element(paint[which].cbegin(), paint[which].cend()), 'f', 0),
                          QString::number(median(cpu[which]), 'f', 0), QString::number(median(held[which]), 'f', 0),
                          QString::number(median(held_end[which]), 'f', 0),
                          QString::number(median(free_at[which]), 'f', 0)},
                         widths);
    }
    std::printf("corvane / bare window, medians of %d pairs: %.2f times to the first paint, %.2f times the CPU; "
                "free %.2f times the bare window's first paint and %.2f times the bare window's free\n",
                pairs, median(paint[1]) / median(paint[0]), median(cpu[1]) / median(cpu[0]),
                median(free_at[1]) / median(paint[0]), median(free_at[1]) / median(free_at[0]));
    std::printf("before / after the runs: %s / %s\n", qPrintable(load_before), qPrintable(bench::machine_load()));
}

} // namespace

CORVANE_BENCH_SECTION("startup", "start-up to the main window's first paint, against a bare window", start_up_times);
