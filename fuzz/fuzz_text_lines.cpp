// The program's decoder and line splitter held to text_model, which decides
// between UTF-8 and Windows-1252 and splits lines apart from the program:
// the whole-text path (decode, then split_lines) that the collective-file
// and system-file readers use, and the line reader under the load-file
// reader, with small blocks so that line ends, CR LF pairs, multi-byte
// characters and the byte-order mark fall on block borders; and the line
// reader with pieces a few bytes long, so that lines longer than a piece come
// cut where text_model cuts them.
#include <QStringList>

#include "fuzz_support.h"
#include "platform/line_reader.h"
#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"
#include "platform/year_file_append.h"
#include "text_model.h"

namespace {

QStringList read_lines(const QString &path, int block_size)
{
    text_file::line_reader reader(path, block_size);
    QStringList lines;
    if (!reader.open())
        fuzz_support::fail("line reader cannot open an existing file", path);
    QStringView line;
    while (reader.next(&line))
        lines.append(line.toString());
    return lines;
}

QString shown(const QList<text_model::piece> &pieces)
{
    QStringList out;
    for (const text_model::piece &p : pieces)
        out.append(QLatin1Char('"') + text_model::shown(p.text) + (p.goes_on ? QStringLiteral("\"+") : QStringLiteral("\"")));
    return out.join(QLatin1Char(','));
}

QList<text_model::piece> read_pieces(const QString &path, int block_size, int max_piece)
{
    text_file::line_reader reader(path, block_size, max_piece);
    QList<text_model::piece> pieces;
    if (!reader.open())
        fuzz_support::fail("line reader cannot open an existing file", path);
    QStringView line;
    while (reader.next(&line))
        pieces.append({line.toString(), reader.line_goes_on()});
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    const QString path = folder.path() + QStringLiteral("/input.inp");
    fuzz_support::write_file(path, input);

    const QString text = text_model::decode(input);
    const QStringList expected = text_model::split(text);
    FUZZ_CHECK(text_file::decode(input) == text, text_model::shown(text_file::decode(input)) + QStringLiteral("\nexpected: ")
                                                     + text_model::shown(text));
    FUZZ_CHECK(text_file::split_lines(text) == expected, text_model::shown(text_file::split_lines(text)));
    QString whole;
    FUZZ_CHECK(text_file::read_all(path, &whole), path);
    FUZZ_CHECK(whole == text, text_model::shown(whole));

    // Appended text keeps the file's code page while it reads back whole.
    for (const QString &more : {QStringLiteral("07 00\n"), QStringLiteral("::  M\u00e4rz \u20ac\r\n"),
                                QStringLiteral("\u03a9\n"), QStringLiteral("\u00c3\u00a9")}) {
        const QByteArray bytes = text_file::appended(input, more);
        FUZZ_CHECK(bytes == text_model::appended(input, more),
                   text_model::shown(more) + QStringLiteral(": ") + QString::fromLatin1(bytes.toPercentEncoding()));
    }

    const int picked = 4 + int(fuzz_support::mix(input) % 61);
    for (const int block_size : {1, 2, 3, 5, picked, 1 << 16}) {
        const QStringList lines = read_lines(path, block_size);
        FUZZ_CHECK(lines == expected, QStringLiteral("block size %1\nread:     %2\nexpected: %3")
                                          .arg(block_size)
                                          .arg(text_model::shown(lines), text_model::shown(expected)));
    }

    const int max_piece = 1 + int(fuzz_support::mix(input) >> 8 & 15);
    const QList<text_model::piece> pieces = text_model::pieces(input, max_piece);
    for (const int block_size : {1, 3, picked, 1 << 16}) {
        const QList<text_model::piece> read = read_pieces(path, block_size, max_piece);
        FUZZ_CHECK(read == pieces, QStringLiteral("block size %1, pieces of %2\nread:     %3\nexpected: %4")
                                       .arg(block_size)
                                       .arg(max_piece)
                                       .arg(shown(read), shown(pieces)));
    }
    return 0;
}
