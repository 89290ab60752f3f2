/*
 * Times the throw-width chart dialog on a store holding a million coups. The store is filled once.
 * Then three rounds each open a fresh dialog and time its first picture, a toggle of the
 * hand-change box, the switch to the bar form and a shorter display count. Each time runs from the
 * timer's start or restart through a render into an offscreen image. The best of the three rounds
 * is printed, with the heap the open dialog added, spread over the throws.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QVector>

#include <cstdio>
#include <memory>
#include <random>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "charts/chart_statistic_throwwidth.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

// The throw-width window draws every throw of the permanence: opening it,
// a refresh, the bar form and a short window on a million throws.
namespace {

constexpr int throws = 1000000;

// A million coups with a hand change about every 60, through the block slot
// as the history replay feeds them.
void fill(statistic_data &store)
{
    std::mt19937 random(44);
    std::uniform_int_distribution<int> number(0, 36);
    std::uniform_int_distribution<int> change(0, 59);
    QVector<int> block;
    int coups = 0;
    while (coups < throws) {
        // About one draw in 60 puts a hand change (99) before the number, and it does not count
        // toward the million.
        if (change(random) == 0)
            block.append(99);
        block.append(number(random));
        ++coups;
        // The test is >= because a pass can append two entries, taking the block from 999 to 1001.
        if (block.size() >= 1000 || coups == throws) {
            store.addHistoryBlockToStat(block, coups == throws);
            block.clear();
        }
    }
}

void throw_width()
{
    // Fixed before any dialog opens, so all three rounds share the same table form and hand-change
    // setting.
    Singleton<setting>::instance()->set_table_form(0);
    Singleton<number_collection>::instance()->set_table_form(0);
    Singleton<setting>::instance()->set_no_throw_direction_change_on_handchange(false);
    statistic_data store;
    fill(store);
    const int records = store.get_throwwidth_list().size();

    QImage picture(1284, 800, QImage::Format_RGB32);
    QElapsedTimer timer;
    // The timer is read before check_painted runs, so the check's own cost stays out of the time.
    const auto painted = [&](chart_statistic_throwwidth &dialog) {
        dialog.render(&picture);
        const double seconds = timer.nsecsElapsed() / 1e9;
        bench::check_painted(picture);
        return seconds;
    };

    const QList<int> widths{22, 12};
    bench::print_row({"step (" + QString::number(records) + " records)", "ms"}, widths);
    // The times start high so the first qMin takes round one's value; held keeps only the last
    // round's figure.
    double line = 1e9, refresh = 1e9, bars = 1e9, last_30 = 1e9, held = 0;
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Blacked out before each step, so what check_painted inspects comes from this step's
        // render alone.
        picture.fill(Qt::black);
        const double heap = bench::heap_mib();
        timer.start();
        auto dialog = std::make_unique<chart_statistic_throwwidth>(&store, 0.0);
        dialog->show();
        line = qMin(line, painted(*dialog));
        // Heap growth in bytes a throw: 40 MiB over 1,000,000 throws gives 40 * 1048576 / 1e6 =
        // about 41.9.
        held = (bench::heap_mib() - heap) * 1024 * 1024 / throws;

        auto *ignore = dialog->findChild<QCheckBox *>(QStringLiteral("CB_ignore_handchange"));
        picture.fill(Qt::black);
        timer.restart();
        ignore->toggle();
        refresh = qMin(refresh, painted(*dialog));

        picture.fill(Qt::black);
        timer.restart();
        dialog->findChild<QComboBox *>(QStringLiteral("COB_chart_form"))->setCurrentIndex(1);
        bars = qMin(bars, painted(*dialog));

        picture.fill(Qt::black);
        timer.restart();
        dialog->findChild<QComboBox *>(QStringLiteral("COB_display_count"))->setCurrentIndex(3);
        last_30 = qMin(last_30, painted(*dialog));
    }
    bench::print_row({"line, first picture", QString::number(line * 1000, 'f', 1)}, widths);
    bench::print_row({"refresh (hand change)", QString::number(refresh * 1000, 'f', 1)}, widths);
    bench::print_row({"bar form", QString::number(bars * 1000, 'f', 1)}, widths);
    bench::print_row({"letzten 30", QString::number(last_30 * 1000, 'f', 1)}, widths);
    std::printf("memory the open window holds: %.1f bytes a throw\n", held);
}

} // namespace

CORVANE_BENCH_SECTION("throw_width", "the throw-width window on a million throws: opening, refresh, bars, last 30",
                      throw_width);
