#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>

#include "app/general_setting.h"
#include "ui_MainWindow.h"

class QDialog;
class QTranslator;
class number_collection;
class number_control;
class setting;

// The program's one top-level window and the hub that creates the engine
// objects, loads the settings and wires the subsystems together.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

public slots:
    void initializes_base_parameter();
    void set_window_title();
    void set_game_language(general_setting::setting_language language);
    void toggle_pause(bool only_pause);

signals:
    void setting_language_changend(general_setting::setting_language language);
    void dialog_to_scale();

private slots:
    void on_actionBeenden_triggered();
    void on_actionOptionen_triggered();
    void on_actionAktuell_triggered();
    void on_actionJahr_triggered();

protected:
    void changeEvent(QEvent *event) override;

private:
    void disable_actions_without_handler();
    void exec_paused(QDialog *dialog);
    void tell_about_settings_file();
    QTranslator *install_translation(const QString &file);

    Ui_MainWindow ui;
    setting *m_setting = nullptr;
    number_collection *m_number_collection = nullptr;
    number_control *m_number_control = nullptr;
    double m_applied_scale = -1.0;   // scale fraction applied last; -1 before the first application
    QTranslator *translator_de = nullptr;
    QTranslator *translator_en = nullptr;
    QString translation_file_de;
    QString translation_file_en;
};

#endif // MAINWINDOW_H
