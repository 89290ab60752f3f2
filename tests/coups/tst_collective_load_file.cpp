/*
 * Tests how collective_load_file reads a list file of load-file paths. It covers which lines are
 * descriptions, how an entry becomes a path relative to the list's folder, and how entries split
 * into existing and missing files in their listed order. It also checks the size limit, which
 * includes a file of exactly that size, the errors for folders and oversized files, and that a
 * named pipe listed beside the file counts as having no coups instead of blocking.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/named_pipe.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "coups/collective_load_file.h"
#include "coups/numberstorage.h"

class tst_collective_load_file : public QObject
{
    Q_OBJECT

private slots:
    void sorts_the_listed_files()
    {
        // Relative entries resolve against the collection file's own folder, so the expected paths
        // are built from it.
        const QString folder = QFileInfo(corvane_test::fixture("loadfiles/collection.snp")).absolutePath();
        const group_loadfile_info info = collective_load_file::read(corvane_test::fixture("loadfiles/collection.snp"));
        QCOMPARE(info.description, QStringLiteral("// zweite Woche"));
        const QString example = folder + QStringLiteral("/example.inp");
        const QString day03 = folder + QStringLiteral("/sub/day03.inp");
        // Duplicates are kept, in the order the file lists them.
        QCOMPARE(info.existing_files, (QStringList{example, day03, day03, example}));
        // The drive-letter path is kept as written. A comment with leading blanks is not a
        // description, so it becomes a missing path in the folder.
        QCOMPARE(info.missing_files, (QStringList{QStringLiteral("C:\\alt\\tag02.inp"),
                                                  QStringLiteral("/no/such/folder/tag04.inp"),
                                                  folder + QStringLiteral("/  // Kommentar"),
                                                  folder + QStringLiteral("/missing.inp")}));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("description");
        QTest::addColumn<QString>("entry");
        // Entries are resolved against "/perm": a backslash becomes a slash, absolute and
        // drive-letter paths are kept, and blanks belong to the name.
        QTest::newRow("relative") << "tag01.inp" << false << "/perm/tag01.inp";
        QTest::newRow("backslash is a separator") << "sub\\tag03.inp" << false << "/perm/sub/tag03.inp";
        QTest::newRow("absolute") << "/data/tag03.inp" << false << "/data/tag03.inp";
        QTest::newRow("drive letter unchanged") << "C:tag03.inp" << false << "C:tag03.inp";
        QTest::newRow("trailing blanks belong to the name") << "tag01.inp  " << false << "/perm/tag01.inp  ";
        QTest::newRow("comment with leading blanks is a path") << "  // x" << false << "/perm/  // x";
        // Only a line that begins with "//", or that holds a "(*...*)" bracket comment anywhere,
        // is a description; its entry column stays empty because it is never resolved.
        QTest::newRow("comment") << "// zweite Woche" << true << "";
        QTest::newRow("bracket comment anywhere") << "Spiel (*1*).inp" << true << "";
    }

    void entries()
    {
        QFETCH(QString, line);
        QFETCH(bool, description);
        QFETCH(QString, entry);
        QCOMPARE(collective_load_file::is_description(line), description);
        // entry_path is checked only for paths, since descriptions have no entry.
        if (!description)
            QCOMPARE(collective_load_file::entry_path(QStringLiteral("/perm"), line), entry);
    }

    void absolute_entries_that_exist()
    {
        const QString target = QFileInfo(corvane_test::fixture("loadfiles/example.inp")).absoluteFilePath();
        QFile snp(QStringLiteral("absolute.snp"));
        QVERIFY(snp.open(QIODevice::WriteOnly));
        // The list holds one absolute path, which read must keep unchanged when the file exists.
        snp.write(target.toUtf8() + "\n");
        snp.close();
        const group_loadfile_info info = collective_load_file::read(QStringLiteral("absolute.snp"));
        QCOMPARE(info.existing_files, QStringList(target));
        QVERIFY(info.missing_files.isEmpty());
    }

    // Found by fuzzing: a collective file naming a named pipe beside it made
    // counting the coups of its files wait for a writer forever.
    void listed_named_pipe_gives_no_coups()
    {
        QVERIFY(QFile::copy(corvane_test::fixture("fuzz/collective_pipe.snp"), QStringLiteral("pipes.snp")));
        // The pipe is made in the working directory, beside pipes.snp, which is where the expected
        // existing entry points.
        corvane_test::named_pipe pipe(QStringLiteral("pipe"));
        QVERIFY(pipe.created());
        const group_loadfile_info info = collective_load_file::read(QStringLiteral("pipes.snp"));
        QCOMPARE(info.existing_files, QStringList(QDir::current().absoluteFilePath(QStringLiteral("pipe"))));

        numberStorage store;
        // Counting the pipe's coups returns 0, and afterwards the helper's released() must still
        // be false.
        QCOMPARE(store.count_load_file_coups(info.existing_files.first()), 0);
        QVERIFY(!pipe.released());
    }

    void file_at_the_size_limit_is_read()
    {
        const QString folder = QFileInfo(corvane_test::fixture("loadfiles/example.inp")).absolutePath();
        // Writes one absolute entry line, then a bracket comment padded with 'x' so that the whole
        // file is exactly size_limit bytes.
        QByteArray bytes = QFile::encodeName(folder) + "/example.inp\n(* ";
        const QByteArray end(" *)\n");
        bytes += QByteArray(int(collective_load_file::size_limit) - bytes.size() - end.size(), 'x') + end;
        QCOMPARE(bytes.size(), collective_load_file::size_limit);
        corvane_test::write_file(QStringLiteral("largest.snp"), bytes);
        const group_loadfile_info info = collective_load_file::read(QStringLiteral("largest.snp"));
        QCOMPARE(info.error, QString());
        QCOMPARE(info.existing_files, QStringList(folder + QStringLiteral("/example.inp")));
        // The description runs from "(*" to the end, without the final newline. For "a\n(* x *)\n"
        // (10 bytes, "(*" at index 2) that is 10 - 2 - 1 = 7 characters, "(* x *)".
        QCOMPARE(info.description.size(), bytes.size() - bytes.indexOf("(*") - 1);
    }

    void no_entries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("error");
        // A missing file gives no error and no entries at all, unlike a folder.
        QTest::newRow("missing file") << "loadfiles/none.snp" << "" << "";
        QTest::newRow("a folder") << "loadfiles/sub" << "" << "Keine gewöhnliche Datei";
        QTest::newRow("only descriptions") << "loadfiles/descriptions_only.snp" << "// zwei" << "";
        // Regression: a file above about 1.1 GB ended the program in its
        // decoding; one of 64 MiB froze the load-file dialog for half a minute.
        QTest::newRow("larger than 1 MiB") << "<large>" << "" << "Die Datei ist größer als 1 MiB";
    }

    void no_entries()
    {
        QFETCH(QString, path);
        QFETCH(QString, description);
        QFETCH(QString, error);
        // The oversized case has no fixture. A file one byte over the limit, beginning with a
        // plain entry, is made on the spot, so the size alone decides the result.
        if (path == QLatin1String("<large>")) {
            path = QStringLiteral("large.snp");
            CORVANE_SPARSE_FILE(path, collective_load_file::size_limit + 1, "example.inp\n");
        } else {
            path = corvane_test::fixture(path);
        }
        const group_loadfile_info info = collective_load_file::read(path);
        QCOMPARE(info.description, description);
        // Every row must give no files at all, whether because of an error or because only
        // descriptions are present.
        QVERIFY(info.existing_files.isEmpty());
        QVERIFY(info.missing_files.isEmpty());
        QCOMPARE(info.error, error);
    }
};

CORVANE_TEST_MAIN(tst_collective_load_file)
#include "tst_collective_load_file.moc"
