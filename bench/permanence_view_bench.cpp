#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <random>

#include "bench.h"
#include "coups/actual_permanence.h"
#include "coups/numberstorage.h"

// Opening the current permanence view: building the dialog with its table
// from the stored permanence, showing it until its first picture is painted,
// and closing it again. The cells are computed as the view paints them; the
// view holds the column widths and the block headers' spans, and shares the
// permanence with the store.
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

void open_view()
{
    const QList<int> widths{8, 10, 10, 10, 10, 12};
    bench::print_row({"coups", "build ms", "shown ms", "close ms", "held MiB", "peak MiB"}, widths);
    for (int coups : {1000, 10000, 100000, 200000, 1000000}) {
        fill_permanence(coups);
        double build = -1.0;
        double shown = -1.0;
        double close = -1.0;
        double held = 0.0;
        double peak = 0.0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            bench::reset_peak();
            const double before = bench::heap_mib();
            QElapsedTimer timer;
            timer.start();
            auto dialog = std::make_unique<actual_permanence>(nullptr);
            const double built = timer.nsecsElapsed() / 1e9;
            dialog->show();
            QCoreApplication::processEvents();
            const double painted = timer.nsecsElapsed() / 1e9;
            held = qMax(held, bench::heap_mib() - before);
            peak = qMax(peak, bench::peak_mib());
            timer.restart();
            dialog.reset();
            const double closed = timer.nsecsElapsed() / 1e9;
            build = build < 0.0 ? built : qMin(build, built);
            shown = shown < 0.0 ? painted : qMin(shown, painted);
            close = close < 0.0 ? closed : qMin(close, closed);
        }
        bench::print_row({QString::number(coups), QString::number(build * 1000, 'f', 0),
                          QString::number(shown * 1000, 'f', 0), QString::number(close * 1000, 'f', 0),
                          QString::number(held, 'f', 1), QString::number(peak, 'f', 1)},
                         widths);
    }
    Singleton<numberStorage>::instance()->clear_numbers();
}

} // namespace

CORVANE_BENCH_SECTION("permanence", "opening the current permanence view", open_view);
