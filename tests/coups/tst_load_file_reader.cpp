/*
 * Checks how numberStorage::read_load_files turns load files into a list of numbers and an info
 * record. Each data row picks the files, a table form, a hand-change sign, a read mode and a start
 * date. The test function writes the form and sign into the setting singleton, reads with a fresh
 * store, and compares the list, the record and the arguments that QSignalSpy catches. The
 * singleton keeps its values between tests, so each test sets the settings it relies on before it
 * reads. Further tests write their own files to pin down long lines, the entry limit and paths
 * that are no regular file.
 */
#include <QDir>
#include <QSignalSpy>

#include <limits>
#include <memory>
#include <random>

#include "app/setting.h"
#include "common/named_pipe.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "coups/load_file_reader.h"
#include "coups/numberstorage.h"

namespace {

// The rows carry these values as plain ints in the table_form and sign_index columns. The test
// hands them on unchanged to set_table_form and set_hand_change_sign_index.
enum table { french = 0, american = 1 };
enum sign { single_dash = 0, double_dash = 1 };

// Splits at commas without trimming, so "total_a.inp,total_b.inp" gives two fixture paths in that
// order; that is the order the files are read in, and the last_file check relies on it. An empty
// string would still give one path, which is why the last_file check tests for empty before
// calling it.
QStringList fixture_paths(const QString &names)
{
    QStringList paths;
    for (const QString &name : names.split(QLatin1Char(',')))
        paths.append(corvane_test::fixture(QStringLiteral("loadfiles/") + name));
    return paths;
}

} // namespace

