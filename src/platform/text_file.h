#ifndef TEXT_FILE_H
#define TEXT_FILE_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextCodec>

// Text files that users bring (load files, collective files, year statistic
// files) are often written on Windows. They are read as strict UTF-8 and,
// when that fails, as Windows-1252; a leading byte-order mark is dropped.
// Files the program writes are UTF-8 without a byte-order mark.
namespace text_file {

QString decode(const QByteArray &bytes);

// The bytes to append `text` to a file that already holds `existing`: UTF-8,
// unless the file is Windows-1252 already (an older file), so that the file
// keeps one code page and reads back whole. Text that Windows-1252 cannot
// hold is UTF-8 all the same.
QByteArray encode_for_append(const QByteArray &existing, const QString &text);

// Splits at CR LF, LF and lone CR. The text after the last line end is the
// last line; a text that ends with a line end has no empty last line.
QStringList split_lines(const QString &text);

// Reads and decodes a whole file; false when it cannot be opened or is no
// regular file (a named pipe or a device could block or never end).
bool read_all(const QString &path, QString *text, QString *error = nullptr);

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
    QTextCodec *m_codec = nullptr;
    QTextCodec::ConverterState m_state{QTextCodec::IgnoreHeader};
    QString m_text;       // decoded text not handed out yet, from m_pos
    int m_pos = 0;
    int m_scanned = 0;    // no line end in m_text before this
    bool m_at_end = false;
};

} // namespace text_file

#endif // TEXT_FILE_H
