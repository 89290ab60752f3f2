#ifndef SYSTEM_SEKTOR_CHECK_H
#define SYSTEM_SEKTOR_CHECK_H

#include <QList>
#include <QObject>

#include "systemgame/code_line.h"
#include "systemgame/sys_result_info.h"

class statistic_data;

// Looks at each section of a checked system file once more before the game
// starts: the settings statement STMAX belongs in the start section only,
// and statistic bets (S-...) prompt a hint to reset the statistics when they
// already count coups, because such bets read the statistics of the coups
// before the start. The hint is shown at most once per checker, which lives
// for one start of one player's game.
class system_sektor_check : public QObject
{
    Q_OBJECT

public:
    // The hint asks the store how many coups it counts now.
    explicit system_sektor_check(statistic_data *statistics, QObject *parent = nullptr);

    // Status 2, or 4 for an STMAX statement where it is forbidden (line and
    // statement of it, kind 1). Text in single quotes is only shown, so an
    // STMAX written there is no statement.
    sys_result_info check_section(QList<code_line> *section, bool stmax_forbidden, bool statistic_hint);

private:
    code_line m_statement;
    sys_result_info m_result;
    bool m_hint_shown = false;
    statistic_data *m_statistics;
};

#endif // SYSTEM_SEKTOR_CHECK_H
