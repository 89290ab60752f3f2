/*
 * Checks how the interpreter's message statements turn into displayed text or into refusals. A
 * context object links a counter set, tables, argument bets, units, play tables and balances into
 * one message object for player 2, and it seeds a few values. process_message sets a permanence
 * first, builds the context, and feeds each row's statements to the message in order. It collects
 * what the display signal emits and compares that text, and the final status record, with the row.
 * A last slot repeats one display and one refusal with the English translation loaded.
 */
#include <QSignalSpy>

#include "common/engine_conditions.h"
#include "common/english_translation.h"
#include "common/test_main.h"
#include "systemgame/system_play_argument.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_message.h"
#include "systemgame/system_play_playtable.h"
#include "systemgame/system_play_statistic_round.h"
#include "systemgame/system_play_steigerungstabelle.h"

namespace {

// The interpreter objects a message reads, with a few values set.
struct context
{
    system_play_counter counters;
    system_play_steigerungstabelle tables;
    system_play_argument bets;
    system_play_einheiten units;
    system_play_playtable playtables;
    system_play_statistic_round balances;
    system_play_message message;

    // The links are set before any value, because the tables and units are given the counters and
    // the message is given all six objects. The seeded values are the ones the "values of the
    // interpreter" row expects: CO05(7) makes CO05 show 7, and ST1(5,10) makes ST1 show "1/Wert:
    // 5". The scratch result of each setup call is never checked.
    context()
    {
        tables.set_counter(&counters);
        units.set_links(&counters, &tables);
        balances.set_counter(&counters);
        message.set_context(&counters, &tables, &bets, &units, &playtables, &balances);
        // Every expected display begins with "Spieler: 2<br>" because of this player.
        message.set_player(general_player::SP2);
        sys_result_info scratch;
        counters.execute_counter_action(QStringLiteral("CO05(7)"));
        counters.execute_counter_action(QStringLiteral("CO12(4)"));
        tables.assign_table(scratch, QStringLiteral("ST1(5,10)"));
        // With NO_BOUND, EI3(6) is expected to make both EIC and EI3 show 6, while EI0 stays 0.
        units.set_units(scratch, QStringLiteral("EI3(6)"), system_play_einheiten::NO_BOUND, 0);
        // These two bets fill entries 1 and 2 of play table 1 in order. So PT1(2) shows PL17, and
        // PT1(1..3) shows EC01,PL17,-- because entry 3 is empty.
        playtables.execute_playtable_bet(scratch, QStringLiteral("PT1(EC01)"));
        playtables.execute_playtable_bet(scratch, QStringLiteral("PT1(PL17)"));
    }
};

} // namespace

