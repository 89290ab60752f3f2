#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTranslator>
#include <QVector>

#include "app/dialog_layout_control.h"
#include "app/options.h"
#include "app/setting.h"
#include "coups/actual_permanence.h"
#include "coups/history_dialog.h"
#include "coups/historystorage.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"
#include "coups/year_file_permanenz.h"
#include "data_handling/number_collection.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "game/number_control.h"
#include "game/players_control.h"
#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_pattern.h"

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

    ui.setupUi(this);
    qApp->installEventFilter(this);
    // Shown only when there is something to show.
    for (QLabel *label : {ui.LB_selected_number, ui.LB_sel_label, ui.LB_hit_label, ui.LB_to_less_coup1,
                          ui.LB_to_less_coup2})
        label->hide();

    // The title on the first show and the update check (mainwindow_update.cpp).
    connect(this, &MainWindow::sigShowWindowTile, this, &MainWindow::set_window_title);
    connect(this, &MainWindow::makeUpdateCheck, this, &MainWindow::execute_update_check);
    connect(this, &MainWindow::open_download_dialog, this, &MainWindow::open_download_progress_dialog);

    m_number_collection = Singleton<number_collection>::instance();
    m_number_control = Singleton<number_control>::instance();
    m_number_storage = Singleton<numberStorage>::instance();
    m_players = Singleton<players_control>::instance();
    m_players->init();
    m_setting = Singleton<setting>::instance();
    disable_actions_without_handler();
    create_statistics_store();

    connect(m_number_storage, &numberStorage::next_load_file_is_loaded, this, &MainWindow::display_load_file_info);
    historystorage *history = Singleton<historystorage>::instance();
    connect(history, &historystorage::load_hist_number, this, &MainWindow::load_history_number);
    connect(history, &historystorage::history_set_throw, this, &MainWindow::history_set_throw);
    connect(history, &historystorage::dis_history_stat_counter, m_statistics, &statistic_data::store_history_coup_count);
    connect(history, &historystorage::load_hist_block, m_statistics, &statistic_data::addHistoryBlockToStat);

    connect(this, &MainWindow::setting_language_changend, this, &MainWindow::set_game_language);
    connect(m_setting, &setting::ini_parameter_changend, this, &MainWindow::initializes_base_parameter);
    m_setting->load_ini();
    tell_about_settings_file();
    history->append_recovered_runs();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    Singleton<historystorage>::instance()->save_run_at_exit();
    m_setting->save_ini();
    m_setting->tell_if_save_failed();
    // Calls still queued for the store go with its event loop.
    stat_thread->quit();
    stat_thread->wait();
    delete m_statistics;
    delete stat_thread;
}

// The statistics store counts in a thread of its own; everything that
// changes it arrives queued, in the order it was sent.
void MainWindow::create_statistics_store()
{
    m_statistics = new statistic_data;
    stat_thread = new QThread;
    m_statistics->moveToThread(stat_thread);
    connect(stat_thread, &QThread::started, m_statistics, &statistic_data::start);
    stat_thread->start();
    connect(this, &MainWindow::update_statistic_data, m_statistics, &statistic_data::addtoStat);
    connect(this, &MainWindow::update_statistic_throw_wdith_data, m_statistics, &statistic_data::addThrowforThrowwidth);
    connect(this, &MainWindow::update_player_stat_credit, m_statistics, &statistic_data::addStartCreditToPlayerStat);
}

void MainWindow::initializes_base_parameter()
{
    emit setting_language_changend(m_setting->get_language());

    const double scale = m_setting->get_scr_res_scale();
    if (scale != m_applied_scale) {
        m_applied_scale = scale;
        dialog_layout_control::set_scale_factor(scale);
        m_players->set_scale_factor(scale);
        m_number_control->set_scale_factor(scale);
        m_number_collection->set_scale_factor(scale);
        emit dialog_to_scale();
    }

    m_number_collection->set_table_form(m_setting->get_table_form());
    Singleton<system_pattern>::instance()->set_table_patterns();
    take_over_start_capital();
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        emit update_player_stat_credit(player, m_players->get_player_credit(player));
    }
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
        if (credit == start)
            continue;
        if (credit != 0) {
            const QString text = tr("Soll das Startkaptital für ") + QStringLiteral("Player ") + QString::number(p + 1)
                                 + tr(" übernommen werden?");
            if (user_dialogs::ask(nullptr, QString(), text) != QMessageBox::Yes)
                continue;
        }
        m_statistics->resetStatisticStorage();
        m_players->set_player_credit(player, start);
    }
}

void MainWindow::set_window_title()
{
    setWindowTitle(QStringLiteral("Corvane"));
}

