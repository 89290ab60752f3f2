/*
 * Tests pattern_check::match_tokens, which reads one token from the start of a statement using an
 * ordered pattern list. Each data row gives the list, the statement, the expected token list, the
 * text left afterwards and the value of info.token afterwards. match_tokens runs in three forms:
 * raw sources, anchored compiled table and searching compiled table, and all three must agree. The
 * rows show the rules. On a match the token loses its U+0020 blanks and is cut from the statement,
 * and info.token is left alone. On a miss the statement stays whole and is copied into info.token.
 */
#include "app/singleton.h"
#include "common/test_main.h"
#include "systemgame/pattern_check.h"
#include "systemgame/system_pattern.h"

class tst_pattern_check : public QObject
{
    Q_OBJECT

private slots:
    void match_tokens_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("info_token");   // the record's token afterwards

        // Rows use the lists as the shared singleton currently holds them, so they follow whatever
        // table form was built last.
        const system_pattern *tables = Singleton<system_pattern>::instance();
        const QStringList conditions = tables->condition_patterns;
        const QStringList keywords = tables->keyword_patterns;
        // Same text that match_tokens() puts into info.token before each call, so a row expecting
        // it says the call left info.token alone.
        const QString untouched = QStringLiteral("vorher");

        QTest::newRow("statistic term written with blanks")
            << conditions << "S-EC ( H/ 12 ) THEN SZ EC01;" << QStringList{"S-EC(H/12)"} << " THEN SZ EC01;"
            << untouched;
        // Only a match at position 0 counts: SZ sits after EC01 and is not read, and the whole
        // statement goes into info.token.
        QTest::newRow("match only in the middle")
            << keywords << "EC01 SZ" << QStringList() << "EC01 SZ" << "EC01 SZ";
        QTest::newRow("leading blank is no token")
            << keywords << " SZ EC01;" << QStringList() << " SZ EC01;" << " SZ EC01;";
        // List order decides, not match length: the plain CO entry comes first, so "CO05" is read
        // and " (7);" stays unread.
        QTest::newRow("earlier shorter pattern wins")
            << QStringList{R"(\bCO[0-9]{2})", R"(\bCO[0-9]{2}[ ]*[(][ ]*\d+[ ]*[)])"} << "CO05 (7);"
            << QStringList{"CO05"} << " (7);" << untouched;
        // In the shared condition list the bracketed CO form precedes the plain one, so the
        // bracket is taken and its blanks dropped.
        QTest::newRow("earlier longer pattern wins")
            << conditions << "CO05 ( >= 3 ) THEN" << QStringList{"CO05(>=3)"} << " THEN" << untouched;
        QTest::newRow("empty list") << QStringList() << "SZ EC01;" << QStringList() << "SZ EC01;" << "SZ EC01;";
        QTest::newRow("empty text") << keywords << "" << QStringList() << "" << "";
        // x* matches zero characters at position 0, which counts as a found token "": nothing is
        // consumed and info.token stays untouched.
        QTest::newRow("pattern matching the empty text")
            << QStringList{"x*"} << "SZ EC01;" << QStringList{""} << "SZ EC01;" << untouched;
        QTest::newRow("letter case is kept")
            << keywords << "sz ec01;" << QStringList{"sz"} << " ec01;" << untouched;
        QTest::newRow("only U+0020 is removed")
            << keywords << "MESSAGE ( 'Wert:\tCO05\xc2\xa0' ) ;" << QStringList{"MESSAGE('Wert:\tCO05\xc2\xa0')"}
            << " ;" << untouched;
        QTest::newRow("unit minus step")
            << conditions << "EI1 - 12 MAX 3" << QStringList{"EI1-12"} << " MAX 3" << untouched;
        // The letter after IN counts as a word character, so \bIN\b finds no boundary there and
        // nothing is read.
        QTest::newRow("umlaut is a word character")
            << keywords << "IN\xc3\x84 EC01" << QStringList() << "IN\xc3\x84 EC01" << "IN\xc3\x84 EC01";
        // NOT[ ]*IN stands before IN in the keyword list, so both words are read as one token and
        // its blank is removed.
        QTest::newRow("NOT IN read whole")
            << keywords << "NOT IN PL17" << QStringList{"NOTIN"} << " PL17" << untouched;
    }

    // The matcher from sources, from an anchored table and from a searching
    // table must read the same token.
    void match_tokens()
    {
        QFETCH(QStringList, patterns);
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        QFETCH(QString, rest);
        QFETCH(QString, info_token);

        const pattern_check matcher;
        // Form 0 passes the sources, form 1 the anchored table, form 2 the searching table; each
        // form gets a fresh record and statement.
        for (int form = 0; form < 3; ++form) {
            sys_result_info info;
            info.status = 4;
            info.message = QStringLiteral("Meldung");
            info.token = QStringLiteral("vorher");
            QString statement = text;
            const QStringList result =
                form == 0   ? matcher.match_tokens(info, patterns, statement)
                : form == 1 ? matcher.match_tokens(info, system_pattern::compile_anchored(patterns), statement)
                            : matcher.match_tokens(info, system_pattern::compile(patterns), statement);
            QCOMPARE(result, tokens);
            QCOMPARE(statement, rest);
            QCOMPARE(info.token, info_token);
            // The caller decides what a missing token means.
            QCOMPARE(info.status, 4);
            QCOMPARE(info.message, QStringLiteral("Meldung"));
        }
    }

    // The compiler's tables are the compiled lists of system_pattern; a bet
    // code follows the table form the lists were last built for.
    void reads_with_the_shared_tables()
    {
        const system_pattern *tables = Singleton<system_pattern>::instance();
        const pattern_check matcher;
        sys_result_info info;
        QString statement = QStringLiteral("PL17,PL18;");
        // The anchored table stops at the comma, leaving ",PL18;" for the next read.
        QCOMPARE(matcher.match_tokens(info, tables->anchored_jeton_patterns(), statement), QStringList{"PL17"});
        QCOMPARE(statement, QStringLiteral(",PL18;"));
        statement = QStringLiteral("PL37;");
        // PL37 is refused, which holds while the lists are built for a form whose PL range lacks
        // 37, as the French list below does.
        QVERIFY(matcher.match_tokens(info, tables->anchored_jeton_patterns(), statement).isEmpty());
        QCOMPARE(info.token, QStringLiteral("PL37;"));
    }
};

CORVANE_TEST_MAIN(tst_pattern_check)
#include "tst_pattern_check.moc"
