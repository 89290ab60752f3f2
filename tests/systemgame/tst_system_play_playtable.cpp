/*
 * Checks the interpreter's play tables: filling them with SZ actions, betting their entries
 * through a cheton object, and testing whether a coup of the permanence falls in a table. The
 * steps slot builds one play-table object linked to a cheton and its units, and it spies on the
 * cheton's bet signal. It runs each row's steps in order over a permanence that grows through the
 * number storage singleton, so every step sees the tables and numbers the earlier steps left. A
 * last slot checks entry reads outside any filled table.
 */
#include <QSignalSpy>

#include "app/singleton.h"
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "systemgame/system_play_cheton.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_playtable.h"

class tst_system_play_playtable : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record the jeton enum arguments of set_system_jeton once their metatypes
    // are registered, and steps reads them back with value<>().
    void initTestCase()
    {
        register_system_game_metatypes();
        qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
        qRegisterMetaType<jetons::ext_jeton_names>("jetons::ext_jeton_names");
    }

    // Steps on one interpreter's play tables, the permanence growing as it
    // goes: "N 17" throws 17, "B PTn..." is an SZ action ("status" and the
    // bets it placed, "¦message¦token" after a refusal), "I GZ PTn" a
    // condition ("status/condition"), "T n" the entries of table n
    // ("PL03,PL07"; "" for none).
    void steps_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");

        // Trace: after 17, PT1(GZ) enters PL17. After 5, VZ (17) is in the table (1) but GZ (5) is
        // not (0). After 17 again, GZ gives 1. N steps add no outcome.
        QTest::newRow("PT1(GZ) after 17: VZ is in it on the next coup, GZ when 17 comes again") << 0
            << QStringList{"N 17", "B PT1(GZ)", "T 1", "N 5", "I VZ PT1", "I GZ PT1", "N 17", "I GZ PT1"}
            << QStringList{"2", "PL17", "2/1", "2/0", "2/1"};
        QTest::newRow("after 0: PL00") << 0 << QStringList{"N 0", "B PT1(GZ)", "T 1", "I GZ PT1"}
                                       << QStringList{"2", "PL00", "2/1"};
        // With table form 1, a throw of 37 is entered as PL37, and betting table 1 places PL37
        // once.
        QTest::newRow("after 00 on the American table: PL37") << 1
            << QStringList{"N 37", "B PT1(GZ)", "T 1", "I GZ PT1", "B PT1"} << QStringList{"2", "PL37", "2/1", "2 PL37x1"};
        QTest::newRow("GZ skips hand changes") << 0 << QStringList{"N 8", "N 99", "B PT1(gz)", "T 1"}
                                               << QStringList{"2", "PL08"};
        QTest::newRow("GZ on an empty permanence adds nothing") << 0 << QStringList{"B PT1(GZ)", "T 1"}
                                                                << QStringList{"2", ""};
        // With only a hand change, GZ enters PL-1. Betting it is refused with status 4 and the
        // entry as the token.
        QTest::newRow("GZ after hand changes only: PL-1, which no placement takes") << 0
            << QStringList{"N 99", "B PT1(GZ)", "T 1", "B PT1"}
            << QStringList{"2", "PL-1", "4¦Jeton Setzung PL-1 nicht möglich!¦PL-1"};

        // The condition is expected true after 5, 25 and 0 and false after 20 and 30, for entries
        // EC01 and GS.
        QTest::newRow("a table bet and an announcement") << 0
            << QStringList{"B PT2(EC01)", "B PT2(GS)", "T 2", "N 5", "I GZ PT2", "N 25", "I GZ PT2", "N 20", "I GZ PT2",
                           "N 0", "I GZ PT2", "N 30", "I GZ PT2"}
            << QStringList{"2", "2", "EC01,GS", "2/1", "2/1", "2/0", "2/1", "2/0"};
        // Trace: from PL03,PL07,PL11, A leaves PL07,PL11, and then D leaves PL07.
        QTest::newRow("A drops the oldest entry, D the newest") << 0
            << QStringList{"B PT1(PL03)", "B PT1(PL07)", "B PT1(PL11)", "B PT1(A)", "T 1", "B PT1(D)", "T 1"}
            << QStringList{"2", "2", "2", "2", "PL07,PL11", "2", "PL07"};
        QTest::newRow("A, D and C on an empty table") << 0
            << QStringList{"B PT1(A)", "B PT1(D)", "B PT1(C)", "T 1"} << QStringList{"2", "2", "2", ""};
        QTest::newRow("C empties; letters in any case") << 0
            << QStringList{"B PT1(PL03)", "B PT1(PL07)", "B PT1(a)", "T 1", "B PT1(c)", "T 1"}
            << QStringList{"2", "2", "2", "PL07", "2", ""};
        // Entries that are not GZ, A, D or C are stored exactly as written, case included.
        QTest::newRow("any other text is added as it stands") << 0
            << QStringList{"B PT3(ec01)", "B PT3(XY12)", "T 3"} << QStringList{"2", "2", "ec01,XY12"};

        // A number in the bracket bets entry k: 2 bets FI05 once, and 1 bets PL03 once.
        QTest::newRow("PT1(k) bets on entry k") << 0
            << QStringList{"B PT1(PL03)", "B PT1(FI05)", "B PT1(2)", "B PT1(1)"}
            << QStringList{"2", "2", "2 FI05x1", "2 PL03x1"};
        // An index past the last entry, or 0, places nothing, leaves the table as it was, and
        // keeps status 2.
        QTest::newRow("PT1(3) on two entries and PT1(0) do nothing") << 0
            << QStringList{"B PT1(PL03)", "B PT1(PL07)", "B PT1(3)", "B PT1(0)", "T 1"}
            << QStringList{"2", "2", "2", "2", "PL03,PL07"};
        QTest::newRow("PT1 bets on every entry in order") << 0
            << QStringList{"B PT1(PL03)", "B PT1(EC01)", "B PT1(GS)", "B PT1"}
            << QStringList{"2", "2", "2", "2 PL03x1 EC01x1 GSx1"};
        // The refused XY12 gives status 4, but PL03, placed before it, still appears as PL03x1.
        QTest::newRow("a refused entry does not stop the others: PL03, XY12") << 0
            << QStringList{"B PT1(PL03)", "B PT1(XY12)", "B PT1"}
            << QStringList{"2", "2", "4 PL03x1¦Jeton Setzung XY12 nicht möglich!¦XY12"};
        // Here XY12 is refused first and PL03 then succeeds, so the final status is 2 and no
        // refusal text is kept.
        QTest::newRow("the status is the last placement's: XY12, PL03") << 0
            << QStringList{"B PT1(XY12)", "B PT1(PL03)", "B PT1"} << QStringList{"2", "2", "2 PL03x1"};
        QTest::newRow("an empty table places nothing") << 0 << QStringList{"B PT1"} << QStringList{"2"};

        QTest::newRow("VZ with a single number is false") << 0
            << QStringList{"B PT1(PL05)", "N 5", "I VZ PT1", "I GZ PT1"} << QStringList{"2", "2/0", "2/1"};
        QTest::newRow("an empty permanence is false") << 0 << QStringList{"B PT1(PL05)", "I GZ PT1"}
                                                      << QStringList{"2", "2/0"};
        // Trace: after 1,2 there is no third newest number, so the result is 0. After 1,2,3, V0 is
        // 1, so the result is 1. After 4, V0 is 2, so the result is 0.
        QTest::newRow("V0 is the third newest number") << 0
            << QStringList{"B PT1(PL01)", "N 1", "N 2", "I V0 PT1", "N 3", "I V0 PT1", "N 4", "I V0 PT1"}
            << QStringList{"2", "2/0", "2/1", "2/0"};
        QTest::newRow("an entry that names no bet never wins") << 0
            << QStringList{"B PT1(ec17)", "B PT1(XY12)", "N 17", "I GZ PT1"} << QStringList{"2", "2", "2/0"};
        // An unknown coup operand sets status 4, leaves the condition false, and gives the operand
        // as the token.
        QTest::newRow("an operand that names no coup") << 0 << QStringList{"N 5", "I XY PT1"}
                                                       << QStringList{"4/0¦S: Ungültige Überprüfung (kein V): XY !¦XY"};

        // Regression: PT0 and the like must not reach a table.
        QTest::newRow("tables 0 and beyond 9 are silent") << 0
            << QStringList{"B PT1(PL05)", "B PT0(PL05)", "B PT:(PL05)", "B PT0", "N 5", "I GZ PT0", "I GZ PTX"}
            << QStringList{"2", "2", "2", "2", "2/0", "2/0"};
    }

    void steps()
    {
        QFETCH(int, table_form);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);

        // Starts each row on an empty permanence in the row's table form, so N steps alone build
        // the coups.
        corvane_test::set_permanence({}, table_form);
        const jetons *vocabulary = Singleton<jetons>::instance();
        system_play_einheiten units;
        system_play_cheton cheton;
        cheton.set_einheiten(&units);
        system_play_playtable tables;
        tables.set_cheton(&cheton);
        QSignalSpy bets(&cheton, &system_play_cheton::set_system_jeton);

        QStringList seen;
        for (const QString &step : steps) {
            // A step is one kind letter, a blank, and then its blank-separated parts.
            const QString kind = step.left(1);
            const QStringList parts = step.mid(2).split(QLatin1Char(' '));
            sys_result_info result;
            if (kind == QLatin1String("N")) {
                Singleton<numberStorage>::instance()->add_number(parts.first().toInt());
                continue;
            }
            if (kind == QLatin1String("T")) {
                QStringList entries;
                // The listing stops at the first "--", which get_entry_text returns past the last
                // entry, as entry_text_outside shows.
                for (int e = 1; tables.get_entry_text(parts.first().toInt(), e) != QLatin1String("--"); ++e)
                    entries << tables.get_entry_text(parts.first().toInt(), e);
                seen << entries.join(QLatin1Char(','));
                continue;
            }
            if (kind == QLatin1String("I")) {
                // The condition is preset to true, so a "/0" outcome shows that check_playtable
                // itself cleared it.
                result.condition = true;
                tables.check_playtable(result, parts.at(0), parts.at(1));
                seen << corvane_test::render_condition(result);
                continue;
            }
            QVERIFY2(kind == QLatin1String("B"), qPrintable(step));
            // Clearing the spy keeps only the bets placed by this one action.
            bets.clear();
            tables.execute_playtable_bet(result, parts.first());
            QString rendered = QString::number(result.status);
            for (const QList<QVariant> &bet : bets) {
                // Argument 1 of the signal is the jeton, argument 2 the extended jeton and
                // argument 3 the count. A jeton of NO_JETON means the extended name is the one to
                // print.
                const auto jeton = bet.at(1).value<jetons::jeton_names>();
                const auto ext_jeton = bet.at(2).value<jetons::ext_jeton_names>();
                rendered += QLatin1Char(' ')
                            + (jeton != jetons::NO_JETON ? vocabulary->jeton_key_from_name(jeton)
                                                         : vocabulary->ext_jeton_key_from_name(ext_jeton))
                            + QLatin1Char('x') + QString::number(bet.at(3).toInt());
            }
            if (result.status != 2)
                rendered += QStringLiteral("¦%1¦%2").arg(result.message, result.token);
            seen << rendered;
        }
        QCOMPARE(seen, outcomes);
    }

    // A fresh object returns "--" for an empty table, for tables 0 and 10, and for entry 0.
    void entry_text_outside()
    {
        system_play_playtable tables;
        QCOMPARE(tables.get_entry_text(1, 1), QStringLiteral("--"));
        QCOMPARE(tables.get_entry_text(0, 1), QStringLiteral("--"));
        QCOMPARE(tables.get_entry_text(10, 1), QStringLiteral("--"));
        QCOMPARE(tables.get_entry_text(1, 0), QStringLiteral("--"));
    }
};

CORVANE_TEST_MAIN(tst_system_play_playtable)
#include "tst_system_play_playtable.moc"
