/*
 * Checks the last-coup balances that system_play_statistic_round reads from a statistic_data
 * store, both as conditions such as LR_PureBal(>=100) and as plain values. play fills a fresh
 * store for player 2 with one of five histories. Each test then connects a new evaluator to that
 * store and to the player. For conditions it also connects a counter set whose CO05 holds a chosen
 * number. evaluate checks the condition flag, the value written back and, for refused text, the
 * status, message and token. value_of checks the plain value for player 2 and then, on the same
 * evaluator, for player 1.
 */
#include <limits>

#include "common/test_main.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_statistic_round.h"

// The balances read the last coup of their own player from a real store:
// player 2 played the coups from a credit of 1000, player 1 did not bet.
class tst_system_play_statistic_round : public QObject
{
    Q_OBJECT

private:
    // The enumerators index the three arrays in play, so their order must match the columns of
    // those arrays; no_coup is 0 and adds only the start credit.
    enum coup { no_coup, won_coup, lost_coup, huge_loss, freed_chip };

    // Each history ends in the coup named by last, and the credit given to the store follows
    // credit += payout - paid; for won_coup that is 1000 + 150 - 40 = 1110, so the pure balance is
    // 110, the netto balance 150 and the seeded amount 40.
    static void play(statistic_data &store, coup last)
    {
        // 3000000000 does not fit in 32 bits, which the huge_loss rows need: the credit falls to
        // 1000 - 3000000000.
        const qint64 stakes[] = {0, 40, 40, 3000000000, 2};
        const qint64 payouts[] = {0, 150, 0, 0, 4};
        // A prison chip placed again lies on the table free: of the stake
        // of 2 the credit paid 1.
        const qint64 paid[] = {0, 40, 40, 3000000000, 1};
        qint64 credit = 1000;
        store.addStartCreditToPlayerStat(general_player::SP2, credit);
        if (last == no_coup)
            return;
        // For lost_coup the credit goes from 1000 to 1110 after the won coup, then to 1110 - 40 =
        // 1070, so the last coup's pure balance is -40.
        if (last == lost_coup) {
            // a won coup before, so that only the last one counts
            store.addSeededToPlayerStat(0, 40, 0, 0);
            credit += 110;
            store.addScoreToPlayerStat(general_player::SP2, 150, credit);
        }
        // For freed_chip the credit goes to 999 after the zero, then 999 + 4 - 1 = 1002, a pure
        // balance of 3 against a seeded amount of 2.
        if (last == freed_chip) {
            // the zero that sent the chip to prison
            store.addSeededToPlayerStat(0, 1, 0, 0);
            credit -= 1;
            store.addScoreToPlayerStat(general_player::SP2, 0, credit);
        }
        // The final coup is common to all histories but no_coup, so the balances read from it
        // alone.
        store.addSeededToPlayerStat(0, stakes[last], 0, 0);
        credit += payouts[last] - paid[last];
        store.addScoreToPlayerStat(general_player::SP2, payouts[last], credit);
    }

private slots:
    void evaluate_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("co05");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("holds");
        // Counter rows expect the counter's number here, the other rows -1, meaning evaluate left
        // the value alone.
        QTest::addColumn<int>("value");        // the record's value afterwards (-1 before)
        QTest::addColumn<QString>("token");    // null: status stays 2

