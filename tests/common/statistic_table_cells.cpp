#include "common/statistic_table_cells.h"

#include <QTableWidget>

#include "common/test_main.h"

namespace corvane_test {

namespace {

bool is_bold(const QTableWidgetItem *item)
{
    return item->font().weight() == QFont::Bold;
}

bool black_text(const QTableWidgetItem *item)
{
    return item->foreground().style() != Qt::NoBrush && item->foreground().color() == QColor(Qt::black);
}

} // namespace

QString value_row(const QTableWidget *table)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(1, column);
        if (!item) {
            cells << QStringLiteral("<none>");
            continue;
        }
        cells << item->text() + (is_bold(item) ? QStringLiteral("*") : QString());
    }
    return cells.join(QLatin1Char(' '));
}

QString value_row(const QWidget *dialog, const QString &table)
{
    return value_row(find<QTableWidget>(dialog, table));
}

QStringList header_row(const QTableWidget *table)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << (table->item(0, column) ? table->item(0, column)->text() : QStringLiteral("<none>"));
    return cells;
}

QString scheme_faults(const QWidget *dialog)
{
    const auto tables = dialog->findChildren<QTableWidget *>();
    for (const QTableWidget *table : tables) {
        if (!table->objectName().startsWith(QLatin1String("TW_")))
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                const QString where = QStringLiteral("%1 (%2, %3)").arg(table->objectName()).arg(row).arg(column);
                if (!item)
                    return where + QStringLiteral(": no cell");
                if (item->flags() != Qt::NoItemFlags)
                    return where + QStringLiteral(": has item flags");
                if (row == 0) {
                    if (!is_bold(item) || !black_text(item))
                        return where + QStringLiteral(": header not bold and black");
                    continue;
                }
                if (is_bold(item) != black_text(item))
                    return where + QStringLiteral(": bold and black text disagree");
                if (!is_bold(item) && item->foreground().style() != Qt::NoBrush)
                    return where + QStringLiteral(": a normal cell with a text colour of its own");
                if (item->text() != QLatin1String("-") && item->toolTip() != item->text())
                    return where + QStringLiteral(": tool tip \"%1\" for \"%2\"").arg(item->toolTip(), item->text());
            }
        }
    }
    return QString();
}

} // namespace corvane_test
