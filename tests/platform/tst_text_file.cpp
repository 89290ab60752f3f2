#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_size_limit.h"
#include "common/named_pipe.h"
#include "common/restricted_system.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "platform/text_file.h"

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
            int go[2];
            QVERIFY(::pipe(go) == 0);
            pid_t children[2];
            for (int i = 0; i < 2; ++i) {
                children[i] = ::fork();
                if (children[i] == 0) {
                    ::close(go[1]);
                    char unused;
                    // Both start when the pipe is closed.
                    const bool started = ::read(go[0], &unused, 1) == 0;
                    ::_exit(started && text_file::append_lines(path, i == 0 ? first : second) ? 0 : 1);
                }
            }
            ::close(go[0]);
            ::close(go[1]);
            for (const pid_t child : children) {
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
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
        // The system's reason, introduced in the interface language.
        QCOMPARE(error, QStringLiteral("Meldung des Systems: ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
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

    void save_whole_writes_where_the_name_leads_data()
    {
        QTest::addColumn<QStringList>("links");   // "name>target", made in this order
        QTest::addColumn<QString>("target");      // the file that gets the bytes
        QTest::addColumn<int>("old_mode");        // of the target before; -1: none
        QTest::addColumn<int>("mode");            // of the target after; -1: a new file's
        QTest::newRow("new file") << QStringList() << "f.txt" << -1 << -1;
        QTest::newRow("file with its own permissions") << QStringList() << "f.txt" << 0640 << 0640;
        QTest::newRow("link into another folder") << QStringList{"f.txt>../other/t.txt"} << "../other/t.txt" << 0604 << 0604;
        QTest::newRow("link to a missing file") << QStringList{"f.txt>t.txt"} << "t.txt" << -1 << -1;
        QTest::newRow("chain of links") << QStringList{"f.txt>m.txt", "m.txt>t.txt"} << "t.txt" << 0600 << 0600;
    }

    // The file a name leads to is replaced whole with its permissions, every
    // link stays a link, and nothing is left beside them.
    void save_whole_writes_where_the_name_leads()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, target);
        QFETCH(int, old_mode);
        QFETCH(int, mode);
        const QString folder = QStringLiteral("save/") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("/w");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/../other")));
        for (const QString &link : links) {
            const QStringList parts = link.split(QLatin1Char('>'));
            QCOMPARE(::symlink(QFile::encodeName(parts.at(1)).constData(), QFile::encodeName(folder + QLatin1Char('/') + parts.at(0)).constData()), 0);
        }
        const QString target_path = folder + QLatin1Char('/') + target;
        if (old_mode >= 0) {
            corvane_test::write_file(target_path, "old");
            QCOMPARE(::chmod(QFile::encodeName(target_path).constData(), mode_t(old_mode)), 0);
        }
        QString error;
        QVERIFY(text_file::save_whole(folder + QStringLiteral("/f.txt"), "new bytes", &error));
        QCOMPARE(corvane_test::read_file(target_path), QByteArray("new bytes"));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(target_path).constData(), &status), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(int(status.st_mode & 0777), mode >= 0 ? mode : int(0666 & ~mask));
        for (const QString &link : links) {
            const QStringList parts = link.split(QLatin1Char('>'));
            QCOMPARE(QFile::symLinkTarget(folder + QLatin1Char('/') + parts.at(0)), QFileInfo(folder + QLatin1Char('/') + parts.at(1)).absoluteFilePath());
        }
        QStringList expected{QStringLiteral("f.txt")};
        for (const QString &link : links)
            expected.append(link.section(QLatin1Char('>'), 1));
        expected.removeAll(QStringLiteral("../other/t.txt"));
        if (target == QLatin1String("f.txt") || !target.startsWith(QLatin1String("..")))
            expected.append(target);
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), expected);
        const QStringList other = QDir(folder + QStringLiteral("/../other")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(other, target.startsWith(QLatin1String("..")) ? QStringList{QStringLiteral("t.txt")} : QStringList());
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
        text_file::editable editable;
        QVERIFY(!text_file::read_editable(path, &editable, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!pipe.released());
    }

    void open_file_name_leads_to_the_open_file_data()
    {
        QTest::addColumn<bool>("proc");   // whether the system names open files in /proc
        QTest::addColumn<QString>("at_name");
        QTest::addColumn<bool>("named");
        QTest::newRow("as opened") << true << "same" << true;
        QTest::newRow("another file renamed over it") << true << "other" << true;
        QTest::newRow("as opened, no /proc") << false << "same" << true;
        QTest::newRow("another file renamed over it, no /proc") << false << "other" << false;
        QTest::newRow("a named pipe in its place, no /proc") << false << "pipe" << false;
    }

    // Regression: without /proc the name given for an open file was empty
    // (the file was opened by its descriptor), and the settings read from it
    // were none. The name given reads the very file open, or is empty.
    void open_file_name_leads_to_the_open_file()
    {
        QFETCH(bool, proc);
        QFETCH(QString, at_name);
        QFETCH(bool, named);
        const QString path = QStringLiteral("opened.txt");
        corvane_test::write_file(path, "opened");
        const corvane_test::restricted_system restricted(proc ? descriptor_files::lack::nothing
                                                              : descriptor_files::lack::proc);
        QFile file(path);
        QVERIFY(text_file::open_regular(file, text_file::whole_file_limit));
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (at_name == QLatin1String("other")) {
            corvane_test::write_file(QStringLiteral("other.txt"), "other");
            QCOMPARE(std::rename("other.txt", "opened.txt"), 0);
        } else if (at_name == QLatin1String("pipe")) {
            QVERIFY(QFile::remove(path));
            pipe = std::make_unique<corvane_test::named_pipe>(path);
            QVERIFY(pipe->created());
        }
        const QString name = text_file::open_file_name(file, path);
        QCOMPARE(!name.isEmpty(), named);
        if (named)
            QCOMPARE(corvane_test::read_file(name), QByteArray("opened"));
        if (pipe)
            QVERIFY(!pipe->released());
        QFile::remove(path);
    }

    void whole_files_have_a_size_limit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason");   // empty: read whole
        QTest::newRow("at the limit") << 2048LL << 2048LL << QString();
        QTest::newRow("one byte over") << 2049LL << 2048LL << "Die Datei ist größer als 2 KiB";
        QTest::newRow("over the default limit") << text_file::whole_file_limit + 1 << text_file::whole_file_limit
                                                << "Die Datei ist größer als 64 MiB";
        // Regression: past 2 GiB the toolkit read nothing and reported no
        // error, and the file was taken for empty and written over.
        QTest::newRow("past 2 GiB") << 3LL * 1024 * 1024 * 1024 << text_file::whole_file_limit
                                    << "Die Datei ist größer als 64 MiB";
    }

    // Regression: a file of more than about 1.1 GB ended the program in the
    // decoding after it had been read whole.
    void whole_files_have_a_size_limit()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, limit);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("whole.bin");
        CORVANE_SPARSE_FILE(path, size, "x");
        QByteArray bytes("old");
        QString error;
        text_file::refusal why = text_file::refusal::none;
        QCOMPARE(text_file::read_bytes(path, &bytes, &error, limit, &why), reason.isEmpty());
        QCOMPARE(error, reason);
        QCOMPARE(why, reason.isEmpty() ? text_file::refusal::none : text_file::refusal::too_large);
        QCOMPARE(bytes.size(), reason.isEmpty() ? int(size) : 3);
        QString text;
        QCOMPARE(text_file::read_all(path, &text, nullptr, limit), reason.isEmpty());
        QVERIFY(QFile::remove(path));
    }

    void whole_file_is_read_in_steps_data()
    {
        QTest::addColumn<QString>("step");      // what the step does at its second call
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason");    // empty: read
        QTest::addColumn<int>("steps");
        const qint64 size = 3 * 1024 * 1024 + 1;
        QTest::newRow("to the end") << "go on" << size << QString() << 4;
        QTest::newRow("ended by the step") << "end" << size << QString() << 2;
        // The file grows by 1000 bytes while it is read.
        QTest::newRow("grown meanwhile") << "grow" << size + 1000 << QString() << 5;
        QTest::newRow("grown beyond the limit") << "grow" << size << "Die Datei ist größer als 3 MiB" << 4;
    }

    void whole_file_is_read_in_steps()
    {
        QFETCH(QString, step);
        QFETCH(qint64, limit);
        QFETCH(QString, reason);
        QFETCH(int, steps);
        const QString path = QStringLiteral("steps.txt");
        QByteArray content(3 * 1024 * 1024 + 1, 'x');
        for (int i = 0; i < content.size(); i += 4096)
            content[i] = '\n';
        corvane_test::write_file(path, content);
        const qint64 size = content.size();
        QVector<qint64> told;
        const auto told_step = [&](qint64 done, qint64 file_size) {
            told << done;
            if (file_size != size)
                return false;
            if (told.size() == 2 && step == QLatin1String("grow")) {
                QFile file(path);
                if (!file.open(QIODevice::Append) || file.write(QByteArray(1000, 'y')) != 1000)
                    return false;
                content += QByteArray(1000, 'y');
            }
            return told.size() != 2 || step != QLatin1String("end");
        };
        QByteArray bytes("old");
        QString error = QStringLiteral("none");
        text_file::refusal why = text_file::refusal::cannot_open;
        const bool read = text_file::read_bytes(path, &bytes, &error, limit, &why, told_step);
        QCOMPARE(read, step != QLatin1String("end") && reason.isEmpty());
        QCOMPARE(error, read ? QStringLiteral("none") : reason);
        QCOMPARE(why, reason.isEmpty() ? text_file::refusal::none : text_file::refusal::too_large);
        QCOMPARE(bytes, read ? content : QByteArray("old"));
        QCOMPARE(told.size(), steps);
        const qint64 mib = 1024 * 1024;
        QCOMPARE(told.mid(0, 2), (QVector<qint64>{mib, 2 * mib}));
        if (read)
            QCOMPARE(told.last(), qint64(content.size()));
        QVERIFY(QFile::remove(path));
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

    void editable_files_are_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("byte 0") << "byte 0" << "Die Datei enthält ein Nullbyte und ist daher keine Textdatei";
        QTest::newRow("larger than 2 MiB") << "large" << "Die Datei ist größer als 2 MiB";
        QTest::newRow("folder") << "folder" << "Keine gewöhnliche Datei";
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
            QVERIFY(file.resize(text_file::editable_limit + 1));   // sparse: costs no disk
        }
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        text_file::editable editable;
        editable.text = QStringLiteral("old");
        QString error;
        QVERIFY(!text_file::read_editable(path, &editable, &error));
        QCOMPARE(error, reason);
        QCOMPARE(editable.text, QStringLiteral("old"));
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
        QTest::newRow("empty") << QByteArray() << "" << int(text_file::editable::utf8) << false << QByteArray("\n");
        QTest::newRow("first line end lf") << QByteArray("a\nb\r\nc\r") << "a\nb\nc\n"
                                           << int(text_file::editable::utf8) << false << QByteArray("\n");
        QTest::newRow("first line end cr lf") << QByteArray("a\r\nb\n") << "a\nb\n" << int(text_file::editable::utf8)
                                              << false << QByteArray("\r\n");
        QTest::newRow("first line end cr, then lf") << QByteArray("a\r\n\n") << "a\n\n"
                                                    << int(text_file::editable::utf8) << false << QByteArray("\r\n");
        QTest::newRow("lf cr is two lines") << QByteArray("a\n\rb") << "a\n\nb" << int(text_file::editable::utf8)
                                            << false << QByteArray("\n");
        QTest::newRow("lone cr at the end") << QByteArray("a\r") << "a\n" << int(text_file::editable::utf8) << false
                                            << QByteArray("\r");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF\xC3\xA4") << QStringLiteral("ä")
                                         << int(text_file::editable::utf8) << true << QByteArray("\n");
        QTest::newRow("windows-1252") << QByteArray("\xE4\r\n") << QStringLiteral("ä\n")
                                      << int(text_file::editable::windows_1252) << false << QByteArray("\r\n");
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
        QTest::newRow("a letter windows-1252 cannot hold") << cp1252 << false << QStringLiteral("ä ő")
                                                           << QStringLiteral("ä ő").toUtf8();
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
        editable.line_end = "\r\n";
        editable.text = text;
        const QByteArray encoded = text_file::encode_editable(editable);
        QCOMPARE(encoded, bytes);
        QCOMPARE(text_file::decode(encoded), QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    }
};

CORVANE_TEST_MAIN(tst_text_file)
#include "tst_text_file.moc"
