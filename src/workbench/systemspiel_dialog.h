#ifndef SYSTEMSPIEL_DIALOG_H
#define SYSTEMSPIEL_DIALOG_H

#include <QString>

#include "app/dialog_layout_control.h"
#include "game/general_player.h"
#include "ui_systemspiel_dialog.h"

class QCheckBox;
class QEvent;
class QLineEdit;
class players_control;
class setting;

// The system-game dialog: per player a system-game file and a protocol file,
// and whether each runs. While open it only edits these choices and checks
// every tick the user makes; OK stores the file names and emits one signal
// per game or protocol to start or stop, which the main window carries out
// at once (direct connections). It is built anew for every opening.
//
// Players: the slots of the boxes and reset buttons take N = 1 to 4 (the
// number that ends the widget names), the file slots and every signal the
// player 0 to 3. The eight file fields' object names are known to the main
// window's event filter, which turns a double click on them into the
// file-choice slots.
class systemspiel_dialog : public dialog_layout_control
{
    Q_OBJECT

public:
    explicit systemspiel_dialog(QWidget *parent);
    ~systemspiel_dialog() override;

public slots:
    void set_system_game_file(general_player::player_names player);
    void set_system_output_file(general_player::player_names player);
    void PB_reset_sys_clicked(int number);
    void PB_reset_sys_out_clicked(int number);
    void CB_system_game_activ_clicked(int number);
    void CB_system_output_activ_clicked(int number);

private slots:
    void on_buttonBox_accepted();

signals:
    void system_game_stop(general_player::player_names player);
    void system_game_start(general_player::player_names player);
    void display_player_status();
    void system_out_stop(general_player::player_names player);
    void system_out_start(general_player::player_names player);

protected:
    void changeEvent(QEvent *event) override;

private:
    static constexpr int player_count = general_player::player_count;

    void show_file(QLineEdit *field, const QString &path);
    void clear_file(QLineEdit *field);
    void rule_message(const QString &text);
    void apply_system_games();
    void apply_protocols();
    QCheckBox *box(const char *prefix, int number) const;
    QLineEdit *field(const char *prefix, int number) const;

    Ui_systemspiel_dialog ui;
    players_control *players = nullptr;
    setting *settings = nullptr;
    QString system_folder;
    QString protocol_folder;
    QString last_choice;
    QString system_path[player_count];
    QString protocol_path[player_count];
};

#endif // SYSTEMSPIEL_DIALOG_H
