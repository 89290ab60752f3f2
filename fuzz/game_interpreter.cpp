/*
 * Plays a parsed game for one player over a permanence and records every bet placed, every error
 * or stop report and every settled coup. play() builds a player whose interpreter reads that
 * player's own world. For each new number, table_model's player table settles the bets, the stake,
 * return and credit change are written into the world, and the player then runs whichever section
 * the last coup calls for. execute() checks a statement's conditions in order through evaluate(),
 * then runs its actions through perform(). Counters, unit slots, progression tables and play
 * tables are shared across statements until a restart resets them.
 */
#include "game_interpreter.h"

#include <algorithm>
#include <limits>

#include "table_model.h"

namespace game_model {

namespace {

// Saturation bounds: counters and the stake in units stay within int, and unit slots stay within
// qint64.
constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();
constexpr qint64 slot_max = std::numeric_limits<qint64>::max();
constexpr qint64 slot_min = std::numeric_limits<qint64>::min();

int clamped(qint64 value)
{
    // Saturates instead of wrapping: 5000000000 becomes int_max and -5000000000 becomes int_min.
    return int(std::clamp<qint64>(value, int_min, int_max));
}

qint64 add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // An overflowing sum can only pass a bound in the direction of b's sign, so a positive b
    // saturates at slot_max: add(slot_max, 3) gives slot_max rather than a wrapped value.
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? slot_max : slot_min) : sum;
}

qint64 subtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    // Subtracting a negative b overflows upwards and a positive b downwards: subtract(slot_min, 1)
    // gives slot_min.
    return __builtin_sub_overflow(a, b, &difference) ? (b < 0 ? slot_max : slot_min) : difference;
}

qint64 multiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    // The product takes its sign from the factors, so an overflow with exactly one negative factor
    // saturates at slot_min, and any other overflow at slot_max.
    return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? slot_min : slot_max) : product;
}

const world &no_world()
{
    // Used while no world is set, so reads see no entries and zero stake, return and balance; a
    // function-local static lives for the whole program, so the returned reference stays valid.
    static const world empty;
    return empty;
}

// The last `range` numbers, oldest first, as RZ and UZ read them: false
// while fewer were thrown (then neither counts nor compares).
bool last_numbers(const world &w, int range, QList<int> *numbers)
{
    // Cleared first, so an early or false return never leaves numbers from an earlier call.
    numbers->clear();
    // With no entries at all, any range, even one above 0, yields true with an empty list.
    if (w.entries.isEmpty())
        return true;   // nothing thrown at all: every count is 0
    if (range == 0) {
        // The newest entry alone; a hand change there leaves nothing to count.
        if (w.entries.last() != table_model::hand_change)
            numbers->append(w.entries.last());
        return true;
    }
    const QList<int> thrown = table_model::thrown_numbers(w.entries);
    // Example: with five numbers thrown and range 3, mid(2) keeps the third to the fifth, oldest
    // first; with only two thrown the call returns false.
    if (thrown.size() < range)
        return false;
    *numbers = thrown.mid(thrown.size() - range);
    return true;
}

} // namespace

bool interpreter::fail(int status)
{
    // Keeps the status for failure() and returns false, so a bool step can fail with a single
    // return fail(n).
    m_failure = status;
    return false;
}

interpreter::truth interpreter::failure_of(int status)
{
    // The truth counterpart of fail: the status is kept, and execute turns error into a failed
    // statement.
    m_failure = status;
    return error;
}

void interpreter::reset()
{
    // Assigning a default interpreter returns everything except the world pointer to its start:
    // counters, slots and positions are 0, the stake is 1 unit, every table and both bet lists are
    // empty, and there is no failure.
    const world *w = m_world;
    *this = interpreter();
    m_world = w;
}

void interpreter::rotate()
{
    // Called once at the end of each run of a coup: the bets gathered in that run become the list
    // AG indexes, and the next run starts with none.
    m_previous_bets = m_actual_bets;
    m_actual_bets.clear();
}

