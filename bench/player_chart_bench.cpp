#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench.h"
#include "charts/chart_statistic_player.h"
#include "charts/chart_statistic_player_widget.h"
#include "statistics/statistic_data.h"
#include "store_filling.h"

// The window "Spielerstatistik" on a store whose four players have played
// N coups: opening it (player 1's credit), showing all four players'
// results and stakes, and the per-coup update the main window sends while
// the game runs (the store records one more coup, the four updates arrive,
// the event loop draws; all four players, the table counting player 1).
// A coup whose redraw could paint only the appended points and one that
// had to draw everything anew (the coup axis crossed a boundary of its
// scale) differ by two or three orders of magnitude, so they are reported
// apart: the median coup, and the full redraw that a rescale, a resize or a
// switch of the kind costs, timed on its own. In a long game most appended
// points fall within the pixels their curve already covers and the coup
// paints nothing; the median of the coups that painted is given beside. The
// statistic table counts only the values added since its last refresh; its
// figure is the full count a fresh window's first look at another player
// makes.
// Each row runs in a fresh process, so that no row inherits the memory an
// earlier one freed; the figures are medians of several runs.
namespace {

constexpr int measured_coups = 200;
constexpr int full_redraws = 5;
const int sizes[] = {10000, 100000, 1000000, 10000000};

// The goals at 10^6 coups, in ms: opening with one player, with four, a coup.
constexpr double goal_open_ms = 150.0;
constexpr double goal_four_ms = 400.0;
constexpr double goal_coup_ms = 2.0;
// Marks at every size, against opening with one player: showing all four
// players, and a full redraw.
constexpr double mark_four_ratio = 4.0;
constexpr double mark_redraw_ratio = 3.0;

enum figure {
    open_ms,
    four_ms,
    coup_ms,
    coup_cpu_ms,
    painting_coup_ms,
    painting_coups,
    coup_max_ms,
    full_coups,
    redraw_ms,
    table_ms,
    figure_count
};

// Counts the paints of the plot's canvas.
class paint_counter : public QObject
{
public:
    int paints = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QVector<double> measure(int n)
{
    statistic_data store;
    bench::fill_player_series(store, n, 43);

    QImage picture(1393, 800, QImage::Format_RGB32);
    const auto painted = [&](chart_statistic_player &dialog) {
        QCoreApplication::processEvents();   // the plot's deferred redraw
        picture.fill(Qt::black);
        dialog.render(&picture);
        bench::check_painted(picture);
    };
    QVector<double> figures(figure_count);

    QElapsedTimer timer;
    timer.start();
    auto dialog = std::make_unique<chart_statistic_player>(&store, 0.0);
    dialog->show();
    painted(*dialog);
    figures[open_ms] = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int p = 2; p <= 4; ++p)
        dialog->findChild<QCheckBox *>(QStringLiteral("CB_player_%1").arg(p))->click();
    dialog->findChild<QRadioButton *>(QStringLiteral("RB_seeded_score_data_line"))->click();
    painted(*dialog);
    figures[four_ms] = timer.nsecsElapsed() / 1e6;

    // The table is counted in result mode too: the selector stays at player 1.
    auto *plot = dialog->findChild<chart_statistic_player_widget *>();
    paint_counter canvas_paints;
    plot->canvas()->installEventFilter(&canvas_paints);
    QVector<double> appended_ms;
    QVector<double> appended_cpu_ms;
    QVector<double> painting_ms;
    double slowest = 0.0;
    int full = 0;
    for (int coup = 0; coup < measured_coups; ++coup) {
        const int full_before = plot->full_replots();
        const int paints_before = canvas_paints.paints;
        const double cpu_begin = bench::thread_cpu_seconds();
        timer.restart();
        bench::fill_player_series(store, 1, 1000 + coup);
        for (int p = 0; p < general_player::player_count; ++p)
            dialog->player_statistic_update(general_player::player_names(p));
        QCoreApplication::processEvents();
        // The redraw paints the appended points from a timer and asks for
        // the canvas's update there, inside this pass of the event loop,
        // which no longer delivers what is posted then: delivered here, the
        // paint counts for the coup whose redraw asked for it, not the next.
        QCoreApplication::sendPostedEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        if (plot->full_replots() != full_before) {
            ++full;
            continue;
        }
        appended_ms.push_back(ms);
        appended_cpu_ms.push_back((bench::thread_cpu_seconds() - cpu_begin) * 1000.0);
        if (canvas_paints.paints != paints_before)
            painting_ms.push_back(ms);
    }
    plot->canvas()->removeEventFilter(&canvas_paints);
    figures[coup_ms] = bench::median(appended_ms);
    figures[coup_cpu_ms] = bench::median(appended_cpu_ms);
    figures[painting_coup_ms] = bench::median(painting_ms);
    figures[painting_coups] = painting_ms.size();
    figures[coup_max_ms] = slowest;
    figures[full_coups] = full;
    painted(*dialog);

