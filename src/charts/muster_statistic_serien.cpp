/*
 * Fills the pattern-figure dialog's widgets with one simple-chance pair's 28 figures and scales
 * its fonts and pair-button indicators. The constructor builds the form, keeps the design fonts,
 * scales them when the fraction is not zero, and shows pair 0. Each pair button that becomes
 * checked calls show_figures with its pair index. show_figures reads that pair's figure list from
 * the store, takes the pair's colours and names, and hands each figure to the widget named after
 * its length and place.
 */
#include "charts/muster_statistic_serien.h"

#include <QDebug>
#include <QRadioButton>

#include "charts/muster_serie_widget.h"
#include "statistics/statistic_data.h"
#include "ui_muster_statistic_serien.h"

namespace {

// Side of the radio-button indicator in design pixels; apply_scale reduces it with the same rule
// as the other sizes.
constexpr int unscaled_indicator = 15;

struct pair_names
{
    Qt::GlobalColor first_code;
    Qt::GlobalColor second_code;
    const char *first_name;
    const char *second_name;
};

// Indexed by the pair number given to show_figures, so that number must be 0, 1 or 2, matching the
// three pair buttons in order.
const pair_names pairs[] = {
    {Qt::darkYellow, Qt::cyan, "EC01", "EC06"},
    {Qt::darkYellow, Qt::cyan, "EC02", "EC05"},
    {Qt::red, Qt::black, "EC03", "EC04"},
};

} // namespace

muster_statistic_serien::muster_statistic_serien(statistic_data *data_, double scale_, QWidget *parent)
    : QDialog(parent)
    , data(data_)
    , scale(scale_)
    , ui(new Ui::muster_statistic_serien)
    , first_code(Qt::darkYellow)
    , second_code(Qt::cyan)
    , fonts(scale_)
{
    ui->setupUi(this);
    fonts.take_fonts(ui->RB_EC01EC06, ui->LB_figures_2, ui->buttonBox);
    // A fraction of 0 means no scaling, and the design fonts stay as they are.
    if (scale != 0.0)
        apply_scale();
    show_figures(0);
}

muster_statistic_serien::~muster_statistic_serien()
{
    delete ui;
}

// toggled fires for the button losing the check as well as for the one gaining it; only the
// gaining one reloads, so a switch reads the store once.
void muster_statistic_serien::on_RB_EC01EC06_toggled(bool checked)
{
    if (checked)
        show_figures(0);
}

void muster_statistic_serien::on_RB_EC02EC05_toggled(bool checked)
{
    if (checked)
        show_figures(1);
}

void muster_statistic_serien::on_RB_EC03EC04_toggled(bool checked)
{
    if (checked)
        show_figures(2);
}

void muster_statistic_serien::show_figures(int pair)
{
    // Changing the flags hides a shown window: only while the button is there.
    if (windowFlags() & Qt::WindowContextHelpButtonHint)
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The list comes as lengths 2, 3 and 4, each in table order, 28 in all; k walks it in step
    // with the widget loop below.
    const QList<pattern_figure> figures = data->get_figure_lists(pair);
    const pair_names &names = pairs[pair];
    first_code = names.first_code;
    second_code = names.second_code;
    first_name = QLatin1String(names.first_name);
    second_name = QLatin1String(names.second_name);

    int k = 0;
    // places is 4, 8 and 16 in turn, so k runs 0 to 27. For example, length 3 place 5 gives k = 4
    // + 4 = 8, widget "WD_muster_3_5", and it expects figure "3_5".
    for (const int length : {2, 3, 4}) {
        const int places = 1 << length;
        for (int place = 1; place <= places; ++place, ++k) {
            auto *widget = ui->scrollAreaWidgetContents->findChild<muster_serie_widget *>(
                QStringLiteral("WD_muster_%1_%2").arg(length).arg(place));
            const QString name = QStringLiteral("%1_%2").arg(length).arg(place);
            // A missing or misplaced figure is logged and skipped, and its widget keeps what it
            // showed before; k still advances, so the later figures stay aligned.
            if (k >= figures.size() || figures.at(k).name != name) {
                qDebug() << "Error form!";
                continue;
            }
            if (widget)
                widget->set_figure_data(length, figures.at(k), first_code, second_code, first_name, second_name,
                                        scale);
        }
    }
}

void muster_statistic_serien::apply_scale()
{
    fonts.scale_fonts();
    for (QLabel *label : {ui->LB_figures_2, ui->LB_figures_3, ui->LB_figures_4})
        fonts.scale_label(label, true);

    // The reduced side goes into one style sheet that all three pair buttons share.
    const int indicator = fonts.reduced(unscaled_indicator);
    indicator_style = QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px;}").arg(indicator);
    for (QRadioButton *button : {ui->RB_EC01EC06, ui->RB_EC02EC05, ui->RB_EC03EC04}) {
        button->setFont(fonts.cell_font);
        button->setStyleSheet(indicator_style);
    }

    fonts.scale_button_box(ui->buttonBox);
    fonts.resize_reduced(this);
}
