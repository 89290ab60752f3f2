/*
 * Tests sys_play_operator_check: check_operator splits a term such as ">=3" into an operator and a
 * value and compares a count with it, while compare_values compares parts it is given directly.
 * Results of check_operator are read as one record through corvane_test::render_condition, and
 * those of compare_values through the status and condition fields.
 */
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "systemgame/sys_play_operator_check.h"

class tst_sys_play_operator_check : public QObject
{
    Q_OBJECT

private slots:
    // The condition flag is true before every check, so a refusal that
    // touched it would show.
    void check_operator_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("record");

        const QString operator_refused = QStringLiteral("4/1¦S: Operator '%1' ist nicht gültig!¦%2");
        const QString negative = QStringLiteral("4/1¦Der Vergleichswert muss größer als 0 sein!¦");

        // Accepted terms expect 2/1 where the comparison holds and 2/0 where it fails, e.g. <3
        // with 3 gives 2/0 and with 2 gives 2/1.
        QTest::newRow("=0 with 0") << "=0" << 0 << "2/1";
        QTest::newRow("=0 with 1") << "=0" << 1 << "2/0";
        QTest::newRow("<>4 with 4") << "<>4" << 4 << "2/0";
        QTest::newRow("<>4 with 5") << "<>4" << 5 << "2/1";
        // Counts compare signed, so -4 differs from 4.
        QTest::newRow("<>4 with -4") << "<>4" << -4 << "2/1";
        QTest::newRow("<=3 with 3") << "<=3" << 3 << "2/1";
        QTest::newRow("<3 with 3") << "<3" << 3 << "2/0";
        QTest::newRow("<3 with 2") << "<3" << 2 << "2/1";
        QTest::newRow(">=3 with 3") << ">=3" << 3 << "2/1";
        QTest::newRow(">3 with 3") << ">3" << 3 << "2/0";
        QTest::newRow(">3 with 4") << ">3" << 4 << "2/1";
        QTest::newRow("two digits") << "=12" << 12 << "2/1";
        // A missing or unreadable value counts as 0, so = and >=x both hold for a count of 0.
        QTest::newRow("= alone compares with 0") << "=" << 0 << "2/1";
        QTest::newRow("a value that is no number reads as 0") << ">=x" << 0 << "2/1";
        // Without a leading operator the message names the first character and the token is the
        // whole term; both are empty for an empty term.
        QTest::newRow("a number alone names its first digit") << "3" << 3 << operator_refused.arg("3", "3");
        QTest::newRow("!= names the exclamation mark") << "!=2" << 2 << operator_refused.arg("!", "!=2");
        QTest::newRow("empty term") << "" << 0 << operator_refused.arg("", "");
        // A negative value gets its own refusal, while -0 reads as 0 and is accepted.
        QTest::newRow("<-1 is refused, token the whole term") << "<-1" << 0 << negative + "<-1";
        QTest::newRow("=-0 is 0") << "=-0" << 0 << "2/1";
    }

    void check_operator()
    {
        QFETCH(QString, term);
        QFETCH(int, count);
        QFETCH(QString, record);

        sys_play_operator_check check;
        sys_result_info result;
        result.condition = true;
        check.check_operator(result, count, term);
        QCOMPARE(corvane_test::render_condition(result), record);
    }

    void compare_values_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("holds");

        QTest::newRow("=") << "=" << 3 << 3 << true;
        QTest::newRow("<") << "<" << 2 << 3 << true;
        QTest::newRow("<=") << "<=" << 4 << 3 << false;
        QTest::newRow(">") << ">" << 3 << 3 << false;
        QTest::newRow(">=") << ">=" << 3 << 3 << true;
        QTest::newRow("<>") << "<>" << 3 << 3 << false;
        QTest::newRow("signed") << "<" << -5 << 0 << true;
        // An operator outside the six above, such as =< or !, compares for equality.
        QTest::newRow("unknown operator compares for equality") << "=<" << 3 << 3 << true;
        QTest::newRow("unknown operator, unequal") << "!" << 3 << 4 << false;
    }

    // Clears or sets the flag and never touches the status.
    void compare_values()
    {
        QFETCH(QString, op);
        QFETCH(int, count);
        QFETCH(int, value);
        QFETCH(bool, holds);

        sys_play_operator_check check;
        sys_result_info result;
        // Status 7 and a flag set against the answer make both an unwritten flag and a changed
        // status visible.
        result.status = 7;
        result.condition = !holds;
        check.compare_values(result, count, op, value);
        QCOMPARE(result.condition, holds);
        QCOMPARE(result.status, 7);
    }
};

CORVANE_TEST_MAIN(tst_sys_play_operator_check)
#include "tst_sys_play_operator_check.moc"
