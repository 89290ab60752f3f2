/*
 * Times the wheel distribution dialog on a million coups, held both in the statistics store and in
 * the numberStorage singleton. It times opening with the first render, the replay start button,
 * and single replay ticks, each tick with its event processing. Three rounds each build a fresh
 * dialog, and for each figure the smallest of the three is printed. The remaining() checks confirm
 * that the replay holds every coup after the start and exactly the ticked coups fewer afterwards.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QVector>

#include <memory>
#include <random>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "charts/wheel_distribution.h"
#include "charts/wheel_distribution_widget.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

// The wheel distribution reads lists of fixed size when it opens; its replay
// start copies and converts the whole permanence; a tick draws one wedge.
namespace {

constexpr int coups = 1000000;

// The store and the permanence with the same entries, a hand change about
// every 60 coups.
void fill(statistic_data &store, numberStorage &permanence)
{
    std::mt19937 random(29);
    std::uniform_int_distribution<int> number(0, 36);
    std::uniform_int_distribution<int> change(0, 59);
    permanence.clear_numbers();
    QVector<int> block;
    int counted = 0;
    while (counted < coups) {
        // About one entry in 60 is a hand change (99). It is stored but not counted, so the loop
        // runs until a million numbers, not a million entries.
        const int entry = change(random) == 0 ? 99 : number(random);
        counted += entry != 99;
        block.append(entry);
        permanence.add_number(entry);
        // One entry is added each pass, so blocks flush at exactly 1000. The final block ends on
        // the millionth number and is the only one flagged final.
        if (block.size() == 1000 || counted == coups) {
            store.addHistoryBlockToStat(block, counted == coups);
            block.clear();
        }
    }
    if (store.get_coup_count() != coups)
        qFatal("the store counted wrong");
}

double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void wheel_distribution_section()
{
    Singleton<setting>::instance()->set_table_form(0);
    Singleton<number_collection>::instance()->set_table_form(0);
    statistic_data store;
    // The permanence is the program-wide singleton; fill clears it before the entries go in.
    numberStorage *permanence = Singleton<numberStorage>::instance();
    fill(store, *permanence);

    const QList<int> widths{10, 12, 16, 12};
    bench::print_row({"coups", "opening ms", "replay start ms", "tick ms"}, widths);
    // -1 marks that no round has run yet, so the first round sets each figure and later rounds
    // keep the minimum.
    double opening = -1.0;
    double start = -1.0;
    double tick = -1.0;
    QImage picture(885, 731, QImage::Format_RGB32);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        auto dialog = std::make_unique<wheel_distribution>(&store);
        dialog->show();
        dialog->render(&picture);
        const double opened = ms(timer);
        opening = opening < 0.0 ? opened : qMin(opening, opened);

        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("PB_wheel_dyn_start"));
        auto *ring = dialog->findChild<wheel_distribution_widget *>(QStringLiteral("wheel_dist_widget"));
        timer.restart();
        button->click();
        const double started = ms(timer);
        start = start < 0.0 ? started : qMin(start, started);
        // The button's start must have taken all million coups, hand changes excluded.
        if (dialog->remaining() != coups)
            qFatal("the replay does not hold the coups");

        // Each tick with the repaint it asks for; the ticks are the
        // benchmark's, not the replay timer's.
        ring->set_delay(3600 * 1000);
        constexpr int ticks = 3000;
        // Pending events are handled before the timer starts, so the start's leftover work stays
        // out of the tick time.
        QCoreApplication::processEvents();
        timer.restart();
        for (int i = 0; i < ticks; ++i) {
            ring->draw_dyn_one_segement();
            QCoreApplication::processEvents();
        }
        const double mean = ms(timer) / ticks;
        tick = tick < 0.0 ? mean : qMin(tick, mean);
        // Each round's fresh dialog restarts the replay, so the count is checked against a million
        // minus this round's 3000 ticks.
        if (dialog->remaining() != coups - ticks)
            qFatal("the ticks did not count");
    }
    bench::print_row({QString::number(coups), QString::number(opening, 'f', 1), QString::number(start, 'f', 1),
                      QString::number(tick, 'f', 3)},
                     widths);
}

} // namespace

CORVANE_BENCH_SECTION("wheel_distribution",
                      "opening the wheel distribution, starting its replay and one replay tick, 10^6 coups",
                      wheel_distribution_section);
