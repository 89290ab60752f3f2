/*
 * Plays the main window's part for system games in tests. The constructor puts the shared
 * singletons (settings, players, permanence, number tables) into a known state. start() creates
 * and wires one system_game per player. play_entry books each number, settles the stakes, feeds
 * the store and then asks every held game to play. The games answer through signals:
 * set_system_jeton places their chips, status reports release stopped games, and completion counts
 * let expect_completions catch a play that did not finish exactly once. In the light mode, bets
 * stay in m_light_bets and are paid through payout_factor; m_own_credit_change marks credit
 * changes the table makes itself.
 */
#include "common/systemgame_table.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "game/players_control.h"
#include "game/table_geometry.h"
#include "systemgame/system_pattern.h"

using general_player::player_names;

namespace {

// What a bet of one unit returns when `hit` wins it ("chips to win": the stake included).
int payout_factor(const number_hit_property &hit, int jeton, bool american)
{
    // The first group that holds the position decides the factor, so a plein of 2 units on the hit
    // number returns 72; a position the hit lists nowhere returns 0, and its units are lost.
    if (jeton == hit.plein)
        return 36;
    for (const int ec : hit.ec)
        if (jeton == ec)
            return 2;
    if (jeton == hit.dz || jeton == hit.kl)
        return 3;
    for (const int tp : hit.tp)
        if (jeton == tp)
            return 12;
    for (const int ts : hit.ts)
        if (jeton == ts)
            return 6;
    for (const int ca : hit.ca)
        if (jeton == ca)
            return ca == jetons::CA01 && american ? 7 : 9;
    for (const int ch : hit.ch)
        if (jeton == ch)
            return 18;
    return 0;
}

} // namespace

