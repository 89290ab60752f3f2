#ifndef MONITOR_ROW_H
#define MONITOR_ROW_H

#include <QString>

// A row of a system-game monitor's table: its text and the bet written out
// (empty for an action).
struct systemgame_monitor_row
{
    QString text;
    QString info;
};

#endif // MONITOR_ROW_H
