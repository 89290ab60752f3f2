/*
 * Checks how players_control settles a coup: payouts and tronc per bet type, the zero rule's
 * prison and double-prison chips over several coups, a coup with no valid number, and replayed
 * stacks. Each test first writes the setting singleton through configure(), then builds a table
 * harness with its own players_control. The harness records freed prison chips and score signals
 * and, in close_coup, repeats what the main window does after a coup. A coup runs in a fixed
 * order: place, players_finished_with_set, evaluate_coup, then optionally
 * player_add_score_to_credit and close_coup.
 */
#include <QSignalSpy>
#include <QWidget>

#include "app/setting.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"
#include "game/table_geometry.h"

using general_player::player_names;
using J = jetons;

namespace {

// One bet in a data row: jeton code, number of chips, chip value, and whether the stack is
// expected to win.
struct stake
{
    int jeton = J::NO_JETON;
    int count = 0;
    int value = 0;
    bool wins = false;   // the stack stays on the table after the settlement
};

// One coup of a zero-rule sequence, played for player 1: the bets placed, the
// number thrown, and what must hold after the settlement.
struct coup_step
{
    QVector<stake> bets;
    int number = 0;
    // The expected score of player 1, read from the first score signal of the coup.
    qlonglong win = 0;
    QStringList prison;          // simple chances with a prison chip
    QStringList double_prison;   // ... with a double-prison chip
    // Compared with the order in which the chips were freed, using their key names.
    QStringList freed;           // save_zero_back_jeton of this coup
};

} // namespace

// Lets QTest data columns and QVector columns hold these structs.
Q_DECLARE_METATYPE(stake)
Q_DECLARE_METATYPE(coup_step)

namespace {

// The shared number_collection; its hit property for a thrown number is what evaluate_coup settles
// against.
const number_collection &numbers()
{
    return *Singleton<number_collection>::instance();
}

// key and code translate between the jeton enum and the key strings used in the data rows, such as
// "EC03" or "PL17".
QString key(int jeton)
{
    return Singleton<jetons>::instance()->jeton_key_from_name(static_cast<J::jeton_names>(jeton));
}

int code(const QString &key)
{
    return Singleton<jetons>::instance()->jeton_name_from_key(key);
}

// bet takes either a key string or an enum code. wins defaults to false, meaning a losing stack.
stake bet(const QString &key, int count, int value, bool wins = false)
{
    return stake{code(key), count, value, wins};
}

stake bet(int jeton, int count, int value, bool wins = false)
{
    return stake{jeton, count, value, wins};
}

// A table with its own players (the process-wide instance stays untouched)
// and the main window's queue of freed prison chips.
struct table
{
    // Passed as parent when chips and prison chips are created, and used as the context of both
    // lambda connections, so the connections end with the table.
    QWidget parent;
    players_control players;
    // Filled by save_zero_back_jeton during evaluate_coup and emptied by close_coup after the
    // chips are placed again.
    QList<QPair<player_names, J::jeton_names>> freed_queue;
    QStringList events;   // "freed P1 EC03", "score P1" in emission order

    // Sets up all four players with open betting and a credit of 10^12. The tests compare credit
    // before and after a step rather than absolute values.
    table()
    {
        players.init();
        players.recreate_all_prison_jetons(&parent);
        players.set_betting_open_all(true);
        for (int p = 0; p < 4; ++p)
            players.set_player_credit(static_cast<player_names>(p), 1000000000000LL);
        QObject::connect(&players, &players_control::save_zero_back_jeton, &parent,
                         [this](player_names p, J::jeton_names j, int count) {
                             // Each freed prison chip must arrive as its own single-chip signal.
                             QCOMPARE(count, 1);
                             freed_queue.append({p, j});
                             // Players are numbered from 1 in the events, so SP1 is logged as
                             // "P1".
                             events << QStringLiteral("freed P%1 %2").arg(p + 1).arg(key(j));
                         });
        QObject::connect(&players, &players_control::player_score_changend, &parent,
                         [this](player_names p, qlonglong, int) { events << QStringLiteral("score P%1").arg(p + 1); });
    }

    // Places a stack as a normal bet. The last argument is false here and true in close_coup,
    // where the test expects no charge to credit.
    void place(player_names player, const stake &s)
    {
        players.set_jeton(&parent, static_cast<J::jeton_names>(s.jeton), player, general_setting::SET_JETON, s.value,
                          s.count, false);
    }

