#ifndef SYSTEM_PLAY_STEIGERUNGSTABELLE_H
#define SYSTEM_PLAY_STEIGERUNGSTABELLE_H

#include <QList>
#include <QObject>
#include <QString>

#include <array>

#include "systemgame/sys_result_info.h"
#include "systemgame/system_play_options.h"

class system_play_counter;

// The progression tables ST1 to ST9 of one player's system game: series of
// stakes that the start section fills (ST1(1,2,4,8)) and a units statement
// walks (EI1(ST1(+1)), EI1(ST1(-2)), EI1(ST1(3)), EI1(ST1(CO05))). Each table
// keeps its current position, 0-based. What a walk past the end does is set
// by the settings statement for all tables alike: stay on the last value
// (no option), begin again at the first (S), also restore counters (S with
// STn(COxx)), restart the game (A, status 6) or stop it (E, status 8).
//
// Every operation reads the table number from the digit after "ST" and
// refuses any other character (status 4) before it indexes anything, so an
// operand such as STMAX never reaches a table. Values are at least 1; an
// empty table reads as 0. Positions are computed in 64 bits, so no step or
// counter can overflow them.
//
// The command line owns one and builds a new one on every restart.
class system_play_steigerungstabelle : public QObject
{
    Q_OBJECT

public:
    static constexpr int table_count = 9;

    explicit system_play_steigerungstabelle(QObject *parent = nullptr);

    void set_counter(system_play_counter *counters);

    // STn(a,b,...): appends the values to table n. The first piece that is
    // no number above 0 ends it with status 10 and the piece as token; the
    // values before it stay.
    void assign_table(sys_result_info &result, const QString &token);
    // STn(v): the condition flag is set exactly when table n's current value
    // is v.
    void check_table_value(sys_result_info &result, const QString &token);
    // STn(k), STn(+d), STn(-d), STn(COxx), with or without the closing
    // bracket: moves table n to position k - 1, by d, or to the counter's
    // value - 1, and puts the value there into the record's value. A number
    // part that does not read changes nothing.
    void resolve_table_operand(sys_result_info &result, const QString &token);
    // The current position of table n (0-based) into the record's value.
    void get_table_value(sys_result_info &result, const QString &token);
    // The current value of table n into the record's value; nothing else of
    // the record changes.
    void get_table_value_for_display(sys_result_info &result, const QString &token);

public slots:
    // From the settings statement: an end-of-table option, and for table
    // 1 to 9 a counter (0 to 99) that option 3 restores. Each is kept once.
    void set_rescan_option(system_play_options::sg_rescan_options option, int table, int counter);

private:
    // 0 to 8 for ST1 to ST9; -1, with status 4, for anything else.
    int table_slot(sys_result_info &result, const QString &token) const;
    void value_at_position(sys_result_info &result, int slot, qint64 position);

    std::array<QList<int>, table_count> m_tables;
    std::array<int, table_count> m_positions{};
    std::array<QList<int>, table_count> m_counter_reset_lists;
    QList<system_play_options::sg_rescan_options> m_end_options;
    system_play_counter *m_counters = nullptr;
};

#endif // SYSTEM_PLAY_STEIGERUNGSTABELLE_H
