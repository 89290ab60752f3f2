/*
 * Exercises the system-game engine through systemgame_table: each test starts one game per player
 * from a .syf fixture with a credit of 1000, feeds permanence entries one coup at a time, and
 * compares what the table collected against hand-worked expectations. The render helpers flatten
 * bets, reports, monitor lines and compiled sections into strings headed "cN pM", so each row
 * compares plain string lists. Starting a game counts as coup 0, so what the start bets is headed
 * c0 and what follows the first entry c1. The other slots cover evaluators and messages, the
 * protocol file, statements compiled once, a game released inside its own report, a limit restart
 * that changes the load file, and the light mode against the table with chips. The table's faults
 * list must stay empty throughout.
 */
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/systemgame_table.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "systemgame/system_play.h"

using general_player::player_names;

namespace {

// The expected table texts follow from this credit; for example, a stake of 4 on the first coup
// leaves 996.
const qint64 credit = 1000;

QString fixture_path(const QString &name)
{
    // A relative name that matches no fixture, so loading fails as the "file missing" row expects,
    // with status 3.
    if (name == QLatin1String("<missing>"))
        return QStringLiteral("nicht_da.syf");
    return corvane_test::fixture(QStringLiteral("systemgame/") + name);
}

QString prefix(int coup, player_names player)
{
    // Players are shown one-based: coup 2 of the player at index 0 reads "c2 p1", as every
    // expected string in this file does.
    return QStringLiteral("c%1 p%2").arg(coup).arg(player + 1);
}

// "c1 p1: PL36x1 EC01x1": the bets of one play of one player, in order.
QStringList render_bets(const QList<systemgame_table::bet> &bets)
{
    QStringList out;
    QString last;
    // Only consecutive bets with the same head are joined: (c1, p1, PL36, 1) followed by (c1, p1,
    // EC01, 1) gives "c1 p1: PL36x1 EC01x1", while a bet of another player in between starts a new
    // line.
    for (const systemgame_table::bet &bet : bets) {
        const QString head = prefix(bet.coup, bet.player) + QLatin1Char(':');
        const QString item = QStringLiteral(" %1x%2").arg(bet.key).arg(bet.units);
        if (head == last)
            out.last() += item;
        else
            out << head + item;
        last = head;
    }
    return out;
}

// "c2 p1 4¦message¦line¦kind¦token@column¦line text" (no "@" when the
// column is not known); a stop or a pause only carries its reason:
// "c2 p1 8¦Grund: ...".
QStringList render_reports(const QList<systemgame_table::report> &reports)
{
    QStringList out;
    for (const systemgame_table::report &report : reports) {
        const sys_result_info &r = report.info;
        // A negative column drops the "@", so the token stands alone, as in the "¦0¦1¦¦" of a file
        // that could not be opened.
        QStringList fields{QString::number(r.status), r.message};
        const QString place = r.column >= 0 ? QStringLiteral("@%1").arg(r.column) : QString();
        // Statuses 8 and 9 end after the message, so a stop without a reason renders as "8¦".
        if (r.status != 8 && r.status != 9)
            fields << QString::number(r.line) << QString::number(r.kind) << r.token + place << r.line_text;
        out << prefix(report.coup, report.player) + QLatin1Char(' ') + fields.join(QStringLiteral("¦"));
    }
    return out;
}

QStringList render_monitor(const QList<systemgame_table::monitor_line> &lines)
{
    QStringList out;
    for (const systemgame_table::monitor_line &line : lines)
        out << prefix(line.coup, line.player) + QLatin1Char(' ') + line.text;
    return out;
}

// For example, repeated(5, 6) gives six fives, the permanence of the delay and restart rows.
QList<int> repeated(int number, int count)
{
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << number;
    return numbers;
}

// "AL 4 c IF|CO01(=5)|THEN|STOP": section, line, "c" for a compiled line, text.
QStringList render_sections(const system_play &run_time)
{
    QStringList out;
    // Sections are listed in the order ST, AL, GW, VE; a compiled line shows its tokens joined by
    // "|", as the compiled_once rows expect, and an uncompiled one shows its text as written.
    const auto add = [&](const char *name, const QList<code_line> &lines) {
        for (const code_line &line : lines)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(QLatin1String(name))
                       .arg(line.line_no)
                       .arg(line.compiled ? QStringLiteral("c") : QStringLiteral("-"), line.text);
    };
    add("ST", run_time.start_lines());
    add("AL", run_time.general_lines());
    add("GW", run_time.win_lines());
    add("VE", run_time.loss_lines());
    return out;
}

// Everything a run leaves to compare, coup by coup.
QStringList record_run(bool light, const QString &file, const QList<int> &permanence)
{
    // Table form 0; the second argument picks the light mode, so light_mode can run the same file
    // and permanence both ways.
    systemgame_table table(0, light);
    QStringList out;
    table.start(general_player::SP1, fixture_path(file), credit);
    // The table text is taken after the start and after every entry, so a difference between the
    // modes shows at the coup where it begins.
    out << table.table_text(general_player::SP1);
    for (const int entry : permanence) {
        table.play_entry(entry);
        out << table.table_text(general_player::SP1);
    }
    // The store's record after the last coup, so both modes must also leave the same statistics
    // behind.
    const player_statistic_info record = table.statistics()->get_player_statistic(general_player::SP1);
    out << QStringLiteral("store: coups %1 stake %2 return %3 credit %4 won %5 lost %6")
               .arg(record.coups)
               .arg(record.last_stake)
               .arg(record.last_return)
               .arg(record.last_credit)
               .arg(record.won_coups)
               .arg(record.lost_coups);
    // Bets, reports, monitor lines and faults follow the table texts in one list, which light_mode
    // compares as a whole.
    return out + render_bets(table.bets) + render_reports(table.reports) + render_monitor(table.monitor)
           + table.faults;
}

} // namespace

// Data-driven tests of the engine; QTest pairs each *_data slot with the slot of the same name
// without the suffix.
class tst_engine : public QObject
{
    Q_OBJECT

    // files: one fixture per player, players 1, 2 ... Each row's values are
    // worked out by hand from the language's rules.
    static void row(const char *name, const QStringList &files, int table_form, const QList<int> &permanence,
                    const QStringList &bets, const QStringList &reports = {}, const QStringList &monitor = {},
                    const QStringList &tables = {}, int counted = -1)
    {
        // The values must be streamed in the addColumn order of run_data. The defaults leave
        // reports, monitor and tables empty and counted at -1, so a row names only what it checks.
        QTest::newRow(name) << files << table_form << permanence << bets << reports << monitor << tables << counted;
    }

private slots:
    void run_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<QStringList>("bets");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("monitor");
        QTest::addColumn<QStringList>("tables");   // only the coups named are compared
        QTest::addColumn<int>("counted");          // coups counted for the coup limit at the end; -1 not compared

