/*
 * Shows, for each player whose box is checked, curves read from the statistic store, and one row
 * of figures for the player picked in the selector. The constructor builds the table and then
 * fills the curves and the row for general_player::SP1. After that, player_statistic_update
 * extends the curves and refreshes the row after each coup. Switching the radio buttons removes
 * the curves of the other mode and rebuilds the active mode's curves for each checked box. The row
 * keeps running sums in read and a lowest/highest record in low_high for each player, so a refresh
 * scans only the values added since the last one.
 */
#include "charts/chart_statistic_player.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFuture>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_table_scheme.h"

namespace {

// Kinds are curve slots in the plot widget: credit mode uses kind 0, result mode uses kinds 1 and
// 2, and rebuild_checked_players relies on 1 and 2 being adjacent.
constexpr int credit_kind = 0;
constexpr int result_kind = 1;
constexpr int stake_kind = 2;

constexpr int table_columns = 9;

// The order must match the cells refresh_statistic_table writes: column 3 is the percentage, 4 the
// turnover, 5 the effective bets, 6 the balance, 7 balance per effective bet, 8 the tronc.
const char *const headers[table_columns] = {
    QT_TRANSLATE_NOOP("chart_statistic_player", "Minimum"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Maximum"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Mittelwert"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "%Saldo/Umsatz"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Umsatz"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "effekt. Sätze"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Saldo"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Saldo/Coups"),
    QT_TRANSLATE_NOOP("chart_statistic_player", "Tronc"),
};

} // namespace

chart_statistic_player::chart_statistic_player(statistic_data *store, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , statistics(store)
    , scale_fraction(scale_fraction)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    printer = Singleton<printer_c>::instance();

    // Example: a display font of 10 points gives axis titles of 12 and axis labels of 9.
    axis_title_font = ui.chart_stat_player_display->font();
    axis_title_font.setPointSize(axis_title_font.pointSize() + 2);
    axis_font = axis_title_font;
    axis_font.setPointSize(axis_title_font.pointSize() - 3);
    control_font = ui.CB_player_1->font();
    table_font = ui.TW_player_stat->font();

    // A fraction of 0.0 means no scaling; the fonts stay as read above.
    if (scale_fraction != 0.0)
        scale_child_widgets();

    for (stat_low_high_struc &record : low_high)
        record = stat_low_high_struc();

    // The table cells must exist before the refresh, which writes into item(1, column) without a
    // null check.
    init_statistic_table();
    update_player_curves(general_player::SP1, false);
    refresh_statistic_table(general_player::SP1);

    print_button = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print_button, &QPushButton::clicked, this, &chart_statistic_player::print_chart);
}

chart_statistic_player::~chart_statistic_player()
{
    // Emitted from the destructor so that whoever opened the window learns it is gone.
    emit chart_statistic_dialog_close();
}

QCheckBox *chart_statistic_player::player_box(int player) const
{
    // Callers dereference the result without a check, so they rely on the player index being 0 to
    // 3.
    switch (player) {
    case 0:
        return ui.CB_player_1;
    case 1:
        return ui.CB_player_2;
    case 2:
        return ui.CB_player_3;
    case 3:
        return ui.CB_player_4;
    default:
        return nullptr;
    }
}

