/*
 * Saves a test's grabbed image as a PNG only when CORVANE_KEEP_GRABS names a folder, creating that
 * folder first; a failed save only warns.
 */
#include "common/kept_grabs.h"

#include <QDir>

namespace corvane_test {

void keep_grab(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("CORVANE_KEEP_GRABS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    if (!image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qWarning("cannot keep the grab %s in %s", qPrintable(name), qPrintable(folder));
}

} // namespace corvane_test
