/*
 * Answers the conditions on past throws from the shared number storage. It builds or indexes the
 * list of recent numbers, turns GZ, VZ and V operands into a position in that list, and counts how
 * often a number hits a table bet or an announcement. It holds only const pointers to the shared
 * singletons.
 */
#include "systemgame/sys_play_last_numbers.h"

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "systemgame/sys_play_general.h"

namespace {

constexpr auto starts = &sys_play_general::starts;

} // namespace

sys_play_last_numbers::sys_play_last_numbers(QObject *parent)
    : QObject(parent)
    , m_numbers(Singleton<numberStorage>::instance())
    , m_jetons(Singleton<jetons>::instance())
    , m_collection(Singleton<number_collection>::instance())
    , m_control(Singleton<number_control>::instance())
{
}

QList<int> sys_play_last_numbers::last_numbers(int count) const
{
    if (count > 0)
        return m_numbers->get_last_numbers(count, true, false);
    // The newest entry alone: a hand change there leaves nothing to count.
    const QList<int> permanence = m_numbers->get_numbers();
    if (permanence.isEmpty() || permanence.first() == numberStorage::hand_change)
        return {};
    return {permanence.first()};
}

int sys_play_last_numbers::stored_entries() const
{
    return m_numbers->count_numbers();
}

int sys_play_last_numbers::throw_position(sys_result_info &result, QString &operand) const
{
    if (starts(operand, "GZ"))
        return gz_index;
    // VZ must be tested before V, which it also begins with; otherwise VZ would be refused as V
    // followed by the non-digit "Z".
    if (starts(operand, "VZ"))
        return vz_index;
    if (!starts(operand, "V")) {
        result.status = 4;
        result.message = tr("S: Ungültige Überprüfung (kein V): %1 !").arg(operand);
        result.token = operand;
        return -1;
    }
    // Only the V is removed: "V3" leaves "3", which reads as 3 and gives position 9 - 3 = 6. A
    // bare "V" or "V10" is refused.
    operand.remove(0, 1);
    int d = 0;
    // Only V0 to V9 name an entry of the list; nothing outside it is read.
    if (!sys_play_general::read_decimal(operand, &d) || d > v_base_index) {
        result.status = 4;
        result.message = tr("S: Ungültige Überprüfung (keine Nummer): %1 !").arg(operand);
        result.token = operand;
        return -1;
    }
    return v_base_index - d;
}

bool sys_play_last_numbers::thrown_number(sys_result_info &result, QString &operand, int *number) const
{
    const int position = throw_position(result, operand);
    if (position < 0)
        return false;
    // The entry last_numbers() holds at the position, found without making
    // the list: conditions ask for one entry, many times a coup.
    int back = last_numbers_count - 1 - position;   // entries newer than it
    *number = numberStorage::no_number;
    const QList<int> permanence = m_numbers->get_numbers();   // shared, not copied
    for (const int n : permanence) {
        if (n == numberStorage::hand_change)
            continue;
        if (back-- == 0) {
            *number = n;
            break;
        }
    }
    return true;
}

int sys_play_last_numbers::hits(int number, const QString &key) const
{
    jetons::jeton_names jeton = jetons::NO_JETON;
    jetons::ext_jeton_names ext_jeton = jetons::NO_EXT_JETON;
    if (!sys_play_general::bet_of_key(*m_jetons, key, &jeton, &ext_jeton))
        return -1;
    return hits(number, jeton, ext_jeton);
}

int sys_play_last_numbers::hits(int number, jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton) const
{
    // This range test also rejects the -1 padding entries.
    if (number < 0 || number > numberStorage::double_zero)
        return 0;
    if (jeton < jetons::LAST_JN) {
        const number_hit_property hit = m_collection->get_hit_property(number);
        // The count is how many of these 22 fields equal the bet.
        const int fields[] = {hit.plein, hit.ec[0], hit.ec[1], hit.ec[2], hit.dz, hit.kl,
                              hit.tp[0], hit.tp[1], hit.tp[2], hit.tp[3], hit.tp[4], hit.ts[0], hit.ts[1],
                              hit.ca[0], hit.ca[1], hit.ca[2], hit.ca[3],
                              hit.ch[0], hit.ch[1], hit.ch[2], hit.ch[3], hit.ch[4]};
        int count = 0;
        for (const int field : fields)
            count += field == jeton ? 1 : 0;
        return count;
    }
    // The announcement is only looked at when `jeton` is at or past LAST_JN, so a table bet takes
    // priority.
    if (ext_jeton >= jetons::LAST_ext_JN)
        return 0;
    // The number is cast to the bet enum to fetch its plein's announcements; each listing of
    // `ext_jeton` counts once.
    return m_control->get_ext_jetons_for_number(jetons::jeton_names(number)).count(ext_jeton);
}

QString sys_play_last_numbers::key_text(jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton) const
{
    // NO_EXT_JETON means the pair names a table bet.
    if (ext_jeton == jetons::NO_EXT_JETON)
        return m_jetons->jeton_key_from_name(jeton);
    return m_jetons->ext_jeton_key_from_name(ext_jeton);
}

QString sys_play_last_numbers::plein_key(int number)
{
    // Numbers outside 0 to 99 take the formatting path: -1 gives "PL-1" and 100 gives "PL100".
    if (number < 0 || number > 99)
        return QStringLiteral("PL%1").arg(number, 2, 10, QLatin1Char('0'));
    // Every coup of a play table asks for one: no formatting for two digits.
    const QChar key[] = {QLatin1Char('P'), QLatin1Char('L'), QLatin1Char(char('0' + number / 10)),
                         QLatin1Char(char('0' + number % 10))};
    return QString(key, 4);
}
