/*
 * Checks that system_pattern's token lists keep their QRegExp-era behaviour under
 * QRegularExpression. all_lists() pairs each of this file's verbatim lists with the singleton's
 * sources, searching table and anchored table. To get the American bet codes it switches the
 * shared setting's table form, rebuilds, and switches back to form 0. Tests compare sources,
 * compare both engines over a fixture corpus and a generated corpus, and check the start-word
 * prefilter used to skip entries. cleanupTestCase leaves the singleton built for form 0.
 */
#include <QDir>
#include <QRandomGenerator>
#include <QRegExp>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/test_main.h"
#include "systemgame/system_pattern.h"

// The token tables were first written for the toolkit's old expression class
// (QRegExp) and are now compiled with QRegularExpression. This test keeps the
// old sources verbatim, builds each with the old class as well and runs both
// over one corpus (statements of the script fixtures, token examples and
// strings generated from the language's alphabet): for every entry, whether
// a match begins at position 0, its length and the text left after erasing
// every match must agree. The one wanted difference is the operator class of
// the stake-unit step, which now admits the minus.
namespace {

struct verbatim_list
{
    const char *name;
    QStringList sources;
};

// Entry positions matter: american_jetons() overwrites entries 0, 2, 4 and 10 by index, and the
// last entry is the bare two-letter prefixes.
const QStringList french_jetons = {
    R"re(\b(PL[0-3][0-6]|PL[0-2][0-9])\b)re",
    R"re(\b(CA[0-2][1-3]|CA[0-1][1-9]|CA[1-2][0])\b)re",
    R"re(\b(TP[0][1-9]|TP[1][0-4])\b)re",
    R"re(\b(TS[0][1-9]|TS[1][0-1])\b)re",
    R"re(\b(CH[0-5][1-9]|CH[1-6][0])\b)re",
    R"re(\bKL[0][1-3]\b)re",
    R"re(\bDZ[0][1-3]\b)re",
    R"re(\bEC[0][1-6]\b)re",
    R"re(\b(GS|KS|OR|ZS)\b)re",
    R"re(\bFI[0][0-9]\b)re",
    R"re(\b(EN|ZN|DN)([0-3][0-6]|[0-2][0-9])\b)re",
    R"re(\b(PL|CA|TP|TS|CH|KL|DZ|EC|EN|ZN|DN|FI)\b)re",
};

// Widens four French entries. PL[0-3][0-7] adds PL07, PL17, PL27 and PL37, but the first three are
// already in PL[0-2][0-9], so only PL37 is new. TP gains 15 and 16, CH gains 61 to 63, and
// EN/ZN/DN gain 37.
QStringList american_jetons()
{
    QStringList list = french_jetons;
    list[0] = QStringLiteral(R"re(\b(PL[0-3][0-7]|PL[0-2][0-9])\b)re");
    list[2] = QStringLiteral(R"re(\b(TP[0][1-9]|TP[1][0-6])\b)re");
    list[4] = QStringLiteral(R"re(\b(CH[0-5][1-9]|CH[1-6][0]|CH[6][1-3])\b)re");
    list[10] = QStringLiteral(R"re(\b(EN|ZN|DN)([0-3][0-7]|[0-2][0-9])\b)re");
    return list;
}

// Order matters because the matcher takes the first entry that matches: bracketed CO forms precede
// the plain \bCO[0-9]{2}. Entry 1 is kept with its "+-*" range as the old class read it.
const QStringList conditions = {
    R"re(\bEI[0-9][ ]*[(][ ]*\d{1,6}[ ]*[)])re",
    R"re(\bEI[0-9][ ]*[+-*/]{1,1}[ ]*\d{1,6})re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*\d{1,6}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*CO[0-9]{2}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<][>][ ]*\d{1,6}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<][>][ ]*CO[0-9]{2}[ ]*[)])re",
    R"re(\bCO[0-9]{2}[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*(LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[)])re",
    R"re(\bEI[0-9][ ]*[(][ ]*ST[1-9][ ]*[(][ ]*[+-]{0,1}[ ]*\d{1,2}[ ]*[)][)])re",
    R"re(\bEI[0-9][ ]*[(][ ]*ST[1-9][ ]*[(][ ]*CO[0-9]{2}[ ]*[)][)])re",
    R"re(\bCO[0-9]{2})re",
    R"re(\bST[1-9][ ]*[(]\d{1,6}([ ]*,[ ]*\d{1,6})*[ ]*[)])re",
    R"re(\bPT[1-9][ ]*[(][ ]*([CAD]|\d{1,6}|[A-Z][A-Z]\d{2}|[A-Z][A-Z])[ ]*[)])re",
    R"re(\bPT[1-9])re",
    R"re(\bSTMAX[ ]*[(][ ]*([ASHELPRN]|[VGCI][ ]*[(][ ]*\d{1,6}[ ]*[)])([ ]*,[ ]*([ASHELPRN]|[VGCI][ ]*[(][ ]*\d{1,6}[ ]*[)][ ]*))*[ ]*[)])re",
    R"re(\bSTMAX[ ]*[(][A-Za-z0-9(), ]*[)])re",
    R"re(\b(GZ|VZ|LR\_PureBal|LR\_NettoBal|LR\_Seeded))re",
    R"re(\bVZ)re",
    R"re(\bV[ ]*[0-9])re",
    R"re(\bRZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[/][FA][)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[HN]{0,1}[ ]*[)])re",
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re",
    R"re(\bS\-(PL|CA|TP|TS|CH|KL|DZ|EC|EN|ZN|DN|FI)[ ]*[(][ ]*[HL][/][ ]*\d{1,2}[ ]*[)])re",
};
// Index into conditions, and also into the singleton's condition sources and tables, which run
// parallel to it.
constexpr int unit_step_entry = 1;   // the stake-unit step EIk<op>n

// NOT[ ]*IN precedes IN and the MESSAGE ON/OFF entries precede MESSAGE(...), so the longer reading
// wins under first-match order.
const QStringList keywords = {
    R"re(\bSZ\b)re", R"re(\bIF\b)re", R"re(\bTHEN\b)re", R"re(\bRESULT\b)re", R"re(\bAND\b)re",
    R"re(\bMAX\b)re", R"re(\bMIN\b)re", R"re(\bNOT[ ]*IN\b)re", R"re(\bIN\b)re", R"re(\bSTOP\b)re",
    R"re(\bRESTART[ ]*([(][ ]*[N,F][ ]*[)])?)re", R"re(\bMESSAGE[ ]*ON\b)re", R"re(\bMESSAGE[ ]*OFF\b)re",
    R"re(\bMESSAGE[ ]*[(][ ]*.*[)])re",
};

const QStringList sections = {R"re(\bST:)re", R"re(\bGW:)re", R"re(\bVE:)re", R"re(\bAL:)re"};
const QStringList arguments = {R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re"};
const QStringList playtables = {R"re(\bPT[1-9])re"};
const QStringList american_only = {
    R"re(\bPL37\b)re", R"re(\bCH61\b)re", R"re(\bCH62\b)re", R"re(\bCH63\b)re",
    R"re(\bTP15\b)re", R"re(\bTP16\b)re", R"re(\b(EN37|ZN37|DN37)\b)re",
};
const QStringList french_only = {R"re(\bCH03\b)re", R"re(\bTP02\b)re", R"re(\b(GS|KS|OR|ZS)\b)re"};
const QStringList values = {
    R"re(\bGZ)re", R"re(\bVZ)re", R"re(\bV[ ]*[0-9])re", R"re(\bCO[0-9]{2})re", R"re(\bST[1-9])re",
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re", R"re(\bAG[ ]*[(][ ]*\d{1,3}[.]{2}\d{1,3}[ ]*[)])re",
};

// What the language is written with, as pieces to glue together.
const QStringList alphabet = {
    "SZ", "IF", "THEN", "RESULT", "AND", "MAX", "MIN", "NOT", "IN", "STOP", "RESTART", "MESSAGE", "ON", "OFF",
    "STMAX", "LR_PureBal", "LR_NettoBal", "LR_Seeded", "LR_", "GZ", "VZ", "V", "EI", "CO", "ST", "PT", "RZ",
    "UZ", "AG", "S-", "PL", "CH", "TP", "TS", "CA", "KL", "DZ", "EC", "EN", "ZN", "DN", "FI", "GS", "KS", "OR",
    "ZS", "OP", "ST:", "GW:", "VE:", "AL:", "sz", "in", "ec", "st:", "Message", "nOt", "0", "1", "2", "3",
    "5", "6", "7", "9", "00", "37", "61", "123456", "1234567", " ", " ", "  ", "(", ")", "(", ")", "<", ">",
    "=", "+", "-", "*", "/", ",", ";", ":", "'", "\"", ".", "..", "_", "|", "A", "F", "H", "N", "L", "X",
    "P", "C", "G", "I", "R", "E", "D", "a", "x", "\xc3\xa4", "\xc3\x96", "\xc3\xbc", "\xc3\x9f",
    "\xd9\xa3", "\xe0\xa5\xa9", "\xc2\xb2", "\xc2\xbd", "\t", "\xc2\xa0",
};

// Builds the corpus from every .syf and .txt fixture and stops the run if one cannot be read. Each
// trimmed non-empty line is added, then every suffix starting after a blank, a comma or an opening
// bracket. "SZ EC01;" yields "SZ EC01;" and "EC01;".
QStringList fixture_statements()
{
    QStringList corpus;
    const QDir folder(corvane_test::fixture(QStringLiteral("systemgame")));
    const QStringList names = folder.entryList({QStringLiteral("*.syf"), QStringLiteral("*.txt")}, QDir::Files);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString text = line.trimmed();
            if (text.isEmpty())
                continue;
            corpus << text;
            // The compiler matches at the start of what is still unread:
            // every piece after a blank, a comma or a bracket is such a start.
            for (int i = 1; i < text.size(); ++i) {
                const QChar before = text.at(i - 1);
                if (before == QLatin1Char(' ') || before == QLatin1Char(',') || before == QLatin1Char('('))
                    corpus << text.mid(i);
            }
        }
    }
    // Fixtures share many statements; each text needs checking once.
    corpus.removeDuplicates();
    return corpus;
}

