/*
 * Checks system_play_throw_compare against a permanence set up by corvane_test::set_permanence, in
 * throw order with the newest number last. check_throws compares the bet named by a key with one
 * past coup chosen by the operand: GZ for this coup, VZ for the one before, Vn further back, with
 * 99 as a hand change that is skipped. check_jeton_type counts how often the key's bet won within
 * a range of recent coups and tests that count with a term such as >=3. Each row gives the
 * expected rendering of the result record, whose first two fields the rows use as status and
 * condition flag.
 */
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "systemgame/system_play_throw_compare.h"

namespace {

// Expected rendering when the permanence is too short for an operand; the operand appears in the
// message and again as the token.
QString too_early(const QString &operand)
{
    return QStringLiteral("4/0¦Eine Überprüfung auf %1 ist noch nicht möglich! Für eine Überprüfung sind mehr Coups "
                          "notwendig (Tipp: siehe Verzögerungsbedingungen)!¦%1")
        .arg(operand);
}

} // namespace

class tst_system_play_throw_compare : public QObject
{
    Q_OBJECT

private slots:
    // The permanence in throw order; the condition flag is true before
    // each check.
    void check_throws_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("record");

        // GZ is 5, the newest number; VZ skips the 99 and lands on 17.
        const QList<int> hand_change{17, 99, 5};
        QTest::newRow("GZ is the number of this coup") << 0 << hand_change << "GZ" << "PL05" << "2/1";
        QTest::newRow("VZ skips the hand change") << 0 << hand_change << "VZ" << "PL17" << "2/1";
        QTest::newRow("VZ is not 5") << 0 << hand_change << "VZ" << "PL05" << "2/0";
        // The zero wins its own plain number but none of the simple chances.
        QTest::newRow("zero wins PL00") << 0 << QList<int>{0} << "GZ" << "PL00" << "2/1";
        QTest::newRow("zero wins no simple chance") << 0 << QList<int>{0} << "GZ" << "EC01" << "2/0";
        QTest::newRow("00 on the American table is PL37") << 1 << QList<int>{37} << "GZ" << "PL37" << "2/1";
        QTest::newRow("an announcement the number wins") << 0 << QList<int>{15} << "GZ" << "FI05" << "2/1";
        QTest::newRow("an announcement it does not") << 0 << QList<int>{16} << "GZ" << "FI05" << "2/0";
        // With 1, 2, 3, GZ is 3, VZ 2 and V0 1, so Vn lies n + 2 coups before GZ; with twelve
        // numbers V9 is the first one, 4.
        QTest::newRow("V0 with three numbers is the oldest of them") << 0 << QList<int>{1, 2, 3} << "V0" << "PL01"
                                                                    << "2/1";
        QTest::newRow("V9 with twelve numbers") << 0 << QList<int>{4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << "V9"
                                                << "PL04" << "2/1";
        QTest::newRow("gz in lower case") << 0 << QList<int>{5} << "gz" << "EC01" << "2/1";

        QTest::newRow("VZ with a single number") << 0 << QList<int>{5} << "VZ" << "EC01" << too_early("VZ");
        // Two numbers cover only GZ and VZ, and the refusal names the operand by its digit alone.
        QTest::newRow("V0 with two numbers names the operand as 0") << 0 << QList<int>{5, 6} << "V0" << "EC01"
                                                                   << too_early("0");
        QTest::newRow("GZ on an empty permanence") << 0 << QList<int>{} << "GZ" << "EC01" << too_early("GZ");
        // A permanence of hand changes alone is as short as an empty one.
        QTest::newRow("GZ after hand changes only") << 0 << QList<int>{99} << "GZ" << "EC01" << too_early("GZ");
        QTest::newRow("a family alone is no bet") << 0 << QList<int>{5} << "GZ" << "EC"
                                                  << "4/0¦S: Ungültige Überprüfung: EC !¦EC";
        QTest::newRow("an operand without V") << 0 << QList<int>{5} << "XY" << "EC01"
                                              << "4/0¦S: Ungültige Überprüfung (kein V): XY !¦XY";
        // Only one digit follows V, so V10 is refused with the token 10 instead of reading past
        // the list.
        QTest::newRow("V10 reads nothing outside the list") << 0 << QList<int>{5} << "V10" << "EC01"
                                                            << "4/0¦S: Ungültige Überprüfung (keine Nummer): 10 !¦10";
    }

