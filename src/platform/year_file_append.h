#ifndef YEAR_FILE_APPEND_H
#define YEAR_FILE_APPEND_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/regular_file.h"

namespace text_file {

// How far back from its end a file is looked at for its code page: a
// stretch of ASCII is read back in the window's thread, and 8 MiB take a few
// milliseconds from the system's cache, more from a disk.
constexpr qint64 code_page_look_back = 8 * 1024 * 1024;

// The whole content of a file that holds `existing` once `text` is appended.
// The file keeps its code page, which its last line holding a byte beyond
// ASCII tells: `text` is appended as UTF-8 when that line is UTF-8 or no line
// holds such a byte (an empty file, a file of ASCII), as Windows-1252 when it
// is not (an older file). When Windows-1252 would not read back as `text` (it
// cannot hold a letter of it), the whole file becomes UTF-8, its old text
// unchanged. Only the end of a file is looked at to append to it, however
// large it is: the line is looked for among its last code_page_look_back
// bytes, and a file with none there counts as one of ASCII. A file of both
// code pages, which decode() reads line by line, takes the code page of its
// latest text. So decode(appended(e, t)) == decode(e) + t always holds.
QByteArray appended(const QByteArray &existing, const QString &text);

// Appends `text` to the file at `path` as appended() does, with `text` on a
// line of its own: when the file's last line has no line end, a line feed
// goes first. Whole or not at all, at a cost that does not grow with the
// file: only the new bytes are written and synced, and a write that fails
// part-way (a full disk, a file-size limit) is cut off again, so that the
// file ends as it ended before. The old bytes are read only back to the last
// line holding a byte beyond ASCII, at most code_page_look_back bytes, and
// only when `text` holds such a letter (and, with `resumed`, as many as
// those take).
// Only a Windows-1252 file that cannot hold `text` is written anew as UTF-8,
// read and written in blocks and put in place as save_whole() does. Appends
// of several processes to one file take turns: each holds the file's lock
// (an advisory one, which other programs may pass by; a holder that keeps
// it beyond lock_wait_ms fails the append) and writes at the end the file
// has then.
// `resumed` are texts whose appends may have been begun before by a process
// that died meanwhile, in the order they were to be appended: a file that
// ends, from the start of a line, with a beginning of one of them (not all
// of it) has that beginning cut off first; those the file then ends with
// whole, one after the other, each from the start of a line, stay as they
// are, and the others go first, in their order, before `text`. Whatever
// those appends left, the file then holds each of them once. `held_back`
// are such texts that are not appended now (they wait where they cannot be
// taken out): they are cut off and passed over as the resumed ones are, so
// that nothing is appended behind a beginning of one.
// A link is followed. False with the reason in `error` and its kind in `why`
// (not_regular for a folder, a pipe or a device, no_room for a full disk).
bool append_lines(const QString &path, const QString &text, QString *error = nullptr, refusal *why = nullptr,
                  const QStringList &resumed = {}, const QStringList &held_back = {});

} // namespace text_file

#endif // YEAR_FILE_APPEND_H
