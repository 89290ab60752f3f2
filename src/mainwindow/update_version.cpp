/*
 * Takes the server's announced version out of its version file and decides whether it is newer
 * than a given version. server_version locates the text between the two markers. newer compares
 * the first three dot-separated parts, each read through part().
 */
#include "mainwindow/update_version.h"

#include <QStringList>

namespace {

qint64 part(const QStringList &parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const qint64 value = parts.at(index).toLongLong(&ok, 10);
    // A part that is missing or not a decimal number gives 0, so "4.2" compares equal to "4.2.0"
    // and "4.x.1" reads as 4, 0, 1.
    return ok ? value : 0;
}

} // namespace

QString update_version::server_version(const QByteArray &file)
{
    static const QString section = QStringLiteral("[V4]");
    static const QString key = QStringLiteral("CvnHaupt =");
    const QString text = QString::fromUtf8(file);
    const int at_section = text.indexOf(section);
    if (at_section < 0)
        return QString();
    const int at_key = text.indexOf(key, at_section + section.size());
    if (at_key < 0)
        return QString();
    return text.mid(at_key + key.size()).trimmed();
}

bool update_version::newer(const QString &server, const QString &own)
{
    const QStringList theirs = server.split(QLatin1Char('.'));
    const QStringList ours = own.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const qint64 a = part(theirs, i);
        const qint64 b = part(ours, i);
        // The first part that differs decides: "4.3.0" against "4.2.9" returns true at the minor
        // part, without looking at the patch.
        if (a != b)
            return a > b;
    }
    // Versions equal in all three parts are not newer.
    return false;
}
