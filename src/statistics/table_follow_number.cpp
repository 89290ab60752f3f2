/*
 * Builds a dialog that lists, for each number, up to three followers that most often came right
 * after it, read once from the store during construction. The constructor scales first, then
 * creates every cell, then fills the cells. This order matters because the cells copy the scheme's
 * cell font when they are created, and fill_follow_row writes into items that already exist. Each
 * number's follower counts become follow_record entries, which are sorted; the leading three with
 * a count of at least 1 are written as "number (count)".
 */
#include "statistics/table_follow_number.h"

#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

namespace {

constexpr int rows_left = 19;   // 0 to 18 in TB_follow_1
constexpr int shown_followers = 3;

} // namespace

table_follow_number::table_follow_number(statistic_data *store, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , scheme(scale_fraction)
{
    ui.setupUi(this);
    scheme.cell_font = QFont();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    this->store = store;

    QPushButton *print = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &table_follow_number::print_chart);

    if (scheme.scaled())
        scale_widgets();

    printer = Singleton<printer_c>::instance();
    settings = Singleton<setting>::instance();
    ui.TB_follow_1->setFocusPolicy(Qt::NoFocus);
    ui.TB_follow_2->setFocusPolicy(Qt::NoFocus);

    // Cells are created for 19 rows in both tables, for 0 to 18 on the left and 19 to 37 on the
    // right.
    for (int row = 0; row < rows_left; ++row) {
        for (int column = 0; column < shown_followers; ++column) {
            for (QTableWidget *table : {ui.TB_follow_1, ui.TB_follow_2})
                scheme.set_plain_cell(table, row, column, QString())->setBackground(QBrush(Qt::white));
        }
    }
    fill_follow_tables();
    // Table form 0 cuts the right table to 18 rows after filling, which drops the row of 37
    // ("00").
    if (settings->get_table_form() == 0)
        ui.TB_follow_2->setRowCount(rows_left - 1);
}

table_follow_number::~table_follow_number() = default;

void table_follow_number::print_chart()
{
    printer->print_window(this);
}

void table_follow_number::fill_follow_tables()
{
    for (int number = 0; number < statistic_data::numbers; ++number) {
        // Without a store, every number gets an empty list and its cells stay blank.
        counts = store ? store->get_follow_numbers(number) : QList<int>();
        fill_follow_row(counts, shown_followers, number);
    }
}

void table_follow_number::fill_follow_row(const QList<int> &counts, int k, int number)
{
    ranking.clear();
    for (int i = 0; i < counts.size(); ++i)
        ranking.append({i, counts.at(i)});
    std::sort(ranking.begin(), ranking.end(), &follow_record::ranks_before);
    QTableWidget *table = number < rows_left ? ui.TB_follow_1 : ui.TB_follow_2;
    const int row = number < rows_left ? number : number - rows_left;
    // Followers with a count of 0 leave their cell blank. With counts 4 for 0, 4 for 5 and 2 for
    // 9, the order is 0, 5, 9, since ties go to the smaller number.
    for (int r = 0; r < k && r < ranking.size(); ++r) {
        const follow_record &record = ranking.at(r);
        if (record.count >= 1)
            scheme.set_rank_cell(table->item(row, r),
                                 record.number == 37 ? QStringLiteral("00") : QString::number(record.number),
                                 record.count);
    }
}

// Only the header bars' sections are reduced here; the dialog's limits allow
// for the first table's header bars.
void table_follow_number::scale_widgets()
{
    scheme.scale_ranking_fonts(this, ui.buttonBox);
    const auto tables = statistic_table_scheme::grouped_tables(this, QStringLiteral("TB_"));
    for (QTableWidget *table : tables)
        scheme.reduce_sections(table);
    scheme.scale_dialog_limits(this);
    // The dialog's limits grow by the header bars of TB_follow_1 only, each of which counts 0
    // while hidden.
    const int extra_height = statistic_table_scheme::header_height(ui.TB_follow_1->horizontalHeader()) - 7;
    const int extra_width = statistic_table_scheme::header_width(ui.TB_follow_1->verticalHeader()) + 2;
    setMinimumHeight(minimumHeight() + extra_height);
    setMaximumHeight(maximumHeight() + extra_height);
    setMinimumWidth(minimumWidth() + extra_width);
    setMaximumWidth(maximumWidth() + extra_width);
}
