/*
 * Holds nine stake tables, each a list of values with a current 0-based position. assign_table
 * fills them, and resolve_table_operand, check_table_value and the display getter all read through
 * value_at_position, the only place that moves a position, which also applies the end-of-table
 * options past the last entry. set_rescan_option collects those options and, for each table, the
 * counters to restore, so it must run before a walk past the end for them to take effect.
 * set_counter supplies the counter store that COxx operands and counter restoring need; without it
 * both are skipped.
 */
#include "systemgame/system_play_steigerungstabelle.h"

#include <QStringList>

#include "systemgame/sys_play_general.h"
#include "systemgame/system_play_counter.h"

using namespace system_play_options;

namespace {

// The text inside the brackets of STn(...), with every ")" removed; the
// closing bracket may be missing (the units statement cuts it off).
QString bracket_text(const QString &token)
{
    // Without a "(" the text starts after the three characters "STn": "ST1(1,2)" gives "1,2", and
    // a token cut to "ST1(+1" gives "+1".
    const int open = token.indexOf(QLatin1Char('('));
    QString text = open < 0 ? token.mid(3) : token.mid(open + 1);
    text.remove(QLatin1Char(')'));
    return text;
}

} // namespace

system_play_steigerungstabelle::system_play_steigerungstabelle(QObject *parent)
    : QObject(parent)
{
}

void system_play_steigerungstabelle::set_counter(system_play_counter *counters)
{
    m_counters = counters;
}

void system_play_steigerungstabelle::set_rescan_option(sg_rescan_options option, int table, int counter)
{
    if (!m_end_options.contains(option))
        m_end_options.append(option);
    // The option is kept even when the table number is out of range, so a call with table 0
    // records only the option.
    if (table < 1 || table > table_count)
        return;
    QList<int> &counters = m_counter_reset_lists[size_t(table - 1)];
    if (!counters.contains(counter))
        counters.append(counter);
}

int system_play_steigerungstabelle::table_slot(sys_result_info &result, const QString &token) const
{
    const QChar digit = token.size() > 2 ? token.at(2) : QChar();
    // The slot is the digit minus '1', so "st3(5)" gives 2; the prefix test ignores case, and
    // "ST0" or a bare "ST" fail with status 4.
    if (token.startsWith(QLatin1String("ST"), Qt::CaseInsensitive) && digit >= QLatin1Char('1')
        && digit <= QLatin1Char('9'))
        return digit.unicode() - '1';
    result.status = 4;
    result.message = tr("S: ST Wert ist nicht gültig!");
    result.token = token;
    return -1;
}

void system_play_steigerungstabelle::assign_table(sys_result_info &result, const QString &token)
{
    const int slot = table_slot(result, token);
    if (slot < 0)
        return;
    // Values are appended, so a second ST1(...) extends the table rather than replacing it; empty
    // pieces, as in "1,,2", are skipped.
    const QStringList pieces = bracket_text(token).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        int value = 0;
        if (!sys_play_general::read_decimal(piece, &value) || value < 1) {
            result.status = 10;
            result.message = tr("Werte in der Steigerungstabelle müssen größer 0 sein!");
            result.token = piece;
            return;
        }
        m_tables[size_t(slot)].append(value);
    }
}

void system_play_steigerungstabelle::check_table_value(sys_result_info &result, const QString &token)
{
    const int slot = table_slot(result, token);
    if (slot < 0)
        return;
    const QString text = bracket_text(token);
    bool number = false;
    const int wanted = text.toInt(&number, 10);
    if (!number) {
        result.status = 4;
        result.message = tr("S: ST Wert ist nicht gültig!");
        result.token = text;
        return;
    }
    // Reading at the stored position only fetches the current value into result.value; an empty
    // table reads 0, so it matches ST1(0).
    value_at_position(result, slot, m_positions[size_t(slot)]);
    result.condition = result.value == wanted;
}

