/*
 * Tests statistic_data, which counts a roulette permanence into hit and gap tables, a follow
 * matrix, run lengths, outcome lists and their figures, throw widths, player records and cold and
 * hot numbers. take_snapshot flattens every getter into one map, and recount builds the same map
 * from the rules. The main test feeds a generated permanence to a store in a worker thread, either
 * coup by coup through queued signals or as history blocks, and compares the two maps. Further
 * tests pin a hand-counted permanence, the empty state, signal order, player records, refused
 * input, out-of-range getters, figure lists held by callers, and resets during a load.
 */
#include <QDeadlineTimer>
#include <QMap>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>

#include "app/setting.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "statistics/statistic_data.h"

using J = jetons;
using general_player::player_names;

namespace {

// Every getter's result, flattened, by name: two stores (or a store and a
// recount) are equal when their snapshots are.
using snapshot = QMap<QString, QList<qlonglong>>;

// The hit and gap getters: the bets of each, in the order the tables show them.
struct range_getter
{
    // The snapshot key prefix. Each getter is read with the modes 0, 1 and 7; recount expects mode
    // 0 to give hits and any other mode, 7 included, to give gaps.
    const char *name;
    QList<int> (statistic_data::*get)(int) const;
    // True when the codes index recount's announced-bet tables (ext_hits, ext_gaps); false when
    // they index the tables kept by jeton_names code.
    bool announced;   // codes of ext_jeton_names
    // The bet codes whose values the getter returns, in the same order.
    QList<int> codes;
};

// Returns size copies of value; a size of 0 or less gives an empty list.
template <typename T>
QList<T> filled(int size, T value)
{
    QList<T> list;
    for (int i = 0; i < size; ++i)
        list << value;
    return list;
}

// Codes from first to last, both included; empty when first is above last.
QList<int> span(int first, int last)
{
    QList<int> codes;
    for (int code = first; code <= last; ++code)
        codes << code;
    return codes;
}

// Built once, on first use. zero always holds two values, 0 and code 37 for 00, even on the French
// table. There 00 never hits, so its gap grows with every coup: the hand-worked test expects gaps
// {3, 7}.
const QList<range_getter> &range_getters()
{
    static const QList<range_getter> getters{
        {"zero", &statistic_data::get_zero_stat, false, {J::PL00, J::PL37}},
        {"plein", &statistic_data::get_plein_stat, false, span(J::PL01, J::PL36)},
        {"cheval", &statistic_data::get_cheval_stat, false, span(J::CH01, J::CH63)},
        {"tp", &statistic_data::get_tp_stat, false, span(J::TP01, J::TP16)},
        {"ts", &statistic_data::get_ts_stat, false, span(J::TS01, J::TS11)},
        {"simple chance", &statistic_data::get_simple_chance_stat, false, span(J::EC01, J::EC06)},
        {"carre", &statistic_data::get_carre_stat, false, span(J::CA01, J::CA23)},
        {"column dozen", &statistic_data::get_column_dozen_stat, false, span(J::KL01, J::DZ03)},
        {"final", &statistic_data::get_final_stat, true, span(J::FI00, J::FI09)},
        {"series", &statistic_data::get_series_stat, true, span(J::GS, J::ZS)},
        {"en", &statistic_data::get_en_stat, true, span(J::EN00, J::EN37)},
        {"zn", &statistic_data::get_zn_stat, true, span(J::ZN00, J::ZN37)},
        {"dn", &statistic_data::get_dn_stat, true, span(J::DN00, J::DN37)},
    };
    return getters;
}

// The categories that keep run counts: the six simple chances, then the column and dozen codes.
const QList<int> &series_codes()
{
    static const QList<int> codes = span(J::EC01, J::EC06) + span(J::KL01, J::DZ03);
    return codes;
}

// Widens every value to qlonglong, so getters that return int lists share one snapshot type.
template <typename T>
QList<qlonglong> wide(const QList<T> &values)
{
    QList<qlonglong> result;
    for (const T &value : values)
        result << qlonglong(value);
    return result;
}

// Eight values, in the order the player_records rows and recount::expected write them.
QList<qlonglong> flat(const player_statistic_info &info)
{
    return {info.coups, info.start_credit, info.last_stake, info.last_return, info.last_credit, info.won_coups,
            info.lost_coups, info.tronc};
}

// Three values per entry: the number (00 written as 37), its hits and its minus_gap.
QList<qlonglong> flat(const QList<cold_hot_entry> &entries)
{
    QList<qlonglong> values;
    for (const cold_hot_entry &e : entries)
        values << (e.number == QLatin1String("00") ? 37 : e.number.toInt()) << e.hits << e.minus_gap;
    return values;
}

// Reads every getter once into named lists. Figures are kept by their counts only, and cold and
// hot by four entries each. Two snapshots are equal when every count is equal, whatever types the
// getters return.
snapshot take_snapshot(const statistic_data &store)
{
    snapshot s;
    s[QStringLiteral("coups")] = {store.get_coup_count()};
    s[QStringLiteral("history coups")] = {store.get_history_coup_count()};
    for (const range_getter &g : range_getters())
        for (int mode : {0, 1, 7})
            s[QStringLiteral("%1/%2").arg(QLatin1String(g.name)).arg(mode)] = wide((store.*g.get)(mode));
    for (int n = 0; n < statistic_data::numbers; ++n)
        s[QStringLiteral("follow/%1").arg(n)] = wide(store.get_follow_numbers(n));
    for (const int code : series_codes())
        s[QStringLiteral("series/%1").arg(code)] = wide(store.get_chance_series(code));
    // The five outcome lists, in the order recount writes them: low or high, even or odd, colour,
    // dozen, column.
    for (int list = 0; list < 5; ++list)
        s[QStringLiteral("colours/%1").arg(list)] = wide(store.get_colour_list(list));
    // Three figure pairs, matched to the first three outcome lists of recount.
    for (int pair = 0; pair < 3; ++pair) {
        QList<qlonglong> counts;
        for (const pattern_figure &figure : store.get_figure_lists(pair))
            counts << figure.count;
        s[QStringLiteral("figures/%1").arg(pair)] = counts;
    }
    QList<qlonglong> widths;
    for (const throw_width_record &r : store.get_throwwidth_list())
        widths << r.number << r.back_distance << r.forward_distance;
    s[QStringLiteral("widths")] = widths;
    for (int p = 0; p < general_player::player_count; ++p) {
        const auto player = player_names(p);
        s[QStringLiteral("player/%1").arg(p)] = flat(store.get_player_statistic(player));
        s[QStringLiteral("stakes/%1").arg(p)] = store.get_player_seeded_list(player);
        s[QStringLiteral("payouts/%1").arg(p)] = store.get_player_score_list(player);
        s[QStringLiteral("credits/%1").arg(p)] = store.get_player_credit_list(player);
    }
    const cold_hot_lists cold_hot = store.get_cold_hot_numbers(4);
    s[QStringLiteral("cold")] = flat(cold_hot.cold);
    s[QStringLiteral("hot")] = flat(cold_hot.hot);
    return s;
}

// At most 60 values, then " ...", so a warning about a long list stays readable.
QString show(const QList<qlonglong> &values)
{
    QStringList texts;
    for (const qlonglong v : values.mid(0, 60))
        texts << QString::number(v);
    return texts.join(QLatin1Char(' ')) + (values.size() > 60 ? QStringLiteral(" ...") : QString());
}

// Walks the expected keys, warns about the first list that differs, then requires the same key
// set. A key that only the actual map has fails with no warning. A key missing from the actual map
// reads as an empty list.
bool same_snapshots(const snapshot &actual, const snapshot &expected)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (actual.value(it.key()) != it.value()) {
            qWarning("%s: %s, expected %s", qPrintable(it.key()), qPrintable(show(actual.value(it.key()))),
                     qPrintable(show(it.value())));
            return false;
        }
    }
    return actual.keys() == expected.keys();
}

