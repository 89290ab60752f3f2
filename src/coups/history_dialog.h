#ifndef HISTORY_DIALOG_H
#define HISTORY_DIALOG_H

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include "app/dialog_layout_control.h"
#include "coups/determine_history_files_and_date.h"
#include "ui_history_dialog.h"

class QAbstractButton;
class QCloseEvent;
class QEvent;
class QTimer;
class historystorage;

// Replays year statistic files or one load file into the permanence and the
// statistics while the program runs. The choice becomes a list of files and
// a start date; if asked, the main window first resets the statistics and
// answers through load_file(bool). Every step is written to a coloured
// protocol. A load stays locked until the statistics report that they have
// counted its last coup (load_incorporation_complete).
class history_dialog : public dialog_layout_control
{
    Q_OBJECT

public:
    explicit history_dialog(QWidget *parent);
    ~history_dialog() override;

    // Asks before closing while a chosen selection has not been loaded.
    void accept() override;

signals:
    void statistik_clear_request();

public slots:
    void select_single_history_file();
    void info_from_load_file_illegal_number(int number);
    void info_from_load_file_warning_00_on_french_table(bool found);
    void info_from_load_file_unreadable_header(const QString &file, int line);
    void load_file(bool reset_status);
    void load_incorporation_complete();

private slots:
    void on_PB_reset_load_file_clicked();
    void on_PB_load_file_clicked();
    void endisable_red_border_load_button();
    void on_RB_history_year_clicked(bool checked);
    void on_RB_history_last_day_clicked(bool checked);
    void on_RB_history_more_days_clicked(bool checked);
    void on_RB_history_fix_date_clicked(bool checked);
    void on_RB_history_permanenz_file_clicked(bool checked);
    void on_CB_year_storage_activated(int index);
    void on_SP_more_days_valueChanged(int value);
    void on_DE_fix_date_dateChanged(const QDate &date);
    void on_LE_history_loadfile_textChanged(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void update_load_button_state();
    void start_red_border_blink();
    void stop_red_border_blink();
    void load_incorporation_failed();
    void finish_load(const QString &line);
    void set_locked(bool locked);

    bool load_running = false;   // from the click on "Laden" until the load has finished or failed
    void select_mode(int mode, bool checked);
    void protocol(const QString &line, const QColor &colour = QColor());
    static void click_if_unchecked(QAbstractButton *button);

    Ui_history_dialog ui;
    QString load_file_folder;
    QString selected_file_path;
    historystorage *history_storage = nullptr;
    bool red_border_on = true;
    QTimer *blink_timer = nullptr;
    determine_history_files_and_date file_selector;
    int history_mode = -1;   // no mode until the user picks one
    QStringList history_files;
    QDate history_start_date;
};

#endif // HISTORY_DIALOG_H
