#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <random>

#include <unistd.h>

#include "app/setting.h"
#include "bench.h"
#include "coups/historystorage.h"
#include "platform/clock.h"

// Appending one run at Stop to year files of 1 MiB, 256 MiB and 1 GiB. The
// files are sparse: a hole ended by a line end, then the block of an earlier
// run, whose month name ("März") is beyond ASCII like the new run's, so that
// the append looks back for the file's code page as it does in March. A year
// file of ASCII only (its earlier run in February) makes the first append
// look back as far as it ever does, over the file's last 8 MiB
// (code_page_look_back); each later append finds the block of the one before
// at the end, so the first is reported apart. A file is on the disk
// before its first append, whose sync is then its own. Each append runs in a
// process of its own: time and memory must not grow with the file.
namespace {

constexpr int coups_per_run = 3000;

const char earlier_block[] =
    "\n::  Mittwoch,01.M\xc3\xa4rz.2023 10:00:00 - Mittwoch,01.M\xc3\xa4rz.2023 11:00:00 Coups : 1\n07\n\n";
const char earlier_ascii_block[] =
    "\n::  Mittwoch,01.Februar.2023 10:00:00 - Mittwoch,01.Februar.2023 11:00:00 Coups : 1\n07\n\n";

// One append in the current folder: seconds, peak MiB, growth MiB.
QVector<double> append_once()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Singleton<setting>::instance()->set_year_statistic(true);
    historystorage *history = Singleton<historystorage>::instance();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> number(0, 36);
    corvane_clock::set_fixed(QDateTime(QDate(2023, 3, 2), QTime(10, 0)));
    for (int coup = 0; coup < coups_per_run; ++coup)
        history->add_coup(coup % 60 == 59 ? int(numberStorage::hand_change) : number(random));
    corvane_clock::set_fixed(QDateTime(QDate(2023, 3, 2), QTime(18, 0)));
    const qint64 size = QFile(QStringLiteral("Stat2023.log")).size();
    bench::reset_peak();
    const double before = bench::peak_mib();
    QElapsedTimer timer;
    timer.start();
    if (!history->write_year_statistic())
        qFatal("the run was not appended");
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double peak = bench::peak_mib();
    if (QFile(QStringLiteral("Stat2023.log")).size() <= size)
        qFatal("the year file did not grow");
    return {seconds, peak, peak - before};
}

void append_to_year_files()
{
    if (!bench::row_argument().isEmpty()) {
        QDir::setCurrent(bench::row_argument());
        bench::report_figures(append_once());
        return;
    }
    constexpr int runs = 5;
    std::printf("a run of %d coups, each append a fresh process, %d a file: the first, the fastest and the median "
                "of the later ones, the largest peak and growth; %s\n",
                coups_per_run, runs, qPrintable(bench::machine_load()));
    const QList<int> widths{22, 10, 12, 14, 10, 11};
    bench::print_row({"year file", "first ms", "later best", "later median", "peak MiB", "growth MiB"}, widths);
    const qint64 mib = 1024 * 1024;
    const struct
    {
        qint64 size;
        const char *tail;
        const char *kind;
    } files[] = {{mib, earlier_block, ""},
                 {256 * mib, earlier_block, ""},
                 {1024 * mib, earlier_block, ""},
                 {1024 * mib, earlier_ascii_block, ", ASCII only"}};
    for (const auto &f : files) {
        const QString folder = bench::work_folder() + QStringLiteral("/append_%1").arg(f.size / mib);
        QDir().mkpath(folder);
        const QString name = folder + QStringLiteral("/Stat2023.log");
        const QByteArray tail(f.tail);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(f.size - tail.size())
            || !file.seek(f.size - tail.size()) || file.write(tail) != tail.size() || !file.flush()
            || ::fsync(file.handle()) != 0)
            qFatal("cannot make the year file");
        file.close();
        QVector<double> later;
        double first = 0.0;
        double peak = 0.0;
        double growth = 0.0;
        for (int run = 0; run < runs; ++run) {
            const QVector<double> one = bench::figures_in_fresh_process(QStringLiteral("year_file_append"), folder);
            if (run == 0)
                first = one.at(0) * 1000;
            else
                later << one.at(0) * 1000;
            peak = std::max(peak, one.at(1));
            growth = std::max(growth, one.at(2));
        }
        bench::print_row({QStringLiteral("%1 MiB%2").arg(f.size / mib).arg(QLatin1String(f.kind)),
                          QString::number(first, 'f', 2),
                          QString::number(*std::min_element(later.cbegin(), later.cend()), 'f', 2),
                          QString::number(bench::median(later), 'f', 2), QString::number(peak, 'f', 1),
                          QString::number(growth, 'f', 2)},
                         widths);
        QFile::remove(name);
    }
}

} // namespace

CORVANE_BENCH_SECTION("year_file_append",
                      "appending a run to year files of 1 MiB, 256 MiB and 1 GiB, and of 1 GiB in ASCII only",
                      append_to_year_files);
