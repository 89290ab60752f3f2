#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>


#include "common/file_size_limit.h"
#include "common/named_pipe.h"
#include "common/processes_at_once.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "platform/regular_file.h"
#include "platform/text_decoding.h"
#include "platform/year_file_append.h"

namespace {

// The bytes this process has had the system read for it so far; the
// reads of its threads too.
qint64 bytes_read()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

} // namespace

class tst_year_file_append : public QObject
{
    Q_OBJECT

private slots:
    void appended_text_reads_back_whole_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray cp1252("M\xE4rz\n");
        QTest::newRow("new file") << QByteArray() << QStringLiteral("März\n") << QByteArray("M\xC3\xA4rz\n");
        QTest::newRow("utf-8 file") << QByteArray("\xE2\x82\xAC\n") << QStringLiteral("März\n")
                                    << QByteArray("\xE2\x82\xAC\nM\xC3\xA4rz\n");
        QTest::newRow("windows-1252 file keeps its code page") << cp1252 << QStringLiteral("€ März\n")
                                                               << cp1252 + "\x80 M\xE4rz\n";
        // Regression: the new text was appended as UTF-8 and the whole file
        // was then read as Windows-1252, so the new lines came back garbled.
        QTest::newRow("text windows-1252 cannot hold") << cp1252 << QStringLiteral("марта\n")
                                                       << QByteArray("M\xC3\xA4rz\n\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0\n");
        QTest::newRow("windows-1252 bytes that would read as UTF-8") << cp1252 << QStringLiteral("Ã¤\n")
                                                                     << QByteArray("M\xC3\xA4rz\n\xC3\x83\xC2\xA4\n");
        QTest::newRow("file of both code pages") << QByteArray("M\xE4rz\n\xD0\xBC\n") << QStringLiteral("Mai\n")
                                                 << QByteArray("M\xE4rz\n\xD0\xBC\nMai\n");
        // A file's code page is told by its latest line beyond ASCII, which
        // an append finds without reading the whole file.
        QTest::newRow("file of both code pages, the latest UTF-8") << QByteArray("M\xE4rz\n\xD0\xBC\n")
                                                                  << QStringLiteral("März\n")
                                                                  << QByteArray("M\xE4rz\n\xD0\xBC\nM\xC3\xA4rz\n");
        QTest::newRow("file of both code pages, the latest Windows-1252") << QByteArray("\xD0\xBC\nM\xE4rz\r\n")
                                                                         << QStringLiteral("März\n")
                                                                         << QByteArray("\xD0\xBC\nM\xE4rz\r\nM\xE4rz\n");
        // Files of many blocks, read back from their end and made UTF-8 in
        // blocks: lines and characters fall on block borders, and lines are
        // longer than a block.
        QByteArray rows;
        for (int i = 0; i < 6000; ++i)
            rows += "Zeile " + QByteArray::number(i) + (i % 3 ? " 01 02 03\n" : " 01 02 03\r\n");
        const QByteArray long_utf8 = QByteArray("\xC3\xA4").repeated(70000) + '\n';
        const QByteArray long_cp1252 = QByteArray("\xE4 ").repeated(50000) + "\r\n";
        const QString russian = QStringLiteral("марта\n");
        QTest::newRow("utf-8 file, letters far from its end") << "M\xC3\xA4rz\n" + rows << russian
                                                              << "M\xC3\xA4rz\n" + rows + russian.toUtf8();
        const QByteArray cp1252_blocks = "\xEF\xBB\xBF" + rows + long_utf8 + rows + long_cp1252 + rows + "\x80\r";
        QTest::newRow("windows-1252 file of many blocks made utf-8")
            << cp1252_blocks << russian << (text_file::decode(cp1252_blocks) + russian).toUtf8();
        QTest::newRow("windows-1252 file of many blocks kept") << cp1252_blocks << QStringLiteral("März\n")
                                                               << cp1252_blocks + "M\xE4rz\n";
    }

    // The append in place gives the bytes the whole file would: only the
    // text's own line comes first where the last line has no line end.
    void appended_text_reads_back_whole()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = text_file::appended(existing, text);
        QCOMPARE(bytes, expected);
        QCOMPARE(text_file::decode(bytes), text_file::decode(existing) + text);

        const QString path = QStringLiteral("appended.txt");
        if (!existing.isEmpty())
            corvane_test::write_file(path, existing);
        QString error;
        QVERIFY2(text_file::append_lines(path, text, &error), qPrintable(error));
        QCOMPARE(corvane_test::read_file(path), expected);
        QVERIFY(QFile::remove(path));
        // A last line without its line end gets one.
        const QByteArray open = existing.left(existing.size() - 1);
        if (open.isEmpty() || open.endsWith('\n') || open.endsWith('\r'))
            return;
        corvane_test::write_file(path, open);
        QVERIFY(text_file::append_lines(path, text, &error));
        QCOMPARE(corvane_test::read_file(path), text_file::appended(open + '\n', text));
        QVERIFY(QFile::remove(path));
    }

    void append_lines_leaves_the_file_as_it_was_when_a_write_fails_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("text");
        const QByteArray rows = QByteArray("07 12 00 --\n").repeated(20000);
        QTest::newRow("appended in place") << "M\xC3\xA4rz\n" + rows << QStringLiteral("März\n").repeated(10000);
        QTest::newRow("made utf-8 whole") << "M\xE4rz\n" + rows << QStringLiteral("марта\n").repeated(10000);
    }

    // Regression: a year file was read whole to have a run appended, and
    // written whole again; now only the new bytes are written, and a write
    // that fails part-way is cut off again.
    void append_lines_leaves_the_file_as_it_was_when_a_write_fails()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, text);
        const QString path = corvane_test::write_file(QStringLiteral("appended.txt"), existing);
        QString error;
        text_file::refusal why = text_file::refusal::none;
        {
            corvane_test::file_size_limit limit(existing.size() + text.size() / 2);
            QVERIFY(limit.active());
            QVERIFY(!text_file::append_lines(path, text, &error, &why));
        }
        QCOMPARE(error, QStringLiteral("Meldung des Systems: ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(why, text_file::refusal::cannot_open);
        QCOMPARE(corvane_test::read_file(path), existing);
        QCOMPARE(QDir().entryList({QStringLiteral("appended.txt*")}, QDir::Files | QDir::Hidden),
                 QStringList{"appended.txt"});

        QVERIFY(text_file::append_lines(path, text, &error));
        QCOMPARE(corvane_test::read_file(path), text_file::appended(existing, text));
        QVERIFY(QFile::remove(path));
    }

    void resumed_appends_leave_each_text_once_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QStringList>("resumed");   // texts whose appends may have been begun
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        const QString b = QStringLiteral("::  Montag,02.März.2026 10:00:00 - Montag,02.März.2026 11:00:00 Coups : 32\n"
                                         "05 17  0 -- 00 36 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 "
                                         "21 22 23 24\n25 26\n\n");
        const QString c = QStringLiteral("::  Montag,02.März.2026 12:00:00 - Montag,02.März.2026 13:00:00 Coups : 2\n"
                                         "07 08\n\n");
        const QString x = QStringLiteral("::  Montag,02.März.2026 14:00:00 - Montag,02.März.2026 15:00:00 Coups : 1\n"
                                         "09\n\n");
        const QByteArray old("::  Sonntag,01.M\xc3\xa4rz.2026 10:00:00 - Sonntag,01.M\xc3\xa4rz.2026 11:00:00 Coups : 1\n"
                             "07\n\n");
        const QByteArray b8 = b.toUtf8();
        const QByteArray c8 = c.toUtf8();
        const int header = b8.indexOf('\n') + 1;
        QTest::newRow("cut after its header") << old + b8.left(header) << QStringList{b} << QString() << old + b8;
        QTest::newRow("cut mid-row") << old + b8.left(header + 40) << QStringList{b} << QString() << old + b8;
        QTest::newRow("one byte short") << old + b8.left(b8.size() - 1) << QStringList{b} << QString() << old + b8;
        QTest::newRow("whole") << old + b8 << QStringList{b} << QString() << old + b8;
        QTest::newRow("nothing written") << old << QStringList{b} << QString() << old + b8;
        QTest::newRow("new file") << QByteArray() << QStringList{b} << QString() << b8;
        // An open last line is no beginning of a block, whatever it ends with.
        QTest::newRow("open last line ending in ::") << old + "07 12::" << QStringList{b} << QString()
                                                      << old + "07 12::\n" + b8;
        QTest::newRow("open last line ending in ::  Mon") << old + "07 12::  Mon" << QStringList{b} << QString()
                                                           << old + "07 12::  Mon\n" + b8;
        QTest::newRow("the later of two cut") << old + b8 + c8.left(10) << QStringList{b, c} << QString()
                                              << old + b8 + c8;
        QTest::newRow("the earlier of two cut") << old + b8.left(header + 3) << QStringList{b, c} << QString()
                                                << old + b8 + c8;
        QTest::newRow("two whole, in the other order") << old + c8 + b8 << QStringList{b, c} << QString()
                                                       << old + c8 + b8;
        QTest::newRow("one whole further back") << old + b8 + old << QStringList{b} << QString()
                                                << old + b8 + old + b8;
        QTest::newRow("a new text behind a cut one") << old + b8.left(header + 40) << QStringList{b} << x
                                                     << old + b8 + x.toUtf8();
        const QByteArray cp1252_old("::  Sonntag,01.M\xe4rz.2026 10:00:00 - Sonntag,01.M\xe4rz.2026 11:00:00 Coups : 1\n"
                                    "07\n\n");
        const QByteArray b1252 = text_file::appended(cp1252_old, b).mid(cp1252_old.size());
        QTest::newRow("windows-1252, cut mid-row") << cp1252_old + b1252.left(header + 40) << QStringList{b} << QString()
                                                   << cp1252_old + b1252;
        QTest::newRow("windows-1252, whole") << cp1252_old + b1252 << QStringList{b} << QString() << cp1252_old + b1252;
    }

    // Appends that a process began and did not end (it was killed) are
    // completed: a beginning of a waiting text is cut off, one there whole
    // stays, and the file then holds each once. Regression: a second waiting
    // text was appended behind the cut-off beginning of another, so that
    // beginning was counted twice.
    void resumed_appends_leave_each_text_once()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QStringList, resumed);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        const QString path = QStringLiteral("appended.txt");
        if (!existing.isEmpty())
            corvane_test::write_file(path, existing);
        QString error;
        QVERIFY2(text_file::append_lines(path, text, &error, nullptr, resumed), qPrintable(error));
        QCOMPARE(corvane_test::read_file(path), expected);
        // Done once, done for good.
        QVERIFY(text_file::append_lines(path, QString(), &error, nullptr,
                                        text.isEmpty() ? resumed : resumed + QStringList{text}));
        QCOMPARE(corvane_test::read_file(path), expected);
        QVERIFY(QFile::remove(path));
    }

    void append_lines_writes_to_regular_files_only_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
        QTest::newRow("link to a named pipe") << QStringLiteral("link");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    // A pipe in a year file's place must neither stop the window nor take the run.
    void append_lines_writes_to_regular_files_only()
    {
        QFETCH(QString, path);
        corvane_test::named_pipe pipe(QStringLiteral("pipe"));
        QVERIFY(pipe.created());
        QVERIFY(QFile::link(QStringLiteral("pipe"), QStringLiteral("link")));
        QVERIFY(QDir().mkdir(QStringLiteral("folder")));
        QString error;
        text_file::refusal why = text_file::refusal::none;
        QVERIFY(!text_file::append_lines(path, QStringLiteral("März\n"), &error, &why));
        QCOMPARE(error, QStringLiteral("Keine gewöhnliche Datei"));
        QCOMPARE(why, text_file::refusal::not_regular);
        QVERIFY(!pipe.released());
        QVERIFY(QFileInfo(QStringLiteral("folder")).isDir());
        QVERIFY(QFile::remove(QStringLiteral("link")));
        QVERIFY(QDir().rmdir(QStringLiteral("folder")));
    }

    void appends_of_two_processes_at_once_stay_whole_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString rows = QStringLiteral("07 12 00 -- 36  0 15 22 04 19\n");
        QTest::newRow("900 KB and 300 KB") << QByteArray("M\xC3\xA4rz\n") << "März\n" + rows.repeated(30000)
                                            << "Juni\n" + rows.repeated(10000);
        // The one that cannot append in Windows-1252 puts a UTF-8 copy in
        // the file's place, which the other must append to.
        QTest::newRow("one makes the file UTF-8") << QByteArray("M\xE4rz\n") << "марта\n" + rows.repeated(10000)
                                                  << "Juni\n" + rows.repeated(30000);
    }

    // Regression: two processes appending to one file at once each wrote at
    // the end it had found, so one block overwrote the other, or the file
    // held one block followed by the end of the other.
    void appends_of_two_processes_at_once_stay_whole()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString path = QStringLiteral("appended.txt");
        for (int round = 0; round < 5; ++round) {
            corvane_test::write_file(path, existing);
            QVERIFY(corvane_test::at_once(2, [&](int i) { return text_file::append_lines(path, i == 0 ? first : second); }));
            const QString text = text_file::decode(corvane_test::read_file(path));
            const QString old_text = text_file::decode(existing);
            QVERIFY2(text == old_text + first + second || text == old_text + second + first,
                     qPrintable(QStringLiteral("round %1: %2 characters").arg(round).arg(text.size())));
        }
        QVERIFY(QFile::remove(path));
    }

    void append_looks_back_for_the_code_page_only_so_far_data()
    {
        QTest::addColumn<QByteArray>("latest");   // the file's latest line beyond ASCII
        QTest::addColumn<qint64>("stretch");      // bytes of ASCII after it
        QTest::addColumn<QByteArray>("appended"); // what "März" is appended as
        const qint64 look_back = text_file::code_page_look_back;
        QTest::newRow("windows-1252 within the look-back") << QByteArray("M\xE4rz\n") << look_back - 1000
                                                           << QByteArray("M\xE4rz\n");
        QTest::newRow("windows-1252 beyond the look-back") << QByteArray("M\xE4rz\n") << look_back + 1000
                                                           << QByteArray("M\xC3\xA4rz\n");
        QTest::newRow("3 GiB of ASCII") << QByteArray() << 3LL * 1024 * 1024 * 1024 << QByteArray("M\xC3\xA4rz\n");
    }

    // Regression: the first append that needed a letter beyond ASCII read the
    // whole stretch of ASCII before it back in the window's thread: 16.8 s
    // for a year file of 3 GiB. A Windows-1252 line further back than the
    // look-back no longer decides the code page; the file still reads back
    // whole, line by line.
    void append_looks_back_for_the_code_page_only_so_far()
    {
        QFETCH(QByteArray, latest);
        QFETCH(qint64, stretch);
        QFETCH(QByteArray, appended);
        const QString path = QStringLiteral("appended.txt");
        const QByteArray row("07 12 00 -- 36  0 15 22 04 19\n");
        if (stretch < 64 * 1024 * 1024) {
            corvane_test::write_file(path, latest + row.repeated(int(stretch / row.size()) + 1).right(int(stretch)));
        } else if (!corvane_test::sparse_file(path, stretch - 1)) {
            QSKIP("the file system cannot hold a sparse file of this size");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append) && file.write("\n") == 1);
        }
        const qint64 size = QFileInfo(path).size();
        QCOMPARE(size, latest.size() + stretch);
        const qint64 read_before = bytes_read();
        QString error;
        QVERIFY2(text_file::append_lines(path, QStringLiteral("März\n"), &error), qPrintable(error));
        const qint64 read = bytes_read() - read_before;
        QVERIFY2(read < 2 * text_file::code_page_look_back, qPrintable(QString::number(read)));
        QCOMPARE(QFileInfo(path).size(), size + appended.size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(size));
        QCOMPARE(file.readAll(), appended);
        QVERIFY(QFile::remove(path));
    }
};

CORVANE_TEST_MAIN(tst_year_file_append)
#include "tst_year_file_append.moc"
