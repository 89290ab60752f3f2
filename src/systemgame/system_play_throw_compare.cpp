/*
 * Evaluates conditions over past throws, using a last-numbers store and the jetons singleton
 * fetched at construction. check_throws asks whether one named coup's number hit a key.
 * check_jeton_type counts the hits of one bet over the last numbers and hands that count to the
 * operator check, which sets the condition.
 */
#include "systemgame/system_play_throw_compare.h"

#include <QStringList>

#include "app/singleton.h"
#include "systemgame/sys_play_general.h"

system_play_throw_compare::system_play_throw_compare(QObject *parent)
    : QObject(parent)
    , m_jetons(Singleton<jetons>::instance())
{
}

void system_play_throw_compare::check_throws(sys_result_info &result, QString operand, const QString &key)
{
    // The flag is cleared first, so every early return below reads false.
    result.condition = false;
    int number = -1;
    if (!m_last_numbers.thrown_number(result, operand, &number))
        return;
    // A negative number means the coup named has not been thrown yet.
    if (number < 0) {
        result.status = 4;
        result.message = tr("Eine Überprüfung auf %1 ist noch nicht möglich! Für eine Überprüfung sind mehr Coups "
                            "notwendig (Tipp: siehe Verzögerungsbedingungen)!")
                             .arg(operand);
        result.token = operand;
        return;
    }
    // A negative hit count marks a key the store does not know.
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
    QString scratch;
    QStringRef parts[2];
    int range = 0;
    // Without parts, or with a first part that is no number, the range is 0; "10/>=3" gives range
    // 10 and term ">=3".
    if (sys_play_general::slash_parts(rz_text, scratch, parts) == 0
        || !sys_play_general::read_decimal(parts[0], &range))
        range = 0;
    const QStringRef term = parts[1];

    // A range beyond every stored entry cannot be filled: false without
    // building a list of that length.
    const int stored = m_last_numbers.stored_entries();
    // With 50 entries stored, a range of 60 is false at once; with none stored, this test is
    // skipped.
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
        // The key names the same bet for every number: looked up once.
        jetons::jeton_names jeton = jetons::NO_JETON;
        jetons::ext_jeton_names ext_jeton = jetons::NO_EXT_JETON;
        if (!sys_play_general::bet_of_key(*m_jetons, key, &jeton, &ext_jeton)) {
            result.status = 4;
            result.message = tr("Cheton Typ wurde nicht gefunden!");
            result.token = key;
            return;
        }
        // Each number adds its hits for the same bet; an empty list leaves 0 hits, which the term
        // still judges.
        for (const int number : numbers)
            hits += m_last_numbers.hits(number, jeton, ext_jeton);
    }
    m_operator_check.check_operator(result, hits, term);
}