// Installs the translation of the language; the stored setting is left alone
// (the options dialog previews languages through here).
void MainWindow::set_game_language(general_setting::setting_language language)
{
    delete translator_de;
    translator_de = nullptr;
    delete translator_en;
    translator_en = nullptr;

    // The default locale is the system's in the program; tests fix it.
    const bool system_german = QLocale().name().startsWith(QLatin1String("de"));
    bool german = false;
    switch (language) {
    case general_setting::LANG_DEUTSCH:
        german = true;
        break;
    case general_setting::LANG_ENGLISCH:
        break;
    case general_setting::LANG_AUTO:
        german = system_german;
        break;
    default:
        return;
    }

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
    if (german) {
        translation_file_de = folder + QStringLiteral("qtbase_de.qm");
        translator_de = install_translation(translation_file_de);
    } else {
        translation_file_en = folder + QStringLiteral("trans_en.qm");
        translator_en = install_translation(translation_file_en);
    }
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

// A running game pauses; a paused one runs again unless only pausing was
// asked for; a stopped game is left alone.
void MainWindow::toggle_pause(bool only_pause)
{
    if (m_setting->game_state == 1) {
        m_setting->game_state = 2;
        ui.actionPause->setText(tr("Fortsetzen"));
    } else if (m_setting->game_state == 2 && !only_pause) {
        m_setting->game_state = 1;
        ui.actionPause->setText(tr("Pause"));
    }
}

void MainWindow::on_actionOptionen_triggered()
{
    QPointer<Options> dialog = new Options(nullptr);
    connect(dialog, &Options::ini_value_changend, this, &MainWindow::initializes_base_parameter);
    connect(dialog, &Options::setting_language_changend, this, &MainWindow::set_game_language);
    dialog->exec();
    if (dialog)
        dialog->deleteLater();
}

// A menu dialog that holds a running game while it is open (no coup is
// thrown behind it); deleted afterwards. A game that was paused before stays
// paused, and only a game paused here runs again.
void MainWindow::exec_paused(QDialog *dialog)
{
    QPointer<QDialog> guard = dialog;
    const bool paused_here = hold_game();
    run_modal(dialog);
    release_game(paused_here);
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

void MainWindow::on_actionAktuell_triggered()
{
    exec_paused(new actual_permanence(nullptr));
}

void MainWindow::on_actionJahr_triggered()
{
    exec_paused(new year_file_permanenz(Singleton<historystorage>::instance(), nullptr));
}

int MainWindow::run_modal(QDialog *dialog)
{
    return dialog->exec();
}

// While the dialog counts files it lets the event loop run: the game is held.
void MainWindow::on_actionLadedatei_triggered()
{
    auto *dialog = new load_files_option(m_applied_scale, nullptr);
    connect(this, &MainWindow::select_load_file, dialog, &load_files_option::select_load_file);
    connect(m_number_storage, &numberStorage::load_file_warning_00_on_franz_table, dialog,
            &load_files_option::display_loadfile_00_warning_on_franz_table);
    connect(dialog, &load_files_option::display_actual_load_file_info, this, &MainWindow::display_load_file_info);
    connect(dialog, &load_files_option::display_wait_actual_load_file_info, this,
            &MainWindow::display_wait_load_file_info);
    exec_paused(dialog);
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

// The statistics take the replayed entries in blocks (load_hist_block).
void MainWindow::load_history_number(int number, bool update_display)
{
    Q_UNUSED(update_display)
    m_number_storage->add_number(number);
}

void MainWindow::history_set_throw(int number)
{
    emit set_throw(number);
}

// A running game is held while the question is open (and, when the history
// dialog asked, while the replay runs inside this call); a paused one stays paused.
void MainWindow::on_actionReset_triggered()
{
    const bool paused_here = hold_game();
    const QMessageBox::StandardButton answer = user_dialogs::ask(
        nullptr, tr("Corvane Info"), tr("Sollen alle Werte (Statistik, Würfe) für alle Spieler zurückgesetzt werden?"));
    if (answer == QMessageBox::Yes) {
        reset_game_values(false);
        for (int player = general_player::SP1; player <= general_player::SP4; ++player) {
            if (m_players->get_player_state(general_player::player_names(player)) == 1) {
                user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                                   tr("Es ist mindestens ein Systemspiel aktiv - aufgrund der Zurücksetzung wird ein "
                                      "Neustart des Systemspiels empfohlen!"));
                break;
            }
        }
    } else {
        emit statistik_reset_done(false);
    }
    release_game(paused_here);
}

void MainWindow::reset_game_values(bool enable_history)
{
    m_statistics->resetStatisticStorage();
    for (int player = general_player::SP1; player <= general_player::SP4; ++player) {
        const auto name = general_player::player_names(player);
        emit update_player_stat_credit(name, m_players->get_player_credit(name));
    }
    m_number_storage->clear_numbers();
    if (enable_history)
        ui.actionHistory_laden->setEnabled(true);
    emit statistik_reset_done(true);
}

// Double clicks on the file fields of the load-file and history dialogs ask
// the open dialog for a file. Any double click on such a field is consumed.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    const QString name = watched->objectName();
    if (name.startsWith(QLatin1String("LE_loadfile_"))) {
        static const QString follow = QStringLiteral("LE_loadfile_follow_");
        if (name == QLatin1String("LE_loadfile_main")) {
            emit select_load_file(general_loadfile::LOADFILE_MAIN);
        } else if (name == QLatin1String("LE_loadfile_group")) {
            emit select_load_file(general_loadfile::LOADFILE_GROUP);
        } else if (name.size() == follow.size() + 1 && name.startsWith(follow)) {
            const int n = name.at(follow.size()).digitValue();
            if (n >= 1 && n <= 8)
                emit select_load_file(general_loadfile::loadfile_type(n));
        }
        return true;
    }
    if (name.startsWith(QLatin1String("LE_history_loadfile"))) {
        if (name == QLatin1String("LE_history_loadfile"))
            emit select_history_loadfile();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::on_actionBeenden_triggered()
{
    m_setting->save_ini();
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        set_window_title();
    }
    QMainWindow::changeEvent(event);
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
    QString text = tr("Die Einstellungsdatei \"%1\" ist beschädigt. Nicht lesbare Einträge wurden durch "
                      "Standardwerte ersetzt.")
                       .arg(m_setting->ini_path());
    if (!m_setting->damaged_backup_path().isEmpty())
        text += QLatin1Char('\n')
                + tr("Die ursprüngliche Datei wurde als \"%1\" gesichert.").arg(m_setting->damaged_backup_path());
    user_dialogs::warn(nullptr, tr("Corvane Warnung"), text);
}