    // What a rescale, a resize or a switch of the kind waits for: every
    // curve drawn anew from all its points. A plain replot on unchanged
    // scales would draw from the columns the curves keep; a window one pixel
    // wider or narrower moves the coup axis's map, so that every curve
    // reads its whole series again.
    QVector<double> redraws;
    const QSize size = dialog->size();
    for (int i = 0; i < full_redraws; ++i) {
        timer.restart();
        dialog->resize(size.width() + (i % 2 ? 0 : 1), size.height());
        QCoreApplication::processEvents();
        redraws.push_back(timer.nsecsElapsed() / 1e6);
    }
    figures[redraw_ms] = bench::median(redraws);

    // Player 2's table has not been counted in this window: choosing it
    // counts the whole series.
    auto *table_choice = dialog->findChild<QComboBox *>(QStringLiteral("COB_player_tbl_sel"));
    timer.restart();
    table_choice->setCurrentIndex(general_player::SP2);
    figures[table_ms] = timer.nsecsElapsed() / 1e6;
    return figures;
}

int runs_per_row()
{
    const int runs = qEnvironmentVariableIntValue("CORVANE_BENCH_RUNS");
    return runs > 0 ? runs : 3;
}

void player_chart()
{
    if (!bench::row_argument().isEmpty()) {
        bench::report_figures(measure(bench::row_argument().toInt()));
        return;
    }
    std::printf("%d runs a row, each in a fresh process; medians, the spread of the runs in brackets; %s\n",
                runs_per_row(), qPrintable(bench::machine_load()));
    std::printf("a coup: the median of the %d measured coups whose redraw painted only the appended points or "
                "nothing (wall and main-thread CPU); painting: the median of those that painted, and how many "
                "did; full: how many coups drew everything anew; slowest: the slowest coup; redraw: the window made "
                "a pixel wider or narrower, every curve drawn anew from all its points; table: the full count of a "
                "player's series\n",
                measured_coups);
    const QList<int> widths{9, 22, 22, 20, 9, 20, 8, 9, 6, 18, 20};
    QStringList ratios;
    bench::print_row({"coups", "open ms", "4 players ms", "a coup ms", "CPU ms", "painting ms", "painted", "slowest",
                      "full", "redraw ms", "table ms"},
                     widths);
    for (const int n : sizes) {
        QVector<double> figures[figure_count];
        for (int run = 0; run < runs_per_row(); ++run) {
            const QVector<double> one =
                bench::figures_in_fresh_process(QStringLiteral("player_chart"), QString::number(n));
            for (int i = 0; i < figure_count; ++i) {
                // A run in which no coup painted has no painting coup to time.
                if (i != painting_coup_ms || one.at(painting_coups) > 0)
                    figures[i] << one.at(i);
            }
        }
        const auto cell = [&](int i, int decimals) {
            if (figures[i].isEmpty())
                return QStringLiteral("-");
            return QString::number(bench::median(figures[i]), 'f', decimals) + QStringLiteral(" (")
                   + bench::spread(figures[i], decimals) + QLatin1Char(')');
        };
        const auto plain = [&](int i, int decimals) {
            return QString::number(bench::median(figures[i]), 'f', decimals);
        };
        bench::print_row({QString::number(n), cell(open_ms, 1), cell(four_ms, 1), cell(coup_ms, 2),
                          plain(coup_cpu_ms, 2), cell(painting_coup_ms, 2), plain(painting_coups, 0),
                          plain(coup_max_ms, 1), plain(full_coups, 0), cell(redraw_ms, 1), cell(table_ms, 1)},
                         widths);
        const double open = bench::median(figures[open_ms]);
        ratios << QStringLiteral("%1 coups: four players %2x, full redraw %3x")
                      .arg(n)
                      .arg(bench::median(figures[four_ms]) / open, 0, 'f', 2)
                      .arg(bench::median(figures[redraw_ms]) / open, 0, 'f', 2);
    }
    std::printf("against opening with one player (marks: four players at most %.0fx, a full redraw at most %.0fx): "
                "%s; %s\n",
                mark_four_ratio, mark_redraw_ratio, qPrintable(ratios.join(QStringLiteral("; "))),
                qPrintable(bench::machine_load()));
    std::printf("goals at 10^6 coups: open %.0f ms, 4 players %.0f ms, a coup %.0f ms; machine after the runs: %s\n",
                goal_open_ms, goal_four_ms, goal_coup_ms, qPrintable(bench::machine_load()));
}

} // namespace

CORVANE_BENCH_SECTION("player_chart",
                      "the window Spielerstatistik on N coups of four players: opening, four players' results, "
                      "per coup",
                      player_chart);