// The hit property the number table gives for a number, as the table sends it with a coup.
number_hit_property hit(int number)
{
    return Singleton<number_collection>::instance()->get_hit_property(number);
}

// ---- An independent recount of a permanence --------------------------------

const QList<int> french_wheel{0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8,  23, 10,
                              5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
// Pockets in wheel order, with 37 standing for 00 as elsewhere in the test. Throw widths are
// distances along these lists.
const QList<int> american_wheel{0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34, 15, 3,  24, 36, 13, 1,
                                37, 27, 10, 25, 29, 12, 8,  19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};
// Decides the colour chance: a red number wins EC03, and the rest of 1 to 36 win EC04.
const QList<int> red_numbers{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};

// What player p stakes, is paid and holds in the k-th table coup: payouts
// above, equal to and below the stake, and stakes of 0.
struct player_coup
{
    qlonglong stake;
    qlonglong payout;
    qlonglong credit;
    int tronc;
};

// Deterministic for each coup k and player p. The stake runs through 0 to 12, and (k + p) % 4
// picks a payout of 0, the stake, twice the stake, or one more. So payouts above, equal to and
// below the stake all occur, as do payouts on a stake of 0. For k = 1, p = 2: stake (7 + 6) % 13 =
// 0, payout 1, credit 1000 + 1 * 3 = 1003, tronc 2.
player_coup table_coup(int k, int p)
{
    const qlonglong stake = (k * 7 + p * 3) % 13;
    const qlonglong payouts[] = {0, stake, 2 * stake, stake + 1};
    return {stake, payouts[(k + p) % 4], 1000 + qlonglong(k) * (p + 1), p};
}

// Counts a permanence from the rules of the game and the number table, apart from the store, then
// writes the snapshot the store must match. Arrays are indexed by bet code or by number.
struct recount
{
    int coups = 0;
    int hits[statistic_data::bet_count] = {};
    int gaps[statistic_data::bet_count] = {};
    int ext_hits[statistic_data::ext_bet_count] = {};
    int ext_gaps[statistic_data::ext_bet_count] = {};
    // follow[a][b] counts how often b came directly after a; a hand change between the two does
    // not break the pair.
    int follow[38][38] = {};
    // For each group, one value per coup that is not a zero: the values the store's colour lists
    // hold.
    QList<int> outcomes[5];
    QList<qlonglong> widths;
    QMap<int, QList<int>> run_counts;   // by category code, index 0 included
    QList<qlonglong> stakes[4];
    QList<qlonglong> payouts[4];
    QList<qlonglong> credits[4];
    int won[4] = {};
    int lost[4] = {};
    qlonglong tronc[4] = {};

    // The players of `coups` table coups.
    void count_players(int table_coups)
    {
        // k runs in the same order in which the coup-by-coup feed calls table_coup, so the series
        // line up entry by entry. A coup is won when the payout beats the stake, or equals a stake
        // above 0. It is lost when the payout is below the stake. A stake of 0 paid 0 counts as
        // neither.
        for (int k = 0; k < table_coups; ++k) {
            for (int p = 0; p < 4; ++p) {
                const player_coup c = table_coup(k, p);
                stakes[p] << c.stake;
                payouts[p] << c.payout;
                credits[p] << c.credit;
                won[p] += c.payout > c.stake || (c.payout == c.stake && c.stake > 0);
                lost[p] += c.payout < c.stake;
                tronc[p] += c.tronc;
            }
        }
    }

    // Codes 0..count-1: the won ones hit, every other one waits a coup more.
    static void count_hits(const QList<int> &won, int count, int *hit_counts, int *gap_counts)
    {
        // Codes at or above count are dropped. A won code's gap restarts at 0; every other code's
        // gap grows by one. A number that hits in coup 1 of 7 and never again ends with hits 1 and
        // gap 6, as 5 does in the hand-worked test.
        QVector<bool> is_won(count, false);
        for (const int code : won)
            if (code < count)
                is_won[code] = true;
        for (int code = 0; code < count; ++code) {
            if (is_won.at(code)) {
                ++hit_counts[code];
                gap_counts[code] = 0;
            } else {
                ++gap_counts[code];
            }
        }
    }

    // Walks the entries once, keeping the last number for the follow matrix and for the next throw
    // width; hand changes (99) touch neither.
    void count(const QList<int> &entries, int table_form)
    {
        const QList<int> &wheel = table_form == 0 ? french_wheel : american_wheel;
        const number_control *announcer = Singleton<number_control>::instance();
        int previous = -1;
        int previous_real = -1;
        // Runs: per group the open category and length; a zero closes all.
        const QList<QList<int>> groups{{J::EC01, J::EC06}, {J::EC02, J::EC05}, {J::EC03, J::EC04},
                                       span(J::KL01, J::KL03), span(J::DZ01, J::DZ03)};
        // Each run category starts with 20 zero counters. Index 0 is a length no run has, and
        // expected drops it, leaving the 19 values a fresh store shows.
        for (const QList<int> &group : groups)
            for (const int code : group)
                run_counts[code] = filled<int>(20, 0);
        int open[5] = {-1, -1, -1, -1, -1};
        int length[5] = {};
        // Counts the group's open run under its length, then leaves the group with no open run;
        // nothing happens when no run is open.
        const auto close = [&](int g) {
            if (open[g] < 0)
                return;
            QList<int> &counts = run_counts[open[g]];
            if (counts.size() <= length[g])   // grows to ten beyond the run
                while (counts.size() < length[g] + 10)
                    counts.append(0);
            ++counts[length[g]];
            open[g] = -1;
            length[g] = 0;
        };

        for (const int n : entries) {
            // A hand change records 99 with distances 0 and 0 and counts no coup.
            if (n == 99) {
                widths << 99 << 0 << 0;
                continue;
            }
            // The first number has no distance. After it, back and forward are the pocket counts
            // from the previous number, against and with the wheel order, brought into 0 to size -
            // 1. On the French wheel 5 sits at index 19 and 20 at index 24, so 5 then 20 gives
            // back (19 - 24) mod 37 = 32 and forward 5.
            if (previous_real < 0) {
                widths << n << 0 << 0;
            } else {
                const int size = wheel.size();
                const int p = wheel.indexOf(previous_real);
                const int q = wheel.indexOf(n);
                widths << n << ((p - q) % size + size) % size << ((q - p) % size + size) % size;
            }
            // A hand change does not reset previous_real, so a number after one is measured from
            // the number before it: 15, hand change, 15 gives 0 and 0.
            previous_real = n;

            ++coups;
            // won[1] to won[5] are low or high, even or odd, colour, dozen and column; the run
            // categories below rely on these places.
            QList<int> won{n};
            if (n != 0 && n != 37) {
                won << (n <= 18 ? J::EC01 : J::EC06) << (n % 2 == 0 ? J::EC02 : J::EC05)
                    << (red_numbers.contains(n) ? J::EC03 : J::EC04) << J::DZ01 + (n - 1) / 12
                    << J::KL01 + (n - 1) % 3;
            }
            // The inside bets come from the number table; the outside ones
            // above are counted by the rules of the game.
            const number_hit_property h = hit(n);
            for (const int code : h.tp)
                won << code;
            for (const int code : h.ts)
                won << code;
            for (const int code : h.ca)
                won << code;
            for (const int code : h.ch)
                won << code;
            QList<int> announced;
            // The announced bets come from number_control and are counted in their own tables.
            for (const J::ext_jeton_names bet : announcer->get_ext_jetons_for_number(J::jeton_names(n)))
                announced << bet;
            // Every code below LAST_JN is counted in each coup, so a bet the number does not touch
            // gains a gap.
            count_hits(won, J::LAST_JN, hits, gaps);
            count_hits(announced, statistic_data::ext_bet_count, ext_hits, ext_gaps);
            // follow counts zeros too; only hand changes are skipped.
            if (previous >= 0)
                ++follow[previous][n];
            previous = n;

            // A zero or 00 closes every open run and adds no outcome. Runs still open when the
            // entries end stay uncounted, as the store leaves them.
            if (n == 0 || n == 37) {
                for (int g = 0; g < 5; ++g)
                    close(g);
                continue;
            }
            // The five groups in the order of groups: won[5], the column, comes before won[4], the
            // dozen.
            const int categories[5] = {won.at(1), won.at(2), won.at(3), won.at(5), won.at(4)};
            // A different category closes the group's run, and the new run starts at length 1; the
            // same category lengthens the run.
            for (int g = 0; g < 5; ++g) {
                if (open[g] >= 0 && open[g] != categories[g])
                    close(g);
                open[g] = categories[g];
                ++length[g];
            }
            // The values the store keeps in its five colour lists, one list per group, in the
            // order take_snapshot reads them.
            outcomes[0] << (n <= 18 ? 18 : 10);
            outcomes[1] << (n % 2 == 0 ? 18 : 10);
            outcomes[2] << (red_numbers.contains(n) ? 7 : 2);
            outcomes[3] << QList<int>{18, 10, 13}.at((n - 1) / 12);
            outcomes[4] << QList<int>{18, 10, 13}.at((n - 1) % 3);
        }
    }

    // Figures by sliding windows over an outcome list, in the order of the
    // figure tables (their patterns taken from a fresh store).
    static QList<qlonglong> figures(const QList<int> &codes, int first_code)
    {
        // A window as its length and digits, oldest digit highest.
        const auto key = [](int length, int digits) { return length * 16 + digits; };
        int counts[5 * 16] = {};
        // Windows of 2 to 4 consecutive outcomes slide over the whole list. The list holds no
        // zeros, so a window can span a zero coup. A key of length * 16 + digits is unique because
        // 4 digits stay below 16, and the largest key, 79, fits the 80 counters. With first_code
        // 7, the window 7, 2, 2 reads 011 = 3, and counts under key 3 * 16 + 3 = 51.
        for (int length = 2; length <= 4; ++length) {
            for (int end = length; end <= codes.size(); ++end) {
                int digits = 0;
                for (int i = end - length; i < end; ++i)
                    digits = digits * 2 + (codes.at(i) == first_code ? 0 : 1);
                ++counts[key(length, digits)];
            }
        }
        QList<qlonglong> result;
        // Each figure's pattern, comma-separated digits from a fresh model set, is turned into the
        // same key. This gives the counts in the order of the store's figure tables.
        for (const pattern_figure &figure : pattern_model_set().get_figure_lists()) {
            const QStringList digits = figure.pattern.split(QLatin1Char(','));
            int value = 0;
            for (const QString &digit : digits)
                value = value * 2 + digit.toInt();
            result << counts[key(digits.size(), value)];
        }
        return result;
    }

    snapshot expected(int table_form) const
    {
        snapshot s;
        s[QStringLiteral("coups")] = {coups};
        // The recount expects 0 history coups, whether the store was fed coup by coup or in
        // blocks.
        s[QStringLiteral("history coups")] = {0};
        for (const range_getter &g : range_getters()) {
            for (int mode : {0, 1, 7}) {
                QList<qlonglong> values;
                for (const int code : g.codes)
                    values << (g.announced ? (mode == 0 ? ext_hits : ext_gaps)[code]
                                           : (mode == 0 ? hits : gaps)[code]);
                s[QStringLiteral("%1/%2").arg(QLatin1String(g.name)).arg(mode)] = values;
            }
        }
        // 38 follow rows on either table, 37 included.
        for (int n = 0; n < 38; ++n) {
            QList<qlonglong> row;
            for (int m = 0; m < 38; ++m)
                row << follow[n][m];
            s[QStringLiteral("follow/%1").arg(n)] = row;
        }
        // run_counts loses index 0, because the store's series list starts at length 1.
        for (const int code : series_codes())
            s[QStringLiteral("series/%1").arg(code)] = wide(run_counts.value(code).mid(1));
        for (int list = 0; list < 5; ++list)
            s[QStringLiteral("colours/%1").arg(list)] = wide(outcomes[list]);
        // Figure pairs 0 to 2 come from the first three outcome lists, each split at the first
        // value its group writes.
        s[QStringLiteral("figures/0")] = figures(outcomes[0], 18);
        s[QStringLiteral("figures/1")] = figures(outcomes[1], 18);
        s[QStringLiteral("figures/2")] = figures(outcomes[2], 7);
        s[QStringLiteral("widths")] = widths;
        // The record holds coups as the number of stakes and start credit 0, since none is sent.
        // Then come the last stake, payout and credit (0 when there is none), won, lost and tronc.
        for (int p = 0; p < 4; ++p) {
            const auto last = [](const QList<qlonglong> &list) { return list.isEmpty() ? 0 : list.constLast(); };
            s[QStringLiteral("player/%1").arg(p)] = {stakes[p].size(), 0, last(stakes[p]), last(payouts[p]),
                                                     last(credits[p]), won[p], lost[p], tronc[p]};
            s[QStringLiteral("stakes/%1").arg(p)] = stakes[p];
            s[QStringLiteral("payouts/%1").arg(p)] = payouts[p];
            s[QStringLiteral("credits/%1").arg(p)] = credits[p];
        }
        // More hits, then the smaller gap, then the smaller number.
        QList<int> ranked;
        // Candidates are 0 to 36, plus 37 for 00 on the American table. In an empty store every
        // number ties, so hot is 0, 1, 2, 3, and cold is 36, 35, 34, 33 (00, 36, 35, 34 on the
        // American table). In the hand-worked permanence, 15 (2 hits, gap 0) leads 20 (2 hits, gap
        // 4).
        for (int n = 0; n < (table_form == 0 ? 37 : 38); ++n)
            ranked << n;
        std::sort(ranked.begin(), ranked.end(), [this](int a, int b) {
            return std::make_tuple(-hits[a], gaps[a], a) < std::make_tuple(-hits[b], gaps[b], b);
        });
        QList<qlonglong> hot;
        QList<qlonglong> cold;
        // Hot takes the first four ranked numbers; cold takes the last four read backwards, so the
        // coldest comes first. minus_gap is the gap negated.
        for (int i = 0; i < 4; ++i) {
            const int h = ranked.at(i);
            const int c = ranked.at(ranked.size() - 1 - i);
            hot << h << hits[h] << -gaps[h];
            cold << c << hits[c] << -gaps[c];
        }
        s[QStringLiteral("hot")] = hot;
        s[QStringLiteral("cold")] = cold;
        return s;
    }
};

// A permanence as history gives it: zeros (and 00 on the American table)
// more often than chance would, runs of one number, hand changes about
// every 60 coups and in stretches.
QList<int> permanence(int length, int table_form, unsigned seed)
{
    // The fixed seed gives the same permanence on every run. roll picks the kind of entry: 0 to 1
    // one hand change, 2 three hand changes, 3 to 7 a zero (3 and 4 give 00 on the American
    // table). 8 to 11 repeat the last entry, unless there is none or it is a hand change. Anything
    // else is a uniform number of the table.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(0, table_form == 0 ? 36 : 37);
    std::uniform_int_distribution<int> roll(0, 99);
    QList<int> entries;
    // A triple hand change can overshoot, so the list holds length entries or up to two more.
    while (entries.size() < length) {
        const int r = roll(random);
        if (r < 2)
            entries << 99;
        else if (r < 3)
            entries << 99 << 99 << 99;
        else if (r < 8)
            entries << (table_form == 1 && r < 5 ? 37 : 0);
        else if (r < 12 && !entries.isEmpty() && entries.constLast() != 99)
            entries << entries.constLast();
        else
            entries << number(random);
    }
    return entries;
}

} // namespace

