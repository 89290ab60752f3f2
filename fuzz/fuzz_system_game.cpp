// Whole system games on the engine test table, in two kinds.
//
// An input that begins like a text (a printable ASCII character, a blank or
// a line end) is a system file: read, checked, started and played for up to
// 16 coups, on one of the table forms, with hand changes in the permanence,
// sometimes for two players at once and with the protocol written. Every
// statement the checker passed is also compiled directly, so that statements
// no coup reaches are compiled too. Besides crashes, hangs, leaks and
// undefined behaviour it checks what the table must see whatever the file
// holds: each play completes once, only errors, stops and pauses are
// reported, a reported line exists and its mark stands in the statement, a
// released game bets no more, every bet
// exists on the table, and a statement compiles to the same form every time.
// A file that game_reader can read into game_model's part of the language is
// also held to the model, player by player, as a generated game is.
//
// Any other input chooses a game of game_model's part of the language, its
// layout, comments and code page, and a permanence, played on the light table
// or with chips, by player 1 or by players 1 and 2 side by side: each
// player's game must place exactly the bets and stakes that
// game_model's interpreter places, coup by coup, report the same errors and
// stops at the same lines, and each coup must leave the stake, return and
// credit that table_model pays.
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/scripted_dialogs.h"
#include "common/systemgame_table.h"
#include "fuzz_support.h"
#include "game_interpreter.h"
#include "game_reader.h"
#include "game_model.h"
#include "text_model.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play.h"
#include "systemgame/system_play_section.h"

using general_player::player_names;

