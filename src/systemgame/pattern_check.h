#ifndef PATTERN_CHECK_H
#define PATTERN_CHECK_H

#include <QObject>
#include <QStringList>

#include "systemgame/statement_cursor.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_pattern.h"

// Reads the next token of a statement: the first pattern of a token table,
// in list order, that matches at the very start of the unread text decides,
// whatever later patterns would match. The match is cut off the front of the
// text (which is not trimmed) and returned with every blank (U+0020) removed,
// keeping the letter case it was written in. With no match the result is
// empty, the text stays and the record's token receives it; nothing else of
// the record is touched, the caller decides what error that is.
// The matcher knows nothing of the language and keeps no state.
class pattern_check : public QObject
{
    Q_OBJECT

public:
    explicit pattern_check(QObject *parent = nullptr);

    // For the token tables of system_pattern, compiled once; give it their
    // anchored_* lists (a searching list gives the same tokens, slower).
    QStringList match_tokens(sys_result_info &info, const system_pattern::compiled_list &patterns,
                             QString &text) const;
    // For sources; they are compiled on every call.
    QStringList match_tokens(sys_result_info &info, const QStringList &patterns, QString &text) const;
    // The same on the rest of a statement, without touching a record (the
    // compiler reports the rest itself); the text as matched, before its
    // blanks are removed, in `raw`.
    // `first` is one of system_pattern's first_*_pattern() expressions.
    QStringList match_tokens(const QRegularExpression &first, statement_cursor &statement,
                             QString *raw = nullptr) const;
};

#endif // PATTERN_CHECK_H
