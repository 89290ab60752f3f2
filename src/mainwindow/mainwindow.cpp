#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QTranslator>

#include "app/dialog_layout_control.h"
#include "app/options.h"
#include "app/setting.h"
#include "coups/actual_permanence.h"
#include "coups/historystorage.h"
#include "coups/year_file_permanenz.h"
#include "data_handling/number_collection.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "game/number_control.h"
#include "platform/user_dialogs.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Types that travel through queued connections.
    qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
    qRegisterMetaType<jetons::ext_jeton_names>("jetons::ext_jeton_names");
    qRegisterMetaType<general_player::player_names>("general_player::player_names");
    qRegisterMetaType<general_setting::setting_jeton_action>("general_setting::setting_jeton_action");
    qRegisterMetaType<number_hit_property>("number_hit_property");

    ui.setupUi(this);

    m_number_collection = Singleton<number_collection>::instance();
    m_number_control = Singleton<number_control>::instance();
    m_setting = Singleton<setting>::instance();
    disable_actions_without_handler();

    connect(this, &MainWindow::setting_language_changend, this, &MainWindow::set_game_language);
    connect(m_setting, &setting::ini_parameter_changend, this, &MainWindow::initializes_base_parameter);
    m_setting->load_ini();
    tell_about_settings_file();
}

MainWindow::~MainWindow()
{
    Singleton<historystorage>::instance()->write_year_statistic();
    m_setting->save_ini();
    if (m_setting->last_save_failed())
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           tr("Die Einstellungen konnten nicht in \"%1\" gespeichert werden.")
                               .arg(m_setting->ini_path()));
}

void MainWindow::initializes_base_parameter()
{
    emit setting_language_changend(m_setting->get_language());

    const double scale = m_setting->get_scr_res_scale();
    if (scale != m_applied_scale) {
        m_applied_scale = scale;
        dialog_layout_control::set_scale_factor(scale);
        m_number_control->set_scale_factor(scale);
        emit dialog_to_scale();
    }

    m_number_collection->set_table_form(m_setting->get_table_form());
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

// A menu dialog that holds a running game while it is open; deleted afterwards.
void MainWindow::exec_paused(QDialog *dialog)
{
    QPointer<QDialog> guard = dialog;
    toggle_pause(false);
    dialog->exec();
    toggle_pause(false);
    if (guard)
        guard->deleteLater();
}

void MainWindow::on_actionAktuell_triggered()
{
    exec_paused(new actual_permanence(nullptr));
}

void MainWindow::on_actionJahr_triggered()
{
    exec_paused(new year_file_permanenz(Singleton<historystorage>::instance(), nullptr));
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
