#ifndef UPDATE_VERSION_H
#define UPDATE_VERSION_H

#include <QByteArray>
#include <QString>

// The version file of the update server and the comparison of versions.
class update_version
{
public:
    // The program's own version; its first letter is not compared.
    static QString own() { return QStringLiteral("V4.2.5"); }

    // The text after the first "CvnHaupt =" that follows the first "[V4]",
    // up to the end of the file, white space at both ends removed; an empty
    // text when either marker is missing. The file is read as UTF-8.
    static QString server_version(const QByteArray &file);

    // True when `server` is newer than `own` ("4.2.5"): parts separated by
    // ".", compared as major, minor and patch by their decimal value; a part
    // that is missing or not a number counts as 0.
    static bool newer(const QString &server, const QString &own);
};

#endif // UPDATE_VERSION_H
