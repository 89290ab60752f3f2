#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>

#include <cstdlib>

// Under callgrind (--collect-atstart=no) only the measured coups count.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CORVANE_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define CORVANE_TOGGLE_COUNTING()
#endif

#include "app/setting.h"
#include "bench.h"
#include "common/scripted_dialogs.h"
#include "coups/numberstorage.h"
#include "game/jetons.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/status_button.h"
#include "statistics/statistic_data.h"
#include "store_filling.h"
#include "systemgame/system_game.h"

// The coup cycle of the real main window at full speed: a supershort game
// without end (the bar throws as soon as betting opens, the ball lands at
// once) with four players and the statistics store in its own thread. Each
// coup waits for one count step of the win animations (50 ms), so the wall
// clock says little: what the cycle costs is the main thread's processor
// time a coup, which also shows how much of the 50 ms it leaves the user.
//
// The rows: four replaying players with one chip each; four players each
// running the twenty-statement system game of the systemgame section
// (bench/systemgame.syf); the replaying players with the window
// "Spielerstatistik" open beside the game (all four players, results and
// stakes, the table of player 1); and both again on player series of 10^5
// coups filled before the game. Every run of a row is a fresh process.
namespace {

constexpr int warm_up_coups = 50;   // the statements compile, the store's first chunks come
constexpr int default_measured_coups = 600;
constexpr double goal_cpu_ms = 2.0;

// CORVANE_BENCH_COUPS shortens a run for a profile.
int measured_coups()
{
    const int coups = qEnvironmentVariableIntValue("CORVANE_BENCH_COUPS");
    return coups > 0 ? coups : default_measured_coups;
}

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

struct game_row
{
    const char *name;
    const char *title;
    bool system_games;   // all four players by the benchmark's system game
    bool player_chart;
    int series_before;   // coups in the players' series before the game
};

const game_row rows[] = {
    {"replay", "4 replaying players", false, false, 0},
    {"systemgames", "4 players, 20-statement system game", true, false, 0},
    {"chart", "4 replaying, Spielerstatistik open", false, true, 0},
    {"series", "4 replaying, 10^5 coups before", false, false, 100000},
    {"series_chart", "the same, Spielerstatistik open", false, true, 100000},
};

void write_settings()
{
    QFile ini(QStringLiteral("corvane.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || ini.write("[option]\ns_scr_res_factor=0\ns_balkenzeit=1000\n") < 0)
        qFatal("cannot write the settings");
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

void start_players(bench_window &w, const game_row &row)
{
    players_control *players = Singleton<players_control>::instance();
    const QString script = QStringLiteral(CORVANE_BENCH_DIR "/systemgame.syf");
    const jetons::jeton_names bets[] = {jetons::PL17, jetons::EC03, jetons::DZ02, jetons::KL03};
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (row.system_games) {
            Singleton<setting>::instance()->set_user_sys_file(script, p);
            players->set_player_state(player, 1);
            w.dia_system_start(player);
            if (!w.player_system_game(player))
                qFatal("the system game of player %d did not start", p + 1);
            continue;
        }
        players->set_jeton(&w, bets[p], player, general_setting::SET_JETON, 1, 1, false);
        players->set_player_replay(player, true);
    }
}

// Main-thread CPU ms a coup, wall ms a coup, widgets after the warm-up and
// at the end. The heap a coup is left out: the store takes its memory in
// chunks of 8192 coups, so a run of a few hundred coups grows by a whole
// chunk or by nothing (the statistics section gives the bytes a coup).
QVector<double> run_game(const game_row &row)
{
    QDir::setCurrent(bench::work_folder());
    write_settings();
    scripted_dialogs dialogs;   // a system game's box would end the figures' meaning
    // The same numbers every run: the bets and what they change on the table follow them.
    Singleton<numberStorage>::instance()->seed_random(55);
    players_control *players = Singleton<players_control>::instance();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        players->set_player_credit(general_player::player_names(p), 0);   // the start capital, unasked

    bench_window w;
    w.show();
    start_players(w, row);

    int thrown = 0;
    QElapsedTimer timer;
    qint64 begin_ns = 0;
    double begin_cpu = 0.0;
    int widgets_begin = 0;
    QObject::connect(&w, &MainWindow::start_throw, &w, [&] {
        if (++thrown != warm_up_coups + 1)
            return;
        // The warm-up coups have closed: from here on the cycle repeats.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        widgets_begin = w.findChildren<QWidget *>().size();
        begin_ns = timer.nsecsElapsed();
        begin_cpu = bench::thread_cpu_seconds();
        CORVANE_TOGGLE_COUNTING();
    });

    w.findChild<QCheckBox *>(QStringLiteral("CB_desktop_SSC"))->setChecked(true);
    w.findChild<QAction *>(QStringLiteral("actionStart"))->trigger();
    if (row.series_before > 0) {
        // After the start's reset of the store, which runs in its thread.
        QMetaObject::invokeMethod(
            w.statistics_store(), [] {}, Qt::BlockingQueuedConnection);
        bench::fill_player_series(*w.statistics_store(), row.series_before, 18);
    }
    if (row.player_chart)
        open_player_chart(w);
    timer.start();
    w.activate_supershort_game(0);
    while (thrown < warm_up_coups + measured_coups() + 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    CORVANE_TOGGLE_COUNTING();
    const double cpu = bench::thread_cpu_seconds() - begin_cpu;
    const double wall = (timer.nsecsElapsed() - begin_ns) / 1e9;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int widgets = w.findChildren<QWidget *>().size();

    w.toggle_pause(true);
    while (w.coup_state().coup_in_flight())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!dialogs.messages.isEmpty())
        qFatal("a box came up during the game: %s", qPrintable(dialogs.messages.first().text));
    if (row.system_games) {
        for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
            if (!w.player_system_game(general_player::player_names(p)))
                qFatal("the system game of player %d ended", p + 1);
        }
    }
    return {cpu * 1000.0 / measured_coups(), wall * 1000.0 / measured_coups(), double(widgets_begin),
            double(widgets)};
}

int runs_per_row()
{
    const int runs = qEnvironmentVariableIntValue("CORVANE_BENCH_RUNS");
    return runs > 0 ? runs : 3;
}

void coup_cycle()
{
    for (const game_row &row : rows) {
        if (bench::row_argument() == QLatin1String(row.name)) {
            bench::report_figures(run_game(row));
            return;
        }
    }
    std::printf("%d coups after %d of warm-up, %d runs a row, each in a fresh process; %s\n", measured_coups(),
                warm_up_coups, runs_per_row(), qPrintable(bench::machine_load()));
    std::printf("CPU: the main thread's processor time a coup (median, and the spread of the runs); goal %.0f ms "
                "with the system games\n",
                goal_cpu_ms);
    const QList<int> widths{38, 10, 14, 10, 16};
    bench::print_row({"run", "CPU ms", "CPU spread", "wall ms", "widgets 1st/last"}, widths);
    for (const game_row &row : rows) {
        QVector<double> cpu, wall;
        QVector<double> last;
        for (int run = 0; run < runs_per_row(); ++run) {
            last = bench::figures_in_fresh_process(QStringLiteral("coupcycle"), QLatin1String(row.name));
            cpu << last.at(0);
            wall << last.at(1);
        }
        bench::print_row({QLatin1String(row.title), QString::number(bench::median(cpu), 'f', 2),
                          bench::spread(cpu, 2), QString::number(bench::median(wall), 'f', 1),
                          QStringLiteral("%1/%2").arg(last.at(2)).arg(last.at(3))},
                         widths);
    }
    std::printf("machine after the runs: %s\n", qPrintable(bench::machine_load()));
}

} // namespace

CORVANE_BENCH_SECTION("coupcycle", "the coup cycle through the main window: main-thread CPU a coup", coup_cycle);
