#ifndef PLAYERS_CONTROL_H
#define PLAYERS_CONTROL_H

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "app/general_setting.h"
#include "data_handling/number_collection.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "mainwindow/jeton_button.h"

class setting;

// The four players of the table: credits and stakes, the chip stacks each
// player has on the table, the player whose clicks place chips, the per-player
// flags, the replay snapshot and the prison records of the zero rule; and the
// settlement of a thrown number. One process-wide instance (Singleton), used
// in the GUI thread only.
//
// Amounts of money are 64-bit. A player argument outside 0 to 3 (NO_PLAYER
// included) is accepted everywhere and changes nothing; getters then answer
// 0, false or "another manual player".
//
// The stacks are widgets owned by the parent given to set_jeton. A stack is
// never deleted at once: it is hidden, taken off the table and deleted when
// control is back in the event loop, because the request that removes it may
// come from inside the stack's own mouse handler.
class players_control : public QObject
{
    Q_OBJECT

public:
    static constexpr int chance_count = 6;   // EC01 to EC06

    explicit players_control(QObject *parent = nullptr);
    ~players_control() override;

    void init();
    void set_scale_factor(double factor) { m_scale = factor; }

    bool get_betting_open(general_player::player_names player) const;
    void set_betting_open_all(bool open);

    general_player::player_names get_current_player() const { return m_current; }
    // The player chosen at the table: the current player, except while a
    // system game's player stands in for it (switch_player_temporarily
    // until restore_player) or a replaying player's stake is charged again.
    general_player::player_names get_selected_player() const { return m_switched ? m_remembered : m_current; }
    qint64 get_player_credit(general_player::player_names player) const;
    void set_player_credit(general_player::player_names player, qint64 credit);
    qint64 get_player_seeded(general_player::player_names player) const;
    bool get_player_replay(general_player::player_names player) const;
    void set_player_replay(general_player::player_names player, bool replay);
    bool get_system_output_active(general_player::player_names player) const;
    void set_system_output_active(general_player::player_names player, bool active);

    // 1 a system game plays the player, 0 the current manual player, 2 another manual player.
    int get_player_state(general_player::player_names player) const;
    // 2: manual play again; any other value: a system game takes the player.
    void set_player_state(general_player::player_names player, int state);
    void select_player(general_player::player_names player);
    void switch_player_temporarily(general_player::player_names player);
    void restore_player();

    // Places (SET_JETON) count chips of value, or removes one chip
    // (REMOVE_JETON). A manual player's paid placement that the credit does
    // not cover is refused without any effect; a free placement is neither
    // charged nor refused. From the throw until the coup closes a paid
    // placement is refused too, whoever asks for it
    // (set_not_possible_betting_closed).
    void set_jeton(QWidget *parent, jetons::jeton_names jeton, general_player::player_names player,
                   general_setting::setting_jeton_action action, int value, int count, bool free);
    // The value of one chip of the player: the real-money size for a manually
    // played player in real-money betting, else one piece (a system game's
    // chips are always worth one).
    int standard_chip_value(general_player::player_names player) const;
    void clear_jetons(general_player::player_names player);
    void reset_all_players();
    void remove_jetons_after_coup();

    // Settles one thrown number for all four players: per player, first
    // save_zero_back_jeton for every prison chip freed, then
    // player_score_changend. Credits are not touched here. A record that is
    // not valid (no number was thrown) settles nothing and emits nothing.
    void evaluate_coup(number_hit_property hit);

    void recreate_prison_jetons_for_player(general_player::player_names player, QWidget *parent);
    void recreate_all_prison_jetons(QWidget *parent);

