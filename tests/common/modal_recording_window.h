#ifndef MODAL_RECORDING_WINDOW_H
#define MODAL_RECORDING_WINDOW_H

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

#include "mainwindow/mainwindow.h"

// The main window with its modal dialogs handed to the test instead of run:
// each is noted, shown to `while_open` and taken as accepted.
class modal_recording_window : public MainWindow
{
public:
    std::function<void(QDialog *)> while_open;
    QList<QPointer<QDialog>> opened;   // every dialog run, oldest first; null once deleted
    using MainWindow::statistics_store;

protected:
    int run_modal(QDialog *dialog) override;
};

#endif // MODAL_RECORDING_WINDOW_H
