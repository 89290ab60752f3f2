#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/load_file_play.h"
#include "common/named_pipe.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "systemgame/system_output.h"

using general_player::SP2;

namespace {

QByteArray content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The balance is return less stake unless a chip lay on the table free.
player_statistic_info record(qint64 coups, qint64 stake, qint64 payout, qint64 credit)
{
    player_statistic_info r;
    r.coups = coups;
    r.last_stake = stake;
    r.last_return = payout;
    r.last_credit = credit;
    r.last_balance = payout - stake;
    return r;
}

// Player 2's output on, writing to `path`, for the system file progression.syf.
void switch_on(const QString &path)
{
    Singleton<setting>::instance()->set_user_out_file(path, SP2);
    Singleton<setting>::instance()->set_user_sys_file(QStringLiteral("./system/progression.syf"), SP2);
    Singleton<players_control>::instance()->set_system_output_active(SP2, true);
}

const QByteArray header = " GZ     Gew/Ver     Gesetzt    Guthaben    ./system/progression.syf\n"
                          "---------------------------------------  \n";

} // namespace

class tst_system_output : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        store()->reset_load_file_state();
        store()->set_mode(numberStorage::MODE_RANDOM);
        store()->clear_numbers();
        Singleton<players_control>::instance()->set_system_output_active(SP2, false);
    }

    // A coup: the number goes to the permanence, then the writer gets the
    // record. "<hand>" marks the next number as chosen by hand.
    void blocks_data()
    {
        QTest::addColumn<QByteArray>("existing");   // "<none>": no file
        QTest::addColumn<QStringList>("coups");     // "number stake return credit [balance]", "<hand>", "<credit>"
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("worked example on a new file")
            << QByteArray("<none>") << QStringList{"7 10 0 1990", "<hand>", "17 10 360 2340"}
            << header + " 07         -10          10        1990  \n17*         350          10        2340  \n";
        QTest::newRow("an existing file gets an empty line first")
            << QByteArray("old\n") << QStringList{"5 0 0 1000"}
            << "old\n\n" + header + " 05           0           0        1000  \n";
        QTest::newRow("0 and 00") << QByteArray("<none>") << QStringList{"0 1 0 999", "37 1 36 1034"}
                                  << header + " 00          -1           1         999  \n"
                                              " 37          35           1        1034  \n";
        QTest::newRow("the marker marks the next line only")
            << QByteArray("<none>") << QStringList{"<hand>", "3 0 0 5", "4 0 0 5", "<hand>", "6 0 0 5"}
            << header + "03*           0           0           5  \n 04           0           0           5  \n"
                        "06*           0           0           5  \n";
        QTest::newRow("long values push the columns")
            << QByteArray("<none>") << QStringList{"1 1234567890123 0 98765432109876"}
            << header + " 01-1234567890123123456789012398765432109876  \n";
        // Regression: the column took a prison chip placed again for a
        // stake and read 2 where the credit rose by 3.
        QTest::newRow("win or loss is what the coup did to the credit")
            << QByteArray("<none>") << QStringList{"0 1 0 999", "3 2 4 1002 3", "4 2 0 1001 -1"}
            << header + " 00          -1           1         999  \n"
                        " 03           3           2        1002  \n"
                        " 04          -1           2        1001  \n";
        QTest::newRow("a start credit adds no coup") << QByteArray("<none>")
                                                     << QStringList{"1 2 0 8", "<credit>", "2 0 0 10"}
                                                     << header + " 01          -2           2           8  \n"
                                                                 " 02           0           0          10  \n";
    }

    void blocks()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QStringList, coups);
        QFETCH(QByteArray, written);

        const QString path = QStringLiteral("blocks.out");
        QFile::remove(path);
        if (existing != "<none>")
            corvane_test::write_file(path, existing);
        switch_on(path);
        system_output output(SP2);
        QSignalSpy failures(&output, &system_output::output_failed);
        QVERIFY(output.open_file());
        player_statistic_info last;
        for (const QString &coup : coups) {
            if (coup == QLatin1String("<hand>")) {
                output.set_marker(true);
                continue;
            }
            if (coup == QLatin1String("<credit>")) {
                last.last_credit += 2;
                output.write_coup(last);   // the same coup count again
                continue;
            }
            const QStringList v = coup.split(QLatin1Char(' '));
            store()->add_number(v.at(0).toInt());
            last = record(last.coups + 1, v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong());
            if (v.size() > 4)
                last.last_balance = v.at(4).toLongLong();
            output.write_coup(last);
        }
        // Flushed line by line: the file holds everything before closing.
        QCOMPARE(content(path), written);
        output.close_file();
        QCOMPARE(content(path), written);
        QCOMPARE(failures.count(), 0);
    }

    void nothing_without_a_number()
    {
        switch_on(QStringLiteral("empty.out"));
        system_output output(SP2);
        QVERIFY(output.open_file());
        output.set_marker(true);
        output.write_coup(record(1, 0, 0, 0));   // empty permanence
        store()->add_number(99);
        output.write_coup(record(1, 0, 0, 0));   // hand changes only
        QCOMPARE(content(QStringLiteral("empty.out")), header);
        QVERIFY(output.marker());
    }

    void inactive_output_opens_nothing()
    {
        switch_on(QStringLiteral("off.out"));
        Singleton<players_control>::instance()->set_system_output_active(SP2, false);
        system_output output(SP2);
        QVERIFY(!output.open_file());
        QVERIFY(!QFile::exists(QStringLiteral("off.out")));
    }

    // Two load files: the first coup of each carries its path, preceded by
    // its text line; the end of the first comes before the second's first
    // coup; none follows the last. A stop and a new start in the middle of a
    // file repeat the header and the path without an end line.
    void load_files()
    {
        const QString a = corvane_test::write_file(QStringLiteral("sysin/a.inp"), "Tisch 3\n1 2 4 5\n");
        const QString b = corvane_test::write_file(QStringLiteral("sysin/b.inp"), "3\n");
        const QString path = QStringLiteral("sysout/load.out");   // a folder that does not exist yet
        switch_on(path);
        corvane_test::play_load_files({a, b});
        store()->seed_random(1);

        auto output = std::make_unique<system_output>(SP2);
        QVERIFY(output->open_file());
        qint64 coups = 0;
        const auto coup = [&] {
            const int number = store()->get_next_number();
            store()->add_number(number);
            output->write_coup(record(++coups, 0, 0, 100));
            return number;
        };
        QCOMPARE(coup(), 1);
        QCOMPARE(coup(), 2);
        output->close_file();
        output = std::make_unique<system_output>(SP2);
        QVERIFY(output->open_file());
        QCOMPARE(coup(), 4);
        QCOMPARE(coup(), 5);   // the store reads b as this number is taken
        QCOMPARE(coup(), 3);
        store()->set_mode(numberStorage::MODE_RANDOM);
        const int random = coup();

        const QString line = QStringLiteral("%1           0           0         100  ");
        const QString indent(41, QLatin1Char(' '));
        const QString head = QString::fromUtf8(header);
        QCOMPARE(QString::fromUtf8(content(path)),
                 head + indent + "Tisch 3\n" + line.arg(" 01") + a + "\n" + line.arg(" 02") + "\n"
                     + "\n" + head + indent + "Tisch 3\n" + line.arg(" 04") + a + "\n"
                     + line.arg(" 05") + "\n" + indent + "Ende " + a + "\n" + line.arg(" 03") + b + "\n"
                     + line.arg(QStringLiteral(" %1").arg(random, 2, 10, QLatin1Char('0')))
                     + "\n");
    }

    // A protocol started while the coups come from somewhere names the load
    // file that gives them, and only that. Regression: one started after the
    // load files had run out named the file read last, text line and all,
    // though the wheel gave its coups.
    void protocol_started_later_names_the_source_data()
    {
        QTest::addColumn<QStringList>("files");   // main file, follow file
        QTest::addColumn<int>("taken");           // numbers taken before the protocol starts
        QTest::addColumn<bool>("ended");          // load-file play has ended since
        QTest::addColumn<QString>("named");       // the file on the first coup line, with its text line
        QTest::newRow("after the load files ran out") << QStringList{"Tisch 3\n1 2\n"} << 2 << true << "";
        QTest::newRow("while a load file plays") << QStringList{"Tisch 3\n1 2 4\n"} << 1 << false << "main";
        QTest::newRow("a follow file of a single number")
            << QStringList{"Tisch 3\n1 2\n", "Tisch 4\n3\n"} << 2 << false << "follow";
    }
    void protocol_started_later_names_the_source()
    {
        QFETCH(QStringList, files);
        QFETCH(int, taken);
        QFETCH(bool, ended);
        QFETCH(QString, named);
        QStringList paths;
        for (int f = 0; f < files.size(); ++f)
            paths << corvane_test::write_file(QStringLiteral("sysin/%1.inp").arg(f), files.at(f).toUtf8());
        const QString path = QStringLiteral("sysout/later.out");
        QFile::remove(path);
        switch_on(path);
        corvane_test::play_load_files(paths);
        for (int t = 0; t < taken; ++t)
            store()->add_number(store()->get_next_number());
        if (ended) {   // as the main window does when the next betting opens
            store()->set_mode(numberStorage::MODE_RANDOM);
            store()->reset_load_file_state();
        }

        system_output output(SP2);
        QVERIFY(output.open_file());
        const int number = store()->get_next_number();
        store()->add_number(number);
        output.write_coup(record(taken + 1, 0, 0, 100));

        QString expected = QString::fromUtf8(header);
        QString suffix;
        if (!named.isEmpty()) {
            const int file = named == QLatin1String("main") ? 0 : 1;
            expected += QString(41, QLatin1Char(' ')) + files.at(file).section(QLatin1Char('\n'), 0, 0) + "\n";
            suffix = paths.at(file);
        }
        expected += QStringLiteral(" %1           0           0         100  ").arg(number, 2, 10, QLatin1Char('0'))
                    + suffix + "\n";
        QCOMPARE(QString::fromUtf8(content(path)), expected);
    }

    // Each failure is reported once, and nothing more is written.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a folder is no file") << "." << false;
        QTest::newRow("no path") << "" << false;
        QTest::newRow("a full disk") << "/dev/full" << false;
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        switch_on(path);
        system_output output(SP2);
        QSignalSpy failed(&output, &system_output::output_failed);
        QCOMPARE(output.open_file(), opens);
        store()->add_number(5);
        output.write_coup(record(1, 1, 0, 9));
        store()->add_number(6);
        output.write_coup(record(2, 1, 0, 8));
        output.close_file();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), int(SP2));
        QVERIFY(!failed.at(0).at(1).toString().isEmpty());
    }

    void only_a_regular_file_takes_the_protocol_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("named pipe") << "pipe" << false;
        QTest::newRow("link to no file") << "dangling link" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("new file") << "new" << true;
        QTest::newRow("existing file") << "existing" << true;
        QTest::newRow("link to an existing file") << "link" << true;
    }

    // Regression: a named pipe as the protocol file made the window wait for
    // a reader, a link to no file had the protocol made where it pointed, and
    // a device took the lines. Each is refused at once with its reason.
    void only_a_regular_file_takes_the_protocol()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QVERIFY(QDir().mkpath(QStringLiteral("kinds")));
        QString path = QStringLiteral("kinds/%1.out").arg(kind);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target.out"));
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (kind == QLatin1String("pipe")) {
            pipe.reset(new corvane_test::named_pipe(path));
            QVERIFY(pipe->created());
        } else if (kind == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(target, path));
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/null");
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("existing")) {
            corvane_test::write_file(path, "old\n");
        } else if (kind == QLatin1String("link")) {
            corvane_test::write_file(target, "old\n");
            QVERIFY(QFile::link(target, path));
        }
        switch_on(path);
        system_output output(SP2);
        QSignalSpy failed(&output, &system_output::output_failed);
        QCOMPARE(output.open_file(), opens);
        if (opens) {
            QCOMPARE(failed.count(), 0);
            const QByteArray before = kind == QLatin1String("new") ? QByteArray() : QByteArray("old\n\n");
            QCOMPARE(content(path), before + header);
            return;
        }
        QCOMPARE(failed.count(), 1);
        const QString message = failed.at(0).at(1).toString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(QStringLiteral("Keine gewöhnliche Datei")),
                 qPrintable(message));
        QVERIFY(!output.is_open());
        QVERIFY(!QFileInfo::exists(target));
        if (pipe)
            QVERIFY(!pipe->released());
    }

    void english_texts()
    {
        english_translation english;
        QVERIFY(english.loaded());
        const QString path = QStringLiteral("english.out");
        switch_on(path);
        system_output output(SP2);
        QVERIFY(output.open_file());
        QCOMPARE(content(path).split('\n').at(0), QByteArray(" GZ    Win/Loss      Staked      Credit    ./system/progression.syf"));
    }
};

CORVANE_TEST_MAIN(tst_system_output)
#include "tst_system_output.moc"
