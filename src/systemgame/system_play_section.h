#ifndef SYSTEM_PLAY_SECTION_H
#define SYSTEM_PLAY_SECTION_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "systemgame/pattern_check.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_pattern.h"

// One player's interpreter of a system game. This part is its statement
// compiler: compile_line checks one statement of a section against the
// grammar of the language and turns it into its compiled form, the tokens
// joined with "|" (SZ|EI1(5)|PL17, IF|GZ|IN|PL17|THEN|STOP, STOP|), which
// the executor runs on every later coup without reading the source again.
//
// Five statement kinds, told apart by how the statement begins: SZ, IF,
// RESTART, STOP and MESSAGE. Keywords are recognised in any letter case and
// placed in upper case; tokens read with the token tables keep the case they
// were written in and lose their blanks (except inside a quoted MESSAGE text).
// Tokens are read at the very start of the unread text only, so the text is
// trimmed after every token.
class system_play_section : public QObject
{
    Q_OBJECT

public:
    explicit system_play_section(QObject *parent = nullptr);

    // Compiles `statement` (status 2 on entry). Accepted: status stays 2 and
    // `compiled_line` holds the compiled form. Refused: status 4 with the
    // message, the mark kind (1 the whole line, 2 the token) and, for kind 2,
    // the offending text in `token`. Either way `statement` keeps what was not
    // consumed, normally ";". `kind` is 2 unless an error marks the line.
    void compile_line(sys_result_info &result, QString &statement);
    // A comma-separated list of actions (conditions first, then bet codes)
    // from the start of the statement; blanks around the commas and before
    // the closing ";" are skipped. Empty when the first item is none.
    QStringList match_action_list(QString &statement);
    // One keyword from the start of the statement, or none. Blanks are
    // removed, except inside a quoted MESSAGE text after its first character.
    QStringList match_keyword(QString &statement);

private:
    bool compile_sz(sys_result_info &result, QString &statement, QStringList &tokens);
    bool compile_if(sys_result_info &result, QString &statement, QStringList &tokens);
    bool compile_result_target(sys_result_info &result, QString &statement, QStringList &tokens);
    bool compile_keyword_action(sys_result_info &result, QString &statement, QStringList &tokens,
                                const QString &missing);
    QString read_token(sys_result_info &result, const system_pattern::compiled_list &patterns, QString &statement);

    system_pattern *m_patterns;
    pattern_check m_matcher;
};

#endif // SYSTEM_PLAY_SECTION_H