        // The monitor line of each restart and of each delayed coup, as the restart and delay rows
        // expect them.
        const QString reset = QStringLiteral("SysReset durchgeführt");
        const QString delay = QStringLiteral("Verzögerung aktiv");

        // Sections: which run when.
        row("start bets lie on the table before the first number", {"engine_start_bets.syf"}, 0, {5, 7},
            {"c0 p1: PL17x2 PL18x2", "c1 p1: EC01x2", "c2 p1: EC01x2"}, {}, {},
            {"c0 p1: stake 4 credit 996 PL17x2 PL18x2", "c1 p1: stake 2 credit 994 EC01x2",
             "c2 p1: stake 2 credit 996 EC01x2"});
        // counted 7 is coup 0 plus one for each of the six entries; no c0 bet appears because
        // there is no start section.
        row("no start section: AL first; GW after a win or an even coup, VE after a loss, AL alone without stake",
            {"engine_sections.syf"}, 0, {5, 5, 7, 20, 35, 20},
            {"c1 p1: EC01x1", "c2 p1: PL36x1 EC01x1", "c3 p1: PL36x1 EC01x1", "c4 p1: PL35x1 EC01x1",
             "c5 p1: PL36x1 EC01x1", "c6 p1: PL35x1 EC01x1"},
            {}, {}, {}, 7);
        // Three counted coups from two entries, again coup 0 plus one per entry; the table at c2
        // holds no chips.
        row("neither ST nor AL: every coup completes and counts", {"engine_no_start_no_general.syf"}, 0, {5, 7}, {},
            {}, {}, {"c2 p1: stake 0 credit 1000"}, 3);
        // The STOP reported at c1 carries no reason ("8¦"), and the entry 5 that follows places
        // nothing at c2.
        row("STOP in VE suppresses AL", {"engine_ve_stop.syf"}, 0, {20, 5}, {"c0 p1: EC01x1"}, {"c1 p1 8¦"});
        row("an error in VE suppresses AL", {"engine_ve_error.syf"}, 0, {20, 5}, {"c0 p1: EC01x1"},
            {"c1 p1 4¦Jeton Setzung EC nicht möglich!¦5¦2¦EC@3¦SZ EC;"});
        // After the reset logged at c1, the c2 bets differ from the earlier ones: PL17 instead of
        // EC01.
        row("RESTART in VE runs ST instead of AL", {"engine_ve_restart.syf"}, 0, {20, 5},
            {"c0 p1: EC01x1", "c1 p1: EC01x1", "c2 p1: PL17x1"}, {}, {"c1 p1 " + reset});

        // Bets and stake units.
        row("an error ends the line and the game", {"engine_bet_error.syf"}, 0, {5}, {"c0 p1: PL17x1"},
            {"c0 p1 4¦Jeton Setzung EC nicht möglich!¦3¦2¦EC@9¦SZ PL17, EC, PL18;"}, {},
            {"c0 p1: stake 1 credit 999 PL17x1", "c1 p1: stake 0 credit 999"});
        // The expected units go 1, 2, 3 and back to 1 in every three coups.
        row("MAX crossed: clamped, and the follow-up runs in the same coup", {"engine_units_bound.syf"}, 0,
            {1, 2, 3, 4, 5, 6},
            {"c0 p1: PL17x1", "c1 p1: PL17x2", "c2 p1: PL17x3", "c3 p1: PL17x1", "c4 p1: PL17x2", "c5 p1: PL17x3",
             "c6 p1: PL17x1"});
        // A single chip of 1 is placed, so the table at c0 shows stake 1 and credit 999.
        row("0 units are placed as 1", {"engine_units_zero.syf"}, 0, {}, {"c0 p1: PL17x1"}, {}, {},
            {"c0 p1: stake 1 credit 999 PL17x1"});
        // FI05x2 is rendered as one bet, but the table holds four plain chips of 2, so the stake
        // is 8 and the credit is 1000 - 8 = 992.
        row("an announcement expands into chips", {"engine_announcement.syf"}, 0, {}, {"c0 p1: FI05x2"}, {}, {},
            {"c0 p1: stake 8 credit 992 PL05x2 PL15x2 PL25x2 PL35x2"});
        // Table form 1, where entry 37 is 00: the plain chip of 1 on it returns 36, so 998 + 36 -
        // the new stake of 2 gives 1032. Bets are listed in the order placed, and the table text
        // in its own order.
        row("00 on the American table", {"engine_american.syf"}, 1, {37}, {"c0 p1: PL37x1 PL00x1", "c1 p1: PL37x1 PL00x1"},
            {}, {}, {"c0 p1: stake 2 credit 998 PL00x1 PL37x1", "c1 p1: stake 2 credit 1032 PL00x1 PL37x1"});

        // Conditions.
        row("AND skips the second condition while the first is false", {"engine_and_short_circuit.syf"}, 0, {5, 5},
            {"c0 p1: PL17x1", "c1 p1: PL17x1"},
            {"c2 p1 4¦Illegale Operation gefunden¦3¦2¦CO02@19¦IF CO01(=2) AND IF CO02 THEN STOP;"});
        // With three fives, the only bet comes at c1 and the stop at c2.
        row("AND with both conditions true stops", {"engine_and_stop.syf"}, 0, {5, 5, 5}, {"c1 p1: PL17x1"},
            {"c2 p1 8¦"});

