// The main window's construction, the application of the settings, the
// rebuilding of the table view on a change of scale or language, and shutdown.
#include "mainwindow/mainwindow.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QEvent>
#include <QLocale>
#include <QMenuBar>
#include <QMetaObject>
#include <QProxyStyle>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include "app/dialog_layout_control.h"
#include "app/setting.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "game/number_control.h"
#include "game/players_control.h"
#include "mainwindow/dialog_select_number.h"
#include "mainwindow/dialog_supershort_game_counter.h"
#include "mainwindow/help_viewer.h"
#include "mainwindow/layout_window.h"
#include "mainwindow/picture_painting.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/scaled_table_picture.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/text_painting.h"
#include "mainwindow/wheel_number_selection.h"
#include "mainwindow/wheel_widget.h"
#include "platform/clock.h"
#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"
#include "systemgame/system_pattern.h"
#include "workbench/menu_window.h"
#include "workbench/systemgame_monitor.h"

namespace {

// Where the betting time bar lies below the table, under the menu bar.
constexpr QRect bar_place{950, 762, 511, 31};

// The main window lays out its central widget anew whenever a chip on the
// table is shown or hidden, and under a style with widget animations each
// layout made a geometry animation for it (the docking animation, which a
// window without docks never shows). The table's layout does not move, so
// the central widget is placed at once; it looks as the style draws it.
class central_widget_style : public QProxyStyle
{
public:
    explicit central_widget_style(QObject *owner)
    {
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Types that travel through queued connections.
    qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
    qRegisterMetaType<jetons::ext_jeton_names>("jetons::ext_jeton_names");
    qRegisterMetaType<general_player::player_names>("general_player::player_names");
    qRegisterMetaType<general_setting::setting_jeton_action>("general_setting::setting_jeton_action");
    qRegisterMetaType<number_hit_property>("number_hit_property");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    register_system_game_metatypes();

    m_setting = Singleton<setting>::instance();
    read_pictures_ahead();
    // The settings, read below, name the table picture shown; the form's and
    // the scaler's first are replaced before the window shows.
    QStringList table_pictures;
    for (const int form : {table_geometry::french_table, table_geometry::american_table}) {
        for (const bool english : {false, true})
            table_pictures.append(QLatin1String(table_geometry::table_picture(form, english)));
    }
    auto replaced_table_pictures = std::make_unique<pictures_left_unread>(table_pictures);
    // The form reads this picture as QPixmap(path) does, and finds it read.
    read_picture(QLatin1String(layout_Window::hot_cold_picture));
    ui.setupUi(this);
    // The monitors stay open beside the table for the whole game: the game's
    // keys (F2 Start, F5 the system games ...) work while one of them is
    // active too. A modal dialog still blocks them.
    for (QAction *action : findChildren<QAction *>()) {
        if (!action->shortcut().isEmpty())
            action->setShortcutContext(Qt::ApplicationShortcut);
    }
    statusBar()->setSizeGripEnabled(false);
    ui.centralWidget->setStyle(new central_widget_style(this));
    // The table picture is opaque and exactly as large as its label at every
    // scale: what lies beneath it need not be painted when a chip or a label
    // on the table changes.
    ui.LA_Table->setAttribute(Qt::WA_OpaquePaintEvent);
    new opaque_picture_label_painter(ui.LA_Table);
    qApp->installEventFilter(this);
    QList<QLabel *> last_numbers;
    for (int i = 0; i < 10; ++i) {
        m_last_numbers_n[i] = findChild<QLabel *>(QStringLiteral("LB_ND_DA_N_%1").arg(i + 1));
        m_last_numbers_r[i] = findChild<QLabel *>(QStringLiteral("LB_ND_DA_R_%1").arg(i + 1));
        use_kept_text_layouts(m_last_numbers_n[i]);
        use_kept_text_layouts(m_last_numbers_r[i]);
        last_numbers << m_last_numbers_n[i] << m_last_numbers_r[i];
    }
    new labels_on_picture(ui.LA_Table, last_numbers);

    // The title on the first show and the update check (mainwindow_update.cpp).
    connect(this, &MainWindow::sigShowWindowTile, this, &MainWindow::set_window_title);
    connect(this, &MainWindow::makeUpdateCheck, this, &MainWindow::execute_update_check);
    connect(this, &MainWindow::open_download_dialog, this, &MainWindow::open_download_progress_dialog);

    // The number dialogs are made when first opened (select_number_dialog,
    // manual_number_dialog, supershort_dialog): each takes the scale fraction
    // then, and building them here cost 10-15 ms of the start-up. The
    // instances they read come into being here, in the order they always did.
    Singleton<jetons>::instance();
    Singleton<players_control>::instance();
    Singleton<numberStorage>::instance();

    // The bar emits under its state lock: its two requests are queued.
    m_bar = new StatusProgressBar(this);
    m_bar->setGeometry(bar_place.translated(0, qMax(ui.menuBar->height(), ui.menuBar->minimumHeight())));
    m_bar->set_range(0, 1000, 75, 95);
    connect(m_bar, &StatusProgressBar::start_wheel_throw, this, &MainWindow::set_proBar_value, Qt::QueuedConnection);
    connect(this, &MainWindow::manual_start_wheel_throw, m_bar, &StatusProgressBar::start_wheel_throw_by_hand);
    connect(this, &MainWindow::start_progress_bar, m_bar, &StatusProgressBar::start_status_bar);
    connect(this, &MainWindow::stop_progress_bar, m_bar, &StatusProgressBar::stop_status_bar);
    connect(m_bar, &StatusProgressBar::deactivate_supershortgame, this, &MainWindow::deactivate_supershort_game,
            Qt::QueuedConnection);

    m_jetons = Singleton<jetons>::instance();
    Singleton<system_pattern>::instance();
    m_history = Singleton<historystorage>::instance();
    m_players = Singleton<players_control>::instance();
    // Direct: the status panel shows a new credit before set_jeton returns.
    connect(m_players, &players_control::player_credit_seeded_update, this, &MainWindow::player_credit_seeded_update_l,
            Qt::DirectConnection);
    connect(m_players, &players_control::player_changed, this, &MainWindow::display_player_status);
    connect(this, &MainWindow::user_player_selection, m_players, &players_control::player_selection);
    connect(m_players, &players_control::player_score_changend, this, &MainWindow::player_score_credit_update);
    connect(this, &MainWindow::player_seeded_is_finish, m_players, &players_control::players_finished_with_set);
    connect(this, &MainWindow::checksReplay, m_players, &players_control::checksReplay);
    connect(m_players, &players_control::replay_setting_finish, this, &MainWindow::replay_setting_finished);
    connect(m_players, &players_control::save_zero_back_jeton, this, &MainWindow::save_zero_back_jeton);
    connect(m_players, &players_control::recreate_prison_jetons, this, &MainWindow::recreate_prison_jetons);
    connect(m_players, &players_control::set_not_possible_betting_closed, this, &MainWindow::message_betting_closed);
    m_players->init();
    connect(m_players, &players_control::change_play_statistic_view, this, &MainWindow::update_dis_player_statistic);

    m_number_storage = Singleton<numberStorage>::instance();
    connect(m_number_storage, &numberStorage::last_number_from_file_loaded, this,
            &MainWindow::last_number_from_load_file_available);
    connect(m_number_storage, &numberStorage::next_load_file_is_loaded, this, &MainWindow::display_load_file_info);
    connect(m_number_storage, &numberStorage::load_file_line_without_numbers, this,
            &MainWindow::tell_about_line_without_numbers);
    connect(m_number_storage, &numberStorage::load_file_unreadable, this,
            &MainWindow::tell_about_unreadable_load_file);
    connect(m_number_storage, &numberStorage::load_file_too_many_entries, this,
            &MainWindow::tell_about_too_many_entries);
    m_number_storage->reset_load_file_state();

    m_number_collection = Singleton<number_collection>::instance();
    m_number_control = Singleton<number_control>::instance();
    connect(this, &MainWindow::special_combo_set_by_type, m_number_control,
            &number_control::set_remove_ext_jeton_via_ext_jeton_name);
    connect(m_number_control, &number_control::set_not_possible_to_less_credit, this,
            &MainWindow::message_set_not_possible);

    create_statistics_store();

    connect(this, &MainWindow::user_set_jeton_by_mouse, m_number_control,
            &number_control::set_remove_jeton_via_table_point);
    connect(m_number_control, &number_control::jeton_type_on_pos, this, &MainWindow::check_jeton);
    connect(this, &MainWindow::setting_language_changend, this, &MainWindow::set_game_language);

    connect_monitors();
    connect(m_setting, &setting::ini_parameter_changend, this, &MainWindow::initializes_base_parameter);
    create_table_scaler();
    replaced_table_pictures.reset();
    m_menu = new menu_Window(this, &ui);

    // Applying the settings builds the wheel view and both panels.
    m_setting->load_ini();
    tell_about_settings_file();
    m_history->append_recovered_runs();

    // Each hand-change marker is booked at once, inside the throw.
    connect(this, &MainWindow::hand_change_throw_end, this, &MainWindow::throw_finished);
    ui.LB_selected_number->hide();

    blink_timer = new QTimer(this);
    blink_timer->setObjectName(QStringLiteral("last_number_blink_timer"));
    blink_timer->setInterval(200);
    connect(blink_timer, &QTimer::timeout, this, &MainWindow::onTimerBlinkLabel);
    init_cold_hot_view();

    connect(m_history, &historystorage::load_hist_number, this, &MainWindow::load_history_number);
    connect(m_history, &historystorage::history_set_throw, this, &MainWindow::history_set_throw);
    connect(this, &MainWindow::load_history_files_to_game, m_history, &historystorage::load_History_to_game);
    connect(m_history, &historystorage::dis_history_stat_counter, m_statistics,
            &statistic_data::store_history_coup_count);
    // The statistics count a replay in blocks, not one queued call an entry.
    connect(m_history, &historystorage::load_hist_block, m_statistics, &statistic_data::addHistoryBlockToStat);

    for (QLabel *label : {ui.LB_sel_label, ui.LB_hit_label, ui.LB_to_less_coup1, ui.LB_to_less_coup2})
        label->hide();
    connect(ui.menuBar, &QMenuBar::hovered, this, &MainWindow::build_systemfile_menu_entry);
    menu_hover_pending = true;

    // The game starts stopped: only Start opens it.
    ui.actionSuperkurzspiel->setEnabled(false);
    disable_actions_without_handler();

    if (m_setting->get_use_history_throws_startup()) {
        disable_game_controls();
        m_bar->set_history_load(true);
        m_history_load_running = true;
        connect(m_statistics, &statistic_data::info_if_history_load_is_finish, this,
                &MainWindow::history_load_complete);
        connect(m_history, &historystorage::info_if_history_load_is_finish, this,
                &MainWindow::history_load_complete);
        // After the constructor: the window comes up first, with its
        // controls disabled and the bar saying that history is loading.
        QTimer::singleShot(0, this, &MainWindow::load_history_at_startup);
    }

    // The entries of the menu "Dateien" name the files of the settings from
    // the start, not only after the first hover.
    m_menu->update_system_file_actions();
    drop_pictures_read_ahead();
}

// The table and wheel pictures the settings will most likely name (those of
// the defaults and the system's language) are decoded on worker threads while
// the window is built: 30-50 ms of the start-up. A guess that misses costs a
// worker's time only. So are the panels' boards (the statistic panel's of the
// first player) and the hot and cold display's frame. The program starts
// them before it shows the splash.
void MainWindow::read_pictures_ahead()
{
    const setting *settings = Singleton<setting>::instance();
    const int likely_form = settings->get_table_form();
    read_picture_ahead(QLatin1String(table_geometry::table_picture(
        likely_form, !general_setting::shows_german(settings->get_language(), QLocale().name()))));
    read_picture_ahead(wheelWidget::wheel_picture(likely_form));
    read_picture_ahead(QLatin1String(player_panel_layout::status_picture));
    read_picture_ahead(player_panel_layout::statistic_picture(general_player::SP1));
    read_picture_ahead(QLatin1String(layout_Window::hot_cold_picture));
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // Windows still open when the window goes without being closed; the
    // charts read the store, which goes below.
    delete m_help;
    delete player_chart;
    delete throwwidth_chart;
    stop_all_system_games();
    m_history->save_run_at_exit();
    m_setting->save_ini();
    m_setting->tell_if_save_failed();

    // Calls still queued for the store are dropped: the program ends, and
    // counting a backlog would only delay it. The thread ends after the call
    // it is in; the process-wide instances it reads outlive it.
    stat_thread->quit();
    QCoreApplication::removePostedEvents(m_statistics);
    stat_thread->wait();
    delete m_statistics;
    delete stat_thread;

    // The games and protocols stopped above were handed to deleteLater,
    // which no event loop will run any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        delete system_games[p];
        delete system_outputs[p];
    }
    for (systemgame_monitor *monitor : m_monitors)
        delete monitor;
    delete m_select_number_dialog;
    delete m_manual_number_dialog;
    delete m_supershort_dialog;
    delete m_layout;
    delete m_menu;
}

// The statistics store counts in a thread of its own; everything that
// changes it arrives queued, in the order it was sent, and so do its answers.
void MainWindow::create_statistics_store()
{
    m_statistics = new statistic_data;
    stat_thread = new QThread;
    stat_thread->setObjectName(QStringLiteral("statistics"));
    m_statistics->moveToThread(stat_thread);
    connect(stat_thread, &QThread::started, m_statistics, &statistic_data::start);
    connect(m_statistics, &statistic_data::statistic_update_done, this, &MainWindow::update_cold_hot_data);
    stat_thread->start();
    connect(this, &MainWindow::update_statistic_data, m_statistics, &statistic_data::addtoStat);
    connect(this, &MainWindow::update_statistic_throw_wdith_data, m_statistics,
            &statistic_data::addThrowforThrowwidth);
    connect(this, &MainWindow::update_player_stat_credit, m_statistics, &statistic_data::addStartCreditToPlayerStat);
    connect(m_players, &players_control::players_seeded_to_storage, m_statistics,
            &statistic_data::addSeededToPlayerStat);
    connect(this, &MainWindow::player_score_changend, m_statistics, &statistic_data::addScoreToPlayerStat);
    connect(this, &MainWindow::addTroncToStatistic, m_statistics, &statistic_data::addTroncToPlayerStat);
    // One receiver for the answers: the panel and protocol line of an answer
    // come before its count (take_store_answer does both in that order;
    // stat_collect_finish holds an answer while a monitor's question is open).
    connect(m_statistics, &statistic_data::player_statistic_updated, this, &MainWindow::stat_collect_finish);
}

// The sets and actions reach the monitor of their player through
// monitor_set and monitor_action. The four monitors cost a seventh of the
// work before the window's first paint (their forms, and the icon theme's
// first lookup for their buttons) and are hidden until asked for, so they
// are made on first use, or once the window has painted. What they receive is connected here,
// where each monitor's own connections were made when they were built with
// the window: a fast throw reaches them before the wheel view, as before.
// What a monitor not yet made would have shown is kept (m_monitor_backlog).
void MainWindow::connect_monitors()
{
    connect(this, &MainWindow::display_set_on_monitor, this, &MainWindow::monitor_set);
    connect(this, &MainWindow::system_monitor_action, this, &MainWindow::monitor_action);
    connect(this, &MainWindow::distribute_status_change_to_monitor, this, &MainWindow::monitors_show_status);
    connect(this, &MainWindow::distribute_selected_manual_number, this, &MainWindow::monitors_show_manual_number);
    connect(this, &MainWindow::start_throw, this, &MainWindow::monitors_throw_started);
    connect(this, &MainWindow::dialog_to_scale, this, &MainWindow::monitors_scale);
}

void MainWindow::create_monitors() const
{
    if (m_monitors[general_player::SP1])
        return;
    auto *self = const_cast<MainWindow *>(this);
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        auto *monitor = new systemgame_monitor(general_player::player_names(p), nullptr);
        m_monitors[p] = monitor;
        connect(monitor, &systemgame_monitor::select_number_by_user_trigger, self,
                &MainWindow::select_number_by_user_is_triggerd);
        connect(monitor, &systemgame_monitor::doubleMouseEventTriggerd, self, &MainWindow::action_wheel_double_clicked);
        connect(monitor, &systemgame_monitor::set_mainbar_to_manual, self, &MainWindow::set_mainbar_to_manual);
        connect(monitor, &systemgame_monitor::asking, self, &MainWindow::monitor_question);
        // It is made at the scale now applied; the rest of a scale's
        // application, and the states as last shown.
        if (m_monitor_backlog.last_fraction != 0.0)
            monitor->scale_button_box(m_monitor_backlog.last_fraction);
        if (m_monitor_backlog.scaled)
            monitor->apply_window_scale();
        if (m_monitor_backlog.status_shown)
            monitor->show_status(m_monitor_backlog.status_active[p]);
    }
}

