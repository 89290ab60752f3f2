/*
 * Checks the regular-expression token tables held by the shared system_pattern singleton. For each
 * table, data rows give a line of text, the 1-based entries expected to match anywhere in it, and
 * the text captured by the lowest-numbered matching entry. Every table also has an anchored twin,
 * and the section table has a case-sensitive twin; two tests check that all these lists are built
 * one-to-one from the source strings. The bet-code table depends on the table form in the setting
 * singleton, so tests switch it through set_table_form, and cleanup puts form 0 back.
 */
#include <tuple>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/test_main.h"
#include "systemgame/system_pattern.h"

// Which entries of a token table find a match anywhere in a text (the
// checker's erasure and the header tests search the whole line), and the
// match of the first of them.
class tst_system_pattern : public QObject
{
    Q_OBJECT

private:
    // Points at the shared instance, so a table form set through it stays in force for later
    // checks until cleanup resets it.
    system_pattern *patterns = Singleton<system_pattern>::instance();

    // Columns read by check_list under these exact names; jeton_patterns_data adds a form column
    // in front of them.
    static void add_columns()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("entries");   // 1-based, as the lists are numbered
        QTest::addColumn<QString>("first_match");
    }

    // Runs each entry of list as an unanchored search over the row's text, collects the 1-based
    // numbers of all entries that match, and keeps only the captured text of the first matching
    // entry. The first match is chosen by entry order, not by position in the text: in
    // section_patterns, "AL:ST:" gives entries {1, 4} and "ST:" from entry 1, even though AL:
    // stands first in the line.
    static void check_list(const system_pattern::compiled_list &list)
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, entries);
        QFETCH(QString, first_match);
        QList<int> found;
        QString first;
        for (int i = 0; i < list.size(); ++i) {
            const QRegularExpressionMatch match = list.at(i).match(text);
            if (!match.hasMatch())
                continue;
            // Only the lowest-numbered matching entry sets first; a row where nothing matches
            // leaves it a null QString, which the data gives as QString().
            if (found.isEmpty())
                first = match.captured();
            found << i + 1;
        }
        // found is built in entry order, so the entries in each data row must be listed in
        // ascending order to compare equal.
        QCOMPARE(found, entries);
        QCOMPARE(first, first_match);
    }

    // Writes the form into the setting and then has the pattern singleton rebuild its tables; the
    // rebuild call is what brings the singleton's lists in line with the new form.
    void set_table_form(int form)
    {
        Singleton<setting>::instance()->set_table_form(form);
        patterns->set_table_patterns();
    }

