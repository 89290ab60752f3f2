/*
 * Tests system_play_einheiten, which keeps numbered unit slots and a current stake taken from the
 * slot named by the last statement. set_units parses one unit token with an optional MIN or MAX
 * bound and reports the result in a sys_result_info. The slots saturate at 64-bit bounds while the
 * stake saturates at the int bounds. Counters and progression tables are linked with set_links
 * before table operands can be read, and the final test covers a stale record value.
 */
#include <limits>

#include "common/test_main.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_steigerungstabelle.h"

class tst_system_play_einheiten : public QObject
{
    Q_OBJECT

private slots:
    void set_units_data()
    {
        QTest::addColumn<QStringList>("statements");   // a unit token, optionally with " MAX n" or " MIN n"
        QTest::addColumn<QStringList>("after");        // per statement: status/current units
        QTest::addColumn<QString>("message");          // of the last statement
        QTest::addColumn<QString>("token");            // of the last statement; null: not set

        // A null QString: as a message it matches an empty message, and as a token it requires the
        // token to stay null.
        const QString ok;
        QTest::newRow("one unit without any statement") << QStringList() << QStringList() << ok << ok;
        QTest::newRow("assignment") << QStringList{"EI3(4)"} << QStringList{"2/4"} << ok << ok;
        QTest::newRow("minus stops at one unit")
            << QStringList{"EI3(4)", "EI3-10"} << QStringList{"2/4", "2/1"} << ok << ok;
        // Slot 1 starts at 0 and counts 1, 2, 3. The fourth step would pass MAX 3, so it reports
        // status 12 and the stake stays at the bound 3.
        QTest::newRow("max counts up and reports the crossing")
            << QStringList{"EI1+1 MAX 3", "EI1+1 MAX 3", "EI1+1 MAX 3", "EI1+1 MAX 3"}
            << QStringList{"2/1", "2/2", "2/3", "12/3"} << ok << ok;
        QTest::newRow("min below the bound")
            << QStringList{"EI1(2)", "EI1-1 MIN 2"} << QStringList{"2/2", "12/2"} << ok << ok;
        QTest::newRow("min not crossed") << QStringList{"EI1(5)", "EI1-1 MIN 2"} << QStringList{"2/5", "2/4"} << ok
                                         << ok;
        QTest::newRow("bound on an assignment")
            << QStringList{"EI1(5) MAX 3"} << QStringList{"4/0"}
            << "MIN/MAX Setzung für eine normale Einheitensetzung nicht erlaubt!" << ok;
        // Slot 2 was never set, so 0 * 2 = 0; this differs from the initial stake of 1 with no
        // statement at all.
        QTest::newRow("doubling a slot never set") << QStringList{"EI2*2"} << QStringList{"2/0"} << ok << ok;
        QTest::newRow("division truncates") << QStringList{"EI1(7)", "EI1/2"} << QStringList{"2/7", "2/3"} << ok << ok;
        // Status 4 and the stake keeps 6.
        QTest::newRow("division by 0")
            << QStringList{"EI1(6)", "EI1/0"} << QStringList{"2/6", "4/6"}
            << "Division durch 0 ist bei Einheiten nicht erlaubt!" << "EI1/0";
        QTest::newRow("each statement makes its slot the stake")
            << QStringList{"EI1(5)", "EI2(3)", "EI1+0"} << QStringList{"2/5", "2/3", "2/5"} << ok << ok;
        QTest::newRow("progression table never filled")
            << QStringList{"EI1(4)", "EI1(ST2(+1))"} << QStringList{"2/4", "11/4"}
            << "Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!" << ok;
        // Slots saturate at the 64-bit bounds, the stake at the int bounds.
        QTest::newRow("multiplication saturates")
            << QStringList{"EI1(999999)", "EI1*999999", "EI1*999999", "EI1*999999", "EI1/999999", "EI1/999999"}
            << QStringList{"2/999999", "2/2147483647", "2/2147483647", "2/2147483647", "2/2147483647", "2/9223390"}
            << ok << ok;
        // After 999999 * 999999 = 999998000001 the stake already reads int max. Three products
        // pass the 64-bit maximum, so the slot holds 9223372036854775807, and adding 999999 keeps
        // it there. Two divisions by 999999 then give 9223381260245 and 9223390, the last stake.
        QTest::newRow("addition saturates")
            << QStringList{"EI1(999999)", "EI1*999999", "EI1*999999", "EI1*999999", "EI1+999999", "EI1/999999",
                           "EI1/999999"}
            << QStringList{"2/999999", "2/2147483647", "2/2147483647", "2/2147483647", "2/2147483647",
                           "2/2147483647", "2/9223390"}
            << ok << ok;
        // The saturated slot is already past MAX 5, so the step reports the crossing and the stake
        // becomes the bound 5.
        QTest::newRow("max against a saturated slot")
            << QStringList{"EI1(999999)", "EI1*999999", "EI1*999999", "EI1*999999", "EI1+1 MAX 5"}
            << QStringList{"2/999999", "2/2147483647", "2/2147483647", "2/2147483647", "12/5"} << ok << ok;
    }

