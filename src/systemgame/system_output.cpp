#include "systemgame/system_output.h"

system_output::system_output(general_player::player_names player, QObject *parent)
    : QObject(parent)
    , m_player(player)
{
}

void system_output::open_file()
{
    m_calls << QStringLiteral("open");
}

void system_output::close_file()
{
    m_calls << QStringLiteral("close");
}

void system_output::set_marker(bool manual)
{
    m_calls << QStringLiteral("marker %1").arg(manual ? 1 : 0);
}

void system_output::write_coup(const player_statistic_info &record)
{
    m_calls << QStringLiteral("coup %1 %2").arg(record.coups).arg(record.last_credit);
}