namespace {

// Larger files only repeat what smaller ones hold, and each statement costs
// every coup: the input is cut here, and libFuzzer is told the same (run.sh).
constexpr int max_input = 4096;

using fuzz_support::describe;

// One store for every game: the table empties it, and so does each input
// once its game is over. What a game stored (its chunks of stakes and
// payouts) would otherwise be given back by the next input's table, and an
// input that stored more than the one before would have set aside more
// than it gave back: libFuzzer takes that for a possible leak and runs the
// input again.
statistic_data &kept_store()
{
    static statistic_data store;
    return store;
}

// The system file and the protocol, in the folder every input uses. Made
// once for the same reason: the settings keep the names a game was started
// with until the next input names its own.
const QString &game_file()
{
    static const QString path = fuzz_support::working_folder() + QStringLiteral("/system_game/spiel.syf");
    return path;
}

const QString &protocol_file()
{
    static const QString path = fuzz_support::working_folder() + QStringLiteral("/system_game/p1.out");
    return path;
}

// The permanence: numbers of the table form, a hand change now and then.
QList<int> permanence(std::uint32_t seed, int coups, bool american)
{
    QRandomGenerator generator(seed);
    QList<int> entries;
    for (int i = 0; i < coups; ++i) {
        if (generator.bounded(12) == 0)
            entries << 99;
        else
            entries << int(generator.bounded(american ? 38 : 37));   // 37 is "00"
    }
    return entries;
}

// Compiles every statement of the run time's sections that is still its
// source text, and compiles again the source of every compiled one: the
// same statement must give the same form.
void compile_sections(const system_game &game)
{
    const system_play &run_time = *game.run_time();
    const std::array<std::pair<const QList<code_line> *, QList<code_line>>, 4> sections{{
        {&run_time.start_lines(), game.start_list()},
        {&run_time.general_lines(), game.general_list()},
        {&run_time.loss_lines(), game.loss_list()},
        {&run_time.win_lines(), game.win_list()},
    }};
    // Compiling keeps nothing from one statement to the next: one compiler
    // serves every input (making one set aside its whole command line).
    static system_play_section compiler;
    for (const auto &section : sections) {
        const QList<code_line> &held = *section.first;
        const QList<code_line> &sources = section.second;
        FUZZ_CHECK(held.size() == sources.size(), QStringLiteral("%1 lines held, %2 read").arg(held.size()).arg(sources.size()));
        for (int i = 0; i < held.size(); ++i) {
            const code_line &source = sources.at(i);
            FUZZ_CHECK(held.at(i).line_no == source.line_no, source.text);
            sys_result_info result;
            QString rest = source.text;
            compiler.compile_line(result, rest);
            if (held.at(i).compiled) {
                FUZZ_CHECK(result.status == 2 && result.compiled_line == held.at(i).text,
                           source.text + QLatin1String(" -> ") + held.at(i).text + QLatin1String(" / ") + describe(result));
            }
            if (result.status == 2)
                FUZZ_CHECK(result.compiled_line.contains(QLatin1Char('|')), source.text + QLatin1String(" -> ") + result.compiled_line);
            sys_result_info again;
            QString rest_again = source.text;
            compiler.compile_line(again, rest_again);
            FUZZ_CHECK(again == result && rest_again == rest, source.text + QLatin1String(": ") + describe(again));
        }
    }
}

// The codes of the other table form only: no bet may be one of them.
bool on_other_form_only(const QString &key, bool american)
{
    const system_pattern *patterns = Singleton<system_pattern>::instance();
    const system_pattern::compiled_list &other
        = american ? patterns->compiled_french_patterns() : patterns->compiled_american_patterns();
    for (const QRegularExpression &expression : other) {
        if (expression.match(key).hasMatch())
            return true;
    }
    return false;
}

// The same, asked once for each code and form: the codes are the table's few
// hundred, and trying every pattern of a form on each bet of a game took a
// fiftieth of the time.
bool on_other_form_only_known(const QString &key, bool american)
{
    static std::array<QHash<QString, bool>, 2> known;
    QHash<QString, bool> &answers = known[american ? 1 : 0];
    const auto found = answers.constFind(key);
    if (found != answers.constEnd())
        return found.value();
    return answers[key] = on_other_form_only(key, american);
}

void check_run(const systemgame_table &table, int players, int line_count, bool american)
{
    FUZZ_CHECK(table.faults.isEmpty(), table.faults.join(QLatin1Char('\n')));

    std::array<int, general_player::player_count> released_after{};   // bets taken when released, or -1
    released_after.fill(-1);
    for (const systemgame_table::report &report : table.reports) {
        const sys_result_info &r = report.info;
        const int s = r.status;
        FUZZ_CHECK(s == 3 || s == 4 || s == 8 || s == 9 || s == 10 || s == 11, describe(r));
        FUZZ_CHECK(report.player < players, describe(r));
        FUZZ_CHECK(r.line >= 0 && r.line <= line_count,
                   QStringLiteral("%1 lines: %2").arg(line_count).arg(describe(r)));
        // An error marks the statement as written, where the record says.
        if (s != 8 && s != 9 && r.kind == 2 && r.column >= 0)
            FUZZ_CHECK(r.line_text.mid(r.column, r.token.size()) == r.token, describe(r));
        if (s != 9 && released_after[report.player] < 0)
            released_after[report.player] = report.bets_before;
    }
    for (int i = 0; i < table.bets.size(); ++i) {
        const systemgame_table::bet &bet = table.bets.at(i);
        FUZZ_CHECK(released_after[bet.player] < 0 || i < released_after[bet.player],
                   QStringLiteral("player %1 bets %2 at coup %3 after a stop or an error")
                       .arg(bet.player + 1).arg(bet.key).arg(bet.coup));
        FUZZ_CHECK(!on_other_form_only_known(bet.key, american),
                   QStringLiteral("%1 on the %2 table").arg(bet.key, american ? "American" : "French"));
    }
}

// What the table saw one player do, in the model's terms.
game_model::run run_of(const systemgame_table &table, player_names player)
{
    game_model::run seen;
    for (const systemgame_table::bet &b : table.bets) {
        if (b.player == player)
            seen.bets.append(game_model::placed{b.coup, b.key, b.units});
    }
    for (const systemgame_table::report &r : table.reports) {
        const int s = r.info.status;
        if (r.player == player)
            seen.reports.append(game_model::report{r.coup, s, s == 4 || s == 10 || s == 11 ? r.info.line : 0});
    }
    for (const systemgame_table::settlement &s : table.settlements) {
        if (s.player == player)
            seen.coups.append(game_model::settled{s.coup, s.stake, s.win, s.credit});
    }
    return seen;
}

// Each player placed the model's bets, reported its errors and stops, and
// was paid as the model's table pays. `setting` says what was played, for a
// finding.
template <typename Describe>
void check_players(const systemgame_table &table, int players, const game_model::run &expected,
                   const Describe &setting)
{
    for (int p = 0; p < players; ++p) {
        const auto player = player_names(p);
        const game_model::run seen = run_of(table, player);
        const auto what = [&] {
            QStringList told;
            for (const systemgame_table::report &r : table.reports) {
                if (r.player == player)
                    told << describe(r.info);
            }
            return QStringLiteral("player %1 of %2, ").arg(p + 1).arg(players) + setting()
                   + QStringLiteral("\nbets:     ") + game_model::describe(seen.bets)
                   + QStringLiteral("\nexpected: ") + game_model::describe(expected.bets)
                   + QStringLiteral("\nreports:  ") + game_model::describe(seen.reports)
                   + QStringLiteral("\nexpected: ") + game_model::describe(expected.reports)
                   + QStringLiteral("\ncoups:    ") + game_model::describe(seen.coups)
                   + QStringLiteral("\nexpected: ") + game_model::describe(expected.coups)
                   + QStringLiteral("\ntold: ") + told.join(QStringLiteral("; "));
        };
        FUZZ_CHECK(table.faults.isEmpty(), table.faults.join(QLatin1Char('\n')) + QLatin1Char('\n') + what());
        FUZZ_CHECK(seen.bets == expected.bets, what());
        FUZZ_CHECK(seen.reports == expected.reports, what());
        FUZZ_CHECK(seen.coups == expected.coups, what());
    }
}

QString table_setting(bool american, bool chips, const QList<int> &entries)
{
    return QStringLiteral("%1 table %2, permanence %3")
        .arg(american ? QStringLiteral("American") : QStringLiteral("French"),
             chips ? QStringLiteral("with chips") : QStringLiteral("(light)"), fuzz_support::join_numbers(entries));
}

// A file the model can run is held to it.
void check_with_model(const systemgame_table &table, int players, const QByteArray &file,
                      const QList<int> &entries, bool american, bool chips)
{
    game_model::game game;
    if (!game_model::read_game(file, american, &game))
        return;
    check_players(table, players, game_model::play(game, entries, american, chips, 1000),
                  [&] { return table_setting(american, chips, entries); });
}

void play_file(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, std::min<std::size_t>(size, max_input));
    const std::uint32_t h = fuzz_support::mix(input);
    const int table_form = int(h & 1);
    const bool american = table_form == 1;
    const int coups = 1 + int(h >> 1 & 0xff) % 16;
    const bool two_players = (h >> 9 & 1) != 0;
    const bool protocol = (h >> 10 & 1) != 0;
    const bool light = (h >> 11 & 1) != 0;

