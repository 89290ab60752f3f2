/*
 * Tests how sys_play_last_numbers turns an operand such as GZ, VZ or V0 to V9 into a position,
 * which number of the permanence a position names, how many hits a number scores on a bet key, and
 * how the recent numbers are listed. Each slot that needs throws or a table form sets them with
 * corvane_test::set_permanence before it creates the object. The rows call the entries 99 hand
 * changes.
 */
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "systemgame/sys_play_last_numbers.h"

class tst_sys_play_last_numbers : public QObject
{
    Q_OBJECT

private slots:
    // "position" or "-1¦message¦token"; and the operand as left for later messages.
    void throw_position_data()
    {
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("left");

        const QString no_v = QStringLiteral("-1¦S: Ungültige Überprüfung (kein V): %1 !¦%1");
        const QString no_number = QStringLiteral("-1¦S: Ungültige Überprüfung (keine Nummer): %1 !¦%1");

        QTest::newRow("GZ") << "GZ" << "11" << "GZ";
        QTest::newRow("gz in lower case") << "gz" << "11" << "gz";
        QTest::newRow("VZ") << "VZ" << "10" << "VZ";
        // V and a digit n give 9 - n, so V0 is 9 and V9 is 0, below VZ at 10 and GZ at 11; the
        // operand is left holding the text after V.
        QTest::newRow("V0 the third newest") << "V0" << "9" << "0";
        QTest::newRow("V3") << "V3" << "6" << "3";
        QTest::newRow("v9 the twelfth newest") << "v9" << "0" << "9";
        QTest::newRow("GZ tested for its beginning") << "GZX" << "11" << "GZX";
        // V10 reads 10, outside 0 to 9, so it is refused with the text after V as its token.
        QTest::newRow("V10 reads no entry of the list") << "V10" << no_number.arg("10") << "10";
        QTest::newRow("V-1") << "V-1" << no_number.arg("-1") << "-1";
        QTest::newRow("V alone") << "V" << no_number.arg("") << "";
        QTest::newRow("V and a letter") << "Vx" << no_number.arg("x") << "x";
        // An operand that starts with none of GZ, VZ or V is refused with the whole operand named.
        QTest::newRow("neither GZ, VZ nor V") << "XY" << no_v.arg("XY") << "XY";
        QTest::newRow("empty") << "" << no_v.arg("") << "";
    }

    void throw_position()
    {
        QFETCH(QString, operand);
        QFETCH(QString, outcome);
        QFETCH(QString, left);

        sys_play_last_numbers numbers;
        sys_result_info result;
        const int position = numbers.throw_position(result, operand);
        QString rendered = QString::number(position);
        if (position < 0)
            rendered += QStringLiteral("¦%1¦%2").arg(result.message, result.token);
        // Status 2 goes with a position and 4 with a refusal; message and token are rendered only
        // for refusals.
        QCOMPARE(result.status, position < 0 ? 4 : 2);
        QCOMPARE(rendered, outcome);
        QCOMPARE(operand, left);
    }

    // The entry a position names, as last_numbers() lists them: -1 where
    // the permanence is too short.
    void thrown_number_data()
    {
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<int>("expected");

        const QList<int> thirteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("empty permanence") << QList<int>{} << "GZ" << -1;
        QTest::newRow("GZ the newest") << QList<int>{5, 17} << "GZ" << 17;
        QTest::newRow("VZ the one before") << QList<int>{5, 17} << "VZ" << 5;
        QTest::newRow("V0 before the permanence") << QList<int>{5, 17} << "V0" << -1;
        // Dropping the 99 entries leaves 0 then 5, so GZ is 5 and VZ is the 0, which counts as a
        // throw.
        QTest::newRow("hand changes skipped, zeros kept") << QList<int>{0, 99, 5, 99} << "VZ" << 0;
        QTest::newRow("hand changes only") << QList<int>{99, 99} << "GZ" << -1;
        // Of thirteen throws the newest twelve, 2 to 13, fill positions 0 to 11, so V0 at position
        // 9 reads 11 and V9 at position 0 reads 2.
        QTest::newRow("V0 the third newest") << thirteen << "V0" << 11;
        QTest::newRow("V9 the twelfth newest") << thirteen << "V9" << 2;
    }

