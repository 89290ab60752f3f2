/*
 * Maps the dialog's buttons and window close onto the two supershort signals: OK emits the spin
 * box value, while Cancel and a close event both emit deactivation.
 */
#include "mainwindow/dialog_supershort_game_counter.h"

#include <QCloseEvent>
#include <QEvent>

dialog_supershort_game_counter::dialog_supershort_game_counter(QWidget *parent)
    : dialog_layout_control(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    scale_children();
}

dialog_supershort_game_counter::~dialog_supershort_game_counter() = default;

void dialog_supershort_game_counter::on_buttonBox_accepted()
{
    // The value goes out as it stands, 0 meaning a game without end.
    emit dia_activate_supershort_game(ui.SB_supershort_counter->value());
}

void dialog_supershort_game_counter::on_buttonBox_rejected()
{
    emit dia_deactivate_supershort_game();
}

// Escape rejects the dialog without a close event and so emits nothing: the
// game stays as it was.
void dialog_supershort_game_counter::closeEvent(QCloseEvent *event)
{
    emit dia_deactivate_supershort_game();
    // The base handler still runs, so the window closes as usual after the signal.
    dialog_layout_control::closeEvent(event);
}

void dialog_supershort_game_counter::modify_window_based_on_scale()
{
    apply_scale();
}

void dialog_supershort_game_counter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts are replaced by translated ones only when a language change arrives.
        setWindowTitle(tr("Superkurzspiel"));
        ui.label->setText(tr("Superkurzspiel Zähler"));
        ui.label_2->setText(tr("(0 = unendlich)"));
    }
    dialog_layout_control::changeEvent(event);
}