// QtTest runs each private slot; a slot with a _data twin runs once for each row the twin adds.
class tst_load_file_reader : public QObject
{
    Q_OBJECT

private:
    // Adds the row once for every table form and hand-change sign: the file
    // holds nothing that depends on them.
    static void add_any_table(const char *name, const QString &files, int mode, const QDate &from,
                              const QList<int> &entries, int coups, int hand_changes, const QString &info,
                              const QList<int> &illegal, const QString &last_file)
    {
        // Appends " french" or " american" and then " -" or " --" to the row name, so each call
        // adds four rows. The warnings_00 column is fixed at 0 here, so a file whose 00 warns on
        // the french table needs its own newRow calls.
        for (int form : {french, american}) {
            for (int s : {single_dash, double_dash}) {
                const QByteArray row = QByteArray(name) + (form == french ? " french" : " american")
                    + (s == single_dash ? " -" : " --");
                QTest::newRow(row.constData()) << files << form << s << mode << from << entries << coups
                                               << hand_changes << info << 0 << illegal << last_file;
            }
        }
    }

private slots:
    void reads_each_line_kind_data()
    {
        // Values are matched to these columns by position, so newRow and add_any_table must stream
        // them in exactly this order.
        QTest::addColumn<QString>("files");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("sign_index");
        QTest::addColumn<int>("read_mode");
        QTest::addColumn<QDate>("from_date");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<int>("coups");
        QTest::addColumn<int>("hand_changes");
        QTest::addColumn<QString>("info_line");
        // How many load_file_warning_00_on_franz_table signals the read must emit.
        QTest::addColumn<int>("warnings_00");
        // The values carried by load_file_illegal_number_found, in the order they are emitted.
        QTest::addColumn<QList<int>>("illegal");
        QTest::addColumn<QString>("last_file");

        const int play = numberStorage::READ_PLAY;
        const int history = numberStorage::READ_HISTORY;
        const int count = numberStorage::READ_COUNT;
        // A fixed date keeps every row the same, whatever day the test runs.
        const QDate today = QDate(2024, 6, 1);
        // The "illegal and overlong" rows expect this constant among the reported illegal values,
        // after 37.
        const int overlong = load_file_reader::overlong_number;

        // Every example row gives 8 coups. The french "-" list has 9 values, one of them the hand
        // change 99, so 9 − 1 = 8. At the sixth place the american table reads the file's 00 as
        // 37, while the french reads 0 and emits one warning. With "--" the 99 is gone and
        // hand_changes is 0. Both tables report 37 as illegal.
        QTest::newRow("example french -") << "example.inp" << int(french) << int(single_dash) << play << today
            << QList<int>{12, 5, 0, 33, 99, 0, 36, 7, 9} << 8 << 1 << "7 -- 9" << 1 << QList<int>{37} << "example.inp";
        QTest::newRow("example american -") << "example.inp" << int(american) << int(single_dash) << play << today
            << QList<int>{12, 5, 0, 33, 99, 37, 36, 7, 9} << 8 << 1 << "7 -- 9" << 0 << QList<int>{37} << "example.inp";
        QTest::newRow("example french --") << "example.inp" << int(french) << int(double_dash) << play << today
            << QList<int>{12, 5, 0, 33, 0, 36, 7, 9} << 8 << 0 << "7 -- 9" << 1 << QList<int>{37} << "example.inp";
        // This row reads in count mode instead of play and expects the same kind of result.
        QTest::newRow("example american --") << "example.inp" << int(american) << int(double_dash) << count << today
            << QList<int>{12, 5, 0, 33, 37, 36, 7, 9} << 8 << 0 << "7 -- 9" << 0 << QList<int>{37} << "example.inp";

        // "- 17" is a hand change for "-", a line with an unreadable token for "--".
        QTest::newRow("hand changes -") << "hand_changes.inp" << int(french) << int(single_dash) << play << today
            << QList<int>{5, 99, 17, 99, 99, 8} << 3 << 3 << "-- Handwechsel" << 0 << QList<int>{} << "hand_changes.inp";
        // With "--" the list has 5 values with one 99, so 4 coups. With "-" three 99 markers leave
        // 3 of the 6 values as coups.
        QTest::newRow("hand changes --") << "hand_changes.inp" << int(american) << int(double_dash) << play << today
            << QList<int>{5, 17, 99, 17, 8} << 4 << 1 << "-- Handwechsel" << 0 << QList<int>{} << "hand_changes.inp";

        // The file's two 00 tokens become 0 on the french table with two warnings, and 37 on the
        // american table with none. Its plain 0 stays 0 on both: {0,17,0,0,5} against
        // {37,17,37,0,5}.
        QTest::newRow("00 french") << "double_zero.inp" << int(french) << int(single_dash) << count << today
            << QList<int>{0, 17, 0, 0, 5} << 5 << 0 << "" << 2 << QList<int>{} << "double_zero.inp";
        QTest::newRow("00 american") << "double_zero.inp" << int(american) << int(double_dash) << count << today
            << QList<int>{37, 17, 37, 0, 5} << 5 << 0 << "" << 0 << QList<int>{} << "double_zero.inp";

        // Regression: a digit token too long for an int was read as 0.
        add_any_table("illegal and overlong", "illegal.inp", play, today, {5, 12, 36}, 3, 0, "",
                      {37, overlong}, "illegal.inp");
        // Blanks and tabs only separate tokens: four numbers, four coups and no info line.
        add_any_table("blanks and tabs", "blanks.inp", play, today, {17, 5, 32, 4}, 4, 0, "", {}, "blanks.inp");
        // The expected info line holds a ü, so the reader must decode the file's bytes into that
        // character.
        add_any_table("windows-1252 crlf", "windows1252.inp", count, today, {1, 2}, 2, 0,
                      QStringLiteral("Spielbank Zürich"), {}, "windows1252.inp");
        // A file with text but no numbers gives no entries, yet its text still becomes the info
        // line.
        add_any_table("only text", "text_only.inp", play, today, {}, 0, 0, "Montag", {}, "text_only.inp");
        // An empty file and a missing one both give nothing. Only the missing one leaves file_name
        // empty, which the test compares with a null QString.
        add_any_table("empty file", "empty.inp", play, today, {}, 0, 0, "", {}, "empty.inp");
        add_any_table("missing file", "missing.inp", play, today, {}, 0, 0, "", {}, "");

        // CRLF endings and lone CR endings end lines alike. Both files give the same five values,
        // one hand change and four coups.
        QTest::newRow("crlf") << "crlf.inp" << int(french) << int(single_dash) << play << today
            << QList<int>{1, 2, 3, 99, 4} << 4 << 1 << "Tisch 1" << 0 << QList<int>{} << "crlf.inp";
        QTest::newRow("lone cr") << "cr_only.inp" << int(american) << int(single_dash) << history << today
            << QList<int>{1, 2, 3, 99, 4} << 4 << 1 << "Tisch 2" << 0 << QList<int>{} << "cr_only.inp";

        // In history reads the info line is this header. It is expected whatever the start date,
        // even when its own block is skipped.
        const QString last_header =
            QStringLiteral("::  Dienstag,03.Januar.2023 09:00:00 - Dienstag,03.Januar.2023 09:10:00 Coups : 1");
        // Ten values with one 99 give 9 coups and 1 hand change; this is the result whenever no
        // block is skipped.
        const QList<int> whole_history{1, 2, 3, 4, 5, 6, 99, 7, 8, 9};
        // The values 1, 2, 3 come in every history row, even when a start of 4 January skips every
        // block, so they stand before the first header. Starting from 2 January drops 4, 5, 6 and
        // the 99, which belong to the block dated earlier.
        add_any_table("history from the day after the first block", "history.inp", history, QDate(2023, 1, 2),
                      {1, 2, 3, 7, 8, 9}, 6, 0, last_header, {}, "history.inp");
        add_any_table("history from the first block", "history.inp", history, QDate(2023, 1, 1), whole_history, 9,
                      1, last_header, {}, "history.inp");
        add_any_table("history after every block", "history.inp", history, QDate(2023, 1, 4), {1, 2, 3}, 3, 0,
                      last_header, {}, "history.inp");
        // An invalid QDate skips no block.
        add_any_table("history without a start date", "history.inp", history, QDate(), whole_history, 9, 1,
                      last_header, {}, "history.inp");
        // Outside history mode a header is a plain text line, so the start of 4 January drops
        // nothing.
        add_any_table("headers are text when counting", "history.inp", count, QDate(2023, 1, 4), whole_history, 9,
                      1, last_header, {}, "history.inp");
        add_any_table("headers are text when playing", "history.inp", play, QDate(2023, 1, 4), whole_history, 9, 1,
                      last_header, {}, "history.inp");
        // No comma: the block state stays; an unreadable date skips its block.
        add_any_table("odd headers", "history_odd_headers.inp", history, QDate(2023, 1, 2), {1, 3}, 2, 0,
                      "::  Montag,02.Januar.2023 x", {}, "history_odd_headers.inp");

        // Regression: in year statistic rows a "--" was dropped, and a row
        // starting with "--" lost its numbers. Outside history mode, and
        // before a block header, the load-file rules hold unchanged.
        const QString row_header =
            QStringLiteral("::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 7");
        // In history mode the "-" row reads 11 values with 5 hand changes, so 6 coups. The "--"
        // row reads 10 values with 3 hand changes, so 7 coups, and its info line is "- 17" instead
        // of the header.
        QTest::newRow("year rows in history -") << "year_rows.inp" << int(french) << int(single_dash) << history
            << QDate(2023, 1, 1) << QList<int>{5, 99, 5, 17, 0, 99, 0, 36, 99, 99, 99} << 6 << 5 << row_header << 1
            << QList<int>{} << "year_rows.inp";
        QTest::newRow("year rows in history --") << "year_rows.inp" << int(french) << int(double_dash) << history
            << QDate(2023, 1, 1) << QList<int>{5, 99, 5, 17, 0, 99, 0, 36, 99, 17} << 7 << 3 << "- 17" << 1
            << QList<int>{} << "year_rows.inp";
        // In play mode the french "-" row gives 7 values with 3 hand changes, so 4 coups, and one
        // 00 warning. The american "--" row gives 37 for the 00 and no warning.
        QTest::newRow("year rows played -") << "year_rows.inp" << int(french) << int(single_dash) << play
            << QDate(2023, 1, 1) << QList<int>{5, 99, 0, 0, 36, 99, 99} << 4 << 3 << "0 -- 00 36 --" << 1
            << QList<int>{} << "year_rows.inp";
        QTest::newRow("year rows played --") << "year_rows.inp" << int(american) << int(double_dash) << play
            << QDate(2023, 1, 1) << QList<int>{5, 99, 0, 37, 36, 17} << 5 << 1 << "- 17" << 0 << QList<int>{}
            << "year_rows.inp";
        // Headers with English names of days and months are read as dates too: starting from 2
        // January only the entry 2 is left.
        add_any_table("english headers under a german locale", "history_english.inp", history, QDate(2023, 1, 2), {2},
                      1, 0, "::  Monday,02.January.2023 10:00:00 - Monday,02.January.2023 11:00:00 Coups : 1", {},
                      "history_english.inp");

        // The two files are read as one list. Its 18 values hold three 99s, which gives 15 coups,
        // and the info line and file name come from the second file.
        const QList<int> both{1, 2, 3, 4, 5, 99, 6, 7, 8, 9, 10, 99, 11, 12, 99, 13, 14, 15};
        add_any_table("totals of two files counted", "total_a.inp,total_b.inp", count, today, both, 15, 3, "Teil B",
                      {}, "total_b.inp");
        add_any_table("totals of two files in history", "total_a.inp,total_b.inp", history, QDate(2023, 1, 1), both,
                      15, 3, "Teil B", {}, "total_b.inp");
        // When the last file is missing, the first file's entries stay in the list. Yet coups and
        // hand changes are 0 and file_name is empty, while the info line is still the first
        // file's.
        add_any_table("missing last file", "total_a.inp,missing.inp", count, today,
                      {1, 2, 3, 4, 5, 99, 6, 7, 8, 9, 10}, 0, 0, "Teil A", {}, "");
        // A missing first file is passed over: only total_b's 7 values count, two of them 99, so 5
        // coups.
        add_any_table("missing first file", "missing.inp,total_b.inp", count, today, {99, 11, 12, 99, 13, 14, 15},
                      5, 2, "Teil B", {}, "total_b.inp");
    }

