/*
 * Checks the compiler that turns one written statement of a system into a compiled line of tokens
 * separated by '|'. compile_line runs each row on a thread with a small stack. It compares the
 * status, message, kind and compiled line, and for refusals the token and its column in the
 * written text. For every row it also compares the text left in the statement after compiling.
 * Further slots compile the statements a system file reader returns from a fixture, and check that
 * the compiler and several engine classes report in English once the translation is loaded.
 */
#include <QThread>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/test_main.h"
#include "systemgame/system_file.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_section.h"
#include "systemgame/system_play_settings.h"
#include "systemgame/system_play_statistic_round.h"

namespace {

// Messages shared by several refusal rows below.
const QString no_action = QStringLiteral("Keine gültige Aktion gefunden!");
const QString no_sz_action = QStringLiteral("SZ Überprüfungsaktion erwartet!");
const QString no_in = QStringLiteral("Schlüsselwörter IN oder NOT IN erwartet!");
const QString six_digits = QStringLiteral("Zahl mit max. 6 Stellen erwartet!");
const QString semicolon = QStringLiteral("Strichpunkt erwartet!");
const QString bound_after_units = QStringLiteral("MAX/MIN ist nur direkt nach einer Einheitensetzung (EI) erlaubt!");

// Returns links copies of link followed by last; for example, and_chain(2, "A ", "B") gives "A A
// B".
QString and_chain(int links, const char *link, const char *last)
{
    QString text;
    for (int i = 0; i < links; ++i)
        text += QLatin1String(link);
    return text + QLatin1String(last);
}

} // namespace

class tst_system_play_section : public QObject
{
    Q_OBJECT

private slots:
    // Table form 0 and its patterns are the ones under which "SZ PL37" is refused as a bet of the
    // other form.
    void initTestCase()
    {
        Singleton<setting>::instance()->set_table_form(0);
        Singleton<system_pattern>::instance()->set_table_patterns();
    }

    // An empty compiled column marks a refusal. rest is what the statement variable holds after
    // compile_line, which consumes what it reads.
    void compile_line_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("compiled");   // empty: refused
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("token");

        // An accepted row expects status 2, no message, kind 2 and no token. rest defaults to ";"
        // because the compiler leaves the closing semicolon in the statement.
        auto accepted = [](const char *name, const QString &statement, const QString &compiled,
                           const QString &rest = QStringLiteral(";")) {
            QTest::newRow(name) << statement << compiled << rest << QString() << 2 << QString();
        };
        // A refused row expects status 4 and a null compiled line, which compile_line checks.
        auto refused = [](const char *name, const QString &statement, const QString &message, int kind,
                          const QString &token, const QString &rest) {
            QTest::newRow(name) << statement << QString() << rest << message << kind << token;
        };

