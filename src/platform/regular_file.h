#ifndef REGULAR_FILE_H
#define REGULAR_FILE_H

#include <QFile>
#include <QString>

namespace text_file {

// The reason the system gives for a failed file operation, in the
// system's own words (often English, "No such file or directory"),
// introduced in the language of the interface. Every reason that comes
// from the system goes through here before a user may read it.
QString system_reason(const QString &reason);

// Why a file was not opened, read or written. no_room: the disk, or the
// user's share of it, is full.
enum class refusal { none, cannot_open, not_regular, too_large, no_room };

// Opens `file` (its name set) for reading when the name is a regular file,
// or a link to one, of at most `limit` bytes. A named pipe, a device or a
// socket is never read: opening a pipe may wait for a writer forever, and a
// device may never end. The name is looked at before the open, the open
// itself does not wait, and what was opened is looked at again, so a name
// swapped for a pipe in between is refused too. False with the reason in
// `error` and its kind in `why`. The file is read without the toolkit's
// buffer unless `buffered`: a reader that reads in blocks of its own would
// only have them copied.
bool open_regular(QFile &file, qint64 limit, QString *error = nullptr, refusal *why = nullptr, bool buffered = false);

// Opens `file` (its name set) for appending, and makes it when nothing stands
// at its name. Only a regular file, or a link to one, is written: opening a
// named pipe waits for a reader, a device takes the lines away, and a link to
// no file would make one wherever it points. The open does not wait, and what
// was opened is looked at, so a name swapped for a pipe in between is refused
// too. False with the reason in `error`; `made` tells whether the file is new.
bool open_append(QFile &file, QString *error = nullptr, bool *made = nullptr);

// Why a file that is no regular one, or larger than `limit`, was refused, in
// the language the interface shows now: a reason kept by its kind can be told
// after the translation it is shown in was installed. Empty for other kinds.
QString refusal_reason(refusal why, qint64 limit);

// A name under which the system opens the very file open in `file`, which
// was opened by `name` (open(fd) leaves the file without one): its entry in
// /proc, which leads to it even when `name` has been given to another file
// or a named pipe since. Where the system has no /proc, `name` while it
// still leads to that file, else nothing.
QString open_file_name(const QFile &file, const QString &name);

} // namespace text_file

#endif // REGULAR_FILE_H
