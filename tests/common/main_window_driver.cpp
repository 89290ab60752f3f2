/*
 * Drives the main window from tests through the process-wide players, settings and permanence
 * singletons: it resets them, starts games, throws coups and waits for them to close, flushes
 * statistics answers, silences a system game and reads which pocket the drawn ball lies in.
 */
#include "common/main_window_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsObject>
#include <QPropertyAnimation>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "app/setting.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"
#include "mainwindow/wheel_widget.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_game.h"
#include "workbench/systemgame_monitor.h"

// Counts every run; without while_open the dialog is rejected.
int test_main_window::run_modal(QDialog *dialog)
{
    ++runs;
    return while_open ? while_open(dialog) : int(QDialog::Rejected);
}

namespace corvane_test {

void reset_game_singletons(const QStringList &options)
{
    players_control *players = Singleton<players_control>::instance();
    players->reset_all_players();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        players->set_player_state(player, 2);
        players->set_player_replay(player, false);
        players->set_player_credit(player, 0);
    }
    players->select_player(general_player::SP1);
    systemgame_monitor::reset_recommendation_asked();
    Singleton<setting>::instance()->game_state = 0;
    numberStorage *numbers = Singleton<numberStorage>::instance();
    numbers->reset_load_file_state();
    numbers->clear_numbers();
    QStringList lines = options;
    // Each default is added only when the options lack its key: given s_balkenzeit=5, that value
    // stays and only s_scr_res_factor=0 is appended.
    for (const QString &standard : {QStringLiteral("s_scr_res_factor=0"), QStringLiteral("s_balkenzeit=0")}) {
        const QString key = standard.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        if (std::none_of(options.cbegin(), options.cend(), [&key](const QString &o) { return o.startsWith(key); }))
            lines << standard;
    }
    write_settings(lines);
}

void start_game(test_main_window &w, bool supershort_throw)
{
    w.findChild<QCheckBox *>(QStringLiteral("CB_desktop_SSC"))->setChecked(supershort_throw);
    w.findChild<QAction *>(QStringLiteral("actionStart"))->trigger();
}

bool throw_coup(test_main_window &w, const QList<int> &numbers, bool wait_for_close)
{
    Singleton<numberStorage>::instance()->set_user_selection(numbers);
    w.set_proBar_value();
    if (!wait_for_close)
        return true;
    // qWaitFor keeps the event loop running and yields false once wait_limit_ms has passed with
    // the coup still in flight.
    return QTest::qWaitFor([&w] { return !w.coup_state().coup_in_flight(); }, wait_limit_ms);
}

void deliver_statistics_answers(test_main_window &w)
{
    // The empty call blocks until the store's thread has worked off everything queued before it,
    // so the store must live in another thread or this never returns; the answers it posted back
    // are then delivered here.
    QMetaObject::invokeMethod(w.statistics_store(), [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents();
}

// A null receiver and slot cut every connection of play_system, including a spy made earlier, so
// spies must be connected after this call.
void hold_system_game(system_game *game)
{
    // The run-time is the only receiver the game connects to its own signal.
    QObject::disconnect(game, &system_game::play_system, nullptr, nullptr);
}

int ball_number(const wheelWidget *view, int table_form)
{
    const auto *wheel = find<QPropertyAnimation>(view, QStringLiteral("wheel_animation"));
    const auto *ball = find<QPropertyAnimation>(view, QStringLiteral("ball_animation"));
    const double wheel_angle = qobject_cast<QGraphicsObject *>(wheel->targetObject())->rotation();
    const double ball_angle = qobject_cast<QGraphicsObject *>(ball->targetObject())->rotation() - 1.0;
    // A table_form of 0 gives 37 pockets and any other value gives 38; with 37 pockets each one
    // spans 360/37, about 9.73 degrees.
    const int pockets = table_form == 0 ? 37 : 38;
    const double a = 360.0 / pockets;
    number_collection *numbers = Singleton<number_collection>::instance();
    for (int n = 0; n < pockets; ++n) {
        // d is the gap between the ball and pocket n, folded into 0..360; min(d, 360 - d) lets a
        // gap of 359.9999999 count as zero, so only a match within 1e-6 degrees names a number.
        const double d = std::fmod(std::fabs(wheel_angle + numbers->get_position_cw(n) * a - ball_angle), 360.0);
        if (std::min(d, 360.0 - d) < 1e-6)
            return n;
    }
    return -1;
}

} // namespace corvane_test
