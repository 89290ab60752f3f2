/*
 * Lets the user pick, for each player, a system-game file and a protocol file and tick whether
 * each should run, checking every tick against that player's state in players_control. The
 * constructor copies the stored paths from setting into system_path and protocol_path and ticks
 * the boxes to match the live state. The file slots, reset buttons and box handlers then change
 * only these arrays and the widgets. OK runs apply_system_games for every player and then
 * apply_protocols; these compare the ticks with the live state, store the paths and emit the start
 * and stop signals. Widgets are looked up by an object-name prefix plus the player number 1 to
 * player_count, and the arrays by that number minus one.
 */
#include "workbench/systemspiel_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"
#include "platform/clock.h"
#include "platform/user_dialogs.h"

namespace {

// Object-name prefixes: the full name appends the player number, so the second player's game box
// is "CB_system_game_activ_2". findChild compares whole names, so "PB_reset_sys_1" and
// "PB_reset_sys_out_1" stay distinct although one prefix begins the other.
const char *const game_box = "CB_system_game_activ_";
const char *const output_box = "CB_system_out_activ_";
const char *const game_field = "LE_system_game_file_";
const char *const output_field = "LE_system_output_file_";
const char *const game_reset = "PB_reset_sys_";
const char *const output_reset = "PB_reset_sys_out_";

// Widget number 1 gives the enumerator with value 0, and number 4 the one with value 3.
general_player::player_names player_of(int number)
{
    return static_cast<general_player::player_names>(number - 1);
}

} // namespace

systemspiel_dialog::systemspiel_dialog(QWidget *parent)
    : dialog_layout_control(parent)
{
    // The form connects OK to accept() before connecting on_buttonBox_accepted
    // by name: the window has closed when the choices are applied.
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Called after setupUi so that the form's widgets exist when they are scaled.
    scale_children();

    players = Singleton<players_control>::instance();
    settings = Singleton<setting>::instance();
    system_folder = QStringLiteral("./system");
    protocol_folder = QStringLiteral("./sysout");

    // Working copies: nothing reaches the settings before OK, so closing the dialog any other way
    // leaves the stored paths as they were.
    for (int p = 0; p < player_count; ++p) {
        system_path[p] = settings->get_user_sys_file(p);
        protocol_path[p] = settings->get_user_out_file(p);
    }

    for (int n = 1; n <= player_count; ++n) {
        const general_player::player_names p = player_of(n);
        // Player state 1 is a running system game (apply_system_games sets 1 on start and 2 on
        // stop), so only then is the game box ticked.
        box(game_box, n)->setChecked(players->get_player_state(p) == 1);
        show_file(field(game_field, n), system_path[p]);
        box(output_box, n)->setChecked(players->get_system_output_active(p));
        show_file(field(output_field, n), protocol_path[p]);
    }

    // Only a click runs a rule (clicked() is not emitted when the dialog
    // ticks a box itself).
    for (int n = 1; n <= player_count; ++n) {
        // Each lambda captures its own n, so one slot serves the widgets of every player.
        connect(findChild<QPushButton *>(QLatin1String(game_reset) + QString::number(n)), &QPushButton::clicked,
                this, [this, n] { PB_reset_sys_clicked(n); });
        connect(findChild<QPushButton *>(QLatin1String(output_reset) + QString::number(n)), &QPushButton::clicked,
                this, [this, n] { PB_reset_sys_out_clicked(n); });
        connect(box(game_box, n), &QCheckBox::clicked, this, [this, n] { CB_system_game_activ_clicked(n); });
        connect(box(output_box, n), &QCheckBox::clicked, this, [this, n] { CB_system_output_activ_clicked(n); });
    }
}

systemspiel_dialog::~systemspiel_dialog() = default;

// Returns null when no child has that name. The reset and click slots test for that; the other
// callers use the result directly.
QCheckBox *systemspiel_dialog::box(const char *prefix, int number) const
{
    return findChild<QCheckBox *>(QLatin1String(prefix) + QString::number(number));
}

QLineEdit *systemspiel_dialog::field(const char *prefix, int number) const
{
    return findChild<QLineEdit *>(QLatin1String(prefix) + QString::number(number));
}

