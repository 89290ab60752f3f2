#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include "common/test_main.h"

// Runs the real program.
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
        QVERIFY(corvane.waitForFinished(60000));
        QCOMPARE(corvane.exitStatus(), QProcess::NormalExit);
        QCOMPARE(corvane.exitCode(), 0);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.ini")));
    }

    void toolkit_arguments_alone_start_the_program()
    {
        QFile::remove(QStringLiteral("corvane.ini"));
        QProcess corvane;
        corvane.start(corvane_test::program_path(), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(corvane.waitForStarted());
        // The main window loads the settings while it is built; loading
        // writes the chip styles back, so the file shows the start.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("corvane.ini")), 60000);
        QCOMPARE(corvane.state(), QProcess::Running);
        corvane.kill();
        corvane.waitForFinished();
    }

    // Pins: the splash was finished before the main window was shown, so it
    // waited a second for nothing and closed before the window appeared.
    void splash_stays_until_the_main_window_is_painted()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           QStringLiteral(CORVANE_BINARY_DIR) + QStringLiteral("/libcorvane_first_paint.so"));
        // Under the address sanitizer the hook comes before its runtime.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        QProcess corvane;
        corvane.setProcessEnvironment(environment);
        corvane.start(corvane_test::program_path(), QStringList());
        QVERIFY(corvane.waitForFinished(60000));
        const QList<QByteArray> report = corvane.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(report.size(), 4);
        QCOMPARE(report.at(0), QByteArray("first-paint"));
        QCOMPARE(report.at(3), QByteArray("1"));   // the splash is still shown
    }
};

CORVANE_TEST_MAIN(tst_program_entry)
#include "tst_program_entry.moc"
