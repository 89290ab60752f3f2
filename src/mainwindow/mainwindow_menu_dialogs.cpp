// The modal statistic dialogs of the menus, one slot each. Every dialog is
// made without parent for one run with the arguments of its entry (the mode
// 0 "Wie oft?" or 1 "Seit wann nicht?", the statistics store, the scale
// fraction), runs through exec_paused (a running game waits behind it, a
// paused one stays paused) and is deleted afterwards.
//
// A dialog that is not built yet has no slot here, and its menu entry stays
// disabled (disable_actions_without_handler). To add one: declare its slot
// with the others in mainwindow.h and write it here in the order below.
//   action_T_Standard_Wie_oft, _Seit_wann_nicht   table_statistic_base(mode, store, scale)
//   action_T_Annoncen_Wie_oft, _Seit_wann_nicht   table_statistic_extended(mode, store, scale)
//   action_C_Standard_Wie_oft_2, _Seit_wann_nicht_2  chart_statistic(mode, store, scale)
//   actionKesselverteilung                         wheel_distribution(store)
//   actionH_ufigkeit                               table_frequency(store, scale)
//   actionFolgezahlen                              table_follow_number(store, scale)
//   actionSerien                                   table_statistic_serie(store, scale)
//   actionAktuell                                  actual_permanence()
//   actionVerlauf                                  muster_statistic(store, scale)
//   actionMuster_Serien                            muster_statistic_serien(store, scale)
//   actionJahr                                     year_file_permanenz(historystorage)
#include "charts/chart_statistic.h"
#include "charts/muster_statistic.h"
#include "charts/muster_statistic_serien.h"
#include "charts/wheel_distribution.h"
#include "coups/actual_permanence.h"
#include "coups/historystorage.h"
#include "coups/year_file_permanenz.h"
#include "mainwindow/mainwindow.h"
#include "statistics/table_follow_number.h"
#include "statistics/table_frequency.h"
#include "statistics/table_statistic_base.h"
#include "statistics/table_statistic_extended.h"
#include "statistics/table_statistic_serie.h"

void MainWindow::on_action_T_Standard_Wie_oft_triggered()
{
    exec_paused(new table_statistic_base(0, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_T_Standard_Seit_wann_nicht_triggered()
{
    exec_paused(new table_statistic_base(1, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_T_Annoncen_Wie_oft_triggered()
{
    exec_paused(new table_statistic_extended(0, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_T_Annoncen_Seit_wann_nicht_triggered()
{
    exec_paused(new table_statistic_extended(1, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_C_Standard_Wie_oft_2_triggered()
{
    exec_paused(new chart_statistic(0, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_action_C_Standard_Seit_wann_nicht_2_triggered()
{
    exec_paused(new chart_statistic(1, m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionKesselverteilung_triggered()
{
    exec_paused(new wheel_distribution(m_statistics, nullptr));
}

void MainWindow::on_actionH_ufigkeit_triggered()
{
    exec_paused(new table_frequency(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionFolgezahlen_triggered()
{
    exec_paused(new table_follow_number(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionSerien_triggered()
{
    exec_paused(new table_statistic_serie(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionAktuell_triggered()
{
    exec_paused(new actual_permanence(nullptr));
}

void MainWindow::on_actionVerlauf_triggered()
{
    exec_paused(new muster_statistic(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionMuster_Serien_triggered()
{
    exec_paused(new muster_statistic_serien(m_statistics, scale_factor, nullptr));
}

void MainWindow::on_actionJahr_triggered()
{
    exec_paused(new year_file_permanenz(m_history, nullptr));
}
