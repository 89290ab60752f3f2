#include "common/history_stand_ins.h"

#include <QMutexLocker>

#include "coups/historystorage.h"

QList<int> statistic_stand_in::counted_numbers() const
{
    QMutexLocker lock(&m_mutex);
    return m_numbers;
}

int statistic_stand_in::throw_width_entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_throw_width_entries;
}

int statistic_stand_in::history_coup_count() const
{
    QMutexLocker lock(&m_mutex);
    return m_history_coup_count;
}

void statistic_stand_in::update_statistic_data(number_hit_property hit, bool last)
{
    {
        QMutexLocker lock(&m_mutex);
        m_numbers.append(hit.plein);
    }
    emit statistic_update_done();
    if (last)
        emit info_if_history_load_is_finish();
}

void statistic_stand_in::update_statistic_throw_wdith_data(int)
{
    QMutexLocker lock(&m_mutex);
    ++m_throw_width_entries;
}

void statistic_stand_in::store_history_coup_count(int count)
{
    QMutexLocker lock(&m_mutex);
    m_history_coup_count = count;
}

main_window_stand_in::main_window_stand_in(QObject *parent)
    : QObject(parent)
    , m_history(Singleton<historystorage>::instance())
    , m_numbers(Singleton<numberStorage>::instance())
    , m_collection(Singleton<number_collection>::instance())
    , m_statistics(new statistic_stand_in)
{
    qRegisterMetaType<number_hit_property>("number_hit_property");
    m_statistics->moveToThread(&m_thread);
    m_thread.start();

    connect(this, &main_window_stand_in::update_statistic_data, m_statistics,
            &statistic_stand_in::update_statistic_data);
    connect(this, &main_window_stand_in::update_statistic_throw_wdith_data, m_statistics,
            &statistic_stand_in::update_statistic_throw_wdith_data);
    connect(m_history, &historystorage::dis_history_stat_counter, m_statistics,
            &statistic_stand_in::store_history_coup_count);
    connect(m_history, &historystorage::load_hist_number, this, &main_window_stand_in::load_history_number);
    connect(m_history, &historystorage::history_set_throw, this, &main_window_stand_in::history_set_throw);
}

main_window_stand_in::~main_window_stand_in()
{
    m_thread.quit();
    m_thread.wait();
    delete m_statistics;
}

numberStorage::current_load_file_info_type main_window_stand_in::start_history_load(const QStringList &files,
                                                                                   const QDate &from)
{
    m_load_running = true;
    connect(m_history, &historystorage::info_if_history_load_is_finish, this,
            &main_window_stand_in::history_load_complete, Qt::UniqueConnection);
    connect(m_statistics, &statistic_stand_in::info_if_history_load_is_finish, this,
            &main_window_stand_in::history_load_complete, Qt::UniqueConnection);
    return m_history->load_History_to_game(files, from);
}

void main_window_stand_in::load_history_number(int number, bool last)
{
    m_numbers->add_number(number);
    emit update_statistic_throw_wdith_data(number);
    if (last)
        ++m_last_number_refreshes;
    if (number != numberStorage::hand_change)
        emit update_statistic_data(m_collection->get_hit_property(number), last);
}

void main_window_stand_in::history_set_throw(int number)
{
    m_wheel_numbers.append(number);
    emit set_throw(number);
}

void main_window_stand_in::history_load_complete()
{
    disconnect(m_history, &historystorage::info_if_history_load_is_finish, this,
               &main_window_stand_in::history_load_complete);
    disconnect(m_statistics, &statistic_stand_in::info_if_history_load_is_finish, this,
               &main_window_stand_in::history_load_complete);
    m_load_running = false;
    ++m_completions;
}
