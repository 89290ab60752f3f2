#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench.h"
#include "charts/chart_statistic_player.h"
#include "charts/chart_statistic_player_widget.h"
#include "statistics/statistic_data.h"
#include "store_filling.h"

// The window "Spielerstatistik" on a store whose four players have played
// N coups: opening it, showing all four players' results, and the per-coup
// update the main window sends, all in the GUI thread.
namespace {

constexpr int measured_coups = 200;

void player_chart()
{
    const QList<int> widths{10, 10, 14, 14, 13, 11};
    bench::print_row({"coups", "open ms", "4 players ms", "coup mean ms", "coup p99 ms", "table ms"}, widths);
    for (const int n : {10000, 100000, 1000000}) {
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

        // Per coup: the store records the coup, the main window's four
        // updates arrive, the event loop draws.
        std::vector<double> coup_ms;
        for (int coup = 0; coup < measured_coups; ++coup) {
            timer.restart();
            bench::fill_player_series(store, 1, 1000 + coup);
            for (int p = 0; p < general_player::player_count; ++p)
                dialog->player_statistic_update(general_player::player_names(p));
            QCoreApplication::processEvents();
            coup_ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        painted(*dialog);
        auto *plot = dialog->findChild<chart_statistic_player_widget *>();
        if (plot->full_replots() > 3)
            std::printf("note: %d of %d redraws were full\n", plot->full_replots(), plot->replots());
        const double table_ms = 1000.0 * bench::best_seconds(20, [&] {
            dialog->refresh_statistic_table(general_player::SP1);
        });
        double mean = 0;
        for (const double ms : coup_ms)
            mean += ms;
        mean /= coup_ms.size();
        std::sort(coup_ms.begin(), coup_ms.end());
        const double p99 = coup_ms.at(std::min(coup_ms.size() - 1, size_t(coup_ms.size() * 0.99)));
        bench::print_row({QString::number(n), QString::number(open_ms, 'f', 1), QString::number(four_ms, 'f', 1),
                          QString::number(mean, 'f', 2), QString::number(p99, 'f', 2),
                          QString::number(table_ms, 'f', 2)},
                         widths);
    }
}

} // namespace

CORVANE_BENCH_SECTION("player_chart",
                      "the window Spielerstatistik on N coups of four players: opening, four players' results, "
                      "per coup",
                      player_chart);