    void reads_each_line_kind()
    {
        QFETCH(QString, files);
        QFETCH(int, table_form);
        QFETCH(int, sign_index);
        QFETCH(int, read_mode);
        QFETCH(QDate, from_date);
        QFETCH(QList<int>, entries);
        QFETCH(int, coups);
        QFETCH(int, hand_changes);
        QFETCH(QString, info_line);
        QFETCH(int, warnings_00);
        QFETCH(QList<int>, illegal);
        QFETCH(QString, last_file);

        // The singleton outlives each row, so form and sign are set before every read.
        setting *settings = Singleton<setting>::instance();
        settings->set_table_form(table_form);
        settings->set_hand_change_sign_index(sign_index);

        // Each row gets a new store, so both spies start at zero.
        numberStorage store;
        QSignalSpy warnings(&store, &numberStorage::load_file_warning_00_on_franz_table);
        QSignalSpy illegal_numbers(&store, &numberStorage::load_file_illegal_number_found);

        QList<int> numbers{42};   // the reader empties the list first
        const numberStorage::current_load_file_info_type info =
            store.read_load_files(fixture_paths(files), numbers, read_mode, from_date);

        QCOMPARE(numbers, entries);
        QCOMPARE(info.coups, coups);
        QCOMPARE(info.hand_changes, hand_changes);
        // A read reports no coup as played.
        QCOMPARE(info.played_coups, 0);
        QCOMPARE(info.info_line, info_line);
        // fixture_paths gives the full path of the last file read. When the last file is missing,
        // a null QString is expected.
        QCOMPARE(info.file_name, last_file.isEmpty() ? QString() : fixture_paths(last_file).constFirst());
        QCOMPARE(warnings.count(), warnings_00);
        // Each 00 warning carries true as its first argument.
        for (const QList<QVariant> &w : warnings)
            QCOMPARE(w.at(0).toBool(), true);
        QList<int> illegal_values;
        // The values are collected in the order they were emitted, so {37, overlong} checks the
        // order as well.
        for (const QList<QVariant> &i : illegal_numbers)
            illegal_values.append(i.at(0).toInt());
        QCOMPARE(illegal_values, illegal);
    }