void MainWindow::monitors_show_status()
{
    if (!m_monitors[general_player::SP1]) {
        m_monitor_backlog.status_shown = true;
        for (int p = general_player::SP1; p <= general_player::SP4; ++p)
            m_monitor_backlog.status_active[p] = systemgame_monitor::system_game_active(general_player::player_names(p));
        return;
    }
    for (systemgame_monitor *monitor : m_monitors)
        monitor->updatePlayerStatus();
}

void MainWindow::monitors_scale()
{
    if (!m_monitors[general_player::SP1]) {
        // A monitor shows the states before it applies the scale.
        monitors_show_status();
        m_monitor_backlog.scaled = true;
        if (dialog_layout_control::scale_factor != 0.0)
            m_monitor_backlog.last_fraction = dialog_layout_control::scale_factor;
        return;
    }
    for (systemgame_monitor *monitor : m_monitors)
        monitor->modify_window_based_on_scale();
}

void MainWindow::monitors_show_manual_number(const QString &number)
{
    create_monitors();
    for (systemgame_monitor *monitor : m_monitors)
        monitor->display_selected_manual_number(number);
}

void MainWindow::monitors_throw_started(int number)
{
    create_monitors();
    for (systemgame_monitor *monitor : m_monitors)
        monitor->wheel_direct_started(number);
}

