#ifndef SYSTEM_PATTERN_H
#define SYSTEM_PATTERN_H

#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

class setting;

// The token tables of the system-game language: nine lists of regular
// expression sources (section headers, bet codes of the current table form,
// conditions and operands, keywords, the argument and playtable operands, the
// codes of one table form only, value words). The checker erases them, the
// statement compiler reads statements token by token with them, the executor
// tells bets from other actions with them and the editor colours them.
//
// Every list is also kept as expressions, case-insensitive and with Unicode
// properties (an umlaut is a word character, non-ASCII digits are digits),
// so no reader builds an expression per call; each compiles on its first
// match, once for all its copies. Two forms:
// - compiled_*: to search a whole text (the checker's erasure, the header
//   tests, the editor's highlighter);
// - anchored_*: matching only at the start of the text, for the token
//   matcher and the executor's bet test. They carry the anchor in the
//   pattern itself, because an anchor given at match time keeps the
//   expression engine from its compiled machine code.
// The compiled lists mirror the sources as they were when built: only
// set_table_patterns() changes a list (the bet codes), and it rebuilds the
// compiled forms with it. No entry matches the empty text, which the
// highlighter and the erasure rely on.
//
// Created through Singleton<system_pattern>; GUI thread only.
class system_pattern : public QObject
{
    Q_OBJECT

public:
    using compiled_list = QVector<QRegularExpression>;

    explicit system_pattern(QObject *parent = nullptr);

    // Rebuilds the bet-code list for the table form the settings hold now.
    void set_table_patterns();
    // The bet-code sources of a table form (0 French, any other American),
    // whichever form is set.
    static QStringList jeton_sources(int table_form);
    // The table form the bet-code list was built for.
    int table_form() const { return m_table_form; }

    // The sources, read directly by their readers; the order of the entries
    // is part of the language (the header order is the section index).
    QStringList section_patterns;
    QStringList jeton_patterns;
    QStringList condition_patterns;
    QStringList keyword_patterns;
    QStringList argument_patterns;
    QStringList playtable_patterns;
    QStringList american_patterns;
    QStringList french_patterns;
    QStringList value_patterns;

    // The same lists compiled for searching, entry for entry.
    const compiled_list &compiled_section_patterns() const { return m_section.search; }
    const compiled_list &compiled_jeton_patterns() const { return m_jeton.search; }
    const compiled_list &compiled_condition_patterns() const { return m_condition.search; }
    const compiled_list &compiled_keyword_patterns() const { return m_keyword.search; }
    const compiled_list &compiled_argument_patterns() const { return m_argument.search; }
    const compiled_list &compiled_playtable_patterns() const { return m_playtable.search; }
    const compiled_list &compiled_american_patterns() const { return m_american.search; }
    const compiled_list &compiled_french_patterns() const { return m_french.search; }
    const compiled_list &compiled_value_patterns() const { return m_value.search; }
    // The section headers matched with regard to case, for the tests that
    // accept only upper-case headers (first line, section assignment).
    const compiled_list &compiled_section_patterns_case_sensitive() const { return m_section_exact; }

    // The same lists compiled to match at the start of a text only.
    const compiled_list &anchored_section_patterns() const { return m_section.anchored; }
    const compiled_list &anchored_jeton_patterns() const { return m_jeton.anchored; }
    const compiled_list &anchored_condition_patterns() const { return m_condition.anchored; }
    const compiled_list &anchored_keyword_patterns() const { return m_keyword.anchored; }
    const compiled_list &anchored_argument_patterns() const { return m_argument.anchored; }
    const compiled_list &anchored_playtable_patterns() const { return m_playtable.anchored; }
    const compiled_list &anchored_american_patterns() const { return m_american.anchored; }
    const compiled_list &anchored_french_patterns() const { return m_french.anchored; }
    const compiled_list &anchored_value_patterns() const { return m_value.anchored; }

    // The same lists as one expression each, matching at the start of a text
    // only: its alternatives are the entries in list order, so the first
    // entry that matches there decides, as it does in the anchored list, at
    // the cost of one match instead of one per entry (the statement compiler
    // tries every condition before every bet code).
    const QRegularExpression &first_jeton_pattern() const { return m_jeton.first; }
    const QRegularExpression &first_condition_pattern() const { return m_condition.first; }
    const QRegularExpression &first_keyword_pattern() const { return m_keyword.first; }
    const QRegularExpression &first_argument_pattern() const { return m_argument.first; }
    const QRegularExpression &first_playtable_pattern() const { return m_playtable.first; }

    // For the searching lists the checker erases, the words of each entry:
    // every match of the entry begins with one of them, in any case. An
    // entry with nothing to offer has none. A text of ASCII characters only
    // that holds none of an entry's words has no match of it, so the checker
    // spares itself most expression matches; a text with other characters
    // may still match through case folding (U+017F, the long s, is an "s") and is
    // matched in full. may_match() is that test.
    using word_list = QVector<QStringList>;
    const word_list &section_words() const { return m_section.words; }
    const word_list &jeton_words() const { return m_jeton.words; }
    const word_list &condition_words() const { return m_condition.words; }
    const word_list &keyword_words() const { return m_keyword.words; }
    const word_list &american_words() const { return m_american.words; }
    const word_list &french_words() const { return m_french.words; }
    static bool may_match(const QString &text, bool ascii, const QStringList &words);
    // The words of one source: the literal text after its leading "\b", or
    // that of each alternative of a leading group; empty when a source does
    // not begin so.
    static QStringList start_words(const QString &source);

    // Compiles sources the way the token tables are compiled.
    static compiled_list compile(const QStringList &sources, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static compiled_list compile_anchored(const QStringList &sources);

private:
    struct compiled_forms
    {
        compiled_list search;
        compiled_list anchored;
        QRegularExpression first;
        word_list words;
    };
    static compiled_forms compile_forms(const QStringList &sources);

    setting *m_setting;
    int m_table_form = 0;

    compiled_forms m_section;
    compiled_forms m_jeton;
    // The bet codes of each table form once compiled: the form changes with
    // the options, and compiling costs more than a check of a whole file.
    compiled_forms m_jeton_by_form[2];
    compiled_forms m_condition;
    compiled_forms m_keyword;
    compiled_forms m_argument;
    compiled_forms m_playtable;
    compiled_forms m_american;
    compiled_forms m_french;
    compiled_forms m_value;
    compiled_list m_section_exact;
};

#endif // SYSTEM_PATTERN_H
