#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/setting.h"
#include "common/counted_lock_wait.h"
#include "common/file_size_limit.h"
#include "common/history_stand_ins.h"
#include "common/named_pipe.h"
#include "common/processes_at_once.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/small_file_system.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "coups/determine_history_files_and_date.h"
#include "coups/historystorage.h"
#include "coups/load_file_reader.h"
#include "coups/run_recovery.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"
#include "platform/year_file_append.h"
#include "statistics/statistic_data.h"

namespace {

const QLocale german(QLocale::German, QLocale::Germany);
const QLocale english(QLocale::English, QLocale::UnitedStates);

const char older_cp1252_block[] =
    "::  Mittwoch,01.M\xe4rz.2023 10:00:00 - Mittwoch,01.M\xe4rz.2023 11:00:00 Coups : 1\n07\n\n";

QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void remove_year_files()
{
    for (const QString &name : QDir().entryList(QDir::Files | QDir::System))
        QFile::remove(name);
}

const char older_utf8_block[] =
    "::  Mittwoch,01.M\xc3\xa4rz.2023 10:00:00 - Mittwoch,01.M\xc3\xa4rz.2023 11:00:00 Coups : 1\n07\n\n";

// A year file of `size` bytes that costs no disk but for its end: a hole of
// zeros, then `tail`. False where the file system cannot hold it.
bool sparse_year_file(const QString &path, qint64 size, const QByteArray &tail)
{
    if (!corvane_test::sparse_file(path, size - tail.size()))
        return false;
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(tail) == tail.size();
}

QByteArray tail_of(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - bytes))
        return QByteArray();
    return file.read(bytes);
}

// What the file takes on the disk: a file written anew would take all of it.
qint64 disk_bytes(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_blocks) * 512 : -1;
}

int headers_in(const QByteArray &bytes)
{
    return int(bytes.count("\n::")) + (bytes.startsWith("::") ? 1 : 0);
}

// The working folder cannot be written while this object lives, also for
// root: root has the rights of "nobody" meanwhile, and `data` (the
// application data folder) is given to nobody.
class unwritable_folder
{
public:
    unwritable_folder(const QString &folder, const QString &data)
        : m_folder(QFile::encodeName(folder))
    {
        ::chmod(m_folder.constData(), 0555);
        if (::geteuid() != 0)
            return;
        // "nobody" must reach both folders through the test's own folder.
        ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0755);
        if (::chown(QFile::encodeName(data).constData(), nobody, nobody) == 0 && ::seteuid(nobody) == 0)
            m_as_nobody = true;
    }
    ~unwritable_folder()
    {
        if (m_as_nobody)
            (void)::seteuid(0);
        ::chmod(m_folder.constData(), 0755);
    }
    bool active() const { return ::geteuid() != 0 || m_as_nobody; }

private:
    static constexpr uid_t nobody = 65534;
    QByteArray m_folder;
    bool m_as_nobody = false;
};

// A working folder and an application data folder of their own, side by
// side in the test's folder, the working one entered; both go, and the
// test's folders come back, with the object.
class own_folders
{
public:
    own_folders()
        : base(QDir::currentPath())
        , work(base + QStringLiteral("/work"))
        , data(base + QStringLiteral("/data"))
        , m_data_home(qgetenv("XDG_DATA_HOME"))
    {
        QDir().mkpath(work);
        QDir().mkpath(data);
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        QDir::setCurrent(work);
    }
    ~own_folders()
    {
        QDir::setCurrent(base);
        qputenv("XDG_DATA_HOME", m_data_home);
        QDir(work).removeRecursively();
        QDir(data).removeRecursively();
    }
    const QString base;
    const QString work;
    const QString data;

private:
    QByteArray m_data_home;
};

// Records `numbers` as one run that starts at `start` and ends at `end`.
void record_run(const QList<int> &numbers, const QDateTime &start, const QDateTime &end)
{
    corvane_clock::set_fixed(start);
    for (const int number : numbers)
        history()->add_coup(number);
    corvane_clock::set_fixed(end);
}

// A run as play gives it: numbers of the table with hand changes at the start,
// inside and at the end of rows, 0 at the start of rows and at its end.
QList<int> play_run(int length, bool american, std::mt19937 &random)
{
    std::uniform_int_distribution<int> number(0, american ? 37 : 36);
    QList<int> run;
    for (int i = 0; i < length; ++i) {
        if (i % 30 == 0 && i % 60 != 0)
            run.append(0);
        else if (i % 17 == 5 || i % 30 == 29 || i % 60 == 0)
            run.append(99);
        else
            run.append(number(random));
    }
    run.append(0);
    return run;
}

QList<int> without_hand_changes(QList<int> numbers)
{
    numbers.removeAll(99);
    return numbers;
}

QList<int> reversed(const QList<int> &numbers)
{
    QList<int> result;
    for (auto it = numbers.crbegin(); it != numbers.crend(); ++it)
        result.append(*it);
    return result;
}

// The run recorded so far goes unwritten.
void forget_run()
{
    settings()->set_year_statistic(false);
    history()->reset_run();
    settings()->set_year_statistic(true);
}

// The block of a run of `numbers` from `start` to `end`, recorded and
// formatted; the run is then forgotten.
QString block_of(const QList<int> &numbers, const QDateTime &start, const QDateTime &end)
{
    record_run(numbers, start, end);
    const QString block = history()->format_run_block();
    forget_run();
    return block;
}

// Puts `block` into the recovery file as a Stop does before its append.
bool keep_block(const QString &year_file, const QString &block)
{
    QString where;
    QString error;
    return run_recovery::keep({QFileInfo(year_file).absoluteFilePath(), block, QString()}, &where, &error);
}

// Where an append that is cut off ends, in the bytes it appends.
int cut_at(const QByteArray &appended, const QString &cut)
{
    const int header = appended.indexOf('\n') + 1;
    if (cut == QLatin1String("header"))
        return header;
    if (cut == QLatin1String("mid-row"))
        return header + 40;
    return appended.size() - 1;
}

