/*
 * Tests what the main window keeps and reports when files fail at its start or its end. Each case
 * builds a window in a scope, so its constructor reads and its destructor writes. Failures are
 * forced by putting a directory where a file should be. scripted_dialogs gathers the message boxes
 * so the cases can count and read them.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/setting.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "mainwindow/mainwindow.h"
#include "platform/clock.h"

// What the main window keeps when the program starts and ends on a machine
// that does not play along.
class tst_mainwindow_start_and_end : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts with no settings, year, log or recovery file left behind. Only files
        // go, so every case removes the directories it makes.
        for (const QString &name : QDir().entryList(QDir::Files))
            QFile::remove(name);
    }

    void cleanupTestCase()
    {
        // A null date-time keeps the 2023 time fixed in a case from reaching later test cases.
        corvane_clock::set_fixed(QDateTime());
    }

    // The run of the last game reaches its year file at the next start when
    // it could not be written at the end.
    void last_run_is_appended_at_the_next_start()
    {
        scripted_dialogs dialogs;
        // A directory named like the year file makes the append at the window's end fail, so the
        // run has to be kept elsewhere.
        QVERIFY(QDir().mkdir(QStringLiteral("Stat2023.log")));
        QList<int> run;
        {
            MainWindow window;
            corvane_clock::set_fixed(QDateTime(QDate(2023, 6, 1), QTime(12, 0)));
            for (int i = 0; i < 50; ++i) {
                // i % 37 keeps every number in 0..36, and the 50 coups wrap back to 0 at i = 37.
                run.append(i % 37);
                history()->add_coup(i % 37);
            }
        }
        const QString recovery = QDir::current().absoluteFilePath(QStringLiteral("corvane.recovery"));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).text.contains(recovery));
        // The directory goes so that the next start can write the year file.
        QVERIFY(QDir().rmdir(QStringLiteral("Stat2023.log")));
        {
            MainWindow window;
            QVERIFY(!QFile::exists(recovery));
            QList<int> replayed;
            // Reading from 1 January 2023 must give back the 50 numbers in their order.
            Singleton<numberStorage>::instance()->read_load_files({QStringLiteral("Stat2023.log")}, replayed,
                                                                   numberStorage::READ_HISTORY, QDate(2023, 1, 1));
            QCOMPARE(replayed, run);
        }
        QCOMPARE(dialogs.messages.size(), 1);
    }

    void unreadable_settings_file_is_kept_and_reported_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("random bytes") << "settings/random_bytes.ini";
        QTest::newRow("utf-16") << "settings/utf16.ini";
    }

    // Regression: such a file was replaced by the defaults without a word.
    void unreadable_settings_file_is_kept_and_reported()
    {
        QFETCH(QString, fixture);
        QVERIFY(QFile::copy(corvane_test::fixture(fixture), QStringLiteral("corvane.ini")));
        scripted_dialogs dialogs;
        {
            MainWindow window;
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("corvane.ini.damaged")));
        // The damaged file is kept byte for byte.
        QCOMPARE(corvane_test::read_file(QStringLiteral("corvane.ini.damaged")), corvane_test::read_file(corvane_test::fixture(fixture)));
    }

    void failed_save_at_the_end_is_reported()
    {
        scripted_dialogs dialogs;
        {
            MainWindow window;
            QVERIFY(QFile::remove(QStringLiteral("corvane.ini")));
            // The save at the destructor meets a directory and fails.
            QVERIFY(QDir().mkdir(QStringLiteral("corvane.ini")));
        }
        QVERIFY(QDir().rmdir(QStringLiteral("corvane.ini")));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("konnten nicht in \"./corvane.ini\"")));
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_start_and_end)
#include "tst_mainwindow_start_and_end.moc"
