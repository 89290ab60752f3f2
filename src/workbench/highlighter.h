#ifndef HIGHLIGHTER_H
#define HIGHLIGHTER_H

#include <QMap>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class system_pattern;

// Colours every line by a table of named rules, each a regular expression
// with a character format. The rules apply in the order of their names as
// texts (UTF-16 code units: "x_10" before "x_2"); a later rule's format
// replaces an earlier one's where both match. Every rule matches without
// regard to letter case.
class Highlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct rule
    {
        QRegularExpression expression;
        QTextCharFormat format;
    };

    explicit Highlighter(QTextDocument *parent);

    // Stores the rule under `name`, replacing one of that name; an empty
    // pattern removes the rule. An invalid pattern stores nothing (and takes
    // away an earlier rule of that name, whose place it would have taken) and
    // says so on the debug output. The whole document is highlighted again.
    void set_rule(const QString &name, const QString &pattern, const QTextCharFormat &format);

    const QMap<QString, rule> &rules() const { return m_rules; }

protected:
    void highlightBlock(const QString &text) override;
    // Stores a compiled rule without highlighting again.
    void put_rule(const QString &name, const QRegularExpression &expression, const QTextCharFormat &format);

private:
    QMap<QString, rule> m_rules;
};

// Adds comments from "/*" to "*/" that may run over several lines; they are
// applied after every named rule and so win over them. A line that ends
// inside such a comment has block state 1, any other line 0.
class MultiLineCommentHighlighter : public Highlighter
{
    Q_OBJECT

public:
    explicit MultiLineCommentHighlighter(QTextDocument *parent);

protected:
    void highlightBlock(const QString &text) override;

private:
    QRegularExpression commentStartExpression;
    QRegularExpression commentEndExpression;
    QTextCharFormat multiLineCommentFormat;
};

// The colours of the system-game language: section headers, the bet codes
// of the table form set when the highlighter is built, conditions and
// operands, keywords (from the token tables the checker and the compiler
// use, so what is coloured is what they accept), line comments and quoted
// texts.
class CppHighlighter : public MultiLineCommentHighlighter
{
    Q_OBJECT

public:
    explicit CppHighlighter(QTextDocument *document);

private:
    system_pattern *m_patterns;
};

#endif // HIGHLIGHTER_H
