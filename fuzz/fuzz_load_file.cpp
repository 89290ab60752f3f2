// The load-file reader on an arbitrary *.inp file: every read mode on both
// table forms. Besides crashes, hangs and leaks it checks what the modes
// must agree on.
#include <QDate>
#include <QList>

#include <random>

#include "app/setting.h"
#include "coups/load_file_reader.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"

namespace {

struct outcome
{
    numberStorage::current_load_file_info_type info;
    QList<int> numbers;
    QList<int> illegal;
    int warnings_00 = 0;
};

struct read_options
{
    QString sign;
    numberStorage::load_file_state_type start;
    std::uint32_t seed = 0;
};

outcome read(const QStringList &files, int mode, const QDate &from, const read_options &options)
{
    std::mt19937 random(options.seed);
    load_file_reader reader(options.sign, options.start, random);
    outcome out;
    QObject::connect(&reader, &load_file_reader::load_file_illegal_number_found, &reader,
                     [&out](int value) { out.illegal.append(value); });
    QObject::connect(&reader, &load_file_reader::load_file_warning_00_on_franz_table, &reader,
                     [&out](bool) { ++out.warnings_00; });
    out.info = reader.read(files, out.numbers, mode, from);
    return out;
}

QString describe(const outcome &o)
{
    return QStringLiteral("file '%1' coups %2 hand changes %3 info '%4' numbers [%5]")
        .arg(o.info.file_name)
        .arg(o.info.coups)
        .arg(o.info.hand_changes)
        .arg(o.info.info_line, fuzz_support::join_numbers(o.numbers));
}

bool same(const outcome &a, const outcome &b)
{
    return a.numbers == b.numbers && a.illegal == b.illegal && a.warnings_00 == b.warnings_00
           && a.info.file_name == b.info.file_name && a.info.info_line == b.info.info_line
           && a.info.coups == b.info.coups && a.info.hand_changes == b.info.hand_changes;
}

bool is_subsequence(const QList<int> &part, const QList<int> &whole)
{
    int j = 0;
    for (const int n : part) {
        while (j < whole.size() && whole.at(j) != n)
            ++j;
        if (j == whole.size())
            return false;
        ++j;
    }
    return true;
}

void check_consistent(const outcome &o, const QString &path, int table_form)
{
    const QString what = describe(o);
    FUZZ_CHECK(o.info.file_name == path, what);
    FUZZ_CHECK(o.info.played_coups == 0, what);
    FUZZ_CHECK(o.info.coups + o.info.hand_changes == o.numbers.size(), what);
    FUZZ_CHECK(o.info.hand_changes == o.numbers.count(numberStorage::hand_change), what);
    const int highest = table_form == 1 ? numberStorage::double_zero : 36;
    for (const int n : o.numbers)
        FUZZ_CHECK((n >= 0 && n <= highest) || n == numberStorage::hand_change, what);
    for (const int v : o.illegal)
        FUZZ_CHECK(v > 36, what);
    if (table_form == 1)
        FUZZ_CHECK(o.warnings_00 == 0, what);
}

// A start option of the load-file dialog, with values in the ranges the
// dialog allows for a file of `coups` coups.
numberStorage::load_file_state_type start_option(std::uint32_t h, int coups)
{
    numberStorage::load_file_state_type start;
    const int m = qMax(coups, 1);
    start.start_modus = int(h % 4);
    h /= 4;
    start.fix_start = int(h % (m + 1));
    start.random_1_begin = 1 + int((h >> 3) % m);
    start.random_1_end = start.random_1_begin + int((h >> 7) % (m - start.random_1_begin + 1));
    start.random_2_max_attack = 1 + int((h >> 11) % m);
    start.random_2_length = 1 + int((h >> 17) % m);
    return start;
}

QDate from_date(std::uint32_t h)
{
    switch (h % 3) {
    case 0:
        return QDate(2023, 1, 2);
    case 1:
        return QDate(2000, 1, 1);
    default:
        return QDate(1990, 1, 1).addDays(qint64(h / 3 % 20000));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    const QString path = folder.path() + QStringLiteral("/input.inp");
    fuzz_support::write_file(path, input);
    const QStringList file(path);

    const std::uint32_t h = fuzz_support::mix(input);
    setting *settings = Singleton<setting>::instance();
    for (const int table_form : {0, 1}) {
        settings->set_table_form(table_form);
        read_options plain;
        plain.sign = (h & 1) ? QStringLiteral("--") : QStringLiteral("-");
        plain.seed = h;

        const outcome count = read(file, numberStorage::READ_COUNT, QDate(2023, 1, 2), plain);
        check_consistent(count, path, table_form);

        // Play with the normal start takes every entry; history mode reads the
        // same as long as there is no block header, and skipping blocks by
        // their date only leaves entries out.
        const outcome play_all = read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), plain);
        check_consistent(play_all, path, table_form);
        FUZZ_CHECK(same(play_all, count), describe(play_all) + QStringLiteral("\n") + describe(count));
        const outcome history_all = read(file, numberStorage::READ_HISTORY, QDate(), plain);
        check_consistent(history_all, path, table_form);
        if (!input.contains(':'))
            FUZZ_CHECK(same(history_all, count), describe(history_all) + QStringLiteral("\n") + describe(count));
        const outcome history = read(file, numberStorage::READ_HISTORY, from_date(h >> 1), plain);
        check_consistent(history, path, table_form);
        FUZZ_CHECK(is_subsequence(history.numbers, history_all.numbers),
                   describe(history) + QStringLiteral("\n") + describe(history_all));

        // Start options only leave entries out.
        read_options started = plain;
        started.start = start_option(h >> 3, count.info.coups);
        const outcome play = read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), started);
        check_consistent(play, path, table_form);
        FUZZ_CHECK(is_subsequence(play.numbers, count.numbers), describe(play) + QStringLiteral("\n") + describe(count));
        if (started.start.start_modus == 1 || started.start.start_modus == 2)
            FUZZ_CHECK(count.numbers.mid(count.numbers.size() - play.numbers.size()) == play.numbers, describe(play));

        // Several files in one call: entries add up, a missing file in between
        // clears the counts of the result, the last file's counts cover all.
        const outcome twice = read(QStringList{path, folder.path() + QStringLiteral("/missing.inp"), path},
                                   numberStorage::READ_COUNT, QDate(2023, 1, 2), plain);
        FUZZ_CHECK(twice.numbers == count.numbers + count.numbers, describe(twice));
        FUZZ_CHECK(twice.info.coups == 2 * count.info.coups, describe(twice));
        FUZZ_CHECK(twice.info.hand_changes == 2 * count.info.hand_changes, describe(twice));
    }
    return 0;
}