        // Restarts.
        row("RESTART clears the chips and reruns ST; counters and units begin afresh", {"engine_restart.syf"}, 0,
            {5, 5, 5, 5},
            {"c0 p1: PL17x1", "c1 p1: PL18x1", "c2 p1: PL18x2 PL17x1", "c3 p1: PL18x1", "c4 p1: PL18x2 PL17x1"}, {},
            {"c2 p1 " + reset, "c4 p1 " + reset},
            {"c2 p1: stake 1 credit 997 PL17x1", "c4 p1: stake 1 credit 995 PL17x1"});
        // ST runs twice at c0, giving two PL17 chips in one line and two resets, before the second
        // RESTART ends the game with the dead-lock reason; the chips are cleared, so both tables
        // read stake 0 and credit 1000.
        row("a second RESTART in the rerun is a dead lock", {"engine_dead_lock.syf"}, 0, {5},
            {"c0 p1: PL17x1 PL17x1"},
            {"c0 p1 8¦Grund: Dead Lock! Prüfen Sie bitte den Code (RESTART und RESTART(N))!"},
            {"c0 p1 " + reset, "c0 p1 " + reset}, {"c0 p1: stake 0 credit 1000", "c1 p1: stake 0 credit 1000"});
        // The delay covers c0 and c1; the restarts at c4 and c6 bring no new delay, so bets go on
        // at every coup from c2.
        const QStringList no_second_delay{"c2 p1: PL17x1", "c3 p1: PL18x1", "c4 p1: PL17x1", "c5 p1: PL18x1",
                                          "c6 p1: PL17x1"};
        const QStringList no_second_delay_monitor{"c0 p1 " + delay, "c1 p1 " + delay, "c4 p1 " + reset,
                                                  "c6 p1 " + reset};
        row("after RESTART the delay does not come again", {"engine_restart_delay.syf"}, 0, repeated(5, 6),
            no_second_delay, {}, no_second_delay_monitor);
        row("RESTART(N) is a RESTART", {"engine_restart_n_delay.syf"}, 0, repeated(5, 6), no_second_delay, {},
            no_second_delay_monitor);
        // Here the restart at c4 brings the delay back for c4 and c5, so nothing is bet there and
        // the next bet comes at c6.
        const QStringList second_delay{"c2 p1: PL17x1", "c3 p1: PL18x1", "c6 p1: PL17x1"};
        const QStringList second_delay_monitor{"c0 p1 " + delay, "c1 p1 " + delay, "c4 p1 " + reset,
                                               "c4 p1 " + delay, "c5 p1 " + delay};
        row("after RESTART(F) the delay comes again", {"engine_restart_f_delay.syf"}, 0, repeated(5, 6), second_delay,
            {}, second_delay_monitor);
        // The option written in lower case meets the same expectations.
        row("restart(f) in lower case is RESTART(F)", {"engine_restart_f_lower_delay.syf"}, 0, repeated(5, 6),
            second_delay, {}, second_delay_monitor);

        // Delays.
        row("I(3) skips two coups, ST goes on past STMAX in the third", {"engine_delay_3.syf"}, 0, {5, 5, 5, 5},
            {"c3 p1: PL17x1", "c4 p1: PL18x1"}, {}, {"c0 p1 " + delay, "c1 p1 " + delay, "c2 p1 " + delay});
        // A single delayed coup, c0, is logged, and bets begin at c1.
        row("I(1) skips none", {"engine_delay_1.syf"}, 0, {5, 5}, {"c1 p1: PL17x1", "c2 p1: PL18x1"}, {},
            {"c0 p1 " + delay});
        // No delay line at all: ST bets at c0 and the next bet comes at c1.
        row("I(0) goes straight on", {"engine_delay_0.syf"}, 0, {5}, {"c0 p1: PL17x1", "c1 p1: PL18x1"});
        // The three delayed coups c0 to c2 are logged and bet nothing, and the coup-limit stop
        // comes only at c5.
        row("delayed coups count for no limit", {"engine_delay_limit.syf"}, 0, repeated(5, 6),
            {"c3 p1: PL17x1", "c4 p1: PL18x1"}, {"c5 p1 8¦Grund: Coup Grenze erreicht!"},
            {"c0 p1 " + delay, "c1 p1 " + delay, "c2 p1 " + delay});

        // Limits.
        row("loss limit", {"engine_loss_limit.syf"}, 0, {20, 20, 20}, {"c0 p1: EC01x50", "c1 p1: EC01x50"},
            {"c2 p1 8¦Grund: Verlust Grenze erreicht!"}, {}, {"c2 p1: stake 0 credit 900"});
        // Two stakes of 50 that both win raise the credit from 1000 to 1100, where the stop comes
        // at c2; in the loss row above, the same stakes are lost down to 900.
        row("win limit", {"engine_win_limit.syf"}, 0, {1, 2, 3}, {"c0 p1: EC01x50", "c1 p1: EC01x50"},
            {"c2 p1 8¦Grund: Gewinn Grenze erreicht!"}, {}, {"c2 p1: stake 0 credit 1100"});
        // Eleven entries: c0 to c9 each place one chip, and the stop is reported at c10.
        row("coup limit after the tenth counted coup", {"engine_coup_limit.syf"}, 0, repeated(5, 11),
            {"c0 p1: PL17x1", "c1 p1: PL17x1", "c2 p1: PL17x1", "c3 p1: PL17x1", "c4 p1: PL17x1", "c5 p1: PL17x1",
             "c6 p1: PL17x1", "c7 p1: PL17x1", "c8 p1: PL17x1", "c9 p1: PL17x1"},
            {"c10 p1 8¦Grund: Coup Grenze erreicht!"});
        // A stop (8) and a pause (9) are reported at the same coup with the same reason.
        row("P pauses after the stop, with the reason", {"engine_loss_limit_pause.syf"}, 0, {20, 20, 20},
            {"c0 p1: EC01x50", "c1 p1: EC01x50"},
            {"c2 p1 8¦Grund: Verlust Grenze erreicht!", "c2 p1 9¦Grund: Verlust Grenze erreicht!"});
        // Traced: c0 bets 1 (999); after each loss on 20, c1 bets 50 (949) and c2 bets 50 (899);
        // then the restart at c3 bets 1, leaving 898. The next round ends at 747 on c7.
        const QStringList limit_restart_bets{"c0 p1: EC01x1", "c1 p1: EC01x50", "c2 p1: EC01x50", "c3 p1: EC01x1",
                                             "c4 p1: EC01x50", "c5 p1: EC01x50", "c6 p1: EC01x1", "c7 p1: EC01x50"};
        // Before each restart's bet the credit has fallen by 101 since the last start, 1000 to 899
        // and then 899 to 798, which is why the limit counts from the credit at that time.
        const QStringList limit_restart_tables{"c3 p1: stake 1 credit 898 EC01x1", "c7 p1: stake 50 credit 747 EC01x50"};
        row("N restarts at the limit from the credit then", {"engine_limit_restart.syf"}, 0, repeated(20, 7),
            limit_restart_bets, {}, {"c3 p1 " + reset, "c6 p1 " + reset}, limit_restart_tables);
        // Same course as N, with each restart followed by a pause ("9¦") that carries no reason.
        row("P pauses after the restart, without a reason", {"engine_limit_restart_pause.syf"}, 0, repeated(20, 7),
            limit_restart_bets, {"c3 p1 9¦", "c6 p1 9¦"}, {"c3 p1 " + reset, "c6 p1 " + reset},
            limit_restart_tables);

