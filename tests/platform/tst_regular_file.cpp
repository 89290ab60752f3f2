#include <QFile>

#include <cstdio>
#include <memory>

#include "common/named_pipe.h"
#include "common/restricted_system.h"
#include "common/test_main.h"
#include "platform/editable_file.h"
#include "platform/line_reader.h"
#include "platform/regular_file.h"
#include "platform/whole_file_read.h"

class tst_regular_file : public QObject
{
    Q_OBJECT

private slots:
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
};

CORVANE_TEST_MAIN(tst_regular_file)
#include "tst_regular_file.moc"