void MainWindow::create_table_scaler()
{
    m_layout = new layout_Window(this, &ui, m_bar);
    connect(m_layout, &layout_Window::recreate_wheel, this, &MainWindow::ac_recreate_wheel);
    connect(m_layout, &layout_Window::recreate_player_status_table, this, &MainWindow::ac_recreate_player_status);
    connect(m_layout, &layout_Window::recreate_player_statistik_table, this,
            &MainWindow::ac_recreate_player_statistic);
    connect(m_layout, &layout_Window::set_main_window_size, this, &MainWindow::set_main_window_size);
    connect(this, &MainWindow::draw_selection_based_on_jeton_type, m_layout,
            &layout_Window::draw_selection_based_on_jeton_type);
    connect(this, &MainWindow::draw_dolly_based_on_jeton_type, m_layout,
            &layout_Window::draw_dolly_based_on_jeton_type);
    connect(m_number_control, &number_control::draw_selection_for_special_jetons, m_layout,
            &layout_Window::draw_selection_for_special_jetons);
}

Dialog_Select_Number *MainWindow::select_number_dialog()
{
    if (!m_select_number_dialog) {
        m_select_number_dialog = new Dialog_Select_Number(nullptr);
        connect(this, &MainWindow::dialog_to_scale, m_select_number_dialog,
                &Dialog_Select_Number::modify_window_based_on_scale);
        connect(m_select_number_dialog, &Dialog_Select_Number::special_combo_set_by_type, m_number_control,
                &number_control::set_remove_ext_jeton_via_ext_jeton_name);
    }
    return m_select_number_dialog;
}

