/*
 * Records, for each number fed, how far it lies on the wheel from the previous real number, packed
 * into three bytes. get_records expands the packed entries into throw_width_record values, oldest
 * first.
 */
#include "statistics/throwwidth_storage.h"

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"

throwwidth_storage::throwwidth_storage(QObject *parent)
    : QObject(parent)
    , m_wheel(Singleton<number_collection>::instance())
{
}

void throwwidth_storage::add_number(int number)
{
    // A hand change is stored with zero distances and leaves m_last_number as it was, so the next
    // number is measured across it.
    if (number == numberStorage::hand_change) {
        m_records.append({quint8(number), 0, 0});
        return;
    }
    packed_record record{quint8(number), 0, 0};
    // The first number after construction or clear has no predecessor and keeps both distances at
    // 0.
    if (m_last_number >= 0) {
        const QPair<int, int> width = m_wheel->get_throw_width(m_last_number, number);
        record.back_distance = quint8(width.first);
        record.forward_distance = quint8(width.second);
    }
    m_records.append(record);
    m_last_number = number;
}

void throwwidth_storage::clear()
{
    m_records.clear();
    // Resetting to -1 makes the next number behave like the first one.
    m_last_number = -1;
}

QList<throw_width_record> throwwidth_storage::get_records() const
{
    QList<throw_width_record> records;
    records.reserve(m_records.size());
    m_records.for_each([&records](const packed_record &r) {
        records.append({r.number, r.back_distance, r.forward_distance});
    });
    return records;
}