    void unreadable_header_dates_are_reported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDate>("from_date");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("dated read") << "history_odd_headers.inp" << QDate(2023, 1, 2) << QList<int>{3};
        QTest::newRow("undated read needs no date") << "history_odd_headers.inp" << QDate() << QList<int>{};
        QTest::newRow("readable headers") << "history.inp" << QDate(2023, 1, 2) << QList<int>{};
    }

    void unreadable_header_dates_are_reported()
    {
        QFETCH(QString, file);
        QFETCH(QDate, from_date);
        QFETCH(QList<int>, lines);
        numberStorage store;
        // Each report carries the file path first and the line number second.
        QSignalSpy reports(&store, &numberStorage::load_file_unreadable_header);
        QList<int> numbers;
        store.read_load_files(fixture_paths(file), numbers, numberStorage::READ_HISTORY, from_date);
        QList<int> reported;
        for (const QList<QVariant> &report : reports) {
            // The reported path is exactly the one passed in.
            QCOMPARE(report.at(0).toString(), fixture_paths(file).constFirst());
            reported.append(report.at(1).toInt());
        }
        QCOMPARE(reported, lines);
    }

    // 60 000 bytes lies below 64 KiB (65 536) and 70 000 above it; 1 000 000 is far past it. Each
    // size is read in all three modes.
    void numbers_on_one_long_line_data()
    {
        QTest::addColumn<int>("bytes");       // of the line of numbers, about
        QTest::addColumn<int>("read_mode");
        for (const int bytes : {60 * 1000, 70 * 1000, 1000 * 1000}) {
            for (const int mode : {numberStorage::READ_PLAY, numberStorage::READ_HISTORY, numberStorage::READ_COUNT}) {
                const char *name = mode == numberStorage::READ_PLAY ? "play" : mode == numberStorage::READ_HISTORY ? "history" : "count";
                QTest::addRow("%d KB, %s", bytes / 1000, name) << bytes << mode;
            }
        }
    }

    // Regression: a load file with its numbers on one line longer than
    // 64 KiB gave none of them, in play, in the history and in the count.
    void numbers_on_one_long_line()
    {
        QFETCH(int, bytes);
        QFETCH(int, read_mode);
        Singleton<setting>::instance()->set_table_form(french);
        // The fixed seed makes the line the same on every run. random() % 37 gives 0 to 36, all
        // legal on the french table set just before.
        std::mt19937 random(5);
        QList<int> numbers;
        QByteArray line;
        // The loop stops at the first size not below bytes, so the line ends at most three bytes
        // past it: each token is one or two digits plus a blank.
        while (line.size() < bytes) {
            numbers.append(int(random() % 37));
            line += QByteArray::number(numbers.constLast()) + ' ';
        }
        // The letters make the first line a text line, so it becomes the info line. The same
        // relative name is then passed to the reader.
        corvane_test::write_file(QStringLiteral("one_line.inp"), "Tisch 3 Spielbank\n" + line + "\n");
        numberStorage store;
        QSignalSpy reports(&store, &numberStorage::load_file_line_without_numbers);
        QList<int> read;
        const auto info = store.read_load_files(QStringList(QStringLiteral("one_line.inp")), read, read_mode, QDate());
        QCOMPARE(read, numbers);
        // The line holds no hand change, so the coups equal the count of numbers.
        QCOMPARE(info.coups, numbers.size());
        QCOMPARE(info.info_line, QStringLiteral("Tisch 3 Spielbank"));
        // No line may be reported as a line without numbers.
        QCOMPARE(reports.size(), 0);
    }

    void long_lines_data()
    {
        QTest::addColumn<qint64>("size");   // 0: the bytes below, else a sparse file of this size
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("read_mode");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("info_line");
        QTest::addColumn<int>("line");      // reported, 0: none
        // The rows are built from the reader's line limit, so they follow it if its value changes.
        const int limit = text_file::line_limit;
        const int history = numberStorage::READ_HISTORY;
        const int count = numberStorage::READ_COUNT;
        // Each "1 " is two bytes, so ones holds limit numbers in 2 × limit bytes, twice the limit.
        const QByteArray ones = QByteArray("1 ").repeated(limit);
        const QList<int> all_ones = QList<int>::fromVector(QVector<int>(limit, 1));
        // limit / 2 two-byte tokens make a line exactly at the limit for an even limit. It is read
        // like a short line: 17, the ones, then 5.
        QTest::newRow("line at the limit") << 0LL << "17\n" + QByteArray("1 ").repeated(limit / 2) + "\n5\n"
                                           << count << QList<int>{17} + QList<int>::fromVector(QVector<int>(limit / 2, 1)) + QList<int>{5}
                                           << QString() << 0;
        // Year rows write hand changes as "--"; a long one keeps them.
        QTest::newRow("long year row")
            << 0LL << "::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 1\n-- " + ones + "00\n"
            << history << QList<int>{99} + all_ones + QList<int>{0}
            << "::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 1" << 0;
        // The whole line is one hand change: it gives a single 99 and none of the ones.
        QTest::newRow("long hand-change line") << 0LL << "- " + ones + "\n5\n" << count << QList<int>{99, 5} << QString() << 0;
        // A letter anywhere makes a text line, as in a short line: its
        // numbers are no entries, and its start is the info line.
        QTest::newRow("letter at the end of a long line")
            << 0LL << "5\n" + ones + "Ende\n8\n" << count << QList<int>{5, 8}
            << QString::fromLatin1(ones.left(limit)) << 0;
        // The info line ends before a character beyond U+FFFF that its end
        // would cut in two.
        const QByteArray before_pair = QByteArray("1 ").repeated(limit / 2 - 1) + 'a';
        // before_pair is (limit / 2 − 1) × 2 + 1 = limit − 1 bytes, so a cut at the limit would
        // fall inside the four-byte character after it. The expected info line is before_pair
        // alone.
        QTest::newRow("info line ends before a cut surrogate pair")
            << 0LL << before_pair + "\xF0\x9F\x98\x80 " + QByteArray("1 ").repeated(100) + "\n8\n" << count
            << QList<int>{8} << QString::fromLatin1(before_pair) << 0;
        // The trailing "17," cannot be read, yet the line's ones still count and its first limit
        // bytes become the info line.
        QTest::newRow("unreadable token in a long line")
            << 0LL << ones + "17,\n" << count << all_ones << QString::fromLatin1(ones.left(limit)) << 0;
        // More than the limit without a number: no line of a load file.
        QTest::newRow("numbers, then only garbage")
            << 0LL << "5\n1 2 3 " + QByteArray(limit + 1, '*') + " 7\n8\n" << count << QList<int>{5} << QString() << 2;
        QTest::newRow("illegal numbers are no numbers")
            << 0LL << "5\n" + QByteArray("37 ").repeated(limit / 3 + 1) + "7\n" << count << QList<int>{5} << QString() << 2;
        QTest::newRow("blanks only") << 0LL << "5\n\n" + QByteArray(limit + 1, ' ') + "\n8\n" << count << QList<int>{5}
                                     << QString() << 3;
        QTest::newRow("2 GiB of one line") << 2LL * 1024 * 1024 * 1024 << QByteArray("17\n") << history << QList<int>{17}
                                           << QString() << 2;
    }

    // Regression: a line of 2 GB was gathered whole and froze the window, which
    // saw events only between lines.
    void long_lines()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, bytes);
        QFETCH(int, read_mode);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, info_line);
        QFETCH(int, line);
        // Both settings are set because earlier tests leave other values in the singleton.
        Singleton<setting>::instance()->set_table_form(french);
        Singleton<setting>::instance()->set_hand_change_sign_index(single_dash);
        const QString path = QStringLiteral("long.inp");
        // A positive size builds the file with CORVANE_SPARSE_FILE; otherwise the bytes are
        // written as they are.
        if (size > 0)
            CORVANE_SPARSE_FILE(path, size, bytes);
        else
            corvane_test::write_file(path, bytes);
        numberStorage store;
        QSignalSpy reports(&store, &numberStorage::load_file_line_without_numbers);
        QList<int> read;
        const auto info = store.read_load_files(QStringList(path), read, read_mode, QDate());
        QCOMPARE(read, numbers);
        QCOMPARE(info.info_line, info_line);
        // At most one line is reported per row, with the path first and the line number second.
        QCOMPARE(reports.size(), line > 0 ? 1 : 0);
        if (line > 0) {
            QCOMPARE(reports.at(0).at(0).toString(), path);
            QCOMPARE(reports.at(0).at(1).toInt(), line);
        }
        // The file is removed so the next row starts without it.
        QVERIFY(QFile::remove(path));
    }

    void file_beyond_the_entry_limit_gives_none_of_its_entries_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("named");   // the file reported (index), -1: none
        // ones is a single line of long_line numbers, longer than the line limit, so the reader
        // takes it in pieces.
        const int long_line = text_file::line_limit;   // entries of a line read in pieces
        const QByteArray ones = QByteArray("1 ").repeated(long_line) + '\n';
        const QList<int> all_ones = QList<int>::fromVector(QVector<int>(long_line, 1));
        // The limit counts entries: 5 numbers pass a limit of 5. One entry over the limit drops
        // all of the file's entries and names file 0.
        QTest::newRow("short lines at the limit") << QList<QByteArray>{"1 2 3\n4 5\n"} << 5 << QList<int>{1, 2, 3, 4, 5}
                                                  << -1;
        QTest::newRow("short lines over the limit") << QList<QByteArray>{"1 2 3\n4 5\n"} << 4 << QList<int>() << 0;
        // The "-" counts as an entry: four numbers and one hand change make 5 against a limit of
        // 4.
        QTest::newRow("hand change over the limit") << QList<QByteArray>{"1 2 3 4\n-\n"} << 4 << QList<int>() << 0;
        QTest::newRow("long line at the limit") << QList<QByteArray>{ones} << long_line << all_ones << -1;
        QTest::newRow("long line over the limit") << QList<QByteArray>{ones} << long_line - 1 << QList<int>() << 0;
        // The second file alone holds 3 entries, within the limit of 4. It is named because 2 + 3
        // = 5 goes over, so the limit holds for the total across files, while the first file's 1
        // and 2 stay.
        QTest::newRow("second file over the limit") << QList<QByteArray>{"1 2\n", "3 4 5\n"} << 4 << QList<int>{1, 2}
                                                    << 1;
        // A long line's numbers count only once its end shows that it is a
        // line of numbers: a letter, the hand-change sign or a skipped block
        // makes them no entries.
        QByteArray numbers;
        // Ten of every 37 tokens are two bytes and 27 are three, so the line is 81 890 bytes. With
        // limits of 6 or 3, any row in which these 30 000 numbers counted would go over the limit.
        for (int i = 0; i < 30000; ++i)
            numbers += QByteArray::number(i % 37) + ' ';
        QTest::newRow("long text line, letter first") << QList<QByteArray>{"1 2 3\nKommentar " + numbers + "\n4 5 6\n"}
                                                       << 6 << QList<int>{1, 2, 3, 4, 5, 6} << -1;
        QTest::newRow("long text line, letter last") << QList<QByteArray>{"1 2 3\n" + numbers + "Ende\n4 5 6\n"} << 6
                                                      << QList<int>{1, 2, 3, 4, 5, 6} << -1;
        // The long line gives one 99 only, so 1, 2, 3, 99, 4, 5 make 6 entries, exactly at the
        // limit.
        QTest::newRow("long hand-change line") << QList<QByteArray>{"1 2 3\n- " + numbers + "\n4 5\n"} << 6
                                                << QList<int>{1, 2, 3, 99, 4, 5} << -1;
        // Reading from 3 January skips the 2 January block with its long row. The next block gives
        // 1, 2, 3, exactly at the limit of 3.
        QTest::newRow("long row of a skipped block")
            << QList<QByteArray>{"::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 1\n" + numbers
                                 + "\n::  Dienstag,03.Januar.2023 10:00:00 - Dienstag,03.Januar.2023 11:00:00 Coups : 1\n"
                                   "1 2 3\n"}
            << 3 << QList<int>{1, 2, 3} << -1;
    }

    // Regression: a file of more numbers than a list can hold (a year of
    // non-stop play) was read until the toolkit gave up and ended the
    // program; now none of its entries is read, and it is named.
    void file_beyond_the_entry_limit_gives_none_of_its_entries()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(int, limit);
        QFETCH(QList<int>, numbers);
        QFETCH(int, named);
        // The "hand change over the limit" row needs "-" as the sign.
        Singleton<setting>::instance()->set_hand_change_sign_index(single_dash);
        QStringList paths;
        for (int i = 0; i < files.size(); ++i)
            paths.append(corvane_test::write_file(QStringLiteral("limit%1.inp").arg(i), files.at(i)));
        numberStorage store;
        QSignalSpy reports(&store, &numberStorage::load_file_too_many_entries);
        QSignalSpy long_lines(&store, &numberStorage::load_file_line_without_numbers);
        QList<int> read;
        // The limit is static. It is set back before any QCOMPARE because a failing compare
        // returns at once and would leave the limit in place for later tests.
        load_file_reader::set_entry_limit(limit);
        const auto info = store.read_load_files(paths, read, numberStorage::READ_HISTORY, QDate(2023, 1, 3));
        load_file_reader::set_entry_limit(0);
        QCOMPARE(read, numbers);
        // Coups are the entries minus the 99 markers: {1, 2, 3, 99, 4, 5} gives 5.
        QCOMPARE(info.coups, numbers.size() - numbers.count(numberStorage::hand_change));
        // Here no line, however long, may be reported as a line without numbers.
        QCOMPARE(long_lines.size(), 0);
        QCOMPARE(reports.size(), named < 0 ? 0 : 1);
        if (named >= 0) {
            QCOMPARE(reports.at(0).at(0).toString(), paths.at(named));
            // The second argument is the file's size in bytes and the third is the limit in force.
            QCOMPARE(reports.at(0).at(1).toLongLong(), qint64(files.at(named).size()));
            QCOMPARE(reports.at(0).at(2).toInt(), limit);
        }
        for (const QString &path : qAsConst(paths))
            QVERIFY(QFile::remove(path));
    }

    // In a play state with start mode 1 and fix start 3, the store reports one coup for the file.
    // A count read of the same file returns all six entries with both hand changes, which makes
    // four coups.
    void start_option_applies_only_when_playing()
    {
        Singleton<setting>::instance()->set_hand_change_sign_index(single_dash);
        numberStorage store;
        numberStorage::load_file_state_type state;
        state.start_modus = 1;
        state.fix_start = 3;
        state.loadfiles = fixture_paths(QStringLiteral("start_single.inp"));
        state.loadfile_activ = true;
        store.set_load_file_state(state);
        QCOMPARE(store.get_current_load_file_info().coups, 1);

        QList<int> numbers;
        store.read_load_files(fixture_paths(QStringLiteral("start_single.inp")), numbers,
                              numberStorage::READ_COUNT, QDate::currentDate());
        QCOMPARE(numbers, (QList<int>{5, 99, 7, 99, 9, 11}));
    }

    void unreadable_file_is_named_with_no_entries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("device") << "device";
    }

    // Regression: a load file that is a folder, a device or a named pipe
    // gave 0 coups without a word.
    void unreadable_file_is_named_with_no_entries()
    {
        QFETCH(QString, kind);
        // A folder is the default case; the pipe and device rows replace the path.
        QString path = corvane_test::fixture(QStringLiteral("loadfiles/sub"));
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (kind == QLatin1String("pipe")) {
            path = QDir().absoluteFilePath(QStringLiteral("pipe.inp"));
            pipe = std::make_unique<corvane_test::named_pipe>(path);
            QVERIFY(pipe->created());
        } else if (kind == QLatin1String("device")) {
            // A character device, as found on Unix-like systems.
            path = QStringLiteral("/dev/null");
        }
        // Each mode gets a fresh store and spy and must give the same report with the same reason
        // text.
        for (const int mode : {numberStorage::READ_PLAY, numberStorage::READ_HISTORY, numberStorage::READ_COUNT}) {
            numberStorage store;
            QSignalSpy reports(&store, &numberStorage::load_file_unreadable);
            QList<int> numbers;
            const auto info = store.read_load_files(QStringList(path), numbers, mode, QDate::currentDate());
            // The read gives no entries and 0 coups, yet file_name still holds the path.
            QVERIFY(numbers.isEmpty());
            QCOMPARE(info.file_name, path);
            QCOMPARE(info.coups, 0);
            QCOMPARE(reports.size(), 1);
            QCOMPARE(reports.at(0).at(0).toString(), path);
            QCOMPARE(reports.at(0).at(1).toString(), QStringLiteral("Keine gewöhnliche Datei"));
        }
        if (pipe)
            QVERIFY(!pipe->released());
    }
};

CORVANE_TEST_MAIN(tst_load_file_reader)
#include "tst_load_file_reader.moc"