// A fixed seed makes the corpus the same on every run. bounded(8) gives 0 to 7, so each text joins
// 1 to 8 pieces drawn uniformly, with repeats.
QStringList generated_texts(int count)
{
    QRandomGenerator random(20240917);
    QStringList corpus;
    for (int i = 0; i < count; ++i) {
        QString text;
        const int pieces = 1 + random.bounded(8);
        for (int p = 0; p < pieces; ++p)
            text += alphabet.at(random.bounded(alphabet.size()));
        corpus << text;
    }
    return corpus;
}

// One engine's verdict on one text; two verdicts agree only if both the start length and the
// erased text match.
struct outcome
{
    int length = -1;   // of the match at position 0; -1 none
    QString erased;

    bool operator==(const outcome &other) const { return length == other.length && erased == other.erased; }
};

// indexIn() returns the leftmost match. Only a match found at 0 sets length, so a later match
// leaves -1, mirroring the anchored form.
outcome old_engine(const QRegExp &pattern, const QString &text)
{
    outcome result;
    if (pattern.indexIn(text) == 0)
        result.length = pattern.matchedLength();
    result.erased = text;
    // remove() deletes every non-overlapping match, so the erased text shows the entry's matches
    // across the whole string.
    result.erased.remove(pattern);
    return result;
}

