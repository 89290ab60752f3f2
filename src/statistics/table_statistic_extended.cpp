#include "statistics/table_statistic_extended.h"

#include <QEvent>
#include <QPushButton>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

namespace {

constexpr int finale_width = 65;
constexpr int series_width = 65;
constexpr int coups_width = 80;
constexpr int neighbour_width = 65;
constexpr int low_neighbours = 19;    // 00 to 18
constexpr int high_neighbours = 18;   // 19 to 36 on the French table; the American adds 37

} // namespace

table_statistic_extended::table_statistic_extended(int mode, statistic_data *store, double scale_fraction,
                                                   QWidget *parent)
    : QDialog(parent)
    , scheme(scale_fraction)
    , m_mode(mode)
{
    ui.setupUi(this);
    using scheme_t = statistic_table_scheme;
    scheme_t::shape_table(ui.TW_FI, 10, finale_width);
    scheme_t::shape_table(ui.TW_AN, 5, series_width);
    scheme_t::shape_table(ui.TW_General, 1, coups_width);
    for (const neighbour_group &group : neighbour_groups()) {
        scheme_t::shape_table(group.low, low_neighbours, neighbour_width);
        scheme_t::shape_table(group.high, high_neighbours, neighbour_width);
    }

    QPushButton *print = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &table_statistic_extended::print_chart);

    scheme.take_fonts(ui.TW_FI, ui.LB_finale, ui.buttonBox);
    // Before any cell exists, so that the cells carry the scaled font.
    if (scheme.scaled())
        scheme.scale_widgets(this, ui.buttonBox, false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    settings = Singleton<setting>::instance();
    printer = Singleton<printer_c>::instance();
    this->store = store;
    set_title();
    // The wheel series belong to the French wheel.
    if (american())
        ui.TW_AN->hide();
    write_initial_cells();
    set_label_texts();
    fill_tables(mode);
    if (scheme.scaled())
        scheme.resize_reduced(this);
}

table_statistic_extended::~table_statistic_extended() = default;

bool table_statistic_extended::american() const
{
    return settings->get_table_form() == 1;
}

QList<table_statistic_extended::neighbour_group> table_statistic_extended::neighbour_groups() const
{
    return {{ui.TW_EN_1_19, ui.TW_EN_20_36}, {ui.TW_ZN_1_19, ui.TW_ZN_20_36}, {ui.TW_DN_1_19, ui.TW_DN_20_36}};
}

void table_statistic_extended::print_chart()
{
    printer->print_window(this);
}

void table_statistic_extended::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The form carries the French-table texts and the first title.
        set_label_texts();
        set_title();
    }
    QDialog::changeEvent(event);
}

void table_statistic_extended::set_label_texts()
{
    if (american()) {
        ui.LB_one_neighbor->setText(tr("Ein Nachbar (EN00 - EN37)"));
        ui.LB_two_neighbor->setText(tr("Zwei Nachbarn (ZN00 - ZN37)"));
        ui.LB_three_neighbor->setText(tr("Drei Nachbarn (DN00 - DN37)"));
    } else {
        ui.LB_one_neighbor->setText(tr("Ein Nachbar (EN00 - EN36)"));
        ui.LB_two_neighbor->setText(tr("Zwei Nachbarn (ZN00 - ZN36)"));
        ui.LB_three_neighbor->setText(tr("Drei Nachbarn (DN00 - DN36)"));
    }
}

void table_statistic_extended::set_title()
{
    titles[0] = tr("Annoncen - Wie oft?");
    titles[1] = tr("Annoncen - Seit wann nicht?");
    setWindowTitle(titles[m_mode == 0 ? 0 : 1]);
}

void table_statistic_extended::write_initial_cells()
{
    using scheme_t = statistic_table_scheme;
    const QString zero = QStringLiteral("0");
    scheme.set_header_row(ui.TW_FI, scheme_t::two_digit_numbers(0, 9), zero);
    scheme.set_header_row(ui.TW_General, {QStringLiteral("Coups")}, zero);
    scheme.set_header_row(ui.TW_AN,
                          {QStringLiteral("GS"), QStringLiteral("KS"), QStringLiteral("OR"), QStringLiteral("OP"),
                           QStringLiteral("ZS")},
                          zero);

    // The American table's 00 neighbour bets are headed 37, as their codes.
    const bool us = american();
    for (const neighbour_group &group : neighbour_groups()) {
        scheme.set_header_row(group.low, scheme_t::two_digit_numbers(0, low_neighbours - 1), zero);
        // The added column has the column width already scaled.
        if (us)
            scheme_t::set_column_count(group.high, high_neighbours + 1);
        scheme.set_header_row(group.high, scheme_t::two_digit_numbers(19, us ? 37 : 36), zero);
    }
}

// The neighbour lists hold the 00 bets (EN37, ZN37, DN37) on both table
// forms. The French table does not show them and they never win there: in
// the gaps they would hold the group's maximum, and once every shown bet had
// won no shown cell would be bold. So a maximum is taken over the values the
// table shows.
void table_statistic_extended::fill_tables(int mode)
{
    const QList<int> finals = store->get_final_stat(mode);
    write_values(ui.TW_FI, finals, 0, statistic_table_scheme::list_maximum(finals));

    const int coups = store->get_coup_count();
    scheme.set_value_cell(ui.TW_General->item(1, 0), coups, coups);

    // Written on the American table too, where the table is hidden.
    const QList<int> series = store->get_series_stat(mode);
    write_values(ui.TW_AN, series, 0, statistic_table_scheme::list_maximum(series));

    const int shown = low_neighbours + high_neighbours + (american() ? 1 : 0);
    const QList<int> neighbours[] = {store->get_en_stat(mode), store->get_zn_stat(mode), store->get_dn_stat(mode)};
    const QList<neighbour_group> groups = neighbour_groups();
    for (int g = 0; g < groups.size(); ++g) {
        const QList<int> &values = neighbours[g];
        const int maximum = statistic_table_scheme::list_maximum(values.mid(0, shown));
        write_values(groups.at(g).low, values, 0, maximum);
        write_values(groups.at(g).high, values, low_neighbours, maximum);
    }
}

void table_statistic_extended::write_values(QTableWidget *table, const QList<int> &values, int first, int maximum)
{
    for (int column = 0; column < table->columnCount() && first + column < values.size(); ++column)
        scheme.set_value_cell(table->item(1, column), values.at(first + column), maximum);
}
