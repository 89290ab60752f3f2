/*
 * Builds the French and American bet layouts as bit sets, one bit per number with bit 37 for 00,
 * and answers from them which numbers a code covers, whether it wins and what it pays. The
 * permanence helpers drop hand changes, and ranking counts each code's hits and gap over the
 * thrown numbers. player_table keeps a stack per code, a stake and a credit. place debits the
 * credit; settle pays every winning stack, applies the zero rule to the simple chances when chips
 * are used, and then empties the table.
 */
#include "table_model.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace table_model {

namespace {

// The red numbers; EC03 and EC04 are built from this list, and every other number from 1 to 36
// counts as black.
const int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};

quint64 bit(int number)
{
    return quint64(1) << number;
}

quint64 bits(std::initializer_list<int> numbers)
{
    quint64 set = 0;
    for (const int n : numbers)
        set |= bit(n);
    return set;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every code of one table form with the numbers it covers, as a player
// reads them off the layout: three columns of twelve rows, 0 above the
// first row (0 and 00 side by side on the American table).
struct layout
{
    // Code to its bit set; a code the form lacks is absent, so lookups fall back to 0.
    QHash<QString, quint64> codes;
    // Positions per family in the order added, which the building loops keep ascending.
    QMap<QString, QList<int>> families;

    void add(const QString &family, int position, quint64 numbers)
    {
        codes.insert(family + two(position), numbers);
        families[family].append(position);
    }

    explicit layout(bool american)
    {
        for (int n = 0; n <= 36; ++n)
            add(QStringLiteral("PL"), n, bit(n));
        if (american)
            add(QStringLiteral("PL"), double_zero, bit(double_zero));

        // Splits: the three at zero, those between rows (n/n+3), those within a row (n/n+1), those at 00.
        add(QStringLiteral("CH"), 1, bits({0, 1}));
        add(QStringLiteral("CH"), 2, bits({0, 2}));
        if (!american)
            add(QStringLiteral("CH"), 3, bits({0, 3}));
        // From position 4 on, both forms number alike, so the American table has no CH03. CH04 is
        // 1/4, CH36 is 33/36, CH37 is 1/2 and CH60 is 35/36.
        int split = 4;
        for (int n = 1; n <= 33; ++n)
            add(QStringLiteral("CH"), split++, bits({n, n + 3}));
        for (int n = 1; n <= 35; ++n) {
            if (n % 3 != 0)
                add(QStringLiteral("CH"), split++, bits({n, n + 1}));
        }
        if (american) {
            add(QStringLiteral("CH"), 61, bits({0, double_zero}));
            add(QStringLiteral("CH"), 62, bits({double_zero, 2}));
            add(QStringLiteral("CH"), 63, bits({double_zero, 3}));
        }

        // Streets, with the three-number bets at zero.
        add(QStringLiteral("TP"), 1, bits({0, 1, 2}));
        // TP02 exists only on the French table and TP15/TP16 only on the American; TP03 is 1-2-3
        // and TP14 is 34-35-36 on both.
        if (!american)
            add(QStringLiteral("TP"), 2, bits({0, 2, 3}));
        for (int row = 0; row < 12; ++row)
            add(QStringLiteral("TP"), 3 + row, bits({3 * row + 1, 3 * row + 2, 3 * row + 3}));
        if (american) {
            add(QStringLiteral("TP"), 15, bits({0, double_zero, 2}));
            add(QStringLiteral("TP"), 16, bits({double_zero, 2, 3}));
        }

        // A six-line joins two neighbouring rows: TS01 covers 1 to 6, TS11 covers 31 to 36.
        for (int row = 0; row < 11; ++row) {
            quint64 six = 0;
            for (int n = 3 * row + 1; n <= 3 * row + 6; ++n)
                six |= bit(n);
            add(QStringLiteral("TS"), row + 1, six);
        }

        // Corners: the first four (with 00 the five-number bet), then a, a+1, a+3, a+4.
        add(QStringLiteral("CA"), 1, bits({0, 1, 2, 3}) | (american ? bit(double_zero) : 0));
        int corner = 2;
        // a runs over the first two numbers of rows 1 to 11, giving 22 corners, CA02 (1-2-4-5) to
        // CA23 (32-33-35-36).
        for (int a = 1; a <= 32; ++a) {
            if (a % 3 != 0)
                add(QStringLiteral("CA"), corner++, bits({a, a + 1, a + 3, a + 4}));
        }

        quint64 chances[6] = {};
        for (int n = 1; n <= 36; ++n) {
            const bool red = std::find(std::begin(reds), std::end(reds), n) != std::end(reds);
            // EC01 to EC06 are 1-18, even, red, black, odd and 19-36; 0 and 00 are in none of
            // them.
            const bool wins[6] = {n <= 18, n % 2 == 0, red, !red, n % 2 == 1, n >= 19};
            for (int c = 0; c < 6; ++c) {
                if (wins[c])
                    chances[c] |= bit(n);
            }
        }
        for (int c = 0; c < 6; ++c)
            add(QStringLiteral("EC"), c + 1, chances[c]);

        for (int k = 1; k <= 3; ++k) {
            quint64 column = 0;
            quint64 dozen = 0;
            for (int n = 1; n <= 36; ++n) {
                // Column k holds k, k+3, and so on up to k+33, so column 1 is 1, 4, ..., 34; dozen
                // k holds 12k-11 to 12k.
                if ((n - 1) % 3 + 1 == k)
                    column |= bit(n);
                if ((n - 1) / 12 + 1 == k)
                    dozen |= bit(n);
            }
            add(QStringLiteral("KL"), k, column);
            add(QStringLiteral("DZ"), k, dozen);
        }
    }
};

// Each form is built once, on first use, and every later lookup shares it.
const layout &table(bool american)
{
    static const layout french(false);
    static const layout american_table(true);
    return american ? american_table : french;
}

} // namespace

