#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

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
// Each row runs in a fresh process, so that no row inherits the memory an
// earlier one freed; the figures are medians of several runs.
namespace {

constexpr int measured_coups = 200;
const int sizes[] = {10000, 100000, 1000000};

// The goals at 10^6 coups, in ms: opening with one player, with four, a coup.
constexpr double goal_open_ms = 150.0;
constexpr double goal_four_ms = 400.0;
constexpr double goal_coup_ms = 2.0;

// open ms, four players ms, coup mean ms, coup p99 ms, coup main-thread CPU
// ms, table ms.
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

    QElapsedTimer timer;
    timer.start();
    auto dialog = std::make_unique<chart_statistic_player>(&store, 0.0);
    dialog->show();
    painted(*dialog);
    const double open_ms = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int p = 2; p <= 4; ++p)
        dialog->findChild<QCheckBox *>(QStringLiteral("CB_player_%1").arg(p))->click();
    dialog->findChild<QRadioButton *>(QStringLiteral("RB_seeded_score_data_line"))->click();
    painted(*dialog);
    const double four_ms = timer.nsecsElapsed() / 1e6;

    // The table is counted in result mode too: the selector stays at player 1.
    std::vector<double> coup_ms;
    const double cpu_begin = bench::thread_cpu_seconds();
    for (int coup = 0; coup < measured_coups; ++coup) {
        timer.restart();
        bench::fill_player_series(store, 1, 1000 + coup);
        for (int p = 0; p < general_player::player_count; ++p)
            dialog->player_statistic_update(general_player::player_names(p));
        QCoreApplication::processEvents();
        coup_ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double coup_cpu_ms = (bench::thread_cpu_seconds() - cpu_begin) * 1000.0 / measured_coups;
    painted(*dialog);
    auto *plot = dialog->findChild<chart_statistic_player_widget *>();
    if (plot->full_replots() > 3)
        std::fprintf(stderr, "note: %d of %d redraws were full\n", plot->full_replots(), plot->replots());
    const double table_ms = 1000.0 * bench::best_seconds(20, [&] {
        dialog->refresh_statistic_table(general_player::SP1);
    });
    double mean = 0;
    for (const double ms : coup_ms)
        mean += ms;
    mean /= coup_ms.size();
    std::sort(coup_ms.begin(), coup_ms.end());
    const double p99 = coup_ms.at(std::min(coup_ms.size() - 1, size_t(coup_ms.size() * 0.99)));
    return {open_ms, four_ms, mean, p99, coup_cpu_ms, table_ms};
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
    const QList<int> widths{9, 22, 22, 20, 10, 12, 10};
    bench::print_row({"coups", "open ms", "4 players ms", "coup mean ms", "p99 ms", "coup CPU ms", "table ms"},
                     widths);
    for (const int n : sizes) {
        QVector<double> figures[6];
        for (int run = 0; run < runs_per_row(); ++run) {
            const QVector<double> one =
                bench::figures_in_fresh_process(QStringLiteral("player_chart"), QString::number(n));
            for (int i = 0; i < 6; ++i)
                figures[i] << one.at(i);
        }
        const auto cell = [&](int i, int decimals) {
            return QString::number(bench::median(figures[i]), 'f', decimals) + QStringLiteral(" (")
                   + bench::spread(figures[i], decimals) + QLatin1Char(')');
        };
        bench::print_row({QString::number(n), cell(0, 1), cell(1, 1), cell(2, 2),
                          QString::number(bench::median(figures[3]), 'f', 2),
                          QString::number(bench::median(figures[4]), 'f', 2),
                          QString::number(bench::median(figures[5]), 'f', 2)},
                         widths);
    }
    std::printf("goals at 10^6 coups: open %.0f ms, 4 players %.0f ms, a coup %.0f ms; machine after the runs: %s\n",
                goal_open_ms, goal_four_ms, goal_coup_ms, qPrintable(bench::machine_load()));
}

} // namespace

CORVANE_BENCH_SECTION("player_chart",
                      "the window Spielerstatistik on N coups of four players: opening, four players' results, "
                      "per coup",
                      player_chart);
