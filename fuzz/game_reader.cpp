/*
 * Turns a system file's bytes back into a game. read_game takes the code lines from
 * system_file_model, opens a block at each section header, gathers lines until a ";" and hands
 * each statement's text to read_statement. read_statement drives a scanner over that text: first
 * the IF conditions or a lone UZ signal, then STOP, RESTART, or SZ with its actions and an
 * optional MAX or MIN bound. Each small reader takes one form and leaves the scanner past it. The
 * scanner also holds where lines were joined; a blank skipped inside a token at such a place fails
 * the statement, and any failure makes read_game return false.
 */
#include "game_reader.h"

#include <QStringList>

#include "system_file_model.h"
#include "table_model.h"
#include "text_model.h"

namespace game_model {

namespace {

// family() needs a token end after one of these, so "PLX" is not read as PL.
const char *const family_names[] = {"PL", "CH", "TP", "TS", "CA", "EC", "KL", "DZ"};

// Reads one statement (its ";" taken off) from left to right. Keywords and
// tokens stand apart by blanks or tabs; inside a token only blanks may stand,
// where the language allows them.
class scanner
{
public:
    // `joins`: where the statement's lines were joined by a blank.
    scanner(const QString &text, const QList<int> &joins, bool american)
        : m_text(text)
        , m_joins(joins)
        , m_american(american)
    {
    }

    // The check reads each line on its own: no token may run over a line end.
    bool broken() const { return m_broken; }

    bool at_end()
    {
        // Blanks and tabs before the end are passed over, so trailing whitespace never decides a
        // statement.
        gap();
        return m_at == m_text.size();
    }

    // A keyword in either case, standing apart.
    bool keyword(const char *word)
    {
        // On any failure the position goes back, so a caller can try the next keyword; the token
        // end means "IFX" is no IF.
        const int from = m_at;
        if (!token_start() || !exact(word, Qt::CaseInsensitive) || !token_end()) {
            m_at = from;
            return false;
        }
        return true;
    }

    // The start of a token: after a gap, a comma or at the start.
    bool token_start()
    {
        // The gap is skipped even when the check then fails; keyword() restores the position
        // itself.
        gap();
        if (m_at == 0)
            return true;
        const QChar before = m_text.at(m_at - 1);
        return before == QLatin1Char(' ') || before == QLatin1Char('\t') || before == QLatin1Char(',');
    }

    bool token_end() const
    {
        if (m_at == m_text.size())
            return true;
        const QChar c = m_text.at(m_at);
        // An underscore counts as part of a token, so "CO01_" is no counter.
        return !c.isLetterOrNumber() && c != QLatin1Char('_');
    }

    // `text` as it stands, here.
    bool exact(const char *text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        const QLatin1String wanted(text);
        // midRef past the end gives a shorter piece, so text near the end simply fails to compare.
        if (m_text.midRef(m_at, wanted.size()).compare(wanted, cs) != 0)
            return false;
        m_at += wanted.size();
        return true;
    }

    bool ahead(const char *text) const { return m_text.midRef(m_at).startsWith(QLatin1String(text)); }

    // `text` after blanks.
    bool inner(const char *text)
    {
        const int from = m_at;
        // Only spaces are skipped here, not tabs: "(" may follow spaces but not a tab.
        blanks();
        if (exact(text))
            return true;
        m_at = from;
        return false;
    }

    bool number(int max_digits, int *value)
    {
        blanks();
        return number_here(max_digits, value);
    }

    bool number_here(int max_digits, int *value)
    {
        int digits = 0;
        int v = 0;
        while (m_at < m_text.size() && m_text.at(m_at) >= QLatin1Char('0') && m_text.at(m_at) <= QLatin1Char('9')) {
            // With max_digits 2, "123" is refused and the position stays inside the number; with
            // 6, "0042" gives 42.
            if (++digits > max_digits)
                return false;
            v = v * 10 + (m_text.at(m_at).unicode() - '0');
            ++m_at;
        }
        *value = v;
        return digits > 0;
    }

    bool digit(int *value)
    {
        if (m_at >= m_text.size() || m_text.at(m_at) < QLatin1Char('0') || m_text.at(m_at) > QLatin1Char('9'))
            return false;
        *value = m_text.at(m_at++).unicode() - '0';
        return true;
    }