    void set_units()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        QFETCH(QString, token);

        system_play_counter counters;
        system_play_steigerungstabelle tables;
        system_play_einheiten units;
        // Linking counters and tables lets table operands be read; unit_slots below runs without
        // links.
        units.set_links(&counters, &tables);
        // One unit before any statement has run.
        QCOMPARE(units.get_units(), 1);

        sys_result_info result;
        for (int i = 0; i < statements.size(); ++i) {
            // "EI1+1 MAX 3" splits into token, bound keyword and bound value; a single part runs
            // without a bound.
            const QStringList parts = statements.at(i).split(QLatin1Char(' '));
            int mode = system_play_einheiten::NO_BOUND;
            if (parts.size() == 3)
                mode = parts.at(1) == QLatin1String("MAX") ? system_play_einheiten::MAX_BOUND
                                                           : system_play_einheiten::MIN_BOUND;
            // A fresh record per statement, so each status and message belongs to that statement
            // alone.
            result = sys_result_info();
            // value(2) gives an empty string when there is no bound, and toInt() turns it into 0.
            units.set_units(result, parts.first(), mode, parts.value(2).toInt());
            QCOMPARE(QString::number(result.status) + QLatin1Char('/') + QString::number(units.get_units()),
                     after.at(i));
        }
        QCOMPARE(result.message, message);
        if (token.isNull())
            QVERIFY(result.token.isNull());
        else
            QCOMPARE(result.token, token);
    }

    void unit_slots()
    {
        system_play_einheiten units;
        sys_result_info result;
        // EI0 and EI9 are the slots at both ends; slot 9 gets a product past int range.
        units.set_units(result, QStringLiteral("EI0(12)"), system_play_einheiten::NO_BOUND, 0);
        units.set_units(result, QStringLiteral("EI9(999999)"), system_play_einheiten::NO_BOUND, 0);
        units.set_units(result, QStringLiteral("EI9*999999"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(units.get_unit_slot(0), 12);
        // Slot 9 holds 999998000001, which reads as int max.
        QCOMPARE(units.get_unit_slot(9), std::numeric_limits<int>::max());
        QCOMPARE(units.get_unit_slot(5), 0);
        // Slot numbers outside 0 to 9 read 0, as does slot 5, which was never set.
        QCOMPARE(units.get_unit_slot(10), 0);
        QCOMPARE(units.get_unit_slot(-1), 0);
        // Unlinked units read a table operand as a table never filled.
        units.set_units(result, QStringLiteral("EI0(ST1(CO05))"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(result.status, 11);
        QCOMPARE(units.get_units(), 12);
        // A token that names no slot changes nothing.
        result = sys_result_info();
        units.set_units(result, QStringLiteral("EIx(5)"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(result.status, 2);
        QCOMPARE(units.get_units(), 12);
    }

    // Regression: a table operand whose number part does not read leaves the
    // table's value untouched, and the record's value from an earlier
    // operand became the stake.
    void stale_value_is_no_stake()
    {
        // ST1 is filled with 2 and 4, and result.value is primed with 9 to act as an earlier
        // operand's leftover.
        system_play_counter counters;
        system_play_steigerungstabelle tables;
        system_play_einheiten units;
        units.set_links(&counters, &tables);
        sys_result_info result;
        tables.assign_table(result, QStringLiteral("ST1(2,4)"));
        result.value = 9;
        units.set_units(result, QStringLiteral("EI1(ST1(+x))"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(result.status, 11);
        // The table operand did not read, so the stake is 0 rather than the leftover 9.
        QCOMPARE(units.get_units(), 0);
        result = sys_result_info();
        // With a fresh record, +1 steps ST1 to 4 and the stake becomes 4.
        units.set_units(result, QStringLiteral("EI1(ST1(+1))"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(result.status, 2);
        QCOMPARE(units.get_units(), 4);
    }
};

CORVANE_TEST_MAIN(tst_system_play_einheiten)
#include "tst_system_play_einheiten.moc"
