#ifndef STATUS_BUTTON_H
#define STATUS_BUTTON_H

#include <QPushButton>
#include <QString>

#include "game/general_player.h"

class QTimer;
class players_control;
class setting;

// One player's field in the "Status" row of the player status panel. Between
// coups it shows who the player is for the table ("Aktiv" for the current
// manual player, "System" for a system-game player, the replay picture while
// the player's bets repeat); a click switches replay. After every coup it
// blinks the payout, then moves it into the credit in steps (addCredit_to_player)
// and reports the whole payout with count_finished, also for a payout of 0.
class status_button : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int blink_interval_ms = 200;
    static constexpr int count_interval_ms = 50;
    static constexpr int blink_steps_total = 11;

    static const char *const active_style;
    static const char *const system_style;
    static const char *const counting_style;
    static const char *const replay_picture;
    // The four rules that put the replay picture at the right edge.
    static QString replay_style();

    explicit status_button(QWidget *parent = nullptr);

    void set_player(general_player::player_names player);
    general_player::player_names get_player() const { return m_player; }
    void set_status(int state);
    int get_status() const { return m_state; }
    void set_status_style();
    void set_status_values(qint64 amount);
    void toggle_replay();
    // Ends a running animation where it stands (Stop): the rest of the payout
    // is not moved, the state display comes back and nothing is reported.
    void stop_animation();

public slots:
    void blink_display_change();
    void move_credit_to_score();

signals:
    // A step may be the whole payout (supershort game), hence 64 bits.
    void addCredit_to_player(general_player::player_names player, qlonglong amount);
    void count_finished(general_player::player_names player, qlonglong amount);
    void checkStatusReplay();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    general_player::player_names m_player = general_player::NO_PLAYER;
    int m_state = 2;
    qint64 m_remaining = 0;
    qint64 m_amount = 0;
    qint64 m_step = 0;
    bool m_blink_on = false;
    int m_blink_steps = 0;
    QTimer *m_blink_timer;
    QTimer *m_count_timer;
    QString m_active_text;
    players_control *m_players;
    setting *m_setting;
};

#endif // STATUS_BUTTON_H
