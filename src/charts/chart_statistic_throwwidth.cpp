/*
 * Builds the throw-width dialog: each refresh reads the store's throw records, turns them into
 * widths and pocket labels by walking the alternating throw direction, and hands them to the chart
 * widget while writing minimum, maximum, mean and count into the table below it. The table always
 * has four columns for the whole permanence; four more for the last 10, 20 or 30 throws are added
 * only while such a window is smaller than the permanence. Every option slot redraws everything
 * through update_chart, and the same headers array serves both the first fill and retranslation.
 */
#include "charts/chart_statistic_throwwidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"
#include "statistics/statistic_table_scheme.h"

namespace {

// A record with this number marks a hand change: it flips the direction (or not) and gets neither
// a label nor a width.
constexpr int hand_change = 99;
// Index of the "00" label, placed right after the labels 0 to 36.
constexpr int double_zero = 37;
constexpr int whole_columns = 4;   // minimum, maximum, mean and count of all throws
constexpr int window_columns = 8;  // and of the shown window

// Indexed by table column: entries 0 to 3 head the whole permanence, 4 to 7 the window, so column
// and header index always match.
const char *const headers[window_columns] = {
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "Minimum"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "Maximum"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "Mittelwert"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "Coups"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "P Minimum"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "P Maximum"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "P Mittelwert"),
    QT_TRANSLATE_NOOP("chart_statistic_throwwidth", "P Coups"),
};

// The label of every number, made once: a long permanence then holds shared
// copies instead of a text per throw.
const QStringList &number_labels()
{
    static const QStringList texts = [] {
        QStringList list;
        // Builds 38 labels: "0" to "36" at their own index, then "00" at index 37.
        for (int n = 0; n < double_zero; ++n)
            list << QString::number(n);
        list << QStringLiteral("00");
        return list;
    }();
    return texts;
}

} // namespace

chart_statistic_throwwidth::chart_statistic_throwwidth(statistic_data *store, double scale_fraction,
                                                       QWidget *parent)
    : QDialog(parent)
    , statistics(store)
    , scale_fraction(scale_fraction)
{
    // setupUi must run first: every font below is read from the widgets it creates.
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    settings = Singleton<setting>::instance();
    printer = Singleton<printer_c>::instance();

    // The title font is two points larger than the chart's font and the base font one point
    // smaller, e.g. a 10 pt chart font gives a 12 pt title and a 9 pt base.
    title_font = ui.chart_stat_throwidth_display->font();
    title_font.setPointSize(title_font.pointSize() + 2);
    base_font = title_font;
    base_font.setPointSize(title_font.pointSize() - 3);
    control_font = ui.label->font();
    table_font = ui.TW_throw_width_stat->font();
    // The table starts with the four columns of the whole permanence.
    statistic_table_scheme::shape_table(ui.TW_throw_width_stat, whole_columns,
                                        ui.TW_throw_width_stat->horizontalHeader()->defaultSectionSize());

    // A fraction of 0 leaves the dialog at its designed size.
    if (scale_fraction != 0.0)
        scale_dialog();

    // Fills the headers and "0" placeholders before any figures exist, so an empty permanence
    // still shows a labelled table.
    write_headers(0);

    // Exactly one of the two branches fills the chart, so it is drawn once at opening.
    if (settings->get_no_throw_direction_change_on_handchange())
        ui.CB_ignore_handchange->setChecked(true);   // refreshes through its slot
    else
        update_chart(false);

    // The print button is added last; changeEvent uses its presence to know the table and chart
    // have been built.
    print_button = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print_button, &QPushButton::clicked, this, &chart_statistic_throwwidth::print_chart);
}

chart_statistic_throwwidth::~chart_statistic_throwwidth()
{
    // Tells the owner the window is going away.
    emit chart_statistic_dialog_close();
}

