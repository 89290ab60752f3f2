#include "platform/same_file.h"

#include <QFileInfo>

namespace text_file {

bool same_file(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // One absolute path is one file: the disk need not be asked.
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    const QString canonical_first = first.canonicalFilePath();
    const QString canonical_second = second.canonicalFilePath();
    if (!canonical_first.isEmpty() && !canonical_second.isEmpty())
        return canonical_first == canonical_second;
    return false;
}

} // namespace text_file
