/*
 * Writes start to a truncated file, then resizes it to size; if the resize fails the file is
 * removed and false is returned.
 */
#include "common/sparse_file.h"

#include <QFile>

namespace corvane_test {

bool sparse_file(const QString &path, qint64 size, const QByteArray &start)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(start) != start.size())
        return false;
    if (file.resize(size))
        return true;
    file.close();
    QFile::remove(path);
    return false;
}

} // namespace corvane_test
