/*
 * Checks how statistic_frequency_data ranks the bets of a statistic_data store into
 * frequency_record lists of index, hits and gap. Each case fills a fresh store through feed_store.
 * ranked() then calls set_source before calculate_frequency; the no-source case shows that
 * calculate_frequency does nothing without a source. The cases cover the ranking rule (more hits
 * first, then the smaller gap, then the smaller index) and how many records each bet type yields
 * on the French and American forms. They also cover the types that leave the output untouched,
 * index 37 as the double zero, and agreement with the store's cold and hot number lists.
 */
#include <QSet>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "statistics/statistic_frequency_data.h"

// Registers the list type with Qt's meta-type system, so addColumn and QFETCH can carry whole
// expected rankings as data columns.
Q_DECLARE_METATYPE(QList<frequency_record>)

using corvane_test::set_table_form;

namespace {

// Builds a fresh calculator over the given store and returns its ranking for one bet type; the
// output list starts empty, so every record in it came from calculate_frequency.
QList<frequency_record> ranked(statistic_data &store, int type)
{
    statistic_frequency_data data;
    data.set_source(&store);
    QList<frequency_record> out;
    data.calculate_frequency(type, out);
    return out;
}

// Reduces a ranking to its indices, for cases where only the order matters.
QList<int> indices(const QList<frequency_record> &records)
{
    QList<int> list;
    for (const frequency_record &record : records)
        list << record.index;
    return list;
}

// Renders each record as {index,hits,gap}, so a failing QCOMPARE prints both rankings as text.
QString describe(const QList<frequency_record> &records)
{
    QStringList parts;
    for (const frequency_record &r : records)
        parts << QStringLiteral("{%1,%2,%3}").arg(r.index).arg(r.hits).arg(r.gap);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_statistic_frequency_data : public QObject
{
    Q_OBJECT

private slots:
    // Several cases switch to the American form (1); resetting to the French form (0) before each
    // case keeps that choice from leaking into the next one.
    void init()
    {
        set_table_form(0);
    }

    // Worked for plein: seven coups (the hand change is not one), the last a 15, so 15 has gap 0.
    // 20 last fell at coup 3, leaving gap 4. 32, 0 and 5 have one hit each and go by gaps 2, 3 and
    // 6. Numbers never hit have gap 7, the coup count, and go by index, so 1 and 2 follow.
    void hand_worked_permanence_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<frequency_record>>("leading");
        QTest::newRow("plein: hits, then the smaller gap, then the index")
            << 0 << QList<frequency_record>{{15, 2, 0}, {20, 2, 4}, {32, 1, 2}, {0, 1, 3}, {5, 1, 6}, {1, 0, 7}, {2, 0, 7}};
        // Dozens: 20, 20, 15, 15 give dozen 2 four hits ending on the last coup; 32 and 5 give
        // dozens 3 and 1 one hit each, at gaps 2 and 6; the zero counts for no dozen.
        QTest::newRow("dozen") << 12 << QList<frequency_record>{{2, 4, 0}, {3, 1, 2}, {1, 1, 6}};
        // Columns: 5, 20, 20 and 32 all fall in column 2, last at coup 5, so gap 2; the two 15s
        // give column 3 two hits at gap 0; column 1 never hit, gap 7. More hits outrank a smaller
        // gap here.
        QTest::newRow("column") << 13 << QList<frequency_record>{{2, 4, 2}, {3, 2, 0}, {1, 0, 7}};
    }
    // 5, 20, 20, 0, 32, 15, hand change, 15 on the French table.
    void hand_worked_permanence()
    {
        QFETCH(int, type);
        QFETCH(QList<frequency_record>, leading);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        const QList<frequency_record> out = ranked(store, type);
        // Only the leading records are compared, so the long tail of never-hit bets, which goes by
        // index, need not be spelled out.
        QCOMPARE(describe(out.mid(0, leading.size())), describe(leading));
    }

    void simple_chances_ranked_by_hits_then_gap()
    {
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        // Type 6 yields six records: index 4 alone has four hits, and the four with three hits go
        // by gap before index, which puts 1 and 5 ahead of 2 and 6.
        QCOMPARE(indices(ranked(store, 6)), (QList<int>{4, 1, 5, 2, 6, 3}));
    }

    // The statistic bets' example: equal hits, fewer gaps first.
    void ranking_rule()
    {
        // Worked: 3 and 2 both have 7 hits and 3 goes first on gap 1 against 4; 5 with 6 hits is
        // next; 6 and 1 tie at 5 hits and 6 wins with gap 2 against 3; 4 with 2 hits is last.
        QList<frequency_record> records{{1, 5, 3}, {2, 7, 4}, {3, 7, 1}, {4, 2, 9}, {5, 6, 0}, {6, 5, 2}};
        frequency_record::rank(records.begin(), records.end());
        QCOMPARE(indices(records), (QList<int>{3, 2, 5, 6, 1, 4}));
        // Records equal in hits and gap go by the index, whatever order they came in.
        QList<frequency_record> ties{{9, 1, 1}, {3, 1, 1}, {7, 1, 1}, {1, 1, 1}};
        frequency_record::rank(ties.begin(), ties.end());
        QCOMPARE(indices(ties), (QList<int>{1, 3, 7, 9}));
    }

    // Per bet type, how many records each form yields and which indices must be missing from that
    // form; each row of the local table becomes one French and one American test row.
    void record_counts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("absent");   // indices the table form lacks
        const struct
        {
            int type;
            int french;
            int american;
            QList<int> french_absent;
            QList<int> american_absent;
        } rows[] = {
            {0, 37, 38, {37}, {}},
            {1, 60, 62, {61, 62, 63}, {3}},
            {2, 23, 23, {}, {}},
            {3, 14, 15, {15, 16}, {2}},
            {4, 11, 11, {}, {}},
            {6, 6, 6, {}, {}},
            {7, 10, 10, {}, {}},
            {9, 37, 38, {37}, {}},
            {10, 37, 38, {37}, {}},
            {11, 37, 38, {37}, {}},
            {12, 3, 3, {}, {}},
            {13, 3, 3, {}, {}},
        };
        for (const auto &row : rows) {
            QTest::addRow("type %d, French", row.type) << row.type << 0 << row.french << row.french_absent;
            QTest::addRow("type %d, American", row.type) << row.type << 1 << row.american << row.american_absent;
        }
    }
    // Only the bets of the current table form are ranked, each under its own
    // index: a statistic bet must never pick a bet the table cannot pay.
    void record_counts()
    {
        QFETCH(int, type);
        QFETCH(int, form);
        QFETCH(int, count);
        QFETCH(QList<int>, absent);
        set_table_form(form);
        statistic_data store;
        // Three coups give a few bets hits while most stay at zero; the expected count still
        // includes every index the form has, hit or not.
        corvane_test::feed_store(store, {0, 5, 17});
        const QList<int> listed = indices(ranked(store, type));
        QCOMPARE(listed.size(), count);
        // Comparing the set size with the count catches an index listed twice, which the list size
        // alone would miss.
        const QSet<int> unique(listed.begin(), listed.end());
        QCOMPARE(unique.size(), count);
        for (const int index : absent)
            QVERIFY2(!unique.contains(index), qPrintable(QString::number(index)));
    }

