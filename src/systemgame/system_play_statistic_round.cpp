/*
 * Reads one player's round balances from the statistics store and tests IF conditions on them.
 * value_of and evaluate each fetch a fresh record first, so every call sees the store as it stands
 * at that moment. balance maps a name prefix to one record field, clamped into int. A condition
 * compares that balance with a counter, read through the counter set, or with a literal number.
 */
#include "systemgame/system_play_statistic_round.h"

#include <algorithm>
#include <limits>

#include "systemgame/sys_play_general.h"
#include "systemgame/sys_play_operator_check.h"
#include "systemgame/system_play_counter.h"

namespace {

constexpr auto starts = &sys_play_general::starts;

int clamped(qint64 amount)
{
    // 3,000,000,000 reads as 2147483647; a loss below the int range reads as its minimum.
    return int(std::clamp<qint64>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

system_play_statistic_round::system_play_statistic_round(QObject *parent)
    : QObject(parent)
{
}

void system_play_statistic_round::set_counter(system_play_counter *counters)
{
    m_counters = counters;
}

void system_play_statistic_round::set_player(general_player::player_names player)
{
    m_player = player;
}

void system_play_statistic_round::set_statistic_data(statistic_data *store)
{
    m_statistics = store;
}

void system_play_statistic_round::refresh_record()
{
    // Without a store the record is a default-constructed one.
    m_record = m_statistics ? m_statistics->get_player_statistic(m_player) : player_statistic_info();
}

bool system_play_statistic_round::balance(QStringView name, int *value) const
{
    if (starts(name, "LR_PureBal")) {
        *value = clamped(m_record.last_balance);
    } else if (starts(name, "LR_NettoBal")) {
        *value = clamped(m_record.last_return);
    } else if (starts(name, "LR_Seeded")) {
        *value = clamped(m_record.last_stake);
    } else {
        return false;
    }
    return true;
}

void system_play_statistic_round::value_of(sys_result_info &result, QStringView name)
{
    refresh_record();
    int value = 0;
    // An unknown name leaves result.value untouched.
    if (balance(name, &value))
        result.value = value;
}

void system_play_statistic_round::evaluate(sys_result_info &result, const QString &condition)
{
    // Cleared first, so every early return below leaves the condition false.
    result.condition = false;
    const int open = condition.indexOf(QLatin1Char('('));
    if (open < 0) {
        // A balance compared with nothing (IF LR_PureBal THEN ...) is no condition.
        result.status = 4;
        result.message = tr("Illegale Operation gefunden");
        result.token = condition;
        return;
    }
    const QStringRef name = condition.leftRef(open);
    QStringRef rest = condition.midRef(open + 1);
    // The operator is read from the front of rest; a negative code means none was found.
    int op = sys_play_operator_check::take_operator_code(rest);
    if (op < 0) {
        // Without an operator only a counter compares, for equality.
        if (!starts(rest, "CO")) {
            result.status = 4;
            result.message = tr("Illegale Operation gefunden");
            result.token = rest.left(2).toString();
            return;
        }
        op = 0;   // "="
    }

    refresh_record();
    int left = 0;
    // An unknown balance name returns quietly: condition false, status unchanged.
    if (!balance(name, &left))
        return;
    int right = 0;
    if (starts(rest, "C")) {
        if (!m_counters)
            return;
        const int status = result.status;
        m_counters->get_counter_value(result, rest);
        // A changed status means the counter could not be read; the condition stays false.
        if (result.status != status)
            return;
        right = result.value;
    } else {
        bool number = false;
        // The number ends at the first ")"; without one, left(-1) takes the whole rest, and text
        // that is no number returns with the condition false and no error.
        right = rest.left(rest.indexOf(QLatin1Char(')'))).toInt(&number);
        if (!number)
            return;
    }
    // LR_PureBal(>=100) with a last balance of 150 holds, since 150 >= 100.
    if (sys_play_operator_check::holds(left, op, right))
        result.condition = true;
}

void system_play_statistic_round::compare_values(sys_result_info &result, int left, const QString &op, int right) const
{
    // The operator is given as text; a failing comparison keeps an earlier true.
    if (sys_play_operator_check::holds(left, op, right))
        result.condition = true;
}
