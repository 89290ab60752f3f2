/*
 * Tests system_play_statistic::evaluate_term, which ranks one family's positions from a
 * statistic_data store and places bets through system_play_cheton. feed_worked_example fills the
 * store with chosen simple chance hits, while other rows feed real throws through
 * corvane_test::feed_store. A lambda on cheton's set_system_jeton signal records each placed key
 * in order, so a row compares the keys and the final status as one string. set_cheton and
 * set_data_source are called before evaluate_term. Ties in hit count are decided by gap, as the
 * worked example rows show.
 */
#include <QSet>

#include "app/singleton.h"
#include "common/engine_conditions.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_play_cheton.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_statistic.h"

namespace {

// Hits and gaps of the simple chances as the worked example has them:
// EC01 5/3, EC02 7/4, EC03 7/1, EC04 2/9, EC05 6/0, EC06 5/2. No permanence
// gives these (each number hits one chance of every pair), so the store is
// fed coups that hit the chances listed, oldest first.
void feed_worked_example(statistic_data &store)
{
    using J = jetons;
    // One inner list per coup, oldest first, each naming the simple chances that coup hits.
    const QList<QList<int>> coups{{},
                                  {},
                                  {},
                                  {J::EC01},
                                  {J::EC01},
                                  {J::EC02, J::EC01, J::EC04},
                                  {J::EC04, J::EC02, J::EC06},
                                  {J::EC02, J::EC06, J::EC01},
                                  {J::EC02, J::EC03, J::EC06},
                                  {J::EC02, J::EC03, J::EC06},
                                  {J::EC02, J::EC03, J::EC05},
                                  {J::EC02, J::EC03, J::EC05},
                                  {J::EC01, J::EC03, J::EC05},
                                  {J::EC06, J::EC03, J::EC05},
                                  {J::EC03, J::EC05},
                                  {J::EC05}};
    // Each coup becomes a valid hit on PL00. Its chances are written into the ec slots from index
    // 0, and slots past the list are not written.
    for (const QList<int> &chances : coups) {
        number_hit_property hit;
        hit.plein = J::PL00;
        hit.valid = true;
        for (int i = 0; i < chances.size(); ++i)
            hit.ec[i] = chances.at(i);
        store.addtoStat(hit, false);
    }
}

QList<int> range(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

} // namespace

class tst_system_play_statistic : public QObject
{
    Q_OBJECT

private slots:
    // Checks the feeding alone. get_simple_chance_stat(0) gives the hits and (1) the gaps,
    // matching the figures in the comment above.
    void worked_example_store_holds_the_counts()
    {
        corvane_test::set_permanence({}, 0);
        statistic_data store;
        feed_worked_example(store);
        QCOMPARE(store.get_simple_chance_stat(0), (QList<int>{5, 7, 7, 2, 6, 5}));
        QCOMPARE(store.get_simple_chance_stat(1), (QList<int>{3, 4, 1, 9, 0, 2}));
    }

    // The permanence (empty: the worked example's store), the term, and the
    // bets placed in order, then the record: "EC03 EC02 | status".
    void evaluate_term_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("placed");

        // An empty throw list tells evaluate_term to use the worked example store.
        const QList<int> worked;
        // EC02 and EC03 both have 7 hits. EC03 comes first because its gap of 1 is smaller than
        // EC02's gap of 4.
        QTest::newRow("worked example H/2") << 0 << worked << "S-EC(H/2)" << "EC03 EC02 | 2";
        // EC04 has the fewest hits, 2. EC01 and EC06 tie at 5, and EC01 comes next because its gap
        // of 3 is larger than EC06's gap of 2.
        QTest::newRow("worked example L/2: the last first") << 0 << worked << "S-EC(L/2)" << "EC04 EC01 | 2";
        QTest::newRow("h in lower case is H") << 0 << worked << "S-EC(h/2)" << "EC03 EC02 | 2";
        QTest::newRow("a lower-case family bets like upper case") << 0 << worked << "S-ec(H/2)" << "EC03 EC02 | 2";
        // The full H order is EC03 7/1, EC02 7/4, EC05 6/0, EC06 5/2, EC01 5/3 and EC04 2/9. Each
        // chance is placed once although 99 were asked.
        QTest::newRow("more than there are: each once") << 0 << worked << "S-EC(H/99)"
                                                        << "EC03 EC02 EC05 EC06 EC01 EC04 | 2";
        // Status stays at the 7 set by the test, so a zero count places nothing and writes no
        // status.
        QTest::newRow("a count of 0 places nothing, record untouched") << 0 << worked << "S-EC(H/0)" << " | 7";
        QTest::newRow("a family that is not in the table")
            << 0 << worked << "S-XX(H/1)" << " | 4¦Statistik Jeton Typ nicht gefunden!¦S-XX(H/1)";

