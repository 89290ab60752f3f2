#include "systemgame/system_play_throw_compare.h"

#include <QStringList>

#include "systemgame/sys_play_general.h"

system_play_throw_compare::system_play_throw_compare(QObject *parent)
    : QObject(parent)
{
}

void system_play_throw_compare::check_throws(sys_result_info &result, QString operand, const QString &key)
{
    result.condition = false;
    int number = -1;
    if (!m_last_numbers.thrown_number(result, operand, &number))
        return;
    if (number < 0) {
        result.status = 4;
        result.message = tr("Eine Überprüfung auf %1 ist noch nicht möglich! Für eine Überprüfung sind mehr Coups "
                            "notwendig (Tipp: siehe Verzögerungsbedingungen)!")
                             .arg(operand);
        result.token = operand;
        return;
    }
    const int hits = m_last_numbers.hits(number, key);
    if (hits < 0) {
        result.status = 4;
        result.message = tr("S: Ungültige Überprüfung: %1 !").arg(key);
        result.token = key;
        return;
    }
    result.condition = hits > 0;
}

void system_play_throw_compare::check_jeton_type(sys_result_info &result, const QString &rz_text, const QString &key)
{
    QString text = rz_text;
    text.remove(QLatin1Char(' '));
    text.remove(0, 3);   // RZ(
    text.remove(QLatin1Char(')'));
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    int range = 0;
    if (parts.isEmpty() || !sys_play_general::read_decimal(parts.first(), &range))
        range = 0;
    const QString term = parts.value(1);

    // A range beyond every stored entry cannot be filled: false without
    // building a list of that length.
    const int stored = m_last_numbers.stored_entries();
    if (stored > 0 && range > stored) {
        result.condition = false;
        return;
    }
    const QList<int> numbers = m_last_numbers.last_numbers(range);
    int hits = 0;
    if (!numbers.isEmpty()) {
        if (numbers.first() < 0) {
            // Fewer coups than the range: false, and no comparison.
            result.condition = false;
            return;
        }
        for (const int number : numbers) {
            const int found = m_last_numbers.hits(number, key);
            if (found < 0) {
                result.status = 4;
                result.message = tr("Cheton Typ wurde nicht gefunden!");
                result.token = key;
                return;
            }
            hits += found;
        }
    }
    m_operator_check.check_operator(result, hits, term);
}