    void check_throws()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, throws);
        QFETCH(QString, operand);
        QFETCH(QString, key);
        QFETCH(QString, record);

        corvane_test::set_permanence(throws, table_form);
        system_play_throw_compare compare;
        sys_result_info result;
        // The flag starts true, so rows expecting 0 show that the check cleared it.
        result.condition = true;
        compare.check_throws(result, operand, key);
        QCOMPARE(corvane_test::render_condition(result), record);
    }

    void check_jeton_type_data()
    {
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QString>("rz");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("record");

        // Red: 1, 3, 5 and 12 among the last ten numbers; the zero counts as
        // a miss and the hand change is skipped.
        const QList<int> ten{2, 20, 1, 99, 3, 4, 0, 5, 6, 12, 8};
        // Nine numbers, one fewer than the range of ten used below.
        const QList<int> nine{1, 3, 5, 12, 4, 6, 8, 10, 11};
        const QList<int> five{1, 2, 3, 4, 5};

        // Skipping the 99 leaves exactly ten numbers, four of them red, so the count is 4.
        QTest::newRow("hits of red in the last ten: 4 >= 3") << ten << "RZ(10/>=3)" << "EC03" << "2/1";
        QTest::newRow("4 = 4") << ten << "RZ(10/=4)" << "EC03" << "2/1";
        QTest::newRow("4 >= 5 does not hold") << ten << "RZ(10/>=5)" << "EC03" << "2/0";
        QTest::newRow("blanks are skipped") << ten << "RZ( 10 / >= 3 )" << "EC03" << "2/1";
        // A permanence shorter than the range makes any term false, >=1 and <1 alike, while an
        // empty permanence below counts 0 hits and =0 holds.
        QTest::newRow("fewer numbers than the range: >=1 is false") << nine << "RZ(10/>=1)" << "EC03" << "2/0";
        QTest::newRow("fewer numbers than the range: <1 is false too") << nine << "RZ(10/<1)" << "EC03" << "2/0";
        QTest::newRow("an empty permanence counts 0 hits") << QList<int>{} << "RZ(10/=0)" << "EC03" << "2/1";
        // A term without an operator gives status 4 but leaves the flag at 1.
        QTest::newRow("a number alone as the term") << five << "RZ(5/3)" << "EC01"
                                                    << "4/1¦S: Operator '3' ist nicht gültig!¦3";
        QTest::newRow("a key that names no bet") << five << "RZ(5/>1)" << "XY12"
                                                 << "4/1¦Cheton Typ wurde nicht gefunden!¦XY12";
        // Four coups for a range of five give false without an error, so the too-short check comes
        // before the lookup of the key.
        QTest::newRow("the same with too few coups is false") << QList<int>{1, 2, 3, 4} << "RZ(5/>1)" << "XY12"
                                                              << "2/0";
        QTest::newRow("announcements are counted") << QList<int>{5, 15, 16} << "RZ(3/=2)" << "FI05" << "2/1";
        // Range 0 counts only the newest number: 5 wins PL05 once.
        QTest::newRow("range 0: the newest number alone") << QList<int>{17, 5} << "RZ(0/=1)" << "PL05" << "2/1";
        QTest::newRow("range 0 after a hand change counts 0") << QList<int>{5, 99} << "RZ(0/=0)" << "PL05" << "2/1";
        QTest::newRow("a range beyond the permanence") << five << "RZ(99/>=0)" << "EC01" << "2/0";
        // Regression: a range no game can write must not build a list of that length.
        QTest::newRow("a range of the largest int") << five << "RZ(2147483647/>=0)" << "EC01" << "2/0";
    }

    void check_jeton_type()
    {
        QFETCH(QList<int>, throws);
        QFETCH(QString, rz);
        QFETCH(QString, key);
        QFETCH(QString, record);

        // No table form is passed here, so every row uses the default table form.
        corvane_test::set_permanence(throws);
        system_play_throw_compare compare;
        sys_result_info result;
        result.condition = true;
        compare.check_jeton_type(result, rz, key);
        QCOMPARE(corvane_test::render_condition(result), record);
    }
};

CORVANE_TEST_MAIN(tst_system_play_throw_compare)
#include "tst_system_play_throw_compare.moc"
