#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>

#include "app/setting.h"
#include "bench.h"
#include "coups/numberstorage.h"
#include "game/jetons.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/status_button.h"
#include "statistics/statistic_data.h"
#include "store_filling.h"

// The coup cycle of the real main window at full speed: a supershort game
// without end (the bar throws as soon as betting opens, the ball lands at
// once) with four players, each with a chip on another bet kept by replay,
// and the statistics store in its own thread. Each coup still waits for one
// count step of the win animations (50 ms), which caps the rate at 20 coups
// a second; the rest is the cycle's own cost.
//
// The same game runs again with the window "Spielerstatistik" open beside
// it (all four players, results and stakes, the table of player 1), once
// on an empty store and once on player series of 10^5 coups: the window
// must not slow the game. And once with players 2 and 4 played by real
// system games that place their chip on every coup.
namespace {

constexpr int coups = 2000;

class bench_window : public MainWindow
{
public:
    using MainWindow::coup_state;
    using MainWindow::player_chart_window;
    using MainWindow::player_system_game;
    using MainWindow::statistics_store;

protected:
    int run_modal(QDialog *) override { return QDialog::Rejected; }
};

void write_settings()
{
    QFile ini(QStringLiteral("corvane.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || ini.write("[option]\ns_scr_res_factor=0\ns_balkenzeit=1000\n") < 0)
        qFatal("cannot write the settings");
}

struct game_run
{
    bool player_chart = false;
    int series_before = 0;   // coups in the players' series before the game
    bool system_games = false;   // players 2 and 4 played by system games
};

void write_system_file(const QString &name, const QByteArray &code)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(code) < 0)
        qFatal("cannot write a system file");
}

// Opens the player chart as the user would: all four players, results and
// stakes; the selector stays at player 1.
void open_player_chart(bench_window &w)
{
    w.findChild<QAction *>(QStringLiteral("actionSpielerstatistik"))->trigger();
    QDialog *chart = w.player_chart_window();
    if (!chart)
        qFatal("no player chart");
    for (int p = 2; p <= 4; ++p)
        chart->findChild<QCheckBox *>(QStringLiteral("CB_player_%1").arg(p))->click();
    chart->findChild<QRadioButton *>(QStringLiteral("RB_seeded_score_data_line"))->click();
}

// Coups a second of one game.
double run_game(const game_run &run, bool print)
{
    const QString home = QDir::currentPath();
    const QString folder = bench::work_folder() + QStringLiteral("/coupcycle");
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    write_settings();
    players_control *players = Singleton<players_control>::instance();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        players->set_player_credit(general_player::player_names(p), 0);
    Singleton<numberStorage>::instance()->clear_numbers();
    double rate = 0.0;

    {
        bench_window w;
        w.show();
        const jetons::jeton_names bets[] = {jetons::PL17, jetons::EC03, jetons::DZ02, jetons::KL03};
        for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
            const auto player = general_player::player_names(p);
            if (run.system_games && (player == general_player::SP2 || player == general_player::SP4)) {
                const QString file = QStringLiteral("player%1.syf").arg(p + 1);
                write_system_file(file, "AL:\nSZ " + Singleton<jetons>::instance()->jeton_key_from_name(bets[p]).toLatin1()
                                            + ";\n");
                Singleton<setting>::instance()->set_user_sys_file(QDir::current().absoluteFilePath(file), p);
                players->set_player_state(player, 1);
                w.dia_system_start(player);
                if (!w.player_system_game(player))
                    qFatal("the system game did not start");
                continue;
            }
            players->set_jeton(&w, bets[p], player, general_setting::SET_JETON, 1, 1, false);
            players->set_player_replay(player, true);
        }
        int thrown = 0;
        QElapsedTimer timer;
        qint64 first_closed_ns = -1;
        double heap_after_first = 0.0;
        int widgets_after_first = 0;
        QObject::connect(&w, &MainWindow::start_throw, &w, [&] {
            ++thrown;
            if (thrown == 2) {
                // The first coup has closed: from here on the cycle repeats.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                first_closed_ns = timer.nsecsElapsed();
                heap_after_first = bench::heap_mib();
                widgets_after_first = w.findChildren<QWidget *>().size();
            }
        });

        w.findChild<QCheckBox *>(QStringLiteral("CB_desktop_SSC"))->setChecked(true);
        w.findChild<QAction *>(QStringLiteral("actionStart"))->trigger();
        if (run.series_before > 0) {
            // After the start's reset of the store, which runs in its thread.
            QMetaObject::invokeMethod(
                w.statistics_store(), [] {}, Qt::BlockingQueuedConnection);
            bench::fill_player_series(*w.statistics_store(), run.series_before, 18);
        }
        if (run.player_chart)
            open_player_chart(w);
        timer.start();
        w.activate_supershort_game(0);
        while (thrown < coups + 2)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = (timer.nsecsElapsed() - first_closed_ns) / 1e9;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double heap_growth = bench::heap_mib() - heap_after_first;
        const int widgets = w.findChildren<QWidget *>().size();

        // Let the last coup end before the window goes.
        w.toggle_pause(true);
        while (w.coup_state().coup_in_flight())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        const double per_coup_ms = seconds * 1000.0 / coups;
        rate = coups / seconds;
        if (print) {
            const QList<int> widths{8, 12, 12, 16, 16, 18};
            bench::print_row({"coups", "coups/s", "ms/coup", "beyond 50 ms", "heap B/coup", "widgets 1st/last"},
                             widths);
            bench::print_row({QString::number(coups), QString::number(rate, 'f', 1),
                              QString::number(per_coup_ms, 'f', 2),
                              QString::number(per_coup_ms - status_button::count_interval_ms, 'f', 2),
                              QString::number(heap_growth * 1024 * 1024 / coups, 'f', 0),
                              QStringLiteral("%1/%2").arg(widgets_after_first).arg(widgets)},
                             widths);
        }
    }
    players->reset_all_players();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        players->set_player_state(general_player::player_names(p), 2);
        players->set_player_replay(general_player::player_names(p), false);
        players->set_player_credit(general_player::player_names(p), 0);
    }
    Singleton<setting>::instance()->game_state = 0;
    Singleton<numberStorage>::instance()->clear_numbers();
    QDir::setCurrent(home);
    return rate;
}

