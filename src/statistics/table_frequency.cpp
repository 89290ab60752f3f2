/*
 * Builds a ranking dialog with one row for each bet family, filled from a statistic_frequency_data
 * that reads the store once during construction. Every cell of the table is created empty after
 * scaling, so it copies the scaled cell font. Each row then asks calculate_frequency for its
 * ranked records and writes the leading ones that have at least one hit as "name (hits)". The
 * column after the shown bets gets the tie mark "*" when the next record has as many hits as the
 * last one shown.
 */
#include "statistics/table_frequency.h"

#include <QHeaderView>
#include <QPushButton>

#include <iterator>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

namespace {

constexpr int shown_bets = 7;
constexpr int double_zero = 37;

struct frequency_row
{
    int family;   // the type of statistic_frequency_data
    int count;    // bets shown
};

// Rows 1 to 7; row 0 is the plein row.
const frequency_row rows[] = {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {13, 3}, {12, 3}, {6, 6}};

} // namespace

table_frequency::table_frequency(statistic_data *store, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , scheme(scale_fraction)
{
    scheme.cell_font = QFont();
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    this->store = store;
    frequency_data.set_source(store);

    QPushButton *print = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &table_frequency::print_chart);

    if (scheme.scaled())
        scale_widgets();

    printer = Singleton<printer_c>::instance();
    settings = Singleton<setting>::instance();
    ui.TB_frequency->setFocusPolicy(Qt::NoFocus);

    // Every cell must exist before filling, because set_rank_cell writes into the item already at
    // that position.
    for (int row = 0; row < ui.TB_frequency->rowCount(); ++row) {
        for (int column = 0; column < ui.TB_frequency->columnCount(); ++column)
            scheme.set_plain_cell(ui.TB_frequency, row, column, QString());
    }
    fill_frequency_table();
}

table_frequency::~table_frequency() = default;

void table_frequency::print_chart()
{
    printer->print_window(this);
}

void table_frequency::set_rank_cell(int row, int column, const QString &name, int value)
{
    scheme.set_rank_cell(ui.TB_frequency->item(row, column), name, value);
}

void table_frequency::fill_plein_row()
{
    records.clear();
    frequency_data.calculate_frequency(0, records);
    // Only the first seven records are written, and a record with 0 hits leaves its cell blank;
    // index 37 is shown as "00".
    for (int i = 0; i < shown_bets && i < records.size(); ++i) {
        const frequency_record &record = records.at(i);
        if (record.hits >= 1)
            set_rank_cell(0, i, record.index == double_zero ? QStringLiteral("00") : QString::number(record.index),
                          record.hits);
    }
    // The tie mark goes in column 7 when the eighth record has as many hits as the seventh. For
    // example, hits 9, 8, 8, 7, 6, 5, 5, 5 put "*" after the seventh bet. There is no mark when
    // those hits are 0.
    if (records.size() > shown_bets && records.at(shown_bets - 1).hits >= 1
        && records.at(shown_bets).hits == records.at(shown_bets - 1).hits)
        set_rank_cell(0, shown_bets, QStringLiteral("-1"), 0);
}

void table_frequency::fill_frequency_row(int family, int count, int row)
{
    records.clear();
    frequency_data.calculate_frequency(family, records);
    for (int i = 0; i < count && i < records.size(); ++i) {
        // Indices are shown as plain numbers, without the "00" mapping of the plein row.
        if (records.at(i).hits >= 1)
            set_rank_cell(row, i, QString::number(records.at(i).index), records.at(i).hits);
    }
    // Only rows that show at least seven bets can take a tie mark, so the dozen, column and simple
    // chance rows never show "*".
    if (count >= shown_bets && records.size() > count && records.at(count - 1).hits >= 1
        && records.at(count).hits == records.at(count - 1).hits)
        set_rank_cell(row, count, QStringLiteral("-1"), 0);
}

void table_frequency::fill_frequency_table()
{
    fill_plein_row();
    // Row r takes rows[r - 1]: cheval to transversale simple fill rows 1 to 4, then come columns,
    // dozens and simple chances.
    for (int row = 1; row <= int(std::size(rows)); ++row)
        fill_frequency_row(rows[row - 1].family, rows[row - 1].count, row);
}

// This dialog's own rules: the cell font without the scheme's + 1, the tables'
// widths and the dialog's width allowing for the vertical header.
void table_frequency::scale_widgets()
{
    scheme.scale_ranking_fonts(this, ui.buttonBox);
    const auto tables = statistic_table_scheme::grouped_tables(this, QStringLiteral("TB_"));
    for (QTableWidget *table : tables) {
        scheme.reduce_sections(table);
        const int w = table->horizontalHeader()->defaultSectionSize();
        const int h = table->verticalHeader()->defaultSectionSize();
        // The rows lie below the column header: without its height the
        // last row (the simple chances) was cut off.
        const QSize least(table->columnCount() * w,
                          table->rowCount() * h + statistic_table_scheme::header_height(table->horizontalHeader()));
        // The least size fits the reduced cells plus the column header, and the largest size adds
        // the vertical header's width. setGeometry then moves the table to its reduced position at
        // the least size.
        table->setMinimumSize(least);
        table->setMaximumSize(least.width() + statistic_table_scheme::header_width(table->verticalHeader()),
                              least.height());
        table->setGeometry(QRect(QPoint(scheme.reduced(table->x()), scheme.reduced(table->y())), least));
    }
    scheme.scale_dialog_limits(this);
    // The dialog's reduced limits then grow by the header bars of TB_frequency, each of which
    // counts 0 while hidden.
    const int header = statistic_table_scheme::header_width(ui.TB_frequency->verticalHeader());
    setMinimumWidth(minimumWidth() + header);
    setMaximumWidth(maximumWidth() + header);
    const int column_header = statistic_table_scheme::header_height(ui.TB_frequency->horizontalHeader());
    setMinimumHeight(minimumHeight() + column_header);
    setMaximumHeight(maximumHeight() + column_header);
}