bool interpreter::place(const QString &key, QList<placed> *bets)
{
    // Without a world, the French form decides which keys exist.
    const bool american = m_world ? m_world->american : false;
    // An unknown key fails with status 4 and places nothing.
    if (!table_model::exists(key, american))
        return fail(4);
    // The stake is at least 1 unit, so a bet after EIk(0) still carries 1; coup stays 0 here, and
    // the player stamps it later.
    bets->append(placed{0, key, std::max(m_units, 1)});
    m_actual_bets.append(key);
    return true;
}

int interpreter::balance(int kind) const
{
    const world &w = m_world ? *m_world : no_world();
    // Pure is the credit change, netto the return, and any other kind the stake; each value
    // saturates to int.
    switch (kind) {
    case pure_balance: return clamped(w.last_balance);
    case netto_balance: return clamped(w.last_return);
    default: return clamped(w.last_stake);
    }
}

qint64 interpreter::operand_value(const operand &o) const
{
    switch (o.kind) {
    // A counter operand holds the counter's number in value, and a balance operand holds the
    // balance kind; a number is returned as written.
    case operand::counter: return m_counters[size_t(o.value)];
    case operand::balance: return balance(o.value);
    case operand::number: break;
    }
    return o.value;
}

// The value at a wanted position of a table, which moves there; past the end
// it stays on the last value, before the start on the first.
qint64 interpreter::table_value(int table, qint64 wanted)
{
    const QList<int> &values = m_tables[size_t(table)];
    int &position = m_positions[size_t(table)];
    // An empty table reads 0 and keeps its position; units_from_table turns that 0 into status 11.
    if (values.isEmpty())
        return 0;
    // Example: with three values, wanted 7 moves to position 2 and wanted -1 moves to position 0.
    position = int(std::clamp<qint64>(wanted, 0, values.size() - 1));
    return values.at(position);
}

