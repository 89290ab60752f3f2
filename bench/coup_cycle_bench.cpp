#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "app/setting.h"
#include "bench.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/status_button.h"

// The coup cycle of the real main window at full speed: a supershort game
// without end (the bar throws as soon as betting opens, the ball lands at
// once) with four players, each with a chip on another bet kept by replay,
// and the statistics store in its own thread. Each coup still waits for one
// count step of the win animations (50 ms), which caps the rate at 20 coups
// a second; the rest is the cycle's own cost.
namespace {

constexpr int coups = 2000;

class bench_window : public MainWindow
{
public:
    using MainWindow::coup_state;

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

void run_coups()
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

    {
        bench_window w;
        w.show();
        const jetons::jeton_names bets[] = {jetons::PL17, jetons::EC03, jetons::DZ02, jetons::KL03};
        for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
            const auto player = general_player::player_names(p);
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
        timer.start();
        w.findChild<QAction *>(QStringLiteral("actionStart"))->trigger();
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
        const QList<int> widths{8, 12, 12, 16, 16, 18};
        bench::print_row({"coups", "coups/s", "ms/coup", "beyond 50 ms", "heap B/coup", "widgets 1st/last"}, widths);
        bench::print_row({QString::number(coups), QString::number(coups / seconds, 'f', 1),
                          QString::number(per_coup_ms, 'f', 2),
                          QString::number(per_coup_ms - status_button::count_interval_ms, 'f', 2),
                          QString::number(heap_growth * 1024 * 1024 / coups, 'f', 0),
                          QStringLiteral("%1/%2").arg(widgets_after_first).arg(widgets)},
                         widths);
    }
    players->reset_all_players();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        players->set_player_replay(general_player::player_names(p), false);
        players->set_player_credit(general_player::player_names(p), 0);
    }
    Singleton<setting>::instance()->game_state = 0;
    Singleton<numberStorage>::instance()->clear_numbers();
    QDir::setCurrent(home);
}

} // namespace

CORVANE_BENCH_SECTION("coupcycle", "a supershort game of four replaying players through the main window", run_coups);
