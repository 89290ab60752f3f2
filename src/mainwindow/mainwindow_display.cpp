// What the main window shows of the game: the last ten numbers with the
// blinking of the newest, the player panels, and the supershort game.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/setting.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/dialog_supershort_game_counter.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_progress_bar.h"
#include "statistics/statistic_data.h"
#include "workbench/systemgame_monitor.h"

namespace {

const QString black_style = QStringLiteral("color: rgb(0, 0, 0);");
const QString red_style = QStringLiteral("color: rgb(255, 0, 0);");
const QString green_style = QStringLiteral("color: rgb(0, 128, 0);");

// The display moves by one label a coup: most labels keep their colour,
// and setting an unchanged style sheet would still polish the label anew.
void show_number(QLabel *label, const QString &text, const QString &style)
{
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
    label->setText(text);
}

// Clearing repaints the label even when it is empty already: half the
// labels are, every coup.
void clear_number(QLabel *label)
{
    if (!label->text().isEmpty())
        label->clear();
}

} // namespace

// Direct from players_control on every change of credit or stake. The
// button follows the player chosen at the table, not a system game's player
// made current for its bets.
void MainWindow::player_credit_seeded_update_l(general_player::player_names player)
{
    if (m_bets_held && general_player::is_player(player))
        m_credit_pending[player] = true;
    else
        show_credit_and_stake(player);
    if (player == m_players->get_selected_player())
        update_clear_jetons_button(player);
}

void MainWindow::show_credit_and_stake(general_player::player_names player)
{
    if (!m_status_panel)
        return;
    m_status_panel->set_player_credit(player, m_players->get_player_credit(player));
    m_status_panel->set_player_seeded(player, m_players->get_player_seeded(player));
}

void MainWindow::monitor_set(general_player::player_names player, int units, const QString &code,
                             const QString &name)
{
    monitor_row(player, systemgame_monitor::set_row(units, code, name));
}

void MainWindow::monitor_action(general_player::player_names player, const QString &action)
{
    monitor_row(player, systemgame_monitor::action_row(action));
}

void MainWindow::monitor_row(general_player::player_names player, const systemgame_monitor_row &row)
{
    if (!general_player::is_player(player))
        return;
    if (m_bets_held)
        m_monitor_rows[player].append(row);
    else
        monitor(player)->add_rows(player, {row});
}

void MainWindow::show_held_bets()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (m_credit_pending[p]) {
            m_credit_pending[p] = false;
            show_credit_and_stake(player);
        }
        if (!m_monitor_rows[p].isEmpty()) {
            const QVector<systemgame_monitor_row> rows = m_monitor_rows[p];
            m_monitor_rows[p].clear();
            monitor(p)->add_rows(player, rows);
        }
    }
}

void MainWindow::display_player_status()
{
    // The monitors learn the states after the rows held for them.
    show_held_bets();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (m_status_panel)
            m_status_panel->set_player_status(player, m_players->get_player_state(player));
        emit distribute_status_change_to_monitor();
        if (player == m_players->get_selected_player())
            update_clear_jetons_button(player);
    }
}

void MainWindow::update_clear_jetons_button(general_player::player_names player)
{
    ui.PB_clear_jetons->setEnabled(m_players->get_player_seeded(player) >= 1);
}

void MainWindow::update_dis_player_statistic(general_player::player_names player_name)
{
    if (m_statistic_panel)
        m_statistic_panel->set_current_player(player_name);
}

// A player of 4 (none) counts as player 1, as the panel does.
void MainWindow::show_player_statistic(general_player::player_names player)
{
    if (!general_player::is_player(player))
        player = general_player::SP1;
    if (m_statistic_panel)
        m_statistic_panel->set_player_values(player, m_statistics->get_player_statistic(player),
                                             m_statistics->get_coup_count());
}

// The newest ten entries, oldest on top: red numbers in the right column,
// black ones in the left, zeros and hand changes across both.
void MainWindow::show_last_numbers()
{
    QList<int> numbers = m_number_storage->get_last_numbers(10, true, true);
    while (numbers.size() < 10)
        numbers.prepend(numberStorage::no_number);
    for (int i = 0; i < 10; ++i) {
        const int n = numbers.at(i);
        QLabel *left = m_last_numbers_n[i];
        QLabel *right = m_last_numbers_r[i];
        if (n == numberStorage::no_number) {
            clear_number(left);
            clear_number(right);
        } else if (n == numberStorage::hand_change) {
            show_number(left, QStringLiteral("--"), black_style);
            show_number(right, QStringLiteral("--"), black_style);
        } else if (n == 0 || n == numberStorage::double_zero) {
            const QString text = n == 0 ? QStringLiteral("0") : QStringLiteral("00");
            show_number(left, text, green_style);
            show_number(right, text, green_style);
        } else if (m_number_collection->get_number_color(n) == number_collection::number_red) {
            clear_number(left);
            show_number(right, QString::number(n), red_style);
        } else {
            show_number(left, QString::number(n), black_style);
            clear_number(right);
        }
    }
}

void MainWindow::clear_last_numbers()
{
    for (int i = 0; i < 10; ++i) {
        m_last_numbers_n[i]->clear();
        m_last_numbers_r[i]->clear();
    }
}

// Eleven ticks of 200 ms after a settled throw, ending with the newest number shown.
void MainWindow::onTimerBlinkLabel()
{
    const bool hidden = blink_counter % 2 == 1;
    m_last_numbers_n[9]->setHidden(hidden);
    m_last_numbers_r[9]->setHidden(hidden);
    ++blink_counter;
    if (blink_counter > 10)
        blink_timer->stop();
}

// The dialog answers through activate_ or deactivate_supershort_game, or not
// at all (Escape): afterwards the button and the action show whether a
// supershort game runs, whatever the click that opened it made of them.
void MainWindow::open_supershort_dialog()
{
    supershort_dialog()->setModal(true);
    run_held(m_supershort_dialog);
    show_supershort_state();
}

void MainWindow::show_supershort_state()
{
    ui.actionSuperkurzspiel->setChecked(m_supershort_active);
    ui.PB_super_short_play->setChecked(m_supershort_active);
    ui.PB_super_short_play->setText(m_supershort_active ? tr("Superkurzspiel aktiv") : tr("Superkurzspiel"));
}

void MainWindow::activate_supershort_game(int coups)
{
    // Saved once per game: a second activation must not save the game's own setting.
    if (!m_supershort_active)
        saved_su_shortthrow = m_setting->get_su_shortthrow_activ();
    m_supershort_active = true;
    show_supershort_state();
    m_setting->set_su_shortthrow_activ(true);
    m_bar->set_supershort_game(true, coups);
}

// The user's setting comes back only from a game that ran: restoring it
// without one would put back a value saved at some earlier game.
void MainWindow::deactivate_supershort_game()
{
    const bool was_active = m_supershort_active;
    m_supershort_active = false;
    show_supershort_state();
    if (!was_active)
        return;
    m_setting->set_su_shortthrow_activ(saved_su_shortthrow);
    m_bar->set_supershort_game(false, 0);
}

void MainWindow::on_PB_super_short_play_clicked(bool checked)
{
    if (checked)
        open_supershort_dialog();
    else
        deactivate_supershort_game();
}

void MainWindow::on_actionSuperkurzspiel_triggered(bool checked)
{
    if (checked)
        open_supershort_dialog();
    else
        deactivate_supershort_game();
}

void MainWindow::set_mainbar_to_manual()
{
    m_bar->set_duration(0);
}