chart_statistic_throwwidth::figures chart_statistic_throwwidth::statistics_of(const QList<int> &values,
                                                                              bool skip_first)
{
    figures f;
    if (values.isEmpty())
        return f;
    // 39 is a start value no width reaches, so the first counted width replaces it; if none is
    // counted (one value with skip_first) it is reported as 0.
    int minimum = 39;
    int maximum = 0;
    qint64 sum = 0;
    for (int i = 0; i < values.size(); ++i) {
        const int v = values.at(i);
        // The sum takes every value, the skipped first included; only minimum and maximum leave it
        // out.
        sum += v;
        if (skip_first && i == 0)
            continue;
        minimum = qMin(minimum, v);
        maximum = qMax(maximum, v);
    }
    f.minimum = minimum == 39 ? 0 : minimum;
    f.maximum = maximum;
    // E.g. {0, 5, 8} with skip_first: sum 13 over 3 values gives 4.33, rounded to 4; minimum 5,
    // maximum 8.
    f.mean = int(std::lround(double(sum) / values.size()));   // halves away from zero
    return f;
}

void chart_statistic_throwwidth::update_chart(bool append)
{
    // Appending only the newest throw to freshly made items would leave a
    // single point on the chart: both ways draw everything.
    Q_UNUSED(append)

    records = statistics->get_throwwidth_list();
    labels.clear();
    values.clear();
    // The radio button gives the direction of the first throw: 1 reads forward distances, 0 back
    // distances.
    direction = ui.RB_firstthrow_right->isChecked() ? 1 : 0;
    const bool ignore_hand_change = ui.CB_ignore_handchange->isChecked();
    const QStringList &texts = number_labels();
    labels.reserve(records.size());
    values.reserve(records.size());
    // E.g. right chosen and records 5, 17: 5 takes its forward distance, then the direction flips
    // and 17 takes its back distance.
    for (const throw_width_record &record : qAsConst(records)) {
        if (record.number == hand_change) {
            if (!ignore_hand_change)
                direction = 1 - direction;
            continue;
        }
        // A number outside 0 to 37 falls back to a label made for it.
        labels << texts.value(record.number, QString::number(record.number));
        values << (direction == 0 ? record.back_distance : record.forward_distance);
        direction = 1 - direction;
    }

    // The whole permanence skips its first width in minimum and maximum; the count still includes
    // it.
    figures shown = statistics_of(values, true);
    write_figures(0, shown, values.size());

    static const int window_sizes[] = {0, 10, 20, 30};
    const int index = ui.COB_display_count->currentIndex();
    // Combo indices 1 to 3 pick a window of 10, 20 or 30; index 0 or any other index shows all
    // throws.
    const int n = index > 0 && index < 4 ? window_sizes[index] : 0;
    // A window as large as the permanence or larger adds nothing, so the table stays at four
    // columns.
    if (n > 0 && n < values.size()) {
        values = values.mid(values.size() - n);
        labels = labels.mid(labels.size() - n);
        // Every width of the window is a real throw: none is left out.
        shown = statistics_of(values, false);
        set_column_count(window_columns);
        // write_headers(4) fills columns 4 to 7 with the "P" headers.
        write_headers(whole_columns);
        write_figures(whole_columns, shown, n);
    } else {
        // No window smaller than the permanence: the whole permanence is shown.
        set_column_count(whole_columns);
    }

    chart_statistic_throwwidth_widget *chart = ui.chart_stat_throwidth_display;
    // Old items are removed first so their points are cleared; the new item follows the chart form
    // set by the combo box.
    if (chart->has_chart_items())
        chart->remove_chart_items();
    chart->create_chart_items(QString());
    // The widget makes title_font bold in place, so from here on the dialog keeps a bold title
    // font.
    chart->set_axis_title(tr("Wurfweite"), title_font, Qt::black);
    // With no widths the fresh item stays empty and the axes keep their previous scales.
    if (!values.isEmpty()) {
        chart->set_x_labels(labels);
        // The maximum passed is that of the shown widths, window or whole, and decides whether the
        // left axis stays at 0 to 10.
        chart->set_chart_values(values, shown.maximum);
    }
}

