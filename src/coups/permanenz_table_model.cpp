/*
 * Computes every cell on demand from the newest-first list. data() asks cell_at for a cell's text,
 * ground and weight. cell_at places block headers, margins, gap, spacer and the R/N heads by row
 * and by column within a block, and hands number rows to number_cell. number_cell maps the
 * position to an entry of the list and picks the column by the colour that number_collection
 * reports. colour_of turns a ground into a colour; text is black on the window colour and white on
 * every other ground.
 */
#include "coups/permanenz_table_model.h"

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"

// Negative arguments are clamped to 0.
permanenz_table_model::permanenz_table_model(int count, int first_block, int block_count, const QColor &window,
                                             QObject *parent)
    : QAbstractTableModel(parent)
    , m_count(qMax(0, count))
    , m_first_block(qMax(0, first_block))
    , m_block_count(qMax(0, block_count))
    , m_window(window)
    , m_collection(Singleton<number_collection>::instance())
{
    m_normal_font.setWeight(QFont::Normal);
    m_bold_font.setWeight(QFont::Bold);
}

permanenz_table_model::~permanenz_table_model() = default;

void permanenz_table_model::set_numbers(const QList<int> &numbers)
{
    m_numbers = numbers;
    // With no blocks there are no columns, hence no valid range to report. Only the number rows
    // change, because the headers depend on the count alone.
    if (m_block_count > 0)
        emit dataChanged(index(first_number_row, 0), index(row_count - 1, columnCount() - 1));
}

int permanenz_table_model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : row_count;
}

int permanenz_table_model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_block_count * columns_per_block;
}

Qt::ItemFlags permanenz_table_model::flags(const QModelIndex &) const
{
    return Qt::NoItemFlags;
}

QVariant permanenz_table_model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= row_count || index.column() >= columnCount())
        return QVariant();
    const cell shown = cell_at(index.row(), index.column());
    if (shown.background == ground::none)
        return QVariant();   // the gap and the spacer show the table's own ground
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return shown.text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return QBrush(colour_of(shown.background));
    case Qt::ForegroundRole:
        // Green, red and black grounds get white text; only the window ground gets black.
        return QBrush(colour_of(shown.background) == m_window ? QColor(Qt::black) : QColor(Qt::white));
    case Qt::FontRole:
        return shown.bold ? m_bold_font : m_normal_font;
    default:
        return QVariant();
    }
}

permanenz_table_model::cell permanenz_table_model::cell_at(int row, int column) const
{
    // For example, column 12 is block 2 at position 2, the gap.
    const int block = column / columns_per_block;
    const int in_block = column % columns_per_block;
    if (row == header_row) {
        if (in_block != left_margin)
            return {};   // covered by the header's span
        // With m_first_block 0, block 1 and m_count 45, first is 31 and last is min(60, 45),
        // giving "31-45".
        const int first = (m_first_block + block) * coups_per_block + 1;
        const int last = qMin(first + coups_per_block - 1, m_count);
        return {QStringLiteral("%1-%2").arg(first).arg(last), ground::window, false};
    }
    // Margins run the full height, spacer row included, on the window ground.
    if (in_block == left_margin || in_block == right_margin)
        return {QString(), ground::window, false};
    if (in_block == gap_column || row == spacer_row)
        return {};
    if (row == head_row) {
        return in_block == red_column ? cell{QStringLiteral("R"), ground::red, true}
                                      : cell{QStringLiteral("N"), ground::black, true};
    }
    return number_cell(row, block, in_block);
}

permanenz_table_model::cell permanenz_table_model::number_cell(int row, int block, int in_block) const
{
    const ground own = in_block == red_column ? ground::red : ground::black;
    // Counted from the oldest coup; the list holds the newest first.
    const qint64 position = qint64(m_first_block + block) * coups_per_block + (row - first_number_row);
    const int size = m_numbers.size();
    // A position past the list's end is blank on its column's own ground.
    if (position >= size)
        return {QString(), own, false};
    const int number = m_numbers.at(size - 1 - int(position));
    // Green numbers fill both columns, each with the text. Red numbers show only in R and the rest
    // only in N, with the other column blank on its own ground.
    switch (m_collection->get_number_color(number)) {
    case number_collection::number_green:
        return {number == numberStorage::double_zero ? QStringLiteral("00") : QString::number(number), ground::green,
                false};
    case number_collection::number_red:
        return {own == ground::red ? QString::number(number) : QString(), own, false};
    default:   // black, and the hand-change marker
        return {own == ground::black ? QString::number(number) : QString(), own, false};
    }
}

QColor permanenz_table_model::colour_of(ground background) const
{
    switch (background) {
    case ground::window:
        return m_window;
    case ground::red:
        return QColor(Qt::red);
    case ground::black:
        return QColor(Qt::black);
    case ground::green:
        return QColor(Qt::darkGreen);
    case ground::none:
        break;
    }
    // ground::none gives an invalid colour; data() returns before asking for it.
    return QColor();
}
