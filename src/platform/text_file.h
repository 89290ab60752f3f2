#ifndef TEXT_FILE_H
#define TEXT_FILE_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextCodec>
#include <QVector>

#include <functional>

// Text files that users bring (load files, collective files, year statistic
// files) are often written on Windows. A file that is strict UTF-8 is read as
// UTF-8; any other is read line by line, a line that is strict UTF-8 as UTF-8
// and every other line as Windows-1252, so that a file holding both (an older
// file that got UTF-8 lines appended) reads whole. A file wholly in
// Windows-1252 reads as Windows-1252. A leading byte-order mark is dropped.
// Files the program writes are UTF-8 without a byte-order mark.
namespace text_file {

QString decode(const QByteArray &bytes);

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

// The reason the system gives for a failed file operation, in the
// system's own words (often English, "No such file or directory"),
// introduced in the language of the interface. Every reason that comes
// from the system goes through here before a user may read it.
QString system_reason(const QString &reason);

// Splits at CR LF, LF and lone CR. The text after the last line end is the
// last line; a text that ends with a line end has no empty last line.
QStringList split_lines(const QString &text);

// Whether two paths name the same file: a link and its target, or a relative
// and an absolute path, count as one. An empty path names no file.
bool same_file(const QString &a, const QString &b);

// Whole-file readers hold a file, and its text, in memory at once: a file
// larger than this is refused with a message instead of being read.
constexpr qint64 whole_file_limit = 64 * 1024 * 1024;

// Why a file was not opened for reading.
enum class refusal { none, cannot_open, not_regular, too_large };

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

// Writes the file's buffer and has the system put what it holds of the file
// on the disk; a file system that cannot sync is no failure. False (with the
// reason in the file's errorString()) when the buffer cannot be written.
bool flush_to_disk(QFile &file);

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

// Appends `text` to the file at `path` as appended() does, with `text` on a
// line of its own: when the file's last line has no line end, a line feed
// goes first. Whole or not at all, at a cost that does not grow with the
// file: only the new bytes are written and synced, and a write that fails
// part-way (a full disk, a file-size limit) is cut off again, so that the
// file ends as it ended before. The old bytes are read only back to the last
// line holding a byte beyond ASCII, and only when `text` holds such a letter.
// Only a Windows-1252 file that cannot hold `text` is written anew as UTF-8,
// read and written in blocks and put in place as save_whole() does. Appends
// of several processes to one file take turns: each holds the file's lock
// (an advisory one, which other programs may pass by) and writes at the end
// the file has then. A process that dies while it writes leaves a beginning
// of the new bytes behind; with `resume` (an append of `text` that may have
// been cut off so), a file that ends with a beginning of `text`, from the
// start of a line, has it cut off first, and one that ends with all of it
// is left as it is. A link is followed. False with the reason in `error` and
// its kind in `why` (not_regular for a folder, a pipe or a device).
bool append_lines(const QString &path, const QString &text, QString *error = nullptr, refusal *why = nullptr,
                  bool resume = false);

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

// The longest piece of a line a line reader hands out at once.
constexpr int line_limit = 64 * 1024;

// Reads a file line by line with the rules of decode() and split_lines(),
// holding only a block of it in memory: long files are read twice, first to
// settle the code page, then to hand out the lines. A line longer than
// `max_line` bytes is handed out in pieces (line_goes_on() says that more of
// it follows), so that a file of one endless line is never held whole. Such
// a line is decoded piece by piece, each piece as a line would be: UTF-8 when
// it is strict UTF-8, else Windows-1252. A piece holds `max_line` bytes,
// fewer where that would cut a UTF-8 sequence apart (it then ends before the
// sequence, unless that would leave it empty); the last piece holds the rest.
// A line that is strict UTF-8 therefore reads as it would whole.
class line_reader
{
public:
    explicit line_reader(const QString &path, int block_size = 1 << 16, int max_line = line_limit);
    ~line_reader();
    line_reader(const line_reader &) = delete;
    line_reader &operator=(const line_reader &) = delete;

    // False when the file cannot be opened or read, or is no regular file.
    bool open(QString *error = nullptr);
    // The next line without its line end, or the next piece of a long line;
    // valid until the next call.
    bool next(QStringView *line);
    // Whether what next() handed out last is a piece of a line that goes on.
    bool line_goes_on() const { return m_goes_on; }

private:
    void fill();
    // Decodes whole lines, line ends kept, and cuts long ones into pieces.
    void append_lines_in_pieces(const char *data, int size);
    void append_line_in_pieces(const char *data, int size);
    // Decodes pieces from the front of a line while more than a piece of it
    // remains; the bytes taken.
    int append_pieces(const char *data, int size);
    // Decodes the front of a line not ended yet while it holds more than a piece.
    void cut_open_line();
    // Up to `size` bytes of the file, fewer only at its end; -1 on an error.
    qint64 read(char *data, qint64 size);
    bool seek(qint64 at);
    QString read_error() const;

    QFile m_file;          // a file inside the program (":/..."), or where the system's calls are not used
    int m_fd = -1;         // else the file, read with the system's calls
    qint64 m_size = 0;
    int m_read_errno = 0;
    // Blocks smaller than this buffer are taken from it, so that each is no
    // call of the system.
    QByteArray m_buffer;
    int m_buffered = 0;    // handed out of m_buffer
    int m_block_size;
    QByteArray m_block;
    qint64 m_start = 0;   // past a byte-order mark
    // A file read whole by open(): its text's bytes in the block, from m_waiting_from.
    qint64 m_waiting = -1;
    qint64 m_waiting_from = 0;
    bool m_read_whole = false;
    QTextCodec *m_codec = nullptr;   // the whole file's, or null when it is read line by line
    bool m_open = false;
    QTextCodec::ConverterState m_state{QTextCodec::IgnoreHeader};
    QByteArray m_partial_line;       // read line by line: the bytes of a line not ended yet
    QString m_text;       // decoded text not handed out yet, from m_pos
    int m_pos = 0;
    int m_scanned = 0;    // no line end in m_text before this
    bool m_at_end = false;
    int m_max_line;
    // Read line by line: where pieces of a long line end in m_text, in order.
    QVector<int> m_piece_ends;
    int m_next_piece = 0;
    bool m_goes_on = false;
};

} // namespace text_file

#endif // TEXT_FILE_H
