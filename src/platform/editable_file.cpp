/*
 * Reads a file into an editable record and turns the record back into bytes. read_editable takes
 * the bytes from read_bytes and refuses any with a byte 0. It notes a UTF-8 byte-order mark and
 * keeps UTF-8 when the rest is strict UTF-8, else decodes as Windows-1252. It then records the
 * first line end and turns every line end into one line feed. encode_editable reverses these
 * steps, and falls back to UTF-8 when decode() would not read its bytes back as the text.
 */
#include "platform/editable_file.h"

#include <QCoreApplication>
#include <QTextCodec>

#include "platform/regular_file_internal.h"
#include "platform/text_decoding.h"
#include "platform/text_decoding_internal.h"

namespace text_file {

bool read_editable(const QString &path, editable *file, QString *error, refusal *why, qint64 limit,
                   const read_step &step)
{
    QByteArray bytes;
    if (!read_bytes(path, &bytes, error, limit, why, step))
        return false;
    if (bytes.contains('\0'))
        return refuse(refusal::cannot_open,
                      QCoreApplication::translate("text_file", "Die Datei enthält ein Nullbyte und ist daher keine Textdatei"),
                      error, why);

    editable result;
    // The mark is three bytes; they are left out of the strict UTF-8 check and out of the decoded
    // text.
    result.byte_order_mark = bytes.startsWith(utf8_bom);
    const int skip = result.byte_order_mark ? 3 : 0;
    QString text;
    result.page = strict_utf8(bytes.constData() + skip, bytes.size() - skip, &text) ? editable::utf8
                                                                                   : editable::windows_1252;
    if (result.page != editable::utf8)
        text = decode(bytes);
    const int end = bytes.indexOf('\n');
    const int cr = bytes.indexOf('\r');
    // The first CR or LF decides. For "a\r\nb\n", cr 1 comes before end 2 and the bytes at 1 are
    // "\r\n", so the line end is "\r\n". For "a\nb\r" the LF comes first, so the default "\n"
    // stays.
    if (cr >= 0 && (end < 0 || cr < end))
        result.line_end = bytes.mid(cr, 2) == "\r\n" ? QByteArray("\r\n") : QByteArray("\r");
    if (cr >= 0) {
        // CR LF is replaced before lone CRs, so that it becomes one line feed and not two.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    result.text = text;
    *file = result;
    return true;
}

QByteArray encode_editable(const editable &file)
{
    QString body = file.text;
    if (file.line_end != "\n")
        body.replace(QLatin1Char('\n'), QString::fromLatin1(file.line_end));
    QByteArray bytes = file.byte_order_mark ? QByteArray(utf8_bom) : QByteArray();
    bool held = true;
    if (file.page == editable::utf8) {
        bytes += body.toUtf8();
    } else {
        QTextCodec::ConverterState state;
        bytes += windows_1252()->fromUnicode(body.constData(), body.size(), &state);
        // invalidChars counts characters Windows-1252 cannot hold.
        held = state.invalidChars == 0;
    }
    if (held && decode(bytes) == body)
        return bytes;
    // Read back, three leading mark bytes are skipped as the mark, so a text that begins with
    // U+FEFF needs one more mark to keep that character.
    const bool mark = file.byte_order_mark || body.startsWith(QChar(0xFEFF));
    return (mark ? QByteArray(utf8_bom) : QByteArray()) + body.toUtf8();
}

} // namespace text_file