private slots:
    // Runs after every test function, so a test that leaves form 1 set does not change the tables
    // that the next test sees.
    void cleanup() { set_table_form(0); }

    // Covers all nineteen lists in both table forms. Each expression must compile and must find no
    // match at any start offset of each text. The offsets run up to text.size(), where only a
    // zero-length match is possible, so an entry that can match nothing is caught there.
    void every_entry_is_valid_and_never_matches_empty_text()
    {
        for (int form : {0, 1}) {
            set_table_form(form);
            // Ten compiled lists, the case-sensitive section list among them, and nine anchored
            // ones; they are fetched after set_table_form so they hold that form's tables.
            const QList<const system_pattern::compiled_list *> lists = {
                &patterns->compiled_section_patterns(), &patterns->compiled_jeton_patterns(),
                &patterns->compiled_condition_patterns(), &patterns->compiled_keyword_patterns(),
                &patterns->compiled_argument_patterns(), &patterns->compiled_playtable_patterns(),
                &patterns->compiled_american_patterns(), &patterns->compiled_french_patterns(),
                &patterns->compiled_value_patterns(), &patterns->compiled_section_patterns_case_sensitive(),
                &patterns->anchored_section_patterns(), &patterns->anchored_jeton_patterns(),
                &patterns->anchored_condition_patterns(), &patterns->anchored_keyword_patterns(),
                &patterns->anchored_argument_patterns(), &patterns->anchored_playtable_patterns(),
                &patterns->anchored_american_patterns(), &patterns->anchored_french_patterns(),
                &patterns->anchored_value_patterns()};
            // Texts where no entry matches at any position: a zero-length
            // match would make an erasure or a highlighting loop stand still.
            const QStringList texts = {QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("x;"),
                                       QStringLiteral("\xe4 // 1.5"), QStringLiteral("\t()\"'")};
            for (const system_pattern::compiled_list *list : lists) {
                for (const QRegularExpression &expression : *list) {
                    // The pattern text is the failure message, so a broken entry is named in the
                    // test log.
                    QVERIFY2(expression.isValid(), qPrintable(expression.pattern()));
                    for (const QString &text : texts) {
                        // For the null and empty texts, this loop runs only once, at offset 0.
                        for (int at = 0; at <= text.size(); ++at) {
                            const QRegularExpressionMatch match = expression.match(text, at);
                            QVERIFY2(!match.hasMatch(), qPrintable(expression.pattern() + QLatin1String(" on ") + text));
                        }
                    }
                }
            }
        }
    }

    // In each table form, the compiled list must hold one expression per source string, in the
    // same order, with the source as its pattern text. The anchored list must hold the same source
    // wrapped as \A(?:...). The group keeps the anchor over the whole source: a source "A|B"
    // becomes "\A(?:A|B)", whereas "\AA|B" would leave B free to match anywhere.
    void compiled_lists_mirror_the_sources()
    {
        using forms = std::tuple<QStringList, system_pattern::compiled_list, system_pattern::compiled_list>;
        for (int form : {0, 1}) {
            set_table_form(form);
            // The case-sensitive section list is checked against the same section sources and
            // anchored list, so it can differ from the compiled section list only in its options.
            // The check after the loop covers those options.
            const QList<forms> lists = {
                {patterns->section_patterns, patterns->compiled_section_patterns(),
                 patterns->anchored_section_patterns()},
                {patterns->jeton_patterns, patterns->compiled_jeton_patterns(), patterns->anchored_jeton_patterns()},
                {patterns->condition_patterns, patterns->compiled_condition_patterns(),
                 patterns->anchored_condition_patterns()},
                {patterns->keyword_patterns, patterns->compiled_keyword_patterns(),
                 patterns->anchored_keyword_patterns()},
                {patterns->argument_patterns, patterns->compiled_argument_patterns(),
                 patterns->anchored_argument_patterns()},
                {patterns->playtable_patterns, patterns->compiled_playtable_patterns(),
                 patterns->anchored_playtable_patterns()},
                {patterns->american_patterns, patterns->compiled_american_patterns(),
                 patterns->anchored_american_patterns()},
                {patterns->french_patterns, patterns->compiled_french_patterns(),
                 patterns->anchored_french_patterns()},
                {patterns->value_patterns, patterns->compiled_value_patterns(), patterns->anchored_value_patterns()},
                {patterns->section_patterns, patterns->compiled_section_patterns_case_sensitive(),
                 patterns->anchored_section_patterns()}};
            for (const forms &list : lists) {
                const QStringList &sources = std::get<0>(list);
                QCOMPARE(std::get<1>(list).size(), sources.size());
                QCOMPARE(std::get<2>(list).size(), sources.size());
                for (int i = 0; i < sources.size(); ++i) {
                    QCOMPARE(std::get<1>(list).at(i).pattern(), sources.at(i));
                    // The expected text is the escaped form of \A(?: source ); arg() puts the
                    // source in unchanged, so any backslash in a source must appear the same in
                    // both.
                    QCOMPARE(std::get<2>(list).at(i).pattern(), QStringLiteral("\\A(?:%1)").arg(sources.at(i)));
                }
            }
            // Only the first entry's options are tested; the loop above already showed its pattern
            // text equals the first section source.
            QVERIFY(!(patterns->compiled_section_patterns_case_sensitive().first().patternOptions()
                      & QRegularExpression::CaseInsensitiveOption));
        }
    }

    // Here the form goes straight into the setting, without a rebuild, to show that a newly built
    // object picks up form 1 by itself. The singleton is then switched back and forth with
    // set_table_form.
    void bet_codes_follow_the_table_form()
    {
        // A new object reads the table form when it is built ...
        Singleton<setting>::instance()->set_table_form(1);
        const system_pattern american;
        // PL37 is the probe because entry 1 accepts it only in form 1, as jeton_patterns_data
        // shows.
        QVERIFY(american.compiled_jeton_patterns().first().match(QStringLiteral("PL37")).hasMatch());
        QCOMPARE(american.jeton_patterns.size(), 12);
        // ... and set_table_patterns() rebuilds sources and compiled list.
        set_table_form(0);
        QVERIFY(!patterns->compiled_jeton_patterns().first().match(QStringLiteral("PL37")).hasMatch());
        // Saved so that switching to form 1 and back can be shown to restore the very same source
        // strings, not just a list of equal size.
        const QStringList french = patterns->jeton_patterns;
        set_table_form(1);
        QVERIFY(patterns->compiled_jeton_patterns().first().match(QStringLiteral("PL37")).hasMatch());
        // The rebuilt singleton's form-1 sources equal those the fresh object built, so both ways
        // of reaching form 1 agree.
        QCOMPARE(patterns->jeton_patterns, american.jeton_patterns);
        set_table_form(0);
        QCOMPARE(patterns->jeton_patterns, french);
        // Both forms have 12 jeton entries, so entry numbers in jeton_patterns_data stay the same
        // across forms; for example, CH60 and CH63 are both entry 5.
        QCOMPARE(patterns->compiled_jeton_patterns().size(), 12);
    }

    // These rows show the order of the section list: ST: is 1, GW: 2, VE: 3 and AL: 4. A header
    // may follow a blank or a bracket but not a digit, letter, umlaut or underscore. It matches in
    // any case and allows no blank before the colon.
    void section_patterns_data()
    {
        add_columns();
        QTest::newRow("ST:") << "ST:" << QList<int>{1} << "ST:";
        QTest::newRow("after a blank") << " ST:" << QList<int>{1} << "ST:";
        QTest::newRow("after a bracket") << "(ST:" << QList<int>{1} << "ST:";
        QTest::newRow("glued to a digit") << "1ST:" << QList<int>{} << QString();
        QTest::newRow("glued to a letter") << "XST:" << QList<int>{} << QString();
        QTest::newRow("glued to an umlaut") << "\xc3\x84ST:" << QList<int>{} << QString();
        QTest::newRow("glued to an underscore") << "_ST:" << QList<int>{} << QString();
        QTest::newRow("lower case") << "st:" << QList<int>{1} << "st:";
        QTest::newRow("blank before the colon") << "ST :" << QList<int>{} << QString();
        // Only the header is captured; the statement after it matches no section entry.
        QTest::newRow("statement after it") << "GW: SZ EC01;" << QList<int>{2} << "GW:";
        QTest::newRow("VE:") << "VE:" << QList<int>{3} << "VE:";
        QTest::newRow("two headers") << "AL:ST:" << QList<int>{1, 4} << "ST:";
    }
    void section_patterns() { check_list(patterns->compiled_section_patterns()); }

    // Same sources without case folding: only upper-case headers match. The last row finds AL:
    // after a statement, because the search is not anchored.
    void section_patterns_case_sensitive_data()
    {
        add_columns();
        QTest::newRow("upper case") << " ST:" << QList<int>{1} << "ST:";
        QTest::newRow("lower case") << "st:" << QList<int>{} << QString();
        QTest::newRow("mixed case") << "gW:" << QList<int>{} << QString();
        QTest::newRow("AL:") << "SZ EC01; AL:" << QList<int>{4} << "AL:";
    }
    void section_patterns_case_sensitive() { check_list(patterns->compiled_section_patterns_case_sensitive()); }

    // Rows carry their own form, because the jeton table depends on it; jeton_patterns sets and
    // rebuilds it per row.
    void jeton_patterns_data()
    {
        QTest::addColumn<int>("form");
        add_columns();
        // Each row probes one bound. Form 0 accepts PL00 to PL36, CH60 but not CH61, TP14 but not
        // TP15, and DN36. Form 1 adds PL37, CH61 to CH63, TP15, TP16 and the three 37 codes in
        // entry 11. Codes need two digits, so PL4 fails, and CA runs from 01 to 23.
        const struct
        {
            const char *name;
            int form;
            const char *text;
            QList<int> entries;
            const char *first;
        } rows[] = {
            {"French PL00", 0, "PL00", {1}, "PL00"},
            {"French PL36", 0, "PL36", {1}, "PL36"},
            {"French PL37 is no bet", 0, "PL37", {}, nullptr},
            {"French CH60", 0, "CH60", {5}, "CH60"},
            {"French CH61", 0, "CH61", {}, nullptr},
            {"French TP14", 0, "TP14", {3}, "TP14"},
            {"French TP15", 0, "TP15", {}, nullptr},
            {"French DN36", 0, "DN36", {11}, "DN36"},
            {"French EN37", 0, "EN37", {}, nullptr},
            {"American PL37", 1, "PL37", {1}, "PL37"},
            {"American CH61", 1, "CH61", {5}, "CH61"},
            {"American CH62", 1, "CH62", {5}, "CH62"},
            {"American CH63", 1, "CH63", {5}, "CH63"},
            {"American CH64", 1, "CH64", {}, nullptr},
            {"American TP15", 1, "TP15", {3}, "TP15"},
            {"American TP16", 1, "TP16", {3}, "TP16"},
            {"American TP17", 1, "TP17", {}, nullptr},
            {"American EN37", 1, "EN37", {11}, "EN37"},
            {"American ZN37", 1, "ZN37", {11}, "ZN37"},
            {"American DN37", 1, "DN37", {11}, "DN37"},
            {"American PL38", 1, "PL38", {}, nullptr},
            {"CA01", 0, "CA01", {2}, "CA01"},
            {"CA20", 1, "CA20", {2}, "CA20"},
            {"CA23", 0, "CA23", {2}, "CA23"},
            {"CA24", 0, "CA24", {}, nullptr},
            {"CA00", 0, "CA00", {}, nullptr},
            {"TS11", 0, "TS11", {4}, "TS11"},
            {"TS12", 1, "TS12", {}, nullptr},
            {"KL03", 0, "KL03", {6}, "KL03"},
            {"KL04", 0, "KL04", {}, nullptr},
            {"DZ01", 0, "DZ01", {7}, "DZ01"},
            {"EC06", 0, "EC06", {8}, "EC06"},
            {"EC07", 0, "EC07", {}, nullptr},
            {"series", 1, "ZS", {9}, "ZS"},
            {"OP is no series bet", 0, "OP", {}, nullptr},
            {"FI09", 0, "FI09", {10}, "FI09"},
            {"FI10", 0, "FI10", {}, nullptr},
            {"bare family", 0, "SZ EC", {12}, "EC"},
            {"lower case", 0, "ec01", {8}, "ec01"},
            {"before a comma", 0, "PL17,PL18", {1}, "PL17"},
            {"no leading zero", 0, "PL4", {}, nullptr},
            {"glued to a letter", 0, "XPL17", {}, nullptr},
            {"glued to an umlaut", 0, "PL17\xe4", {}, nullptr},
        };
        // Texts go through QString::fromLatin1, so each byte of a row's text becomes one
        // character. A null first becomes a null QString, matching what check_list keeps when
        // nothing matches.
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.form << QString::fromLatin1(row.text) << row.entries
                                    << (row.first ? QString::fromLatin1(row.first) : QString());
    }
    // Sets the row's form and rebuilds before checking, so each row sees its own table; cleanup
    // restores form 0 afterwards.
    void jeton_patterns()
    {
        QFETCH(int, form);
        set_table_form(form);
        check_list(patterns->compiled_jeton_patterns());
    }

    // Several entries can match one text. CO05(>=3) hits entry 3 for the whole comparison and the
    // bare-counter entry 10 for the CO05 inside it, and first_match comes from the lower entry.
    // Rows also fix where a match ends: in "EI3 - 10 MAX", entry 2 stops before MAX.
    void condition_patterns_data()
    {
        add_columns();
        QTest::newRow("unit set") << "EI1(5)" << QList<int>{1} << "EI1(5)";
        QTest::newRow("unit set with blanks") << "EI1 ( 5 )" << QList<int>{1} << "EI1 ( 5 )";
        QTest::newRow("unit plus") << "EI1+1" << QList<int>{2} << "EI1+1";
        QTest::newRow("unit times") << "EI1*2" << QList<int>{2} << "EI1*2";
        QTest::newRow("unit divided") << "EI1/2" << QList<int>{2} << "EI1/2";
        QTest::newRow("unit minus") << "EI1-1" << QList<int>{2} << "EI1-1";
        QTest::newRow("unit minus with blanks") << "EI3 - 10 MAX" << QList<int>{2} << "EI3 - 10";
        QTest::newRow("unit two operators") << "EI1+-1" << QList<int>{} << QString();
        QTest::newRow("unit ten") << "EI10(5)" << QList<int>{} << QString();
        QTest::newRow("unit from table") << "EI1(ST2(+1))" << QList<int>{8} << "EI1(ST2(+1))";
        // The inner CO05 adds entry 10, and entry 9 replaces the entry 8 that takes the numeric
        // form one row above.
        QTest::newRow("unit from table by counter") << "EI1(ST2(CO05))" << QList<int>{9, 10} << "EI1(ST2(CO05))";
        QTest::newRow("counter compared") << "CO05(>=3)" << QList<int>{3, 10} << "CO05(>=3)";
        QTest::newRow("counter unequal") << "CO05(<>3)" << QList<int>{5, 10} << "CO05(<>3)";
        QTest::newRow("counters compared") << "CO05(>=CO06)" << QList<int>{4, 10} << "CO05(>=CO06)";
        QTest::newRow("counters unequal") << "CO05(<>CO06)" << QList<int>{6, 10} << "CO05(<>CO06)";
        QTest::newRow("counter and balance") << "CO05(+LR_PureBal)" << QList<int>{7, 10, 16} << "CO05(+LR_PureBal)";
        QTest::newRow("balance compared") << "LR_PureBal(>=100)" << QList<int>{3, 16} << "LR_PureBal(>=100)";
        QTest::newRow("balance unequal counter") << "LR_Seeded(<>CO05)" << QList<int>{6, 10, 16} << "LR_Seeded(<>CO05)";
        QTest::newRow("misspelt balance") << "LR_Seeding(>=100)" << QList<int>{} << QString();
        QTest::newRow("bare counter") << "CO07" << QList<int>{10} << "CO07";
        QTest::newRow("table filled") << "ST1(1 , 2 , 4 )" << QList<int>{11} << "ST1(1 , 2 , 4 )";
        // Entry 11 accepts blanks before commas and before the closing bracket, but refuses one
        // right after the opening bracket.
        QTest::newRow("table filled, blank after bracket") << "ST1( 1,2)" << QList<int>{} << QString();
        QTest::newRow("table ten") << "ST10(1)" << QList<int>{} << QString();
        QTest::newRow("playtable with letter") << "PT1(A)" << QList<int>{12, 13} << "PT1(A)";
        QTest::newRow("playtable with code") << "PT2(EC01)" << QList<int>{12, 13} << "PT2(EC01)";
        // The GZ inside the bracket also matches entry 16 on its own, so three entries are listed.
        QTest::newRow("playtable with number") << "PT1(GZ)" << QList<int>{12, 13, 16} << "PT1(GZ)";
        QTest::newRow("bare playtable") << "PT9" << QList<int>{13} << "PT9";
        QTest::newRow("settings strict")
            << "STMAX(V(500),G(300),C(100),P)" << QList<int>{14, 15} << "STMAX(V(500),G(300),C(100),P)";
        QTest::newRow("settings strict with blanks")
            << "STMAX( V ( 500 ) , P )" << QList<int>{14, 15} << "STMAX( V ( 500 ) , P )";
        // Entry 14 refuses V(abc), which entry 15 still takes; the two strict rows above match
        // both.
        QTest::newRow("settings loose") << "STMAX(V(abc))" << QList<int>{15} << "STMAX(V(abc))";
        QTest::newRow("GZ") << "GZ" << QList<int>{16} << "GZ";
        QTest::newRow("VZ") << "VZ" << QList<int>{16, 17} << "VZ";
        QTest::newRow("V with blank") << "V 9" << QList<int>{18} << "V 9";
        QTest::newRow("hit count") << "RZ(10/>=3)" << QList<int>{19} << "RZ(10/>=3)";
        QTest::newRow("signal with flag") << "UZ(5/>=2/F)" << QList<int>{20} << "UZ(5/>=2/F)";
        QTest::newRow("signal") << "UZ(20/>=3)" << QList<int>{21} << "UZ(20/>=3)";
        QTest::newRow("signal series") << "UZ(12/H)" << QList<int>{22} << "UZ(12/H)";
        QTest::newRow("signal with wrong flag") << "UZ(5/>=2/X)" << QList<int>{} << QString();
        QTest::newRow("argument") << "AG (2)" << QList<int>{23} << "AG (2)";
        QTest::newRow("statistic bet") << "S-EC ( H/ 12 )" << QList<int>{24} << "S-EC ( H/ 12 )";
        QTest::newRow("statistic bet lower case") << "s-ec(l/2)" << QList<int>{24} << "s-ec(l/2)";
        QTest::newRow("statistic bet blank before slash") << "S-EC(H /2)" << QList<int>{} << QString();
    }
    void condition_patterns() { check_list(patterns->compiled_condition_patterns()); }

    // A keyword needs a boundary after it, so SZEC01 and IN glued to an umlaut fail. NOT IN and
    // MESSAGE ON allow zero, one or more blanks between their words. For NOT IN, both entry 8 and
    // the IN entry 9 match, while NOTIN matches only entry 8.
    void keyword_patterns_data()
    {
        add_columns();
        QTest::newRow("SZ") << "SZ EC01" << QList<int>{1} << "SZ";
        QTest::newRow("SZ glued") << "SZEC01" << QList<int>{} << QString();
        QTest::newRow("IF") << "if" << QList<int>{2} << "if";
        QTest::newRow("THEN before semicolon") << "THEN;" << QList<int>{3} << "THEN";
        QTest::newRow("RESULT") << "RESULT" << QList<int>{4} << "RESULT";
        QTest::newRow("AND") << "AND" << QList<int>{5} << "AND";
        QTest::newRow("MAX") << "MAX 40" << QList<int>{6} << "MAX";
        QTest::newRow("MIN") << "MIN 1" << QList<int>{7} << "MIN";
        QTest::newRow("NOT IN") << "NOT IN" << QList<int>{8, 9} << "NOT IN";
        QTest::newRow("NOTIN") << "NOTIN" << QList<int>{8} << "NOTIN";
        QTest::newRow("NOT  IN") << "NOT  IN" << QList<int>{8, 9} << "NOT  IN";
        QTest::newRow("IN") << "IN EC01" << QList<int>{9} << "IN";
        QTest::newRow("IN glued to an umlaut") << "IN\xc3\x84" << QList<int>{} << QString();
        QTest::newRow("STOP") << "STOP;" << QList<int>{10} << "STOP";
        QTest::newRow("RESTART") << "RESTART;" << QList<int>{11} << "RESTART";
        QTest::newRow("RESTART(F)") << "RESTART(F);" << QList<int>{11} << "RESTART(F)";
        QTest::newRow("RESTART ( n )") << "RESTART ( n );" << QList<int>{11} << "RESTART ( n )";
        // An argument that entry 11 does not accept is left out of its match, so only RESTART is
        // captured.
        QTest::newRow("RESTART(X)") << "RESTART(X);" << QList<int>{11} << "RESTART";
        QTest::newRow("MESSAGE ON") << "MESSAGE ON" << QList<int>{12} << "MESSAGE ON";
        QTest::newRow("MESSAGEON") << "messageon" << QList<int>{12} << "messageon";
        QTest::newRow("MESSAGE ONE") << "MESSAGE ONE" << QList<int>{} << QString();
        QTest::newRow("MESSAGE OFF") << "MESSAGE OFF;" << QList<int>{13} << "MESSAGE OFF";
        QTest::newRow("MESSAGE text")
            << "MESSAGE ('Serie 3' );" << QList<int>{14} << "MESSAGE ('Serie 3' )";
        // Entry 14 runs from the first MESSAGE to the last closing bracket on the line, taking in
        // the second statement too.
        QTest::newRow("MESSAGE up to the last bracket")
            << "MESSAGE('a'); MESSAGE('b');" << QList<int>{14} << "MESSAGE('a'); MESSAGE('b')";
    }
    void keyword_patterns() { check_list(patterns->compiled_keyword_patterns()); }

    // Entry 1 takes one to three digits in brackets, with optional blanks around them. Ranges and
    // signs are refused here; value entry 7 accepts a range such as AG( 1..3 ).
    void argument_patterns_data()
    {
        add_columns();
        QTest::newRow("AG(2)") << "AG(2)" << QList<int>{1} << "AG(2)";
        QTest::newRow("with blanks") << "AG ( 123 )" << QList<int>{1} << "AG ( 123 )";
        QTest::newRow("four digits") << "AG(1234)" << QList<int>{} << QString();
        QTest::newRow("range") << "AG(1..3)" << QList<int>{} << QString();
        QTest::newRow("negative") << "AG(-1)" << QList<int>{} << QString();
    }
    void argument_patterns() { check_list(patterns->compiled_argument_patterns()); }

    // Entry 1 stops at the code and leaves any bracketed argument out of the match; PT0 and a code
    // glued to a letter are refused.
    void playtable_patterns_data()
    {
        add_columns();
        QTest::newRow("PT1") << "PT1" << QList<int>{1} << "PT1";
        QTest::newRow("with argument") << "PT9(A)" << QList<int>{1} << "PT9";
        QTest::newRow("PT0") << "PT0" << QList<int>{} << QString();
        QTest::newRow("glued") << "XPT1" << QList<int>{} << QString();
    }
    void playtable_patterns() { check_list(patterns->compiled_playtable_patterns()); }

    // Entries 1 to 6 take one code each, and entry 7 takes the three 37 codes. A third digit or
    // the form-0 code CH60 is refused, and matching ignores case.
    void american_patterns_data()
    {
        add_columns();
        QTest::newRow("PL37") << "SZ PL37;" << QList<int>{1} << "PL37";
        QTest::newRow("pl37") << "sz pl37;" << QList<int>{1} << "pl37";
        QTest::newRow("CH61") << "CH61" << QList<int>{2} << "CH61";
        QTest::newRow("CH62") << "CH62" << QList<int>{3} << "CH62";
        QTest::newRow("CH63") << "CH63" << QList<int>{4} << "CH63";
        QTest::newRow("TP15") << "TP15" << QList<int>{5} << "TP15";
        QTest::newRow("TP16") << "TP16" << QList<int>{6} << "TP16";
        QTest::newRow("EN37") << "EN37" << QList<int>{7} << "EN37";
        QTest::newRow("ZN37") << "ZN37" << QList<int>{7} << "ZN37";
        QTest::newRow("DN37") << "DN37" << QList<int>{7} << "DN37";
        QTest::newRow("PL370") << "PL370" << QList<int>{} << QString();
        QTest::newRow("CH60") << "CH60" << QList<int>{} << QString();
    }
    void american_patterns() { check_list(patterns->compiled_american_patterns()); }

    // In "SZ KS,OR", entry 3 matches and the leftmost hit, KS, is captured; ORDER alone matches
    // nothing, so the entry needs a boundary after a code.
    void french_patterns_data()
    {
        add_columns();
        QTest::newRow("CH03") << "SZ CH03;" << QList<int>{1} << "CH03";
        QTest::newRow("TP02") << "TP02" << QList<int>{2} << "TP02";
        QTest::newRow("GS") << "GS" << QList<int>{3} << "GS";
        QTest::newRow("OR") << "SZ KS,OR" << QList<int>{3} << "KS";
        QTest::newRow("ORDER") << "ORDER" << QList<int>{} << QString();
        QTest::newRow("CH030") << "CH030" << QList<int>{} << QString();
    }
    void french_patterns() { check_list(patterns->compiled_french_patterns()); }

    // One entry per kind of value, numbered in the order of these rows.
    void value_patterns_data()
    {
        add_columns();
        QTest::newRow("GZ") << "GZ" << QList<int>{1} << "GZ";
        QTest::newRow("VZ") << "VZ" << QList<int>{2} << "VZ";
        QTest::newRow("V 3") << "V 3" << QList<int>{3} << "V 3";
        QTest::newRow("CO12") << "CO12" << QList<int>{4} << "CO12";
        QTest::newRow("ST2") << "ST2" << QList<int>{5} << "ST2";
        QTest::newRow("AG(3)") << "AG(3)" << QList<int>{6} << "AG(3)";
        QTest::newRow("AG( 1..3 )") << "AG( 1..3 )" << QList<int>{7} << "AG( 1..3 )";
    }
    void value_patterns() { check_list(patterns->compiled_value_patterns()); }
};

CORVANE_TEST_MAIN(tst_system_pattern)
#include "tst_system_pattern.moc"
