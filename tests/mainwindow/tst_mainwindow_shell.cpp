/*
 * Tests MainWindow itself: its fixed size and menus, saving the settings to corvane.ini on
 * quitting and on destruction, applying changed settings through initializes_base_parameter,
 * appending the run to the year file, toggling the pause, and reporting a damaged settings file.
 * The setting, number_collection, players_control, system_pattern and historystorage singletons
 * outlive each window, so init writes fresh settings and several tests put back the values they
 * changed. initializes_base_parameter is called after a setting is changed to make the window
 * rescale, take over start capital or follow the table form.
 */
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>

#include "app/setting.h"
#include "common/scripted_dialogs.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "coups/historystorage.h"
#include "data_handling/number_collection.h"
#include "mainwindow/mainwindow.h"
#include "game/jetons.h"
#include "game/players_control.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_pattern.h"

namespace {

// Makes the protected statistics_store accessor public so the tests can read the store.
class store_window : public MainWindow
{
public:
    using MainWindow::statistics_store;
};

} // namespace

class tst_mainwindow_shell : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        corvane_test::write_settings();
    }

    void window_has_its_fixed_size_and_menus()
    {
        MainWindow w;
        // The table scaler fixes the size: the unscaled table and 51 for bars and frame.
        QCOMPARE(w.minimumSize(), QSize(1484, 861));
        QCOMPARE(w.maximumSize(), QSize(1484, 861));
        QCOMPARE(w.windowTitle(), QStringLiteral("Corvane"));
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        // The menu titles are the German ones of the default language.
        QCOMPARE(titles, (QStringList{"Spiel", "Statistik", "Dateien", "Permanenz", "Spielfunktionen", "Hilfe"}));
        auto *quit = w.findChild<QAction *>(QStringLiteral("actionBeenden"));
        QVERIFY(quit);
        QVERIFY(quit->isEnabled());
        QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Shift+F7")));
        // Pause starts disabled because no game runs yet.
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("actionPause"))->isEnabled());
        // The overlays and notes on the table wait until they have something to show.
        for (const char *name :
             {"LB_selected_number", "LB_sel_label", "LB_hit_label", "LB_to_less_coup1", "LB_to_less_coup2"})
            QVERIFY2(w.findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    }

    void permanence_entries_are_enabled()
    {
        MainWindow w;
        auto *current = w.findChild<QAction *>(QStringLiteral("actionAktuell"));
        auto *year = w.findChild<QAction *>(QStringLiteral("actionJahr"));
        QVERIFY(current->isEnabled());
        QVERIFY(year->isEnabled());
        QCOMPARE(current->shortcut(), QKeySequence(QStringLiteral("F4")));
    }

    void destructor_saves_every_key()
    {
        // Removed first, so every key found afterwards was written by the destructor.
        QFile::remove(QStringLiteral("corvane.ini"));
        {
            MainWindow w;
        }
        QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("option"));
        const QStringList keys = ini.childKeys();
        // The option group holds exactly 42 keys; the list below only samples some of them.
        QCOMPARE(keys.size(), 42);
        for (const char *key : {"s_balkenzeit", "s_language", "s_scr_res_factor", "s_history_fix_date", "s_editor_font",
                                "s_user_sys_file_4", "s_user_out_file_1", "s_user_jeton_style",
                                "s_no_throw_direction_change_on_handchange", "s_update_base_url", "s_update_public_key"})
            QVERIFY2(keys.contains(QLatin1String(key)), key);
    }

    void quit_action_saves_the_settings()
    {
        MainWindow w;
        Singleton<setting>::instance()->set_balkenzeit(4321);
        // The file is read while the window still exists, so the value comes from the quit entry,
        // not from the destructor.
        w.findChild<QAction *>(QStringLiteral("actionBeenden"))->trigger();
        QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("option/s_balkenzeit")).toInt(), 4321);
    }

    void settings_are_applied_once_loaded()
    {
        // The setting emits ini_parameter_changend once while the window is being built.
        QSignalSpy language(Singleton<setting>::instance(), &setting::ini_parameter_changend);
        MainWindow w;
        QCOMPARE(language.count(), 1);
        QSignalSpy scaled(&w, &MainWindow::dialog_to_scale);
        // The fraction did not change: no rescale.
        w.initializes_base_parameter();
        QCOMPARE(scaled.count(), 0);
        // A factor of 1 gives the fraction 0.1 used by the reference collection below, and one
        // dialog_to_scale signal.
        Singleton<setting>::instance()->set_scr_res_factor(1);
        w.initializes_base_parameter();
        QCOMPARE(scaled.count(), 1);

        // The chips and their points follow the new fraction too.
        number_collection reference;
        reference.build_jeton_geometry(number_collection::default_table_offset);
        reference.set_scale_factor(0.1);
        number_collection *numbers = Singleton<number_collection>::instance();
        numbers->build_jeton_geometry(number_collection::default_table_offset);
        QCOMPARE(numbers->get_jeton_position(general_player::SP1, jetons::PL17),
                 reference.get_jeton_position(general_player::SP1, jetons::PL17));
        players_control *players = Singleton<players_control>::instance();
        players->set_jeton(&w, jetons::PL17, general_player::SP1, general_setting::SET_JETON, 1, 1, false);
        QCOMPARE(players->get_jeton_button(general_player::SP1, jetons::PL17)->width(), 31);
        players->clear_jetons(general_player::SP1);
    }

    void start_capital_is_taken_over_data()
    {
        QTest::addColumn<qlonglong>("credit");
        // Each row gives player 3's credit, whether real money is used and the value of a piece,
        // the queued answer, player 3's expected credit, whether the question is asked, and
        // whether the statistics start afresh; with real money the start is 2000 pieces times the
        // value, for example 2000 × 5 = 10000.
        QTest::addColumn<int>("real_money");   // 0: pieces, else the money value of a piece
        QTest::addColumn<int>("answer");
        QTest::addColumn<qlonglong>("expected");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("statistics_reset");   // a new capital starts them afresh
        QTest::newRow("no credit: unasked") << 0LL << 0 << int(QMessageBox::No) << 2000LL << false << true;
        QTest::newRow("same credit: nothing") << 2000LL << 0 << int(QMessageBox::No) << 2000LL << false << false;
        QTest::newRow("other credit, yes") << 1500LL << 0 << int(QMessageBox::Yes) << 2000LL << true << true;
        QTest::newRow("other credit, no") << 1500LL << 0 << int(QMessageBox::No) << 1500LL << true << false;
        QTest::newRow("real money, no credit") << 0LL << 5 << int(QMessageBox::No) << 10000LL << false << true;
    }

    void start_capital_is_taken_over()
    {
        QFETCH(qlonglong, credit);
        QFETCH(int, real_money);
        QFETCH(int, answer);
        QFETCH(qlonglong, expected);
        QFETCH(bool, asked);
        QFETCH(bool, statistics_reset);
        store_window w;
        setting *s = Singleton<setting>::instance();
        players_control *players = Singleton<players_control>::instance();
        s->set_start_jetons(2000);
        s->set_setzart(real_money ? 1 : 0);
        s->set_setzart_real_size(real_money ? real_money : 2);
        const qint64 start = real_money ? 2000LL * real_money : 2000LL;
        for (int p = 0; p < 4; ++p)
            players->set_player_credit(general_player::player_names(p), p == 2 ? credit : start);
        // One coup of 8 gives the store a coup count of 1, so a reset shows up as 0; QTRY because
        // the signal may reach the store later.
        emit w.update_statistic_data(Singleton<number_collection>::instance()->get_hit_property(8), false);
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 1);
        QSignalSpy start_credits(&w, &MainWindow::update_player_stat_credit);
        scripted_dialogs dialogs;
        dialogs.answers << QMessageBox::StandardButton(answer);
        w.initializes_base_parameter();
        QCOMPARE(players->get_player_credit(general_player::SP3), expected);
        QCOMPARE(w.statistics_store()->get_coup_count(), statistics_reset ? 0 : 1);
        // The store learns every player's start credit afterwards.
        QCOMPARE(start_credits.count(), 4);
        // The third emission is for player 3; its second argument is the start credit.
        QCOMPARE(start_credits.at(2).at(1).toLongLong(), expected);
        QTRY_COMPARE(w.statistics_store()->get_player_statistic(general_player::SP3).start_credit, expected);
        QCOMPARE(dialogs.messages.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Soll das Startkaptital für Player 3 übernommen werden?"));
            QCOMPARE(dialogs.messages.at(0).default_button, QMessageBox::Yes);
        }
        // Puts back the pieces mode and zero credits, since these singletons outlive the window.
        s->set_setzart(0);
        for (int p = 0; p < 4; ++p)
            players->set_player_credit(general_player::player_names(p), 0);
    }

    void table_form_and_queued_types_are_set_up()
    {
        MainWindow w;
        // These types must be registered for queued connections once a window exists; an
        // unregistered name maps to UnknownType.
        for (const char *type : {"jetons::jeton_names", "jetons::ext_jeton_names", "number_hit_property",
                                 "sys_result_info", "system_status::sys_error_infos",
                                 "system_play_options::sg_rescan_options", "general_player::player_names",
                                 "QVector<int>"})
            QVERIFY2(QMetaType::type(type) != QMetaType::UnknownType, type);
        number_collection *numbers = Singleton<number_collection>::instance();
        // The bet codes of the system-game language follow the table form too.
        const system_pattern::compiled_list &bet_codes = Singleton<system_pattern>::instance()->compiled_jeton_patterns();
        Singleton<setting>::instance()->set_table_form(1);
        w.initializes_base_parameter();
        // Table form 1 and table form 0 give different positions for the same index, 1 and 31, and
        // only form 1 accepts the code PL37.
        QCOMPARE(numbers->get_position_ccw(2), 1);
        QVERIFY(bet_codes.first().match(QStringLiteral("PL37")).hasMatch());
        Singleton<setting>::instance()->set_table_form(0);
        w.initializes_base_parameter();
        QCOMPARE(numbers->get_position_ccw(2), 31);
        QVERIFY(!bet_codes.first().match(QStringLiteral("PL37")).hasMatch());
    }

    void destructor_appends_the_run_to_the_year_file()
    {
        // The fixed clock picks the year in the file name Stat2023.log.
        corvane_clock::set_fixed(QDateTime(QDate(2023, 4, 3), QTime(10, 0)));
        {
            MainWindow w;
            Singleton<historystorage>::instance()->add_coup(17);
        }
        corvane_clock::set_fixed(QDateTime());
        QFile year(QStringLiteral("Stat2023.log"));
        QVERIFY(year.open(QIODevice::ReadOnly));
        // The run of one coup of 17 is appended at the end of the year file, and the current run
        // is emptied afterwards.
        QVERIFY(year.readAll().endsWith("Coups : 1\n17\n\n"));
        QVERIFY(Singleton<historystorage>::instance()->current_run().numbers.isEmpty());
    }

    void toggle_pause_data()
    {
        QTest::addColumn<int>("state");
        // States: 0 stopped, 1 running, 2 paused; with only_pause set, a paused game is never
        // resumed, and a stopped game is left as it is.
        QTest::addColumn<bool>("only_pause");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("pause_text");
        QTest::newRow("running pauses") << 1 << false << 2 << "Fortsetzen";
        QTest::newRow("running pauses, only pausing") << 1 << true << 2 << "Fortsetzen";
        QTest::newRow("paused runs again") << 2 << false << 1 << "Pause";
        QTest::newRow("paused stays paused, only pausing") << 2 << true << 2 << "Pause";
        QTest::newRow("stopped is left alone") << 0 << false << 0 << "Pause";
    }
    void toggle_pause()
    {
        QFETCH(int, state);
        QFETCH(bool, only_pause);
        QFETCH(int, expected);
        QFETCH(QString, pause_text);
        MainWindow w;
        Singleton<setting>::instance()->game_state = state;
        w.toggle_pause(only_pause);
        QCOMPARE(Singleton<setting>::instance()->game_state, expected);
        QCOMPARE(w.findChild<QAction *>(QStringLiteral("actionPause"))->text(), pause_text);
        // Set back to stopped because the setting singleton outlives the window.
        Singleton<setting>::instance()->game_state = 0;
    }

    void damaged_settings_file_is_reported_data()
    {
        QTest::addColumn<bool>("too_large");
        QTest::addColumn<QString>("told");
        QTest::newRow("some entries unreadable") << false << "Nicht lesbare Einträge wurden durch Standardwerte ersetzt.";
        // Regression: a file not read at all was said to have had only its
        // unreadable entries replaced.
        QTest::newRow("not read at all") << true << "Alle Einstellungen haben ihre Standardwerte.";
    }
    void damaged_settings_file_is_reported()
    {
        QFETCH(bool, too_large);
        QFETCH(QString, told);
        // Unreadable content: an unclosed group header and a line that is no entry.
        const QByteArray damaged("[option\nnonsense\n");
        if (too_large)
            CORVANE_SPARSE_FILE(QStringLiteral("corvane.ini"), setting::ini_size_limit + 1, damaged);
        else
            corvane_test::write_file(QStringLiteral("corvane.ini"), damaged);
        scripted_dialogs dialogs;
        {
            MainWindow w;
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Corvane Warnung"));
        const QString text = dialogs.messages.at(0).text;
        QVERIFY2(text.contains(told), qPrintable(text));
        // Only the oversized file is told about the size limit.
        QCOMPARE(text.contains(QStringLiteral("Die Datei ist größer als 1 MiB")), too_large);
        QVERIFY(text.contains(QStringLiteral("corvane.ini.damaged")));
        // The damaged file is kept under a new name next to the settings; removing it checks that
        // it was made and clears it for the next row.
        QVERIFY(QFile::remove(QStringLiteral("corvane.ini.damaged")));
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_shell)
#include "tst_mainwindow_shell.moc"
