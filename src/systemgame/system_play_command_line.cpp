/*
 * Executes one compiled statement of a system game, whose tokens are joined by "|". run dispatches
 * on the first token: SZ actions run one after another, IF evaluates conditions joined by AND and
 * then runs its THEN or RESULT part recursively on the same result record, and the keyword actions
 * set the restart, stop or message outcome. The outcome travels in a sys_result_info: status 2
 * means running on, 4 an error with message, token and kind, 6 and 7 a restart and 8 a stop. The
 * twelve helper objects are built together, wired to one another and replaced as a whole by reset.
 */
#include "systemgame/system_play_command_line.h"

#include <QDebug>

#include "app/singleton.h"
#include "systemgame/sys_play_general.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_argument.h"
#include "systemgame/system_play_cheton.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_message.h"
#include "systemgame/system_play_playtable.h"
#include "systemgame/system_play_settings.h"
#include "systemgame/system_play_signal_compare.h"
#include "systemgame/system_play_statistic.h"
#include "systemgame/system_play_statistic_round.h"
#include "systemgame/system_play_steigerungstabelle.h"
#include "systemgame/system_play_throw_compare.h"

namespace {

// Shorthand for sys_play_general::starts, used for every token test below.
constexpr auto starts = &sys_play_general::starts;

// Moves past the token at the cursor when it equals `text` exactly.
bool take_token(system_play_command_line::token_cursor &tokens, const QString &text)
{
    // At least one token must be left, so peek never reads past the list.
    if (tokens.left() < 1 || tokens.peek() != text)
        return false;
    ++tokens.next;
    return true;
}

// Marks the record as an error (status 4); kind is the caller's error class, 1 or 2 in this file.
void fail(sys_result_info &result, const QString &message, const QString &token, int kind)
{
    result.status = 4;
    result.message = message;
    result.token = token;
    result.kind = kind;
}

} // namespace

system_play_command_line::system_play_command_line(QObject *parent)
    : QObject(parent)
    , m_patterns(Singleton<system_pattern>::instance())
{
    // The helpers exist from construction on, so set_player and the execute calls can use them at
    // once.
    build();
}

system_play_command_line::~system_play_command_line()
{
    destroy();
}

// The objects know each other: they go in the reverse order of their
// creation, and deleting them also removes their connections.
void system_play_command_line::destroy()
{
    m_balances.reset();
    m_statistic.reset();
    m_message.reset();
    m_cheton.reset();
    m_signals.reset();
    m_bets.reset();
    m_throws.reset();
    m_playtables.reset();
    m_tables.reset();
    m_settings.reset();
    m_units.reset();
    m_counters.reset();
}

void system_play_command_line::build()
{
    // Every helper is created before any of them is linked, because the set_* calls below hand out
    // pointers to one another.
    m_counters = std::make_unique<system_play_counter>();
    m_units = std::make_unique<system_play_einheiten>();
    m_settings = std::make_unique<system_play_settings>();
    m_tables = std::make_unique<system_play_steigerungstabelle>();
    m_playtables = std::make_unique<system_play_playtable>();
    m_throws = std::make_unique<system_play_throw_compare>();
    m_bets = std::make_unique<system_play_argument>();
    m_signals = std::make_unique<system_play_signal_compare>();
    m_cheton = std::make_unique<system_play_cheton>();
    m_message = std::make_unique<system_play_message>();
    m_statistic = std::make_unique<system_play_statistic>();
    m_balances = std::make_unique<system_play_statistic_round>();

    m_units->set_links(m_counters.get(), m_tables.get());
    m_tables->set_counter(m_counters.get());
    m_cheton->set_einheiten(m_units.get());
    m_message->set_context(m_counters.get(), m_tables.get(), m_bets.get(), m_units.get(), m_playtables.get(),
                           m_balances.get());
    m_playtables->set_cheton(m_cheton.get());
    m_statistic->set_cheton(m_cheton.get());
    m_balances->set_counter(m_counters.get());
    m_counters->set_statistic_round(m_balances.get());

    // The settings' delay request is passed on through this object's sys_ignore_counter.
    connect(m_settings.get(), &system_play_settings::sys_ignore_counter, this,
            &system_play_command_line::sys_ignore_counter);
    // The table first, then the record of placed bets.
    connect(m_cheton.get(), &system_play_cheton::set_system_jeton, this,
            &system_play_command_line::set_system_jeton);
    // Connected after the table connection, so on a direct connection the table receives the bet
    // before it is recorded for AG.
    connect(m_cheton.get(), &system_play_cheton::set_system_jeton, m_bets.get(),
            &system_play_argument::add_argument_to_actual_list);
    connect(m_settings.get(), &system_play_settings::set_rescan_option, this,
            &system_play_command_line::set_rescan_option);
    connect(m_settings.get(), &system_play_settings::set_ext_rescan_option, m_tables.get(),
            &system_play_steigerungstabelle::set_rescan_option);
    connect(m_message.get(), &system_play_message::sys_message_display, this,
            &system_play_command_line::sys_display_values);
}

