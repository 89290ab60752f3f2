#ifndef GAME_MODEL_H
#define GAME_MODEL_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class FuzzedDataProvider;

// A part of the system-game language that fuzz targets build from the
// fuzzer's bytes, write out as a system file or as statements, and run
// through a second, small interpreter written apart from the engine: bets on
// pleins, simple chances, dozens and columns; counters set, raised, lowered
// and compared with every comparison operator; stake units set, changed (with
// MAX and MIN bounds and their follow-up actions) and taken from a
// progression table; IF with AND and THEN; STOP and RESTART; the four
// sections, played over a permanence as the table plays them. What the
// interpreter does, as the engine documents it:
//
// - counters are 0 at the start and after a restart; COn(v) sets, COn(+v)
//   adds, COn(-v) subtracts and stops at 0, each with a number or a counter
//   (COn(-COm) stops at 0 too); values stay within int (they saturate);
// - COn(op x) compares counter n with x; no operator means "=";
// - stake unit slots EI0 to EI9 are 0 and the stake 1 unit at the start;
//   every unit action makes its slot the stake (at least 0, at most the
//   largest int; a bet of 0 units is placed with 1); EIk-n never goes below 1;
//   EIk/0 is an error (status 4); MAX and MIN clamp a changed slot to their
//   bound and run the actions after THEN SZ only in the coup the bound was
//   crossed (on an assignment, or with a bound below 1, they are an error);
// - a progression table STj(a,b,...) is filled only in the start section
//   (else status 4; a value below 1 is status 10); EIk(STj(+d)), (-d), (d)
//   and (COn) step to the position, past the end stay on the last value,
//   before the start on the first; an empty table is status 11; STj(v) as a
//   condition compares the value at the table's position;
// - a section runs its statements in order until one fails (the game is
//   released after the error is reported), stops (status 8) or restarts;
// - the start play runs the start section (or the general one when there is
//   none); each coup with a number then runs the loss section after a coup
//   whose return was below its stake, the win section after a staked coup
//   that returned at least its stake, and then the general section unless the
//   loss or win section stopped, failed or restarted. A restart clears the
//   player's chips and runs the start play again in the same coup; a second
//   restart in that coup stops the game (status 8). A hand change plays
//   nothing and leaves the chips on the table.
namespace game_model {

enum class comparison { none, equal, less, less_equal, greater, greater_equal, unequal };

// a op b
bool holds(int a, comparison op, int b);
QString operator_text(comparison op);

struct operand
{
    bool counter = false;   // the counter `value`, else the number `value`
    int value = 0;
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
    };
    enum step_type { forward, back, position, by_counter };

    kind_type kind = bet;
    QString bet_key;      // PL17, EC03, DZ01, KL02
    int target = 0;       // the counter, the unit slot or the table filled
    operand value;        // counter and unit actions
    int table = 1;        // units_from_table: the table, and how it steps
    step_type step = forward;
    QList<int> values;    // table_fill
};

struct condition
{
    bool table = false;   // STj(v); else the counter `target` compared by `op`
    int target = 0;
    comparison op = comparison::none;
    operand value;
};

struct statement
{
    enum ending_type { actions_only, stop, restart, fresh_restart };
    enum bound_type { no_bound, max_bound, min_bound };

    QList<condition> conditions;   // IF c1 AND IF c2 ... THEN; none: an SZ statement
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
};

statement make_statement(FuzzedDataProvider &in, bool american, const subset &allowed, bool start);
game make_game(FuzzedDataProvider &in, bool american);
QList<int> make_permanence(FuzzedDataProvider &in, bool american);

// The statement's text, ending with ";", in styles the bytes choose.
QString statement_text(const statement &s, FuzzedDataProvider &in);
// The game as a system file, laid out, commented and encoded as the bytes
// choose; sets every statement's line_no.
QByteArray file_bytes(game &g, FuzzedDataProvider &in);

struct placed
{
    int coup = 0;
    QString key;
    int units = 0;

    bool operator==(const placed &o) const { return coup == o.coup && key == o.key && units == o.units; }
};

struct report
{
    int coup = 0;
    int status = 0;
    int line = 0;   // the failing statement's line; 0 for a stop

    bool operator==(const report &o) const { return coup == o.coup && status == o.status && line == o.line; }
};

// One player's interpreter.
class interpreter
{
public:
    enum outcome { go_on, failed, stopped, restarted };

    // Runs one statement; the bets it places (key and units) are appended.
    outcome execute(const statement &s, bool start_section, QList<placed> *bets);
    // The status of the last failure.
    int failure() const { return m_failure; }
    int counter(int n) const { return m_counters[size_t(n)]; }

private:
    bool perform(const action &a, bool start_section, QList<placed> *bets);
    bool evaluate(const condition &c);
    qint64 table_value(int table, qint64 wanted);
    void set_slot(int k, qint64 value);
    bool fail(int status);

    std::array<int, 100> m_counters{};
    std::array<qint64, 10> m_slots{};
    int m_units = 1;
    std::array<QList<int>, 10> m_tables{};
    std::array<int, 10> m_positions{};
    int m_failure = 0;
};

struct run
{
    QList<placed> bets;
    QList<report> reports;
};

// The game started (coup 0) and played over the permanence (coups from 1).
run play(const game &g, const QList<int> &permanence, bool american);

QString describe(const QList<placed> &bets);
QString describe(const QList<report> &reports);

} // namespace game_model

#endif // GAME_MODEL_H