// The token at the start comes from the anchored form, the erasure from the
// searching form.
outcome new_engine(const QRegularExpression &anchored, const QRegularExpression &search, const QString &text)
{
    outcome result;
    // The anchored form only matches at position 0, so hasMatch() plays the part of indexIn() == 0
    // in old_engine().
    const QRegularExpressionMatch match = anchored.match(text);
    if (match.hasMatch())
        result.length = match.capturedLength();
    result.erased = text;
    result.erased.remove(search);
    return result;
}

QString describe(const outcome &o)
{
    // Used only to print both verdicts when they differ.
    return QStringLiteral("length %1, erased \"%2\"").arg(o.length).arg(o.erased);
}

} // namespace

class tst_pattern_equivalence : public QObject
{
    Q_OBJECT

private:
    // Shared singleton set in initTestCase(). all_lists() rebuilds its tables, so every test sees
    // whichever form was built last.
    system_pattern *patterns = nullptr;

    // verbatim is this file's copy and sources is the singleton's. compiled searches and anchored
    // matches only at 0, and all four run parallel by index.
    struct list_pair
    {
        const char *name;
        QStringList verbatim;
        QStringList sources;
        system_pattern::compiled_list compiled;
        system_pattern::compiled_list anchored;
    };

    // Every list once, the bet codes for both table forms.
    QList<list_pair> all_lists()
    {
        // The American entry is built first and held by value in a list_pair, so it survives the
        // rebuild for form 0. The other entries and any later test then see the French form.
        Singleton<setting>::instance()->set_table_form(1);
        patterns->set_table_patterns();
        const list_pair american{"bet code (American)", american_jetons(), patterns->jeton_patterns,
                                 patterns->compiled_jeton_patterns(), patterns->anchored_jeton_patterns()};
        Singleton<setting>::instance()->set_table_form(0);
        patterns->set_table_patterns();
        return {
            {"section", sections, patterns->section_patterns, patterns->compiled_section_patterns(),
             patterns->anchored_section_patterns()},
            {"bet code (French)", french_jetons, patterns->jeton_patterns, patterns->compiled_jeton_patterns(),
             patterns->anchored_jeton_patterns()},
            american,
            {"condition", conditions, patterns->condition_patterns, patterns->compiled_condition_patterns(),
             patterns->anchored_condition_patterns()},
            {"keyword", keywords, patterns->keyword_patterns, patterns->compiled_keyword_patterns(),
             patterns->anchored_keyword_patterns()},
            {"argument", arguments, patterns->argument_patterns, patterns->compiled_argument_patterns(),
             patterns->anchored_argument_patterns()},
            {"playtable", playtables, patterns->playtable_patterns, patterns->compiled_playtable_patterns(),
             patterns->anchored_playtable_patterns()},
            {"American-only", american_only, patterns->american_patterns, patterns->compiled_american_patterns(),
             patterns->anchored_american_patterns()},
            {"French-only", french_only, patterns->french_patterns, patterns->compiled_french_patterns(),
             patterns->anchored_french_patterns()},
            {"value word", values, patterns->value_patterns, patterns->compiled_value_patterns(),
             patterns->anchored_value_patterns()},
        };
    }

