#include "systemgame/system_sektoren.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <array>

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

// A line as the erasure leaves it, with the place in the line of every
// character left, and the characters a token pattern took away: what is
// left over is shown in the line as written, and a number left over is
// told apart from the end of a word whose front was a token.
struct traced_line
{
    explicit traced_line(const QString &line)
        : text(line)
        , origin(line.size())
        , taken(line.size(), false)
    {
        for (int i = 0; i < line.size(); ++i)
            origin[i] = i;
    }

    // Removes every match, as QString::remove does.
    void remove(const QRegularExpression &pattern, bool token)
    {
        QString kept_text;
        QVector<int> kept_origin;
        int from = 0;
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        const auto keep = [&](int end) {
            kept_text += text.midRef(from, end - from);
            kept_origin += origin.mid(from, end - from);
        };
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            keep(match.capturedStart());
            for (int i = match.capturedStart(); i < match.capturedEnd(); ++i)
                taken[origin.at(i)] = token;
            from = match.capturedEnd();
        }
        if (from == 0)
            return;
        keep(text.size());
        text = kept_text;
        origin = kept_origin;
    }

    void remove(QChar c)
    {
        for (int i = text.size() - 1; i >= 0; --i) {
            if (text.at(i) == c) {
                text.remove(i, 1);
                origin.remove(i);
            }
        }
    }

    void trim()
    {
        int begin = 0;
        int end = text.size();
        while (begin < end && text.at(begin).isSpace())
            ++begin;
        while (end > begin && text.at(end - 1).isSpace())
            --end;
        text = text.mid(begin, end - begin);
        origin = origin.mid(begin, end - begin);
    }

    QString text;
    QVector<int> origin;   // by place in `text`
    QVector<bool> taken;   // by place in the line
};

// The token lists the erasure takes away, in its order, each with its words.
using erasure_list = std::pair<const system_pattern::compiled_list *, const system_pattern::word_list *>;

std::array<erasure_list, 4> erasure_lists(const system_pattern &patterns)
{
    return {{
        {&patterns.compiled_section_patterns(), &patterns.section_words()},
        {&patterns.compiled_keyword_patterns(), &patterns.keyword_words()},
        {&patterns.compiled_condition_patterns(), &patterns.condition_words()},
        {&patterns.compiled_jeton_patterns(), &patterns.jeton_words()},
    }};
}

// The erasure of check_lines, traced.
void erase_traced(traced_line &line, bool ascii, const system_pattern &patterns)
{
    for (const erasure_list &list : erasure_lists(patterns)) {
        for (int i = 0; i < list.first->size(); ++i) {
            if (system_pattern::may_match(line.text, ascii, list.second->at(i)))
                line.remove(list.first->at(i), true);
            line.trim();
            if (line.text.isEmpty())
                return;
        }
    }
    line.remove(QLatin1Char(','));
    line.trim();
}

// The place in `line` of the character at `at` in the line without its
// semicolons.
int place_in_line(const QString &line, int at)
{
    int place = 0;
    for (int kept = 0; place < line.size(); ++place) {
        if (line.at(place) == semicolon)
            continue;
        if (kept++ == at)
            break;
    }
    return place;
}