bool interpreter::perform(const action &a, bool start_section, QList<placed> *bets)
{
    const world &w = m_world ? *m_world : no_world();
    // These references are taken for every action, even where the action uses none of them; min
    // caps the counter and slot indices at their last entries, and clamp maps the 1-based play
    // table target onto 0 to 8.
    int &counter = m_counters[size_t(std::min(a.target, 99))];
    qint64 &slot = m_slots[size_t(std::min(a.target, 9))];
    QStringList &play_table = m_play_tables[size_t(std::clamp(a.target - 1, 0, 8))];
    bool ok = true;
    // Bets, counter changes, table fills and play table actions return at once; only the unit
    // actions reach the end, where the slot becomes the stake.
    switch (a.kind) {
    case action::bet:
        return place(a.bet_key, bets);
    case action::counter_set:
        counter = clamped(operand_value(a.value));
        return true;
    case action::counter_add:
        counter = clamped(qint64(counter) + operand_value(a.value));
        return true;
    case action::counter_subtract: {
        // Worked in qint64, so the difference of two int values cannot overflow before it is
        // clamped.
        const qint64 next = qint64(counter) - operand_value(a.value);
        // Only a round balance takes a counter below 0.
        counter = clamped(a.value.kind == operand::balance ? next : std::max<qint64>(next, 0));
        return true;
    }
    case action::units_set:
        slot = a.value.value;
        break;
    case action::units_add:
        slot = add(slot, a.value.value);
        break;
    case action::units_subtract:
        slot = subtract(slot, a.value.value);
        // EIk-n never leaves a slot below 1: with slot 2, EI1-5 gives 1.
        if (slot <= 0)
            slot = 1;
        break;
    case action::units_multiply:
        slot = multiply(slot, a.value.value);
        break;
    case action::units_divide:
        // Division by zero fails with status 4 and leaves the slot unchanged, but that unchanged
        // slot still becomes the stake below.
        if (a.value.value == 0)
            ok = fail(4);
        else
            slot /= a.value.value;
        break;
    case action::units_from_table: {
        const int table = a.table - 1;
        const qint64 position = m_positions[size_t(table)];
        qint64 wanted = 0;
        // Positions are 0-based while the written forms are 1-based, so position and by_counter
        // subtract 1: ST1(2) and a counter holding 2 both read index 1.
        switch (a.step) {
        case action::forward: wanted = position + a.value.value; break;
        case action::back: wanted = position - a.value.value; break;
        case action::position: wanted = qint64(a.value.value) - 1; break;
        case action::by_counter: wanted = qint64(m_counters[size_t(a.value.value)]) - 1; break;
        }
        const qint64 value = table_value(table, wanted);
        // Filled values are at least 1, so 0 here means an empty table; that fails with status 11
        // and keeps the slot.
        if (value > 0)
            slot = value;
        else
            ok = fail(11);
        break;
    }
    case action::table_fill:
        // Filling outside the start section is status 4.
        if (!start_section)
            return fail(4);
        for (const int v : a.values) {
            // A value below 1 fails with status 10, but the values before it stay appended.
            if (v < 1)
                return fail(10);
            m_tables[size_t(a.target - 1)].append(v);
        }
        return true;
    case action::play_table_bet: {
        // Every entry is tried; the last one decides.
        bool placed_last = true;
        // Every entry is placed in order and only the last place() result counts: an unknown key
        // followed by a valid one still succeeds, with status 4 left in failure(). An empty table
        // returns true.
        const QStringList entries = play_table;
        for (const QString &entry : entries)
            placed_last = place(entry, bets);
        return placed_last;
    }
    case action::play_table_entry:
        // Entries are numbered from 1; an index outside the table bets nothing and is no error.
        if (a.value.value >= 1 && a.value.value <= play_table.size())
            return place(play_table.at(a.value.value - 1), bets);
        return true;
    case action::play_table_add:
        play_table.append(a.bet_key);
        return true;
    case action::play_table_thrown:
        // Nothing is appended before the first entry; otherwise the newest thrown number is
        // written as PL with two digits, so 7 becomes PL07.
        if (!w.entries.isEmpty())
            play_table.append(QStringLiteral("PL%1").arg(table_model::thrown(w.entries, 0), 2, 10, QLatin1Char('0')));
        return true;
    case action::play_table_first:
        if (!play_table.isEmpty())
            play_table.removeFirst();
        return true;
    case action::play_table_last:
        if (!play_table.isEmpty())
            play_table.removeLast();
        return true;
    case action::play_table_clear:
        play_table.clear();
        return true;
    case action::statistic_bet: {
        const QList<table_model::frequency> ranked = table_model::ranking(a.bet_key, w.entries, w.american);
        // No more codes are bet than the ranking holds; a count of 0 bets nothing and returns
        // true.
        const int count = std::min(a.value.value, int(ranked.size()));
        bool placed_last = true;
        for (int i = 0; i < count; ++i) {
            // H reads from the front of the ranking and L from the back, so L/2 bets the
            // last-ranked code first and then the one before it.
            const table_model::frequency &f = a.hottest ? ranked.at(i) : ranked.at(ranked.size() - 1 - i);
            placed_last = place(table_model::code(a.bet_key, f.position), bets);
        }
        return placed_last;
    }
    }
    // Reached only by unit actions: the changed slot, saturated to 0 to int_max, becomes the stake
    // for later bets.
    m_units = int(std::clamp<qint64>(slot, 0, int_max));
    return ok;
}