    void thrown_number()
    {
        QFETCH(QList<int>, throws);
        QFETCH(QString, operand);
        QFETCH(int, expected);

        corvane_test::set_permanence(throws);
        sys_play_last_numbers numbers;
        sys_result_info result;
        // thrown_number never answers -2, so the -1 rows prove that it wrote the number; the call
        // succeeds even when the permanence is too short.
        int number = -2;
        QVERIFY(numbers.thrown_number(result, operand, &number));
        QCOMPARE(number, expected);
    }

    // Hits of a number on a bet key: -1 names no bet.
    void hits_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("hits");

        QTest::newRow("plein") << 0 << 17 << "PL17" << 1;
        QTest::newRow("another plein") << 0 << 17 << "PL18" << 0;
        QTest::newRow("simple chance") << 0 << 17 << "EC01" << 1;
        QTest::newRow("dozen") << 0 << 17 << "DZ02" << 1;
        QTest::newRow("column") << 0 << 17 << "KL02" << 1;
        QTest::newRow("zero wins its plein") << 0 << 0 << "PL00" << 1;
        QTest::newRow("zero wins no simple chance") << 0 << 0 << "EC01" << 0;
        QTest::newRow("00 is PL37") << 1 << 37 << "PL37" << 1;
        QTest::newRow("final") << 0 << 15 << "FI05" << 1;
        QTest::newRow("no final") << 0 << 16 << "FI05" << 0;
        QTest::newRow("series") << 0 << 25 << "GS" << 1;
        QTest::newRow("not in the series") << 0 << 20 << "GS" << 0;
        QTest::newRow("neighbour bet") << 0 << 17 << "EN17" << 1;
        // -1 means the key is no bet and 0 a bet the number misses: a family without its two
        // digits, lower case, and the names PRIS_EC01 and LAST_JN all give -1.
        QTest::newRow("a family alone is no bet") << 0 << 17 << "EC" << -1;
        QTest::newRow("lower case is no bet") << 0 << 17 << "ec01" << -1;
        QTest::newRow("a name past the bets is no bet") << 0 << 1 << "PRIS_EC01" << -1;
        QTest::newRow("LAST_JN") << 0 << 1 << "LAST_JN" << -1;
        // The -1 that pads last_numbers scores 0 on a real key, not -1.
        QTest::newRow("the padding entry wins nothing") << 0 << -1 << "PL00" << 0;
        QTest::newRow("PL-1 names no bet") << 0 << 5 << "PL-1" << -1;
    }

    void hits()
    {
        QFETCH(int, table_form);
        QFETCH(int, number);
        QFETCH(QString, key);
        QFETCH(int, hits);

        // Only the table form matters here, so the permanence is left empty; with form 1 the
        // number 37 is the row's 00 and scores on PL37.
        corvane_test::set_permanence({}, table_form);
        sys_play_last_numbers numbers;
        QCOMPARE(numbers.hits(number, key), hits);
    }

    void last_numbers_data()
    {
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("empty permanence") << QList<int>{} << 12 << QList<int>{};
        // Three throws remain once the 99 is dropped; they come oldest first and are padded in
        // front with -1 up to the count of 5.
        QTest::newRow("padded in front, zeros kept, hand changes skipped")
            << QList<int>{17, 99, 5, 0} << 5 << QList<int>{-1, -1, 17, 5, 0};
        QTest::newRow("hand changes only") << QList<int>{99, 99} << 1 << QList<int>{-1};
        // A count of 0 yields just the newest entry, or nothing when the newest entry is a hand
        // change.
        QTest::newRow("count 0: the newest alone") << QList<int>{17, 5} << 0 << QList<int>{5};
        QTest::newRow("count 0: nothing after a hand change") << QList<int>{17, 99} << 0 << QList<int>{};
    }

    void last_numbers()
    {
        QFETCH(QList<int>, throws);
        QFETCH(int, count);
        QFETCH(QList<int>, expected);

        corvane_test::set_permanence(throws);
        sys_play_last_numbers numbers;
        QCOMPARE(numbers.last_numbers(count), expected);
    }
};

CORVANE_TEST_MAIN(tst_sys_play_last_numbers)
#include "tst_sys_play_last_numbers.moc"
