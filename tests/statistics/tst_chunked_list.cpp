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

    // A view reads the values of its moment without a copy: appends after
    // it, and a clear that refills the list, leave them as they were.
    void a_view_keeps_the_values_it_was_taken_with_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("appended");
        const int chunk = chunked_list<qint64>::chunk_size;
        QTest::newRow("empty, then a few") << 0 << 5;
        QTest::newRow("within the first chunk") << chunk - 1 << 2;
        QTest::newRow("a whole chunk, then the next") << chunk << 1;
        QTest::newRow("across chunks") << 2 * chunk + 3 << chunk;
    }
    void a_view_keeps_the_values_it_was_taken_with()
    {
        QFETCH(int, taken);
        QFETCH(int, appended);
        chunked_list<qint64> list;
        for (int i = 0; i < taken; ++i)
            list.append(i);
        const chunked_list<qint64>::view first = list.snapshot();
        for (int i = 0; i < appended; ++i)
            list.append(taken + i);
        const chunked_list<qint64>::view grown = list.snapshot();
        QCOMPARE(first.size(), taken);
        QCOMPARE(grown.size(), taken + appended);
        QVERIFY(grown.extends(first));
        QVERIFY(!first.extends(grown));

        list.clear();
        for (int i = 0; i < taken + appended; ++i)
            list.append(-1);
        // After a clear the list's values no longer follow those of a view.
        QCOMPARE(list.snapshot().extends(first), taken == 0);
        const auto read = [](const chunked_list<qint64>::view &view, int from, int to) {
            QList<qint64> values;
            view.for_each(from, to, [&values](qint64 v) { values << v; });
            return values;
        };
        QList<qint64> expected;
        for (int i = 0; i < taken + appended; ++i)
            expected << i;
        QCOMPARE(read(grown, 0, grown.size()), expected);
        QCOMPARE(read(first, 0, first.size() + 10), expected.mid(0, taken));
        // A range from within one chunk into the next.
        const int from = qMax(0, taken - 2);
        QCOMPARE(read(grown, from, grown.size()), expected.mid(from));
        if (taken > 0)
            QCOMPARE(first.at(taken - 1), qint64(taken - 1));
    }

    // A clear keeps the first chunk for the values to come unless a view
    // reads it: refilled, the list reads its new values, a view taken before
    // the clear its old ones, and a view taken empty after the clear is
    // extended by the refilled list, as any empty view is.
    void a_refilled_list_leaves_the_views_their_values_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<bool>("viewed");
        const int chunk = chunked_list<qint64>::chunk_size;
        QTest::newRow("a few, no view") << 3 << false;
        QTest::newRow("a few, viewed") << 3 << true;
        QTest::newRow("a whole chunk, no view") << chunk << false;
        QTest::newRow("two chunks and some, viewed") << 2 * chunk + 5 << true;
        QTest::newRow("two chunks and some, no view") << 2 * chunk + 5 << false;
    }
    void a_refilled_list_leaves_the_views_their_values()
    {
        QFETCH(int, filled);
        QFETCH(bool, viewed);
        chunked_list<qint64> list;
        for (int i = 0; i < filled; ++i)
            list.append(i);
        chunked_list<qint64>::view before;
        if (viewed)
            before = list.snapshot();
        list.clear();
        const chunked_list<qint64>::view emptied = list.snapshot();
        list.clear();
        const int refilled = filled + 7;
        for (int i = 0; i < refilled; ++i)
            list.append(-i - 1);

        QCOMPARE(list.size(), refilled);
        bool new_values = true;
        int seen = 0;
        list.for_each([&](qint64 v) { new_values = new_values && v == -(seen++) - 1; });
        QVERIFY(new_values && seen == refilled);
        QVERIFY(list.snapshot().extends(emptied));
        QCOMPARE(emptied.size(), 0);
        if (viewed) {
            QCOMPARE(before.size(), filled);
            bool old_values = true;
            seen = 0;
            before.for_each(0, filled, [&](qint64 v) { old_values = old_values && v == seen++; });
            QVERIFY(old_values && seen == filled);
            QVERIFY(!list.snapshot().extends(before));
        }
    }
};

CORVANE_TEST_MAIN(tst_chunked_list)
#include "tst_chunked_list.moc"