// Shows only the file name and keeps the full path in the tooltip, so "./system/a.syf" appears as
// "a.syf". An empty path falls back to the cleared field and its hint.
void systemspiel_dialog::show_file(QLineEdit *field, const QString &path)
{
    if (path.isEmpty()) {
        clear_file(field);
        return;
    }
    field->setText(QFileInfo(path).fileName());
    field->setToolTip(path);
}

void systemspiel_dialog::clear_file(QLineEdit *field)
{
    field->clear();
    field->setToolTip(tr("Doppelklick links zur Auswahl"));
}

// A plain message with no icon and a single OK button, shown through user_dialogs::current().
void systemspiel_dialog::rule_message(const QString &text)
{
    message_request request;
    request.parent = this;
    request.icon = QMessageBox::NoIcon;
    request.title = QStringLiteral("Corvane");
    request.text = text;
    request.buttons = QMessageBox::Ok;
    user_dialogs::current().message(request);
}

void systemspiel_dialog::set_system_game_file(general_player::player_names player)
{
    // Returns for a value that is not a player. n turns the player back into the widget number, so
    // player 0 uses the widgets ending in 1.
    if (!general_player::is_player(player))
        return;
    const int n = player + 1;

    file_request request;
    request.parent = this;
    request.caption = tr("Öffnen");
    request.directory = system_folder;
    request.filter = tr("Systemspieldateien (*.syf)");
    last_choice = user_dialogs::current().open_file_name(request);
    // A cancelled chooser returns nothing, which names no file.
    if (!QFileInfo(last_choice).isFile())
        return;

    show_file(field(game_field, n), last_choice);
    // The file is shown and stored in either case; only the tick depends on the seeded chips. A
    // file chosen while chips are seeded is still kept as the player's file on OK, unticked.
    if (players->get_player_seeded(player) < 1)
        box(game_box, n)->setChecked(true);
    else
        rule_message(tr("Aktivierung nicht möglich, da ein normales Spiel für diesen Spieler aktiv (Jetons gesetzt) ist!"));
    system_path[player] = last_choice;
}

void systemspiel_dialog::set_system_output_file(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    const int n = player + 1;

    file_request request;
    request.parent = this;
    request.caption = tr("Öffnen oder Neu");
    // Suggests a new name in the protocol folder built from "syspr_", the player's widget number
    // and the current time as yyyyMMdd_hhmm, so the suggestion changes from minute to minute.
    request.directory = protocol_folder + QStringLiteral("/syspr_") + QString::number(n) + QLatin1Char('_')
                        + corvane_clock::now().toString(QStringLiteral("yyyyMMdd_hhmm")) + QStringLiteral(".out");
    request.filter = tr("Systemprotokolldatei (*.out)");
    // Protocols are appended to; choosing an existing one overwrites nothing.
    request.confirm_overwrite = false;
    last_choice = user_dialogs::current().save_file_name(request);
    // Unlike the game file, the result need not exist yet, because the chooser may name a file
    // that the protocol will create.
    if (last_choice.isEmpty())
        return;

    show_file(field(output_field, n), last_choice);
    // The output box is ticked only beside a ticked game box, the same rule that
    // CB_system_output_activ_clicked keeps on a click.
    if (box(game_box, n)->isChecked())
        box(output_box, n)->setChecked(true);
    protocol_path[player] = last_choice;
}

// Resetting the game also resets its protocol, because a protocol without a ticked game would be
// refused anyway. A missing box makes the whole reset do nothing.
void systemspiel_dialog::PB_reset_sys_clicked(int number)
{
    QCheckBox *game = box(game_box, number);
    if (!game)
        return;
    game->setChecked(false);
    clear_file(field(game_field, number));
    system_path[number - 1].clear();
    PB_reset_sys_out_clicked(number);
}

void systemspiel_dialog::PB_reset_sys_out_clicked(int number)
{
    QCheckBox *output = box(output_box, number);
    if (!output)
        return;
    output->setChecked(false);
    clear_file(field(output_field, number));
    protocol_path[number - 1].clear();
}

void systemspiel_dialog::CB_system_game_activ_clicked(int number)
{
    QCheckBox *game = box(game_box, number);
    if (!game)
        return;
    // Unticking the game also unticks its protocol. A new tick is taken back, with a message, when
    // no file is shown yet or when the player has chips seeded.
    if (!game->isChecked()) {
        box(output_box, number)->setChecked(false);
        return;
    }
    if (field(game_field, number)->text().isEmpty()) {
        game->setChecked(false);
        rule_message(tr("Bitte zuerst die Systemspieldatei wählen!"));
    } else if (players->get_player_seeded(player_of(number)) > 0) {
        game->setChecked(false);
        rule_message(tr("Aktivierung nicht möglich, da ein normales Spiel für diesen Spieler aktiv (Jetons gesetzt) ist!"));
    }
}