// It gets its scale when opened.
wheel_number_selection *MainWindow::manual_number_dialog()
{
    if (!m_manual_number_dialog)
        m_manual_number_dialog = new wheel_number_selection(nullptr);
    return m_manual_number_dialog;
}

dialog_supershort_game_counter *MainWindow::supershort_dialog() const
{
    if (!m_supershort_dialog) {
        m_supershort_dialog = new dialog_supershort_game_counter(nullptr);
        connect(m_supershort_dialog, &dialog_supershort_game_counter::dia_activate_supershort_game, this,
                &MainWindow::activate_supershort_game);
        connect(m_supershort_dialog, &dialog_supershort_game_counter::dia_deactivate_supershort_game, this,
                &MainWindow::deactivate_supershort_game);
        connect(this, &MainWindow::dialog_to_scale, m_supershort_dialog,
                &dialog_supershort_game_counter::modify_window_based_on_scale);
    }
    return m_supershort_dialog;
}

systemgame_monitor *MainWindow::monitor(int player) const
{
    if (!general_player::is_player(player))
        return nullptr;
    create_monitors();
    return m_monitors[player];
}

// At construction and whenever the options are accepted.
void MainWindow::initializes_base_parameter()
{
    emit setting_language_changend(m_setting->get_language());

    const double f = m_setting->get_scr_res_scale();
    if (f != scale_factor) {
        scale_factor = f;
        dialog_layout_control::set_scale_factor(f);
        apply_scale_factor();
        emit dialog_to_scale();
        reopen_player_chart();
    }

    m_number_collection->set_table_form(m_setting->get_table_form());
    Singleton<system_pattern>::instance()->set_table_patterns();

    const int betting_time = m_setting->get_balkenzeit();
    m_bar->set_duration(betting_time != 0 ? betting_time / 1000 : 0);
    m_bar->set_single_color(m_setting->get_single_color_timebar());

    take_over_start_capital();
    send_start_credits();

    ui.CB_desktop_SC->setChecked(m_setting->get_wheel_disabled());
    ui.CB_desktop_SSC->setChecked(m_setting->get_su_shortthrow_activ());
}

