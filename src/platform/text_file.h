#ifndef TEXT_FILE_H
#define TEXT_FILE_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextCodec>

// Text files that users bring (load files, collective files, year statistic
// files) are often written on Windows. A file that is strict UTF-8 is read as
// UTF-8; any other is read line by line, a line that is strict UTF-8 as UTF-8
// and every other line as Windows-1252, so that a file holding both (an older
// file that got UTF-8 lines appended) reads whole. A file wholly in
// Windows-1252 reads as Windows-1252. A leading byte-order mark is dropped.
// Files the program writes are UTF-8 without a byte-order mark.
namespace text_file {

QString decode(const QByteArray &bytes);

// The whole content of a file that holds `existing` once `text` is appended.
// The file keeps its code page: `text` is appended as UTF-8 to a file that is
// UTF-8 (or empty), as Windows-1252 to an older one. When that would not read
// back as the old text followed by `text` (Windows-1252 cannot hold a letter
// of it), the whole file becomes UTF-8, its old text unchanged. So
// decode(appended(e, t)) == decode(e) + t always holds.
QByteArray appended(const QByteArray &existing, const QString &text);

// Splits at CR LF, LF and lone CR. The text after the last line end is the
// last line; a text that ends with a line end has no empty last line.
QStringList split_lines(const QString &text);

// Whether two paths name the same file: a link and its target, or a relative
// and an absolute path, count as one. An empty path names no file.
bool same_file(const QString &a, const QString &b);

// Reads and decodes a whole file; false when it cannot be opened or is no
// regular file (a named pipe or a device could block or never end).
bool read_all(const QString &path, QString *text, QString *error = nullptr);
// The same without decoding.
bool read_bytes(const QString &path, QByteArray *bytes, QString *error = nullptr);

// Replaces the file at `path` by `bytes` whole or not at all: the bytes go to
// a new file beside it, which takes the old one's place only once every byte
// is on disk, so a full disk, a file-size limit or a crash leave the old file
// as it was. Only a regular file (or a link to one) is replaced, or a file
// created: a link to a device would have the device itself replaced. False
// with the system's reason in `error`.
bool save_whole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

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

// The largest file the editor opens.
constexpr qint64 editable_limit = 64 * 1024 * 1024;

// Reads a file for editing, decoded as decode() does; every CR LF, LF and
// lone CR ends a line, as split_lines() splits them. Only regular files of at
// most editable_limit bytes without a byte 0 (no text file has one, and the
// editor could not keep what follows it); false with the reason otherwise.
// A file without a line end gets LF.
bool read_editable(const QString &path, editable *file, QString *error = nullptr);

// The bytes of the text with each line feed written as the file's line end,
// in the file's code page and with its byte-order mark, so that an unchanged
// text gives back the file's bytes. When decode() would not read those bytes
// as the text (the code page cannot hold a character, or the bytes would
// read as other characters), the whole file is written as UTF-8, with a
// byte-order mark when the file had one or the text begins with U+FEFF.
QByteArray encode_editable(const editable &file);

// Reads a file line by line with the rules of decode() and split_lines(),
// holding only a block of it in memory: long files are read twice, first to
// settle the code page, then to hand out the lines.
class line_reader
{
public:
    explicit line_reader(const QString &path, int block_size = 1 << 16);
    line_reader(const line_reader &) = delete;
    line_reader &operator=(const line_reader &) = delete;

    // False when the file cannot be opened or read, or is no regular file.
    bool open(QString *error = nullptr);
    // The next line without its line end; valid until the next call.
    bool next(QStringView *line);

private:
    void fill();

    QFile m_file;
    QByteArray m_block;
    qint64 m_start = 0;   // past a byte-order mark
    QTextCodec *m_codec = nullptr;   // the whole file's, or null when it is read line by line
    bool m_open = false;
    QTextCodec::ConverterState m_state{QTextCodec::IgnoreHeader};
    QByteArray m_partial_line;       // read line by line: the bytes of a line not ended yet
    QString m_text;       // decoded text not handed out yet, from m_pos
    int m_pos = 0;
    int m_scanned = 0;    // no line end in m_text before this
    bool m_at_end = false;
};

} // namespace text_file

#endif // TEXT_FILE_H
