/*
 * Parses and runs the counter statements of a system game against a fixed array of a hundred ints.
 * counter_number checks a counter name. execute_counter_action splits the operand into an optional
 * sign and a source (another counter, a balance from the linked round balances, or a number) and
 * writes the result clamped to int. check_counter picks an operator, with equality as the
 * fallback, and sets the record's condition flag only when the comparison holds. snapshot_counters
 * and restore_counter copy between the live array and a second one. Balance operands only read a
 * value once set_statistic_round has linked the balances.
 */
#include "systemgame/system_play_counter.h"

#include <algorithm>
#include <limits>

#include "systemgame/sys_play_general.h"
#include "systemgame/sys_play_operator_check.h"
#include "systemgame/system_play_statistic_round.h"

namespace {

// Sets the condition flag when a op b holds, leaves it otherwise.
void holds_into(sys_result_info &result, int a, int op, int b)
{
    // Never clears the flag, so a caller has to reset it first; check_counter does so before any
    // comparison.
    if (sys_play_operator_check::holds(a, op, b))
        result.condition = true;
}

// Clamps a 64-bit result into int, so INT_MAX plus 1 stays at INT_MAX instead of wrapping.
int saturated(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// "The number" of an operand: its text up to the first ")". Read as
// QString::toInt reads it, without making a text of it.
bool read_number(const QStringRef &operand, int *value)
{
    // Without a ")" indexOf gives -1 and left returns the whole operand, so "7" and "7)" both read
    // 7.
    bool ok = false;
    *value = sys_play_general::read_int(operand.left(operand.indexOf(QLatin1Char(')'))), &ok);
    return ok;
}

bool starts_with(QStringView text, const char *prefix)
{
    return sys_play_general::starts(text, prefix);
}

} // namespace

system_play_counter::system_play_counter(QObject *parent)
    : QObject(parent)
{
}

int system_play_counter::counter_number(QStringView text)
{
    // The size check has to come before at(2) and at(3), which would otherwise read past a short
    // text such as "CO5".
    if (text.size() < 4 || !starts_with(text, "CO"))
        return -1;
    const QChar tens = text.at(2);
    const QChar ones = text.at(3);
    if (tens < QLatin1Char('0') || tens > QLatin1Char('9') || ones < QLatin1Char('0') || ones > QLatin1Char('9'))
        return -1;
    // CO123 is no counter 12 followed by a 3.
    if (text.size() > 4 && text.at(4) >= QLatin1Char('0') && text.at(4) <= QLatin1Char('9'))
        return -1;
    // For example "CO05(" gives tens '0' and ones '5', so counter 5.
    return (tens.unicode() - '0') * 10 + (ones.unicode() - '0');
}

void system_play_counter::set_statistic_round(system_play_statistic_round *balances)
{
    m_balances = balances;
}

int system_play_counter::balance_value(QStringView name) const
{
    // A scratch record keeps the lookup's status and message out of the caller's record; with no
    // balances linked, the value it started with is returned.
    sys_result_info scratch;
    if (m_balances)
        m_balances->value_of(scratch, name);
    return scratch.value;
}

void system_play_counter::execute_counter_action(const QString &token)
{
    const int n = counter_number(token);
    const int open = token.indexOf(QLatin1Char('('));
    // A token without a valid counter or without "(" is dropped silently, and no counter changes.
    if (n < 0 || open < 0)
        return;
    const QStringRef operand = token.midRef(open + 1);
    const qint64 current = m_counters[n];
    // Testing for empty first keeps at(0) from reading an empty operand, e.g. "CO05(".
    const QChar sign = operand.isEmpty() ? QChar() : operand.at(0);
    // For "CO05(+2)" the operand is "+2)", the sign '+', and the text that is read is "2)".
    const QStringRef value_text = (sign == QLatin1Char('+') || sign == QLatin1Char('-')) ? operand.mid(1) : operand;

    // The value the operand reads; a counter, a balance or a number.
    qint64 value = 0;
    if (starts_with(value_text, "C")) {
        const int m = counter_number(value_text);
        if (m < 0)
            return;
        value = m_counters[m];
    } else if (starts_with(value_text, "L")) {
        value = balance_value(value_text);
    } else {
        int number = 0;
        if (!read_number(value_text, &number))
            return;
        value = number;
    }

    // With no sign the value replaces the counter. With current 3: CO05(7) gives 7, CO05(+2) gives
    // 5, CO05(-5) gives -2, which is then raised to 0.
    qint64 next = value;
    if (sign == QLatin1Char('+')) {
        next = current + value;
    } else if (sign == QLatin1Char('-')) {
        next = current - value;
        // Only a balance may take a counter below 0.
        if (!starts_with(value_text, "L"))
            next = std::max<qint64>(next, 0);
    }
    // current and value both fit in int, so their 64-bit sum cannot overflow before it is clamped.
    m_counters[n] = saturated(next);
}

void system_play_counter::check_counter(sys_result_info &result, const QString &token)
{
    // Cleared first because holds_into can only set the flag.
    result.condition = false;
    const int n = counter_number(token);
    const int open = token.indexOf(QLatin1Char('('));
    if (n < 0 || open < 0) {
        // A counter compared with nothing (IF CO05 THEN ...) is no condition.
        result.status = 4;
        result.message = tr("Illegale Operation gefunden");
        result.token = token;
        return;
    }
    QStringRef operand = token.midRef(open + 1);
    int op = sys_play_operator_check::take_operator_code(operand);
    int number = 0;
    // No operator code found means the operand is compared for equality. Only in that case is its
    // form checked, e.g. "CO05(X)" gives status 4 with token "X".
    if (op < 0) {
        op = 0;   // "="
        if (!starts_with(operand, "CO") && !starts_with(operand, "LR_") && !read_number(operand, &number)) {
            result.status = 4;
            result.message = tr("Illegale Operation gefunden");
            result.token = operand.left(operand.indexOf(QLatin1Char(')'))).toString();
            return;
        }
    }

    if (starts_with(operand, "L")) {
        // With no balances linked, the condition stays false and the status is left as it was.
        if (!m_balances)
            return;
        m_balances->value_of(result, operand);
        holds_into(result, m_counters[n], op, result.value);
    } else if (starts_with(operand, "C")) {
        const int m = counter_number(operand);
        // A second operand that names no counter leaves the condition false without an error.
        if (m >= 0)
            holds_into(result, m_counters[n], op, m_counters[m]);
    } else if (read_number(operand, &number)) {
        holds_into(result, m_counters[n], op, number);
    }
}

void system_play_counter::get_counter_value(sys_result_info &result, QStringView operand)
{
    const int n = counter_number(operand);
    if (n < 0) {
        result.status = 4;
        result.message = tr("Counter Syntax falsch!");
        result.token = operand.toString();
        return;
    }
    result.value = m_counters[n];
}

void system_play_counter::restore_counter(int n)
{
    // Numbers outside the array are ignored instead of indexing past it.
    if (n >= 0 && n < counter_count)
        m_counters[n] = m_snapshot[n];
}

void system_play_counter::snapshot_counters()
{
    // Copies the whole array by value, so later assignments do not change the snapshot.
    m_snapshot = m_counters;
}

void system_play_counter::compare_values(sys_result_info &result, int a, const QString &op, int b) const
{
    // The overload with the operator as text, which check_counter does not use.
    if (sys_play_operator_check::holds(a, op, b))
        result.condition = true;
}
