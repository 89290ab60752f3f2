#ifndef PERMANENZ_TABLE_MODEL_H
#define PERMANENZ_TABLE_MODEL_H

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class number_collection;

// The cells of a permanence laid out as a casino prints it, computed when the
// view asks for them: blocks of 30 coups side by side, oldest first, each 5
// columns wide (margin, red column "R", gap, black column "N", margin) and 33
// rows high (block header, column heads, spacer, the 30 positions). It holds
// nothing but the numbers, shared with the list it is given, so a permanence
// of millions of coups costs a few bytes a coup.
//
// Every cell is inert: nothing can be selected, edited or focused.
class permanenz_table_model : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int coups_per_block = 30;
    static constexpr int columns_per_block = 5;
    static constexpr int row_count = 33;
    static constexpr int header_row = 0;
    static constexpr int head_row = 1;
    static constexpr int spacer_row = 2;
    static constexpr int first_number_row = 3;
    static constexpr int left_margin = 0;
    static constexpr int red_column = 1;
    static constexpr int gap_column = 2;
    static constexpr int black_column = 3;
    static constexpr int right_margin = 4;

    // A table for `count` coups showing `block_count` blocks from block
    // `first_block` on (older blocks are left out). Cells that are not on a
    // coloured ground show the `window` colour behind black text.
    permanenz_table_model(int count, int first_block, int block_count, const QColor &window, QObject *parent);
    ~permanenz_table_model() override;

    // Newest first, as the permanence store holds them. Positions past the
    // list's end show empty cells.
    void set_numbers(const QList<int> &numbers);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    enum class ground { none, window, red, black, green };
    struct cell
    {
        QString text;
        ground background = ground::none;
        bool bold = false;
    };

    cell cell_at(int row, int column) const;
    cell number_cell(int row, int block, int in_block) const;
    QColor colour_of(ground background) const;

    int m_count;
    int m_first_block;
    int m_block_count;
    QColor m_window;
    QList<int> m_numbers;   // newest first
    const number_collection *m_collection;
    // A default font with only the weight set, so that the cells otherwise
    // follow the view's font.
    QFont m_normal_font;
    QFont m_bold_font;
};

#endif // PERMANENZ_TABLE_MODEL_H
