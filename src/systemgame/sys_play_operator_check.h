#ifndef SYS_PLAY_OPERATOR_CHECK_H
#define SYS_PLAY_OPERATOR_CHECK_H

#include <QObject>
#include <QString>
#include <QStringRef>
#include <QStringView>

#include "systemgame/sys_result_info.h"

// The comparison operators of the system-game language and the one place
// that reads them: an author's term such as >=3 against a count (the RZ hit
// count, the UZ selection), and the operators of counter and balance
// conditions. The operators, by their fixed codes:
//   0 "=", 1 "<", 2 "<=", 3 ">", 4 ">=", 5 "<>"
// All comparisons are on signed 32-bit ints.
class sys_play_operator_check : public QObject
{
    Q_OBJECT

public:
    explicit sys_play_operator_check(QObject *parent = nullptr);

    // Sets the condition flag exactly when `count op value` holds; an
    // operator text not in the table compares for equality. The status is
    // not touched.
    void compare_values(sys_result_info &result, int count, const QString &op, int value) const;
    // A term as written (no blanks), e.g. <=3: operator and value split off
    // and compared. Refused with status 4, the whole term as token and the
    // condition flag untouched: a term that begins with no operator, and a
    // value below 0. A value text that is no number reads as 0.
    void check_operator(sys_result_info &result, int count, const QString &term) const;
    // The same on a part of a text; a null `term` is refused as a null text is.
    void check_operator(sys_result_info &result, int count, const QStringRef &term) const;

    static bool holds(int count, const QString &op, int value);
    // The same by the operator's code; a code not in the table compares for equality.
    static bool holds(int count, int op, int value);
    // Takes an operator off the front of `term`: two characters before one
    // (<=3 is "<=" with 3, <3 is "<"). Empty, with `term` unchanged, when the
    // term begins with none.
    static QString take_operator(QString &term);
    // The same as a code, -1 for none; conditions read their operator on
    // every coup, so no text is made for it.
    static int take_operator_code(QStringRef &term);
    // The code of an operator text, 0 ("=") for a text not in the table.
    static int operator_code(QStringView op);
};

#endif // SYS_PLAY_OPERATOR_CHECK_H