void chart_statistic_throwwidth::set_column_count(int columns)
{
    statistic_table_scheme::set_column_count(ui.TW_throw_width_stat, columns);
}

void chart_statistic_throwwidth::write_headers(int first_column)
{
    statistic_table_scheme scheme;
    scheme.cell_font = table_font;
    for (int column = first_column; column < first_column + whole_columns; ++column) {
        // Row 0 holds the headers, row 1 the figures, reset to "0" until write_figures runs.
        scheme.set_header_cell(ui.TW_throw_width_stat, 0, column, tr(headers[column]));
        scheme.set_plain_cell(ui.TW_throw_width_stat, 1, column, QStringLiteral("0"))
            ->setForeground(QColor(Qt::black));
    }
}

void chart_statistic_throwwidth::write_figures(int first_column, const figures &f, int count)
{
    set_value(first_column, f.minimum);
    set_value(first_column + 1, f.maximum);
    set_value(first_column + 2, f.mean);
    set_value(first_column + 3, count);
}

void chart_statistic_throwwidth::set_value(int column, int value)
{
    statistic_table_scheme scheme;
    scheme.cell_font = table_font;
    // Each call makes a fresh cell in row 1 with the table font.
    scheme.set_plain_cell(ui.TW_throw_width_stat, 1, column, QString::number(value))
        ->setForeground(QColor(Qt::black));
}

void chart_statistic_throwwidth::throwwidth_statistic_update(general_player::player_names player)
{
    Q_UNUSED(player)
}

void chart_statistic_throwwidth::on_RB_firstthrow_left_clicked(bool checked)
{
    // Only the button that became checked refreshes, so a change of direction redraws once.
    if (checked)
        update_chart(false);
}

void chart_statistic_throwwidth::on_RB_firstthrow_right_clicked(bool checked)
{
    if (checked)
        update_chart(false);
}

void chart_statistic_throwwidth::on_CB_ignore_handchange_toggled(bool checked)
{
    Q_UNUSED(checked)
    update_chart(false);
}

void chart_statistic_throwwidth::on_COB_display_count_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    update_chart(false);
}

void chart_statistic_throwwidth::on_COB_chart_form_currentIndexChanged(int index)
{
    // Combo index 0 is the line chart, every other index the bar chart; the form must be set
    // before update_chart, which creates the item.
    ui.chart_stat_throwidth_display->set_chart_form(index == 0 ? 0 : 1);
    update_chart(false);
}

void chart_statistic_throwwidth::on_CB_tabelle_statistic_clicked(bool checked)
{
    ui.TW_throw_width_stat->setVisible(checked);
}

void chart_statistic_throwwidth::on_CB_display_Y_Grid_toggled(bool checked)
{
    ui.chart_stat_throwidth_display->set_y_grid_visible(checked);
}

void chart_statistic_throwwidth::print_chart()
{
    // Grabs the whole dialog, table and controls included, not only the chart.
    printer->print_pixmap(grab(), width(), height());
}

void chart_statistic_throwwidth::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // A language change arriving during construction only retranslates the designer texts
        // until the print button exists.
        if (print_button) {
            // Runs over the four or eight columns present, which the headers array covers.
            for (int column = 0; column < ui.TW_throw_width_stat->columnCount(); ++column) {
                if (QTableWidgetItem *item = ui.TW_throw_width_stat->item(0, column))
                    item->setText(tr(headers[column]));
            }
            ui.chart_stat_throwidth_display->set_axis_title(tr("Wurfweite"), title_font, Qt::black);
            // The chart does not replot on its own, so the new title needs an explicit replot.
            ui.chart_stat_throwidth_display->replot();
        }
    }
    QDialog::changeEvent(event);
}

void chart_statistic_throwwidth::scale_dialog()
{
    statistic_table_scheme scheme(scale_fraction);
    // table_font is passed by pointer so the scaled font comes back and is applied to the table.
    scheme.scale_chart_window(this, ui.buttonBox, title_font, base_font, control_font, &table_font, 1);
    ui.TW_throw_width_stat->setFont(table_font);
}