    // The stack of a player on a bet position (PL00 to DZ03), or null.
    jeton_button *get_jeton_button(general_player::player_names player, jetons::jeton_names jeton) const;
    // The chip widget on a prison field of a simple chance (0 to 5), or null.
    jeton_button *get_prison_jeton(general_player::player_names player, int chance, bool double_prison) const;
    bool is_in_prison(general_player::player_names player, int chance) const;
    bool is_in_double_prison(general_player::player_names player, int chance) const;

public slots:
    void increase_jeton_value(jeton_button::jeton_info info);
    void decrease_jeton_value(jeton_button::jeton_info info);
    void player_selection(QPoint point);
    void player_add_score_to_credit(general_player::player_names player, qint64 amount);
    void players_finished_with_set();
    void checksReplay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

signals:
    void player_credit_seeded_update(general_player::player_names player);
    void player_changed();
    void player_score_changend(general_player::player_names player, qlonglong win, int tronc);
    void players_seeded_to_storage(qlonglong seeded_1, qlonglong seeded_2, qlonglong seeded_3, qlonglong seeded_4);
    void replay_setting_finish();
    void change_play_statistic_view(general_player::player_names player);
    void save_zero_back_jeton(general_player::player_names player, jetons::jeton_names jeton, int count);
    void recreate_prison_jetons(general_player::player_names player);
    // A paid placement came after the coup's stakes were booked.
    void set_not_possible_betting_closed(general_player::player_names player);

private:
    static constexpr int player_count = general_player::player_count;
    static constexpr int stack_count = jetons::LAST_JN;   // PL00 to DZ03

    struct player_record
    {
        qint64 credit = 0;
        qint64 seeded = 0;
        bool replay = false;
        bool system_active = false;
        bool output_active = false;
        bool betting_open = false;
    };

    struct replay_entry
    {
        bool present = false;
        int count = 0;
        int value = 0;
        QPoint pos;
    };

    struct prison_record
    {
        QPointer<jeton_button> prison_jeton;
        QPointer<jeton_button> double_prison_jeton;
        bool in_prison = false;
        bool in_double_prison = false;
    };

    static bool is_stack_position(int jeton) { return jeton >= 0 && jeton < stack_count; }
    QString set_jeton_picture(int player) const;
    static void show_stack(jeton_button *stack);
    void discard_stack(int player, int jeton);
    void keep_for_replay(int player, int jeton);
    void set_aside(int player, int jeton, bool keep_shown);
    void hide_spares();
    void show_unpainted(jeton_button *stack);
    void release_unpainted();
    static void drop(jeton_button *stack);
    // NO_PLAYER: the spares of every player.
    void drop_spares(general_player::player_names player);
    void retire_spares();
    jeton_button *take_up_spare(QWidget *parent, const jeton_button::jeton_info &info);
    jeton_button *take_from_reserve(QWidget *parent, int player);
    bool is_spare(const QWidget *widget) const;
    static bool join_chips(jeton_button *stack, int value, int count);
    void act_for_current_player(const jeton_button::jeton_info &info, general_setting::setting_jeton_action action);
    void update_prison_jetons(int player);
    general_player::player_names first_manual_player() const;
    qint64 settle_player(int player, const number_hit_property &hit, int *tronc);
    void apply_zero_rule(int player, const number_hit_property &hit, bool zero, qint64 *win);

    setting *m_setting = nullptr;
    number_collection *m_numbers = nullptr;
    QPointer<jeton_button> m_stacks[player_count][stack_count];
    general_player::player_names m_current = general_player::SP1;
    general_player::player_names m_remembered = general_player::SP1;
    bool m_switched = false;   // m_current stands in for m_remembered
    player_record m_players[player_count];
    QPointer<QWidget> m_last_parent;
    replay_entry m_snapshot[player_count][stack_count];
    // The money of the chips placed free of charge (freed prison chips) on
    // each stack since the last throw: they play once, but were paid for
    // in an earlier coup and are no part of the bet that the replay repeats.
    qint64 m_free_money[player_count][stack_count] = {};
    double m_scale = 0.0;
    prison_record m_prison[player_count][chance_count];
    bool m_released[player_count][chance_count] = {};
    // From the throw (the stakes go to the statistics) until the coup
    // closes: a chip charged then would be settled with a coup whose betting
    // had closed, or swept off unplayed when it closes.
    bool m_stakes_taken = false;
    QPointer<jeton_button> m_spares[player_count][stack_count];   // stacks set aside
    bool m_spares_shown = false;
    static constexpr int reserve_max = 32;
    QVector<QPointer<jeton_button>> m_reserve;   // stacks no bet took up, hidden
    QPointer<QWidget> m_watched_window;   // hides shown spares before it paints
    // Stacks taken up in this turn of the event loop, their updates held.
    QVector<QPointer<jeton_button>> m_unpainted;
};

#endif // PLAYERS_CONTROL_H
