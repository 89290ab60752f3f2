#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <functional>

#include "app/general_setting.h"
#include "coups/determine_history_files_and_date.h"
#include "coups/general_loadfile.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "mainwindow/coup_bookkeeping.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_status.h"
#include "workbench/monitor_row.h"
#include "ui_MainWindow.h"

class QAction;
class QCloseEvent;
class QDialog;
class QLabel;
class QMouseEvent;
class QNetworkAccessManager;
class QNetworkReply;
class QPaintEvent;
class QShowEvent;
class QThread;
class QTimer;
class QTranslator;
class Dialog_Select_Number;
class help_viewer;
class StatusProgressBar;
class dialog_supershort_game_counter;
class editor_window;
class historystorage;
class layout_Window;
class menu_Window;
class number_control;
class player_statistik_widget;
class player_status_widget;
class players_control;
class setting;
class statistic_data;
class system_game;
class system_output;
class systemgame_monitor;
class wheelWidget;
class wheel_number_selection;

// The program's one top-level window and the hub of the program: it creates
// or fetches every long-lived object, moves the statistics store into a
// worker thread, wires the subsystems together and runs the coup cycle.
//
// One class in several files, by concern:
//   mainwindow.cpp              construction, settings, scale, language, shutdown
//   mainwindow_coup_cycle.cpp   start, throw, booking, settlement, close; pause, stop, reset
//   mainwindow_display.cpp      last numbers, player panels, supershort game
//   mainwindow_table_input.cpp  the event filter and the table's input
//   mainwindow_load_history.cpp load files, history, the hot and cold display
//   mainwindow_system_games.cpp the players' system games and protocols,
//                               the system-game dialog
//   mainwindow_editor.cpp       the editor window, its menu entries and
//                               the restarts after its saves
//   mainwindow_menus.cpp        the hold-and-release bracket of menu dialogs,
//                               options, quitting, monitors, chart windows,
//                               help and web pages
//   mainwindow_menu_dialogs.cpp the modal statistic dialogs, one slot each
//   mainwindow_update.cpp       the update check
//
// The statistics store answers each start credit and each payout sent to it
// once; coup_bookkeeping matches the answers to their causes and says when a
// coup closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
    // Starts decoding the pictures the window will most likely show first,
    // on worker threads (the constructor does, unless started before).
    static void read_pictures_ahead();

    // The room the hot and cold charts leave above and below their bars.
    static int axis_margin(int value);
    // What a chart of the hot and cold display shows: most coups leave it as
    // it is, and drawing it again costs a layout and a picture. Unknown after
    // a change of scale or fonts.
    struct cold_hot_view
    {
        bool known = false;
        int bottom = 0;
        int top = 0;
        QStringList labels;
        QList<int> values;
    };

