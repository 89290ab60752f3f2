#ifndef TEXT_FILE_H
#define TEXT_FILE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files that users bring (load files, collective files, year statistic
// files) are often written on Windows. They are read as strict UTF-8 and,
// when that fails, as Windows-1252; a leading byte-order mark is dropped.
// Files the program writes are UTF-8 without a byte-order mark.
namespace text_file {

QString decode(const QByteArray &bytes);

// Splits at CR LF, LF and lone CR. The text after the last line end is the
// last line; a text that ends with a line end has no empty last line.
QStringList split_lines(const QString &text);

// Reads and decodes a whole file; false when it cannot be opened.
bool read_all(const QString &path, QString *text, QString *error = nullptr);

} // namespace text_file

#endif // TEXT_FILE_H
