#ifndef PERMANENZ_WIDGET_H
#define PERMANENZ_WIDGET_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTableWidgetItem>
#include <QWidget>

class QTableWidget;
class number_collection;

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
    static constexpr int coups_per_block = 30;
    static constexpr int columns_per_block = 5;
    static constexpr int block_width = 115;
    static constexpr int row_count = 33;
    static constexpr int first_number_row = 3;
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
    struct cell_kind
    {
        QString text;
        QRgb background;
        bool bold;
        bool operator==(const cell_kind &other) const
        {
            return bold == other.bold && background == other.background && text == other.text;
        }
    };
    friend uint qHash(const cell_kind &kind, uint seed) { return qHash(kind.text, seed) ^ kind.background ^ kind.bold; }

    QTableWidgetItem make_cell(const QString &text, const QColor &background, bool bold);
    void set_cell(QTableWidget *table, int row, int column, const QString &text, const QColor &background, bool bold);

    QTableWidget *m_table;
    QFont m_cell_font;
    int m_block_count;   // blocks shown
    int m_first_block;   // the first block shown, counted from the oldest coup
    number_collection *m_numbers;
    QColor m_window_colour;
    // One item of each kind of cell while the table is filled: the cells are
    // copies of it and share its data, which keeps a long permanence small.
    QHash<cell_kind, QTableWidgetItem> m_kinds;
};

#endif // PERMANENZ_WIDGET_H