void systemspiel_dialog::CB_system_output_activ_clicked(int number)
{
    QCheckBox *output = box(output_box, number);
    // Only a new tick is checked; unticking needs no rule.
    if (!output || !output->isChecked())
        return;
    if (field(output_field, number)->text().isEmpty()) {
        output->setChecked(false);
        rule_message(tr("Bitte zuerst die Systemprotokolldatei wählen!"));
    } else if (!box(game_box, number)->isChecked()) {
        rule_message(tr("Bitte zuerst die Systemspieldatei aktivieren!"));
        output->setChecked(false);
    }
}

void systemspiel_dialog::on_buttonBox_accepted()
{
    // Every game signal of every player comes before any protocol signal.
    apply_system_games();
    // Must follow apply_system_games, because apply_protocols reads player state 1, which that
    // pass has just set or cleared.
    apply_protocols();
    // Sent once after both passes, so the status display sees the final states.
    emit display_player_status();
}

// Three cases for each player. Unticked: the path is stored, and a running game is stopped (state
// 2). Ticked but not running: the path is stored, state 1 is set and the game starts. Ticked and
// running: the game restarts only when the path differs from the stored one and the user confirms.
void systemspiel_dialog::apply_system_games()
{
    for (int n = 1; n <= player_count; ++n) {
        const general_player::player_names p = player_of(n);
        const bool running = players->get_player_state(p) == 1;
        if (!box(game_box, n)->isChecked()) {
            // Remembers a file chosen but not activated, and forgets a reset one.
            settings->set_user_sys_file(system_path[p], p);
            if (running) {
                emit system_game_stop(p);
                players->set_player_state(p, 2);
            }
            continue;
        }
        if (!running) {
            settings->set_user_sys_file(system_path[p], p);
            // State 1 is set before the start signal, so a listener whose start fails can set the
            // player back, and apply_protocols then sees that.
            players->set_player_state(p, 1);
            emit system_game_start(p);
            continue;
        }
        if (settings->get_user_sys_file(p) == system_path[p])
            continue;
        const QString text = tr("Die Systemspieldatei für Spieler") + QString::number(n)
                             + tr(" wurde geändert - Änderung beibehalten?");
        // Any answer but Yes keeps the running game and the old path in the settings; the new
        // choice is dropped.
        if (user_dialogs::ask(this, tr("Systemspieldatei wurde geändert"), text) != QMessageBox::Yes)
            continue;
        emit system_game_stop(p);
        settings->set_user_sys_file(system_path[p], p);
        players->set_player_state(p, 1);
        emit system_game_start(p);
    }
}

void systemspiel_dialog::apply_protocols()
{
    for (int n = 1; n <= player_count; ++n) {
        const general_player::player_names p = player_of(n);
        const bool active = players->get_system_output_active(p);
        // A game that did not start (its start failed and gave the player back
        // to play by hand) or that stopped itself gets no protocol: it would
        // record manual play under a system game's header, and the main
        // window's Stop, which closes only the protocols of running games,
        // would never close it.
        const bool wanted = box(output_box, n)->isChecked() && players->get_player_state(p) == 1;
        if (!wanted) {
            settings->set_user_out_file(protocol_path[p], p);
            if (active) {
                emit system_out_stop(p);
                players->set_system_output_active(p, false);
            }
            continue;
        }
        if (!active) {
            players->set_system_output_active(p, true);
            settings->set_user_out_file(protocol_path[p], p);
            emit system_out_start(p);
            continue;
        }
        // A running protocol with an unchanged path is left alone. A changed path stops and
        // restarts it without asking, unlike a changed game file.
        if (settings->get_user_out_file(p) == protocol_path[p])
            continue;
        emit system_out_stop(p);
        settings->set_user_out_file(protocol_path[p], p);
        emit system_out_start(p);
    }
}

void systemspiel_dialog::changeEvent(QEvent *event)
{
    // The form's texts again; the file fields' tooltips are left empty.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    // Passed on so the base class still sees every change event.
    dialog_layout_control::changeEvent(event);
}
