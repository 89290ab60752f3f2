// A recovery file of runs kept at the program's end, appended to their year
// files at the next start beside an older year file: an arbitrary one, or
// one built from the input's bytes. What the
// file holds is decided by recovery_model, not by the program's reader: each
// year file beside it holds exactly the bytes the model appends (each run
// once, older text in front), no other file is written, the recovery file
// keeps exactly the records that are no run for a year file of the working
// folder (and goes when there are none, else the user is told once), and a
// second start with the same file changes no byte.
#include <QDir>
#include <QHash>
#include <QMap>

#include <fuzzer/FuzzedDataProvider.h>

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

// A recovery file built from the fuzzer's bytes, so that the fuzzer spends
// its time on records rather than on finding a "@@ " line, a year file's
// name, a header and rows in that order: up to four records, each naming a
// year file or something close to one (another folder, another name, a
// percent-encoded or cut name), with a header or a damaged one, and up to
// three rows of entries (any number of the American table, hand changes,
// now and then one no row holds, or two blanks between two); text before
// the first record, blank lines between them; LF, CR LF or CR; UTF-8 or
// Windows-1252.
QByteArray generated_file(FuzzedDataProvider &in)
{
    static const char *const names[] = {
        "Stat2023.log", "Stat2024.log", "./Stat2022.log", "sub/../Stat2021.log", "Stat2023.log/", "%53tat2023.log",
        "Stat0000.log", "Stat202.log", "stat2023.log", "Stat2023.log%0D", "Stat2023.log%00", "../Stat2023.log",
        "notes.txt", "", "Stat2023.LOG", "Stat 2023.log",
    };
    static const char *const headers[] = {
        "::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 Coups : 3",
        "::  Dienstag,05.M\u00e4rz.2024 12:00:00 - Dienstag,05.M\u00e4rz.2024 13:00:00 Coups : 1",
        "::  ", ":: Montag", "Montag,05.Juni.2023", "",
    };
    static const char *const ends[] = {"\n", "\r\n", "\r"};
    const QString end = QLatin1String(ends[in.ConsumeIntegralInRange(0, 2)]);
    const bool windows_1252 = in.ConsumeBool();
    QString text;
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        text += QStringLiteral("kept text") + end;
    const int records = in.ConsumeIntegralInRange(1, 4);
    for (int r = 0; r < records; ++r) {
        // Mostly the two first names and headers: those of runs to append.
        const bool plain = in.ConsumeBool();
        QString name = QLatin1String(names[in.ConsumeIntegralInRange(0, plain ? 1 : 15)]);
        if (in.ConsumeIntegralInRange(0, 15) == 0)
            name = QDir::currentPath() + QLatin1Char('/') + name;
        text += QStringLiteral("@@ ") + name + end;
        const bool plain_header = in.ConsumeBool();
        text += QString::fromUtf8(headers[in.ConsumeIntegralInRange(0, plain_header ? 1 : 5)]) + end;
        const int rows = in.ConsumeIntegralInRange(0, 3);
        for (int row = 0; row < rows; ++row) {
            const int entries = in.ConsumeIntegralInRange(1, 31);
            for (int e = 0; e < entries; ++e) {
                if (e > 0)
                    text += in.ConsumeIntegralInRange(0, 31) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
                const int n = in.ConsumeIntegralInRange(0, 40);
                text += n == 38   ? QStringLiteral("--")
                        : n == 39 ? QStringLiteral("37")
                        : n == 40 ? QStringLiteral("0")
                        : n == 0  ? QStringLiteral(" 0")
                        : n == 37 ? QStringLiteral("00")
                                  : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            }
            text += end;
        }
        if (in.ConsumeIntegralInRange(0, 3) != 0)
            text += end;
    }
    QByteArray bytes;
    if (windows_1252 && text_model::to_windows_1252(text, &bytes))
        return bytes;
    return text.toUtf8();
}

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
    fuzz_support::scratch_folder folder;
    // An input that begins with a byte from 0x80 to 0xEE, which begins no
    // recovery file the program writes (a byte-order mark begins with 0xEF),
    // describes one (generated_file); any other is the file itself.
    QByteArray input;
    if (size > 0 && data[0] >= 0x80 && data[0] < 0xEF) {
        FuzzedDataProvider in(data + 1, size - 1);
        input = generated_file(in);
    } else {
        input = fuzz_support::bytes(data, size);
    }
    fuzz_support::write_file(recovery_name, input);
    fuzz_support::write_file(older_name, older);

    const QList<recovery_model::record> records = recovery_model::read(input, QDir::currentPath());
    QMap<QString, QByteArray> expected{{older_name, older}};
    QMap<QString, QStringList> waiting;
    bool keeps_records = false;
    for (const recovery_model::record &r : records) {
        if (!r.appendable())
            keeps_records = true;
        else if (!waiting.value(r.year_file).contains(r.block))
            waiting[r.year_file].append(r.block);
    }
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it)
        expected[it.key()] = recovery_model::appended(expected.value(it.key()), it.value());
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
