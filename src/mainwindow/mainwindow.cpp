#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include "app/setting.h"
#include "data_handling/number_collection.h"
#include "game/jetons.h"
#include "platform/user_dialogs.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Types that travel through queued connections.
    qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
    qRegisterMetaType<jetons::ext_jeton_names>("jetons::ext_jeton_names");
    qRegisterMetaType<number_hit_property>("number_hit_property");

    ui.setupUi(this);

    m_number_collection = Singleton<number_collection>::instance();
    m_setting = Singleton<setting>::instance();
    disable_actions_without_handler();

    connect(m_setting, &setting::ini_parameter_changend, this, &MainWindow::initializes_base_parameter);
    m_setting->load_ini();
    tell_about_settings_file();
}

MainWindow::~MainWindow()
{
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
        emit dialog_to_scale();
    }

    m_number_collection->set_table_form(m_setting->get_table_form());
}

void MainWindow::set_window_title()
{
    setWindowTitle(QStringLiteral("Corvane"));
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
