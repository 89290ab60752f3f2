#include "coups/permanenz_widget.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"

namespace {

constexpr int header_row = 0;
constexpr int head_row = 1;
constexpr int spacer_row = 2;
constexpr int row_height = 21;
constexpr int spacer_height = 4;
constexpr int column_widths[permanenz_widget::columns_per_block] = {10, 40, 15, 40, 10};
constexpr int red_column = 1;
constexpr int black_column = 3;
constexpr int right_margin = 4;

int g_block_limit = 0;

int toolkit_block_limit()
{
    return QWIDGETSIZE_MAX / permanenz_widget::block_width;
}

} // namespace

int permanenz_widget::block_limit()
{
    return g_block_limit > 0 ? g_block_limit : toolkit_block_limit();
}

void permanenz_widget::set_block_limit(int blocks)
{
    g_block_limit = qBound(0, blocks, toolkit_block_limit());
}

permanenz_widget::permanenz_widget(int count, QWidget *parent)
    : QWidget(parent)
    , m_numbers(Singleton<number_collection>::instance())
{
    count = qMax(0, count);
    const int blocks = count / coups_per_block + (count % coups_per_block != 0 ? 1 : 0);
    m_block_count = qMin(blocks, block_limit());
    m_first_block = blocks - m_block_count;
    const int width = m_block_count * block_width;

    m_table = new QTableWidget(this);
    // Built and filled with updates off, so that no cell or column width
    // schedules a repaint of its own.
    m_table->setUpdatesEnabled(false);

    // New rows and columns take the default sizes: only the others are set.
    QHeaderView *rows = m_table->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(row_height);
    QHeaderView *columns = m_table->horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setDefaultSectionSize(column_widths[red_column]);
    m_table->setRowCount(row_count);
    m_table->setColumnCount(m_block_count * columns_per_block);
    rows->resizeSection(spacer_row, spacer_height);

    m_window_colour = palette().color(QPalette::Window);
    const QColor red(Qt::red);
    const QColor black(Qt::black);
    for (int block = 0; block < m_block_count; ++block) {
        const int c = block * columns_per_block;
        for (int i = 0; i < columns_per_block; ++i) {
            if (column_widths[i] != column_widths[red_column])
                columns->resizeSection(c + i, column_widths[i]);
        }
        const int first = (m_first_block + block) * coups_per_block + 1;
        const int last = qMin(first + coups_per_block - 1, count);
        m_table->setSpan(header_row, c, 1, columns_per_block);
        const QString header = QStringLiteral("%1-%2").arg(first).arg(last);
        m_table->setItem(header_row, c, new QTableWidgetItem(make_cell(header, m_window_colour, false)));
        set_cell(m_table, head_row, c + red_column, QStringLiteral("R"), red, true);
        set_cell(m_table, head_row, c + black_column, QStringLiteral("N"), black, true);
        for (int row = head_row; row < row_count; ++row) {
            set_cell(m_table, row, c, QString(), m_window_colour, false);
            set_cell(m_table, row, c + right_margin, QString(), m_window_colour, false);
        }
    }
    m_kinds.clear();

    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setGeometry(0, table_top, width, table_height);
    m_table->setUpdatesEnabled(true);
    m_table->show();

    setMinimumWidth(width);
    setMaximumWidth(width);
}

permanenz_widget::~permanenz_widget() = default;

void permanenz_widget::set_numbers(const QList<int> &numbers)
{
    m_table->setUpdatesEnabled(false);
    const QColor red(Qt::red);
    const QColor black(Qt::black);
    const QColor green(Qt::darkGreen);
    const int size = numbers.size();
    for (int block = 0; block < m_block_count; ++block) {
        const int c = block * columns_per_block;
        for (int row = first_number_row; row < row_count; ++row) {
            // Counted from the oldest coup; the list holds the newest first.
            const int position = (m_first_block + block) * coups_per_block + (row - first_number_row);
            if (position >= size) {
                set_cell(m_table, row, c + red_column, QString(), red, false);
                set_cell(m_table, row, c + black_column, QString(), black, false);
                continue;
            }
            const int number = numbers.at(size - 1 - position);
            switch (m_numbers->get_number_color(number)) {
            case number_collection::number_green: {
                const QString text =
                    number == numberStorage::double_zero ? QStringLiteral("00") : QString::number(number);
                set_cell(m_table, row, c + red_column, text, green, false);
                set_cell(m_table, row, c + black_column, text, green, false);
                break;
            }
            case number_collection::number_red:
                set_cell(m_table, row, c + red_column, QString::number(number), red, false);
                set_cell(m_table, row, c + black_column, QString(), black, false);
                break;
            default:   // black, and the hand-change marker
                set_cell(m_table, row, c + red_column, QString(), red, false);
                set_cell(m_table, row, c + black_column, QString::number(number), black, false);
                break;
            }
        }
    }
    m_kinds.clear();
    m_table->setUpdatesEnabled(true);
}

QTableWidgetItem permanenz_widget::make_cell(const QString &text, const QColor &background, bool bold)
{
    QTableWidgetItem item(text);
    item.setTextAlignment(Qt::AlignCenter);
    item.setFlags(Qt::NoItemFlags);
    item.setBackground(background);
    item.setForeground(background == m_window_colour ? QColor(Qt::black) : QColor(Qt::white));
    m_cell_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item.setFont(m_cell_font);
    return item;
}

void permanenz_widget::set_cell(QTableWidget *table, int row, int column, const QString &text,
                                const QColor &background, bool bold)
{
    const cell_kind kind{text, background.rgba(), bold};
    auto known = m_kinds.constFind(kind);
    if (known == m_kinds.constEnd())
        known = m_kinds.insert(kind, make_cell(text, background, bold));
    table->setItem(row, column, new QTableWidgetItem(*known));
}
