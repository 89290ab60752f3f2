#ifndef WHOLE_FILE_WRITE_H
#define WHOLE_FILE_WRITE_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace text_file {

#ifdef Q_OS_UNIX
// Writes all of `bytes` to the descriptor, again after an interrupted or a
// short write; false with errno set when a write fails.
bool write_all(int fd, const QByteArray &bytes);
#endif

// Replaces the file at `path` by `bytes` whole or not at all: the bytes go to
// a new file beside it, which takes the old one's place only once every byte
// is on disk, so a full disk, a file-size limit or a crash leave the old file
// as it was. Only a regular file (or a link to one) is replaced, or a file
// created: a link to a device would have the device itself replaced. False
// with the system's reason in `error`.
bool save_whole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// What a file written by save_whole() is named beside `path` until it takes
// its place: the name, this mark and six letters or digits. A process killed
// in between leaves it behind.
constexpr char unfinished_mark[] = ".corvane-";
// Whether `name`, a file in the folder of `path`, is such a file.
bool unfinished_beside(const QString &path, const QString &name);
// Removes such files from `folder` beside the files whose names `ours`
// takes: what writes killed before they took their file's place left. Only
// while the folder's lock is held (text_file::folder_lock), so that no
// write another instance makes meanwhile is taken.
void remove_unfinished(const QString &folder, const std::function<bool(const QString &name)> &ours);

// Whether this process may write to `path`: a folder to take new files (so
// that save_whole() can replace a file in it), a file to be written in place.
bool may_write(const QString &path);

// Writes the file's buffer and has the system put what it holds of the file
// on the disk; a file system that cannot sync is no failure. False (with the
// reason in the file's errorString()) when the buffer cannot be written.
bool flush_to_disk(QFile &file);

} // namespace text_file

#endif // WHOLE_FILE_WRITE_H
