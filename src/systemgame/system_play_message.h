#ifndef SYSTEM_PLAY_MESSAGE_H
#define SYSTEM_PLAY_MESSAGE_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "game/general_player.h"
#include "systemgame/sys_play_last_numbers.h"
#include "systemgame/sys_result_info.h"

class system_play_argument;
class system_play_counter;
class system_play_einheiten;
class system_play_playtable;
class system_play_statistic_round;
class system_play_steigerungstabelle;

// The MESSAGE statement: MESSAGE ON and MESSAGE OFF switch a player's
// messages (off at the start and after every restart); MESSAGE(arg, ...)
// shows, while they are on, one line of rich text per argument: a quoted
// text in bold, or a label and a value: GZ, VZ and V0 to V9 (the last
// numbers), STn (a progression table's step and value), COnn (a counter),
// LR_ balances, EIC and EIn (stake units), PTk(v) and PTk(a..b) (play-table
// entries), AG(v) and AG(a..b) (the previous coup's bets). Other arguments
// are skipped. The lines go out in one sys_message_display, and only when
// every argument was valid; the first faulty one is the statement's error.
//
// Everything taken from the script into a line is escaped for rich text, so
// a message shows what the script wrote and cannot pull in markup.
class system_play_message : public QObject
{
    Q_OBJECT

public:
    // The longest PT or AG range shown in one argument.
    static constexpr int max_range_entries = 1000;

    explicit system_play_message(QObject *parent = nullptr);

    void set_context(system_play_counter *counters, system_play_steigerungstabelle *tables,
                     system_play_argument *bets, system_play_einheiten *units, system_play_playtable *playtables,
                     system_play_statistic_round *balances);
    void set_player(general_player::player_names player);
    // One compiled statement beginning with MESSAGE. Status 2 on return, or
    // 4 with message and token for a faulty list statement.
    void process_message(sys_result_info &result, QString statement);

signals:
    void sys_message_display(QStringList lines);

private:
    // One argument's line; false after setting the record to its error.
    bool process_argument(sys_result_info &result, const QString &argument, const QList<int> &numbers);
    // PTk(...) without "PT" and the digit, or AG(...) without "AG".
    bool range_argument(sys_result_info &result, const QString &argument, QString rest, bool playtable, int table);
    bool fail(sys_result_info &result, const QString &message, const QString &token);
    bool unsupported(sys_result_info &result, const QString &argument);
    void add_value_line(const QString &label, const QString &value);

    bool messages_on = false;
    QStringList message_arguments;
    QStringList message_lines;
    sys_play_last_numbers numbers;
    general_player::player_names player = general_player::SP1;
    system_play_counter *counters = nullptr;
    system_play_steigerungstabelle *tables = nullptr;
    system_play_argument *bets = nullptr;
    system_play_einheiten *units = nullptr;
    system_play_playtable *playtables = nullptr;
    system_play_statistic_round *balances = nullptr;
};

#endif // SYSTEM_PLAY_MESSAGE_H
