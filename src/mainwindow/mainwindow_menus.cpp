// The main window's menus: the bracket that holds a running game while a
// menu dialog is open, the options and quitting, the monitors, the two chart
// windows beside the table, the help window and the web pages.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLocale>
#include <QPointer>
#include <QUrl>

#include "app/options.h"
#include "app/setting.h"
#include "charts/chart_statistic_player.h"
#include "charts/chart_statistic_throwwidth.h"
#include "mainwindow/help_viewer.h"
#include "mainwindow/mainwindow.h"
#include "platform/desktop_services.h"
#include "platform/user_dialogs.h"
#include "workbench/systemgame_monitor.h"

int MainWindow::run_modal(QDialog *dialog)
{
    return dialog->exec();
}

// The program's dialogs stay on top, as its message boxes do: the
// system-game monitors stay above every other window, and a dialog below one
// would hide fields and buttons while it blocks every other window.
int MainWindow::run_on_top(QDialog *dialog)
{
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    return run_modal(dialog);
}

// A running game is held while the dialog is open, so that no coup is thrown
// behind it; a game that was paused before stays paused, and only a game
// paused by the holds runs again.
int MainWindow::run_held(QDialog *dialog)
{
    hold_game();
    const int result = run_on_top(dialog);
    release_game();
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

// Holds nest: a dialog opened while the editor is open (or the editor opened
// from inside a dialog) must neither resume the game when it ends nor leave
// it running behind the other window.
void MainWindow::hold_game()
{
    if (m_hold_count == 0 && m_setting->game_state == 1) {
        toggle_pause(true);
        m_hold_paused = true;
    }
    ++m_hold_count;
}

void MainWindow::release_game()
{
    if (m_hold_count == 0 || --m_hold_count > 0)
        return;
    if (m_hold_paused && m_setting->game_state == 2)
        toggle_pause(false);
    m_hold_paused = false;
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

// Closing a monitor only hides it.
void MainWindow::show_monitor(general_player::player_names player)
{
    systemgame_monitor *shown = monitor(player);
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void MainWindow::on_actionSpieler_1_triggered()
{
    show_monitor(general_player::SP1);
}

void MainWindow::on_actionSpieler_2_triggered()
{
    show_monitor(general_player::SP2);
}

void MainWindow::on_actionSpieler_3_triggered()
{
    show_monitor(general_player::SP3);
}

void MainWindow::on_actionSpieler_4_triggered()
{
    show_monitor(general_player::SP4);
}

void MainWindow::on_actionHotminimized_triggered()
{
    showMinimized();
}

QDialog *MainWindow::make_player_chart(statistic_data *store, double scale)
{
    auto *chart = new chart_statistic_player(store, scale);
    connect(this, &MainWindow::player_statisic_update, chart, &chart_statistic_player::player_statistic_update);
    connect(chart, &chart_statistic_player::chart_statistic_dialog_close, this, &MainWindow::closeSpielerstatistik);
    return chart;
}

QDialog *MainWindow::make_throwwidth_chart(statistic_data *store, double scale)
{
    auto *chart = new chart_statistic_throwwidth(store, scale);
    connect(this, &MainWindow::player_statisic_update, chart,
            &chart_statistic_throwwidth::throwwidth_statistic_update);
    connect(chart, &chart_statistic_throwwidth::chart_statistic_dialog_close, this, &MainWindow::closeThrowwidth);
    return chart;
}

// A chart window stays open beside the table until the user or the main
// window's closing closes it; its entry is disabled meanwhile. An open one
// is closed and made again: this is how the player chart follows a change
// of scale.
void MainWindow::open_chart_window(QPointer<QDialog> &window,
                                   QDialog *(MainWindow::*make)(statistic_data *, double), QAction *action)
{
    if (window) {
        window->close();
        delete window;
    }
    QDialog *chart = (this->*make)(m_statistics, scale_factor);
    if (!chart)
        return;
    window = chart;
    action->setEnabled(false);
    connect(this, &MainWindow::main_close_window, chart, &QWidget::close);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
}

void MainWindow::on_actionSpielerstatistik_triggered()
{
    open_chart_window(player_chart, &MainWindow::make_player_chart, ui.actionSpielerstatistik);
}

void MainWindow::closeSpielerstatistik()
{
    ui.actionSpielerstatistik->setEnabled(true);
}

void MainWindow::on_actionWurfweite_triggered()
{
    open_chart_window(throwwidth_chart, &MainWindow::make_throwwidth_chart, ui.actionWurfweite);
}

void MainWindow::closeThrowwidth()
{
    ui.actionWurfweite->setEnabled(true);
}

QDialog *MainWindow::player_chart_window() const
{
    return player_chart;
}

QDialog *MainWindow::throwwidth_chart_window() const
{
    return throwwidth_chart;
}

help_viewer *MainWindow::help_window() const
{
    return m_help;
}

// One help window, in the language the program shows; a second use brings
// it to the front on the index page of the current language.
void MainWindow::on_actionHilfe_triggered()
{
    if (!m_help) {
        m_help = new help_viewer(nullptr);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        connect(this, &MainWindow::main_close_window, m_help.data(), &QWidget::close);
    }
    // The default locale is the system's in the program; tests fix it.
    m_help->show_page(help_viewer::index_page(m_setting->get_language(), QLocale().name()));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

// The addresses are translatable: a translation may point to its own pages.
void MainWindow::on_actionHomepage_triggered()
{
    open_web_page(tr("https://www.corvane.example/"));
}

void MainWindow::on_actionSystenspiel_Download_triggered()
{
    open_web_page(tr("https://www.corvane.example/INDEXD1.HTM?./deutsch/SYSTEMSOURCE.HTM"));
}

void MainWindow::open_web_page(const QString &address)
{
    if (desktop_services::open_url(QUrl(address, QUrl::StrictMode)))
        return;
    message_request request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Corvane Warnung");
    request.text = tr("Die Seite konnte nicht erreicht werden - versuchen Sie es bitte direkt über Ihren "
                      "Browser (%1)!")
                       .arg(address);
    request.minimum_width = 300;
    user_dialogs::current().message(request);
}
