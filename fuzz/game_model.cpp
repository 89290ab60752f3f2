#include "game_model.h"

#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <limits>

#include "text_model.h"

namespace game_model {

namespace {

constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();
constexpr qint64 slot_max = std::numeric_limits<qint64>::max();
constexpr qint64 slot_min = std::numeric_limits<qint64>::min();

int pick(FuzzedDataProvider &in, int lowest, int highest)
{
    return in.ConsumeIntegralInRange<int>(lowest, highest);
}

// Never once the bytes are used up: choices then fall to the plainest.
bool chance(FuzzedDataProvider &in, int one_in)
{
    return pick(in, 0, one_in - 1) == one_in - 1;
}

int clamped(qint64 value)
{
    return int(std::clamp<qint64>(value, int_min, int_max));
}

qint64 add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? slot_max : slot_min) : sum;
}

qint64 subtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? (b < 0 ? slot_max : slot_min) : difference;
}

qint64 multiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? slot_min : slot_max) : product;
}

// ---------------------------------------------------------------- building

// Mostly the counters 1 to 3, so that statements meet on them.
int pick_counter(FuzzedDataProvider &in)
{
    const int r = pick(in, 0, 7);
    return r < 6 ? r % 3 + 1 : pick(in, 0, 99);
}

operand pick_operand(FuzzedDataProvider &in)
{
    operand o;
    const int r = pick(in, 0, 15);
    if (r >= 12) {
        o.counter = true;
        o.value = pick_counter(in);
    } else {
        o.value = r < 11 ? r % 6 : pick(in, 0, 999999);
    }
    return o;
}

QString pick_bet(FuzzedDataProvider &in, bool american)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    switch (pick(in, 0, 3)) {
    case 0: return QStringLiteral("EC") + two(pick(in, 1, 6));
    case 1: return QStringLiteral("PL") + two(pick(in, 0, american ? 37 : 36));
    case 2: return QStringLiteral("DZ") + two(pick(in, 1, 3));
    default: return QStringLiteral("KL") + two(pick(in, 1, 3));
    }
}

action pick_units_change(FuzzedDataProvider &in, const subset &allowed)
{
    action a;
    a.target = chance(in, 4) ? pick(in, 0, 9) : pick(in, 1, 2);
    a.kind = action::kind_type(pick(in, action::units_add, action::units_divide));
    a.value.value = pick(in, a.kind == action::units_divide && allowed.errors && chance(in, 16) ? 0 : 1, 3);
    return a;
}

action pick_action(FuzzedDataProvider &in, bool american, const subset &allowed, bool start)
{
    action a;
    const int r = pick(in, 0, 9);
    if (r < 4 || (r >= 7 && !allowed.units)) {
        a.kind = action::bet;
        a.bet_key = pick_bet(in, american);
    } else if (r < 7) {
        a.kind = action::kind_type(pick(in, action::counter_set, action::counter_subtract));
        a.target = pick_counter(in);
        a.value = pick_operand(in);
    } else if (r < 9 || !allowed.tables) {
        if (chance(in, 3)) {
            a.kind = action::units_set;
            a.target = pick(in, 1, 2);
            a.value.value = pick(in, 0, 5);
        } else {
            a = pick_units_change(in, allowed);
        }
    } else if (start || (allowed.errors && chance(in, 32))) {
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
        a.step = action::step_type(pick(in, action::forward, action::by_counter));
        if (a.step == action::by_counter)
            a.value.value = pick_counter(in);
        else
            a.value.value = pick(in, 0, 3);
    }
    return a;
}

condition pick_condition(FuzzedDataProvider &in, const subset &allowed)
{
    condition c;
    if (allowed.tables && chance(in, 8)) {
        c.table = true;
        c.target = pick(in, 1, 2);
        c.value.value = pick(in, 0, 9);
        return c;
    }
    c.target = pick_counter(in);
    c.op = comparison(pick(in, int(comparison::none), int(comparison::unequal)));
    c.value = pick_operand(in);
    return c;
}

