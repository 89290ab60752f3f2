/*
 * Counts every coup into the statistics: hits and gaps per bet and per announced bet, a matrix of
 * which number followed which, run counters, colour outcome lists and pattern sets for the simple
 * chances, columns and dozens, throw widths, and per-player stakes, payouts and credits. The game
 * and a history worker write under m_lock. count_coup is the single place where a coup is counted,
 * and clear_all empties everything; both expect the lock to be held. Getters take the same lock
 * through reader_lock, and the history loop yields between entries while a reader waits. Signals
 * are emitted only after the lock is released.
 */
#include "statistics/statistic_data.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>

#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "game/number_control.h"
#include "statistics/frequency_record.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

using J = jetons;

constexpr int zero_pair = 0;        // run counters, outcome lists and pattern sets
constexpr int even_odd_pair = 1;
constexpr int red_black_pair = 2;
constexpr int column_list = 4;      // run counter 3 counts the columns ...
constexpr int dozen_list = 3;       // ... and run counter 4 the dozens
constexpr int column_series = 3;
constexpr int dozen_series = 4;

// The toolkit's colour values that name the outcomes.
constexpr int first_code = Qt::darkYellow;   // 18: 1-18, EVEN, first dozen and column
constexpr int second_code = Qt::cyan;        // 10: 19-36, ODD, second dozen and column
constexpr int third_code = Qt::darkRed;      // 13: third dozen and column
constexpr int red_code = Qt::red;            // 7
constexpr int black_code = Qt::black;        // 2

// The run counter (and for the simple chances the outcome list and pattern
// set) of a simple chance, column or dozen; -1 for any other code.
int series_of(int code)
{
    // Both codes of a pair share one counter: EC02 and EC05 both give even_odd_pair.
    switch (code) {
    case J::EC01:
    case J::EC06:
        return zero_pair;
    case J::EC02:
    case J::EC05:
        return even_odd_pair;
    case J::EC03:
    case J::EC04:
        return red_black_pair;
    case J::KL01:
    case J::KL02:
    case J::KL03:
        return column_series;
    case J::DZ01:
    case J::DZ02:
    case J::DZ03:
        return dozen_series;
    default:
        return -1;
    }
}

bool is_bet_code(int code)
{
    return code >= 0 && code < statistic_data::bet_count;
}

// Every field indexes a table of the store: a record off the tables would
// write out of bounds.
bool is_countable(const number_hit_property &hit)
{
    // A plein outside 0..numbers-1 is refused before any group is checked; the group sizes here
    // match those that count_coup walks.
    if (hit.plein < 0 || hit.plein >= statistic_data::numbers)
        return false;
    const auto all = [](const int *codes, int count) {
        return std::all_of(codes, codes + count, is_bet_code);
    };
    return all(hit.ec, 3) && is_bet_code(hit.dz) && is_bet_code(hit.kl) && all(hit.tp, 5) && all(hit.ts, 2)
           && all(hit.ca, 4) && all(hit.ch, 5);
}

bool is_player(general_player::player_names player)
{
    if (general_player::is_player(player))
        return true;
    qDebug() << "statistics: no such player:" << int(player);
    return false;
}

void cpu_relax()
{
#if defined(__x86_64__) || defined(__i386__)
    // Only a hint to the processor inside the spin; on other architectures the loop spins without
    // it.
    _mm_pause();
#endif
}

} // namespace