class tst_statistic_data : public QObject
{
    Q_OBJECT

signals:
    // These signals mirror the store's slots one for one; worker connects each signal to its slot.
    void throw_width(int number);
    void coup(number_hit_property hit, bool update_display);
    void stakes(qlonglong p1, qlonglong p2, qlonglong p3, qlonglong p4);
    void payout(general_player::player_names player, qlonglong payout, qlonglong credit);
    void tronc(general_player::player_names player, int value);
    void block(QVector<int> entries, bool ends_load);

private:
    // A store in a worker thread, reached through queued connections only.
    struct worker
    {
        QThread thread;
        // Made without a parent so it can move to the worker's thread; the worker deletes it.
        statistic_data *store = new statistic_data;

        explicit worker(tst_statistic_data *sender)
        {
            store->moveToThread(&thread);
            // start runs in the worker's thread once that thread begins.
            QObject::connect(&thread, &QThread::started, store, &statistic_data::start);
            thread.start();
            // The store lives in another thread, so these automatic connections queue each
            // emission with copies of its arguments; initTestCase registers the argument types.
            QObject::connect(sender, &tst_statistic_data::throw_width, store, &statistic_data::addThrowforThrowwidth);
            QObject::connect(sender, &tst_statistic_data::coup, store, &statistic_data::addtoStat);
            QObject::connect(sender, &tst_statistic_data::stakes, store, &statistic_data::addSeededToPlayerStat);
            QObject::connect(sender, &tst_statistic_data::payout, store, &statistic_data::addScoreToPlayerStat);
            QObject::connect(sender, &tst_statistic_data::tronc, store, &statistic_data::addTroncToPlayerStat);
            QObject::connect(sender, &tst_statistic_data::block, store, &statistic_data::addHistoryBlockToStat);
        }
        // The thread is stopped and joined before the store is deleted, so no queued call can run
        // against a deleted object.
        ~worker()
        {
            thread.quit();
            thread.wait();
            delete store;
        }
        // Returns once the worker has handled everything sent before.
        void drain() const
        {
            // The empty call is queued behind every earlier one and blocks until it has run.
            // Called from the worker's own thread, it would deadlock.
            QMetaObject::invokeMethod(store, [] {}, Qt::BlockingQueuedConnection);
        }
    };