    // "CO" and two digits.
    bool counter(int *n)
    {
        const int from = m_at;
        int tens = 0;
        int ones = 0;
        // "CO07" gives 7; "CO7" fails at the second digit and "CO123" at the token end.
        if (exact("CO") && digit(&tens) && digit(&ones) && token_end()) {
            *n = tens * 10 + ones;
            return true;
        }
        m_at = from;
        return false;
    }

    // A code of the table form: two capitals and two digits.
    bool code(QString *key)
    {
        // The four characters are checked whole by table_model::exists for the table form the
        // scanner was made for; the token end then refuses longer text that begins like a code.
        if (m_at + 4 > m_text.size())
            return false;
        const QString text = m_text.mid(m_at, 4);
        if (!table_model::exists(text, m_american))
            return false;
        const int from = m_at;
        m_at += 4;
        if (!token_end()) {
            m_at = from;
            return false;
        }
        *key = text;
        return true;
    }

    bool family(QString *name)
    {
        for (const char *f : family_names) {
            const int from = m_at;
            if (exact(f) && token_end()) {
                *name = QLatin1String(f);
                return true;
            }
            m_at = from;
        }
        return false;
    }

    // An operator written before a value ("<=" before "<").
    comparison op()
    {
        blanks();
        // With "<=3", trying "<" first would leave "=3" as the value and fail.
        static const comparison order[] = {comparison::less_equal, comparison::greater_equal, comparison::unequal,
                                           comparison::equal, comparison::less, comparison::greater};
        for (const comparison c : order) {
            if (exact(operator_text(c).toLatin1().constData()))
                return c;
        }
        return comparison::none;
    }

    bool balance(int *kind)
    {
        // Relies on the balance kinds running without a gap from pure_balance to seeded_balance.
        for (int b = pure_balance; b <= seeded_balance; ++b) {
            const int from = m_at;
            if (exact(balance_name(b).toLatin1().constData()) && token_end()) {
                *kind = b;
                return true;
            }
            m_at = from;
        }
        return false;
    }

    bool operand_of(operand *o, bool balances)
    {
        blanks();
        // A counter is tried before the balance names and a plain number; when the number fails
        // too, the kind is left as number.
        if (counter(&o->value)) {
            o->kind = operand::counter;
            return true;
        }
        if (balances && balance(&o->value)) {
            o->kind = operand::balance;
            return true;
        }
        o->kind = operand::number;
        return number(6, &o->value);
    }

    void blanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char(' ')) {
            // A space skipped at a join position marks the statement broken; the flag is only ever
            // set, never cleared.
            m_broken = m_broken || m_joins.contains(m_at);
            ++m_at;
        }
    }

    void gap()
    {
        // Tabs count here and joins are not checked, so keywords may stand on separate lines.
        while (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char(' ') || m_text.at(m_at) == QLatin1Char('\t')))
            ++m_at;
    }

    bool american() const { return m_american; }

private:
    // Held by reference: the text and joins must outlive the scanner, as they do in read_statement
    // below.
    const QString &m_text;
    const QList<int> &m_joins;
    bool m_american;
    int m_at = 0;
    bool m_broken = false;
};

bool play_table_action(scanner &s, action *a)
{
    int table = 0;
    // One digit, so play tables 1 to 9; 0 is refused.
    if (!s.exact("PT") || !s.digit(&table) || table < 1)
        return false;
    a->target = table;
    if (!s.inner("(")) {
        a->kind = action::play_table_bet;
        // "PT3" bets the whole table; "PT3X" fails at the token end.
        return s.token_end();
    }
    // Blanks may follow the bracket. A code whose first letter is A, D or C would otherwise be
    // read as that letter and fail at ")".
    s.blanks();
    // A code before the letters it may begin with.
    if (s.code(&a->bet_key))
        a->kind = action::play_table_add;
    else if (s.exact("GZ"))
        a->kind = action::play_table_thrown;
    else if (s.exact("A"))
        a->kind = action::play_table_first;
    else if (s.exact("D"))
        a->kind = action::play_table_last;
    else if (s.exact("C"))
        a->kind = action::play_table_clear;
    else if (s.number(6, &a->value.value))
        a->kind = action::play_table_entry;
    else
        return false;
    return s.inner(")");
}

