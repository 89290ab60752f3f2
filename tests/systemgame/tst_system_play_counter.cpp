/*
 * Tests system_play_counter on its own and linked to system_play_statistic_round, which reads the
 * LR_ balances from a statistic_data store. The helper struct builds one coup of player 1 and
 * links counters and balances both ways, so counters can copy, add or compare a balance. The
 * assignment rows check the saturating arithmetic and the skipping of unreadable tokens. The
 * condition rows check the operators and the errors for malformed conditions. The last tests cover
 * compare_values directly and the snapshot and restore of a single counter.
 */
#include <limits>

#include "common/test_main.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_statistic_round.h"

namespace {

constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();

// Counters linked with the balances of a store that holds one coup of
// player 1, staked from a credit of 1000.
struct counters_with_balances
{
    // The store holds a credit of 1000, one stake and one payout. With stake 40 and payout 150 the
    // recorded balance is 1000 - 40 + 150 = 1110. The two set_ calls at the end link balances and
    // counters in both directions, which the LR_ operands in counter actions need.
    counters_with_balances(qint64 stake, qint64 payout)
    {
        store.addStartCreditToPlayerStat(general_player::SP1, 1000);
        store.addSeededToPlayerStat(stake, 0, 0, 0);
        store.addScoreToPlayerStat(general_player::SP1, payout, 1000 - stake + payout);
        balances.set_statistic_data(&store);
        balances.set_player(general_player::SP1);
        balances.set_counter(&counters);
        counters.set_statistic_round(&balances);
    }

    // Reads through get_counter_value, so the same operand parsing used by the conditions applies.
    int value(const QString &counter)
    {
        sys_result_info result;
        counters.get_counter_value(result, counter);
        return result.value;
    }

    // The members are built in this order before the constructor body runs, so every pointer
    // passed there refers to a constructed object.
    statistic_data store;
    system_play_statistic_round balances;
    system_play_counter counters;
};

} // namespace

class tst_system_play_counter : public QObject
{
    Q_OBJECT

private slots:
    void assignments_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("co05");
        QTest::addColumn<qint64>("stake");    // the last coup: LR_Seeded
        QTest::addColumn<qint64>("payout");   // LR_NettoBal; LR_PureBal is payout - stake

