// Load files, the history (from the menu and at start-up) and the hot and
// cold display.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <algorithm>

#include "app/setting.h"
#include "charts/chart_statistic_widget.h"
#include "coups/history_dialog.h"
#include "coups/historystorage.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"
#include "mainwindow/cold_hot_colours.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_progress_bar.h"
#include "platform/line_reader.h"
#include "platform/user_dialogs.h"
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

// Load files, year files and the history are all read by the load-file reader.
void MainWindow::tell_about_line_without_numbers(const QString &file, int line)
{
    user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                       tr("In Zeile %1 von \"%2\" steht auf mehr als %3 Zeichen keine Zahl: Das ist keine Zeile "
                          "einer Ladedatei oder Jahresstatistik. Die Datei wurde nur bis zur Zeile davor gelesen.")
                           .arg(QString::number(line), QDir::toNativeSeparators(file),
                                QString::number(text_file::line_limit)));
}

void MainWindow::tell_about_unreadable_load_file(const QString &file, const QString &reason)
{
    user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                       tr("\"%1\" kann nicht gelesen werden und gibt daher keine Coups.\n%2")
                           .arg(QDir::toNativeSeparators(file), reason));
}

// A year file of a year of non-stop play holds more numbers than the
// history holds at once; a later start date reads only its newest runs.
void MainWindow::tell_about_too_many_entries(const QString &file, qint64 size, int limit)
{
    const QLocale locale;
    user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                       tr("\"%1\" (%2) hält, zusammen mit den Dateien davor, mehr als %3 Würfe: mehr, als "
                          "Corvane auf einmal im Speicher halten kann. Aus dieser Datei wurde nichts geladen.\n"
                          "Laden Sie eine Jahresstatistik als Historie ab einem späteren Datum (die letzten Tage) "
                          "oder weniger Jahre auf einmal; eine Ladedatei teilen Sie in kleinere Dateien auf.")
                           .arg(QDir::toNativeSeparators(file),
                                locale.formattedDataSize(size, 1, QLocale::DataSizeIecFormat),
                                locale.toString(limit)));
}

