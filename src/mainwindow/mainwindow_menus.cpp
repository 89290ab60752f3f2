// Menu dialogs of the main window and the bracket that holds a running game
// while one is open.
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include "app/options.h"
#include "app/setting.h"
#include "charts/chart_statistic.h"
#include "coups/actual_permanence.h"
#include "coups/historystorage.h"
#include "coups/year_file_permanenz.h"
#include "mainwindow/mainwindow.h"
#include "statistics/table_follow_number.h"
#include "statistics/table_frequency.h"
#include "statistics/table_statistic_base.h"

int MainWindow::run_modal(QDialog *dialog)
{
    return dialog->exec();
}

// A running game is held while the dialog is open, so that no coup is thrown
// behind it; a game that was paused before stays paused, and only a game
// paused here runs again.
int MainWindow::run_held(QDialog *dialog)
{
    const bool paused_here = hold_game();
    const int result = run_modal(dialog);
    release_game(paused_here);
    return result;
}

// A menu dialog created for one run: held, run, deleted afterwards.
void MainWindow::exec_paused(QDialog *dialog)
{
    QPointer<QDialog> guard = dialog;
    run_held(dialog);
    if (guard)
        guard->deleteLater();
}

// Pauses a running game; true when it did.
bool MainWindow::hold_game()
{
    if (m_setting->game_state != 1)
        return false;
    toggle_pause(true);
    return true;
}

void MainWindow::release_game(bool paused_here)
{
    if (paused_here && m_setting->game_state == 2)
        toggle_pause(false);
}

void MainWindow::on_actionBeenden_triggered()
{
    m_setting->save_ini();
    QCoreApplication::quit();
}

void MainWindow::on_actionOptionen_triggered()
{
    auto *dialog = new Options(nullptr);
    connect(dialog, &Options::ini_value_changend, this, &MainWindow::initializes_base_parameter);
    connect(dialog, &Options::setting_language_changend, this, &MainWindow::set_game_language);
    exec_paused(dialog);
}

void MainWindow::on_actionAktuell_triggered()
{
    exec_paused(new actual_permanence(nullptr));
}

void MainWindow::on_actionJahr_triggered()
{
    exec_paused(new year_file_permanenz(m_history, nullptr));
}

// The statistic tables show the store as it is when they open.
void MainWindow::on_action_T_Standard_Wie_oft_triggered()
{
    exec_paused(new table_statistic_base(0, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_T_Standard_Seit_wann_nicht_triggered()
{
    exec_paused(new table_statistic_base(1, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionH_ufigkeit_triggered()
{
    exec_paused(new table_frequency(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionFolgezahlen_triggered()
{
    exec_paused(new table_follow_number(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_C_Standard_Wie_oft_2_triggered()
{
    exec_paused(new chart_statistic(0, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_C_Standard_Seit_wann_nicht_2_triggered()
{
    exec_paused(new chart_statistic(1, m_statistics, scale_factor, nullptr));
}
