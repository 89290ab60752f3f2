#ifndef SYSTEM_PLAY_COMMAND_LINE_H
#define SYSTEM_PLAY_COMMAND_LINE_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/sys_play_general.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_play_options.h"

class statistic_data;
class system_pattern;
class system_play_argument;
class system_play_cheton;
class system_play_counter;
class system_play_einheiten;
class system_play_message;
class system_play_playtable;
class system_play_settings;
class system_play_signal_compare;
class system_play_statistic;
class system_play_statistic_round;
class system_play_steigerungstabelle;
class system_play_throw_compare;

// Executes the compiled statements of one player's system game and owns its
// interpreter objects: counters, stake units, the settings statement, the
// progression tables, the play tables, the throw conditions, the record of
// placed bets, the UZ condition, the chip placer, the MESSAGE statement, the
// statistic bets and the round balances. A compiled
// statement is its tokens joined with "|" (SZ|EI1(2)|PL17,
// IF|CO01(=0)|AND|IF|CO02(=0)|THEN|STOP, RESTART(F)|). The outcome is the
// record's status (2: go on, 5 delay, 6 RESTART, 7 RESTART(F), 8 STOP, 4, 10
// and 11 errors); bets, run options and delays leave as signals.
//
// A restart rebuilds every interpreter object, so counters are 0, stake
// units 1, no table is filled and no bet recorded afterwards; the player and the
// statistics store must then be set again.
class system_play_command_line : public QObject
{
    Q_OBJECT

public:
    explicit system_play_command_line(QObject *parent = nullptr);
    ~system_play_command_line() override;

    // `start_section` is true while the start section runs: only there may a
    // progression table be filled.
    void execute_line(sys_result_info &result, const QString &compiled, bool start_section);
    // The same with the compiled form already split at "|" (empty parts
    // skipped), as the section keeps it: a coup reads no statement text again.
    void execute_tokens(sys_result_info &result, const QString &compiled, const QStringList &tokens,
                        bool start_section);
    // Rebuilds the interpreter objects. `restart` true (RESTART, a hand
    // change, a limit) keeps the delay of the settings statement from
    // applying again; false (RESTART(F)) lets it apply.
    void reset(bool restart);
    void set_player(general_player::player_names player);
    void set_status_source(statistic_data *store);
    // This coup's bets become the previous coup's.
    void end_of_coup();
    // Keeps the counters as the start section left them, for restores.
    void snapshot_counters();

    // The tokens of a compiled statement and the next one to read: a coup
    // reads the section's list where it stands, without taking tokens off a
    // copy of it.
    // `origin` is the place in the compiled statement of the cursor's first
    // token, and `last` that of the token taken last: an error is shown at
    // the token in hand.
    struct token_cursor
    {
        QStringList tokens;
        int next = 0;
        int origin = 0;
        int last = -1;

        int left() const { return tokens.size() - next; }
        const QString &peek(int k = 0) const { return tokens.at(next + k); }
        QString take()
        {
            last = origin + next;
            return tokens.at(next++);
        }
    };
    // The place in the compiled statement of the token taken last by the
    // statement executed last; -1 before any.
    int token_in_hand() const { return m_in_hand; }

    // One action of an SZ statement, read at the cursor.
    void execute_sz_action(sys_result_info &result, token_cursor &tokens, bool start_section);
    // One condition of an IF statement, read at the cursor, into the
    // record's condition flag.
    void evaluate_condition(sys_result_info &result, token_cursor &tokens);

signals:
    void sys_ignore_counter(int coups);
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int units);
    void set_rescan_option(system_play_options::sg_rescan_options option, qint64 value);
    void sys_display_values(QStringList lines);

private:
    void build();
    void destroy();
    void run(sys_result_info &result, const QString &compiled, token_cursor &tokens, bool start_section);
    void execute_units(sys_result_info &result, const QString &action, token_cursor &tokens);
    bool is_bet(const QString &action) const;
    // ST followed by a table digit 1 to 9.
    static bool is_table_condition(const QString &condition);
    // False, with the record set to the error, when fewer than `count` tokens remain.
    bool tokens_left(sys_result_info &result, const token_cursor &tokens, int count);

    // Created in this order, deleted in the reverse one.
    std::unique_ptr<system_play_counter> m_counters;
    std::unique_ptr<system_play_einheiten> m_units;
    std::unique_ptr<system_play_settings> m_settings;
    std::unique_ptr<system_play_steigerungstabelle> m_tables;
    std::unique_ptr<system_play_playtable> m_playtables;
    std::unique_ptr<system_play_throw_compare> m_throws;
    std::unique_ptr<system_play_argument> m_bets;
    std::unique_ptr<system_play_signal_compare> m_signals;
    std::unique_ptr<system_play_cheton> m_cheton;
    std::unique_ptr<system_play_message> m_message;
    std::unique_ptr<system_play_statistic> m_statistic;
    std::unique_ptr<system_play_statistic_round> m_balances;

    const system_pattern *m_patterns;
    general_player::player_names m_player = general_player::SP1;
    // The bet test's answers by action text, for the token tables of one
    // table form (`m_bet_form`): every coup asks again for the same codes.
    mutable QHash<QString, bool> m_bet_answers;
    mutable int m_bet_form = -1;
    QString m_line;   // the compiled statement in hand, for the report of a damaged one
    int m_depth = 0;
    int m_in_hand = -1;
    const QStringList m_keywords{QStringLiteral("SZ"), QStringLiteral("IF")};
};

#endif // SYSTEM_PLAY_COMMAND_LINE_H
