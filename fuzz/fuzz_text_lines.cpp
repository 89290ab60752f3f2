// The line reader under the load-file reader, with small blocks so that line
// ends, CR LF pairs, multi-byte characters and the byte-order mark fall on
// block borders. It must hand out exactly the lines of the whole-text path
// (decode, then split_lines) that the collective-file reader uses.
#include <QStringList>

#include "fuzz_support.h"
#include "platform/text_file.h"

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

QString show(const QStringList &lines)
{
    QStringList shown;
    for (const QString &line : lines) {
        QString escaped;
        for (const QChar c : line)
            escaped += c.unicode() < 0x20 || c.unicode() > 0x7e ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')) : QString(c);
        shown.append(QLatin1Char('"') + escaped + QLatin1Char('"'));
    }
    return shown.join(QLatin1Char(','));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    const QString path = folder.path() + QStringLiteral("/input.inp");
    fuzz_support::write_file(path, input);

    const QStringList expected = text_file::split_lines(text_file::decode(input));
    QString whole;
    FUZZ_CHECK(text_file::read_all(path, &whole), path);
    FUZZ_CHECK(text_file::split_lines(whole) == expected, show(expected));

    const int picked = 4 + int(fuzz_support::mix(input) % 61);
    for (const int block_size : {1, 2, 3, 5, picked, 1 << 16}) {
        const QStringList lines = read_lines(path, block_size);
        FUZZ_CHECK(lines == expected, QStringLiteral("block size %1\nread:     %2\nexpected: %3")
                                          .arg(block_size)
                                          .arg(show(lines), show(expected)));
    }
    return 0;
}
