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

#include "common/test_main.h"

// Not part of the suite (a run takes half an hour and more): kills the
// program at random moments while a start appends a large recovered run to
// its year file (when the file has grown by a random part of the block),
// starts it again, and checks that the year file then holds its old bytes
// and the run once. Each kill has a folder of its own, in a
// temporary folder. Run it from a test build:
//     build/test/bin/stress_append_kills
// with, in the environment, CORVANE_STRESS_KILLS (default 50),
// CORVANE_STRESS_COUPS (the run's coups, default 10,000,000),
// CORVANE_STRESS_SEED (default 75) and CORVANE_STRESS_PROGRAM (default the
// corvane of the test build). It prints a line a kill and a summary, and
// exits non-zero at the first year file that is not as it should be.
namespace {

int setting(const char *name, int fallback)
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

// A block as the program writes it, for a run of `coups` numbers in March
// (so that the block holds a letter beyond ASCII).
QByteArray year_block(int coups, std::mt19937 &random)
{
    std::uniform_int_distribution<int> number(0, 36);
    QByteArray block = "::  Montag,02.M\xc3\xa4rz.2026 10:00:00 - Dienstag,03.M\xc3\xa4rz.2026 18:00:00 Coups : "
                       + QByteArray::number(coups) + '\n';
    block.reserve(block.size() + coups * 3 + 2);
    for (int i = 0; i < coups; ++i) {
        const int n = number(random);
        if (i % 30 != 0)
            block += ' ';
        block += n == 0 ? QByteArray(" 0") : QByteArray::number(n).rightJustified(2, '0');
        if (i % 30 == 29 || i == coups - 1)
            block += '\n';
    }
    return block + '\n';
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

int main()
{
    corvane_test::enter_temporary_working_folder();
    const int kills = setting("CORVANE_STRESS_KILLS", 50);
    const int coups = setting("CORVANE_STRESS_COUPS", 10000000);
    std::mt19937 random(quint32(setting("CORVANE_STRESS_SEED", 75)));
    const QByteArray program = qEnvironmentVariableIsSet("CORVANE_STRESS_PROGRAM")
                                   ? qgetenv("CORVANE_STRESS_PROGRAM")
                                   : QFile::encodeName(corvane_test::program_path());

    const QByteArray older =
        QByteArray("::  Sonntag,01.M\xc3\xa4rz.2026 10:00:00 - Sonntag,01.M\xc3\xa4rz.2026 11:00:00 Coups : 2\n07 12\n\n")
            .repeated(11000);
    const QByteArray block = year_block(coups, random);
    const QByteArray expected = older + block;
    const auto prepare = [&](const QString &name) {
        const QString folder = QDir::current().absoluteFilePath(name);
        corvane_test::write_file(folder + QStringLiteral("/Stat2026.log"), older);
        corvane_test::write_file(folder + QStringLiteral("/corvane.recovery"), "@@ Stat2026.log\n" + block);
        corvane_test::write_file(folder + QStringLiteral("/corvane.ini"),
                                 "[option]\ns_scr_res_factor=0\ns_auto_update_check=false\n");
        return folder;
    };

    // One start that is not killed appends exactly the block.
    const QString whole = prepare(QStringLiteral("not-killed"));
    const pid_t first = start_program(program, whole);
    if (!wait_for(first, [&] { return !QFile::exists(whole + QStringLiteral("/corvane.recovery")); }))
        return failed(first, "the program kept the recovery file");
    end_program(first);
    if (corvane_test::read_file(whole + QStringLiteral("/Stat2026.log")) != expected)
        return failed(first, "the append gave other bytes");
    std::printf("a block of %d coups, %lld bytes, after %lld bytes of older runs\n", coups, qint64(block.size()),
                qint64(older.size()));
    std::fflush(stdout);

    // A kill when the year file has grown by a random part of the block: the
    // system stops the write a little later, and sometimes after its end.
    std::uniform_int_distribution<qint64> part(1, block.size());
    int torn = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const QString folder = prepare(QStringLiteral("kill-%1").arg(kill));
        const QString year_file = folder + QStringLiteral("/Stat2026.log");
        const pid_t pid = start_program(program, folder);
        const qint64 grown = older.size() + part(random);
        if (!wait_for(pid, [&] { return size_of(year_file) >= grown; }))
            return failed(pid, "the program ended or waited before it appended");
        end_program(pid);
        const qint64 left = size_of(year_file) - older.size();
        if (left < block.size())
            ++torn;

        const pid_t next = start_program(program, folder);
        if (!wait_for(next, [&] { return !QFile::exists(folder + QStringLiteral("/corvane.recovery")); }))
            return failed(next, "the next start did not append the run");
        end_program(next);
        const bool once = corvane_test::read_file(year_file) == expected;
        std::printf("kill %2d: %9lld of %lld bytes of the block on disk; after the next start: %s\n", kill, left,
                    qint64(block.size()), once ? "the old bytes and the run once" : "OTHER BYTES");
        std::fflush(stdout);
        if (!once)
            return 1;
        QDir(folder).removeRecursively();
    }
    std::printf("%d kills, %d of them in the middle of the block, %d after all of it was on disk: every year file "
                "held its old bytes and the run once after the next start\n",
                kills, torn, kills - torn);
    return 0;
}
