/*
 * Counts how often each position of one bet family is hit over the coups, then picks positions by
 * those counts. check_signal_jeton_type must run first: it clears the counts and sizes them for
 * the family and table form. add_coup_hits (table families) or parse_signal_jeton (FI) then adds
 * hits coup by coup, and get_hit_list reads the result. Slots holding -1 are skipped by both
 * counters and by the selection.
 */
#include "systemgame/sys_play_jeton_hit_list.h"

#include <algorithm>
#include <iterator>

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "systemgame/sys_play_general.h"
#include "systemgame/system_pattern.h"

namespace {

// The vector size per table form is the highest position plus one; zero_is_bet tells whether slot
// 0 is a real bet.
struct family_size
{
    const char *family;
    int french;
    int american;
    bool zero_is_bet;
};

const family_size families[] = {
    {"PL", 37, 38, true}, {"CH", 61, 64, false}, {"TP", 15, 17, false}, {"TS", 12, 12, false},
    {"EC", 7, 7, false},  {"CA", 24, 24, false}, {"KL", 4, 4, false},   {"DZ", 4, 4, false},
    {"FI", 10, 10, true},
};

} // namespace

sys_play_jeton_hit_list::sys_play_jeton_hit_list(QObject *parent)
    : QObject(parent)
    , m_jetons(Singleton<jetons>::instance())
    , m_settings(Singleton<setting>::instance())
    , m_patterns(Singleton<system_pattern>::instance())
{
}

void sys_play_jeton_hit_list::check_signal_jeton_type(sys_result_info &result, const QString &family)
{
    hit_counts.clear();
    m_family.clear();
    const auto found = std::find_if(std::begin(families), std::end(families), [&](const family_size &entry) {
        return family.startsWith(QLatin1String(entry.family), Qt::CaseInsensitive);
    });
    if (found == std::end(families)) {
        result.status = 4;
        result.message = tr("Der Signal Jeton Typ %1 ist nicht erlaubt!").arg(family);
        result.token = family;
        return;
    }
    m_family = QLatin1String(found->family);
    const bool american = m_settings->get_table_form() == table_geometry::american_table;
    // For example, CH on the American table gives 64 slots, 0 to 63, and slot 0 is then set to -1.
    hit_counts.fill(0, american ? found->american : found->french);
    if (!found->zero_is_bet)
        hit_counts[0] = -1;
    if (!american)
        return;
    // The bets only the French table has stand inside the American sizes.
    for (int position = 1; position < hit_counts.size(); ++position) {
        // Builds a key from the family and a two-digit position, such as TP02, and marks its slot
        // -1 when any French-only pattern matches it.
        const QString key = m_family + QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
        for (const QRegularExpression &only_french : m_patterns->anchored_french_patterns()) {
            if (only_french.match(key).hasMatch())
                hit_counts[position] = -1;
        }
    }
}

void sys_play_jeton_hit_list::count_position(const QString &key)
{
    int position = -1;
    // A key whose tail after the two family letters is not plain digits adds nothing.
    if (!sys_play_general::read_decimal(key.mid(2), &position))
        return;
    // Positions outside the vector and slots marked -1 are not counted, so a key from the other
    // table form cannot index past the end.
    if (position >= 0 && position < hit_counts.size() && hit_counts.at(position) >= 0)
        ++hit_counts[position];
}

void sys_play_jeton_hit_list::count_jeton(int field)
{
    if (field < 0 || field >= jetons::LAST_JN)
        return;   // NO_JETON: the number has no bet in this field
    // A field counts at the number its key ends in. The keys never change,
    // and a signal counts a dozen numbers a coup: each is read once.
    constexpr int unread = -2;
    // The cache survives check_signal_jeton_type. -2 marks a field not yet read, and -1 marks one
    // whose key holds no number.
    if (m_field_positions.isEmpty())
        m_field_positions.fill(unread, jetons::LAST_JN);
    int &position = m_field_positions[field];
    if (position == unread) {
        int read = -1;
        position = sys_play_general::read_decimal(m_jetons->jeton_key_from_name(jetons::jeton_names(field)).mid(2), &read)
                       ? read
                       : -1;
    }
    if (position >= 0 && position < hit_counts.size() && hit_counts.at(position) >= 0)
        ++hit_counts[position];
}

void sys_play_jeton_hit_list::add_coup_hits(const number_hit_property &hit, const QString &family)
{
    if (family.size() < 2)
        return;
    // The first two letters as a case-blind comparison sees them.
    const QChar first = family.at(0).toCaseFolded();
    const QChar second = family.at(1).toCaseFolded();
    const auto is = [first, second](char a, char b) { return first == QLatin1Char(a) && second == QLatin1Char(b); };
    const auto count_all = [this](const int *fields, int size) {
        for (int i = 0; i < size; ++i)
            count_jeton(fields[i]);
    };
    // FI and any other family fall through without a count; FI hits come from parse_signal_jeton.
    if (is('p', 'l'))
        count_jeton(hit.plein);
    else if (is('c', 'h'))
        count_all(hit.ch, 5);
    else if (is('t', 'p'))
        count_all(hit.tp, 5);
    else if (is('t', 's'))
        count_all(hit.ts, 2);
    else if (is('e', 'c'))
        count_all(hit.ec, 3);
    else if (is('c', 'a'))
        count_all(hit.ca, 4);
    else if (is('k', 'l'))
        count_jeton(hit.kl);
    else if (is('d', 'z'))
        count_jeton(hit.dz);
}

void sys_play_jeton_hit_list::parse_signal_jeton(const QList<jetons::ext_jeton_names> &announcements,
                                                 const QString &family)
{
    for (const jetons::ext_jeton_names announcement : announcements) {
        const QString key = m_jetons->ext_jeton_key_from_name(announcement);
        // For example, an announcement key FI05 adds to position 5 when the family is "fi".
        if (key.startsWith(family, Qt::CaseInsensitive))
            count_position(key);
    }
}

void sys_play_jeton_hit_list::get_hit_list(sys_result_info &result, const QString &selection)
{
    result.list.clear();
    const bool highest = selection.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    const bool lowest = selection.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
    if (highest || lowest) {
        int wanted = -1;
        // The first pass finds the extreme count among real slots; the second lists every slot
        // holding it, so ties all enter. With counts {-1,2,5,5} and H, the list is 2 and 3. With
        // no real slot, nothing is listed.
        for (const int count : qAsConst(hit_counts)) {
            if (count >= 0 && (wanted < 0 || (highest ? count > wanted : count < wanted)))
                wanted = count;
        }
        for (int position = 0; position < hit_counts.size(); ++position) {
            if (hit_counts.at(position) >= 0 && hit_counts.at(position) == wanted)
                result.list.append(position);
        }
    } else {
        for (int position = 0; position < hit_counts.size(); ++position) {
            if (hit_counts.at(position) < 0)
                continue;
            m_operators.check_operator(result, hit_counts.at(position), selection);
            // check_operator sets no status on success, so the status must already be 2 on entry.
            // A refused term fails at the first real slot, leaving the list empty.
            if (result.status != 2)
                break;
            if (result.condition)
                result.list.append(position);
        }
    }
    // Set after the loop, so the flag from the last comparison does not reach the caller.
    result.condition = true;
}