quint64 numbers_of(const QString &key, bool american)
{
    return table(american).codes.value(key, 0);
}

bool wins(const QString &key, int number, bool american)
{
    // The range check keeps the shift within 64 bits, so a hand change (99) or -1 wins no code.
    return number >= 0 && number <= double_zero && (numbers_of(key, american) & bit(number)) != 0;
}

int returned(const QString &key, bool american)
{
    // Only the first two letters decide, except for CA01 on the American table, so a key gets a
    // value even when numbers_of has no such code.
    const QStringRef family = key.leftRef(2);
    if (family == QLatin1String("PL"))
        return 36;
    if (family == QLatin1String("CH"))
        return 18;
    if (family == QLatin1String("TP"))
        return 12;
    if (family == QLatin1String("TS"))
        return 6;
    if (family == QLatin1String("CA"))
        return american && key == QLatin1String("CA01") ? 7 : 9;
    if (family == QLatin1String("KL") || family == QLatin1String("DZ"))
        return 3;
    if (family == QLatin1String("EC"))
        return 2;
    return 0;
}

QList<int> positions(const QString &family, bool american)
{
    return table(american).families.value(family);
}

QString code(const QString &family, int position)
{
    return family + two(position);
}

QList<int> thrown_numbers(const QList<int> &entries)
{
    QList<int> numbers;
    for (const int entry : entries) {
        if (entry != hand_change)
            numbers.append(entry);
    }
    return numbers;
}

int thrown(const QList<int> &entries, int back)
{
    // back counts down at each number met from the newest; for 5, 99, 12, back 0 gives 12, back 1
    // gives 5 and back 2 gives -1.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (entries.at(i) == hand_change)
            continue;
        if (back-- == 0)
            return entries.at(i);
    }
    return -1;
}

QList<frequency> ranking(const QString &family, const QList<int> &entries, bool american)
{
    const QList<int> numbers = thrown_numbers(entries);
    QList<frequency> records;
    for (const int position : positions(family, american)) {
        frequency f;
        f.position = position;
        const QString key = code(family, position);
        // gap grows at every number and drops to 0 at a hit, so it ends as the coups since the
        // last hit. For red over 17, 3, 20, hits is 1 and gap is 1; zeros count as coups.
        for (const int n : numbers) {
            if (wins(key, n, american)) {
                ++f.hits;
                f.gap = 0;
            } else {
                ++f.gap;
            }
        }
        records.append(f);
    }
    // Positions are unique within a family, so the order is total.
    std::stable_sort(records.begin(), records.end(), [](const frequency &a, const frequency &b) {
        if (a.hits != b.hits)
            return a.hits > b.hits;
        if (a.gap != b.gap)
            return a.gap < b.gap;
        return a.position < b.position;
    });
    return records;
}

// ------------------------------------------------------------- the player

player_table::player_table(bool chips, bool american, qint64 credit)
    : m_chips(chips)
    , m_american(american)
    , m_credit(credit)
{
}

void player_table::join(const QString &key, qint64 units, bool free)
{
    // operator[] inserts a zero stack for a new code; a refused bet removes that entry again, so
    // the map holds only codes with chips.
    qint64 &stack = m_stacks[key];
    if (m_chips && stack + units > std::numeric_limits<int>::max()) {
        if (stack == 0)
            m_stacks.remove(key);
        return;
    }
    stack += units;
    m_stake += units;
    // A free chip, one back from prison, adds to the stake but costs no credit.
    if (!free)
        m_credit -= units;
}

void player_table::place(const QString &key, int units)
{
    join(key, units, false);
}

void player_table::clear()
{
    m_credit += m_stake;
    m_stake = 0;
    m_stacks.clear();
}

player_table::coup player_table::settle(int number)
{
    coup c;
    c.stake = m_stake;
    const bool zero = number == 0 || number == double_zero;
    std::array<bool, 6> freed{};
    if (m_chips) {
        for (int i = 0; i < 6; ++i) {
            const QString chance = code(QStringLiteral("EC"), i + 1);
            // On a zero, an earlier prison chip moves to double prison, half the chips come back
            // (5 give 2) and an odd chip goes to prison. The EC stacks then win nothing in the
            // loop below, since no chance holds 0 or 00.
            if (zero) {
                m_double_prison[size_t(i)] = m_prison[size_t(i)];
                const qint64 chips = m_stacks.value(chance, 0);
                c.returned += chips / 2;
                m_prison[size_t(i)] = chips % 2 != 0;
            } else {
                // A winning chance frees its prison chip and sends a double-prison chip back to
                // prison; on a losing chance both are lost.
                const bool won = wins(chance, number, m_american);
                freed[size_t(i)] = won && m_prison[size_t(i)];
                m_prison[size_t(i)] = won && m_double_prison[size_t(i)];
                m_double_prison[size_t(i)] = false;
            }
        }
    }
    for (auto it = m_stacks.cbegin(); it != m_stacks.cend(); ++it) {
        if (wins(it.key(), number, m_american))
            c.returned += it.value() * returned(it.key(), m_american);
    }
    m_credit += c.returned;
    c.credit = m_credit;
    // The stacks are cleared before the freed chips are placed, so those chips lie on the next
    // coup's stake.
    m_stacks.clear();
    m_stake = 0;
    for (int i = 0; i < 6; ++i) {
        if (freed[size_t(i)])
            join(code(QStringLiteral("EC"), i + 1), 1, true);
    }
    return c;
}

} // namespace table_model
