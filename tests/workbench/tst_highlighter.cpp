/*
 * Checks the syntax highlighter by attaching it to a QTextDocument with a plain-text layout,
 * setting text, and reading back the format ranges it laid on each block's layout. colouring_at
 * picks the colour and weight over one character, and all_formats dumps every range.
 * set_table_form switches the table form held in the setting singleton and rebuilds the
 * system_pattern tables that the highlighter's token rules come from. The tests cover token
 * colours, block comments carried from line to line through each block's userState, the order in
 * which named rules apply, empty matches, the rules built from the token tables, and detaching.
 */
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/test_main.h"
#include "systemgame/system_pattern.h"
#include "workbench/highlighter.h"

namespace {

// The colouring the highlighter laid over one character: the foreground
// (invalid when none is set) and the weight.
struct colouring
{
    // Stays an invalid QColor when no covering range sets a foreground brush, which is how the
    // tests express "not coloured".
    QColor colour;
    // Remains QFont::Normal when no range covers the column.
    int weight = QFont::Normal;
};

// Walks every range of the block's layout. The range test is half-open, so a range with start 3
// and length 5 covers columns 3 to 7. Where several ranges cover the column, the last one in the
// list decides: always for the weight, and for the colour only when it sets a brush.
colouring colouring_at(const QTextDocument &document, int line, int column)
{
    const QTextBlock block = document.findBlockByNumber(line);
    colouring found;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length) {
            // A range without a foreground brush keeps the colour of an earlier range instead of
            // clearing it.
            if (range.format.foreground().style() != Qt::NoBrush)
                found.colour = range.format.foreground().color();
            found.weight = range.format.fontWeight();
        }
    }
    return found;
}

// Every format range of the document, one text per block.
QStringList all_formats(const QTextDocument &document)
{
    QStringList blocks;
    // Each range becomes "start+length colour weight; ", so a red match over the first two
    // characters in normal weight reads "0+2 #ff0000 50; ". A block without ranges gives an empty
    // string, which keeps one entry per block.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text;
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            text += QStringLiteral("%1+%2 %3 %4; ")
                        .arg(range.start)
                        .arg(range.length)
                        .arg(range.format.foreground().color().name())
                        .arg(range.format.fontWeight());
        blocks << text;
    }
    return blocks;
}

// Returns early when the form is unchanged, so rows that stay on one form do not rebuild the
// tables. Otherwise the form is stored first and set_table_patterns is called after it. The tests
// create their highlighter only after this call.
void set_table_form(int form)
{
    if (Singleton<setting>::instance()->get_table_form() == form)
        return;
    Singleton<setting>::instance()->set_table_form(form);
    Singleton<system_pattern>::instance()->set_table_patterns();
}

// A highlighter on `document`, laid out as in the editor (a document without
// a layout tells nothing of its edits), that follows its edits at once: a
// new one leaves the document alone until the event loop has turned.
template <typename T>
T *attach(QTextDocument &document)
{
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    // The document is the highlighter's QObject parent, so it goes with the document and the tests
    // never delete it themselves.
    T *highlighter = new T(&document);
    QCoreApplication::processEvents();
    return highlighter;
}

// Sets only the foreground and leaves the weight at its default, which is why rules built with it
// show normal weight, as the "50" in the all_formats expectation shows.
QTextCharFormat foreground(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

} // namespace

class tst_highlighter : public QObject
{
    Q_OBJECT

private slots:
    // The table form lives in a singleton shared by every row and test. Resetting it to 0 after
    // each one keeps a form-1 row from leaving the American tables in place for the next.
    void cleanup() { set_table_form(0); }

    void colours_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("weight");

        // An invalid QColor, matching colouring's default for characters without a colour.
        const QColor none;
        const QColor keyword(Qt::blue);
        const QColor header(Qt::darkYellow);
        const QColor bet(Qt::darkMagenta);
        const QColor operand(Qt::black);
        const QColor comment(Qt::darkGreen);
        const int bold = QFont::Bold;
        const int normal = QFont::Normal;

