/*
 * Records each dialog, shows it to while_open and returns Accepted.
 */
#include "common/modal_recording_window.h"

int modal_recording_window::run_modal(QDialog *dialog)
{
    opened << dialog;
    if (while_open)
        while_open(dialog);
    return QDialog::Accepted;
}