void MainWindow::display_load_file_info(bool activ_file)
{
    if (!activ_file) {
        ui.LB_actual_load_file->clear();
        return;
    }
    const QString path = m_number_storage->get_current_load_file_info().file_name;
    ui.LB_actual_load_file->setText(QStringLiteral("<b>") + tr("Ladedatei: ") + QStringLiteral("</b>")
                                    + general_loadfile::shorten_path(path, 40).toHtmlEscaped());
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

// Called from enableGameTimer once the coup with the last number has
// closed. With the pause at the end the game waits for the user; the label
// of the played file goes in every case.
void MainWindow::load_file_modus_ended()
{
    load_file_state = m_number_storage->get_load_file_state();
    if (load_file_state.break_modus) {
        if (ui.PB_super_short_play->isChecked())
            deactivate_supershort_game();
        toggle_pause(true);
        message_request box;
        box.icon = QMessageBox::Information;
        box.title = tr("Die Ladedatei Funktion wurde beendet!");
        box.text = tr("Alle Dateien wurden fertig gespielt und der Pause Modus wurde aktiviert!");
        box.minimum_width = 300;
        user_dialogs::current().message(box);
    }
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
    run_on_top(dialog);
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
    m_bar->set_history_load(false);
    enable_game_controls();
}

namespace {

constexpr int cold_hot_bars = 3;

void show_cold_hot_bars(chart_statistic_widget *chart, MainWindow::cold_hot_view &shown, int bottom, int top,
                        const QStringList &labels, const QList<int> &values)
{
    const bool same_axis = shown.known && shown.bottom == bottom && shown.top == top;
    if (same_axis && shown.labels == labels && shown.values == values)
        return;
    // Most steps change only the heights: the labels and the value axis
    // stay, and so does the room they take.
    if (same_axis && shown.labels == labels) {
        chart->set_values(values);
        shown.values = values;
        return;
    }
    if (same_axis && shown.labels.size() == labels.size()) {
        chart->set_labels_and_values(labels, values);
        shown = {true, bottom, top, labels, values};
        return;
    }
    if (!same_axis)
        chart->set_y_axis_scale(bottom, top, 0);
    chart->set_label_list(labels);
    chart->set_samples(0, values);
    shown = {true, bottom, top, labels, values};
}

// One chart of the hot and cold display: the first three entries as bars
// with their numbers below. The value axis only grows: it moves when the
// largest bar and its margin reach its top, and then its bottom rises too
// as far as the smallest bar and its margin allow.
void show_cold_hot_entries(chart_statistic_widget *chart, MainWindow::cold_hot_view &shown,
                           const QList<cold_hot_entry> &entries, int &axis_top, int &axis_bottom)
{
    QList<int> values;
    QStringList labels;
    for (int i = 0; i < cold_hot_bars && i < entries.size(); ++i) {
        values << entries.at(i).hits;
        labels << entries.at(i).number;
    }
    if (values.isEmpty())
        return;
    const int max = *std::max_element(values.cbegin(), values.cend());
    const int min = *std::min_element(values.cbegin(), values.cend());
    const int margin = MainWindow::axis_margin(max);
    if (axis_top <= max + margin) {
        axis_top = max + margin;
        if (axis_bottom <= min - margin)
            axis_bottom = min - margin;
    }
    show_cold_hot_bars(chart, shown, axis_bottom, axis_top, labels, values);
}

} // namespace

// In the constructor and after every change of scale: the charts take the
// statistic panel's number font, which follows the scale.
void MainWindow::init_cold_hot_view()
{
    const QFont axis_font = m_statistic_panel ? m_statistic_panel->fitted_number_font() : font();
    QFont title_font(axis_font);
    title_font.setPointSize(axis_font.pointSize() + 2);
    const struct
    {
        chart_statistic_widget *chart;
        const char *title;
        QColor colour;
        int value_colour;
        QColor label_colour;
    } charts[] = {{ui.hot_number_widget, "HOT", cold_hot_colours::hot_title, 1, cold_hot_colours::hot_label},
                  {ui.cold_number_widget, "COLD", cold_hot_colours::cold_title, 2, cold_hot_colours::cold_label}};
    for (const auto &c : charts) {
        c.chart->set_axis_font(axis_font);
        c.chart->set_chart_title(QLatin1String(c.title), title_font, c.colour);
        c.chart->set_x_label_colour(c.label_colour);
        c.chart->clear_y_axis_title();
        c.chart->set_x_axis_scale(0, cold_hot_bars - 1);
        c.chart->set_y_scale_draw(c.value_colour);
    }
    for (cold_hot_view &shown : m_cold_hot_shown)
        shown.known = false;
    update_cold_hot_data();
}

void MainWindow::reset_cold_hot_charts()
{
    hot_axis_top = cold_axis_top = 10;
    hot_axis_bottom = cold_axis_bottom = 0;
    const QStringList labels{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    const QList<int> values{0, 0, 0};
    show_cold_hot_bars(ui.hot_number_widget, m_cold_hot_shown[0], 0, 10, labels, values);
    show_cold_hot_bars(ui.cold_number_widget, m_cold_hot_shown[1], 0, 10, labels, values);
}

// After every coup the store counted with display update, and on reset.
// Below the threshold the display says there are too few coups.
void MainWindow::update_cold_hot_data()
{
    if (m_statistics->get_coup_count() <= m_setting->get_activation_coldhot_display()) {
        if (ui.LB_to_less_coup1->isHidden()) {
            ui.LB_to_less_coup1->show();
            ui.LB_to_less_coup2->show();
        }
        reset_cold_hot_charts();
        return;
    }
    if (!ui.LB_to_less_coup1->isHidden()) {
        ui.LB_to_less_coup1->hide();
        ui.LB_to_less_coup2->hide();
    }
    const cold_hot_lists lists = m_statistics->get_cold_hot_numbers(4);
    show_cold_hot_entries(ui.hot_number_widget, m_cold_hot_shown[0], lists.hot, hot_axis_top, hot_axis_bottom);
    show_cold_hot_entries(ui.cold_number_widget, m_cold_hot_shown[1], lists.cold, cold_axis_top, cold_axis_bottom);
}

// 10 up to three digits, then 10 to the power of the digits less two.
int MainWindow::axis_margin(int value)
{
    const int digits = QString::number(value).size();
    int margin = 10;
    for (int d = 3; d < digits; ++d)
        margin *= 10;
    return margin;
}