// ----------------------------------------------------------------- writing

// A keyword as the author may write it.
QString keyword(FuzzedDataProvider &in, const char *word)
{
    const QString text = QLatin1String(word);
    return chance(in, 4) ? text.toLower() : text;
}

// Blanks where the patterns allow them inside a token.
QString inner(FuzzedDataProvider &in)
{
    return chance(in, 6) ? QStringLiteral(" ") : QString();
}

QString two_digits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString operand_text(const operand &o)
{
    return o.counter ? QStringLiteral("CO") + two_digits(o.value) : QString::number(o.value);
}

QString action_text(const action &a, FuzzedDataProvider &in)
{
    const QString slot = QStringLiteral("EI") + QString::number(a.target);
    switch (a.kind) {
    case action::bet:
        return a.bet_key;
    case action::counter_set:
    case action::counter_add:
    case action::counter_subtract: {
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
        const char op = "+-*/"[a.kind - action::units_add];
        return slot + inner(in) + QLatin1Char(op) + inner(in) + QString::number(a.value.value);
    }
    case action::units_from_table: {
        QString step;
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

QString condition_text(const condition &c, FuzzedDataProvider &in)
{
    if (c.table)
        return QStringLiteral("ST") + QString::number(c.target) + QLatin1Char('(') + QString::number(c.value.value)
               + QLatin1Char(')');
    return QStringLiteral("CO") + two_digits(c.target) + inner(in) + QLatin1Char('(') + inner(in) + operator_text(c.op)
           + inner(in) + operand_text(c.value) + inner(in) + QLatin1Char(')');
}

// The statement's words; blanks may stand between them, or line ends.
QStringList statement_words(const statement &s, FuzzedDataProvider &in)
{
    QStringList words;
    for (int i = 0; i < s.conditions.size(); ++i) {
        if (i > 0)
            words << keyword(in, "AND");
        words << keyword(in, "IF") << condition_text(s.conditions.at(i), in);
    }
    if (!s.conditions.isEmpty())
        words << keyword(in, "THEN");
    switch (s.ending) {
    case statement::stop:
        words << keyword(in, "STOP");
        break;
    case statement::restart:
        words << (chance(in, 2) ? keyword(in, "RESTART") : keyword(in, "RESTART") + inner(in) + QStringLiteral("(N)"));
        break;
    case statement::fresh_restart:
        words << keyword(in, "RESTART") + inner(in) + (chance(in, 4) ? QStringLiteral("(f)") : QStringLiteral("(F)"));
        break;
    case statement::actions_only:
        words << keyword(in, "SZ") << actions_text(s.actions, in);
        if (s.bound != statement::no_bound) {
            words << keyword(in, s.bound == statement::max_bound ? "MAX" : "MIN") << QString::number(s.bound_value);
            if (!s.follow_up.isEmpty())
                words << keyword(in, "THEN") << keyword(in, "SZ") << actions_text(s.follow_up, in);
        }
        break;
    }
    words.last() += QLatin1Char(';');
    return words;
}

QString gap(FuzzedDataProvider &in)
{
    const int r = pick(in, 0, 15);
    return r == 15 ? QStringLiteral("  ") : r == 14 ? QStringLiteral("\t") : QStringLiteral(" ");
}

QString joined(const QStringList &words, FuzzedDataProvider &in)
{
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
    QString text = QString::fromUtf8(texts[pick(in, 0, 7)]);
    QByteArray unused;
    if (windows_1252 && !text_model::to_windows_1252(text, &unused))
        text = QStringLiteral("x");
    return text;
}

const char *header(section_kind section)
{
    static const char *const headers[] = {"ST:", "GW:", "VE:", "AL:"};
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
    case comparison::equal: return a == b;
    }
    return false;
}

QString operator_text(comparison op)
{
    static const char *const texts[] = {"", "=", "<", "<=", ">", ">=", "<>"};
    return QLatin1String(texts[int(op)]);
}

statement make_statement(FuzzedDataProvider &in, bool american, const subset &allowed, bool start)
{
    statement s;
    const int shape = pick(in, 0, 9);
    const int conditions = shape < 4 ? 0 : shape < 8 ? 1 : 2;
    for (int i = 0; i < conditions; ++i)
        s.conditions.append(pick_condition(in, allowed));
    // STOP and RESTART end a game: mostly after a condition.
    if (allowed.endings && chance(in, conditions > 0 ? 10 : 60)) {
        s.ending = statement::ending_type(pick(in, statement::stop, statement::fresh_restart));
        return s;
    }
    const int count = pick(in, 1, 3);
    for (int i = 0; i < count; ++i)
        s.actions.append(pick_action(in, american, allowed, start));
    if (allowed.units && chance(in, 6)) {
        s.bound = chance(in, 2) ? statement::min_bound : statement::max_bound;
        s.bound_value = pick(in, allowed.errors && chance(in, 32) ? 0 : 1, 6);
        // A bound belongs to a change of a unit slot; on an assignment it is an error.
        if (allowed.errors && chance(in, 32)) {
            s.actions.last().kind = action::units_set;
            s.actions.last().target = pick(in, 1, 2);
        } else {
            s.actions.last() = pick_units_change(in, allowed);
        }
        const int follow_up = pick(in, 0, 2);
        for (int i = 0; i < follow_up; ++i)
            s.follow_up.append(pick_action(in, american, allowed, start));
    }
    return s;
}

game make_game(FuzzedDataProvider &in, bool american)
{
    game g;
    const int blocks = pick(in, 1, 5);
    for (int b = 0; b < blocks; ++b) {
        block k;
        // The first block runs from the start: a game that only answers wins
        // and losses would never bet.
        k.section = b > 0 ? section_kind(pick(in, start_section, general_section))
                          : chance(in, 3) ? general_section : start_section;
        const int statements = chance(in, 8) ? 0 : pick(in, 1, 4);
        for (int i = 0; i < statements; ++i)
            k.statements.append(make_statement(in, american, subset(), k.section == start_section));
        // Most start sections fill a progression table for the stakes to come.
        if (k.section == start_section && !chance(in, 3)) {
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
    if (!general && !chance(in, 8)) {
        block k;
        k.section = general_section;
        const int statements = pick(in, 1, 3);
        for (int i = 0; i < statements; ++i)
            k.statements.append(make_statement(in, american, subset(), false));
        g.blocks.append(k);
    }
    return g;
}

QList<int> make_permanence(FuzzedDataProvider &in, bool american)
{
    QList<int> entries;
    const int count = pick(in, 1, 16);
    for (int i = 0; i < count; ++i) {
        const int r = pick(in, 0, 38);
        entries.append(r == 38 ? 99 : r == 37 && !american ? 0 : r);
    }
    return entries;
}

QString statement_text(const statement &s, FuzzedDataProvider &in)
{
    return joined(statement_words(s, in), in);
}

QByteArray file_bytes(game &g, FuzzedDataProvider &in)
{
    enum code_page { utf8, utf8_with_mark, windows_1252 };
    const code_page page = code_page(pick(in, utf8, windows_1252));
    static const char *const line_ends[] = {"\n", "\r\n", "\r"};
    const QString line_end = QLatin1String(line_ends[pick(in, 0, 2)]);

    QStringList lines;
    const auto comment = [&] { return comment_text(in, page == windows_1252); };
    // Lines with no code: blank lines and comments.
    const auto filler = [&] {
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
            if (layout == 1 && i < statements.size()) {
                // Two whole statements on one line.
                statements[i].line_no = s.line_no;
                line += gap(in) + statement_text(statements.at(i), in);
                ++i;
            }
            switch (layout) {
            case 2: line += QStringLiteral(" // ") + comment(); break;
            case 3: line = QStringLiteral("/* ") + comment() + QStringLiteral(" */ ") + line; break;
            case 4: line += QStringLiteral(" /* ") + comment() + QStringLiteral(" */"); break;
            default: break;
            }
            lines << line;
            if (layout == 5 || layout == 6) {
                // A comment over several lines; the line that closes it may
                // hold the next statement.
                lines.last() += QStringLiteral(" /* ") + comment();
                const int inside = pick(in, 0, 2);
                for (int k = 0; k < inside; ++k)
                    lines << comment();
                QString close = QStringLiteral("*/");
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
    if (chance(in, 2))
        text += line_end;
    QByteArray bytes;
    switch (page) {
    case utf8: return text.toUtf8();
    case utf8_with_mark: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case windows_1252: text_model::to_windows_1252(text, &bytes); return bytes;
    }
    return bytes;
}

// ------------------------------------------------------------------ running

bool interpreter::fail(int status)
{
    m_failure = status;
    return false;
}

void interpreter::set_slot(int k, qint64 value)
{
    m_slots[size_t(k)] = value;
}

// The value at a wanted position of a table, which moves there; past the end
// it stays on the last value, before the start on the first.
qint64 interpreter::table_value(int table, qint64 wanted)
{
    const QList<int> &values = m_tables[size_t(table)];
    int &position = m_positions[size_t(table)];
    if (values.isEmpty())
        return 0;
    position = int(std::clamp<qint64>(wanted, 0, values.size() - 1));
    return values.at(position);
}

bool interpreter::perform(const action &a, bool start_section, QList<placed> *bets)
{
    const auto value_of = [this](const operand &o) -> qint64 {
        return o.counter ? m_counters[size_t(o.value)] : o.value;
    };
    int &counter = m_counters[size_t(std::min(a.target, 99))];
    qint64 &slot = m_slots[size_t(std::min(a.target, 9))];
    bool ok = true;
    switch (a.kind) {
    case action::bet:
        bets->append(placed{0, a.bet_key, std::max(m_units, 1)});
        return true;
    case action::counter_set:
        counter = clamped(value_of(a.value));
        return true;
    case action::counter_add:
        counter = clamped(qint64(counter) + value_of(a.value));
        return true;
    case action::counter_subtract:
        counter = clamped(std::max<qint64>(qint64(counter) - value_of(a.value), 0));
        return true;
    case action::units_set:
        slot = a.value.value;
        break;
    case action::units_add:
        slot = add(slot, a.value.value);
        break;
    case action::units_subtract:
        slot = subtract(slot, a.value.value);
        if (slot <= 0)
            slot = 1;
        break;
    case action::units_multiply:
        slot = multiply(slot, a.value.value);
        break;
    case action::units_divide:
        if (a.value.value == 0)
            ok = fail(4);
        else
            slot /= a.value.value;
        break;
    case action::units_from_table: {
        const int table = a.table - 1;
        const qint64 position = m_positions[size_t(table)];
        qint64 wanted = 0;
        switch (a.step) {
        case action::forward: wanted = position + a.value.value; break;
        case action::back: wanted = position - a.value.value; break;
        case action::position: wanted = qint64(a.value.value) - 1; break;
        case action::by_counter: wanted = qint64(m_counters[size_t(a.value.value)]) - 1; break;
        }
        const qint64 value = table_value(table, wanted);
        if (value > 0)
            slot = value;
        else
            ok = fail(11);
        break;
    }
    case action::table_fill:
        if (!start_section)
            return fail(4);
        for (const int v : a.values) {
            if (v < 1)
                return fail(10);
            m_tables[size_t(a.target - 1)].append(v);
        }
        return true;
    }
    m_units = int(std::clamp<qint64>(slot, 0, int_max));
    return ok;
}

bool interpreter::evaluate(const condition &c)
{
    if (c.table) {
        const int table = c.target - 1;
        return table_value(table, m_positions[size_t(table)]) == c.value.value;
    }
    const int other = c.value.counter ? m_counters[size_t(c.value.value)] : c.value.value;
    return holds(m_counters[size_t(c.target)], c.op, other);
}

interpreter::outcome interpreter::execute(const statement &s, bool start_section, QList<placed> *bets)
{
    for (const condition &c : s.conditions) {
        if (!evaluate(c))
            return go_on;
    }
    if (s.ending == statement::stop)
        return stopped;
    if (s.ending != statement::actions_only) {
        *this = interpreter();
        return restarted;
    }
    for (int i = 0; i < s.actions.size(); ++i) {
        const action &a = s.actions.at(i);
        if (s.bound == statement::no_bound || i < s.actions.size() - 1) {
            if (!perform(a, start_section, bets))
                return failed;
            continue;
        }
        if (s.bound_value < 1 || a.kind == action::units_set || a.kind == action::units_from_table) {
            if (s.bound_value >= 1)
                m_units = int(std::clamp<qint64>(m_slots[size_t(a.target)], 0, int_max));
            fail(4);
            return failed;
        }
        if (!perform(a, start_section, bets))
            return failed;
        qint64 &slot = m_slots[size_t(a.target)];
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

// What a bet of one unit returns when `number` falls (the stake included).
int payout(const QString &key, int number)
{
    static const QList<int> red{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    const int member = key.mid(2).toInt();
    const QString family = key.left(2);
    if (family == QLatin1String("PL"))
        return member == number ? 36 : 0;
    if (number < 1 || number > 36)
        return 0;
    if (family == QLatin1String("DZ"))
        return (number - 1) / 12 + 1 == member ? 3 : 0;
    if (family == QLatin1String("KL"))
        return (number - 1) % 3 + 1 == member ? 3 : 0;
    bool wins = false;
    switch (member) {
    case 1: wins = number <= 18; break;
    case 2: wins = number % 2 == 0; break;
    case 3: wins = red.contains(number); break;
    case 4: wins = !red.contains(number); break;
    case 5: wins = number % 2 == 1; break;
    case 6: wins = number >= 19; break;
    default: break;
    }
    return wins ? 2 : 0;
}

struct player
{
    QList<statement> sections[4];
    interpreter script;
    run result;
    QList<placed> on_table;
    int coup = 0;
    bool running = true;
    bool first_coup = true;
    bool restarted_in_coup = false;
    qint64 last_stake = 0;
    qint64 last_return = 0;

    // 0 ran through, 1 failed, 2 restarted, 3 stopped.
    int run_section(section_kind kind, bool start)
    {
        for (const statement &s : sections[kind]) {
            QList<placed> bets;
            const interpreter::outcome o = script.execute(s, start, &bets);
            for (placed &bet : bets) {
                bet.coup = coup;
                result.bets.append(bet);
                on_table.append(bet);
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
        if (from_outside)
            restarted_in_coup = false;
        if (!running)
            return;
        int outcome = 0;
        if (first_coup) {
            first_coup = false;
            if (!sections[start_section].isEmpty())
                outcome = run_section(start_section, true);
            else if (!sections[general_section].isEmpty())
                outcome = run_section(general_section, false);
        } else {
            bool ran = false;
            if (last_stake > 0) {
                const section_kind kind = last_return < last_stake ? loss_section : win_section;
                if (!sections[kind].isEmpty()) {
                    outcome = run_section(kind, false);
                    ran = true;
                }
            }
            if ((!ran || outcome == 0) && !sections[general_section].isEmpty())
                outcome = run_section(general_section, false);
        }
        if (outcome == 1 || outcome == 3) {
            running = false;
            return;
        }
        if (outcome == 2) {
            on_table.clear();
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

run play(const game &g, const QList<int> &permanence, bool american)
{
    (void)american;
    player p;
    for (const block &b : g.blocks)
        p.sections[b.section] += b.statements;
    p.play(true);
    for (const int entry : permanence) {
        ++p.coup;
        if (entry == 99)
            continue;
        p.last_stake = 0;
        p.last_return = 0;
        for (const placed &bet : qAsConst(p.on_table)) {
            p.last_stake += bet.units;
            p.last_return += qint64(bet.units) * payout(bet.key, entry);
        }
        p.on_table.clear();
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

} // namespace game_model