    // The condition list is recognised by its verbatim sources, since only it holds the unit step.
    static bool is_condition_list(const list_pair &list) { return list.verbatim == conditions; }

private slots:
    void initTestCase() { patterns = Singleton<system_pattern>::instance(); }
    void cleanupTestCase()
    {
        // Restores form 0 so the singleton leaves this test in the French form.
        Singleton<setting>::instance()->set_table_form(0);
        patterns->set_table_patterns();
    }

    void sources_are_copied_unchanged_but_the_unit_step()
    {
        for (const list_pair &list : all_lists()) {
            QCOMPARE(list.sources.size(), list.verbatim.size());
            for (int i = 0; i < list.sources.size(); ++i) {
                if (is_condition_list(list) && i == unit_step_entry)
                    QCOMPARE(list.sources.at(i), QStringLiteral(R"re(\bEI[0-9][ ]*[-+*/]{1,1}[ ]*\d{1,6})re"));
                else
                    QCOMPARE(list.sources.at(i), list.verbatim.at(i));
            }
        }
    }

    // The old class swapped the reversed range "+-*" and so admitted "+",
    // "*" and "/" but refused "-"; the new class admits all four.
    void unit_step_now_admits_the_minus_data()
    {
        // old_matches is whether the old class accepted the whole text; the new anchored entry
        // must accept all five rows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("old_matches");
        QTest::newRow("plus") << "EI1+1" << true;
        QTest::newRow("times") << "EI1*2" << true;
        QTest::newRow("divided") << "EI1/2" << true;
        QTest::newRow("minus") << "EI1-1" << false;
        QTest::newRow("minus with blanks") << "EI3 - 10" << false;
    }

