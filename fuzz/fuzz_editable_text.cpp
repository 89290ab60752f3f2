// A file as the editor reads it for editing and writes it back unchanged.
// Every reader must find the same lines in the written file as in the read
// one, and the bytes must stay as they were unless the file mixes line ends
// or code pages (then every line end becomes the first one, and every line
// the code page of the whole file).
#include "fuzz_support.h"
#include "platform/editable_file.h"
#include "platform/whole_file_read.h"
#include "text_model.h"

namespace {

// The line ends in order: "\r\n", "\n" or "\r" each.
QList<QByteArray> line_ends(const QByteArray &bytes)
{
    QList<QByteArray> ends;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') {
            ends << QByteArray("\r\n");
            ++i;
        } else if (bytes.at(i) == '\r' || bytes.at(i) == '\n') {
            ends << bytes.mid(i, 1);
        }
    }
    return ends;
}

// A file that is not UTF-8 throughout, but has a line beyond ASCII that is:
// that line reads as UTF-8, and writing the file in Windows-1252 changes it.
bool mixed_code_pages(const QByteArray &body)
{
    if (text_model::utf8(body))
        return false;
    QByteArray normalised = body;
    normalised.replace('\r', '\n');
    for (const QByteArray &line : normalised.split('\n')) {
        bool beyond_ascii = false;
        for (const char c : line)
            beyond_ascii = beyond_ascii || uchar(c) >= 0x80;
        if (beyond_ascii && text_model::utf8(line))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    const QString path = folder.path() + QStringLiteral("/input.syf");
    fuzz_support::write_file(path, input);

    text_file::editable file;
    QString error;
    const bool read = text_file::read_editable(path, &file, &error);
    FUZZ_CHECK(read == !input.contains('\0'), error);
    if (!read)
        return 0;
    FUZZ_CHECK(!file.text.contains(QLatin1Char('\r')), QString());
    const QStringList lines = text_model::lines(input);
    FUZZ_CHECK(text_model::split(file.text) == lines, text_model::shown(file.text));

    const QByteArray written = text_file::encode_editable(file);
    const QString written_path = folder.path() + QStringLiteral("/written.syf");
    fuzz_support::write_file(written_path, written);
    QString again;
    FUZZ_CHECK(text_file::read_all(written_path, &again), written_path);
    FUZZ_CHECK(text_model::split(again) == lines, QString::fromLatin1(written.toHex()));
    text_file::editable reread;
    FUZZ_CHECK(text_file::read_editable(written_path, &reread), written_path);
    FUZZ_CHECK(reread.text == file.text, QString::fromLatin1(written.toHex()));
    FUZZ_CHECK(reread.line_end == file.line_end, QString::fromLatin1(written.toHex()));

    const QList<QByteArray> ends = line_ends(input);
    const bool one_line_end = ends.count(ends.value(0)) == ends.size();
    const QByteArray body = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
    if (one_line_end && !mixed_code_pages(body))
        FUZZ_CHECK(written == input, QString::fromLatin1(written.toHex()));
    return 0;
}
