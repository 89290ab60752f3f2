/*
 * Runs the pattern statistic dialog. Radio buttons choose which pair or triple of chances is shown
 * and set the legend; every change of a chance or display option starts a blinking red border on
 * the display button as a sign that the grid is out of date. The display button stops the blink,
 * reads the outcome colours for the chosen chances from the statistic data and hands them with the
 * layout options to the grid widget, telling the user when not all outcomes fit. Sizes follow the
 * scale factor given at construction.
 */
#include "charts/muster_statistic.h"

#include <QScrollArea>
#include <QTimer>
#include <QVector>

#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "ui_muster_statistic.h"

namespace {

constexpr int blink_interval_ms = 1000;
// The visible part of the grid, unscaled.
constexpr int grid_view_width = 679;
constexpr int grid_view_height = 415;

const char *const red_border_style =
    "QPushButton {border-color: #fc0109;border-style: outset;border-radius: 3px;border-width: 2px;}";

} // namespace

muster_statistic::muster_statistic(statistic_data *data_, double scale_, QWidget *parent)
    : dialog_layout_control(parent)
    , data(data_)
    , scale(scale_)
    , ui(new Ui::muster_statistic)
    , blink_timer(nullptr)
    , border_on(true)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    // The help button is cleared after the window flag is set, since setWindowFlags replaces all
    // flags at once.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    blink_timer = new QTimer(this);
    blink_timer->setInterval(blink_interval_ms);
    // The timer is a child of the dialog and goes with it.
    connect(blink_timer, &QTimer::timeout, this, &muster_statistic::endisable_red_border_load_button);

    // Calling the first pair's handler directly sets its legend and starts the blink, so a fresh
    // dialog already asks to be displayed.
    on_RB_EC1_EC6_clicked();
    scale_children();
    QScrollArea *view = ui->SA_pattern_grid;
    const int frame = 2 * view->frameWidth();
    // Twice the scroll area's frame width is added so that the visible area itself has the scaled
    // size.
    view->setFixedSize(scale_value(grid_view_width, scale) + frame, scale_value(grid_view_height, scale) + frame);
    ui->verticalLayout->setAlignment(view, Qt::AlignHCenter);
    const int raster = ui->SB_raster_size->value();
    // The raster size from the form is scaled once here; the resulting valueChanged only reaches a
    // blink already running.
    ui->SB_raster_size->setValue(scale_value(raster, scale));
}

muster_statistic::~muster_statistic()
{
    delete ui;
}

void muster_statistic::set_legend(Qt::GlobalColor first, const QString &first_name, Qt::GlobalColor second,
                                  const QString &second_name, const QString &third_name)
{
    ui->WD_legend_1->set_colour(first);
    ui->LB_legend_1->setText(first_name);
    ui->WD_legend_2->set_colour(second);
    ui->LB_legend_2->setText(second_name);
    // Only the three-way chances pass a third name; its square is always dark red, and without a
    // name the third entry is hidden.
    const bool third = !third_name.isEmpty();
    if (third) {
        ui->WD_legend_3->set_colour(Qt::darkRed);
        ui->LB_legend_3->setText(third_name);
    }
    ui->WD_legend_3->setVisible(third);
    ui->LB_legend_3->setVisible(third);
}

void muster_statistic::on_RB_EC1_EC6_clicked()
{
    set_legend(Qt::darkYellow, QStringLiteral("1-18"), Qt::cyan, QStringLiteral("19-36"));
    start_blinking();
}

void muster_statistic::on_RB_EC2_EC5_clicked()
{
    set_legend(Qt::darkYellow, QStringLiteral("EVEN"), Qt::cyan, QStringLiteral("ODD"));
    start_blinking();
}

void muster_statistic::on_RB_EC3_EC4_clicked()
{
    set_legend(Qt::red, tr("Rot"), Qt::black, tr("Schwarz"));
    start_blinking();
}

void muster_statistic::on_RB_DZ_clicked()
{
    set_legend(Qt::darkYellow, QStringLiteral("D I"), Qt::cyan, QStringLiteral("D II"), QStringLiteral("D III"));
    start_blinking();
}

