#include "systemgame/sys_play_general.h"

bool sys_play_general::take_token(QStringList &tokens, const QString &text)
{
    if (tokens.isEmpty() || tokens.first() != text)
        return false;
    tokens.removeFirst();
    return true;
}

bool sys_play_general::starts(QStringView text, const char *prefix)
{
    const auto lower = [](ushort c) { return c >= 'A' && c <= 'Z' ? ushort(c + ('a' - 'A')) : c; };
    const QChar *chars = text.data();
    const int size = text.size();
    for (int i = 0; prefix[i] != '\0'; ++i) {
        if (i >= size)
            return false;
        const ushort c = chars[i].unicode();
        // Case folding beyond ASCII (a long s is an s) is the toolkit's.
        if (c >= 0x80)
            return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
        if (lower(c) != lower(ushort(uchar(prefix[i]))))
            return false;
    }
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

bool sys_play_general::bet_of_key(const jetons &vocabulary, const QString &key, jetons::jeton_names *jeton,
                                  jetons::ext_jeton_names *ext_jeton)
{
    *jeton = vocabulary.jeton_name_from_key(key);
    if (*jeton >= jetons::LAST_JN)
        *jeton = jetons::NO_JETON;
    *ext_jeton = jetons::NO_EXT_JETON;
    if (*jeton != jetons::NO_JETON)
        return true;
    *ext_jeton = vocabulary.ext_jeton_name_from_key(key);
    if (*ext_jeton < jetons::LAST_ext_JN)
        return true;
    *ext_jeton = jetons::NO_EXT_JETON;
    return false;
}
