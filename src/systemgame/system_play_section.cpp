/*
 * Compiles the script lines of a system-game section into '|'-joined token strings and runs them
 * through the command line. run_section executes a compiled line directly; an uncompiled line is
 * compiled, stored back into the caller's list with its source text, and then executed.
 * Compilation walks a statement_cursor with patterns from the shared system_pattern and records
 * each token with its source span, so that an execution error can later be marked in the statement
 * as written. Any status other than 2, from compiling or executing, ends the section and decides
 * the return value and any reset of the command line.
 */
#include "systemgame/system_play_section.h"

#include "app/singleton.h"
#include "systemgame/sys_play_general.h"

namespace {

// Short alias for sys_play_general::starts, used on compiled token strings below.
constexpr auto starts = &sys_play_general::starts;

// The error marks the statement's rest, from where the compiler stopped.
bool fail_rest(sys_result_info &result, const QString &message, const statement_cursor &statement)
{
    // Status 4 marks a compile error; returning false lets callers write return fail_rest(...).
    result.status = 4;
    result.message = message;
    result.token = statement.rest_text();
    result.column = statement.position();
    return false;
}

// The error marks the text [begin, end) of the statement.
bool fail_at(sys_result_info &result, const QString &message, const statement_cursor &statement, int begin,
             int end)
{
    result.status = 4;
    result.message = message;
    result.token = statement.source(begin, end);
    result.column = begin;
    return false;
}

bool expect_semicolon(sys_result_info &result, const statement_cursor &statement)
{
    if (statement.starts(QLatin1Char(';')))
        return true;
    return fail_rest(result, system_play_section::tr("Strichpunkt erwartet!"), statement);
}

// A MESSAGE text keeps its blanks between each pair of apostrophes, except
// those right after the opening one; all other blanks go. An odd last
// apostrophe counts as outside text.
QString with_quoted_blanks(const QString &raw)
{
    // Pairs are counted first, so an odd last apostrophe never opens a quote.
    const int pairs = raw.count(QLatin1Char('\'')) / 2;
    QString token;
    int from = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        const int open = raw.indexOf(QLatin1Char('\''), from);
        const int close = raw.indexOf(QLatin1Char('\''), open + 1);
        token += raw.mid(from, open + 1 - from).remove(QLatin1Char(' '));
        // The slice runs through the closing apostrophe, so trimmed only strips blanks after the
        // opening one: ' hi there ' becomes 'hi there '.
        token += raw.mid(open + 1, close - open).trimmed();
        from = close + 1;
    }
    // Text after the last pair, an unmatched apostrophe included, loses every blank.
    token += raw.mid(from).remove(QLatin1Char(' '));
    return token;
}

} // namespace

system_play_section::system_play_section(QObject *parent)
    : QObject(parent)
    , m_patterns(Singleton<system_pattern>::instance())
{
    register_system_game_metatypes();
    // Status 2 is the value that run_section and handle_status treat as success.
    m_result.status = 2;
    connect(&m_command_line, &system_play_command_line::sys_ignore_counter, this,
            &system_play_section::sys_ignore_counter);
    connect(&m_command_line, &system_play_command_line::set_system_jeton, this,
            &system_play_section::set_system_jeton);
    connect(&m_command_line, &system_play_command_line::set_rescan_option, this,
            &system_play_section::set_rescan_option);
    connect(&m_command_line, &system_play_command_line::sys_display_values, this,
            &system_play_section::sys_message_display);
}

void system_play_section::set_player(general_player::player_names player, statistic_data *store)
{
    m_player = player;
    m_command_line.set_player(player);
    m_command_line.set_status_source(store);
}

void system_play_section::reset_command_line()
{
    m_command_line.reset(true);
}

void system_play_section::end_of_coup()
{
    m_command_line.end_of_coup();
}

