/*
 * Drives system_play_steigerungstabelle, a set of numbered value tables, each with a current
 * position, through scripted steps and compares one rendered record per producing step. The tables
 * share a system_play_counter with the test, so counter operands, the snapshot taken after the
 * start section and the restore option all act on the same counters. Rescan options change what a
 * step past a table's end does: stay on the last value, go back to the first, report a restart or
 * a stop. render turns each record into text such as 2/4/c, so a whole sequence compares as one
 * string list.
 */
#include "common/test_main.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_steigerungstabelle.h"

using namespace system_play_options;

namespace {

// "status/value", "/c" when the condition holds, and "¦message¦token" when
// the status is not 2.
QString render(const sys_result_info &r)
{
    QString text = QStringLiteral("%1/%2").arg(r.status).arg(r.value);
    if (r.condition)
        text += QStringLiteral("/c");
    // Message and token are left out for status 2, so a success matches whatever text the record
    // carries.
    if (r.status != 2)
        text += QStringLiteral("¦%1¦%2").arg(r.message, r.token);
    return text;
}

} // namespace

class tst_system_play_steigerungstabelle : public QObject
{
    Q_OBJECT

private slots:
    // Steps, each on a fresh record whose value is -7 (so "nothing happens"
    // shows): "A ST..." assigns, "R ST..." resolves a units operand, "C ST..."
    // checks a condition, "P STn" reads the position, "D STn" the value for
    // display, "G COnn" reads a counter; these leave an outcome each.
    // "O option table counter" comes from the settings statement, "K COnn(..)"
    // is a counter assignment, "S" keeps the counters as after the start
    // section, "L n COnn(..)" repeats an assignment n times.
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");

        // Expected text of the status-4 refusal of a table name or condition value; each row
        // appends the refused token.
        const QString invalid = QStringLiteral("¦S: ST Wert ist nicht gültig!¦");
        // From the first value 2, each +1 moves one place to 4, to 8, then past the end; P reports
        // the position counted from 0, so 2 means the third value.
        const QStringList walk{"A ST1(2,4,8)", "R ST1(+1)", "R ST1(+1)", "R ST1(+1)", "P ST1"};

        QTest::newRow("walk past the end, no option: stays on the last value")
            << walk << QStringList{"2/-7", "2/4", "2/8", "2/8", "2/2"};
        // Option 2 is given table 0 yet acts on ST1, so the table argument does not limit it; the
        // step past the end reads 2 again and P shows 0.
        QTest::newRow("S: back to the first value")
            << QStringList{"O 2 0 0"} + walk << QStringList{"2/-7", "2/4", "2/8", "2/2", "2/0"};
        // Option 1 gives status 6 with value 0 and empty message and token, while P and D show
        // that position and value stay at 2 and 8.
        QTest::newRow("A: value 0, a restart, the position stays")
            << QStringList{"O 1 0 0"} + walk + QStringList{"D ST1"}
            << QStringList{"2/-7", "2/4", "2/8", "6/0¦¦", "2/2", "2/8"};
        QTest::newRow("E alone: value 0, a stop")
            << QStringList{"O 5 0 0"} + walk << QStringList{"2/-7", "2/4", "2/8", "8/0¦¦", "2/2"};
        // Together with option 5 the status is still 8, but option 2 still moves to the first
        // value: value 2, position 0.
        QTest::newRow("S and E: the first value, and still a stop")
            << QStringList{"O 2 0 0", "O 5 0 0"} + walk << QStringList{"2/-7", "2/4", "2/8", "8/2¦¦", "2/0"};
        QTest::newRow("A and E: the stop wins")
            << QStringList{"O 1 0 0", "O 5 0 0"} + walk << QStringList{"2/-7", "2/4", "2/8", "8/0¦¦", "2/2"};
        QTest::newRow("an option kept twice still counts once")
            << QStringList{"O 2 0 0", "O 2 0 0"} + walk << QStringList{"2/-7", "2/4", "2/8", "2/2", "2/0"};
        // CO03 and CO07 are snapshotted at 2 and 9, then set to 5 and 1; when ST1 runs past its
        // end under option 3 for table 1, both read their snapshot values again, and ST1 is back
        // on 2 at position 0.
        QTest::newRow("a restore option restores the table's counters in order, once each")
            << QStringList{"K CO03(2)", "K CO07(9)", "S", "K CO03(5)", "K CO07(1)", "O 3 1 3", "O 3 1 7", "O 3 1 3",
                           "A ST1(2,4)", "R ST1(2)", "R ST1(+1)", "G CO03", "G CO07", "P ST1"}
            << QStringList{"2/-7", "2/4", "2/2", "2/2", "2/9", "2/0"};
        // Kept for table 2, the option leaves CO03 at 5, though ST1 still returns to its first
        // value 2.
        QTest::newRow("a restore option of another table restores nothing here")
            << QStringList{"K CO03(2)", "S", "K CO03(5)", "O 3 2 3", "A ST1(2,4)", "R ST1(+2)", "G CO03"}
            << QStringList{"2/-7", "2/2", "2/5"};
        QTest::newRow("a table beyond 9 keeps no counter")
            << QStringList{"K CO03(2)", "S", "K CO03(5)", "O 3 10 3", "A ST1(2,4)", "R ST1(+2)", "G CO03"}
            << QStringList{"2/-7", "2/2", "2/5"};

