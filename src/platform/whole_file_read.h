#ifndef WHOLE_FILE_READ_H
#define WHOLE_FILE_READ_H

#include <QByteArray>
#include <QString>

#include <functional>

#include "platform/regular_file.h"

namespace text_file {

// Whole-file readers hold a file, and its text, in memory at once: a file
// larger than this is refused with a message instead of being read.
constexpr qint64 whole_file_limit = 64 * 1024 * 1024;

// Told while a file is read whole, after every block of it, with the bytes
// read so far and the file's size; false ends the read.
using read_step = std::function<bool(qint64 done, qint64 size)>;

// Reads and decodes a whole file; false when it cannot be opened, is no
// regular file or has more than `limit` bytes, with the kind in `why`.
bool read_all(const QString &path, QString *text, QString *error = nullptr, qint64 limit = whole_file_limit,
              refusal *why = nullptr);
// The same without decoding. A read that `step` ended is false with no
// reason, and `why` none.
bool read_bytes(const QString &path, QByteArray *bytes, QString *error = nullptr, qint64 limit = whole_file_limit,
                refusal *why = nullptr, const read_step &step = read_step());

} // namespace text_file

#endif // WHOLE_FILE_READ_H
