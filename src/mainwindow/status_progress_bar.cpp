#include "mainwindow/status_progress_bar.h"

#include <QEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {

const QColor orange(255, 127, 0);

} // namespace

StatusProgressBar::StatusProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , m_tick_timer(new QTimer(this))
    , m_retry_timer(new QTimer(this))
{
    m_tick_timer->setTimerType(Qt::PreciseTimer);
    m_tick_timer->setInterval(tick_interval_ms);
    m_retry_timer->setSingleShot(true);
    m_retry_timer->setInterval(retry_interval_ms);
    connect(m_tick_timer, &QTimer::timeout, this, &StatusProgressBar::update_progress_bar);
    connect(m_retry_timer, &QTimer::timeout, this, &StatusProgressBar::start_status_bar);
    setValue(0);
    m_state = state_start;
    m_first_threshold = maximum() / 100 * 60;
    m_second_threshold = maximum() / 100 * 80;
    // Built here as well as on every language change: without an installed
    // translator no language-change event ever comes, and the bar would stay
    // without text.
    build_state_texts();
}

void StatusProgressBar::set_range(int minimum, int maximum, int first_percentage, int second_percentage)
{
    m_first_percentage = first_percentage;
    m_second_percentage = second_percentage;
    setRange(minimum, maximum);
    m_first_threshold = static_cast<int>(maximum / 100.0 * first_percentage);
    m_second_threshold = static_cast<int>(maximum / 100.0 * second_percentage);
}

void StatusProgressBar::set_duration(int seconds)
{
    if (seconds > 0) {
        set_range(0, seconds * ticks_per_second, m_first_percentage, m_second_percentage);
        m_tick_timer->setInterval(tick_interval_ms);
        return;
    }
    // Before a game the bar invites to start it; in a game it reads "Manuell"
    // from now on, between coups too, and a pause ends on that text.
    const int manual = m_in_game ? state_manual : state_manual_start;
    m_saved_state = manual;   // read only when a pause ends
    m_state = m_paused ? state_manual_pause : manual;
    if (m_tick_timer->isActive()) {
        m_tick_timer->stop();
        m_waiting_by_hand = true;
    }
    m_tick_timer->setInterval(0);
    setValue(0);
    repaint();
}

void StatusProgressBar::set_single_color(bool on)
{
    m_single_color = on;
}

bool StatusProgressBar::manual_mode() const
{
    return m_tick_timer->interval() == 0;
}

void StatusProgressBar::set_pause(bool on)
{
    QMutexLocker lock(&m_state_lock);
    if (on) {
        m_paused = true;
        m_saved_state = m_state;
        if (manual_mode()) {
            m_state = state_manual_pause;
            repaint();
        }
        return;
    }
    if (!m_paused)
        return;
    m_paused = false;
    m_state = m_saved_state;
    if (manual_mode())
        repaint();
}

void StatusProgressBar::set_supershort_game(bool on, int count)
{
    QMutexLocker lock(&m_state_lock);
    m_supershort_game = on;
    m_supershort_counter = count;
    if (!on) {
        // A coup whose betting waits for the supershort throw (a paused
        // game) opens its betting as without the supershort game.
        if (m_retry_timer->isActive()) {
            m_retry_timer->stop();
            start_status_bar();
            return;
        }
        m_state = state_no_more_bets;
        repaint();
        return;
    }
    if (m_tick_timer->isActive()) {
        m_state = state_supershort;
        m_tick_timer->stop();
        setValue(maximum());
        repaint();
        emit start_wheel_throw();
    } else if (m_waiting_by_hand) {
        start_status_bar();
    }
}

void StatusProgressBar::supershort_step()
{
    if (!m_supershort_game)
        return;
    if (m_supershort_counter == 1)
        emit deactivate_supershortgame();
    else if (m_supershort_counter > 1)
        --m_supershort_counter;
}

void StatusProgressBar::set_state(int state)
{
    m_state = state;
    repaint();
}

void StatusProgressBar::set_history_load(bool on)
{
    m_history_load = on;
    repaint();
}

int StatusProgressBar::get_state() const
{
    return m_history_load ? int(state_history) : m_state;
}