    // Feeds a permanence as history blocks of `size` entries (0: one block).
    void send_blocks(const QList<int> &entries, int size)
    {
        // A size of 0 sends everything in one block, and qMax keeps the step at 1 or more. Only
        // the block that reaches the end is flagged: with 2001 entries and size 1000, blocks start
        // at 0, 1000 and 2000, and only the last is flagged.
        const int step = size > 0 ? size : qMax(1, int(entries.size()));
        for (int start = 0; start < entries.size(); start += step) {
            const QList<int> part = entries.mid(start, step);
            emit block(QVector<int>(part.cbegin(), part.cend()), start + step >= entries.size());
        }
    }

private slots:
    void initTestCase()
    {
        // Queued signals need their argument types registered under the names used in the signal
        // signatures.
        qRegisterMetaType<number_hit_property>("number_hit_property");
        qRegisterMetaType<general_player::player_names>("general_player::player_names");
        qRegisterMetaType<QVector<int>>("QVector<int>");
    }

    void init()
    {
        // Tests change the table form, so both singletons go back to French before each one.
        Singleton<setting>::instance()->set_table_form(0);
        Singleton<number_collection>::instance()->set_table_form(0);
    }

    void hand_worked_permanence_data()
    {
        QTest::addColumn<bool>("as_block");
        QTest::newRow("coup by coup") << false;
        QTest::newRow("one history block") << true;
    }

