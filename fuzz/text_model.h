#ifndef TEXT_MODEL_H
#define TEXT_MODEL_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the files users bring are read and appended to, written down a second
// time apart from the program (platform/text_decoding, line_reader and
// year_file_append), with its own UTF-8 decoder and Windows-1252 table, so
// that the fuzz targets hold the program to it instead of to itself:
//
// - a leading byte-order mark (EF BB BF) is dropped;
// - bytes that are UTF-8 throughout (no overlong form, no surrogate, nothing
//   above U+10FFFF, nothing cut off; noncharacters and byte 0 are fine) are
//   UTF-8;
// - any other file is read line by line: a line (its bytes up to CR LF, LF or
//   CR) that is UTF-8 is UTF-8, every other line Windows-1252, whose five
//   unassigned bytes (81, 8D, 8F, 90, 9D) stand for the control characters of
//   the same number;
// - lines end at CR LF, LF and a lone CR; the text after the last line end is
//   the last line, and a text that ends with a line end has no empty last line;
// - read in pieces of at most n bytes, a longer line comes in pieces: n bytes
//   each, or fewer so as to end before the lead byte of a UTF-8 sequence whose
//   continuation bytes the cut would part from it (up to three bytes back, but
//   never to an empty piece), the rest last. Each piece is decoded as a line
//   would be, so a line that is no UTF-8 may have pieces that are.
//
// Appending text to a file keeps the code page of the file's latest line that
// holds a byte beyond ASCII among its last code_page_look_back bytes: UTF-8
// to an empty file, a file of ASCII there or one whose latest such line is
// UTF-8, Windows-1252 to any other, unless
// Windows-1252 has no byte for a character of the text or a line of the text
// in Windows-1252 would read as UTF-8; then the whole file becomes UTF-8, its
// old text as it read.
namespace text_model {

// The text of bytes that are UTF-8 throughout; false (and no text) otherwise.
bool utf8(const QByteArray &bytes, QString *text = nullptr);

QString from_windows_1252(const QByteArray &bytes);
// False when Windows-1252 has no byte for a character of `text`.
bool to_windows_1252(const QString &text, QByteArray *bytes);

// The text of a file's bytes, line ends kept as they stand.
QString decode(const QByteArray &bytes);
// The lines of a file's bytes, decoded.
QStringList lines(const QByteArray &bytes);
// The lines of a text.
QStringList split(const QString &text);

// A line, or a piece of a long one, as a reader in pieces hands it out.
struct piece
{
    QString text;
    bool goes_on = false;   // more of the line follows
};
inline bool operator==(const piece &a, const piece &b)
{
    return a.text == b.text && a.goes_on == b.goes_on;
}
// The lines of a file's bytes read in pieces of at most `max_piece` bytes.
QList<piece> pieces(const QByteArray &bytes, int max_piece);
// The same lines with their pieces joined again.
QStringList lines(const QByteArray &bytes, int max_piece);

// The bytes of a file that held `existing` once `text` is appended.
QByteArray appended(const QByteArray &existing, const QString &text);

// "\u00e4" for every character outside printable ASCII: for findings.
QString shown(const QString &text);
QString shown(const QStringList &lines);

} // namespace text_model

#endif // TEXT_MODEL_H