// A player with no credit gets the start capital at once; one whose credit
// differs is asked first. A new capital starts the statistics afresh.
void MainWindow::take_over_start_capital()
{
    const qint64 start = m_setting->get_setzart() == 1
                             ? qint64(m_setting->get_start_jetons()) * m_setting->get_setzart_real_size()
                             : qint64(m_setting->get_start_jetons());
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        const qint64 credit = m_players->get_player_credit(player);
        bool take = credit == 0;
        if (credit != 0 && credit != start) {
            const QString text = tr("Soll das Startkaptital für ") + QStringLiteral("Player ") + QString::number(p + 1)
                                 + tr(" übernommen werden?");
            take = user_dialogs::ask(nullptr, QString(), text) == QMessageBox::Yes;
        }
        if (take) {
            reset_statistics_store();
            m_players->set_player_credit(player, start);
        }
        player_credit_seeded_update_l(player);
    }
}

// Every start credit is answered by the store; the answer counts nothing.
// The chips on the table play in the next coup, whose stake the store
// books against the start: their money, already taken from the credit,
// belongs to the start capital (a reset while chips lie on the table).
void MainWindow::send_start_credits()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        m_coup.start_credit_sent(player);
        emit update_player_stat_credit(player, m_players->get_player_credit(player)
                                                   + m_players->get_player_seeded(player));
    }
}

