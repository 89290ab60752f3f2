#include <QFile>

#include "common/sparse_file.h"
#include "common/test_main.h"
#include "platform/line_reader.h"
#include "platform/text_decoding.h"

namespace {

// Every line the reader hands out; none when it does not open.
QStringList lines_of(text_file::line_reader &reader)
{
    QStringList read;
    if (!reader.open())
        return {QStringLiteral("<not opened>")};
    QStringView line;
    while (reader.next(&line))
        read.append(line.toString());
    return read;
}

} // namespace

class tst_line_reader : public QObject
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
        // Longer than the toolkit's buffer, which small blocks are read
        // through, with the code page settled only at the end.
        QByteArray long_file;
        QStringList long_lines;
        for (int i = 0; i < 2000; ++i) {
            long_file += "Zeile " + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
            long_lines << QStringLiteral("Zeile %1").arg(i);
        }
        long_file += "\xE2\x82\xAC\rM\xE4rz";
        long_lines << QStringLiteral("€") << QStringLiteral("März");
        QTest::newRow("beyond the toolkit's buffer") << long_file << long_lines;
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
            QCOMPARE(lines_of(reader), lines);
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

    void long_line_comes_in_pieces_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("read");   // every piece of a line that goes on ends in "+"
        const QByteArray longest(16, 'x');
        QTest::newRow("at the limit") << longest + "\r\nend" << QStringList{longest, "end"};
        QTest::newRow("last line at the limit") << "a\n" + longest << QStringList{"a", longest};
        QTest::newRow("one over, between lines")
            << "a\nb\n" + longest + "y\r\nc\n" << QStringList{"a", "b", longest + '+', "y", "c"};
        QTest::newRow("one over, without a line end") << "a\n" + longest + 'y' << QStringList{"a", longest + '+', "y"};
        QTest::newRow("three pieces") << longest + longest + "yz\n" << QStringList{longest + '+', longest + '+', "yz"};
        QTest::newRow("windows-1252")
            << "\xE4\n\xE4" + longest << QStringList{QStringLiteral("ä"), QStringLiteral("äxxxxxxxxxxxxxxx+"), "x"};
        // A piece ends before a UTF-8 sequence it would cut, and reads as UTF-8.
        QTest::newRow("utf-8 at the cut")
            << QByteArray(14, 'x') + "\xE2\x82\xAC\xC3\xA4\n"
            << QStringList{QString(14, QLatin1Char('x')) + '+', QStringLiteral("€ä")};
        QTest::newRow("utf-8 file, line by line at the cut")
            << "\xC3\xA4\n" + QByteArray(15, 'x') + "\xC3\xA4\n"
            << QStringList{QStringLiteral("ä"), QString(15, QLatin1Char('x')) + '+', QStringLiteral("ä")};
    }

    // Regression: a line longer than 64 KiB ended the reading, and a load
    // file of numbers on one line gave none of them.
    void long_line_comes_in_pieces()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, read);
        corvane_test::write_file(QStringLiteral("lines.txt"), bytes);
        for (int block : {1, 3, 7, 1 << 16}) {
            text_file::line_reader reader(QStringLiteral("lines.txt"), block, 16);
            QVERIFY(reader.open());
            QStringList got;
            QStringView line;
            while (reader.next(&line))
                got.append(line.toString() + (reader.line_goes_on() ? QStringLiteral("+") : QString()));
            QCOMPARE(got, read);
            QVERIFY(!reader.line_goes_on());
        }
    }

    // A reader that gathered the line first held 2 GiB and froze the window.
    void line_of_two_gibibytes_comes_in_pieces_from_its_start()
    {
        CORVANE_SPARSE_FILE(QStringLiteral("endless.log"), 2LL * 1024 * 1024 * 1024, "17 5\n");
        text_file::line_reader reader(QStringLiteral("endless.log"));
        QVERIFY(reader.open());
        QStringView line;
        QVERIFY(reader.next(&line));
        QCOMPARE(line.toString(), QStringLiteral("17 5"));
        for (int piece = 0; piece < 3; ++piece) {
            QVERIFY(reader.next(&line));
            QVERIFY(reader.line_goes_on());
            QCOMPARE(line.size(), text_file::line_limit);
            QCOMPARE(line.count(QChar()), text_file::line_limit);
        }
        QVERIFY(QFile::remove(QStringLiteral("endless.log")));
    }
};

CORVANE_TEST_MAIN(tst_line_reader)
#include "tst_line_reader.moc"
