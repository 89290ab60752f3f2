#ifndef DIALOG_SELECT_NUMBER_H
#define DIALOG_SELECT_NUMBER_H

#include "app/dialog_layout_control.h"
#include "app/general_setting.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "ui_Dialog_Select_Number.h"

class QEvent;
class players_control;
class setting;

// Asks for the number of an announced bet whose family (finals, or a number
// with one, two or three wheel neighbours) the user picked on the table. OK
// sends the announcement, to be set or removed for the current player.
// Created once by the main window and reused for every opening.
class Dialog_Select_Number : public dialog_layout_control
{
    Q_OBJECT

public:
    explicit Dialog_Select_Number(QWidget *parent);
    ~Dialog_Select_Number() override;

    void set_place_mode(bool place);
    // FI00, EN00, ZN00 or DN00: fills the numbers and sets the title.
    // Any other type leaves the list empty and the title as it was.
    void set_jeton_type(jetons::ext_jeton_names type);

signals:
    void special_combo_set_by_type(general_setting::setting_jeton_action action, jetons::ext_jeton_names code,
                                   general_player::player_names player, int count);

public slots:
    void on_buttonBox_accepted();
    void modify_window_based_on_scale();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_Dialog_Select_Number ui;
    jetons::ext_jeton_names jeton_type = jetons::NO_EXT_JETON;
    general_setting::setting_jeton_action action = general_setting::SET_JETON;
    jetons *jeton_vocabulary = nullptr;
    players_control *players = nullptr;
    setting *settings = nullptr;
};

#endif // DIALOG_SELECT_NUMBER_H