        // 5 is hit twice, and every other thrown number once. 10 is the newest throw and 32 the
        // one before it, so they follow PL05 by smaller gap.
        const QList<int> mixed{5, 5, 17, 0, 32, 10};
        QTest::newRow("PL H/3: hits, then the smaller gap") << 0 << mixed << "S-PL(H/3)" << "PL05 PL10 PL32 | 2";
        // On the French table L picks PL36 among the never-hit numbers, and PL37 is never offered.
        QTest::newRow("PL L/1 on the French table: no PL37") << 0 << mixed << "S-PL(L/1)" << "PL36 | 2";
        QTest::newRow("PL L/1 on the American table: 00 never hit") << 1 << mixed << "S-PL(L/1)" << "PL37 | 2";
        // DZ01 has 3 hits (5, 5, 10) and DZ02 and DZ03 have 1 each. DZ03 comes before DZ02 because
        // 32 came after 17.
        QTest::newRow("DZ in ranked order") << 0 << mixed << "S-DZ(H/3)" << "DZ01 DZ03 DZ02 | 2";
        // KL02 has 4 hits (5, 5, 17, 32), KL01 has 1 (10) and KL03 has none.
        QTest::newRow("KL in ranked order") << 0 << mixed << "S-KL(H/3)" << "KL02 KL01 KL03 | 2";

        // Throws 1 to 9 never end in 0, so FI00 has no hits, and L picks it.
        const QList<int> one_to_nine = range(1, 9);
        QTest::newRow("FI counts from 0: FI00 the coldest") << 0 << one_to_nine << "S-FI(L/1)" << "FI00 | 2";
        QTest::newRow("TS counts from 1") << 0 << one_to_nine << "S-TS(H/1)" << "TS02 | 2";
        // TS00 holds -1 in the family table, so L passes over it and picks TS11, which these
        // throws never hit.
        QTest::newRow("TS L never TS00") << 0 << one_to_nine << "S-TS(L/1)" << "TS11 | 2";

        // Without a zero, the American-only chevals and streets would have
        // 0 hits and the longest gaps of all.
        QTest::newRow("CH L/3 on the French table: no CH61 to CH63") << 0 << QList<int>{1} << "S-CH(L/3)"
                                                                      << "CH60 CH59 CH58 | 2";
        QTest::newRow("TP L/2 on the French table: no TP15 or TP16") << 0 << QList<int>{1} << "S-TP(L/2)"
                                                                      << "TP14 TP13 | 2";
        // On the American table TP15 and TP16 exist, have not been hit, and come first under L.
        QTest::newRow("TP L/2 on the American table") << 1 << QList<int>{1} << "S-TP(L/2)" << "TP16 TP15 | 2";
    }

    void evaluate_term()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, throws);
        QFETCH(QString, term);
        QFETCH(QString, placed);

        // The permanence is emptied and only the table form is set, because the store is fed
        // separately below.
        corvane_test::set_permanence({}, table_form);
        statistic_data store;
        if (throws.isEmpty())
            feed_worked_example(store);
        else
            corvane_test::feed_store(store, throws);

        system_play_einheiten units;
        system_play_cheton cheton;
        cheton.set_einheiten(&units);
        system_play_statistic statistic;
        statistic.set_cheton(&cheton);
        statistic.set_data_source(&store);
        QStringList keys;
        connect(&cheton, &system_play_cheton::set_system_jeton, this,
                [&keys](general_player::player_names, jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton,
                        int units) {
                    // Each placed bet must carry exactly 1 unit.
                    QCOMPARE(units, 1);
                    // The extended key is recorded when the bet names an extended jeton, and the
                    // plain key otherwise.
                    keys << (ext_jeton == jetons::NO_EXT_JETON
                                 ? Singleton<jetons>::instance()->jeton_key_from_name(jeton)
                                 : Singleton<jetons>::instance()->ext_jeton_key_from_name(ext_jeton));
                });

        sys_result_info result;
        result.status = 7;   // a placement sets 2; nothing placed leaves it
        statistic.evaluate_term(result, term);
        QString record = QString::number(result.status);
        // Message and token join the record only for status 4.
        if (result.status == 4)
            record += QStringLiteral("¦%1¦%2").arg(result.message, result.token);
        QCOMPARE(keys.join(QLatin1Char(' ')) + QStringLiteral(" | ") + record, placed);
    }

    // Every cheval the French store lists, once, most frequent first.
    void every_cheval_once()
    {
        // Throws 5, 5 and 17 on the French table: the chevals of 5 have 2 hits each, those of 17
        // have 1, and all others have 0.
        corvane_test::set_permanence({}, 0);
        statistic_data store;
        corvane_test::feed_store(store, {5, 5, 17});
        system_play_cheton cheton;
        system_play_statistic statistic;
        statistic.set_cheton(&cheton);
        statistic.set_data_source(&store);
        QStringList keys;
        connect(&cheton, &system_play_cheton::set_system_jeton, this,
                [&keys](general_player::player_names, jetons::jeton_names jeton, jetons::ext_jeton_names, int) {
                    keys << Singleton<jetons>::instance()->jeton_key_from_name(jeton);
                });
        sys_result_info result;
        QString term = QStringLiteral("S-CH(H/99)");
        statistic.evaluate_term(result, term);
        // 60 keys, all distinct, with CH61 absent: every French cheval is placed once and index 0
        // is skipped.
        QCOMPARE(keys.size(), 60);
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), 60);
        QVERIFY(!keys.contains(QStringLiteral("CH61")));
        // 5 twice: its four chevals first, by index; 17's four next.
        const auto hit_property = Singleton<number_collection>::instance()->get_hit_property(5);
        QStringList fives;
        for (const int ch : hit_property.ch) {
            if (ch != jetons::NO_JETON)
                fives << Singleton<jetons>::instance()->jeton_key_from_name(jetons::jeton_names(ch));
        }
        fives.sort();
        QCOMPARE(keys.mid(0, fives.size()), fives);
    }
};

CORVANE_TEST_MAIN(tst_system_play_statistic)
#include "tst_system_play_statistic.moc"
