// The collective-file reader on an arbitrary *.snp file, followed by what the
// load-file dialog does with the result: it counts the coups of every listed
// file that exists. The folder beside the file holds a load file, a
// sub-folder with one, a sub-folder without and a named pipe, so that
// entries can name each kind; fuzz/dict/collective_files.dict lists their names.
// Entries that lead out of this folder are not read, so that no input makes
// the fuzzer read the machine's own files.
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include "coups/collective_load_file.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"
#include "platform/text_file.h"

namespace {

QString prepare_folder()
{
    const QString folder = fuzz_support::working_folder() + QStringLiteral("/snp");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    fuzz_support::write_file(folder + QStringLiteral("/a.inp"), "1 2 3\n-\n4\n");
    fuzz_support::write_file(folder + QStringLiteral("/sub/b.inp"), "Tisch 1\n00 36\n");
    ::mkfifo(qPrintable(folder + QStringLiteral("/pipe")), 0600);
    return QFileInfo(folder).canonicalFilePath();
}

bool inside(const QString &path, const QString &folder)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical == folder || canonical.startsWith(folder + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString folder = prepare_folder();
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder working;   // entries with a ':' stay relative to it
    const QString path = folder + QStringLiteral("/input.snp");
    fuzz_support::write_file(path, input);

    const group_loadfile_info info = collective_load_file::read(path);

    int entries = 0;
    QString description;
    for (const QString &line : text_file::split_lines(text_file::decode(input))) {
        if (line.isEmpty())
            continue;
        if (collective_load_file::is_description(line))
            description = line;
        else
            ++entries;
    }
    FUZZ_CHECK(info.description == description, info.description);
    FUZZ_CHECK(info.existing_files.size() + info.missing_files.size() == entries, QString::number(entries));
    for (const QString &entry : info.existing_files)
        FUZZ_CHECK(QFileInfo::exists(entry), entry);
    for (const QString &entry : info.missing_files)
        FUZZ_CHECK(!QFileInfo::exists(entry), entry);

    numberStorage *store = Singleton<numberStorage>::instance();
    for (const QString &entry : info.existing_files) {
        if (inside(entry, folder))
            store->count_load_file_coups(entry);
    }
    return 0;
}