bool units_action(scanner &s, action *a)
{
    int slot = 0;
    // The slot is one digit, 0 to 9, with no lower bound, unlike the tables.
    if (!s.exact("EI") || !s.digit(&slot))
        return false;
    a->target = slot;
    if (s.inner("(")) {
        s.blanks();
        // "EI1(ST2(+3))" steps table 2 forward by 3, "EI1(ST2(CO05))" by counter 5, and an
        // unsigned number is a position; blanks are allowed only before the first closing bracket.
        if (s.exact("ST")) {
            a->kind = action::units_from_table;
            if (!s.digit(&a->table) || a->table < 1 || !s.inner("("))
                return false;
            s.blanks();
            if (s.counter(&a->value.value)) {
                a->step = action::by_counter;
            } else {
                a->step = s.exact("+") ? action::forward : s.exact("-") ? action::back : action::position;
                if (!s.number(2, &a->value.value))
                    return false;
            }
            return s.inner(")") && s.exact(")");
        }
        a->kind = action::units_set;
        // "EI1(25)" sets slot 1 to 25.
        return s.number(6, &a->value.value) && s.inner(")");
    }
    // Without a bracket the change is an operator and a number, such as "EI2 * 3", with blanks
    // allowed before each.
    s.blanks();
    if (s.exact("+"))
        a->kind = action::units_add;
    else if (s.exact("-"))
        a->kind = action::units_subtract;
    else if (s.exact("*"))
        a->kind = action::units_multiply;
    else if (s.exact("/"))
        a->kind = action::units_divide;
    else
        return false;
    return s.number(6, &a->value.value);
}

bool one_action(scanner &s, action *a)
{
    // Each action must start a token, so it follows a blank, a tab or a comma.
    if (!s.token_start())
        return false;
    // Codes are tried before every other form, so any text the table takes as a code is read as a
    // bet.
    if (s.code(&a->bet_key)) {
        a->kind = action::bet;
        return true;
    }
    if (s.counter(&a->target)) {
        if (!s.inner("("))
            return false;
        s.blanks();
        // "CO01(+2)" adds 2, "CO01(-CO02)" subtracts counter 2, and "CO01(5)" sets it to 5.
        a->kind = s.exact("+") ? action::counter_add : s.exact("-") ? action::counter_subtract : action::counter_set;
        return s.operand_of(&a->value, true) && s.inner(")");
    }
    // ahead() does not move the position, so the two readers take their own prefix.
    if (s.ahead("EI"))
        return units_action(s, a);
    if (s.ahead("PT"))
        return play_table_action(s, a);
    if (s.exact("ST")) {
        int table = 0;
        if (!s.digit(&table) || table < 1 || !s.inner("("))
            return false;
        a->kind = action::table_fill;
        a->target = table;
        // No blank after the bracket.
        bool first = true;
        // "ST1(1,2, 3)" fills 1, 2, 3; "ST1( 1)" fails, because only values after a comma may have
        // blanks before them.
        do {
            int v = 0;
            if (!(first ? s.number_here(6, &v) : s.number(6, &v)))
                return false;
            a->values.append(v);
            first = false;
        } while (s.inner(","));
        return s.inner(")");
    }
    if (s.exact("S-")) {
        // "S-PL(H/5)" takes the hottest with n 5; no blank may stand before "/".
        a->kind = action::statistic_bet;
        if (!s.family(&a->bet_key) || !s.inner("("))
            return false;
        s.blanks();
        if (s.exact("H"))
            a->hottest = true;
        else if (s.exact("L"))
            a->hottest = false;
        else
            return false;
        return s.exact("/") && s.number(2, &a->value.value) && s.inner(")");
    }
    return false;
}

bool actions(scanner &s, QList<action> *list)
{
    // Blanks or tabs may stand before a comma. The first unreadable action fails the whole list,
    // and with it the statement.
    do {
        action a;
        if (!one_action(s, &a))
            return false;
        list->append(a);
        s.gap();
    } while (s.exact(","));
    return true;
}

// RZ and UZ compare a count of one or two digits, by any operator but "<>".
bool count_term(scanner &s, condition *c)
{
    c->op = s.op();
    // An absent operator passes, as in "RZ(10/3)".
    return c->op != comparison::unequal && s.number(2, &c->value.value);
}

bool signal(scanner &s, condition *c)
{
    c->kind = condition::signal;
    // A form such as "UZ(12/H) IN PL RESULT SZ CO03", or "... RESULT SZ PL" with the same family.
    if (!s.inner("(") || !s.number(2, &c->index) || !s.inner("/"))
        return false;
    s.blanks();
    if (s.exact("H")) {
        c->selection = condition::hottest;
    } else if (s.exact("N")) {
        c->selection = condition::coldest;
    } else {
        c->selection = condition::by_count;
        if (!count_term(s, c))
            return false;
    }
    QString target;
    if (!s.inner(")") || !s.keyword("IN") || !s.token_start() || !s.family(&c->key) || !s.keyword("RESULT")
        || !s.keyword("SZ") || !s.token_start())
        return false;
    if (s.counter(&c->counter_target))
        return true;
    // A family after SZ that differs from the one after IN fails.
    return s.family(&target) && target == c->key;
}

