/*
 * Tests how system game files are read and checked: the text layer (comments, blank lines, line
 * numbers, line ends, code pages), the split into statements and their distribution over the AL,
 * ST, GW and VE sections, and each error the reader or section check reports. Each row of load
 * names a source, a table form and the expected result record, code lines and sections. load
 * builds the source, points player 2's setting at it, and runs load_game twice on one system_file.
 * The render helpers turn results and lists into strings, so a row compares as plain text.
 * Settings are shared singletons, so init resets the table form before each test, and choose_file
 * must run before any read.
 */
#include <QDir>
#include <QTextCodec>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/named_pipe.h"
#include "common/scripted_dialogs.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_file.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_sektor_check.h"

namespace {

// The player slot all reads use; choose_file gives only this slot the path under test.
const int player = 2;

// What a row does not compare.
const QStringList not_compared{QStringLiteral("<not compared>")};

void set_table_form(int table_form)
{
    // The patterns are set again after each form change. The rows show form 0 as the French table
    // and 1 as the American one: "American code on the French table" uses 0 and "French code on
    // the American table" uses 1.
    Singleton<setting>::instance()->set_table_form(table_form);
    Singleton<system_pattern>::instance()->set_table_patterns();
}

// Only the player's own key names the file; the others name nothing.
void choose_file(const QString &path)
{
    setting *settings = Singleton<setting>::instance();
    // The other three slots get a name that does not exist, so a read for the wrong slot fails to
    // open instead of finding the file.
    for (int p = 0; p < 4; ++p)
        settings->set_user_sys_file(p == player ? path : QStringLiteral("nicht_da.syf"), p);
}

// "status|message|line|kind|token@column|line_text" (no "@" when the
// column is not known); a record of status 2 is "2".
QString render(const sys_result_info &r)
{
    // A success record with no message renders as "2", which is what every passing row expects. A
    // status 2 that carries a message still renders in full.
    if (r.status == 2 && r.message.isEmpty())
        return QStringLiteral("2");
    // A negative column means no column is known, so the token stands alone. For example, token
    // "PL37" at column 3 gives "PL37@3", while the STMAX rows have an empty token and no column
    // and render as "4|1||STMAX(I(3));".
    const QString place = r.column >= 0 ? QStringLiteral("@%1").arg(r.column) : QString();
    return QStringList{QString::number(r.status), r.message, QString::number(r.line), QString::number(r.kind),
                       r.token + place, r.line_text}
        .join(QLatin1Char('|'));
}

QStringList render(const QList<code_line> &lines, const QString &prefix = QString())
{
    QStringList out;
    for (const code_line &line : lines)
        out << prefix + QString::number(line.line_no) + QLatin1Char('|') + line.text;
    return out;
}

QStringList render_sections(const system_sektoren &file)
{
    // The order is AL, ST, GW, VE, not file order. That is why "ST: SZ EC01,\nEC02;\nAL: SZ EC03;"
    // expects "AL 3|SZ EC03;" ahead of "ST 1|SZ EC01, EC02;".
    return render(file.general_list(), QStringLiteral("AL ")) + render(file.start_list(), QStringLiteral("ST "))
           + render(file.win_list(), QStringLiteral("GW ")) + render(file.loss_list(), QStringLiteral("VE "));
}

// Reading, checking and looking at the sections as a game start does it:
// the start section may hold STMAX, the others may not.
sys_result_info load_game(system_file &file)
{
    // Any status other than 2 from the text layer ends the load, so the checker never sees the
    // lists of a failed read.
    sys_result_info result = file.read_file(player);
    if (result.status != 2)
        return result;
    statistic_data statistics;
    system_sektor_check checker(&statistics);
    // The checking order is start, general, win, loss. The second argument, i > 0, is false only
    // for the start section, the one that may hold STMAX.
    const QList<QList<code_line>> sections{file.start_list(), file.general_list(), file.win_list(),
                                           file.loss_list()};
    // The loop stops at the first result that is not 2, so the record is the first error in this
    // section order, and later sections go unchecked.
    for (int i = 0; i < sections.size() && result.status == 2; ++i) {
        // check_section takes a non-const pointer, so a copy is passed. Whatever it does to the
        // list does not reach file, whose lists render_sections shows afterwards.
        QList<code_line> section = sections.at(i);
        result = checker.check_section(&section, i > 0, true);
    }
    return result;
}

QByteArray fixture_bytes(const QString &name)
{
    QFile file(corvane_test::fixture(QStringLiteral("systemgame/") + name));
    // qFatal aborts the whole run, not one test, when a fixture cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

class tst_system_file : public QObject
{
    Q_OBJECT

    // source: a fixture name (*.syf), "<missing>", "<folder>", "<pipe>", or
    // the text of a file written for the row.
    static void row(const char *name, const QString &source, int table_form, const QString &record,
                    const QStringList &code_lines = not_compared, const QStringList &sections = not_compared)
    {
        // Values go in the column order that load_data declares. The not_compared defaults make
        // load skip those comparisons.
        QTest::newRow(name) << source << table_form << record << code_lines << sections;
    }

private slots:
    // Every test starts on table form 0, because load switches the form per row and the singleton
    // keeps it.
    void init() { set_table_form(0); }

    void load_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("code_lines");
        QTest::addColumn<QStringList>("sections");

        const QString not_opened = QStringLiteral("3|Die Systemspieldatei konnte nicht geöffnet werden!|0|1||");
        const QString open_comment = QStringLiteral("4|Kommentar Ende Zeichen wurde nicht gefunden!|");
        const QString no_header = QStringLiteral("4|Code ohne Sektion nicht zulässig!|1|1|");
        const QString syntax = QStringLiteral("4|Syntax Fehler!|");
        const QString american_found =
            QStringLiteral("4|Französischer Tisch aktiv - Amerikanische Setzungen gefunden!|");
        const QString french_found =
            QStringLiteral("4|Amerikanischer Tisch aktiv - Französische Setzungen gefunden!|");
        const QString stmax = QStringLiteral("4|Bedingung STMAX in falscher Sektion gefunden!|");
        const QString no_code = QStringLiteral("4|Die Systemspieldatei enthält keinen Code!|0|1||");
        const QString unended = QStringLiteral("4|Anweisung ohne Strichpunkt am Dateiende gefunden!|");
        const QString header_first = QStringLiteral("4|Sektionskopf vor dem Strichpunkt der Anweisung gefunden!|");

        // The text layer.
        row("first statement after three comment lines", "// a\n/* b */\n  // c\nST: SZ PL17;\n", 0, "2",
            {"4|ST: SZ PL17;"});
        row("line comment", "ST:\nSZ PL17; // bet\n// nur Kommentar\n", 0, "2", {"1|ST:", "2|SZ PL17;"});
        row("comment inside a line keeps both blanks", "ST:\nSZ /* a */ PL17;", 0, "2",
            {"1|ST:", "2|SZ  PL17;"}, {"ST 2|SZ  PL17;"});
        row("only the first comment pair of a line", "ST:\nSZ PL17; /* a */ SZ PL18; /* b */\n", 0,
            syntax + "2|2|/* b */@19|SZ PL17;  SZ PL18; /* b */", {"1|ST:", "2|SZ PL17;  SZ PL18; /* b */"});
        row("line comment cuts the end of a block comment", "ST:\n/* a // b */ SZ PL17;\nSZ PL18;\n*/ SZ PL19;\n",
            0, "2", {"1|ST:", "4|SZ PL19;"});
        row("block comment closing line numbered", "ST:\n\n/* a\nb\n*/ SZ PL17;", 0, "2", {"1|ST:", "5|SZ PL17;"});
        row("code before an open block comment", "ST: SZ PL17; /* a\n b */ SZ PL18;", 0, "2",
            {"1|ST: SZ PL17;", "2|SZ PL18;"}, {"ST 1|SZ PL17;", "ST 2|SZ PL18;"});
        row("after a closing comment no line comment", "ST:\n/* a\n*/ SZ PL17; // b", 0,
            syntax + "3|2|// b@9|SZ PL17; // b", {"1|ST:", "3|SZ PL17; // b"});
        row("end before the start of a comment", "ST:\nSZ PL17; */ x /* y\nSZ PL18;", 0,
            syntax + "2|2|*/ x /* y@9|SZ PL17; */ x /* y", {"1|ST:", "2|SZ PL17; */ x /* y", "3|SZ PL18;"});
        row("blank lines and white space", "\n  \nST:\n\tSZ PL17;  \n", 0, "2", {"3|ST:", "4|SZ PL17;"});
        row("umlauts of a file", "message_umlauts.syf", 0, "2",
            {"2|ST:", "3|STMAX(V(500), G(300), P);", "4|ST1(1,2,4,8);",
             "5|MESSAGE('Spiel läuft – Größe Stufe 1');", "6|SZ EI1(1), EC03;", "8|GW:", "9|CO01(+1);",
             "10|SZ EI1(1), EC03;", "12|VE:", "13|MESSAGE('Verlust – nächste Stufe, Überschuss prüfen');",
             "14|SZ EI1(ST1(CO01)), EC03;", "15|AL:", "16|IF CO01(>=4) THEN RESTART;"},
            {"AL 16|IF CO01(>=4) THEN RESTART;", "ST 3|STMAX(V(500), G(300), P);", "ST 4|ST1(1,2,4,8);",
             "ST 5|MESSAGE('Spiel läuft – Größe Stufe 1');", "ST 6|SZ EI1(1), EC03;", "GW 9|CO01(+1);",
             "GW 10|SZ EI1(1), EC03;", "VE 13|MESSAGE('Verlust – nächste Stufe, Überschuss prüfen');",
             "VE 14|SZ EI1(ST1(CO01)), EC03;"});

        // Splitting and distribution.
        row("statement before the header of its line", "SZ EC01; ST:\nSZ EC02;", 0, "2", not_compared,
            {"AL 1|SZ EC01;", "ST 2|SZ EC02;"});
        row("header and two statements on a line", "ST: SZ EC01; SZ EC02;", 0, "2", not_compared,
            {"ST 1|SZ EC01;", "ST 1|SZ EC02;"});
        row("two headers on a line", "ST: SZ EC01; GW: SZ EC02;", 0, "2", not_compared,
            {"ST 1|SZ EC01;", "GW 1|SZ EC02;"});
        row("statement over three lines", "ST:\nSZ EC01;\nGW:\nSZ EC01,\nEC02,\nEC03;\n", 0, "2", not_compared,
            {"ST 2|SZ EC01;", "GW 4|SZ EC01, EC02, EC03;"});
        row("statement begun after its header, ended on the next line", "ST: SZ EC01,\nEC02;\nAL: SZ EC03;", 0,
            "2", not_compared, {"AL 3|SZ EC03;", "ST 1|SZ EC01, EC02;"});
        // Regression: a header after statements on their line was read as
        // a statement ";" of its section, which failed when it ran.
        row("header at the end of a line of statements", "ST: SZ EC01; SZ EC02; AL:\nSZ EC03;", 0, "2",
            not_compared, {"AL 2|SZ EC03;", "ST 1|SZ EC01;", "ST 1|SZ EC02;"});
        // Unlike "header in lower case" further down, where "st:" comes first and fails, here
        // "gw:" passes the reader. The distribution does not take it as a header, so SZ EC02 stays
        // in ST.
        row("lower-case header dropped by the distribution", "ST:\nSZ EC01;\ngw:\nSZ EC02;", 0, "2", not_compared,
            {"ST 2|SZ EC01;", "ST 4|SZ EC02;"});
        row("first header GW", "GW:\nSZ EC01;", 0, "2", not_compared, {"GW 2|SZ EC01;"});
        // The section keeps only the text after the colon, "5');".
        row("colon in a message text splits it", "AL:\nMESSAGE('Wert: 5');", 0, "2", not_compared,
            {"AL 2|5');"});
        row("digits left without letters pass", "ST:\nSZ EC01 5;\nSZ EC02 5, 7;", 0, "2", not_compared,
            {"ST 2|SZ EC01 5;", "ST 3|SZ EC02 5, 7;"});
        // "SZ EC01 " is 8 characters, so the bracket is marked at column 8.
        row("digits in brackets leave the brackets", "ST:\nSZ EC01 (5);", 0, syntax + "2|2|(5)@8|SZ EC01 (5);");
        row("code of the other form in a message", "AL:\nMESSAGE('PL37 kam');\nMESSAGE('STMAX erreicht');", 0, "2",
            not_compared, {"AL 2|MESSAGE('PL37 kam');", "AL 3|MESSAGE('STMAX erreicht');"});
        row("American codes on the American table", "ST:\nSZ PL37, CH61, TP16, ZN37;\nMESSAGE('ZS');", 1, "2",
            not_compared, {"ST 2|SZ PL37, CH61, TP16, ZN37;", "ST 3|MESSAGE('ZS');"});
        row("STMAX in the start section", "ST:\nSTMAX(I(3));\nAL:\nSZ EC01;", 0, "2", not_compared,
            {"AL 4|SZ EC01;", "ST 2|STMAX(I(3));"});

        // Every error class.
        row("file missing", "<missing>", 0, not_opened, {});
        row("folder", "<folder>", 0, not_opened, {});
        row("named pipe", "<pipe>", 0, not_opened, {});
        // Regression: a file above about 1.1 GB ended the program in its decoding.
        row("larger than 1 MiB", "<large>", 0,
            "3|Die Systemspieldatei konnte nicht geöffnet werden!\nDie Datei ist größer als 1 MiB|0|1||", {});
        row("unclosed block comment", "load_error_unclosed_comment.syf", 0, open_comment + "3|2|/*@0|/* Kommentar ohne Ende",
            {"1|ST:", "2|SZ EC01;"}, {});
        row("block comment opened inside one", "load_error_nested_comment.syf", 0,
            open_comment + "2|2|/*@9|SZ EC01; /* erster Kommentar", {"1|ST:", "2|SZ EC01;", "3|/* zweiter Kommentar */", "4|*/",
                                                                   "5|SZ EC02;"}, {});
        row("no header first", "load_error_no_header.syf", 0, no_header + "SZ EC01;|SZ EC01;");
        row("no header on line 5", "load_error_no_header_line5.syf", 0, no_header + "SZ EC03;|SZ EC03;",
            {"5|SZ EC03;", "6|ST:"}, {});
        row("header in lower case", "load_error_lower_case_header.syf", 0, no_header + "st:|st:");
        row("American code on the French table", "load_error_american_code.syf", 0,
            american_found + "4|2|PL37@3|SZ PL37, PL17;", not_compared, {});
        row("American code in lower case", "load_error_american_code_lower_case.syf", 0,
            american_found + "2|2|pl37@3|SZ pl37 Unsinn;");
        row("French code on the American table", "load_error_french_code.syf", 1,
            french_found + "4|2|CH03@3|SZ CH03;");
        // The search runs without the semicolons: the mark is the line's own text.
        row("French code across a semicolon", "ST:\nSZ Z;S;", 1, french_found + "2|2|Z;S@3|SZ Z;S;");
        row("syntax error", "load_error_syntax.syf", 0, syntax + "4|2|Unsinn@25|IF CO01(=1) THEN SZ EC02 Unsinn;");
        // The STMAX rows carry kind 1 with no token or column, unlike the syntax rows, which carry
        // kind 2.
        row("STMAX in AL", "load_error_stmax_al.syf", 0, stmax + "4|1||STMAX(I(3));");
        row("STMAX in GW", "load_error_stmax_gw.syf", 0, stmax + "5|1||STMAX(C(100));");
        // A lower-case "stmax" in VE is found as well.
        row("STMAX in VE", "load_error_stmax_ve.syf", 0, stmax + "4|1||stmax(v(50));");
        // Regression: a statement without its ";" was dropped without a word
        // at the end of the file, and joined with the next statement across
        // a header; both are errors at the line where the statement began,
        // the statement marked.
        row("last statement without semicolon", "ST: SZ EC03;\nAL: SZ EC03", 0,
            unended + "2|2|SZ EC03@0|SZ EC03", not_compared, {});
        row("last statement without semicolon, one line", "ST: SZ EC03; AL: SZ EC03", 0,
            unended + "1|2|SZ EC03@0|SZ EC03");
        row("statement after a statement's semicolon", "ST:\nSZ EC01; SZ EC02", 0, unended + "2|2|SZ EC02@0|SZ EC02");
        row("statement over lines without semicolon", "ST:\nSZ EC01,\n  EC02 // rot\n", 0,
            unended + "2|2|SZ EC01, EC02@0|SZ EC01, EC02");
        row("header before the semicolon", "ST:\nSZ EC03\nAL:\nSZ EC03;", 0,
            header_first + "2|2|SZ EC03@0|SZ EC03", not_compared, {});
        row("header on the line after the statement", "ST:\nSZ EC01 AL:\nSZ EC02;", 0,
            header_first + "2|2|SZ EC01@0|SZ EC01");
        // The marked statement keeps its trailing comma, "SZ EC02,".
        row("header line holding the statement's start", "ST: SZ EC01;\nAL: SZ EC02,\nGW: SZ EC03;", 0,
            header_first + "2|2|SZ EC02,@0|SZ EC02,");
        // Regression: V10 passed the check as V1 and a number, and failed
        // only when it ran; a number is one only as a word of its own.
        row("number glued to a condition", "AL:\nIF V10 IN EC01 THEN STOP;", 0,
            syntax + "2|2|V10@3|IF V10 IN EC01 THEN STOP;");
        // "SZ " is 3 characters, so CO012 is marked at column 3.
        row("number glued to a counter", "AL:\nSZ CO012(+1);", 0, syntax + "2|2|CO012@3|SZ CO012(+1);");
        // "SZ EI1+" is 7 characters, so the glued number is marked at column 7.
        row("number glued to a stake unit", "AL:\nSZ EI1+1234567;", 0, syntax + "2|2|1234567@7|SZ EI1+1234567;");
        // Regression: the leftover without its commas was shown, text the
        // line does not hold; the line's own text is marked.
        row("leftover marked as written", "ST:\nST10(1,2,4); SZ EI1(ST10(1)), PL17 Unsinn;", 0,
            syntax + "2|2|ST10(1,2,4)@0|ST10(1,2,4); SZ EI1(ST10(1)), PL17 Unsinn;");
        // "SZ PL17, " is 9 characters, so the first leftover word, Unsinn, is marked at column 9.
        row("leftover after the erased tokens", "ST:\nSZ PL17, Unsinn, PL18 Rest;", 0,
            syntax + "2|2|Unsinn@9|SZ PL17, Unsinn, PL18 Rest;");
        // An empty file and a file of comments only both give no_code, with no code lines and no
        // sections.
        row("empty file", "load_error_empty.syf", 0, no_code, {}, {});
        row("comments only", "load_error_comments_only.syf", 0, no_code, {}, {});
    }

    // Each row is read twice by the same object: a second read starts afresh.
    void load()
    {
        QFETCH(QString, source);
        QFETCH(int, table_form);
        QFETCH(QString, record);
        QFETCH(QStringList, code_lines);
        QFETCH(QStringList, sections);

        set_table_form(table_form);
        scripted_dialogs dialogs;
        // Each row gets its own folder, named by its data tag, so files written by one row never
        // meet another's.
        const QString folder = QDir::currentPath() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
        QDir().mkpath(folder);
        // The pipe object lives to the end of the test, so its path exists during both reads.
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (source == QLatin1String("<missing>")) {
            choose_file(QStringLiteral("fehlt.syf"));
        } else if (source == QLatin1String("<folder>")) {
            choose_file(folder);
        } else if (source == QLatin1String("<large>")) {
            // The file is one byte over system_file::size_limit, with a few bytes of valid code.
            CORVANE_SPARSE_FILE(folder + QStringLiteral("/large.syf"), system_file::size_limit + 1, "ST:\nSZ EC01;\n");
            choose_file(folder + QStringLiteral("/large.syf"));
        } else if (source == QLatin1String("<pipe>")) {
            pipe = std::make_unique<corvane_test::named_pipe>(folder + QStringLiteral("/pipe.syf"));
            QVERIFY(pipe->created());
            choose_file(folder + QStringLiteral("/pipe.syf"));
        } else if (source.endsWith(QLatin1String(".syf")) && !source.contains(QLatin1Char('\n'))) {
            choose_file(corvane_test::fixture(QStringLiteral("systemgame/") + source));
        } else {
            // Relative to the working folder, as the settings hold it.
            const QString name = QDir(QDir::currentPath()).relativeFilePath(folder + QStringLiteral("/spiel.syf"));
            // The inline text is written as UTF-8.
            corvane_test::write_file(name, source.toUtf8());
            choose_file(name);
        }

        system_file file;
        // Both passes must give the same record and lists, so a second read_file on the same
        // object must not keep anything from the first.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(render(load_game(file)), record);
            if (code_lines != not_compared)
                QCOMPARE(render(file.code_lines()), code_lines);
            if (sections != not_compared)
                QCOMPARE(render_sections(file), sections);
        }
        // No row may raise a dialog; errors reach the test only through the record.
        QVERIFY(dialogs.messages.isEmpty());
        if (pipe)
            QVERIFY(!pipe->released());
    }

