#ifndef TEXT_DECODING_INTERNAL_H
#define TEXT_DECODING_INTERNAL_H

#include <QString>
#include <QTextCodec>

// What the readers, the editor's file and the append share of decoding.
namespace text_file {

const char utf8_bom[] = "\xEF\xBB\xBF";

QTextCodec *windows_1252();
void append_windows_1252(const char *data, int size, QString *text);
QTextCodec *utf8_codec();

// The text of `data` when it is strict UTF-8.
bool strict_utf8(const char *data, int size, QString *text);

inline bool is_line_end(char c)
{
    return c == '\n' || c == '\r';
}

// One line without its line end: UTF-8 when it is strict UTF-8, else Windows-1252.
void append_line(const char *data, int size, QString *text);

// Decodes `size` bytes line by line; line ends are kept as they are.
void append_lines(const char *data, int size, QString *text);

inline bool is_utf8_continuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

} // namespace text_file

#endif // TEXT_DECODING_INTERNAL_H
