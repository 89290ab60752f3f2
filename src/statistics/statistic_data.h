#ifndef STATISTIC_DATA_H
#define STATISTIC_DATA_H

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <atomic>

#include "charts/pattern_model.h"
#include "data_handling/number_collection.h"
#include "data_handling/serie.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "statistics/chunked_list.h"
#include "statistics/throwwidth_storage.h"

class number_control;
class setting;

// One player's result record. The last_ fields are 0 while the player has
// no coup. The tronc is summed in 64 bits: a long run with large chips
// passes the range of an int.
struct player_statistic_info
{
    qint64 coups = 0;          // stakes recorded
    qint64 returns = 0;        // payouts recorded
    qint64 credits = 0;        // credits recorded
    qint64 start_credit = 0;
    qint64 last_stake = 0;
    qint64 last_return = 0;
    qint64 last_credit = 0;
    // What the last coup did to the credit: its credit less the one before
    // (the coup before's, or the start credit for the first coup counted).
    // A chip the credit did not pay for in this coup (a prison chip placed
    // again) lies in last_stake but costs nothing here.
    qint64 last_balance = 0;
    int won_coups = 0;
    int lost_coups = 0;
    qint64 tronc = 0;
};
Q_DECLARE_METATYPE(player_statistic_info)

struct cold_hot_entry
{
    int hits = 0;
    QString number;      // "0" to "36", "00" for 37
    int minus_gap = 0;   // the gap negated: 0 or less
};

struct cold_hot_lists
{
    QList<cold_hot_entry> cold;   // coldest first
    QList<cold_hot_entry> hot;    // hottest first
};
Q_DECLARE_METATYPE(cold_hot_lists)

// The statistics of every coup played or loaded from history: hits and gaps
// of every bet and announced bet, the follow numbers, the runs of the simple
// chances, columns and dozens, the outcome colour lists with their pattern
// figures, the throw widths and the players' stakes, payouts and credits.
//
// The store lives in a worker thread: everything that changes it arrives
// through its slots; the GUI thread calls the getters and the reset directly.
// One non-recursive lock is held by every slot, every getter and the reset,
// so that a reader sees a coup wholly counted or not at all. No locked
// operation calls another, and signals go out after the lock is released, so
// a receiver connected directly may call a getter. Every getter builds its
// result anew: a member container handed out would be shared, and the next
// append in the worker would copy all of it. Only the figure lists are kept:
// the list of a pair handed out last is brought up to date in place and
// handed out again once nobody holds it. Its holders may let go of it on any
// thread: the store reads that it is free with acquire ordering, so their
// reads come before it writes into the list again.
//
// Coup numbers: 0 to 36, 37 for "00", 99 for a hand change.
class statistic_data : public QObject
{
    Q_OBJECT

public:
    static constexpr int bet_count = jetons::NO_JETON + 1;        // 0..164; 164 takes the empty slots
    static constexpr int counted_bets = jetons::LAST_JN;          // 0..162 are counted
    static constexpr int ext_bet_count = jetons::LAST_ext_JN;     // 0..129
    static constexpr int numbers = 38;                            // 0 to 36 and 37 for "00"

    explicit statistic_data(QObject *parent = nullptr);
    ~statistic_data() override;