// A direct call from here could overtake what was sent to the store before
// it (stakes, payouts and coups still queued), leaving stale coups in the
// emptied store and stakes without their payouts. Queued behind them and
// waited for, the reset is still done when this returns.
void MainWindow::reset_statistics_store()
{
    if (m_statistics->thread() == QThread::currentThread() || !stat_thread->isRunning())
        m_statistics->resetStatisticStorage();
    else
        QMetaObject::invokeMethod(m_statistics, &statistic_data::resetStatisticStorage,
                                  Qt::BlockingQueuedConnection);
    for (system_output *output : system_outputs) {
        if (output)
            output->store_reset();
    }
}

void MainWindow::apply_scale_factor()
{
    if (scale_factor < 0)
        return;
    m_players->set_scale_factor(scale_factor);
    m_layout->set_scale_factor(scale_factor);
    m_number_control->set_scale_factor(scale_factor);
    m_number_collection->set_scale_factor(scale_factor);
    if (scale_factor == 0.0)
        m_layout->reset_layout();
    else
        m_layout->modify_layout_based_on_scale();
    // The check boxes keep their place while the table shrinks: at a scale
    // the hot and cold display moves over them, and they must stay clickable.
    ui.CB_desktop_SC->raise();
    ui.CB_desktop_SSC->raise();
    init_cold_hot_view();
}

