#ifndef LOAD_FILE_START_H
#define LOAD_FILE_START_H

#include <QList>

#include <random>

#include "coups/numberstorage.h"

// The start options of load-file play, applied to the entries of one file.
// "Coups" are entries other than the hand-change marker 99; markers ride
// along with the coups around them. Each option runs in one pass over the
// entries, however many segments random start 2 has.
namespace load_file_start {

void apply(QList<int> &entries, const numberStorage::load_file_state_type &state, std::mt19937 &random);

// Removes entries from the front until `coups` coups are gone; markers met
// on the way go too, a marker right after the last removed coup stays.
void drop_leading_coups(QList<int> &entries, int coups);

// Splits the coups into `segments` equal parts (the last takes the rest) and
// keeps `length` coups of each from a random start inside it; a part with no
// room for a random start starts at its first coup, and no part reaches into
// the next one. Nothing kept leaves the entries as they are.
void keep_random_segments(QList<int> &entries, int segments, int length, std::mt19937 &random);

} // namespace load_file_start

#endif // LOAD_FILE_START_H
