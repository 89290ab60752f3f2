#ifndef CHART_STATISTIC_PLAYER_H
#define CHART_STATISTIC_PLAYER_H

#include <QDialog>
#include <QFont>
#include <QList>

#include "game/general_player.h"
#include "statistics/statistic_data.h"
#include "ui_chart_statistic_player.h"

class QColor;
class QEvent;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class printer_c;

// The window "Spielerstatistik": the course of each chosen player's game
// over the coups, either the credit after every coup or the result and the
// stake of every coup, and below it one row of figures (lowest, highest and
// mean credit, turnover, effective bets, balance, tronc) of one player.
//
// A window of its own beside the table. The main window sends it one update
// per player after every coup, once the store has recorded that player's
// result; the window then appends the newest values to the player's curves
// and refreshes the row if it shows that player. It only reads the store.
//
// The row's four passes over the series run on the process-wide thread
// pool; the refresh waits for them. They read the store's series without a
// copy and pass only over what the store added since the last refresh of
// that player: the row keeps what it made of the earlier values, and reads
// everything again after a reset of the store. A long game would otherwise
// copy and scan its whole series on every coup. A pass no pool thread has
// taken yet runs in the waiting thread, so a refresh ends also when the
// pool is busy.
class chart_statistic_player : public QDialog
{
    Q_OBJECT

public:
    // The lowest and highest credit of a player's series.
    struct stat_low_high_struc
    {
        bool valid = false;
        qint64 low = 0;
        qint64 high = 0;
    };

    chart_statistic_player(statistic_data *store, double scale_fraction, QWidget *parent = nullptr);
    ~chart_statistic_player() override;

    // Builds the player's curves of the active data mode, or extends them
    // by what the store added since. The curves read the store's series, so
    // append changes nothing: a built curve takes only the new values.
    void update_player_curves(int player, bool append);
    void remove_player_curves(int player);

    void init_statistic_table();
    void refresh_statistic_table(general_player::player_names player);

    // The tasks of a refresh, over the series' values from `from` on. An
    // empty range leaves the record as it was; the others write 0 for it.
    using series_view = statistic_data::series_view;
    static void calc_low_high(stat_low_high_struc *record, const series_view &series, int from);
    // The scan of calc_low_high continued over values that follow those it
    // scanned into the record.
    static void extend_low_high(stat_low_high_struc *record, const series_view &series, int from);
    static void calc_sum(const series_view &series, int from, qlonglong *result);
    static void calc_positive_count(const series_view &series, int from, qlonglong *result);

signals:
    void chart_statistic_dialog_close();

public slots:
    void player_statistic_update(general_player::player_names player);
    void print_chart();

private slots:
    void on_CB_player_1_clicked(bool checked);
    void on_CB_player_2_clicked(bool checked);
    void on_CB_player_3_clicked(bool checked);
    void on_CB_player_4_clicked(bool checked);
    void on_RB_credit_data_line_toggled(bool checked);
    void on_RB_seeded_score_data_line_toggled(bool checked);
    void on_CB_display_Y_Grid_toggled(bool on);
    void on_CB_legend_clicked(bool on);
    void on_CB_tabelle_statistic_clicked(bool on);
    void on_COB_player_tbl_sel_currentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void scale_child_widgets();
    void player_box_clicked(int player, bool checked);
    QCheckBox *player_box(int player) const;
    // Removes the curves of the other mode and builds those of the active
    // one for every checked player.
    void rebuild_checked_players(int removed_first_kind, int removed_last_kind);

    void set_header_cell(QTableWidget *table, int row, int column, const QString &text, const QColor &background);
    void set_value_cell(QTableWidget *table, int row, int column, const QString &text);
    void show_int_value(QTableWidgetItem *item, qint64 value);
    void show_float_value(QTableWidgetItem *item, double value, char suffix);

    Ui_chart_statistic_player ui;
    statistic_data *statistics = nullptr;
    double scale_fraction = 0.0;
    printer_c *printer = nullptr;
    stat_low_high_struc low_high[general_player::player_count];
    // What the row read of each player's series so far, and its sums.
    struct series_read
    {
        series_view credits;
        qlonglong credit_sum = 0;
        bool low_high_scanned = false;   // the record holds a scan of this series
        series_view stakes;
        qlonglong stake_sum = 0;
        qlonglong positive_stakes = 0;
    };
    series_read read[general_player::player_count];
    QFont axis_title_font;
    QFont axis_font;
    QFont control_font;
    QFont table_font;
    player_statistic_info last_result;
    QPushButton *print_button = nullptr;
};

#endif // CHART_STATISTIC_PLAYER_H
