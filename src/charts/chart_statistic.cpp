/*
 * A dialog that draws a bar chart of one chance type, either how often each bet came ("Wie oft?")
 * or how long since each came ("Seit wann nicht?"). chance_table ties each combo-box row to its
 * texts, its last bar for each table form, its bottom-axis label kind and the statistic_data
 * getter that supplies its values. A change in either combo box stores the new index, picks the
 * label kind again and calls update_chart, which takes the values from get_chance_list and the
 * range from get_x_range. The table form and the choice of English terms are read from the setting
 * singleton on every call, so the dialog follows a change made while it is open.
 */
#include "charts/chart_statistic.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"
#include "statistics/statistic_table_scheme.h"

namespace {

// Must equal the number of entries in chance_table; fill_chance_types creates exactly this many
// combo rows.
constexpr int chance_types = 12;
// The constructor disables this combo row when the table form is American.
constexpr int series_type = 8;   // the wheel series, which the American table does not offer

// One chance type: its names, the last bar shown on each table form and the
// labels of the bottom axis (label kinds of chart_statistic_widget::set_samples).
struct chance_type
{
    const char *name;          // combo box text
    const char *title;         // chart title
    const char *english;       // with the English bet terms; null: as `title`
    // The index of the last bar shown; the x range is 0 to this value, so 36 means 37 bars.
    int french_last;
    int american_last;
    // The label kind passed to chart_statistic_widget::set_samples; 1 is the kind used when no
    // chance type is selected.
    int french_labels;
    int american_labels;
    // The getter receives the current occurrence index, 0 or 1.
    QList<int> (statistic_data::*values)(int) const;
};

// The lists the store hands out hold bets the table does not have: the
// French table shows cheval up to CH60 and transversale plein up to TP14.
const chance_type chance_table[chance_types] = {
    {QT_TRANSLATE_NOOP("chart_statistic", "Plein"), QT_TRANSLATE_NOOP("chart_statistic", "Plein"),
     QT_TRANSLATE_NOOP("chart_statistic", "Straight Up"), 36, 37, 0, 2, &statistic_data::get_plein_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Cheval"), QT_TRANSLATE_NOOP("chart_statistic", "Cheval"),
     QT_TRANSLATE_NOOP("chart_statistic", "Split"), 59, 62, 1, 1, &statistic_data::get_cheval_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Carre"), QT_TRANSLATE_NOOP("chart_statistic", "Carre"),
     QT_TRANSLATE_NOOP("chart_statistic", "Corner"), 22, 22, 1, 1, &statistic_data::get_carre_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Transversale Plein"),
     QT_TRANSLATE_NOOP("chart_statistic", "Transversale Plein"), QT_TRANSLATE_NOOP("chart_statistic", "Street"), 13,
     15, 1, 1, &statistic_data::get_tp_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Transversale Simple"),
     QT_TRANSLATE_NOOP("chart_statistic", "Transversale Simple"), QT_TRANSLATE_NOOP("chart_statistic", "Six Line"),
     10, 10, 1, 1, &statistic_data::get_ts_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Kolonne/Dutzend"), QT_TRANSLATE_NOOP("chart_statistic", "Kolonne / Dutzend"),
     nullptr, 5, 5, 4, 4, &statistic_data::get_column_dozen_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Einfache Chancen"), QT_TRANSLATE_NOOP("chart_statistic", "Einfache Chancen"),
     nullptr, 5, 5, 3, 3, &statistic_data::get_simple_chance_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Finale"), QT_TRANSLATE_NOOP("chart_statistic", "Finale"), nullptr, 9, 9, 0,
     0, &statistic_data::get_final_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "GS,KS,OR,OP,ZS"), QT_TRANSLATE_NOOP("chart_statistic", "GS,KS,OR,OP,ZS"),
     nullptr, 4, 4, 5, 5, &statistic_data::get_series_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Ein Nachbar"), QT_TRANSLATE_NOOP("chart_statistic", "Ein Nachbar"), nullptr,
     36, 37, 0, 0, &statistic_data::get_en_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Zwei Nachbaren"), QT_TRANSLATE_NOOP("chart_statistic", "Zwei Nachbaren"),
     nullptr, 36, 37, 0, 0, &statistic_data::get_zn_stat},
    {QT_TRANSLATE_NOOP("chart_statistic", "Drei Nachbaren"), QT_TRANSLATE_NOOP("chart_statistic", "Drei Nachbaren"),
     nullptr, 36, 37, 0, 0, &statistic_data::get_dn_stat},
};