        // Hand changes.
        row("a hand change restarts with H", {"engine_hand_change.syf"}, 0, {5, 5, 99, 6, 5},
            {"c0 p1: PL17x1", "c1 p1: PL18x1", "c2 p1: PL18x2", "c4 p1: PL17x1", "c5 p1: PL18x1"}, {},
            {"c3 p1 " + reset}, {"c3 p1: stake 0 credit 998"});
        // Compared with the row above: with H, the hand change at c3 takes back the two PL18 chips
        // (996 to 998) and restarts; without H, the chips stay and the progression goes on to 3
        // and 4.
        row("a hand change without H changes nothing", {"engine_hand_change_no_option.syf"}, 0, {5, 5, 99, 6, 5},
            {"c0 p1: PL17x1", "c1 p1: PL18x1", "c2 p1: PL18x2", "c4 p1: PL18x3", "c5 p1: PL18x4"}, {}, {},
            {"c3 p1: stake 2 credit 996 PL18x2"});

        // Two players.
        row("one game stops, the other goes on", {"engine_ve_stop.syf", "engine_start_bets.syf"}, 0, {20, 7},
            {"c0 p1: EC01x1", "c0 p2: PL17x2 PL18x2", "c1 p2: EC01x2", "c2 p2: EC01x2"}, {"c1 p1 8¦"});

        // Progression tables: the stake walks table 1, and what its end does.
        row("a table walked past its end without an option stays on its last value", {"engine_table_walk.syf"}, 0,
            {5, 5, 5, 5}, {"c1 p1: EC01x4", "c2 p1: EC01x8", "c3 p1: EC01x8", "c4 p1: EC01x8"});
        // The expected units run 4, 8 and then 2, 4: after its last value the walk begins again.
        row("S: the table begins again", {"engine_table_walk_repeat.syf"}, 0, {5, 5, 5, 5},
            {"c1 p1: EC01x4", "c2 p1: EC01x8", "c3 p1: EC01x2", "c4 p1: EC01x4"});
        // Here the end brings a reset at c3, and c3 places the c0 bet again.
        row("A: the table's end restarts the game", {"engine_table_walk_restart.syf"}, 0, {5, 5, 5, 5},
            {"c0 p1: PL17x1", "c1 p1: EC01x4", "c2 p1: EC01x8", "c3 p1: PL17x1", "c4 p1: EC01x4"}, {},
            {"c3 p1 " + reset});
        // The stop is reported at c3 without a reason, after the last value 8 at c2.
        row("S and E: the table's end stops the game", {"engine_table_walk_stop.syf"}, 0, {5, 5, 5, 5},
            {"c1 p1: EC01x4", "c2 p1: EC01x8"}, {"c3 p1 8¦"});
        row("S(ST1(CO03)): counter 3 back to its value after the start section", {"engine_table_walk_counter.syf"}, 0,
            {5, 5, 5, 5}, {"c1 p1: EC01x4 PL17x4", "c2 p1: EC01x2", "c3 p1: EC01x4 PL17x4", "c4 p1: EC01x2"});
        // Status 11 at c1; the token is the whole table expression EI1(ST2(+1)) at column 3.
        row("a table never filled", {"engine_table_empty.syf"}, 0, {5}, {"c0 p1: PL17x1"},
            {"c1 p1 11¦Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!¦5¦2¦EI1(ST2(+1))@3¦"
             "SZ EI1(ST2(+1)), EC01;"});
        // Status 10 already at c0, with no entry played: the refused 0 is at column 9 of "SZ
        // ST2(5,0,7);".
        row("a table value of 0", {"engine_table_zero.syf"}, 0, {}, {},
            {"c0 p1 10¦Werte in der Steigerungstabelle müssen größer 0 sein!¦3¦2¦0@9¦SZ ST2(5,0,7);"});

        // Play tables, the bets of the coup before, throws and hit counts.
        row("a play table of the coup before's number", {"engine_playtable.syf"}, 0, {17, 5, 5, 0},
            {"c2 p1: EC01x1", "c3 p1: EC01x1 PL05x1", "c4 p1: EC01x1"});
        // The message names the play-table entry XY12, while the token is PT1, the statement's
        // own.
        row("a play-table entry that names no bet", {"engine_playtable_bad_entry.syf"}, 0, {5}, {"c1 p1: PL03x1"},
            {"c1 p1 4¦Jeton Setzung XY12 nicht möglich!¦5¦2¦PT1@3¦SZ PT1;"});
        row("AG: the bets of the coup before; none in the first coup", {"engine_argument.syf"}, 0, {17, 20, 5},
            {"c0 p1: EC01x1 PL17x1 PL11x1", "c1 p1: EC01x1 PL17x1 PL01x1 PL02x1", "c2 p1: EC01x1 PL17x1 PL11x1",
             "c3 p1: EC01x1 PL17x1 PL01x1"});
        row("AG across delayed coups: the bets of the last coup that ran", {"engine_argument_delay.syf"}, 0,
            {17, 20, 17, 5}, {"c0 p1: PL17x1", "c3 p1: PL01x1 PL17x1", "c4 p1: EC01x1"}, {},
            {"c0 p1 " + delay, "c1 p1 " + delay, "c2 p1 " + delay});
        // The hand change 99 is the seventh entry; the only bet comes at c14, after the last
        // entry.
        row("RZ: red after six reds in twelve coups, the zero a miss, the hand change skipped",
            {"engine_hit_count.syf"}, 0, {2, 1, 3, 4, 5, 0, 99, 6, 7, 8, 9, 10, 11, 12, 13}, {"c14 p1: EC03x1"});
        row("V1 NOT IN EC01", {"engine_not_in.syf"}, 0, {5, 20, 20, 20, 20, 3}, {"c5 p1: EC01x1", "c6 p1: EC01x1"},
            {}, {"c0 p1 " + delay, "c1 p1 " + delay, "c2 p1 " + delay});
        // The check fails at c1, where only one number is known; the message rows below show VZ as
        // "--" at that coup.
        row("VZ on the first coup", {"engine_vz_too_early.syf"}, 0, {5}, {"c0 p1: PL17x1"},
            {"c1 p1 4¦Eine Überprüfung auf VZ ist noch nicht möglich! Für eine Überprüfung sind mehr Coups notwendig "
             "(Tipp: siehe Verzögerungsbedingungen)!¦5¦2¦VZ@3¦IF VZ IN EC01 THEN SZ EC01;"});
        // EC names a family rather than a single bet and is refused at column 9 of "IF GZ IN EC
        // THEN SZ EC01;".
        row("a bet family is no bet to test", {"engine_family_key.syf"}, 0, {5}, {"c0 p1: PL17x1"},
            {"c1 p1 4¦S: Ungültige Überprüfung: EC !¦5¦2¦EC@9¦IF GZ IN EC THEN SZ EC01;"});

