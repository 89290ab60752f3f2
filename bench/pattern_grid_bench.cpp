/*
 * Fills a statistic store with a million coups and opens the pattern dialog for each of five
 * chances in both orientations. For each it times the "Display" click up to the first grabbed
 * screen. It then renders view-sized regions of the grid at its start, middle and end, each region
 * checked for painted squares. Finally it builds and paints the pattern figures dialog five times
 * and keeps the fastest.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "store_filling.h"
#include "charts/muster_statistic.h"
#include "charts/muster_statistic_serien.h"
#include "charts/muster_widget.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

// The pattern grid at a million coups: "Display" must show the first screen
// at once, and a repaint of one view's worth of grid must cost the same at
// the start, in the middle and at the end, since a scroll step repaints only
// what comes into view. The figures dialog reads 28 counts and paints them.
namespace {

constexpr int coups = 1000000;
// The picture used for the regions has the same 679 x 415 size, so each region fills it exactly.
constexpr int view_width = 679;
constexpr int view_height = 415;

// A missing object name stops the bench instead of timing a click that never happened.
QAbstractButton *button(const QDialog &dialog, const char *name)
{
    auto *found = dialog.findChild<QAbstractButton *>(QLatin1String(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

// Mean milliseconds of painting the view-sized region at `corner`.
double region_ms(muster_widget *grid, QImage &picture, const QPoint &corner)
{
    constexpr int rounds = 20;
    const QRect region(corner, QSize(view_width, view_height));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        grid->render(&picture, QPoint(), QRegion(region), QWidget::DrawWindowBackground);
    const double ms = timer.nsecsElapsed() / 1e6 / rounds;

    // The region really holds squares, not only background.
    const QRgb background = grid->palette().color(QPalette::Window).rgb();
    qint64 filled = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // OR-ing in the full alpha byte makes the pixel comparable with QColor::rgb(), which
            // always carries an opaque alpha.
            const QRgb pixel = picture.pixel(x, y) | 0xff000000u;
            filled += pixel != background;
        }
    // At least a fifth of the pixels must differ from the background, 56357 of the 281785.
    if (filled < qint64(picture.width()) * picture.height() / 5)
        qFatal("the region at (%d, %d) was not painted", corner.x(), corner.y());
    return ms;
}

void pattern_grid()
{
    // The table form is set in both the settings and the number collection, so the store and the
    // dialog work on the same table.
    Singleton<setting>::instance()->set_table_form(0);
    Singleton<number_collection>::instance()->set_table_form(0);
    statistic_data store;
    bench::fill_store(store, coups, 31);

    const QList<int> widths{12, 11, 7, 16, 11, 9, 10, 8};
    bench::print_row({"chance", "orientation", "coups", "first screen ms", "again ms", "start ms", "middle ms",
                      "end ms"},
                     widths);
    // chances and names are index-aligned. The same index also selects the store's colour list, so
    // their order must match.
    const char *const chances[] = {"RB_EC1_EC6", "RB_EC2_EC5", "RB_EC3_EC4", "RB_DZ", "RB_KL"};
    const char *const names[] = {"1-18/19-36", "EVEN/ODD", "Rot/Schwarz", "Dutzende", "Kolonnen"};
    QImage picture(view_width, view_height, QImage::Format_ARGB32_Premultiplied);
    for (int orientation = 0; orientation < 2; ++orientation) {
        for (int chance = 0; chance < 5; ++chance) {
            // A new dialog for each combination makes every first click meet a grid that has not
            // been built yet.
            muster_statistic dialog(&store, 0.0);
            dialog.show();
            QCoreApplication::processEvents();
            button(dialog, chances[chance])->click();
            button(dialog, orientation == 0 ? "RB_horizontal" : "RB_vertical")->click();
            auto *view = dialog.findChild<QScrollArea *>(QStringLiteral("SA_pattern_grid"));
            auto *grid = dialog.findChild<muster_widget *>(QStringLiteral("WD_pattern_grid"));

            // The first click, as the user meets it (it also pays for the
            // first hand-out of that much memory), and the fastest of three.
            double first_ms = -1.0;
            double best_ms = -1.0;
            for (int repeat = 0; repeat < 3; ++repeat) {
                QElapsedTimer timer;
                timer.start();
                button(dialog, "PB_display_data")->click();
                QCoreApplication::processEvents();
                // Grabbing the viewport forces its paint, so the time includes the first screen
                // and not only the computation behind it.
                const QImage first = view->viewport()->grab().toImage();
                const double ms = timer.nsecsElapsed() / 1e6;
                if (first.isNull())
                    qFatal("nothing was painted");
                if (first_ms < 0.0)
                    first_ms = ms;
                best_ms = best_ms < 0.0 ? ms : qMin(best_ms, ms);
            }

            const QSize size = grid->size();
            // Both corners are clamped at 0 for a grid smaller than the view. For a grid 2000
            // wide, middle x is 1000 - 339 = 661 and end x is 1321.
            const QPoint middle(qMax(0, size.width() / 2 - view_width / 2), qMax(0, size.height() / 2 - view_height / 2));
            const QPoint end(qMax(0, size.width() - view_width), qMax(0, size.height() - view_height));
            bench::print_row({QLatin1String(names[chance]), orientation == 0 ? QStringLiteral("horizontal")
                                                                              : QStringLiteral("vertical"),
                              QString::number(store.get_colour_list(chance).size()),
                              QString::number(first_ms, 'f', 1), QString::number(best_ms, 'f', 1),
                              QString::number(region_ms(grid, picture, QPoint(0, 0)), 'f', 2),
                              QString::number(region_ms(grid, picture, middle), 'f', 2),
                              QString::number(region_ms(grid, picture, end), 'f', 2)},
                             widths);
        }
    }

    double best = -1.0;
    for (int repeat = 0; repeat < 5; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        // The dialog is created inside the timed span and destroyed only after ms is taken, so its
        // teardown is not counted.
        auto figures = std::make_unique<muster_statistic_serien>(&store, 0.0);
        figures->show();
        const QImage shown = figures->grab().toImage();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (shown.isNull())
            qFatal("the figures were not painted");
        best = best < 0.0 ? ms : qMin(best, ms);
    }
    std::printf("\"Muster Figuren\" built and painted: %.1f ms (best of 5)\n", best);
}

} // namespace

CORVANE_BENCH_SECTION("pattern_grid", "the pattern grid at a million coups and the pattern figures dialog",
                      pattern_grid);
