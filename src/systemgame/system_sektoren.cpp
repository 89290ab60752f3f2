#include "systemgame/system_sektoren.h"

#include <QDebug>
#include <QRegularExpression>

#include "app/singleton.h"
#include "platform/clock.h"
#include "systemgame/system_pattern.h"

namespace {

const QLatin1Char colon(':');
const QLatin1Char semicolon(';');

// Letters and digits of the last step of the erasure. Only ASCII letters
// count as letters there, while digits are any decimal digits, as in the
// token tables.
const QRegularExpression &ascii_letter()
{
    static const QRegularExpression expression(QStringLiteral("[a-zA-Z]"));
    return expression;
}

const QRegularExpression &digits()
{
    static const QRegularExpression expression(QStringLiteral("\\d{1,6}"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return expression;
}

bool is_ascii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Removes every match of every pattern, in list order, trimming after each;
// true as soon as nothing is left. An entry none of whose words the text
// holds has no match to remove (system_pattern::may_match).
bool erase(QString &text, bool ascii, const system_pattern::compiled_list &patterns,
           const system_pattern::word_list &words)
{
    for (int i = 0; i < patterns.size(); ++i) {
        if (system_pattern::may_match(text, ascii, words.at(i)))
            text.remove(patterns.at(i));
        text = text.trimmed();
        if (text.isEmpty())
            return true;
    }
    return false;
}

// The first section header in `text`, tested with regard to case; -1 when
// there is none.
int header_index(const QString &text, const system_pattern &patterns)
{
    const system_pattern::compiled_list &headers = patterns.compiled_section_patterns_case_sensitive();
    for (int i = 0; i < headers.size(); ++i) {
        if (headers.at(i).match(text).hasMatch())
            return i;
    }
    return -1;
}

// Splits at `separator`, dropping empty parts; `suffix` is appended to each
// part that does not contain `keep` (nothing is kept when `keep` is null).
void split_into(QList<code_line> &out, const code_line &entry, QChar separator, QChar suffix, QChar keep = QChar())
{
    const QStringList parts = entry.text.split(separator, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        code_line piece;
        piece.line_no = entry.line_no;
        piece.text = !keep.isNull() && part.contains(keep) ? part : part + suffix;
        out.append(piece);
    }
}

// Entries holding `separator` more than once are split at it, and every
// part ends with `separator` again; the others pass as they are.
QList<code_line> split_several(const QList<code_line> &entries, QChar separator)
{
    QList<code_line> out;
    for (const code_line &entry : entries) {
        if (entry.text.count(separator) <= 1)
            out.append(entry);
        else
            split_into(out, entry, separator, separator);
    }
    return out;
}

} // namespace

system_sektoren::system_sektoren(QObject *parent)
    : QObject(parent)
{
}

QString system_sektoren::without_quoted_text(const QString &text)
{
    QString blanked = text;
    bool quoted = false;
    for (QChar &c : blanked) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            c = QLatin1Char(' ');
    }
    return blanked;
}

sys_result_info system_sektoren::check_and_split(QList<code_line> *lines, int table_form)
{
    m_result = sys_result_info();
    m_result.line = 0;
    m_result.kind = 1;
    m_patterns = Singleton<system_pattern>::instance();
    m_table_form = table_form;
    m_general_list.clear();
    m_start_list.clear();
    m_win_list.clear();
    m_loss_list.clear();
    m_header_found = false;
    m_syntax_ok = true;

    // A file without code (empty, or comments only) would have no first
    // line to test; it has nothing to run either.
    if (lines->isEmpty()) {
        m_result.status = 4;
        m_result.message = tr("Die Systemspieldatei enthält keinen Code!");
        m_result.token = QLatin1String("");
        return m_result;
    }

    const QString &first = lines->first().text;
    if (header_index(first, *m_patterns) < 0) {
        m_result.status = 4;
        m_result.message = tr("Code ohne Sektion nicht zulässig!");
        m_result.line = 1;
        m_result.token = first;
        m_result.line_text = first;
        return m_result;
    }
    m_header_found = true;

    check_lines(*lines);
    if (m_result.status != 2)
        return m_result;
    if (!m_syntax_ok) {
        m_result.status = 4;
        m_result.message = tr("Syntax Fehler!");
        m_result.kind = 2;
        return m_result;
    }

    split_and_distribute(*lines);
    m_result.status = 2;
    return m_result;
}

// The table-form test and the erasure, line by line, up to the first fault.
// A table-form fault sets its error in the record; a syntax fault clears
// `syntax ok` and leaves the line, its text and the leftover as token.
void system_sektoren::check_lines(const QList<code_line> &lines)
{
    const bool french = m_table_form == 0;
    const system_pattern::compiled_list &other_form =
        french ? m_patterns->compiled_american_patterns() : m_patterns->compiled_french_patterns();
    const system_pattern::word_list &other_words = french ? m_patterns->american_words() : m_patterns->french_words();

    for (int i = 0; i < lines.size(); ++i) {
        const code_line &line = lines.at(i);
        m_result.line = line.line_no;
        m_result.line_text = line.text;
        QString copy = line.text;
        copy.remove(semicolon);

        // A code named inside a quoted text is shown, not bet.
        const QString searched = without_quoted_text(copy);
        // Erasing only takes characters away: the text stays ASCII if it is.
        const bool ascii = is_ascii(copy);
        for (int p = 0; p < other_form.size(); ++p) {
            if (!system_pattern::may_match(searched, ascii, other_words.at(p)))
                continue;
            const QRegularExpressionMatch match = other_form.at(p).match(searched);
            if (match.hasMatch()) {
                m_result.status = 4;
                m_result.message = french ? tr("Französischer Tisch aktiv - Amerikanische Setzungen gefunden!")
                                          : tr("Amerikanischer Tisch aktiv - Französische Setzungen gefunden!");
                m_result.token = match.captured();
                m_result.kind = 2;
                return;
            }
        }

        if (erase(copy, ascii, m_patterns->compiled_section_patterns(), m_patterns->section_words())
            || erase(copy, ascii, m_patterns->compiled_keyword_patterns(), m_patterns->keyword_words())
            || erase(copy, ascii, m_patterns->compiled_condition_patterns(), m_patterns->condition_words())
            || erase(copy, ascii, m_patterns->compiled_jeton_patterns(), m_patterns->jeton_words()))
            continue;
        copy.remove(QLatin1Char(','));
        copy = copy.trimmed();
        // Numbers between the tokens ("5, 7") leave only blanks behind.
        if (!copy.contains(ascii_letter()))
            copy = copy.remove(digits()).trimmed();
        if (copy.isEmpty())
            continue;

        m_syntax_ok = false;
        m_result.token = copy;
        qDebug().noquote() << QStringLiteral("Not empty line found :")
                                  + corvane_clock::now().time().toString(QStringLiteral("h:mm:ss.zzz "))
                                  + QString::number(i + 1) + QLatin1Char(' ') + copy;
        return;
    }
}

void system_sektoren::split_and_distribute(const QList<code_line> &lines)
{
    // Several headers, then several statements on one line.
    const QList<code_line> by_semicolon = split_several(split_several(lines, colon), semicolon);

    // A header and a statement on one line become two entries.
    QList<code_line> separated;
    for (const code_line &entry : qAsConst(by_semicolon)) {
        const int first_colon = entry.text.indexOf(colon);
        const int first_semicolon = entry.text.indexOf(semicolon);
        if (first_colon < 0 || first_semicolon < 0)
            separated.append(entry);
        else if (first_semicolon > first_colon)
            split_into(separated, entry, colon, colon, semicolon);
        else
            split_into(separated, entry, semicolon, semicolon, colon);
    }

    // A statement runs until its ";", across lines and across headers.
    QList<code_line> joined;
    m_pending_start = -1;
    m_pending_parts.clear();
    for (const code_line &entry : qAsConst(separated)) {
        if (entry.text.contains(colon)) {
            joined.append(entry);
            continue;
        }
        m_pending_parts.append(entry.text);
        if (m_pending_start == -1)
            m_pending_start = entry.line_no;
        if (entry.text.contains(semicolon)) {
            code_line statement;
            statement.line_no = m_pending_start;
            statement.text = m_pending_parts.join(QLatin1Char(' '));
            joined.append(statement);
            m_pending_parts.clear();
            m_pending_start = -1;
        }
    }
    // What is left never got its ";": it is not run.
    m_pending_parts.clear();
    m_pending_start = -1;

    // Statements before the first header belong to the general section.
    m_current_section = SECTION_GENERAL;
    for (code_line entry : qAsConst(joined)) {
        entry.text = entry.text.trimmed();
        if (entry.text.contains(colon)) {
            const int index = header_index(entry.text, *m_patterns);
            if (index >= 0)
                m_current_section = index;
            continue;
        }
        section_list(m_current_section)->append(entry);
    }
}

QList<code_line> *system_sektoren::section_list(int index)
{
    switch (index) {
    case SECTION_START:
        return &m_start_list;
    case SECTION_WIN:
        return &m_win_list;
    case SECTION_LOSS:
        return &m_loss_list;
    default:
        return &m_general_list;
    }
}
