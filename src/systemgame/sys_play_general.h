#ifndef SYS_PLAY_GENERAL_H
#define SYS_PLAY_GENERAL_H

#include <QObject>
#include <QString>
#include <QStringRef>
#include <QStringView>
#include <QStringList>

#include "game/jetons.h"

// Token operations shared by the statement executor, the settings statement
// and the operand evaluators.
class sys_play_general : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Removes the first token when it equals `text` exactly; false, with
    // `tokens` unchanged, otherwise (also for an empty list).
    static bool take_token(QStringList &tokens, const QString &text);
    // True when `text` begins with the ASCII `prefix`, compared without
    // regard to case as QString::startsWith does. Every action of every coup
    // asks it several times: ASCII text is compared directly.
    static bool starts(QStringView text, const char *prefix);
    // A number as statements write it: ASCII digits only, no sign, within an
    // int. False, with `value` unchanged, for anything else.
    static bool read_decimal(QStringView text, int *value);
    // A number as QString::toInt reads it (base 10), read directly when the
    // text is at most nine ASCII digits, the form statements write.
    static int read_int(const QStringRef &text, bool *ok);
    // The parts of an operand written as RZ(12/>=6) or UZ(12/H): blanks and
    // every ")" removed, the first three characters cut off, the rest split
    // at "/" with empty parts skipped. The first two parts go into `parts`
    // (null refs when missing); returns how many parts there are. The refs
    // point into `text`, or into `scratch` when something had to be removed
    // inside the text.
    static int slash_parts(const QString &text, QString &scratch, QStringRef (&parts)[2]);
    // A bet key as statements write it: a table bet, else an announcement,
    // looked up with regard to case (ec01 is none). The vocabulary's names
    // past the bets (LAST_JN, PRIS_EC01 ...) are no key. False, with both
    // set to their "none", for any other text.
    static bool bet_of_key(const jetons &vocabulary, const QString &key, jetons::jeton_names *jeton,
                           jetons::ext_jeton_names *ext_jeton);
};

#endif // SYS_PLAY_GENERAL_H
