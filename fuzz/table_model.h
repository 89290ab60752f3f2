#ifndef TABLE_MODEL_H
#define TABLE_MODEL_H

#include <QList>
#include <QMap>
#include <QString>

#include <array>

// The roulette table as the casino states it, written apart from the
// program's number tables, hit records and settlement, so that fuzz targets
// can hold those to it: which numbers each bet code covers on the French and
// the American table, what a winning unit returns (the odds and the stake),
// the counts a statistics store keeps of a permanence, and one player's
// chips and credit from coup to coup.
namespace table_model {

constexpr int double_zero = 37;   // "00", on the American table only
constexpr int hand_change = 99;

// The numbers a bet code covers, one bit a number (bit 37 for "00"); 0 for a
// text that is no code of the table form. Codes: PL00-PL36 (PL37 is "00"),
// CH splits, TP streets and three-number bets at zero, TS six-lines, CA
// corners (CA01 holds 00 too on the American table), EC simple chances,
// KL columns, DZ dozens.
quint64 numbers_of(const QString &key, bool american);
inline bool exists(const QString &key, bool american) { return numbers_of(key, american) != 0; }
bool wins(const QString &key, int number, bool american);
// What one unit on the code returns when it wins, the stake included: the
// casino's odds plus one (a plein 35 to 1 returns 36, the American table's
// five-number bet 6 to 1 returns 7).
int returned(const QString &key, bool american);

// The positions of a family ("PL", "CH", "TP", "TS", "CA", "EC", "KL", "DZ")
// the table form has a code for, ascending: 0 to 36 (and 37) for PL, from 1
// for the others.
QList<int> positions(const QString &family, bool american);
QString code(const QString &family, int position);

// The numbers of a permanence (oldest first, hand changes included) without
// the hand changes.
QList<int> thrown_numbers(const QList<int> &entries);
// The number thrown `back` coups before the newest one (0 the newest), hand
// changes skipped; -1 when the permanence holds fewer.
int thrown(const QList<int> &entries, int back);

// A code as a statistics store that counted every number of the
// permanence ranks it: its hits, and the coups since its last hit (all of
// them when it never won).
struct frequency
{
    int position = 0;
    int hits = 0;
    int gap = 0;
};
// The family's codes on the table form, ranked: more hits first, then the
// smaller gap, then the smaller position.
QList<frequency> ranking(const QString &family, const QList<int> &entries, bool american);

// One player's bets, chips and credit at the table. With chips the table
// settles as the casino does with the zero rule: on 0 (or 00) a simple
// chance returns half of its chips and an odd one goes to prison, a prison
// chip moves to double prison at the next zero, and a chip in prison comes
// back, free, onto its chance when the chance wins (from double prison it
// goes back to prison). Without chips (the engine table's light mode) every
// bet is paid by the odds alone. A stack holds at most the largest int in
// chips; a bet that would go beyond is not taken.
class player_table
{
public:
    player_table(bool chips, bool american, qint64 credit);

    void place(const QString &key, int units);
    // A restart's clearing: every chip leaves the table, the stake goes back to the credit.
    void clear();

    struct coup
    {
        qint64 stake = 0;      // what lay on the table when the number fell
        qint64 returned = 0;   // what the table paid back, stakes included
        qint64 credit = 0;     // the credit once paid
    };
    // Settles `number` and closes the coup: the chips leave the table, and
    // chips freed from prison are placed again.
    coup settle(int number);
    qint64 credit() const { return m_credit; }

private:
    void join(const QString &key, qint64 units, bool free);

    bool m_chips;
    bool m_american;
    qint64 m_credit;
    qint64 m_stake = 0;
    QMap<QString, qint64> m_stacks;   // units by code
    std::array<bool, 6> m_prison{};
    std::array<bool, 6> m_double_prison{};
};

} // namespace table_model

#endif // TABLE_MODEL_H
