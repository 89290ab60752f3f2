#ifndef SYS_PLAY_GENERAL_H
#define SYS_PLAY_GENERAL_H

#include <QObject>
#include <QString>
#include <QStringList>

// Token operations shared by the statement executor and the settings statement.
class sys_play_general : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Removes the first token when it equals `text` exactly; false, with
    // `tokens` unchanged, otherwise (also for an empty list).
    static bool take_token(QStringList &tokens, const QString &text);
    // A number as statements write it: ASCII digits only, no sign, within an
    // int. False, with `value` unchanged, for anything else.
    static bool read_decimal(const QString &text, int *value);
};

#endif // SYS_PLAY_GENERAL_H
