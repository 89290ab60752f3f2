#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "common/file_size_limit.h"
#include "common/named_pipe.h"
#include "common/test_main.h"
#include "platform/text_file.h"

class tst_text_file : public QObject
{
    Q_OBJECT

private slots:
    void line_reader_matches_whole_file_reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("crlf without last line end") << QByteArray("ab\r\ncd") << QStringList{"ab", "cd"};
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\na\r\n\r\rb") << QStringList{"", "a", "", "", "b"};
        QTest::newRow("lf cr is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich\r\n\xE2\x82\xAC")
                                        << QStringList{QStringLiteral("Zürich"), QStringLiteral("€")};
        QTest::newRow("windows-1252") << QByteArray("Z\xFCrich\r\n\x80 M\xE4rz")
                                      << QStringList{QStringLiteral("Zürich"), QStringLiteral("€ März")};
        // A file that is not UTF-8 throughout is read line by line: an older
        // file in Windows-1252 that got UTF-8 lines appended reads whole.
        QTest::newRow("lines of both code pages")
            << QByteArray("\xE2\x82\xAC ok\nZ\xFCrich\n\x80\r\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0\r\n\xE4")
            << QStringList{QStringLiteral("€ ok"), QStringLiteral("Zürich"), QStringLiteral("€"),
                           QStringLiteral("марта"), QStringLiteral("ä")};
        QTest::newRow("utf-8 cut short at the end") << QByteArray("a\n\xC3")
                                                    << QStringList{"a", QStringLiteral("Ã")};
    }

    void line_reader_matches_whole_file_reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(text_file::split_lines(text_file::decode(bytes)), lines);

        QFile file(QStringLiteral("lines.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Small blocks cut CR LF pairs and multi-byte characters apart.
        for (int block : {1, 2, 3, 5, 1 << 16}) {
            text_file::line_reader reader(QStringLiteral("lines.txt"), block);
            QVERIFY(reader.open());
            QStringList read;
            QStringView line;
            while (reader.next(&line))
                read.append(line.toString());
            QCOMPARE(read, lines);
        }
    }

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
    }

    void appended_text_reads_back_whole()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = text_file::appended(existing, text);
        QCOMPARE(bytes, expected);
        QCOMPARE(text_file::decode(bytes), text_file::decode(existing) + text);
    }

    // Regression: a file saved on a full disk was committed cut short, its
    // last bytes lost, and the failure reported as success.
    void save_whole_leaves_the_old_file_when_a_write_fails()
    {
        const QString name = QStringLiteral("whole.txt");
        const QByteArray old_bytes(1000, 'a');
        corvane_test::write_file(name, old_bytes);
        QString error;
        {
            corvane_test::file_size_limit limit(1500);
            QVERIFY(limit.active());
            QVERIFY(!text_file::save_whole(name, QByteArray(3000, 'b'), &error));
        }
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(corvane_test::read_file(name), old_bytes);
        QCOMPARE(QDir().entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden), QStringList{name});   // no half file left beside it

        QVERIFY(text_file::save_whole(name, QByteArray(3000, 'b'), &error));
        QCOMPARE(corvane_test::read_file(name), QByteArray(3000, 'b'));
        QVERIFY(QFile::remove(name));
    }

    // A link to a named pipe (or to a device) must not have the pipe replaced by a file.
    void save_whole_replaces_regular_files_only()
    {
        corvane_test::named_pipe pipe(QStringLiteral("pipe"));
        QVERIFY(pipe.created());
        QVERIFY(QFile::link(QStringLiteral("pipe"), QStringLiteral("link")));
        QString error;
        QVERIFY(!text_file::save_whole(QStringLiteral("link"), "x", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo(QStringLiteral("pipe")).isFile());
        QVERIFY(QFile::remove(QStringLiteral("link")));
    }

    void line_reader_reports_a_missing_file()
    {
        text_file::line_reader reader(QStringLiteral("no such file"));
        QString error;
        QVERIFY(!reader.open(&error));
        QVERIFY(!error.isEmpty());
        QStringView line;
        QVERIFY(!reader.next(&line));
    }

    void special_files_are_not_read_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    }

    // Opening a named pipe waited for a writer forever, and a device such as
    // /dev/zero was read without end.
    void special_files_are_not_read()
    {
        QFETCH(QString, path);
        corvane_test::named_pipe pipe(QStringLiteral("pipe"));
        QVERIFY(pipe.created());
        if (!QFile::exists(path))
            QSKIP("no such device here");

        text_file::line_reader reader(path);
        QString error;
        QVERIFY(!reader.open(&error));
        QVERIFY(!error.isEmpty());
        QString text;
        QVERIFY(!text_file::read_all(path, &text));
        QVERIFY(!pipe.released());
    }
};

CORVANE_TEST_MAIN(tst_text_file)
#include "tst_text_file.moc"