int system_play_section::run_section(QList<code_line> &lines, bool start_section)
{
    // Reset on each run, so a status left by an earlier run does not end this one at once.
    m_result.status = 2;
    m_result.player = m_player;
    for (int i = 0; i < lines.size(); ++i) {
        // A copy: lines[i] is replaced below while line.text is still needed for compiled.source.
        const code_line line = lines.at(i);
        m_current_line = line.text;
        if (line.compiled) {
            prepare_execution();
            m_command_line.execute_tokens(m_result, m_current_line, line.tokens, start_section);
            if (m_result.status != 2)
                return handle_status(line, false, start_section);
            continue;
        }

        m_result.line_text = line.text;
        // compile_line leaves the cursor's unconsumed rest in m_current_line.
        compile_line(m_result, m_current_line);
        ++m_compile_count;
        if (m_result.status != 2) {
            // The line keeps its source text.
            m_result.line = line.line_no;
            m_result.line_text = line.text;
            emit system_status_to_main_thread(m_player, m_result);
            // 1 reports the error; the line stays uncompiled in the list, so a later run compiles
            // it again.
            return 1;
        }
        code_line compiled;
        compiled.line_no = line.line_no;
        compiled.text = m_result.compiled_line;
        compiled.compiled = true;
        // SkipEmptyParts drops the empty piece after the trailing '|' of RESTART, STOP and
        // MESSAGE, while compiled.text keeps the bar.
        compiled.tokens = compiled.text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // Kept for report_at_source, which compiles it again to locate an execution error.
        compiled.source = line.text;
        lines[i] = compiled;   // detaches a shared list: only the caller's copy changes
        prepare_execution();
        m_command_line.execute_tokens(m_result, compiled.text, compiled.tokens, start_section);
        if (m_result.status != 2)
            return handle_status(compiled, true, start_section);
    }
    return finish(start_section);
}

// What an earlier line or coup left in the record must not pass for this
// line's error: an error that names no token is marked at the token in hand.
void system_play_section::prepare_execution()
{
    m_result.kind = 2;
    m_result.token = QString();
    m_result.column = -1;
}

// The status a line left, other than 2; a delay on the line's first run ends
// the section without keeping the counters.
int system_play_section::handle_status(const code_line &line, bool first_run, bool start_section)
{
    // Return values: 0 the section ended, 1 an error was reported, 2 after a reset of the command
    // line, 3 for status 8, which goes to the main thread unchanged.
    switch (m_result.status) {
    case 5:
        show_delay();
        return first_run ? 0 : finish(start_section);
    case 7:
        m_command_line.reset(false);
        return 2;
    case 6:
        m_command_line.reset(true);
        return 2;
    case 8:
        emit system_status_to_main_thread(m_player, m_result);
        return 3;
    default:
        // Only this case moves token and column onto the written source before the record is sent.
        report_at_source(line);
        emit system_status_to_main_thread(m_player, m_result);
        return 1;
    }
}

// The report names the statement as written. The executor names the failing
// token in its compiled form, or a piece of it; the statement is compiled
// once more for the places of its tokens (an error ends the game, so this
// happens once), and the token in hand leads to the place to mark.
void system_play_section::report_at_source(const code_line &line)
{
    m_result.line = line.line_no;
    m_result.line_text = line.source;
    // Only a record whose kind is still 2, as prepare_execution and compile_statement set it, is
    // mapped back to the source.
    if (m_result.kind != 2)
        return;
    // The compile result goes to scratch, so m_result keeps the execution error.
    sys_result_info scratch;
    statement_cursor cursor(line.source);
    compiled_tokens tokens;
    compile_statement(scratch, cursor, tokens);
    const QPair<int, int> place = tokens.places.locate(line.source, m_command_line.token_in_hand(), m_result.token);
    // When no place is found, the record keeps the token and column the executor left.
    if (place.first < 0)
        return;
    // place is a half-open span, so its length is second minus first.
    m_result.token = line.source.mid(place.first, place.second - place.first);
    m_result.column = place.first;
}

void system_play_section::show_delay()
{
    emit system_monitor_action(m_player, tr("Verzögerung aktiv"));
}

int system_play_section::finish(bool start_section)
{
    // Counters are snapshotted only for a start section, when it reached its end or stopped on a
    // delay after the line's first run.
    if (start_section)
        m_command_line.snapshot_counters();
    return 0;
}