// The curves read the store's series without a copy; a coup's update hands
// them the grown series, of which they read only the new values.
void chart_statistic_player::update_player_curves(int player, bool /*append*/)
{
    if (!general_player::is_player(player))
        return;
    const auto name = general_player::player_names(player);
    chart_statistic_player_widget *plot = ui.chart_stat_player_display;
    plot->set_axis_font(axis_font);
    // Only its start credit is used, and only when the credit curve is first made.
    const player_statistic_info info = statistics->get_player_statistic(name);
    using series = statistic_data::player_series;
    // The widget compares the view with the one it holds and takes only the values past its end.
    const auto extend = [&](int kind, series which) {
        plot->set_curve_series(player, kind, statistics->get_player_view(name, which));
    };

    if (ui.RB_credit_data_line->isChecked()) {
        // set_curve_series ignores a curve with no value of its own, so this first point (credit
        // before the first coup, or 0 for result and stake) must be added before extend.
        if (!plot->has_curve(player, credit_kind)) {
            plot->create_curve(player, tr("Guthaben"), credit_kind);
            plot->set_axis_title(tr("Guthaben"), axis_title_font, Qt::black);
            plot->add_curve_value(player, credit_kind, info.start_credit);
        }
        extend(credit_kind, series::credits);
    } else if (ui.RB_seeded_score_data_line->isChecked()) {
        if (!plot->has_curve(player, result_kind)) {
            plot->create_curve(player, tr("Gew/Ver"), result_kind);
            plot->set_axis_title(tr("Jetons"), axis_title_font, Qt::black);
            plot->add_curve_value(player, result_kind, 0);
        }
        if (!plot->has_curve(player, stake_kind)) {
            plot->create_curve(player, tr("Gesetzt"), stake_kind);
            plot->set_axis_title(tr("Jetons"), axis_title_font, Qt::black);
            plot->add_curve_value(player, stake_kind, 0);
        }
        extend(result_kind, series::payouts);
        extend(stake_kind, series::stakes);
    }
}

// Follows the active radio button, so it removes exactly the kinds update_player_curves built in
// that mode.
void chart_statistic_player::remove_player_curves(int player)
{
    chart_statistic_player_widget *plot = ui.chart_stat_player_display;
    if (ui.RB_credit_data_line->isChecked()) {
        plot->remove_curve(player, credit_kind);
    } else {
        plot->remove_curve(player, result_kind);
        plot->remove_curve(player, stake_kind);
    }
}

void chart_statistic_player::player_box_clicked(int player, bool checked)
{
    if (checked)
        update_player_curves(player, false);
    else
        remove_player_curves(player);
}

void chart_statistic_player::on_CB_player_1_clicked(bool checked)
{
    player_box_clicked(0, checked);
}

void chart_statistic_player::on_CB_player_2_clicked(bool checked)
{
    player_box_clicked(1, checked);
}

void chart_statistic_player::on_CB_player_3_clicked(bool checked)
{
    player_box_clicked(2, checked);
}

void chart_statistic_player::on_CB_player_4_clicked(bool checked)
{
    player_box_clicked(3, checked);
}

void chart_statistic_player::rebuild_checked_players(int removed_first_kind, int removed_last_kind)
{
    for (int player = 0; player < general_player::player_count; ++player) {
        if (!player_box(player)->isChecked())
            continue;
        // Removing a kind the player has no curve of does nothing in the widget.
        for (int kind = removed_first_kind; kind <= removed_last_kind; ++kind)
            ui.chart_stat_player_display->remove_curve(player, kind);
        update_player_curves(player, false);
    }
}

void chart_statistic_player::on_RB_credit_data_line_toggled(bool checked)
{
    if (!checked)
        return;
    // The table checkbox is offered only in credit mode.
    ui.CB_tabelle_statistic->show();
    rebuild_checked_players(result_kind, stake_kind);
    // The selector and the table come back only as the box says: shown
    // regardless, they would contradict an unchecked box.
    const bool table_wanted = ui.CB_tabelle_statistic->isChecked();
    ui.COB_player_tbl_sel->setVisible(table_wanted);
    ui.TW_player_stat->setVisible(table_wanted);
}

void chart_statistic_player::on_RB_seeded_score_data_line_toggled(bool checked)
{
    if (!checked)
        return;
    ui.CB_tabelle_statistic->hide();
    rebuild_checked_players(credit_kind, credit_kind);
    ui.COB_player_tbl_sel->hide();
    ui.TW_player_stat->hide();
}

void chart_statistic_player::on_CB_display_Y_Grid_toggled(bool on)
{
    ui.chart_stat_player_display->set_y_grid_visible(on);
}

void chart_statistic_player::on_CB_legend_clicked(bool on)
{
    ui.chart_stat_player_display->set_legend_visible(on);
}

void chart_statistic_player::on_CB_tabelle_statistic_clicked(bool on)
{
    ui.COB_player_tbl_sel->setVisible(on);
    ui.TW_player_stat->setVisible(on);
}