// The lock as a reader (a getter or the reset from the GUI thread) takes it.
// A plain mutex tends to go back to the thread that has just released it
// while a sleeping waiter wakes up: the worker counting a long history block
// would keep a getter waiting for the whole block. So a reader announces
// itself, the worker steps aside between entries while one waits, and the
// reader spins a little before it sleeps.
class statistic_data::reader_lock
{
public:
    explicit reader_lock(const statistic_data *store)
        : m_store(store)
    {
        constexpr int spins = 1000;
        // Announced before trying, so the worker's step_aside_for_readers sees it and yields. The
        // counter only steers that yielding; the data itself stays guarded by m_lock.
        m_store->m_waiting_readers.fetch_add(1, std::memory_order_relaxed);
        bool locked = false;
        // Up to 1000 tryLock attempts, each followed by a pause, catch the gaps the worker leaves
        // between history entries without the reader going to sleep.
        for (int i = 0; i < spins && !locked; ++i) {
            locked = m_store->m_lock.tryLock();
            if (!locked)
                cpu_relax();
        }
        // After the spins fail, the reader blocks like any other locker.
        if (!locked)
            m_store->m_lock.lock();
        // Withdrawn only once the lock is held, so the worker keeps yielding until the reader is
        // actually in.
        m_store->m_waiting_readers.fetch_sub(1, std::memory_order_relaxed);
    }
    ~reader_lock() { m_store->m_lock.unlock(); }
    // Not copyable, so each lock taken is unlocked exactly once by the destructor.
    reader_lock(const reader_lock &) = delete;
    reader_lock &operator=(const reader_lock &) = delete;

private:
    const statistic_data *m_store;
};

statistic_data::statistic_data(QObject *parent)
    : QObject(parent)
    , m_number_control(Singleton<number_control>::instance())
    , m_settings(Singleton<setting>::instance())
    , m_throw_widths(this)
    , m_collection(Singleton<number_collection>::instance())
{
    // Each run counter knows its codes, so counts_of can later answer for one code of its group.
    m_series[zero_pair].set_categories({J::EC01, J::EC06});
    m_series[even_odd_pair].set_categories({J::EC02, J::EC05});
    m_series[red_black_pair].set_categories({J::EC03, J::EC04});
    m_series[column_series].set_categories({J::KL01, J::KL02, J::KL03});
    m_series[dozen_series].set_categories({J::DZ01, J::DZ02, J::DZ03});

    // The hit record of each number is cached, so the history loop counts entries without asking
    // the collection each time.
    for (int number = 0; number < numbers; ++number)
        m_hit_records[number] = m_collection->get_hit_property(number);

    // clear_all expects the lock to be held, here as in start() and the reset.
    QMutexLocker lock(&m_lock);
    clear_all();
}

statistic_data::~statistic_data() = default;

void statistic_data::start()
{
    QMutexLocker lock(&m_lock);
    clear_all();
}

void statistic_data::resetStatisticStorage()
{
    // The reset comes from the GUI thread while the worker may be counting, so it takes the lock
    // as a reader and is let in between entries.
    reader_lock lock(this);
    clear_all();
}

void statistic_data::clear_all()
{
    m_coup_count = 0;
    m_history_coup_count = 0;
    m_bet_hits.fill(0);
    m_bet_gaps.fill(0);
    m_ext_hits.fill(0);
    m_ext_gaps.fill(0);
    // NO_JETON makes the first coup after a clear record no follower pair.
    m_previous_number = J::NO_JETON;
    // The follow matrix is filled as one flat block of numbers * numbers ints.
    std::fill(&m_follow[0][0], &m_follow[0][0] + numbers * numbers, 0);
    for (player_record &player : m_players) {
        player.start_credit = 0;
        player.stakes.clear();
        player.payouts.clear();
        player.credits.clear();
        player.won_coups = player.lost_coups = 0;
        player.tronc = 0;
    }
    for (auto &series : m_series)
        series.reset();
    for (chunked_list<quint8> &outcomes : m_outcomes)
        outcomes.clear();
    for (pattern_model_set &patterns : m_patterns)
        patterns.reset();
    m_throw_widths.clear();
}

