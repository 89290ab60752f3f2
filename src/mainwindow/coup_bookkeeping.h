#ifndef COUP_BOOKKEEPING_H
#define COUP_BOOKKEEPING_H

#include <QQueue>

#include "game/general_player.h"

// Where the coup in progress stands, and what each answer of the statistics
// store answers. The main window drives it; it knows no widgets, so a test
// drives it alone.
//
// The store answers every start credit and every payout it is sent with one
// player_statistic_updated(player), in the order they reached it. Each cause
// is noted here when it is sent, per player in sending order, so that an
// answer is matched to its own cause: start-credit answers count nothing, and
// payout answers count only for the coup being settled, which closes at its
// fourth. Counting every answer, as a bare counter would, lets start credits
// sent by a Reset close a coup before its own payouts were recorded.
//
// A coup: throw_started() (betting closed, the stakes go to the store) →
// number_booked() (the number was settled; its payouts follow) → four payout
// answers → coup_closed(). Stop abandons it at any point: a throw finishing
// afterwards books nothing, and answers to payouts already sent count for no
// coup.
class coup_bookkeeping
{
public:
    enum class answer_kind {
        start_credit,    // answers a start credit: counts nothing
        payout,          // answers a payout of the coup being settled
        stale_payout,    // answers a payout of an abandoned or closed coup
        unexpected       // no cause was noted for this player
    };

    struct answer
    {
        answer_kind kind;
        bool closes_coup;   // the fourth payout answer of the coup being settled
    };

    static constexpr int payouts_per_coup = general_player::player_count;

    // The throw of a coup begins: its stakes are on their way to the store
    // and its number (hand changes first) will be booked.
    void throw_started();
    // Whether a finished throw is to be booked.
    bool throw_pending() const { return m_throw_pending; }
    // The thrown number was booked and settled: the coup's payouts follow.
    // Hand changes booked inside the throw do not call this.
    void number_booked();
    // From the start of the throw until the coup closes or is abandoned: the
    // store holds the coup's stakes without all of their payouts.
    bool coup_in_flight() const { return m_in_flight; }
    // Being settled: booked, its fourth payout answer not yet in.
    bool settling() const { return m_settling; }

    void start_credit_sent(general_player::player_names player);
    void payout_sent(general_player::player_names player);
    answer take_answer(general_player::player_names player);

    // The coup's close has run: nothing of it is in flight any more.
    void coup_closed();
    // Stop: the coup in progress is given up; a deferred reset goes with it
    // (Stop resets anyway).
    void abandon();

    // A reset confirmed while a coup is in flight waits for its close: the
    // store must not lose the coup's stakes before their payouts arrive.
    void defer_reset() { m_reset_deferred = true; }
    // True once when a reset was deferred.
    bool take_deferred_reset();

private:
    // A cause as noted: the coup of a payout, or start_credit_cause.
    static constexpr qint64 start_credit_cause = -1;
    static constexpr qint64 no_coup = -2;

    QQueue<qint64> m_causes[general_player::player_count];
    qint64 m_coup = 0;            // id of the coup being settled (or last settled)
    int m_payout_answers = 0;     // of m_coup
    bool m_throw_pending = false;
    bool m_in_flight = false;
    bool m_settling = false;
    bool m_reset_deferred = false;
};

#endif // COUP_BOOKKEEPING_H
