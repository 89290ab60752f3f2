// The load-file reader on an arbitrary *.inp file, held entry by entry to
// the format as load_file_model writes it down: every read mode, on the table
// form and with the hand-change sign the input picks, start dates taken from
// the file's own headers and around them, and the start options whose result
// is fixed; a share of the inputs read in pieces of a few characters, so
// that long lines, and lines without numbers, are read as a long line is.
#include <QDate>
#include <QList>

#include <random>

#include "app/setting.h"
#include "coups/load_file_reader.h"
#include "coups/numberstorage.h"
#include "fuzz_support.h"
#include "load_file_model.h"
#include "platform/line_reader.h"
#include "text_model.h"

namespace {

struct outcome
{
    numberStorage::current_load_file_info_type info;
    QList<int> numbers;
    QList<int> illegal;
    int warnings_00 = 0;
    QList<int> unreadable_headers;
    QList<int> lines_without_numbers;
};

struct read_options
{
    QString sign;
    numberStorage::load_file_state_type start;
    std::uint32_t seed = 0;
    int line_limit = text_file::line_limit;
};

outcome read(const QStringList &files, int mode, const QDate &from, const read_options &options)
{
    std::mt19937 random(options.seed);
    load_file_reader reader(options.sign, options.start, random, nullptr, options.line_limit);
    outcome out;
    fuzz_support::count_reports(reader, reader, out);
    QObject::connect(&reader, &load_file_reader::load_file_line_without_numbers, &reader,
                     [&out](const QString &, int line) { out.lines_without_numbers.append(line); });
    out.info = reader.read(files, out.numbers, mode, from);
    return out;
}

QString describe(const outcome &o)
{
    return QStringLiteral("file '%1' coups %2 hand changes %3 info '%4' warnings 00 %5 illegal [%6] "
                          "unreadable headers [%7] without numbers [%8] numbers [%9]")
        .arg(o.info.file_name)
        .arg(o.info.coups)
        .arg(o.info.hand_changes)
        .arg(o.info.info_line)
        .arg(o.warnings_00)
        .arg(fuzz_support::join_numbers(o.illegal), fuzz_support::join_numbers(o.unreadable_headers),
             fuzz_support::join_numbers(o.lines_without_numbers), fuzz_support::join_numbers(o.numbers));
}

QString describe(const load_file_model::result &m)
{
    return QStringLiteral("info '%1' warnings 00 %2 illegal [%3] unreadable headers [%4] without numbers [%5] "
                          "numbers [%6]")
        .arg(m.info_line)
        .arg(m.warnings_00)
        .arg(fuzz_support::join_numbers(m.illegal), fuzz_support::join_numbers(m.unreadable_headers),
             fuzz_support::join_numbers(m.lines_without_numbers), fuzz_support::join_numbers(m.entries));
}

// The reader's result for one file against the model's.
void check(const outcome &o, const load_file_model::result &m, const QString &path, const QString &what)
{
    const auto detail = [&] {
        return what + QStringLiteral("\nread:     ") + describe(o) + QStringLiteral("\nexpected: ") + describe(m);
    };
    FUZZ_CHECK(o.numbers == m.entries, detail());
    FUZZ_CHECK(o.illegal == m.illegal, detail());
    FUZZ_CHECK(o.warnings_00 == m.warnings_00, detail());
    FUZZ_CHECK(o.unreadable_headers == m.unreadable_headers, detail());
    FUZZ_CHECK(o.lines_without_numbers == m.lines_without_numbers, detail());
    FUZZ_CHECK(o.info.info_line == m.info_line, detail());
    FUZZ_CHECK(o.info.file_name == path, detail());
    FUZZ_CHECK(o.info.coups == load_file_model::coups_in(m.entries), detail());
    FUZZ_CHECK(o.info.hand_changes == m.entries.size() - load_file_model::coups_in(m.entries), detail());
    FUZZ_CHECK(o.info.played_coups == 0, detail());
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

// A start option of the load-file dialog, with values in the ranges the
// dialog allows for a file of `coups` coups.
numberStorage::load_file_state_type start_option(int modus, std::uint32_t h, int coups)
{
    numberStorage::load_file_state_type start;
    const int m = qMax(coups, 1);
    start.start_modus = modus;
    start.fix_start = int(h % (m + 1));
    start.random_1_begin = 1 + int((h >> 3) % m);
    start.random_1_end = start.random_1_begin + int((h >> 7) % (m - start.random_1_begin + 1));
    start.random_2_max_attack = 1 + int((h >> 11) % m);
    start.random_2_length = 1 + int((h >> 17) % m);
    return start;
}

// Coups random start 2 keeps: `length` of each of `segments` equal parts
// (the last takes the rest), fewer where a part is shorter; none kept keeps all.
int coups_of_segments(int coups, int segments, int length)
{
    const int span = coups / segments;
    int kept = 0;
    for (int j = 0; j < segments; ++j) {
        const int part = j == segments - 1 ? coups - j * span : span;
        kept += qMin(length, part);
    }
    return kept == 0 ? coups : kept;
}

// Start dates: fixed ones, one by the input, and for a header of the file its
// own day and the day after.
QList<QDate> from_dates(const QByteArray &input, std::uint32_t h)
{
    QList<QDate> dates{QDate(2023, 1, 2), QDate(1990, 1, 1).addDays(qint64(h % 20000))};
    const QList<QDate> headers = load_file_model::header_dates(input);
    if (!headers.isEmpty()) {
        const QDate header = headers.at(int((h >> 15) % uint(headers.size())));
        dates << header << header.addDays(1);
    }
    return dates;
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
    // Every other input in pieces of 4 to 67 characters.
    const int line_limit = (h >> 27 & 1) != 0 ? 4 + int(h >> 21 & 63) : text_file::line_limit;
    const QStringList lines = text_model::lines(input, line_limit);
    // One table form and sign an input, and besides counting one group of
    // the other reads: each read of a file costs about as much as the rest
    // of an input, and the fuzzer reaches every group through the hash.
    const int table_form = int(h >> 30 & 1);
    const QString sign = (h >> 31 & 1) != 0 ? QStringLiteral("--") : QStringLiteral("-");
    Singleton<setting>::instance()->set_table_form(table_form);
    const QString case_name = QStringLiteral("table %1, sign %2, ").arg(table_form).arg(sign);
    read_options plain;
    plain.sign = sign;
    plain.seed = h;
    plain.line_limit = line_limit;
    load_file_model::options model;
    model.table_form = table_form;
    model.sign = sign;
    model.line_limit = line_limit;
    const load_file_model::result expected = load_file_model::read_lines(lines, model);

    // Counting takes every entry; outside history mode a header is a text
    // line like any other.
    check(read(file, numberStorage::READ_COUNT, QDate(2023, 1, 2), plain), expected, path,
          case_name + QStringLiteral("count"));

    switch (h >> 28 & 3) {
    case 0: {
        model.read_mode = load_file_model::history;
        check(read(file, numberStorage::READ_HISTORY, QDate(), plain), load_file_model::read_lines(lines, model),
              path, case_name + QStringLiteral("history without a date"));
        for (const QDate &from : from_dates(input, h)) {
            model.from = from;
            check(read(file, numberStorage::READ_HISTORY, from, plain), load_file_model::read_lines(lines, model),
                  path, case_name + QStringLiteral("history from ") + from.toString(Qt::ISODate));
        }
        break;
    }
    case 1: {
        // Playing with the normal start and the fixed start.
        check(read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), plain), expected, path,
              case_name + QStringLiteral("play"));
        read_options options = plain;
        options.start = start_option(1, h >> 3, load_file_model::coups_in(expected.entries));
        load_file_model::result fixed = expected;
        fixed.entries = load_file_model::without_leading_coups(expected.entries, options.start.fix_start);
        check(read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), options), fixed, path,
              case_name + QStringLiteral("fixed start %1").arg(options.start.fix_start));
        break;
    }
    case 2: {
        const int coups = load_file_model::coups_in(expected.entries);
        read_options options = plain;
        // Random start 1 leaves out the coups before a start drawn from the range.
        options.start = start_option(2, h >> 3, coups);
        const outcome play = read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), options);
        const int left_out = coups - load_file_model::coups_in(play.numbers);
        load_file_model::result from_start = expected;
        from_start.entries = load_file_model::without_leading_coups(expected.entries, left_out);
        check(play, from_start, path, case_name + QStringLiteral("random start 1"));
        const int last = qMax(options.start.random_1_begin, options.start.random_1_end);
        const bool drawn = coups == 0 || (left_out + 1 >= options.start.random_1_begin && left_out + 1 <= last);
        FUZZ_CHECK(drawn, describe(play) + QStringLiteral("\nrange %1 to %2").arg(options.start.random_1_begin).arg(last));

        // Random start 2 keeps parts of the file.
        options.start = start_option(3, h >> 3, coups);
        const outcome parts = read(file, numberStorage::READ_PLAY, QDate(2023, 1, 2), options);
        FUZZ_CHECK(is_subsequence(parts.numbers, expected.entries), describe(parts));
        if (coups > 0)
            FUZZ_CHECK(parts.info.coups
                           == coups_of_segments(coups, options.start.random_2_max_attack, options.start.random_2_length),
                       describe(parts) + QStringLiteral("\nsegments %1 of %2")
                                             .arg(options.start.random_2_max_attack)
                                             .arg(options.start.random_2_length));
        break;
    }
    default: {
        // Several files in one call: entries add up, a missing file in
        // between clears the counts of the result, the last file's counts
        // cover all.
        const outcome twice = read(QStringList{path, folder.path() + QStringLiteral("/missing.inp"), path},
                                   numberStorage::READ_COUNT, QDate(2023, 1, 2), plain);
        load_file_model::result both = expected;
        both.entries += expected.entries;
        both.illegal += expected.illegal;
        both.warnings_00 *= 2;
        both.lines_without_numbers += expected.lines_without_numbers;
        check(twice, both, path, case_name + QStringLiteral("the file twice"));
        break;
    }
    }
    return 0;
}