    // 5, 20, 20, 0, 32, 15, hand change, 15 on the French table, counted by hand.
    void hand_worked_permanence()
    {
        QFETCH(bool, as_block);
        const QList<int> &entries = corvane_test::hand_worked_permanence;
        statistic_data store;
        QSignalSpy ends(&store, &statistic_data::info_if_history_load_is_finish);
        if (as_block)
            store.addHistoryBlockToStat(QVector<int>(entries.cbegin(), entries.cend()), true);
        else
            corvane_test::feed_store(store, entries);
        // Seven coups, because the hand change is not one.
        QCOMPARE(store.get_coup_count(), 7);

        // Numbers 0 to 36. A number never hit has waited all 7 coups. 15 hit in the last coup, so
        // gap 0; 20 last hit in coup 3, gap 4; 5 hit in coup 1, gap 6.
        QList<int> hits = filled(37, 0);
        QList<int> gaps = filled(37, 7);
        for (const auto &e : QList<QList<int>>{{15, 2, 0}, {20, 2, 4}, {32, 1, 2}, {0, 1, 3}, {5, 1, 6}}) {
            hits[e.at(0)] = e.at(1);
            gaps[e.at(0)] = e.at(2);
        }
        // plein covers 1 to 36, so index 0 is dropped.
        QCOMPARE(store.get_plein_stat(0), hits.mid(1));
        QCOMPARE(store.get_plein_stat(1), gaps.mid(1));
        // 0 hit once, in coup 4, gap 3; 00 never hits on the French table, gap 7.
        QCOMPARE(store.get_zero_stat(0), (QList<int>{1, 0}));
        QCOMPARE(store.get_zero_stat(1), (QList<int>{3, 7}));
        // Over the six numbers that are not zero: low and high give 3 each, even 3, red (5, 32) 2,
        // black 4, odd 3. The zero lost every chance. 15 ends the permanence low, black and odd,
        // so those gaps are 0; even, red and high last hit at 32, gap 2.
        QCOMPARE(store.get_simple_chance_stat(0), (QList<int>{3, 3, 2, 4, 3, 3}));
        QCOMPARE(store.get_simple_chance_stat(1), (QList<int>{0, 2, 2, 0, 0, 2}));

        // The hand change does not break the chain: 15 follows 15.
        QList<QPair<int, int>> cells;
        for (int a = 0; a < 38; ++a) {
            const QList<int> row = store.get_follow_numbers(a);
            for (int b = 0; b < 38; ++b) {
                if (row.at(b) != 0) {
                    QCOMPARE(row.at(b), 1);
                    cells << qMakePair(a, b);
                }
            }
        }
        QCOMPARE(cells, (QList<QPair<int, int>>{{0, 32}, {5, 20}, {15, 15}, {20, 0}, {20, 20}, {32, 15}}));

        // The open run of two blacks is not counted.
        QCOMPARE(store.get_chance_series(J::EC03).mid(0, 2), (QList<int>{2, 0}));
        // Red ran twice with length 1 (5, then 32, each ended by a black). Black ran 20, 20,
        // length 2, ended by the zero.
        QCOMPARE(store.get_chance_series(J::EC04).mid(0, 2), (QList<int>{0, 1}));
        // 19 counters, for run lengths 1 to 19.
        QCOMPARE(store.get_chance_series(J::EC03).size(), 19);
        // One value for each of the six coups that are not zeros; the zero adds nothing.
        QCOMPARE(store.get_colour_list(2), (QList<int>{7, 2, 2, 7, 2, 2}));

        // Figures run across the zero.
        QStringList figures;
        for (const pattern_figure &figure : store.get_figure_lists(2))
            if (figure.count)
                figures << figure.name + QLatin1Char('=') + QString::number(figure.count);
        QCOMPARE(figures, (QStringList{"2_2=2", "2_3=1", "2_4=2", "3_3=2", "3_5=1", "3_7=1", "4_5=1", "4_6=1",
                                       "4_12=1"}));

        QList<int> widths;
        for (const throw_width_record &r : store.get_throwwidth_list())
            widths << r.number << r.back_distance << r.forward_distance;
        // Each number is measured from the number before it. 20 after 20 and 15 after the hand
        // change give 0 and 0, and the hand change itself is 99, 0, 0.
        QCOMPARE(widths, (QList<int>{5, 0, 0, 20, 32, 5, 20, 0, 0, 0, 24, 13, 32, 36, 1, 15, 36, 1, 99, 0, 0, 15, 0, 0}));

        const cold_hot_lists cold_hot = store.get_cold_hot_numbers(4);
        // Hot by hits, then by the smaller gap: 15, 20, 32 (gap 2), then 0 (gap 3) ahead of 5 (gap
        // 6). Cold: untouched numbers with gap 7, highest number first.
        QCOMPARE(flat(cold_hot.hot), (QList<qlonglong>{15, 2, 0, 20, 2, -4, 32, 1, -2, 0, 1, -3}));
        QCOMPARE(flat(cold_hot.cold), (QList<qlonglong>{36, 0, -7, 35, 0, -7, 34, 0, -7, 33, 0, -7}));
        QCOMPARE(ends.count(), 1);   // the last coup only
    }

