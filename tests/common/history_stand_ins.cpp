#include "common/history_stand_ins.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QVector>

#include "coups/historystorage.h"
#include "statistics/statistic_data.h"

// Rebuilds the main window's wiring for a history replay: the process-wide history store sends
// numbers to the permanence, and sends blocks to a statistic_data object running in its own
// thread. Load completion is counted once per load, whichever side announces it first.
main_window_stand_in::main_window_stand_in(QObject *parent)
    : QObject(parent)
    , m_history(Singleton<historystorage>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
    , m_statistics(new statistic_data)
{
    // Registers QVector<int> by name so that queued connections can carry it.
    qRegisterMetaType<QVector<int>>("QVector<int>");
    // Having no parent lets the object move to the thread. start() then runs there, and the
    // connections to it below are queued.
    m_statistics->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_statistics, &statistic_data::start);
    m_thread.start();

    connect(m_history, &historystorage::dis_history_stat_counter, m_statistics,
            &statistic_data::store_history_coup_count);
    connect(m_history, &historystorage::load_hist_block, m_statistics, &statistic_data::addHistoryBlockToStat);
    connect(m_history, &historystorage::load_hist_number, this, &main_window_stand_in::load_history_number);
    connect(m_history, &historystorage::history_set_throw, this, &main_window_stand_in::history_set_throw);
}

main_window_stand_in::~main_window_stand_in()
{
    // The thread is stopped and joined before the delete, so no queued slot can run on a deleted
    // object.
    m_thread.quit();
    m_thread.wait();
    delete m_statistics;
}

void main_window_stand_in::wait_for_statistics()
{
    // An empty call queued behind everything already sent blocks until the thread reaches it.
    // processEvents() then delivers what the statistics emitted back to this thread.
    QMetaObject::invokeMethod(m_statistics, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
}

QList<int> main_window_stand_in::statistics_entries() const
{
    QList<int> entries;
    for (const throw_width_record &record : m_statistics->get_throwwidth_list())
        entries.append(record.number);
    return entries;
}

QList<int> main_window_stand_in::counted_numbers() const
{
    QList<int> numbers = statistics_entries();
    numbers.removeAll(numberStorage::hand_change);
    return numbers;
}

numberStorage::current_load_file_info_type main_window_stand_in::start_history_load(const QStringList &files,
                                                                                   const QDate &from)
{
    m_load_running = true;
    // UniqueConnection keeps repeated loads from connecting the same slot twice.
    connect(m_history, &historystorage::info_if_history_load_is_finish, this,
            &main_window_stand_in::history_load_complete, Qt::UniqueConnection);
    connect(m_statistics, &statistic_data::info_if_history_load_is_finish, this,
            &main_window_stand_in::history_load_complete, Qt::UniqueConnection);
    return m_history->load_History_to_game(files, from);
}

void main_window_stand_in::load_history_number(int number, bool)
{
    m_numbers->add_number(number);
}

void main_window_stand_in::history_set_throw(int number)
{
    m_wheel_numbers.append(number);
    emit set_throw(number);
}

void main_window_stand_in::history_load_complete()
{
    // The first announcement cuts both links, so the later one is never counted.
    disconnect(m_history, &historystorage::info_if_history_load_is_finish, this,
               &main_window_stand_in::history_load_complete);
    disconnect(m_statistics, &statistic_data::info_if_history_load_is_finish, this,
               &main_window_stand_in::history_load_complete);
    m_load_running = false;
    ++m_completions;
}
