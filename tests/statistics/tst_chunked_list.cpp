#include <QTest>

#include "common/test_main.h"
#include "statistics/chunked_list.h"

class tst_chunked_list : public QObject
{
    Q_OBJECT

private slots:
    void keeps_every_value_in_order_data()
    {
        QTest::addColumn<int>("count");
        const int chunk = chunked_list<qint64>::chunk_size;
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("a chunk less one") << chunk - 1;
        QTest::newRow("a whole chunk") << chunk;
        QTest::newRow("into the second chunk") << chunk + 1;
        QTest::newRow("three chunks and some") << 3 * chunk + 17;
    }

    void keeps_every_value_in_order()
    {
        QFETCH(int, count);
        chunked_list<qint64> list;
        const auto value = [](int i) { return qint64(i) * 3000000007LL; };
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < count; ++i)
                list.append(value(i));
            QCOMPARE(list.size(), count);
            QCOMPARE(list.isEmpty(), count == 0);
            if (count > 0)
                QCOMPARE(list.last(), value(count - 1));
            int seen = 0;
            bool in_order = true;
            list.for_each([&](qint64 v) { in_order = in_order && v == value(seen++); });
            QCOMPARE(seen, count);
            QVERIFY(in_order);
            for (int i = 0; i < count; i += 97)
                QCOMPARE(list.at(i), value(i));
            // Cleared, it fills the same way again.
            list.clear();
            QCOMPARE(list.size(), 0);
        }
    }
};

CORVANE_TEST_MAIN(tst_chunked_list)
#include "tst_chunked_list.moc"
