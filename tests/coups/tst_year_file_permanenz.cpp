/*
 * Tests the read-only dialog that shows the current year's statistics file with the run in
 * progress appended after it. Each test writes Stat2026.log (or leaves it missing) before it
 * builds the dialog on the shared history, then checks the text of the editor named plainTextEdit
 * and the window title. init turns the year statistic on, fixes the clock inside 2026 and resets
 * the run. cleanup resets the run again, deletes the file and releases the fixed clock, so no test
 * sees another test's file, coups or time.
 */
#include <QFile>
#include <QPlainTextEdit>

#include "app/setting.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/historystorage.h"
#include "coups/year_file_permanenz.h"
#include "platform/clock.h"

namespace {

// Truncate makes each row start from exactly the given bytes. QVERIFY returns from this helper on
// failure, which is why it returns void.
void write_file(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString text_of(const year_file_permanenz &dialog)
{
    return dialog.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"))->toPlainText();
}

} // namespace

class tst_year_file_permanenz : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Singleton<setting>::instance()->set_year_statistic(true);
        // Any fixed time in 2026 makes the current year file Stat2026.log, the only name cleanup
        // deletes.
        corvane_clock::set_fixed(QDateTime(QDate(2026, 3, 14), QTime(15, 0)));
        history()->reset_run();
    }

    void cleanup()
    {
        history()->reset_run();
        QFile::remove(QStringLiteral("Stat2026.log"));
        // A null QDateTime clears the fixed time before init sets it again.
        corvane_clock::set_fixed(QDateTime());
    }

    void form()
    {
        // The file is empty but present, so the title names it with the read-only marker instead
        // of the not-found text.
        write_file(QStringLiteral("Stat2026.log"), "");
        year_file_permanenz dialog(history(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stat2026.log (schreibgeschützt)"));
        QCOMPARE(dialog.size(), QSize(1000, 583));
        QCOMPARE(dialog.minimumSize(), QSize(1000, 0));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        const QFont font = dialog.findChild<QPlainTextEdit *>()->font();
        QCOMPARE(font.family(), QStringLiteral("Courier New"));
        QCOMPARE(font.pointSize(), 9);
    }

    void missing_file_shows_nothing_even_with_a_run()
    {
        // One coup is in the run, yet with no year file nothing at all is shown, not even the run.
        history()->add_coup(17);
        year_file_permanenz dialog(history(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Keine Jahres Permanenz gefunden!"));
        QCOMPARE(text_of(dialog), QString());
    }

    // Pins: dropping the file's last two characters assumed CR LF line ends;
    // in a file with LF line ends it ate the last row's line end as well.
    void closing_empty_line_dropped_whatever_the_line_ends_data()
    {
        // Expected texts traced from the rows: a file ending in two line ends loses one, and the
        // separator written before the run marker restores it. So "01 02\n\n" shows unchanged, and
        // "01\n\n\n" still ends in three breaks. A file with a single closing break gains one, an
        // unterminated one gains a single break, and an empty file shows only the run.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        const QString run = QStringLiteral("*aktueller Lauf\n-");
        QTest::newRow("LF") << QByteArray("::  a\n01 02\n\n") << "::  a\n01 02\n\n" + run;
        QTest::newRow("CR LF") << QByteArray("::  a\r\n01 02\r\n\r\n") << "::  a\n01 02\n\n" + run;
        QTest::newRow("CR") << QByteArray("::  a\r01 02\r\r") << "::  a\n01 02\n\n" + run;
        QTest::newRow("two empty lines, one dropped") << QByteArray("01\n\n\n") << "01\n\n\n" + run;
        QTest::newRow("no closing empty line") << QByteArray("01 02\n") << "01 02\n\n" + run;
        QTest::newRow("no last line end") << QByteArray("01 02") << "01 02\n" + run;
        QTest::newRow("one character") << QByteArray("x") << "x\n" + run;
        QTest::newRow("empty file") << QByteArray() << run;
        // The byte 0xE4 must come out as ä, so the file is read as Windows-1252 and not as UTF-8.
        QTest::newRow("Windows-1252") << QByteArray("::  M\xe4rz\r\n\r\n") << QString::fromUtf8("::  März\n\n") + run;
    }

    void closing_empty_line_dropped_whatever_the_line_ends()
    {
        QFETCH(QByteArray, file);
        write_file(QStringLiteral("Stat2026.log"), file);
        year_file_permanenz dialog(history(), nullptr);
        QTEST(text_of(dialog), "shown");
    }

    // 31 coups: the header, a row of 30 and a row of 1, and the block's closing
    // line breaks, as the year file will receive them. The run began in the
    // previous year; the file of the current year is shown all the same.
    void run_in_progress_follows_the_file()
    {
        write_file(QStringLiteral("Stat2026.log"), "::  old\n01\n\n");
        // The coups are recorded on the last evening of 2025, and the clock moves to 2026 only
        // before the dialog is built.
        corvane_clock::set_fixed(QDateTime(QDate(2025, 12, 31), QTime(23, 50)));
        // i % 37 yields 0 to 30 for the 31 coups, so the last coup, alone on the second row, is
        // 30.
        for (int i = 0; i < 31; ++i)
            history()->add_coup(i % 37);
        corvane_clock::set_fixed(QDateTime(QDate(2026, 1, 1), QTime(0, 10)));
        year_file_permanenz dialog(history(), nullptr);
        const QString block = history()->format_run_block();
        const QStringList block_lines = block.split(QLatin1Char('\n'));
        // Splitting on '\n' gives: header, row of 30, row of 1, the empty line, and the empty
        // piece after the final break.
        QCOMPARE(block_lines.size(), 5);   // header, two rows, the empty line, nothing after the last break
        QVERIFY(block_lines.at(0).startsWith(QStringLiteral("::  Mittwoch,31.Dezember.2025 23:50:00 - ")));
        QCOMPARE(block_lines.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 30);
        QCOMPARE(block_lines.at(2), QStringLiteral("30"));
        // The file's text "::  old\n01\n\n" already ends in an empty line and is shown as written,
        // followed by the marker line and the exact block format_run_block produces.
        QCOMPARE(text_of(dialog), QStringLiteral("::  old\n01\n\n*aktueller Lauf\n") + block);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stat2026.log (schreibgeschützt)"));
    }
};

CORVANE_TEST_MAIN(tst_year_file_permanenz)
#include "tst_year_file_permanenz.moc"