        // With s = 40 and p = 150, LR_Seeded reads 40, LR_NettoBal reads 150 and LR_PureBal reads
        // 150 - 40 = 110.
        const qint64 s = 40, p = 150;
        QTest::newRow("set") << QStringList{"CO05(7)"} << 7 << s << p;
        QTest::newRow("add") << QStringList{"CO05(7)", "CO05(+2)"} << 9 << s << p;
        // 9 - 20 would be -11; subtracting a number floors the counter at 0.
        QTest::newRow("subtract stops at 0") << QStringList{"CO05(9)", "CO05(-20)"} << 0 << s << p;
        QTest::newRow("copy a counter") << QStringList{"CO06(4)", "CO05(CO06)"} << 4 << s << p;
        QTest::newRow("add a counter") << QStringList{"CO05(5)", "CO06(3)", "CO05(+CO06)"} << 8 << s << p;
        QTest::newRow("subtract a counter") << QStringList{"CO05(5)", "CO06(3)", "CO05(-CO06)"} << 2 << s << p;
        QTest::newRow("subtract a larger counter stops at 0")
            << QStringList{"CO05(3)", "CO06(5)", "CO05(-CO06)"} << 0 << s << p;
        QTest::newRow("counter operand in lower case") << QStringList{"CO06(4)", "CO05(co06)"} << 4 << s << p;
        QTest::newRow("target in lower case") << QStringList{"co05(3)", "co05(+1)"} << 4 << s << p;
        QTest::newRow("pure balance") << QStringList{"CO05(LR_PureBal)"} << 110 << s << p;
        QTest::newRow("add the netto balance") << QStringList{"CO05(1)", "CO05(+LR_NettoBal)"} << 151 << s << p;
        QTest::newRow("balance name in lower case") << QStringList{"CO05(lr_seeded)"} << 40 << s << p;
        // Subtracting a balance is not floored, so 0 - 40 gives -40.
        QTest::newRow("subtracting a balance may go below 0") << QStringList{"CO05(-LR_Seeded)"} << -40 << s << p;
        // The floor still applies afterwards: -40 - 1 reads 0, not -41.
        QTest::newRow("then subtracting a number stops at 0")
            << QStringList{"CO05(-LR_Seeded)", "CO05(-1)"} << 0 << s << p;
        // With payout 0, LR_PureBal is 0 - 40 = -40.
        QTest::newRow("lost coup") << QStringList{"CO05(LR_PureBal)"} << -40 << s << qint64(0);
        QTest::newRow("equals sign changes nothing") << QStringList{"CO05(3)", "CO05(=3)"} << 3 << s << p;
        QTest::newRow("no bracket changes nothing") << QStringList{"CO05(3)", "CO05"} << 3 << s << p;
        QTest::newRow("no number changes nothing") << QStringList{"CO05(3)", "CO05(x)", "CO05(+x)"} << 3 << s << p;
        // Each unreadable operand or target is skipped, so CO05 keeps its 3.
        QTest::newRow("no counter changes nothing")
            << QStringList{"CO05(3)", "CO05(CO6)", "CO05(+C)", "CO5(9)", "CO123(9)"} << 3 << s << p;
        // CO123 is skipped both as a target and as an operand, so CO05 copies CO12's 4 and adding
        // the missing counter changes nothing.
        QTest::newRow("a third digit names no counter")
            << QStringList{"CO12(4)", "CO123(9)", "CO05(CO12)", "CO05(+CO123)"} << 4 << s << p;
        // Counters saturate instead of overflowing.
        QTest::newRow("saturates at the top") << QStringList{"CO05(2147483647)", "CO05(+1)"} << int_max << s << p;
        // 1073741824 + 1073741824 = 2147483648, one past int max, so the first doubling stops at
        // int max and the second stays there.
        QTest::newRow("doubling saturates")
            << QStringList{"CO05(1073741824)", "CO05(+CO05)", "CO05(+CO05)"} << int_max << s << p;
        // Payout 0 against a stake of 3000000000 gives a pure balance of -3000000000. Cut to 32
        // bits it would read 1294967296, so the row expects it clamped to int min.
        QTest::newRow("a large loss reads clamped, not cut")
            << QStringList{"CO05(LR_PureBal)"} << int_min << qint64(3000000000) << qint64(0);
        QTest::newRow("saturates at the bottom")
            << QStringList{"CO05(LR_PureBal)", "CO05(-LR_Seeded)"} << int_min << qint64(3000000000) << qint64(0);
        // 5000000000 is read as int max, and adding it again stays at int max.
        QTest::newRow("a large win reads clamped")
            << QStringList{"CO05(LR_NettoBal)", "CO05(+LR_NettoBal)"} << int_max << qint64(0) << qint64(5000000000);
    }

    void assignments()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, co05);
        QFETCH(qint64, stake);
        QFETCH(qint64, payout);

        // A fresh store and fresh counters per row, so no row sees another row's counters.
        counters_with_balances game(stake, payout);
        for (const QString &action : actions)
            game.counters.execute_counter_action(action);
        QCOMPARE(game.value(QStringLiteral("CO05")), co05);
    }

    void conditions_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QString>("message");   // empty: status stays 2
        QTest::addColumn<QString>("token");

        const QString illegal = QStringLiteral("Illegale Operation gefunden");
        // Without an operator, a number is compared for equality.
        QTest::newRow("number without operator") << QStringList{"CO05(3)"} << "CO05(3)" << true << "" << "";
        QTest::newRow("number without operator differs") << QStringList{"CO05(4)"} << "CO05(3)" << false << "" << "";
        QTest::newRow("unequal") << QStringList{"CO05(4)"} << "CO05(<>3)" << true << "" << "";
        QTest::newRow("unequal with equal values") << QStringList{"CO05(2)"} << "CO05(<>2)" << false << "" << "";
        QTest::newRow("less") << QStringList{"CO05(2)"} << "CO05(<3)" << true << "" << "";
        QTest::newRow("less or equal") << QStringList{"CO05(3)"} << "CO05(<=3)" << true << "" << "";
        QTest::newRow("greater") << QStringList{"CO05(3)"} << "CO05(>3)" << false << "" << "";
        QTest::newRow("greater or equal") << QStringList{"CO05(3)"} << "CO05(>=3)" << true << "" << "";
        QTest::newRow("equal") << QStringList{"CO05(0)"} << "CO05(=0)" << true << "" << "";
        QTest::newRow("two counters") << QStringList{"CO05(4)", "CO06(4)"} << "CO05(>=CO06)" << true << "" << "";
        QTest::newRow("two counters without operator")
            << QStringList{"CO05(4)", "CO06(5)"} << "CO05(CO06)" << false << "" << "";
        QTest::newRow("counter operand in lower case")
            << QStringList{"CO05(4)", "CO06(4)"} << "CO05(>=co06)" << true << "" << "";
        QTest::newRow("counter operand in lower case without operator")
            << QStringList{"CO05(4)", "CO06(4)"} << "CO05(co06)" << true << "" << "";
        QTest::newRow("balance") << QStringList{"CO05(100)"} << "CO05(<LR_PureBal)" << true << "" << "";
        QTest::newRow("balance in lower case") << QStringList{"CO05(40)"} << "co05(=lr_seeded)" << true << "" << "";
        QTest::newRow("balance without operator") << QStringList{"CO05(150)"} << "CO05(LR_NettoBal)" << true << ""
                                                  << "";
        // An operand that does not read after a valid operator makes the condition false without
        // an error.
        QTest::newRow("unreadable after an operator") << QStringList{"CO05(0)"} << "CO05(>x)" << false << "" << "";
        // A sign without an operator, a word, a missing bracket and a malformed counter name each
        // give status 4 with the message below and the whole condition as the token.
        QTest::newRow("sign without operator") << QStringList() << "CO05(+CO06)" << false << illegal << "+CO06";
        QTest::newRow("word without operator") << QStringList() << "CO05(abc)" << false << illegal << "abc";
        QTest::newRow("no bracket") << QStringList() << "CO05" << false << illegal << "CO05";
        QTest::newRow("no counter number") << QStringList() << "CO5(3)" << false << illegal << "CO5(3)";
        QTest::newRow("three digits") << QStringList() << "CO123(0)" << false << illegal << "CO123(0)";
    }

    void conditions()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, condition);
        QFETCH(bool, holds);
        QFETCH(QString, message);
        QFETCH(QString, token);

        counters_with_balances game(40, 150);
        for (const QString &action : actions)
            game.counters.execute_counter_action(action);
        sys_result_info result;
        result.condition = !holds;   // every check sets the flag afresh
        // Starting from !holds, the comparison below only passes if check_counter wrote the flag
        // itself.
        game.counters.check_counter(result, condition);
        QCOMPARE(result.condition, holds);
        QCOMPARE(result.status, message.isEmpty() ? 2 : 4);
        if (!message.isEmpty()) {
            QCOMPARE(result.message, message);
            QCOMPARE(result.token, token);
        }
    }

    void compare_values_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("holds");

        QTest::newRow("=") << 3 << "=" << 3 << true;
        QTest::newRow("<") << 3 << "<" << 3 << false;
        QTest::newRow("<=") << 3 << "<=" << 3 << true;
        QTest::newRow(">") << 4 << ">" << 3 << true;
        QTest::newRow(">=") << 2 << ">=" << 3 << false;
        QTest::newRow("<>") << 2 << "<>" << 3 << true;
        // An operator outside the six known ones falls back to equality, so 2 against 3 is false
        // and 3 against 3 is true.
        QTest::newRow("unknown operator compares for equality") << 2 << "!=" << 3 << false;
        QTest::newRow("unknown operator, equal") << 3 << "!=" << 3 << true;
    }

    // A false comparison never clears the flag; the checks clear it first.
    void compare_values()
    {
        QFETCH(int, a);
        QFETCH(QString, op);
        QFETCH(int, b);
        QFETCH(bool, holds);

        // compare_values is called on a const object.
        const system_play_counter counters;
        sys_result_info result;
        counters.compare_values(result, a, op, b);
        QCOMPARE(result.condition, holds);
        // With the flag already true, a comparison that is false must leave it set.
        result.condition = true;
        counters.compare_values(result, a, op, b);
        QVERIFY(result.condition);
    }

    void values_snapshot_and_restore()
    {
        system_play_counter counters;
        counters.execute_counter_action(QStringLiteral("CO05(3)"));
        counters.execute_counter_action(QStringLiteral("CO99(7)"));
        counters.snapshot_counters();
        counters.execute_counter_action(QStringLiteral("CO05(9)"));
        counters.execute_counter_action(QStringLiteral("CO99(8)"));
        // Only CO05 returns to its snapshot value of 3; CO99 keeps the 8 it was given after the
        // snapshot.
        counters.restore_counter(5);
        // Numbers outside 0 to 99 never reach the counters.
        counters.restore_counter(100);
        counters.restore_counter(-1);

        sys_result_info result;
        // A trailing bracket after the two digits is still read as CO05, and "co99" below shows
        // that lower case is accepted.
        counters.get_counter_value(result, QStringLiteral("CO05)"));
        QCOMPARE(result.value, 3);
        counters.get_counter_value(result, QStringLiteral("co99"));
        QCOMPARE(result.value, 8);
        QCOMPARE(result.status, 2);

        // Malformed operands: one digit, a wrong prefix, no digits or three digits.
        for (const QString &operand : {QStringLiteral("CO5)"), QStringLiteral("XX05"), QStringLiteral("CO"), QStringLiteral("CO123")}) {
            sys_result_info refused;
            // The -7 marker shows that a refused operand leaves value unwritten.
            refused.value = -7;
            counters.get_counter_value(refused, operand);
            QCOMPARE(refused.status, 4);
            QCOMPARE(refused.message, QStringLiteral("Counter Syntax falsch!"));
            QCOMPARE(refused.token, operand);
            QCOMPARE(refused.value, -7);
        }
    }
};

CORVANE_TEST_MAIN(tst_system_play_counter)
#include "tst_system_play_counter.moc"