    // Mode 0 gives the hits, any other mode the gaps (coups since the last hit).
    int get_coup_count() const;
    int get_history_coup_count() const;
    QList<int> get_zero_stat(int mode) const;            // PL00, PL37
    QList<int> get_plein_stat(int mode) const;           // PL01..PL36
    QList<int> get_cheval_stat(int mode) const;          // CH01..CH63
    QList<int> get_tp_stat(int mode) const;              // TP01..TP16
    QList<int> get_ts_stat(int mode) const;              // TS01..TS11
    QList<int> get_simple_chance_stat(int mode) const;   // EC01..EC06
    QList<int> get_carre_stat(int mode) const;           // CA01..CA23
    QList<int> get_column_dozen_stat(int mode) const;    // KL01..KL03, DZ01..DZ03
    QList<int> get_final_stat(int mode) const;           // FI00..FI09
    QList<int> get_series_stat(int mode) const;          // GS, KS, OR, OP, ZS
    QList<int> get_en_stat(int mode) const;              // EN00..EN37
    QList<int> get_zn_stat(int mode) const;              // ZN00..ZN37
    QList<int> get_dn_stat(int mode) const;              // DN00..DN37
    // Row `number` (0..37) of the follow matrix: how often each number followed it.
    QList<int> get_follow_numbers(int number) const;
    // For EC01..EC06 or KL01..DZ03: element k is the number of ended runs of
    // length k + 1 of that category; any other code gives an empty list.
    QList<int> get_chance_series(int code) const;
    // Outcome list 0..4 (1-18/19-36, EVEN/ODD, RED/BLACK, dozens, columns):
    // the Qt::GlobalColor value of every counted coup that was not a zero.
    QList<int> get_colour_list(int list) const;
    // The 28 figures of pattern set 0..2 (1-18/19-36, EVEN/ODD, RED/BLACK).
    QList<pattern_figure> get_figure_lists(int pair) const;
    QList<throw_width_record> get_throwwidth_list() const;
    player_statistic_info get_player_statistic(general_player::player_names player) const;
    QList<qlonglong> get_player_seeded_list(general_player::player_names player) const;
    QList<qlonglong> get_player_score_list(general_player::player_names player) const;
    QList<qlonglong> get_player_credit_list(general_player::player_names player) const;
    // A player's stakes, payouts or credits as they are now, read without a
    // copy (an empty view for no player): a long game's series cost a view
    // a pointer a chunk. A view of a later call extends the earlier one
    // until the store is reset.
    enum class player_series { stakes, payouts, credits };
    using series_view = chunked_list<qint64>::view;
    series_view get_player_view(general_player::player_names player, player_series series) const;
    // The n hottest and n coldest numbers of the table form (n is clamped to
    // the numbers there are): more hits first, then the smaller gap, then the
    // smaller number.
    cold_hot_lists get_cold_hot_numbers(int n) const;

signals:
    void player_statistic_updated(general_player::player_names player);
    void cup_counter_update(int coups);
    void statistic_update_done();
    void info_if_history_load_is_finish();

public slots:
    void start();
    void addtoStat(number_hit_property hit, bool update_display);
    void addThrowforThrowwidth(int throw_number);
    void resetStatisticStorage();
    void addStartCreditToPlayerStat(general_player::player_names s_player, qlonglong PlayerCredit);
    void addSeededToPlayerStat(qlonglong seeded_P1, qlonglong seeded_P2, qlonglong seeded_P3, qlonglong seeded_P4);
    void store_history_coup_count(int value);
    void addScoreToPlayerStat(general_player::player_names s_player, qlonglong PlayerScore, qlonglong PlayerCredit);
    void addTroncToPlayerStat(general_player::player_names s_player, int tronc_value);
    // Replayed entries, hand changes included, in file order: each is counted
    // under the lock on its own, as a throw width and (unless 99) as a coup.
    // In the block that ends the load its last number is counted with the
    // display update, which announces the end.
    void addHistoryBlockToStat(QVector<int> entries, bool ends_load);

private:
    class reader_lock;

    struct player_record
    {
        qint64 start_credit = 0;
        chunked_list<qint64> stakes;
        chunked_list<qint64> payouts;
        chunked_list<qint64> credits;
        int won_coups = 0;
        int lost_coups = 0;
        qint64 tronc = 0;
    };

    // Unlocked parts of the slots; the caller holds the lock.
    void clear_all();
    void count_coup(const number_hit_property &hit);
    QList<int> hits_or_gaps(const int *hits, const int *gaps, int first, int count, int mode) const;
    QList<int> bet_stat(int first, int count, int mode) const;
    QList<int> ext_stat(int first, int count, int mode) const;
    QList<qlonglong> player_list(general_player::player_names player, chunked_list<qint64> player_record::*list) const;
    // Lets a waiting reader take the lock between the entries of a block.
    void step_aside_for_readers() const;
    // The announced bets a number wins on the current table form.
    const QVector<quint8> &announced_bets(int plein);

    mutable QMutex m_lock;
    mutable std::atomic<int> m_waiting_readers{0};
    int m_coup_count = 0;
    int m_history_coup_count = 0;
    std::array<int, bet_count> m_bet_hits{};
    std::array<int, bet_count> m_bet_gaps{};
    std::array<int, ext_bet_count> m_ext_hits{};
    std::array<int, ext_bet_count> m_ext_gaps{};
    number_control *m_number_control;
    setting *m_settings;
    jetons::jeton_names m_previous_number = jetons::NO_JETON;
    int m_follow[numbers][numbers] = {};
    player_record m_players[general_player::player_count];
    serie<jetons::jeton_names> m_series[5];
    // One byte a coup: the codes are colour values below 20.
    chunked_list<quint8> m_outcomes[5];
    pattern_model_set m_patterns[3];
    // The figures of each pair last handed out, kept to be handed out again.
    mutable QList<pattern_figure> m_figures[3];
    throwwidth_storage m_throw_widths;
    number_hit_property m_hit_records[numbers];   // for the history blocks
    // The answers of number_control by table form and number, asked once:
    // they come from constant tables, and asking costs a list every coup.
    number_collection *m_collection;
    QVector<quint8> m_announced[2][numbers];
    bool m_announced_known[2][numbers] = {};
};

#endif // STATISTIC_DATA_H
