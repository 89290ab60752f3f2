/*
 * Runs compiled statement lines, with tokens separated by '|', through one
 * system_play_command_line per row. It checks the status record of the first line that does not
 * leave status 2, and the bets the line emits. execute replays a row's lines in order and handles
 * pseudo-lines between them: these restart the interpreter, add throws to the number storage
 * singleton, end a coup or snapshot the counters. Each set_system_jeton signal is collected as a
 * "j:" or "e:" entry. The settings, patterns, jetons and number storage singletons are shared by
 * all rows, so initTestCase prepares them once and every row empties the permanence before it
 * starts.
 */
#include <QSignalSpy>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/engine_conditions.h"
#include "common/english_translation.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_command_line.h"

namespace {

// "2", or "status¦message¦token¦kind" after a line that did not go on.
QString render(const sys_result_info &r)
{
    // For status 2 only the number is rendered, so a row that runs through compares against "2"
    // whatever message, token or kind the record still holds.
    if (r.status == 2)
        return QStringLiteral("2");
    return QStringList{QString::number(r.status), r.message, r.token, QString::number(r.kind)}.join(QStringLiteral("¦"));
}

} // namespace

class tst_system_play_command_line : public QObject
{
    Q_OBJECT

    static void row(const char *name, const QStringList &lines, const QString &record, const QStringList &bets = {},
                    const QStringList &debug = {})
    {
        // The values are streamed in the order execute_data adds its columns: lines, record, bets,
        // debug. Empty bets means no signal at all; empty debug means no debug output is expected.
        QTest::newRow(name) << lines << record << bets << debug;
    }

private slots:
    // Runs once before every row: it registers the metatypes, selects table form 0 and loads that
    // table's patterns into the singletons. Each row's interpreter reads its bet codes from these
    // singletons.
    void initTestCase()
    {
        register_system_game_metatypes();
        Singleton<setting>::instance()->set_table_form(0);
        Singleton<system_pattern>::instance()->set_table_patterns();
    }

    void take_token()
    {
        // A refused call must leave the list unchanged, so the later calls still find THEN and
        // then SZ at the front.
        QStringList tokens{QStringLiteral("THEN"), QStringLiteral("SZ")};
        QVERIFY(!sys_play_general::take_token(tokens, QStringLiteral("then")));   // exact, case included
        QVERIFY(!sys_play_general::take_token(tokens, QStringLiteral("SZ")));     // only the first token
        QVERIFY(sys_play_general::take_token(tokens, QStringLiteral("THEN")));
        QVERIFY(sys_play_general::take_token(tokens, QStringLiteral("SZ")));
        QVERIFY(!sys_play_general::take_token(tokens, QStringLiteral("SZ")));
        QVERIFY(tokens.isEmpty());
    }

    // Compiled lines run in order as a section runs them, up to the first
    // that does not leave status 2. "<restart>" and "<restart F>" rebuild the
    // interpreter as RESTART and RESTART(F) do; "ST:" runs a line as the start
    // section does, "<throw 17>" adds a number to the permanence, "<end>"
    // ends a coup's run, "<snapshot>" keeps the counters as after the start
    // section. Bets: "j:PL17x2" for a table
    // bet, "e:FI05x1" for an announcement, all of player 3.
    void execute_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("bets");
        QTest::addColumn<QStringList>("debug");

        // One round is two lines: EI1 grows by one up to 3, and on the crossing THEN resets it
        // with EI1(1); then PL17 is placed with the current stake. The slot starts unset, so four
        // rounds give 1, 2, 3 and then the crossing with its reset to 1, which the row expects as
        // x1, x2, x3, x1.
        const QStringList max_three{"SZ|EI1+1|MAX|3|THEN|SZ|EI1(1)", "SZ|PL17"};
        // Record prefixes: a row appends the token and the kind, so in_expected + "ON¦2" expects
        // the token ON and kind 2.
        const QString in_expected = QStringLiteral("4¦Schlüsselwort IN erwartet!¦");
        const QString incomplete = QStringLiteral("4¦Unvollständige Anweisung!¦");