systemgame_table::systemgame_table(int table_form, bool light, statistic_data *store, QObject *parent)
    : QObject(parent)
    , m_light(light)
    , m_settings(Singleton<setting>::instance())
    , m_players(Singleton<players_control>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
    , m_collection(Singleton<number_collection>::instance())
    , m_control(Singleton<number_control>::instance())
    , m_jetons(Singleton<jetons>::instance())
    , m_own_statistics(store ? nullptr : std::make_unique<statistic_data>())
    , m_statistics(store ? store : m_own_statistics.get())
{
    register_system_game_metatypes();
    // Recompiling the bet codes costs; only a change of the form needs it.
    if (m_settings->get_table_form() != table_form) {
        m_settings->set_table_form(table_form);
        Singleton<system_pattern>::instance()->set_table_patterns();
    }
    // The number tables get the form every time, even when the settings already held it.
    m_collection->set_table_form(table_form);

    // Resetting and seating players changes credits; the flag marks these changes as the table's
    // own.
    m_own_credit_change = true;
    m_players->init();
    m_players->reset_all_players();
    // State 2 is manual play; start() sets 1 when a player takes a system game.
    for (int p = 0; p < player_count; ++p)
        m_players->set_player_state(player_names(p), 2);
    m_players->select_player(general_player::SP1);
    m_own_credit_change = false;
    m_numbers->clear_numbers();
    // The store is started even when it was passed in, so a kept store begins each table fresh.
    m_statistics->start();

    // play_entry zeroes these arrays before settling and reads them afterwards; only players who
    // got a score signal show a value.
    connect(m_players, &players_control::player_score_changend, this,
            [this](player_names player, qlonglong win, int tronc) {
                m_wins[player] = win;
                m_troncs[player] = tronc;
            });
    // Chips handed back after a coup wait here and are placed free of charge once the coup's chips
    // have been removed.
    connect(m_players, &players_control::save_zero_back_jeton, this,
            [this](player_names player, jetons::jeton_names jeton, int count) {
                m_queued.append({player, jeton, count});
            });
    connect(m_control, &number_control::jeton_type_on_pos, this,
            [this](general_setting::setting_jeton_action action, jetons::jeton_names jeton, player_names player,
                   int count) {
                // Only SET_JETON actions place chips; other actions are ignored.
                if (action == general_setting::SET_JETON)
                    place(player, jeton, count, false);
            });
    if (m_light) {
        // Only credit changes the table did not make itself, such as a restart clearing the
        // player's chips, give the light bets back.
        connect(m_players, &players_control::player_credit_seeded_update, this, [this](player_names player) {
            if (!m_own_credit_change)
                give_back_light(player);
        });
    }
}

systemgame_table::~systemgame_table()
{
    // Held games are released first; sending the posted DeferredDelete events then deletes them
    // now rather than in a later event loop.
    for (int p = 0; p < player_count; ++p)
        release(player_names(p));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_own_credit_change = true;
    m_players->reset_all_players();
    for (int p = 0; p < player_count; ++p)
        m_players->set_system_output_active(player_names(p), false);
}

system_game *systemgame_table::game(player_names player) const
{
    // Any index that is not a player gives null instead of reading outside the array.
    return general_player::is_player(player) ? m_games[player] : nullptr;
}

system_game *systemgame_table::started_game(player_names player) const
{
    // The QPointer turns null once deleteLater has deleted the game.
    return general_player::is_player(player) ? m_started[player].data() : nullptr;
}

sys_result_info systemgame_table::start(player_names player, const QString &file, qint64 credit)
{
    m_settings->set_user_sys_file(file, player);
    m_players->set_player_credit(player, credit);
    m_statistics->addStartCreditToPlayerStat(player, credit);
    write_protocol(player);   // the store answers a start credit too
    m_players->set_player_state(player, 1);

    // As the main window creates and connects a player's game.
    auto *game = new system_game(nullptr);
    // m_games drops the game on release, while m_started keeps a guarded pointer until deletion.
    m_games[player] = game;
    m_started[player] = game;
    connect(this, &systemgame_table::play_system_file, game, &system_game::play_system);
    connect(game, &system_game::set_system_jeton, this, &systemgame_table::set_system_jeton);
    connect(game, &system_game::system_status_to_main_thread, this, &systemgame_table::system_status_to_main_thread);
    connect(this, &systemgame_table::hand_change_throw_end, game, &system_game::hand_change_throw);
    connect(game, &system_game::sys_message_display, this,
            [this](const QStringList &lines) { messages.append({m_coup, lines}); });
    connect(game, &system_game::system_monitor_action, this,
            [this](player_names p, const QString &text) { monitor.append({m_coup, p, text}); });
    connect(game, &system_game::system_play_round_complete, this, [this, player] { ++m_completions[player]; });

    // Reset before load_and_start, because a started game completes its first play inside that
    // call.
    m_completions[player] = 0;
    const sys_result_info result = game->load_and_start(player, m_statistics);
    // The first play of a started game belongs to no coup, but it completes too.
    if (m_completions[player] != (result.status == 2 ? 1 : 0))
        faults << QStringLiteral("start of player %1: %2 completions").arg(player + 1).arg(m_completions[player]);
    // Any status other than 2 goes the report path with the player switched temporarily, and the
    // game is released unless the status is a pause (9).
    if (result.status != 2) {
        m_players->switch_player_temporarily(player);
        system_status_to_main_thread(player, result);
    }
    return result;
}

bool systemgame_table::open_protocol(player_names player, const QString &path)
{
    // The output is switched on before the writer exists; the writer is kept whatever open_file
    // returns.
    m_settings->set_user_out_file(path, player);
    m_players->set_system_output_active(player, true);
    m_outputs[player] = std::make_unique<system_output>(player);
    return m_outputs[player]->open_file();
}

void systemgame_table::mark_by_hand()
{
    // Marks every open writer, so the next booked number counts as chosen by hand for every
    // protocol.
    for (const std::unique_ptr<system_output> &output : m_outputs) {
        if (output)
            output->set_marker(true);
    }
}

void systemgame_table::write_protocol(player_names player)
{
    if (m_outputs[player])
        m_outputs[player]->write_coup(m_statistics->get_player_statistic(player));
}

void systemgame_table::play(const QList<int> &entries)
{
    for (const int entry : entries)
        play_entry(entry);
}

void systemgame_table::play_entry(int entry)
{
    // The counter rises first, so every event of this entry, a hand change too, carries its
    // number; the first entry is coup 1.
    ++m_coup;
    // A hand change reaches only the permanence and the games' hand-change slot: no stakes, store
    // booking or settlement.
    if (entry == 99) {
        m_numbers->add_number(entry);
        emit hand_change_throw_end();
        return;
    }

    // The throw: the stakes go to the store before the number is known.
    qint64 stakes[player_count] = {};
    for (int p = 0; p < player_count; ++p) {
        if (m_light) {
            // Light stakes are summed over the taken positions: 2 units on one position and 1 on
            // another give 3.
            for (int t = 0; t < m_light_taken_count[p]; ++t)
                stakes[p] += m_light_bets[p][m_light_taken[p][t]];
        } else {
            stakes[p] = m_players->get_player_seeded(player_names(p));
        }
    }
    // One stake per player, in index order.
    m_statistics->addSeededToPlayerStat(stakes[0], stakes[1], stakes[2], stakes[3]);

    // Booking and settlement.
    m_numbers->add_number(entry);
    m_statistics->addThrowforThrowwidth(entry);
    const number_hit_property hit = m_collection->get_hit_property(entry);
    // Zeroed so that players without a score signal settle with 0.
    m_wins.fill(0);
    m_troncs.fill(0);
    if (m_light)
        settle_light(hit);
    else
        m_players->evaluate_coup(hit);
    m_statistics->addtoStat(hit, true);
    m_own_credit_change = true;
    for (int p = 0; p < player_count; ++p) {
        const auto player = player_names(p);
        // Each player's win, even 0, is added to the credit before the store gets the tronc and
        // the score with the new credit. The settlement row records stake, win and the credit
        // after, and the protocol is written once the store has answered.
        m_players->player_add_score_to_credit(player, m_wins[p]);
        m_statistics->addTroncToPlayerStat(player, m_troncs[p]);
        m_statistics->addScoreToPlayerStat(player, m_wins[p], m_players->get_player_credit(player));
        settlements.append({m_coup, player, stakes[p], m_wins[p], m_players->get_player_credit(player)});
        write_protocol(player);
    }
    m_own_credit_change = false;

    // The close of the coup.
    if (!m_light)
        m_players->remove_jetons_after_coup();
    // Copied and cleared first, so a chip queued while these are placed lands in the emptied list
    // for the next coup.
    const QList<queued_chip> queued = m_queued;
    m_queued.clear();
    for (const queued_chip &chip : queued)
        place(chip.player, chip.jeton, chip.count, true);
    for (int p = 0; p < player_count; ++p) {
        if (system_game *held = m_games[p])
            emit held->check_special_system_game_borders();
    }

    // The games' plays.
    QList<player_names> asked;
    // Only held games are asked to play, and only their counters are reset.
    for (int p = 0; p < player_count; ++p) {
        if (m_games[p]) {
            asked << player_names(p);
            m_completions[p] = 0;
        }
    }
    if (asked.isEmpty())
        return;
    emit play_system_file(true);
    // Checked right after the emit, so each asked game's play must have completed within it.
    expect_completions(asked, QStringLiteral("coup %1").arg(m_coup));
}

void systemgame_table::expect_completions(const QList<player_names> &asked, const QString &what)
{
    for (const player_names player : asked) {
        // Zero completions and two completions are both faults.
        if (m_completions[player] != 1)
            faults << QStringLiteral("%1, player %2: %3 completions").arg(what).arg(player + 1).arg(m_completions[player]);
    }
}

void systemgame_table::set_system_jeton(player_names player, jetons::jeton_names jeton,
                                        jetons::ext_jeton_names ext_jeton, int units)
{
    const bool table_bet = jeton != jetons::NO_JETON;
    // A bet must name exactly one of a table position or an announcement, with at least one unit,
    // for a valid player; otherwise a fault is written, and the bet is still recorded and carried
    // out.
    if (table_bet == (ext_jeton != jetons::NO_EXT_JETON) || units < 1 || !general_player::is_player(player))
        faults << QStringLiteral("coup %1: a bet of player %2 with jeton %3, announcement %4, units %5")
                      .arg(m_coup).arg(player + 1).arg(jeton).arg(ext_jeton).arg(units);
    bets.append({m_coup, player,
                 table_bet ? m_jetons->jeton_key_from_name(jeton) : m_jetons->ext_jeton_key_from_name(ext_jeton),
                 units});
    if (table_bet)
        place(player, jeton, units, false);
    else
        m_control->set_remove_ext_jeton_via_ext_jeton_name(general_setting::SET_JETON, ext_jeton, player, units);
}

void systemgame_table::place(player_names player, jetons::jeton_names jeton, int count, bool free)
{
    // Invalid calls are ignored without a fault.
    if (!general_player::is_player(player) || jeton < 0 || jeton >= jetons::LAST_JN || count < 1)
        return;
    if (!m_light) {
        // A chip of a system game is one unit; a manual player's chip has the player's value.
        const int value = m_settings->get_setzart() == 1 && m_players->get_player_state(player) != 1
                              ? m_settings->get_setzart_real_size()
                              : 1;
        // m_board is the chips' parent and is never shown.
        m_players->set_jeton(&m_board, jeton, player, general_setting::SET_JETON, value, count, free);
        return;
    }
    qint64 &units = m_light_bets[player][jeton];
    // The first units on a position add it to the taken list, which stays in first-taken order
    // without duplicates.
    if (units == 0)
        m_light_taken[player][m_light_taken_count[player]++] = jeton;
    units += count;
    // Handed-back chips cost nothing; other chips take count units from the credit at once, marked
    // as the table's own change.
    if (!free) {
        m_own_credit_change = true;
        m_players->set_player_credit(player, m_players->get_player_credit(player) - count);
        m_own_credit_change = false;
    }
}

void systemgame_table::settle_light(const number_hit_property &hit)
{
    const bool american = m_settings->get_table_form() == table_geometry::american_table;
    for (int p = 0; p < player_count; ++p) {
        for (int t = 0; t < m_light_taken_count[p]; ++t) {
            const int j = m_light_taken[p][t];
            qint64 &units = m_light_bets[p][j];
            // 3 units on a plein that hits add 108; every bet is then zeroed, won or lost, so
            // nothing carries over to the next coup.
            m_wins[p] += units * payout_factor(hit, j, american);
            units = 0;
        }
        m_light_taken_count[p] = 0;
    }
}

void systemgame_table::give_back_light(player_names player)
{
    if (!general_player::is_player(player))
        return;
    qint64 units = 0;
    // All of the player's light units return to the credit, and the bet list is emptied.
    for (int t = 0; t < m_light_taken_count[player]; ++t) {
        qint64 &bet_units = m_light_bets[player][m_light_taken[player][t]];
        units += bet_units;
        bet_units = 0;
    }
    m_light_taken_count[player] = 0;
    m_own_credit_change = true;
    m_players->set_player_credit(player, m_players->get_player_credit(player) + units);
    m_own_credit_change = false;
}

void systemgame_table::system_status_to_main_thread(player_names player, sys_result_info info)
{
    // bets_before is the number of bets recorded when the report came.
    reports.append({m_coup, player, info, int(bets.size())});
    if (info.status == 9)
        return;   // the main window pauses the game; the table goes on
    // A stop or an error: as the main window's handler, give the current
    // player back and release the game.
    m_players->restore_player();
    release(player);
}

void systemgame_table::release(player_names player)
{
    // A player already released, or an index that is not a player, leaves nothing to do.
    if (!general_player::is_player(player) || !m_games[player])
        return;
    system_game *game = m_games[player];
    // Cleared first so game() returns null at once; disconnecting this table's signals stops
    // further plays and hand changes reaching the game before deleteLater runs.
    m_games[player] = nullptr;
    m_players->set_player_state(player, 2);
    disconnect(this, nullptr, game, nullptr);
    game->deleteLater();
}

QString systemgame_table::table_text(player_names player) const
{
    QStringList chips;
    qint64 stake = 0;
    for (int j = 0; j < jetons::LAST_JN; ++j) {
        qint64 units = 0;
        // Units per position: the light bet, or the count times the value of players_control's
        // chip stack.
        if (m_light) {
            units = m_light_bets[player][j];
        } else if (const jeton_button *stack = m_players->get_jeton_button(player, jetons::jeton_names(j))) {
            units = qint64(stack->get_count()) * stack->get_value();
        }
        if (units > 0)
            chips << m_jetons->jeton_key_from_name(jetons::jeton_names(j)) + QLatin1Char('x') + QString::number(units);
        stake += units;
    }
    if (!m_light)
        stake = m_players->get_player_seeded(player);
    QString text = QStringLiteral("stake %1 credit %2").arg(stake).arg(m_players->get_player_credit(player));
    if (!chips.isEmpty())
        text += QLatin1Char(' ') + chips.join(QLatin1Char(' '));
    return text;
}
