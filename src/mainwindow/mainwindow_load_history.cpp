// Load files, the history (from the menu and at start-up) and the hot and
// cold display.
#include <QAction>
#include <QLabel>
#include <QPointer>

#include "app/setting.h"
#include "coups/history_dialog.h"
#include "coups/historystorage.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/status_progress_bar.h"
#include "statistics/statistic_data.h"
#include "workbench/menu_window.h"

// While the dialog counts files it lets the event loop run: the game is held.
void MainWindow::on_actionLadedatei_triggered()
{
    auto *dialog = new load_files_option(scale_factor, nullptr);
    connect(this, &MainWindow::select_load_file, dialog, &load_files_option::select_load_file);
    connect(m_number_storage, &numberStorage::load_file_warning_00_on_franz_table, dialog,
            &load_files_option::display_loadfile_00_warning_on_franz_table);
    connect(dialog, &load_files_option::display_actual_load_file_info, this, &MainWindow::display_load_file_info);
    connect(dialog, &load_files_option::display_wait_actual_load_file_info, this,
            &MainWindow::display_wait_load_file_info);
    exec_paused(dialog);
    m_menu->update_loadfile_actions();
}

void MainWindow::display_load_file_info(bool activ_file)
{
    if (!activ_file) {
        ui.LB_actual_load_file->clear();
        return;
    }
    const QString path = m_number_storage->get_current_load_file_info().file_name;
    ui.LB_actual_load_file->setText(tr("Ladedatei: ") + QStringLiteral("<b>")
                                    + general_loadfile::shorten_path(path, 40).toHtmlEscaped()
                                    + QStringLiteral("</b>"));
}

void MainWindow::display_wait_load_file_info()
{
    ui.LB_actual_load_file->setText(QStringLiteral("<b>") + tr("Ladedatei wird geladen - bitte warten!")
                                    + QStringLiteral("</b>"));
}

// The coup with the last number runs to its end; the next opening of
// betting ends the load files.
void MainWindow::last_number_from_load_file_available()
{
    load_file_end_pending = true;
}

// Issue 22 adds the pause at the end of the files and its message.
void MainWindow::load_file_modus_ended()
{
    ui.LB_actual_load_file->clear();
}

// History is loaded only while the game is stopped (its action is disabled
// from Start until Stop), so no pause is to be held.
void MainWindow::on_actionHistory_laden_triggered()
{
    QPointer<history_dialog> dialog = new history_dialog(nullptr);
    connect(this, &MainWindow::select_history_loadfile, dialog, &history_dialog::select_single_history_file);
    connect(dialog, &history_dialog::statistik_clear_request, this, &MainWindow::on_actionReset_triggered);
    connect(this, &MainWindow::statistik_reset_done, dialog, &history_dialog::load_file);
    connect(m_statistics, &statistic_data::info_if_history_load_is_finish, dialog,
            &history_dialog::load_incorporation_complete);
    run_modal(dialog);
    if (dialog)
        dialog->deleteLater();
}

// A replayed entry goes into the permanence; the statistics count the
// replay in blocks (historystorage::load_hist_block).
void MainWindow::load_history_number(int number, bool update_display)
{
    m_number_storage->add_number(number);
    if (update_display)
        show_last_numbers();
}

void MainWindow::history_set_throw(int number)
{
    emit set_throw(number);
}

void MainWindow::load_history_at_startup()
{
    history_chooser.determine_files(m_setting->get_load_history_stat_type_index(), m_setting->get_history_year_index(),
                                    m_setting->get_history_days_count(), m_setting->get_history_fix_date(), QString(),
                                    history_files, history_start_date);
    emit load_history_files_to_game(history_files, history_start_date);
}

// The first report that the start-up load is complete: from the statistics
// once they have counted its last number, or from the history store when
// the load held no number to count.
void MainWindow::history_load_complete()
{
    disconnect(m_statistics, &statistic_data::info_if_history_load_is_finish, this,
               &MainWindow::history_load_complete);
    disconnect(m_history, &historystorage::info_if_history_load_is_finish, this, &MainWindow::history_load_complete);
    if (!m_history_load_running)
        return;
    m_history_load_running = false;
    m_bar->set_state(saved_bar_state);
    enable_game_controls();
}

// Issue 22 fills the hot and cold display.
void MainWindow::init_cold_hot_view() {}

void MainWindow::reset_cold_hot_charts() {}

void MainWindow::update_cold_hot_data() {}
