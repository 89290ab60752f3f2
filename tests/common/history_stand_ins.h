#ifndef HISTORY_STAND_INS_H
#define HISTORY_STAND_INS_H

#include <QDate>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"

class historystorage;

// Stand-ins for the receivers of a history replay, as the main window and
// the statistics store will be wired: the main window puts each entry into
// the permanence and hands it on to the statistics, which count it in their
// own thread and announce the end of the load. Used by tests and by the
// benchmark until the real receivers exist.

class statistic_stand_in : public QObject
{
    Q_OBJECT

public:
    QList<int> counted_numbers() const;   // the plein of every counted coup, in order
    int throw_width_entries() const;
    int history_coup_count() const;

public slots:
    void update_statistic_data(number_hit_property hit, bool last);
    void update_statistic_throw_wdith_data(int number);
    void store_history_coup_count(int count);

signals:
    void statistic_update_done();
    void info_if_history_load_is_finish();

private:
    mutable QMutex m_mutex;
    QList<int> m_numbers;
    int m_throw_width_entries = 0;
    int m_history_coup_count = 0;
};

class main_window_stand_in : public QObject
{
    Q_OBJECT

public:
    // Connects the process-wide historystorage and starts the statistics thread.
    explicit main_window_stand_in(QObject *parent = nullptr);
    ~main_window_stand_in() override;

    statistic_stand_in *statistics() const { return m_statistics; }

    // A load as the start-up load runs it: completion is awaited from both
    // the store and the statistics.
    numberStorage::current_load_file_info_type start_history_load(const QStringList &files, const QDate &from);
    bool load_running() const { return m_load_running; }
    int completions() const { return m_completions; }
    QList<int> wheel_numbers() const { return m_wheel_numbers; }
    int last_number_refreshes() const { return m_last_number_refreshes; }

public slots:
    void load_history_number(int number, bool last);
    void history_set_throw(int number);
    void history_load_complete();

signals:
    void update_statistic_throw_wdith_data(int number);
    void update_statistic_data(number_hit_property hit, bool last);
    void set_throw(int number);

private:
    historystorage *m_history;
    numberStorage *m_numbers;
    number_collection *m_collection;
    QThread m_thread;
    statistic_stand_in *m_statistics;
    bool m_load_running = false;
    int m_completions = 0;
    int m_last_number_refreshes = 0;
    QList<int> m_wheel_numbers;
};

#endif // HISTORY_STAND_INS_H