    void a_fresh_store_shows_the_empty_state_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QStringList>("hot");
        QTest::addColumn<QStringList>("cold");
        QTest::newRow("french") << 0 << QStringList{"0", "1", "2", "3"} << QStringList{"36", "35", "34", "33"};
        QTest::newRow("american") << 1 << QStringList{"0", "1", "2", "3"} << QStringList{"00", "36", "35", "34"};
    }

    void a_fresh_store_shows_the_empty_state()
    {
        QFETCH(int, table_form);
        // Only setting's table form changes here; the store's cold list follows it, putting 00
        // first on the American table.
        Singleton<setting>::instance()->set_table_form(table_form);
        statistic_data store;
        const snapshot s = take_snapshot(store);
        QCOMPARE(s.value(QStringLiteral("coups")), QList<qlonglong>{0});
        // Every list has its full length of zeros.
        for (const range_getter &g : range_getters()) {
            for (int mode : {0, 1}) {
                const QList<qlonglong> values = s.value(QStringLiteral("%1/%2").arg(QLatin1String(g.name)).arg(mode));
                QVERIFY2(values == filled<qlonglong>(g.codes.size(), 0), g.name);
            }
        }
        // Some lists have a fixed length even when empty: 38 follow counts, 19 run counters, 28
        // figures. The lists that grow with each coup start empty.
        QCOMPARE(s.value(QStringLiteral("follow/37")), filled<qlonglong>(38, 0));
        QCOMPARE(s.value(QStringLiteral("series/157")), filled<qlonglong>(19, 0));
        QCOMPARE(s.value(QStringLiteral("figures/1")), filled<qlonglong>(28, 0));
        QVERIFY(s.value(QStringLiteral("colours/4")).isEmpty());
        QVERIFY(s.value(QStringLiteral("widths")).isEmpty());
        QCOMPARE(s.value(QStringLiteral("player/3")), filled<qlonglong>(8, 0));

        const cold_hot_lists cold_hot = store.get_cold_hot_numbers(4);
        QStringList hot;
        QStringList cold;
        for (int i = 0; i < 4; ++i) {
            hot << cold_hot.hot.at(i).number;
            cold << cold_hot.cold.at(i).number;
            for (const cold_hot_entry &e : {cold_hot.hot.at(i), cold_hot.cold.at(i)})
                QVERIFY(e.hits == 0 && e.minus_gap == 0);
        }
        QTEST(hot, "hot");
        QTEST(cold, "cold");
    }

    void every_getter_counts_like_a_recount_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("block_size");   // -1 coup by coup, 0 one block
        // Each table form is fed coup by coup, and in blocks of 1, 7, 1000 and all at once; block
        // boundaries must not change any count.
        for (int form : {0, 1}) {
            const char *table = form == 0 ? "french" : "american";
            QTest::addRow("%s, coup by coup", table) << form << -1;
            for (int size : {1, 7, 1000, 0})
                QTest::addRow("%s, blocks of %d", table, size) << form << size;
        }
    }

    // The store in its thread, fed through queued calls (coup by coup as the
    // table sends them, players included, or as history blocks), against a
    // recount of the test's own.
    void every_getter_counts_like_a_recount()
    {
        QFETCH(int, table_form);
        QFETCH(int, block_size);
        Singleton<setting>::instance()->set_table_form(table_form);
        Singleton<number_collection>::instance()->set_table_form(table_form);
        // 2000 or a few more entries, with seed 11 on the French table and 12 on the American.
        const QList<int> entries = permanence(2000, table_form, 11 + table_form);

        worker w(this);
        QSignalSpy ends(w.store, &statistic_data::info_if_history_load_is_finish);
        QSignalSpy counters(w.store, &statistic_data::cup_counter_update);
        recount expected;
        expected.count(entries, table_form);
        if (block_size < 0) {
            // Only the last real number carries the display flag, so the whole load is announced
            // once.
            int last_number = entries.size() - 1;
            while (entries.at(last_number) == 99)
                --last_number;
            int table_coups = 0;
            for (int i = 0; i < entries.size(); ++i) {
                // Every entry, hand changes included, goes to the throw width first; a hand change
                // sends nothing else.
                emit throw_width(entries.at(i));
                if (entries.at(i) == 99)
                    continue;
                // table_coups advances only on numbers, as in count_players, so both give the same
                // player_coup to the same coup.
                player_coup c[4];
                for (int p = 0; p < 4; ++p)
                    c[p] = table_coup(table_coups, p);
                ++table_coups;
                // Order per coup: stakes, the coup, the troncs, then the payouts that close it.
                emit stakes(c[0].stake, c[1].stake, c[2].stake, c[3].stake);
                emit coup(hit(entries.at(i)), i == last_number);
                for (int p = 0; p < 4; ++p)
                    emit tronc(player_names(p), c[p].tronc);
                for (int p = 0; p < 4; ++p)
                    emit payout(player_names(p), c[p].payout, c[p].credit);
            }
            // Players exist only in this feed. History blocks carry none, so in that feed the
            // expected player series stay empty.
            expected.count_players(table_coups);
        } else {
            send_blocks(entries, block_size);
        }
        // Waits until the worker has handled every emission above, then reads the store from this
        // thread.
        w.drain();

        QVERIFY(same_snapshots(take_snapshot(*w.store), expected.expected(table_form)));
        // One announcement of the end, with the whole count.
        QTRY_COMPARE(ends.count(), 1);
        // Exactly one counter update, carrying the recount's full number of coups.
        QCOMPARE(counters.count(), 1);
        QCOMPARE(counters.at(0).at(0).toInt(), expected.coups);
    }

    void signals_follow_the_display_flag_data()
    {
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<bool>("ends_load");
        QTest::addColumn<int>("announced_count");   // -1: nothing announced
        // Hand changes at the end still add throw widths, so done reports 4 entries with 2 coups.
        // A block of hand changes only, or a block that does not end the load, announces nothing.
        QTest::newRow("ends with a number") << QList<int>{5, 99, 7} << true << 2;
        QTest::newRow("ends with hand changes") << QList<int>{5, 7, 99, 99} << true << 2;
        QTest::newRow("only hand changes") << QList<int>{99, 99} << true << -1;
        QTest::newRow("not the last block") << QList<int>{5, 7} << false << -1;
    }

    // The cup counter, the end of the coup and the end of the load go out in
    // this order, after the lock is released: a receiver connected directly
    // reads the store without waiting for it.
    void signals_follow_the_display_flag()
    {
        QFETCH(QList<int>, entries);
        QFETCH(bool, ends_load);
        QFETCH(int, announced_count);
        statistic_data store;
        QStringList seen;
        // The slots run inside the emission, on this thread, and read the store there: the coup
        // count read must already equal the announced count.
        connect(&store, &statistic_data::cup_counter_update, this,
                [&](int coups) { seen << QStringLiteral("counter %1 %2").arg(coups).arg(store.get_coup_count()); });
        connect(&store, &statistic_data::statistic_update_done, this,
                [&] { seen << QStringLiteral("done %1").arg(store.get_throwwidth_list().size()); });
        connect(&store, &statistic_data::info_if_history_load_is_finish, this,
                [&] { seen << QStringLiteral("finished"); });
        store.addHistoryBlockToStat(QVector<int>(entries.cbegin(), entries.cend()), ends_load);
        QStringList expected;
        if (announced_count >= 0)
            expected << QStringLiteral("counter %1 %1").arg(announced_count)
                     << QStringLiteral("done %1").arg(entries.size()) << QStringLiteral("finished");
        QCOMPARE(seen, expected);

        // A table coup with the display flag announces; without it, nothing.
        seen.clear();
        // A table coup without the display flag is counted silently; with the flag, all three
        // signals follow.
        store.addtoStat(hit(9), false);
        QVERIFY(seen.isEmpty());
        store.addtoStat(hit(9), true);
        QCOMPARE(seen.size(), 3);
    }

    void player_records_data()
    {
        // Steps: "S<stake>" stakes every player the same, "P<payout>:<credit>"
        // pays player 1, "T<value>" tronc of player 1, "C<credit>" start credit.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qlonglong>>("record");   // coups, start, stake, return, credit, won, lost, tronc
        QTest::addColumn<int>("answers");               // player_statistic_updated for player 1
        QTest::addColumn<int>("dropped");               // payouts refused with a debug line

        QTest::newRow("payout above the stake") << QStringList{"S10", "P20:1010"}
                                                << QList<qlonglong>{1, 0, 10, 20, 1010, 1, 0, 0} << 1 << 0;
        QTest::newRow("payout equal to the stake") << QStringList{"S10", "P10:1000"}
                                                   << QList<qlonglong>{1, 0, 10, 10, 1000, 1, 0, 0} << 1 << 0;
        QTest::newRow("payout below the stake") << QStringList{"S10", "P0:990"}
                                                << QList<qlonglong>{1, 0, 10, 0, 990, 0, 1, 0} << 1 << 0;
        QTest::newRow("no stake, no payout") << QStringList{"S0", "P0:1000"}
                                             << QList<qlonglong>{1, 0, 0, 0, 1000, 0, 0, 0} << 1 << 0;
        // Regression: the stray payout was stored; from then on the payouts
        // were one ahead and no coup of the player was answered again.
        QTest::newRow("a stray payout, then a normal coup")
            << QStringList{"P50:1050", "S10", "P0:1040"} << QList<qlonglong>{1, 0, 10, 0, 1040, 0, 1, 0} << 1 << 1;
        // With two stakes waiting, the first payout shows as the last return but is neither won,
        // lost nor answered. The following row's second payout closes the coup as lost and answers
        // once.
        QTest::newRow("a payout while two stakes wait") << QStringList{"S10", "S20", "P30:1020"}
                                                        << QList<qlonglong>{2, 0, 20, 30, 0, 0, 0, 0} << 0 << 0;
        QTest::newRow("the second payout closes up")
            << QStringList{"S10", "S20", "P30:1020", "P10:1010"} << QList<qlonglong>{2, 0, 20, 10, 1010, 0, 1, 0} << 1
            << 0;
        // Regression: the credit passed through an int and came back negative.
        QTest::newRow("a credit of 3,000,000,000") << QStringList{"S5", "P0:3000000000"}
                                                   << QList<qlonglong>{1, 0, 5, 0, 3000000000LL, 0, 1, 0} << 1 << 0;
        // Setting the start credit answers once on its own, so there are two answers in all.
        QTest::newRow("start credit") << QStringList{"C5000000000", "S1", "P2:5000000001"}
                                      << QList<qlonglong>{1, 5000000000LL, 1, 2, 5000000001LL, 1, 0, 0} << 2 << 0;
        // 2,000,000,000 twice, then -1, gives 3,999,999,999, beyond the range of int; a tronc
        // alone counts no coup.
        QTest::newRow("tronc in 64 bits") << QStringList{"T2000000000", "T2000000000", "T-1"}
                                          << QList<qlonglong>{0, 0, 0, 0, 0, 0, 0, 3999999999LL} << 0 << 0;
    }

    void player_records()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, answers);
        QFETCH(int, dropped);
        statistic_data store;
        QSignalSpy updated(&store, &statistic_data::player_statistic_updated);
        // Each dropped payout must log its debug line, or QTest fails the test.
        for (int i = 0; i < dropped; ++i)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("payout without a stake")));
        for (const QString &step : steps) {
            // The letter picks the call and the number after it the value; for P, the part after
            // the colon is the credit.
            const QStringList values = step.mid(1).split(QLatin1Char(':'));
            const qlonglong value = values.at(0).toLongLong();
            switch (step.at(0).toLatin1()) {
            case 'S': store.addSeededToPlayerStat(value, value, value, value); break;
            case 'P': store.addScoreToPlayerStat(general_player::SP1, value, values.at(1).toLongLong()); break;
            case 'T': store.addTroncToPlayerStat(general_player::SP1, int(value)); break;
            case 'C': store.addStartCreditToPlayerStat(general_player::SP1, value); break;
            }
        }
        QTEST(flat(store.get_player_statistic(general_player::SP1)), "record");
        // The record counts what the series hold.
        const player_statistic_info info = store.get_player_statistic(general_player::SP1);
        QCOMPARE(info.returns, qint64(store.get_player_score_list(general_player::SP1).size()));
        QCOMPARE(info.credits, qint64(store.get_player_credit_list(general_player::SP1).size()));
        QCOMPARE(updated.count(), answers);
        for (const QList<QVariant> &answer : updated)
            QCOMPARE(answer.at(0).value<player_names>(), general_player::SP1);
        // The other players only have their stakes.
        const player_statistic_info other = store.get_player_statistic(general_player::SP4);
        // Every S step stakes all four players alike, so the fourth player has as many coups as
        // the first has stakes, but no payouts.
        QCOMPARE(other.coups, qint64(store.get_player_seeded_list(general_player::SP1).size()));
        QVERIFY(store.get_player_score_list(general_player::SP4).isEmpty());
    }

    void refuses_what_is_off_the_tables_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("plein 38") << "hit plein" << 38 << "hit record off the tables";
        QTest::newRow("plein -1") << "hit plein" << -1 << "hit record off the tables";
        QTest::newRow("cheval code 165") << "hit cheval" << 165 << "hit record off the tables";
        QTest::newRow("simple chance code -1") << "hit chance" << -1 << "hit record off the tables";
        QTest::newRow("throw 38") << "throw" << 38 << "no such throw";
        QTest::newRow("throw -1") << "throw" << -1 << "no such throw";
        QTest::newRow("history entry 100") << "block" << 100 << "no such history entry";
        QTest::newRow("start credit of no player") << "credit" << int(general_player::NO_PLAYER) << "no such player";
        QTest::newRow("payout of player 8") << "payout" << 7 << "no such player";
        QTest::newRow("tronc of no player") << "tronc" << int(general_player::NO_PLAYER) << "no such player";
    }

    void refuses_what_is_off_the_tables()
    {
        QFETCH(QString, call);
        QFETCH(int, value);
        QFETCH(QString, message);
        statistic_data store;
        // One stake first, so the players' part of the snapshot holds something a bad call could
        // change.
        store.addSeededToPlayerStat(1, 1, 1, 1);
        const snapshot before = take_snapshot(store);
        QSignalSpy updated(&store, &statistic_data::player_statistic_updated);
        QSignalSpy done(&store, &statistic_data::statistic_update_done);
        // The debug line is required; QTest fails the test if it does not appear.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
        number_hit_property h = hit(5);
        // A valid hit of 5 with one field pushed off its table: the plein, a cheval code or a
        // simple-chance code.
        if (call == QLatin1String("hit plein"))
            h.plein = value;
        else if (call == QLatin1String("hit cheval"))
            h.ch[4] = value;
        else if (call == QLatin1String("hit chance"))
            h.ec[1] = value;
        if (call.startsWith(QLatin1String("hit")))
            store.addtoStat(h, true);
        else if (call == QLatin1String("throw"))
            store.addThrowforThrowwidth(value);
        else if (call == QLatin1String("block"))
            store.addHistoryBlockToStat({value}, true);
        else if (call == QLatin1String("credit"))
            store.addStartCreditToPlayerStat(player_names(value), 10);
        else if (call == QLatin1String("payout"))
            store.addScoreToPlayerStat(player_names(value), 10, 10);
        else
            store.addTroncToPlayerStat(player_names(value), 10);
        // The whole call is refused: nothing changes and no update signal goes out.
        QVERIFY(same_snapshots(take_snapshot(store), before));
        QCOMPARE(updated.count() + done.count(), 0);
    }

    // Codes inside the tables but of the wrong group reach no run counter
    // (whose assertion would end the program) and write nothing out of bounds.
    void codes_of_the_wrong_group_stay_in_bounds()
    {
        statistic_data store;
        number_hit_property h = hit(5);
        // A plein code as the column and no code as the dozen. The coup still counts and the
        // low-high list grows, while neither the column nor the dozen list does.
        h.kl = J::PL17;
        h.dz = J::NO_JETON;
        store.addtoStat(h, false);
        QCOMPARE(store.get_coup_count(), 1);
        QVERIFY(store.get_colour_list(3).isEmpty());
        QVERIFY(store.get_colour_list(4).isEmpty());
        QCOMPARE(store.get_colour_list(0), QList<int>{18});
    }

    // The store hands out the figures of a pair again with their counts
    // brought up to date: a list a caller still holds must keep the counts
    // it was handed out with.
    void figures_handed_out_keep_their_counts()
    {
        statistic_data store;
        const auto counted = [](const QList<pattern_figure> &figures) {
            int total = 0;
            for (const pattern_figure &figure : figures)
                total += figure.count;
            return total;
        };
        for (const int n : {1, 2, 3, 4})
            store.addtoStat(hit(n), false);
        // A copy the caller keeps, sharing its data with the store's list.
        const QList<pattern_figure> held = store.get_figure_lists(2);
        const int held_total = counted(held);
        QVERIFY(held_total > 0);
        store.addtoStat(hit(5), false);
        const int grown = counted(store.get_figure_lists(2));
        QVERIFY(grown > held_total);
        QCOMPARE(counted(held), held_total);
        // Read again with no list held: the same counts, updated after a coup.
        QCOMPARE(counted(store.get_figure_lists(2)), grown);
        store.addtoStat(hit(6), false);
        QVERIFY(counted(store.get_figure_lists(2)) > grown);
        QCOMPARE(counted(held), held_total);
    }

    // Regression: a list let go of on another thread was written again in
    // place without that thread's reads ordered before the writes. Every
    // list is handed to a reader thread, which checks the counts it was
    // handed and lets go of it there; the store learns of that only through
    // the list (the test waits on a flag that orders nothing), counts on and
    // hands out the same list again, brought up to date in place.
    void figures_let_go_of_on_another_thread()
    {
        statistic_data store;
        std::mutex lock;
        std::condition_variable changed;
        QList<pattern_figure> handed;
        QList<qlonglong> handed_counts;
        bool full = false;
        bool done = false;
        std::atomic<int> checked{0};
        std::atomic<int> wrong{0};
        std::atomic<int> let_go{0};
        std::thread reader([&] {
            for (;;) {
                QList<pattern_figure> figures;
                QList<qlonglong> expected;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    // Waits for a handed list or for the end. At the end with nothing handed it
                    // returns, so every handed list is checked before the reader exits.
                    changed.wait(hold, [&] { return full || done; });
                    if (!full)
                        return;
                    // The swaps take the list and its expected counts without copying, and leave
                    // the slot empty for the next round.
                    figures.swap(handed);
                    expected.swap(handed_counts);
                    full = false;
                }
                changed.notify_all();
                // Read as they are shared: a write access would copy them.
                QList<qlonglong> counts;
                for (const pattern_figure &figure : qAsConst(figures))
                    counts << figure.count;
                if (counts != expected)
                    ++wrong;
                ++checked;
                // Drops the reader's reference on this thread, which can leave the store as the
                // only holder of its list.
                figures = QList<pattern_figure>();
                let_go.fetch_add(1, std::memory_order_relaxed);
            }
        });

        std::mt19937 random(67);
        QList<int> codes;   // RED 7, BLACK 2, as the store keeps them
        const int rounds = 1000;
        for (int round = 0; round < rounds; ++round) {
            // The next coup waits until the reader has let go of the previous list.
            while (let_go.load(std::memory_order_relaxed) < round)
                std::this_thread::yield();
            // 0 to 36: the French table set by init.
            const int n = int(random() % 37);
            store.addtoStat(hit(n), false);
            // Zeros add no colour, as in the store.
            if (n != 0)
                codes << (red_numbers.contains(n) ? 7 : 2);
            QList<pattern_figure> figures = store.get_figure_lists(2);
            QList<qlonglong> counts;
            for (const pattern_figure &figure : qAsConst(figures))
                counts << figure.count;
            // The counts are also checked here, before the list is handed on.
            if (counts != recount::figures(codes, 7))
                ++wrong;
            {
                std::unique_lock<std::mutex> hold(lock);
                // Only one list is in flight: this waits until the reader has taken the last one.
                changed.wait(hold, [&] { return !full; });
                handed.swap(figures);
                handed_counts = counts;
                full = true;
            }
            changed.notify_all();
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            // done is set under the lock, so the reader's predicate sees it when it wakes.
            done = true;
        }
        changed.notify_all();
        reader.join();
        QCOMPARE(wrong.load(), 0);
        // The reader checked every one of the 1000 handed lists.
        QCOMPARE(checked.load(), rounds);
    }

    void getters_outside_their_range_give_nothing()
    {
        statistic_data store;
        store.addtoStat(hit(5), false);
        for (int number : {-1, 38})
            QVERIFY(store.get_follow_numbers(number).isEmpty());
        for (int list : {-1, 5})
            QVERIFY(store.get_colour_list(list).isEmpty());
        for (int pair : {-1, 3})
            QVERIFY(store.get_figure_lists(pair).isEmpty());
        // Only run categories have series. Plein, ts and carre codes, LAST_JN, NO_JETON and 999
        // give empty lists.
        for (int code : {-1, int(J::PL05), int(J::TS11), int(J::CA01), int(J::LAST_JN), int(J::NO_JETON), 999})
            QVERIFY2(store.get_chance_series(code).isEmpty(), qPrintable(QString::number(code)));
        for (int player : {int(general_player::NO_PLAYER), 7}) {
            const auto p = player_names(player);
            QCOMPARE(flat(store.get_player_statistic(p)), filled<qlonglong>(8, 0));
            QVERIFY(store.get_player_seeded_list(p).isEmpty());
            QVERIFY(store.get_player_score_list(p).isEmpty());
            QVERIFY(store.get_player_credit_list(p).isEmpty());
        }
        // n is clamped to the numbers of the table.
        QVERIFY(store.get_cold_hot_numbers(-3).hot.isEmpty());
        // 100 is cut to the 37 numbers of the French table. 5, the only number hit, leads hot, and
        // since cold is the ranking read backwards, 5 also ends cold.
        const cold_hot_lists all = store.get_cold_hot_numbers(100);
        QCOMPARE(all.hot.size(), 37);
        QCOMPARE(all.hot.first().number, QStringLiteral("5"));
        QCOMPARE(all.cold.last().number, QStringLiteral("5"));
    }

    // The GUI thread reads and resets while the worker counts blocks: every
    // result is whole, and the reset leaves the empty state behind. Round by
    // round: a round is sent, then read and reset until its end is announced.
    void resets_and_reads_while_the_worker_counts()
    {
        const QList<int> entries = permanence(1000, 0, 5);
        // The state of a store that was never fed, for the final comparison.
        const snapshot empty = take_snapshot(statistic_data());
        // Counted on the worker's thread while this one reads it, so not by a
        // signal spy (its list is not made for that); declared before the
        // worker, so it outlives every emission.
        std::atomic<int> ends{0};
        worker w(this);
        // Listening before anything is sent: an end announced before the
        // counter was connected would never be seen, and the loop would never end.
        QObject::connect(w.store, &statistic_data::info_if_history_load_is_finish, w.store,
                         [&ends] { ++ends; }, Qt::DirectConnection);
        // Only a guard against a hang: a round takes milliseconds.
        const QDeadlineTimer hang_guard(corvane_test::wait_limit_ms);
        constexpr int rounds = 3;
        int resets = 0;
        for (int round = 0; round < rounds; ++round) {
            // 1000 or a few more entries, in blocks of 100. Only the last block ends the load, so
            // each round is announced once.
            send_blocks(entries, 100);
            int reads = 0;
            do {
                const QList<int> chances = w.store->get_simple_chance_stat(0);
                // Each coup that is not a zero hits one chance of each pair, so low plus high,
                // even plus odd and red plus black stay equal in any whole state. A read taken in
                // the middle of a coup or of a reset would break that.
                QCOMPARE(chances.at(0) + chances.at(5), chances.at(1) + chances.at(4));
                QCOMPARE(chances.at(0) + chances.at(5), chances.at(2) + chances.at(3));
                const QList<int> columns_dozens = w.store->get_column_dozen_stat(0);
                // Each such coup also hits one column and one dozen, so the first three values and
                // the last three sum alike.
                QCOMPARE(columns_dozens.at(0) + columns_dozens.at(1) + columns_dozens.at(2),
                         columns_dozens.at(3) + columns_dozens.at(4) + columns_dozens.at(5));
                const QList<int> plein = w.store->get_plein_stat(1);
                // 36 plein gaps, whatever the state.
                QCOMPARE(plein.size(), 36);
                // The first read of a round and every tenth one reset.
                if (reads++ % 10 == 0) {
                    w.store->resetStatisticStorage();
                    ++resets;
                }
                // Lets this thread's queued events run while the worker counts.
                QCoreApplication::processEvents();
                QVERIFY2(!hang_guard.hasExpired(), "the worker did not finish its rounds");
            } while (ends.load() <= round);
        }
        w.drain();
        QCOMPARE(ends.load(), rounds);
        // At least the first read of each round reset the store.
        QVERIFY(resets >= rounds);
        // A last reset, with the worker idle, must leave exactly the fresh state.
        w.store->resetStatisticStorage();
        QVERIFY(same_snapshots(take_snapshot(*w.store), empty));
    }
};

CORVANE_TEST_MAIN(tst_statistic_data)
#include "tst_statistic_data.moc"