        QTest::newRow("+1 on an empty table") << QStringList{"R ST1(+1)", "P ST1"} << QStringList{"2/0", "2/0"};
        // From position 1, the second value, -5 stops at the first value instead of wrapping
        // round.
        QTest::newRow("-5 from position 1")
            << QStringList{"A ST1(2,4,8)", "R ST1(2)", "R ST1(-5)", "P ST1"}
            << QStringList{"2/-7", "2/4", "2/2", "2/0"};
        QTest::newRow("positions count from 1") << QStringList{"A ST1(2,4,8)", "R ST1(3)", "P ST1"}
                                                << QStringList{"2/-7", "2/8", "2/2"};
        // The counter's number is taken as a position counted from 1: CO03 at 2 reads 4, and an
        // unset counter reads 0, which gives the first value.
        QTest::newRow("counter 3 at 2: the second value")
            << QStringList{"A ST1(2,4,8)", "K CO03(2)", "R ST1(CO03)", "P ST1"}
            << QStringList{"2/-7", "2/4", "2/1"};
        QTest::newRow("counter 3 at 0: the first value")
            << QStringList{"A ST1(2,4,8)", "R ST1(3)", "R ST1(CO03)", "P ST1"}
            << QStringList{"2/-7", "2/8", "2/2", "2/0"};
        QTest::newRow("a counter that is no counter")
            << QStringList{"A ST1(2,4,8)", "R ST1(COx)"}
            << QStringList{"2/-7", "4/-7¦Counter Syntax falsch!¦COx"};
        // The units statement passes the operand without its closing bracket; lower-case st2 works
        // too, and 1 without a sign is an absolute position.
        QTest::newRow("without the closing bracket, as the units statement hands it over")
            << QStringList{"A ST2(3,6)", "R ST2(+1", "R st2(1"} << QStringList{"2/-7", "2/6", "2/3"};
        // +x, x and an empty operand keep status 2 and value -7 and do not move the position,
        // which P still shows as 1.
        QTest::newRow("a number part that does not read changes nothing")
            << QStringList{"A ST1(2,4,8)", "R ST1(2)", "R ST1(+x)", "R ST1(x)", "R ST1()", "P ST1"}
            << QStringList{"2/-7", "2/4", "2/-7", "2/-7", "2/-7", "2/1"};
        // Regression: positions in 32 bits wrapped round, and a walk far past
        // the end read the first value.
        QTest::newRow("a step of the largest int from position 2 is past the end")
            << QStringList{"A ST1(2,4,8)", "R ST1(3)", "R ST1(+2147483647)", "P ST1"}
            << QStringList{"2/-7", "2/8", "2/8", "2/2"};
        // 2200 additions of 999999 would give 2199997800, beyond the int range; the counter reads
        // 2147483647, and as a position that is past the end, so ST1 stays on 8.
        QTest::newRow("a counter at the largest int is past the end")
            << QStringList{"A ST1(2,4,8)", "L 2200 CO03(+999999)", "G CO03", "R ST1(CO03)", "P ST1"}
            << QStringList{"2/-7", "2/2147483647", "2/8", "2/2"};

        // The 0 is refused with status 10 and token 0, so 5 stays and 7 is never added; position 2
        // is then past the end and reads 5.
        QTest::newRow("a refused value ends the assignment, the values before it stay")
            << QStringList{"A ST2(5,0,7)", "D ST2", "R ST2(2)", "P ST2"}
            << QStringList{"10/-7¦Werte in der Steigerungstabelle müssen größer 0 sein!¦0", "2/5", "2/5", "2/0"};
        // A second assignment keeps the position at 0 and extends the table to 2, 4, 8, so
        // position 3 reads 8.
        QTest::newRow("a second assignment appends")
            << QStringList{"A ST1(2)", "R ST1(1)", "A ST1(4,8)", "P ST1", "R ST1(3)"}
            << QStringList{"2/-7", "2/2", "2/-7", "2/0", "2/8"};
        // The five pieces give the values 3 and 5 only, so position 2 reads 5.
        QTest::newRow("empty pieces are skipped") << QStringList{"A ST1(,3,,5,)", "R ST1(2)"}
                                                  << QStringList{"2/-7", "2/5"};
        QTest::newRow("a piece that is no number")
            << QStringList{"A ST1(3,x)", "D ST1"}
            << QStringList{"10/-7¦Werte in der Steigerungstabelle müssen größer 0 sein!¦x", "2/3"};

