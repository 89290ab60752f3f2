#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "coups/historystorage.h"
#include "platform/clock.h"

// Not part of the suite (a run takes half an hour and more): kills the
// program at random moments while it appends a large run to its year file
// (when the file has grown by a random part of the block), starts it again,
// and checks that the year file then holds its old bytes and each run once.
// The kills take turns between three cases: a start appends the large run,
// waiting alone in the recovery file; a Stop appends it while a smaller run
// waits there for the same file (the copy holds both); and a start appends
// it while another process stops a run of its own in the same folder, from
// the middle of that append on (it waits for the start, then completes the
// killed append before it appends its own run). A Stop is this program's own process doing
// what the program's Stop does. Each kill has a folder of its own, in a
// temporary folder. Run it from a test build:
//     build/test/bin/stress_append_kills
// with, in the environment, CORVANE_STRESS_KILLS (default 51),
// CORVANE_STRESS_COUPS (the large run's coups, default 10,000,000),
// CORVANE_STRESS_SEED (default 75) and CORVANE_STRESS_PROGRAM (default the
// corvane of the test build). It prints a line a kill and a summary, and
// exits non-zero at the first year file that is not as it should be.
namespace {

int environment_value(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

qint64 size_of(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_size) : -1;
}

// `coups` numbers of a French table.
QList<int> numbers_of(int coups, std::mt19937 &random)
{
    std::uniform_int_distribution<int> number(0, 36);
    QList<int> numbers;
    numbers.reserve(coups);
    for (int i = 0; i < coups; ++i)
        numbers.append(number(random));
    return numbers;
}

// Records `numbers` in this process's year statistic, as play records them,
// as a run on `day` of March (so that its block holds a letter beyond ASCII).
void record(const QList<int> &numbers, int day)
{
    corvane_clock::set_fixed(QDateTime(QDate(2026, 3, day), QTime(10, 0)));
    for (const int number : numbers)
        Singleton<historystorage>::instance()->add_coup(number);
    corvane_clock::set_fixed(QDateTime(QDate(2026, 3, day), QTime(18, 0)));
}

// The block a Stop appends for `numbers` on `day`.
QByteArray block_of(const QList<int> &numbers, int day)
{
    record(numbers, day);
    const QByteArray block = Singleton<historystorage>::instance()->format_run_block().toUtf8();
    Singleton<setting>::instance()->set_year_statistic(false);
    Singleton<historystorage>::instance()->reset_run();
    Singleton<setting>::instance()->set_year_statistic(true);
    return block;
}

// A process that stops a run of `numbers` on `day` in `folder`, as the
// program does: a run that its Stop cannot write goes at its end. With a
// `go` pipe, it records the run first and stops once the pipe is closed.
pid_t stop(const QString &folder, const QList<int> &numbers, int day, const int *go = nullptr)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        scripted_dialogs boxes;
        historystorage *history = Singleton<historystorage>::instance();
        record(numbers, day);
        if (go) {
            ::close(go[1]);
            char unused;
            while (::read(go[0], &unused, 1) > 0) {
            }
        }
        if (QDir::setCurrent(folder) && !history->write_year_statistic())
            history->save_run_at_exit();
        ::_exit(0);
    }
    return pid;
}

