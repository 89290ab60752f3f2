/*
 * Tests which year log files determine_history_files_and_date picks from the working directory,
 * and from which date on. Each case is driven by a mode, a year index, a day count, a fixed date
 * or a single file, and a fixed clock. initTestCase builds one folder with three exact year files
 * and many names that only resemble them, and a second folder with none. Each row switches into
 * its folder, because files are listed with a "./" prefix, and switches back before comparing.
 */
#include <QDir>
#include <QFile>

#include "common/test_main.h"
#include "coups/determine_history_files_and_date.h"
#include "platform/clock.h"

namespace {

void touch(const QString &name)
{
    QFile file(name);
    // Setup cannot go on without its files, so a failed write ends the test run.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a test file");
}

// Sentinel start date: a row expecting it shows that determine_files left the date alone.
const QDate unchanged(1999, 9, 9);

} // namespace

class tst_determine_history_files : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Year files and names that only look like them.
        QVERIFY(QDir().mkdir(QStringLiteral("years")));
        QVERIFY(QDir().mkdir(QStringLiteral("none")));
        // Only Stat2021, Stat2022 and Stat2023 are exact year files. The lowercase, suffixed,
        // spaced, five-digit, three-digit and doubled-prefix names must all be ignored.
        for (const char *name : {"Stat2021.log", "Stat2022.log", "Stat2023.log", "stat2024.log", "Stat2023_alt.log",
                                 "Stat2023.old.log", "Stat2023.log.bak", "Stat2023 - Kopie.log", "Stat 2020.log",
                                 "Stat20201.log", "Stat202.log", "StatStat2020.log"})
            touch(QStringLiteral("years/") + QLatin1String(name));
        // A folder carrying a year-file name must be ignored too.
        QVERIFY(QDir().mkdir(QStringLiteral("years/Stat2019.log")));
        // The "none" folder holds only a lookalike, so it has no year files.
        touch(QStringLiteral("none/Stat2023_alt.log"));
    }

    void cleanupTestCase()
    {
        // The rows fix the clock one after another; a null QDateTime is handed over once they are
        // all done.
        corvane_clock::set_fixed(QDateTime());
    }

    void chooses_files_and_start_date_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("year_index");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("fix_date");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QDate>("date");

        const QDate march15(2023, 3, 15);
        const QStringList all{"./Stat2021.log", "./Stat2022.log", "./Stat2023.log"};
        const QStringList last_two{"./Stat2022.log", "./Stat2023.log"};
        const QStringList newest{"./Stat2023.log"};
        const QStringList none;
        const QString years = QStringLiteral("years");

        // Mode 0 takes the newest year_index + 1 years, listed oldest first, and starts on 1
        // January of the oldest of them.
        QTest::newRow("year index 1") << years << march15 << 0 << 1 << 0 << QDate() << "" << last_two
                                      << QDate(2022, 1, 1);
        QTest::newRow("year index 0 is the newest year only") << years << march15 << 0 << 0 << 0 << QDate() << ""
                                                              << newest << QDate(2023, 1, 1);
        QTest::newRow("year index 2 is every year") << years << march15 << 0 << 2 << 0 << QDate() << "" << all
                                                    << QDate(2021, 1, 1);
        // Index 3 is past the three years, so there are no files and the start date is untouched.
        // A negative index also yields no files but still sets 1 January of the newest year.
        QTest::newRow("year index beyond the list") << years << march15 << 0 << 3 << 0 << QDate() << "" << none
                                                    << unchanged;
        QTest::newRow("negative year index") << years << march15 << 0 << -1 << 0 << QDate() << "" << none
                                             << QDate(2023, 1, 1);
        // Mode 1 starts yesterday. On 1 January that day falls in the previous year, so that
        // year's file is included.
        QTest::newRow("last day") << years << march15 << 1 << 0 << 0 << QDate() << "" << newest << QDate(2023, 3, 14);
        QTest::newRow("last day on 1 January") << years << QDate(2023, 1, 1) << 1 << 0 << 0 << QDate() << ""
                                               << last_two << QDate(2022, 12, 31);
        // 100 days before 15 March 2023 is 5 December 2022 (14 days back to 1 March, 28 to 1
        // February, 31 to 1 January, then 27 more), so the 2022 file is needed too.
        QTest::newRow("last 100 days") << years << march15 << 2 << 0 << 100 << QDate() << "" << last_two
                                       << QDate(2022, 12, 5);
        QTest::newRow("last 0 days starts today") << years << march15 << 2 << 0 << 0 << QDate() << "" << newest
                                                  << march15;
        // Mode 3 starts at the fixed date itself and lists each year file from that date's year
        // on.
        QTest::newRow("fixed date before every file") << years << march15 << 3 << 0 << 0 << QDate(2019, 6, 1) << ""
                                                      << all << QDate(2019, 6, 1);
        QTest::newRow("fixed date after every file") << years << march15 << 3 << 0 << 0 << QDate(2024, 2, 1) << ""
                                                     << none << QDate(2024, 2, 1);
        // Mode 4 ignores the index, days and date. It lists only the given file and starts at 1
        // January 1970.
        QTest::newRow("one load file") << years << march15 << 4 << 2 << 5 << QDate(2019, 6, 1) << "sysin/a.inp"
                                       << QStringList{"sysin/a.inp"} << QDate(1970, 1, 1);
        // An unknown mode still empties the list but leaves the date unchanged.
        QTest::newRow("unknown mode") << years << march15 << 5 << 0 << 0 << QDate() << "a.inp" << none << unchanged;
        QTest::newRow("no year files, year mode") << "none" << march15 << 0 << 0 << 0 << QDate() << "" << none
                                                  << unchanged;
        // Without year files, the last-days mode still sets its start, 10 days back.
        QTest::newRow("no year files, last days") << "none" << march15 << 2 << 0 << 10 << QDate() << "" << none
                                                  << QDate(2023, 3, 5);
    }

    void chooses_files_and_start_date()
    {
        QFETCH(QString, folder);
        QFETCH(QDate, today);
        QFETCH(int, mode);
        QFETCH(int, year_index);
        QFETCH(int, days);
        QFETCH(QDate, fix_date);
        QFETCH(QString, file);
        QFETCH(QStringList, files);
        QFETCH(QDate, date);

        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        corvane_clock::set_fixed(QDateTime(today, QTime(23, 59, 59)));
        determine_history_files_and_date selection;
        // Pre-filled, so every row shows that the list is replaced rather than appended to.
        QStringList chosen{"left over"};
        QDate start = unchanged;
        selection.determine_files(mode, year_index, days, fix_date, file, chosen, start);
        // Restored before the comparisons, which return early on failure and would otherwise leave
        // later rows in the wrong folder.
        QVERIFY(QDir::setCurrent(home));
        QCOMPARE(chosen, files);
        QCOMPARE(start, date);
    }

    // Regression: copies such as "Stat2023_alt.log" were listed as years too,
    // so a year could be replayed twice.
    void lists_only_exact_year_files()
    {
        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral("years")));
        // year_list reads the working directory and gives the newest year first.
        const QList<int> years = determine_history_files_and_date::year_list();
        QVERIFY(QDir::setCurrent(home));
        QCOMPARE(years, (QList<int>{2023, 2022, 2021}));
    }
};

CORVANE_TEST_MAIN(tst_determine_history_files)
#include "tst_determine_history_files.moc"
