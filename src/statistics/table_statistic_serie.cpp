/*
 * Builds the series dialog with twelve tables, one for each simple chance, dozen and column. Each
 * table counts how many runs of length 1 to 35 the store recorded for that bet. serie_tables links
 * each bet code to its table and label, and its order sets the order in which tables are filled.
 * The constructor shapes the tables and scales them before any cell exists, writes "-"
 * placeholders, and then fills the tables. Each table is then fixed to the size of its columns and
 * rows.
 */
#include "statistics/table_statistic_serie.h"

#include <QHeaderView>
#include <QPushButton>

#include "app/singleton.h"
#include "game/jetons.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

table_statistic_serie::table_statistic_serie(statistic_data *store, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , scheme(scale_fraction)
{
    ui.setupUi(this);
    // Every table gets 35 columns, 30 wide; columns that turn out too narrow are widened later in
    // fill_serie_table.
    for (const serie_table &serie : serie_tables())
        statistic_table_scheme::shape_table(serie.table, shown_lengths, column_width);

    QPushButton *print = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &table_statistic_serie::print_chart);

    scheme.take_fonts(ui.TW_EC01, ui.LB_serien_EC01, ui.buttonBox);
    // Before any cell exists, so that the cells carry the scaled font.
    if (scheme.scaled())
        scale_widgets();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The printer singleton is fetched here and used only by print_chart.
    printer = Singleton<printer_c>::instance();
    this->store = store;
    for (const serie_table &serie : serie_tables())
        init_serie_table(serie.table);
    fill_serie_tables();
    if (scheme.scaled())
        scheme.resize_reduced(this);
}

table_statistic_serie::~table_statistic_serie() = default;

// The list is rebuilt from ui on each call, so it is only valid after setupUi.
QList<table_statistic_serie::serie_table> table_statistic_serie::serie_tables() const
{
    return {
        {jetons::EC01, ui.TW_EC01, ui.LB_serien_EC01}, {jetons::EC02, ui.TW_EC02, ui.LB_serien_EC02},
        {jetons::EC03, ui.TW_EC03, ui.LB_serien_EC03}, {jetons::EC04, ui.TW_EC04, ui.LB_serien_EC04},
        {jetons::EC05, ui.TW_EC05, ui.LB_serien_EC05}, {jetons::EC06, ui.TW_EC06, ui.LB_serien_EC06},
        {jetons::DZ01, ui.TW_DZ01, ui.LB_serien_DZ01}, {jetons::DZ02, ui.TW_DZ02, ui.LB_serien_DZ02},
        {jetons::DZ03, ui.TW_DZ03, ui.LB_serien_DZ03}, {jetons::KL01, ui.TW_KL01, ui.LB_serien_KL01},
        {jetons::KL02, ui.TW_KL02, ui.LB_serien_KL02}, {jetons::KL03, ui.TW_KL03, ui.LB_serien_KL03},
    };
}

void table_statistic_serie::print_chart()
{
    printer->print_window(this);
}

// The labels keep their weight.
void table_statistic_serie::scale_widgets()
{
    QList<QTableWidget *> tables;
    QList<QLabel *> labels;
    for (const serie_table &serie : serie_tables()) {
        tables << serie.table;
        labels << serie.label;
    }
    // The tables and labels are gathered from serie_tables so that all twelve are scaled together.
    scheme.scale_widgets(this, ui.buttonBox, tables, labels, false);
}

void table_statistic_serie::init_serie_table(QTableWidget *table)
{
    // The headers run 01 to 35, with "-" as the placeholder value.
    scheme.set_header_row(table, statistic_table_scheme::two_digit_numbers(1, shown_lengths), QStringLiteral("-"));
}

void table_statistic_serie::fill_serie_tables()
{
    for (const serie_table &serie : serie_tables())
        fill_serie_table(serie.bet, serie.table);
}

// Runs longer than the table are not shown, but their counts take part in
// the maximum.
void table_statistic_serie::fill_serie_table(int bet, QTableWidget *table)
{
    // Index 0 is the count of runs of length 1, shown under header 01.
    const QList<int> counts = store->get_chance_series(bet);
    const int maximum = statistic_table_scheme::list_maximum(counts);
    // Lengths past the list's end keep their "-" placeholder.
    const int shown = qMin(counts.size(), table->columnCount());
    for (int column = 0; column < shown; ++column) {
        const int count = counts.at(column);
        // A zero count is shown as "-", just like the placeholder, but it still goes through
        // set_value_cell together with the maximum.
        scheme.set_value_cell(table->item(1, column), count, maximum,
                              count == 0 ? QStringLiteral("-") : QString::number(count));
        // Three digits need more than a column; a column never gets narrower.
        if (count > 99) {
            const QAbstractItemView *view = table;   // the table view's own hint, public here
            // qMax keeps a column from shrinking below its current width.
            table->setColumnWidth(column, qMax(table->columnWidth(column), view->sizeHintForColumn(column)));
        }
    }

    // The size is worked out after any widening, so a wider column makes the table wider instead
    // of cutting off its content.
    int width = statistic_table_scheme::header_width(table->verticalHeader());
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    int height = statistic_table_scheme::header_height(table->horizontalHeader());
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedSize(width, height);
}
