/*
 * Checks that throwwidth_storage turns each added number into one record with a back and a forward
 * distance on the wheel, measured from the last real number before it. Each data row gives a table
 * form, the numbers to feed (-1 standing for clear) and the expected records, which flat() lays
 * out as number, back, forward. The table form is set on the number_collection singleton before
 * the storage is built, and cleanup sets it back to 0.
 */
#include <QTest>

#include "app/singleton.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/throwwidth_storage.h"

namespace {

// The records as number, back, forward, ... for readable failures.
QList<int> flat(const QList<throw_width_record> &records)
{
    QList<int> values;
    for (const throw_width_record &r : records)
        values << r.number << r.back_distance << r.forward_distance;
    return values;
}

} // namespace

class tst_throwwidth_storage : public QObject
{
    Q_OBJECT

private slots:
    // The form lives in a singleton shared by every row and test, so it goes back to form 0 after
    // each row and an American row cannot leak into the next.
    void cleanup()
    {
        Singleton<number_collection>::instance()->set_table_form(0);
    }

    void measures_from_the_last_real_number_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("numbers");   // -1 clears
        QTest::addColumn<QList<int>>("records");   // number, back, forward, ...

        QTest::newRow("first number") << 0 << QList<int>{17} << QList<int>{17, 0, 0};
        // Back and forward add up to the wheel's pocket count: 32 after 0 is 36 back and 1
        // forward, 37 in all.
        QTest::newRow("0 then 32, 32 then 0") << 0 << QList<int>{0, 32, 0}
                                              << QList<int>{0, 0, 0, 32, 36, 1, 0, 1, 36};
        QTest::newRow("a repeated number") << 0 << QList<int>{26, 26} << QList<int>{26, 0, 0, 26, 0, 0};
        QTest::newRow("across the wheel's end") << 0 << QList<int>{26, 32} << QList<int>{26, 0, 0, 32, 35, 2};
        // The 99 gets 0, 0 and is passed over, so 32 is still measured from 0.
        QTest::newRow("a hand change takes no part") << 0 << QList<int>{0, 99, 32}
                                                     << QList<int>{0, 0, 0, 99, 0, 0, 32, 36, 1};
        // 20 is measured from 5 across three hand changes: 32 back and 5 forward, 37 again.
        QTest::newRow("a stretch of hand changes") << 0 << QList<int>{5, 99, 99, 99, 20}
                                                   << QList<int>{5, 0, 0, 99, 0, 0, 99, 0, 0, 99, 0, 0, 20, 32, 5};
        // With no real number before it, 15 gets 0, 0.
        QTest::newRow("hand changes first") << 0 << QList<int>{99, 99, 15}
                                            << QList<int>{99, 0, 0, 99, 0, 0, 15, 0, 0};
        // Only the 20 remains, with 0, 0, as if nothing had come before it.
        QTest::newRow("clear forgets the last number") << 0 << QList<int>{5, -1, 20} << QList<int>{20, 0, 0};
        // On form 1, 37 stands for 00 and the distances add up to 38, here 19 and 19.
        QTest::newRow("american: 0 then 00") << 1 << QList<int>{0, 37} << QList<int>{0, 0, 0, 37, 19, 19};
        QTest::newRow("american: 0 then 28, then 2") << 1 << QList<int>{0, 28, 2}
                                                     << QList<int>{0, 0, 0, 28, 37, 1, 2, 2, 36};
    }

    void measures_from_the_last_real_number()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, numbers);
        // The form must be set before the storage is built and numbers are added.
        Singleton<number_collection>::instance()->set_table_form(table_form);
        throwwidth_storage widths;
        for (const int number : numbers) {
            // A negative entry calls clear() instead of adding a number.
            if (number < 0)
                widths.clear();
            else
                widths.add_number(number);
        }
        QTEST(flat(widths.get_records()), "records");
    }
};

CORVANE_TEST_MAIN(tst_throwwidth_storage)
#include "tst_throwwidth_storage.moc"
