#ifndef GAME_INTERPRETER_H
#define GAME_INTERPRETER_H

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "game_model.h"

// game_model's second interpreter, written apart from the engine: what one
// player's game does, as the engine documents it.
//
// - counters are 0 at the start and after a restart; COn(v) sets, COn(+v)
//   adds, COn(-v) subtracts and stops at 0 (a round balance may take it
//   below), each with a number, a counter or a round balance; values stay
//   within int (they saturate);
// - COn(op x) compares counter n with x; no operator means "=";
// - stake unit slots EI0 to EI9 are 0 and the stake 1 unit at the start;
//   every unit action makes its slot the stake (at least 0, at most the
//   largest int; a bet of 0 units is placed with 1); EIk-n never goes below 1;
//   EIk/0 is an error (status 4); MAX and MIN clamp a changed slot to their
//   bound and run the actions after THEN SZ only in the coup the bound was
//   crossed (on an assignment, or with a bound below 1, they are an error);
// - a progression table STj(a,b,...) is filled only in the start section
//   (else status 4; a value below 1 is status 10); EIk(STj(+d)), (-d), (d)
//   and (COn) step to the position, past the end stay on the last value,
//   before the start on the first; an empty table is status 11; STj(v) as a
//   condition compares the value at the table's position;
// - the throw operands name the numbers of the permanence, hand changes
//   skipped: GZ the newest, VZ the one before, Vd the (d + 3)-th newest; a
//   throw operand that names no number yet is an error (status 4) against a
//   code, and simply false (NOT IN: true) against a play table or AG(k);
//   AG(k) is the k-th bet of the last coup's run (the list moves on when a
//   run ends, and a restart empties it);
// - play tables PT1 to PT9 start empty; PTn(code) appends, PTn(GZ) appends
//   the newest number's plein (nothing while the permanence is empty, "PL-1"
//   while it holds hand changes only), A and D take the oldest and the
//   newest entry off, C empties, PTn(k) bets entry k, PTn bets every entry
//   (an entry that is no code fails the statement unless a later one is
//   placed);
// - RZ(r/term) IN code counts the code's hits among the last r numbers (r 0:
//   the newest entry, none when it is a hand change) and compares the count;
//   false while fewer than r numbers were thrown, a term without an operator
//   is an error;
// - UZ(r/H), (r/N) or (r/term) IN family RESULT SZ family (or COn): the
//   family's codes with the most, the fewest or a count of hits among the
//   last r numbers, bet in ascending order (a counter gets the first
//   position); false while fewer than r numbers were thrown;
// - LR_PureBal, LR_NettoBal and LR_Seeded are what the player's last settled
//   coup did to the credit (a prison chip placed again costs it nothing),
//   that coup's return and its stake, within int;
//   without an operator only a counter compares (for equality), a number is
//   an error;
// - S-family(H/n) bets the n codes a statistics store of the permanence
//   ranks first (most hits, then the smallest gap, then the smallest
//   position), S-family(L/n) the n last ones, the very last first;
// - a section runs its statements in order until one fails (the game is
//   released after the error is reported), stops (status 8) or restarts;
// - the start play runs the start section (or the general one when there is
//   none); each coup with a number then runs the loss section after a coup
//   whose return was below its stake, the win section after a staked coup
//   that returned at least its stake, and then the general section unless the
//   loss or win section stopped, failed or restarted. A restart clears the
//   player's chips and runs the start play again in the same coup; a second
//   restart in that coup stops the game (status 8). A hand change plays
//   nothing and leaves the chips on the table.
namespace game_model {

// What the game sees of the table: the permanence and the player's last
// settled coup, as the statistics store holds them.
struct world
{
    bool american = false;
    QList<int> entries;   // oldest first; 99 a hand change, 37 "00"
    qint64 last_stake = 0;
    qint64 last_return = 0;
    qint64 last_balance = 0;   // the credit after that coup less the credit before it
};

struct placed
{
    int coup = 0;
    QString key;
    int units = 0;

    bool operator==(const placed &o) const { return coup == o.coup && key == o.key && units == o.units; }
};

struct report
{
    int coup = 0;
    int status = 0;
    int line = 0;   // the failing statement's line; 0 for a stop

    bool operator==(const report &o) const { return coup == o.coup && status == o.status && line == o.line; }
};

// What a coup left at the player's place.
struct settled
{
    int coup = 0;
    qint64 stake = 0;
    qint64 returned = 0;
    qint64 credit = 0;

    bool operator==(const settled &o) const
    {
        return coup == o.coup && stake == o.stake && returned == o.returned && credit == o.credit;
    }
};

// One player's interpreter.
class interpreter
{
public:
    enum outcome { go_on, failed, stopped, restarted };

    // What the conditions read; an empty table of the French form until set.
    void set_world(const world *w) { m_world = w; }
    // Runs one statement; the bets it places (key and units) are appended.
    outcome execute(const statement &s, bool start_section, QList<placed> *bets);
    // The end of a coup's run: its bets become those AG names.
    void rotate();
    // The status of the last failure.
    int failure() const { return m_failure; }
    int counter(int n) const { return m_counters[size_t(n)]; }

private:
    enum truth { no, yes, error };

    bool perform(const action &a, bool start_section, QList<placed> *bets);
    truth evaluate(const condition &c, QList<placed> *bets, bool *signalled);
    bool place(const QString &key, QList<placed> *bets);
    qint64 operand_value(const operand &o) const;
    int balance(int kind) const;
    qint64 table_value(int table, qint64 wanted);
    bool fail(int status);
    truth failure_of(int status);
    void reset();

    const world *m_world = nullptr;
    std::array<int, 100> m_counters{};
    std::array<qint64, 10> m_slots{};
    int m_units = 1;
    std::array<QList<int>, 10> m_tables{};
    std::array<int, 10> m_positions{};
    std::array<QStringList, 9> m_play_tables{};
    QStringList m_actual_bets;
    QStringList m_previous_bets;
    int m_failure = 0;
};

struct run
{
    QList<placed> bets;
    QList<report> reports;
    QList<settled> coups;   // one for every number of the permanence
};

// The game started (coup 0) and played over the permanence (coups from 1)
// by a player with a credit of `credit` at a table with chips or without
// (table_model::player_table).
run play(const game &g, const QList<int> &permanence, bool american, bool chips, qint64 credit);

QString describe(const QList<placed> &bets);
QString describe(const QList<report> &reports);
QString describe(const QList<settled> &coups);

} // namespace game_model

#endif // GAME_INTERPRETER_H
