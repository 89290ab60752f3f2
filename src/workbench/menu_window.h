#ifndef MENU_WINDOW_H
#define MENU_WINDOW_H

#include <QObject>

class QMainWindow;
class Ui_MainWindow;

// Stand-in for the editor's file menu until it exists: the two updates the
// main window calls, doing nothing. Created without parent and never shown.
class menu_Window : public QObject
{
    Q_OBJECT

public:
    menu_Window(QMainWindow *main_window, Ui_MainWindow *form);

    void update_system_file_actions();
    void update_loadfile_actions();
};

#endif // MENU_WINDOW_H
