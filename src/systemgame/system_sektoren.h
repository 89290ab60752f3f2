#ifndef SYSTEM_SEKTOREN_H
#define SYSTEM_SEKTOREN_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "systemgame/code_line.h"
#include "systemgame/sys_result_info.h"

class system_pattern;

// Decides whether the code lines of a system file may run and cuts them into
// the four sections. The file must begin with a section header; codes of the
// other table form are refused; every line must consist of tokens of the
// language only (a syntax check by erasure: whatever the token tables do not
// remove is an error). Then lines are split into statements and headers,
// statements running over several lines are joined, and each statement is
// filed under the section whose header came last before it ("AL:" before
// the first header). A statement must end with its ";" before the next
// header and before the end of the file. The grammar of a single statement
// is the compiler's matter, when the statement is first run.
//
// The base of system_file, which reads the file; GUI thread only.
class system_sektoren : public QObject
{
    Q_OBJECT

public:
    // The section indexes, in the order of the header patterns.
    enum section_index { SECTION_START = 0, SECTION_WIN = 1, SECTION_LOSS = 2, SECTION_GENERAL = 3 };

    explicit system_sektoren(QObject *parent = nullptr);

    // Checks `lines` and fills the four section lists (emptied first); status
    // 2 when the file may run, 4 with message, line, kind, token and
    // line_text of the first fault otherwise. A fault leaves the lists as far
    // as they were filled.
    sys_result_info check_and_split(QList<code_line> *lines, int table_form);

    // The statements of each section, in file order, each numbered by the
    // physical line where it begins.
    const QList<code_line> &general_list() const { return m_general_list; }
    const QList<code_line> &start_list() const { return m_start_list; }
    const QList<code_line> &win_list() const { return m_win_list; }
    const QList<code_line> &loss_list() const { return m_loss_list; }

    // `text` with the inside of every text in single quotes (a MESSAGE text,
    // up to the next quote or the end of the line) blanked out, so that
    // searches for codes and keywords do not look into what is only shown.
    static QString without_quoted_text(const QString &text);

private:
    void check_lines(const QList<code_line> &lines);
    // False, with the error in the record, for a statement without ";" at
    // the end of the file or before a section header.
    bool split_and_distribute(const QList<code_line> &lines);
    void unended_statement(const QString &message);
    QList<code_line> *section_list(int index);

    QList<code_line> m_general_list;
    QList<code_line> m_start_list;
    QList<code_line> m_win_list;
    QList<code_line> m_loss_list;
    int m_current_section = SECTION_GENERAL;
    bool m_header_found = false;
    bool m_syntax_ok = true;
    int m_pending_start = -1;
    QStringList m_pending_parts;
    sys_result_info m_result;
    const system_pattern *m_patterns = nullptr;
    int m_table_form = 0;
};

#endif // SYSTEM_SEKTOREN_H
