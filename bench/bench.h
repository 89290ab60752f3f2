#ifndef BENCH_H
#define BENCH_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QImage;

// The benchmark program runs named sections, in the order of their names.
// A file adds a section with
//     CORVANE_BENCH_SECTION("name", "what it measures", function);
// "corvane_bench" runs every section, "corvane_bench name..." only those,
// "corvane_bench --list" names them.
namespace bench {

bool register_section(const QString &name, const QString &title, std::function<void()> run);

// A folder for generated input, removed when the program ends.
QString work_folder();

// Runs `work` once to warm up, then at least `repeats` times and for at
// least a few tenths of a second, and returns the fastest run in seconds.
double best_seconds(int repeats, const std::function<void()> &work);

// One table row, each cell right-aligned in its column of `widths`.
void print_row(const QStringList &cells, const QList<int> &widths);

// 1234567.0 -> "1.23 M"
QString per_second(double count, double seconds);

// Heap memory in use, in MiB: differences show what a step holds, whatever
// the process kept from before.
double heap_mib();

// Peak resident memory of the process since the last reset_peak(), in MiB.
double peak_mib();
void reset_peak();

// Processor time of the calling thread, in seconds: on a machine shared
// with other work the wall clock also counts the time others hold the
// processors.
double thread_cpu_seconds();

// Rows that must not inherit what earlier rows left in the process (freed
// memory kept by the allocator, pages already mapped, warm caches) run in a
// fresh process: the program starts itself again with "--row <section>
// <row>", runs only that section, and there row_argument() names the row.
// The section then measures the row and hands its figures back with
// report_figures(); the parent gets them from figures_in_fresh_process().
QString row_argument();
void report_figures(const QVector<double> &figures);
// The fresh process runs in `environment`.
QVector<double> figures_in_fresh_process(const QString &section, const QString &row,
                                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Median of the values, and "low to high" of them with `decimals`.
double median(QVector<double> values);
QString spread(const QVector<double> &values, int decimals);

// The load of the machine (1-minute average) and its processors, as a note
// to print beside figures of a shared machine.
QString machine_load();

// Ends the program unless at least one pixel in a hundred of the picture is
// white: a chart that has really painted shows some of its white canvas.
void check_painted(const QImage &picture);

} // namespace bench

#define CORVANE_BENCH_CONCAT2(a, b) a##b
#define CORVANE_BENCH_CONCAT(a, b) CORVANE_BENCH_CONCAT2(a, b)
#define CORVANE_BENCH_SECTION(name, title, ...) \
    static const bool CORVANE_BENCH_CONCAT(bench_section_, __LINE__) = bench::register_section(name, title, __VA_ARGS__)

#endif // BENCH_H
