#ifndef TEXT_DECODING_H
#define TEXT_DECODING_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files that users bring (load files, collective files, year statistic
// files) are often written on Windows. A file that is strict UTF-8 is read as
// UTF-8; any other is read line by line, a line that is strict UTF-8 as UTF-8
// and every other line as Windows-1252, so that a file holding both (an older
// file that got UTF-8 lines appended) reads whole. A file wholly in
// Windows-1252 reads as Windows-1252. A leading byte-order mark is dropped.
// Files the program writes are UTF-8 without a byte-order mark.
namespace text_file {

QString decode(const QByteArray &bytes);

// Splits at CR LF, LF and lone CR. The text after the last line end is the
// last line; a text that ends with a line end has no empty last line.
QStringList split_lines(const QString &text);

} // namespace text_file

#endif // TEXT_DECODING_H