    void unit_step_now_admits_the_minus()
    {
        QFETCH(QString, text);
        QFETCH(bool, old_matches);
        const QRegExp old_class(conditions.at(unit_step_entry), Qt::CaseInsensitive, QRegExp::RegExp);
        QVERIFY(old_class.isValid());
        QCOMPARE(QRegExp(old_class).exactMatch(text), old_matches);
        // The anchored entry must consume the whole text: for "EI3 - 10" the captured length is 8.
        QCOMPARE(patterns->anchored_condition_patterns().at(unit_step_entry).match(text).capturedLength(), text.size());
    }

    // One row per list and corpus, so that each row stays short enough for
    // the per-function watchdog on a busy machine.
    void both_engines_agree_data()
    {
        // Each list gets two rows. holds_minus_steps is true only for the condition list on
        // fixture statements, where minus steps are expected to occur.
        QTest::addColumn<int>("list_index");
        QTest::addColumn<QStringList>("corpus");
        QTest::addColumn<bool>("holds_minus_steps");
        const QStringList statements = fixture_statements();
        const QStringList generated = generated_texts(2000);
        const QList<list_pair> lists = all_lists();
        for (int l = 0; l < lists.size(); ++l) {
            const bool conditions_list = is_condition_list(lists.at(l));
            QTest::addRow("%s / fixture statements", lists.at(l).name) << l << statements << conditions_list;
            QTest::addRow("%s / generated", lists.at(l).name) << l << generated << false;
        }
    }

    void both_engines_agree()
    {
        QFETCH(int, list_index);
        QFETCH(QStringList, corpus);
        QFETCH(bool, holds_minus_steps);
        // Guards against an empty or tiny corpus, for instance when the fixture folder yields
        // nothing, which would let the test pass vacuously.
        QVERIFY(corpus.size() > 100);
        int unit_step_differences = 0;
        // Rebuilt per row, because a data row can only carry the index and the tables live in the
        // singleton.
        const QList<list_pair> lists = all_lists();
        const list_pair &list = lists.at(list_index);
        for (int i = 0; i < list.verbatim.size(); ++i) {
            const QRegExp old_pattern(list.verbatim.at(i), Qt::CaseInsensitive, QRegExp::RegExp);
            const QRegularExpression &new_pattern = list.compiled.at(i);
            const QRegularExpression &new_anchored = list.anchored.at(i);
            QVERIFY(old_pattern.isValid());
            const bool unit_step = is_condition_list(list) && i == unit_step_entry;
            for (const QString &text : corpus) {
                const outcome before = old_engine(old_pattern, text);
                const outcome after = new_engine(new_anchored, new_pattern, text);
                if (before == after)
                    continue;
                // A difference is tolerated only for the unit step on a text holding '-', and only
                // if replacing every '-' with '#' restores agreement. "EI1-1" gives old -1 and new
                // 5; "EI1#1" gives -1 for both, so it counts.
                if (unit_step && text.contains(QLatin1Char('-'))) {
                    // Without a minus operator both must agree again.
                    QString no_minus = text;
                    no_minus.replace(QLatin1Char('-'), QLatin1Char('#'));
                    if (old_engine(old_pattern, no_minus) == new_engine(new_anchored, new_pattern, no_minus)) {
                        ++unit_step_differences;
                        continue;
                    }
                }
                // Reports the entry 1-based, with its source, the text and both verdicts.
                QFAIL(qPrintable(QStringLiteral("%1 list, entry %2 (%3) on \"%4\": old %5, new %6")
                                     .arg(QLatin1String(list.name)).arg(i + 1)
                                     .arg(list.verbatim.at(i), text, describe(before), describe(after))));
            }
        }
        // On the fixture corpus the condition list must show at least one tolerated minus
        // difference, proving the fixtures exercise the new operator.
        if (holds_minus_steps)
            QVERIFY(unit_step_differences > 0);
    }

