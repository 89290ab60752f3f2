/*
 * Keeps nine lists of bet keys and carries out the PTn tokens against them. execute_playtable_bet
 * finds the slot from the token's third character, then bets on every entry or on one numbered
 * entry, or edits the list. check_playtable tests the number just thrown against each entry. Bets
 * go through the cheton given to set_cheton; while none is set, a placement does nothing.
 */
#include "systemgame/system_play_playtable.h"

#include "systemgame/sys_play_general.h"
#include "systemgame/system_play_cheton.h"

system_play_playtable::system_play_playtable(QObject *parent)
    : QObject(parent)
{
}

void system_play_playtable::set_cheton(system_play_cheton *cheton)
{
    m_cheton = cheton;
}

int system_play_playtable::table_slot(const QString &token)
{
    // The digit is read before the prefix is tested; a token of two characters or fewer gives a
    // null QChar, which fails the range test.
    const QChar digit = token.size() > 2 ? token.at(2) : QChar();
    if (token.startsWith(QLatin1String("PT"), Qt::CaseInsensitive) && digit >= QLatin1Char('1')
        && digit <= QLatin1Char('9'))
        return digit.unicode() - '1';
    return -1;
}

void system_play_playtable::execute_playtable_bet(sys_result_info &result, const QString &token)
{
    const int slot = table_slot(token);
    if (slot < 0)
        return;
    QStringList &table = m_tables[size_t(slot)];
    // Exactly three characters, such as PT4, is the bare form that bets on every entry.
    if (token.size() == 3) {
        // A copy: a receiver of the bets must not change what is walked.
        const QStringList entries = table;
        for (const QString &entry : entries)
            place(result, entry);
        return;
    }
    if (token.at(3) != QLatin1Char('('))
        return;
    // PT2(EC01) leaves x as EC01; every ')' is removed, not only the closing one.
    QString x = token.mid(4);
    x.remove(QLatin1Char(')'));

    int k = 0;
    if (x.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
        table.clear();
    } else if (x.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) {
        if (!table.isEmpty())
            table.removeFirst();
    } else if (x.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) {
        if (!table.isEmpty())
            table.removeLast();
    } else if (sys_play_general::read_decimal(x, &k)) {
        if (k >= 1 && k <= table.size())
            place(result, table.at(k - 1));
    } else if (x.compare(QLatin1String("GZ"), Qt::CaseInsensitive) == 0) {
        // A permanence of hand changes only gives the padding -1: "PL-1",
        // which no placement accepts and no number wins.
        const QList<int> newest = m_last_numbers.last_numbers(1);
        if (!newest.isEmpty())
            table.append(sys_play_last_numbers::plein_key(newest.first()));
    } else {
        table.append(x);
    }
}

void system_play_playtable::place(sys_result_info &result, QString key)
{
    if (m_cheton)
        m_cheton->set_jeton(result, key);
}

void system_play_playtable::check_playtable(sys_result_info &result, QString operand, const QString &token)
{
    // Cleared first, so every early return leaves the condition false.
    result.condition = false;
    int number = -1;
    if (!m_last_numbers.thrown_number(result, operand, &number) || number < 0)
        return;   // too few coups are no error here
    const int slot = table_slot(token);
    if (slot < 0)
        return;
    // The first entry with a positive hit count settles the result; later entries are not looked
    // at.
    for (const QString &entry : m_tables[size_t(slot)]) {
        if (m_last_numbers.hits(number, entry) > 0) {
            result.condition = true;
            return;
        }
    }
}

QString system_play_playtable::get_entry_text(int k, int e) const
{
    if (k < 1 || k > table_count)
        return QStringLiteral("--");
    const QStringList &table = m_tables[size_t(k - 1)];
    if (e < 1 || e > table.size())
        return QStringLiteral("--");
    return table.at(e - 1);
}
