#ifndef MUSTER_STATISTIC_SERIEN_H
#define MUSTER_STATISTIC_SERIEN_H

#include <QDialog>
#include <QString>

#include "statistics/statistic_table_scheme.h"

class statistic_data;
namespace Ui {
class muster_statistic_serien;
}

// "Muster Figuren": the 28 pattern figures of one simple-chance pair (4 of
// two coups, 8 of three, 16 of four), each with how often it has been seen.
// Every pick of a pair reads the counts from the store afresh; nothing else
// refreshes the dialog. Modal; it scales itself by the fraction it is given.
class muster_statistic_serien : public QDialog
{
    Q_OBJECT

public:
    muster_statistic_serien(statistic_data *data, double scale, QWidget *parent = nullptr);
    ~muster_statistic_serien() override;

private slots:
    void on_RB_EC01EC06_toggled(bool checked);
    void on_RB_EC02EC05_toggled(bool checked);
    void on_RB_EC03EC04_toggled(bool checked);

private:
    void show_figures(int pair);
    void apply_scale();

    statistic_data *data;
    double scale;
    Ui::muster_statistic_serien *ui;
    int first_code;
    int second_code;
    QString first_name;
    QString second_name;
    // The design fonts kept for scaling: labels (the figure groups'), cells
    // (the pair buttons') and buttons (the button box's).
    statistic_table_scheme fonts;
    QString indicator_style;
};

#endif // MUSTER_STATISTIC_SERIEN_H