        // Bets.
        row("units stake every bet of the line", {"SZ|EI1(2)|PL17|PL18"}, "2", {"j:PL17x2", "j:PL18x2"});
        row("zero and announcements", {"SZ|PL00|FI05|ZN26"}, "2", {"j:PL00x1", "e:FI05x1", "e:ZN26x1"});
        row("00 is no bet code of the French table", {"SZ|PL37|PL17"}, "2", {"j:PL17x1"},
            {"Not implemented sz action: PL37"});
        // PL17 comes before the failing EC and is already placed; PL18 comes after it and never
        // is.
        row("an error ends the line", {"SZ|PL17|EC|PL18"}, "4¦Jeton Setzung EC nicht möglich!¦EC¦0", {"j:PL17x1"});
        row("keys are case-sensitive", {"SZ|ec01"}, "4¦Jeton Setzung ec01 nicht möglich!¦ec01¦0");
        // Slot 2 was never set, so EI2*2 leaves a stake of 0. The bet still goes out with one
        // unit, and the debug message "Warning" is expected.
        row("0 units are placed as 1", {"SZ|EI2*2|PL17"}, "2", {"j:PL17x1"}, {"Warning"});
        row("no bet code", {"SZ|XY12|PL17"}, "2", {"j:PL17x1"}, {"Not implemented sz action: XY12"});
        row("two bets on one position", {"SZ|PL17|PL17"}, "2", {"j:PL17x1", "j:PL17x1"});

        // Stake units with a bound.
        row("MAX counts 1, 2, 3, then the crossing runs the follow-up", max_three + max_three + max_three + max_three,
            "2", {"j:PL17x1", "j:PL17x2", "j:PL17x3", "j:PL17x1"});
        // EI1(3) and then 3 - 1 = 2 reaches the bound without a crossing, so only PL17x2 is
        // placed. The next 2 - 1 crosses MIN 2, which places PL18 at the stake 2 and leaves 2 for
        // the PL17 that follows.
        row("MIN: the follow-up only in the coup of the crossing",
            {"SZ|EI1(3)", "SZ|EI1-1|MIN|2|THEN|SZ|PL18", "SZ|PL17", "SZ|EI1-1|MIN|2|THEN|SZ|PL18", "SZ|PL17"}, "2",
            {"j:PL17x2", "j:PL18x2", "j:PL17x2"});
        row("MAX without a number", {"SZ|EI1+1|MAX|x"}, "4¦S: MAX Wert ungültig!¦x¦2");
        row("MIN 0", {"SZ|EI1-1|MIN|0"}, "4¦MIN Wert muss größer als 0 sein!¦0¦2");
        row("MAX on an assignment", {"SZ|EI1(5)|MAX|3"},
            "4¦MIN/MAX Setzung für eine normale Einheitensetzung nicht erlaubt!¦¦0");

        // Other actions.
        row("progression table outside the start section", {"SZ|ST1(1,2)"},
            "4¦Eine Steigerungstabellen Belegung ist nur in der Start Sektion erlaubt!¦¦1");
        row("balance set directly", {"SZ|LR_PureBal(5)"},
            "4¦Eine direkte Setzung einer LR_ Variablen ist nicht erlaubt!¦LR_PureBal(5)¦2");
        // The line ends with status 5 at STMAX(I(3)), before PL17, so no bet is recorded.
        row("delay", {"SZ|STMAX(I(3))|PL17"}, "5¦¦¦0");

        // Conditions.
        row("AND: the second condition is not evaluated while the first is false",
            {"IF|CO01(=1)|AND|IF|CO05|THEN|STOP"}, "2");
        // Both conditions hold on fresh counters, so STOP runs and gives status 8.
        row("AND: both true", {"IF|CO01(=0)|AND|IF|CO02(=0)|THEN|STOP"}, "8¦¦¦0");
        // The first line sets CO02 to 1, so the second condition fails, STOP is skipped and the
        // status stays 2.
        row("AND: the second false", {"SZ|CO02(1)", "IF|CO01(=0)|AND|IF|CO02(=0)|THEN|STOP"}, "2");
        row("THEN runs its actions", {"IF|CO01(=0)|THEN|SZ|PL17|PL18"}, "2", {"j:PL17x1", "j:PL18x1"});
        row("an error after THEN is the line's", {"IF|CO01(=0)|THEN|SZ|EC"}, "4¦Jeton Setzung EC nicht möglich!¦EC¦0");
        row("a balance condition", {"IF|LR_PureBal(=0)|THEN|SZ|PL17"}, "2", {"j:PL17x1"});
        row("STMAX is no table condition", {"IF|STMAX(5)|THEN|STOP"}, "4¦S: Unbekannte IF Aktion!¦STMAX(5)¦2");
        // The record shows the compiled NOTIN token as "NOT IN".
        row("RZ with NOT IN", {"IF|RZ(10/>=3)|NOTIN|EC01|THEN|STOP"}, in_expected + "NOT IN¦2");
        row("RZ with another keyword", {"IF|RZ(10/>=3)|ON|EC01|THEN|STOP"}, in_expected + "ON¦2");
        row("UZ with NOT IN", {"IF|UZ(12/H)|NOTIN|EC|RESULT|SZ|EC"}, in_expected + "NOT IN¦2");
        row("UZ target differs", {"IF|UZ(12/H)|IN|EC|RESULT|SZ|DZ"},
            "10¦Signal Jeton unterschiedlich zum Setz Jeton!¦¦1");

