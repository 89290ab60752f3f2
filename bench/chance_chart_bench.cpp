/*
 * Measures the chance chart dialog on stores of 1,000 and 1,000,000 coups: the time from
 * constructing it to its first rendered picture, and the time each change of chance type or
 * occurrence mode takes to render again. Each store size is measured three times. The row shows
 * the fastest opening, the lowest mean switch and the worst single switch over all three repeats.
 * Every picture must show white canvas, or the program ends.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "store_filling.h"
#include "charts/chart_statistic.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

// The chance chart reads thirteen lists of fixed size: opening it and
// switching between chance types and modes must cost the same after a
// thousand coups as after a million.
namespace {

void chance_chart()
{
    Singleton<setting>::instance()->set_table_form(0);
    Singleton<number_collection>::instance()->set_table_form(0);
    const QList<int> widths{10, 16, 12, 12, 14};
    bench::print_row({"coups", "first picture ms", "switches", "switch ms", "worst switch ms"}, widths);
    for (const int coups : {1000, 1000000}) {
        statistic_data store;
        bench::fill_store(store, coups, 23);
        double first = -1.0;
        double mean_switch = -1.0;
        double worst = 0.0;
        int switches = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            // One picture for every grab: a fresh one each time would mostly
            // measure how fast the system hands out new memory.
            QImage picture(1133, 637, QImage::Format_RGB32);
            // Black before each render lets check_painted tell whether this render put white on
            // it.
            picture.fill(Qt::black);
            QElapsedTimer timer;
            timer.start();
            auto dialog = std::make_unique<chart_statistic>(0, &store, 0.0);
            dialog->show();
            dialog->render(&picture);
            const double opened = timer.nsecsElapsed() / 1e9;
            bench::check_painted(picture);
            // A negative value means no run yet; after that the minimum over repeats is kept.
            first = first < 0.0 ? opened : qMin(first, opened);

            auto *occurrence = dialog->findChild<QComboBox *>(QStringLiteral("COB_occurrence"));
            auto *chance = dialog->findChild<QComboBox *>(QStringLiteral("COB_jetontype"));
            double total = 0.0;
            switches = 0;
            for (int mode = 0; mode < 2; ++mode) {
                for (int type = 0; type < chance->count(); ++type) {
                    // Every mode and type pair is visited; with 5 types that makes 2 × 5 − 1 = 9
                    // switches.
                    if (mode == 0 && type == 0)
                        continue;   // the picture already shown
                    picture.fill(Qt::black);
                    timer.restart();
                    // The mode changes only at type 0, which is already selected at that point, so
                    // this timed step renders the mode change.
                    if (type == 0)
                        occurrence->setCurrentIndex(mode);
                    chance->setCurrentIndex(type);
                    dialog->render(&picture);
                    const double seconds = timer.nsecsElapsed() / 1e9;
                    bench::check_painted(picture);
                    total += seconds;
                    // worst is not reset between repeats, so it is the worst over all three.
                    worst = qMax(worst, seconds);
                    ++switches;
                }
                // Untimed: the next mode starts from type 0.
                chance->setCurrentIndex(0);
            }
            const double mean = total / switches;
            mean_switch = mean_switch < 0.0 ? mean : qMin(mean_switch, mean);
        }
        bench::print_row({QString::number(coups), QString::number(first * 1000, 'f', 1), QString::number(switches),
                          QString::number(mean_switch * 1000, 'f', 1), QString::number(worst * 1000, 'f', 1)},
                         widths);
    }
}

} // namespace

CORVANE_BENCH_SECTION("chance_chart", "opening the chance chart and switching its chance types and modes",
                      chance_chart);