void system_play_steigerungstabelle::resolve_table_operand(sys_result_info &result, const QString &token)
{
    const int slot = table_slot(result, token);
    if (slot < 0)
        return;
    const QString x = bracket_text(token);
    const QChar first = x.isEmpty() ? QChar() : x.at(0);
    const qint64 position = m_positions[size_t(slot)];
    qint64 wanted = 0;
    int number = 0;
    // This is a step from the current position: at position 2, "+1" asks for 3 and "-5" for -3,
    // which value_at_position clamps to the first entry.
    if (first == QLatin1Char('+') || first == QLatin1Char('-')) {
        if (!sys_play_general::read_decimal(x.mid(1), &number))
            return;
        wanted = first == QLatin1Char('+') ? position + number : position - number;
    } else if (first == QLatin1Char('C') || first == QLatin1Char('c')) {
        if (!m_counters)
            return;
        // A status other than 2 from the counter store ends the call with that status in the
        // record; a counter value of 1 selects position 0.
        m_counters->get_counter_value(result, x);
        if (result.status != 2)
            return;
        wanted = qint64(result.value) - 1;
    } else {
        // A plain number counts from 1, so "3" selects position 2; a piece that does not read
        // returns with the record untouched.
        if (!sys_play_general::read_decimal(x, &number))
            return;
        wanted = qint64(number) - 1;
    }
    value_at_position(result, slot, wanted);
}

void system_play_steigerungstabelle::get_table_value(sys_result_info &result, const QString &token)
{
    const int slot = table_slot(result, token);
    // This is the position, not the value stored there.
    if (slot >= 0)
        result.value = m_positions[size_t(slot)];
}

void system_play_steigerungstabelle::get_table_value_for_display(sys_result_info &result, const QString &token)
{
    // The scratch record keeps status and message from table_slot or the end options away from the
    // caller; only the value is copied, so an invalid token yields whatever value a fresh record
    // holds.
    sys_result_info scratch;
    const int slot = table_slot(scratch, token);
    if (slot >= 0)
        value_at_position(scratch, slot, m_positions[size_t(slot)]);
    result.value = scratch.value;
}

void system_play_steigerungstabelle::value_at_position(sys_result_info &result, int slot, qint64 position)
{
    const QList<int> &table = m_tables[size_t(slot)];
    int &current = m_positions[size_t(slot)];
    // An empty table leaves the position where it is and reads 0.
    if (table.isEmpty()) {
        result.value = 0;
        return;
    }
    if (position >= 0 && position < table.size()) {
        current = int(position);
        result.value = table.at(current);
        return;
    }
    if (position < 0) {
        current = 0;
        result.value = table.first();
        return;
    }

    // Past the end: the options decide, in this order.
    result.value = 0;
    // For example, table (1,2,4,8) at position 3 is asked for position 4; with no options it moves
    // to 3 and reads 8.
    if (m_end_options.isEmpty()) {
        current = table.size() - 1;
        result.value = table.last();
        return;
    }
    // With SG_TABLE_END_REPEAT or SG_TABLE_END_COUNTER it wraps to position 0 and value 1; with
    // only restart or stop set, the position stays put and the value is 0.
    if (m_end_options.contains(SG_TABLE_END_REPEAT) || m_end_options.contains(SG_TABLE_END_COUNTER)) {
        current = 0;
        result.value = table.first();
    }
    // Restoring needs both the counter option and a counter store, and touches only the counters
    // listed for this slot.
    if (m_end_options.contains(SG_TABLE_END_COUNTER) && m_counters) {
        for (const int counter : m_counter_reset_lists[size_t(slot)])
            m_counters->restore_counter(counter);
    }
    if (m_end_options.contains(SG_TABLE_END_RESTART))
        result.status = 6;
    // This is tested after restart, so with both options set the status is 8.
    if (m_end_options.contains(SG_TABLE_END_STOP))
        result.status = 8;
}