public slots:
    // Construction, settings, scale and language (mainwindow.cpp).
    void initializes_base_parameter();
    void ac_recreate_wheel(QRect wheel_geo, qreal scale_factor);
    void ac_recreate_player_status(QRect table_geo, qreal scale_factor);
    void ac_recreate_player_statistic(QRect table_geo, qreal scale_factor);
    void set_main_window_size(int width, int height);
    void set_game_language(general_setting::setting_language language);
    void set_window_title();

    // The coup cycle (mainwindow_coup_cycle.cpp).
    void enableGameTimer();
    void set_proBar_value();
    void throw_finished();
    void player_score_credit_update(general_player::player_names p_names, qlonglong score, int tronc_value);
    void collect_evaluation_finish(general_player::player_names p_names, qlonglong score);
    void update_player_statistic_table(general_player::player_names player_name);
    void stat_collect_finish(general_player::player_names player);
    void save_zero_back_jeton(general_player::player_names player, jetons::jeton_names sys_jeton_type,
                              int jeton_amount);
    void recreate_prison_jetons(general_player::player_names player);
    void apply_queued_jetons();
    void replay_setting_finished();
    void system_game_play_finished();
    void toggle_pause(bool only_pause);
    void on_actionReset_triggered();

    // Display (mainwindow_display.cpp).
    void player_credit_seeded_update_l(general_player::player_names player);
    void display_player_status();
    void update_dis_player_statistic(general_player::player_names player_name);
    void show_last_numbers();
    void clear_last_numbers();
    void onTimerBlinkLabel();
    void activate_supershort_game(int coups);
    void deactivate_supershort_game();
    void set_mainbar_to_manual();

    // Table input (mainwindow_table_input.cpp).
    void message_set_not_possible(int capital);
    void message_betting_closed();
    void check_jeton(general_setting::setting_jeton_action action, jetons::jeton_names jeton,
                     general_player::player_names player, int count);
    void action_wheel_double_clicked();
    void select_number_by_user_is_triggerd();
    void checkStatusReplay();
    void open_announcement_dialog(bool set, jetons::ext_jeton_names family);

    // Load files, history, hot and cold (mainwindow_load_history.cpp).
    void display_load_file_info(bool activ_file);
    void display_wait_load_file_info();
    void last_number_from_load_file_available();
    void load_history_number(int number, bool update_display);
    void history_set_throw(int number);
    void history_load_complete();
    void update_cold_hot_data();

    // System games (mainwindow_system_games.cpp).
    void dia_system_start(general_player::player_names player);
    void dia_system_stop(general_player::player_names player);
    void dia_output_start(general_player::player_names player);
    void dia_output_stop(general_player::player_names player);
    void set_system_jeton(general_player::player_names player, jetons::jeton_names sys_jeton_type,
                          jetons::ext_jeton_names sys_ext_jeton_type, int jeton_amount);
    void system_status_to_main_thread(general_player::player_names p_name, sys_result_info message_info);
    void sys_message_display(QStringList lines);

    // The editor window (mainwindow_editor.cpp).
    void build_systemfile_menu_entry(QAction *action_item);
    void open_editor(general_player::player_names player, int mode, int index);
    void open_editor_at_error(system_status::sys_error_infos error, general_player::player_names player);
    // After the editor wrote the player's system-game file: the player's
    // game, if it still runs, starts again with the file as written.
    void restart_system_game_from_editor(general_player::player_names player);
    // After the editor wrote the main load file: plays it again from its
    // start when it is the file being played.
    void reload_main_load_file_from_editor(const QString &written_file);

    // The chart windows beside the table (mainwindow_menus.cpp).
    void closeSpielerstatistik();
    void closeThrowwidth();

    // The update check (mainwindow_update.cpp).
    void execute_update_check();
    void httpReady_update_check();
    void open_download_progress_dialog(QString version);

signals:
    void start_throw(int number);
    void set_throw(int number);
    void user_set_jeton_by_mouse(general_setting::setting_jeton_action action, QPoint point);
    void user_player_selection(QPoint point);
    void player_seeded_is_finish();
    void checksReplay();
    void select_load_file(general_loadfile::loadfile_type type);
    void update_statistic_data(number_hit_property hit, bool update_display);
    void update_statistic_throw_wdith_data(int number);
    void update_player_stat_credit(general_player::player_names player, qlonglong credit);
    void hand_change_throw_end();
    void draw_selection_based_on_jeton_type(jetons::jeton_names jeton);
    void select_system_game_file(general_player::player_names player);
    void select_system_output_file(general_player::player_names player);
    void play_system_file(bool play);
    void special_combo_set_by_type(general_setting::setting_jeton_action action, jetons::ext_jeton_names code,
                                   general_player::player_names player, int count);
    void start_progress_bar();
    void manual_start_wheel_throw();
    void stop_progress_bar();
    void setting_language_changend(general_setting::setting_language language);
    void draw_dolly_based_on_jeton_type(int number);
    void select_history_loadfile();
    void statistik_reset_done(bool done);
    void sigShowWindowTile();
    void load_history_files_to_game(QStringList files, QDate from);
    // The credit travels in 64 bits, as the store keeps it.
    void player_score_changend(general_player::player_names player, qlonglong score, qlonglong credit);
    void distribute_status_change_to_monitor();
    void distribute_selected_manual_number(QString number);
    void display_set_on_monitor(general_player::player_names player, int units, QString code, QString name);
    void system_monitor_action(general_player::player_names player, QString action);
    void dialog_to_scale();
    // After the store has recorded the player's result of the coup just
    // settled: a chart reading the store then sees that coup.
    void player_statisic_update(general_player::player_names player);
    void main_close_window();
    void addTroncToStatistic(general_player::player_names player, int tronc);
    void change_throw_direction_handchange();
    void makeUpdateCheck();
    void open_download_dialog(QString version);

