/*
 * Runs system_play_settings::execute_setting over a table of STMAX statements and checks the
 * result's status, message and token. It also checks every signal the call emits, in order. Three
 * QSignalSpy objects listen to sys_ignore_counter, set_rescan_option and set_ext_rescan_option.
 * heard() turns each spy into short "a:b[:c]" strings, so a row can write its expected emissions
 * as plain text. A further test repeats a delay statement on one object to show the delay is
 * emitted only once per object.
 */
#include <QSignalSpy>

#include "common/test_main.h"
#include "systemgame/system_play_settings.h"

namespace {

// What one spy heard, one "a:b[:c]" entry per signal.
QStringList heard(const QSignalSpy &spy)
{
    // Each emission becomes one string entry, and entries keep the order in which the spy recorded
    // them, so a row's expected list is ordered too.
    QStringList calls;
    for (const QList<QVariant> &call : spy) {
        QStringList arguments;
        for (const QVariant &argument : call) {
            // An argument of the rescan option enum type is read back as that enum and printed as
            // its int value. Every other argument is printed through toLongLong. For example,
            // set_rescan_option(6, 500) is heard as "6:500".
            if (argument.userType() == qMetaTypeId<system_play_options::sg_rescan_options>())
                arguments << QString::number(int(argument.value<system_play_options::sg_rescan_options>()));
            else
                arguments << QString::number(argument.toLongLong());
        }
        // The arguments of one emission are joined with ':'. An emission with no arguments would
        // give an empty entry.
        calls << arguments.join(QLatin1Char(':'));
    }
    return calls;
}

} // namespace

class tst_system_play_settings : public QObject
{
    Q_OBJECT

private slots:
    // Registers the system game metatypes once, before any row creates spies on signals that carry
    // those types.
    void initTestCase() { register_system_game_metatypes(); }

    // Each row gives the statement, whether the restart flag is set first, the expected status,
    // message and token, and the expected emissions of the three spies.
    void execute_setting_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("restart_flag");    // set_restart_flag() before
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("delays");   // sys_ignore_counter
        QTest::addColumn<QStringList>("options");  // set_rescan_option: option:value
        QTest::addColumn<QStringList>("tables");   // set_ext_rescan_option: option:table:counter

        // ok is a null QString. The token column is checked with isNull for these rows, so an
        // empty but non-null token would fail.
        const QString ok;
        const QStringList none;
        const QString table_syntax = QStringLiteral("Syntax Steigerungstabelle Rücksetzung falsch!");
        const QString counter_expected = QStringLiteral("Counter erwartet!");
        const QString counter_syntax = QStringLiteral("Counter Syntax falsch!");
        const QString no_number = QStringLiteral("STMAX Wert muss eine Zahl sein!");
        const QString zero_limit = QStringLiteral("STMAX Grenze muss größer 0 sein!");

