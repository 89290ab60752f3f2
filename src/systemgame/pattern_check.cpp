#include "systemgame/pattern_check.h"

pattern_check::pattern_check(QObject *parent)
    : QObject(parent)
{
}

QStringList pattern_check::match_tokens(sys_result_info &info, const system_pattern::compiled_list &patterns,
                                        QString &text) const
{
    for (const QRegularExpression &pattern : patterns) {
        // Only a match that begins at 0 counts. With the anchored lists that
        // is the only match the expression can find, and the rest of the
        // text is never scanned; other lists are searched, with the same result.
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch() || match.capturedStart(0) != 0)
            continue;
        QString token = match.captured(0);
        text.remove(0, match.capturedLength(0));
        token.remove(QLatin1Char(' '));
        return QStringList(token);
    }
    info.token = text;
    return QStringList();
}

QStringList pattern_check::match_tokens(sys_result_info &info, const QStringList &patterns, QString &text) const
{
    return match_tokens(info, system_pattern::compile_anchored(patterns), text);
}

QStringList pattern_check::match_tokens(const QRegularExpression &first, statement_cursor &statement,
                                        QString *raw) const
{
    const QRegularExpressionMatch match = statement.match(first);
    if (!match.hasMatch() || match.capturedStart(0) != 0)
        return QStringList();
    QString token = match.captured(0);
    statement.skip(match.capturedLength(0));
    if (raw)
        *raw = token;
    token.remove(QLatin1Char(' '));
    return QStringList(token);
}
