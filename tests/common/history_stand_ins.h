#ifndef HISTORY_STAND_INS_H
#define HISTORY_STAND_INS_H

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

#include "coups/numberstorage.h"

class historystorage;
class statistic_data;

// The receivers of a history replay, wired as the main window wires them:
// each entry goes into the permanence, and the blocks of entries go to the
// statistics store, which counts them in its own thread and announces the
// end of the load. Used by tests and by the benchmark, which need the replay
// without the whole window.
class main_window_stand_in : public QObject
{
    Q_OBJECT

public:
    // Connects the process-wide historystorage and starts the statistics thread.
    explicit main_window_stand_in(QObject *parent = nullptr);
    ~main_window_stand_in() override;

    statistic_data *statistics() const { return m_statistics; }
    // The number of every replayed entry the statistics took, hand changes
    // included, in order.
    QList<int> statistics_entries() const;
    // The same without hand changes: the coups the statistics counted.
    QList<int> counted_numbers() const;

    // A load as the start-up load runs it: completion is awaited from both
    // the store and the statistics.
    numberStorage::current_load_file_info_type start_history_load(const QStringList &files, const QDate &from);
    bool load_running() const { return m_load_running; }
    int completions() const { return m_completions; }
    QList<int> wheel_numbers() const { return m_wheel_numbers; }
    // Returns once the statistics thread has handled everything sent to it
    // before, and the announcements it made meanwhile have been delivered.
    void wait_for_statistics();

public slots:
    void load_history_number(int number, bool last);
    void history_set_throw(int number);
    void history_load_complete();

signals:
    void set_throw(int number);

private:
    historystorage *m_history;
    numberStorage *m_numbers;
    QThread m_thread;
    statistic_data *m_statistics;
    bool m_load_running = false;
    int m_completions = 0;
    QList<int> m_wheel_numbers;
};

#endif // HISTORY_STAND_INS_H
