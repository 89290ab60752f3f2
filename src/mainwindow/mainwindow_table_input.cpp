// The table's input: the application-wide event filter, chips placed from
// the table, announced bets, replay, throws and numbers chosen by hand.
#include <cmath>

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/setting.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "game/table_geometry.h"
#include "mainwindow/dialog_select_number.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/wheel_number_selection.h"
#include "platform/user_dialogs.h"
#include "systemgame/system_output.h"

namespace {

bool is_table_picture(const QString &name)
{
    return name == QLatin1String("LA_Table") || name == QLatin1String("LB_sel_label");
}

} // namespace

// Seen for every object of the program. Mouse moves over the main window's
// native window draw the bet under the pointer while betting is open (and go
// no further); presses and double clicks on the table picture bet; those on
// the status panel choose the player; double clicks on the file fields of the
// other dialogs ask the open dialog for a file. Before the main window
// paints, the bets held back show.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (all_players_ready() && watched->objectName() == QLatin1String("MainWindowWindow")) {
            emit user_set_jeton_by_mouse(general_setting::DRAW_SELECTION,
                                         table_point(static_cast<QMouseEvent *>(event)));
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QString name = watched->objectName();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (is_table_picture(name))
            return table_pressed(mouse);
        if (name == QLatin1String("WD_SpTable")) {
            emit user_player_selection(
                QPoint(int(std::lround(mouse->localPos().x())), int(std::lround(mouse->localPos().y()))));
            break;
        }
        if (event->type() == QEvent::MouseButtonDblClick && file_field_double_clicked(name))
            return true;
        break;
    }
    case QEvent::UpdateRequest:
        // A box of a system game opened while the games bet.
        if (watched == this)
            show_held_bets();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// A point of the unscaled or scaled table picture: the window position below
// the menu bar, truncated.
QPoint MainWindow::table_point(const QMouseEvent *event) const
{
    const QPointF p = event->windowPos();
    return QPoint(int(p.x()), int(p.y() - ui.menuBar->height()));
}

// True when the press is consumed. The announcement column lies inside the
// table area and is tested first; a press there opens the dialog and then
// goes on to the table picture.
bool MainWindow::table_pressed(const QMouseEvent *event)
{
    using namespace table_geometry;
    const QPoint p = table_point(event);
    const double f = qMax(scale_factor, 0.0);
    const bool left = event->button() == Qt::LeftButton;
    if (announcement_column.contains(p, f)) {
        if (m_setting->game_state == 0) {
            show_start_message();
            return true;
        }
        if (all_players_ready()) {
            const jetons::ext_jeton_names family = announcement_family_at(p, f);
            if (family != jetons::NO_EXT_JETON)
                open_announcement_dialog(left, family);
        }
        return false;
    }
    if (!table_area.contains(p, f))
        return false;
    if (m_setting->game_state == 0) {
        show_start_message();
        return true;
    }
    if (!all_players_ready())
        return false;
    emit user_set_jeton_by_mouse(left ? general_setting::SET_JETON : general_setting::REMOVE_JETON, p);
    return true;
}

// True for every double click on a file field of the load-file, system-game
// and history dialogs, also when the name matches no field.
bool MainWindow::file_field_double_clicked(const QString &name)
{
    // The field's number at the end of the name, 0 when it is not first to last.
    const auto numbered = [&name](const QString &prefix, int first, int last) {
        if (name.size() != prefix.size() + 1 || !name.startsWith(prefix))
            return 0;
        const int n = name.at(prefix.size()).digitValue();
        return n >= first && n <= last ? n : 0;
    };
    if (name.startsWith(QLatin1String("LE_loadfile_"))) {
        if (name == QLatin1String("LE_loadfile_main"))
            emit select_load_file(general_loadfile::LOADFILE_MAIN);
        else if (name == QLatin1String("LE_loadfile_group"))
            emit select_load_file(general_loadfile::LOADFILE_GROUP);
        else if (const int n = numbered(QStringLiteral("LE_loadfile_follow_"), 1, 8))
            emit select_load_file(general_loadfile::loadfile_type(n));
        return true;
    }
    if (name.startsWith(QLatin1String("LE_system_"))) {
        if (const int n = numbered(QStringLiteral("LE_system_game_file_"), 1, 4))
            emit select_system_game_file(general_player::player_names(n - 1));
        else if (const int m = numbered(QStringLiteral("LE_system_output_file_"), 1, 4))
            emit select_system_output_file(general_player::player_names(m - 1));
        return true;
    }
    if (name.startsWith(QLatin1String("LE_history_loadfile"))) {
        if (name == QLatin1String("LE_history_loadfile"))
            emit select_history_loadfile();
        return true;
    }
    return false;
}

// Bets are taken from the opening of betting until the throw closes it.
// Before the player records exist nothing can refuse a bet yet.
bool MainWindow::all_players_ready() const
{
    if (!m_setting || !m_players)
        return true;
    if (m_setting->game_state != 1)
        return false;
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        if (!m_players->get_betting_open(general_player::player_names(p)))
            return false;
    return true;
}