        // This row and the next two check that keywords are coloured in upper, lower and mixed
        // letter case.
        QTest::newRow("IF") << 0 << "IF GZ IN PL17 THEN STOP;" << 0 << 0 << keyword << normal;
        QTest::newRow("if") << 0 << "if gz in pl17 then stop;" << 0 << 1 << keyword << normal;
        QTest::newRow("If") << 0 << "If Gz In Pl17 Then Stop;" << 0 << 0 << keyword << normal;
        QTest::newRow("THEN") << 0 << "IF GZ IN PL17 THEN STOP;" << 0 << 14 << keyword << normal;
        // Column 2 is the space after IF, so the gap between words gets no colour.
        QTest::newRow("between words") << 0 << "IF GZ IN PL17 THEN STOP;" << 0 << 2 << none << normal;
        // Column 2 of "st:" is the colon, so the header colour and bold cover the colon too.
        QTest::newRow("st:") << 0 << "st:" << 0 << 2 << header << bold;
        QTest::newRow("GW:") << 0 << "GW:" << 0 << 0 << header << bold;
        // Column 3 is the P of PL17. PL17 is a bet under form 0, while PL37 is one only under form
        // 1 and stays uncoloured under form 0, as the next two rows check.
        QTest::newRow("PL17 French") << 0 << "SZ PL17;" << 0 << 3 << bet << bold;
        QTest::newRow("PL37 American") << 1 << "SZ PL37;" << 0 << 6 << bet << bold;
        QTest::newRow("PL37 French") << 0 << "SZ PL37;" << 0 << 3 << none << normal;
        // Columns 3 and 7 are the first and last characters of EI1-1, so the operand colour and
        // bold span the whole operand, its hyphen included.
        QTest::newRow("EI1-1 start") << 0 << "SZ EI1-1;" << 0 << 3 << operand << bold;
        QTest::newRow("EI1-1 end") << 0 << "SZ EI1-1;" << 0 << 7 << operand << bold;
        // Column 10 is the closing bracket of CO05(>3), which is coloured with the operand.
        QTest::newRow("CO05 condition") << 0 << "IF CO05(>3) THEN STOP;" << 0 << 10 << operand << bold;
        QTest::newRow("SZ before a line comment") << 0 << "SZ PL17; // IF GZ" << 0 << 0 << keyword << normal;
        QTest::newRow("line comment start") << 0 << "SZ PL17; // IF GZ" << 0 << 9 << comment << normal;
        QTest::newRow("keyword in a line comment") << 0 << "SZ PL17; // IF GZ" << 0 << 12 << comment << normal;
        QTest::newRow("operand in a line comment") << 0 << "SZ; // EI1(5)" << 0 << 7 << comment << normal;
        // In "SZ \"a\" IF \"b\" SZ" the quotes sit at columns 3, 5, 10 and 12. The IF at column 7,
        // between the two quotations, is coloured as a comment too, so the quotation colour
        // reaches from the first quote to the last; only the SZ at column 14 is a keyword again.
        QTest::newRow("first quote") << 0 << "SZ \"a\" IF \"b\" SZ" << 0 << 3 << comment << normal;
        QTest::newRow("between two quotations") << 0 << "SZ \"a\" IF \"b\" SZ" << 0 << 7 << comment << normal;
        QTest::newRow("last quote") << 0 << "SZ \"a\" IF \"b\" SZ" << 0 << 12 << comment << normal;
        QTest::newRow("after the last quote") << 0 << "SZ \"a\" IF \"b\" SZ" << 0 << 14 << keyword << normal;