void system_play_command_line::reset(bool restart)
{
    // A restart begins with fresh counters, units, tables and no previous bets. The new helpers
    // keep neither the player nor the data source passed before, so both have to be set again.
    destroy();
    build();
    // The flag goes to the new settings object, since the old one is already gone.
    if (restart)
        m_settings->set_restart_flag();
}

void system_play_command_line::set_player(general_player::player_names player)
{
    m_player = player;
    m_cheton->set_player(player);
    m_message->set_player(player);
    m_balances->set_player(player);
}

void system_play_command_line::set_status_source(statistic_data *store)
{
    m_statistic->set_data_source(store);
    m_balances->set_statistic_data(store);
}

void system_play_command_line::end_of_coup()
{
    // Called once at the end of each coup's run, so that AG then names the bets of this run.
    m_bets->rotate_lists();
}

void system_play_command_line::snapshot_counters()
{
    m_counters->snapshot_counters();
}

bool system_play_command_line::tokens_left(sys_result_info &result, const token_cursor &tokens, int count)
{
    if (tokens.left() >= count)
        return true;
    // Only a damaged compiled form lacks a token; never read past the list.
    fail(result, tr("Unvollständige Anweisung!"), m_line, 2);
    return false;
}

void system_play_command_line::execute_line(sys_result_info &result, const QString &compiled, bool start_section)
{
    // Example: "SZ|PL17|EC03" becomes the tokens SZ, PL17 and EC03; empty pieces from doubled
    // separators are dropped.
    execute_tokens(result, compiled, compiled.split(QLatin1Char('|'), Qt::SkipEmptyParts), start_section);
}

void system_play_command_line::execute_tokens(sys_result_info &result, const QString &compiled,
                                              const QStringList &tokens, bool start_section)
{
    // While an IF action part runs (m_depth above 0), the line recorded by the outer call stays
    // the one that errors name.
    if (m_depth == 0)
        m_line = compiled;
    token_cursor cursor{tokens, 0};
    run(result, compiled, cursor, start_section);
    // Keeps the cursor's last mark, which a nested action run on its own cursor copies back to the
    // outer cursor.
    m_in_hand = cursor.last;
}

// The statement from the cursor on; `compiled` is null for the action part
// of an IF statement.
void system_play_command_line::run(sys_result_info &result, const QString &compiled, token_cursor &tokens,
                                   bool start_section)
{
    // begin lets a keyword action inside an IF rebuild its text from its own tokens.
    const int begin = tokens.next;
    if (!tokens_left(result, tokens, 1))
        return;
    const QString first = tokens.take();

    if (first == m_keywords.at(0)) {   // SZ
        // Each action consumes its own tokens; the loop ends at the first action that leaves a
        // status other than 2, so a refused bet ends the line.
        while (result.status == 2 && tokens.left() > 0)
            execute_sz_action(result, tokens, start_section);
        return;
    }

    if (first == m_keywords.at(1)) {   // IF
        for (;;) {
            evaluate_condition(result, tokens);
            if (result.status != 2 || !result.condition)
                return;   // AND is a short circuit: a false condition ends the line
            if (!tokens_left(result, tokens, 1))
                return;
            const QString next = tokens.take();
            if (starts(next, "AND")) {
                if (!tokens_left(result, tokens, 2))   // IF and the next condition
                    return;
                // Skips the IF that the compiled form repeats after AND.
                ++tokens.next;
                continue;
            }
            if (starts(next, "THEN") || starts(next, "RESULT")) {
                // The action part runs as a line of its own with the same
                // record: its error, STOP or RESTART is the line's outcome.
                // A signal check may have put a family's codes joined by
                // "|" in place of its target: they are tokens of their own.
                // The part's text is only read by the keyword actions (null here).
                bool joined = false;
                // Only the tokens still to run are searched, and the search ends at the first
                // joined one.
                for (int i = tokens.next; i < tokens.tokens.size() && !joined; ++i)
                    joined = tokens.tokens.at(i).contains(QLatin1Char('|'));
                ++m_depth;
                if (joined) {
                    // origin adds the start of the action part to the outer cursor's own origin.
                    token_cursor action;
                    action.origin = tokens.origin + tokens.next;
                    for (int i = tokens.next; i < tokens.tokens.size(); ++i) {
                        const QString &token = tokens.tokens.at(i);
                        if (token.contains(QLatin1Char('|')))
                            action.tokens += token.split(QLatin1Char('|'), Qt::SkipEmptyParts);
                        else
                            action.tokens << token;
                    }
                    // The expanded list runs on its own cursor; only its last mark is carried
                    // back.
                    run(result, QString(), action, start_section);
                    tokens.last = action.last;
                } else {
                    run(result, QString(), tokens, start_section);
                }
                --m_depth;
            }
            return;
        }
    }

    // For an action part the text is rebuilt from the tokens from begin on. RESTART(F) is tested
    // before RESTART, because "RESTART(F)" also begins with "RESTART".
    const QString text = compiled.isNull() ? tokens.tokens.mid(begin).join(QLatin1Char('|')) : compiled;
    if (starts(text, "RESTART(F)"))
        result.status = 7;
    else if (starts(text, "RESTART"))
        result.status = 6;
    else if (starts(text, "STOP"))
        result.status = 8;
    else if (starts(text, "MESSAGE"))
        m_message->process_message(result, text);
}