void MainWindow::show_start_message()
{
    message_request box;
    box.text = tr("Bitte zuerst das Spiel über den Menüpunkt \"Start\" oder F2 starten!");
    box.program_icon = false;
    user_dialogs::current().message(box);
}

void MainWindow::open_announcement_dialog(bool set, jetons::ext_jeton_names family)
{
    select_number_dialog()->set_place_mode(set);
    m_select_number_dialog->set_jeton_type(family);
    m_select_number_dialog->setModal(true);
    run_on_top(m_select_number_dialog);
}

// From number_control: one chip to place or remove, or the bet under the
// mouse to highlight. The request names its own player: a user's click when
// every player is played by a system game has none, but a system game's
// announcement comes for that game's player while no manual player is current.
void MainWindow::check_jeton(general_setting::setting_jeton_action action, jetons::jeton_names jeton,
                             general_player::player_names player, int count)
{
    if (!general_player::is_player(player))
        return;
    if (action == general_setting::DRAW_SELECTION) {
        emit draw_selection_based_on_jeton_type(jeton);
        return;
    }
    // A system game's chips are worth one piece, as its single bets are.
    m_players->set_jeton(this, jeton, player, action, m_players->standard_chip_value(player), count, false);
}

void MainWindow::message_set_not_possible(int capital)
{
    message_request box;
    box.icon = QMessageBox::Information;
    box.title = tr("Corvane Nachricht");
    box.text = tr("Setzung konnte auf Grund Kaptialmangel nicht durchgeführt werden! Notwendiges Kapital wären %1 "
                  "Einheiten!")
                   .arg(capital);
    box.minimum_width = 300;
    user_dialogs::current().message(box);
}

// Once for all the chips of one request (an announcement is several), and
// after the request: a box opened inside it would let the coup go on under
// its event loop while the request still places chips. The game is held
// while the box is open, as for the window's other dialogs: the coup in
// progress still closes, but the next one's betting time waits for the
// answer.
void MainWindow::message_betting_closed()
{
    if (m_betting_closed_pending)
        return;
    m_betting_closed_pending = true;
    QTimer::singleShot(0, this, [this] {
        hold_game();
        user_dialogs::inform(nullptr, tr("Corvane Nachricht"),
                             tr("Nichts geht mehr! Die Setzung wurde nicht angenommen."));
        release_game();
        m_betting_closed_pending = false;
    });
}

// Chips are taken back only while betting is open: during the throw the
// stakes are already booked, and taking them back would undo a lost bet.
void MainWindow::on_PB_clear_jetons_clicked()
{
    const general_player::player_names player = m_players->get_current_player();
    if (m_players->get_betting_open(player))
        m_players->clear_jetons(player);
}

void MainWindow::on_PB_replay_clicked(bool checked)
{
    for (int p = general_player::SP1; p <= general_player::SP4; ++p) {
        const auto player = general_player::player_names(p);
        if (!checked)
            m_players->set_player_replay(player, false);
        else if (m_players->get_player_state(player) != 1)
            m_players->set_player_replay(player, true);
    }
    if (m_status_panel)
        m_status_panel->reset_status_buttons();
}

// A status button switched one player's replay.
void MainWindow::checkStatusReplay()
{
    bool any = false;
    for (int p = general_player::SP1; p <= general_player::SP4; ++p)
        any = any || m_players->get_player_replay(general_player::player_names(p));
    ui.PB_replay->setChecked(any);
}

void MainWindow::on_actionReplay_triggered()
{
    ui.PB_replay->click();
}

// A throw by hand: a right click on the wheel or a monitor's "Wurf".
void MainWindow::action_wheel_double_clicked()
{
    if (m_setting->game_state == 1) {
        if (all_players_ready())
            emit manual_start_wheel_throw();
    } else if (m_setting->game_state == 0) {
        show_start_message();
    }
}

// The chosen number waits below the table until it is booked.
void MainWindow::show_selected_number()
{
    ui.LB_selected_number->setText(tr("Nächste gewählte Roulettezahl: ")
                                   + m_number_storage->get_user_selection_text());
    ui.LB_selected_number->show();
}

// The next number chosen by hand: a left click on the wheel or a monitor's
// "Manuell". A running game is held while the board is open.
void MainWindow::select_number_by_user_is_triggerd()
{
    manual_number_dialog()->setModal(true);
    m_manual_number_dialog->set_mode(m_number_storage->get_mode() == numberStorage::MODE_USER_SELECTION ? 1 : 0);
    m_manual_number_dialog->apply_scale(qMax(scale_factor, 0.0));
    run_held(m_manual_number_dialog);

    const bool chosen = m_number_storage->get_mode() == numberStorage::MODE_USER_SELECTION;
    if (chosen) {
        show_selected_number();
        emit distribute_selected_manual_number(m_number_storage->get_user_selection_text());
    } else {
        emit distribute_selected_manual_number(QString());
        ui.LB_selected_number->hide();
    }
    // The protocol marks the coup chosen by hand.
    for (system_output *output : system_outputs)
        if (output)
            output->set_marker(chosen);
}
