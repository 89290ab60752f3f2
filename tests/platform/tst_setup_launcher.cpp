#include <QCoreApplication>
#include <QFile>

#include <elf.h>

#include "common/named_pipe.h"
#include "common/test_main.h"
#include "platform/setup_launcher.h"

namespace {

QByteArray own_program()
{
    QFile file(QCoreApplication::applicationFilePath());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the test program");
    return file.read(4096);
}

QByteArray changed(QByteArray bytes, int offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

} // namespace

class tst_setup_launcher : public QObject
{
    Q_OBJECT

private slots:
    void native_programs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("native");
        const QByteArray own = own_program();
        QTest::newRow("a program of this machine") << own << true;
        QTest::newRow("Windows program") << QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) + QByteArray(4000, 'w')
                                         << false;
        QTest::newRow("another machine") << changed(own, 18, char(own.at(18) ^ 0x55)) << false;
        QTest::newRow("another word size") << changed(own, EI_CLASS, char(own.at(EI_CLASS) == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64))
                                           << false;
        QTest::newRow("other byte order") << changed(own, EI_DATA, char(own.at(EI_DATA) == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB))
                                          << false;
        QTest::newRow("object file, no program") << changed(own, 16, char(ET_REL)) << false;
        QTest::newRow("header cut short") << own.left(30) << false;
        QTest::newRow("shell script") << QByteArray("#!/bin/sh\necho hello\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void native_programs()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, native);
        const QString path = corvane_test::write_file(QStringLiteral("setup/program"), content);
        native_setup_launcher launcher;
        QCOMPARE(launcher.can_start(path), native);
        QVERIFY(!launcher.can_start(QStringLiteral("setup/missing")));
    }

    // A named pipe in the setup program's place made the look at its header
    // wait for a writer.
    void named_pipe_is_no_program()
    {
        corvane_test::named_pipe pipe(QStringLiteral("pipe program"));
        QVERIFY(pipe.created());
        native_setup_launcher launcher;
        QVERIFY(!launcher.can_start(QStringLiteral("pipe program")));
        QVERIFY(!pipe.released());
    }

    // The program is made executable by us and started without a shell;
    // a file that is no program for this machine is not started.
    void start_detached()
    {
        QFile tool(QStringLiteral("/bin/true"));
        QVERIFY(tool.open(QIODevice::ReadOnly));
        const QString program = corvane_test::write_file(QStringLiteral("setup/true program"), tool.readAll());
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        native_setup_launcher launcher;
        QVERIFY(launcher.start_detached(program));
        QVERIFY(QFile::permissions(program) & QFileDevice::ExeOwner);

        const QString script = corvane_test::write_file(QStringLiteral("setup/script"), "#!/bin/sh\ntouch started\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        QVERIFY(!launcher.start_detached(script));
        QVERIFY(!launcher.start_detached(QStringLiteral("setup/missing")));
    }
};

CORVANE_TEST_MAIN(tst_setup_launcher)
#include "tst_setup_launcher.moc"