void statistic_data::addtoStat(number_hit_property hit, bool update_display)
{
    int coups = 0;
    {
        QMutexLocker lock(&m_lock);
        // A refused record changes nothing and emits nothing.
        if (!is_countable(hit)) {
            qDebug() << "statistics: hit record off the tables refused, plein" << hit.plein;
            return;
        }
        count_coup(hit);
        // Copied under the lock, so the count emitted is the one after this coup, even if another
        // coup is counted before the signal goes out.
        coups = m_coup_count;
    }
    if (update_display) {
        emit cup_counter_update(coups);
        emit statistic_update_done();
        emit info_if_history_load_is_finish();
    }
}

void statistic_data::count_coup(const number_hit_property &hit)
{
    ++m_coup_count;

    // Parallel arrays: groups[g] points at sizes[g] bet codes of this hit.
    const int *groups[] = {&hit.plein, hit.ec, &hit.dz, &hit.kl, hit.tp, hit.ts, hit.ca, hit.ch};
    const int sizes[] = {1, 3, 1, 1, 5, 2, 4, 5};
    for (int g = 0; g < 8; ++g)
        for (int i = 0; i < sizes[g]; ++i)
            ++m_bet_hits[groups[g][i]];
    // Every gap grows first and the bets hit are then set back to 0. A bet hit now ends at gap 0,
    // and one unhit for three coups reads 3; in the other order, every hit bet would be left at 1.
    for (int code = 0; code < counted_bets; ++code)
        ++m_bet_gaps[code];
    for (int g = 0; g < 8; ++g)
        for (int i = 0; i < sizes[g]; ++i)
            m_bet_gaps[groups[g][i]] = 0;

    for (int code = 0; code < ext_bet_count; ++code)
        ++m_ext_gaps[code];
    // The announced bets follow the same step: all gaps grow, and those the number belongs to gain
    // a hit and go back to 0.
    for (const quint8 bet : announced_bets(hit.plein)) {
        ++m_ext_hits[bet];
        m_ext_gaps[bet] = 0;
    }

    // Row = the previous number, column = this one.
    if (m_previous_number != J::NO_JETON)
        ++m_follow[m_previous_number][hit.plein];
    m_previous_number = static_cast<J::jeton_names>(hit.plein);

    for (const int code : hit.ec) {
        const int pair = series_of(code);
        if (pair < 0 || pair > red_black_pair)
            continue;   // the empty slots of a zero
        // Within each pair, the codes up to EC03 take the pair's first colour and the others its
        // second; red-black uses red_code and black_code, the other pairs first_code and
        // second_code.
        const bool first = code <= J::EC03;   // 1-18, EVEN, RED
        const int colour = pair == red_black_pair ? (first ? red_code : black_code)
                                                  : (first ? first_code : second_code);
        // One outcome feeds the run counter, the colour list and the pattern set of its pair
        // alike.
        m_series[pair].add(static_cast<J::jeton_names>(code));
        m_outcomes[pair].append(quint8(colour));
        m_patterns[pair].feed(static_cast<Qt::GlobalColor>(colour));
    }

    // A zero or double zero ends every open run and is not counted into the column and dozen
    // lists.
    if (hit.plein == 0 || hit.plein == numberStorage::double_zero) {
        for (auto &series : m_series)
            series.close_run();
        return;
    }
    // Indexed by the position of the column or dozen within its group: KL01 or DZ01 gives
    // first_code.
    static const quint8 third_codes[] = {quint8(first_code), quint8(second_code), quint8(third_code)};
    // Only codes of their own group reach the run counters.
    if (hit.kl >= J::KL01 && hit.kl <= J::KL03) {
        m_series[column_series].add(static_cast<J::jeton_names>(hit.kl));
        m_outcomes[column_list].append(third_codes[hit.kl - J::KL01]);
    }
    if (hit.dz >= J::DZ01 && hit.dz <= J::DZ03) {
        m_series[dozen_series].add(static_cast<J::jeton_names>(hit.dz));
        m_outcomes[dozen_list].append(third_codes[hit.dz - J::DZ01]);
    }
}

