/*
 * Leads an error's token text back to its place in the written statement: locate() searches the
 * recorded token bounds, nearest first, for the text with blanks skipped and case ignored, and
 * otherwise gives the whole token.
 */
#include "systemgame/token_places.h"

namespace {

bool same_letter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// The first place in source [begin, end) that holds the characters of
// `wanted` in order with nothing but blanks between them; {-1, -1} when none.
QPair<int, int> find_without_blanks(const QString &source, int begin, int end, const QString &wanted)
{
    for (int from = begin; from < end; ++from) {
        if (source.at(from).isSpace() || !same_letter(source.at(from), wanted.at(0)))
            continue;
        int at = from;
        int k = 0;
        while (k < wanted.size()) {
            while (at < end && source.at(at).isSpace())
                ++at;
            // A blank inside the source token is passed over, so "A B" in the source matches
            // wanted "ab".
            if (at >= end || !same_letter(source.at(at), wanted.at(k)))
                break;
            ++at;
            ++k;
        }
        if (k == wanted.size())
            return {from, at};
    }
    return {-1, -1};
}

} // namespace

QPair<int, int> token_places::locate(const QString &source, int index, const QString &text) const
{
    if (size() == 0)
        return {-1, -1};
    // An index past the end is clamped: with 5 tokens, index 7 means token 4.
    const int in_hand = qBound(0, index, size() - 1);
    QString wanted = text;
    wanted.remove(QLatin1Char(' '));
    if (!wanted.isEmpty()) {
        for (int i = in_hand; i >= 0; --i) {
            const QPair<int, int> found = find_without_blanks(source, begin(i), end(i), wanted);
            if (found.first >= 0)
                return found;
        }
    }
    // An empty or unfound text marks the whole token in hand.
    return {begin(in_hand), end(in_hand)};
}
