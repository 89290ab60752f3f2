/*
 * Runs unit statements on ten 64-bit slots and keeps the current stake. set_units reads the slot
 * digit at position 2 and the operator at position 3. "(" goes to assign, which takes a number or
 * asks the progression tables linked by set_links for an ST operand. Any other operator goes to
 * change, whose arithmetic saturates, and a MAX or MIN bound is applied after it. Whatever the
 * outcome, the slot clamped to int becomes the current units. If no tables are linked, an ST
 * operand leaves the value at 0 and ends in status 11.
 */
#include "systemgame/system_play_einheiten.h"

#include <algorithm>
#include <limits>

#include "systemgame/system_play_steigerungstabelle.h"

namespace {

constexpr qint64 slot_max = std::numeric_limits<qint64>::max();
constexpr qint64 slot_min = std::numeric_limits<qint64>::min();

// On overflow the sign of b gives the direction, e.g. max plus 1 stays at max.
qint64 saturated_add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? slot_max : slot_min;
    return sum;
}

// Subtracting a negative number can only overflow upward, so a negative b saturates at max.
qint64 saturated_sub(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? slot_max : slot_min;
    return difference;
}

// An overflowing product takes the sign from its operands: a mixed pair goes to min, a matching
// pair to max.
qint64 saturated_mul(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? slot_min : slot_max;
    return product;
}

// Slot -3 reads as 0, and a slot of 5000000000 reads as the largest int.
int as_units(qint64 slot)
{
    return int(std::clamp<qint64>(slot, 0, std::numeric_limits<int>::max()));
}

} // namespace

system_play_einheiten::system_play_einheiten(QObject *parent)
    : QObject(parent)
{
}

void system_play_einheiten::set_links(system_play_counter *counters, system_play_steigerungstabelle *tables)
{
    m_counters = counters;
    m_tables = tables;
}

int system_play_einheiten::get_units() const
{
    return m_units;
}

int system_play_einheiten::get_unit_slot(int k) const
{
    // A slot outside 0 to 9 reads as 0 instead of indexing past the array.
    if (k < 0 || k >= slot_count)
        return 0;
    return as_units(m_unit_slots[k]);
}

void system_play_einheiten::set_units(sys_result_info &result, const QString &token, int mode, int bound)
{
    // In "EI1+1" position 2 holds '1' and position 3 holds '+', and the operand is "1". A text
    // with no digit there returns before the current units are touched.
    const QChar digit = token.size() > 2 ? token.at(2) : QChar();
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return;   // names no slot
    const int k = digit.unicode() - '0';
    const QChar op = token.size() > 3 ? token.at(3) : QChar();
    const QStringRef operand = token.midRef(4);

    if (op == QLatin1Char('(')) {
        // An assignment is never bounded.
        assign(result, k, operand, mode);
    } else {
        change(result, k, op, token, operand);
        // The bound is checked only on success. For example MAX bound 10, slot 8 and EI1+5 give
        // 13, which is set back to 10 with status 12.
        if (result.status == 2
            && ((mode == MAX_BOUND && m_unit_slots[k] > bound) || (mode == MIN_BOUND && m_unit_slots[k] < bound))) {
            m_unit_slots[k] = bound;
            result.status = 12;
        }
    }
    // Runs even after an error, so the named slot always becomes the current stake.
    m_units = as_units(m_unit_slots[k]);
}

void system_play_einheiten::assign(sys_result_info &result, int k, const QStringRef &operand, int mode)
{
    // Bounds only apply to changes, so a bounded assignment is rejected as an error.
    if (mode == MAX_BOUND || mode == MIN_BOUND) {
        result.status = 4;
        result.message = tr("MIN/MAX Setzung für eine normale Einheitensetzung nicht erlaubt!");
        return;
    }
    const QStringRef value_text = operand.left(operand.indexOf(QLatin1Char(')')));
    bool number = false;
    const qint64 value = value_text.toLongLong(&number);
    if (number) {
        m_unit_slots[k] = value;
        return;
    }
    // An operand that is neither a number nor ST leaves the slot unchanged and reports nothing.
    if (!value_text.startsWith(QLatin1String("ST"), Qt::CaseInsensitive))
        return;
    // An operand whose number part does not read leaves the value as it
    // is: an older value must not become the stake.
    result.value = 0;
    if (m_tables)
        m_tables->resolve_table_operand(result, value_text.toString());
    if (result.status != 2)
        return;
    // A table value of 0 or less means the table has not been filled yet.
    if (result.value > 0) {
        m_unit_slots[k] = result.value;
    } else {
        result.status = 11;
        result.message = tr("Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!");
    }
}

void system_play_einheiten::change(sys_result_info &result, int k, QChar op, const QString &token,
                                   const QStringRef &operand)
{
    bool number = false;
    // The operand is read as an int, so n stays small enough that it can only overflow the slot by
    // repeated use.
    const qint64 n = operand.toInt(&number);
    if (!number)
        return;
    qint64 &slot = m_unit_slots[k];
    switch (op.unicode()) {
    case '+':
        slot = saturated_add(slot, n);
        break;
    case '*':
        slot = saturated_mul(slot, n);
        break;
    case '/':
        if (n == 0) {
            result.status = 4;
            result.message = tr("Division durch 0 ist bei Einheiten nicht erlaubt!");
            result.token = token;
        } else {
            // min divided by -1 has no 64-bit result, so it is mapped to max.
            slot = (slot == slot_min && n == -1) ? slot_max : slot / n;
        }
        break;
    case '-':
        // A falling stake never goes below one unit.
        slot = saturated_sub(slot, n);
        // For example slot 2 and EI1-5 give -3, which is raised to 1.
        if (slot <= 0)
            slot = 1;
        break;
    default:
        break;
    }
}