bool one_condition(scanner &s, condition *c)
{
    if (!s.token_start())
        return false;
    if (s.counter(&c->target)) {
        c->kind = condition::counter;
        if (!s.inner("("))
            return false;
        c->op = s.op();
        // A counter compared with a balance by "<>" is refused.
        return s.operand_of(&c->value, true) && s.inner(")")
               && !(c->value.kind == operand::balance && c->op == comparison::unequal);
    }
    if (s.balance(&c->target)) {
        c->kind = condition::balance;
        if (!s.inner("("))
            return false;
        c->op = s.op();
        // A balance is compared with a counter or number, never with another balance.
        return s.operand_of(&c->value, false) && s.inner(")");
    }
    if (s.exact("RZ")) {
        c->kind = condition::hit_count;
        return s.inner("(") && s.number(2, &c->index) && s.inner("/") && count_term(s, c) && s.inner(")")
               && s.keyword("IN") && s.token_start() && s.code(&c->key);
    }
    if (s.exact("ST")) {
        c->kind = condition::progression;
        // "ST2(4)": the number must follow the bracket directly.
        return s.digit(&c->target) && c->target >= 1 && s.inner("(") && s.number_here(6, &c->value.value)
               && s.inner(")");
    }
    c->kind = condition::thrown;
    int d = 0;
    if (s.exact("GZ"))
        c->back = 0;
    else if (s.exact("VZ"))
        c->back = 1;
    else if (s.exact("V") && (s.blanks(), s.digit(&d)))
        c->back = 2 + d;
    else
        return false;
    // GZ gives back 0, VZ 1, and "V3" or "V 3" gives 5.
    if (!s.token_end())
        return false;
    // NOT needs a token end, so "NOTIN" falls through to the next keyword; only spaces may stand
    // between NOT and IN.
    if (s.keyword("NOT")) {
        s.blanks();
        if (!s.exact("IN", Qt::CaseInsensitive) || !s.token_end())
            return false;
        c->negated = true;
    } else if (s.keyword("NOTIN")) {
        c->negated = true;
    } else if (!s.keyword("IN")) {
        return false;
    }
    if (!s.token_start())
        return false;
    // A code leaves `against` at bet.
    if (s.code(&c->key))
        return true;
    if (s.exact("PT")) {
        c->against = condition::play_table;
        return s.digit(&c->index) && c->index >= 1 && s.token_end();
    }
    if (s.exact("AG")) {
        c->against = condition::placed_bet;
        // AG takes up to three digits, as in "AG(12)".
        return s.inner("(") && s.number(3, &c->index) && s.inner(")");
    }
    return false;
}

bool read_statement(scanner &s, statement *st)
{
    // A UZ signal stands alone: it takes no THEN, no actions and no other condition.
    if (s.keyword("IF")) {
        // exact() skips nothing, so the gap after IF is taken here.
        s.gap();
        condition c;
        if (s.exact("UZ")) {
            if (!signal(s, &c))
                return false;
            st->conditions.append(c);
            return s.at_end();
        }
        for (;;) {
            condition next;
            if (!one_condition(s, &next))
                return false;
            st->conditions.append(next);
            if (s.keyword("AND")) {
                // "AND" must be followed by another IF, as in "IF CO01(=1) AND IF GZ IN PT1 THEN".
                if (!s.keyword("IF"))
                    return false;
                continue;
            }
            if (!s.keyword("THEN"))
                return false;
            break;
        }
    }
    if (s.keyword("STOP")) {
        st->ending = statement::stop;
        return s.at_end();
    }
    if (s.keyword("RESTART")) {
        st->ending = statement::restart;
        // "RESTART(F)" is a fresh restart; "RESTART(N)" and a bare RESTART are plain ones.
        if (s.inner("(")) {
            s.blanks();
            if (s.exact("F", Qt::CaseInsensitive))
                st->ending = statement::fresh_restart;
            else if (!s.exact("N", Qt::CaseInsensitive))
                return false;
            if (!s.inner(")"))
                return false;
        }
        return s.at_end();
    }
    if (!s.keyword("SZ") || !actions(s, &st->actions))
        return false;
    const bool max = s.keyword("MAX");
    if (max || s.keyword("MIN")) {
        st->bound = max ? statement::max_bound : statement::min_bound;
        // Relies on units_set through units_divide standing together in the enum; units_from_table
        // and all other kinds are refused.
        const action::kind_type last = st->actions.last().kind;
        // The model knows a bound on a unit slot set or changed by a number.
        if (last < action::units_set || last > action::units_divide || !s.token_start()
            || !s.number(6, &st->bound_value) || !s.token_end())
            return false;
        // A follow-up THEN SZ is read only after a bound.
        if (s.keyword("THEN") && (!s.keyword("SZ") || !actions(s, &st->follow_up)))
            return false;
    }
    return s.at_end();
}