        // Progression tables.
        row("a table filled in the start section sets the stake; past its end it stays",
            {"ST:SZ|ST1(2,4)", "SZ|EI1(ST1(+1))|PL17", "SZ|EI1(ST1(+1))|PL17"}, "2", {"j:PL17x4", "j:PL17x4"});
        // STMAX(A) in an earlier line changes what happens when ST1's single value is passed by
        // +1: the row expects status 6, the status a plain RESTART gives.
        row("the settings' end option reaches the tables", {"SZ|STMAX(A)", "ST:SZ|ST1(2)", "SZ|EI1(ST1(+1))|PL17"},
            "6¦¦¦0");
        row("a table never filled", {"SZ|EI1(3)|PL17", "SZ|EI1(ST2(+1))|PL17"},
            "11¦Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!¦¦0", {"j:PL17x3"});
        // The table is filled, then cleared by <restart>, so reading ST1 afterwards gives status
        // 11.
        row("a restart empties the tables", {"ST:SZ|ST1(2)", "<restart>", "SZ|EI1(ST1(1))"},
            "11¦Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!¦¦0");
        row("a value of 0", {"ST:SZ|ST2(5,0,7)"}, "10¦Werte in der Steigerungstabelle müssen größer 0 sein!¦0¦0");
        row("a table condition", {"ST:SZ|ST1(2,4)", "IF|ST1(2)|THEN|SZ|PL17", "IF|ST1(4)|THEN|SZ|PL18"}, "2",
            {"j:PL17x1"});
        // The start line ties CO03 to ST1 and sets it to 5, and <snapshot> keeps that 5. CO03 is
        // then raised to 9, and the +2 step past ST1's end must bring it back to 5. Only then does
        // the last condition hold and place PL17 with two units.
        row("a table counter restored at the table's end",
            {"ST:SZ|STMAX(S(ST1(CO03)))|ST1(2,4)|CO03(5)", "<snapshot>", "SZ|CO03(9)", "SZ|EI1(ST1(+2))",
             "IF|CO03(=5)|THEN|SZ|PL17"},
            "2", {"j:PL17x2"});

        // Play tables, throws and the bets of the coup before.
        row("a play table", {"<throw 17>", "SZ|PT1(GZ)", "IF|GZ|IN|PT1|THEN|SZ|PT1"}, "2", {"j:PL17x1"});
        row("a play table entry that names no bet", {"SZ|PT1(XY12)|PL17|PT1|PL18"},
            "4¦Jeton Setzung XY12 nicht möglich!¦XY12¦0", {"j:PL17x1"});
        // This row and the next differ only in the first throw, 20 here and 5 there, so that throw
        // alone decides whether EC01 is bet.
        row("NOT IN inverts: the fourth newest number was not in EC01",
            {"<throw 20>", "<throw 1>", "<throw 1>", "<throw 1>", "IF|V1|NOTIN|EC01|THEN|SZ|EC01"}, "2",
            {"j:EC01x1"});
        row("NOT IN inverts: it was", {"<throw 5>", "<throw 1>", "<throw 1>", "<throw 1>", "IF|V1|NOTIN|EC01|THEN|SZ|EC01"},
            "2");
        // A failing check under NOTIN keeps its status 4 and message instead of being turned into
        // a false or true condition.
        row("NOT IN leaves an error as it is", {"<throw 5>", "IF|GZ|NOTIN|EC|THEN|SZ|PL17"},
            "4¦S: Ungültige Überprüfung: EC !¦EC¦0");
        // PT1(PL17) stores an entry and the following PT1 places it, so EC01 and PL17 are both
        // recorded. After <end> they are the coup before: with 17 thrown, the AG(2) condition
        // holds and the AG(3) condition does not, so only PL01 follows.
        row("every placed bet is recorded, and the coup's end makes them the previous ones",
            {"SZ|EC01|PT1(PL17)|PT1", "<end>", "<throw 17>", "IF|GZ|IN|AG(2)|THEN|SZ|PL01", "IF|GZ|IN|AG(3)|THEN|SZ|PL02"},
            "2", {"j:EC01x1", "j:PL17x1", "j:PL01x1"});
        // <restart> between the coups clears the recorded PL17, so the NOTIN AG(1) condition holds
        // and PL18 is placed.
        row("a restart forgets the bets of the coup before",
            {"SZ|PL17", "<end>", "<restart>", "<throw 17>", "IF|GZ|NOTIN|AG(1)|THEN|SZ|PL18"}, "2",
            {"j:PL17x1", "j:PL18x1"});
        row("hits in the last coups", {"<throw 1>", "<throw 3>", "IF|RZ(2/=2)|IN|EC03|THEN|SZ|PL17"}, "2",
            {"j:PL17x1"});
        // A second part without a comparison operator is refused, and "2" is reported as the
        // operator token.
        row("hits compared by a term that is refused", {"<throw 1>", "IF|RZ(1/2)|IN|EC03|THEN|SZ|PL17"},
            "4¦S: Operator '2' ist nicht gültig!¦2¦0");

