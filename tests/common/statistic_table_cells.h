#ifndef STATISTIC_TABLE_CELLS_H
#define STATISTIC_TABLE_CELLS_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>

#include "common/store_feeding.h"
#include "statistics/statistic_data.h"

class QPushButton;
class QTableWidget;
class QWidget;

namespace corvane_test {

// The value row (row 1) of a statistic table as its texts joined by blanks,
// a bold cell marked with "*": "3* 3* 2 4*".
QString value_row(const QTableWidget *table);
QString value_row(const QWidget *dialog, const QString &table);
QStringList header_row(const QTableWidget *table);
// Every named table's value row, by table name.
QMap<QString, QString> value_rows(const QWidget *dialog, const QStringList &tables);
// The dialog's table of that name (the test fails on a missing one).
QTableWidget *table(const QWidget &dialog, const QString &name);
// `count` cells of `text` joined by blanks, with the given columns replaced.
QString repeated_row(int count, const QString &text, const QMap<int, QString> &changed = {});

// The value cells of a group of tables (by their place in the group, table
// after table) that are bold, and those holding the group's largest value;
// a group is judged over the cells it shows.
struct group_marks
{
    QList<int> bold;
    QList<int> largest;
};
group_marks marks(const QWidget *dialog, const QStringList &tables);
// The groups whose bold cells are not exactly their largest values, joined
// by "; "; empty when every group marks its largest.
QString bold_faults(const QWidget *dialog, const QList<QStringList> &groups);

// Where a table's value cells come from: a store list read from `offset` on,
// a column each.
struct cell_source
{
    QString table;
    QList<int> values;
    int offset;
};
// The value cells that do not show their store value, described; empty when
// every one does. With dash_allowed a "-" cell (a bet the table form lacks)
// is not compared.
QString cell_faults(const QWidget *dialog, const QList<cell_source> &sources, bool dash_allowed);

// The columns "form" and "mode" of a data table, with a row for each pair.
void forms_and_modes_data();

// The tables "TW_..." of a shown dialog that do not lie whole inside it,
// joined by commas; empty when every table does.
QString tables_outside(const QWidget *dialog);

// Unscaled statistic dialogs on the hand-worked permanence, built once for
// each table form and mode: many rows of a test look into the same dialog.
template<class Dialog>
class hand_worked_dialogs
{
public:
    const Dialog &get(int form, int mode)
    {
        std::unique_ptr<Dialog> &dialog = dialogs[{form, mode}];
        if (!dialog) {
            set_table_form(form);
            statistic_data store;
            feed_store(store, hand_worked_permanence);
            dialog.reset(new Dialog(mode, &store, 0.0, nullptr));
        }
        return *dialog;
    }
    void clear() { dialogs.clear(); }

private:
    std::map<std::pair<int, int>, std::unique_ptr<Dialog>> dialogs;
};

// The dialog's "Print" button: the action button of its "buttonBox".
QPushButton *print_button(const QWidget *dialog);

// Clicks the dialog's print button with every job going to a PDF file, or on
// a machine without a default printer, and describes what went wrong; empty
// when the PDF holds exactly one page and no box came, or when without a
// printer the one box tells that nothing was printed.
QString print_faults(QWidget *dialog, bool printer_there = true);

// What differs from the frame the statistic dialogs share: no context-help
// button, and a centred "buttonBox" of two buttons, one of them OK. Empty
// when nothing does.
QString frame_faults(const QWidget *dialog);

// Breaks of the statistic-table scheme in every table "TW_..." of the
// dialog, described for a failure message; empty when there is none: a cell
// with item flags, a header cell that is not bold and black, a bold value
// cell that is not black or a normal one with a text colour of its own, a
// tool tip other than the text (a "-" cell aside).
QString scheme_faults(const QWidget *dialog);

} // namespace corvane_test

#endif // STATISTIC_TABLE_CELLS_H
