#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "coups/historystorage.h"
#include "coups/numberstorage.h"

// Shared by every fuzz program. Its LLVMFuzzerInitialize creates the
// application object (offscreen), fixes the German default locale the test
// fixtures are written in, silences the toolkit's message output and makes a
// fresh temporary folder; inputs are handled in sub-folders of it (see
// scratch_folder), so that the files the program keeps in its working folder
// ("corvane.ini", "Stat<year>.log") and in the user's application data folder
// never touch a real one.
struct sys_result_info;

namespace fuzz_support {

QByteArray bytes(const std::uint8_t *data, std::size_t size);

// The temporary folder made at start.
QString working_folder();

// Writes `bytes` to `path`; a failure ends the run, it is no finding.
void write_file(const QString &path, const QByteArray &bytes);
QByteArray read_file(const QString &path);

// The names of the entries of the working folder, sorted; with `files_only`
// without its folders (as QDir's Files with Hidden and System lists them).
QStringList folder_names(bool files_only);

// A system-game status record for a finding's description.
QString describe(const sys_result_info &result);

// "1 2 37 99": numbers for a finding's description.
QString join_numbers(const QList<int> &numbers);

// Counts into `r` what a reader of load or year files (the load-file reader,
// a replay of the history store) reports of a file's text while `guard`
// lives: illegal numbers, "00" warnings on the French table and unreadable
// headers.
template <typename Reader, typename Replay>
void count_reports(Reader &reader, const QObject &guard, Replay &r)
{
    QObject::connect(&reader, &Reader::load_file_illegal_number_found, &guard,
                     [&r](int value) { r.illegal.append(value); });
    QObject::connect(&reader, &Reader::load_file_warning_00_on_franz_table, &guard,
                     [&r](bool) { ++r.warnings_00; });
    QObject::connect(&reader, &Reader::load_file_unreadable_header, &guard,
                     [&r](const QString &, int line) { r.unreadable_headers.append(line); });
}

// Appends the numbers of a run to `r` as a replay hands them out: "00" is 0
// with a warning on the French table (form 0).
template <typename Replay>
void append_as_replayed(const QList<int> &numbers, int table_form, Replay &r)
{
    for (const int n : numbers) {
        if (n == numberStorage::double_zero && table_form == 0) {
            r.entries.append(0);
            ++r.warnings_00;
        } else {
            r.entries.append(n);
        }
    }
}

// Writing into the fuzzer's own folder does not fail: from now on a message
// box the program asks for is a finding.
void forbid_message_boxes();

// While it lives, the message boxes the program asks for are counted instead
// (for inputs that make a write fail on purpose); then they are forbidden.
class counted_message_boxes
{
public:
    counted_message_boxes();
    ~counted_message_boxes();
    counted_message_boxes(const counted_message_boxes &) = delete;
    counted_message_boxes &operator=(const counted_message_boxes &) = delete;
    QStringList texts() const;
};

// Delivers what the program posted to the event loop while an input ran, as
// the running program's loop would: queued calls first, then the deletions
// of objects released with deleteLater. Undelivered, they would pile up
// from input to input, and libFuzzer would take every input for a possible
// leak and run it twice.
void deliver_posted_events();

// Work done once at start, before the first input: what the program makes
// at its first use (the calendar names of every locale a dated replay
// reads) would otherwise count toward the time limit of one input. On a
// busy machine that first input then outran the limit, and libFuzzer's
// report of it could hang in the sanitizer's allocator. A target declares
// `const fuzz_support::at_start name(function);`.
class at_start
{
public:
    explicit at_start(void (*work)());
};

// Replays a year file with a dated header once, in a scratch folder.
void read_a_dated_header();

// A small stable hash of the input, to pick options that belong to it.
std::uint32_t mix(const QByteArray &bytes);

// Reports a broken expectation about the program's result and aborts, which
// libFuzzer records as a crash with the input that caused it.
[[noreturn]] void fail(const char *what, const QString &detail = QString());

// A fresh sub-folder of the temporary folder, the working folder while the
// object lives, removed afterwards (the folder the fuzzer started in is
// current again). Each input gets new absolute paths, so no cache of the
// toolkit keyed by path carries anything from one input to the next.
class scratch_folder
{
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder &) = delete;
    scratch_folder &operator=(const scratch_folder &) = delete;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// A sub-folder of the temporary folder made at its first use and kept from
// input to input: the working folder while the object lives. For a target
// whose program writes no file of its own, so that an input need not make
// and remove a folder (a tenth of a short input's time). The target writes
// its files over the last input's and checks with `holds_only` that nothing
// else is there.
class kept_folder
{
public:
    explicit kept_folder(const QString &name);
    ~kept_folder();
    kept_folder(const kept_folder &) = delete;
    kept_folder &operator=(const kept_folder &) = delete;
    QString path() const { return m_path; }
    // True when the folder holds this entry and no other.
    bool holds_only(const char *name) const;

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace fuzz_support

#define FUZZ_CHECK(condition, detail)                                    \
    do {                                                                 \
        if (!(condition))                                                \
            fuzz_support::fail(#condition, detail);                      \
    } while (false)

#endif // FUZZ_SUPPORT_H
