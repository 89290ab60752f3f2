/*
 * Tests text_file::read_editable and text_file::encode_editable. A failed read leaves the target
 * untouched and gives a German reason. A successful read records the code page, the byte-order
 * mark and the first line end, and turns every line end into "\n". Encoding writes that record
 * back as bytes that decode to the same text.
 */
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include "common/test_main.h"
#include "platform/editable_file.h"
#include "platform/text_decoding.h"

class tst_editable_file : public QObject
{
    Q_OBJECT

private slots:
    void editable_files_are_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("byte 0") << "byte 0" << "Die Datei enthält ein Nullbyte und ist daher keine Textdatei";
        QTest::newRow("larger than 2 MiB") << "large" << "Die Datei ist größer als 2 MiB";
        QTest::newRow("folder") << "folder" << "Keine gewöhnliche Datei";
        // The reason for a missing file is built from the system's own message for ENOENT in the
        // local 8-bit encoding, after the fixed prefix.
        QTest::newRow("missing") << "missing"
                                 << QStringLiteral("Meldung des Systems: ") + QString::fromLocal8Bit(std::strerror(ENOENT));
    }

    // Regression: the editor kept the text before a byte 0 and its next save
    // wrote only that part; a file of several gigabytes was read whole.
    void editable_files_are_refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("refused.txt");
        if (kind == QLatin1String("byte 0"))
            corvane_test::write_file(path, QByteArray("a\n\0b\n", 5));
        if (kind == QLatin1String("large")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte past editable_limit is enough to be refused for size.
            QVERIFY(file.resize(text_file::editable_limit + 1));   // sparse: costs no disk
        }
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        text_file::editable editable;
        // The text is set in advance so the test can prove that a refused read leaves it as it
        // was.
        editable.text = QStringLiteral("old");
        QString error;
        QVERIFY(!text_file::read_editable(path, &editable, &error));
        QCOMPARE(error, reason);
        QCOMPARE(editable.text, QStringLiteral("old"));
        // The path may be a file or a folder, so both removals run and only the one that fits
        // takes effect.
        QFile::remove(path);
        QDir().rmdir(path);
    }

    void editable_text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QByteArray>("line_end");
        // An empty file still counts as UTF-8, with no mark, and gives "\n" as its line end.
        QTest::newRow("empty") << QByteArray() << "" << int(text_file::editable::utf8) << false << QByteArray("\n");
        QTest::newRow("first line end lf") << QByteArray("a\nb\r\nc\r") << "a\nb\nc\n"
                                           << int(text_file::editable::utf8) << false << QByteArray("\n");
        QTest::newRow("first line end cr lf") << QByteArray("a\r\nb\n") << "a\nb\n" << int(text_file::editable::utf8)
                                              << false << QByteArray("\r\n");
        // Only the first line end is recorded. Here it is "\r\n", even though a lone "\n" follows.
        QTest::newRow("first line end cr, then lf") << QByteArray("a\r\n\n") << "a\n\n"
                                                    << int(text_file::editable::utf8) << false << QByteArray("\r\n");
        // LF followed by CR is two line ends, so "a\n\rb" has an empty line between a and b.
        QTest::newRow("lf cr is two lines") << QByteArray("a\n\rb") << "a\n\nb" << int(text_file::editable::utf8)
                                            << false << QByteArray("\n");
        // A lone CR at the end counts as one line end and is recorded as "\r".
        QTest::newRow("lone cr at the end") << QByteArray("a\r") << "a\n" << int(text_file::editable::utf8) << false
                                            << QByteArray("\r");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF\xC3\xA4") << QStringLiteral("ä")
                                         << int(text_file::editable::utf8) << true << QByteArray("\n");
        QTest::newRow("windows-1252") << QByteArray("\xE4\r\n") << QStringLiteral("ä\n")
                                      << int(text_file::editable::windows_1252) << false << QByteArray("\r\n");
        // A file of exactly editable_limit bytes, largest-1 x's plus one newline, is still
        // accepted.
        const int largest = int(text_file::editable_limit);
        QTest::newRow("at the size limit") << QByteArray(largest - 1, 'x') + '\n' << QString(largest - 1, QLatin1Char('x')) + '\n'
                                           << int(text_file::editable::utf8) << false << QByteArray("\n");
    }

    void editable_text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(bool, mark);
        QFETCH(QByteArray, line_end);
        const QString path = corvane_test::write_file(QStringLiteral("editable.txt"), bytes);
        text_file::editable editable;
        QVERIFY(text_file::read_editable(path, &editable));
        QCOMPARE(editable.text, text);
        QCOMPARE(int(editable.page), page);
        QCOMPARE(editable.byte_order_mark, mark);
        QCOMPARE(editable.line_end, line_end);
        // The lines of the edited text must match those of a plain decode of the same bytes.
        QCOMPARE(text_file::split_lines(editable.text), text_file::split_lines(text_file::decode(bytes)));
    }

    void encoded_editable_reads_back_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const int utf8 = text_file::editable::utf8;
        const int cp1252 = text_file::editable::windows_1252;
        QTest::newRow("windows-1252 kept") << cp1252 << false << QStringLiteral("€ä\n") << QByteArray("\x80\xE4\r\n");
        QTest::newRow("windows-1252 with mark kept") << cp1252 << true << QStringLiteral("ä")
                                                     << QByteArray("\xEF\xBB\xBF\xE4");
        // "ő" has no Windows-1252 byte, so the text is written as UTF-8 with no mark, even though
        // Windows-1252 was asked for.
        QTest::newRow("a letter windows-1252 cannot hold") << cp1252 << false << QStringLiteral("ä ő")
                                                           << QStringLiteral("ä ő").toUtf8();
        // The Windows-1252 bytes of "Ã¤" are C3 A4, which would read back as UTF-8 "ä". The text
        // is therefore written as UTF-8, so it reads back unchanged.
        QTest::newRow("windows-1252 bytes that read as utf-8") << cp1252 << false << QStringLiteral("Ã¤")
                                                               << QByteArray("\xC3\x83\xC2\xA4");
        // Without a mark in front, decoding would take the text's own U+FEFF for one.
        QTest::newRow("text beginning with U+FEFF") << utf8 << false << QStringLiteral("\uFEFFa")
                                                    << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a");
    }

    void encoded_editable_reads_back()
    {
        QFETCH(int, page);
        QFETCH(bool, mark);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        text_file::editable editable;
        editable.page = text_file::editable::code_page(page);
        editable.byte_order_mark = mark;
        // With "\r\n" as the line end, each "\n" in the text is written as CR LF. For example,
        // "€ä\n" becomes 80 E4 0D 0A.
        editable.line_end = "\r\n";
        editable.text = text;
        const QByteArray encoded = text_file::encode_editable(editable);
        QCOMPARE(encoded, bytes);
        // Decoding the written bytes gives the text back with "\r\n" line ends, so the round trip
        // keeps every character.
        QCOMPARE(text_file::decode(encoded), QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    }
};

CORVANE_TEST_MAIN(tst_editable_file)
#include "tst_editable_file.moc"