class tst_system_play_message : public QObject
{
    Q_OBJECT

private slots:
    // Statements in order over a permanence (throw order). What a message
    // shows is its lines joined, as the box shows them; "status¦message¦token"
    // closes the record of a statement that failed.
    void process_message_data()
    {
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("record");

        // Every row that shows anything starts with this line.
        const QString player = QStringLiteral("Spieler: 2<br>");
        const QString on = QStringLiteral("MESSAGEON");
        // Builds the record of a refused argument: status 4, the message naming the argument, and
        // the argument itself as the token.
        const auto unsupported = [](const QString &argument) {
            return QStringLiteral("4¦Das Message Argument '%1' wird nicht unterstützt!¦%1").arg(argument);
        };

        // Trace: with throws {5, 17}, the newest throw 17 is GZ and 5 is VZ. The quoted text is
        // set in bold between line breaks, ahead of the values, which follow in argument order.
        QTest::newRow("worked example") << QList<int>{5, 17} << QStringList{on, "MESSAGE('Satz 3',GZ,VZ)|"}
                                        << QStringList{player + "<br><b>Satz 3</b><br><br>GZ: 17<br>VZ: 5<br>"} << "2";
        // Without MESSAGEON, even the unclosed "MESSAGE(V12" keeps status 2 and emits nothing.
        QTest::newRow("off: nothing shown, nothing checked") << QList<int>{5} << QStringList{"MESSAGE(GZ)", "MESSAGE(V12"}
                                                             << QStringList{} << "2";
        // The ON and OFF words match in any case. After MESSAGEOff, MESSAGE(VZ) emits nothing.
        QTest::newRow("on and Off in any case") << QList<int>{5}
                                                << QStringList{"MESSAGEon", "MESSAGE(GZ)", "MESSAGEOff", "MESSAGE(VZ)"}
                                                << QStringList{player + "GZ: 5<br>"} << "2";
        // With a single throw only GZ has a value. The expected text keeps "v9" in lower case,
        // while the next row expects "gz" to be shown as "GZ".
        QTest::newRow("one number: VZ and Vn show --") << QList<int>{5} << QStringList{on, "MESSAGE(GZ,VZ,V0,v9)"}
                                                       << QStringList{player + "GZ: 5<br>VZ: --<br>V0: --<br>v9: --<br>"}
                                                       << "2";
        QTest::newRow("empty permanence: GZ shows --") << QList<int>{} << QStringList{on, "MESSAGE(gz,vz)"}
                                                       << QStringList{player + "GZ: --<br>VZ: --<br>"} << "2";
        QTest::newRow("hand changes only: GZ shows --") << QList<int>{99} << QStringList{on, "MESSAGE(GZ)"}
                                                        << QStringList{player + "GZ: --<br>"} << "2";
        // Trace: with {17, 99, 5}, GZ is 5, the hand change 99 is passed over, and VZ is 17.
        QTest::newRow("a hand change is skipped") << QList<int>{17, 99, 5} << QStringList{on, "MESSAGE(VZ)"}
                                                  << QStringList{player + "VZ: 17<br>"} << "2";
        // With twelve throws, V0 is expected to be 10, the third newest after 37 and 11. V9 is
        // expected to be 1, the twelfth newest.
        QTest::newRow("V0 and V9 count back from VZ")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 37} << QStringList{on, "MESSAGE(V0,V9)"}
            << QStringList{player + "V0: 10<br>V9: 1<br>"} << "2";
        // An empty list and the unknown name XY each emit only the player line and keep status 2,
        // whereas GX further down is refused.
        QTest::newRow("MESSAGE() and MESSAGE(XY) show the player line") << QList<int>{5}
                                                                         << QStringList{on, "MESSAGE()", "MESSAGE(XY)"}
                                                                         << QStringList{player, player} << "2";
        QTest::newRow("a quoted comma splits; the rest is skipped") << QList<int>{5} << QStringList{on, "MESSAGE('a,b')"}
                                                                    << QStringList{player + "<br><b>a</b><br><br>"} << "2";
        QTest::newRow("script text is shown as text") << QList<int>{5}
                                                      << QStringList{on, "MESSAGE('a<b & <i>c</i>')"}
                                                      << QStringList{player + "<br><b>a&lt;b &amp; &lt;i&gt;c&lt;/i&gt;</b><br><br>"}
                                                      << "2";
        // CO123 is expected to show 4, the value that CO12(4) set in the context.
        QTest::newRow("values of the interpreter")
            << QList<int>{5} << QStringList{on, "MESSAGE(CO05,CO123,ST1,EIC,EI3,EI0,LR_PureBal,PT1(2),PT1(1..3),AG(1..2))"}
            << QStringList{player + "CO05: 7<br>CO123: 4<br>ST1: 1/Wert: 5<br>EIC: 6<br>EI3: 6<br>EI0: 0<br>"
                                    "LR_PureBal: 0<br>PT1(2): PL17<br>PT1(1..3): EC01,PL17,--<br>AG(1..2): --,--<br>"}
            << "2";

