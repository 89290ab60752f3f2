#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "common/file_size_limit.h"
#include "common/named_pipe.h"
#include "common/test_main.h"
#include "platform/whole_file_write.h"

class tst_whole_file_write : public QObject
{
    Q_OBJECT

private slots:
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
};

CORVANE_TEST_MAIN(tst_whole_file_write)
#include "tst_whole_file_write.moc"
