#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_main.h"

// Not part of the suite (a run takes many minutes): kills the program at
// random moments while a start appends a large recovered run to its year
// file, starts it again, and checks that the year file then holds its old
// bytes and the run once. Each kill has a folder of its own. Run it from a
// test build:
//     build/test/bin/stress_append_kills
// with, in the environment, CORVANE_STRESS_KILLS (default 50),
// CORVANE_STRESS_COUPS (the run's coups, default 10,000,000),
// CORVANE_STRESS_SEED (default 75) and CORVANE_STRESS_PROGRAM (default the
// corvane of the test build). It prints a line a kill and a summary.
namespace {

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

qint64 size_of(const QByteArray &path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 ? qint64(status.st_size) : -1;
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

pid_t start_program(const QByteArray &program, const QByteArray &folder)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.constData()) == 0)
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

// Waits until `done` holds or the program ends by itself (false); at most ten
// minutes, a guard against a program that waits for an answer.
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

} // namespace

class stress_append_kills : public QObject
{
    Q_OBJECT

private slots:
    void kills_during_an_append_leave_the_run_once()
    {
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
        const QByteArray recovered = "@@ Stat2026.log\n" + block;
        const QByteArray expected = older + block;
        const QByteArray settings("[option]\ns_scr_res_factor=0\ns_auto_update_check=false\n");

        struct folder
        {
            QByteArray path;
            QByteArray year_file;
            QByteArray recovery;
        };
        const auto prepare = [&](const QString &name) {
            const QString path = QDir::current().absoluteFilePath(name);
            corvane_test::write_file(path + QStringLiteral("/Stat2026.log"), older);
            corvane_test::write_file(path + QStringLiteral("/corvane.recovery"), recovered);
            corvane_test::write_file(path + QStringLiteral("/corvane.ini"), settings);
            return folder{QFile::encodeName(path), QFile::encodeName(path + QStringLiteral("/Stat2026.log")),
                          QFile::encodeName(path + QStringLiteral("/corvane.recovery"))};
        };

        // How long the write of the block takes, from the first byte on disk
        // to the last: the kills fall into a little more than that.
        const folder calibration = prepare(QStringLiteral("calibration"));
        const pid_t first = start_program(program, calibration.path);
        QVERIFY(wait_for(first, [&] { return size_of(calibration.year_file) > older.size(); }));
        QElapsedTimer writing;
        writing.start();
        QVERIFY(wait_for(first, [&] { return size_of(calibration.year_file) == expected.size(); }));
        const qint64 write_us = qMax<qint64>(writing.nsecsElapsed() / 1000, 1000);
        QVERIFY(wait_for(first, [&] { return !QFile::exists(QFile::decodeName(calibration.recovery)); }));
        end_program(first);
        QCOMPARE(corvane_test::read_file(QFile::decodeName(calibration.year_file)), expected);
        qInfo("block of %d coups: %lld bytes, written in about %lld ms", coups, qint64(block.size()), write_us / 1000);

        std::uniform_int_distribution<qint64> moment(0, write_us * 3 / 2);
        int torn = 0;
        int whole = 0;
        for (int kill = 1; kill <= kills; ++kill) {
            const folder place = prepare(QStringLiteral("kill-%1").arg(kill));
            const pid_t pid = start_program(program, place.path);
            QVERIFY2(wait_for(pid, [&] { return size_of(place.year_file) > older.size(); }),
                     "the program ended or waited before it appended");
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            end_program(pid);
            const qint64 left = size_of(place.year_file) - older.size();
            if (left < block.size())
                ++torn;
            else
                ++whole;

            const pid_t next = start_program(program, place.path);
            QVERIFY2(wait_for(next, [&] { return !QFile::exists(QFile::decodeName(place.recovery)); }),
                     "the next start did not append the run");
            end_program(next);
            const bool once = corvane_test::read_file(QFile::decodeName(place.year_file)) == expected;
            qInfo("kill %2d: %lld of %lld bytes of the block written; after the next start: %s", kill, left,
                  qint64(block.size()), once ? "the old bytes and the run once" : "WRONG");
            QVERIFY(once);
            QVERIFY(QDir(QFile::decodeName(place.path)).removeRecursively());
        }
        qInfo("%d kills: %d in the middle of the block, %d after all of it was written; every year file holds "
              "its old bytes and the run once after the next start",
              kills, torn, whole);
    }
};

CORVANE_TEST_MAIN(stress_append_kills)
#include "stress_append_kills.moc"