        // Errors: nothing is shown.
        QTest::newRow("no opening bracket") << QList<int>{5} << QStringList{on, "MESSAGEGZ"} << QStringList{}
                                            << "4¦'(' wurde nicht gefunden!¦GZ";
        // The token is the argument text after the bracket that was found.
        QTest::newRow("no closing bracket") << QList<int>{5} << QStringList{on, "MESSAGE(GZ"} << QStringList{}
                                            << "4¦')' wurde nicht gefunden!¦GZ";
        // A refusal in any argument suppresses the whole display, even the valid GZ and VZ before
        // it.
        QTest::newRow("an error in the third argument") << QList<int>{5} << QStringList{on, "MESSAGE(GZ,VZ,V12)"}
                                                        << QStringList{} << unsupported("V12");
        QTest::newRow("ST10") << QList<int>{5} << QStringList{on, "MESSAGE(ST10)"} << QStringList{} << unsupported("ST10");
        QTest::newRow("ST01") << QList<int>{5} << QStringList{on, "MESSAGE(ST01)"} << QStringList{} << unsupported("ST01");
        QTest::newRow("EI10") << QList<int>{5} << QStringList{on, "MESSAGE(EI10)"} << QStringList{} << unsupported("EI10");
        QTest::newRow("CO-1") << QList<int>{5} << QStringList{on, "MESSAGE(CO-1)"} << QStringList{} << unsupported("CO-1");
        QTest::newRow("LR_Foo") << QList<int>{5} << QStringList{on, "MESSAGE(LR_Foo)"} << QStringList{}
                                << unsupported("LR_Foo");
        QTest::newRow("GX") << QList<int>{5} << QStringList{on, "MESSAGE(GX)"} << QStringList{} << unsupported("GX");
        QTest::newRow("PT1 without a bracket") << QList<int>{5} << QStringList{on, "MESSAGE(PT1)"} << QStringList{}
                                               << unsupported("PT1");
        // The token drops the "PT" prefix here ("x(1)"), but the next row's token keeps the whole
        // "PT1(0)".
        QTest::newRow("PT without a digit") << QList<int>{5} << QStringList{on, "MESSAGE(PTx(1))"} << QStringList{}
                                            << "4¦Der Playtabellen Wert muss numerisch und größer als 0 sein!¦x(1)";
        QTest::newRow("PT1(0)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(0))"} << QStringList{}
                                << "4¦Der Playtabellen Wert muss numerisch und größer als 0 sein!¦PT1(0)";
        QTest::newRow("PT1(3..3)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(3..3))"} << QStringList{}
                                   << "4¦Der zweite Playtabellen Wert muss größer sein als der erste Playtabellen Wert!¦PT1(3..3)";
        QTest::newRow("PT1(5..2)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(5..2))"} << QStringList{}
                                   << "4¦Der zweite Playtabellen Wert muss größer sein als der erste Playtabellen Wert!¦PT1(5..2)";
        QTest::newRow("PT1(0..4)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(0..4))"} << QStringList{}
                                   << "4¦Die Playtabellen Werte müssen größer als 0 sein!¦PT1(0..4)";
        QTest::newRow("PT1(x..4)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(x..4))"} << QStringList{}
                                   << "4¦Der Start Playtabellen Wert muss numerisch und größer als 0 sein!¦PT1(x..4)";
        QTest::newRow("PT1(1..x)") << QList<int>{5} << QStringList{on, "MESSAGE(PT1(1..x))"} << QStringList{}
                                   << "4¦Der Ende Playtabellen Wert muss numerisch und größer als 0 sein!¦PT1(1..x)";
        QTest::newRow("AG(4..1)") << QList<int>{5} << QStringList{on, "MESSAGE(AG(4..1))"} << QStringList{}
                                  << "4¦Der zweite Argument Wert muss größer sein als der erste Argument Wert!¦AG(4..1)";
        QTest::newRow("AG(-1..2)") << QList<int>{5} << QStringList{on, "MESSAGE(AG(-1..2))"} << QStringList{}
                                   << "4¦Die Argument Werte müssen größer als 0 sein!¦AG(-1..2)";
        QTest::newRow("AG(0)") << QList<int>{5} << QStringList{on, "MESSAGE(AG(0))"} << QStringList{}
                               << "4¦Der Argument Wert muss numerisch und größer als 0 sein!¦AG(0)";
        // A range of 1000 entries is shown in full as "--" values, while a range ending at
        // 2000000000 is refused as unsupported instead of being expanded.
        QTest::newRow("AG(1..2000000000) is too long") << QList<int>{5} << QStringList{on, "MESSAGE(AG(1..2000000000))"}
                                                       << QStringList{} << unsupported("AG(1..2000000000)");
        QTest::newRow("AG(1..1000) is not") << QList<int>{5} << QStringList{on, "MESSAGE(AG(1..1000))"}
                                            << QStringList{player + "AG(1..1000): " + QStringList(QVector<QString>(1000, "--").toList()).join(',') + "<br>"}
                                            << "2";
    }

    // The permanence is set before the context is built. The one result object is shared by all
    // statements of a row.
    void process_message()
    {
        QFETCH(QList<int>, throws);
        QFETCH(QStringList, statements);
        QFETCH(QStringList, shown);
        QFETCH(QString, record);

        corvane_test::set_permanence(throws);
        context c;
        QStringList got;
        // Each emission is one list of lines, stored joined with no separator, so one display is
        // one string.
        connect(&c.message, &system_play_message::sys_message_display, this,
                [&got](const QStringList &lines) { got << lines.join(QString()); });
        sys_result_info result;
        for (const QString &statement : statements) {
            c.message.process_message(result, statement);
            // Stopping at the first refusal keeps that refusal in the result; a later statement
            // would overwrite it.
            if (result.status != 2)
                break;
        }
        QCOMPARE(got, shown);
        // A successful row renders as plain "2"; a refusal appends "¦message¦token".
        QString rendered = QString::number(result.status);
        if (result.status != 2)
            rendered += QStringLiteral("¦%1¦%2").arg(result.message, result.token);
        QCOMPARE(rendered, record);
    }

    // Checks that both the player line and a refusal message come from the translation once it is
    // loaded.
    void english_texts()
    {
        english_translation english;
        QVERIFY(english.loaded());
        corvane_test::set_permanence({5});
        context c;
        QStringList got;
        connect(&c.message, &system_play_message::sys_message_display, this,
                [&got](const QStringList &lines) { got << lines.join(QString()); });
        sys_result_info result;
        c.message.process_message(result, QStringLiteral("MESSAGEON"));
        c.message.process_message(result, QStringLiteral("MESSAGE(GZ)"));
        QCOMPARE(got, QStringList{"Player: 2<br>GZ: 5<br>"});
        // Only the refusal's message text is compared here, not its status or token.
        c.message.process_message(result, QStringLiteral("MESSAGE(V12)"));
        QCOMPARE(result.message, QStringLiteral("The message argument 'V12' is not supported!"));
    }
};

CORVANE_TEST_MAIN(tst_system_play_message)
#include "tst_system_play_message.moc"
