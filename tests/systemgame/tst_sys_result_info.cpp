/*
 * Checks sys_result_info, the record the engine hands on: its default values, that == notices a
 * change to any one of the twelve fields the test sets, and that it,
 * system_status::sys_error_infos and sg_rescan_options arrive whole through Qt signals over direct
 * and queued connections. record_sender only declares the signals and record_receiver only stores
 * what its slots receive, so the test emits by hand and compares. Queued connections and
 * QSignalSpy copy arguments through Qt's metatype system, which is why initTestCase calls
 * register_system_game_metatypes before any slot runs.
 */
#include <QSignalSpy>

#include "common/test_main.h"
#include "systemgame/code_line.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_play_options.h"
#include "systemgame/system_status.h"

// Sends the engine's records the way the system game and the main window do.
class record_sender : public QObject
{
    Q_OBJECT

signals:
    void status(general_player::player_names player, sys_result_info info);
    void error(system_status::sys_error_infos info);
    void option(system_play_options::sg_rescan_options option, qint64 value);
};

class record_receiver : public QObject
{
    Q_OBJECT

public:
    // Each list grows by one entry per slot call, so its size counts deliveries.
    QList<sys_result_info> infos;
    QList<system_status::sys_error_infos> errors;
    QList<system_play_options::sg_rescan_options> options;

public slots:
    void take_status(general_player::player_names, sys_result_info info) { infos << info; }
    void take_error(system_status::sys_error_infos info) { errors << info; }
    void take_option(system_play_options::sg_rescan_options option, qint64) { options << option; }
};

class tst_sys_result_info : public QObject
{
    Q_OBJECT

private:
    // Each field gets a value unlike its default, e.g. status 10 against 2, column 18 against -1
    // and condition true, so any single change made in equality_sees_every_field leaves a record
    // that can differ from the original.
    static sys_result_info every_field_set()
    {
        sys_result_info info;
        info.status = 10;
        info.player = general_player::SP3;
        info.message = QStringLiteral("Signal Jeton unterschiedlich zum Setz Jeton!");
        info.line = 17;
        info.kind = 2;
        info.token = QStringLiteral("EC");
        info.column = 18;
        info.line_text = QStringLiteral("IF UZ(5/>=2/F) IN EC RESULT SZ DZ;");
        info.compiled_line = QStringLiteral("IF|UZ(5/>=2/F)|IN|EC|RESULT|SZ|DZ");
        info.condition = true;
        info.value = -40;
        info.list = {3, 1, 6};
        return info;
    }

private slots:
    void initTestCase() { register_system_game_metatypes(); }

    void new_records_hold_their_defaults()
    {
        const sys_result_info info;
        QCOMPARE(info.status, 2);
        QCOMPARE(int(info.player), 0);
        QVERIFY(info.message.isNull());
        QCOMPARE(info.line, 0);
        QCOMPARE(info.kind, 0);
        QVERIFY(info.token.isNull());
        QCOMPARE(info.column, -1);
        // The one text that starts empty rather than null: readers append to it.
        QVERIFY(info.line_text.isEmpty() && !info.line_text.isNull());
        QVERIFY(info.compiled_line.isNull());
        QCOMPARE(info.condition, false);
        QCOMPARE(info.value, 0);
        QVERIFY(info.list.isEmpty());

        // code_line and sys_error_infos start like sys_result_info where they share fields: line
        // and kind 0, column -1.
        const code_line line;
        QCOMPARE(line.compiled, false);
        const system_status::sys_error_infos error;
        QCOMPARE(error.line, 0);
        QCOMPARE(error.kind, 0);
        QCOMPARE(error.column, -1);
    }

    void equality_sees_every_field_data()
    {
        QTest::addColumn<int>("field");
        // The row names follow the switch order, so row i changes field i; the loop bound 12 is
        // the array's length.
        const char *names[] = {"status", "player", "message", "line", "kind", "token",
                               "line_text", "compiled_line", "condition", "value", "list", "column"};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(names[i]) << i;
    }

    void equality_sees_every_field()
    {
        QFETCH(int, field);
        const sys_result_info original = every_field_set();
        sys_result_info changed = original;
        switch (field) {
        case 0: changed.status = 4; break;
        case 1: changed.player = general_player::SP4; break;
        case 2: changed.message += QLatin1Char('!'); break;
        case 3: changed.line = 18; break;
        case 4: changed.kind = 1; break;
        case 5: changed.token = QStringLiteral("DZ"); break;
        case 6: changed.line_text.chop(1); break;
        case 7: changed.compiled_line.chop(1); break;
        case 8: changed.condition = false; break;
        case 9: changed.value = 40; break;
        // The same numbers in another order must count as different, because list equality
        // respects order.
        case 10: changed.list = {3, 6, 1}; break;
        case 11: changed.column = 19; break;
        }
        QVERIFY(changed != original);
        // A fresh record still equals the original, so changing the copy did not reach the
        // original through shared data.
        QVERIFY(original == every_field_set());
    }

    void records_pass_signals_whole_data()
    {
        QTest::addColumn<int>("connection");
        QTest::newRow("direct") << int(Qt::DirectConnection);
        QTest::newRow("queued") << int(Qt::QueuedConnection);
    }

    void records_pass_signals_whole()
    {
        QFETCH(int, connection);
        // The type travels as an int because the data column is declared int.
        const auto type = Qt::ConnectionType(connection);
        record_sender sender;
        record_receiver receiver;
        QVERIFY(connect(&sender, &record_sender::status, &receiver, &record_receiver::take_status, type));
        QVERIFY(connect(&sender, &record_sender::error, &receiver, &record_receiver::take_error, type));
        QVERIFY(connect(&sender, &record_sender::option, &receiver, &record_receiver::take_option, type));
        // The spies watch the sender, so they count emissions whatever the connection type.
        QSignalSpy status_spy(&sender, &record_sender::status);
        QSignalSpy error_spy(&sender, &record_sender::error);
        QSignalSpy option_spy(&sender, &record_sender::option);

        const sys_result_info info = every_field_set();
        // The error record takes its values from the result record, so both equality checks
        // compare against known data.
        const system_status::sys_error_infos error{info.message, info.line, info.kind, info.token, info.line_text,
                                                   info.column};
        emit sender.status(general_player::SP3, info);
        emit sender.error(error);
        emit sender.option(system_play_options::SG_LIMIT_RESTART, 12);
        // QTRY_COMPARE runs the event loop until the option arrives; queued deliveries keep
        // emission order, so the status and the error are in by then.
        QTRY_COMPARE(receiver.options.size(), 1);

        QCOMPARE(receiver.infos.size(), 1);
        QVERIFY(receiver.infos.first() == info);
        QCOMPARE(receiver.errors.size(), 1);
        QVERIFY(receiver.errors.first() == error);
        QCOMPARE(receiver.options.first(), system_play_options::SG_LIMIT_RESTART);

        QCOMPARE(status_spy.size(), 1);
        // Argument 0 of the status signal is the player, so the record is at index 1.
        QVERIFY(status_spy.first().at(1).value<sys_result_info>() == info);
        QCOMPARE(error_spy.size(), 1);
        QVERIFY(error_spy.first().at(0).value<system_status::sys_error_infos>() == error);
        QCOMPARE(option_spy.size(), 1);
        QCOMPARE(option_spy.first().at(0).value<system_play_options::sg_rescan_options>(),
                 system_play_options::SG_LIMIT_RESTART);
    }
};

CORVANE_TEST_MAIN(tst_sys_result_info)
#include "tst_sys_result_info.moc"