void system_play_command_line::execute_sz_action(sys_result_info &result, token_cursor &tokens, bool start_section)
{
    if (!tokens_left(result, tokens, 1))
        return;
    const QString action = tokens.take();
    // STMAX is tested before ST, which it also begins with, so it goes to the settings and not to
    // the table assignment.
    if (starts(action, "STMAX")) {
        m_settings->execute_setting(result, action);
    } else if (starts(action, "EI")) {
        execute_units(result, action, tokens);
    } else if (starts(action, "CO")) {
        m_counters->execute_counter_action(action);
    } else if (starts(action, "ST")) {
        if (start_section) {
            m_tables->assign_table(result, action);
        } else {
            result.status = 4;
            result.message = tr("Eine Steigerungstabellen Belegung ist nur in der Start Sektion erlaubt!");
            result.kind = 1;
        }
    } else if (starts(action, "PT")) {
        m_playtables->execute_playtable_bet(result, action);
    } else if (starts(action, "S-")) {
        m_statistic->evaluate_term(result, action);
    } else if (starts(action, "LR_")) {
        fail(result, tr("Eine direkte Setzung einer LR_ Variablen ist nicht erlaubt!"), action, 2);
    } else if (is_bet(action)) {
        m_cheton->set_jeton(result, action);
    } else {
        // An unknown action leaves the status at 2, so the SZ loop goes on with the next token.
        qDebug().noquote() << QStringLiteral("Not implemented sz action: ") + action;
    }
}

bool system_play_command_line::is_table_condition(const QString &condition)
{
    // Example: "ST3" gives '3', a table; "STMAX(5)" gives 'M' and "ST" a null character, and
    // neither lies between 1 and 9.
    const QChar digit = condition.size() > 2 ? condition.at(2) : QChar();
    return starts(condition, "ST") && digit >= QLatin1Char('1') && digit <= QLatin1Char('9');
}

bool system_play_command_line::is_bet(const QString &action) const
{
    // The answers depend on the bet codes of the current table form, so a change of form empties
    // the cache before any lookup.
    if (m_bet_form != m_patterns->table_form()) {
        m_bet_answers.clear();
        m_bet_form = m_patterns->table_form();
    }
    const auto known = m_bet_answers.constFind(action);
    if (known != m_bet_answers.constEnd())
        return *known;
    bool bet = false;
    // The anchored entries match only at the start of the action. A hit on any one makes it a bet,
    // and the answer, true or false, is cached per action text.
    for (const QRegularExpression &pattern : m_patterns->anchored_jeton_patterns()) {
        if (pattern.match(action).hasMatch()) {
            bet = true;
            break;
        }
    }
    m_bet_answers.insert(action, bet);
    return bet;
}