        // Errors of compiling and running, each with its line, kind and token.
        // Regression: the compiler's stop was not marked, and an error in a
        // later coup named the compiled form, which the file does not hold.
        row("compile error on first reach: where the compiler stopped", {"engine_compile_error.syf"}, 0, {5},
            {"c0 p1: PL17x1"}, {"c0 p1 4¦Schlüsselwörter MAX,MIN oder ; erwartet!¦4¦2¦PL19;@8¦SZ PL18 PL19;"});
        // The column is taken in the statement as written, 20 characters from its start.
        row("run-time error on a later coup: the failing token in the statement as written",
            {"engine_later_error.syf"}, 0, {5}, {"c0 p1: PL17x1"},
            {"c1 p1 4¦Jeton Setzung EC nicht möglich!¦4¦2¦EC@20¦IF CO01(=2) THEN SZ EC;"});
        // The line holds EC twice, inside EC01 at 24 and alone at 31; the report points at the one
        // at 31.
        row("run-time error on a later coup: the second of two like tokens", {"engine_later_error_twice.syf"}, 0,
            {5}, {"c0 p1: PL17x1", "c1 p1: EC01x1"},
            {"c1 p1 4¦Jeton Setzung EC nicht möglich!¦4¦2¦EC@31¦IF CO01 ( = 2 ) THEN SZ EC01 , EC;"});
        // EN at 31 is the first of the two, the signal's family inside "UZ(12/H) IN EN".
        row("run-time error on a later coup: a signal's family", {"engine_later_error_signal.syf"}, 0, {5},
            {"c0 p1: PL17x1"},
            {"c1 p1 4¦Der Signal Jeton Typ EN ist nicht erlaubt!¦4¦2¦EN@31¦IF CO01(=2) AND IF UZ(12/H) IN EN RESULT SZ EN;"});
        // The loss on 20 leaves GW unreached; it runs only after the win on 5, at c2, and the key
        // keeps its lower case in both message and token.
        row("an error in GW only after the first won coup; a key in lower case", {"engine_win_error.syf"}, 0,
            {20, 5}, {"c0 p1: EC01x1", "c1 p1: EC01x1"},
            {"c2 p1 4¦Jeton Setzung ec01 nicht möglich!¦5¦2¦ec01@3¦SZ ec01;"});
        // Kind 1 comes with an empty token and no column, as in every kind-1 report in these rows.
        row("progression table outside ST", {"engine_table_outside_start.syf"}, 0, {}, {},
            {"c0 p1 4¦Eine Steigerungstabellen Belegung ist nur in der Start Sektion erlaubt!¦3¦1¦¦"
             "SZ ST1(1,2,4);"});
        // The token LR_PureBal(5) covers the whole assignment from column 3.
        row("balance set directly", {"engine_balance_action.syf"}, 0, {}, {},
            {"c0 p1 4¦Eine direkte Setzung einer LR_ Variablen ist nicht erlaubt!¦3¦2¦LR_PureBal(5)@3¦"
             "SZ LR_PureBal(5);"});
        row("IF STMAX is no table condition", {"engine_if_stmax.syf"}, 0, {}, {},
            {"c0 p1 4¦S: Unbekannte IF Aktion!¦3¦2¦STMAX(5)@3¦IF STMAX(5) THEN STOP;"});
        // The token is the two words NOT IN, starting at column 14.
        row("RZ with NOT IN", {"engine_rz_not_in.syf"}, 0, {}, {},
            {"c0 p1 4¦Schlüsselwort IN erwartet!¦3¦2¦NOT IN@14¦IF RZ(10/>=3) NOT IN EC01 THEN SZ EC01;"});
        row("UZ with NOT IN", {"engine_uz_not_in.syf"}, 0, {}, {},
            {"c0 p1 4¦Schlüsselwort IN erwartet!¦3¦2¦NOT IN@12¦IF UZ(12/H) NOT IN EC RESULT SZ EC;"});
        row("UZ signal and target differ", {"engine_uz_target.syf"}, 0, {}, {},
            {"c0 p1 10¦Signal Jeton unterschiedlich zum Setz Jeton!¦3¦1¦¦IF UZ(12/H) IN EC RESULT SZ DZ;"});
        // MAX 0 is refused at the 0, column 13.
        row("MAX 0", {"engine_max_zero.syf"}, 0, {}, {},
            {"c0 p1 4¦MAX Wert muss größer als 0 sein!¦3¦2¦0@13¦SZ EI1+1 MAX 0;"});
        row("MAX on an assignment", {"engine_bound_on_assignment.syf"}, 0, {}, {},
            {"c0 p1 4¦MIN/MAX Setzung für eine normale Einheitensetzung nicht erlaubt!¦3¦2¦3@14¦SZ EI1(5) MAX 3;"});

