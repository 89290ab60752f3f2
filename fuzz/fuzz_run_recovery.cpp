// An arbitrary recovery file of runs kept at the program's end, appended to
// their year files at the next start beside an older year file. What the
// file holds is decided by recovery_model, not by the program's reader: each
// year file beside it holds exactly the bytes the model appends (each run
// once, older text in front), no other file is written, the recovery file
// keeps exactly the records that are no run for a year file of the working
// folder (and goes when there are none, else the user is told once), and a
// second start with the same file changes no byte.
#include <QDir>
#include <QHash>
#include <QMap>

#include "app/setting.h"
#include "coups/historystorage.h"
#include "fuzz_support.h"
#include "recovery_model.h"
#include "text_model.h"

namespace {

const QString recovery_name = QStringLiteral("corvane.recovery");
const QString older_name = QStringLiteral("Stat2024.log");
// An older year file in Windows-1252 ("März").
const QByteArray older("::  Dienstag,05.M\xe4rz.2024 10:00:00 - Dienstag,05.M\xe4rz.2024 11:00:00 Coups : 1\n07\n\n");

QHash<QString, QByteArray> folder_bytes()
{
    QHash<QString, QByteArray> files;
    for (const QString &name : fuzz_support::folder_names(true))
        files.insert(name, fuzz_support::read_file(name));
    return files;
}

QString describe(const QList<recovery_model::record> &records)
{
    QStringList out;
    for (const recovery_model::record &r : records)
        out << QStringLiteral("[%1 | %2] %3").arg(r.year_file, text_model::shown(r.block), text_model::shown(r.text));
    return out.join(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_support::forbid_message_boxes();
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    fuzz_support::write_file(recovery_name, input);
    fuzz_support::write_file(older_name, older);

    const QList<recovery_model::record> records = recovery_model::read(input, QDir::currentPath());
    QMap<QString, QByteArray> expected{{older_name, older}};
    bool keeps_records = false;
    for (const recovery_model::record &r : records) {
        if (r.appendable())
            expected[r.year_file] = recovery_model::appended(expected.value(r.year_file), r.block);
        else
            keeps_records = true;
    }
    if (keeps_records)
        expected.insert(recovery_name, recovery_model::kept(records));

    {
        // Kept records are told of, once a start.
        fuzz_support::counted_message_boxes boxes;
        Singleton<historystorage>::instance()->append_recovered_runs();
        FUZZ_CHECK(boxes.texts().size() == (keeps_records ? 1 : 0),
                   boxes.texts().join(QLatin1Char('\n')) + QStringLiteral("\nrecords:\n") + describe(records));
    }
    const QHash<QString, QByteArray> after_first = folder_bytes();
    const QStringList files = fuzz_support::folder_names(true);
    FUZZ_CHECK(files == expected.keys(), files.join(QLatin1Char(' ')) + QStringLiteral("\nrecords:\n") + describe(records));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QByteArray &bytes = after_first.value(it.key());
        FUZZ_CHECK(bytes == it.value(), it.key() + QStringLiteral(":\n") + text_model::shown(text_model::decode(bytes))
                                            + QStringLiteral("\nexpected:\n") + text_model::shown(text_model::decode(it.value()))
                                            + QStringLiteral("\nrecords:\n") + describe(records));
    }

    fuzz_support::write_file(recovery_name, input);
    {
        fuzz_support::counted_message_boxes boxes;
        Singleton<historystorage>::instance()->append_recovered_runs();
    }
    FUZZ_CHECK(folder_bytes() == after_first, QString());
    return 0;
}