pid_t start_program(const QByteArray &program, const QString &folder)
{
    const QByteArray place = QFile::encodeName(folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(place.constData()) == 0)
            ::execl(program.constData(), program.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return pid;
}

void end_program(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Waits until `done` holds; false when the program ends by itself first, or
// after ten minutes (a program that waits for an answer).
template <typename Done>
bool wait_for(pid_t pid, Done done)
{
    QElapsedTimer guard;
    guard.start();
    int status = 0;
    while (!done()) {
        if (::waitpid(pid, &status, WNOHANG) == pid || guard.elapsed() > 600000)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return true;
}

int failed(pid_t pid, const char *what)
{
    end_program(pid);
    std::printf("FAILED: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    corvane_test::prepare_environment();
    QApplication app(argc, argv);
    // The data folder the program keeps runs in, for the Stops beside it.
    QCoreApplication::setApplicationName(QStringLiteral("corvane"));
    corvane_test::enter_temporary_working_folder();
    const QByteArray data_home = qgetenv("XDG_DATA_HOME");
    const int kills = environment_value("CORVANE_STRESS_KILLS", 51);
    const int coups = environment_value("CORVANE_STRESS_COUPS", 10000000);
    std::mt19937 random(quint32(environment_value("CORVANE_STRESS_SEED", 75)));
    const QByteArray program = qEnvironmentVariableIsSet("CORVANE_STRESS_PROGRAM")
                                   ? qgetenv("CORVANE_STRESS_PROGRAM")
                                   : QFile::encodeName(corvane_test::program_path());

    const QByteArray older =
        QByteArray("::  Sonntag,01.M\xc3\xa4rz.2026 10:00:00 - Sonntag,01.M\xc3\xa4rz.2026 11:00:00 Coups : 2\n07 12\n\n")
            .repeated(11000);
    const QList<int> large = numbers_of(coups, random);
    const QList<int> small = numbers_of(3000, random);
    const QByteArray block = block_of(large, 2);
    const QByteArray waiting = block_of(small, 5);
    const QByteArray stopped = block_of(small, 20);
    enum kind { start_alone, stop_behind_another, start_beside_a_stop };
    const char *const kind_names[] = {"a start, the run alone", "a Stop, another run waiting",
                                      "a start beside a Stop"};
    // A folder of its own, with an application data folder of its own (a
    // Stop that waits too long keeps its run there).
    const auto prepare = [&](const QString &name, kind k) {
        const QString folder = QDir::current().absoluteFilePath(name);
        corvane_test::write_file(folder + QStringLiteral("/Stat2026.log"), older);
        corvane_test::write_file(folder + QStringLiteral("/corvane.recovery"),
                                 "@@ Stat2026.log\n" + (k == stop_behind_another ? waiting : block));
        corvane_test::write_file(folder + QStringLiteral("/corvane.ini"),
                                 "[option]\ns_scr_res_factor=0\ns_auto_update_check=false\n");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
        return folder;
    };
    // The process whose append is killed.
    const auto begin = [&](const QString &folder, kind k) {
        return k == stop_behind_another ? stop(folder, large, 2) : start_program(program, folder);
    };
    const auto holds_each_once = [&](const QByteArray &year, kind k) {
        if (k == start_alone)
            return year == older + block;
        if (k == stop_behind_another)
            return year == older + waiting + block;
        return year == older + block + stopped;
    };
    const auto recovery_left = [](const QString &folder) {
        return QFile::exists(folder + QStringLiteral("/corvane.recovery"))
               || QFile::exists(folder + QStringLiteral("/data/corvane/corvane.recovery"));
    };

    // What is appended when nothing is killed.
    for (const kind k : {start_alone, stop_behind_another, start_beside_a_stop}) {
        const QString whole = prepare(QStringLiteral("not-killed-%1").arg(int(k)), k);
        const pid_t first = begin(whole, k);
        if (k == start_beside_a_stop) {
            const QString year_file = whole + QStringLiteral("/Stat2026.log");
            if (!wait_for(first, [&] { return size_of(year_file) > older.size(); }))
                return failed(first, "the program did not append");
            ::waitpid(stop(whole, small, 20), nullptr, 0);
        }
        if (k == stop_behind_another)
            ::waitpid(first, nullptr, 0);
        else if (!wait_for(first, [&] { return !QFile::exists(whole + QStringLiteral("/corvane.recovery")); }))
            return failed(first, "the program kept the recovery file");
        end_program(first);
        // A Stop that waited too long for the start keeps its run for the next.
        const pid_t next = start_program(program, whole);
        if (!wait_for(next, [&] { return !recovery_left(whole); }))
            return failed(next, "the next start did not append the run");
        end_program(next);
        if (!holds_each_once(corvane_test::read_file(whole + QStringLiteral("/Stat2026.log")), k))
            return failed(first, "the append gave other bytes");
    }
    std::printf("a block of %d coups, %lld bytes, after %lld bytes of older runs\n", coups, qint64(block.size()),
                qint64(older.size()));
    std::fflush(stdout);

    // A kill when the year file has grown by a random part of the block: the
    // system stops the write a little later, and sometimes after its end.
    std::uniform_int_distribution<qint64> part(1, block.size());
    int torn = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const kind k = kind(kill % 3);
        const QString folder = prepare(QStringLiteral("kill-%1").arg(kill), k);
        const QString year_file = folder + QStringLiteral("/Stat2026.log");
        // A Stop appends the waiting run first, with its own.
        const qint64 before = older.size() + (k == stop_behind_another ? waiting.size() : 0);
        const pid_t pid = begin(folder, k);
        const qint64 grown = before + part(random);
        pid_t beside = 0;
        if (k == start_beside_a_stop) {
            int go[2];
            if (::pipe(go) != 0)
                return failed(pid, "no pipe");
            beside = stop(folder, small, 20, go);
            ::close(go[0]);
            const bool began = wait_for(pid, [&] { return size_of(year_file) >= before + (grown - before + 1) / 2; });
            ::close(go[1]);
            if (!began)
                return failed(pid, "the program ended or waited before it appended");
        }
        if (!wait_for(pid, [&] { return size_of(year_file) >= grown; }))
            return failed(pid, "the program ended or waited before it appended");
        end_program(pid);
        const qint64 left = size_of(year_file) - before;
        if (left < block.size())
            ++torn;
        if (beside > 0)
            ::waitpid(beside, nullptr, 0);

        const pid_t next = start_program(program, folder);
        if (!wait_for(next, [&] { return !recovery_left(folder); }))
            return failed(next, "the next start did not append the run");
        end_program(next);
        const bool once = holds_each_once(corvane_test::read_file(year_file), k);
        std::printf("kill %2d, %s: %9lld of %lld bytes on disk; after the next start: %s\n", kill, kind_names[k],
                    left, qint64(block.size()), once ? "the old bytes and each run once" : "OTHER BYTES");
        std::fflush(stdout);
        if (!once)
            return 1;
        QDir(folder).removeRecursively();
    }
    qputenv("XDG_DATA_HOME", data_home);
    std::printf("%d kills, %d of them in the middle of the blocks, %d after all of them were on disk: every year "
                "file held its old bytes and each run once after the next start\n",
                kills, torn, kills - torn);
    return 0;
}
