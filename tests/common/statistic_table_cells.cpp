/*
 * Reads and checks the statistic dialogs' tables for tests. Each table has a header in row 0 and
 * values in row 1. The helpers turn the value row into compact strings such as "3* 3* 2 4*", or
 * compare it with store values, with bold marks and with the shared cell scheme. Most checks
 * return an empty string when everything holds, and otherwise a description for the failure
 * message, so a test can compare the result with QString(). print_faults wraps a button click in a
 * print target and scripted dialogs, so no real printer or box is involved.
 */
#include "common/statistic_table_cells.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include "common/print_targets.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"

namespace corvane_test {

namespace {

bool is_bold(const QTableWidgetItem *item)
{
    // The weight must equal QFont::Bold exactly, so a heavier weight does not count as bold.
    return item->font().weight() == QFont::Bold;
}

bool black_text(const QTableWidgetItem *item)
{
    // A cell without a brush of its own fails even if the palette paints it black; only an
    // explicit black foreground passes.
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
        // Text "3" in a bold cell gives "3*".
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

QMap<QString, QString> value_rows(const QWidget *dialog, const QStringList &tables)
{
    QMap<QString, QString> rows;
    for (const QString &name : tables)
        rows[name] = value_row(dialog, name);
    return rows;
}

QTableWidget *table(const QWidget &dialog, const QString &name)
{
    return find<QTableWidget>(&dialog, name);
}

QString repeated_row(int count, const QString &text, const QMap<int, QString> &changed)
{
    QStringList cells;
    // repeated_row(4, "0", {{2, "5*"}}) gives "0 0 5* 0"; a key outside 0 to count-1 is never
    // read.
    for (int column = 0; column < count; ++column)
        cells << changed.value(column, text);
    return cells.join(QLatin1Char(' '));
}

group_marks marks(const QWidget *dialog, const QStringList &tables)
{
    QList<const QTableWidgetItem *> cells;
    // Cells are numbered across the group in table order: with two tables of 3 columns, the second
    // table's first value cell is index 3.
    for (const QString &name : tables) {
        const auto *table = find<QTableWidget>(dialog, name);
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(1, column);
    }
    // Starting at 0, and with unreadable text such as "-" reading as 0 through toInt, a dash cell
    // never becomes the largest.
    int largest = 0;
    for (const QTableWidgetItem *cell : cells)
        largest = qMax(largest, cell->text().toInt());
    group_marks m;
    for (int i = 0; i < cells.size(); ++i) {
        if (is_bold(cells.at(i)))
            m.bold << i;
        // When no cell is above 0 the largest list stays empty, so an all-zero group passes only
        // with no bold cell.
        if (largest > 0 && cells.at(i)->text().toInt() == largest)
            m.largest << i;
    }
    return m;
}

QString bold_faults(const QWidget *dialog, const QList<QStringList> &groups)
{
    QStringList faults;
    for (const QStringList &group : groups) {
        const group_marks m = marks(dialog, group);
        // Both lists are built in ascending index order, so list equality means the same cells.
        if (m.bold != m.largest)
            faults << group.join(QLatin1Char(','));
    }
    return faults.join(QStringLiteral("; "));
}

QString cell_faults(const QWidget *dialog, const QList<cell_source> &sources, bool dash_allowed)
{
    QStringList faults;
    for (const cell_source &source : sources) {
        const QTableWidget *t = find<QTableWidget>(dialog, source.table);
        for (int column = 0; column < t->columnCount(); ++column) {
            const QString text = t->item(1, column) ? t->item(1, column)->text() : QStringLiteral("<none>");
            if (dash_allowed && text == QLatin1String("-"))
                continue;
            // With offset 5, column 2 is compared with values[7]; an index past the list expects
            // "<beyond the list>", so that cell is reported.
            const int at = source.offset + column;
            const QString expected =
                at < source.values.size() ? QString::number(source.values.at(at)) : QStringLiteral("<beyond the list>");
            if (text != expected)
                faults << QStringLiteral("%1[%2]: %3, expected %4").arg(source.table).arg(column).arg(text, expected);
        }
    }
    return faults.join(QStringLiteral("; "));
}

void forms_and_modes_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("mode");
    // Form 0 is the French table and form 1 the American one; each is crossed with mode 0 and mode
    // 1.
    QTest::newRow("French, hits") << 0 << 0;
    QTest::newRow("French, gaps") << 0 << 1;
    QTest::newRow("American, hits") << 1 << 0;
    QTest::newRow("American, gaps") << 1 << 1;
}

QString tables_outside(const QWidget *dialog)
{
    QStringList outside;
    const auto tables = dialog->findChildren<QTableWidget *>();
    for (const QTableWidget *table : tables) {
        // mapTo walks the parent chain, so tables inside nested layouts are measured in the
        // dialog's coordinates.
        const QRect inside(table->mapTo(dialog, QPoint(0, 0)), table->size());
        // Only visible tables named "TW_..." have to fit inside the dialog.
        if (table->objectName().startsWith(QLatin1String("TW_")) && table->isVisible()
            && !dialog->rect().contains(inside))
            outside << table->objectName();
    }
    return outside.join(QLatin1Char(','));
}

QPushButton *print_button(const QWidget *dialog)
{
    const auto *box = find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"));
    // The first button with ActionRole is taken; OK has another role.
    for (QAbstractButton *button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::ActionRole)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

QString print_faults(QWidget *dialog, bool printer_there)
{
    // The target lives until the function returns, so it is in place for the click; its kind
    // decides whether a PDF file is written or the no-printer path runs.
    std::unique_ptr<print_target> target;
    if (printer_there)
        target.reset(new pdf_print_target);
    else
        target.reset(new no_printer_target);
    // Collects the message boxes raised during the click in `messages`.
    scripted_dialogs dialogs;
    QPushButton *print = print_button(dialog);
    if (!print)
        return QStringLiteral("no print button");
    print->click();
    QStringList boxes;
    for (const auto &message : dialogs.messages)
        boxes << message.text;
    // Without a printer, exactly one box with this text must come; anything else is reported with
    // all box texts joined by " | ".
    if (!printer_there) {
        const QString expected =
            QStringLiteral("Es ist kein Standarddrucker eingerichtet. Es wurde nichts gedruckt.");
        return boxes == QStringList{expected} ? QString() : QStringLiteral("boxes: ") + boxes.join(" | ");
    }
    if (!boxes.isEmpty())
        return QStringLiteral("boxes: ") + boxes.join(" | ");
    // The first job's file is read and its pages counted; it is then removed before the verdict,
    // so repeated runs leave no files behind.
    const QString file = static_cast<pdf_print_target *>(target.get())->file(1);
    const int pages = pdf_print_target::page_count(read_file(file));
    QFile::remove(file);
    return pages == 1 ? QString() : QStringLiteral("%1 pages").arg(pages);
}

QString frame_faults(const QWidget *dialog)
{
    QStringList faults;
    // Faults are collected rather than returned early; only a missing buttonBox ends the check,
    // because the rest depends on it.
    if (dialog->windowFlags() & Qt::WindowContextHelpButtonHint)
        faults << QStringLiteral("context-help button");
    const auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box)
        return QStringLiteral("no buttonBox");
    if (box->buttons().size() != 2)
        faults << QStringLiteral("%1 buttons").arg(box->buttons().size());
    if (!box->button(QDialogButtonBox::Ok))
        faults << QStringLiteral("no OK");
    if (!box->centerButtons())
        faults << QStringLiteral("buttons not centred");
    return faults.join(QStringLiteral(", "));
}

QString scheme_faults(const QWidget *dialog)
{
    // Returns at the first break found, scanning table by table and row by row, so one fault is
    // described at a time.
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
                // Cells must have no flags at all, so they can be neither selected nor edited.
                if (item->flags() != Qt::NoItemFlags)
                    return where + QStringLiteral(": has item flags");
                // Header cells only need to be bold and black; their tool tips are not checked.
                if (row == 0) {
                    if (!is_bold(item) || !black_text(item))
                        return where + QStringLiteral(": header not bold and black");
                    continue;
                }
                // In value rows, bold and explicit black go together: bold without black, or black
                // on a normal cell, is a break.
                if (is_bold(item) != black_text(item))
                    return where + QStringLiteral(": bold and black text disagree");
                if (!is_bold(item) && item->foreground().style() != Qt::NoBrush)
                    return where + QStringLiteral(": a normal cell with a text colour of its own");
                // Every value cell except "-" must carry its own text as its tool tip.
                if (item->text() != QLatin1String("-") && item->toolTip() != item->text())
                    return where + QStringLiteral(": tool tip \"%1\" for \"%2\"").arg(item->toolTip(), item->text());
            }
        }
    }
    return QString();
}

} // namespace corvane_test
