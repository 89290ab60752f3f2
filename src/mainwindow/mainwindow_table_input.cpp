// The table's input: the application-wide event filter, chips placed from
// the table, throws and numbers chosen by hand.
#include <QEvent>

#include "mainwindow/mainwindow.h"

// Double clicks on the file fields of the load-file and history dialogs ask
// the open dialog for a file. Any double click on such a field is consumed.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    const QString name = watched->objectName();
    if (name.startsWith(QLatin1String("LE_loadfile_"))) {
        static const QString follow = QStringLiteral("LE_loadfile_follow_");
        if (name == QLatin1String("LE_loadfile_main")) {
            emit select_load_file(general_loadfile::LOADFILE_MAIN);
        } else if (name == QLatin1String("LE_loadfile_group")) {
            emit select_load_file(general_loadfile::LOADFILE_GROUP);
        } else if (name.size() == follow.size() + 1 && name.startsWith(follow)) {
            const int n = name.at(follow.size()).digitValue();
            if (n >= 1 && n <= 8)
                emit select_load_file(general_loadfile::loadfile_type(n));
        }
        return true;
    }
    if (name.startsWith(QLatin1String("LE_history_loadfile"))) {
        if (name == QLatin1String("LE_history_loadfile"))
            emit select_history_loadfile();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Issue 21 fills: the message that the credit does not cover an announced bet.
void MainWindow::message_set_not_possible(int) {}

// Issue 21 fills: a chip placed or removed on a bet position.
void MainWindow::check_jeton(general_setting::setting_jeton_action, jetons::jeton_names, general_player::player_names,
                             int)
{
}

// Issue 21 fills: a throw by hand (right click on the wheel, a monitor's "Wurf").
void MainWindow::action_wheel_double_clicked() {}

// Issue 21 fills: the next number chosen by hand.
void MainWindow::select_number_by_user_is_triggerd() {}

// Issue 21 fills: PB_replay shows whether any player replays.
void MainWindow::checkStatusReplay() {}
