#ifndef MENU_WINDOW_H
#define MENU_WINDOW_H

#include <QMainWindow>

#include "coups/numberstorage.h"

class Ui_MainWindow;
class players_control;
class setting;

// Keeps the 17 entries of the main window's menu "Dateien" that stand for a
// known file up to date: the players' system-game and protocol files and the
// nine load files. An entry shows its label and, when a file is set, the
// file's name in parentheses; without a file it is disabled. "Neu..." and
// "Öffnen..." are never touched. The actions belong to the main window's
// form and are found by object name.
//
// Created by the main window without parent and never shown.
class menu_Window : public QMainWindow
{
    Q_OBJECT

public:
    menu_Window(QMainWindow *main_window, Ui_MainWindow *form);

    // The system-game entries, then the protocol and the load-file entries.
    void update_system_file_actions();
    // The protocol entries, then the load-file entries.
    void update_protocol_file_actions();
    // The load-file entries as the store's list holds them: while load files
    // play, finished files have left its front.
    void update_loadfile_actions();
    void set_file_action(const QString &object_name, const QString &label, const QString &path);

private:
    QMainWindow *m_main_window;
    Ui_MainWindow *m_form;
    players_control *m_players;
    setting *m_settings;
    numberStorage *m_numbers;
    numberStorage::load_file_state_type m_load_file_state;   // as at the last load-file update
};

#endif // MENU_WINDOW_H
