/*
 * Runs the benchmark sections that other files register from static initialisers: register_section
 * fills a map ordered by name before main starts, and main picks sections from the arguments and
 * runs them. A row that needs a fresh process goes through figures_in_fresh_process, which starts
 * this program again with "--row section row". The child runs only that section, which reads the
 * row from row_argument and prints its figures with report_figures on a marked line that the
 * parent parses. The work folder is made on first use and removed before main returns.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include <malloc.h>

#include "bench.h"

namespace {

struct section
{
    QString title;
    std::function<void()> run;
};

// Function-local statics, so registrations from other files' static initialisers find the map
// already built, whatever order those files initialise in.
QMap<QString, section> &sections()
{
    static QMap<QString, section> all;
    return all;
}

std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString &row_name()
{
    static QString row;
    return row;
}

// Marks the figures line in a child's output; the parent echoes every other non-blank line of the
// child.
const char figures_mark[] = "row-figures:";

} // namespace

namespace bench {

bool register_section(const QString &name, const QString &title, std::function<void()> run)
{
    // A second section under the same name replaces the first; the bool exists only so the macro
    // can initialise a static with it.
    sections().insert(name, section{title, std::move(run)});
    return true;
}

QString work_folder()
{
    if (!folder())
        folder() = std::make_unique<QTemporaryDir>();
    return folder()->path();
}

double best_seconds(int repeats, const std::function<void()> &work)
{
    // Short runs repeat until the machine has settled on them too.
    constexpr double settle_seconds = 0.3;
    work();   // warm-up
    double best = -1.0;
    double total = 0.0;
    // The warm-up is not counted. With repeats 3 and work of 1 ms, three runs total 3 ms, so the
    // loop goes on to about 300 runs; 10000 runs is the cap for very short work.
    for (int i = 0; i < repeats || (total < settle_seconds && i < 10000); ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = timer.nsecsElapsed() / 1e9;
        total += seconds;
        if (best < 0.0 || seconds < best)
            best = seconds;
    }
    return best;
}

double thread_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QString row_argument()
{
    return row_name();
}

void report_figures(const QVector<double> &figures)
{
    QString line = QLatin1String(figures_mark);
    for (const double figure : figures)
        line += QLatin1Char(' ') + QString::number(figure, 'g', 17);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QVector<double> figures_in_fresh_process(const QString &section, const QString &row,
                                         const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--row"), section, row});
    // Waits without a timeout; a failed start, a crash or a nonzero exit ends the parent. The
    // child's stderr goes straight to the terminal, and only stdout is captured.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the row %s of %s failed in its own process", qPrintable(row), qPrintable(section));
    QVector<double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith(figures_mark)) {
            if (!line.trimmed().isEmpty())
                std::printf("%s\n", line.constData());
            continue;
        }
        // sizeof counts the terminating zero, hence the minus one; simplified collapses the
        // spaces, so "row-figures: 1.5 2" gives {1.5, 2}.
        for (const QByteArray &figure : line.mid(int(sizeof figures_mark) - 1).simplified().split(' '))
            figures.append(figure.toDouble());
    }
    if (figures.isEmpty())
        qFatal("the row %s of %s reported no figures", qPrintable(row), qPrintable(section));
    return figures;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    // {3, 1, 2, 4} sorts to {1, 2, 3, 4}; n is 4, so the result is (2 + 3) / 2 = 2.5.
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

QString spread(const QVector<double> &values, int decimals)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    const auto range = std::minmax_element(values.cbegin(), values.cend());
    return QString::number(*range.first, 'f', decimals) + QStringLiteral(" to ")
           + QString::number(*range.second, 'f', decimals);
}

QString machine_load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    // The first field of /proc/loadavg is the 1-minute average; "?" if the file cannot be opened.
    const QByteArray load = file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0) : QByteArray("?");
    return QStringLiteral("load %1 on %2 processors").arg(QString::fromLatin1(load)).arg(QThread::idealThreadCount());
}

void print_row(const QStringList &cells, const QList<int> &widths)
{
    QString line;
    for (int i = 0; i < cells.size(); ++i)
        line += cells.at(i).rightJustified(widths.value(i, 12)) + QLatin1Char(' ');
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString per_second(double count, double seconds)
{
    if (seconds <= 0.0)
        return QStringLiteral("-");
    const double rate = count / seconds;
    // Count 1234567 in 1 s gives a rate of 1234567, which is at least 1e6, so "1.23 M".
    if (rate >= 1e6)
        return QString::number(rate / 1e6, 'f', 2) + QStringLiteral(" M");
    if (rate >= 1e3)
        return QString::number(rate / 1e3, 'f', 2) + QStringLiteral(" k");
    return QString::number(rate, 'f', 0);
}

double heap_mib()
{
    // Large blocks are mapped on their own and counted apart from the arenas.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void check_painted(const QImage &picture)
{
    qint64 white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            white += line[x] == qRgb(255, 255, 255);
    }
    // A 1133 by 637 picture has 721,721 pixels and needs at least 7,217 white ones.
    if (white < qint64(picture.width()) * picture.height() / 100)
        qFatal("the chart was not painted");
}

double peak_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

void reset_peak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace bench

int main(int argc, char **argv)
{
    // The benchmarks draw headless (a section that needs a display starts its
    // processes on a virtual one), and without OpenGL as the headless
    // platform would offer it whenever a display is around.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Only when no platform was chosen, so an explicit QT_QPA_PLATFORM wins.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    }
    QApplication app(argc, argv);

    QStringList wanted = app.arguments().mid(1);
    // Only exactly three arguments starting with "--row" make a row run, and then the section name
    // becomes the only wanted one.
    if (wanted.size() == 3 && wanted.at(0) == QLatin1String("--row")) {
        // One row of a section, started by figures_in_fresh_process().
        row_name() = wanted.at(2);
        wanted = QStringList{wanted.at(1)};
    }
    if (wanted.contains(QStringLiteral("--list"))) {
        for (auto it = sections().cbegin(); it != sections().cend(); ++it)
            std::printf("%-16s %s\n", qPrintable(it.key()), qPrintable(it.value().title));
        return 0;
    }
    for (const QString &name : wanted) {
        if (!sections().contains(name)) {
            std::fprintf(stderr, "unknown section \"%s\" (corvane_bench --list names them)\n", qPrintable(name));
            // Any unknown name exits with 2 before any section runs.
            return 2;
        }
    }
    if (wanted.isEmpty())
        wanted = sections().keys();

#ifdef QT_DEBUG
    std::printf("note: a debug build; measure with a Release build (bench/run.sh)\n");
#endif
    if (!row_name().isEmpty()) {
        // No header is printed here, because the parent would echo it.
        sections().value(wanted.first()).run();
        // Deleting the QTemporaryDir removes the folder with its files.
        folder().reset();
        return 0;
    }
    for (const QString &name : wanted) {
        std::printf("\n== %s: %s ==\n", qPrintable(name), qPrintable(sections().value(name).title));
        sections().value(name).run();
    }
    folder().reset();
    return 0;
}
