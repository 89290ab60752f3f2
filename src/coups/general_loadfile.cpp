#include "coups/general_loadfile.h"

#include <QFileInfo>
#include <QStringList>

QString general_loadfile::shorten_path(const QString &path, int max_length)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QStringList folders = info.absolutePath().split(QLatin1Char('/'));
    // For a Unix path the first part is empty, so the text starts with "/.../"; a drive path keeps
    // its drive, as in "C:/.../".
    const QString first = folders.first() + QStringLiteral("/.../");
    const QString shown = first + folders.last() + QLatin1Char('/') + info.fileName();
    if (shown.size() > max_length)
        return first + info.fileName();
    return shown;
}
