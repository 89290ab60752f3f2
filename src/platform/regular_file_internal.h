#ifndef REGULAR_FILE_INTERNAL_H
#define REGULAR_FILE_INTERNAL_H

#include <QByteArray>
#include <QString>

#include "platform/regular_file.h"

// What the readers and writers share of opening files and of the reasons
// they give.
namespace text_file {

// The toolkit reads a buffered file in pieces of this size.
constexpr int small_block = 16 * 1024;

QString not_regular_text();
QString too_large_text(qint64 limit);
bool refuse(refusal kind, const QString &reason, QString *error, refusal *why);

#ifdef Q_OS_UNIX
// system_reason() of errno.
QString errno_reason();

// Files inside the program (":/...") are no files of the system.
bool system_file(const QString &path);

// open_regular's checks with the system's calls: the descriptor, read
// without waiting on it, and the file's size; -1 when refused.
int open_descriptor(const QString &path, qint64 limit, QString *error, refusal *why, qint64 *size);

// Opens the regular file at `name` to append to it (`access` O_WRONLY or
// O_RDWR), made where nothing stands (`made`); writes to it wait. -1 when
// refused, with the reason's kind and text, or for a link to no file, with
// the kind none.
int open_append_descriptor(const QByteArray &name, int access, bool *made, refusal *kind, QString *reason);

// Up to `size` bytes; fewer only at the end of the file. -1 on an error.
qint64 read_fully(int fd, char *data, qint64 size);
#endif

} // namespace text_file

#endif // REGULAR_FILE_INTERNAL_H
