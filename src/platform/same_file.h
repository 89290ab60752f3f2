#ifndef SAME_FILE_H
#define SAME_FILE_H

#include <QString>

namespace text_file {

// Whether two paths name the same file: a link and its target, or a relative
// and an absolute path, count as one. An empty path names no file.
bool same_file(const QString &a, const QString &b);

} // namespace text_file

#endif // SAME_FILE_H
