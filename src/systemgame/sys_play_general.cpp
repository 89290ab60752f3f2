#include "systemgame/sys_play_general.h"

bool sys_play_general::take_token(QStringList &tokens, const QString &text)
{
    if (tokens.isEmpty() || tokens.first() != text)
        return false;
    tokens.removeFirst();
    return true;
}
