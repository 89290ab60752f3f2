// The collective-file reader on an arbitrary *.snp file, followed by what the
// load-file dialog does with the result: it counts the coups of every listed
// file that exists. The folder beside the file holds a load file, a
// sub-folder with one, a sub-folder without and a named pipe, so that
// entries can name each kind; fuzz/dict/collective_files.dict lists their names.
// Every entry is held to the rules: a name that begins with "/" or holds a
// ":" (a drive letter) as it stands, any other below the collective file's
// folder with "\" read as "/", empty lines skipped, description lines (with
// "(*", or beginning with "//") naming nothing; and the coups counted in each
// listed file to load_file_model. Entries that lead out of this folder are
// not read, so that no input makes the fuzzer read the machine's own files.
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include "coups/collective_load_file.h"
#include "coups/numberstorage.h"
#include "app/setting.h"
#include "fuzz_support.h"
#include "load_file_model.h"
#include "text_model.h"

namespace {

QString prepare_folder()
{
    const QString folder = fuzz_support::working_folder() + QStringLiteral("/snp");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    fuzz_support::write_file(folder + QStringLiteral("/a.inp"), "1 2 3\n-\n4 00\n--\n37 5\n");
    fuzz_support::write_file(folder + QStringLiteral("/sub/b.inp"),
                             "Tisch 1\n00 36\n::  Montag,02.Januar.2023 x\n-- 7\n- 1\n");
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

    QString description;
    QStringList existing;
    QStringList missing;
    for (const QString &line : text_model::lines(input)) {
        if (line.isEmpty())
            continue;
        if (line.contains(QLatin1String("(*")) || line.startsWith(QLatin1String("//"))) {
            description = line;
            continue;
        }
        QString entry = line;
        if (!line.startsWith(QLatin1Char('/')) && !line.contains(QLatin1Char(':')))
            entry = folder + QLatin1Char('/') + QString(line).replace(QLatin1Char('\\'), QLatin1Char('/'));
        (QFileInfo::exists(entry) ? existing : missing).append(entry);
    }
    const QString lists = QStringLiteral("existing [%1] missing [%2]\nexpected existing [%3] missing [%4]")
                              .arg(info.existing_files.join(QLatin1Char('|')), info.missing_files.join(QLatin1Char('|')),
                                   existing.join(QLatin1Char('|')), missing.join(QLatin1Char('|')));
    FUZZ_CHECK(info.description == description, info.description);
    FUZZ_CHECK(info.existing_files == existing, lists);
    FUZZ_CHECK(info.missing_files == missing, lists);

    // The dialog counts the coups of each listed file with the table form
    // and hand-change sign of the settings.
    const std::uint32_t h = fuzz_support::mix(input);
    setting *settings = Singleton<setting>::instance();
    settings->set_table_form(int(h & 1));
    settings->set_hand_change_sign_index(int(h >> 1 & 1));
    load_file_model::options model;
    model.table_form = settings->get_table_form();
    model.sign = settings->get_hand_change_sign_index() == 1 ? QStringLiteral("--") : QStringLiteral("-");
    numberStorage *store = Singleton<numberStorage>::instance();
    for (const QString &entry : info.existing_files) {
        if (!inside(entry, folder))
            continue;
        const int expected = QFileInfo(entry).isFile()
                                 ? load_file_model::coups_in(load_file_model::read(fuzz_support::read_file(entry), model).entries)
                                 : 0;
        const int counted = store->count_load_file_coups(entry);
        FUZZ_CHECK(counted == expected, entry + QStringLiteral(": %1 coups, expected %2").arg(counted).arg(expected));
    }
    return 0;
}