        // A condition writes the current value into the record and sets the flag only on equality:
        // 4 holds, 2 does not.
        QTest::newRow("condition on the current value")
            << QStringList{"A ST1(2,4,8)", "R ST1(2)", "C ST1(4)", "C ST1(2)"}
            << QStringList{"2/-7", "2/4", "2/4/c", "2/4"};
        QTest::newRow("an empty table reads as 0") << QStringList{"C ST1(0)", "C ST1(4)"}
                                                   << QStringList{"2/0/c", "2/0"};
        // 1,2 is one refused token, not a list.
        QTest::newRow("a condition value that is no integer")
            << QStringList{"C ST1(1,2)"} << QStringList{"4/-7" + invalid + "1,2"};

        // Regression: IF STMAX(5) read its table number from the "M".
        QTest::newRow("STMAX names no table")
            << QStringList{"C STMAX(5)", "A STMAX(5)", "R STMAX(5)", "P STMAX(5)"}
            << QStringList{"4/-7" + invalid + "STMAX(5)", "4/-7" + invalid + "STMAX(5)",
                           "4/-7" + invalid + "STMAX(5)", "4/-7" + invalid + "STMAX(5)"};
        // ST0, a bare ST and ST: are all refused; ':' is the ASCII character after '9', which
        // covers the upper bound of the table digit.
        QTest::newRow("tables 0 and beyond 9 do not exist")
            << QStringList{"A ST0(1)", "R ST0(1)", "C ST", "A ST:(1)"}
            << QStringList{"4/-7" + invalid + "ST0(1)", "4/-7" + invalid + "ST0(1)", "4/-7" + invalid + "ST",
                           "4/-7" + invalid + "ST:(1)"};
        QTest::newRow("table 9 exists") << QStringList{"A ST9(7)", "C ST9(7)"} << QStringList{"2/-7", "2/7/c"};
        // Display writes 0 with status 2 even for a name that gives status 4 elsewhere.
        QTest::newRow("display never changes the status, not even for no table")
            << QStringList{"D STMAX(5)", "D ST1"} << QStringList{"2/0", "2/0"};
    }

    // O, K, S and L steps change state and add no outcome; every other step gets a fresh record
    // with value -7 and adds its rendering, so the outcomes line up with the producing steps only.
    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);

        system_play_counter counters;
        system_play_steigerungstabelle tables;
        tables.set_counter(&counters);
        QStringList seen;
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const QString kind = parts.first();
            // For the lone S step, value(1) gives an empty string instead of failing on a missing
            // part.
            const QString token = parts.value(1);
            sys_result_info result;
            result.value = -7;
            if (kind == QLatin1String("O")) {
                // An O step must have four parts, since at(2) and at(3) are read unchecked.
                tables.set_rescan_option(sg_rescan_options(token.toInt()), parts.at(2).toInt(), parts.at(3).toInt());
                continue;
            }
            if (kind == QLatin1String("K")) {
                counters.execute_counter_action(token);
                continue;
            }
            if (kind == QLatin1String("S")) {
                counters.snapshot_counters();
                continue;
            }
            if (kind == QLatin1String("L")) {
                // The limit is read again on each pass, but token does not change, so the action
                // runs exactly token.toInt() times.
                for (int i = 0; i < token.toInt(); ++i)
                    counters.execute_counter_action(parts.at(2));
                continue;
            }
            if (kind == QLatin1String("A"))
                tables.assign_table(result, token);
            else if (kind == QLatin1String("R"))
                tables.resolve_table_operand(result, token);
            else if (kind == QLatin1String("C"))
                tables.check_table_value(result, token);
            else if (kind == QLatin1String("P"))
                tables.get_table_value(result, token);
            else if (kind == QLatin1String("D"))
                tables.get_table_value_for_display(result, token);
            else if (kind == QLatin1String("G"))
                counters.get_counter_value(result, token);
            else
                QFAIL(qPrintable(step));
            seen << render(result);
        }
        QCOMPARE(seen, outcomes);
    }
};

CORVANE_TEST_MAIN(tst_system_play_steigerungstabelle)
#include "tst_system_play_steigerungstabelle.moc"
