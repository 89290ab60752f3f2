#ifndef BENCH_H
#define BENCH_H

#include <QString>
#include <QStringList>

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

// Ends the program unless at least one pixel in a hundred of the picture is
// white: a chart that has really painted shows some of its white canvas.
void check_painted(const QImage &picture);

} // namespace bench

#define CORVANE_BENCH_CONCAT2(a, b) a##b
#define CORVANE_BENCH_CONCAT(a, b) CORVANE_BENCH_CONCAT2(a, b)
#define CORVANE_BENCH_SECTION(name, title, ...) \
    static const bool CORVANE_BENCH_CONCAT(bench_section_, __LINE__) = bench::register_section(name, title, __VA_ARGS__)

#endif // BENCH_H
