#include "workbench/menu_window.h"

menu_Window::menu_Window(QMainWindow *, Ui_MainWindow *) {}

void menu_Window::update_system_file_actions() {}

void menu_Window::update_loadfile_actions() {}
