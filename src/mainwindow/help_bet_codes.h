#ifndef HELP_BET_CODES_H
#define HELP_BET_CODES_H

#include <QByteArray>
#include <QString>
#include <QVector>

// The tables of bet codes in the help, made from the program's own tables
// so that they cannot drift from what a system game accepts: a help page
// holds a marker "<!--codes FAMILY-->" inside a table of three columns
// (code, French table, American table), and each marker becomes one row per
// code of the family: the code and, for each table form, the numbers its
// chips win there, or a dash where the code does not exist. Families are
// the two letters of the codes (PL, CH, ..., FI, EN, ZN, DN) and SERIES for
// the announced series.
namespace help_bet_codes {

struct code_row
{
    QString code;
    bool exists[2] = {false, false};   // on the French, the American table
    QVector<int> numbers[2];           // ascending; 37 is 00
};

// The codes a system game accepts on either table form, in the order of
// the bet vocabulary.
QVector<code_row> rows();
// The family a code is listed under.
QString family_of(const QString &code);
// The page with every marker replaced by its rows (UTF-8 in, UTF-8 out).
QByteArray expand(const QByteArray &page);

} // namespace help_bet_codes

#endif // HELP_BET_CODES_H