    // The value on the table over every jeton of the player. Each product is widened to 64 bits
    // before multiplying; for example, 3 chips of 2 add 6. Tests compare it with
    // get_player_seeded.
    qint64 stacks_total(player_names player) const
    {
        qint64 total = 0;
        for (int j = 0; j < J::LAST_JN; ++j)
            if (const jeton_button *b = players.get_jeton_button(player, static_cast<J::jeton_names>(j)))
                total += qint64(b->get_count()) * b->get_value();
        return total;
    }

    // What the main window does when the coup is closed: chips off the
    // table, freed prison chips placed again without charge, replay.
    void close_coup()
    {
        const setting *s = Singleton<setting>::instance();
        players.remove_jetons_after_coup();
        for (const auto &entry : qAsConst(freed_queue)) {
            // A freed chip gets the real size only when setzart is 1 and the player's state is not
            // 1; otherwise it gets 1. With configure's real size of 2, setzart 1 gives value 2, as
            // the zero-rule test expects.
            const int value = s->get_setzart() == 1 && players.get_player_state(entry.first) != 1
                                  ? s->get_setzart_real_size()
                                  : 1;
            players.set_jeton(&parent, entry.second, entry.first, general_setting::SET_JETON, value, 1, true);
        }
        // Cleared so that each freed chip is placed again only once.
        freed_queue.clear();
        // Replay runs after the freed chips are back on the table; the replay regression test
        // checks what it then charges and repeats.
        players.checksReplay();
    }
};

// Must run before a table is built, because the table's players read these settings. The real size
// is fixed at 2, and number_collection gets the same table form as the setting.
void configure(int table_form, int tronc, bool to_win, bool zero_rule = true, int setzart = 0)
{
    setting *s = Singleton<setting>::instance();
    s->set_table_form(table_form);
    s->set_tip_def_index(tronc);
    s->set_jeton_to_win(to_win);
    s->set_zero_handling(zero_rule);
    s->set_setzart(setzart);
    s->set_setzart_real_size(2);
    Singleton<number_collection>::instance()->set_table_form(table_form);
}

} // namespace

