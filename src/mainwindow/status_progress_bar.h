#ifndef STATUS_PROGRESS_BAR_H
#define STATUS_PROGRESS_BAR_H

#include <QHash>
#include <QMutex>
#include <QProgressBar>
#include <QString>

class QTimer;

// The betting time strip under the table. It counts the betting time of one
// coup in ticks (the progress bar's value), colours the elapsed part green,
// orange and red by two thresholds, writes what the table is doing on top and
// asks for the throw with start_wheel_throw() when the time is up. It knows no
// players or settings: the main window hands it seconds, flags and counts.
//
// Locking: the state lock guards pause, supershort and tick; the paint lock
// guards painting and the state texts. Repainting is immediate, so painting
// happens while the state lock is held: always state lock first, then paint
// lock. start_wheel_throw() is emitted under the state lock, so its receivers
// must be connected queued.
class StatusProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    // A betting time counts 33 ticks per whole second; thresholds and the
    // tick of the throw follow from that count. The ticks run every 30 ms
    // (a precise timer): 33 ticks of 30 ms make about one second, where the
    // nominal 20 ms tick would let a betting time of 60 s pass in 40 s on a
    // platform that keeps the timer's period.
    static constexpr int ticks_per_second = 33;
    static constexpr int tick_interval_ms = 30;
    static constexpr int retry_interval_ms = 10;

    enum bar_state {
        state_start = 0,
        state_manual_start = 1,
        state_manual = 2,
        state_betting = 3,
        state_no_more_bets = 4,
        state_pause = 5,
        state_supershort = 6,
        state_history = 7,
        state_empty = 8,
        state_manual_pause = 9
    };

    explicit StatusProgressBar(QWidget *parent = nullptr);

    void set_range(int minimum, int maximum, int first_percentage, int second_percentage);
    void set_duration(int seconds);
    void set_single_color(bool on);
    void set_pause(bool on);
    void set_supershort_game(bool on, int count);
    void supershort_step();
    void set_state(int state);
    // While the start-up history loads the bar reads "Historie wird
    // geladen!" whatever it is told meanwhile; what it was told shows once
    // the load ends.
    void set_history_load(bool on);
    // The state shown.
    int get_state() const;

public slots:
    void start_status_bar();
    void stop_status_bar();
    void start_wheel_throw_by_hand();
    void update_progress_bar();

signals:
    void start_wheel_throw();
    void deactivate_supershortgame();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build_state_texts();
    bool manual_mode() const;

    QTimer *m_tick_timer;
    QTimer *m_retry_timer;
    int m_supershort_counter = 0;
    QHash<int, QString> m_state_texts;
    int m_state = state_start;
    int m_saved_state = state_start;
    int m_first_threshold = 0;
    int m_second_threshold = 0;
    bool m_paused = false;
    bool m_supershort_game = false;
    bool m_waiting_by_hand = false;   // betting is open in manual mode: the coup waits for a throw by hand
    bool m_in_game = false;           // a coup was opened since the last stop
    bool m_single_color = false;
    bool m_history_load = false;
    QMutex m_state_lock;
    QMutex m_paint_lock;
    int m_first_percentage = 0;
    int m_second_percentage = 0;
};

#endif // STATUS_PROGRESS_BAR_H
