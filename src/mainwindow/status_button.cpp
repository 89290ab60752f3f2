/*
 * Drives one player's status button through two QTimers owned by the button. set_status_values
 * starts the blink timer, which after blink_steps_total ticks hands over to the count timer. The
 * count timer moves the payout in steps through addCredit_to_player and, at zero, restores the
 * state display and emits count_finished. With the short-throw setting on, blinking is skipped and
 * the first count tick moves everything. The replay flag and the player's state come from the
 * shared players_control, looked up by the index set_player gives.
 */
#include "mainwindow/status_button.h"

#include <QEvent>
#include <QTimer>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"

const char *const status_button::active_style = "color: rgb(255, 0, 0);";
const char *const status_button::system_style = "color: rgb(0, 128, 0);";
const char *const status_button::counting_style = "color: rgb(0, 0, 0);";
const char *const status_button::replay_picture = ":/grafik/replay.png";

QString status_button::replay_style()
{
    return QStringLiteral("background-position: right;background-repeat: no-repeat;background-origin: content;"
                          "background-image: url(%1);")
        .arg(QLatin1String(replay_picture));
}

status_button::status_button(QWidget *parent)
    : QPushButton(parent)
    , m_blink_timer(new QTimer(this))
    , m_count_timer(new QTimer(this))
    , m_active_text(tr("Aktiv"))
    , m_players(Singleton<players_control>::instance())
    , m_setting(Singleton<setting>::instance())
{
    m_blink_timer->setObjectName(QStringLiteral("blink_timer"));
    m_blink_timer->setInterval(blink_interval_ms);
    connect(m_blink_timer, &QTimer::timeout, this, &status_button::blink_display_change);
    m_count_timer->setObjectName(QStringLiteral("count_timer"));
    m_count_timer->setInterval(count_interval_ms);
    connect(m_count_timer, &QTimer::timeout, this, &status_button::move_credit_to_score);
}

void status_button::set_player(general_player::player_names player)
{
    m_player = player;
}

void status_button::set_status(int state)
{
    m_state = state;
    set_status_style();
}

void status_button::set_status_style()
{
    QString text;
    QString style;
    switch (m_state) {
    case 0:
        // m_active_text is kept translated by changeEvent; the "System" text is translated anew on
        // each call.
        text = m_active_text;
        style = QLatin1String(active_style);
        break;
    case 1:
        text = tr("System");
        style = QLatin1String(system_style);
        break;
    // Any other state shows no text and no colour, only the replay picture when the flag is set.
    default:
        break;
    }
    if (m_players->get_player_replay(m_player))
        style += replay_style();
    // Every coup brings the state display back; setting an unchanged style
    // sheet would still polish the button anew, and both setters repaint
    // what they change.
    if (text != this->text())
        setText(text);
    if (style != styleSheet())
        setStyleSheet(style);
}

void status_button::set_status_values(qint64 amount)
{
    m_remaining = amount;
    m_amount = amount;
    m_blink_steps = 0;
    m_blink_on = false;
    // In the short-throw game text and style stay as they are, and the first count tick moves the
    // whole payout.
    if (m_setting->get_su_shortthrow_activ()) {
        m_count_timer->start();
        return;
    }
    if (styleSheet() != QLatin1String(counting_style))
        setStyleSheet(QLatin1String(counting_style));
    // The number is already shown, so the first blink tick, with m_blink_on false, shows it again
    // and the second clears it; after 11 ticks at 200 ms it ends shown.
    setText(QString::number(amount));
    m_blink_timer->start();
}

void status_button::blink_display_change()
{
    if (m_blink_on) {
        setText(QString());
        m_blink_on = false;
    } else {
        setText(QString::number(m_remaining));
        m_blink_on = true;
    }
    ++m_blink_steps;
    if (m_blink_steps >= blink_steps_total) {
        m_blink_timer->stop();
        m_count_timer->start();
    }
}

void status_button::move_credit_to_score()
{
    if (m_setting->get_su_shortthrow_activ()) {
        m_step = m_remaining;
        m_remaining = 0;
    } else {
        if (m_remaining > 0) {
            // Steps shrink as the rest does: 1025 drops by 100 to 925, then by 10 down to 15, then
            // by 1 to 0.
            m_step = m_remaining > 1000 ? 100 : m_remaining > 20 ? 10 : 1;
            m_remaining -= m_step;
        } else {
            // A payout of 0 still gets one count tick, which emits a step of 0 and then
            // count_finished.
            m_step = 0;
        }
        setText(QString::number(m_remaining));
    }
    emit addCredit_to_player(m_player, m_step);
    if (m_remaining == 0) {
        m_count_timer->stop();
        // Restores the state text and style that counting replaced; m_state itself is unchanged.
        set_status(m_state);
        emit count_finished(m_player, m_amount);
    }
}

void status_button::stop_animation()
{
    m_blink_timer->stop();
    m_count_timer->stop();
    set_status(m_state);
}

// A system-game player's bets cannot repeat: replay can only be switched off.
void status_button::toggle_replay()
{
    if (m_players->get_player_replay(m_player))
        m_players->set_player_replay(m_player, false);
    else if (m_players->get_player_state(m_player) != 1)
        m_players->set_player_replay(m_player, true);
    set_status_style();
}

void status_button::mousePressEvent(QMouseEvent *event)
{
    // The flag is switched before checkStatusReplay is emitted, so receivers see the new setting.
    toggle_replay();
    emit checkStatusReplay();
    QPushButton::mousePressEvent(event);
}

void status_button::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Only the cached text needs translating again; set_status_style then redraws the current
        // state with it.
        m_active_text = tr("Aktiv");
        set_status_style();
    }
    QPushButton::changeEvent(event);
}
