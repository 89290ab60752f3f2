#ifndef CHART_STATISTIC_THROWWIDTH_H
#define CHART_STATISTIC_THROWWIDTH_H

#include <QDialog>
#include <QFont>
#include <QList>
#include <QStringList>

#include "game/general_player.h"
#include "statistics/throwwidth_storage.h"
#include "ui_chart_statistic_throwwidth.h"

class QEvent;
class QPushButton;
class printer_c;
class setting;
class statistic_data;

// The throw widths of the permanence: for every throw the distance in
// pockets from the previous number, counted in the direction the ball was
// thrown. The direction alternates from the first throw the user chooses,
// and a hand change reverses it unless "Handwechsel ignorieren" says
// otherwise. A line or bar chart over all throws or the last 10, 20 or 30,
// with minimum, maximum, mean and count of the widths below it.
//
// A window of its own beside the table. It shows the permanence as it was
// at the last refresh: at opening and whenever an option changes. It scales
// itself by the fraction it is given.
class chart_statistic_throwwidth : public QDialog
{
    Q_OBJECT

public:
    chart_statistic_throwwidth(statistic_data *store, double scale_fraction, QWidget *parent = nullptr);
    ~chart_statistic_throwwidth() override;

    // Minimum, maximum and mean of a list of widths. With `skip_first` the
    // first width counts in the mean only: the first coup of a permanence
    // has no previous pocket and its 0 is no throw.
    struct figures
    {
        int minimum = 0;
        int maximum = 0;
        int mean = 0;
    };
    static figures statistics_of(const QList<int> &values, bool skip_first);

    // Both ways redraw everything from the store.
    void update_chart(bool append);

    const QList<int> &shown_values() const { return values; }
    const QStringList &shown_labels() const { return labels; }

signals:
    void chart_statistic_dialog_close();

public slots:
    // Coups played while the window is open show at the next refresh.
    void throwwidth_statistic_update(general_player::player_names player);
    void print_chart();

private slots:
    void on_RB_firstthrow_left_clicked(bool checked);
    void on_RB_firstthrow_right_clicked(bool checked);
    void on_CB_ignore_handchange_toggled(bool checked);
    void on_COB_display_count_currentIndexChanged(int index);
    void on_COB_chart_form_currentIndexChanged(int index);
    void on_CB_tabelle_statistic_clicked(bool checked);
    void on_CB_display_Y_Grid_toggled(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void scale_dialog();
    void set_column_count(int columns);
    void write_headers(int first_column);
    void write_figures(int first_column, const figures &f, int count);
    void set_value(int column, int value);

    Ui_chart_statistic_throwidth ui;
    statistic_data *statistics = nullptr;
    setting *settings = nullptr;
    printer_c *printer = nullptr;
    QFont title_font;
    QFont base_font;
    QFont control_font;
    QFont table_font;
    double scale_fraction = 0.0;
    QList<throw_width_record> records;
    QStringList labels;
    int direction = 0;
    QList<int> values;
    QPushButton *print_button = nullptr;
};

#endif // CHART_STATISTIC_THROWWIDTH_H
