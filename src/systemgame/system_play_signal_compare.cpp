/*
 * Evaluates the UZ signal condition: it reads the range and the selection, gathers the last range
 * numbers of the permanence, feeds their hits into the hit list for the family and lets that list
 * pick positions and set the condition. When the condition holds, rewrite_target replaces the
 * RESULT target in the caller's token list with the selected bets or a counter position. Errors
 * leave status 4 with the offending text and a mark kind in the record.
 */
#include "systemgame/system_play_signal_compare.h"

#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/jetons.h"
#include "game/number_control.h"
#include "systemgame/sys_play_general.h"

namespace {

QString two_digits(int position)
{
    // Positions 0 to 99 are written as two digits directly (3 gives "03", 17 gives "17"); anything
    // else goes through arg with width two and '0' fill.
    if (position < 0 || position > 99)
        return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
    const QChar digits[] = {QLatin1Char(char('0' + position / 10)), QLatin1Char(char('0' + position % 10))};
    return QString(digits, 2);
}

} // namespace

system_play_signal_compare::system_play_signal_compare(QObject *parent)
    : QObject(parent)
    , m_jetons(Singleton<jetons>::instance())
    , m_collection(Singleton<number_collection>::instance())
    , m_control(Singleton<number_control>::instance())
{
}

void system_play_signal_compare::check_signal(sys_result_info &result, const QString &uz, const QString &family,
                                              QStringList &tokens)
{
    QString scratch;
    QStringRef parts[2];
    if (sys_play_general::slash_parts(uz, scratch, parts) < 2) {
        // UZ(12/): the patterns let it through, but there is nothing to select by.
        result.status = 4;
        result.message = tr("Bei UZ fehlt die Auswahl (H, N oder ein Vergleich)!");
        result.token = uz;
        result.kind = 2;
        return;
    }
    int range = 0;
    // A range that is no number or below 1 is refused with an empty token and mark kind 1.
    if (!sys_play_general::read_decimal(parts[0], &range) || range < 1) {
        result.status = 4;
        result.message = tr("Der Überprüfungsbereich muss größer als 0 sein!");
        result.token = QLatin1String("");
        result.kind = 1;
        return;
    }
    // A range beyond every stored entry cannot be filled: false, without
    // building a list of that length (the family is checked first all the same).
    const int stored = m_last_numbers.stored_entries();
    // No stored entries never counts as beyond: the last numbers are then fetched as usual.
    const bool beyond = stored > 0 && range > stored;
    const QList<int> numbers = beyond ? QList<int>() : m_last_numbers.last_numbers(range);
    // A status change here is an error of the family token, marked with kind 2.
    m_hits.check_signal_jeton_type(result, family);
    if (result.status != 2) {
        result.kind = 2;
        return;
    }
    if (beyond) {
        result.condition = false;
        return;
    }

    if (!numbers.isEmpty()) {
        if (numbers.first() == -1) {
            result.condition = false;   // fewer coups than the range: no selection yet
            return;
        }
        // The family's first code, "ec" giving "EC01", tells a table chip family from an
        // announcement family; table chips are tried first.
        const QString first_key = family.toUpper() + QStringLiteral("01");
        const bool table_family = m_jetons->jeton_name_from_key(first_key) != jetons::NO_JETON;
        const bool announcement_family =
            !table_family && m_jetons->ext_jeton_name_from_key(first_key) != jetons::NO_EXT_JETON;
        if (!table_family && !announcement_family) {
            result.status = 4;
            result.message = tr("S: Signal Jeton wurde nicht gefunden!");
            result.token = family;
            result.kind = 2;
            return;
        }
        for (const int number : numbers) {
            if (table_family) {
                // A table family adds each number's hit property; an announcement family goes from
                // the number to its plein chip and parses the announcements that contain it.
                m_hits.add_coup_hits(m_collection->get_hit_property(number), family);
            } else {
                const jetons::jeton_names plein =
                    m_jetons->jeton_name_from_key(sys_play_last_numbers::plein_key(number));
                m_hits.parse_signal_jeton(m_control->get_ext_jetons_for_number(plein), family);
            }
        }
    }

    // The selection after the slash decides the positions in result.list and the condition; with
    // no numbers counted every position stands at 0 hits.
    m_hits.get_hit_list(result, parts[1].toString());
    if (result.status != 2)
        result.kind = 2;
    else if (result.condition && tokens.size() > 2)
        rewrite_target(result, family, tokens[2]);
}

void system_play_signal_compare::rewrite_target(sys_result_info &result, const QString &family, QString &target) const
{
    // A four-character CO token is a counter: CO07 with positions 2 and 5 becomes CO07(02); an
    // empty selection empties the target.
    if (target.startsWith(QLatin1String("CO"), Qt::CaseInsensitive) && target.size() == 4) {
        // No position selected: the counter keeps its value.
        target = result.list.isEmpty() ? QString() : target + QLatin1Char('(') + two_digits(result.list.first())
                                                         + QLatin1Char(')');
        return;
    }
    // A two-letter target equal to the family in any case: family "ec" with positions 1 and 3
    // becomes "EC01|EC03".
    if (target.size() == 2 && target.compare(family, Qt::CaseInsensitive) == 0) {
        // Bet keys are looked up with regard to case: the codes take the
        // family as the table writes it.
        const QString upper = family.toUpper();
        QString codes;
        // Each code needs the family letters, two digits and one separator.
        codes.reserve(result.list.size() * (upper.size() + 3));
        for (const int position : qAsConst(result.list)) {
            if (!codes.isEmpty())
                codes += QLatin1Char('|');
            codes += upper;
            codes += two_digits(position);
        }
        target = result.list.isEmpty() ? QString() : codes;   // as an empty join was
        return;
    }
    result.status = 4;
    result.message = tr("Signal Jeton/Aktion wurde nicht gefunden!");
    result.token = target;
    result.kind = 2;
}
