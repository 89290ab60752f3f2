/*
 * Reads a statement through two positions into the kept text: taking, trimming and matching act on
 * the span between them and do not copy it.
 */
#include "systemgame/statement_cursor.h"

#include "systemgame/sys_play_general.h"

statement_cursor::statement_cursor(const QString &text)
    : m_text(text)
    , m_end(text.size())
{
    if (m_text.isValidUtf16())
        m_options = QRegularExpression::DontCheckSubjectStringMatchOption;
}

bool statement_cursor::starts(const char *prefix) const
{
    return sys_play_general::starts(QStringView(m_text).mid(m_begin, m_end - m_begin), prefix);
}

int statement_cursor::end_of_taken(int begin) const
{
    // Walks back from the current front, but not past `begin`. For example, with text "AB  C",
    // begin 0 and the front at 4, the result is 2.
    int end = m_begin;
    while (end > begin && m_text.at(end - 1).isSpace())
        --end;
    return end;
}

void statement_cursor::trim()
{
    while (m_begin < m_end && m_text.at(m_begin).isSpace())
        ++m_begin;
    while (m_end > m_begin && m_text.at(m_end - 1).isSpace())
        --m_end;
}

QRegularExpressionMatch statement_cursor::match(const QRegularExpression &pattern) const
{
    return pattern.match(rest(), 0, QRegularExpression::NormalMatch, m_options);
}
