/*
 * Drives a system_play_argument through scripted steps and compares what it reports with the
 * expected strings. Each row starts from an empty permanence. Steps then place bets on the current
 * coup, close the coup with rotate_lists, add thrown numbers, read back recorded bets, or check an
 * AG condition. Only read-backs and checks add an outcome string. The rows show that a coup's bets
 * are seen by AG(...) and get_bet_text only after rotate_lists, and that rotating in an empty coup
 * leaves no previous bets.
 */
#include "app/singleton.h"
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "systemgame/system_play_argument.h"

class tst_system_play_argument : public QObject
{
    Q_OBJECT

private slots:
    // Steps on one bet record as the coups of a run go: "P PL17" records a
    // placed bet (table bet or announcement), "E" ends the coup, "N 17"
    // throws 17, "I GZ AG(1)" asks a condition ("status/condition", and
    // "¦message¦token" after a refusal), "T 2" reads a previous bet's key.
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");

        // A shared prefix: two bets on one coup, the coup closed, then 17 thrown.
        const QStringList ec01_pl17{"P EC01", "P PL17", "E", "N 17"};

        QTest::newRow("first coup of a run: no previous bets")
            << QStringList{"N 17", "P PL17", "I GZ AG(1)"} << QStringList{"2/0"};
        QTest::newRow("EC01 and PL17, then 17: AG(1) and AG(2) hold, AG(3) does not")
            << ec01_pl17 + QStringList{"I GZ AG(1)", "I GZ AG(2)", "I GZ AG(3)", "I GZ AG(0)", "I GZ AG(1..3)"}
            << QStringList{"2/1", "2/1", "2/0", "2/0", "2/0"};
        QTest::newRow("then 20: neither wins")
            << QStringList{"P EC01", "P PL17", "E", "N 20", "I GZ AG(1)", "I GZ AG(2)"} << QStringList{"2/0", "2/0"};
        QTest::newRow("blanks and the coup before")
            << QStringList{"N 5", "P EC01", "E", "N 20", "I GZ AG ( 1 )", "I VZ AG(1)"} << QStringList{"2/0", "2/1"};
        QTest::newRow("an announcement")
            << QStringList{"P FI05", "E", "N 15", "I GZ AG(1)", "T 1"} << QStringList{"2/1", "FI05"};
        // Duplicates are kept, so two PL17 placements fill indexes 1 and 2, and T 3 is past the
        // end.
        QTest::newRow("a bet placed twice takes two entries")
            << QStringList{"P PL17", "P PL17", "E", "T 1", "T 2", "T 3"} << QStringList{"PL17", "PL17", "--"};
        QTest::newRow("one entry: the second is --") << QStringList{"P PL17", "E", "T 2", "T 0"}
                                                      << QStringList{"--", "--"};
        QTest::newRow("this coup's bets are not asked before the coup ends")
            << QStringList{"N 17", "P PL17", "I GZ AG(1)", "T 1"} << QStringList{"2/0", "--"};
        QTest::newRow("a coup without bets leaves none")
            << QStringList{"P PL17", "E", "E", "N 17", "I GZ AG(1)"} << QStringList{"2/0"};
        QTest::newRow("an empty permanence is false without a message")
            << QStringList{"P PL17", "E", "I GZ AG(1)"} << QStringList{"2/0"};
        QTest::newRow("VZ not yet thrown is false without a message")
            << QStringList{"P PL17", "E", "N 17", "I VZ AG(1)"} << QStringList{"2/0"};
        QTest::newRow("an operand that names no coup")
            << QStringList{"P PL17", "E", "N 17", "I XY AG(1)"}
            << QStringList{"4/0¦S: Ungültige Überprüfung (kein V): XY !¦XY"};
    }

    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);

        // The number store is shared across rows, so each row first clears the permanence to keep
        // earlier throws out of its checks.
        corvane_test::set_permanence({});
        const jetons *vocabulary = Singleton<jetons>::instance();
        system_play_argument bets;
        QStringList seen;
        for (const QString &step : steps) {
            // The kind is the first character, and the operand starts after the blank at index 1;
            // "N 17" gives kind N and rest 17.
            const QString kind = step.left(1);
            const QString rest = step.mid(2);
            if (kind == QLatin1String("P")) {
                // A key that is no plain jeton is looked up as an extended one, which is how the
                // FI05 announcement row gets recorded; plain jetons pass NO_EXT_JETON instead.
                const jetons::jeton_names jeton = vocabulary->jeton_name_from_key(rest);
                bets.add_argument_to_actual_list(general_player::SP2, jeton,
                                                 jeton == jetons::NO_JETON ? vocabulary->ext_jeton_name_from_key(rest)
                                                                           : jetons::NO_EXT_JETON,
                                                 3);
            } else if (kind == QLatin1String("E")) {
                bets.rotate_lists();
            } else if (kind == QLatin1String("N")) {
                Singleton<numberStorage>::instance()->add_number(rest.toInt());
            } else if (kind == QLatin1String("T")) {
                seen << bets.get_bet_text(rest.toInt());
            } else if (kind == QLatin1String("I")) {
                // The first blank splits the operand from the argument: "GZ AG ( 1 )" gives GZ and
                // "AG ( 1 )", keeping the blanks inside the argument.
                const int blank = rest.indexOf(QLatin1Char(' '));
                sys_result_info result;
                // Preset to true so the rendered outcome shows whether check_argument turned the
                // condition false.
                result.condition = true;
                bets.check_argument(result, rest.left(blank), rest.mid(blank + 1));
                seen << corvane_test::render_condition(result);
            } else {
                // An unknown step kind fails the row instead of being skipped.
                QFAIL(qPrintable(step));
            }
        }
        QCOMPARE(seen, outcomes);
    }
};

CORVANE_TEST_MAIN(tst_system_play_argument)
#include "tst_system_play_argument.moc"