const QVector<quint8> &statistic_data::announced_bets(int plein)
{
    // Any table form other than 0 shares the second cache.
    const int form = m_collection->get_table_form() == 0 ? 0 : 1;
    QVector<quint8> &bets = m_announced[form][plein];
    // The announced bets of a number are asked for once per table form and kept.
    if (m_announced_known[form][plein])
        return bets;
    bets.clear();
    // Bets outside the extended table are left out, so count_coup never indexes past m_ext_hits.
    for (const J::ext_jeton_names bet : m_number_control->get_ext_jetons_for_number(J::jeton_names(plein)))
        if (bet >= 0 && bet < ext_bet_count)
            bets.append(quint8(bet));
    // Kept only when the table form stayed the same while asking.
    m_announced_known[form][plein] = m_collection->get_table_form() == form;
    return bets;
}

void statistic_data::addThrowforThrowwidth(int throw_number)
{
    // Checked before locking, so a bad throw never holds up a reader.
    if (!numberStorage::is_coup_number(throw_number)) {
        qDebug() << "statistics: no such throw:" << throw_number;
        return;
    }
    QMutexLocker lock(&m_lock);
    m_throw_widths.add_number(throw_number);
}

void statistic_data::addHistoryBlockToStat(QVector<int> entries, bool ends_load)
{
    int display_entry = -1;
    // The last entry in 0..numbers-1, looked for only when the block ends the load; the signals
    // below go out only when there is one.
    if (ends_load) {
        for (int i = entries.size() - 1; i >= 0 && display_entry < 0; --i)
            if (entries.at(i) >= 0 && entries.at(i) < numbers)
                display_entry = i;
    }
    int coups = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const int entry = entries.at(i);
        if (!numberStorage::is_coup_number(entry)) {
            qDebug() << "statistics: no such history entry:" << entry;
            continue;
        }
        {
            // Locked per entry, not per block, so a reader can get in between two entries.
            QMutexLocker lock(&m_lock);
            m_throw_widths.add_number(entry);
            // A hand change is counted only in the throw widths.
            if (entry != numberStorage::hand_change)
                count_coup(m_hit_records[entry]);
            coups = m_coup_count;
        }
        // Called after the lock is released, so a waiting reader can take it now.
        step_aside_for_readers();
    }
    if (display_entry >= 0) {
        emit cup_counter_update(coups);
        emit statistic_update_done();
        emit info_if_history_load_is_finish();
    }
}

void statistic_data::step_aside_for_readers() const
{
    // Yields for as long as any reader has announced itself.
    while (m_waiting_readers.load(std::memory_order_relaxed) > 0)
        QThread::yieldCurrentThread();
}

void statistic_data::addStartCreditToPlayerStat(general_player::player_names s_player, qlonglong PlayerCredit)
{
    if (!is_player(s_player))
        return;
    {
        QMutexLocker lock(&m_lock);
        m_players[s_player].start_credit = PlayerCredit;
    }
    // Emitted outside the lock, so a slot that reads the statistics does not wait on it.
    emit player_statistic_updated(s_player);
}

void statistic_data::addSeededToPlayerStat(qlonglong seeded_P1, qlonglong seeded_P2, qlonglong seeded_P3,
                                           qlonglong seeded_P4)
{
    QMutexLocker lock(&m_lock);
    // One stake per player and coup, in player order; the array holds four, one for each player.
    const qlonglong stakes[] = {seeded_P1, seeded_P2, seeded_P3, seeded_P4};
    for (int p = 0; p < general_player::player_count; ++p)
        m_players[p].stakes.append(stakes[p]);
}

void statistic_data::store_history_coup_count(int value)
{
    QMutexLocker lock(&m_lock);
    m_history_coup_count = value;
}