void system_play_command_line::execute_units(sys_result_info &result, const QString &action, token_cursor &tokens)
{
    // Example: "EI2|MAX|5|THEN|SZ|PL17" reads the bound 5 and calls set_units with MAX_BOUND; THEN
    // and SZ then decide below whether PL17 runs.
    int mode = system_play_einheiten::NO_BOUND;
    int bound = 0;
    const bool max = tokens.left() > 0 && tokens.peek() == QLatin1String("MAX");
    const bool min = !max && tokens.left() > 0 && tokens.peek() == QLatin1String("MIN");
    if (max || min) {
        ++tokens.next;
        if (!tokens_left(result, tokens, 1))
            return;
        const QString number = tokens.take();
        if (!sys_play_general::read_decimal(number, &bound)) {
            fail(result, max ? tr("S: MAX Wert ungültig!") : tr("S: MIN Wert ungültig!"), number, 2);
            return;
        }
        if (bound < 1) {
            fail(result, max ? tr("MAX Wert muss größer als 0 sein!") : tr("MIN Wert muss größer als 0 sein!"),
                 number, 2);
            return;
        }
        mode = max ? system_play_einheiten::MAX_BOUND : system_play_einheiten::MIN_BOUND;
    }

    // A bound below 1 has been refused above, so set_units only ever receives NO_BOUND with 0 or a
    // positive bound.
    m_units->set_units(result, action, mode, bound);
    if (mode == system_play_einheiten::NO_BOUND)
        return;
    const QString then = QStringLiteral("THEN");
    const QString sz = m_keywords.at(0);
    if (result.status == 12) {
        // The slot crossed its bound: the follow-up actions run in this coup.
        result.status = 2;
        // Skipping THEN and SZ leaves the cursor on the first follow-up action, which the caller's
        // SZ loop then runs.
        take_token(tokens, then);
        take_token(tokens, sz);
    } else if (result.status == 2) {
        // Without a crossing, a following THEN SZ means that the follow-ups are skipped, and the
        // cursor jumps to the end. Both tokens are tried either way, so a lone THEN or SZ is still
        // consumed.
        const bool then_taken = take_token(tokens, then);
        const bool sz_taken = take_token(tokens, sz);
        if (then_taken && sz_taken)
            tokens.next = tokens.tokens.size();
    }
}

void system_play_command_line::evaluate_condition(sys_result_info &result, token_cursor &tokens)
{
    if (!tokens_left(result, tokens, 1))
        return;
    const QString condition = tokens.take();

    // GZ and V conditions read a keyword (IN or NOT IN) and an operand. The operand's prefix picks
    // the checker: AG the previous bets, PT a playtable, anything else the thrown numbers.
    if (starts(condition, "GZ") || starts(condition, "V")) {
        if (!tokens_left(result, tokens, 2))
            return;
        const QString keyword = tokens.take();
        const QString operand = tokens.take();
        if (starts(operand, "AG"))
            m_bets->check_argument(result, condition, operand);
        else if (starts(operand, "PT"))
            m_playtables->check_playtable(result, condition, operand);
        else
            m_throws->check_throws(result, condition, operand);
        // NOT IN inverts only a result that was evaluated without error.
        if (result.status == 2 && starts(keyword, "NOTIN"))
            result.condition = !result.condition;
    } else if (starts(condition, "RZ") || starts(condition, "UZ")) {
        if (!tokens_left(result, tokens, 2))
            return;
        const QString keyword = tokens.take();
        const QString operand = tokens.take();
        // NOT IN has no meaning for a selection of positions: taking it as
        // IN would do the opposite of what the line says.
        if (!starts(keyword, "IN")) {
            fail(result, tr("Schlüsselwort IN erwartet!"),
                 starts(keyword, "NOTIN") ? QStringLiteral("NOT IN") : keyword, 2);
            return;
        }
        if (starts(condition, "RZ")) {
            m_throws->check_jeton_type(result, condition, operand);
            return;
        }
        if (!tokens_left(result, tokens, 3))   // RESULT, SZ and the target
            return;
        // peek(2) looks past RESULT and SZ at the target of the bet. It must be the signal's own
        // code (case ignored) or a counter action.
        const QString &target = tokens.peek(2);
        if (target.compare(operand, Qt::CaseInsensitive) != 0 && !starts(target, "CO")) {
            // A mismatch ends with status 10 rather than the error status 4.
            result.status = 10;
            result.message = tr("Signal Jeton unterschiedlich zum Setz Jeton!");
            result.kind = 1;
            return;
        }
        // The check may rewrite the target: the rest of the statement becomes a list of its own.
        QStringList rest = tokens.tokens.mid(tokens.next);
        m_signals->check_signal(result, condition, operand, rest);
        // The cursor moves onto the rewritten list: origin grows by the tokens already consumed
        // and next starts at 0, so the THEN handling in run reads the new target.
        tokens.tokens = rest;
        tokens.origin += tokens.next;
        tokens.next = 0;
    } else if (starts(condition, "CO")) {
        // CO and LR_ conditions consume only their own token, and the counters or round balances
        // set the flag.
        m_counters->check_counter(result, condition);
    } else if (starts(condition, "LR_")) {
        m_balances->evaluate(result, condition);
    } else if (is_table_condition(condition)) {
        // This test comes after CO and LR_: a table condition needs ST followed directly by a
        // digit from 1 to 9.
        m_tables->check_table_value(result, condition);
    } else {
        // STMAX(5) begins with ST but names no table.
        fail(result, tr("S: Unbekannte IF Aktion!"), condition, 2);
    }
}
