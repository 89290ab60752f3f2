#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QPointer>

#include "app/general_setting.h"
#include "coups/general_loadfile.h"
#include "data_handling/number_collection.h"
#include "game/general_player.h"
#include "ui_MainWindow.h"

class QDialog;
class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTranslator;
class number_control;
class numberStorage;
class players_control;
class setting;
class statistic_data;

// The program's one top-level window and the hub that creates the engine
// objects, loads the settings and wires the subsystems together.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

public slots:
    void initializes_base_parameter();
    void set_window_title();
    void set_game_language(general_setting::setting_language language);
    void toggle_pause(bool only_pause);
    void display_load_file_info(bool activ_file);
    void display_wait_load_file_info();
    void load_history_number(int number, bool update_display);
    void history_set_throw(int number);
    void on_actionReset_triggered();
    // The update check (mainwindow_update.cpp).
    void execute_update_check();
    void httpReady_update_check();
    void open_download_progress_dialog(QString version);

signals:
    void set_throw(int number);
    void select_load_file(general_loadfile::loadfile_type type);
    void update_statistic_data(number_hit_property hit, bool last);
    void update_statistic_throw_wdith_data(int number);
    void update_player_stat_credit(general_player::player_names player, qlonglong credit);
    void setting_language_changend(general_setting::setting_language language);
    void select_history_loadfile();
    void statistik_reset_done(bool done);
    void dialog_to_scale();
    void sigShowWindowTile();
    void makeUpdateCheck();
    void open_download_dialog(QString version);

private slots:
    void on_actionBeenden_triggered();
    void on_actionOptionen_triggered();
    void on_actionAktuell_triggered();
    void on_actionJahr_triggered();
    void on_actionLadedatei_triggered();
    void on_actionHistory_laden_triggered();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Runs a menu dialog modally; tests look into the dialog instead.
    virtual int run_modal(QDialog *dialog);
    statistic_data *statistics_store() const { return m_statistics; }

private:
    void create_statistics_store();
    void reset_game_values(bool enable_history);
    void disable_actions_without_handler();
    void exec_paused(QDialog *dialog);
    bool hold_game();
    void release_game(bool paused_here);
    void take_over_start_capital();
    void tell_about_settings_file();
    QTranslator *install_translation(const QString &file);

    Ui_MainWindow ui;
    setting *m_setting = nullptr;
    number_collection *m_number_collection = nullptr;
    number_control *m_number_control = nullptr;
    numberStorage *m_number_storage = nullptr;
    players_control *m_players = nullptr;
    statistic_data *m_statistics = nullptr;   // lives in stat_thread
    QThread *stat_thread = nullptr;
    double m_applied_scale = -1.0;   // scale fraction applied last; -1 before the first application
    QTranslator *translator_de = nullptr;
    QTranslator *translator_en = nullptr;
    QString translation_file_de;
    QString translation_file_en;
    bool m_update_check_started = false;   // the check runs on the first show only
    QNetworkAccessManager *m_update_manager = nullptr;
    QPointer<QNetworkReply> m_update_reply;
};

#endif // MAINWINDOW_H