const chance_type *chance_of(int index)
{
    // An out-of-range index gives null, including -1 for an empty combo box. The callers then
    // return an empty list, the range {0, 0} or label kind 1.
    return index >= 0 && index < chance_types ? &chance_table[index] : nullptr;
}

} // namespace

chart_statistic::chart_statistic(int occurrence, statistic_data *statistics, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , m_occurrence(occurrence)
    , m_scale_fraction(scale_fraction)
    , m_statistics(statistics)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The title is one point larger than the chart's own font and the axes one point smaller; a
    // 9-point widget gives a 10-point title and 8-point axes.
    m_title_font = ui.chart_stat_display->font();
    m_title_font.setPointSize(m_title_font.pointSize() + 1);
    m_axis_font = m_title_font;
    m_axis_font.setPointSize(m_title_font.pointSize() - 2);
    m_control_font = ui.COB_occurrence->font();

    m_settings = Singleton<setting>::instance();
    m_printer = Singleton<printer_c>::instance();

    // The chart is drawn once, below, when every choice is in place; filling
    // the boxes must not draw it for a chance type of -1 on the way.
    {
        const QSignalBlocker block(ui.COB_occurrence);
        // Any occurrence other than 0 selects the second row.
        ui.COB_occurrence->setCurrentIndex(occurrence != 0 ? 1 : 0);
    }
    {
        const QSignalBlocker block(ui.COB_jetontype);
        ui.COB_jetontype->clear();
        fill_chance_types();
    }

    if (m_scale_fraction != 0.0)
        scale_dialog();

    // The handlers never ran while the signals were blocked, so the indices are read back here.
    // Reading m_occurrence from the combo box also turns any non-zero occurrence into 1.
    m_chance_type = ui.COB_jetontype->currentIndex();
    set_x_label_kind();
    m_occurrence = ui.COB_occurrence->currentIndex();
    update_chart();

    ui.chart_stat_display->set_y_grid_visible(false);

    m_print_button = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(m_print_button, &QPushButton::clicked, this, &chart_statistic::print_chart);

    if (american_table()) {
        // The cast fails on a model other than QStandardItemModel, and then the row stays enabled.
        if (auto *model = qobject_cast<QStandardItemModel *>(ui.COB_jetontype->model()))
            if (QStandardItem *item = model->item(series_type))
                item->setEnabled(false);
    }
}

chart_statistic::~chart_statistic() = default;

bool chart_statistic::american_table() const
{
    return m_settings->get_table_form() != 0;
}

// Adds the twelve names, or sets them anew after a change of language.
void chart_statistic::fill_chance_types()
{
    // Any non-zero language-term setting selects the English terms.
    const bool english_terms = m_settings->get_language_term();
    for (int i = 0; i < chance_types; ++i) {
        const chance_type &type = chance_table[i];
        // The texts were marked with QT_TRANSLATE_NOOP in the context "chart_statistic", which is
        // the context tr() uses here, so they are translated at this point.
        const QString text = tr(english_terms && type.english ? type.english : type.name);
        // Existing rows only get new text, so a change of language keeps the selected row.
        if (i < ui.COB_jetontype->count())
            ui.COB_jetontype->setItemText(i, text);
        else
            ui.COB_jetontype->addItem(text);
    }
}

void chart_statistic::on_COB_occurrence_currentIndexChanged(int index)
{
    m_occurrence = index;
    set_x_label_kind();
    update_chart();
}

void chart_statistic::on_COB_jetontype_currentIndexChanged(int index)
{
    m_chance_type = index;
    set_x_label_kind();
    update_chart();
}

void chart_statistic::on_CB_grid_display_toggled(bool checked)
{
    ui.chart_stat_display->set_y_grid_visible(checked);
}