void chart_statistic_player::on_COB_player_tbl_sel_currentIndexChanged(int index)
{
    // The selector's index is taken as the player number.
    if (general_player::is_player(index))
        refresh_statistic_table(general_player::player_names(index));
}

void chart_statistic_player::player_statistic_update(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    // The curves follow only checked players, and the row only the player the selector shows.
    if (player_box(player)->isChecked())
        update_player_curves(player, true);
    if (ui.COB_player_tbl_sel->currentIndex() == player)
        refresh_statistic_table(player);
}

void chart_statistic_player::print_chart()
{
    // grab() takes the whole dialog, including its controls and buttons.
    printer->print_pixmap(grab(), width(), height());
}

void chart_statistic_player::changeEvent(QEvent *event)
{
    // Headers, curve and axis titles keep the language they were made in.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QDialog::changeEvent(event);
}

void chart_statistic_player::scale_child_widgets()
{
    // The button box keeps its own font, scaled without the extra point.
    statistic_table_scheme scheme(scale_fraction);
    // table_font is rewritten through the pointer and then applied to the table.
    scheme.scale_chart_window(this, ui.buttonBox, axis_title_font, axis_font, control_font, &table_font, 0);
    ui.TW_player_stat->setFont(table_font);
}

// ---- the statistic table ----

void chart_statistic_player::init_statistic_table()
{
    for (int column = 0; column < table_columns; ++column) {
        // Row 0 holds the headers; row 1 starts at "0" and holds the cells the refresh later
        // overwrites.
        set_header_cell(ui.TW_player_stat, 0, column, tr(headers[column]), statistic_table_scheme::header_colour);
        set_value_cell(ui.TW_player_stat, 1, column, QStringLiteral("0"));
    }
}

void chart_statistic_player::set_header_cell(QTableWidget *table, int row, int column, const QString &text,
                                             const QColor &background)
{
    // A fresh scheme for each cell, with only the cell font set.
    statistic_table_scheme scheme;
    scheme.cell_font = table_font;
    scheme.set_header_cell(table, row, column, text, background);
}

void chart_statistic_player::set_value_cell(QTableWidget *table, int row, int column, const QString &text)
{
    statistic_table_scheme scheme;
    scheme.cell_font = table_font;
    scheme.set_plain_cell(table, row, column, text);
}

void chart_statistic_player::show_int_value(QTableWidgetItem *item, qint64 value)
{
    QFont font = table_font;
    // Values are shown in normal weight and black even if the table font is bold.
    font.setWeight(QFont::Normal);
    item->setFont(font);
    item->setForeground(QColor(Qt::black));
    item->setText(QString::number(value));
}

void chart_statistic_player::show_float_value(QTableWidgetItem *item, double value, char suffix)
{
    QFont font = table_font;
    font.setWeight(QFont::Normal);
    item->setFont(font);
    item->setForeground(QColor(Qt::black));
    // Two decimals and the suffix: ' ' for balance per bet gives a trailing space.
    item->setText(QString::number(value, 'f', 2) + QLatin1Char(suffix));
}

void chart_statistic_player::calc_low_high(stat_low_high_struc *record, const series_view &series, int from)
{
    // An empty range leaves the record, including its valid flag, as it was.
    if (from >= series.size())
        return;
    record->valid = true;
    // Seeding from the first value needs no sentinel; extend then scans from `from` again, which
    // leaves low and high unchanged for that value.
    record->low = record->high = series.at(from);
    extend_low_high(record, series, from);
}

void chart_statistic_player::extend_low_high(stat_low_high_struc *record, const series_view &series, int from)
{
    series.for_each(from, series.size(), [record](qint64 value) {
        if (value > record->high)
            record->high = value;
        if (value < record->low)
            record->low = value;
    });
}

void chart_statistic_player::calc_sum(const series_view &series, int from, qlonglong *result)
{
    *result = 0;
    series.for_each(from, series.size(), [result](qint64 value) { *result += value; });
}

void chart_statistic_player::calc_positive_count(const series_view &series, int from, qlonglong *result)
{
    *result = 0;
    series.for_each(from, series.size(), [result](qint64 value) {
        // A stake above 0 counts as one effective bet; a coup without a stake adds nothing.
        if (value > 0)
            ++*result;
    });
}