        // The compiled forms of every statement kind.
        accepted("units and bet", "SZ EI1(5),PL17;", "SZ|EI1(5)|PL17");
        // Blanks inside a token are removed, so "EI1 ( 5 )" compiles to "EI1(5)".
        accepted("blanks inside a token", "SZ EI1 ( 5 ),PL17;", "SZ|EI1(5)|PL17");
        accepted("bound with follow-up", "SZ EI2/2 MIN 1 THEN SZ EI2(4);", "SZ|EI2/2|MIN|1|THEN|SZ|EI2(4)");
        accepted("if then stop", "IF GZ IN PL17 THEN STOP;", "IF|GZ|IN|PL17|THEN|STOP");
        // NOT IN is compiled into the single token NOTIN, and an embedded IF follows AND as its
        // own tokens.
        accepted("not in and an embedded if", "IF V1 NOT IN EC01 AND IF CO01(=0) THEN SZ EC01;",
                 "IF|V1|NOTIN|EC01|AND|IF|CO01(=0)|THEN|SZ|EC01");
        accepted("restart after then", "IF CO03(>2) THEN RESTART(F);", "IF|CO03(>2)|THEN|RESTART(F)");
        accepted("restart(n) after then", "IF GZ IN PL17 THEN RESTART (N);", "IF|GZ|IN|PL17|THEN|RESTART(N)");
        accepted("message after then", "IF GZ IN PL17 THEN MESSAGE ('Treffer' );",
                 "IF|GZ|IN|PL17|THEN|MESSAGE('Treffer')");
        accepted("signal with family", "IF UZ(5/>=2/F) IN EC RESULT SZ EC;", "IF|UZ(5/>=2/F)|IN|EC|RESULT|SZ|EC");
        accepted("signal with counter", "IF UZ(5/>=2/F) IN EC RESULT SZ CO07;",
                 "IF|UZ(5/>=2/F)|IN|EC|RESULT|SZ|CO07");
        // Compiling stops after the signal target, so "THEN STOP;" is left unread as the rest.
        accepted("nothing after the signal target is read", "IF UZ(12/H) IN EC RESULT SZ EC THEN STOP;",
                 "IF|UZ(12/H)|IN|EC|RESULT|SZ|EC", "THEN STOP;");
        // A statement that stands alone ends its compiled line with '|'.
        accepted("restart alone", "RESTART;", "RESTART|");
        accepted("restart(f) in lower case", "restart (f);", "restart(f)|");
        accepted("stop alone", "STOP;", "STOP|");
        accepted("message keeps its text", "MESSAGE ('Serie 3' );", "MESSAGE('Serie 3')|");
        // Blanks right after the opening apostrophe are dropped, but the blank before the closing
        // one is kept.
        accepted("message drops blanks after the opening apostrophe", "MESSAGE ('  Serie 3 ' );",
                 "MESSAGE('Serie 3 ')|");
        accepted("message with two texts", "MESSAGE ('a b' , CO05 , ' c d');", "MESSAGE('a b',CO05,'c d')|");
        accepted("message with an odd apostrophe", "MESSAGE ('it's' );", "MESSAGE('it's')|");
        // OFF and ON are joined to MESSAGE as written, so "message on" stays in lower case.
        accepted("message off", "MESSAGE OFF;", "MESSAGEOFF|");
        accepted("message on", "message on;", "messageon|");
        accepted("settings statement", "SZ STMAX(I(3), V(500), P);", "SZ|STMAX(I(3),V(500),P)");
        // SZ, IF and THEN are written in upper case, while the other words, "in" included, keep
        // their case.
        accepted("keywords in lower case", "sz pl17;", "SZ|pl17");
        accepted("whole if in lower case", "if gz in pl17 then stop;", "IF|gz|in|pl17|THEN|STOP");
        // Counter, table and balance conditions stand without IN; their bracket is joined to the
        // name.
        accepted("counter condition needs no IN", "IF CO05 (>= 3) THEN SZ PL17;", "IF|CO05(>=3)|THEN|SZ|PL17");
        accepted("table condition needs no IN", "IF ST1(2) THEN STOP;", "IF|ST1(2)|THEN|STOP");
        accepted("balance condition needs no IN", "IF LR_PureBal(>=100) THEN SZ PL17;",
                 "IF|LR_PureBal(>=100)|THEN|SZ|PL17");
        // Refused only when they run: a comparison needs its bracket.
        accepted("bare counter condition", "IF CO05 THEN STOP;", "IF|CO05|THEN|STOP");
        // Regression: compiling took time growing with the square of the
        // statement's length; 1 MB of bets took more than ten minutes.
        accepted("200,000 bets", QStringLiteral("SZ ") + QStringLiteral("PL17,").repeated(199999) + "PL17;",
                 QStringLiteral("SZ") + QStringLiteral("|PL17").repeated(200000));
        // Each link "IF CO01(=0) AND " has 16 characters, so 65000 links make 1,040,000
        // characters, about 1 MB.
        accepted("and chain of 1 MB", and_chain(65000, "IF CO01(=0) AND ", "IF CO01(=0) THEN STOP;"),
                 QStringLiteral("IF|CO01(=0)|AND|").repeated(65000) + "IF|CO01(=0)|THEN|STOP");
        accepted("bare balance condition", "IF LR_PureBal THEN STOP;", "IF|LR_PureBal|THEN|STOP");
        accepted("argument operand", "IF GZ IN AG (2) THEN STOP;", "IF|GZ|IN|AG(2)|THEN|STOP");
        accepted("playtable operand", "IF GZ IN PT3 THEN STOP;", "IF|GZ|IN|PT3|THEN|STOP");
        accepted("not in with several blanks", "IF V1 NOT    IN EC01 THEN STOP;", "IF|V1|NOTIN|EC01|THEN|STOP");
        // MAX accepts at most six digits and keeps them as written, leading zeros included.
        accepted("six digits after max", "SZ EI2/2 MAX 123456;", "SZ|EI2/2|MAX|123456");
        accepted("leading zeros kept", "SZ EI1+1 MAX 007;", "SZ|EI1+1|MAX|007");
        accepted("bound after units in lower case", "sz ei1-1 min 2;", "SZ|ei1-1|MIN|2");
        // A bound after an assignment such as EI1(5) still compiles, unlike a bound after a
        // counter or a bet.
        accepted("bound on an assignment is refused only when it runs", "SZ EI1(5) MAX 3;", "SZ|EI1(5)|MAX|3");
        // Only the first statement is consumed; the rest keeps the semicolon and the next
        // statement.
        accepted("only the first statement", "SZ PL17; SZ PL18", "SZ|PL17", "; SZ PL18");
        accepted("embedded if", "IF CO01(>0) AND IF GZ IN PL17 THEN STOP;", "IF|CO01(>0)|AND|IF|GZ|IN|PL17|THEN|STOP");
        // Blanks around the commas of an action list.
        accepted("blank after a comma", "SZ PL17, PL18;", "SZ|PL17|PL18");
        accepted("blank before a comma", "SZ PL17 ,PL18;", "SZ|PL17|PL18");
        accepted("blank before the semicolon", "SZ PL17 ;", "SZ|PL17");
        accepted("blanks in both lists", "SZ PL17 , EI1+1 MAX 3 THEN SZ EI1(1) , PL18 ;",
                 "SZ|PL17|EI1+1|MAX|3|THEN|SZ|EI1(1)|PL18");
        // A long AND chain is compiled without recursion (the rows run on a small stack).
        accepted("long and chain", and_chain(1000, "IF CO01(=0) AND ", "IF CO02(=0) THEN STOP;"),
                 and_chain(1000, "IF|CO01(=0)|AND|", "IF|CO02(=0)|THEN|STOP"));

