#include <QFile>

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
        // An invalid byte anywhere, even after many valid blocks, makes the whole file Windows-1252.
        QTest::newRow("windows-1252") << QByteArray("\xE2\x82\xAC ok\nZ\xFCrich\n\x80")
                                      << QStringList{QStringLiteral("â‚¬ ok"), QStringLiteral("Zürich"),
                                                     QStringLiteral("€")};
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