// Amounts stay 64-bit and the quotients double throughout: a credit of
// three thousand million kept in 32 bits or single precision would show a
// wrong minimum and a balance of 0.
void chart_statistic_player::refresh_statistic_table(general_player::player_names player)
{
    if (!general_player::is_player(player))
        return;
    QThreadPool *pool = QThreadPool::globalInstance();
    // A reference, so what this refresh stores is kept for the player's next one.
    series_read &done = read[player];
    using series = statistic_data::player_series;
    const series_view credits = statistics->get_player_view(player, series::credits);
    const series_view stakes = statistics->get_player_view(player, series::stakes);
    // After the reset low_high_scanned is false, so calc_low_high reseeds the record from the new
    // series' first value.
    if (!credits.extends(done.credits) || !stakes.extends(done.stakes)) {
        // The store was reset since: its series begin anew. The low/high
        // record stays until a new series has values.
        done = series_read();
    }
    qlonglong credit_sum = 0;
    qlonglong stake_sum = 0;
    qlonglong positive = 0;
    // Example: 120 credits read before and 121 now, so the tasks scan only index 120.
    const int credits_from = done.credits.size();
    const int stakes_from = done.stakes.size();
    // The first scan of a series seeds the record; later scans only widen it.
    const auto low_high_task =
        done.low_high_scanned ? &chart_statistic_player::extend_low_high : &chart_statistic_player::calc_low_high;
    // The tasks write to low_high[player] and to the three local sums, each to its own target; all
    // four are waited for before the locals are read.
    QFuture<void> a = QtConcurrent::run(pool, low_high_task, &low_high[player], credits, credits_from);
    QFuture<void> b = QtConcurrent::run(pool, &chart_statistic_player::calc_sum, credits, credits_from, &credit_sum);
    QFuture<void> c = QtConcurrent::run(pool, &chart_statistic_player::calc_sum, stakes, stakes_from, &stake_sum);
    QFuture<void> d =
        QtConcurrent::run(pool, &chart_statistic_player::calc_positive_count, stakes, stakes_from, &positive);
    // A task no pool thread has taken yet runs here, in the waiting thread.
    a.waitForFinished();
    b.waitForFinished();
    c.waitForFinished();
    d.waitForFinished();
    // With no credits the flag stays false, so the first values to come seed the record.
    done.low_high_scanned = done.low_high_scanned || !credits.isEmpty();
    done.credits = credits;
    done.credit_sum += credit_sum;
    done.stakes = stakes;
    done.stake_sum += stake_sum;
    done.positive_stakes += positive;
    // The mean of the whole series, truncated toward zero.
    const qlonglong mean = done.credits.isEmpty() ? 0 : done.credit_sum / done.credits.size();
    const qlonglong turnover = done.stake_sum;
    const qlonglong effective = done.positive_stakes;

    QTableWidget *table = ui.TW_player_stat;
    const auto cell = [table](int column) { return table->item(1, column); };
    // A record that is not yet valid shows its zeros.
    show_int_value(cell(0), low_high[player].low);
    show_int_value(cell(1), low_high[player].high);
    show_int_value(cell(2), mean);

    last_result = statistics->get_player_statistic(player);
    // The balance comes from the store's figures, not from the series read above.
    const qint64 balance = last_result.last_credit - last_result.start_credit;
    if (turnover > 0) {
        // Example: a balance of -50 on a turnover of 1000 shows "-5.00%".
        show_float_value(cell(3), double(balance) / double(turnover) * 100.0, '%');
        show_int_value(cell(4), turnover);
    } else {
        show_float_value(cell(3), 0.0, '%');
        show_int_value(cell(4), 0);
    }
    show_int_value(cell(5), effective);
    // With no effective bet, the balance is shown as 0 as well, and the quotient is not computed.
    if (effective > 0) {
        show_int_value(cell(6), balance);
        // Example: a balance of 30 over 12 effective bets shows "2.50 ".
        show_float_value(cell(7), double(balance) / double(effective), ' ');
    } else {
        show_int_value(cell(6), 0);
        show_float_value(cell(7), 0.0, ' ');
    }
    show_int_value(cell(8), last_result.tronc);
}