// The supershort game throws one coup after another also without a
// betting time: it replaces the throw by hand as it replaces the time.
void StatusProgressBar::start_status_bar()
{
    m_in_game = true;
    m_waiting_by_hand = false;
    if (!m_supershort_game && manual_mode()) {
        m_waiting_by_hand = true;
        // Resuming a pause shows the wait, not what the bar showed when the pause began.
        m_saved_state = state_manual;
        m_state = m_paused ? state_manual_pause : state_manual;
        setValue(0);   // a full bar after a supershort game would read as closed betting
        repaint();
        return;
    }
    if (!m_supershort_game) {
        m_state = state_betting;
        repaint();
        m_tick_timer->start();
        setValue(0);
        return;
    }
    if (m_paused) {
        m_state = state_pause;
        repaint();
        m_retry_timer->start();
        return;
    }
    // Coup after coup of a supershort game the bar stays full with the
    // same text: painting it again would show nothing new.
    const bool shown = value() == maximum() && m_state == state_supershort;
    setValue(maximum());
    m_state = state_supershort;
    if (!shown)
        repaint();
    emit start_wheel_throw();
}

void StatusProgressBar::stop_status_bar()
{
    m_tick_timer->stop();
    m_retry_timer->stop();
    m_paused = false;
    m_supershort_game = false;
    m_waiting_by_hand = false;
    m_in_game = false;
    setValue(0);
    m_state = state_start;
    repaint();
}

void StatusProgressBar::start_wheel_throw_by_hand()
{
    m_waiting_by_hand = false;
    if (m_tick_timer->isActive()) {
        m_tick_timer->stop();
        setValue(maximum());
        m_state = state_no_more_bets;
        repaint();
    }
    emit start_wheel_throw();
}

void StatusProgressBar::update_progress_bar()
{
    QMutexLocker lock(&m_state_lock);
    if (m_paused) {
        m_state = state_pause;
        repaint();
        return;
    }
    if (value() >= maximum()) {
        if (!m_supershort_game) {
            m_state = state_no_more_bets;
            repaint();
        }
        emit start_wheel_throw();
        m_tick_timer->stop();
        return;
    }
    m_state = state_betting;
    // The base class repaints at once here: it compares against the value it
    // last painted itself, which it never does in this bar.
    setValue(value() + 1);
}

void StatusProgressBar::paintEvent(QPaintEvent *)
{
    QMutexLocker lock(&m_paint_lock);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int state = get_state();
    if (state == state_history) {
        painter.fillRect(0, 0, w, h, QColor(Qt::red));
    } else {
        const auto position = [this, w](int ticks) {
            return QStyle::sliderPositionFromValue(minimum(), maximum(), ticks, w);
        };
        const int pv = position(value());
        const int p1 = position(m_first_threshold);
        const int p2 = position(m_second_threshold);
        const QColor middle = m_single_color ? QColor(Qt::green) : orange;
        const QColor high = m_single_color ? QColor(Qt::green) : QColor(Qt::red);
        const auto fill = [&painter, h](int from, int to, const QColor &colour) {
            if (to > from)
                painter.fillRect(from, 0, to - from, h, colour);
        };
        if (value() <= m_first_threshold) {
            fill(0, pv, Qt::green);
        } else if (value() <= m_second_threshold) {
            fill(0, p1, Qt::green);
            fill(p1, pv, middle);
        } else {
            fill(0, p1, Qt::green);
            fill(p1, p2, middle);
            fill(p2, pv, high);
        }
        fill(pv, w, Qt::lightGray);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_state_texts.value(state));
}

void StatusProgressBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        build_state_texts();
    QProgressBar::changeEvent(event);
}

void StatusProgressBar::build_state_texts()
{
    QMutexLocker lock(&m_paint_lock);
    m_state_texts.clear();
    m_state_texts.insert(state_start, tr("Starten Sie Ihr Spiel!"));
    m_state_texts.insert(state_manual_start, tr("Manuell - Starten Sie Ihr Spiel!"));
    m_state_texts.insert(state_manual, tr("Manuell"));
    m_state_texts.insert(state_betting, tr("Machen Sie Ihr Spiel!"));
    m_state_texts.insert(state_no_more_bets, tr("Nichts geht mehr!"));
    m_state_texts.insert(state_pause, tr("Pause"));
    m_state_texts.insert(state_supershort, tr("Superkurzspiel aktiv!"));
    m_state_texts.insert(state_history, tr("Historie wird geladen!"));
    m_state_texts.insert(state_empty, QString());
    m_state_texts.insert(state_manual_pause, tr("Manuell / Pause"));
}