bool system_play_section::take_action_list(statement_cursor &statement, compiled_tokens &tokens)
{
    bool taken = false;
    // Takes a comma-separated list; each item is tried as a condition first, then as a jeton, and
    // the list ends at an item neither matches or where no comma follows.
    for (;;) {
        const int begin = statement.position();
        QStringList item = m_matcher.match_tokens(m_patterns->first_condition_pattern(), statement);
        if (item.isEmpty())
            item = m_matcher.match_tokens(m_patterns->first_jeton_pattern(), statement);
        if (item.isEmpty())
            break;
        // The first matched token is recorded with its span from begin to where the matcher
        // stopped.
        tokens.add(item.first(), begin, statement.end_of_taken(begin));
        taken = true;
        // A statement broken after a comma reaches us joined with a blank.
        statement.trim();
        if (!statement.starts(QLatin1Char(',')))
            break;
        statement.skip(1);
        statement.trim();
    }
    // True when at least one item was taken; the cursor then stands after the last item, or after
    // a comma that no item followed.
    return taken;
}

bool system_play_section::take_keyword(statement_cursor &statement, compiled_tokens &tokens)
{
    const int begin = statement.position();
    QString raw;
    // raw receives the text as written; it replaces the matched token only when it holds an
    // apostrophe, so a MESSAGE text keeps its quoted blanks.
    const QStringList keyword = m_matcher.match_tokens(m_patterns->first_keyword_pattern(), statement, &raw);
    if (keyword.isEmpty())
        return false;
    tokens.add(raw.contains(QLatin1Char('\'')) ? with_quoted_blanks(raw) : keyword.first(), begin,
               statement.end_of_taken(begin));
    return true;
}

QString system_play_section::read_token(sys_result_info &result, const QRegularExpression &first,
                                        statement_cursor &statement, compiled_tokens &tokens)
{
    const int begin = statement.position();
    const QStringList token = m_matcher.match_tokens(first, statement);
    // An empty return signals no match; callers test isEmpty and report the error themselves.
    if (token.isEmpty()) {
        result.token = statement.rest_text();
        return QString();
    }
    tokens.add(token.first(), begin, statement.end_of_taken(begin));
    statement.trim();
    return token.first();
}

void system_play_section::take(statement_cursor &statement, compiled_tokens &tokens, const char *keyword)
{
    // Nothing checks that the keyword is there: callers test statement.starts first, and the
    // cursor just advances by the keyword's length.
    const QString literal = QLatin1String(keyword);
    const int begin = statement.position();
    statement.skip(literal.size());
    tokens.add(literal, begin, statement.position());
    statement.trim();
}

void system_play_section::compile_line(sys_result_info &result, QString &statement)
{
    statement_cursor cursor(statement);
    compiled_tokens tokens;
    compile_statement(result, cursor, tokens);
    // The caller's string is replaced by the part of the statement the compiler did not consume.
    statement = cursor.rest_text();
}

void system_play_section::compile_statement(sys_result_info &result, statement_cursor &statement,
                                            compiled_tokens &tokens)
{
    // kind and column are reset so a compile error starts from a clean record.
    result.kind = 2;
    result.column = -1;
    bool accepted = false;
    bool stands_alone = false;   // RESTART, STOP, MESSAGE: marked as compiled by a trailing "|"
    // Prefixes are tested in this order; the first one that matches picks the form of the
    // statement.
    if (statement.starts("SZ")) {
        accepted = compile_sz(result, statement, tokens);
    } else if (statement.starts("IF")) {
        accepted = compile_if(result, statement, tokens);
    } else if (statement.starts("RESTART")) {
        stands_alone = true;
        accepted = compile_keyword_action(result, statement, tokens, tr("S: Keine gültige Aktion gefunden!"));
    } else if (statement.starts("STOP")) {
        stands_alone = true;
        take(statement, tokens, "STOP");
        accepted = expect_semicolon(result, statement);
    } else if (statement.starts("MESSAGE")) {
        stands_alone = true;
        accepted = compile_keyword_action(result, statement, tokens, tr("Keine gültige Aktion gefunden!"));
    } else {
        fail_rest(result, tr("Keine gültige Aktion gefunden!"), statement);
    }
    if (accepted)
        result.compiled_line = tokens.list.join(QLatin1Char('|')) + (stands_alone ? QStringLiteral("|") : QString());
}