    // The checker skips an entry on an ASCII text that holds none of the
    // entry's words: no such text may match it. Upper and lower case, blanks
    // and brackets around the words and non-ASCII texts are in the corpus.
    void an_entry_matches_only_texts_holding_its_words_data() { both_engines_agree_data(); }

    void an_entry_matches_only_texts_holding_its_words()
    {
        QFETCH(int, list_index);
        QFETCH(QStringList, corpus);
        const QList<list_pair> lists = all_lists();
        const list_pair &list = lists.at(list_index);
        int skipped = 0;
        for (int i = 0; i < list.sources.size(); ++i) {
            // Words that any match of this entry must begin with; an empty list means the
            // prefilter cannot exclude texts for this entry.
            const QStringList words = system_pattern::start_words(list.sources.at(i));
            for (const QString &text : corpus) {
                // ascii is true only if every character is below 0x80, because the checker's
                // skipping applies only to such texts.
                bool ascii = true;
                for (const QChar c : text)
                    ascii = ascii && c.unicode() < 0x80;
                // Texts the prefilter lets through are not checked here; engine agreement covers
                // them.
                if (system_pattern::may_match(text, ascii, words))
                    continue;
                ++skipped;
                // A skipped text must not match anywhere, so the searching table is used rather
                // than the anchored one.
                QVERIFY2(!list.compiled.at(i).match(text).hasMatch(), qPrintable(QStringLiteral("%1 list, entry %2 (%3, words %4) matches \"%5\"")
                                                  .arg(QLatin1String(list.name)).arg(i + 1)
                                                  .arg(list.sources.at(i), words.join(QLatin1Char(' ')), text)));
            }
        }
        // Each row must reject at least one text, or the prefilter went untested for that list and
        // corpus.
        QVERIFY(skipped > 0);
    }

    // What the words are made of: the literal after the boundary, each
    // alternative's, and none where a match may begin otherwise.
    void start_words_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("words");
        // The literal after \b runs until a character class, group or quantifier ends it.
        QTest::newRow("header") << R"re(\bST:)re" << QStringList{"ST:"};
        QTest::newRow("class ends it") << R"re(\bKL[0][1-3]\b)re" << QStringList{"KL"};
        QTest::newRow("escaped punctuation") << R"re(\bS\-(PL|CA)[ ]*)re" << QStringList{"S-"};
        QTest::newRow("alternatives") << R"re(\b(CO[0-9]{2}|LR\_PureBal)[ ]*[(])re" << QStringList{"CO", "LR_PureBal"};
        QTest::newRow("group, then more") << R"re(\b(EN|ZN)([0-3][0-6])\b)re" << QStringList{"EN", "ZN"};
        // The quantified S is dropped, so the word stops at RESTART.
        QTest::newRow("quantified letter") << R"re(\bRESTARTS?)re" << QStringList{"RESTART"};
        // A quantifier on the first letter means a match may start without it, so no word is
        // given.
        QTest::newRow("quantified at once") << R"re(\bX*Y)re" << QStringList();
        QTest::newRow("optional group") << R"re(\b(AB|CD)?EF)re" << QStringList();
        // One alternative without a literal leaves the whole entry without words.
        QTest::newRow("alternative without a word") << R"re(\b(AB|[0-9])C)re" << QStringList();
        // A top-level alternation lets CD match without the leading \b part, so no word is given.
        QTest::newRow("alternative at the top") << R"re(\bAB|CD)re" << QStringList();
        QTest::newRow("no boundary") << R"re(AB)re" << QStringList();
        QTest::newRow("class first") << R"re(\b[A-Z]B)re" << QStringList();
        QTest::newRow("escaped letter") << R"re(\b\dAB)re" << QStringList();
        // A group carrying inline options is not read as plain alternatives, so no word is given.
        QTest::newRow("group of options") << R"re(\b(?i:AB|CD)E)re" << QStringList();
    }

    void start_words()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, words);
        // start_words() is static and takes only the source, so it is tested without building any
        // table.
        QCOMPARE(system_pattern::start_words(source), words);
    }
};

CORVANE_TEST_MAIN(tst_pattern_equivalence)
#include "tst_pattern_equivalence.moc"