// A payout for which no stake is waiting (a reset emptied the lists while the
// win animation still ran) is dropped: stored, it would leave the payouts one
// ahead of the stakes for good, and no later coup of the player would be
// answered.
void statistic_data::addScoreToPlayerStat(general_player::player_names s_player, qlonglong PlayerScore,
                                          qlonglong PlayerCredit)
{
    if (!is_player(s_player))
        return;
    {
        QMutexLocker lock(&m_lock);
        player_record &player = m_players[s_player];
        if (player.payouts.size() >= player.stakes.size()) {
            qDebug() << "statistics: payout without a stake dropped, player" << int(s_player);
            return;
        }
        player.payouts.append(PlayerScore);
        // A payout completes a coup only once the payouts match the stakes in number: with 3
        // stakes, the third payout completes the third coup.
        if (player.payouts.size() != player.stakes.size())
            return;
        const qint64 stake = player.stakes.last();
        // Won when the payout exceeds the stake or equals a stake above 0. A stake of 10 paid 10
        // counts as won, while 0 paid 0 (nothing bet) counts as neither.
        if (PlayerScore > stake || (PlayerScore == stake && stake > 0))
            ++player.won_coups;
        else if (PlayerScore < stake)
            ++player.lost_coups;
        // Appended only for completed coups, so there is one credit for each completed coup.
        player.credits.append(PlayerCredit);
    }
    emit player_statistic_updated(s_player);
}

void statistic_data::addTroncToPlayerStat(general_player::player_names s_player, int tronc_value)
{
    if (!is_player(s_player))
        return;
    QMutexLocker lock(&m_lock);
    // The tronc adds up over the game and is reset only by clear_all.
    m_players[s_player].tronc += tronc_value;
}

// ---- Getters ----------------------------------------------------------------

int statistic_data::get_coup_count() const
{
    reader_lock lock(this);
    return m_coup_count;
}

int statistic_data::get_history_coup_count() const
{
    reader_lock lock(this);
    return m_history_coup_count;
}

QList<int> statistic_data::hits_or_gaps(const int *hits, const int *gaps, int first, int count, int mode) const
{
    // Mode 0 reads hits and any other mode reads gaps. first and count must stay inside the array,
    // since nothing here checks them.
    const int *source = (mode == 0 ? hits : gaps) + first;
    QList<int> result;
    result.reserve(count);
    // Taken after the reserve, so the allocation does not hold up the worker.
    reader_lock lock(this);
    for (int i = 0; i < count; ++i)
        result.append(source[i]);
    return result;
}

QList<int> statistic_data::bet_stat(int first, int count, int mode) const
{
    return hits_or_gaps(m_bet_hits.data(), m_bet_gaps.data(), first, count, mode);
}

QList<int> statistic_data::ext_stat(int first, int count, int mode) const
{
    return hits_or_gaps(m_ext_hits.data(), m_ext_gaps.data(), first, count, mode);
}

QList<int> statistic_data::get_zero_stat(int mode) const
{
    const std::array<int, bet_count> &source = mode == 0 ? m_bet_hits : m_bet_gaps;
    reader_lock lock(this);
    // Zero and double zero, in this order.
    return {source[J::PL00], source[J::PL37]};
}

QList<int> statistic_data::get_plein_stat(int mode) const
{
    // Numbers 1 to 36, from PL01 on.
    return bet_stat(J::PL01, 36, mode);
}

QList<int> statistic_data::get_cheval_stat(int mode) const
{
    return bet_stat(J::CH01, J::CH63 - J::CH01 + 1, mode);
}

QList<int> statistic_data::get_tp_stat(int mode) const
{
    return bet_stat(J::TP01, J::TP16 - J::TP01 + 1, mode);
}

QList<int> statistic_data::get_ts_stat(int mode) const
{
    return bet_stat(J::TS01, J::TS11 - J::TS01 + 1, mode);
}

QList<int> statistic_data::get_simple_chance_stat(int mode) const
{
    return bet_stat(J::EC01, 6, mode);
}