bool system_play_section::compile_keyword_action(sys_result_info &result, statement_cursor &statement,
                                                 compiled_tokens &tokens, const QString &missing)
{
    if (!take_keyword(statement, tokens))
        return fail_rest(result, missing, statement);
    statement.trim();
    return expect_semicolon(result, statement);
}

bool system_play_section::compile_sz(sys_result_info &result, statement_cursor &statement,
                                     compiled_tokens &tokens)
{
    take(statement, tokens, "SZ");
    if (!take_action_list(statement, tokens))
        return fail_rest(result, tr("SZ Überprüfungsaktion erwartet!"), statement);
    // A plain SZ list may end here.
    if (statement.starts(QLatin1Char(';')))
        return true;

    const char *bound = statement.starts("MAX") ? "MAX" : statement.starts("MIN") ? "MIN" : nullptr;
    if (!bound)
        return fail_rest(result, tr("Schlüsselwörter MAX,MIN oder ; erwartet!"), statement);
    // The executor honours a bound only right after a unit statement; after
    // any other action the follow-up would run on every coup.
    if (!starts(tokens.list.last(), "EI"))
        return fail_at(result, tr("MAX/MIN ist nur direkt nach einer Einheitensetzung (EI) erlaubt!"), statement,
                       statement.position(), statement.position() + 3);
    take(statement, tokens, bound);

    // Only leading ASCII digits count; take has already skipped the blanks after MAX or MIN, so
    // MAX 100 finds three digits.
    int digits = 0;
    while (digits < statement.size() && statement.at(digits) >= QLatin1Char('0')
           && statement.at(digits) <= QLatin1Char('9'))
        ++digits;
    if (digits == 0)
        return fail_rest(result, tr("Zahl mit max. 6 Stellen erwartet!"), statement);
    const int number_begin = statement.position();
    // MAX 1234567 has seven digits and is rejected with all seven marked.
    if (digits > 6)
        return fail_at(result, tr("Zahl mit max. 6 Stellen erwartet!"), statement, number_begin,
                       number_begin + digits);
    // The digits are kept as text; no range beyond the six-digit limit is checked here.
    tokens.add(statement.rest().left(digits).toString(), number_begin, number_begin + digits);
    statement.skip(digits);
    statement.trim();
    if (statement.starts(QLatin1Char(';')))
        return true;

    // After a bound only THEN SZ and a second action list may follow: SZ <unit> MAX 100 THEN SZ
    // <actions>;.
    if (!statement.starts("THEN"))
        return fail_rest(result, tr("Schlüsselwort THEN erwartet!"), statement);
    take(statement, tokens, "THEN");
    if (!statement.starts("SZ"))
        return fail_rest(result, tr("Schlüsselwort SZ erwartet!"), statement);
    take(statement, tokens, "SZ");
    if (!take_action_list(statement, tokens))
        return fail_rest(result, tr("Aktion erwartet!"), statement);
    return expect_semicolon(result, statement);
}

