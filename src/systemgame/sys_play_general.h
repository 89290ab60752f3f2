#ifndef SYS_PLAY_GENERAL_H
#define SYS_PLAY_GENERAL_H

#include <QObject>
#include <QString>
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
    static bool read_decimal(const QString &text, int *value);
    // A bet key as statements write it: a table bet, else an announcement,
    // looked up with regard to case (ec01 is none). The vocabulary's names
    // past the bets (LAST_JN, PRIS_EC01 ...) are no key. False, with both
    // set to their "none", for any other text.
    static bool bet_of_key(const jetons &vocabulary, const QString &key, jetons::jeton_names *jeton,
                           jetons::ext_jeton_names *ext_jeton);
};

#endif // SYS_PLAY_GENERAL_H
