/*
 * Static token helpers: removing a list token, a prefix test with an ASCII fast path, reading
 * digits bounded by int, splitting operands at slashes and looking up bet keys. None of them keeps
 * state; each works on its arguments alone.
 */
#include "systemgame/sys_play_general.h"

#include <algorithm>
#include <limits>

bool sys_play_general::take_token(QStringList &tokens, const QString &text)
{
    if (tokens.isEmpty() || tokens.first() != text)
        return false;
    tokens.removeFirst();
    return true;
}

bool sys_play_general::starts(QStringView text, const char *prefix)
{
    // Only A to Z are folded; every other code unit is compared as it is.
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

bool sys_play_general::read_decimal(QStringView text, int *value)
{
    if (text.isEmpty())
        return false;
    // Digits only, so the value is the digits' value; beyond an int it is none.
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // The bound is checked after each digit, so the 64-bit sum stays far below its limit. For
        // example, "2147483648" fails at its last digit.
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<int>::max())
            return false;
    }
    *value = int(number);
    return true;
}

int sys_play_general::read_int(const QStringRef &text, bool *ok)
{
    // Nine digits always fit an int; anything else is read by the toolkit.
    int number = 0;
    if (text.size() <= 9 && read_decimal(QStringView(text), &number)) {
        *ok = true;
        return number;
    }
    // A sign, blanks, ten or more digits and non-ASCII digits are left to toInt, which sets ok
    // false for a non-number.
    return text.toInt(ok);
}

int sys_play_general::slash_parts(const QString &text, QString &scratch, QStringRef (&parts)[2])
{
    parts[0] = QStringRef();
    parts[1] = QStringRef();
    const QString *body = &text;
    int from = 3;
    int end = text.size();
    const int close = text.indexOf(QLatin1Char(')'));
    // A blank anywhere, or a ")" that is not last, forces a cleaned copy. Otherwise the parts
    // point into `text`: for "RZ(12/>=6)", `from` is 3 and `end` is 9, giving "12" and ">=6" and a
    // count of 2.
    if (text.contains(QLatin1Char(' ')) || (close >= 0 && close != end - 1)) {
        scratch = text;
        scratch.remove(QLatin1Char(' '));
        scratch.remove(0, 3);
        scratch.remove(QLatin1Char(')'));
        body = &scratch;
        from = 0;
        end = scratch.size();
    } else if (close >= 0) {
        end = close;   // the one ")" stands last
    }
    // With text shorter than three characters, `from` would pass `end`. Clamping keeps the loop
    // from running, and 0 is returned.
    from = std::min(from, end);
    int count = 0;
    while (from < end) {
        int slash = body->indexOf(QLatin1Char('/'), from);
        if (slash < 0 || slash > end)
            slash = end;
        // Adjacent slashes give empty spans, which are not counted. Parts past the second are
        // counted but not stored.
        if (slash > from) {
            if (count < 2)
                parts[count] = body->midRef(from, slash - from);
            ++count;
        }
        from = slash + 1;
    }
    return count;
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