bool is_word_character(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A word of the line a token took the front or the end of, whose rest is a
// number: V10 is V1 and 0, CO012 is CO01 and 2. Such a rest is no number
// standing between the tokens, and the language has no such word. Its place
// in the line, or {-1, -1}.
QPair<int, int> word_with_token_part(const QString &line, const traced_line &left)
{
    for (int i = 0; i < left.text.size(); ++i) {
        if (!left.text.at(i).isDigit())
            continue;
        const int at = left.origin.at(i);
        for (const int next : {at - 1, at + 1}) {
            if (next < 0 || next >= line.size() || !left.taken.at(next) || !is_word_character(line.at(next)))
                continue;
            int begin = at;
            int end = at + 1;
            while (begin > 0 && is_word_character(line.at(begin - 1)))
                --begin;
            while (end < line.size() && is_word_character(line.at(end)))
                ++end;
            return {begin, end};
        }
    }
    return {-1, -1};
}

// The place in the line of the first piece of what the erasure left: its
// characters up to the first token the erasure took away between them.
QPair<int, int> first_leftover(const traced_line &left)
{
    const int begin = left.origin.first();
    int end = begin + 1;
    for (int i = 1; i < left.text.size(); ++i) {
        const int at = left.origin.at(i);
        bool token_between = false;
        for (int k = end; k < at && !token_between; ++k)
            token_between = left.taken.at(k);
        if (token_between)
            break;
        if (!left.text.at(i).isSpace())
            end = at + 1;
    }
    return {begin, end};
}

// The first section header in `text`, tested with regard to case: its index
// and its place in the text; index -1 when there is none.
struct header_match
{
    int index = -1;
    int begin = 0;
    int end = 0;
};

header_match find_header(const QString &text, const system_pattern &patterns)
{
    const system_pattern::compiled_list &headers = patterns.compiled_section_patterns_case_sensitive();
    for (int i = 0; i < headers.size(); ++i) {
        const QRegularExpressionMatch match = headers.at(i).match(text);
        if (match.hasMatch())
            return {i, match.capturedStart(), match.capturedEnd()};
    }
    return {};
}

int header_index(const QString &text, const system_pattern &patterns)
{
    return find_header(text, patterns).index;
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

// Entries holding `separator` more than once, or text after it, are split
// at it. Every part that the separator ended keeps it; the text after the
// last one stays without it: a statement that lacks its ";" must not be
// given one here. Empty parts are dropped; the other entries pass as they are.
QList<code_line> split_several(const QList<code_line> &entries, QChar separator)
{
    QList<code_line> out;
    for (const code_line &entry : entries) {
        const QString &text = entry.text;
        const int last = text.lastIndexOf(separator);
        const bool text_after = last >= 0 && !QStringRef(&text, last + 1, text.size() - last - 1).trimmed().isEmpty();
        if (text.count(separator) <= 1 && !text_after) {
            out.append(entry);
            continue;
        }
        code_line piece;
        piece.line_no = entry.line_no;
        int from = 0;
        for (int at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
            if (at > from) {
                piece.text = text.mid(from, at - from + 1);
                out.append(piece);
            }
            from = at + 1;
        }
        if (text_after) {
            piece.text = text.mid(from);
            out.append(piece);
        }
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

    if (split_and_distribute(*lines))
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
                // The search ran without the semicolons: the code is marked
                // where it stands in the line, a ";" inside it and all.
                const int begin = place_in_line(line.text, match.capturedStart());
                const int end = place_in_line(line.text, match.capturedEnd() - 1) + 1;
                m_result.token = line.text.mid(begin, end - begin);
                m_result.column = begin;
                m_result.kind = 2;
                return;
            }
        }

        const std::array<erasure_list, 4> lists = erasure_lists(*m_patterns);
        if (std::any_of(lists.cbegin(), lists.cend(),
                        [&](const erasure_list &list) { return erase(copy, ascii, *list.first, *list.second); }))
            continue;

        // Something is left: the erasure once more, noting where each
        // character stood, so that the fault is shown in the line as written.
        traced_line left(line.text);
        left.remove(semicolon);
        erase_traced(left, ascii, *m_patterns);
        QPair<int, int> fault(-1, -1);
        // Numbers between the tokens ("5, 7") leave only blanks behind;
        // the rest of a word whose front was a token is no such number.
        if (!left.text.contains(ascii_letter())) {
            fault = word_with_token_part(line.text, left);
            left.remove(digits(), false);
            left.trim();
            if (left.text.isEmpty() && fault.first < 0)
                continue;
        }
        // Whatever is left has a place in the line.
        if (fault.first < 0)
            fault = first_leftover(left);

        m_syntax_ok = false;
        m_result.token = line.text.mid(fault.first, fault.second - fault.first);
        m_result.column = fault.first;
        qDebug().noquote() << QStringLiteral("Not empty line found :")
                                  + corvane_clock::now().time().toString(QStringLiteral("h:mm:ss.zzz "))
                                  + QString::number(i + 1) + QLatin1Char(' ')
                                  + (left.text.isEmpty() ? m_result.token : left.text);
        return;
    }
}

bool system_sektoren::split_and_distribute(const QList<code_line> &lines)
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

    // A statement runs until its ";", across lines but not across a header.
    QList<code_line> joined;
    m_pending_start = -1;
    m_pending_parts.clear();
    const auto hold = [this](int line_no, const QString &part) {
        if (part.trimmed().isEmpty())
            return;
        m_pending_parts.append(part);
        if (m_pending_start == -1)
            m_pending_start = line_no;
    };
    for (const code_line &entry : qAsConst(separated)) {
        if (entry.text.contains(colon)) {
            // A header may share its line with the text of a statement
            // without ";", before or after it.
            const header_match header = find_header(entry.text, *m_patterns);
            if (header.index < 0) {
                // No header for the distribution either (a piece of a
                // MESSAGE text, a header in lower case): dropped there.
                joined.append(entry);
                continue;
            }
            hold(entry.line_no, entry.text.left(header.begin));
            if (!m_pending_parts.isEmpty()) {
                unended_statement(tr("Sektionskopf vor dem Strichpunkt der Anweisung gefunden!"));
                return false;
            }
            code_line head = entry;
            head.text = entry.text.mid(header.begin, header.end - header.begin);
            joined.append(head);
            hold(entry.line_no, entry.text.mid(header.end));
            continue;
        }
        hold(entry.line_no, entry.text);
        if (entry.text.contains(semicolon)) {
            code_line statement;
            statement.line_no = m_pending_start;
            statement.text = m_pending_parts.join(QLatin1Char(' '));
            joined.append(statement);
            m_pending_parts.clear();
            m_pending_start = -1;
        }
    }
    if (!m_pending_parts.isEmpty()) {
        unended_statement(tr("Anweisung ohne Strichpunkt am Dateiende gefunden!"));
        return false;
    }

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
    return true;
}

// A statement whose ";" never came: reported at the line where it began,
// with its text so far, all of it marked.
void system_sektoren::unended_statement(const QString &message)
{
    m_result.status = 4;
    m_result.message = message;
    m_result.line = m_pending_start;
    m_result.kind = 2;
    m_result.line_text = m_pending_parts.join(QLatin1Char(' ')).trimmed();
    m_result.token = m_result.line_text;
    m_result.column = 0;
    m_pending_parts.clear();
    m_pending_start = -1;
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
