/*
 * Writes ten year files of play through the year statistic, then times how long replaying the
 * newest 1, 5 or 10 of them takes, both through a bare load and through the real main window's
 * start-up. The year files are written once into a work folder, and that folder is made the
 * current one, because the file selection and the main window's settings file are both read from
 * there. Each bare load runs in a fresh process started with "files:folder". That process replays
 * through main_window_stand_in, checks the statistics against the permanence and reports entries,
 * seconds, peak and growth. The parent keeps the fastest time and the medians of memory.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>

#include "app/setting.h"
#include "bench.h"
#include "common/history_stand_ins.h"
#include "coups/determine_history_files_and_date.h"
#include "coups/historystorage.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"

// Replaying 1, 5 and 10 year files of 200,000 coups each through the history
// replay into the permanence and the statistics store in its own thread,
// from the start of the load until the store has announced its end. The
// cost must grow linearly with the coups.
namespace {

// Each run writes coups_per_file / runs_per_file = 10000 numbers. A hand change comes before every
// 60th of them, 166 a run, so a file holds 200000 numbers and 3320 hand changes.
constexpr int coups_per_file = 200000;
constexpr int runs_per_file = 20;
constexpr int newest_year = 2024;

// Ten year files, each written by the year statistic itself: runs of play
// with a hand change about every 60 coups.
void write_year_files()
{
    historystorage *history = Singleton<historystorage>::instance();
    // The fixed seed makes every writing produce the same numbers.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> number(0, 36);
    for (int year = newest_year - 9; year <= newest_year; ++year) {
        for (int run = 0; run < runs_per_file; ++run) {
            // Run r is set on day 1 + r of month 1 + r % 12, from 10:00 to 18:00 on the fixed
            // clock. For example, run 19 falls on day 20 of month 8. Days 1 to 20 exist in every
            // month.
            corvane_clock::set_fixed(QDateTime(QDate(year, 1 + run % 12, 1 + run), QTime(10, 0)));
            for (int coup = 0; coup < coups_per_file / runs_per_file; ++coup) {
                if (coup % 60 == 59)
                    history->add_coup(numberStorage::hand_change);
                history->add_coup(number(random));
            }
            corvane_clock::set_fixed(QDateTime(QDate(year, 1 + run % 12, 1 + run), QTime(18, 0)));
            if (!history->write_year_statistic())
                qFatal("cannot write the year files");
        }
    }
    corvane_clock::set_fixed(QDateTime());
}

// The start-up history load of the real main window: from the start of its
// construction until its controls come back, that is until the statistics
// have counted the last entry.
void replay_at_startup()
{
    // These are the same singletons the main window fills, so their state can be reset here and
    // read after the load.
    numberStorage *numbers = Singleton<numberStorage>::instance();
    players_control *players = Singleton<players_control>::instance();
    std::printf("\nat start-up, through the main window:\n");
    const QList<int> widths{6, 10, 10, 12};
    bench::print_row({"files", "entries", "ms", "entries/s"}, widths);
    for (int files : {1, 5}) {
        // The settings file makes the window load history throws at start-up, with year index
        // files - 1, the same selection replay_once makes.
        QFile ini(QStringLiteral("corvane.ini"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || ini.write(QStringLiteral("[option]\ns_scr_res_factor=0\ns_use_history_throws_startup=true\n"
                                        "s_load_history_stat_type_index=0\ns_history_year_index=%1\n")
                             .arg(files - 1)
                             .toLatin1())
                   < 0)
            qFatal("cannot write the settings");
        ini.close();
        double best = -1.0;
        int entries = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            // Clearing the permanence and the four credits before each repeat lets every window
            // start empty, so the entry count is that of one load only.
            numbers->clear_numbers();
            for (int p = general_player::SP1; p <= general_player::SP4; ++p)
                players->set_player_credit(general_player::player_names(p), 0);
            QElapsedTimer timer;
            timer.start();
            MainWindow window;
            window.show();
            QAction *start = window.findChild<QAction *>(QStringLiteral("actionStart"));
            // The loop blocks until events arrive and ends once actionStart is enabled, that is,
            // once the window's controls come back after the load.
            while (!start->isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double seconds = timer.nsecsElapsed() / 1e9;
            entries = numbers->count_numbers();
            // best starts at -1 and keeps the fastest of the three repeats.
            if (best < 0.0 || seconds < best)
                best = seconds;
        }
        if (entries < files * coups_per_file)
            qFatal("the main window replayed %d entries of %d files", entries, files);
        bench::print_row({QString::number(files), QString::number(entries), QString::number(best * 1000, 'f', 0),
                          bench::per_second(entries, best)},
                         widths);
    }
    QFile::remove(QStringLiteral("corvane.ini"));
}

// One load of `files` year files from the current folder, in a process of
// its own: entries, seconds, peak MiB, growth MiB. Peak and growth are read
// as the load ends, before the check reads the store's lists.
QVector<double> replay_once(int files)
{
    // A fresh process does not inherit the parent's setting, so the year statistic is switched on
    // again here.
    Singleton<setting>::instance()->set_year_statistic(true);
    numberStorage *numbers = Singleton<numberStorage>::instance();
    determine_history_files_and_date selection;
    QStringList paths;
    QDate from;
    selection.determine_files(determine_history_files_and_date::FROM_YEAR, files - 1, 0, QDate(), QString(), paths,
                              from);
    numbers->clear_numbers();
    main_window_stand_in window;
    // The peak is reset before the baseline is read, so growth = peak - before counts only what
    // the load itself added.
    bench::reset_peak();
    const double before = bench::peak_mib();
    QElapsedTimer timer;
    timer.start();
    window.start_history_load(paths, from);
    while (window.load_running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double peak = bench::peak_mib();
    const double growth = peak - before;
    const int entries = numbers->count_numbers();
    const QList<int> permanence = numbers->get_numbers();
    // Hand changes are entries but not coups. One file gives 203320 entries and 200000 coups, and
    // the throw-width list must have one element per entry.
    const int coups = int(entries - permanence.count(numberStorage::hand_change));
    if (window.statistics()->get_coup_count() != coups || window.statistics()->get_throwwidth_list().size() != entries)
        qFatal("the statistics counted %d of %d coups", window.statistics()->get_coup_count(), coups);
    if (entries < files * coups_per_file)
        qFatal("replayed %d entries of %d files", entries, files);
    // The order (entries, seconds, peak, growth) is the one replay reads through at(0) to at(3).
    return {double(entries), seconds, peak, growth};
}

void replay()
{
    if (!bench::row_argument().isEmpty()) {
        // "<files>:<folder of the year files>"
        const int colon = bench::row_argument().indexOf(QLatin1Char(':'));
        QDir::setCurrent(bench::row_argument().mid(colon + 1));
        bench::report_figures(replay_once(bench::row_argument().left(colon).toInt()));
        return;
    }
    // The year statistic must be on while the files are written, since write_year_files stores
    // through it.
    Singleton<setting>::instance()->set_year_statistic(true);
    const QString home = QDir::currentPath();
    const QString folder = bench::work_folder() + QStringLiteral("/years");
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    write_year_files();
    constexpr int runs = 3;
    std::printf("each run a fresh process, %d runs a row: the fastest, the peak and growth medians; %s\n", runs,
                qPrintable(bench::machine_load()));
    const QList<int> widths{6, 10, 10, 12, 10, 10};
    bench::print_row({"files", "entries", "ms", "entries/s", "peak MiB", "growth MiB"}, widths);
    for (int files : {1, 5, 10}) {
        double best = -1.0;
        int entries = 0;
        QVector<double> peaks;
        QVector<double> growths;
        for (int run = 0; run < runs; ++run) {
            // Every run is a new process, so no run reuses memory that an earlier one freed.
            const QVector<double> one = bench::figures_in_fresh_process(
                QStringLiteral("history"), QString::number(files) + QLatin1Char(':') + folder);
            entries = int(one.at(0));
            best = best < 0.0 ? one.at(1) : qMin(best, one.at(1));
            peaks << one.at(2);
            growths << one.at(3);
        }
        bench::print_row({QString::number(files), QString::number(entries), QString::number(best * 1000, 'f', 0),
                          bench::per_second(entries, best), QString::number(bench::median(peaks), 'f', 1),
                          QString::number(bench::median(growths), 'f', 1)},
                         widths);
    }
    // The start-up replay reads the same year files from the current folder. Afterwards the
    // permanence is cleared and the starting folder restored.
    replay_at_startup();
    Singleton<numberStorage>::instance()->clear_numbers();
    QDir::setCurrent(home);
}

} // namespace

CORVANE_BENCH_SECTION("history", "replaying year files into the permanence and the statistics", replay);
