/*
 * Builds random games and permanences from FuzzedDataProvider bytes, and writes a game out as the
 * bytes of a game file. make_game draws blocks of statements through make_statement,
 * pick_condition, pick_action and their helpers. The draw weights steer statements onto shared
 * counters, slots and tables, and let erroneous forms in only when the subset's errors flag is
 * set. file_bytes renders each statement through statement_words and joined, mixing in comments,
 * blank lines, keyword case, spacing and line ends. It also writes each statement's line number
 * back into the game, which the interpreter reports on failure. Bytes are consumed in call order,
 * so the same input always yields the same game and text.
 */
#include "game_model.h"

#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "table_model.h"
#include "text_model.h"

namespace game_model {

namespace {

int pick(FuzzedDataProvider &in, int lowest, int highest)
{
    // Both bounds are inclusive; once the bytes are used up, FuzzedDataProvider yields lowest, so
    // the first option of each draw below is its plainest.
    return in.ConsumeIntegralInRange<int>(lowest, highest);
}

// Never once the bytes are used up: choices then fall to the plainest.
bool chance(FuzzedDataProvider &in, int one_in)
{
    // True for exactly one of the one_in values: chance(in, 4) is true only for a draw of 3 among
    // 0 to 3.
    return pick(in, 0, one_in - 1) == one_in - 1;
}

// ---------------------------------------------------------------- building

const char *const families[] = {"EC", "PL", "DZ", "KL", "CH", "TP", "TS", "CA"};

// Mostly the counters 1 to 3, so that statements meet on them.
int pick_counter(FuzzedDataProvider &in)
{
    const int r = pick(in, 0, 7);
    // Six of the eight draws give 1, 2 or 3 in turn; the other two give any counter from 0 to 99.
    return r < 6 ? r % 3 + 1 : pick(in, 0, 99);
}

operand pick_operand(FuzzedDataProvider &in, bool balances)
{
    operand o;
    // Of 16 draws: 15 gives a round balance when balances are allowed; 12 to 15 otherwise give a
    // counter; 0 to 10 give r % 6, which is 0 to 5; and 11 gives any number up to 999999. The
    // number branch leaves the kind as the operand starts.
    const int r = pick(in, 0, 15);
    if (r == 15 && balances) {
        o.kind = operand::balance;
        o.value = pick(in, pure_balance, seeded_balance);
    } else if (r >= 12) {
        o.kind = operand::counter;
        o.value = pick_counter(in);
    } else {
        o.value = r < 11 ? r % 6 : pick(in, 0, 999999);
    }
    return o;
}

// Mostly the first tables, so that statements meet on them.
int pick_play_table(FuzzedDataProvider &in)
{
    // PT1 or PT2 seven times in eight, otherwise any of PT1 to PT9.
    return chance(in, 8) ? pick(in, 1, 9) : pick(in, 1, 2);
}

QString pick_family(FuzzedDataProvider &in)
{
    // The outside bets first: a plein or a split rarely meets a number.
    return QLatin1String(families[chance(in, 3) ? pick(in, 4, 7) : pick(in, 0, 3)]);
}

// A code of the table form.
QString pick_bet(FuzzedDataProvider &in, bool american)
{
    // Any family with equal odds, then any of its positions as table_model lists them for the
    // wheel.
    const QString family = QLatin1String(families[pick(in, 0, 7)]);
    const QList<int> positions = table_model::positions(family, american);
    return table_model::code(family, positions.at(pick(in, 0, int(positions.size()) - 1)));
}

// A count and the operator it is compared by; RZ and UZ know no "<>", and
// no operator at all is an error.
void pick_count_term(FuzzedDataProvider &in, const subset &allowed, comparison *op, operand *value)
{
    *op = comparison(pick(in, int(comparison::equal), int(comparison::greater_equal)));
    // The range from equal to greater_equal leaves out none and unequal; none comes back only when
    // errors are allowed, one time in 32.
    if (allowed.errors && chance(in, 32))
        *op = comparison::none;
    // Counts of 0 to 4 seven times in eight, matching ranges that are mostly 1 to 8.
    value->value = chance(in, 8) ? pick(in, 0, 99) : pick(in, 0, 4);
}

int pick_range(FuzzedDataProvider &in)
{
    // Mostly 1 to 8; one time in eight 0 to 99, which includes range 0 and ranges longer than any
    // permanence built here.
    return chance(in, 8) ? pick(in, 0, 99) : pick(in, 1, 8);
}

action pick_units_change(FuzzedDataProvider &in, const subset &allowed)
{
    action a;
    // Slot 1 or 2 three times in four, so units changes meet the slots that EIk(v) sets.
    a.target = chance(in, 4) ? pick(in, 0, 9) : pick(in, 1, 2);
    // Draws among the adjacent kinds from units_add to units_divide, whose order action_text also
    // relies on.
    a.kind = action::kind_type(pick(in, action::units_add, action::units_divide));
    // Only a divide may draw 0, one time in 16 when errors are allowed; the chance is drawn only
    // in that case, and other values run from 1 to 3.
    a.value.value = pick(in, a.kind == action::units_divide && allowed.errors && chance(in, 16) ? 0 : 1, 3);
    return a;
}

action pick_play_table_action(FuzzedDataProvider &in, bool american)
{
    action a;
    a.target = pick_play_table(in);
    // Of 20 draws: 6 add a code, 4 append the newest number, 3 drop the oldest entry, 2 drop the
    // newest, 1 empties the table, 2 bet the whole table and 2 bet one entry.
    const int r = pick(in, 0, 19);
    if (r < 6) {
        a.kind = action::play_table_add;
        a.bet_key = pick_bet(in, american);
    } else if (r < 10) {
        a.kind = action::play_table_thrown;
    } else if (r < 13) {
        a.kind = action::play_table_first;
    } else if (r < 15) {
        a.kind = action::play_table_last;
    } else if (r < 16) {
        a.kind = action::play_table_clear;
    } else if (r < 18) {
        a.kind = action::play_table_bet;
    } else {
        a.kind = action::play_table_entry;
        // Mostly indices 0 to 4, so index 0 and indices past the table's end occur and must bet
        // nothing.
        a.value.value = chance(in, 8) ? pick(in, 0, 999999) : pick(in, 0, 4);
    }
    return a;
}

action pick_action(FuzzedDataProvider &in, bool american, const subset &allowed, bool start)
{
    action a;
    // Of 14 draws: 0 to 3 give a bet, 4 to 6 a counter action, 7 and 8 a units action, 9 a
    // progression table action, 10 to 12 a play table action and 13 a statistics bet. Without
    // units, 7 to 9 become bets; without tables, 9 becomes a units action.
    const int r = pick(in, 0, 13);
    if (r < 4 || (r >= 7 && r < 10 && !allowed.units)) {
        a.kind = action::bet;
        a.bet_key = pick_bet(in, american);
    } else if (r < 7) {
        // Draws among the adjacent kinds from counter_set to counter_subtract.
        a.kind = action::kind_type(pick(in, action::counter_set, action::counter_subtract));
        a.target = pick_counter(in);
        a.value = pick_operand(in, true);
    } else if (r < 9 || (r == 9 && !allowed.tables)) {
        if (chance(in, 3)) {
            a.kind = action::units_set;
            a.target = pick(in, 1, 2);
            a.value.value = pick(in, 0, 5);
        } else {
            a = pick_units_change(in, allowed);
        }
    } else if (r == 9) {
        // A fill belongs in the start section; elsewhere it is drawn only with errors, to reach
        // status 4, and any of its values may be 0, for status 10.
        if (start || (allowed.errors && chance(in, 32))) {
            a.kind = action::table_fill;
            a.target = pick(in, 1, 2);
            const int count = pick(in, 1, 4);
            for (int i = 0; i < count; ++i)
                a.values.append(pick(in, allowed.errors && chance(in, 32) ? 0 : 1, 9));
        } else if (chance(in, 2)) {
            a.kind = action::bet;
            a.bet_key = pick_bet(in, american);
        } else {
            a.kind = action::units_from_table;
            a.target = pick(in, 1, 2);
            a.table = pick(in, 1, 2);
            // A by_counter step names a counter whose value is the 1-based position; the other
            // steps take a distance or position of 0 to 3.
            a.step = action::step_type(pick(in, action::forward, action::by_counter));
            if (a.step == action::by_counter)
                a.value.value = pick_counter(in);
            else
                a.value.value = pick(in, 0, 3);
        }
    } else if (r < 13) {
        a = pick_play_table_action(in, american);
    } else {
        a.kind = action::statistic_bet;
        a.bet_key = pick_family(in);
        a.hottest = pick(in, 0, 1) == 0;
        a.value.value = chance(in, 8) ? pick(in, 0, 99) : pick(in, 0, 3);
    }
    return a;
}

condition pick_condition(FuzzedDataProvider &in, bool american, const subset &allowed)
{
    condition c;
    // One time in eight when tables are allowed, on table 1 or 2 with a value of 0 to 9; 0 can
    // match only an empty table, because filled values start at 1.
    if (allowed.tables && chance(in, 8)) {
        c.kind = condition::progression;
        c.target = pick(in, 1, 2);
        c.value.value = pick(in, 0, 9);
        return c;
    }
    // Of 10 draws: 0 to 3 give a counter condition, 4 to 7 a throw, 8 an RZ count and 9 a round
    // balance.
    const int r = pick(in, 0, 9);
    if (r < 4) {
        c.target = pick_counter(in);
        c.op = comparison(pick(in, int(comparison::none), int(comparison::unequal)));
        c.value = pick_operand(in, true);
        // A round balance is compared by "=", "<", "<=", ">" and ">=" only.
        if (c.value.kind == operand::balance && c.op == comparison::unequal)
            c.op = comparison::greater;
    } else if (r < 8) {
        c.kind = condition::thrown;
        // The newest number or the one before two times in three, otherwise up to 11 back.
        c.back = chance(in, 3) ? pick(in, 0, 11) : pick(in, 0, 1);
        c.negated = chance(in, 3);
        // A code asked for a coup not thrown yet is an error: before the
        // first coup nothing is thrown yet, and the game would mostly end there.
        const int against = allowed.before_coups && !(allowed.errors && chance(in, 4)) ? pick(in, 4, 6) : pick(in, 0, 6);
        if (against < 4) {
            c.key = pick_bet(in, american);
        } else if (against < 6) {
            c.against = condition::play_table;
            c.index = pick_play_table(in);
        } else {
            c.against = condition::placed_bet;
            // AG indices are mostly 1 to 3; 0 and large indices reach the out-of-range case, which
            // is simply false.
            c.index = chance(in, 8) ? pick(in, 0, 999) : pick(in, 1, 3);
        }
    } else if (r == 8) {
        c.kind = condition::hit_count;
        c.index = pick_range(in);
        pick_count_term(in, allowed, &c.op, &c.value);
        c.key = pick_bet(in, american);
    } else {
        c.kind = condition::balance;
        c.target = pick(in, pure_balance, seeded_balance);
        c.op = comparison(pick(in, int(comparison::none), int(comparison::unequal)));
        // No round balance here: the value is a number or a counter, and numbers are mostly 0 to
        // 40 so they can meet small balances.
        c.value = pick_operand(in, false);
        if (c.value.kind == operand::number && !chance(in, 3))
            c.value.value = pick(in, 0, 40);
        // Without an operator only a counter compares.
        if (c.op == comparison::none && c.value.kind == operand::number && !(allowed.errors && chance(in, 8)))
            c.op = comparison::greater_equal;
    }
    return c;
}

// A UZ condition, which stands alone in its statement.
condition pick_signal(FuzzedDataProvider &in, const subset &allowed)
{
    condition c;
    c.kind = condition::signal;
    // Range 0 is drawn directly only with errors, for status 4; pick_range can also draw 0, which
    // is lifted to 1 when errors are not allowed.
    c.index = allowed.errors && chance(in, 64) ? 0 : pick_range(in);
    if (c.index == 0 && !allowed.errors)
        c.index = 1;
    // Draws among the adjacent selections from hottest to by_count; only by_count takes a count
    // term.
    c.selection = condition::selection_type(pick(in, condition::hottest, condition::by_count));
    if (c.selection == condition::by_count)
        pick_count_term(in, allowed, &c.op, &c.value);
    c.key = pick_family(in);
    // One time in four the result goes to a counter instead of being bet.
    if (chance(in, 4))
        c.counter_target = pick_counter(in);
    return c;
}

// ----------------------------------------------------------------- writing

// A keyword as the author may write it.
QString keyword(FuzzedDataProvider &in, const char *word)
{
    const QString text = QLatin1String(word);
    // A keyword is lowered whole one time in four, so a word is never of mixed case.
    return chance(in, 4) ? text.toLower() : text;
}

// Blanks where the patterns allow them inside a token.
QString inner(FuzzedDataProvider &in)
{
    // A blank one time in six, for places inside a token such as between a name and its bracket.
    return chance(in, 6) ? QStringLiteral(" ") : QString();
}

QString two_digits(int n)
{
    // Zero-padded to two digits: 7 gives 07, while 12 and 100 stay as they are.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString operand_text(const operand &o)
{
    switch (o.kind) {
    case operand::counter: return QStringLiteral("CO") + two_digits(o.value);
    case operand::balance: return balance_name(o.value);
    case operand::number: break;
    }
    return QString::number(o.value);
}

QString play_table_text(int table)
{
    return QStringLiteral("PT") + QString::number(table);
}

QString action_text(const action &a, FuzzedDataProvider &in)
{
    const QString slot = QStringLiteral("EI") + QString::number(a.target);
    const auto play_table_with = [&](const QString &x) {
        // Each call draws its blanks afresh, so the spacing differs at each position.
        return play_table_text(a.target) + inner(in) + QLatin1Char('(') + inner(in) + x + inner(in) + QLatin1Char(')');
    };
    switch (a.kind) {
    case action::bet:
        return a.bet_key;
    case action::counter_set:
    case action::counter_add:
    case action::counter_subtract: {
        // Gives COn(v), COn(+v) or COn(-v), where the operand may itself be a counter or a balance
        // name.
        const QString sign = a.kind == action::counter_add ? QStringLiteral("+")
                             : a.kind == action::counter_subtract ? QStringLiteral("-")
                                                                  : QString();
        return QStringLiteral("CO") + two_digits(a.target) + inner(in) + QLatin1Char('(') + inner(in) + sign
               + inner(in) + operand_text(a.value) + inner(in) + QLatin1Char(')');
    }
    case action::units_set:
        return slot + inner(in) + QLatin1Char('(') + inner(in) + QString::number(a.value.value) + inner(in)
               + QLatin1Char(')');
    case action::units_add:
    case action::units_subtract:
    case action::units_multiply:
    case action::units_divide: {
        // Picks the operator by the kind's offset from units_add: units_multiply gives '*'.
        const char op = "+-*/"[a.kind - action::units_add];
        return slot + inner(in) + QLatin1Char(op) + inner(in) + QString::number(a.value.value);
    }
    case action::units_from_table: {
        QString step;
        // Gives forms such as EI1(ST2(+1)), EI1(ST2(-1)), EI1(ST2(3)) and EI1(ST2(CO01)).
        switch (a.step) {
        case action::forward: step = QLatin1Char('+') + inner(in) + QString::number(a.value.value); break;
        case action::back: step = QLatin1Char('-') + inner(in) + QString::number(a.value.value); break;
        case action::position: step = QString::number(a.value.value); break;
        case action::by_counter: step = QStringLiteral("CO") + two_digits(a.value.value); break;
        }
        return slot + inner(in) + QLatin1Char('(') + inner(in) + QStringLiteral("ST") + QString::number(a.table)
               + inner(in) + QLatin1Char('(') + inner(in) + step + inner(in) + QStringLiteral("))");
    }
    case action::table_fill: {
        QStringList values;
        for (const int v : a.values)
            values.append(QString::number(v));
        return QStringLiteral("ST") + QString::number(a.target) + QLatin1Char('(')
               + values.join(inner(in) + QLatin1Char(',') + inner(in)) + QLatin1Char(')');
    }
    case action::play_table_bet: return play_table_text(a.target);
    case action::play_table_entry: return play_table_with(QString::number(a.value.value));
    case action::play_table_add: return play_table_with(a.bet_key);
    case action::play_table_thrown: return play_table_with(QStringLiteral("GZ"));
    case action::play_table_first: return play_table_with(QStringLiteral("A"));
    case action::play_table_last: return play_table_with(QStringLiteral("D"));
    case action::play_table_clear: return play_table_with(QStringLiteral("C"));
    case action::statistic_bet:
        return QStringLiteral("S-") + a.bet_key + inner(in) + QLatin1Char('(') + inner(in)
               + (a.hottest ? QLatin1Char('H') : QLatin1Char('L')) + QLatin1Char('/') + inner(in)
               + QString::number(a.value.value) + inner(in) + QLatin1Char(')');
    }
    return QString();
}

QString actions_text(const QList<action> &actions, FuzzedDataProvider &in)
{
    QStringList texts;
    for (const action &a : actions)
        texts.append(action_text(a, in));
    return texts.join(QLatin1Char(','));
}

QString count_term_text(const condition &c, FuzzedDataProvider &in)
{
    // none has an empty operator text, so the term is written as the bare count, which is the
    // error form.
    return operator_text(c.op) + inner(in) + QString::number(c.value.value);
}

QString throw_operand_text(int back, FuzzedDataProvider &in)
{
    // back 0 is GZ, back 1 is VZ, and from 2 on it is Vd with d = back - 2, so back 4 gives V2.
    if (back == 0)
        return QStringLiteral("GZ");
    if (back == 1)
        return QStringLiteral("VZ");
    return QStringLiteral("V") + inner(in) + QString::number(back - 2);
}

// The condition's words (several for IN and NOT IN).
QStringList condition_words(const condition &c, FuzzedDataProvider &in)
{
    const QString open = inner(in) + QLatin1Char('(') + inner(in);
    const QString close = inner(in) + QLatin1Char(')');
    switch (c.kind) {
    case condition::progression:
        return {QStringLiteral("ST") + QString::number(c.target) + QLatin1Char('(') + QString::number(c.value.value)
                + QLatin1Char(')')};
    case condition::counter:
        return {QStringLiteral("CO") + two_digits(c.target) + open + operator_text(c.op) + inner(in)
                + operand_text(c.value) + close};
    case condition::balance:
        return {balance_name(c.target) + open + operator_text(c.op) + inner(in) + operand_text(c.value) + close};
    case condition::thrown: {
        QString against;
        switch (c.against) {
        case condition::bet: against = c.key; break;
        case condition::play_table: against = play_table_text(c.index); break;
        case condition::placed_bet: against = QStringLiteral("AG") + open + QString::number(c.index) + close; break;
        }
        // IN and NOT IN are separate words, so a statement split over lines may break right before
        // them.
        return {throw_operand_text(c.back, in), c.negated ? keyword(in, "NOT") + inner(in) + keyword(in, "IN")
                                                          : keyword(in, "IN"),
                against};
    }
    case condition::hit_count:
        return {QStringLiteral("RZ") + open + QString::number(c.index) + inner(in) + QLatin1Char('/') + inner(in)
                    + count_term_text(c, in) + close,
                keyword(in, "IN"), c.key};
    case condition::signal: {
        QString selection;
        switch (c.selection) {
        case condition::hottest: selection = QStringLiteral("H"); break;
        case condition::coldest: selection = QStringLiteral("N"); break;
        case condition::by_count: selection = count_term_text(c, in); break;
        }
        // The last word repeats the family for RESULT SZ family, or gives COnn when the result
        // goes to a counter.
        return {QStringLiteral("UZ") + open + QString::number(c.index) + inner(in) + QLatin1Char('/') + inner(in)
                    + selection + close,
                keyword(in, "IN"), c.key, keyword(in, "RESULT"), keyword(in, "SZ"),
                c.counter_target < 0 ? c.key : QStringLiteral("CO") + two_digits(c.counter_target)};
    }
    }
    return {};
}

// The statement's words; blanks may stand between them, or line ends.
QStringList statement_words(const statement &s, FuzzedDataProvider &in)
{
    QStringList words;
    for (int i = 0; i < s.conditions.size(); ++i) {
        // Every condition has its own IF, and AND joins each to the one before.
        if (i > 0)
            words << keyword(in, "AND");
        words << keyword(in, "IF") << condition_words(s.conditions.at(i), in);
    }
    // A UZ statement takes neither THEN nor SZ, because its RESULT SZ part is among the
    // condition's words.
    const bool signal = !s.conditions.isEmpty() && s.conditions.first().kind == condition::signal;
    if (!s.conditions.isEmpty() && !signal)
        words << keyword(in, "THEN");
    switch (s.ending) {
    case statement::stop:
        words << keyword(in, "STOP");
        break;
    case statement::restart:
        // A restart is written as RESTART with or without (N), and a fresh restart with (F) or
        // (f).
        words << (chance(in, 2) ? keyword(in, "RESTART") : keyword(in, "RESTART") + inner(in) + QStringLiteral("(N)"));
        break;
    case statement::fresh_restart:
        words << keyword(in, "RESTART") + inner(in) + (chance(in, 4) ? QStringLiteral("(f)") : QStringLiteral("(F)"));
        break;
    case statement::actions_only:
        if (signal)
            break;
        // The whole action list is one comma-joined word, so a split over lines never falls inside
        // it.
        words << keyword(in, "SZ") << actions_text(s.actions, in);
        if (s.bound != statement::no_bound) {
            words << keyword(in, s.bound == statement::max_bound ? "MAX" : "MIN") << QString::number(s.bound_value);
            if (!s.follow_up.isEmpty())
                words << keyword(in, "THEN") << keyword(in, "SZ") << actions_text(s.follow_up, in);
        }
        break;
    }
    // Every path above ends with at least one word, so the semicolon always has a word to join.
    words.last() += QLatin1Char(';');
    return words;
}

QString gap(FuzzedDataProvider &in)
{
    const int r = pick(in, 0, 15);
    // Of 16 draws: 14 give a blank, one gives a tab and one gives two blanks.
    return r == 15 ? QStringLiteral("  ") : r == 14 ? QStringLiteral("\t") : QStringLiteral(" ");
}

QString joined(const QStringList &words, FuzzedDataProvider &in)
{
    // Needs at least one word; statement_words and the splits in file_bytes always supply one.
    QString text = words.first();
    for (int i = 1; i < words.size(); ++i)
        text += gap(in) + words.at(i);
    return text;
}

QString comment_text(FuzzedDataProvider &in, bool windows_1252)
{
    static const char *const texts[] = {
        "Progression", "Eins\xc3\xa4tze nach Verlust", "SZ PL17;", "ST: IF CO01(<3) THEN STOP;", "Gewinn 5 \xe2\x82\xac",
        "-- Serie --", "AL: a;b:c", "RESTART;",
    };
    // One of eight fixed texts, some with characters outside ASCII.
    QString text = QString::fromUtf8(texts[pick(in, 0, 7)]);
    QByteArray unused;
    // A text that Windows-1252 cannot hold is replaced by x, so a comment never blocks that
    // encoding.
    if (windows_1252 && !text_model::to_windows_1252(text, &unused))
        text = QStringLiteral("x");
    return text;
}

const char *header(section_kind section)
{
    static const char *const headers[] = {"ST:", "GW:", "VE:", "AL:"};
    // Indexed by section_kind.
    return headers[section];
}

} // namespace

bool holds(int a, comparison op, int b)
{
    switch (op) {
    case comparison::less: return a < b;
    case comparison::less_equal: return a <= b;
    case comparison::greater: return a > b;
    case comparison::greater_equal: return a >= b;
    case comparison::unequal: return a != b;
    case comparison::none:
    // none compares like equal, because a missing operator means equality.
    case comparison::equal: return a == b;
    }
    return false;
}

QString operator_text(comparison op)
{
    static const char *const texts[] = {"", "=", "<", "<=", ">", ">=", "<>"};
    // Indexed by the comparison's value; none gives an empty text, so a term without an operator
    // is written as the bare value.
    return QLatin1String(texts[int(op)]);
}

QString balance_name(int balance)
{
    // Indexed by the balance kind, from pure_balance to seeded_balance.
    static const char *const names[] = {"LR_PureBal", "LR_NettoBal", "LR_Seeded"};
    return QLatin1String(names[balance]);
}

statement make_statement(FuzzedDataProvider &in, bool american, const subset &allowed, bool start)
{
    statement s;
    // One time in 12, a UZ statement alone, since UZ ends its statement.
    if (chance(in, 12)) {
        s.conditions.append(pick_signal(in, allowed));
        return s;
    }
    if (chance(in, 8)) {
        // A play table filled, trimmed and bet in one statement, as games
        // keep one: its order shows only when several steps meet.
        const int table = pick_play_table(in);
        // Half the time guarded by a throw condition on that same table, against the newest number
        // or the one before.
        if (chance(in, 2)) {
            condition c;
            c.kind = condition::thrown;
            c.back = pick(in, 0, 1);
            c.negated = chance(in, 3);
            c.against = condition::play_table;
            c.index = table;
            s.conditions.append(c);
        }
        const int count = pick(in, 2, 3);
        for (int i = 0; i < count; ++i) {
            action a = pick_play_table_action(in, american);
            // Every action is retargeted at the one table, so all of them work on the same list.
            a.target = table;
            s.actions.append(a);
        }
        return s;
    }
    const int shape = pick(in, 0, 9);
    // Of 10 draws: 4 give no condition, 4 give one and 2 give two.
    const int conditions = shape < 4 ? 0 : shape < 8 ? 1 : 2;
    for (int i = 0; i < conditions; ++i)
        s.conditions.append(pick_condition(in, american, allowed));
    // STOP and RESTART end a game: mostly after a condition.
    if (allowed.endings && chance(in, conditions > 0 ? 10 : 60)) {
        // Draws among the adjacent endings from stop to fresh_restart; a statement with an ending
        // gets no actions.
        s.ending = statement::ending_type(pick(in, statement::stop, statement::fresh_restart));
        return s;
    }
    const int count = pick(in, 1, 3);
    for (int i = 0; i < count; ++i)
        s.actions.append(pick_action(in, american, allowed, start));
    // With units allowed, one time in six the last action becomes a bounded units change, so MIN
    // or MAX applies to a slot it changes.
    if (allowed.units && chance(in, 6)) {
        s.bound = chance(in, 2) ? statement::min_bound : statement::max_bound;
        // A bound of 1 to 6, or 0 with errors one time in 32, for status 4.
        s.bound_value = pick(in, allowed.errors && chance(in, 32) ? 0 : 1, 6);
        // A bound belongs to a change of a unit slot; on an assignment it is an error.
        if (allowed.errors && chance(in, 32)) {
            s.actions.last().kind = action::units_set;
            s.actions.last().target = pick(in, 1, 2);
        } else {
            s.actions.last() = pick_units_change(in, allowed);
        }
        // Zero to two THEN SZ actions, drawn like the main ones.
        const int follow_up = pick(in, 0, 2);
        for (int i = 0; i < follow_up; ++i)
            s.follow_up.append(pick_action(in, american, allowed, start));
    }
    return s;
}

game make_game(FuzzedDataProvider &in, bool american)
{
    game g;
    // One to five blocks; sections may repeat, and the player joins them in order.
    const int blocks = pick(in, 1, 5);
    for (int b = 0; b < blocks; ++b) {
        block k;
        // The first block runs from the start: a game that only answers wins
        // and losses would never bet.
        k.section = b > 0 ? section_kind(pick(in, start_section, general_section))
                          : chance(in, 3) ? general_section : start_section;
        // One block in eight has no statements.
        const int statements = chance(in, 8) ? 0 : pick(in, 1, 4);
        subset allowed;
        // Marks the two sections that run before any number is thrown, the start and the general
        // section.
        allowed.before_coups = k.section == start_section || k.section == general_section;
        for (int i = 0; i < statements; ++i)
            k.statements.append(make_statement(in, american, allowed, k.section == start_section));
        // Most start sections fill a progression table for the stakes to come.
        if (k.section == start_section && !chance(in, 3)) {
            // Prepended so it runs first in the start play; its values of 1 to 9 never fail.
            statement fill;
            action a;
            a.kind = action::table_fill;
            a.target = pick(in, 1, 2);
            const int count = pick(in, 1, 5);
            for (int v = 0; v < count; ++v)
                a.values.append(pick(in, 1, 9));
            fill.actions.append(a);
            k.statements.prepend(fill);
        }
        g.blocks.append(k);
    }
    // The general section runs every coup: most games have one.
    const bool general = std::any_of(g.blocks.cbegin(), g.blocks.cend(),
                                     [](const block &k) { return k.section == general_section && !k.statements.isEmpty(); });
    // Seven times in eight, a general block is added when no general block has statements.
    if (!general && !chance(in, 8)) {
        block k;
        k.section = general_section;
        const int statements = pick(in, 1, 3);
        subset allowed;
        allowed.before_coups = true;
        for (int i = 0; i < statements; ++i)
            k.statements.append(make_statement(in, american, allowed, false));
        g.blocks.append(k);
    }
    return g;
}

QList<int> make_permanence(FuzzedDataProvider &in, bool american)
{
    QList<int> entries;
    // Between 1 and 16 entries.
    const int count = pick(in, 1, 16);
    for (int i = 0; i < count; ++i) {
        // The zeros one coup in nine: the zero rule and its prison are settled often.
        const int r = pick(in, 0, 42);
        // Draws 0 to 36 give that number, 38 gives a hand change (99), and 37 and 39 to 42 give a
        // zero. On the French form all five give 0, so 0 takes 6 of 43 draws; on the American form
        // the odd draws 37, 39 and 41 give 37 and the even draws 40 and 42 give 0, three draws
        // each.
        entries.append(r == 38 ? 99 : r < 37 ? r : american && r % 2 == 1 ? 37 : 0);
    }
    return entries;
}

QString statement_text(const statement &s, FuzzedDataProvider &in)
{
    return joined(statement_words(s, in), in);
}

// The game is taken by reference because each statement's line_no is written here.
QByteArray file_bytes(game &g, FuzzedDataProvider &in)
{
    enum code_page { utf8, utf8_with_mark, windows_1252 };
    // The file is written as UTF-8, as UTF-8 with a byte order mark, or as Windows-1252.
    const code_page page = code_page(pick(in, utf8, windows_1252));
    static const char *const line_ends[] = {"\n", "\r\n", "\r"};
    // One line end for the whole file: LF, CRLF or CR.
    const QString line_end = QLatin1String(line_ends[pick(in, 0, 2)]);

    QStringList lines;
    const auto comment = [&] { return comment_text(in, page == windows_1252); };
    // Lines with no code: blank lines and comments.
    const auto filler = [&] {
        // Half the draws add nothing; the rest add a blank line, a line comment, a one-line block
        // comment, or a block comment over three lines.
        switch (pick(in, 0, 7)) {
        case 4: lines << QString(); break;
        case 5: lines << QStringLiteral("// ") + comment(); break;
        case 6: lines << QStringLiteral("  /* ") + comment() + QStringLiteral(" */"); break;
        case 7:
            lines << QStringLiteral("/* ") + comment() << comment() << QStringLiteral("*/");
            break;
        default: break;
        }
    };

    filler();
    for (block &b : g.blocks) {
        QList<statement> &statements = b.statements;
        int i = 0;
        QString head = QLatin1String(header(b.section));
        // One time in three, the first one or two statements follow the header on its own line;
        // they take the header's number, lines.size() + 1, since the header is appended after
        // them.
        if (!statements.isEmpty() && chance(in, 3)) {
            // Whole statements after the header on its line.
            const int on_line = pick(in, 1, int(std::min<qsizetype>(2, statements.size())));
            for (; i < on_line; ++i) {
                statements[i].line_no = lines.size() + 1;
                head += gap(in) + statement_text(statements.at(i), in);
            }
        }
        lines << head;
        while (i < statements.size()) {
            filler();
            statement &s = statements[i];
            const QStringList words = statement_words(s, in);
            const int layout = pick(in, 0, 9);
            s.line_no = lines.size() + 1;
            ++i;
            if (layout == 9 && words.size() > 1) {
                // Over several lines, each ending at a word.
                const int parts = pick(in, 2, int(std::min<qsizetype>(3, words.size())));
                int from = 0;
                for (int p = 0; p < parts; ++p) {
                    const int to = p == parts - 1 ? int(words.size())
                                                  : pick(in, from + 1, int(words.size()) - (parts - p - 1));
                    QString line = joined(words.mid(from, to - from), in);
                    if (p < parts - 1 && chance(in, 3))
                        line += QStringLiteral(" // ") + comment();
                    lines << line;
                    from = to;
                }
                continue;
            }
            QString line = joined(words, in);
            // Layout 1 appends the next statement to this line, and that statement shares the line
            // number.
            if (layout == 1 && i < statements.size()) {
                // Two whole statements on one line.
                statements[i].line_no = s.line_no;
                line += gap(in) + statement_text(statements.at(i), in);
                ++i;
            }
            switch (layout) {
            case 2: line += QStringLiteral(" // ") + comment(); break;
            // Layout 3 puts a block comment before the statement on the same line.
            case 3: line = QStringLiteral("/* ") + comment() + QStringLiteral(" */ ") + line; break;
            case 4: line += QStringLiteral(" /* ") + comment() + QStringLiteral(" */"); break;
            default: break;
            }
            lines << line;
            if (layout == 5 || layout == 6) {
                // A comment over several lines; the line that closes it may
                // hold the next statement.
                lines.last() += QStringLiteral(" /* ") + comment();
                // Zero to two comment lines inside the block comment.
                const int inside = pick(in, 0, 2);
                for (int k = 0; k < inside; ++k)
                    lines << comment();
                QString close = QStringLiteral("*/");
                // Three times in four the closing line carries the next statement, which is
                // numbered as that line.
                if (i < statements.size() && !chance(in, 4)) {
                    statements[i].line_no = lines.size() + 1;
                    close += gap(in) + statement_text(statements.at(i), in);
                    ++i;
                }
                lines << close;
            }
        }
    }
    filler();

    QString text = lines.join(line_end);
    // Half the files end with a line end.
    if (chance(in, 2))
        text += line_end;
    QByteArray bytes;
    switch (page) {
    case utf8: return text.toUtf8();
    case utf8_with_mark: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // The conversion result is not checked here; comment_text has already replaced any comment
    // text that would not convert.
    case windows_1252: text_model::to_windows_1252(text, &bytes); return bytes;
    }
    return bytes;
}


} // namespace game_model
