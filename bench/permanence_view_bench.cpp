#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <random>

#include "bench.h"
#include "coups/actual_permanence.h"
#include "coups/numberstorage.h"

// Opening the current permanence view: building the dialog with its table
// from the stored permanence, showing it until its first picture is painted,
// and closing it again. The cells are computed as the view paints them; the
// view holds the column widths and the block headers' spans, and shares the
// permanence with the store. Each row is the first opening in a fresh
// process: a later one reuses memory and caches the first one filled.
namespace {

void fill_permanence(int coups)
{
    numberStorage *numbers = Singleton<numberStorage>::instance();
    numbers->clear_numbers();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> number(0, 36);
    for (int coup = 0; coup < coups; ++coup)
        numbers->add_number(coup % 60 == 59 ? numberStorage::hand_change : number(random));
}

const int sizes[] = {1000, 10000, 100000, 200000, 1000000};

// build ms, shown ms, close ms, held MiB, peak MiB of the first opening.
QVector<double> first_opening(int coups)
{
    fill_permanence(coups);
    bench::reset_peak();
    const double before = bench::heap_mib();
    QElapsedTimer timer;
    timer.start();
    auto dialog = std::make_unique<actual_permanence>(nullptr);
    const double built = timer.nsecsElapsed() / 1e6;
    dialog->show();
    QCoreApplication::processEvents();
    const double painted = timer.nsecsElapsed() / 1e6;
    const double held = bench::heap_mib() - before;
    const double peak = bench::peak_mib();
    timer.restart();
    dialog.reset();
    const double closed = timer.nsecsElapsed() / 1e6;
    Singleton<numberStorage>::instance()->clear_numbers();
    return {built, painted, closed, held, peak};
}

void open_view()
{
    if (!bench::row_argument().isEmpty()) {
        bench::report_figures(first_opening(bench::row_argument().toInt()));
        return;
    }
    constexpr int runs = 3;
    std::printf("the first opening in a fresh process, %d runs a row, medians; %s\n", runs,
                qPrintable(bench::machine_load()));
    const QList<int> widths{8, 10, 10, 10, 10, 12};
    bench::print_row({"coups", "build ms", "shown ms", "close ms", "held MiB", "peak MiB"}, widths);
    for (const int coups : sizes) {
        QVector<double> figures[5];
        for (int run = 0; run < runs; ++run) {
            const QVector<double> one =
                bench::figures_in_fresh_process(QStringLiteral("permanence"), QString::number(coups));
            for (int i = 0; i < 5; ++i)
                figures[i] << one.at(i);
        }
        bench::print_row({QString::number(coups), QString::number(bench::median(figures[0]), 'f', 0),
                          QString::number(bench::median(figures[1]), 'f', 0),
                          QString::number(bench::median(figures[2]), 'f', 0),
                          QString::number(bench::median(figures[3]), 'f', 1),
                          QString::number(bench::median(figures[4]), 'f', 1)},
                         widths);
    }
}

} // namespace

CORVANE_BENCH_SECTION("permanence", "opening the current permanence view", open_view);
