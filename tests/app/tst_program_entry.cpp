#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/file_size_limit.h"
#include "common/test_main.h"

// Runs the real program.
namespace {

// The program's environment with a hook of the build preloaded; under the
// address sanitizer the hook comes before its runtime.
QProcessEnvironment preloading(const QString &library)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CORVANE_BINARY_DIR "/") + library);
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}

} // namespace

class tst_program_entry : public QObject
{
    Q_OBJECT

private slots:
    void any_argument_ends_at_once_with_code_0_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a file name") << QStringList{QStringLiteral("anything.inp")};
        QTest::newRow("an option") << QStringList{QStringLiteral("--help")};
        QTest::newRow("toolkit and own") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                        QStringLiteral("extra")};
    }

    void any_argument_ends_at_once_with_code_0()
    {
        QFETCH(QStringList, arguments);
        QFile::remove(QStringLiteral("corvane.ini"));
        QProcess corvane;
        corvane.start(corvane_test::program_path(), arguments);
        QVERIFY(corvane.waitForFinished(corvane_test::wait_limit_ms));
        QCOMPARE(corvane.exitStatus(), QProcess::NormalExit);
        QCOMPARE(corvane.exitCode(), 0);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.ini")));
    }

    void run_script_passes_its_arguments_on_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("an option") << QStringLiteral("--help");
        QTest::newRow("a file name") << QStringLiteral("anything.inp");
    }

    // Regression: ./run.sh dropped its arguments, so "./run.sh --help"
    // started the window. The script runs from a copy beside stand-ins for
    // the package check and the build, with the real program where the
    // build puts it.
    void run_script_passes_its_arguments_on()
    {
        QFETCH(QString, argument);
        const QString root = QDir::current().absoluteFilePath(QStringLiteral("script"));
        const QByteArray success("#!/bin/sh\nexit 0\n");
        const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner;
        QFile script(QStringLiteral(CORVANE_SOURCE_DIR "/run.sh"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        for (const auto &file : {std::make_pair(QStringLiteral("run.sh"), script.readAll()),
                                 std::make_pair(QStringLiteral("tools/ensure_packages.sh"), success),
                                 std::make_pair(QStringLiteral("stubs/cmake"), success)}) {
            const QString path = corvane_test::write_file(root + QLatin1Char('/') + file.first, file.second);
            QVERIFY(QFile::setPermissions(path, executable));
        }
        QVERIFY(QDir().mkpath(root + QStringLiteral("/build/release/bin")));
        QFile::remove(root + QStringLiteral("/build/release/bin/corvane"));
        QVERIFY(QFile::link(corvane_test::program_path(), root + QStringLiteral("/build/release/bin/corvane")));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), root + QStringLiteral("/stubs:") + environment.value("PATH"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
        environment.insert(QStringLiteral("CORVANE_HOME"), root + QStringLiteral("/home"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral("bash"), {root + QStringLiteral("/run.sh"), argument});
        QVERIFY(run.waitForFinished(corvane_test::wait_limit_ms));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(QDir(root + QStringLiteral("/home/sysin")).exists());
        QVERIFY(!QFile::exists(root + QStringLiteral("/home/corvane.ini")));
    }

    void toolkit_arguments_alone_start_the_program()
    {
        QFile::remove(QStringLiteral("corvane.ini"));
        QProcess corvane;
        corvane.start(corvane_test::program_path(), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(corvane.waitForStarted(corvane_test::wait_limit_ms));
        // The main window loads the settings while it is built; loading
        // writes the chip styles back, so the file shows the start.
        QTRY_VERIFY(QFile::exists(QStringLiteral("corvane.ini")));
        QCOMPARE(corvane.state(), QProcess::Running);
        corvane.kill();
        corvane.waitForFinished();
    }

    // Regression: under a file-size limit (ulimit -f) the system ended the
    // program in the middle of an append (signal SIGXFSZ, exit code 153):
    // the year file ended mid-row and the run was lost. The program ignores
    // that signal, so the write fails with its reason and is cut off again.
    // Here a run recovered at the start meets the limit; the first box the
    // program shows ends it.
    void file_size_limit_fails_a_write_instead_of_ending_the_program()
    {
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("limited"));
        const QByteArray older =
            QByteArray("::  Donnerstag,01.Juni.2023 10:00:00 - Donnerstag,01.Juni.2023 11:00:00 Coups : 1\n07\n\n")
                .repeated(12000);
        const QByteArray row = QByteArray("07 ").repeated(29) + "07\n";
        const QByteArray recovered = "@@ Stat2023.log\n"
                                     "::  Donnerstag,01.Juni.2023 12:00:00 - Donnerstag,01.Juni.2023 13:00:00 Coups : 3000\n"
                                     + row.repeated(100) + '\n';
        corvane_test::write_file(folder + QStringLiteral("/Stat2023.log"), older);
        corvane_test::write_file(folder + QStringLiteral("/corvane.recovery"), recovered);

        const QProcessEnvironment environment = preloading(QStringLiteral("libcorvane_message_box_probe.so"));
        QProcess corvane;
        corvane.setProcessEnvironment(environment);
        corvane.setWorkingDirectory(folder);
        {
            // The program starts with the system's action for the signal:
            // the test's own handler is not passed on.
            corvane_test::file_size_limit limit(older.size() + 4000);
            QVERIFY(limit.active());
            corvane.start(corvane_test::program_path(), QStringList());
            QVERIFY(corvane.waitForStarted(corvane_test::wait_limit_ms));
        }
        QVERIFY(corvane.waitForFinished(corvane_test::wait_limit_ms));
        QCOMPARE(corvane.exitStatus(), QProcess::NormalExit);
        const QString box = QString::fromUtf8(corvane.readAllStandardOutput());
        QVERIFY2(box.startsWith(QStringLiteral("message-box ")) && box.contains(QStringLiteral("Stat2023.log"))
                     && box.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(box));
        QCOMPARE(corvane_test::read_file(folder + QStringLiteral("/Stat2023.log")), older);
        QCOMPARE(corvane_test::read_file(folder + QStringLiteral("/corvane.recovery")), recovered);
    }

    // Pins: the bus connection was started after the program's threads
    // (font reader, picture readers, statistics store), and without a
    // session bus the bus library's fork copied a busy process: 35-60 ms
    // instead of 13 under load. Headless there is no bus, but the question
    // is asked all the same, at the same point of the start.
    void bus_connection_starts_before_the_programs_threads()
    {
        const QProcessEnvironment environment = preloading(QStringLiteral("libcorvane_bus_start_probe.so"));
        QProcess corvane;
        corvane.setProcessEnvironment(environment);
        corvane.start(corvane_test::program_path(), QStringList());
        QVERIFY(corvane.waitForFinished(corvane_test::wait_limit_ms));
        // The headless platform runs no thread of its own: the main thread alone.
        QCOMPARE(corvane.readAllStandardOutput().trimmed(), QByteArray("bus-start-threads 1"));
    }

    void splash_stays_until_the_main_window_is_painted_data()
    {
        QTest::addColumn<bool>("x_display");
        QTest::newRow("headless") << false;
        QTest::newRow("on an X display") << true;
    }
    // Pins: the splash was finished before the main window was shown, so it
    // waited a second for nothing and closed before the window appeared.
    // Pins too: on an X display the main window was made for OpenGL views
    // and its wheel view switched to one after the first paint, which held
    // the event loop for a third of a second under a software renderer.
    void splash_stays_until_the_main_window_is_painted()
    {
        QFETCH(bool, x_display);
        QProcessEnvironment environment = preloading(QStringLiteral("libcorvane_first_paint.so"));
        QRect screen = QGuiApplication::primaryScreen()->geometry();
        QProcess server;
        const auto end_server = qScopeGuard([&server] {
            if (server.state() == QProcess::NotRunning)
                return;
            server.terminate();
            if (!server.waitForFinished(10000))
                server.kill();
        });
        if (x_display) {
            if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
                QSKIP("Xvfb is missing (Debian package xvfb)");
            screen = QRect(0, 0, 1280, 1024);
            // The server names its display on the descriptor given, once it listens.
            server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                  QStringLiteral("-screen"), QStringLiteral("0"),
                                                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                  QStringLiteral("tcp")});
            QVERIFY(server.waitForStarted(corvane_test::wait_limit_ms));
            QVERIFY(server.waitForReadyRead(corvane_test::wait_limit_ms));
            const QByteArray display = server.readLine().trimmed();
            QVERIFY(!display.isEmpty());
            environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            // No session bus: without one the bus library would start a
            // program to find it, a fork that hangs under the sanitizers
            // when another thread holds their allocator's lock.
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        }
        QProcess corvane;
        corvane.setProcessEnvironment(environment);
        corvane.start(corvane_test::program_path(), QStringList());
        QVERIFY(corvane.waitForFinished(corvane_test::wait_limit_ms));
        const QList<QByteArray> report = corvane.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(report.size(), 7);
        QCOMPARE(report.at(0), QByteArray("first-paint"));
        QCOMPARE(report.at(3), QByteArray("1"));   // the splash is still shown
        // Its window was made before it had its picture: it has the picture's
        // size, in the middle of the screen.
        const QSize picture = QImage(QStringLiteral(CORVANE_SOURCE_DIR "/src/resources/grafik/splash/splash_2023.png")).size();
        const QRect place(screen.center() - QRect(QPoint(), picture).center(), picture);
        QCOMPARE(report.at(4), QStringLiteral("%1x%2+%3+%4")
                                   .arg(place.width())
                                   .arg(place.height())
                                   .arg(place.x())
                                   .arg(place.y())
                                   .toLatin1());
        QCOMPARE(report.at(5), QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()).toLatin1());
        QCOMPARE(report.at(6), QByteArray("raster"));
    }
};

CORVANE_TEST_MAIN(tst_program_entry)
#include "tst_program_entry.moc"
