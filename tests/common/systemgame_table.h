#ifndef SYSTEMGAME_TABLE_H
#define SYSTEMGAME_TABLE_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

#include "game/general_player.h"
#include "game/jetons.h"
#include "statistics/statistic_data.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"

class number_collection;
class number_control;
class numberStorage;
class players_control;
class setting;

// The main window's side of running system games, without wheel, betting
// bar or message boxes: it starts up to four players' games as the
// system-game dialog's Start does, books a fixed permanence entry by entry
// as the coup cycle does, places the games' chips, and records what the
// games do. Tests, the fuzz target and the benchmark drive the engine
// through it.
//
// One coup (a number): the stakes go to the statistics store, the number to
// the permanence, the table is settled (players_control, or the payout table
// itself in the light mode), each player's payout and credit and the coup go
// to the store by direct calls, the chips are removed as after a coup, every
// held game checks its limits and then plays. A hand change (99) goes to the
// permanence and to the games. A game that reports a stop (8) or an error is
// released as the main window releases it: the player is manual again, the
// table's signals no longer reach the game, and the game is deleted later;
// a pause (9) is only recorded. Each play asked of a game must complete
// exactly once; anything else is written to `faults`.
//
// The light mode places no chip widgets: the table keeps the players' bets
// itself, settles them by the payout table (no zero rule) and keeps the
// credits in players_control. A restart's clearing of the player's chips
// (players_control::clear_jetons announces it) gives back its bets.
class systemgame_table : public QObject
{
    Q_OBJECT

public:
    struct bet
    {
        int coup;
        general_player::player_names player;
        QString key;   // PL17, FI05 ...
        int units;
    };
    struct report
    {
        int coup;
        general_player::player_names player;
        sys_result_info info;
        int bets_before;   // how many bets the table had taken when the report came
    };
    struct monitor_line
    {
        int coup;
        general_player::player_names player;
        QString text;
    };
    struct message
    {
        int coup;
        QStringList lines;
    };
    // A player's place after a coup was settled, as the store was told.
    struct settlement
    {
        int coup;
        general_player::player_names player;
        qint64 stake;
        qint64 win;      // what the table paid back, the stakes included
        qint64 credit;
    };

    // Sets the table form (settings, bet codes, number tables), empties the
    // permanence and the store, and gives every player the start capital in
    // manual play. The store is the table's own, or `store` emptied (a fuzz
    // target keeps one: building a store costs more than a short game).
    explicit systemgame_table(int table_form = 0, bool light = false, statistic_data *store = nullptr,
                              QObject *parent = nullptr);
    ~systemgame_table() override;

    // Names `file` as the player's system file, gives the player `credit`,
    // takes the player for a system game and starts it: the record that
    // load_and_start returned (a failed start is reported and released).
    sys_result_info start(general_player::player_names player, const QString &file, qint64 credit);
    void play(const QList<int> &entries);
    // Starts the player's protocol as the main window does: a writer opened
    // on the player's protocol file (the output switched on first), fed
    // after every answer of the store for that player. The next number
    // booked counts as chosen by hand after mark_by_hand().
    bool open_protocol(general_player::player_names player, const QString &path);
    void mark_by_hand();
    void play_entry(int entry);

    // Permanence entries booked so far; events of the start belong to coup 0.
    int coup() const { return m_coup; }
    statistic_data *statistics() { return m_statistics; }
    // The player's game while the table holds it; null once released.
    system_game *game(general_player::player_names player) const;
    // The player's last started game until it is deleted.
    system_game *started_game(general_player::player_names player) const;
    // "stake 3 credit 1997 PL17x1 PL18x2": the player's chips on the table
    // (players_control, or the light mode's own bets), by bet position.
    QString table_text(general_player::player_names player) const;

    QList<bet> bets;
    QList<report> reports;
    QList<monitor_line> monitor;
    QList<message> messages;
    QList<settlement> settlements;
    QStringList faults;

signals:
    void play_system_file(bool play);
    void hand_change_throw_end();

private:
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int units);
    void system_status_to_main_thread(general_player::player_names player, sys_result_info info);
    void place(general_player::player_names player, jetons::jeton_names jeton, int count, bool free);
    void release(general_player::player_names player);
    void settle_light(const number_hit_property &hit);
    void give_back_light(general_player::player_names player);
    void write_protocol(general_player::player_names player);
    void expect_completions(const QList<general_player::player_names> &asked, const QString &what);

    static constexpr int player_count = general_player::player_count;

    bool m_light;
    setting *m_settings;
    players_control *m_players;
    numberStorage *m_numbers;
    number_collection *m_collection;
    number_control *m_control;
    const jetons *m_jetons;
    std::unique_ptr<statistic_data> m_own_statistics;
    statistic_data *m_statistics;
    QWidget m_board;   // the chips' parent; never shown
    std::array<system_game *, player_count> m_games{};
    std::array<std::unique_ptr<system_output>, player_count> m_outputs{};
    std::array<QPointer<system_game>, player_count> m_started{};
    std::array<int, player_count> m_completions{};
    std::array<qint64, player_count> m_wins{};
    std::array<int, player_count> m_troncs{};
    struct queued_chip
    {
        general_player::player_names player;
        jetons::jeton_names jeton;
        int count;
    };
    QList<queued_chip> m_queued;
    // The light mode's bets: units per player and bet position, and the
    // positions that hold units, in the order first taken (a coup looks at
    // these few instead of every position of every player).
    std::array<std::array<qint64, jetons::LAST_JN>, player_count> m_light_bets{};
    std::array<std::array<int, jetons::LAST_JN>, player_count> m_light_taken{};
    std::array<int, player_count> m_light_taken_count{};
    bool m_own_credit_change = false;
    int m_coup = 0;
};

#endif // SYSTEMGAME_TABLE_H
