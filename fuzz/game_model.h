#ifndef GAME_MODEL_H
#define GAME_MODEL_H

#include <QByteArray>
#include <QList>
#include <QString>

class FuzzedDataProvider;

// A part of the system-game language that fuzz targets build from the
// fuzzer's bytes, write out as a system file or as statements, and run
// through a second, small interpreter written apart from the engine
// (game_interpreter.h): bets on every code of the table form (pleins,
// splits, streets, six-lines, corners, simple chances, dozens, columns);
// counters set, raised, lowered and compared with every comparison operator,
// with numbers, counters and the round balances; stake units set, changed
// (with MAX and MIN bounds and their follow-up actions) and taken from a
// progression table; play tables filled, trimmed, emptied and bet; the
// statistic bets S-; IF with AND and THEN over counters, progression tables,
// the round balances LR_, the throw comparisons GZ, VZ and V0 to V9 with IN
// and NOT IN against a code, a play table or a bet of the last coup (AG),
// the hit counts RZ, and the signal UZ with RESULT; STOP and RESTART; the
// four sections.
namespace game_model {

enum class comparison { none, equal, less, less_equal, greater, greater_equal, unequal };

// a op b
bool holds(int a, comparison op, int b);
QString operator_text(comparison op);

// The round balances, in the order of their names.
enum balance_kind { pure_balance, netto_balance, seeded_balance };
QString balance_name(int balance);

struct operand
{
    enum kind_type { number, counter, balance };
    kind_type kind = number;
    int value = 0;   // the number, the counter or the balance_kind
};

struct action
{
    enum kind_type {
        bet,
        counter_set,
        counter_add,
        counter_subtract,
        units_set,
        units_add,
        units_subtract,
        units_multiply,
        units_divide,
        units_from_table,
        table_fill,
        play_table_bet,       // PTn: every entry
        play_table_entry,     // PTn(k)
        play_table_add,       // PTn(code)
        play_table_thrown,    // PTn(GZ)
        play_table_first,     // PTn(A): the oldest entry off
        play_table_last,      // PTn(D): the newest entry off
        play_table_clear,     // PTn(C)
        statistic_bet,        // S-family(H/n) or (L/n)
    };
    enum step_type { forward, back, position, by_counter };

    kind_type kind = bet;
    QString bet_key;      // bet, play_table_add: the code; statistic_bet: the family
    int target = 0;       // the counter, the unit slot, the progression table filled or the play table
    operand value;        // counter and unit actions; play_table_entry: k; statistic_bet: n
    int table = 1;        // units_from_table: the table, and how it steps
    step_type step = forward;
    QList<int> values;    // table_fill
    bool hottest = true;  // statistic_bet: H, else L
};

struct condition
{
    enum kind_type { counter, progression, thrown, hit_count, balance, signal };
    enum against_type { bet, play_table, placed_bet };
    enum selection_type { hottest, coldest, by_count };

    kind_type kind = counter;
    int target = 0;                    // the counter, the progression table, the balance_kind
    comparison op = comparison::none;  // also of RZ and of a UZ selection by count
    operand value;                     // RZ and UZ: the number compared with
    int back = 0;                      // thrown: 0 GZ, 1 VZ, 2 + d Vd
    bool negated = false;              // NOT IN
    against_type against = bet;
    QString key;                       // thrown and RZ: the code; UZ: the family
    int index = 0;                     // the play table; AG(k); the range of RZ and UZ
    selection_type selection = hottest;
    int counter_target = -1;           // UZ: RESULT SZ COnn; -1 for RESULT SZ family
};

struct statement
{
    enum ending_type { actions_only, stop, restart, fresh_restart };
    enum bound_type { no_bound, max_bound, min_bound };

    QList<condition> conditions;   // IF c1 AND IF c2 ... THEN; none: an SZ statement; a UZ stands alone
    ending_type ending = actions_only;
    QList<action> actions;
    bound_type bound = no_bound;   // on the last action, a unit action
    int bound_value = 0;
    QList<action> follow_up;       // MAX n THEN SZ follow_up

    int line_no = 0;               // where the written file has it
};

enum section_kind { start_section, win_section, loss_section, general_section };

struct block
{
    section_kind section = general_section;
    QList<statement> statements;
};

struct game
{
    QList<block> blocks;
};

// What a statement built for the conditions target may hold.
struct subset
{
    bool units = true;
    bool tables = true;
    bool endings = true;
    bool errors = true;
    bool before_coups = false;   // may run before the first number: a code is rarely asked of a throw
};

statement make_statement(FuzzedDataProvider &in, bool american, const subset &allowed, bool start);
game make_game(FuzzedDataProvider &in, bool american);
QList<int> make_permanence(FuzzedDataProvider &in, bool american);

// The statement's text, ending with ";", in styles the bytes choose.
QString statement_text(const statement &s, FuzzedDataProvider &in);
// The game as a system file, laid out, commented and encoded as the bytes
// choose; sets every statement's line_no.
QByteArray file_bytes(game &g, FuzzedDataProvider &in);

} // namespace game_model

#endif // GAME_MODEL_H