interpreter::truth interpreter::evaluate(const condition &c, QList<placed> *bets, bool *signalled)
{
    const world &w = m_world ? *m_world : no_world();
    switch (c.kind) {
    case condition::progression: {
        const int table = c.target - 1;
        // Compares the value at the table's current position without stepping; an empty table
        // reads 0.
        return table_value(table, m_positions[size_t(table)]) == c.value.value ? yes : no;
    }
    case condition::counter: {
        const qint64 other = operand_value(c.value);
        // Both sides fit in int, since operands saturate; without an operator, holds compares for
        // equality.
        return holds(m_counters[size_t(c.target)], c.op, int(other)) ? yes : no;
    }
    case condition::balance: {
        // Without an operator, a number is status 4, while a counter or a round balance compares
        // for equality.
        if (c.op == comparison::none && c.value.kind == operand::number)
            return failure_of(4);
        return holds(balance(c.target), c.op, int(operand_value(c.value))) ? yes : no;
    }
    case condition::thrown: {
        // A negative number means the throw operand names no number yet.
        const int number = table_model::thrown(w.entries, c.back);
        bool hit = false;
        switch (c.against) {
        case condition::bet:
            // Against a code, a missing number is an error; against a play table or AG it is
            // simply no hit.
            if (number < 0)
                return failure_of(4);
            hit = table_model::wins(c.key, number, w.american);
            break;
        case condition::play_table:
            // The play table index is 1-based, and any entry that wins on the number is a hit.
            for (const QString &entry : m_play_tables[size_t(c.index - 1)])
                hit = hit || (number >= 0 && table_model::wins(entry, number, w.american));
            break;
        case condition::placed_bet:
            // AG(k) reads the bets of the last coup's run, counted from 1; an index outside that
            // list is no hit.
            hit = number >= 0 && c.index >= 1 && c.index <= m_previous_bets.size()
                  && table_model::wins(m_previous_bets.at(c.index - 1), number, w.american);
            break;
        }
        // NOT IN inverts the result, so a missing number with NOT IN against a play table gives
        // yes.
        return hit != c.negated ? yes : no;
    }
    case condition::hit_count: {
        QList<int> numbers;
        // Too few numbers make the condition false before the operator is checked, so a missing
        // operator is reported only once enough numbers have been thrown.
        if (!last_numbers(w, c.index, &numbers))
            return no;
        int hits = 0;
        for (const int n : qAsConst(numbers))
            hits += table_model::wins(c.key, n, w.american) ? 1 : 0;
        if (c.op == comparison::none)
            return failure_of(4);
        return holds(hits, c.op, c.value.value) ? yes : no;
    }
    case condition::signal: {
        // A range below 1 is status 4 here, although RZ accepts range 0.
        if (c.index < 1)
            return failure_of(4);
        QList<int> numbers;
        if (!last_numbers(w, c.index, &numbers))
            return no;
        const QList<int> positions = table_model::positions(c.key, w.american);
        QList<int> counts;
        // One hit count for each position of the family, in the order table_model lists them.
        for (const int position : positions) {
            int hits = 0;
            for (const int n : qAsConst(numbers))
                hits += table_model::wins(table_model::code(c.key, position), n, w.american) ? 1 : 0;
            counts.append(hits);
        }
        if (c.selection == condition::by_count && c.op == comparison::none)
            return failure_of(4);
        const int most = *std::max_element(counts.cbegin(), counts.cend());
        const int fewest = *std::min_element(counts.cbegin(), counts.cend());
        QList<int> selected;
        for (int i = 0; i < positions.size(); ++i) {
            // Ties are all taken: with counts 2, 0, 2 the hottest selection takes the first and
            // third positions, and the coldest takes the second.
            const bool taken = c.selection == condition::hottest   ? counts.at(i) == most
                               : c.selection == condition::coldest ? counts.at(i) == fewest
                                                                   : holds(counts.at(i), c.op, c.value.value);
            if (taken)
                selected.append(positions.at(i));
        }
        *signalled = true;
        // With RESULT SZ COn, the counter gets the first selected position and nothing is bet;
        // with no selection, the counter keeps its value.
        if (c.counter_target >= 0) {
            if (!selected.isEmpty())
                m_counters[size_t(c.counter_target)] = selected.first();
            return yes;
        }
        for (const int position : qAsConst(selected)) {
            // Positions are bet in the family's order; an unknown code ends with error, and the
            // bets placed before it stay in the list.
            if (!place(table_model::code(c.key, position), bets))
                return error;
        }
        return yes;
    }
    }
    return no;
}