        const QString ok;
        QTest::newRow("pure balance at least") << int(won_coup) << 0 << "LR_PureBal(>=100)" << true << -1 << ok;
        QTest::newRow("pure balance equal") << int(won_coup) << 0 << "LR_PureBal(=110)" << true << -1 << ok;
        QTest::newRow("netto balance") << int(won_coup) << 0 << "LR_NettoBal(=150)" << true << -1 << ok;
        QTest::newRow("seeded") << int(won_coup) << 0 << "LR_Seeded(=40)" << true << -1 << ok;
        QTest::newRow("lost coup") << int(lost_coup) << 0 << "LR_PureBal(<0)" << true << -1 << ok;
        QTest::newRow("lost coup, exactly") << int(lost_coup) << 0 << "LR_PureBal(=-40)" << true << -1 << ok;
        QTest::newRow("no coup yet") << int(no_coup) << 0 << "LR_PureBal(=0)" << true << -1 << ok;
        // Regression: the balance took the free chip for a stake and read 2
        // while the credit rose by 3.
        QTest::newRow("a prison chip placed again") << int(freed_chip) << 0 << "LR_PureBal(=3)" << true << -1 << ok;
        QTest::newRow("the free chip is on the table") << int(freed_chip) << 0 << "LR_Seeded(=2)" << true << -1 << ok;
        // With 40 seeded, <>0 holds only if both signs are read as one operator; read as <
        // followed by >0, the number part would not read and the row would fail.
        QTest::newRow("unequal is read before less") << int(won_coup) << 0 << "LR_Seeded(<>0)" << true << -1 << ok;
        // CO05 is set to co05 before evaluation, and a counter operand leaves its number in the
        // record, so these rows expect co05 as the value: 40 <> 7 holds, 40 <> 40 does not.
        QTest::newRow("counter, differs") << int(won_coup) << 7 << "LR_Seeded(<>CO05)" << true << 7 << ok;
        QTest::newRow("counter, equal") << int(won_coup) << 40 << "LR_Seeded(<>CO05)" << false << 40 << ok;
        // A counter operand without an operator compares for equality, 110 = 110, while a plain
        // number without one is refused further down.
        QTest::newRow("counter without operator") << int(won_coup) << 110 << "LR_PureBal(CO05)" << true << 110 << ok;
        QTest::newRow("counter in lower case") << int(won_coup) << 40 << "LR_Seeded(=co05)" << true << 40 << ok;
        // Only two digits make a counter, so CO123 is refused by the counters with status 4, and
        // the token keeps the closing bracket.
        QTest::newRow("counter of three digits") << int(won_coup) << 40 << "LR_Seeded(=CO123)" << false << -1
                                                 << "CO123)";
        QTest::newRow("name in lower case") << int(won_coup) << 0 << "lr_nettobal(>149)" << true << -1 << ok;
        QTest::newRow("unreadable number") << int(won_coup) << 0 << "LR_PureBal(>=x)" << false << -1 << ok;
        // -3000000000 clamps to -2147483648, which is below -2147483647, and the stake of
        // 3000000000 clamps to 2147483647, so both rows hold.
        QTest::newRow("large loss clamped") << int(huge_loss) << 0 << "LR_PureBal(<-2147483647)" << true << -1 << ok;
        QTest::newRow("large stake clamped") << int(huge_loss) << 0 << "LR_Seeded(>=2147483647)" << true << -1 << ok;
        // A bare number is refused with status 4 and the message for illegal operations; the
        // expected tokens are taken as they stand.
        QTest::newRow("number without operator") << int(won_coup) << 0 << "LR_PureBal(110)" << false << -1 << "11";
        QTest::newRow("sign") << int(won_coup) << 0 << "LR_PureBal(-5)" << false << -1 << "-5";
        QTest::newRow("operator not in the table") << int(won_coup) << 0 << "LR_PureBal(+=5)" << false << -1 << "+=";
        QTest::newRow("no bracket") << int(won_coup) << 0 << "LR_PureBal" << false << -1 << "LR_PureBal";
    }

    void evaluate()
    {
        QFETCH(int, last);
        QFETCH(int, co05);
        QFETCH(QString, condition);
        QFETCH(bool, holds);
        QFETCH(int, value);
        QFETCH(QString, token);

        statistic_data store;
        play(store, coup(last));
        system_play_counter counters;
        counters.execute_counter_action(QStringLiteral("CO05(%1)").arg(co05));
        system_play_statistic_round balances;
        balances.set_statistic_data(&store);
        balances.set_player(general_player::SP2);
        balances.set_counter(&counters);

        sys_result_info result;
        // A value of -1 marks "not written", and starting the flag at !holds makes the comparison
        // pass only if evaluate writes the flag.
        result.value = -1;
        result.condition = !holds;
        balances.evaluate(result, condition);
        QCOMPARE(result.condition, holds);
        QCOMPARE(result.value, value);
        // A null token means success, so message and token are not compared.
        if (token.isNull()) {
            QCOMPARE(result.status, 2);
        } else {
            QCOMPARE(result.status, 4);
            // A counter operand is refused by the counters, everything else here.
            QCOMPARE(result.message, token.startsWith(QLatin1String("CO")) ? QStringLiteral("Counter Syntax falsch!")
                                                                           : QStringLiteral("Illegale Operation gefunden"));
            QCOMPARE(result.token, token);
        }
    }

    void value_of_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");

        QTest::newRow("pure balance") << int(won_coup) << "LR_PureBal" << 110;
        QTest::newRow("netto balance") << int(won_coup) << "LR_NettoBal" << 150;
        QTest::newRow("seeded") << int(won_coup) << "LR_Seeded" << 40;
        // Text after a known name is ignored, as the counter rows above hand names over with their
        // bracket.
        QTest::newRow("text after the name") << int(won_coup) << "LR_Seeded)" << 40;
        QTest::newRow("lower case") << int(won_coup) << "lr_seeded" << 40;
        QTest::newRow("lost coup") << int(lost_coup) << "LR_PureBal" << -40;
        QTest::newRow("a prison chip placed again") << int(freed_chip) << "LR_PureBal" << 3;
        QTest::newRow("no coup") << int(no_coup) << "LR_NettoBal" << 0;
        // A cut to the low 32 bits would read -3000000000 as 1294967296.
        QTest::newRow("large loss clamped") << int(huge_loss) << "LR_PureBal" << std::numeric_limits<int>::min();
        // An unknown name leaves the value at -1, yet the status check below still expects 2.
        QTest::newRow("unknown name leaves the value") << int(won_coup) << "LR_Seeding" << -1;
    }

    void value_of()
    {
        QFETCH(int, last);
        QFETCH(QString, name);
        QFETCH(int, value);

        statistic_data store;
        play(store, coup(last));
        system_play_statistic_round balances;
        balances.set_statistic_data(&store);
        balances.set_player(general_player::SP2);
        sys_result_info result;
        result.value = -1;
        balances.value_of(result, name);
        QCOMPARE(result.value, value);
        QCOMPARE(result.status, 2);

        // Player 1 has not bet.
        balances.set_player(general_player::SP1);
        result.value = -1;
        balances.value_of(result, name);
        // Switching the player on the same evaluator reads 0 for every known name, since player 1
        // has no coups in the store; the unknown name still leaves -1.
        QCOMPARE(result.value, name == QLatin1String("LR_Seeding") ? -1 : 0);
    }
};

// The included moc file supplies the meta-object code that the Q_OBJECT class in this .cpp needs
// for its private slots to run as tests.
CORVANE_TEST_MAIN(tst_system_play_statistic_round)
#include "tst_system_play_statistic_round.moc"
