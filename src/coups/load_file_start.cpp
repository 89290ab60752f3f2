/*
 * Trims one load file's entries to the start option of play. apply picks by start_modus between
 * dropping leading coups and keeping random segments, and takes every random draw from the
 * caller's generator.
 */
#include "coups/load_file_start.h"

#include <QVector>

namespace load_file_start {

namespace {

int uniform(std::mt19937 &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

} // namespace

void drop_leading_coups(QList<int> &entries, int coups)
{
    if (coups <= 0)
        return;
    int removed = 0;
    int i = 0;
    // With [5, 99, 7, 99, 3] and two coups, the loop stops after 7 with i at 3, leaving [99, 3];
    // asking more coups than the file holds runs i to the end and leaves nothing.
    while (i < entries.size() && removed < coups) {
        if (entries.at(i) != numberStorage::hand_change)
            ++removed;
        ++i;
    }
    entries = entries.mid(i);
}

void keep_random_segments(QList<int> &entries, int segments, int length, std::mt19937 &random)
{
    if (segments <= 0 || length <= 0)
        return;
    QVector<int> coup_at;   // entry index of each coup
    coup_at.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i) != numberStorage::hand_change)
            coup_at.append(i);
    }
    const int coups = coup_at.size();
    const int span = coups / segments;
    // With 100 coups, 3 segments and length 20: span is 33 and room is 12, so part j starts at
    // j*33 plus 0 to 11 and ends by j*33+31. More segments than coups give span 0, and only the
    // last part, from coup 0, keeps anything.
    const int room = span - length - 1;

    QList<int> kept;
    for (int j = 0; j < segments; ++j) {
        const int segment_end = j == segments - 1 ? coups : (j + 1) * span;
        const int first = j * span + (room >= 1 ? uniform(random, 0, room - 1) : 0);
        const int end = qMin(first + length, segment_end);
        if (first >= end)
            continue;
        // Markers between a part's first and last kept coup stay; markers before its first coup
        // go.
        for (int e = coup_at.at(first); e <= coup_at.at(end - 1); ++e)
            kept.append(entries.at(e));
    }
    if (!kept.isEmpty())
        entries = kept;
}

void apply(QList<int> &entries, const numberStorage::load_file_state_type &state, std::mt19937 &random)
{
    switch (state.start_modus) {
    case 1:
        drop_leading_coups(entries, state.fix_start);
        break;
    case 2: {
        // The load-file dialog keeps end >= begin; a reversed pair starts at begin.
        const int first = uniform(random, state.random_1_begin, qMax(state.random_1_begin, state.random_1_end));
        // Dropping first - 1 coups makes coup number first, counted from 1, the first one played:
        // begin 5 and end 10 drawing 7 drops six.
        drop_leading_coups(entries, first - 1);
        break;
    }
    case 3:
        keep_random_segments(entries, state.random_2_max_attack, state.random_2_length, random);
        break;
    default:
        break;
    }
}

} // namespace load_file_start
