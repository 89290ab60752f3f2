#ifndef MONITOR_VIEW_H
#define MONITOR_VIEW_H

#include <QString>

class QLabel;
class QTableWidget;
class QWidget;

// What a system-game monitor shows, read as a user would.
namespace corvane_test {

QTableWidget *table(const QWidget &monitor);
QLabel *info_label(const QWidget &monitor);
// A real click on the row's first cell.
void click_row(const QWidget &monitor, int row);
// "red" or "green": the LED as the resource picture it shows, scaled by the
// current fraction; "?" for anything else.
QString led(const QWidget &monitor);
// Everything a monitor shows, as one line. The row infos are read by
// clicking each row, so this is the last look at a monitor.
QString describe(const QWidget &monitor);

} // namespace corvane_test

#endif // MONITOR_VIEW_H
