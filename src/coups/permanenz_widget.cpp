/*
 * Builds the table view for a permanence. The constructor works out how many 30-coup blocks the
 * count needs, keeps the newest blocks that fit under block_limit, and creates the model for them.
 * It then sets the odd section sizes and the header spans, hides headers, grid and scroll bars,
 * and pins the widget's width to the blocks' width. The block limit is one file-wide value used by
 * every widget built after it is set.
 */
#include "coups/permanenz_widget.h"

#include <QHeaderView>
#include <QTableView>

namespace {

using model = permanenz_table_model;

constexpr int row_height = 21;
constexpr int spacer_height = 4;
// These widths add up to block_width (115).
constexpr int column_widths[model::columns_per_block] = {10, 40, 15, 40, 10};

// 0 means the toolkit's limit applies.
int g_block_limit = 0;

int toolkit_block_limit()
{
    // 16777215 / 115 gives 145888 blocks, about 4.38 million coups.
    return QWIDGETSIZE_MAX / permanenz_widget::block_width;
}

} // namespace

int permanenz_widget::block_limit()
{
    return g_block_limit > 0 ? g_block_limit : toolkit_block_limit();
}

void permanenz_widget::set_block_limit(int blocks)
{
    // A negative value or 0 restores the toolkit's limit; values above it are cut down to it.
    g_block_limit = qBound(0, blocks, toolkit_block_limit());
}

permanenz_widget::permanenz_widget(int count, QWidget *parent)
    : QWidget(parent)
{
    count = qMax(0, count);
    // Rounds up: 61 coups take 2 + 1 = 3 blocks.
    const int blocks = count / coups_per_block + (count % coups_per_block != 0 ? 1 : 0);
    m_block_count = qMin(blocks, block_limit());
    // With 10 blocks and a limit of 4, blocks 6 to 9 are shown and 180 coups are omitted.
    m_first_block = blocks - m_block_count;
    const int width = m_block_count * block_width;

    m_table = new QTableView(this);
    // Built with updates off, so that no column width or span schedules a
    // repaint of its own.
    m_table->setUpdatesEnabled(false);
    // The model is a child of the table and goes with it. The window colour comes from this
    // widget's palette at construction.
    m_model = new permanenz_table_model(count, m_first_block, m_block_count, palette().color(QPalette::Window),
                                        m_table);
    m_table->setModel(m_model);

    // Rows and columns take the default sizes: only the others are set.
    QHeaderView *rows = m_table->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(row_height);
    rows->resizeSection(model::spacer_row, spacer_height);
    QHeaderView *columns = m_table->horizontalHeader();
    columns->setMinimumSectionSize(0);
    // The default is the 40-pixel R/N width, so only the margins and the gap are resized.
    columns->setDefaultSectionSize(column_widths[model::red_column]);
    for (int block = 0; block < m_block_count; ++block) {
        const int c = block * columns_per_block;
        for (int i = 0; i < columns_per_block; ++i) {
            if (column_widths[i] != column_widths[model::red_column])
                columns->resizeSection(c + i, column_widths[i]);
        }
        // The header cell spans all five columns of its block; the model gives text only at the
        // left margin.
        m_table->setSpan(model::header_row, c, 1, columns_per_block);
    }

    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns->hide();
    rows->hide();
    // 32 rows of 21 pixels plus the 4-pixel spacer make the 676-pixel height.
    m_table->setGeometry(0, table_top, width, table_height);
    m_table->setUpdatesEnabled(true);
    m_table->show();

    setMinimumWidth(width);
    setMaximumWidth(width);
}

permanenz_widget::~permanenz_widget() = default;

void permanenz_widget::set_numbers(const QList<int> &numbers)
{
    m_model->set_numbers(numbers);
}
