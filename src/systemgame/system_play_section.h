#ifndef SYSTEM_PLAY_SECTION_H
#define SYSTEM_PLAY_SECTION_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "game/general_player.h"
#include "game/jetons.h"
#include "systemgame/code_line.h"
#include "systemgame/pattern_check.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_command_line.h"
#include "systemgame/system_play_options.h"
#include "systemgame/token_places.h"

class statistic_data;

// One player's interpreter of a system game: the section runner, which runs
// the statements of one section for one coup, and the statement compiler.
//
// run_section compiles each statement the first time it is reached and puts
// the compiled form, the tokens joined with "|" (SZ|EI1(5)|PL17,
// IF|GZ|IN|PL17|THEN|STOP, STOP|), in place of the statement in the caller's
// list, so that every later coup executes it without reading the source
// again. It turns what the executor leaves in the status record into its
// return value and reports errors and STOP (system_status_to_main_thread)
// with the line number and the statement as written; an error of a token
// names that token's place in it (`column`), found again through the places
// the compiler notes for every token it takes.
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

    void set_player(general_player::player_names player, statistic_data *store);
    // Rebuilds the interpreter objects as after RESTART (the delay of the
    // settings statement does not apply again).
    void reset_command_line();
    void end_of_coup();
    // 0 the section ended normally or with a delay; 1 an error was
    // reported; 2 RESTART or RESTART(F), the interpreter is rebuilt; 3 STOP
    // was reported. `start_section` only for "ST:", whose end keeps the
    // counters for later restores.
    int run_section(QList<code_line> &lines, bool start_section);
    // How many statements were compiled so far (each once per run of the game).
    int compile_count() const { return m_compile_count; }

    // Compiles `statement` (status 2 on entry). Accepted: status stays 2 and
    // `compiled_line` holds the compiled form. Refused: status 4 with the
    // message and the offending text in `token` as it stands in the
    // statement, at `column` (mark kind 2). Either way `statement` keeps what
    // was not consumed, normally ";".
    void compile_line(sys_result_info &result, QString &statement);

signals:
    void sys_ignore_counter(int coups);
    void set_system_jeton(general_player::player_names player, jetons::jeton_names jeton,
                          jetons::ext_jeton_names ext_jeton, int units);
    void system_status_to_main_thread(general_player::player_names player, sys_result_info info);
    void set_rescan_option(system_play_options::sg_rescan_options option, qlonglong value);
    void sys_message_display(QStringList lines);
    void system_monitor_action(general_player::player_names player, QString action);

protected:
    // "Verzögerung aktiv" on the player's monitor: a coup without bets for a delay.
    void show_delay();

private:
    // The tokens taken so far and where each stands in the statement.
    struct compiled_tokens
    {
        QStringList list;
        token_places places;

        void add(const QString &token, int begin, int end)
        {
            list << token;
            places.append(begin, end);
        }
    };

    void prepare_execution();
    int handle_status(const code_line &line, bool first_run, bool start_section);
    void report_at_source(const code_line &line);
    int finish(bool start_section);

    void compile_statement(sys_result_info &result, statement_cursor &statement, compiled_tokens &tokens);
    bool compile_sz(sys_result_info &result, statement_cursor &statement, compiled_tokens &tokens);
    bool compile_if(sys_result_info &result, statement_cursor &statement, compiled_tokens &tokens);
    bool compile_result_target(sys_result_info &result, statement_cursor &statement, compiled_tokens &tokens);
    bool compile_keyword_action(sys_result_info &result, statement_cursor &statement, compiled_tokens &tokens,
                                const QString &missing);
    // A comma-separated list of actions (conditions first, then bet codes)
    // from the start of the statement; blanks around the commas and before
    // the closing ";" are skipped. False when the first item is none.
    bool take_action_list(statement_cursor &statement, compiled_tokens &tokens);
    // One keyword from the start of the statement, or none (false). Blanks
    // are removed, except inside a quoted MESSAGE text after its first character.
    bool take_keyword(statement_cursor &statement, compiled_tokens &tokens);
    // A keyword recognised by its prefix: placed in upper case, cut off by its length.
    static void take(statement_cursor &statement, compiled_tokens &tokens, const char *keyword);
    // One token of a pattern list from the start of the statement; empty
    // (the rest in `token`) when there is none.
    QString read_token(sys_result_info &result, const QRegularExpression &first, statement_cursor &statement,
                       compiled_tokens &tokens);

    QString m_current_line;
    system_pattern *m_patterns;
    system_play_command_line m_command_line;
    general_player::player_names m_player = general_player::SP1;
    sys_result_info m_result;
    pattern_check m_matcher;
    int m_compile_count = 0;
};

#endif // SYSTEM_PLAY_SECTION_H