    const fuzz_support::kept_folder folder(QStringLiteral("system_game"));
    const QString &file = game_file();
    fuzz_support::write_file(file, input);
    const int line_count = text_model::lines(input).size();

    {
        scripted_dialogs dialogs;   // answers the hint about statistic bets
        const int players = two_players ? 2 : 1;
        {
            systemgame_table table(table_form, light, &kept_store());
            if (protocol)
                table.open_protocol(general_player::SP1, protocol_file());
            for (int p = 0; p < players; ++p) {
                const sys_result_info started = table.start(player_names(p), file, 1000);
                if (started.status == 2 && p == 0)
                    compile_sections(*table.started_game(player_names(p)));
            }
            const QList<int> entries = permanence(h, coups, american);
            table.play(entries);
            check_run(table, players, line_count, american);
            check_with_model(table, players, input, entries, american, !light);
            // Each checker shows the hint once at most.
            FUZZ_CHECK(dialogs.messages.size() <= players, QString::number(dialogs.messages.size()));
        }   // the table releases the games and deletes them
        fuzz_support::deliver_posted_events();
    }
    fuzz_support::forbid_message_boxes();
    // The next input finds the folder as this one did.
    if (protocol)
        QFile::remove(protocol_file());
    FUZZ_CHECK(folder.holds_only("spiel.syf"), fuzz_support::folder_names(false).join(QLatin1Char(' ')));
}

void play_generated(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool american = in.ConsumeBool();
    // The light table is paid by the engine table's own factors; with chips
    // the program's settlement pays, zero rule and prison included.
    const bool chips = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    // Now and then player 2 plays the same game beside player 1.
    const int players = in.ConsumeIntegralInRange<int>(0, 3) == 0 ? 2 : 1;
    game_model::game game = game_model::make_game(in, american);
    const QList<int> entries = game_model::make_permanence(in, american);
    const QByteArray bytes = game_model::file_bytes(game, in);
    constexpr qint64 credit = 1000;
    const game_model::run expected = game_model::play(game, entries, american, chips, credit);

    const fuzz_support::kept_folder folder(QStringLiteral("system_game"));
    const QString &file = game_file();
    fuzz_support::write_file(file, bytes);
    {
        systemgame_table table(american ? 1 : 0, !chips, &kept_store());
        sys_result_info started[2];
        for (int p = 0; p < players; ++p)
            started[p] = table.start(player_names(p), file, credit);
        table.play(entries);
        const auto setting = [&] {
            QStringList starts;
            for (int p = 0; p < players; ++p)
                starts << describe(started[p]);
            return table_setting(american, chips, entries) + QStringLiteral(", start: ")
                   + starts.join(QStringLiteral("; ")) + QStringLiteral("\nfile:\n") + text_model::decode(bytes);
        };
        for (int p = 0; p < players; ++p)
            FUZZ_CHECK(started[p].status == 2, setting());
        check_players(table, players, expected, setting);
    }
    fuzz_support::deliver_posted_events();
    FUZZ_CHECK(folder.holds_only("spiel.syf"), fuzz_support::folder_names(false).join(QLatin1Char(' ')));
}

// What a system file may begin with.
bool text_byte(std::uint8_t c)
{
    return (c >= 0x20 && c < 0x7f) || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 0 && text_byte(data[0]))
        play_file(data, size);
    else
        play_generated(data, size);
    kept_store().start();
    return 0;
}
