#ifndef LOAD_FILES_OPTION_H
#define LOAD_FILES_OPTION_H

#include <QList>
#include <QString>

#include "app/dialog_layout_control.h"
#include "coups/collective_load_file.h"
#include "coups/general_loadfile.h"
#include "coups/numberstorage.h"
#include "ui_load_files_option.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QTimer;

// The load-file dialog: the main load file and up to eight follow files, or
// one collective load file, the start option applied to each file and the
// pause at the end. It works on a copy of the store's load-file state, shows
// the coups of every listed file (counting lets the event loop run; the
// running wait timer is the guard against re-entry meanwhile) and hands the
// state to the store on OK when files were added or replaced.
class load_files_option : public dialog_layout_control
{
    Q_OBJECT

public:
    load_files_option(double scale, QWidget *parent);
    ~load_files_option() override;

signals:
    void display_actual_load_file_info(bool activ_file);
    void display_wait_actual_load_file_info();

public slots:
    // False only when the field asked for is disabled.
    bool select_load_file(general_loadfile::loadfile_type type);
    void display_loadfile_00_warning_on_franz_table(bool found);

private slots:
    void on_CB_loadfile_activ_toggled(bool checked);
    void on_PB_main_loadfile_reset_clicked();
    void on_buttonBox_accepted();
    void on_PB_group_loadfile_reset_clicked();
    void on_SB_fix_start_valueChanged(int value);
    void on_SB_random_1_begin_valueChanged(int value);
    void on_SB_random_1_end_valueChanged(int value);
    void on_SB_random_2_length_valueChanged(int value);
    void on_SB_random_2_max_attack_valueChanged(int value);
    void display_blink_wait_load_label();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int field_length = 50;

    void enable_main_file_controls();
    void disable_main_file_controls();
    void set_main_file_controls_enabled(bool enabled);
    void enable_load_controls();
    void disable_load_controls();
    void show_wait();
    void hide_wait();
    void pad_load_files();
    int first_free_follow_slot() const;
    int count_load_files() const;
    void show_load_files();
    void update_start_limits(const QList<int> &counts);
    void show_random_2_fit();
    void show_group_file();
    void clear_load_files();
    void set_led(QLabel *led, const QString &picture);
    bool take_collective_file(const QString &path);
    QLineEdit *file_field(int entry) const;
    QLineEdit *coups_field(int entry) const;

    Ui_load_files_option ui;
    numberStorage::load_file_state_type load_state;
    numberStorage *number_storage = nullptr;
    bool files_replaced = false;
    bool files_added = false;
    // The list was cleared since opening: a file chosen afterwards starts
    // anew even when it is the one the store is playing.
    bool files_cleared = false;
    QString file_folder;
    group_loadfile_info group_info;
    QTimer *wait_blink_timer = nullptr;
};

#endif // LOAD_FILES_OPTION_H
