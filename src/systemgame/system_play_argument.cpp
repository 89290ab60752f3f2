/*
 * Records the bets a system game places and answers AG questions about the bets of the last run.
 * add_argument_to_actual_list fills the current list in placing order. rotate_lists moves that
 * list to the previous one at the end of a run. check_argument and get_bet_text read only the
 * previous list and turn a position counted from 1 into an index.
 */
#include "systemgame/system_play_argument.h"

#include "systemgame/sys_play_general.h"

system_play_argument::system_play_argument(QObject *parent)
    : QObject(parent)
{
}

void system_play_argument::add_argument_to_actual_list(general_player::player_names, jetons::jeton_names jeton,
                                                       jetons::ext_jeton_names ext_jeton, int)
{
    m_actual_bets.append(argument_bet{jeton, ext_jeton});
}

void system_play_argument::rotate_lists()
{
    m_previous_bets = m_actual_bets;
    m_actual_bets.clear();
}

void system_play_argument::check_argument(sys_result_info &result, QString operand, const QString &ag_text)
{
    result.condition = false;
    int number = -1;
    if (!m_last_numbers.thrown_number(result, operand, &number) || number < 0)
        return;   // too few coups are no error here

    // Example: "AG( 2 )" loses its spaces and becomes "AG(2)", then "AG(" and ")" go, leaving "2",
    // which selects the second bet of the previous run.
    QString text = ag_text;
    text.remove(QLatin1Char(' '));
    text.remove(0, 3);   // AG(
    text.remove(QLatin1Char(')'));
    // The range form AG(1..3) of the MESSAGE statement reads as no number.
    int k = 0;
    if (!sys_play_general::read_decimal(text, &k) || k < 1 || k > m_previous_bets.size())
        return;
    // k has been checked against 1..size, so k - 1 is a valid index; AG(0) and a position past the
    // last bet both leave the condition false.
    const argument_bet &bet = m_previous_bets.at(k - 1);
    result.condition = m_last_numbers.wins(number, bet.jeton, bet.ext_jeton);
}

QString system_play_argument::get_bet_text(int e) const
{
    if (e < 1 || e > m_previous_bets.size())
        return QStringLiteral("--");
    const argument_bet &bet = m_previous_bets.at(e - 1);
    return m_last_numbers.key_text(bet.jeton, bet.ext_jeton);
}
