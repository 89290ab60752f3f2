#include "systemgame/system_play_cheton.h"

#include <QDebug>

#include "app/singleton.h"
#include "systemgame/sys_play_general.h"
#include "systemgame/system_play_einheiten.h"

system_play_cheton::system_play_cheton(QObject *parent)
    : QObject(parent)
    , m_jetons(Singleton<jetons>::instance())
{
}

void system_play_cheton::set_einheiten(system_play_einheiten *units)
{
    m_units = units;
}

void system_play_cheton::set_player(general_player::player_names player)
{
    m_player = player;
}

void system_play_cheton::set_jeton(sys_result_info &result, const QString &key)
{
    jetons::jeton_names jeton = jetons::NO_JETON;
    jetons::ext_jeton_names ext_jeton = jetons::NO_EXT_JETON;
    if (!sys_play_general::bet_of_key(*m_jetons, key, &jeton, &ext_jeton)) {
        result.status = 4;
        result.message = tr("Jeton Setzung %1 nicht möglich!").arg(key);
        result.token = key;
        return;
    }
    // A stake of 0 units (EI2*2 on a slot never set) would place nothing
    // while the monitor and the bet record show a bet: it is placed as one.
    int units = m_units ? m_units->get_units() : 1;
    if (units < 1) {
        qDebug() << "Warning";
        units = 1;
    }
    emit set_system_jeton(m_player, jeton, ext_jeton, units);
    result.status = 2;
}