        // Statements without SZ or IF.
        row("RESTART", {"RESTART|"}, "6¦¦¦0");
        row("RESTART(N)", {"RESTART(N)|"}, "6¦¦¦0");
        row("RESTART(F)", {"RESTART(F)|"}, "7¦¦¦0");
        // The restart keyword is matched in lower case too, unlike the bet keys in "keys are
        // case-sensitive".
        row("restart(f)", {"restart(f)|"}, "7¦¦¦0");
        row("RESTART after THEN", {"IF|CO01(=0)|THEN|RESTART"}, "6¦¦¦0");
        row("STOP", {"STOP|"}, "8¦¦¦0");

        // Restarts rebuild the interpreter.
        row("after a restart counters are 0 and units 1",
            {"SZ|EI1(3)|CO01(5)", "<restart>", "IF|CO01(=0)|THEN|SZ|PL17"}, "2", {"j:PL17x1"});
        row("after RESTART(F) too", {"SZ|EI1(3)|CO01(5)", "<restart F>", "IF|CO01(=0)|THEN|SZ|PL17"}, "2",
            {"j:PL17x1"});
        // The delay only stops the line when it is applied again after a RESTART(F) (next row);
        // after a plain restart PL17 is placed.
        row("after RESTART the delay is not applied again", {"<restart>", "SZ|STMAX(I(3))|PL17"}, "2", {"j:PL17x1"});
        row("after RESTART(F) it is", {"<restart F>", "SZ|STMAX(I(3))|PL17"}, "5¦¦¦0");