private slots:
    void on_actionStart_triggered();
    void on_actionPause_triggered();
    void on_actionStop_triggered();
    void on_actionSuperkurzspiel_triggered(bool checked);
    void on_PB_super_short_play_clicked(bool checked);
    void on_actionLadedatei_triggered();
    void on_actionHistory_laden_triggered();
    void on_PB_clear_jetons_clicked();
    void on_PB_replay_clicked(bool checked);
    void on_actionReplay_triggered();

    // Menus (mainwindow_menus.cpp).
    void on_actionBeenden_triggered();
    void on_actionOptionen_triggered();
    void on_actionSpieler_1_triggered();
    void on_actionSpieler_2_triggered();
    void on_actionSpieler_3_triggered();
    void on_actionSpieler_4_triggered();
    void on_actionHotminimized_triggered();
    void on_actionSpielerstatistik_triggered();
    void on_actionWurfweite_triggered();
    void on_actionHilfe_triggered();
    void on_actionHomepage_triggered();
    void on_actionSystenspiel_Download_triggered();

    // The system-game dialog (mainwindow_system_games.cpp).
    void on_actionSystemspiel_triggered();

    // The modal statistic dialogs (mainwindow_menu_dialogs.cpp), in the
    // order of the table there.
    void on_action_T_Standard_Wie_oft_triggered();
    void on_action_T_Standard_Seit_wann_nicht_triggered();
    void on_action_T_Annoncen_Wie_oft_triggered();
    void on_action_T_Annoncen_Seit_wann_nicht_triggered();
    void on_action_C_Standard_Wie_oft_2_triggered();
    void on_action_C_Standard_Seit_wann_nicht_2_triggered();
    void on_actionKesselverteilung_triggered();
    void on_actionH_ufigkeit_triggered();
    void on_actionFolgezahlen_triggered();
    void on_actionSerien_triggered();
    void on_actionAktuell_triggered();
    void on_actionVerlauf_triggered();
    void on_actionMuster_Serien_triggered();
    void on_actionJahr_triggered();

    // The menu "Dateien" (mainwindow_editor.cpp): the file each entry names.
    void on_action_sys_player1_triggered();
    void on_action_sys_player2_triggered();
    void on_action_sys_player3_triggered();
    void on_action_sys_player4_triggered();
    void on_action_sys_out_player1_triggered();
    void on_action_sys_out_player2_triggered();
    void on_action_sys_out_player3_triggered();
    void on_action_sys_out_player4_triggered();
    void on_actionHauptladedatei_triggered();
    void on_actionFolgeladedatei_1_triggered();
    void on_actionFolgeladedatei_2_triggered();
    void on_actionFolgeladedatei_3_triggered();
    void on_actionFolgeladedatei_4_triggered();
    void on_actionFolgeladedatei_5_triggered();
    void on_actionFolgeladedatei_6_triggered();
    void on_actionFolgeladedatei_7_triggered();
    void on_actionFolgeladedatei_8_triggered();
    void on_actionFileNeu_triggered();
    void on_actionFileOeffnen_triggered();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Runs a menu dialog modally; tests look into the dialog instead.
    virtual int run_modal(QDialog *dialog);
    // Every dialog of the window runs through here.
    int run_on_top(QDialog *dialog);

    // For tests and the benchmark, which drive the window from outside.
    statistic_data *statistics_store() const { return m_statistics; }
    QThread *statistics_thread() const { return stat_thread; }
    StatusProgressBar *betting_bar() const { return m_bar; }
    wheelWidget *wheel_view() const { return m_wheel; }
    player_status_widget *status_panel() const { return m_status_panel; }
    player_statistik_widget *statistic_panel() const { return m_statistic_panel; }
    systemgame_monitor *monitor(int player) const;
    dialog_supershort_game_counter *supershort_dialog() const;
    system_game *player_system_game(general_player::player_names player) const;
    system_output *player_system_output(general_player::player_names player) const;
    const coup_bookkeeping &coup_state() const { return m_coup; }

    // The player's system game, created and wired on first use (the start
    // of a system game loads and starts it).
    system_game *create_system_game(general_player::player_names player);
    // Reads, checks and starts the player's system file in the game; the
    // record of the start. Tests answer for the engine here.
    virtual sys_result_info load_and_start(system_game *game, general_player::player_names player);


    // The chart windows beside the table, made for the store and the scale
    // with their own wiring: player_statisic_update to their update slot
    // and their chart_statistic_dialog_close() to closeSpielerstatistik or
    // closeThrowwidth. Tests make windows of their own; null opens none.
    virtual QDialog *make_player_chart(statistic_data *store, double scale);
    virtual QDialog *make_throwwidth_chart(statistic_data *store, double scale);
    QDialog *player_chart_window() const;
    QDialog *throwwidth_chart_window() const;
    help_viewer *help_window() const;
    editor_window *editor_window_opened() const;

