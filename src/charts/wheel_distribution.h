#ifndef WHEEL_DISTRIBUTION_H
#define WHEEL_DISTRIBUTION_H

#include <QDialog>
#include <QFont>
#include <QList>

#include <array>

#include "app/general_setting.h"
#include "ui_wheel_distribution.h"

class QEvent;
class QLabel;
class number_collection;
class numberStorage;
class printer_c;
class setting;
class statistic_data;

// "Kesselverteilung": how the coups fall on the wheel. The ring shows a wedge
// a pocket, the columns beside it every number's hits, and four quadrants of
// nine wheel rows each their sums (0 and 00 belong to none). The statistics
// are read when the dialog opens; a replay draws the permanence coup by coup,
// oldest first, while the quadrants count up and a counter shows the coups
// left. Modal; it scales itself by the display scale.
//
// States: idle (the start button reads "Start", printing possible) and
// replaying ("Stop", checked, printing disabled).
class wheel_distribution : public QDialog
{
    Q_OBJECT

public:
    explicit wheel_distribution(statistic_data *statistics, QWidget *parent = nullptr);
    ~wheel_distribution() override;

    // The quadrant (0 to 3) that holds a wheel row, -1 for none.
    static int quadrant_of_row(int row, bool american);
    QList<int> pocket_hits() const { return m_pocket_hits; }
    int remaining() const { return m_remaining; }

public slots:
    void calculate_quadranten(general_setting::setting_wheel_list_type list_type,
                              QList<int> *stat_data_list = nullptr, int stat_data_single = 0);
    void widget_dyn_finished();
    void reset_quadrants();

private slots:
    void on_PB_wheel_dyn_start_toggled(bool checked);
    void on_CB_verzoegerung_currentIndexChanged(int index);
    void on_PB_print_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void scale_dialog();
    bool american_table() const;
    void show_totals();
    void show_remaining();
    void show_quadrants();
    QLabel *add_number_label(QWidget *column, const QString &text);
    int largest_pocket_hit() const;

    Ui_Wheel_distribution ui;
    QList<int> m_pocket_hits;
    statistic_data *m_statistics = nullptr;
    number_collection *m_numbers = nullptr;
    setting *m_settings = nullptr;
    numberStorage *m_storage = nullptr;
    std::array<int, 4> m_quadrants{};
    QList<int> m_replay_rows;
    int m_remaining = 0;
    QLabel *m_remaining_label = nullptr;
    printer_c *m_printer = nullptr;
    double m_scale_fraction = 0.0;
    QFont m_label_font;
    QFont m_line_edit_font;
    QFont m_combo_font;
    QFont m_number_label_font;
    QFont m_button_font;
    QLabel *m_total_label = nullptr;
};

#endif // WHEEL_DISTRIBUTION_H
