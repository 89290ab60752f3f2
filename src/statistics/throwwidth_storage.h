#ifndef THROWWIDTH_STORAGE_H
#define THROWWIDTH_STORAGE_H

#include <QList>
#include <QMetaType>
#include <QObject>

#include "statistics/chunked_list.h"

class number_collection;

// How far the ball travelled on the wheel from the previous number: pockets
// against the wheel order (back) and along it (forward). A hand change (99)
// and the first number have both distances 0.
struct throw_width_record
{
    int number = 0;             // 0 to 37 (37 is "00"), 99 for a hand change
    int back_distance = 0;
    int forward_distance = 0;
};
Q_DECLARE_TYPEINFO(throw_width_record, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(throw_width_record)

inline bool operator==(const throw_width_record &a, const throw_width_record &b)
{
    return a.number == b.number && a.back_distance == b.back_distance && a.forward_distance == b.forward_distance;
}

// The throw width of every number fed, hand changes included, oldest first,
// measured on the wheel of the table form in use when it was fed. A hand
// change never takes part in a distance: the first number after it is
// measured from the last number before it.
//
// Not locked: the statistics store calls it under its own lock.
class throwwidth_storage : public QObject
{
    Q_OBJECT

public:
    explicit throwwidth_storage(QObject *parent = nullptr);

    void add_number(int number);
    void clear();
    QList<throw_width_record> get_records() const;
    int count() const { return m_records.size(); }

private:
    // Three bytes a coup: a record list of the toolkit would allocate every
    // record of a long permanence on its own.
    struct packed_record
    {
        quint8 number;
        quint8 back_distance;
        quint8 forward_distance;
    };

    number_collection *m_wheel;
    chunked_list<packed_record> m_records;
    int m_last_number = -1;   // the newest number that is not a hand change; -1 none
};

#endif // THROWWIDTH_STORAGE_H
