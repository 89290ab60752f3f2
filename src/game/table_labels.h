#ifndef TABLE_LABELS_H
#define TABLE_LABELS_H

#include <QString>

// The words on the playing table pictures. There is one picture per table
// form and interface language: the German picture shows these texts as they
// stand, the English one their translations in the context `context`. The
// French table keeps its French inscriptions in both languages (its
// translations are the same words); the announcement column and the American
// table's inscriptions follow the language.
namespace table_labels {

extern const char *const context;

struct label_set
{
    const char *dozens[3];
    const char *chances[6];     // empty where a red or black diamond lies
    const char *columns;        // the "2 to 1" fields
    const char *heading;        // above the announcement column
    const char *series[5];      // French table only
    const char *bands[4];       // finals, one to three neighbours
    const char *title;
};

// The German texts of table form 0 (French) or 1 (American).
const label_set &of(int table_form);

} // namespace table_labels

#endif // TABLE_LABELS_H