interpreter::outcome interpreter::execute(const statement &s, bool start_section, QList<placed> *bets)
{
    for (const condition &c : s.conditions) {
        bool signalled = false;
        // Conditions are joined by AND: the first error fails the statement, and the first false
        // condition or any UZ condition ends it without running actions.
        const truth t = evaluate(c, bets, &signalled);
        if (t == error)
            return failed;
        if (t == no || signalled)
            return go_on;
    }
    // Endings are reached only when every condition held.
    if (s.ending == statement::stop)
        return stopped;
    // Both restart forms reset the interpreter in the same way; the player then runs the start
    // play.
    if (s.ending != statement::actions_only) {
        reset();
        return restarted;
    }
    for (int i = 0; i < s.actions.size(); ++i) {
        const action &a = s.actions.at(i);
        // A bound applies only to the last action; all other actions run plainly.
        if (s.bound == statement::no_bound || i < s.actions.size() - 1) {
            if (!perform(a, start_section, bets))
                return failed;
            continue;
        }
        // A bound below 1, or a bound on EIk(v) or EIk(STj(...)), is status 4. When the bound is
        // at least 1, the stake is first taken from the slot that action names, and the action
        // itself is not performed.
        if (s.bound_value < 1 || a.kind == action::units_set || a.kind == action::units_from_table) {
            if (s.bound_value >= 1)
                m_units = int(std::clamp<qint64>(m_slots[size_t(a.target)], 0, int_max));
            fail(4);
            return failed;
        }
        if (!perform(a, start_section, bets))
            return failed;
        qint64 &slot = m_slots[size_t(a.target)];
        // MAX is crossed when the slot ends above the bound, MIN when it ends below. Example: MAX
        // 5 on EI1*2 with slot 4 gives 8, so the slot and stake become 5 and the THEN SZ actions
        // run; with slot 2 the result 4 stays and nothing follows.
        const bool crossed = s.bound == statement::max_bound ? slot > s.bound_value : slot < s.bound_value;
        if (!crossed)
            return go_on;
        slot = s.bound_value;
        m_units = s.bound_value;
        for (const action &next : s.follow_up) {
            if (!perform(next, start_section, bets))
                return failed;
        }
    }
    return go_on;
}

namespace {

// One player's state across the coups: the statements of each section, the world the script reads,
// the table that settles the bets, and the recorded result.
struct player
{
    player(bool american, bool chips, qint64 credit)
        : table(chips, american, credit)
    {
        seen.american = american;
        // The script keeps a pointer to seen, so the world it reads is this player's own.
        script.set_world(&seen);
    }

    // Indexed by section_kind; play() joins all blocks of a section in their order.
    QList<statement> sections[4];
    world seen;
    interpreter script;
    table_model::player_table table;
    run result;
    // The coup number stamped on bets and reports; 0 is the start play.
    int coup = 0;
    bool running = true;
    bool first_coup = true;
    // Allows one restart per coup; a second restart in the same coup stops the game.
    bool restarted_in_coup = false;

    // 0 ran through, 1 failed, 2 restarted, 3 stopped.
    int run_section(section_kind kind, bool start)
    {
        for (const statement &s : sections[kind]) {
            QList<placed> bets;
            const interpreter::outcome o = script.execute(s, start, &bets);
            // Bets from a statement are recorded and placed even when that statement then fails.
            for (placed &bet : bets) {
                bet.coup = coup;
                result.bets.append(bet);
                table.place(bet.key, bet.units);
            }
            switch (o) {
            case interpreter::go_on: break;
            case interpreter::failed: result.reports.append(report{coup, script.failure(), s.line_no}); return 1;
            case interpreter::stopped: result.reports.append(report{coup, 8, 0}); return 3;
            case interpreter::restarted: return 2;
            }
        }
        return 0;
    }

