#include "systemgame/system_play_steigerungstabelle.h"

system_play_steigerungstabelle::system_play_steigerungstabelle(QObject *parent)
    : QObject(parent)
{
}

void system_play_steigerungstabelle::resolve_table_operand(sys_result_info &result, const QString &)
{
    result.value = 0;
}