bool read_statement(const QString &text, const QList<int> &joins, bool american, statement *st)
{
    scanner s(text, joins, american);
    // The broken flag is checked only after a complete read, so a join crossed anywhere fails the
    // statement.
    return read_statement(s, st) && !s.broken();
}

// The header a code line begins with, or -1.
int header_of(const QString &line)
{
    // The index order matches section_kind: start, win, loss, general.
    static const char *const headers[] = {"ST:", "GW:", "VE:", "AL:"};
    for (int h = 0; h < 4; ++h) {
        if (line.startsWith(QLatin1String(headers[h])))
            return h;
    }
    return -1;
}

} // namespace

bool read_game(const QByteArray &bytes, bool american, game *g)
{
    const system_file_model::result file = system_file_model::read(text_model::lines(bytes));
    if (file.comment_error || file.lines.isEmpty())
        return false;
    g->blocks.clear();
    QString pending;
    QList<int> joins;   // where the pending statement's lines meet
    int pending_line = 0;
    for (const system_file_model::code_line &line : file.lines) {
        QString rest = line.text;
        const int header = header_of(rest);
        if (header >= 0) {
            // A header while a statement is still open fails the file.
            if (!pending.isEmpty())
                return false;
            block b;
            b.section = section_kind(header);
            g->blocks.append(b);
            // Every header is three characters long.
            rest = rest.mid(3).trimmed();
        }
        // Code before the first header, or a colon anywhere else on a line, fails the file.
        if (g->blocks.isEmpty() || rest.contains(QLatin1Char(':')))
            return false;
        if (rest.isEmpty())
            continue;
        if (!rest.contains(QLatin1Char(';'))) {
            if (pending.isEmpty()) {
                pending_line = line.line_no;
            } else {
                // With pending "IF CO01(" (8 characters) and the next line "=3) THEN SZ EI1(5);",
                // the join is at 8; the blank op() skips there marks the statement broken.
                joins.append(int(pending.size()));
                pending += QLatin1Char(' ');
            }
            pending += rest;
            continue;
        }
        const QStringList parts = rest.split(QLatin1Char(';'));
        // The line must end with ";": any text after the last one fails.
        if (!parts.last().trimmed().isEmpty())
            return false;
        // The check reads a line without its ";": a statement that follows
        // one on the line stands apart from it only by a blank.
        for (int i = 1; i + 1 < parts.size(); ++i) {
            // "SZ EI1(5);SZ EI2(5);" fails, since the second statement does not start with a
            // blank.
            if (!parts.at(i).startsWith(QLatin1Char(' ')) && !parts.at(i).startsWith(QLatin1Char('\t')))
                return false;
        }
        for (int i = 0; i + 1 < parts.size(); ++i) {
            const bool joined = i == 0 && !pending.isEmpty();
            QList<int> at;
            QString text = parts.at(i);
            if (joined) {
                at = joins;
                // The earlier joins are kept, and one more is added where the pending text meets
                // this line.
                at.append(int(pending.size()));
                text = pending + QLatin1Char(' ') + text;
            }
            // Trimmed at the end only: the places of the joins stay.
            while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t')))
                text.chop(1);
            statement st;
            // An empty statement, as in ";;", fails.
            if (text.trimmed().isEmpty() || !read_statement(text, at, american, &st))
                return false;
            // A joined statement takes the line where it began.
            st.line_no = joined ? pending_line : line.line_no;
            g->blocks.last().statements.append(st);
        }
        pending.clear();
        joins.clear();
    }
    // A statement still unfinished at the end of the file fails it.
    return pending.isEmpty();
}

} // namespace game_model
