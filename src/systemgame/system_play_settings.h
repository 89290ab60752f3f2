#ifndef SYSTEM_PLAY_SETTINGS_H
#define SYSTEM_PLAY_SETTINGS_H

#include <QObject>
#include <QString>

#include "systemgame/sys_result_info.h"
#include "systemgame/system_play_options.h"

// Executes the settings statement of a system game, the SZ action
// STMAX(item, ...): a delay before the first bet, limits, what a progression
// table does at its end, restarts instead of stops. It does not act itself:
// it raises signals for the run-time driver and the progression tables and
// reports a delay (status 5) or an error (status 4) in the record.
//
// The delay I(n) applies once per interpreter build: after it, and in an
// object rebuilt after a restart that keeps the delay off, the restart flag
// is set and I(n) is skipped.
// The command line owns one and builds a new one on every restart.
class system_play_settings : public QObject
{
    Q_OBJECT

public:
    explicit system_play_settings(QObject *parent = nullptr);

    void set_restart_flag();
    // One STMAX action, as compiled (no blanks), e.g. STMAX(V(500),G(300),P).
    void execute_setting(sys_result_info &result, const QString &action);

signals:
    void sys_ignore_counter(int coups);
    void set_rescan_option(system_play_options::sg_rescan_options option, qint64 value);
    void set_ext_rescan_option(system_play_options::sg_rescan_options option, int table, int counter);

private:
    // Each returns false after reporting an error, which ends the action.
    bool execute_item(sys_result_info &result, const QString &item);
    bool read_limit(sys_result_info &result, const QString &item, system_play_options::sg_rescan_options option);
    bool read_table_reset(sys_result_info &result, QString rest, bool continuation);
    static bool fail(sys_result_info &result, const QString &message, const QString &token);

    bool m_restart_flag = false;
    int m_table = 0;
    int m_counter = 0;
    bool m_list_open = false;
};

#endif // SYSTEM_PLAY_SETTINGS_H
