#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <elf.h>
#include <sys/mount.h>
#include <unistd.h>

#include "common/named_pipe.h"
#include "common/restricted_system.h"
#include "common/temporary_folder_moved.h"
#include "common/setup_marker.h"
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

Q_DECLARE_METATYPE(descriptor_files::lack)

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

    void starts_the_bytes_given_data()
    {
        QTest::addColumn<QString>("at_path");
        QTest::newRow("the same program") << "same";
        QTest::newRow("another program swapped in") << "other";
        QTest::newRow("a script swapped in") << "script";
        QTest::newRow("nothing") << "nothing";
    }

    // Regression: the program was made executable and started by its name,
    // so whatever had been put there after its check was started. The bytes
    // given start, without a shell, whatever lies at the name.
    void starts_the_bytes_given()
    {
        QFETCH(QString, at_path);
        const QByteArray original = corvane_test::setup_marker_program(false);
        const QByteArray other = corvane_test::setup_marker_program(true);
        QVERIFY(!original.isEmpty() && other != original);
        const QString path = QStringLiteral("setup/%1/CorvaneSetup.exe").arg(at_path);
        QByteArray lying;
        if (at_path == QLatin1String("same"))
            lying = original;
        else if (at_path == QLatin1String("other"))
            lying = other;
        else if (at_path == QLatin1String("script"))
            lying = "#!/bin/sh\necho swapped > setup-started\n";
        if (at_path != QLatin1String("nothing")) {
            corvane_test::write_file(path, lying);
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        }
        QFile::remove(QStringLiteral("setup-started"));
        native_setup_launcher launcher;
        QVERIFY(launcher.start_detached(original, path));
        QTRY_VERIFY(QFile::exists(QStringLiteral("setup-started")));
        QCOMPARE(corvane_test::read_file(QStringLiteral("setup-started")),
                 corvane_test::setup_marker_tag(false));
        // Regression: the program ignores the file-size signal for its own
        // appends, and the setup program inherited that.
        QCOMPARE(corvane_test::read_file(QStringLiteral("setup-signals")), QByteArray("default"));
        if (at_path != QLatin1String("nothing"))
            QCOMPARE(corvane_test::read_file(path), lying);
    }

    void starts_on_a_restricted_system_data()
    {
        using lack = descriptor_files::lack;
        QTest::addColumn<lack>("lacking");
        QTest::addColumn<QString>("temp");   // "folder"; "file": no folder can be made in it; "no programs": mounted noexec
        QTest::addColumn<bool>("starts");
        QTest::newRow("no /proc") << lack::proc << "folder" << true;
        QTest::newRow("no files in memory") << lack::memory_files << "folder" << true;
        QTest::newRow("files in memory not executable") << lack::executable_memory_files << "folder" << true;
        QTest::newRow("no /proc, no private folder") << lack::proc << "file" << true;
        QTest::newRow("no files in memory, no private folder") << lack::memory_files << "file" << false;
        QTest::newRow("files in memory not executable, no private folder")
            << lack::executable_memory_files << "file" << false;
        QTest::newRow("no files in memory, temporary folder runs no programs")
            << lack::memory_files << "no programs" << false;
    }

    // Regression: the start went through /proc and a file in memory that
    // may run; without either (a container without /proc, no memfd_create,
    // vm.memfd_noexec=2) it failed after can_start had said yes. Wherever it
    // starts, the bytes given start, not the program that lies at the name;
    // where it cannot, can_start says so and nothing starts.
    void starts_on_a_restricted_system()
    {
        QFETCH(descriptor_files::lack, lacking);
        QFETCH(QString, temp);
        QFETCH(bool, starts);
        const QByteArray original = corvane_test::setup_marker_program(false);
        const QString path = corvane_test::write_file(QStringLiteral("setup/restricted/CorvaneSetup.exe"),
                                                      corvane_test::setup_marker_program(true));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("restricted-temp"));
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (temp == QLatin1String("file"))
            corvane_test::write_file(folder, "no folder");
        else
            QVERIFY(QDir().mkdir(folder));
        const QByteArray mount_point = QFile::encodeName(folder);
        if (temp == QLatin1String("no programs")
            && (::geteuid() != 0 || ::mount("tmpfs", mount_point.constData(), "tmpfs", MS_NOEXEC, "size=1m") != 0))
            QSKIP("mounting a file system needs root");
        // Unmounted however the test ends.
        const struct mounted {
            QByteArray point;
            ~mounted()
            {
                if (!point.isEmpty())
                    ::umount2(point.constData(), MNT_DETACH);
            }
        } mount{temp == QLatin1String("no programs") ? mount_point : QByteArray()};
        QFile::remove(QStringLiteral("setup-started"));
        {
            const corvane_test::temporary_folder_moved moved(folder);
            const corvane_test::restricted_system restricted(lacking);
            native_setup_launcher launcher;
            QCOMPARE(launcher.can_start(path), starts);
            QCOMPARE(launcher.start_detached(original, path), starts);
        }
        if (starts) {
            QTRY_VERIFY(QFile::exists(QStringLiteral("setup-started")));
            QCOMPARE(corvane_test::read_file(QStringLiteral("setup-started")), corvane_test::setup_marker_tag(false));
        } else {
            QVERIFY(!QFile::exists(QStringLiteral("setup-started")));
        }
        // No copy is left behind.
        if (temp != QLatin1String("file"))
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Bytes that are no program for this machine start nothing, even where
    // a program lies at the name.
    void other_bytes_start_nothing()
    {
        const QString path = corvane_test::write_file(QStringLiteral("setup/not started/CorvaneSetup.exe"),
                                                      corvane_test::setup_marker_program(false));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        QFile::remove(QStringLiteral("setup-started"));
        native_setup_launcher launcher;
        for (const QByteArray &bytes : {QByteArray("#!/bin/sh\necho started > setup-started\n"),
                                        QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) + QByteArray(4000, 'w'),
                                        QByteArray()})
            QVERIFY(!launcher.start_detached(bytes, path));
        // Refused before any process is made: nothing can come later.
        QVERIFY(!QFile::exists(QStringLiteral("setup-started")));
    }
};

CORVANE_TEST_MAIN(tst_setup_launcher)
#include "tst_setup_launcher.moc"
