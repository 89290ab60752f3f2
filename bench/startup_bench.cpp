#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "bench.h"

// Start-up: the time from starting Corvane to the first paint of its main
// window, against a bare main window holding one plot, both under a virtual
// display, both ended right after that paint by a preloaded hook
// (tools/first_paint). The runs go in pairs, alternating which program starts
// first; the medians are compared.
namespace {

constexpr int pairs = 11;
const QList<int> widths{18, 12, 12, 12, 12};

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
};

// A virtual display for the runs: xvfb-run keeps its server while the shell
// it runs waits on its input, and names the display and its key first. The
// server must not reset when a program ends: a program starting during the
// reset could not connect.
class virtual_display
{
public:
    bool open()
    {
        m_server.start(QStringLiteral("xvfb-run"),
                       {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24 -noreset"),
                        QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$DISPLAY $XAUTHORITY\"; exec cat >/dev/null")});
        if (!m_server.waitForStarted() || !m_server.waitForReadyRead(30000))
            return false;
        const QStringList names = QString::fromLocal8Bit(m_server.readLine()).trimmed().split(QLatin1Char(' '));
        if (names.size() != 2)
            return false;
        m_display = names.at(0);
        m_authority = names.at(1);
        // xvfb-run may name the display before its server listens.
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_display.mid(1);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket)) {
            if (waited.elapsed() > 30000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    ~virtual_display()
    {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished();
    }

    void enter(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XAUTHORITY"), m_authority);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

private:
    QProcess m_server;
    QString m_display;
    QString m_authority;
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
    for (const QByteArray &line : report) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts.at(0) == "first-paint")
            return {(parts.at(1).toLongLong() - started) / 1e6, parts.at(2).toLongLong() / 1e6};
    }
    std::fprintf(stderr, "%s reported no first paint:\n%s\n", qPrintable(program),
                 process.readAllStandardError().constData());
    return {};
}

// The machine's load over the last minute: the programs share it with
// whatever else runs, so the times mean something only beside it.
QString load_average()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

void start_up_times()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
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

    const QString load_before = load_average();
    QList<double> paint[2];
    QList<double> cpu[2];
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
            }
        }
    }

    bench::print_row({"program", "median ms", "fastest ms", "slowest ms", "CPU ms"}, widths);
    for (int which = 0; which < 2; ++which) {
        bench::print_row({QLatin1String(programs[which].name), QString::number(median(paint[which]), 'f', 0),
                          QString::number(*std::min_element(paint[which].cbegin(), paint[which].cend()), 'f', 0),
                          QString::number(*std::max_element(paint[which].cbegin(), paint[which].cend()), 'f', 0),
                          QString::number(median(cpu[which]), 'f', 0)},
                         widths);
    }
    std::printf("corvane / bare window, medians of %d pairs: %.2f times to the first paint, %.2f times the CPU\n",
                pairs, median(paint[1]) / median(paint[0]), median(cpu[1]) / median(cpu[0]));
    std::printf("load average (1 minute) before / after the runs: %s / %s\n", qPrintable(load_before),
                qPrintable(load_average()));
}

} // namespace

CORVANE_BENCH_SECTION("startup", "start-up to the main window's first paint, against a bare window", start_up_times);