        // A damaged compiled form is never read past its end.
        row("empty", {""}, incomplete + "¦2");
        row("IF alone", {"IF"}, incomplete + "IF¦2");
        row("nothing after a condition", {"IF|CO01(=0)"}, incomplete + "IF|CO01(=0)¦2");
        row("nothing after AND", {"IF|CO01(=0)|AND|IF"}, incomplete + "IF|CO01(=0)|AND|IF¦2");
        row("no operand", {"IF|RZ(10/>=3)|IN"}, incomplete + "IF|RZ(10/>=3)|IN¦2");
        // UZ: the RESULT part runs with the target rewritten.
        row("UZ places the hottest column", {"<throw 1>", "<throw 2>", "<throw 5>", "IF|UZ(3/H)|IN|KL|RESULT|SZ|KL"},
            "2", {"j:KL02x1"});
        // UZ(3/N) writes the column found into CO07, which the next line checks against 3.
        row("UZ hands the coldest column to a counter", {"<throw 1>", "<throw 2>", "<throw 5>",
            "IF|UZ(3/N)|IN|KL|RESULT|SZ|CO07", "IF|CO07(=3)|THEN|SZ|PL17"}, "2", {"j:PL17x1"});
        // With a single throw the three-coup range is not yet covered, so the RESULT part places
        // nothing, the status stays 2 and the next line still runs.
        row("UZ before enough coups places nothing", {"<throw 1>", "IF|UZ(3/H)|IN|KL|RESULT|SZ|KL", "SZ|PL17"}, "2",
            {"j:PL17x1"});
        row("UZ(0/H)", {"IF|UZ(0/H)|IN|EC|RESULT|SZ|EC"}, "4¦Der Überprüfungsbereich muss größer als 0 sein!¦¦1");
        row("MESSAGE is handed over", {"MESSAGEON", "MESSAGE(V12)"},
            "4¦Das Message Argument 'V12' wird nicht unterstützt!¦V12¦2");
        row("no target", {"IF|UZ(12/H)|IN|EC|RESULT|SZ"}, incomplete + "IF|UZ(12/H)|IN|EC|RESULT|SZ¦2");
        row("no bound", {"SZ|EI1+1|MAX"}, incomplete + "SZ|EI1+1|MAX¦2");
        // A bare SZ places nothing and leaves status 2.
        row("SZ alone does nothing", {"SZ"}, "2");
    }

    void execute()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, record);
        QFETCH(QStringList, bets);
        QFETCH(QStringList, debug);

        // Each expected debug line must match exactly; QTest fails the row if an expected message
        // does not appear.
        for (const QString &line : debug)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        // The permanence lives in a shared singleton, so each row starts without throws left over
        // from an earlier row.
        corvane_test::set_permanence({});
        const jetons *vocabulary = Singleton<jetons>::instance();
        system_play_command_line command_line;
        // All rows bet as player 3; the slot below checks every signal against SP3.
        command_line.set_player(general_player::SP3);
        QStringList placed;
        connect(&command_line, &system_play_command_line::set_system_jeton, this,
                [&](general_player::player_names player, jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton,
                    int units) {
                    QCOMPARE(player, general_player::SP3);
                    // Exactly one of the two jeton kinds must be set in each signal: a table jeton
                    // gives "j:", otherwise the announcement gives "e:".
                    QCOMPARE(jeton == jetons::NO_JETON, ext_jeton != jetons::NO_EXT_JETON);
                    // The key plus the units, e.g. PL17 with 2 units becomes "j:PL17x2".
                    placed << (jeton != jetons::NO_JETON ? "j:" + vocabulary->jeton_key_from_name(jeton)
                                                         : "e:" + vocabulary->ext_jeton_key_from_name(ext_jeton))
                                  + QLatin1Char('x') + QString::number(units);
                });

        sys_result_info result;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("<restart"))) {
                // "<restart>" passes true and "<restart F>" passes false, matching RESTART and
                // RESTART(F).
                command_line.reset(line == QLatin1String("<restart>"));
                // The player is set again, so bets made after the restart still come from player
                // 3.
                command_line.set_player(general_player::SP3);
                continue;
            }
            if (line.startsWith(QLatin1String("<throw "))) {
                // "<throw 17>": mid(7) drops "<throw " and chopped(1) drops ">", which leaves "17"
                // and adds 17.
                Singleton<numberStorage>::instance()->add_number(line.mid(7).chopped(1).toInt());
                continue;
            }
            if (line == QLatin1String("<end>")) {
                command_line.end_of_coup();
                continue;
            }
            if (line == QLatin1String("<snapshot>")) {
                command_line.snapshot_counters();
                continue;
            }
            const bool start_section = line.startsWith(QLatin1String("ST:"));
            // An "ST:" prefix is cut off with mid(3), and the rest runs as a start section line.
            command_line.execute_line(result, start_section ? line.mid(3) : line, start_section);
            // result keeps the record of the first line whose status is not 2; lines after it are
            // never run.
            if (result.status != 2)
                break;
        }
        QCOMPARE(render(result), record);
        QCOMPARE(placed, bets);
    }

    // The conditions' messages come in the contexts of the classes that raise them.
    void english_messages_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("operator") << "IF|RZ(1/2)|IN|EC03|THEN|SZ|PL17" << "S: Operator '2' is not valid!";
        QTest::newRow("throw operand") << "IF|VX|IN|EC01|THEN|SZ|PL17" << "S: Invalid check (no number): X !";
        QTest::newRow("throw") << "IF|GZ|IN|EC|THEN|SZ|PL17" << "S: Invalid check: EC !";
        QTest::newRow("progression table") << "SZ|ST1(0)" << "Values in the progression table must be greater than 0!";
    }

    void english_messages()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);

        // The translation object must be loaded before the interpreter runs, so that the
        // conditions' messages come out in English.
        english_translation english;
        QVERIFY(english.loaded());
        // A single throw of 5 lets the throw conditions reach their checks.
        corvane_test::set_permanence({5});
        system_play_command_line command_line;
        sys_result_info result;
        // Runs as a start section line, where a table assignment such as ST1(0) is allowed and its
        // value check is reached.
        command_line.execute_line(result, line, true);
        QCOMPARE(result.message, message);
    }
};

CORVANE_TEST_MAIN(tst_system_play_command_line)
#include "tst_system_play_command_line.moc"
