#ifndef STATISTIC_TABLE_CELLS_H
#define STATISTIC_TABLE_CELLS_H

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace corvane_test {

// The value row (row 1) of a statistic table as its texts joined by blanks,
// a bold cell marked with "*": "3* 3* 2 4*".
QString value_row(const QTableWidget *table);
QString value_row(const QWidget *dialog, const QString &table);
QStringList header_row(const QTableWidget *table);

// Breaks of the statistic-table scheme in every table "TW_..." of the
// dialog, described for a failure message; empty when there is none: a cell
// with item flags, a header cell that is not bold and black, a bold value
// cell that is not black or a normal one with a text colour of its own, a
// tool tip other than the text (a "-" cell aside).
QString scheme_faults(const QWidget *dialog);

} // namespace corvane_test

#endif // STATISTIC_TABLE_CELLS_H