        // I(3) emits sys_ignore_counter with 2 and gives status 5. The next row shows the emitted
        // value is the coup count minus one, so I(1) emits 0 and still gives status 5.
        QTest::newRow("delay of three coups")
            << "STMAX(I(3))" << false << 5 << ok << ok << QStringList{"2"} << none << none;
        QTest::newRow("delay of one coup skips none")
            << "STMAX(I(1))" << false << 5 << ok << ok << QStringList{"0"} << none << none;
        // I(0), and I(3) after set_restart_flag, emit no delay and give status 2. In the restart
        // row the V(500) limit is still emitted.
        QTest::newRow("delay of no coup") << "STMAX(I(0))" << false << 2 << ok << ok << none << none << none;
        QTest::newRow("delay after a restart") << "STMAX(I(3))" << true << 2 << ok << ok << none << none << none;
        QTest::newRow("delay and a limit")
            << "STMAX(I(3),V(500))" << false << 5 << ok << ok << QStringList{"2"} << QStringList{"6:500"} << none;
        QTest::newRow("limit after a restart")
            << "STMAX(I(3),V(500))" << true << 2 << ok << ok << none << QStringList{"6:500"} << none;
        // Each item emits its own option number with its value, in the order written; P emits
        // option 10 with 0.
        QTest::newRow("limits and pause")
            << "STMAX(V(500),G(300),C(100),P)" << false << 2 << ok << ok << none
            << QStringList{"6:500", "7:300", "8:100", "10:0"} << none;
        QTest::newRow("hand change and restarts")
            << "STMAX(H,R,N)" << false << 2 << ok << ok << none << QStringList{"4:0", "11:0", "12:0"} << none;
        // A, S and E with no argument go to set_ext_rescan_option with table 0 and counter 0.
        QTest::newRow("table ends") << "STMAX(A,S,E)" << false << 2 << ok << ok << none << none
                                    << QStringList{"1:0:0", "2:0:0", "5:0:0"};
        QTest::newRow("letters in lower case")
            << "stmax(v(5),h,a)" << false << 2 << ok << ok << none << QStringList{"6:5", "4:0"} << QStringList{"1:0:0"};
        // A bare lower-case s emits nothing, while s followed by a bracketed ST list is a table
        // reset, as the later rows show.
        QTest::newRow("lower-case s is no repeat") << "STMAX(s)" << false << 2 << ok << ok << none << none << none;
        QTest::newRow("L has no effect") << "STMAX(L)" << false << 2 << ok << ok << none << none << none;
        QTest::newRow("empty item has no effect")
            << "STMAX(V(5),,P)" << false << 2 << ok << ok << none << QStringList{"6:5", "10:0"} << none;
        // ST1(CO05) emits option 3 with table 1 and counter 5. A list emits one signal per ST
        // entry.
        QTest::newRow("table reset") << "STMAX(S(ST1(CO05)))" << false << 2 << ok << ok << none << none
                                     << QStringList{"3:1:5"};
        QTest::newRow("table reset in lower case")
            << "STMAX(s(st1(co05)))" << false << 2 << ok << ok << none << none << QStringList{"3:1:5"};
        QTest::newRow("table reset list") << "STMAX(S(ST1(CO05),ST2(CO06)))" << false << 2 << ok << ok << none << none
                                          << QStringList{"3:1:5", "3:2:6"};
        // Refusals give status 4, a message and the rest of the text from the point where parsing
        // stopped. Here that rest is ")" because the counter bracket was expected after ST1.
        QTest::newRow("counter expected") << "STMAX(S(ST1))" << false << 4 << counter_expected << ")" << none << none
                                          << none;
        QTest::newRow("table not a digit")
            << "STMAX(S(STX(CO05)))" << false << 4 << table_syntax << "X(CO05))" << none << none << none;
        // Table 0 is refused like a non-digit, and the token starts at the bad table character.
        QTest::newRow("table 0") << "STMAX(S(ST0(CO05)))" << false << 4 << table_syntax << "0(CO05))" << none << none
                                 << none;
        QTest::newRow("counter above 99")
            << "STMAX(S(ST1(CO123)))" << false << 4 << counter_syntax << "123))" << none << none << none;
        QTest::newRow("counter not a number")
            << "STMAX(S(ST1(COab)))" << false << 4 << counter_syntax << "ab))" << none << none << none;
        // Entries parsed before a refusal have already been emitted, so the first table reset
        // stays in the spy although the second entry fails.
        QTest::newRow("continuation counter not a number")
            << "STMAX(S(ST1(CO05),ST2(COx)))" << false << 4 << counter_expected << "x))" << none << none
            << QStringList{"3:1:5"};
        // After the S list is closed, a further ST entry is not taken as part of the list and is
        // refused as table syntax.
        QTest::newRow("continuation of a closed list")
            << "STMAX(S(ST1(CO05)),ST2(CO06))" << false << 4 << table_syntax << "ST2(CO06)" << none << none
            << QStringList{"3:1:5"};
        QTest::newRow("closing bracket missing")
            << "STMAX(S(ST1(CO05)" << false << 4 << QStringLiteral("Counter Klammer fehlt!") << "05" << none << none
            << none;
        QTest::newRow("limit not a number")
            << "STMAX(V(abc),G(300))" << false << 4 << no_number << "V(abc)" << none << none << none;
        // G(300) is emitted before V(0) is refused, and C(5), which follows it, never is.
        QTest::newRow("items before an error stay")
            << "STMAX(G(300),V(0),C(5))" << false << 4 << zero_limit << "V(0)" << none << QStringList{"7:300"} << none;
        QTest::newRow("win limit 0") << "STMAX(G(0))" << false << 4 << zero_limit << "G(0)" << none << none << none;
        QTest::newRow("coup limit 0") << "STMAX(C(0))" << false << 4 << zero_limit << "C(0)" << none << none << none;
        // A sign makes the value not a number, so the zero-limit check never sees -5.
        QTest::newRow("limit with a sign")
            << "STMAX(C(-5))" << false << 4 << no_number << "C(-5)" << none << none << none;
        QTest::newRow("delay not a number")
            << "STMAX(I(abc))" << false << 4 << no_number << "I(abc)" << none << none << none;
        QTest::newRow("delay without a value") << "STMAX(I)" << false << 4 << no_number << "I" << none << none << none;
    }

    void execute_setting()
    {
        QFETCH(QString, action);
        QFETCH(bool, restart_flag);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, token);
        QFETCH(QStringList, delays);
        QFETCH(QStringList, options);
        QFETCH(QStringList, tables);

        // A new object per row, so the once-per-object delay state never carries from one row into
        // another.
        system_play_settings settings;
        QSignalSpy delay(&settings, &system_play_settings::sys_ignore_counter);
        QSignalSpy option(&settings, &system_play_settings::set_rescan_option);
        QSignalSpy table(&settings, &system_play_settings::set_ext_rescan_option);
        // The restart flag must be set before execute_setting to have any effect on this call.
        if (restart_flag)
            settings.set_restart_flag();

        sys_result_info result;
        settings.execute_setting(result, action);
        QCOMPARE(result.status, status);
        QCOMPARE(result.message, message);
        // A null expected token requires a null result token, not just an empty one.
        if (token.isNull())
            QVERIFY(result.token.isNull());
        else
            QCOMPARE(result.token, token);
        // Each spy is compared as an ordered list, so both missing or extra emissions and a wrong
        // order fail the row.
        QCOMPARE(heard(delay), delays);
        QCOMPARE(heard(option), options);
        QCOMPARE(heard(table), tables);
    }

    // The delay applies once per object: the start section runs again when it
    // has passed and must then go on past the settings statement.
    void delay_applies_once()
    {
        system_play_settings settings;
        QSignalSpy delay(&settings, &system_play_settings::sys_ignore_counter);
        sys_result_info result;
        settings.execute_setting(result, QStringLiteral("STMAX(I(3))"));
        QCOMPARE(result.status, 5);
        // The result is cleared so the second call's status cannot be left over from the first
        // call.
        result = sys_result_info();
        settings.execute_setting(result, QStringLiteral("STMAX(I(3))"));
        QCOMPARE(result.status, 2);
        QCOMPARE(delay.count(), 1);

        // A second object whose first statement is I(0): the later I(3) still emits nothing and
        // gives status 2. So the first delay statement uses up the delay even when its value is
        // zero.
        system_play_settings without_delay;
        QSignalSpy none(&without_delay, &system_play_settings::sys_ignore_counter);
        without_delay.execute_setting(result, QStringLiteral("STMAX(I(0))"));
        without_delay.execute_setting(result, QStringLiteral("STMAX(I(3))"));
        QCOMPARE(result.status, 2);
        QCOMPARE(none.count(), 0);
    }
};

CORVANE_TEST_MAIN(tst_system_play_settings)
#include "tst_system_play_settings.moc"