private:
    struct queued_jeton
    {
        general_player::player_names player;
        jetons::jeton_names jeton;
        int amount;
    };

    // Construction (mainwindow.cpp).
    void create_statistics_store();
    void connect_monitors();
    void create_monitors() const;
    // What the monitors receive, for all four in player order; they are
    // made on first use (see connect_monitors).
    void monitors_show_status();
    void monitors_scale();
    void monitors_show_manual_number(const QString &number);
    void monitors_throw_started(int number);
    void create_table_scaler();
    void apply_scale_factor();
    void take_over_start_capital();
    void send_start_credits();
    // Empties the store after everything sent to it before, and returns when it is empty.
    void reset_statistics_store();
    void tell_about_settings_file();
    void tell_about_line_without_numbers(const QString &file, int line);
    void tell_about_unreadable_load_file(const QString &file, const QString &reason);
    void tell_about_too_many_entries(const QString &file, qint64 size, int limit);
    QTranslator *install_translation(const QString &file);
    void disable_actions_without_handler();
    void disable_game_controls();
    void enable_game_controls();
    void reopen_player_chart();

    // Coup cycle (mainwindow_coup_cycle.cpp).
    void take_store_answer(general_player::player_names player);
    // A monitor's question opens (open) or is answered.
    void monitor_question(bool open);
    void close_coup();
    void abandon_coup();
    void reset_game_values(bool enable_history);
    int next_thrown_number();

    // Table input (mainwindow_table_input.cpp).
    bool all_players_ready() const;
    QPoint table_point(const QMouseEvent *event) const;
    bool table_pressed(const QMouseEvent *event);
    bool file_field_double_clicked(const QString &name);
    void show_start_message();
    void show_selected_number();

    // Display (mainwindow_display.cpp).
    void show_player_statistic(general_player::player_names player);
    void update_clear_jetons_button(general_player::player_names player);
    void show_credit_and_stake(general_player::player_names player);
    void monitor_set(general_player::player_names player, int units, const QString &code, const QString &name);
    void monitor_action(general_player::player_names player, const QString &action);
    void monitor_row(general_player::player_names player, const systemgame_monitor_row &row);
    void show_held_bets();
    void open_supershort_dialog();
    void show_supershort_state();

    // Load files, history, hot and cold (mainwindow_load_history.cpp).
    void load_file_modus_ended();
    void load_history_at_startup();
    void init_cold_hot_view();
    void reset_cold_hot_charts();

    // System games (mainwindow_system_games.cpp).
    void stop_all_system_games();
    void end_system_game(general_player::player_names player);
    void release_system_game(general_player::player_names player);
    void start_pending_system_games();
    void show_system_game_error(general_player::player_names player, sys_result_info info);
    void show_output_failure(int player, const QString &text);

    // Menu dialogs (mainwindow_menus.cpp). A running game is held while the
    // dialog is open; a paused one stays paused.
    int run_held(QDialog *dialog);
    void exec_paused(QDialog *dialog);
    // A counted hold: the first hold pauses a running game, the last release
    // lets it run again, and only when the holds paused it. A pause asked for
    // by anyone else meanwhile stays.
    void hold_game();
    void release_game();

    // The editor window (mainwindow_editor.cpp).
    void open_editor_window(const std::function<editor_window *()> &make);
    void editor_closed(editor_window *window);
    void open_chart_window(QPointer<QDialog> &window, QDialog *(MainWindow::*make)(statistic_data *, double),
                           QAction *action);
    void show_monitor(general_player::player_names player);
    Dialog_Select_Number *select_number_dialog();
    wheel_number_selection *manual_number_dialog();
    void open_web_page(const QString &address);

    Ui_MainWindow ui;
    setting *m_setting = nullptr;
    jetons *m_jetons = nullptr;
    players_control *m_players = nullptr;
    numberStorage *m_number_storage = nullptr;
    number_collection *m_number_collection = nullptr;
    number_control *m_number_control = nullptr;
    historystorage *m_history = nullptr;

    int thrown_number = -1;
    bool thrown_from_load_file = false;   // a load file gave thrown_number
    QVector<queued_jeton> queued_jetons;
    coup_bookkeeping m_coup;

    // Children of the window, rebuilt on every change of scale.
    wheelWidget *m_wheel = nullptr;
    player_statistik_widget *m_statistic_panel = nullptr;
    player_status_widget *m_status_panel = nullptr;
    StatusProgressBar *m_bar = nullptr;

    // Created without parent, on first use; deleted by the destructor.
    mutable systemgame_monitor *m_monitors[general_player::player_count] = {};
    // What the monitors would show had they been made with the window: a
    // scale was applied to the dialogs (the last one not 0.0 sets the button
    // box's height), and each player's system game was (status_active) or
    // was not active when the states were last shown.
    struct monitor_backlog
    {
        bool scaled = false;
        double last_fraction = 0.0;
        bool status_shown = false;
        bool status_active[general_player::player_count] = {};
    };
    monitor_backlog m_monitor_backlog;
    bool m_monitors_wait_for_paint = true;
    // Made on first use: select_number_dialog() and its kin.
    Dialog_Select_Number *m_select_number_dialog = nullptr;
    wheel_number_selection *m_manual_number_dialog = nullptr;
    mutable dialog_supershort_game_counter *m_supershort_dialog = nullptr;
    statistic_data *m_statistics = nullptr;   // lives in stat_thread
    QThread *stat_thread = nullptr;
    layout_Window *m_layout = nullptr;
    menu_Window *m_menu = nullptr;

    bool load_file_end_pending = false;
    numberStorage::load_file_state_type load_file_state;   // taken when the load files end
    int hot_axis_top = 10;
    int hot_axis_bottom = 0;
    int cold_axis_top = 10;
    int cold_axis_bottom = 0;
    // What each chart of the hot and cold display shows (0 hot, 1 cold).
    cold_hot_view m_cold_hot_shown[2];
    QTimer *blink_timer = nullptr;
    int blink_counter = 0;
    QLabel *m_last_numbers_n[10] = {};   // LB_ND_DA_N_1 (oldest) to _10 (newest)
    QLabel *m_last_numbers_r[10] = {};
    bool saved_su_shortthrow = false;
    bool m_supershort_active = false;
    double scale_factor = -1.0;   // applied last; -1 until the settings are first applied

    system_game *system_games[general_player::player_count] = {};
    system_output *system_outputs[general_player::player_count] = {};
    sys_result_info system_results[general_player::player_count];
    // Games taken while a coup was thrown or settled; they start when the
    // next betting opens.
    QVector<general_player::player_names> pending_system_starts;

    QTranslator *translator_de = nullptr;
    QTranslator *translator_en = nullptr;
    QString translation_file_de;
    QString translation_file_en;

    determine_history_files_and_date history_chooser;
    QStringList history_files;
    QDate history_start_date;
    bool m_history_load_running = false;
    bool menu_hover_pending = false;
    // The games asked to play in the coup in progress that have not
    // answered yet; the next betting opens when the last one has.
    QVector<QPointer<QObject>> awaited_system_games;
    // While the system games place a coup's bets, each bet changes its
    // player's credit and stake and adds a row to its monitor: the status
    // panel shows them once a player, and each monitor gets its rows in one
    // step, when the games have played, or before the window paints meanwhile.
    bool m_bets_held = false;
    bool m_credit_pending[general_player::player_count] = {};
    QVector<systemgame_monitor_row> m_monitor_rows[general_player::player_count];

    // Modeless windows without parent; each deletes itself when closed.
    QPointer<QDialog> player_chart;
    QPointer<QDialog> throwwidth_chart;
    QPointer<help_viewer> m_help;

    // While a monitor's question is open the store's answers wait here, in
    // their order (see stat_collect_finish).
    int m_questions_open = 0;
    QVector<general_player::player_names> m_waiting_answers;

    int m_hold_count = 0;
    bool m_hold_paused = false;   // the first hold paused a running game

    // The one editor window opened from here; the window whose hold is
    // still taken (released once, when it closes).
    QPointer<editor_window> editor;
    QPointer<editor_window> m_editor_holding;
    bool m_making_editor = false;   // a window being made reads its file

    bool m_betting_closed_pending = false;   // the box for chips refused after betting closed is on its way

    bool m_update_check_started = false;   // the check runs on the first show only
    bool m_update_check_waits_for_paint = false;   // shown, the check starts after the first paint
    QNetworkAccessManager *m_update_manager = nullptr;
    QPointer<QNetworkReply> m_update_reply;
};

#endif // MAINWINDOW_H