void MainWindow::ac_recreate_wheel(QRect wheel_geo, qreal scale)
{
    delete m_wheel;
    const int table_form = m_setting->get_table_form();
    // The view reads the pockets of this table form.
    m_number_collection->set_table_form(table_form);
    m_wheel = new wheelWidget(this, scale, table_form);
    m_wheel->setObjectName(QStringLiteral("GV_Wheel"));
    connect(this, &MainWindow::start_throw, m_wheel, &wheelWidget::start_throw);
    connect(this, &MainWindow::set_throw, m_wheel, &wheelWidget::set_throw);
    connect(this, &MainWindow::change_throw_direction_handchange, m_wheel,
            &wheelWidget::change_throw_direction_handchange);
    connect(m_wheel, &wheelWidget::throw_finished, this, &MainWindow::throw_finished);
    connect(m_wheel, &wheelWidget::doubleMouseEventTriggerd, this, &MainWindow::action_wheel_double_clicked);
    connect(m_wheel, &wheelWidget::select_number_by_user_trigger, this,
            &MainWindow::select_number_by_user_is_triggerd);
    m_wheel->setGeometry(wheel_geo);
    m_wheel->setBackgroundBrush(QColor(0, 128, 0));
    m_wheel->setFrameShape(QFrame::NoFrame);
    m_wheel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wheel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wheel->show();

    // The ball lies on the newest number of the permanence; a hand change
    // is no pocket. With none, on today's day of the month.
    int ball = corvane_clock::today().day();
    for (const int number : m_number_storage->get_numbers()) {
        if (number != numberStorage::hand_change) {
            ball = number;
            break;
        }
    }
    m_wheel->set_throw(ball);
}

void MainWindow::ac_recreate_player_status(QRect table_geo, qreal scale)
{
    delete m_status_panel;
    m_status_panel = new player_status_widget(this, scale);
    m_status_panel->setObjectName(QStringLiteral("WD_SpTable"));
    m_status_panel->setGeometry(table_geo);
    m_status_panel->show();
    m_status_panel->connect_status_buttons();
    connect(m_status_panel, &player_status_widget::count_finished, this, &MainWindow::collect_evaluation_finish);
    connect(m_status_panel, &player_status_widget::addCredit_to_player, m_players,
            &players_control::player_add_score_to_credit);
    connect(m_status_panel, &player_status_widget::checkStatusReplay, this, &MainWindow::checkStatusReplay);
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        player_credit_seeded_update_l(general_player::player_names(p));
}

// The panel lies under the check boxes CB_desktop_SC and CB_desktop_SSC of
// its header row: in the central widget right above the table picture, so
// that it covers the table and every other widget of the table lies on it.
void MainWindow::ac_recreate_player_statistic(QRect table_geo, qreal scale)
{
    delete m_statistic_panel;
    m_statistic_panel = new player_statistik_widget(ui.centralWidget, scale);
    m_statistic_panel->setObjectName(QStringLiteral("WD_statistic"));
    m_statistic_panel->setGeometry(table_geo.translated(0, -m_layout->menu_bar_offset()));
    m_statistic_panel->show();
    general_player::player_names player = m_players->get_current_player();
    if (!general_player::is_player(player))
        player = general_player::SP1;
    m_statistic_panel->set_player_values(player, m_statistics->get_player_statistic(player),
                                         m_statistics->get_coup_count());
    m_statistic_panel->set_current_player(player);
    connect(m_statistics, &statistic_data::cup_counter_update, m_statistic_panel,
            &player_statistik_widget::update_cup_counter);
    m_statistic_panel->lower();
    ui.LA_Table->lower();
}

void MainWindow::set_main_window_size(int width, int height)
{
    setFixedSize(width, height);
}

void MainWindow::set_window_title()
{
    setWindowTitle(QStringLiteral("Corvane"));
}

// Installs the translation of the language; the stored setting is left alone
// (the options dialog previews languages through here). The view is then
// rebuilt, so that its painted texts follow.
void MainWindow::set_game_language(general_setting::setting_language language)
{
    delete translator_de;
    translator_de = nullptr;
    delete translator_en;
    translator_en = nullptr;

    // The default locale is the system's in the program; tests fix it.
    const bool known = language == general_setting::LANG_AUTO || language == general_setting::LANG_DEUTSCH
                       || language == general_setting::LANG_ENGLISCH;
    const bool german = general_setting::shows_german(language, QLocale().name());

    // The dialogs' dates in the language shown, in the system's own forms
    // where the system speaks it; set before the translation goes in, whose
    // change the open dialogs follow.
    const QLocale::Language shown = known && !german ? QLocale::English : QLocale::German;
    dialog_layout_control::set_interface_locale(QLocale().language() == shown ? QLocale() : QLocale(shown));

    if (known) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
        if (german) {
            translation_file_de = folder + QStringLiteral("qtbase_de.qm");
            translator_de = install_translation(translation_file_de);
        } else {
            translation_file_en = folder + QStringLiteral("trans_en.qm");
            translator_en = install_translation(translation_file_en);
        }
    }
    if (m_layout)
        m_layout->set_english(known && !german);
    // An open help window stays on its page, in the language now shown
    // (an unknown language leaves the German texts).
    if (m_help)
        m_help->show_language(
            help_viewer::index_page(known ? language : general_setting::LANG_DEUTSCH, QLocale().name()));
    apply_scale_factor();
}