bool system_play_section::compile_if(sys_result_info &result, statement_cursor &statement,
                                     compiled_tokens &tokens)
{
    // IF ... AND IF ... AND ...: each IF after an AND is compiled into the
    // same token list, in a loop, so a long chain costs no stack.
    for (;;) {
        // IF is taken unchecked: the caller saw it, and the loop continues only once AND has been
        // followed by IF.
        take(statement, tokens, "IF");
        const QString condition = read_token(result, m_patterns->first_condition_pattern(), statement, tokens);
        if (condition.isEmpty())
            return fail_rest(result, tr("IF Überprüfungsaktion erwartet!"), statement);

        // Counters, progression tables and balances carry their operand in brackets.
        if (!starts(condition, "CO") && !starts(condition, "ST") && !starts(condition, "LR_")) {
            const int keyword_begin = statement.position();
            // The keyword pattern can match other words, so the compiled token is checked for IN
            // or NOTIN and, if wrong, marked across its own span.
            if (!take_keyword(statement, tokens))
                return fail_rest(result, tr("Schlüsselwörter IN oder NOT IN erwartet!"), statement);
            const QString &keyword = tokens.list.last();
            if (!starts(keyword, "IN") && !starts(keyword, "NOTIN"))
                return fail_at(result, tr("Schlüsselwörter IN oder NOT IN erwartet!"), statement, keyword_begin,
                               statement.end_of_taken(keyword_begin));
            statement.trim();

            // The operand's pattern depends on its prefix: AG for the previous coup's bets, PT for
            // a play table, anything else a jeton.
            const QRegularExpression &operands = statement.starts("AG")
                ? m_patterns->first_argument_pattern()
                : statement.starts("PT") ? m_patterns->first_playtable_pattern() : m_patterns->first_jeton_pattern();
            if (read_token(result, operands, statement, tokens).isEmpty())
                return fail_rest(result, tr("Jeton erwartet!"), statement);
        }

        // A UZ condition takes neither THEN nor AND; RESULT SZ is its only continuation.
        const bool signal = starts(condition, "UZ");
        if (statement.starts("THEN")) {
            if (signal)
                return fail_rest(result, tr("Schlüsselwort THEN bei UZ nicht erlaubt!"), statement);
            take(statement, tokens, "THEN");
            if (statement.starts("SZ"))
                return compile_sz(result, statement, tokens);
            if (statement.starts("RESTART") || statement.starts("MESSAGE"))
                return compile_keyword_action(result, statement, tokens, tr("Keine gültige Aktion gefunden!"));
            if (statement.starts("STOP")) {
                take(statement, tokens, "STOP");
                return expect_semicolon(result, statement);
            }
            return fail_rest(result, tr("Keine gültige Aktion gefunden!"), statement);
        }
        if (statement.starts("AND")) {
            if (signal)
                return fail_rest(result, tr("Schlüsselwort AND bei UZ nicht erlaubt!"), statement);
            take(statement, tokens, "AND");
            if (!statement.starts("IF"))
                return fail_rest(result, tr("Schlüsselwort IF erwartet!"), statement);
            // The loop starts again at take IF, with the cursor standing on IF.
            continue;
        }
        if (statement.starts("RESULT")) {
            if (!signal)
                return fail_rest(result, tr("Schlüsselwort RESULT nicht erlaubt!"), statement);
            take(statement, tokens, "RESULT");
            if (!statement.starts("SZ"))
                return fail_rest(result, tr("Schlüsselwort SZ erwartet!"), statement);
            take(statement, tokens, "SZ");
            return compile_result_target(result, statement, tokens);
        }
        return fail_rest(result, tr("Schlüsselwort AND oder THEN erwartet!"), statement);
    }
}

bool system_play_section::compile_result_target(sys_result_info &result, statement_cursor &statement,
                                                compiled_tokens &tokens)
{
    // Only a bet family (EC, PL ...) or a bare counter; nothing after it is examined.
    const int begin = statement.position();
    const QString family = read_token(result, m_patterns->first_jeton_pattern(), statement, tokens);
    if (!family.isEmpty()) {
        // A token of exactly two characters is a family such as EC; a longer one is a concrete
        // bet, marked from begin to the end of the last recorded token.
        if (family.size() != 2)
            return fail_at(result,
                           tr("Direkte Jeton Setzung nicht erlaubt (nur Jeton Typen (EC,PL) sind gültig)!"),
                           statement, begin, tokens.places.end(tokens.places.size() - 1));
        return true;
    }
    // When no jeton matched, the same position is tried as a condition, which must be a
    // four-character counter token such as CO12.
    const QString counter = read_token(result, m_patterns->first_condition_pattern(), statement, tokens);
    if (counter.isEmpty())
        return fail_rest(result, tr("Keine gültige Aktion gefunden!"), statement);
    if (counter.size() != 4 || !starts(counter, "CO"))
        return fail_at(result, tr("Counter Syntax falsch!"), statement, begin,
                       tokens.places.end(tokens.places.size() - 1));
    return true;
}