    // Each message is translated in the context of the class that raises it.
    void english_messages_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        // There is one fixture for each class that raises a message: the reader, the checker and
        // the section check.
        QTest::newRow("reader") << "load_error_unclosed_comment.syf" << "End of comment not found!";
        QTest::newRow("checker") << "load_error_syntax.syf" << "Syntax error!";
        QTest::newRow("section check") << "load_error_stmax_al.syf" << "STMAX condition found in the wrong section!";
    }

    void english_messages()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        english_translation english;
        // Without the translation, the comparisons below would meet the German texts and fail.
        QVERIFY(english.loaded());
        choose_file(corvane_test::fixture(QStringLiteral("systemgame/") + fixture));
        system_file file;
        QCOMPARE(load_game(file).message, message);
    }

    // Files written on Windows or by another editor: any line end, UTF-8 or
    // the Windows code page, give the same code lines with their umlauts.
    void line_ends_and_code_pages()
    {
        // The UTF-8 decoding of the fixture is the baseline. The check on the next line makes sure
        // its umlauts came through.
        const QString original = QString::fromUtf8(fixture_bytes(QStringLiteral("message_umlauts.syf")));
        QVERIFY(original.contains(QStringLiteral("nächste Stufe, Überschuss prüfen")));
        QTextCodec *cp1252 = QTextCodec::codecForName("windows-1252");
        QVERIFY(cp1252);

        QList<code_line> expected;
        // Three line ends times two encodings give six files. The first file read sets expected,
        // and each later file must match it.
        for (const char *line_end : {"\n", "\r\n", "\r"}) {
            QString text = original;
            text.replace(QLatin1Char('\n'), QLatin1String(line_end));
            // The same text is encoded once as UTF-8 and once as windows-1252, so the reader must
            // give one result for both byte forms.
            for (const QByteArray &bytes : {text.toUtf8(), cp1252->fromUnicode(text)}) {
                const QString name = QStringLiteral("umlaute.syf");
                corvane_test::write_file(name, bytes);
                choose_file(name);
                system_file file;
                QCOMPARE(render(file.read_file(player)), QStringLiteral("2"));
                if (expected.isEmpty()) {
                    expected = file.code_lines();
                    QCOMPARE(expected.size(), 13);
                    QCOMPARE(expected.at(9).text, QStringLiteral("MESSAGE('Verlust – nächste Stufe, Überschuss prüfen');"));
                }
                QCOMPARE(render(file.code_lines()), render(expected));
            }
        }
    }

    // The leftover of a failing line goes to the debug output with the time
    // and the line's place among the code lines.
    void syntax_diagnostic()
    {
        // The clock is fixed so the time in the debug line, 9:05:03.007, is known in advance.
        corvane_clock::set_fixed(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 3, 7)));
        corvane_test::write_file(QStringLiteral("diagnose.syf"), "// Kopf\nST:\n\nSZ EC01;\nSZ EC02 Rest;\n");
        choose_file(QStringLiteral("diagnose.syf"));
        QTest::ignoreMessage(QtDebugMsg, "Not empty line found :9:05:03.007 3 Rest");
        system_file file;
        // "SZ EC02 " is 8 characters, so Rest is marked at column 8.
        QCOMPARE(render(file.read_file(player)), QStringLiteral("4|Syntax Fehler!|5|2|Rest@8|SZ EC02 Rest;"));
        // Once the check is done, a null QDateTime is passed to clear the fixed time.
        corvane_clock::set_fixed(QDateTime());
    }
};

CORVANE_TEST_MAIN(tst_system_file)
#include "tst_system_file.moc"
