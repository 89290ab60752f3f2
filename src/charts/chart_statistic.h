#ifndef CHART_STATISTIC_H
#define CHART_STATISTIC_H

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

#include "ui_chart_statistic_base.h"

class QEvent;
class printer_c;
class setting;
class statistic_data;

// How often each bet of one chance type has won ("Wie oft?"), or for how
// many coups it has not ("Seit wann nicht?"), as a bar chart. The statistics
// are read when the dialog opens and whenever a choice changes; new coups
// are not followed. Modal; it scales itself by the fraction it is given.
//
// Chance types (index of COB_jetontype): 0 plein, 1 cheval, 2 carre,
// 3 transversale plein, 4 transversale simple, 5 columns and dozens,
// 6 simple chances, 7 finals, 8 wheel series, 9 to 11 one, two and three
// neighbours.
class chart_statistic : public QDialog
{
    Q_OBJECT

public:
    chart_statistic(int occurrence, statistic_data *statistics, double scale_fraction, QWidget *parent = nullptr);
    ~chart_statistic() override;

    // The bars of the current chance type, one per position the chart shows:
    // bets the table does not have are left out.
    QList<int> get_chance_list() const;
    // (0, the last position the chart shows); (0, 0) for an unknown type.
    QPair<int, int> get_x_range() const;
    QString chance_type_name() const;
    QString occurrence_name() const;

private slots:
    void on_COB_occurrence_currentIndexChanged(int index);
    void on_COB_jetontype_currentIndexChanged(int index);
    void on_CB_grid_display_toggled(bool checked);
    void print_chart();

protected:
    void changeEvent(QEvent *event) override;

private:
    void update_chart();
    void set_x_label_kind();
    void scale_dialog();
    void fill_chance_types();
    bool american_table() const;

    Ui_chart_statistic_base ui;
    int m_chance_type = 0;
    int m_occurrence = 0;
    int m_x_label_kind = 1;
    double m_scale_fraction = 0.0;
    setting *m_settings = nullptr;
    statistic_data *m_statistics = nullptr;
    printer_c *m_printer = nullptr;
    QFont m_title_font;
    QFont m_axis_font;
    QFont m_control_font;
    QPushButton *m_print_button = nullptr;
};

#endif // CHART_STATISTIC_H