    void play(bool from_outside)
    {
        // A call for a new coup re-arms the single restart, while the recursive call after a
        // restart passes false.
        if (from_outside)
            restarted_in_coup = false;
        if (!running)
            return;
        int outcome = 0;
        // The start play, on coup 0 or after a restart: the start section runs, or the general
        // section when the start section is empty.
        if (first_coup) {
            first_coup = false;
            if (!sections[start_section].isEmpty())
                outcome = run_section(start_section, true);
            else if (!sections[general_section].isEmpty())
                outcome = run_section(general_section, false);
        } else {
            bool ran = false;
            // An unstaked coup runs neither the win nor the loss section. A return below the stake
            // counts as a loss: a stake of 10 returning 8 runs the loss section, and returning 10
            // runs the win section.
            if (seen.last_stake > 0) {
                const section_kind kind = seen.last_return < seen.last_stake ? loss_section : win_section;
                if (!sections[kind].isEmpty()) {
                    outcome = run_section(kind, false);
                    ran = true;
                }
            }
            // The general section follows unless the win or loss section ran and ended in a
            // failure, stop or restart.
            if ((!ran || outcome == 0) && !sections[general_section].isEmpty())
                outcome = run_section(general_section, false);
        }
        // Also rotated before a restart; the restart's reset has already emptied the current bets,
        // so AG then names none.
        script.rotate();
        if (outcome == 1 || outcome == 3) {
            running = false;
            return;
        }
        if (outcome == 2) {
            // A restart takes the player's chips off the table and runs the start play again
            // within the same coup.
            table.clear();
            first_coup = true;
            if (!restarted_in_coup) {
                restarted_in_coup = true;
                play(false);
                return;
            }
            result.reports.append(report{coup, 8, 0});
            running = false;
        }
    }
};

} // namespace

run play(const game &g, const QList<int> &permanence, bool american, bool chips, qint64 credit)
{
    player p(american, chips, credit);
    // Blocks of the same section are joined in the order they appear in the game.
    for (const block &b : g.blocks)
        p.sections[b.section] += b.statements;
    // The start play runs before any number, as coup 0.
    p.play(true);
    qint64 credit_before = credit;
    for (const int entry : permanence) {
        ++p.coup;
        // Every entry, hand changes included, advances the coup count and enters the world the
        // conditions read.
        p.seen.entries.append(entry);
        if (entry == table_model::hand_change)
            continue;
        const table_model::player_table::coup c = p.table.settle(entry);
        p.result.coups.append(settled{p.coup, c.stake, c.returned, c.credit});
        p.seen.last_stake = c.stake;
        p.seen.last_return = c.returned;
        // The credit change of this coup alone: a credit going from 100 to 95 gives a balance of
        // -5.
        p.seen.last_balance = c.credit - credit_before;
        credit_before = c.credit;
        p.play(true);
    }
    return p.result;
}

QString describe(const QList<placed> &bets)
{
    QStringList out;
    for (const placed &b : bets)
        out << QStringLiteral("%1:%2x%3").arg(b.coup).arg(b.key).arg(b.units);
    return out.join(QLatin1Char(' '));
}

QString describe(const QList<report> &reports)
{
    QStringList out;
    for (const report &r : reports)
        out << QStringLiteral("coup %1 status %2 line %3").arg(r.coup).arg(r.status).arg(r.line);
    return out.join(QStringLiteral(", "));
}

QString describe(const QList<settled> &coups)
{
    QStringList out;
    for (const settled &c : coups)
        out << QStringLiteral("%1: stake %2 return %3 credit %4").arg(c.coup).arg(c.stake).arg(c.returned).arg(c.credit);
    return out.join(QStringLiteral(", "));
}

} // namespace game_model
