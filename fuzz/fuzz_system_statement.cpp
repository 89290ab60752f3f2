// The statement compiler on every line of an arbitrary input, on one of the
// table forms, and the counters, stake units, settings statement, round
// balances, progression and play tables, throw conditions, bet record, UZ,
// statistic bets and MESSAGE on the tokens it compiles and on the raw lines,
// over a permanence taken from the input, which a statistics store has
// counted together with a last coup of player 1. Besides crashes, hangs and
// undefined behaviour it checks what a compiled form and a refusal must keep
// whatever the input, and that every counter condition of the compiled form
// (CO05(<=3), CO05(<>CO07)) holds exactly when game_model's comparison says
// so for the counters' values.
//
// The same bytes, read from their end, also choose a sequence of statements
// of game_model's part of the language (counters, bets, stake units,
// progression and play tables, the throw comparisons, RZ, UZ, the round
// balances, statistic bets, STOP and RESTART), each run by the section
// runner as a section of its own and by game_model's interpreter over the
// same permanence and store: the runner must place the same bets with the
// same stakes, report the same outcome, and after each statement every
// counter it touched must hold the model's value.
#include <QRegularExpression>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "fuzz_support.h"
#include "game_interpreter.h"
#include "game_model.h"
#include "text_model.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_argument.h"
#include "systemgame/system_play_cheton.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_playtable.h"
#include "systemgame/system_play_section.h"
#include "systemgame/system_play_message.h"
#include "systemgame/system_play_settings.h"
#include "systemgame/system_play_signal_compare.h"
#include "systemgame/system_play_statistic.h"
#include "systemgame/system_play_statistic_round.h"
#include "systemgame/system_play_steigerungstabelle.h"
#include "systemgame/system_play_throw_compare.h"

namespace {

QString describe(const QString &statement, const sys_result_info &r, const QString &rest)
{
    return QStringLiteral("statement '%1' status %2 message '%3' kind %4 token '%5' compiled '%6' rest '%7'")
        .arg(statement)
        .arg(r.status)
        .arg(r.message)
        .arg(r.kind)
        .arg(r.token, r.compiled_line, rest);
}

void check_compiled(const QString &statement, const sys_result_info &r, const QString &rest)
{
    // Described only for a finding: building the text cost more than the checks.
    const auto what = [&] { return describe(statement, r, rest); };
    FUZZ_CHECK(r.status == 2 || r.status == 4, what());
    FUZZ_CHECK(r.kind == 1 || r.kind == 2, what());
    FUZZ_CHECK(statement.contains(rest.trimmed()), what());
    if (r.status == 4) {
        FUZZ_CHECK(!r.message.isEmpty() && r.compiled_line.isNull(), what());
        // The editor must find what it marks: the statement's own text, where
        // the record says.
        if (r.kind == 2)
            FUZZ_CHECK(!r.token.isNull() && r.column >= 0 && statement.mid(r.column, r.token.size()) == r.token, what());
        return;
    }
    FUZZ_CHECK(r.kind == 2 && r.compiled_line.contains(QLatin1Char('|')), what());
    const QStringList parts = r.compiled_line.split(QLatin1Char('|'));
    const QString first = parts.first();
    const bool alone = first.startsWith(QLatin1String("RESTART"), Qt::CaseInsensitive)
        || first.startsWith(QLatin1String("STOP"), Qt::CaseInsensitive)
        || first.startsWith(QLatin1String("MESSAGE"), Qt::CaseInsensitive);
    FUZZ_CHECK(alone || first == QLatin1String("SZ") || first == QLatin1String("IF"), what());
    FUZZ_CHECK(r.compiled_line.endsWith(QLatin1Char('|')) == alone, what());
    // Tokens are never empty and hold no blank; only a MESSAGE text, the
    // last token, may hold blanks and even the separator.
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("MESSAGE"), Qt::CaseInsensitive))
            break;
        FUZZ_CHECK(!part.contains(QLatin1Char(' ')), what());
        FUZZ_CHECK(!part.isEmpty() || (alone && &part == &parts.last()), what());
    }
}

// The statistics of the input's permanence and of player 1's last coup: the
// statistic bets and round balances read it. Built once, as building one
// sets aside the tables of every bet; counted afresh for every input.
statistic_data &counted_store()
{
    static statistic_data store;
    return store;
}

