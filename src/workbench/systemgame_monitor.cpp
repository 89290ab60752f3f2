#include "workbench/systemgame_monitor.h"

#include <charconv>

#include <QEvent>
#include <QHideEvent>
#include <QPaintEvent>
#include <QHeaderView>
#include <QPixmap>
#include <QShowEvent>
#include <QStringBuilder>
#include <QTableWidgetItem>
#include <QTimer>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"
#include "platform/user_dialogs.h"

namespace {

const QString led_red = QStringLiteral(":/led/grafik/led/led_red.png");
const QString led_green = QStringLiteral(":/led/grafik/led/led_green.png");

constexpr int no_maximum = 16777215;

} // namespace

bool systemgame_monitor::recommendation_asked = false;

systemgame_monitor::systemgame_monitor(general_player::player_names player, QWidget *parent)
    : dialog_layout_control(parent)
    , player(player)
{
    ui.setupUi(this);
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowContextHelpButtonHint);

    players = Singleton<players_control>::instance();
    settings = Singleton<setting>::instance();
    row_font = ui.TW_set_table->font();
    show_player_name();
    ui.TW_set_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    // The base fixes the window to its scaled size; that becomes its minimum.
    scale_children();
    lift_maximum_size();
}

systemgame_monitor::~systemgame_monitor() = default;

void systemgame_monitor::reset_recommendation_asked()
{
    recommendation_asked = false;
}

void systemgame_monitor::show_player_name()
{
    switch (player) {
    case general_player::SP1:
        ui.LB_player->setText(tr("Spieler 1"));
        break;
    case general_player::SP2:
        ui.LB_player->setText(tr("Spieler 2"));
        break;
    case general_player::SP3:
        ui.LB_player->setText(tr("Spieler 3"));
        break;
    case general_player::SP4:
        ui.LB_player->setText(tr("Spieler 4"));
        break;
    case general_player::NO_PLAYER:
        break;
    }
}

void systemgame_monitor::lift_maximum_size()
{
    setMaximumSize(no_maximum, no_maximum);
}

void systemgame_monitor::show_led(const QString &picture)
{
    QPixmap pixmap(picture);
    scale_pixmap(pixmap);
    ui.LED_system_activ->setPixmap(pixmap);
}

void systemgame_monitor::clear_rows()
{
    ui.TW_set_table->setRowCount(0);
    row_infos.clear();
}

// A row for each bet of every coup: the text is made in one piece.
systemgame_monitor::row systemgame_monitor::set_row(int einheiten, const QString &set,
                                                    const QString &additional_single_plein_numbers)
{
    char digits[16];
    const int length = int(std::to_chars(digits, digits + sizeof digits, einheiten).ptr - digits);
    return {QLatin1String(digits, length) % QLatin1String(" / ") % set, additional_single_plein_numbers};
}

systemgame_monitor::row systemgame_monitor::action_row(const QString &action)
{
    return {QStringLiteral("A: ") + action, QString()};
}

// A system game bets dozens of times a coup, and each row added alone
// tells the table's views of a new row.
void systemgame_monitor::add_rows(general_player::player_names p_name, const QVector<row> &rows)
{
    if (p_name != player || rows.isEmpty())
        return;
    QTableWidget *table = ui.TW_set_table;
    const int first = table->rowCount();
    table->setRowCount(first + rows.size());
    QFont font = row_font;
    font.setWeight(QFont::Normal);
    // A font given in pixels has no point size to scale; it keeps its size.
    if (font.pointSize() > 0)
        font.setPointSize(scale_value(font.pointSize()));
    // The rows differ in their text alone: each is a copy of one.
    QTableWidgetItem alike;
    alike.setTextAlignment(Qt::AlignCenter);
    alike.setFont(font);
    // The model tells the views of each item set in its place; of the new
    // rows, which nothing showed yet, one notice of them all tells as much.
    // (A sorted table moves what is set, and says so: each goes alone.)
    QAbstractItemModel *model = table->model();
    const bool one_notice = !table->isSortingEnabled() && !model->signalsBlocked();
    if (one_notice)
        model->blockSignals(true);
    int next = first;
    for (const row &r : rows) {
        QTableWidgetItem *item = alike.clone();
        item->setText(r.text);
        table->setItem(next++, 0, item);
        row_infos.append(r.info);
    }
    if (one_notice) {
        model->blockSignals(false);
        emit model->dataChanged(model->index(first, 0), model->index(next - 1, 0));
    }
}