void run_coups()
{
    const double plain = run_game({}, true);
    const QList<int> widths{36, 10, 12};
    bench::print_row({"run", "coups/s", "vs. plain %"}, widths);
    bench::print_row({"without a chart window", QString::number(plain, 'f', 2), "0.0"}, widths);
    const double games = run_game({false, 0, true}, false);
    bench::print_row({"players 2 and 4 by system games", QString::number(games, 'f', 2),
                      QString::number(100.0 * (games - plain) / plain, 'f', 1)},
                     widths);
    const double window = run_game({true, 0}, false);
    bench::print_row({"Spielerstatistik open", QString::number(window, 'f', 2),
                      QString::number(100.0 * (window - plain) / plain, 'f', 1)},
                     widths);
    // Long series cost the main window something too: the window is
    // weighed against the same game without it.
    const double long_plain = run_game({false, 100000}, false);
    const double long_window = run_game({true, 100000}, false);
    bench::print_row({"10^5 coups before, no window", QString::number(long_plain, 'f', 2),
                      QString::number(100.0 * (long_plain - plain) / plain, 'f', 1)},
                     widths);
    bench::print_row({"10^5 coups before, Spielerstatistik", QString::number(long_window, 'f', 2),
                      QString::number(100.0 * (long_window - long_plain) / long_plain, 'f', 1)
                          + QStringLiteral(" (vs. the row above)")},
                     widths);
}

} // namespace

CORVANE_BENCH_SECTION("coupcycle", "a supershort game of four replaying players through the main window", run_coups);
