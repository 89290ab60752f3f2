#ifndef SYS_PLAY_GENERAL_H
#define SYS_PLAY_GENERAL_H

#include <QObject>
#include <QString>
#include <QStringList>

// Token operations shared by the steps of the statement executor.
class sys_play_general : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Removes the first token when it equals `text` exactly; false, with
    // `tokens` unchanged, otherwise (also for an empty list).
    static bool take_token(QStringList &tokens, const QString &text);
};

#endif // SYS_PLAY_GENERAL_H
