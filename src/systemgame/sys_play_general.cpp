#include "systemgame/sys_play_general.h"

bool sys_play_general::take_token(QStringList &tokens, const QString &text)
{
    if (tokens.isEmpty() || tokens.first() != text)
        return false;
    tokens.removeFirst();
    return true;
}

bool sys_play_general::read_decimal(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        *value = number;
    return ok;
}