class tst_coup_settlement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered under the names the signals use, so QSignalSpy can store these arguments and
        // value<player_names>() can read them back.
        qRegisterMetaType<general_player::player_names>("general_player::player_names");
        qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
        // Chip geometry is built once for the whole test case, before any table places chips.
        Singleton<number_collection>::instance()->build_jeton_geometry(number_collection::default_table_offset);
    }

    // Each row places stakes for one player, throws one number and expects that player's score and
    // tronc. to_win off leaves the stake out of the win: plein 350 becomes 340, a dozen 30 becomes
    // 20, a street 12 becomes 11.
    void payout_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("tronc_rule");
        QTest::addColumn<bool>("to_win");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVector<stake>>("stakes");
        QTest::addColumn<qlonglong>("win");
        QTest::addColumn<int>("tronc");

        constexpr int F = table_geometry::french_table;
        constexpr int A = table_geometry::american_table;
        // 17's hit property supplies the jeton codes of the split, street, six-line, corner and
        // column bets that win on 17.
        const number_hit_property h17 = numbers().get_hit_property(17);
        const stake plein = bet(J::PL17, 2, 5, true);

        // Plein 2×5 = 10 staked. With tronc 0 the win is 36 × 10 = 360; with tronc 1 the player
        // gets 350 and 5 is reported as tronc.
        QTest::newRow("plein 2x5, tronc 0") << F << 0 << true << 17 << QVector<stake>{plein} << 360LL << 0;
        QTest::newRow("plein 2x5, tronc 1") << F << 1 << true << 17 << QVector<stake>{plein} << 350LL << 5;
        QTest::newRow("plein 2x5, tronc 1, not to win") << F << 1 << false << 17 << QVector<stake>{plein} << 340LL << 5;
        QTest::newRow("plein 2x5, tronc 2") << F << 2 << true << 17 << QVector<stake>{plein} << 350LL << 5;
        QTest::newRow("plein lost") << F << 1 << true << 18 << QVector<stake>{bet(J::PL17, 2, 5)} << 0LL << 0;

        const stake split = bet(h17.ch[0], 3, 1, true);
        // 3×1 on a split pays 18 × 3 = 54. Only tronc rule 2 takes a chip from a split (54 becomes
        // 51, tronc 1); rule 1 leaves it whole.
        QTest::newRow("split 3x1, tronc 0") << F << 0 << true << 17 << QVector<stake>{split} << 54LL << 0;
        QTest::newRow("split 3x1, tronc 1") << F << 1 << true << 17 << QVector<stake>{split} << 54LL << 0;
        QTest::newRow("split 3x1, tronc 2") << F << 2 << true << 17 << QVector<stake>{split} << 51LL << 1;
        QTest::newRow("split 3x1, tronc 2, not to win") << F << 2 << false << 17 << QVector<stake>{split} << 48LL << 1;

        QTest::newRow("street") << F << 0 << true << 17 << QVector<stake>{bet(h17.tp[0], 1, 1, true)} << 12LL << 0;
        QTest::newRow("street, not to win") << F << 0 << false << 17 << QVector<stake>{bet(h17.tp[0], 1, 1, true)}
                                            << 11LL << 0;
        QTest::newRow("six-line") << F << 0 << true << 17 << QVector<stake>{bet(h17.ts[0], 1, 1, true)} << 6LL << 0;
        QTest::newRow("six-line, not to win") << F << 0 << false << 17 << QVector<stake>{bet(h17.ts[0], 1, 1, true)}
                                              << 5LL << 0;
        QTest::newRow("corner") << F << 0 << true << 17 << QVector<stake>{bet(h17.ca[0], 1, 1, true)} << 9LL << 0;
        QTest::newRow("corner, not to win") << F << 0 << false << 17 << QVector<stake>{bet(h17.ca[0], 1, 1, true)}
                                            << 8LL << 0;

        const stake ca01 = bet(J::CA01, 1, 1, true);
        QTest::newRow("CA01 French") << F << 0 << true << 1 << QVector<stake>{ca01} << 9LL << 0;
        // CA01 pays 7 per chip on the American table (also on 37), against 9 on the French one;
        // CA02 keeps 9 on both.
        QTest::newRow("CA01 American") << A << 0 << true << 1 << QVector<stake>{ca01} << 7LL << 0;
        QTest::newRow("CA01 French, not to win") << F << 0 << false << 1 << QVector<stake>{ca01} << 8LL << 0;
        QTest::newRow("CA01 American, not to win") << A << 0 << false << 1 << QVector<stake>{ca01} << 6LL << 0;
        QTest::newRow("CA01 American on 00") << A << 0 << true << 37 << QVector<stake>{ca01} << 7LL << 0;
        QTest::newRow("CA02 American keeps 9") << A << 0 << true << 2 << QVector<stake>{bet(J::CA02, 1, 1, true)}
                                               << 9LL << 0;

        QTest::newRow("dozen") << F << 0 << true << 17 << QVector<stake>{bet(J::DZ02, 1, 10, true)} << 30LL << 0;
        QTest::newRow("dozen, not to win") << F << 0 << false << 17 << QVector<stake>{bet(J::DZ02, 1, 10, true)}
                                           << 20LL << 0;
        QTest::newRow("column") << F << 0 << true << 17 << QVector<stake>{bet(h17.kl, 1, 10, true)} << 30LL << 0;
        // A simple chance pays double the stake: 2×5 gives 20 with to_win, and 10 without.
        QTest::newRow("simple chance BLACK") << F << 0 << true << 17 << QVector<stake>{bet(J::EC04, 2, 5, true)}
                                             << 20LL << 0;
        QTest::newRow("simple chance, not to win") << F << 0 << false << 17
                                                   << QVector<stake>{bet(J::EC04, 2, 5, true)} << 10LL << 0;
        QTest::newRow("simple chance RED lost") << F << 0 << true << 17 << QVector<stake>{bet(J::EC03, 2, 5)} << 0LL
                                                << 0;

        // Tronc: one chip value per winning plein and split stack, whatever its count.
        QTest::newRow("mixed stacks, tronc 2")
            << F << 2 << true << 17
            << QVector<stake>{plein, bet(h17.ch[0], 3, 1, true), bet(h17.ch[1], 1, 2, true), bet(J::EC04, 1, 1, true),
                              bet(J::DZ02, 1, 1, true), bet(J::EC03, 4, 1), bet(J::PL18, 1, 1)}
            << qlonglong(350 + 51 + 34 + 2 + 3) << 5 + 1 + 2;

        // Pins the 32-bit overflow of count x value x factor.
        QTest::newRow("product beyond 32 bits") << F << 0 << true << 17
                                                << QVector<stake>{bet(J::PL17, 100000, 1000, true)}
                                                << 3600000000LL << 0;
    }

    // Bets for SP2, so the per-player checks also confirm that the other three players score 0
    // with 0 tronc.
    void payout()
    {
        QFETCH(int, table_form);
        QFETCH(int, tronc_rule);
        QFETCH(bool, to_win);
        QFETCH(int, number);
        QFETCH(QVector<stake>, stakes);
        QFETCH(qlonglong, win);
        QFETCH(int, tronc);

        configure(table_form, tronc_rule, to_win);
        table t;
        const player_names player = general_player::SP2;
        qint64 kept = 0;
        for (const stake &s : qAsConst(stakes)) {
            t.place(player, s);
            // Only winning stacks stay on the table, so their total is the expected seeded amount
            // after the settlement.
            if (s.wins)
                kept += qint64(s.count) * s.value;
        }
        t.players.players_finished_with_set();
        const qint64 credit = t.players.get_player_credit(player);

        QSignalSpy scores(&t.players, &players_control::player_score_changend);
        // evaluate_coup emits one score per player, in player order, which the following checks
        // rely on.
        t.players.evaluate_coup(numbers().get_hit_property(number));

        QCOMPARE(scores.count(), 4);
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(scores.at(p).at(0).value<player_names>(), static_cast<player_names>(p));
            QCOMPARE(scores.at(p).at(1).toLongLong(), p == player ? win : 0LL);
            QCOMPARE(scores.at(p).at(2).toInt(), p == player ? tronc : 0);
        }
        // Winning stacks stay (unmarked), losing ones leave the table and the stake.
        for (const stake &s : qAsConst(stakes)) {
            const jeton_button *b = t.players.get_jeton_button(player, static_cast<J::jeton_names>(s.jeton));
            QCOMPARE(b != nullptr, s.wins);
            if (b) {
                QCOMPARE(b->get_count(), s.count);
                QVERIFY(!b->is_evaluated());
            }
        }
        // Losing stakes are gone from seeded, and credit is unchanged: settling emits the score
        // but does not add it to credit.
        QCOMPARE(t.players.get_player_seeded(player), kept);
        QCOMPARE(t.players.get_player_credit(player), credit);
    }

    // Each step lists only the bets newly placed before its throw. Chips from earlier coups, such
    // as freed prison chips, are already on the table.
    void zero_rule_sequences_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<bool>("zero_rule");
        QTest::addColumn<bool>("to_win");
        QTest::addColumn<int>("setzart");
        QTest::addColumn<QVector<coup_step>>("steps");

        constexpr int F = table_geometry::french_table;
        constexpr int A = table_geometry::american_table;
        const QStringList none;
        const QStringList red{"EC03"};
        const QStringList odd{"EC05"};

        // Coup 1: RED 3×2 on zero scores 2 and RED goes to prison. Coup 2: 1 frees it. Coup 3: the
        // freed 1-chip wins on 3 and scores 2.
        QTest::newRow("prison, then the chance wins")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC03", 3, 2)}, 0, 2, red, none, none},
                                  {{}, 1, 0, none, none, red},
                                  {{}, 3, 2, none, none, none}};   // the freed chip was placed again
        QTest::newRow("prison, then the chance loses")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC03", 3, 2)}, 0, 2, red, none, none}, {{}, 2, 0, none, none, none}};
        QTest::newRow("even stack: half back, nothing in prison")
            << F << true << true << 0 << QVector<coup_step>{{{bet("EC02", 4, 1)}, 0, 2, none, none, none}};
        // Two zeros in a row: ODD goes to prison, then to double prison. Each later win frees one
        // chip, first from double prison and then from prison.
        QTest::newRow("second zero: prison and double prison, then freed twice")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC05", 1, 1)}, 0, 0, odd, none, none},
                                  {{bet("EC05", 1, 1)}, 0, 0, odd, odd, none},
                                  {{}, 1, 0, odd, none, odd},
                                  {{}, 3, 2, none, none, odd}};
        QTest::newRow("double prison lost on a third zero")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC05", 1, 1)}, 0, 0, odd, none, none},
                                  {{}, 0, 0, none, odd, none},
                                  {{}, 0, 0, none, none, none}};
        QTest::newRow("double prison lost when the chance loses")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC05", 1, 1)}, 0, 0, odd, none, none},
                                  {{}, 0, 0, none, odd, none},
                                  {{}, 2, 0, none, none, none}};
        QTest::newRow("double prison back into prison, then lost")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("EC05", 1, 1)}, 0, 0, odd, none, none},
                                  {{}, 0, 0, none, odd, none},
                                  {{}, 1, 0, odd, none, none},
                                  {{}, 2, 0, none, none, none}};
        QTest::newRow("plein on zero paid beside the prison")
            << F << true << true << 0
            << QVector<coup_step>{{{bet("PL00", 1, 1), bet("EC01", 1, 1)}, 0, 36, {"EC01"}, none, none}};
        QTest::newRow("rule off: simple chances lost")
            << F << false << true << 0
            << QVector<coup_step>{{{bet("EC03", 3, 2), bet("EC02", 4, 1)}, 0, 0, none, none, none},
                                  {{}, 1, 0, none, none, none}};
        QTest::newRow("00 on the American table")
            << A << true << true << 0
            << QVector<coup_step>{{{bet("EC03", 3, 2)}, 37, 2, red, none, none}, {{}, 1, 0, none, none, red}};
        QTest::newRow("not to win")
            << F << true << false << 0
            << QVector<coup_step>{{{bet("EC03", 3, 2)}, 0, 2, red, none, none},
                                  {{}, 1, 0, none, none, red},
                                  {{}, 3, 1, none, none, none}};
        // With setzart 1 the freed chip comes back at the real size 2, so its win on 3 is 4
        // instead of 2.
        QTest::newRow("real money: the freed chip has the real size")
            << F << true << true << 1
            << QVector<coup_step>{{{bet("EC03", 3, 2)}, 0, 2, red, none, none},
                                  {{}, 1, 0, none, none, red},
                                  {{}, 3, 4, none, none, none}};
    }

    // Runs each step as a full coup, compares scores, prison flags, freed chips and the event
    // order, then closes the coup as the main window would.
    void zero_rule_sequences()
    {
        QFETCH(int, table_form);
        QFETCH(bool, zero_rule);
        QFETCH(bool, to_win);
        QFETCH(int, setzart);
        QFETCH(QVector<coup_step>, steps);

        configure(table_form, 0, to_win, zero_rule, setzart);
        table t;
        const player_names p = general_player::SP1;
        QSignalSpy scores(&t.players, &players_control::player_score_changend);
        for (int s = 0; s < steps.size(); ++s) {
            const coup_step &step = steps.at(s);
            const QByteArray where = "coup " + QByteArray::number(s + 1);
            for (const stake &b : step.bets)
                t.place(p, b);
            t.players.players_finished_with_set();
            // The spy and the event log are cleared before the throw, so only this coup's signals
            // are counted.
            scores.clear();
            t.events.clear();
            t.players.evaluate_coup(numbers().get_hit_property(step.number));

            QCOMPARE(scores.count(), 4);
            QVERIFY2(scores.at(0).at(1).toLongLong() == step.win, where.constData());
            QStringList prison, double_prison, freed;
            // Prison index i belongs to chance EC01 + i, so index 2 is EC03.
            for (int i = 0; i < players_control::chance_count; ++i) {
                const QString chance = key(J::EC01 + i);
                if (t.players.is_in_prison(p, i))
                    prison << chance;
                if (t.players.is_in_double_prison(p, i))
                    double_prison << chance;
                // The prison fields show a chip exactly where a flag is set.
                QVERIFY2(!t.players.get_prison_jeton(p, i, false)->isHidden() == t.players.is_in_prison(p, i),
                         where.constData());
                QVERIFY2(!t.players.get_prison_jeton(p, i, true)->isHidden() == t.players.is_in_double_prison(p, i),
                         where.constData());
            }
            for (const auto &entry : qAsConst(t.freed_queue))
                freed << key(entry.second);
            QVERIFY2(prison == step.prison, (where + " prison: " + prison.join(',').toLatin1()).constData());
            QVERIFY2(double_prison == step.double_prison,
                     (where + " double: " + double_prison.join(',').toLatin1()).constData());
            QVERIFY2(freed == step.freed, (where + " freed: " + freed.join(',').toLatin1()).constData());
            // Freed chips are announced before the player's score.
            QStringList expected_events;
            for (const QString &f : qAsConst(freed))
                expected_events << QStringLiteral("freed P1 ") + f;
            expected_events << "score P1" << "score P2" << "score P3" << "score P4";
            QCOMPARE(t.events, expected_events);
            // Seeded must always equal the chips on the table, both here after the settlement and
            // again after the close.
            QCOMPARE(t.players.get_player_seeded(p), t.stacks_total(p));

            // The score is credited before the close, so any change in credit measured across
            // close_coup could only come from the freed chips or the replay.
            t.players.player_add_score_to_credit(p, step.win);
            const qint64 credit = t.players.get_player_credit(p);
            t.close_coup();
            // Freed chips come back with the standard value, free of charge.
            QCOMPARE(t.players.get_player_credit(p), credit);
            for (const QString &f : qAsConst(freed)) {
                const jeton_button *b = t.players.get_jeton_button(p, static_cast<J::jeton_names>(code(f)));
                QVERIFY2(b, where.constData());
                QCOMPARE(b->get_value(), setzart == 1 ? 2 : 1);
            }
            QCOMPARE(t.players.get_player_seeded(p), t.stacks_total(p));
        }
    }

    // Pins the settlement of an empty coup (no number: an empty source) that
    // paid nothing but still removed every chip and emptied the prisons.
    void invalid_record_settles_nothing()
    {
        // A zero first puts RED (prison index 2) into prison, so the invalid coups can be shown to
        // leave the prison unchanged.
        configure(table_geometry::french_table, 0, true);
        table t;
        const player_names p = general_player::SP1;
        t.place(p, bet("EC03", 3, 2));
        t.players.evaluate_coup(numbers().get_hit_property(0));
        t.close_coup();
        t.place(p, bet("PL17", 2, 5));
        t.place(p, bet("EC04", 1, 1));
        t.players.players_finished_with_set();
        QVERIFY(t.players.is_in_prison(p, 2));
        const qint64 seeded = t.players.get_player_seeded(p);
        const qint64 credit = t.players.get_player_credit(p);

        QSignalSpy scores(&t.players, &players_control::player_score_changend);
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        // Neither -1 nor a default hit property names a number. Both calls must emit no signals
        // and leave chips, prisons, seeded and credit unchanged.
        t.players.evaluate_coup(numbers().get_hit_property(-1));
        t.players.evaluate_coup(number_hit_property());

        QCOMPARE(scores.count(), 0);
        QCOMPARE(updates.count(), 0);
        QVERIFY(t.freed_queue.isEmpty());
        QVERIFY(t.players.is_in_prison(p, 2));
        QVERIFY(!t.players.get_prison_jeton(p, 2, false)->isHidden());
        QCOMPARE(t.players.get_jeton_button(p, J::PL17)->get_count(), 2);
        QCOMPARE(t.players.get_jeton_button(p, J::EC04)->get_count(), 1);
        QCOMPARE(t.players.get_player_seeded(p), seeded);
        QCOMPARE(t.players.get_player_credit(p), credit);
    }

    void replay_stacks_stay_and_are_charged_again_data()
    {
        QTest::addColumn<bool>("to_win");
        QTest::addColumn<int>("won_count_after");     // PL17 stack after the settlement
        QTest::addColumn<qlonglong>("seeded_after");  // after the closing of the coup
        // To win: PL17 1×5 stays with 1 chip. At the close the replay charges 5 + 2 for PL17 and
        // RED, so seeded becomes 5 + 2 = 7.
        QTest::newRow("to win") << true << 1 << 7LL;
        // The winning stack keeps its chips and grows by the repeated bet.
        QTest::newRow("not to win") << false << 2 << 12LL;
    }

    void replay_stacks_stay_and_are_charged_again()
    {
        QFETCH(bool, to_win);
        QFETCH(int, won_count_after);
        QFETCH(qlonglong, seeded_after);
        configure(table_geometry::french_table, 0, to_win);
        table t;
        const player_names p = general_player::SP1;
        // Replay is switched on before the first bet, so the stacks placed are the ones to be
        // repeated.
        t.players.set_player_replay(p, true);
        t.place(p, bet("PL17", 1, 5));
        t.place(p, bet("EC03", 2, 1));   // RED loses on 17
        t.players.players_finished_with_set();
        t.players.evaluate_coup(numbers().get_hit_property(17));

        QCOMPARE(t.players.get_jeton_button(p, J::PL17)->get_count(), won_count_after);
        // The losing RED stack stays on the table under replay, but it is no longer part of
        // seeded, which is only the PL17 stake of 5.
        QCOMPARE(t.players.get_jeton_button(p, J::EC03)->get_count(), 2);
        QCOMPARE(t.players.get_player_seeded(p), 5LL);

        const qint64 credit = t.players.get_player_credit(p);
        t.close_coup();
        // The replay charges the full repeated bet, 5 + 2 = 7, at the close.
        QCOMPARE(t.players.get_player_credit(p), credit - 7);
        QCOMPARE(t.players.get_player_seeded(p), seeded_after);
        QCOMPARE(t.stacks_total(p), seeded_after);
    }

    // Regression: a prison chip freed and placed again joined the replayed
    // bet: from then on the replay repeated it, and charged it, every coup.
    // It plays once, free; the replay repeats what the player staked.
    void replay_leaves_a_freed_prison_chip_out_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<bool>("to_win");
        QTest::addColumn<QVector<int>>("throws");
        QTest::addColumn<QVector<int>>("red_after");   // RED stack when each coup has closed
        QTest::addColumn<QVector<int>>("charged");     // charged by the replay at each close

        constexpr int F = table_geometry::french_table;
        constexpr int A = table_geometry::american_table;
        // Zero (prison), RED (the chip is freed and plays once more), RED, BLACK, RED.
        QTest::newRow("French, to win") << F << true << QVector<int>{0, 1, 3, 2, 5} << QVector<int>{1, 2, 1, 1, 1}
                                        << QVector<int>{1, 1, 1, 1, 1};
        QTest::newRow("American 00, to win") << A << true << QVector<int>{37, 1, 3, 2, 5}
                                             << QVector<int>{1, 2, 1, 1, 1} << QVector<int>{1, 1, 1, 1, 1};
        // Won chips stay and the replay adds the bet staked; the freed chip stays as a won chip.
        QTest::newRow("French, not to win") << F << false << QVector<int>{0, 1, 3} << QVector<int>{1, 3, 5}
                                            << QVector<int>{1, 1, 2};
        QTest::newRow("American, not to win, the freed chip lost")
            << A << false << QVector<int>{0, 1, 2, 2} << QVector<int>{1, 3, 2, 2} << QVector<int>{1, 1, 2, 2};
    }

    void replay_leaves_a_freed_prison_chip_out()
    {
        QFETCH(int, table_form);
        QFETCH(bool, to_win);
        QFETCH(QVector<int>, throws);
        QFETCH(QVector<int>, red_after);
        QFETCH(QVector<int>, charged);
        configure(table_form, 0, to_win);
        table t;
        const player_names p = general_player::SP1;
        t.players.set_player_replay(p, true);
        t.place(p, bet("EC03", 1, 1));
        for (int c = 0; c < throws.size(); ++c) {
            const QByteArray where = "coup " + QByteArray::number(c + 1);
            t.players.players_finished_with_set();
            QSignalSpy scores(&t.players, &players_control::player_score_changend);
            t.players.evaluate_coup(numbers().get_hit_property(throws.at(c)));
            // SP1's score is the first signal of the coup; it is credited before the close so that
            // charged measures only the replay.
            t.players.player_add_score_to_credit(p, scores.at(0).at(1).toLongLong());
            const qint64 credit = t.players.get_player_credit(p);
            t.close_coup();
            QVERIFY2(t.players.get_jeton_button(p, J::EC03)->get_count() == red_after.at(c), where.constData());
            QVERIFY2(credit - t.players.get_player_credit(p) == charged.at(c), where.constData());
            QVERIFY2(t.players.get_player_seeded(p) == t.stacks_total(p), where.constData());
        }
    }
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
CORVANE_TEST_MAIN(tst_coup_settlement)
#include "tst_coup_settlement.moc"
