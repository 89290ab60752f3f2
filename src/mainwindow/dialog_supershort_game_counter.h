#ifndef DIALOG_SUPERSHORT_GAME_COUNTER_H
#define DIALOG_SUPERSHORT_GAME_COUNTER_H

#include "app/dialog_layout_control.h"
#include "ui_dialog_supershort_game_counter.h"

class QCloseEvent;
class QEvent;

// Asks how many coups the supershort game is to last (0 without end). OK
// switches it on, Cancel and the window's close button switch it off; Escape
// leaves it as it was. Created once by the main window and reused.
class dialog_supershort_game_counter : public dialog_layout_control
{
    Q_OBJECT

public:
    explicit dialog_supershort_game_counter(QWidget *parent);
    ~dialog_supershort_game_counter() override;

signals:
    void dia_activate_supershort_game(int coups);
    void dia_deactivate_supershort_game();

public slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void modify_window_based_on_scale();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui_dialog_supershort_game_counter ui;
};

#endif // DIALOG_SUPERSHORT_GAME_COUNTER_H
