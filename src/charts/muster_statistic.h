#ifndef MUSTER_STATISTIC_H
#define MUSTER_STATISTIC_H

#include "app/dialog_layout_control.h"

#include <Qt>

class QTimer;
class statistic_data;
namespace Ui {
class muster_statistic;
}

// "Muster Verlauf": the course of one chance over the whole permanence as a
// grid of coloured squares, one a coup (zeros have none). The chance and the
// display options are chosen above the grid; the store is read only when
// "Display" is pressed, and while the options differ from the grid shown the
// button blinks with a red border. Modal; the store is never changed.
class muster_statistic : public dialog_layout_control
{
    Q_OBJECT

public:
    muster_statistic(statistic_data *data, double scale, QWidget *parent = nullptr);
    ~muster_statistic() override;

private slots:
    void on_PB_display_data_clicked();
    void on_RB_EC1_EC6_clicked();
    void on_RB_EC2_EC5_clicked();
    void on_RB_EC3_EC4_clicked();
    void on_RB_DZ_clicked();
    void on_RB_KL_clicked();
    void on_RB_vertical_clicked();
    void on_RB_horizontal_clicked();
    void on_CB_grid_clicked();
    void on_CB_flat_display_clicked();
    void on_CB_connector_clicked();
    void on_SB_raster_size_valueChanged(int value);
    void on_SP_colon_row_valueChanged(int value);
    void on_SB_line_space_valueChanged(int value);
    void endisable_red_border_load_button();
    void stop_display_button_border_display();

private:
    // The legend of a chance: two entries, or three with a third name.
    void set_legend(Qt::GlobalColor first, const QString &first_name, Qt::GlobalColor second,
                    const QString &second_name, const QString &third_name = QString());
    void start_blinking();
    void tell_if_cut(qint64 shown, qint64 count);

    statistic_data *data;
    double scale;
    Ui::muster_statistic *ui;
    QTimer *blink_timer;
    bool border_on;
};

#endif // MUSTER_STATISTIC_H
