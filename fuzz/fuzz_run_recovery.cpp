// An arbitrary recovery file of runs kept at the program's end, appended to
// their year files at the next start. Whatever the file holds: only the year
// files beside it are written, each run it holds reaches its year file whole
// and at most as often as it is held, the text a year file had stays in
// front, nothing else is left in the folder, the recovery file is gone unless
// it holds something that is no run for a year file (which it keeps), and a
// second start with the same file changes no byte.
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "app/setting.h"
#include "coups/historystorage.h"
#include "coups/run_recovery.h"
#include "fuzz_support.h"
#include "text_model.h"

namespace {

const QString recovery_name = QStringLiteral("corvane.recovery");
const QString older_name = QStringLiteral("Stat2024.log");
// An older year file in Windows-1252 ("März").
const QByteArray older("::  Dienstag,05.M\xe4rz.2024 10:00:00 - Dienstag,05.M\xe4rz.2024 11:00:00 Coups : 1\n07\n\n");

QString lines_of(const QString &text)
{
    return QLatin1Char('\n') + text_model::split(text).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int occurrences(const QString &text, const QString &part)
{
    int n = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1))
        ++n;
    return n;
}

QHash<QString, QByteArray> folder_bytes()
{
    QHash<QString, QByteArray> files;
    for (const QString &name : fuzz_support::folder_names(true))
        files.insert(name, fuzz_support::read_file(name));
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_support::forbid_message_boxes();
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    fuzz_support::write_file(recovery_name, input);
    fuzz_support::write_file(older_name, older);

    QList<run_recovery::pending_run> runs;
    FUZZ_CHECK(run_recovery::read(recovery_name, &runs), QString());
    QHash<QString, QStringList> blocks;   // year file name: the blocks held for it
    bool keeps_records = false;
    for (const run_recovery::pending_run &run : qAsConst(runs)) {
        if (!run.appendable()) {
            keeps_records = true;
            continue;
        }
        const QFileInfo year_file(run.year_file);
        FUZZ_CHECK(year_file.absolutePath() == QDir::currentPath(), run.year_file);
        FUZZ_CHECK(historystorage::year_of_file_name(year_file.fileName()) != 0, run.year_file);
        blocks[year_file.fileName()].append(lines_of(run.block));
    }

    {
        // Kept records are told of, once a start.
        fuzz_support::counted_message_boxes boxes;
        Singleton<historystorage>::instance()->append_recovered_runs();
        FUZZ_CHECK(boxes.texts().size() == (keeps_records ? 1 : 0), boxes.texts().join(QLatin1Char('\n')));
    }
    FUZZ_CHECK(QFile::exists(recovery_name) == keeps_records, QString());
    QStringList expected_files = blocks.keys();
    if (!expected_files.contains(older_name))
        expected_files.append(older_name);
    if (keeps_records)
        expected_files.append(recovery_name);
    const QStringList files = fuzz_support::folder_names(true);
    expected_files.sort();
    FUZZ_CHECK(files == expected_files, files.join(QLatin1Char(' ')));

    const QString older_text = text_model::decode(older);
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        const QString text = lines_of(text_model::decode(fuzz_support::read_file(it.key())));
        if (it.key() == older_name)
            FUZZ_CHECK(text.startsWith(lines_of(older_text)), text);
        for (const QString &block : it.value()) {
            // A block held twice, or held inside a longer one, is appended once.
            const int held = int(std::count_if(it.value().cbegin(), it.value().cend(),
                                               [&block](const QString &other) { return other.contains(block); }));
            const int found = occurrences(text, block);
            FUZZ_CHECK(found >= 1 && found <= held, block + QStringLiteral("\nin\n") + text);
        }
    }

    const QHash<QString, QByteArray> after_first = folder_bytes();
    fuzz_support::write_file(recovery_name, input);
    {
        fuzz_support::counted_message_boxes boxes;
        Singleton<historystorage>::instance()->append_recovered_runs();
    }
    FUZZ_CHECK(folder_bytes() == after_first, QString());
    return 0;
}