QList<int> statistic_data::get_carre_stat(int mode) const
{
    return bet_stat(J::CA01, J::CA23 - J::CA01 + 1, mode);
}

QList<int> statistic_data::get_column_dozen_stat(int mode) const
{
    return bet_stat(J::KL01, 6, mode);
}

QList<int> statistic_data::get_final_stat(int mode) const
{
    return ext_stat(J::FI00, 10, mode);
}

QList<int> statistic_data::get_series_stat(int mode) const
{
    return ext_stat(J::GS, 5, mode);
}

QList<int> statistic_data::get_en_stat(int mode) const
{
    return ext_stat(J::EN00, numbers, mode);
}

QList<int> statistic_data::get_zn_stat(int mode) const
{
    return ext_stat(J::ZN00, numbers, mode);
}

QList<int> statistic_data::get_dn_stat(int mode) const
{
    return ext_stat(J::DN00, numbers, mode);
}

QList<int> statistic_data::get_follow_numbers(int number) const
{
    // Element i counts how often number i came right after `number`. An out-of-range number gives
    // an empty list.
    QList<int> followers;
    if (number < 0 || number >= numbers)
        return followers;
    followers.reserve(numbers);
    reader_lock lock(this);
    for (const int count : m_follow[number])
        followers.append(count);
    return followers;
}

QList<int> statistic_data::get_chance_series(int code) const
{
    const int series = series_of(code);
    // A code outside the chance, column and dozen groups gives an empty list.
    if (series < 0)
        return QList<int>();
    QList<int> counts;
    {
        reader_lock lock(this);
        counts = m_series[series].counts_of(static_cast<J::jeton_names>(code));
    }
    counts.removeFirst();   // no run has length 0
    return counts;
}

QList<int> statistic_data::get_colour_list(int list) const
{
    QList<int> codes;
    // Lists 0 to 4, indexed by the list constants at the top of this file.
    if (list < 0 || list >= 5)
        return codes;
    reader_lock lock(this);
    const chunked_list<quint8> &outcomes = m_outcomes[list];
    codes.reserve(outcomes.size());
    outcomes.for_each([&codes](quint8 code) { codes.append(code); });
    return codes;
}

QList<pattern_figure> statistic_data::get_figure_lists(int pair) const
{
    if (pair < 0 || pair >= 3)
        return QList<pattern_figure>();
    pattern_model_set::figure_counts counts;
    {
        reader_lock lock(this);
        counts = m_patterns[pair].get_counts();
        // Nobody holds the list handed out last: its counts are brought up
        // to date in place and it is handed out again, one step.
        QList<pattern_figure> &kept = m_figures[pair];
        // isDetached means that only this member holds the list, so writing into it changes no
        // copy handed out earlier.
        if (!kept.isEmpty() && kept.isDetached()) {
            // The last holder may have let go of it on another thread, and
            // the list tells that with a relaxed load: that holder's reads
            // come before the counts are written again.
            std::atomic_thread_fence(std::memory_order_acquire);
            for (int i = 0; i < kept.size() && i < pattern_model_set::figure_count; ++i)
                kept[i].count = counts[i];
            return kept;
        }
    }
    // The figures are built outside the lock, which the worker needs.
    const QList<pattern_figure> figures = pattern_model_set::figures_with_counts(counts);
    reader_lock lock(this);
    m_figures[pair] = figures;
    return figures;
}

QList<throw_width_record> statistic_data::get_throwwidth_list() const
{
    reader_lock lock(this);
    return m_throw_widths.get_records();
}