        // Every refusal of the compiler.
        // Regression: a statement that begins with no statement word marked
        // the whole line without underlining anything; it marks the statement.
        refused("no statement keyword", "PL17;", no_action, 2, "PL17;", "PL17;");
        refused("statistic bet without SZ", "S(1);", no_action, 2, "S(1);", "S(1);");
        refused("empty sz", "SZ;", no_sz_action, 2, ";", ";");
        // The SZ prefix is consumed, so the token starts at the "X" that follows it.
        refused("sz prefix", "SZX PL17;", no_sz_action, 2, "X PL17;", "X PL17;");
        refused("bet of the other table form", "SZ PL37;", no_sz_action, 2, "PL37;", "PL37;");
        // Regression: these marked the whole statement, not where the
        // compiler stopped.
        refused("neither semicolon nor bound", "SZ EI1(5) PL17;", QStringLiteral("Schlüsselwörter MAX,MIN oder ; erwartet!"),
                2, "PL17;", "PL17;");
        // At the end of the text the token and the rest are both empty.
        refused("statement without end", "SZ PL17,PL18", QStringLiteral("Schlüsselwörter MAX,MIN oder ; erwartet!"), 2,
                "", "");
        // The token is the bound word itself, and the rest starts at it.
        refused("max after a counter", "SZ CO05(+1) MAX 3 THEN SZ PL18;", bound_after_units, 2, "MAX",
                "MAX 3 THEN SZ PL18;");
        refused("max after a bet", "SZ EI1+1,PL17 MAX 3;", bound_after_units, 2, "MAX", "MAX 3;");
        refused("min after a bet in lower case", "SZ PL17 min 3;", bound_after_units, 2, "min", "min 3;");
        refused("no number after max", "SZ EI1+1 MAX;", six_digits, 2, ";", ";");
        refused("word after max", "SZ EI1+1 MAX x;", six_digits, 2, "x;", "x;");
        // Seven digits are refused, with the digits as the token.
        refused("seven digits after max", "SZ EI2/2 MAX 1234567 THEN SZ PL17;", six_digits, 2, "1234567",
                "1234567 THEN SZ PL17;");
        refused("then missing", "SZ EI2/2 MAX 40 SZ PL17;", QStringLiteral("Schlüsselwort THEN erwartet!"), 2,
                "SZ PL17;", "SZ PL17;");
        refused("sz missing after then", "SZ EI1+1 MAX 3 THEN PL17;", QStringLiteral("Schlüsselwort SZ erwartet!"), 2,
                "PL17;", "PL17;");
        refused("no follow-up action", "SZ EI1+1 MAX 3 THEN SZ;", QStringLiteral("Aktion erwartet!"), 2, ";", ";");
        refused("follow-up without semicolon", "SZ EI1+1 MAX 3 THEN SZ EI1(1) PL17;", semicolon, 2, "PL17;",
                "PL17;");
        refused("restart followed by text", "RESTART X;", semicolon, 2, "X;", "X;");
        refused("stop followed by text", "STOP PL17;", semicolon, 2, "PL17;", "PL17;");
        refused("stop after then without semicolon", "IF GZ IN PL17 THEN STOP", semicolon, 2, "", "");
        refused("message without brackets", "MESSAGE;", no_action, 2, "MESSAGE;", "MESSAGE;");
        refused("if without condition", "IF;", QStringLiteral("IF Überprüfungsaktion erwartet!"), 2, ";", ";");
        // The rest begins right after the token, so it keeps the blank before SZ.
        refused("then in place of in", "IF GZ THEN SZ PL17;", no_in, 2, "THEN", " SZ PL17;");
        // A token read with its blanks is marked as written.
        refused("another keyword in place of in", "IF GZ RESTART (F);", no_in, 2, "RESTART (F)", ";");
        // A word that is neither IN nor NOT IN makes the token all the remaining text.
        refused("nothing in place of in", "IF GZ PL17 THEN STOP;", no_in, 2, "PL17 THEN STOP;", "PL17 THEN STOP;");
        refused("no operand", "IF GZ IN ;", QStringLiteral("Jeton erwartet!"), 2, ";", ";");
        // An AG operand with 2000 is refused as a missing jeton, with the token running to the
        // end.
        refused("argument operand read by the argument list", "IF GZ IN AG(2000) THEN STOP;",
                QStringLiteral("Jeton erwartet!"), 2, "AG(2000) THEN STOP;", "AG(2000) THEN STOP;");
        refused("no continuation", "IF GZ IN PL17 STOP;", QStringLiteral("Schlüsselwort AND oder THEN erwartet!"), 2,
                "STOP;", "STOP;");
        refused("no action after then", "IF GZ IN PL17 THEN PL18;", no_action, 2, "PL18;", "PL18;");
        refused("message after then without brackets", "IF GZ IN PL17 THEN MESSAGE;", no_action, 2, "MESSAGE;",
                "MESSAGE;");
        // After a UZ signal, THEN and AND are refused, and RESULT is refused anywhere else.
        refused("then after a signal", "IF UZ(5/>=2/F) IN EC THEN STOP;",
                QStringLiteral("Schlüsselwort THEN bei UZ nicht erlaubt!"), 2, "THEN STOP;", "THEN STOP;");
        refused("and after a signal", "IF UZ(5/>=2/F) IN EC AND IF GZ IN PL17 THEN STOP;",
                QStringLiteral("Schlüsselwort AND bei UZ nicht erlaubt!"), 2, "AND IF GZ IN PL17 THEN STOP;",
                "AND IF GZ IN PL17 THEN STOP;");
        refused("result without a signal", "IF GZ IN PL17 RESULT SZ EC;",
                QStringLiteral("Schlüsselwort RESULT nicht erlaubt!"), 2, "RESULT SZ EC;", "RESULT SZ EC;");
        refused("and without if", "IF CO01(>0) AND GZ IN PL17 THEN STOP;", QStringLiteral("Schlüsselwort IF erwartet!"),
                2, "GZ IN PL17 THEN STOP;", "GZ IN PL17 THEN STOP;");
        refused("error inside the embedded if", "IF CO01(>0) AND IF GZ THEN STOP;", no_in, 2, "THEN", " STOP;");
        refused("error at the end of a long and chain", and_chain(1000, "IF CO01(=0) AND ", "IF GZ THEN STOP;"),
                no_in, 2, "THEN", " STOP;");
        refused("result without sz", "IF UZ(5/>=2/F) IN EC RESULT EC;", QStringLiteral("Schlüsselwort SZ erwartet!"),
                2, "EC;", "EC;");
        // The signal target must be a jeton type or a counter name. A direct bet or a counter
        // condition is refused, and its token is marked with its blanks.
        refused("signal target is a bet", "IF UZ(5/>=2/F) IN EC RESULT SZ EC01;",
                QStringLiteral("Direkte Jeton Setzung nicht erlaubt (nur Jeton Typen (EC,PL) sind gültig)!"), 2,
                "EC01", ";");
        refused("signal target is a counter condition", "IF UZ(5/>=2/F) IN EC RESULT SZ CO07(>1);",
                QStringLiteral("Counter Syntax falsch!"), 2, "CO07(>1)", ";");
        refused("signal target is a counter condition with blanks", "IF UZ(5/>=2/F) IN EC RESULT SZ CO07 (>1);",
                QStringLiteral("Counter Syntax falsch!"), 2, "CO07 (>1)", ";");
        refused("signal target is nothing", "IF UZ(5/>=2/F) IN EC RESULT SZ 17;", no_action, 2, "17;", "17;");
    }

    void compile_line()
    {
        QFETCH(QString, statement);
        QFETCH(QString, compiled);
        QFETCH(QString, rest);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, token);

        // The statement is consumed by compiling, so this copy is what the column is checked
        // against.
        const QString written = statement;
        system_play_section section;
        sys_result_info result;
        // On a stack of 128 KB: a chain of a thousand ANDs compiled by
        // recursion would need several times that.
        QScopedPointer<QThread> thread(QThread::create([&] { section.compile_line(result, statement); }));
        // The stack size has to be set before start to take effect.
        thread->setStackSize(128 * 1024);
        thread->start();
        // With no timeout, wait returns only after compiling has finished.
        QVERIFY(thread->wait());
        QCOMPARE(result.status, compiled.isEmpty() ? 4 : 2);
        QCOMPARE(result.message, message);
        QCOMPARE(result.kind, kind);
        if (compiled.isEmpty()) {
            // A refusal leaves the compiled line null, not merely empty.
            QVERIFY(result.compiled_line.isNull());
            QCOMPARE(result.token, token);
            // The token is marked where it stands in the statement.
            QVERIFY(result.column >= 0);
            // Trace: in "IF GZ RESTART (F);" the token "RESTART (F)" begins at column 6.
            QCOMPARE(written.mid(result.column, token.size()), token);
        } else {
            QCOMPARE(result.compiled_line, compiled);
        }
        QCOMPARE(statement, rest);
    }

    // Statements as the checker hands them on: one broken after a comma over
    // two lines arrives joined with a blank and compiles.
    void compiles_the_checked_sections()
    {
        setting *settings = Singleton<setting>::instance();
        // Points the user system file of slot 0 at a fixture with statements broken over lines.
        settings->set_user_sys_file(corvane_test::fixture(QStringLiteral("systemgame/compile_broken_lines.syf")), 0);
        system_file file;
        QCOMPARE(file.read_file(0).status, 2);

        QStringList compiled;
        system_play_section section;
        // Start-list statements come before general-list statements, each with its line number in
        // the fixture.
        for (const QList<code_line> *list : {&file.start_list(), &file.general_list()}) {
            for (const code_line &line : *list) {
                sys_result_info result;
                QString statement = line.text;
                section.compile_line(result, statement);
                QVERIFY2(result.status == 2, qPrintable(line.text + QLatin1String(": ") + result.message));
                compiled << QString::number(line.line_no) + QLatin1Char(' ') + result.compiled_line;
            }
        }
        // The bets "PL17,PL18,PL19" were written over two lines and compile into one line.
        QCOMPARE(compiled, (QStringList{"2 SZ|STMAX(I(2),V(500))", "3 SZ|EI1(2)|PL17|PL18|PL19",
                                        "7 IF|CO05(>=3)|THEN|SZ|EI1+1|MAX|4|THEN|SZ|EI1(1)",
                                        "9 MESSAGE('Stufe, 2')|"}));
        // Clears the fixture so later tests do not read it.
        settings->set_user_sys_file(QString(), 0);
    }

    // Each engine class reports its messages in its own translation context.
    void english_messages()
    {
        // Constructing the translation loads it; loaded() confirms this before any text is
        // compared.
        english_translation english;
        QVERIFY(english.loaded());

        system_play_section section;
        sys_result_info compiled;
        QString statement = QStringLiteral("SZ;");
        section.compile_line(compiled, statement);
        QCOMPARE(compiled.message, QStringLiteral("SZ check action expected!"));

        system_play_counter counters;
        sys_result_info counted;
        // A counter with one digit is refused, and its message is compared in English.
        counters.get_counter_value(counted, QStringLiteral("CO5"));
        QCOMPARE(counted.message, QStringLiteral("Counter syntax wrong!"));

        system_play_statistic_round balances;
        sys_result_info balanced;
        // A balance condition without a comparison operator is refused as an illegal operation.
        QString condition = QStringLiteral("LR_PureBal(110)");
        balances.evaluate(balanced, condition);
        QCOMPARE(balanced.message, QStringLiteral("Illegal operation found"));

        system_play_einheiten units;
        sys_result_info staked;
        // A division by 0 in units is refused.
        units.set_units(staked, QStringLiteral("EI1/0"), system_play_einheiten::NO_BOUND, 0);
        QCOMPARE(staked.message, QStringLiteral("Division by 0 is not allowed for units!"));

        system_play_settings settings;
        sys_result_info set;
        // STMAX with a limit of 0 is refused.
        settings.execute_setting(set, QStringLiteral("STMAX(V(0))"));
        QCOMPARE(set.message, QStringLiteral("STMAX limit must be greater than 0!"));
    }
};

CORVANE_TEST_MAIN(tst_system_play_section)
#include "tst_system_play_section.moc"