    // Four bet types and a calculator without a source, all of which must leave the output list
    // exactly as passed in.
    void nothing_listed_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("with_source");
        QTest::newRow("type 5") << 5 << true;
        QTest::newRow("type 8") << 8 << true;
        QTest::newRow("type -1") << -1 << true;
        QTest::newRow("type 14") << 14 << true;
        QTest::newRow("no source") << 0 << false;
    }
    void nothing_listed()
    {
        QFETCH(int, type);
        QFETCH(bool, with_source);
        statistic_data store;
        corvane_test::feed_store(store, {3});
        statistic_frequency_data data;
        if (with_source)
            data.set_source(&store);
        // Left as it was: not sorted either.
        QList<frequency_record> out{{2, 0, 0}, {1, 5, 0}};
        data.calculate_frequency(type, out);
        QCOMPARE(indices(out), (QList<int>{2, 1}));
    }

    // With {37, 3, 37}, 37 has two hits ending on the last coup and 3 one hit with one coup after
    // it. 0, never hit, carries gap 3 and the smallest index among the unhit numbers.
    void double_zero_on_the_american_table()
    {
        set_table_form(1);
        statistic_data store;
        corvane_test::feed_store(store, {37, 3, 37});
        const QList<frequency_record> out = ranked(store, 0);
        QCOMPARE(describe(out.mid(0, 3)), QStringLiteral("{37,2,0} {3,1,1} {0,0,3}"));
    }

    // With an empty store every plein ties at zero hits and zero gap, so the ranking falls back
    // entirely on the index: 0 to 36, 37 records on the French form.
    void before_any_coup_the_index_decides()
    {
        statistic_data store;
        QList<int> expected;
        for (int number = 0; number <= 36; ++number)
            expected << number;
        QCOMPARE(indices(ranked(store, 0)), expected);
    }

    void cold_and_hot_numbers_follow_the_same_rule_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<int>>("permanence");
        QTest::newRow("French, hand-worked") << 0 << corvane_test::hand_worked_permanence;
        QTest::newRow("American, ties in hits and gap") << 1 << QList<int>{37, 3, 4, 4, 3, 37, 36};
    }
    // The hot list, asked for as many entries as the ranking has, must match the plein ranking
    // record by record, with 37 written as "00". The cold list must hold the same numbers in
    // reverse, so both follow one rule.
    void cold_and_hot_numbers_follow_the_same_rule()
    {
        QFETCH(int, form);
        QFETCH(QList<int>, permanence);
        set_table_form(form);
        statistic_data store;
        corvane_test::feed_store(store, permanence);
        const QList<frequency_record> plein = ranked(store, 0);
        const cold_hot_lists lists = store.get_cold_hot_numbers(plein.size());
        QCOMPARE(lists.hot.size(), plein.size());
        for (int i = 0; i < plein.size(); ++i) {
            const frequency_record &r = plein.at(i);
            QCOMPARE(lists.hot.at(i).number, r.index == 37 ? QStringLiteral("00") : QString::number(r.index));
            QCOMPARE(lists.hot.at(i).hits, r.hits);
            QCOMPARE(lists.cold.at(plein.size() - 1 - i).number, lists.hot.at(i).number);
        }
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in this .cpp file.
CORVANE_TEST_MAIN(tst_statistic_frequency_data)
#include "tst_statistic_frequency_data.moc"
