#ifndef STATEMENT_CURSOR_H
#define STATEMENT_CURSOR_H

#include <QRegularExpression>
#include <QString>
#include <QStringRef>

// A statement read from its front, as the compiler reads it. Taking text off
// the front, or trimming the rest, moves a position instead of copying the
// rest, so that reading a statement takes time in proportion to its length
// (a statement of 200,000 bets took minutes when every token copied the rest).
class statement_cursor
{
public:
    explicit statement_cursor(const QString &text);

    // What is not taken yet.
    QStringRef rest() const { return QStringRef(&m_text, m_begin, m_end - m_begin); }
    QString rest_text() const { return rest().toString(); }
    bool empty() const { return m_begin == m_end; }
    QChar at(int i) const { return m_text.at(m_begin + i); }
    int size() const { return m_end - m_begin; }
    // Where the rest begins in the statement, and a piece of the statement
    // by its place: what an error marks is the text as written.
    int position() const { return m_begin; }
    QString source(int begin, int end) const { return m_text.mid(begin, end - begin); }
    // The end of the text taken since `begin`, without the blanks it ended with.
    int end_of_taken(int begin) const;

    // A prefix compared without regard to case, as sys_play_general::starts does.
    bool starts(const char *prefix) const;
    bool starts(QChar c) const { return m_begin < m_end && m_text.at(m_begin) == c; }

    // Takes `count` characters off the front.
    void skip(int count) { m_begin += count; }
    // Trims white space at both ends, as QString::trimmed does.
    void trim();

    // The first match of `pattern` on the rest. The rest was checked to be
    // valid UTF-16 once, not again on every match.
    QRegularExpressionMatch match(const QRegularExpression &pattern) const;

private:
    QString m_text;
    int m_begin = 0;
    int m_end = 0;
    QRegularExpression::MatchOptions m_options = QRegularExpression::NoMatchOption;
};

#endif // STATEMENT_CURSOR_H