bool systemgame_monitor::system_game_active(general_player::player_names player)
{
    return Singleton<players_control>::instance()->get_player_state(player) == 1;
}

void systemgame_monitor::updatePlayerStatus()
{
    show_status(players->get_player_state(player) == 1);
}

void systemgame_monitor::show_status(bool active)
{
    if (active) {
        show_led(led_green);
        ui.PB_number_selection->setEnabled(true);
        return;
    }
    show_led(led_red);
    ui.PB_number_selection->setEnabled(false);
    ui.PB_play_number->setEnabled(false);
    ui.LE_selection_number->clear();
    ui.LE_played_number->clear();
    clear_rows();
    ui.LA_additional_information->clear();
}

void systemgame_monitor::display_selected_manual_number(const QString &number)
{
    if (number.isEmpty()) {
        ui.LE_selection_number->clear();
        ui.PB_play_number->setEnabled(false);
        return;
    }
    ui.LE_selection_number->setText(number);
    ui.PB_play_number->setEnabled(true);
}

void systemgame_monitor::addSet_to_display(general_player::player_names p_name, int einheiten, const QString &set,
                                           const QString &additional_single_plein_numbers)
{
    add_rows(p_name, {set_row(einheiten, set, additional_single_plein_numbers)});
}

void systemgame_monitor::wheel_direct_started(int number)
{
    Q_UNUSED(number);
    ui.PB_play_number->setEnabled(false);
    ui.LE_played_number->setText(ui.LE_selection_number->text());
    ui.LE_selection_number->clear();
    // The info of the row clicked last stays until the next click.
    clear_rows();
}

void systemgame_monitor::addAction_to_display(general_player::player_names p_name, const QString &action)
{
    add_rows(p_name, {action_row(action)});
}

void systemgame_monitor::modify_window_based_on_scale()
{
    updatePlayerStatus();
    apply_window_scale();
}

void systemgame_monitor::apply_window_scale()
{
    apply_scale();
    lift_maximum_size();
}

void systemgame_monitor::on_PB_number_selection_clicked()
{
    emit select_number_by_user_trigger();
}

void systemgame_monitor::on_PB_play_number_clicked()
{
    emit doubleMouseEventTriggerd();
}

void systemgame_monitor::on_TW_set_table_cellClicked(int row, int column)
{
    Q_UNUSED(column);
    if (row >= 0 && row < row_infos.size())
        ui.LA_additional_information->setText(row_infos.at(row));
}

// The question comes once the monitor is on screen, over it: asked while
// the monitor is being shown, it would stand alone on the screen.
void systemgame_monitor::showEvent(QShowEvent *event)
{
    dialog_layout_control::showEvent(event);
    if (settings->get_balkenzeit() <= 0 || recommendation_asked)
        return;
    // Set at once: another monitor shown meanwhile, or inside the question's
    // own event loop, asks nothing.
    recommendation_asked = true;
    recommendation_due = true;
}

void systemgame_monitor::paintEvent(QPaintEvent *event)
{
    dialog_layout_control::paintEvent(event);
    if (!recommendation_due)
        return;
    recommendation_due = false;
    // From the event loop: the picture painted now reaches the screen first.
    QTimer::singleShot(0, this, &systemgame_monitor::recommend_manual_bar);
}

// Hidden before it was on screen: the next monitor shown asks.
void systemgame_monitor::hideEvent(QHideEvent *event)
{
    if (recommendation_due) {
        recommendation_due = false;
        recommendation_asked = false;
    }
    dialog_layout_control::hideEvent(event);
}

void systemgame_monitor::recommend_manual_bar()
{
    message_request request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = tr("Corvane Info");
    request.text = tr("Es wird empfohlen den manuellen Zeitbalken zu aktivieren. Aktivieren?");
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.default_button = QMessageBox::Yes;
    request.program_icon = true;
    request.minimum_width = 300;
    emit asking(true);
    const bool yes = user_dialogs::current().message(request) == QMessageBox::Yes;
    if (yes) {
        settings->set_balkenzeit(0);
        emit set_mainbar_to_manual();
    }
    emit asking(false);
}

void systemgame_monitor::changeEvent(QEvent *event)
{
    // The form's texts again (which empties the info label), then the player's name.
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        show_player_name();
    }
    dialog_layout_control::changeEvent(event);
}
