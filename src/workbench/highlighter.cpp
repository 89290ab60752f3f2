#include "workbench/highlighter.h"

#include <QDebug>

#include "app/singleton.h"
#include "systemgame/system_pattern.h"

Highlighter::Highlighter(QTextDocument *parent)
    : QSyntaxHighlighter(parent)
{
}

void Highlighter::set_rule(const QString &name, const QString &pattern, const QTextCharFormat &format)
{
    // An empty pattern removes the rule of that name.
    if (pattern.isEmpty()) {
        m_rules.remove(name);
    } else {
        // compile takes a list and gives one expression per entry; the first is this pattern's.
        const QRegularExpression expression = system_pattern::compile(QStringList(pattern)).constFirst();
        if (expression.isValid()) {
            put_rule(name, expression, format);
        } else {
            // An invalid pattern is only reported in the debug output, and any old rule under that
            // name is removed too.
            qDebug() << "Warning" << name << expression.errorString();
            m_rules.remove(name);
        }
    }
    rehighlight();
}

void Highlighter::put_rule(const QString &name, const QRegularExpression &expression, const QTextCharFormat &format)
{
    // Inserting under a name already present replaces that rule.
    m_rules.insert(name, rule{expression, format});
}

void Highlighter::highlightBlock(const QString &text)
{
    // Rules run in the container's order; where two rules overlap, the later setFormat wins.
    for (const rule &r : qAsConst(m_rules)) {
        int from = 0;
        while (from <= text.size()) {
            // Each search starts after the previous match: rule "ab" on "abab" formats 0 to 1,
            // then 2 to 3.
            const QRegularExpressionMatch match = r.expression.match(text, from);
            if (!match.hasMatch())
                break;
            const int start = match.capturedStart();
            const int length = match.capturedLength();
            if (length == 0) {
                // A rule that matches the empty text would find the same
                // empty match for ever.
                from = start + 1;
                continue;
            }
            setFormat(start, length, r.format);
            from = start + length;
        }
    }
    // State 0 means the block ends outside a comment; the subclass may set 1 afterwards.
    setCurrentBlockState(0);
}

MultiLineCommentHighlighter::MultiLineCommentHighlighter(QTextDocument *parent)
    : Highlighter(parent)
    , commentStartExpression(QStringLiteral("/\\*"))
    , commentEndExpression(QStringLiteral("\\*/"))
{
    multiLineCommentFormat.setForeground(Qt::darkGreen);
}

void MultiLineCommentHighlighter::highlightBlock(const QString &text)
{
    // Comments are painted after the rules, so they cover keywords inside them.
    Highlighter::highlightBlock(text);

    int start = 0;
    // After a block that ended inside a comment, this block starts inside it at 0.
    if (previousBlockState() != 1)
        start = text.indexOf(commentStartExpression);

    while (start >= 0) {
        // The end is searched from the comment's start, so "/*/" is a whole comment.
        const QRegularExpressionMatch end = commentEndExpression.match(text, start);
        int length;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            // With no end, the comment runs to the block's end and state 1 carries it into the
            // next block.
            length = text.length() - start;
        } else {
            length = end.capturedStart() - start + end.capturedLength();
        }
        setFormat(start, length, multiLineCommentFormat);
        start = text.indexOf(commentStartExpression, start + length);
    }
}

CppHighlighter::CppHighlighter(QTextDocument *document)
    : MultiLineCommentHighlighter(document)
    , m_patterns(Singleton<system_pattern>::instance())
{
    auto keyword_format = [](Qt::GlobalColor colour, bool bold) {
        QTextCharFormat format;
        format.setForeground(colour);
        if (bold)
            format.setFontWeight(QFont::Bold);
        return format;
    };
    // The table holds references into the singleton; compiled entry i belongs to source entry i of
    // the same list.
    const struct
    {
        const QStringList &sources;
        const system_pattern::compiled_list &compiled;
        QTextCharFormat format;
    } lists[] = {
        {m_patterns->section_patterns, m_patterns->compiled_section_patterns(), keyword_format(Qt::darkYellow, true)},
        {m_patterns->jeton_patterns, m_patterns->compiled_jeton_patterns(), keyword_format(Qt::darkMagenta, true)},
        {m_patterns->condition_patterns, m_patterns->compiled_condition_patterns(), keyword_format(Qt::black, true)},
        {m_patterns->keyword_patterns, m_patterns->compiled_keyword_patterns(), keyword_format(Qt::blue, false)},
    };

    // One running number over the four lists; an empty source keeps its number.
    int k = 0;
    // With two section patterns, the first jeton pattern is named "00_KeyWord_2".
    for (const auto &list : lists) {
        for (int i = 0; i < list.sources.size(); ++i, ++k) {
            if (!list.sources.at(i).isEmpty())
                put_rule(QStringLiteral("00_KeyWord_%1").arg(k), list.compiled.at(i), list.format);
        }
    }

    QTextCharFormat comment_format;
    comment_format.setForeground(Qt::darkGreen);
    const auto compiled = [](const QString &source) { return system_pattern::compile(QStringList(source)).constFirst(); };
    // A block holds no newline, so the comment runs to the block's end.
    put_rule(QStringLiteral("02_SingleLineComment"), compiled(QStringLiteral("//[^\n]*")), comment_format);
    // Greedy: on the line "a" x "b" it colours from the first quote to the last.
    put_rule(QStringLiteral("03_Quotation"), compiled(QStringLiteral("\".*\"")), comment_format);

    // Colours the document now with the full rule set.
    rehighlight();
}
