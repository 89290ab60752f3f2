/*
 * Refreshes the file entries of the main window's menu, found by object name. Each entry gets a
 * translated fixed label, plus the file name when a path is set; otherwise it is disabled. The
 * three update methods chain system files to protocol files to load files, so calling the first
 * refreshes all of them. Load-file entries are first all reset, then filled from the store's
 * current list.
 */
#include "workbench/menu_window.h"

#include <QAction>
#include <QFileInfo>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/general_player.h"
#include "game/players_control.h"

namespace {

// Indexed by the player value p, which also numbers the object names as p + 1.
const char *const player_labels[] = {QT_TRANSLATE_NOOP("menu_Window", "Spieler 1"),
                                     QT_TRANSLATE_NOOP("menu_Window", "Spieler 2"),
                                     QT_TRANSLATE_NOOP("menu_Window", "Spieler 3"),
                                     QT_TRANSLATE_NOOP("menu_Window", "Spieler 4")};

// Main load file, then follow files 1 to 8.
const char *const load_file_labels[] = {QT_TRANSLATE_NOOP("menu_Window", "Hauptladedatei"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 1"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 2"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 3"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 4"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 5"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 6"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 7"),
                                        QT_TRANSLATE_NOOP("menu_Window", "Folgeladedatei 8")};

// Labels and slots stay in step: a new slot fails the build until it has a label.
static_assert(sizeof(load_file_labels) / sizeof(*load_file_labels) == numberStorage::load_file_slots,
              "one entry per load-file slot");

QString load_file_action(int slot)
{
    // Slot 0 gives "actionHauptladedatei" and slot 3 gives "actionFolgeladedatei_3".
    return slot == 0 ? QStringLiteral("actionHauptladedatei") : QStringLiteral("actionFolgeladedatei_%1").arg(slot);
}

} // namespace

menu_Window::menu_Window(QMainWindow *main_window, Ui_MainWindow *form)
    : QMainWindow(nullptr)
    , m_main_window(main_window)
    , m_form(form)
    , m_players(Singleton<players_control>::instance())
    , m_settings(Singleton<setting>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
{
}

void menu_Window::update_system_file_actions()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        set_file_action(QStringLiteral("action_sys_player%1").arg(p + 1), tr(player_labels[p]),
                        m_settings->get_user_sys_file(p));
    update_protocol_file_actions();
}

void menu_Window::update_protocol_file_actions()
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        set_file_action(QStringLiteral("action_sys_out_player%1").arg(p + 1), tr(player_labels[p]),
                        m_settings->get_user_out_file(p));
    update_loadfile_actions();
}

void menu_Window::update_loadfile_actions()
{
    // Every slot is cleared first, so a shorter list leaves no stale file name behind.
    for (int slot = 0; slot < numberStorage::load_file_slots; ++slot)
        set_file_action(load_file_action(slot), tr(load_file_labels[slot]), QString());
    m_load_file_state = m_numbers->get_load_file_state();
    // List entries beyond the slot count are not shown.
    const int shown = qMin(m_load_file_state.loadfiles.size(), int(numberStorage::load_file_slots));
    for (int slot = 0; slot < shown; ++slot) {
        const QString &path = m_load_file_state.loadfiles.at(slot);
        // A slot with an empty path stays disabled.
        if (!path.isEmpty())
            set_file_action(load_file_action(slot), tr(load_file_labels[slot]), path);
    }
}

void menu_Window::set_file_action(const QString &object_name, const QString &label, const QString &path)
{
    QAction *action = m_main_window->findChild<QAction *>(object_name);
    // An object name with no matching action is skipped without effect.
    if (!action)
        return;
    if (path.isEmpty()) {
        action->setText(label);
        action->setEnabled(false);
        return;
    }
    // A menu takes "&" as the mark of a shortcut and drops it; doubled it
    // shows as written.
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // For example, "Spieler 1 (game.txt)".
    action->setText(label + QStringLiteral(" (") + name + QLatin1Char(')'));
    action->setEnabled(true);
}
