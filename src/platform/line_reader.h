#ifndef LINE_READER_H
#define LINE_READER_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QTextCodec>
#include <QVector>

namespace text_file {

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

#endif // LINE_READER_H
