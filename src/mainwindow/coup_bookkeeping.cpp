/*
 * Keeps the coup's state as plain flags, a per-player queue of noted causes and a count of payout
 * answers for the current coup id.
 */
#include "mainwindow/coup_bookkeeping.h"

void coup_bookkeeping::throw_started()
{
    m_throw_pending = true;
    m_in_flight = true;
}

void coup_bookkeeping::number_booked()
{
    m_throw_pending = false;
    // Each booked number gets a new id, so payouts still queued under an earlier id are later
    // recognised as stale.
    ++m_coup;
    m_payout_answers = 0;
    m_settling = true;
}

void coup_bookkeeping::start_credit_sent(general_player::player_names player)
{
    if (general_player::is_player(player))
        m_causes[player].enqueue(start_credit_cause);
}

void coup_bookkeeping::payout_sent(general_player::player_names player)
{
    if (general_player::is_player(player))
        m_causes[player].enqueue(m_settling ? m_coup : no_coup);
}

coup_bookkeeping::answer coup_bookkeeping::take_answer(general_player::player_names player)
{
    if (!general_player::is_player(player) || m_causes[player].isEmpty())
        return {answer_kind::unexpected, false};
    const qint64 cause = m_causes[player].dequeue();
    if (cause == start_credit_cause)
        return {answer_kind::start_credit, false};
    if (!m_settling || cause != m_coup)
        return {answer_kind::stale_payout, false};
    ++m_payout_answers;
    // closes_coup is true only on the answer that brings the count to payouts_per_coup; further
    // answers for the same id do not close again.
    return {answer_kind::payout, m_payout_answers == payouts_per_coup};
}

void coup_bookkeeping::coup_closed()
{
    m_settling = false;
    m_in_flight = false;
}

void coup_bookkeeping::abandon()
{
    m_throw_pending = false;
    m_settling = false;
    m_in_flight = false;
    // The cause queues are kept: answers to payouts already sent must still be dequeued in order,
    // and with settling off they come out stale.
    m_reset_deferred = false;
}

bool coup_bookkeeping::take_deferred_reset()
{
    // Reading clears the flag, so a deferred reset runs at most once.
    const bool deferred = m_reset_deferred;
    m_reset_deferred = false;
    return deferred;
}