// Holds the advisory lock of the file or folder at `path` as another
// program would (a descriptor of its own), while the object lives.
class lock_holder
{
public:
    explicit lock_holder(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~lock_holder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// Replays like the start-up load does and waits for the statistics.
struct replay_result
{
    numberStorage::current_load_file_info_type info;
    QList<int> permanence_oldest_first;
    QList<int> counted;   // the coups the statistics counted
    QList<int> wheel;
    int completions = 0;
};

replay_result replay(const QStringList &files, const QDate &from)
{
    numberStorage *numbers = Singleton<numberStorage>::instance();
    numbers->clear_numbers();
    main_window_stand_in window;
    replay_result result;
    result.info = window.start_history_load(files, from);
    // Only a guard against a hang: the end is announced, not waited out.
    if (!QTest::qWaitFor([&] { return !window.load_running(); }, corvane_test::wait_limit_ms))
        qWarning("the history load did not complete");
    // A load without a number to count is reported complete by the store
    // itself, while the statistics thread may still hold the history count
    // and the hand changes sent to it. Once that thread has handled all it
    // was sent, a second completion would have arrived too.
    window.wait_for_statistics();
    result.permanence_oldest_first = reversed(numbers->get_numbers());
    // The statistics took every entry, hand changes included, in order.
    // (Failures here are recorded against the calling test.)
    result.counted = window.counted_numbers();
    QTest::qCompare(window.statistics_entries(), result.permanence_oldest_first, "statistics entries", "permanence",
                    __FILE__, __LINE__);
    QTest::qCompare(window.statistics()->get_coup_count(), int(result.counted.size()), "coup count", "counted",
                    __FILE__, __LINE__);
    QTest::qCompare(window.statistics()->get_history_coup_count(),
                    Singleton<historystorage>::instance()->get_history_coup_total(), "history coup count",
                    "history total", __FILE__, __LINE__);
    result.wheel = window.wheel_numbers();
    result.completions = window.completions();
    numbers->clear_numbers();
    return result;
}

} // namespace

class tst_historystorage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(german);
        settings()->set_year_statistic(false);   // drops the run of the test before unwritten
        history()->reset_run();
        settings()->set_year_statistic(true);
        settings()->set_table_form(0);
        settings()->set_hand_change_sign_index(0);
        remove_year_files();
    }

    void cleanupTestCase()
    {
        corvane_clock::set_fixed(QDateTime());
    }

    void year_of_a_file_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("year");
        QTest::newRow("year file") << "Stat2025.log" << 2025;
        QTest::newRow("copy of a year file") << "Stat2025.log.bak" << 0;
        // Regression: "$" let a line feed end the name, so a record of the
        // recovery file created "Stat2025.log\n" beside the year file.
        QTest::newRow("line feed after the name") << "Stat2025.log\n" << 0;
        QTest::newRow("line feed before the name") << "\nStat2025.log" << 0;
    }

    void year_of_a_file_name()
    {
        QFETCH(QString, name);
        QFETCH(int, year);
        QCOMPARE(historystorage::year_of_file_name(name), year);
    }

    void formats_the_run_as_a_block_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<qint64>("coups");
        QTest::addColumn<QStringList>("rows");

        QList<int> thirty_one;
        for (int i = 1; i <= 31; ++i)
            thirty_one.append(i % 37);
        QTest::newRow("31 numbers") << thirty_one << qint64(31)
            << QStringList{"01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30",
                           "31"};
        QTest::newRow("first number 0") << QList<int>{0, 4, 0} << qint64(3) << QStringList{" 0 04  0"};
        QTest::newRow("only hand changes") << QList<int>{99, 99, 99} << qint64(0) << QStringList{"-- -- --"};
        QTest::newRow("00 and 36") << QList<int>{37, 36} << qint64(2) << QStringList{"00 36"};
    }

    void formats_the_run_as_a_block()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(qint64, coups);
        QFETCH(QStringList, rows);

        record_run(numbers, at(2023, 1, 2, 14, 5, 33), at(2023, 1, 2, 15, 10, 7));
        QCOMPARE(history()->current_run().numbers, numbers);
        QCOMPARE(history()->current_run().coups, coups);
        QCOMPARE(history()->current_run().hand_changes, qint64(numbers.count(99)));
        const QString header = QStringLiteral(
            "::  Montag,02.Januar.2023 14:05:33 - Montag,02.Januar.2023 15:10:07 Coups : %1\n").arg(coups);
        QCOMPARE(history()->format_run_block(), header + rows.join(QLatin1Char('\n')) + QStringLiteral("\n\n"));
        // Formatting leaves the run as it was.
        QCOMPARE(history()->current_run().numbers, numbers);
    }

    void writes_the_example_block_in_utf8()
    {
        record_run({5, 17, 0, 99, 37, 36}, at(2023, 3, 6, 14, 5, 33), at(2023, 3, 6, 15, 10, 7));
        QVERIFY(history()->write_year_statistic());
        record_run({1}, at(2023, 3, 7, 9, 0, 0), at(2023, 3, 7, 9, 0, 1));
        QVERIFY(history()->write_year_statistic());
        QCOMPARE(corvane_test::read_file(QStringLiteral("Stat2023.log")),
                 QStringLiteral("::  Montag,06.März.2023 14:05:33 - Montag,06.März.2023 15:10:07 Coups : 5\n"
                                "05 17  0 -- 00 36\n\n"
                                "::  Dienstag,07.März.2023 09:00:00 - Dienstag,07.März.2023 09:00:01 Coups : 1\n"
                                "01\n\n")
                     .toUtf8());
        QVERIFY(history()->current_run().numbers.isEmpty());
    }

    void run_goes_into_the_year_it_started_in()
    {
        record_run({7, 8}, at(2022, 12, 31, 23, 59, 0), at(2023, 1, 1, 0, 10, 0));
        QVERIFY(history()->write_year_statistic());
        QVERIFY(QFile::exists(QStringLiteral("Stat2022.log")));
        QVERIFY(!QFile::exists(QStringLiteral("Stat2023.log")));
    }

    void records_nothing_it_should_not()
    {
        // Regression: -1 ("no number") was recorded like a number.
        record_run({-1, 38, 100, 5}, at(2023, 1, 2), at(2023, 1, 2, 13));
        QCOMPARE(history()->current_run().numbers, QList<int>{5});
        history()->reset_run();   // writes the run first
        QVERIFY(QFile::exists(QStringLiteral("Stat2023.log")));
        QVERIFY(QFile::remove(QStringLiteral("Stat2023.log")));

        QCOMPARE(history()->format_run_block(), QString());
        QVERIFY(history()->write_year_statistic());
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());

        settings()->set_year_statistic(false);
        record_run({1, 2}, at(2023, 1, 2), at(2023, 1, 2, 13));
        QVERIFY(history()->current_run().numbers.isEmpty());
        QVERIFY(history()->write_year_statistic());
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
    }

    void unwritten_run_is_kept_and_written_later_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("year file cannot be opened") << "folder";
        QTest::newRow("year file is no regular file") << "pipe";
    }

    // Regression: a run whose year file could not be written was lost at the
    // next Start, and a failed write was not noticed at all.
    void unwritten_run_is_kept_and_written_later()
    {
        QFETCH(QString, obstacle);
        const QString name = QStringLiteral("Stat2023.log");
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (obstacle == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(name));
        } else {
            // A link to a pipe or a device: the pipe must not be replaced by a file.
            pipe = std::make_unique<corvane_test::named_pipe>(QStringLiteral("pipe"));
            QVERIFY(pipe->created());
            QVERIFY(QFile::link(QStringLiteral("pipe"), name));
        }

        scripted_dialogs dialogs;
        record_run({1, 2, 99, 3}, at(2023, 5, 1), at(2023, 5, 1, 13));
        QVERIFY(!history()->write_year_statistic());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Corvane Warnung"));
        QVERIFY(dialogs.messages.at(0).text.contains(name));
        QCOMPARE(history()->current_run().numbers, (QList<int>{1, 2, 99, 3}));

        // Start tries again, fails again and keeps the run; later coups join it.
        history()->reset_run();
        QCOMPARE(dialogs.messages.size(), 2);
        history()->add_coup(4);
        QCOMPARE(history()->current_run().numbers, (QList<int>{1, 2, 99, 3, 4}));

        if (obstacle == QLatin1String("folder")) {
            QVERIFY(QDir().rmdir(name));
        } else {
            QVERIFY(!QFileInfo(QStringLiteral("pipe")).isFile());
            QVERIFY(!pipe->released());
            QVERIFY(QFile::remove(name));
        }
        history()->reset_run();
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(history()->current_run().numbers.isEmpty());
        QCOMPARE(corvane_test::read_file(name), QByteArray("::  Montag,01.Mai.2023 12:00:00 - Montag,01.Mai.2023 13:00:00 "
                                              "Coups : 4\n01 02 -- 03 04\n\n"));
    }

    void replays_every_run_it_wrote_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("sign_index");
        QTest::addColumn<QLocale>("locale");

        for (int form : {0, 1}) {
            for (const QLocale &locale : {german, english}) {
                for (int sign : {0, 1}) {
                    const QByteArray name = QByteArray(form == 0 ? "french " : "american ")
                        + locale.name().toLatin1() + (sign == 0 ? " -" : " --");
                    QTest::newRow(name.constData()) << form << sign << locale;
                }
            }
        }
    }

    // Regression: a "--" inside a row was dropped on replay, and a row
    // starting with "--" lost the rest of its numbers.
    void replays_every_run_it_wrote()
    {
        QFETCH(int, table_form);
        QFETCH(int, sign_index);
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        settings()->set_table_form(table_form);
        settings()->set_hand_change_sign_index(sign_index);

        std::mt19937 random(table_form * 10 + sign_index);
        QList<int> written;
        QList<int> from_september;
        // Two years, several runs each, every month name of the year.
        for (int month = 1; month <= 12; ++month) {
            const QList<int> run = play_run(40 + month * 13, table_form == 1, random);
            const int year = month <= 6 ? 2022 : 2023;
            record_run(run, at(year, month, month + 3, 10), at(year, month, month + 3, 11));
            QVERIFY(history()->write_year_statistic());
            written += run;
            if (month >= 9)
                from_september += run;
        }

        determine_history_files_and_date selection;
        QStringList files;
        QDate from;
        selection.determine_files(determine_history_files_and_date::FROM_YEAR, 1, 0, QDate(), QString(), files, from);
        QCOMPARE(files, (QStringList{"./Stat2022.log", "./Stat2023.log"}));

        QSignalSpy warnings_00(history(), &historystorage::load_file_warning_00_on_franz_table);
        const replay_result result = replay(files, from);
        QCOMPARE(result.permanence_oldest_first, written);
        QCOMPARE(result.counted, without_hand_changes(written));
        QCOMPARE(result.info.coups, without_hand_changes(written).size());
        QCOMPARE(result.info.hand_changes, written.count(99));
        QCOMPARE(result.wheel, QList<int>{written.constLast()});
        QCOMPARE(result.completions, 1);
        QCOMPARE(warnings_00.count(), 0);

        // From a day in the middle: the header dates are read.
        selection.determine_files(determine_history_files_and_date::FROM_FIX_DATE, 0, 0, QDate(2023, 9, 1),
                                  QString(), files, from);
        QCOMPARE(replay(files, from).permanence_oldest_first, from_september);
    }

    void reads_headers_written_under_another_language_data()
    {
        QTest::addColumn<QLocale>("writer");
        QTest::addColumn<QLocale>("reader");
        QTest::newRow("english file, german reader") << english << german;
        QTest::newRow("german file, english reader") << german << english;
        QTest::newRow("french file, french reader") << QLocale(QLocale::French, QLocale::France)
                                                    << QLocale(QLocale::French, QLocale::France);
        // Month names with a blank ("de gener"), and a locale with digits of its own.
        QTest::newRow("catalan") << QLocale(QLocale::Catalan, QLocale::Spain) << QLocale(QLocale::Catalan, QLocale::Spain);
        QTest::newRow("arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QLocale(QLocale::Arabic, QLocale::Egypt);
        // Regression: the names of other locales were not known, so runs
        // vanished from every dated replay; and month names with a comma cut
        // the header at the wrong place even for their own locale.
        const QLocale austrian(QLocale::German, QLocale::Austria);   // "Jänner"
        const QLocale yangben(QLocale::Yangben, QLocale::Cameroon);  // "imɛŋ i putúk,oóli ú kátíɛ"
        const QLocale croatian(QLocale::Croatian, QLocale::Croatia); // "listopada" is October, in Polish November
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        // Found while fuzzing: "Kur" is November in Nuer and March in Shona,
        // and the weekday cannot tell them apart (the two months always begin
        // on the same weekday), so the November run was read as March.
        const QLocale nuer(QLocale::Nuer, QLocale::SouthSudan);
        for (const QLocale &writer : {austrian, yangben, croatian, russian, nuer}) {
            for (const QLocale &reader : {german, english}) {
                const QByteArray name = writer.name().toLatin1() + " file, " + reader.name().toLatin1() + " reader";
                QTest::newRow(name.constData()) << writer << reader;
            }
        }
        QTest::newRow("yangben file, yangben reader") << yangben << yangben;
        QTest::newRow("croatian file, polish reader") << croatian << QLocale(QLocale::Polish, QLocale::Poland);
    }

    void reads_headers_written_under_another_language()
    {
        QFETCH(QLocale, writer);
        QFETCH(QLocale, reader);
        QLocale::setDefault(writer);
        for (int month = 1; month <= 12; ++month) {
            record_run({month, 99, month}, at(2023, month, 28 - month, 23, 0), at(2023, month, 28 - month, 23, 30));
            QVERIFY(history()->write_year_statistic());
        }
        QVERIFY(corvane_test::read_file(QStringLiteral("Stat2023.log")).contains("Coups : 2\n01 -- 01\n"));

        QLocale::setDefault(reader);
        const replay_result result = replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 10, 1));
        QCOMPARE(result.counted, (QList<int>{10, 10, 11, 11, 12, 12}));
        QCOMPARE(result.permanence_oldest_first, (QList<int>{10, 99, 10, 11, 99, 11, 12, 99, 12}));
        // Every run from New Year: no month name is left unread.
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 1, 1)).counted.size(), 24);
        // From the day after the October run: a month read as a later one would bring it back.
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 10, 19)).counted, (QList<int>{11, 11, 12, 12}));
    }

    void appends_to_an_older_file_in_any_locale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("expected");
        // The new block in the file's code page: the old bytes stay as they are.
        QTest::newRow("german names") << german
            << QByteArray(older_cp1252_block) + "::  Donnerstag,02.M\xe4rz.2023 12:00:00 - Donnerstag,02.M\xe4rz.2023 "
                                                "13:00:00 Coups : 1\n08\n\n";
        // Regression: the block was appended as UTF-8, the reader took the
        // whole file for Windows-1252, and the new run was never read back.
        // Now the file becomes UTF-8, its text unchanged.
        QTest::newRow("cyrillic names") << QLocale(QLocale::Russian, QLocale::Russia)
            << QString::fromUtf8("::  Mittwoch,01.März.2023 10:00:00 - Mittwoch,01.März.2023 11:00:00 Coups : 1\n07\n\n"
                                 "::  четверг,02.марта.2023 12:00:00 - четверг,02.марта.2023 13:00:00 Coups : 1\n08\n\n")
                   .toUtf8();
    }

    void appends_to_an_older_file_in_any_locale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, expected);
        corvane_test::write_file(QStringLiteral("Stat2023.log"), older_cp1252_block);
        QLocale::setDefault(locale);
        record_run({8}, at(2023, 3, 2), at(2023, 3, 2, 13));
        QVERIFY(history()->write_year_statistic());
        QCOMPARE(corvane_test::read_file(QStringLiteral("Stat2023.log")), expected);
        for (const QLocale &reader : {german, english, locale}) {
            QLocale::setDefault(reader);
            QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 3, 1)).counted, (QList<int>{7, 8}));
            QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 3, 2)).counted, QList<int>{8});
        }
    }

    // A year file that got a UTF-8 block appended to its Windows-1252 ones
    // (as this program once did) replays whole.
    void file_of_both_code_pages_replays_whole()
    {
        QVERIFY(QFile::copy(corvane_test::fixture("years/mixed_code_pages.log"), QStringLiteral("Stat2023.log")));
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate()).counted, (QList<int>{7, 1, 8, 2}));
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 3, 2)).counted, (QList<int>{8, 2}));
    }

    // Regression: with the disk full the append wrote part of the block and
    // could not cut it off again; the retry appended the whole run after the
    // half one, and the run replayed partly twice. The warning said "Unknown error".
    void full_disk_leaves_the_year_file_as_it_was()
    {
        record_run({1, 2, 3}, at(2023, 4, 1), at(2023, 4, 1, 13));
        QVERIFY(history()->write_year_statistic());
        const QByteArray before = corvane_test::read_file(QStringLiteral("Stat2023.log"));
        std::mt19937 random(7);
        const QList<int> run = play_run(3005, false, random);
        record_run(run, at(2023, 4, 2), at(2023, 4, 2, 13));
        const qint64 block_size = history()->format_run_block().toUtf8().size();

        scripted_dialogs dialogs;
        {
            corvane_test::file_size_limit limit(before.size() + block_size / 2);
            QVERIFY(limit.active());
            QVERIFY(!history()->write_year_statistic());
        }
        QCOMPARE(corvane_test::read_file(QStringLiteral("Stat2023.log")), before);
        QCOMPARE(QDir().entryList({QStringLiteral("Stat2023.log*")}, QDir::Files | QDir::Hidden),
                 QStringList{"Stat2023.log"});
        QCOMPARE(history()->current_run().numbers, run);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(dialogs.messages.at(0).text));

        QVERIFY(history()->write_year_statistic());
        const QByteArray after = corvane_test::read_file(QStringLiteral("Stat2023.log"));
        QVERIFY(after.startsWith(before));
        QCOMPARE(headers_in(after), 2);
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate()).permanence_oldest_first, (QList<int>{1, 2, 3} + run));
    }

    void run_that_cannot_be_written_at_the_end_is_appended_at_the_next_start_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("kept_in_data_folder");
        QTest::addColumn<QString>("advice");   // what the boxes say the user can do; empty: a later try may do
        QTest::newRow("year file cannot be written") << "year file" << false
                                                     << "Benennen Sie es um oder entfernen Sie es";
        QTest::newRow("working folder cannot be written") << "folder" << true << QString();
    }

    // Regression: a run that could not be written at the program's end was
    // lost, while the warning promised that it would be written at the next start.
    void run_that_cannot_be_written_at_the_end_is_appended_at_the_next_start()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, kept_in_data_folder);
        QFETCH(QString, advice);
        const own_folders folders;
        const QString &work = folders.work;
        const QString &data = folders.data;
        const QString recovery = kept_in_data_folder
            ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery")
            : work + QStringLiteral("/corvane.recovery");

        std::mt19937 random(50);
        const QList<int> run = play_run(49, false, random);   // 50 coups with its last 0
        record_run(run, at(2023, 6, 1), at(2023, 6, 1, 13));
        QCOMPARE(history()->current_run().coups, qint64(50) - run.count(99));
        const bool folder = obstacle == QLatin1String("folder");
        if (!folder)
            QVERIFY(QDir().mkdir(QStringLiteral("Stat2023.log")));

        scripted_dialogs dialogs;
        const auto blocked = [&](const std::function<void()> &step) {
            if (!folder)
                return step();
            unwritable_folder guard(work, data);
            QVERIFY(guard.active());
            step();
        };
        blocked([] { history()->save_run_at_exit(); });
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.contains(recovery), qPrintable(dialogs.messages.at(0).text));
        QVERIFY(QFile::exists(recovery));
        QVERIFY(history()->current_run().numbers.isEmpty());

        // A start that still cannot write keeps the run and says so.
        blocked([] { history()->append_recovered_runs(); });
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages.at(1).text.contains(recovery));
        QVERIFY(QFile::exists(recovery));
        // Regression: both boxes promised an append at the next start where
        // only the user could clear the way.
        const QString exit_box = dialogs.messages.at(0).text;
        const QString start_box = dialogs.messages.at(1).text;
        QCOMPARE(exit_box.contains(QStringLiteral("wird beim nächsten Programmstart angehängt")), advice.isEmpty());
        QCOMPARE(start_box.contains(QStringLiteral("erneut angehängt")), advice.isEmpty());
        if (!advice.isEmpty()) {
            QVERIFY2(exit_box.contains(advice), qPrintable(exit_box));
            QVERIFY2(start_box.contains(advice), qPrintable(start_box));
        }

        if (!folder)
            QVERIFY(QDir().rmdir(QStringLiteral("Stat2023.log")));
        history()->append_recovered_runs();
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(!QFile::exists(recovery));
        history()->append_recovered_runs();
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 1, 1)).permanence_oldest_first, run);

    }

    void recovery_file_appends_only_year_blocks_to_year_files_data()
    {
        QTest::addColumn<bool>("in_data_folder");   // the recovery file lies in the application data folder
        QTest::newRow("working folder") << false;
        QTest::newRow("application data folder") << true;
    }

    // The recovery file is outside input: a run is appended only when it
    // names a year file of the working folder and holds a year block.
    // Regression: a line "@@ /any/abs/Stat2024.log" in the application data
    // folder's recovery file had that file created or appended to. Everything
    // else is kept in the recovery file, and the user is told.
    void recovery_file_appends_only_year_blocks_to_year_files()
    {
        QFETCH(bool, in_data_folder);
        QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
        const QString recovery = in_data_folder
            ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery")
            : QStringLiteral("corvane.recovery");
        const QString header = QStringLiteral("::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 Coups : 2\n");
        const QString elsewhere = QDir::current().absoluteFilePath(QStringLiteral("elsewhere/Stat2023.log"));
        const QString year_file = in_data_folder ? QDir::current().absoluteFilePath(QStringLiteral("Stat2023.log"))
                                                 : QStringLiteral("Stat2023.log");
        const QString kept = QStringLiteral("text before any run\n")
                             + QStringLiteral("@@ ") + elsewhere + QLatin1Char('\n') + header + "01 02\n\n"
                             + QStringLiteral("@@ notes.txt\n") + header + "01 02\n\n"
                             + QStringLiteral("@@ ") + year_file + QLatin1Char('\n') + header + "01 02\nrm -rf /\n\n"
                             + QStringLiteral("@@ ") + year_file + QStringLiteral("%0A\n") + header + "04\n\n"
                             + (in_data_folder ? QStringLiteral("@@ Stat2022.log\n") + header + "03\n\n" : QString());
        corvane_test::write_file(recovery, (kept + QStringLiteral("@@ ") + year_file + QLatin1Char('\n') + header
                                            + "05 --  0\n\n").toUtf8());
        scripted_dialogs dialogs;
        history()->append_recovered_runs();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("@@ ") + elsewhere));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(recovery)), kept);
        QVERIFY(!QFile::exists(elsewhere));
        QVERIFY(!QFile::exists(QStringLiteral("notes.txt")));
        QVERIFY(!QFile::exists(QFileInfo(recovery).absolutePath() + QStringLiteral("/Stat2022.log")));
        // Regression: a name ending in a line feed passed as a year file's.
        QVERIFY(!QFile::exists(QStringLiteral("Stat2023.log\n")));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(QStringLiteral("Stat2023.log"))), header + QStringLiteral("05 --  0\n\n"));

        // The next start finds the same records and appends nothing twice.
        history()->append_recovered_runs();
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(recovery)), kept);
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(QStringLiteral("Stat2023.log"))), header + QStringLiteral("05 --  0\n\n"));
        QVERIFY(QFile::remove(recovery));
        QVERIFY(QDir().rmdir(QStringLiteral("elsewhere")));
    }

    void recovered_runs_reach_their_year_files_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("year_file");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("french") << 0 << "Stat2021.log"
            << QByteArray("::  Montag,07.Juni.2021 12:00:00 - Montag,07.Juni.2021 13:00:00 Coups : 5\n05 17  0 36\n12\n\n")
            << QList<int>{5, 17, 0, 36, 12};
        QTest::newRow("american, 0 and 00") << 1 << "Stat2022.log"
            << QByteArray("::  Montag,06.Juni.2022 12:00:00 - Montag,06.Juni.2022 13:00:00 Coups : 6\n00  0 00 36\n 0 00\n\n")
            << QList<int>{37, 0, 37, 36, 0, 37};
        QTest::newRow("hand changes") << 0 << "Stat2023.log"
            << QByteArray("::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 Coups : 4\n 0 -- 05 17\n-- 36\n\n")
            << QList<int>{0, 99, 5, 17, 99, 36};
    }

    // Every entry a row may hold, "00" and hand changes too, is a run to
    // append: a recovery reader that took an American run with "00" (or a
    // row with "--") for no year block kept it in the recovery file for good.
    void recovered_runs_reach_their_year_files()
    {
        QFETCH(int, table_form);
        QFETCH(QString, year_file);
        QFETCH(QByteArray, block);
        QFETCH(QList<int>, numbers);
        settings()->set_table_form(table_form);
        corvane_test::write_file(QStringLiteral("corvane.recovery"), "@@ " + year_file.toUtf8() + '\n' + block);

        scripted_dialogs dialogs;
        history()->append_recovered_runs();
        QVERIFY2(dialogs.messages.isEmpty(), dialogs.messages.isEmpty() ? "" : qPrintable(dialogs.messages.at(0).text));
        QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
        QCOMPARE(corvane_test::read_file(year_file), block);

        QSignalSpy warnings_00(history(), &historystorage::load_file_warning_00_on_franz_table);
        const replay_result result = replay({QStringLiteral("./") + year_file}, QDate(2021, 1, 1));
        QCOMPARE(result.permanence_oldest_first, numbers);
        QCOMPARE(result.counted, without_hand_changes(numbers));
        QCOMPARE(warnings_00.count(), 0);
    }

    // Regression: a recovery file of 1.2 GB ended every start in its decoding.
    void recovery_file_too_large_to_read_is_left_and_reported()
    {
        const qint64 size = 1200LL * 1000 * 1000;
        CORVANE_SPARSE_FILE(QStringLiteral("corvane.recovery"), size, "@@ Stat2023.log\n");
        scripted_dialogs dialogs;
        history()->append_recovered_runs();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.contains(QStringLiteral("64 MiB")), qPrintable(dialogs.messages.at(0).text));
        QCOMPARE(QFileInfo(QStringLiteral("corvane.recovery")).size(), size);
        QVERIFY(!QFile::exists(QStringLiteral("Stat2023.log")));
        QVERIFY(QFile::remove(QStringLiteral("corvane.recovery")));
    }

    void recovery_box_says_what_the_user_can_do_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("advice");   // empty: none, a later start may append
        QTest::newRow("recovery file larger than 64 MiB") << "large recovery file" << "in Teile unter 64 MiB";
        QTest::newRow("folder in the recovery file's place") << "recovery folder"
                                                             << "Benennen Sie es um oder entfernen Sie es";
        QTest::newRow("folder in the year file's place") << "year folder" << "Benennen Sie es um oder entfernen Sie es";
        QTest::newRow("run of another working folder") << "elsewhere" << "Entfernen Sie sie aus der Datei";
        QTest::newRow("full disk") << "full disk" << QString();
    }

    // Regression: every start promised to append the kept runs at the next
    // start, also where nothing but the user could ever let it happen.
    void recovery_box_says_what_the_user_can_do()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, advice);
        const QString recovery = QStringLiteral("corvane.recovery");
        const QByteArray run =
            "::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 Coups : 2\n01 02\n\n";
        if (obstacle == QLatin1String("large recovery file"))
            CORVANE_SPARSE_FILE(recovery, text_file::whole_file_limit + 1, "@@ Stat2023.log\n" + run);
        else if (obstacle == QLatin1String("recovery folder"))
            QVERIFY(QDir().mkdir(recovery));
        else if (obstacle == QLatin1String("elsewhere"))
            corvane_test::write_file(recovery, "@@ /elsewhere/Stat2023.log\n" + run);
        else
            corvane_test::write_file(recovery, "@@ Stat2023.log\n" + run);
        if (obstacle == QLatin1String("year folder"))
            QVERIFY(QDir().mkdir(QStringLiteral("Stat2023.log")));

        scripted_dialogs dialogs;
        {
            corvane_test::file_size_limit limit(obstacle == QLatin1String("full disk") ? 16 : 1LL << 40);
            QVERIFY(limit.active());
            history()->append_recovered_runs();
        }
        QCOMPARE(dialogs.messages.size(), 1);
        const QString box = dialogs.messages.at(0).text;
        QVERIFY2(box.contains(QStringLiteral("Sie bleiben dort erhalten")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("erneut angehängt")) == advice.isEmpty(), qPrintable(box));
        QVERIFY2(advice.isEmpty() || box.contains(advice), qPrintable(box));
        QVERIFY(QFileInfo::exists(recovery));
        QVERIFY(!QFileInfo(QStringLiteral("Stat2023.log")).isFile());
        QFile::remove(recovery);
        QDir().rmdir(recovery);
        QDir().rmdir(QStringLiteral("Stat2023.log"));
    }

    void appends_to_a_year_file_of_any_size_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("tail");      // the year file's last bytes
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("day");            // of the run
        QTest::addColumn<bool>("at_next_start");   // kept in the recovery file at the end, appended at the next start
        QTest::addColumn<QByteArray>("appended");
        const qint64 mib = 1024 * 1024;
        const QByteArray march_utf8 =
            "::  Donnerstag,02.M\xc3\xa4rz.2023 12:00:00 - Donnerstag,02.M\xc3\xa4rz.2023 13:00:00 Coups : 1\n08\n\n";
        const QByteArray march_cp1252 =
            "::  Donnerstag,02.M\xe4rz.2023 12:00:00 - Donnerstag,02.M\xe4rz.2023 13:00:00 Coups : 1\n08\n\n";
        const QByteArray june = "::  Donnerstag,01.Juni.2023 12:00:00 - Donnerstag,01.Juni.2023 13:00:00 Coups : 1\n08\n\n";
        const QByteArray russian = QStringLiteral("::  четверг,02.марта.2023 12:00:00 - четверг,02.марта.2023 13:00:00 "
                                                  "Coups : 1\n08\n\n").toUtf8();
        QTest::newRow("1 MiB, utf-8, at Stop") << mib << QByteArray(older_utf8_block) << german << QDate(2023, 3, 2)
                                                << false << march_utf8;
        QTest::newRow("300 MiB, windows-1252, at Stop") << 300 * mib << QByteArray(older_cp1252_block) << german
                                                        << QDate(2023, 3, 2) << false << march_cp1252;
        QTest::newRow("3 GiB, utf-8, russian, at Stop") << 3072 * mib << QByteArray(older_utf8_block)
                                                        << QLocale(QLocale::Russian, QLocale::Russia)
                                                        << QDate(2023, 3, 2) << false << russian;
        QTest::newRow("3 GiB, windows-1252, at the next start") << 3072 * mib << QByteArray(older_cp1252_block)
                                                                << german << QDate(2023, 6, 1) << true << june;
        QTest::newRow("3 GiB, last line without line end, at the next start")
            << 3072 * mib << QByteArray(older_cp1252_block) + "07" << german << QDate(2023, 3, 2) << true
            << "\n" + march_cp1252;
    }

    // Regression: a year file was read whole and written anew to have a run
    // appended, which blocked the window for seconds and took four times the
    // file in memory; past 256 MiB it was refused for good, every run went to
    // the recovery file and the runs were lost once that was full. Now only
    // the run is written, in the file's code page, and a write that fails
    // part-way is cut off again.
    void appends_to_a_year_file_of_any_size()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, tail);
        QFETCH(QLocale, locale);
        QFETCH(QDate, day);
        QFETCH(bool, at_next_start);
        QFETCH(QByteArray, appended);
        const QString name = QStringLiteral("Stat2023.log");
        if (!sparse_year_file(name, size, tail))
            QSKIP("the file system cannot hold a sparse file of this size");
        QLocale::setDefault(locale);
        record_run({8}, QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(13, 0)));
        if (at_next_start) {
            QString where;
            QString error;
            QVERIFY(run_recovery::keep({QFileInfo(name).absoluteFilePath(), history()->format_run_block(), QString()},
                                       &where, &error));
            settings()->set_year_statistic(false);
            history()->reset_run();
            settings()->set_year_statistic(true);
        }
        const auto append = [at_next_start] {
            if (!at_next_start)
                return history()->write_year_statistic();
            history()->append_recovered_runs();
            return !QFile::exists(QStringLiteral("corvane.recovery"));
        };

        scripted_dialogs dialogs;
        {
            corvane_test::file_size_limit limit(size + appended.size() / 2);
            QVERIFY(limit.active());
            QVERIFY(!append());
        }
        QCOMPARE(QFileInfo(name).size(), size);
        QCOMPARE(tail_of(name, tail.size()), tail);
        QCOMPARE(QDir().entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden), QStringList{name});
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(dialogs.messages.at(0).text));
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("erneut")));   // a full disk may pass

        QVERIFY(append());
        QCOMPARE(QFileInfo(name).size(), size + appended.size());
        QCOMPARE(tail_of(name, tail.size() + appended.size()), tail + appended);
        QVERIFY(disk_bytes(name) < 64 * 1024 * 1024);   // appended, not written anew
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(history()->current_run().numbers.isEmpty());
        history()->append_recovered_runs();
        QCOMPARE(QFileInfo(name).size(), size + appended.size());
        QVERIFY(QFile::remove(name));
    }

    void recovered_run_already_in_its_year_file_is_not_appended_again_data()
    {
        QTest::addColumn<qint64>("before");   // bytes of the year file before the runs
        QTest::newRow("new year file") << 0LL;
        QTest::newRow("3 GiB year file") << 3LL * 1024 * 1024 * 1024;
    }

    // A start that ended after appending recovered runs but before the
    // recovery file was rewritten must not append them a second time. They
    // are the last blocks of their year file, which is read only that far.
    void recovered_run_already_in_its_year_file_is_not_appended_again()
    {
        QFETCH(qint64, before);
        const QString name = QStringLiteral("Stat2023.log");
        if (before > 0 && !sparse_year_file(name, before, older_utf8_block))
            QSKIP("the file system cannot hold a sparse file of this size");
        QStringList blocks;
        for (int day : {1, 2}) {
            record_run({4, 5, day}, at(2023, 7, day), at(2023, 7, day, 13));
            blocks.append(history()->format_run_block());
            QVERIFY(history()->write_year_statistic());
        }
        const qint64 size = QFileInfo(name).size();
        const QByteArray end = tail_of(name, size - before);
        for (const QString &block : qAsConst(blocks)) {
            QString where;
            QString error;
            QVERIFY(run_recovery::keep({QFileInfo(name).absoluteFilePath(), block, QString()}, &where, &error));
            QCOMPARE(where, QDir::current().absoluteFilePath(QStringLiteral("corvane.recovery")));
        }

        scripted_dialogs dialogs;
        history()->append_recovered_runs();
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(QFileInfo(name).size(), size);
        QCOMPARE(tail_of(name, size - before), end);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
        QVERIFY(QFile::remove(name));
    }

    void stop_leaves_the_recovery_file_as_it_was_data()
    {
        QTest::addColumn<QByteArray>("recovery");   // empty: none
        QTest::newRow("none") << QByteArray();
        QTest::newRow("one with records of its own")
            << QByteArray("notes\n@@ Stat2022.log\n::  Montag,06.Juni.2022 12:00:00 - Montag,06.Juni.2022 13:00:00 "
                          "Coups : 1\n05\n\n");
    }

    // The copy of the run that waits in the recovery file while the run is
    // appended goes again, and nothing else in that file with it.
    void stop_leaves_the_recovery_file_as_it_was()
    {
        QFETCH(QByteArray, recovery);
        const QString name = QStringLiteral("corvane.recovery");
        if (!recovery.isEmpty())
            corvane_test::write_file(name, recovery);
        record_run({4, 5, 6}, at(2023, 7, 1), at(2023, 7, 1, 13));
        const QString block = history()->format_run_block();
        QVERIFY(history()->write_year_statistic());
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(QStringLiteral("Stat2023.log"))), block);
        QCOMPARE(QFile::exists(name), !recovery.isEmpty());
        QCOMPARE(corvane_test::read_file(name), recovery);
        QFile::remove(name);
    }

    void kill_during_an_append_leaves_the_run_once_after_the_next_start_data()
    {
        QTest::addColumn<bool>("at_stop");       // else the append of the run recovered at a start
        QTest::addColumn<QByteArray>("older");   // the year file before
        QTest::addColumn<QString>("cut");        // where the process dies in the bytes it appends
        const QByteArray utf8 = QByteArray(older_utf8_block).repeated(30);
        const QByteArray cp1252_open = QByteArray(older_cp1252_block).repeated(30) + "07";
        QTest::newRow("at Stop, cut after its header") << true << utf8 << "header";
        QTest::newRow("at Stop, cut mid-row") << true << utf8 << "mid-row";
        QTest::newRow("at Stop, one byte short") << true << utf8 << "one byte short";
        QTest::newRow("at Stop, cut inside a letter beyond ASCII") << true << utf8 << "inside a letter";
        QTest::newRow("at the next start, cut after its header") << false << utf8 << "header";
        QTest::newRow("at the next start, cut mid-row") << false << utf8 << "mid-row";
        QTest::newRow("at the next start, one byte short") << false << utf8 << "one byte short";
        QTest::newRow("at the next start, windows-1252, last line without line end, cut mid-row")
            << false << cp1252_open << "mid-row";
    }

    // Regression: a process that died while it appended a run left part of
    // the block in the year file, and the next start appended the whole run
    // behind it (a run recovered at a start), or knew nothing of it (at
    // Stop); the replay counted coups twice or lost the run. The process
    // here is a child that dies where a file-size limit stops its write, as
    // at a kill: its own handling of that signal is undone.
    void kill_during_an_append_leaves_the_run_once_after_the_next_start()
    {
        QFETCH(bool, at_stop);
        QFETCH(QByteArray, older);
        QFETCH(QString, cut);
        const QString name = QStringLiteral("Stat2023.log");
        corvane_test::write_file(name, older);
        const QList<int> before = replay({QStringLiteral("./Stat2023.log")}, QDate()).permanence_oldest_first;
        std::mt19937 random(75);
        const QList<int> run = play_run(300, false, random);
        record_run(run, at(2023, 3, 2), at(2023, 3, 2, 13));
        const QString block = history()->format_run_block();
        const bool open_line = !older.endsWith('\n');
        const QByteArray appended =
            text_file::appended(open_line ? older + '\n' : older, block).mid(older.size());
        const int header = appended.indexOf('\n', open_line ? 1 : 0) + 1;
        int written = appended.size() - 1;
        if (cut == QLatin1String("header"))
            written = header;
        else if (cut == QLatin1String("mid-row"))
            written = header + 40;
        else if (cut == QLatin1String("inside a letter"))
            written = appended.indexOf('\xc3') + 1;
        QVERIFY(written > 0 && written < appended.size());
        if (!at_stop) {
            QString where;
            QString error;
            QVERIFY(run_recovery::keep({QFileInfo(name).absoluteFilePath(), block, QString()}, &where, &error));
            settings()->set_year_statistic(false);
            history()->reset_run();
            settings()->set_year_statistic(true);
        }

        scripted_dialogs dialogs;
        const pid_t child = ::fork();
        if (child == 0) {
            corvane_test::file_size_limit limit(older.size() + written);
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            if (at_stop)
                history()->write_year_statistic();
            else
                history()->append_recovered_runs();
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, qPrintable(QString::number(status)));
        QCOMPARE(corvane_test::read_file(name), older + appended.left(written));

        history()->append_recovered_runs();
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(corvane_test::read_file(name), older + appended);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate()).permanence_oldest_first, before + run);
    }

    void runs_waiting_in_the_copy_are_each_appended_once_data()
    {
        QTest::addColumn<bool>("at_stop");   // else at a start
        QTest::addColumn<QString>("cut");    // where the append of the last waiting run was cut off
        for (const char *cut : {"header", "mid-row", "one byte short"}) {
            QTest::addRow("copy [B, C], C cut (%s), a start", cut) << false << cut;
            QTest::addRow("copy [C], C cut (%s), a Stop", cut) << true << cut;
        }
    }

    // Regression: with a run B waiting in the copy (its append had failed)
    // and the append of a later run C cut off, the next start appended B
    // behind the beginning of C, then C whole, so that beginning was counted
    // twice; and a Stop appended its run behind such a beginning, which then
    // stayed in the middle of the file.
    void runs_waiting_in_the_copy_are_each_appended_once()
    {
        QFETCH(bool, at_stop);
        QFETCH(QString, cut);
        const QString name = QStringLiteral("Stat2023.log");
        const QByteArray older = QByteArray(older_utf8_block).repeated(30);
        corvane_test::write_file(name, older);
        std::mt19937 random(81);
        const QList<int> b = play_run(300, false, random);
        const QList<int> c = play_run(3000, false, random);
        const QList<int> d = play_run(500, false, random);
        const QString b_block = block_of(b, at(2023, 6, 1), at(2023, 6, 1, 13));
        const QString c_block = block_of(c, at(2023, 6, 2), at(2023, 6, 2, 13));
        if (!at_stop)
            QVERIFY(keep_block(name, b_block));
        QVERIFY(keep_block(name, c_block));
        const QByteArray c_bytes = c_block.toUtf8();
        corvane_test::write_file(name, older + c_bytes.left(cut_at(c_bytes, cut)));

        scripted_dialogs dialogs;
        QByteArray expected;
        if (at_stop) {
            record_run(d, at(2023, 6, 3), at(2023, 6, 3, 13));
            const QString d_block = history()->format_run_block();
            QVERIFY(history()->write_year_statistic());
            expected = older + c_bytes + d_block.toUtf8();
        } else {
            history()->append_recovered_runs();
            expected = older + b_block.toUtf8() + c_bytes;
        }
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(corvane_test::read_file(name), expected);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
        const QList<int> before = QVector<int>(30, 7).toList();
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate()).permanence_oldest_first,
                 at_stop ? before + c + d : before + b + c);
        history()->append_recovered_runs();
        QCOMPARE(corvane_test::read_file(name), expected);
    }

    void two_instances_at_once_leave_each_run_once_data()
    {
        QTest::addColumn<bool>("second_starts");   // else the second Stops too
        QTest::addColumn<int>("offset_ms");        // how much later the second begins
        QTest::addColumn<int>("held_ms");          // how long another program holds the year file's lock
        for (int offset : {0, 3, 7, 10, 15, 30})
            QTest::addRow("two Stops, %d ms apart", offset) << false << offset << 0;
        for (int offset : {0, 5, 10})
            QTest::addRow("a Stop and a start, %d ms apart", offset) << true << offset << 0;
        // The Stop waits between its copy and its append.
        QTest::newRow("a Stop held at its append, a start meanwhile") << true << 100 << 1000;
    }

    // Regression: two instances that stopped a few milliseconds apart each
    // read the recovery file, one wrote back the copy the other had just
    // dropped, and the next start appended that run a second time; a start
    // between a Stop's copy and its append appended the run, and the Stop
    // appended it again. Each process here stops (or starts) as the program
    // does; a run that a Stop could not write goes at the program's end.
    void two_instances_at_once_leave_each_run_once()
    {
        QFETCH(bool, second_starts);
        QFETCH(int, offset_ms);
        QFETCH(int, held_ms);
        const QString name = QStringLiteral("Stat2023.log");
        std::mt19937 random(82);
        for (int round = 0; round < 4; ++round) {
            corvane_test::write_file(name, older_utf8_block);
            QFile::remove(QStringLiteral("corvane.recovery"));
            const QList<int> first = play_run(30000, false, random);
            const QList<int> second = play_run(30000, false, random);
            const QDateTime first_start = at(2023, 7, 1 + round, 10);
            const QDateTime second_start = at(2023, 7, 1 + round, 11);
            const QString first_block = block_of(first, first_start, first_start.addSecs(3600));
            const QString second_block = block_of(second, second_start, second_start.addSecs(3600));
            // The start finds the second run waiting, as an earlier end left it.
            if (second_starts)
                QVERIFY(keep_block(name, second_block));

            scripted_dialogs dialogs;
            std::unique_ptr<lock_holder> holder;
            const auto prepare = [&](int i) {
                if (i == 0)
                    record_run(first, first_start, first_start.addSecs(3600));
                else if (i == 1 && !second_starts)
                    record_run(second, second_start, second_start.addSecs(3600));
                else if (i == 2)
                    holder = std::make_unique<lock_holder>(name);
            };
            const auto step = [&](int i) {
                if (i == 2) {
                    QThread::msleep(held_ms);
                    return holder->held();
                }
                if (i == 1)
                    QThread::msleep(offset_ms);
                if (i == 1 && second_starts)
                    history()->append_recovered_runs();
                else if (!history()->write_year_statistic())
                    history()->save_run_at_exit();
                return true;
            };
            QVERIFY(corvane_test::at_once(held_ms > 0 ? 3 : 2, step, prepare));

            history()->append_recovered_runs();
            const QByteArray year = corvane_test::read_file(name);
            for (const QString &block : {first_block, second_block})
                QVERIFY2(year.count(block.toUtf8()) == 1, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(year.size(), int(qstrlen(older_utf8_block)) + first_block.size() + second_block.size());
            QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
            QVERIFY(dialogs.messages.isEmpty());
        }
        QVERIFY(QFile::remove(name));
    }

    void copy_in_a_folder_that_takes_no_new_file_data()
    {
        QTest::addColumn<bool>("two_year_files");   // the copy holds a run for another year file too
        QTest::newRow("the copy holds one run") << false;
        QTest::newRow("the copy holds runs for two year files") << true;
    }

    // Regression: in a working folder that takes no new file, a start
    // appended the run of the copy, could not remove the copy, said the run
    // could not be appended, and every later start appended it once more.
    // Now such a copy is emptied where it stands; one that could not be
    // emptied without losing a run waits, and no run is appended behind
    // a beginning of it that a killed append left.
    void copy_in_a_folder_that_takes_no_new_file()
    {
        QFETCH(bool, two_year_files);
        const own_folders folders;
        const QString name = QStringLiteral("Stat2023.log");
        const QString other = QStringLiteral("Stat2022.log");
        const QString recovery = QStringLiteral("corvane.recovery");
        std::mt19937 random(84);
        const QString x_block = block_of(play_run(90, false, random), at(2023, 8, 1), at(2023, 8, 1, 13));
        const QString z_block = block_of({6}, at(2022, 8, 1), at(2022, 8, 1, 13));
        QByteArray year = QByteArray(older_utf8_block);
        QVERIFY(keep_block(name, x_block));
        if (two_year_files) {
            QVERIFY(keep_block(other, z_block));
            // The append of the copy's run was cut off.
            year += x_block.toUtf8().left(cut_at(x_block.toUtf8(), QStringLiteral("mid-row")));
        }
        corvane_test::write_file(name, year);
        // Writable for the user the folder is no longer writable for.
        QVERIFY(::chmod(QFile::encodeName(name).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(recovery).constData(), 0666) == 0);
        const QByteArray copy = corvane_test::read_file(recovery);

        scripted_dialogs dialogs;
        QString y_block;
        {
            unwritable_folder guard(folders.work, folders.data);
            QVERIFY(guard.active());
            history()->append_recovered_runs();
            QCOMPARE(dialogs.messages.size(), 1);
            const QString box = dialogs.messages.at(0).text;
            if (two_year_files) {
                QVERIFY2(box.contains(QStringLiteral("kann nicht beschrieben werden")), qPrintable(box));
                QVERIFY2(!box.contains(QStringLiteral("erneut angehängt")), qPrintable(box));
                QCOMPARE(corvane_test::read_file(recovery), copy);
                QCOMPARE(corvane_test::read_file(name), year);
            } else {
                QVERIFY2(box.contains(QStringLiteral("sind an die Jahresstatistik angehängt")), qPrintable(box));
                QVERIFY2(box.contains(QString::fromLocal8Bit(std::strerror(EACCES))), qPrintable(box));
                QCOMPARE(QFileInfo(recovery).size(), 0);
            }

            // A Stop in that session, then the next start.
            record_run({4, 5}, at(2023, 8, 2), at(2023, 8, 2, 13));
            y_block = history()->format_run_block();
            QVERIFY(history()->write_year_statistic());
            history()->append_recovered_runs();
        }
        QCOMPARE(dialogs.messages.size(), two_year_files ? 2 : 1);
        const QString before = QString::fromUtf8(older_utf8_block);
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(name)),
                 two_year_files ? before + y_block : before + x_block + y_block);
        history()->append_recovered_runs();
        QVERIFY(!QFile::exists(recovery));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(name)),
                 two_year_files ? before + y_block + x_block : before + x_block + y_block);
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(other)), two_year_files ? z_block : QString());
    }

    void a_lock_held_elsewhere_holds_the_window_no_longer_data()
    {
        QTest::addColumn<bool>("folder_locked");   // else the year file
        QTest::addColumn<QString>("action");
        QTest::newRow("year file locked, at Stop") << false << "Stop";
        QTest::newRow("year file locked, at the end") << false << "end";
        QTest::newRow("year file locked, at a start") << false << "start";
        QTest::newRow("working folder locked, at Stop") << true << "Stop";
        QTest::newRow("working folder locked, at the end") << true << "end";
        QTest::newRow("working folder locked, at a start") << true << "start";
    }

    // Regression: a Stop waited for the year file's lock as long as another
    // program held it, and the window with it. Now each waits a bounded time
    // and then treats the lock as a cause that passes: the run stays (in
    // memory at Stop, in the copy at the end) and a later Stop or start
    // appends it, once.
    void a_lock_held_elsewhere_holds_the_window_no_longer()
    {
        QFETCH(bool, folder_locked);
        QFETCH(QString, action);
        const QString name = QStringLiteral("Stat2023.log");
        corvane_test::write_file(name, older_utf8_block);
        const QString block = block_of({7, 8, 9}, at(2023, 9, 1), at(2023, 9, 1, 13));
        if (action == QLatin1String("start"))
            QVERIFY(keep_block(name, block));
        else
            record_run({7, 8, 9}, at(2023, 9, 1), at(2023, 9, 1, 13));
        const QString data_recovery =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery");
        const QString recovery = QDir::current().absoluteFilePath(QStringLiteral("corvane.recovery"));

        scripted_dialogs dialogs;
        {
            const lock_holder other(folder_locked ? QDir::currentPath() : name);
            QVERIFY(other.held());
            if (action == QLatin1String("Stop"))
                QVERIFY(!history()->write_year_statistic());
            else if (action == QLatin1String("end"))
                history()->save_run_at_exit();
            else
                history()->append_recovered_runs();
        }
        QCOMPARE(dialogs.messages.size(), 1);
        const QString box = dialogs.messages.at(0).text;
        QVERIFY2(box.contains(text_file::lock_held_text()), qPrintable(box));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(name)), QString::fromUtf8(older_utf8_block));
        if (action == QLatin1String("Stop")) {
            QVERIFY(box.contains(QStringLiteral("bleiben erhalten")));
            QVERIFY(!QFile::exists(recovery));
            QVERIFY(history()->write_year_statistic());
        } else {
            if (action == QLatin1String("end"))
                QVERIFY2(box.contains(folder_locked ? data_recovery : recovery), qPrintable(box));
            QVERIFY(box.contains(QStringLiteral("beim nächsten Programmstart")));
            history()->append_recovered_runs();
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(name)), older_utf8_block + block);
        QVERIFY(!QFile::exists(recovery) && !QFile::exists(data_recovery));
        QVERIFY(QFile::remove(name));
    }

    // Regression: with the working folder's lock held elsewhere and no
    // application data folder to keep the run, the end waited 1.5 and 15
    // seconds more, then said it had waited 1.5 seconds.
    void the_end_names_the_time_it_waited()
    {
        const own_folders folders;
        // A file stands where the application data folder would be made.
        corvane_test::write_file(folders.base + QStringLiteral("/in_the_way"), "");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folders.base + QStringLiteral("/in_the_way/data")));
        record_run({7, 8, 9}, at(2023, 9, 1), at(2023, 9, 1, 13));
        scripted_dialogs dialogs;
        qint64 waited = 0;
        {
            const lock_holder other(QDir::currentPath());
            QVERIFY(other.held());
            const corvane_test::counted_lock_wait clock;
            history()->save_run_at_exit();
            waited = clock.now_ms();
        }
        forget_run();
        QVERIFY(QFile::remove(folders.base + QStringLiteral("/in_the_way")));
        QVERIFY2(waited >= 16500 && waited < 16600, qPrintable(QString::number(waited)));
        QCOMPARE(dialogs.messages.size(), 1);
        const QString box = dialogs.messages.at(0).text;
        QVERIFY2(box.contains(text_file::lock_held_text(16500)), qPrintable(box));
        QVERIFY2(!box.contains(text_file::lock_held_text()), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("Die 3 Coups des Laufs gehen verloren")), qPrintable(box));
        QVERIFY(!QFile::exists(QStringLiteral("Stat2023.log")) && !QFile::exists(QStringLiteral("corvane.recovery")));
    }

    // Regression: a start held the working folder's lock while its boxes
    // were open, and another instance's Stop failed meanwhile.
    void boxes_of_a_start_hold_no_lock()
    {
        corvane_test::write_file(QStringLiteral("corvane.recovery"),
                                 "@@ notes.txt\n::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 "
                                 "Coups : 1\n05\n\n");
        bool free = false;
        watching_dialogs dialogs;
        dialogs.on_message = [&free](const message_request &) {
            const lock_holder other(QDir::currentPath());
            free = other.held();
        };
        history()->append_recovered_runs();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(free);
        QVERIFY(QFile::remove(QStringLiteral("corvane.recovery")));
    }

    // Regression: a start wrote back the application data folder's recovery
    // file as it had read it before its appends, and a run that another
    // instance's end kept there meanwhile was lost. Here the start waits for
    // two year files another program holds, and the end, waiting for the
    // start in vain, keeps its run there.
    void a_run_kept_while_a_start_appends_stays()
    {
        const own_folders folders;
        const QString data_recovery =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery");
        QString where;
        QString error;
        for (const int year : {2022, 2023}) {
            const QString name = historystorage::year_file_name(year);
            corvane_test::write_file(name, older_utf8_block);
            QVERIFY(run_recovery::keep({QFileInfo(name).absoluteFilePath(),
                                        block_of({year % 10}, at(year, 6, 1), at(year, 6, 1, 13)), QString()},
                                       &where, &error, false));
        }
        QCOMPARE(where, data_recovery);
        const QString kept = block_of({3, 4, 5}, at(2023, 7, 1), at(2023, 7, 1, 13));
        scripted_dialogs dialogs;
        std::unique_ptr<lock_holder> year_files[2];
        const auto prepare = [&](int i) {
            if (i == 0) {
                year_files[0] = std::make_unique<lock_holder>(QStringLiteral("Stat2022.log"));
                year_files[1] = std::make_unique<lock_holder>(QStringLiteral("Stat2023.log"));
            } else if (i == 2) {
                record_run({3, 4, 5}, at(2023, 7, 1), at(2023, 7, 1, 13));
            }
        };
        const auto step = [&](int i) {
            if (i == 0) {
                QThread::msleep(2 * text_file::lock_wait_ms + 500);
                return year_files[0]->held() && year_files[1]->held();
            }
            if (i == 1) {
                history()->append_recovered_runs();
                return true;
            }
            QThread::msleep(200);
            history()->save_run_at_exit();
            return true;
        };
        QVERIFY(corvane_test::at_once(3, step, prepare));
        history()->append_recovered_runs();
        QCOMPARE(corvane_test::read_file(QStringLiteral("Stat2023.log")).count(kept.toUtf8()), 1);
        QVERIFY(!QFile::exists(data_recovery));
    }

    void a_run_kept_in_both_recovery_files_goes_from_both_data()
    {
        QTest::addColumn<bool>("at_stop");   // else at a start
        QTest::newRow("a start") << false;
        QTest::newRow("a Stop") << true;
    }

    // A run kept in both recovery files (a process died while it moved it)
    // is one run: appended once, and taken out of both, so that no later
    // start appends it again.
    void a_run_kept_in_both_recovery_files_goes_from_both()
    {
        QFETCH(bool, at_stop);
        const QString name = QStringLiteral("Stat2023.log");
        const QString data_recovery =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery");
        corvane_test::write_file(name, older_utf8_block);
        const QString w_block = block_of({1, 2}, at(2023, 6, 1), at(2023, 6, 1, 13));
        for (const bool beside : {true, false}) {
            QString where;
            QString error;
            QVERIFY(run_recovery::keep({QFileInfo(name).absoluteFilePath(), w_block, QString()}, &where, &error, beside));
        }
        QVERIFY(QFile::exists(data_recovery) && QFile::exists(QStringLiteral("corvane.recovery")));
        QString x_block;
        scripted_dialogs dialogs;
        if (at_stop) {
            record_run({3}, at(2023, 6, 2), at(2023, 6, 2, 13));
            x_block = history()->format_run_block();
            QVERIFY(history()->write_year_statistic());
        } else {
            history()->append_recovered_runs();
        }
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!QFile::exists(data_recovery) && !QFile::exists(QStringLiteral("corvane.recovery")));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(name)), older_utf8_block + w_block + x_block);
        QVERIFY(QFile::remove(name));
    }

    void copy_gives_its_room_back_to_the_append_data()
    {
        QTest::addColumn<bool>("at_the_end");   // else at Stop
        QTest::addColumn<qint64>("room");       // on the working folder's disk
        QTest::newRow("at Stop") << false << qint64(1388544);
        QTest::newRow("at the end") << true << qint64(1388544);
        // The application data folder keeps the run again once the
        // append without the copy fails too.
        QTest::newRow("at the end, no room for the run") << true << qint64(64 * 1024);
    }

    // Regression: on a disk with room for the run but not for it and its
    // copy, the copy took the room and the append failed where an append
    // alone would have been written.
    void copy_gives_its_room_back_to_the_append()
    {
        QFETCH(bool, at_the_end);
        QFETCH(qint64, room);
        const QString base = QDir::currentPath();
        const QString small = base + QStringLiteral("/small");
        const QString data_recovery =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/corvane.recovery");
        QVERIFY(QDir().mkpath(small));
        std::mt19937 random(83);
        const QList<int> run = play_run(300000, false, random);
        {
            corvane_test::small_file_system disk(small, 4 * 1024 * 1024, room);
            if (!disk.mounted())
                QSKIP("mounting a small file system needs root");
            QVERIFY(QDir::setCurrent(small));
            record_run(run, at(2023, 10, 1), at(2023, 10, 1, 13));
            const QByteArray block = history()->format_run_block().toUtf8();
            QVERIFY(block.size() > 1388544 / 2 && block.size() < 1388544 - 64 * 1024);
            const bool fits = block.size() < room;
            scripted_dialogs dialogs;
            if (at_the_end)
                history()->save_run_at_exit();
            else
                QVERIFY(history()->write_year_statistic());
            if (fits) {
                QVERIFY2(dialogs.messages.isEmpty(),
                         dialogs.messages.isEmpty() ? "" : qPrintable(dialogs.messages.at(0).text));
                QCOMPARE(corvane_test::read_file(QStringLiteral("Stat2023.log")), block);
                QVERIFY(!QFile::exists(data_recovery));
            } else {
                QCOMPARE(dialogs.messages.size(), 1);
                const QString box = dialogs.messages.at(0).text;
                QVERIFY2(box.contains(QDir::toNativeSeparators(data_recovery)), qPrintable(box));
                QVERIFY2(!box.contains(QStringLiteral("verloren")), qPrintable(box));
                QVERIFY(corvane_test::read_file(QStringLiteral("Stat2023.log")).isEmpty());
                QList<run_recovery::pending_run> kept;
                QVERIFY(run_recovery::read(data_recovery, &kept));
                QCOMPARE(kept.size(), 1);
                QCOMPARE(kept.at(0).block.toUtf8(), block);
                QVERIFY(QFile::remove(data_recovery));
            }
            QVERIFY(!QFile::exists(QStringLiteral("corvane.recovery")));
            QVERIFY(QDir::setCurrent(base));
        }
        QVERIFY(QDir().rmdir(small));
    }

    void a_start_removes_what_a_killed_whole_write_left_data()
    {
        QTest::addColumn<QStringList>("unfinished");
        QTest::addColumn<QStringList>("others");
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        const QString mark = QLatin1String(text_file::unfinished_mark);
        QTest::newRow("recovery files")
            << QStringList{QStringLiteral("corvane.recovery") + mark + QStringLiteral("Xq3b9Z"),
                           data + QStringLiteral("/corvane.recovery") + mark + QStringLiteral("a1B2c3")}
            << QStringList{QStringLiteral("corvane.recovery.bak"), QStringLiteral("corvane.recovery.backup"),
                           QStringLiteral("corvane.recovery.teil02"),
                           QStringLiteral("corvane.recovery") + mark + QStringLiteral("a1B2c3.txt")};
        // A year file rewritten into UTF-8, with no recovery file to append.
        QStringList year_others{QStringLiteral("Stat2026.log"), QStringLiteral("Stat2026.log.bak"),
                                QStringLiteral("Stat2026.log") + mark + QStringLiteral("abc12"),
                                QStringLiteral("Stat26.log") + mark + QStringLiteral("Kq7w2P"),
                                QStringLiteral("notes.txt") + mark + QStringLiteral("Kq7w2P")};
        QTest::newRow("year files") << QStringList{QStringLiteral("Stat2026.log") + mark + QStringLiteral("Kq7w2P"),
                                                   QStringLiteral("Stat1999.log") + mark + QStringLiteral("000000")}
                                    << year_others;
    }
    // A whole-file write killed before it took its file's place leaves its
    // new file beside it; a start removes it, and nothing else of a name
    // like it (parts of a recovery file too large to read, as its box
    // advises, or a user's copies).
    void a_start_removes_what_a_killed_whole_write_left()
    {
        QFETCH(QStringList, unfinished);
        QFETCH(QStringList, others);
        const QByteArray record =
            "@@ Stat2023.log\n::  Montag,05.Juni.2023 12:00:00 - Montag,05.Juni.2023 13:00:00 Coups : 1\n05\n\n";
        for (const QString &path : unfinished + others)
            corvane_test::write_file(path, record);
        scripted_dialogs dialogs;
        history()->append_recovered_runs();
        QVERIFY(dialogs.messages.isEmpty());
        for (const QString &path : unfinished)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString &path : others) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(corvane_test::read_file(path), record);
        }
        QVERIFY(!QFile::exists(QStringLiteral("Stat2023.log")));
        for (const QString &path : others)
            QFile::remove(path);
    }

    // Found by fuzzing: a year file whose last line had no line end got the
    // header of the next run glued to it; the numbers of that line and the
    // date of the new run were lost on replay.
    void appends_after_a_last_line_without_line_end()
    {
        QVERIFY(QFile::copy(corvane_test::fixture("fuzz/history_open_last_line.log"), QStringLiteral("Stat2023.log")));
        const QByteArray older = corvane_test::read_file(QStringLiteral("Stat2023.log"));
        QVERIFY(!older.endsWith('\n'));
        record_run({8, 99, 9}, at(2023, 3, 2), at(2023, 3, 2, 13));
        QVERIFY(history()->write_year_statistic());
        QVERIFY(corvane_test::read_file(QStringLiteral("Stat2023.log")).startsWith(older));

        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate()).permanence_oldest_first,
                 (QList<int>{1, 8, 99, 9}));
        // The header is one again: its date decides, the line before it stays.
        QCOMPARE(replay({QStringLiteral("./Stat2023.log")}, QDate(2023, 3, 3)).permanence_oldest_first,
                 QList<int>{1});
    }

    void replay_ends_once_data()
    {
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QList<int>>("wheel");
        QTest::addColumn<int>("flagged");   // index of the entry sent as the last one, -1 none

        QTest::newRow("ends with a number") << QList<int>{5, 99, 17} << QList<int>{17} << 2;
        QTest::newRow("ends with hand changes") << QList<int>{5, 17, 99, 99} << QList<int>{17} << 1;
        QTest::newRow("only hand changes") << QList<int>{99, 99} << QList<int>{} << -1;
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << -1;
    }

    // Regression: a replay ending with a hand change never reported its end,
    // and the wheel was given 99.
    void replay_ends_once()
    {
        QFETCH(QList<int>, entries);
        QFETCH(QList<int>, wheel);
        QFETCH(int, flagged);

        QStringList files;
        if (!entries.isEmpty()) {
            record_run(entries, at(2023, 1, 2), at(2023, 1, 2, 13));
            QVERIFY(history()->write_year_statistic());
            files.append(QStringLiteral("./Stat2023.log"));
        }
        QSignalSpy handed_out(history(), &historystorage::load_hist_number);
        QSignalSpy counter(history(), &historystorage::dis_history_stat_counter);
        const int total_before = history()->get_history_coup_total();
        const replay_result result = replay(files, QDate(2023, 1, 1));

        QCOMPARE(result.permanence_oldest_first, entries);
        QCOMPARE(result.wheel, wheel);
        QCOMPARE(result.completions, 1);
        QCOMPARE(handed_out.count(), entries.size());
        for (int i = 0; i < handed_out.count(); ++i)
            QCOMPARE(handed_out.at(i).at(1).toBool(), i == flagged);
        QCOMPARE(counter.count(), 1);
        QCOMPARE(counter.at(0).at(0).toInt(), total_before + entries.size());
        QCOMPARE(history()->get_history_coup_total(), total_before + entries.size());
        // Replayed numbers never join the run.
        QVERIFY(history()->current_run().numbers.isEmpty());
    }

    void replay_names_a_year_file_it_cannot_hold_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QList<int>>("replayed");
        QTest::addColumn<QString>("named");   // the file reported, empty: none
        const QList<int> first{1, 2, 99, 3, 4, 5};
        const QList<int> second{6, 7, 8, 9, 10, 11};
        QTest::newRow("year file at the limit") << 12 << QStringList{"Stat2023.log"} << QDate() << first + second
                                                << QString();
        QTest::newRow("year file over the limit") << 11 << QStringList{"Stat2023.log"} << QDate() << QList<int>()
                                                  << "Stat2023.log";
        QTest::newRow("its newest run from a later day") << 11 << QStringList{"Stat2023.log"} << QDate(2023, 5, 2)
                                                         << second << QString();
        QTest::newRow("over the limit with the year before") << 15 << QStringList{"Stat2022.log", "Stat2023.log"}
                                                             << QDate() << first << "Stat2023.log";
    }

    // Regression: a year file of a year of non-stop play was read into one
    // list until the toolkit gave up and ended the program.
    void replay_names_a_year_file_it_cannot_hold()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, files);
        QFETCH(QDate, from);
        QFETCH(QList<int>, replayed);
        QFETCH(QString, named);
        record_run({1, 2, 99, 3, 4, 5}, at(2022, 5, 1), at(2022, 5, 1, 13));
        QVERIFY(history()->write_year_statistic());
        record_run({1, 2, 99, 3, 4, 5}, at(2023, 5, 1), at(2023, 5, 1, 13));
        QVERIFY(history()->write_year_statistic());
        record_run({6, 7, 8, 9, 10, 11}, at(2023, 5, 2), at(2023, 5, 2, 13));
        QVERIFY(history()->write_year_statistic());
        QSignalSpy reports(Singleton<numberStorage>::instance(), &numberStorage::load_file_too_many_entries);
        load_file_reader::set_entry_limit(limit);
        const replay_result result = replay(files, from);
        load_file_reader::set_entry_limit(0);
        QCOMPARE(result.permanence_oldest_first, replayed);
        QCOMPARE(reports.size(), named.isEmpty() ? 0 : 1);
        if (!named.isEmpty()) {
            QCOMPARE(reports.at(0).at(0).toString(), named);
            QCOMPARE(reports.at(0).at(1).toLongLong(), QFileInfo(named).size());
            QCOMPARE(reports.at(0).at(2).toInt(), limit);
        }
    }

    void replay_lets_events_run_every_1000_entries()
    {
        QList<int> entries;
        for (int i = 0; i < 2500; ++i)
            entries.append(i % 37 == 0 ? 99 : i % 37);
        entries.append(99);   // the flag goes on the entry before, still at 1001 left
        record_run(entries, at(2023, 1, 2), at(2023, 1, 2, 13));
        QVERIFY(history()->write_year_statistic());

        // An event that posts itself again: each pass of the event loop
        // records how many entries were handed out by then.
        struct probe : QObject
        {
            QSignalSpy *handed_out = nullptr;
            QList<int> seen;
            bool event(QEvent *e) override
            {
                if (e->type() != QEvent::User)
                    return QObject::event(e);
                seen.append(handed_out->count());
                QCoreApplication::postEvent(this, new QEvent(QEvent::User));
                return true;
            }
        } events;
        QSignalSpy handed_out(history(), &historystorage::load_hist_number);
        events.handed_out = &handed_out;
        QCoreApplication::postEvent(&events, new QEvent(QEvent::User));
        history()->load_History_to_game({QStringLiteral("./Stat2023.log")}, QDate(2023, 1, 1));
        QCOMPARE(handed_out.count(), 2501);
        QVERIFY(handed_out.at(2499).at(1).toBool());
        events.seen.removeAll(0);   // the reader lets events run too
        QCOMPARE(events.seen, (QList<int>{501, 1501}));
        QCoreApplication::removePostedEvents(&events);
    }

    void forwards_the_reader_warnings()
    {
        QFile file(QStringLiteral("perm.inp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("00 40 5\n");
        file.close();
        QSignalSpy warnings(history(), &historystorage::load_file_warning_00_on_franz_table);
        QSignalSpy illegal(history(), &historystorage::load_file_illegal_number_found);
        const replay_result result = replay({QStringLiteral("perm.inp")}, QDate(1970, 1, 1));
        QCOMPARE(result.counted, (QList<int>{0, 5}));
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(illegal.count(), 1);
        QCOMPARE(illegal.at(0).at(0).toInt(), 40);
    }
};

CORVANE_TEST_MAIN(tst_historystorage)
#include "tst_historystorage.moc"
