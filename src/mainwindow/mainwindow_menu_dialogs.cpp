#include "mainwindow/mainwindow.h"

#include "statistics/table_statistic_base.h"

// The statistic tables show the store as it is when they open; the game is
// held while one is open.

void MainWindow::on_action_T_Standard_Wie_oft_triggered()
{
    exec_paused(new table_statistic_base(0, m_statistics, m_applied_scale, nullptr));
}

void MainWindow::on_action_T_Standard_Seit_wann_nicht_triggered()
{
    exec_paused(new table_statistic_base(1, m_statistics, m_applied_scale, nullptr));
}
