/*
 * Holds the German inscriptions of the two table pictures as two constant label sets and hands one
 * out by table form. Each text is wrapped in QT_TRANSLATE_NOOP under the same context as the
 * exported context constant, so the translation tools collect it while the stored value stays the
 * German source, and a lookup must use that context to find its translation.
 */
#include "game/table_labels.h"

#include <QtGlobal>

namespace table_labels {

// Must equal the literal context in every QT_TRANSLATE_NOOP below, since the macro takes only
// string literals; a mismatch would make every lookup find no translation.
const char *const context = "table_picture";

namespace {

// Aggregate fields fill in label_set's declaration order: three dozens, six chances with the two
// empty diamond slots, columns, heading, five series, four bands, title.
const label_set french = {
    {QT_TRANSLATE_NOOP("table_picture", "12 P"), QT_TRANSLATE_NOOP("table_picture", "12 M"),
     QT_TRANSLATE_NOOP("table_picture", "12 D")},
    {QT_TRANSLATE_NOOP("table_picture", "MANQUE"), QT_TRANSLATE_NOOP("table_picture", "PAIR"), "", "",
     QT_TRANSLATE_NOOP("table_picture", "IMPAIR"), QT_TRANSLATE_NOOP("table_picture", "PASSE")},
    QT_TRANSLATE_NOOP("table_picture", "2 à 1"),
    QT_TRANSLATE_NOOP("table_picture", "Annoncen"),
    {QT_TRANSLATE_NOOP("table_picture", "Große Serie"), QT_TRANSLATE_NOOP("table_picture", "Kleine Serie"),
     QT_TRANSLATE_NOOP("table_picture", "Orphelins"), QT_TRANSLATE_NOOP("table_picture", "Orph. Plein"),
     QT_TRANSLATE_NOOP("table_picture", "Zero-Spiel")},
    {QT_TRANSLATE_NOOP("table_picture", "Finale"), QT_TRANSLATE_NOOP("table_picture", "1 Nachbar"),
     QT_TRANSLATE_NOOP("table_picture", "2 Nachbarn"), QT_TRANSLATE_NOOP("table_picture", "3 Nachbarn")},
    QT_TRANSLATE_NOOP("table_picture", "ROULETTE FRANÇAISE"),
};

// The American table has no series fields, so all five series entries are empty strings; its
// heading and bands are the same German words as the French set.
const label_set american = {
    {QT_TRANSLATE_NOOP("table_picture", "1. Dutzend"), QT_TRANSLATE_NOOP("table_picture", "2. Dutzend"),
     QT_TRANSLATE_NOOP("table_picture", "3. Dutzend")},
    {QT_TRANSLATE_NOOP("table_picture", "1 bis 18"), QT_TRANSLATE_NOOP("table_picture", "GERADE"), "", "",
     QT_TRANSLATE_NOOP("table_picture", "UNGERADE"), QT_TRANSLATE_NOOP("table_picture", "19 bis 36")},
    QT_TRANSLATE_NOOP("table_picture", "2 zu 1"),
    QT_TRANSLATE_NOOP("table_picture", "Annoncen"),
    {"", "", "", "", ""},
    {QT_TRANSLATE_NOOP("table_picture", "Finale"), QT_TRANSLATE_NOOP("table_picture", "1 Nachbar"),
     QT_TRANSLATE_NOOP("table_picture", "2 Nachbarn"), QT_TRANSLATE_NOOP("table_picture", "3 Nachbarn")},
    QT_TRANSLATE_NOOP("table_picture", "AMERIKANISCHES ROULETTE"),
};

} // namespace

const label_set &of(int table_form)
{
    // Only 0 selects the French set; 1 and any other value, out of range included, fall to the
    // American one.
    return table_form == 0 ? french : american;
}

} // namespace table_labels