// A file that does not load leaves the interface in its German source texts.
QTranslator *MainWindow::install_translation(const QString &file)
{
    auto *translator = new QTranslator(this);
    if (!translator->load(file)) {
        qDebug() << "translation not loaded:" << file;
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form gives the labels that show the game's state their empty
        // design texts again; they are written anew in the new language.
        const bool load_file_shown = !ui.LB_actual_load_file->text().isEmpty();
        ui.retranslateUi(this);
        show_last_numbers();
        if (load_file_shown)
            display_load_file_info(true);
        if (m_number_storage->get_mode() == numberStorage::MODE_USER_SELECTION)
            show_selected_number();
        m_menu->update_system_file_actions();
        set_window_title();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    for (systemgame_monitor *monitor : m_monitors) {
        if (monitor)
            monitor->close();
    }
    emit main_close_window();
    event->accept();
}

// While the start-up history load runs.
void MainWindow::disable_game_controls()
{
    ui.actionStart->setEnabled(false);
    for (QMenu *menu : {ui.menuSpielfunktionen, ui.menuStatistik, ui.menuHilfe, ui.menuPermanenz, ui.menuDateien})
        menu->setEnabled(false);
}

void MainWindow::enable_game_controls()
{
    ui.actionStart->setEnabled(true);
    for (QMenu *menu : {ui.menuSpielfunktionen, ui.menuStatistik, ui.menuHilfe, ui.menuPermanenz, ui.menuDateien})
        menu->setEnabled(true);
}

// The player chart draws at the scale it was made for: an open one is
// replaced by one at the new scale. The throw-width chart keeps its size.
void MainWindow::reopen_player_chart()
{
    if (player_chart)
        on_actionSpielerstatistik_triggered();
}

// A menu entry whose feature this build does not have yet is shown disabled
// rather than doing nothing when chosen.
void MainWindow::disable_actions_without_handler()
{
    const QMetaObject *meta = metaObject();
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        const QByteArray slot = "on_" + name.toLatin1() + "_triggered";
        if (meta->indexOfSlot(QByteArray(slot + "()").constData()) < 0
            && meta->indexOfSlot(QByteArray(slot + "(bool)").constData()) < 0)
            action->setEnabled(false);
    }
}

void MainWindow::tell_about_settings_file()
{
    if (!m_setting->load_found_damaged_file())
        return;
    // A file not read at all left every option at its default, not only
    // the entries that could not be read.
    const QString reason = m_setting->damage_reason();
    QString text = reason.isEmpty()
                       ? tr("Die Einstellungsdatei \"%1\" ist beschädigt. Nicht lesbare Einträge wurden durch "
                            "Standardwerte ersetzt.")
                             .arg(m_setting->ini_path())
                       : tr("Die Einstellungsdatei \"%1\" ist beschädigt und wurde nicht gelesen. Alle "
                            "Einstellungen haben ihre Standardwerte.")
                             .arg(m_setting->ini_path())
                             + QLatin1Char('\n') + reason;
    if (!m_setting->damaged_backup_path().isEmpty())
        text += QLatin1Char('\n')
                + tr("Die ursprüngliche Datei wurde als \"%1\" gesichert.").arg(m_setting->damaged_backup_path());
    else
        text += QLatin1Char('\n')
                + tr("Die ursprüngliche Datei konnte nicht gesichert werden (%1). Sie bleibt unverändert, und "
                     "geänderte Einstellungen werden nicht in ihr gespeichert.")
                      .arg(m_setting->damaged_backup_error());
    user_dialogs::warn(nullptr, tr("Corvane Warnung"), text);
}