player_statistic_info statistic_data::get_player_statistic(general_player::player_names player) const
{
    player_statistic_info info;
    if (!general_player::is_player(player))
        return info;
    reader_lock lock(this);
    const player_record &record = m_players[player];
    info.coups = record.stakes.size();
    info.returns = record.payouts.size();
    info.credits = record.credits.size();
    info.start_credit = record.start_credit;
    info.last_stake = record.stakes.isEmpty() ? 0 : record.stakes.last();
    info.last_return = record.payouts.isEmpty() ? 0 : record.payouts.last();
    info.last_credit = record.credits.isEmpty() ? 0 : record.credits.last();
    if (!record.credits.isEmpty()) {
        const int count = record.credits.size();
        // The credit before the last one, or the start credit when there is only one: start 1000
        // and credits {1200} give a balance of 200.
        const qint64 before = count > 1 ? record.credits.at(count - 2) : record.start_credit;
        // On overflow the balance is clamped toward the side the difference lies on: a negative
        // `before` gives the maximum, any other the minimum.
        if (__builtin_sub_overflow(info.last_credit, before, &info.last_balance))
            info.last_balance = before < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    info.won_coups = record.won_coups;
    info.lost_coups = record.lost_coups;
    info.tronc = record.tronc;
    return info;
}

QList<qlonglong> statistic_data::player_list(general_player::player_names player,
                                             chunked_list<qint64> player_record::*list) const
{
    QList<qlonglong> result;
    if (!general_player::is_player(player))
        return result;
    reader_lock lock(this);
    // The member pointer picks stakes, payouts or credits of the player.
    const chunked_list<qint64> &values = m_players[player].*list;
    result.reserve(values.size());
    values.for_each([&result](qint64 value) { result.append(value); });
    return result;
}

QList<qlonglong> statistic_data::get_player_seeded_list(general_player::player_names player) const
{
    return player_list(player, &player_record::stakes);
}

QList<qlonglong> statistic_data::get_player_score_list(general_player::player_names player) const
{
    return player_list(player, &player_record::payouts);
}

QList<qlonglong> statistic_data::get_player_credit_list(general_player::player_names player) const
{
    return player_list(player, &player_record::credits);
}

statistic_data::series_view statistic_data::get_player_view(general_player::player_names player,
                                                            player_series series) const
{
    if (!general_player::is_player(player))
        return series_view();
    // The view keeps the chunks it holds, so the caller may read it after the lock is released.
    reader_lock lock(this);
    const player_record &record = m_players[player];
    switch (series) {
    case player_series::stakes:
        return record.stakes.snapshot();
    case player_series::payouts:
        return record.payouts.snapshot();
    case player_series::credits:
        break;
    }
    return record.credits.snapshot();
}

cold_hot_lists statistic_data::get_cold_hot_numbers(int n) const
{
    // Ranked like every other list of bets, with the number as the index.
    frequency_record entries[numbers];
    int count = 0;
    {
        reader_lock lock(this);
        // With table form 0, the last number, numbers-1, is left out of the ranking.
        count = m_settings->get_table_form() == 0 ? numbers - 1 : numbers;
        for (int number = 0; number < count; ++number)
            entries[number] = {number, m_bet_hits[number], m_bet_gaps[number]};
    }
    frequency_record::rank(entries, entries + count);
    // The texts are made once: this getter runs after every coup.
    static const QStringList texts = [] {
        QStringList list;
        for (int number = 0; number < numbers; ++number)
            list << (number == numberStorage::double_zero ? QStringLiteral("00") : QString::number(number));
        return list;
    }();
    // The gap is handed out negated.
    const auto entry = [](const frequency_record &r) { return cold_hot_entry{r.hits, texts.at(r.index), -r.gap}; };
    // Clamped to the numbers ranked. With 37 numbers and n = 5, hot holds the top five and cold
    // the bottom five, lowest first; an n above half the count makes the two lists overlap.
    n = qBound(0, n, count);
    cold_hot_lists lists;
    lists.hot.reserve(n);
    lists.cold.reserve(n);
    for (int i = 0; i < n; ++i) {
        lists.hot.append(entry(entries[i]));
        lists.cold.append(entry(entries[count - 1 - i]));
    }
    return lists;
}
