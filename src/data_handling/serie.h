#ifndef SERIE_H
#define SERIE_H

#include <QDebug>
#include <QList>
#include <QVector>

// Counts runs ("series") of the outcomes of one group: how often a category
// came up exactly k times in a row before another category of the group, or
// a zero (close_run), ended the run. counts_of(c)[k] is the number of ended
// runs of length k of category c; index 0 stays 0.
//
// T is an enumeration compared by value. Nothing reads the values of the
// open run, so it is held as its category and its length.
template <typename T>
class serie
{
public:
    static constexpr int initial_length = 20;
    static constexpr int growth = 10;   // beyond the length of the run that needed it

    serie() { reset(); }

    void set_categories(const QList<T> &categories)
    {
        m_categories = categories;
        m_counters.resize(m_categories.size());
        for (QVector<int> &counter : m_counters)
            counter.resize(initial_length);
    }

    void reset()
    {
        m_run_length = 0;
        m_counters = QVector<QVector<int>>(m_categories.size(), QVector<int>(initial_length, 0));
    }

    // A value outside the categories is a programming error. A build without
    // assertions refuses it instead of counting under index -1.
    void add(T value)
    {
        const int index = m_categories.indexOf(value);
        Q_ASSERT(index >= 0);
        if (index < 0) {
            qDebug() << "serie: value outside the categories refused:" << int(value);
            return;
        }
        if (m_run_length > 0 && index != m_run_category)
            close_run();
        m_run_category = index;
        ++m_run_length;
    }

    void close_run()
    {
        if (m_run_length == 0)
            return;
        QVector<int> &counter = m_counters[m_run_category];
        if (counter.size() <= m_run_length)
            counter.resize(m_run_length + growth);
        ++counter[m_run_length];
        m_run_length = 0;
    }

    // The counters of a category, index 0 included; empty for a value that
    // is not one of the categories.
    QList<int> counts_of(T category) const
    {
        const int index = m_categories.indexOf(category);
        Q_ASSERT(index >= 0);
        if (index < 0)
            return QList<int>();
        const QVector<int> &counter = m_counters.at(index);
        QList<int> counts;
        counts.reserve(counter.size());
        for (const int count : counter)
            counts.append(count);
        return counts;
    }

private:
    QList<T> m_categories;
    QVector<QVector<int>> m_counters;
    int m_run_category = 0;   // index of the open run's category
    int m_run_length = 0;     // 0: no run is open
};

#endif // SERIE_H
