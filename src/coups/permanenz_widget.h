#ifndef PERMANENZ_WIDGET_H
#define PERMANENZ_WIDGET_H

#include <QList>
#include <QWidget>

#include "coups/permanenz_table_model.h"

class QTableView;

// A permanence laid out as a casino prints it: blocks of 30 coups side by
// side, oldest first, each with a red column "R" and a black column "N";
// zero, and 00, stand across both. Built for a number of coups, then filled
// from a list in the permanence's order (newest first).
//
// A block is 115 pixels wide. Where the blocks would be wider than the
// toolkit lets a widget be (about 4.3 million coups), the oldest whole
// blocks are left out and only the newest ones that fit are shown.
class permanenz_widget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int coups_per_block = permanenz_table_model::coups_per_block;
    static constexpr int columns_per_block = permanenz_table_model::columns_per_block;
    static constexpr int block_width = 115;
    static constexpr int row_count = permanenz_table_model::row_count;
    static constexpr int first_number_row = permanenz_table_model::first_number_row;
    static constexpr int table_top = 4;
    static constexpr int table_height = 676;

    permanenz_widget(int count, QWidget *parent);
    ~permanenz_widget() override;

    void set_numbers(const QList<int> &numbers);

    // The oldest coups left out because the widget cannot be wide enough.
    int omitted_coups() const { return m_first_block * coups_per_block; }

    // The most blocks shown side by side. The real limit needs millions of
    // coups to reach, so tests lower it; 0 restores the toolkit's limit.
    static int block_limit();
    static void set_block_limit(int blocks);

private:
    QTableView *m_table;
    permanenz_table_model *m_model;
    int m_block_count;   // blocks shown
    int m_first_block;   // the first block shown, counted from the oldest coup
};

#endif // PERMANENZ_WIDGET_H