        // A block comment from line 2 to line 5 (blocks 1 to 4).
        const QString block = QStringLiteral("SZ PL17;\n/* IF\nSZ PL17;\nTHEN EI1(5)\nSTOP */ IF\nSZ;");
        QTest::newRow("before a block comment") << 0 << block << 0 << 0 << keyword << normal;
        QTest::newRow("block comment opens") << 0 << block << 1 << 3 << comment << normal;
        QTest::newRow("block comment, bet") << 0 << block << 2 << 3 << comment << normal;
        QTest::newRow("block comment, operand") << 0 << block << 3 << 5 << comment << normal;
        QTest::newRow("block comment closes") << 0 << block << 4 << 6 << comment << normal;
        QTest::newRow("after the close") << 0 << block << 4 << 8 << keyword << normal;
        QTest::newRow("line after the comment") << 0 << block << 5 << 0 << keyword << normal;
        QTest::newRow("/*/ is a whole comment") << 0 << "/*/\nSZ;" << 0 << 2 << comment << normal;
        QTest::newRow("line after /*/") << 0 << "/*/\nSZ;" << 1 << 0 << keyword << normal;
        QTest::newRow("// in a block comment") << 0 << "/* a // b\nIF */ SZ" << 1 << 0 << comment << normal;
        QTest::newRow("after a block comment with //") << 0 << "/* a // b\nIF */ SZ" << 1 << 6 << keyword << normal;
        // The engine's reader would keep this comment open; the highlighter closes it.
        QTest::newRow("*/ behind // closes") << 0 << "/* a // b */ SZ\nIF" << 1 << 0 << keyword << normal;
        // With two comments on one line, the IF at column 8 between them is a keyword and the b at
        // column 14, inside the second, is comment.
        QTest::newRow("two block comments on a line") << 0 << "/* a */ IF /* b */ SZ" << 0 << 8 << keyword << normal;
        QTest::newRow("second block comment") << 0 << "/* a */ IF /* b */ SZ" << 0 << 14 << comment << normal;
    }

    void colours()
    {
        QFETCH(int, table_form);
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QColor, colour);
        QFETCH(int, weight);

        // The form is set before the highlighter is created, and the text is set after it is
        // attached, so the highlighter sees the text as an edit and colours it at once.
        set_table_form(table_form);
        QTextDocument document;
        attach<CppHighlighter>(document);
        document.setPlainText(text);

        const colouring found = colouring_at(document, line, column);
        QCOMPARE(found.colour, colour);
        QCOMPARE(found.weight, weight);
    }

    void removing_the_end_of_a_block_comment_recolours_later_lines()
    {
        QTextDocument document;
        attach<CppHighlighter>(document);
        document.setPlainText(QStringLiteral("/* c\nIF\n*/ SZ\nIF\nTHEN\nx */\nIF"));
        QCOMPARE(colouring_at(document, 3, 0).colour, QColor(Qt::blue));

        QTextCursor cursor(document.findBlockByNumber(2));
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
        cursor.removeSelectedText();
        for (int line = 0; line <= 5; ++line)
            QCOMPARE(colouring_at(document, line, 0).colour, QColor(Qt::darkGreen));
        QCOMPARE(colouring_at(document, 6, 0).colour, QColor(Qt::blue));
        QCOMPARE(document.findBlockByNumber(4).userState(), 1);
        QCOMPARE(document.findBlockByNumber(5).userState(), 0);

        cursor.insertText(QStringLiteral("*/"));
        QCOMPARE(colouring_at(document, 3, 0).colour, QColor(Qt::blue));
        QCOMPARE(colouring_at(document, 4, 0).colour, QColor(Qt::blue));
    }

    void rules_apply_in_the_order_of_their_names_data()
    {
        // Each step calls set_rule once. names is the expected key order of rules(), and colour is
        // the colour at column 2, the b of "xabc".
        QTest::addColumn<QVector<QStringList>>("steps");   // name, pattern, colour
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QColor>("colour");                // of "abc"

        // As text, "00_KeyWord_10" sorts before "00_KeyWord_2", so the _2 rule is listed last and
        // applied last, and its red wins over the green.
        QTest::newRow("later name as text wins")
            << QVector<QStringList>{{"00_KeyWord_2", "abc", "red"}, {"00_KeyWord_10", "abc", "green"}}
            << QStringList{"00_KeyWord_10", "00_KeyWord_2"} << QColor("red");
        QTest::newRow("later name wins, set in either order")
            << QVector<QStringList>{{"00_KeyWord_10", "abc", "green"}, {"00_KeyWord_2", "abc", "red"}}
            << QStringList{"00_KeyWord_10", "00_KeyWord_2"} << QColor("red");
        // Setting a name again replaces its rule: the new pattern "b" still covers column 2 and
        // colours it green.
        QTest::newRow("set again replaces")
            << QVector<QStringList>{{"r", "abc", "red"}, {"r", "b", "green"}} << QStringList{"r"} << QColor("green");
        // An empty pattern removes the rule of that name, so only r's red is left.
        QTest::newRow("empty pattern removes")
            << QVector<QStringList>{{"r", "abc", "red"}, {"s", "abc", "blue"}, {"s", "", "green"}}
            << QStringList{"r"} << QColor("red");
        QTest::newRow("removing a missing rule") << QVector<QStringList>{{"r", "", "red"}} << QStringList() << QColor();
        // A pattern that is not a valid expression adds nothing. In the next row, it also removes
        // the rule already held under its name.
        QTest::newRow("invalid pattern adds nothing")
            << QVector<QStringList>{{"r", "abc", "red"}, {"s", "a(", "green"}} << QStringList{"r"} << QColor("red");
        QTest::newRow("invalid pattern takes the place of its name")
            << QVector<QStringList>{{"r", "abc", "red"}, {"r", "[b", "green"}} << QStringList() << QColor();
        QTest::newRow("any letter case") << QVector<QStringList>{{"r", "ABC", "red"}} << QStringList{"r"}
                                         << QColor("red");
    }

    void rules_apply_in_the_order_of_their_names()
    {
        QFETCH(QVector<QStringList>, steps);
        QFETCH(QStringList, names);
        QFETCH(QColor, colour);

        QTextDocument document(QStringLiteral("xabc"));
        Highlighter *highlighter = attach<Highlighter>(document);
        // For an invalid pattern the highlighter writes a debug message starting with Warning and
        // the rule's name in quotes. ignoreMessage hides that message and fails the test if it
        // does not arrive.
        for (const QStringList &step : steps) {
            if (!QRegularExpression(step.at(1)).isValid())
                QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Warning \"%1\" ").arg(step.at(0))));
            highlighter->set_rule(step.at(0), step.at(1), foreground(QColor(step.at(2))));
        }
        QCOMPARE(highlighter->rules().keys(), names);
        QCOMPARE(colouring_at(document, 0, 2).colour, colour);
    }

    void a_rule_matching_the_empty_text_formats_only_its_real_matches()
    {
        // "a*" matches the empty text at every position of "bbb"; searching
        // on from the end of an empty match would never leave the line.
        QTextDocument document(QStringLiteral("bbb\naab"));
        Highlighter *highlighter = attach<Highlighter>(document);
        highlighter->set_rule(QStringLiteral("r"), QStringLiteral("a*"), foreground(Qt::red));
        // Block "bbb" gets no range at all, and "aab" gets only its real match, the first two
        // characters.
        QCOMPARE(all_formats(document), (QStringList{QString(), QStringLiteral("0+2 #ff0000 50; ")}));
    }

    // For each form there is one rule per pattern of the section, jeton, condition and keyword
    // lists, in that order, named "00_KeyWord_" plus its index. The line comment and quotation
    // rules are added to these; block comments are not among the rules.
    void language_rules_are_the_token_tables()
    {
        system_pattern *patterns = Singleton<system_pattern>::instance();
        for (int form : {0, 1}) {
            set_table_form(form);
            QTextDocument document;
            // Created without attach: the rules exist from construction, with no layout or event
            // loop needed.
            const CppHighlighter highlighter(&document);
            const QStringList sources = patterns->section_patterns + patterns->jeton_patterns
                                        + patterns->condition_patterns + patterns->keyword_patterns;
            QCOMPARE(highlighter.rules().size(), sources.size() + 2);
            for (int k = 0; k < sources.size(); ++k) {
                const QString name = QStringLiteral("00_KeyWord_%1").arg(k);
                QVERIFY2(highlighter.rules().contains(name), qPrintable(name));
                QCOMPARE(highlighter.rules().value(name).expression.pattern(), sources.at(k));
            }
            QVERIFY(highlighter.rules().contains(QStringLiteral("02_SingleLineComment")));
            QVERIFY(highlighter.rules().contains(QStringLiteral("03_Quotation")));
            for (auto it = highlighter.rules().cbegin(); it != highlighter.rules().cend(); ++it) {
                const QRegularExpression &expression = it.value().expression;
                QVERIFY2(expression.isValid(), qPrintable(it.key()));
                // No rule may match the empty text, and every rule must ignore letter case and use
                // Unicode properties.
                QVERIFY2(!expression.match(QString()).hasMatch(), qPrintable(it.key()));
                QVERIFY(expression.patternOptions() & QRegularExpression::CaseInsensitiveOption);
                QVERIFY(expression.patternOptions() & QRegularExpression::UseUnicodePropertiesOption);
            }
        }
    }

    void detaching_removes_the_colours_and_attaching_brings_them_back()
    {
        QTextDocument document;
        CppHighlighter *highlighter = attach<CppHighlighter>(document);
        document.setPlainText(QStringLiteral("ST:\nSZ PL17; // IF\n/* IF\nSTOP */ SZ EI1(5);\n\"a\" THEN"));
        const QStringList coloured = all_formats(document);
        QVERIFY(!coloured.at(2).isEmpty());
        QCOMPARE(document.findBlockByNumber(2).userState(), 1);

        highlighter->setDocument(nullptr);
        // Detaching clears every range, leaving five blocks that each give an empty string.
        QCOMPARE(all_formats(document), QStringList(QVector<QString>(5).toList()));

        highlighter->setDocument(&document);
        QCoreApplication::processEvents();   // the highlighter colours the attached document on the next turn
        QCOMPARE(all_formats(document), coloured);
    }
};

CORVANE_TEST_MAIN(tst_highlighter)
#include "tst_highlighter.moc"
