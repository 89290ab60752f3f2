/*
 * Tests text_file::read_bytes and text_file::read_all on whole-file reads. One test checks the
 * size limit: a file over it is refused with a German message and the refusal::too_large reason,
 * and the caller's buffer is left unchanged. The other test passes a step callback that gets the
 * bytes read so far and the file size. It checks that the callback can end the read, and that a
 * file growing during the read is still read whole, or refused once it passes the limit.
 */
#include <QFile>

#include "common/sparse_file.h"
#include "common/test_main.h"
#include "platform/whole_file_read.h"

class tst_whole_file_read : public QObject
{
    Q_OBJECT

private slots:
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
        // Success is expected exactly when no reason is given, and a refused read must still leave
        // the buffer's "old" content, which is what the size check below relies on.
        QCOMPARE(text_file::read_bytes(path, &bytes, &error, limit, &why), reason.isEmpty());
        QCOMPARE(error, reason);
        QCOMPARE(why, reason.isEmpty() ? text_file::refusal::none : text_file::refusal::too_large);
        QCOMPARE(bytes.size(), reason.isEmpty() ? int(size) : 3);
        QString text;
        // read_all must agree with read_bytes on the same limit, even when no error string is
        // asked for.
        QCOMPARE(text_file::read_all(path, &text, nullptr, limit), reason.isEmpty());
        QVERIFY(QFile::remove(path));
    }

    void whole_file_is_read_in_steps_data()
    {
        QTest::addColumn<QString>("step");      // what the step does at its second call
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason");    // empty: read
        QTest::addColumn<int>("steps");
        // With 3 MiB + 1 bytes, reading to the end gives four step calls: the first two at 1 MiB
        // and 2 MiB, and the last at the full size.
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
        // Records each progress value and returns false to stop the read; because it also stops on
        // a file size other than the one written, the grow cases show the reported size stays the
        // size seen at the start.
        const auto told_step = [&](qint64 done, qint64 file_size) {
            told << done;
            if (file_size != size)
                return false;
            // Appending 1000 bytes after the second step makes the file larger than it was when
            // reading began; content is kept in step so the final comparison expects the grown
            // bytes.
            if (told.size() == 2 && step == QLatin1String("grow")) {
                QFile file(path);
                if (!file.open(QIODevice::Append) || file.write(QByteArray(1000, 'y')) != 1000)
                    return false;
                content += QByteArray(1000, 'y');
            }
            return told.size() != 2 || step != QLatin1String("end");
        };
        QByteArray bytes("old");
        // These starting values differ from the expected results, so the test shows that
        // read_bytes leaves the error alone on success but always sets the refusal reason.
        QString error = QStringLiteral("none");
        text_file::refusal why = text_file::refusal::cannot_open;
        const bool read = text_file::read_bytes(path, &bytes, &error, limit, &why, told_step);
        QCOMPARE(read, step != QLatin1String("end") && reason.isEmpty());
        // A read ended by the step has an empty reason, so the error must then be cleared, not
        // left as "none".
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
};

CORVANE_TEST_MAIN(tst_whole_file_read)
#include "tst_whole_file_read.moc"
