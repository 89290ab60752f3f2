#ifndef EDITABLE_FILE_H
#define EDITABLE_FILE_H

#include <QByteArray>
#include <QString>

#include "platform/regular_file.h"
#include "platform/whole_file_read.h"

namespace text_file {

// A text file as the editor holds it, with what it takes to write it back
// as it was read: its code page, its byte-order mark and its line end.
struct editable
{
    enum code_page { utf8, windows_1252 };

    QString text;                   // every line end as one line feed
    code_page page = utf8;
    bool byte_order_mark = false;
    QByteArray line_end = "\n";     // the file's first: "\r\n", "\n" or "\r"
};

// The largest file the editor edits: it is made for system-game files, which
// are run up to 1 MiB, and one twice as large can still be opened and
// shortened. Every line is laid out and coloured in the window's thread: a
// file of this size takes a second or more, a far larger one (a long
// protocol, a load file of years) froze the window for up to a minute.
constexpr qint64 editable_limit = 2 * 1024 * 1024;

// Reads a file for editing, decoded as decode() does; every CR LF, LF and
// lone CR ends a line, as split_lines() splits them. Only regular files of at
// most `limit` bytes without a byte 0 (no text file has one, and the editor
// could not keep what follows it); false with the reason otherwise, and with
// its kind in `why` (a byte 0 is cannot_open). `step` as for read_bytes().
bool read_editable(const QString &path, editable *file, QString *error = nullptr, refusal *why = nullptr,
                   qint64 limit = editable_limit, const read_step &step = read_step());

// The bytes of the text with each line feed written as the file's line end,
// in the file's code page and with its byte-order mark, so that an unchanged
// text gives back the file's bytes. When decode() would not read those bytes
// as the text (the code page cannot hold a character, or the bytes would
// read as other characters), the whole file is written as UTF-8, with a
// byte-order mark when the file had one or the text begins with U+FEFF.
QByteArray encode_editable(const editable &file);

} // namespace text_file

#endif // EDITABLE_FILE_H