void muster_statistic::on_RB_KL_clicked()
{
    set_legend(Qt::darkYellow, QStringLiteral("K I"), Qt::cyan, QStringLiteral("K II"), QStringLiteral("K III"));
    start_blinking();
}

void muster_statistic::on_RB_vertical_clicked()
{
    start_blinking();
}

void muster_statistic::on_RB_horizontal_clicked()
{
    start_blinking();
}

void muster_statistic::on_CB_grid_clicked()
{
    start_blinking();
}

void muster_statistic::on_CB_flat_display_clicked()
{
    start_blinking();
}

void muster_statistic::on_CB_connector_clicked()
{
    start_blinking();
}

void muster_statistic::on_SB_raster_size_valueChanged(int)
{
    start_blinking();
}

void muster_statistic::on_SP_colon_row_valueChanged(int)
{
    start_blinking();
}

void muster_statistic::on_SB_line_space_valueChanged(int)
{
    start_blinking();
}

void muster_statistic::endisable_red_border_load_button()
{
    // Each tick toggles the style sheet; border_on tells what the next tick shows.
    ui->PB_display_data->setStyleSheet(border_on ? QLatin1String(red_border_style) : QString());
    border_on = !border_on;
}

// A running blink keeps its phase.
void muster_statistic::start_blinking()
{
    // A start while stopped shows the border at once, because border_on is true then.
    if (blink_timer->isActive())
        return;
    blink_timer->start();
    endisable_red_border_load_button();
}

// Removes the border; the next start shows it at once.
void muster_statistic::stop_display_button_border_display()
{
    blink_timer->stop();
    // Forcing border_on false makes the call clear the style sheet; setting it back to true lets
    // the next start show the border first.
    border_on = false;
    endisable_red_border_load_button();
    border_on = true;
}

void muster_statistic::on_PB_display_data_clicked()
{
    stop_display_button_border_display();

    struct chance
    {
        const QRadioButton *button;
        int list;
        int lanes;
    };
    // list is the index handed to get_colour_list and lanes the number of chance lanes; if no
    // button is checked, the first pair's values stay.
    const chance chances[] = {
        {ui->RB_EC1_EC6, 0, 2}, {ui->RB_EC2_EC5, 1, 2}, {ui->RB_EC3_EC4, 2, 2}, {ui->RB_DZ, 3, 3}, {ui->RB_KL, 4, 3},
    };
    int list = 0;
    int lanes = 2;
    for (const chance &c : chances) {
        if (c.button->isChecked()) {
            list = c.list;
            lanes = c.lanes;
        }
    }
    // Flat display puts every outcome in a single lane, whatever the chance.
    if (ui->CB_flat_display->isChecked())
        lanes = 1;

    const QList<int> codes = data->get_colour_list(list);
    QVector<Qt::GlobalColor> colours;
    colours.reserve(codes.size());
    for (const int code : codes)
        colours.append(static_cast<Qt::GlobalColor>(code));

    muster_widget *grid = ui->WD_pattern_grid;
    grid->set_colours(colours);
    grid->set_grid(ui->CB_grid->isChecked());
    grid->set_connector(ui->CB_connector->isChecked());
    // With no outcomes the grid keeps only its colours and flags: it gets no layout and the user
    // no message.
    if (colours.isEmpty())
        return;
    const int per_line = ui->SP_colon_row->value();
    // Horizontal maps to 0 and vertical to 1; the per-row count is passed twice.
    grid->set_data(ui->RB_horizontal->isChecked() ? 0 : 1, colours.size(), ui->SB_raster_size->value(), per_line,
                   per_line, ui->SB_line_space->value(), lanes, scale);
    // Fewer outcomes shown than read makes the dialog tell the user.
    tell_if_cut(grid->shown_count(), colours.size());
}

void muster_statistic::tell_if_cut(qint64 shown, qint64 count)
{
    // Nothing is said when every outcome fits.
    if (shown >= count)
        return;
    user_dialogs::inform(this, tr("Corvane Info"),
                         tr("Das Muster ist zu groß für die Anzeige; gezeigt werden die ersten %1 von %2 Coups. "
                            "Bitte die Spaltenzahl oder die Rastergröße ändern.")
                             .arg(shown)
                             .arg(count));
}