void chart_statistic::print_chart()
{
    // grab() renders the whole dialog, including the combo boxes and buttons, and the dialog's
    // size is passed along with it.
    m_printer->print_pixmap(grab(), width(), height());
}

void chart_statistic::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The button is added only after the first drawing in the constructor, so a language
        // change that arrives earlier is not used to refill the boxes or redraw.
        if (m_print_button) {
            m_print_button->setText(tr("Drucken"));
            const QSignalBlocker block(ui.COB_jetontype);
            fill_chance_types();
            update_chart();
        }
    }
    QDialog::changeEvent(event);
}

void chart_statistic::update_chart()
{
    chart_statistic_widget *chart = ui.chart_stat_display;
    setWindowTitle(occurrence_name());
    chart->set_chart_title(chance_type_name(), m_title_font, Qt::black);
    chart->set_axis_font(m_axis_font);
    chart->set_axis_title(tr("Coups"), m_title_font, Qt::black);

    const QList<int> values = get_chance_list();
    // The largest value is never below 0, and an empty list gives 0.
    const int largest = std::max(0, values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend()));
    const QPair<int, int> x_range = get_x_range();
    chart->set_x_axis_scale(x_range.first, x_range.second);
    // Above 10 the step is a tenth of the largest value in whole numbers; 57 gives a 0 to 57 axis
    // with steps of 5. Otherwise a fixed 0 to 10 axis with step 1 keeps a nearly empty chart
    // readable.
    if (largest > 10)
        chart->set_y_axis_scale(0, largest, largest / 10);
    else
        chart->set_y_axis_scale(0, 10, 1);
    chart->set_samples(m_x_label_kind, values);
}

QList<int> chart_statistic::get_chance_list() const
{
    const chance_type *type = chance_of(m_chance_type);
    if (!type)
        return {};
    const bool american = american_table();
    QList<int> values;
    if (m_chance_type == 0) {
        // On the French table only the 0 bar is kept, so the plein chart has 0 followed by the
        // getter's list. With the French last bar at 36 that makes 37 bars, while the American
        // table shows 38.
        values = m_statistics->get_zero_stat(m_occurrence);   // 0, then 00
        if (!american)
            values.removeLast();
    }
    values += (m_statistics->*type->values)(m_occurrence);
    // The American table has neither the cheval 0-3 nor the transversale 0-2-3.
    if (american && m_chance_type == 1 && values.size() > 2)
        values[2] = 0;
    if (american && m_chance_type == 3 && values.size() > 1)
        values[1] = 0;
    // Only the bars the chart shows, so that no bet the table lacks (a gap that
    // grows with every coup) sets the height of the value axis.
    return values.mid(0, get_x_range().second + 1);
}

QPair<int, int> chart_statistic::get_x_range() const
{
    const chance_type *type = chance_of(m_chance_type);
    if (!type)
        return {0, 0};
    // The range always starts at bar 0.
    return {0, american_table() ? type->american_last : type->french_last};
}

void chart_statistic::set_x_label_kind()
{
    const chance_type *type = chance_of(m_chance_type);
    m_x_label_kind = !type ? 1 : american_table() ? type->american_labels : type->french_labels;
}

QString chart_statistic::chance_type_name() const
{
    const chance_type *type = chance_of(m_chance_type);
    if (!type)
        return {};
    // Chooses the text the same way as fill_chance_types, but uses the chart title in place of the
    // combo-box name.
    return tr(m_settings->get_language_term() && type->english ? type->english : type->title);
}

QString chart_statistic::occurrence_name() const
{
    switch (m_occurrence) {
    case 0:
        return tr("Wie oft?");
    case 1:
        return tr("Seit wann nicht?");
    default:
        // Any other index leaves the window title empty.
        return {};
    }
}

void chart_statistic::scale_dialog()
{
    // The button box keeps its own font, scaled without the extra point.
    statistic_table_scheme scheme(m_scale_fraction);
    scheme.scale_chart_window(this, ui.buttonBox, m_title_font, m_axis_font, m_control_font, nullptr, 0);
}