        // Errors of loading: nothing is started.
        row("file missing", {"<missing>"}, 0, {5}, {},
            {"c0 p1 3¦Die Systemspieldatei konnte nicht geöffnet werden!¦0¦1¦¦"});
        row("unclosed comment", {"load_error_unclosed_comment.syf"}, 0, {5}, {},
            {"c0 p1 4¦Kommentar Ende Zeichen wurde nicht gefunden!¦3¦2¦/*@0¦/* Kommentar ohne Ende"});
        row("syntax error", {"load_error_syntax.syf"}, 0, {5}, {},
            {"c0 p1 4¦Syntax Fehler!¦4¦2¦Unsinn@25¦IF CO01(=1) THEN SZ EC02 Unsinn;"});
        // Table form 0 meets an American key, and the next row is the reverse with form 1; in
        // both, the key found is the token.
        row("American code on the French table", {"load_error_american_code.syf"}, 0, {5}, {},
            {"c0 p1 4¦Französischer Tisch aktiv - Amerikanische Setzungen gefunden!¦4¦2¦PL37@3¦SZ PL37, PL17;"});
        row("French code on the American table", {"load_error_french_code.syf"}, 1, {5}, {},
            {"c0 p1 4¦Amerikanischer Tisch aktiv - Französische Setzungen gefunden!¦4¦2¦CH03@3¦SZ CH03;"});
        row("STMAX in GW", {"load_error_stmax_gw.syf"}, 0, {5}, {},
            {"c0 p1 4¦Bedingung STMAX in falscher Sektion gefunden!¦5¦1¦¦STMAX(C(100));"});
        row("STMAX in AL is found before STMAX in GW", {"engine_load_stmax_order.syf"}, 0, {5}, {},
            {"c0 p1 4¦Bedingung STMAX in falscher Sektion gefunden!¦7¦1¦¦SZ STMAX(I(3));"});
    }

    void run()
    {
        QFETCH(QStringList, files);
        QFETCH(int, table_form);
        QFETCH(QList<int>, permanence);
        QFETCH(QStringList, bets);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, monitor);
        QFETCH(QStringList, tables);
        QFETCH(int, counted);

        // table_form chooses between form 0 and form 1 keys, as the load-error rows show.
        systemgame_table table(table_form);
        QStringList table_texts;
        // The table text is taken only for heads that some expected line names, so a row lists
        // just the coups it cares about, and table_texts then matches tables in order.
        const auto note_tables = [&] {
            for (int p = 0; p < files.size(); ++p) {
                const QString head = prefix(table.coup(), player_names(p)) + QLatin1Char(':');
                const bool named = std::any_of(tables.cbegin(), tables.cend(),
                                               [&](const QString &t) { return t.startsWith(head + QLatin1Char(' ')); });
                if (named)
                    table_texts << head + QLatin1Char(' ') + table.table_text(player_names(p));
            }
        };
        // All games start before the first note, so the c0 texts show every player's start bets.
        for (int p = 0; p < files.size(); ++p)
            table.start(player_names(p), fixture_path(files.at(p)), credit);
        note_tables();
        for (const int entry : permanence) {
            table.play_entry(entry);
            note_tables();
        }

        // Faults are compared first, so a broken run reports its fault before any bet list
        // differs.
        QCOMPARE(table.faults, QStringList());
        QCOMPARE(render_bets(table.bets), bets);
        QCOMPARE(render_reports(table.reports), reports);
        QCOMPARE(render_monitor(table.monitor), monitor);
        QCOMPARE(table_texts, tables);
        // counted is compared only when the row gives it; the number is coup 0 plus each entry
        // that counted.
        if (counted >= 0) {
            QVERIFY(table.game(general_player::SP1));
            QCOMPARE(table.game(general_player::SP1)->run_time()->active_coups(), counted);
        }
    }

    // A statement is compiled when first reached, once per run of the game;
    // its compiled form replaces it in the section and is what later coups
    // and restarts execute.
    // UZ, statistic bets and MESSAGE over fixed permanences: the bets, the
    // reports and the message lines ("c2: " and the lines joined as the box
    // shows them).
    void evaluators_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<QStringList>("bets");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("messages");

        // UZ over four entries: all six even chances at c0, nothing at c1 and c2, then three
        // chances at c3 and one at c4.
        QTest::newRow("UZ: all chances on no coup, none before three coups, then the hottest")
            << "engine_uz_hottest.syf" << QList<int>{1, 3, 5, 36}
            << QStringList{"c0 p1: EC01x1 EC02x1 EC03x1 EC04x1 EC05x1 EC06x1", "c3 p1: EC01x1 EC03x1 EC05x1",
                           "c4 p1: EC03x1"} << QStringList{} << QStringList{};
        QTest::newRow("UZ hands the coldest column to a counter")
            << "engine_uz_counter.syf" << QList<int>{1, 2, 5} << QStringList{"c3 p1: PL17x1"} << QStringList{}
            << QStringList{};
        // Kind 1, so the whole line is given without a token.
        QTest::newRow("UZ(0/H): the whole line, no token")
            << "engine_uz_zero.syf" << QList<int>{5} << QStringList{}
            << QStringList{"c0 p1 4¦Der Überprüfungsbereich muss größer als 0 sein!¦3¦1¦¦IF UZ(0/H) IN EC RESULT SZ EC;"}
            << QStringList{};
        // Reported at c0, before five coups have been played.
        QTest::newRow("UZ(5/) at once, before five coups")
            << "engine_uz_no_selection.syf" << QList<int>{5} << QStringList{}
            << QStringList{"c0 p1 4¦Bei UZ fehlt die Auswahl (H, N oder ein Vergleich)!¦3¦2¦UZ(5/)@3¦IF UZ(5/) IN EC RESULT SZ EC;"}
            << QStringList{};
        QTest::newRow("UZ over EN") << "engine_uz_en.syf" << QList<int>{5} << QStringList{}
                                    << QStringList{"c0 p1 4¦Der Signal Jeton Typ EN ist nicht erlaubt!¦3¦2¦EN@15¦"
                                                   "IF UZ(12/H) IN EN RESULT SZ EN;"}
                                    << QStringList{};
        QTest::newRow("S-EC(H/2) and S-EC(L/2) follow the store's counts")
            << "engine_statistic_bets.syf" << QList<int>{1, 3, 20, 22}
            << QStringList{"c0 p1: EC01x1 EC02x1 EC06x1 EC05x1", "c1 p1: EC01x1 EC03x1 EC06x1 EC04x1",
                           "c2 p1: EC01x1 EC03x1 EC06x1 EC04x1", "c3 p1: EC01x1 EC03x1 EC06x1 EC04x1",
                           "c4 p1: EC02x1 EC04x1 EC05x1 EC03x1"}
            << QStringList{} << QStringList{};
        // Messages start at c1. At c1 there is no number before, so VZ shows "--"; at c2 it shows
        // 5, the number before 17.
        QTest::newRow("MESSAGE ON, then the text, GZ and VZ")
            << "engine_message.syf" << QList<int>{5, 17} << QStringList{} << QStringList{}
            << QStringList{"c1: Spieler: 1<br><br><b>Satz 3</b><br><br>GZ: 5<br>VZ: --<br>",
                           "c2: Spieler: 1<br><br><b>Satz 3</b><br><br>GZ: 17<br>VZ: 5<br>"};
        // The unsupported argument is reported at c1, with V12 at column 12 of the MESSAGE
        // statement.
        QTest::newRow("MESSAGE(V12) is reported with its line")
            << "engine_message_error.syf" << QList<int>{5} << QStringList{}
            << QStringList{"c1 p1 4¦Das Message Argument 'V12' wird nicht unterstützt!¦5¦2¦V12@12¦MESSAGE(GZ, V12);"}
            << QStringList{};
    }

    void evaluators()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, permanence);
        QFETCH(QStringList, bets);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, messages);

        systemgame_table table;
        table.start(general_player::SP1, fixture_path(file), credit);
        // play() feeds the whole permanence; each message's lines are then joined without a
        // separator.
        table.play(permanence);
        QStringList shown;
        for (const systemgame_table::message &message : table.messages)
            shown << QStringLiteral("c%1: ").arg(message.coup) + message.lines.join(QString());
        QCOMPARE(render_bets(table.bets), bets);
        QCOMPARE(render_reports(table.reports), reports);
        QCOMPARE(shown, messages);
        QCOMPARE(table.faults, QStringList());
    }

    // The protocol of a three-coup run, as the main window drives the
    // writer: opened before the start (whose credit answer writes nothing),
    // fed after each answer of the store, the second number chosen by hand.
    void protocol_file()
    {
        systemgame_table table;
        const QString file = fixture_path(QStringLiteral("engine_protocol.syf"));
        // The system-game dialog names both files before it starts either.
        Singleton<setting>::instance()->set_user_sys_file(file, general_player::SP1);
        QVERIFY(table.open_protocol(general_player::SP1, QStringLiteral("sysout/p1.out")));
        table.start(general_player::SP1, file, credit);
        table.play_entry(5);
        // Marks the next entry as chosen by hand, which the protocol shows as "17*".
        table.mark_by_hand();
        table.play_entry(17);
        table.play_entry(20);
        QFile protocol(QStringLiteral("sysout/p1.out"));
        QVERIFY(protocol.open(QIODevice::ReadOnly));
        // Each line holds the number in two digits, the win or loss, the stake and the credit; the
        // credit moves by the win or loss, 1000 + 1 = 1001, then 1000 and 999. The file ends with
        // a newline, hence the empty last piece.
        QCOMPARE(QString::fromUtf8(protocol.readAll()).split(QLatin1Char('\n')),
                 (QStringList{" GZ     Gew/Ver     Gesetzt    Guthaben    " + file,
                              "---------------------------------------  ",
                              " 05           1           1        1001  ",
                              "17*          -1           1        1000  ",
                              " 20          -1           1         999  ",
                              ""}));
        QCOMPARE(table.faults, QStringList());
    }

    // Red on every coup, its odd chip sent to prison by a zero and placed
    // again free when red wins: each line's win or loss is what the coup did
    // to the credit, so the column adds up to the credit's course.
    // Regression: the free chip counted as a stake, and a coup that raised
    // the credit by 3 read 2.
    void protocol_follows_the_credit_data()
    {
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<QStringList>("lines");

        // After the zero the line shows a loss of 1 and credit 999, and red on 3 wins 1 back to
        // 1000; the rows differ only in the third coup.
        const QStringList freed{" 00          -1           1         999  ", " 03           1           1        1000  "};
        // The freed chip and the new one both win: stake 2, win 3, credit 1000 + 3 = 1003.
        QTest::newRow("the freed chip wins") << QList<int>{0, 3, 3}
                                             << freed + QStringList{" 03           3           2        1003  "};
        // Stake 2 but a loss of only 1, because the freed chip costs nothing: 1000 - 1 = 999.
        QTest::newRow("the freed chip loses") << QList<int>{0, 3, 4}
                                              << freed + QStringList{" 04          -1           2         999  "};
        // A second zero leaves the credit at 1000 and the line at 0.
        QTest::newRow("the freed chip meets a zero") << QList<int>{0, 3, 0}
                                                     << freed + QStringList{" 00           0           2        1000  "};
    }

    void protocol_follows_the_credit()
    {
        QFETCH(QList<int>, permanence);
        QFETCH(QStringList, lines);

        systemgame_table table;
        const QString file = fixture_path(QStringLiteral("engine_protocol.syf"));
        Singleton<setting>::instance()->set_user_sys_file(file, general_player::SP1);
        // One file per data tag, so the rows do not read each other's protocol.
        const QString path = QStringLiteral("sysout/%1.out").arg(QTest::currentDataTag());
        QVERIFY(table.open_protocol(general_player::SP1, path));
        table.start(general_player::SP1, file, credit);
        table.play(permanence);
        QFile protocol(path);
        QVERIFY(protocol.open(QIODevice::ReadOnly));
        // mid(2) drops the header and the dashes; the added empty string is the piece after the
        // last newline.
        QCOMPARE(QString::fromUtf8(protocol.readAll()).split(QLatin1Char('\n')).mid(2),
                 lines + QStringList{QString()});
        // mid(3, 12) is the win-or-loss column: " 03           3 ..." reads 3, which must equal
        // the store's last_balance.
        QCOMPARE(table.statistics()->get_player_statistic(general_player::SP1).last_balance,
                 lines.constLast().mid(3, 12).trimmed().toLongLong());
        QCOMPARE(table.faults, QStringList());
    }

    void compiled_once_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<int>("compiled");

        // The message text holds the separator of compiled tokens: the line
        // is still compiled, and its condition evaluated on every coup.
        QTest::newRow("each statement once, kept in compiled form") << "engine_compiled_once.syf" << QList<int>{5, 5, 5}
            << QStringList{"AL 3 c SZ|PL17", "AL 4 c IF|CO01(=5)|THEN|MESSAGE('a|b')", "AL 5 c SZ|CO01(+1)"} << 3;
        // Four statements and four compilations, although RESTART runs ST again: the rerun uses
        // the compiled forms.
        QTest::newRow("restarts keep the compiled forms") << "engine_restart.syf" << QList<int>{5, 5, 5, 5}
            << QStringList{"ST 3 c SZ|PL17", "AL 5 c SZ|EI1+1|PL18", "AL 6 c IF|CO01(=1)|THEN|RESTART",
                           "AL 7 c SZ|CO01(+1)"}
            << 4;
        // One line compiled and one refused and kept as written, with a count of 2; no entry is
        // played, so only the start runs.
        QTest::newRow("a statement refused by the compiler keeps its text") << "engine_compile_error.syf"
            << QList<int>{} << QStringList{"AL 3 c SZ|PL17", "AL 4 - SZ PL18 PL19;"} << 2;
        // The loss on 20 never reaches GW, so its line keeps its text and only the ST and AL lines
        // are counted.
        QTest::newRow("a section never reached is never compiled") << "engine_win_error.syf" << QList<int>{20}
            << QStringList{"ST 3 c SZ|EC01", "AL 7 c SZ|EC01", "GW 5 - SZ ec01;"} << 2;
    }

    void compiled_once()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, permanence);
        QFETCH(QStringList, sections);
        QFETCH(int, compiled);

        systemgame_table table;
        table.start(general_player::SP1, fixture_path(file), credit);
        table.play(permanence);
        const system_game *game = table.started_game(general_player::SP1);
        QVERIFY(game);
        QCOMPARE(render_sections(*game->run_time()), sections);
        // The count stays at the number of statements reached, however many coups run them.
        QCOMPARE(game->run_time()->compile_count(), compiled);
    }

    // Regression: a game stopped inside its own call and deleted there ran
    // on in freed memory. The table releases it inside the report as the
    // main window does; the call completes once, and the game is gone once
    // the event loop has run.
    void released_inside_its_report_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<int>("released");   // the coup of the report

        QTest::newRow("STOP inside a play") << "engine_ve_stop.syf" << QList<int>{20, 5, 5} << 1;
        // Coup 0 is the start itself, so here the game is released while start runs.
        QTest::newRow("an error inside the first play of the start") << "engine_bet_error.syf" << QList<int>{5} << 0;
        QTest::newRow("a dead lock inside the first play") << "engine_dead_lock.syf" << QList<int>{5} << 0;
        // The loss limit is reached in the check at c2.
        QTest::newRow("a limit inside the limit check") << "engine_loss_limit.syf" << QList<int>{20, 20, 20} << 2;
        QTest::newRow("a load error") << "load_error_syntax.syf" << QList<int>{5} << 0;
    }

    void released_inside_its_report()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, permanence);
        QFETCH(int, released);

        systemgame_table table;
        table.start(general_player::SP1, fixture_path(file), credit);
        // A QPointer becomes null once the object is deleted, which lets the test see when the
        // game is gone.
        const QPointer<system_game> game = table.started_game(general_player::SP1);
        QVERIFY(game);
        int bets_when_released = -1;
        // Coup 0 checks the state right after start; each later coup follows one entry.
        for (int coup = 0; coup <= permanence.size(); ++coup) {
            if (coup > 0)
                table.play_entry(permanence.at(coup - 1));
            // game() must be null exactly from the released coup on, and set before it.
            QCOMPARE(table.game(general_player::SP1) == nullptr, coup >= released);
            // The bet count at release; the comparison after the loop shows that no bets came
            // after it.
            if (coup == released)
                bets_when_released = table.bets.size();
        }
        QCOMPARE(table.faults, QStringList());
        QCOMPARE(table.reports.size() >= 1, true);
        QCOMPARE(table.reports.constLast().coup, released);
        QCOMPARE(table.bets.size(), bets_when_released);   // a released game plays no more
        QCOMPARE(Singleton<players_control>::instance()->get_player_state(general_player::SP1), 2);   // manual again
        // Still alive after the release: the deletion waits for the event loop.
        QVERIFY(game);
        // Delivers the deferred deletions posted so far, so the game's deletion takes place here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!game);
    }

    // R restarts at a limit like N, after the next load file was made the one to play.
    void limit_restart_with_the_next_load_file_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("playing");
        // With R, the playing file is expected to be b.inp after the restart; with N, it is still
        // a.inp.
        QTest::newRow("R") << "engine_limit_next_file.syf" << "b.inp";
        QTest::newRow("N") << "engine_limit_restart.syf" << "a.inp";
    }

    void limit_restart_with_the_next_load_file()
    {
        QFETCH(QString, file);
        QFETCH(QString, playing);

        systemgame_table table;
        numberStorage *numbers = Singleton<numberStorage>::instance();
        numberStorage::load_file_state_type state;
        state.loadfile_activ = true;
        // The values write_file returns become the load files, in the order a, b.
        state.loadfiles = QStringList{corvane_test::write_file(QStringLiteral("a.inp"), "1 2 3\n"),
                                      corvane_test::write_file(QStringLiteral("b.inp"), "4 5 6\n")};
        numbers->set_load_file_state(state);
        // The first load file is current before the game starts.
        QVERIFY(numbers->get_current_load_file_info().file_name.endsWith(QLatin1String("a.inp")));

        table.start(general_player::SP1, fixture_path(file), credit);
        // Three losses on 20 bring the limit and the reset at c3, the only monitor line.
        table.play(repeated(20, 3));
        // The reset comes before the comparisons, because a failing QCOMPARE returns at once and
        // would leave the singleton holding the load files for later tests.
        numbers->reset_load_file_state();
        QCOMPARE(render_monitor(table.monitor), QStringList{"c3 p1 SysReset durchgeführt"});
        QCOMPARE(render_bets(table.bets).constLast(), QStringLiteral("c3 p1: EC01x1"));
        // QVERIFY2 prints the current file name when it is not the one expected.
        QVERIFY2(numbers->get_current_load_file_info().file_name.endsWith(playing),
                 qPrintable(numbers->get_current_load_file_info().file_name));
        QCOMPARE(table.faults, QStringList());
    }

    // The light mode of the table (the benchmark's) plays a game as the
    // table with chips does: the same bets, credits, store records and reports.
    void light_mode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("permanence");
        QTest::newRow("sections") << "engine_sections.syf" << QList<int>{5, 5, 7, 20, 35, 20};
        QTest::newRow("restarts") << "engine_restart.syf" << QList<int>{5, 17, 5, 18, 5};
        QTest::newRow("limit restarts") << "engine_limit_restart.syf" << repeated(20, 7);
        QTest::newRow("hand change") << "engine_hand_change.syf" << QList<int>{5, 5, 99, 6, 17, 18};
        QTest::newRow("announcement") << "engine_announcement.syf" << QList<int>{15, 7, 35};
    }

    void light_mode()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, permanence);
        // The run with chips is the reference; the light mode must give the same list, table texts
        // included.
        const QStringList chips = record_run(false, file, permanence);
        QCOMPARE(record_run(true, file, permanence), chips);
    }
};

CORVANE_TEST_MAIN(tst_engine)
#include "tst_engine.moc"