// The operand evaluators of one player's game, linked as the command line links them.
struct evaluators
{
    evaluators()
    {
        units.set_links(&counters, &tables);
        tables.set_counter(&counters);
        cheton.set_einheiten(&units);
        playtables.set_cheton(&cheton);
        balances.set_counter(&counters);
        balances.set_statistic_data(&store);
        counters.set_statistic_round(&balances);
        QObject::connect(&cheton, &system_play_cheton::set_system_jeton, &bets,
                         &system_play_argument::add_argument_to_actual_list);
        message.set_context(&counters, &tables, &bets, &units, &playtables, &balances);
        statistic.set_cheton(&cheton);
        statistic.set_data_source(&store);
        // Messages on, so that every list statement is checked.
        sys_result_info r;
        message.process_message(r, QStringLiteral("MESSAGEON"));
    }

    int counter(int n)
    {
        sys_result_info r;
        counters.get_counter_value(r, QStringLiteral("CO%1").arg(n, 2, 10, QLatin1Char('0')));
        return r.value;
    }

    // A counter condition as the compiler writes it holds exactly when the
    // model's comparison does, for the counters as they are.
    void check_condition(const QString &token, const sys_result_info &r)
    {
        static const QRegularExpression form(QStringLiteral("^CO([0-9]{2})\\((<=|>=|<>|=|<|>)?(CO[0-9]{2}|[0-9]{1,6})\\)$"));
        const QRegularExpressionMatch m = form.match(token);
        if (!m.hasMatch() || r.status != 2)
            return;
        static const QStringList operators{QString(), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                           QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
        const auto op = game_model::comparison(operators.indexOf(m.captured(2)));
        const QString operand = m.captured(3);
        const int a = counter(m.captured(1).toInt());
        const int b = operand.startsWith(QLatin1String("CO")) ? counter(operand.mid(2).toInt()) : operand.toInt();
        FUZZ_CHECK(r.condition == game_model::holds(a, op, b),
                   QStringLiteral("%1 with %2 and %3: %4").arg(token).arg(a).arg(b).arg(r.condition));
    }

    static bool starts(const QString &text, const char *prefix)
    {
        return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    }

    void run_tables(const QString &token)
    {
        sys_result_info r;
        tables.assign_table(r, token);
        FUZZ_CHECK(r.status == 2 || r.status == 4 || r.status == 10, token);
        r = sys_result_info();
        tables.check_table_value(r, token);
        FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        for (int i = 0; i < 3; ++i) {
            r = sys_result_info();
            tables.resolve_table_operand(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4 || r.status == 6 || r.status == 8, token);
        }
        tables.get_table_value(r, token);
        r = sys_result_info();
        tables.get_table_value_for_display(r, token);
        FUZZ_CHECK(r.status == 2, token);
    }

    // Conditions and play-table actions; `other` stands for the operand.
    void run_conditions(const QString &token, const QString &other)
    {
        sys_result_info r;
        if (starts(token, "PT")) {
            playtables.execute_playtable_bet(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            r = sys_result_info();
            playtables.check_playtable(r, QStringLiteral("GZ"), token);
            FUZZ_CHECK(r.status == 2, token);
        } else if (starts(token, "GZ") || starts(token, "V")) {
            throws.check_throws(r, token, other);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            r = sys_result_info();
            bets.check_argument(r, token, other);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            r = sys_result_info();
            playtables.check_playtable(r, token, other);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        } else if (starts(token, "RZ")) {
            throws.check_jeton_type(r, token, other);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        } else if (starts(token, "ST")) {
            run_tables(token);
        } else if (starts(token, "UZ")) {
            QStringList rest{QStringLiteral("RESULT"), QStringLiteral("SZ"), other, QStringLiteral("EC01")};
            signals_.check_signal(r, token, other, rest);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            FUZZ_CHECK(rest.size() == 4 && rest.at(3) == QLatin1String("EC01"), token);
        } else {
            cheton.set_jeton(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        }
    }

    void run(const QString &token, std::uint32_t h)
    {
        sys_result_info r;
        if (starts(token, "S-")) {
            QString term = token;
            statistic.evaluate_term(r, term);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        } else if (starts(token, "MESSAGE")) {
            message.process_message(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            if (r.status == 4)
                FUZZ_CHECK(!r.message.isEmpty(), token);
        } else if (token.startsWith(QLatin1String("STMAX"), Qt::CaseInsensitive)) {
            settings.execute_setting(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4 || r.status == 5, token);
            if (r.status == 4)
                FUZZ_CHECK(!r.message.isEmpty() && !r.token.isNull(), token);
        } else if (token.startsWith(QLatin1String("EI"), Qt::CaseInsensitive)) {
            // Repeated, so that a growing stake reaches its bounds.
            for (int i = 0; i < 4; ++i) {
                r = sys_result_info();
                units.set_units(r, token, int(h % 3), int(h >> 2 & 0xffff));
                FUZZ_CHECK(r.status == 2 || r.status == 4 || r.status == 11 || r.status == 12, token);
                FUZZ_CHECK(units.get_units() >= 0, token);
            }
        } else if (token.startsWith(QLatin1String("CO"), Qt::CaseInsensitive)) {
            for (int i = 0; i < 4; ++i)
                counters.execute_counter_action(token);
            counters.check_counter(r, token);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
            check_condition(token, r);
            counters.get_counter_value(r, token);
        } else if (token.startsWith(QLatin1String("LR_"), Qt::CaseInsensitive)) {
            QString condition = token;
            balances.evaluate(r, condition);
            FUZZ_CHECK(r.status == 2 || r.status == 4, token);
        }
    }

    system_play_counter counters;
    system_play_steigerungstabelle tables;
    system_play_einheiten units;
    system_play_settings settings;
    system_play_statistic_round balances;
    system_play_playtable playtables;
    system_play_throw_compare throws;
    system_play_argument bets;
    system_play_cheton cheton;
    system_play_signal_compare signals_;
    system_play_message message;
    statistic_data &store = counted_store();
    system_play_statistic statistic;
};

// Statements of game_model's part of the language, each run as a section of
// its own by the engine's section runner and by the model's interpreter.
void run_statements(const std::uint8_t *data, std::size_t size, const game_model::world &seen)
{
    FuzzedDataProvider in(data, size);
    const bool american = seen.american;
    system_play_section runner;
    runner.set_player(general_player::SP1, &counted_store());
    QList<game_model::placed> bets;
    QObject::connect(&runner, &system_play_section::set_system_jeton, &runner,
                     [&bets](general_player::player_names, jetons::jeton_names jeton, jetons::ext_jeton_names, int units) {
                         bets.append(game_model::placed{0, Singleton<jetons>::instance()->jeton_key_from_name(jeton), units});
                     });
    QList<int> statuses;
    QObject::connect(&runner, &system_play_section::system_status_to_main_thread, &runner,
                     [&statuses](general_player::player_names, const sys_result_info &info) { statuses.append(info.status); });

    game_model::interpreter model;
    model.set_world(&seen);
    QString done;   // the statements so far, for a finding
    const int count = in.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        const bool start = in.ConsumeBool();
        const game_model::statement statement = game_model::make_statement(in, american, game_model::subset(), start);
        const QString text = game_model::statement_text(statement, in);
        done += text + (start ? QStringLiteral(" (start)\n") : QStringLiteral("\n"));

        QList<game_model::placed> expected_bets;
        const game_model::interpreter::outcome expected = model.execute(statement, start, &expected_bets);
        static const int returned[] = {0, 1, 3, 2};   // by the model's outcome
        static const int reported[] = {0, 0, 8, 0};
        QList<int> expected_statuses;
        if (expected == game_model::interpreter::failed)
            expected_statuses << model.failure();
        else if (reported[expected] != 0)
            expected_statuses << reported[expected];

        bets.clear();
        statuses.clear();
        code_line line;
        line.line_no = i + 1;
        line.text = text;
        QList<code_line> section{line};
        const int outcome = runner.run_section(section, start);
        // A restart builds the evaluators anew; the game gives them the player
        // and the store again, as here.
        if (outcome == 2)
            runner.set_player(general_player::SP1, &counted_store());
        const auto what = [&] { return QString(done + QStringLiteral("bets:     %1\nexpected: %2\nreturned %3, expected %4, statuses %5, expected %6")
                                        .arg(game_model::describe(bets), game_model::describe(expected_bets))
                                        .arg(outcome)
                                        .arg(returned[expected])
                                        .arg(fuzz_support::join_numbers(statuses), fuzz_support::join_numbers(expected_statuses))); };
        FUZZ_CHECK(outcome == returned[expected] && statuses == expected_statuses && bets == expected_bets, what());

        // Every counter the statement may have set holds the model's value.
        QList<int> touched;
        for (const QList<game_model::action> *actions : {&statement.actions, &statement.follow_up}) {
            for (const game_model::action &a : *actions) {
                if (a.kind >= game_model::action::counter_set && a.kind <= game_model::action::counter_subtract
                    && !touched.contains(a.target))
                    touched << a.target;
            }
        }
        for (const int n : touched) {
            code_line probe;
            const int value = model.counter(n);
            probe.text = QStringLiteral("IF CO%1(%2) THEN SZ PL00;")
                             .arg(n, 2, 10, QLatin1Char('0'))
                             .arg(value > 999999 ? QStringLiteral(">999999")
                                  // Only a round balance takes a counter below 0; no number is written below it.
                                  : value < 0 ? QStringLiteral("<0")
                                              : QStringLiteral("=%1").arg(value));
            QList<code_line> probe_section{probe};
            bets.clear();
            runner.run_section(probe_section, false);
            FUZZ_CHECK(bets.size() == 1, done + probe.text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    const std::uint32_t h = fuzz_support::mix(input);
    // One of the table forms, as the input picks.
    setting *settings = Singleton<setting>::instance();
    const int table_form = int(h & 1);
    if (settings->get_table_form() != table_form) {
        settings->set_table_form(table_form);
        Singleton<system_pattern>::instance()->set_table_patterns();
    }

    // Up to 15 permanence entries, hand changes among them, counted by the
    // store; and player 1's last coup.
    game_model::world seen;
    seen.american = table_form == 1;
    numberStorage *numbers = Singleton<numberStorage>::instance();
    number_collection *collection = Singleton<number_collection>::instance();
    collection->set_table_form(table_form);
    statistic_data &store = counted_store();
    store.start();
    numbers->clear_numbers();
    for (int i = 0; i < int(h >> 28); ++i) {
        const int n = int((h >> (i % 24)) % (seen.american ? 38 : 37));
        const int entry = n == 13 ? 99 : n;
        numbers->add_number(entry);
        seen.entries.append(entry);
        if (entry != 99)
            store.addtoStat(collection->get_hit_property(entry), false);
    }
    // What the coup did to the credit is its return less the stake the
    // credit paid: a chip freed from prison lies in the stake for nothing.
    constexpr qint64 start_credit = 1000;
    seen.last_stake = h >> 2 & 7;
    const qint64 freed = std::min<qint64>(h >> 8 & 1, seen.last_stake);
    seen.last_return = (h >> 5 & 3) * seen.last_stake + (h >> 7 & 1);
    seen.last_balance = seen.last_return - seen.last_stake + freed;
    store.addStartCreditToPlayerStat(general_player::SP1, start_credit);
    store.addSeededToPlayerStat(seen.last_stake, 0, 0, 0);
    store.addScoreToPlayerStat(general_player::SP1, seen.last_return, start_credit + seen.last_balance);

    run_statements(data, size, seen);

    // Compiling keeps nothing from one statement to the next: one compiler
    // serves every input (making one set aside its whole command line).
    static system_play_section section;
    evaluators game;
    const QStringList lines = text_model::lines(input);
    for (const QString &line : lines) {
        const QString statement = line.trimmed();
        if (statement.isEmpty())
            continue;
        sys_result_info result;
        QString rest = statement;
        section.compile_line(result, rest);
        check_compiled(statement, result, rest);

        // The same statement compiles the same way again.
        sys_result_info again;
        QString rest_again = statement;
        section.compile_line(again, rest_again);
        FUZZ_CHECK(again == result && rest_again == rest, describe(statement, again, rest_again));

        if (result.status == 2) {
            const QStringList tokens = result.compiled_line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (int i = 0; i < tokens.size(); ++i) {
                game.run(tokens.at(i), h);
                // A condition's operand stands two tokens on (IF|GZ|IN|EC01).
                game.run_conditions(tokens.at(i), tokens.value(i + 2));
            }
        }
        // The evaluators take any text without harm.
        game.run(QStringLiteral("CO05(") + statement, h);
        game.run(QStringLiteral("EI1") + statement, h);
        game.run(QStringLiteral("STMAX(") + statement + QLatin1Char(')'), h);
        game.run(QStringLiteral("LR_PureBal(") + statement, h);
        game.run(statement, h);
        game.run_conditions(QStringLiteral("ST1(") + statement, statement);
        game.run_conditions(QStringLiteral("PT1(") + statement, statement);
        game.run_conditions(QStringLiteral("RZ(") + statement, statement);
        game.run_conditions(QStringLiteral("V") + statement, statement);
        game.run_conditions(QStringLiteral("GZ"), QStringLiteral("AG(") + statement);
        game.run_conditions(statement, statement);
        game.run_conditions(QStringLiteral("UZ(") + statement, statement);
        game.run(QStringLiteral("S-") + statement, h);
        game.run(QStringLiteral("MESSAGE(") + statement + QLatin1Char(')'), h);
        game.bets.rotate_lists();
    }
    // The permanence and the store end empty as they began: kept, their
    // lists were freed by the next input, and libFuzzer ran every input whose
    // permanence had entries after one without (or none after one with) a
    // second time to look for a leak (one input in eight).
    numbers->clear_numbers();
    store.start();
    return 0;
}
