#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include "app/setting.h"
#include "common/clear_button_fades.h"
#include "common/held_timers.h"
#include "common/main_window_driver.h"
#include "common/named_pipe.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/statistic_table_cells.h"
#include "common/test_main.h"
#include "coups/history_dialog.h"
#include "coups/historystorage.h"
#include "coups/load_file_reader.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wheel_widget.h"
#include "statistics/statistic_data.h"

using corvane_test::find;
using corvane_test::start_game;
using corvane_test::value_row;
using corvane_test::write_file;

namespace {

// The main window with its menu dialogs run by the test instead of a modal loop.
class test_window : public MainWindow
{
public:
    std::function<void(QDialog *)> while_open;
    int runs = 0;
    using MainWindow::statistics_store;
    using MainWindow::wheel_view;

protected:
    int run_modal(QDialog *dialog) override
    {
        ++runs;
        if (while_open)
            while_open(dialog);
        if (!corvane_test::end_clear_button_fades(dialog))
            QTest::qFail("a clear button's fade did not end", __FILE__, __LINE__);
        return QDialog::Accepted;
    }
};

// Notes the game state whenever a box is shown.
class state_recording_dialogs : public scripted_dialogs
{
public:
    QList<int> states;

    QMessageBox::StandardButton message(const message_request &request) override
    {
        states << settings()->game_state;
        return scripted_dialogs::message(request);
    }
};

bool double_click(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    return QApplication::sendEvent(widget, &event);
}

QAction *action(const MainWindow &w, const char *name)
{
    return find<QAction>(&w, QLatin1String(name));
}

QString load_file_label(const MainWindow &w)
{
    return find<QLabel>(&w, QStringLiteral("LB_actual_load_file"))->text();
}

QStringList protocol_texts(const QWidget *dialog)
{
    const auto *list = find<QListWidget>(dialog, QStringLiteral("LW_load_protocol"));
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

} // namespace

class tst_mainwindow_load_history : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        corvane_test::write_settings();
        settings()->game_state = 0;
        store()->reset_load_file_state();
        store()->clear_numbers();
    }

    // The menu slots hand their dialogs to deleteLater().
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void menu_entries_and_label()
    {
        test_window w;
        for (const char *name : {"actionLadedatei", "actionHistory_laden", "actionReset"})
            QVERIFY2(action(w, name)->isEnabled(), name);
        auto *label = find<QLabel>(&w, QStringLiteral("LB_actual_load_file"));
        QCOMPARE(label->geometry(), QRect(950, 260, 401, 20));
        QCOMPARE(label->text(), QString());
    }

    void load_file_dialog_keeps_the_game_from_throwing_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("while_open");
        QTest::addColumn<int>("after");
        QTest::newRow("stopped") << 0 << 0 << 0;
        QTest::newRow("running: paused while open") << 1 << 2 << 1;
        // Regression: a paused game ran while the dialog counted files.
        QTest::newRow("paused stays paused") << 2 << 2 << 2;
    }
    void load_file_dialog_keeps_the_game_from_throwing()
    {
        QFETCH(int, state);
        QFETCH(int, while_open);
        QFETCH(int, after);
        test_window w;
        settings()->game_state = state;
        int seen = -1;
        bool is_load_dialog = false;
        w.while_open = [&](QDialog *dialog) {
            seen = settings()->game_state;
            is_load_dialog = qobject_cast<load_files_option *>(dialog);
        };
        action(w, "actionLadedatei")->trigger();
        QCOMPARE(w.runs, 1);
        QVERIFY(is_load_dialog);
        QCOMPARE(seen, while_open);
        QCOMPARE(settings()->game_state, after);
    }

    void double_clicks_reach_the_open_load_file_dialog()
    {
        const QString file = write_file(QStringLiteral("sysin/first.inp"), "1 2 3\n");
        scripted_dialogs dialogs;
        test_window w;
        QList<int> requests;
        connect(&w, &MainWindow::select_load_file, this, [&](general_loadfile::loadfile_type type) { requests << type; });
        w.while_open = [&](QDialog *dialog) {
            find<QCheckBox>(dialog, QStringLiteral("CB_loadfile_activ"))->setChecked(true);
            dialogs.file_answers << file;
            QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_loadfile_follow_3"))));
            QCOMPARE(requests, QList<int>{general_loadfile::LOADFILE_FOLLOW_3});
            QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("LE_loadfile_main"))->text(),
                     general_loadfile::shorten_path(file, 50));
            // A coups field is consumed without a request; other widgets pass.
            QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_loadfile_follow_cup_3"))));
            double_click(find<QCheckBox>(dialog, QStringLiteral("CB_break_modus")));
            QCOMPARE(requests.size(), 1);
            QCOMPARE(dialogs.file_requests.size(), 1);
            find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        };
        action(w, "actionLadedatei")->trigger();
        QCOMPARE(load_file_label(w), QStringLiteral("<b>Ladedatei: </b>") + general_loadfile::shorten_path(file, 40));
        QCOMPARE(store()->get_next_number(), 1);

        // Switching load files off clears the label.
        w.while_open = [&](QDialog *dialog) {
            find<QCheckBox>(dialog, QStringLiteral("CB_loadfile_activ"))->setChecked(false);
            find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        };
        action(w, "actionLadedatei")->trigger();
        QCOMPARE(load_file_label(w), QString());
        QCOMPARE(store()->get_mode(), int(numberStorage::MODE_RANDOM));
    }

    void load_file_label_follows_the_store()
    {
        test_window w;
        w.display_wait_load_file_info();
        QCOMPARE(load_file_label(w), QStringLiteral("<b>Ladedatei wird geladen - bitte warten!</b>"));
        numberStorage::load_file_state_type state;
        state.loadfile_activ = true;
        state.loadfiles = QStringList{write_file(QStringLiteral("a.inp"), "1\n"),
                                      write_file(QStringLiteral("data/x&y/b.inp"), "2\n")};
        store()->set_load_file_state(state);
        w.display_load_file_info(false);
        QCOMPARE(load_file_label(w), QString());
        // The first number of a follow file shows that file.
        QCOMPARE(store()->get_next_number(), 1);
        QCOMPARE(store()->get_next_number(), 2);
        QCOMPARE(load_file_label(w), QStringLiteral("<b>Ladedatei: </b>/.../x&amp;y/b.inp"));
    }

    // The last number of the load files is played like any coup; the next
    // opening of betting ends the load files. With the pause at the end the
    // game then waits, with one box; without it random numbers follow.
    void end_of_the_load_files_data()
    {
        QTest::addColumn<bool>("pause_at_end");
        QTest::addColumn<int>("supershort_coups");   // 0: thrown one by one, the user pausing in the 40th
        QTest::addColumn<int>("coups");              // played when the game waits or the supershort game ends
        QTest::newRow("pause at the end, supershort game") << true << 100 << 40;
        QTest::newRow("no pause at the end, supershort game") << false << 45 << 45;
        QTest::newRow("pause at the end, paused by the user") << true << 0 << 40;
    }
    void end_of_the_load_files()
    {
        QFETCH(bool, pause_at_end);
        QFETCH(int, supershort_coups);
        QFETCH(int, coups);
        const bool supershort = supershort_coups > 0;
        // With a betting time only the supershort game throws while the test waits.
        corvane_test::reset_game_singletons({QStringLiteral("s_balkenzeit=%1").arg(supershort ? 60000 : 0)});
        QList<int> file_numbers;
        for (const QString &n :
             QString::fromLatin1(corvane_test::read_file(corvane_test::fixture(QStringLiteral("loadfiles/forty.inp"))))
                 .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            file_numbers.prepend(n.toInt());   // newest first, as the permanence
        QCOMPARE(file_numbers.size(), 40);

        state_recording_dialogs dialogs;
        test_main_window w;
        numberStorage::load_file_state_type state;
        state.loadfile_activ = true;
        state.loadfiles[0] = corvane_test::fixture(QStringLiteral("loadfiles/forty.inp"));
        state.break_modus = pause_at_end;
        store()->set_load_file_state(state);
        start_game(w, true);
        const auto coup_closed = [&w] {
            return QTest::qWaitFor([&w] { return !w.coup_state().coup_in_flight(); }, corvane_test::wait_limit_ms);
        };
        if (supershort) {
            w.activate_supershort_game(supershort_coups);
            QTRY_VERIFY(store()->count_numbers() >= coups && !w.coup_state().coup_in_flight());
            if (!pause_at_end)
                QTRY_VERIFY(!action(w, "actionSuperkurzspiel")->isChecked());
        } else {
            for (int c = 1; c <= 40; ++c) {
                w.set_proBar_value();
                if (c == 40) {
                    QVERIFY(w.coup_state().coup_in_flight());
                    action(w, "actionPause")->trigger();
                }
                QVERIFY(coup_closed());
            }
        }
        // Nothing more is thrown while the game waits, whatever its timers do.
        held_timers::fire_running(&w);
        QCOMPARE(store()->count_numbers(), coups);
        QCOMPARE(store()->get_numbers().mid(coups - 40), file_numbers);
        // Every coup was counted and settled, the last file number too.
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), coups);
        QCOMPARE(w.statistics_store()->get_player_statistic(general_player::SP1).coups, qint64(coups));
        QCOMPARE(store()->get_mode(), int(numberStorage::MODE_RANDOM));
        QCOMPARE(load_file_label(w), QString());
        QVERIFY(!action(w, "actionSuperkurzspiel")->isChecked());
        QVERIFY(!find<QPushButton>(&w, QStringLiteral("PB_super_short_play"))->isChecked());
        QCOMPARE(settings()->game_state, pause_at_end ? 2 : 1);
        QCOMPARE(dialogs.messages.size(), pause_at_end ? 1 : 0);
        if (pause_at_end) {
            const message_request &box = dialogs.messages.at(0);
            QVERIFY(!box.parent);
            QCOMPARE(box.icon, QMessageBox::Information);
            QCOMPARE(box.title, QStringLiteral("Die Ladedatei Funktion wurde beendet!"));
            QCOMPARE(box.text, QStringLiteral("Alle Dateien wurden fertig gespielt und der Pause Modus wurde aktiviert!"));
            QCOMPARE(box.buttons, QMessageBox::Ok);
            QVERIFY(box.program_icon);
            QCOMPARE(box.minimum_width, 300);
            // The game was paused when the box came.
            QCOMPARE(dialogs.states, QList<int>{2});

            // Going on draws at random, without another box.
            action(w, "actionPause")->trigger();
            w.set_proBar_value();
            QVERIFY(coup_closed());
            QCOMPARE(store()->count_numbers(), 41);
            QCOMPARE(store()->get_mode(), int(numberStorage::MODE_RANDOM));
            QCOMPARE(dialogs.messages.size(), 1);
        }
        dialogs.answers << QMessageBox::Yes;
        action(w, "actionStop")->trigger();
    }

    void reset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("system_game");
        QTest::newRow("yes, running game") << int(QMessageBox::Yes) << 1 << false;
        QTest::newRow("yes, paused game, system game active") << int(QMessageBox::Yes) << 2 << true;
        QTest::newRow("no") << int(QMessageBox::No) << 1 << false;
    }
    void reset()
    {
        QFETCH(int, answer);
        QFETCH(int, state);
        QFETCH(bool, system_game);
        players_control *players = Singleton<players_control>::instance();
        players->set_player_credit(general_player::SP3, 0);   // a credit of 0 takes the start capital unasked
        test_window w;
        players->set_player_credit(general_player::SP3, 1234);
        if (system_game)
            players->set_player_state(general_player::SP2, 1);
        store()->add_number(5);
        emit w.update_statistic_data(Singleton<number_collection>::instance()->get_hit_property(5), false);
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 1);
        state_recording_dialogs dialogs;
        dialogs.answers << QMessageBox::StandardButton(answer);
        settings()->game_state = state;
        QSignalSpy done(&w, &MainWindow::statistik_reset_done);
        QSignalSpy credits(&w, &MainWindow::update_player_stat_credit);
        action(w, "actionReset")->trigger();
        if (system_game)
            players->set_player_state(general_player::SP2, 2);

        const bool yes = answer == QMessageBox::Yes;
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toBool(), yes);
        QCOMPARE(store()->count_numbers(), yes ? 0 : 1);
        QCOMPARE(w.statistics_store()->get_coup_count(), yes ? 0 : 1);
        QCOMPARE(credits.count(), yes ? 4 : 0);
        if (yes)
            QCOMPARE(credits.at(2).at(1).toLongLong(), 1234);
        QCOMPARE(settings()->game_state, state);
        QCOMPARE(dialogs.messages.size(), system_game ? 2 : 1);
        const message_request &question = dialogs.messages.at(0);
        QCOMPARE(question.title, QStringLiteral("Corvane Info"));
        QCOMPARE(question.text,
                 QStringLiteral("Sollen alle Werte (Statistik, Würfe) für alle Spieler zurückgesetzt werden?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.default_button, QMessageBox::Yes);
        // A running game is held while the question is open; a paused one stays paused.
        QCOMPARE(dialogs.states.at(0), 2);
        if (system_game) {
            QCOMPARE(dialogs.messages.at(1).title, QStringLiteral("Corvane Warnung"));
            QCOMPARE(dialogs.messages.at(1).icon, QMessageBox::Warning);
            QCOMPARE(dialogs.messages.at(1).text,
                     QStringLiteral("Es ist mindestens ein Systemspiel aktiv - aufgrund der Zurücksetzung wird ein "
                                    "Neustart des Systemspiels empfohlen!"));
        }
    }

    // A year's runs replayed from the menu: every entry goes into the
    // permanence at once, the last-numbers column and the wheel show only
    // the end of the replay, and the dialog waits for the statistics.
    void history_year_from_the_menu()
    {
        corvane_test::reset_game_singletons();
        for (const QString &file : QDir().entryList({QStringLiteral("Stat*.log")}, QDir::Files))
            QFile::remove(file);
        write_file(QStringLiteral("Stat2023.log"),
                   "::  Sonntag,01.Januar.2023 10:00:00 - Sonntag,01.Januar.2023 11:00:00 Coups : 7\n"
                   "04 05 06 -- 07 08\n09\n\n"
                   "::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 5\n"
                   "10 11 12 13 14\n\n");
        const QList<int> replayed{4, 5, 6, 99, 7, 8, 9, 10, 11, 12, 13, 14};
        scripted_dialogs dialogs;
        test_window w;
        QStringList during;   // the newest label while entries without display update came in
        // Gone with the window: the history store outlives the test.
        connect(Singleton<historystorage>::instance(), &historystorage::load_hist_number, &w,
                [&](int, bool last) {
                    if (!last)
                        during << find<QLabel>(&w, QStringLiteral("LB_ND_DA_N_10"))->text()
                                      + find<QLabel>(&w, QStringLiteral("LB_ND_DA_R_10"))->text();
                });
        QStringList lines;
        w.while_open = [&](QDialog *dialog) {
            find<QRadioButton>(dialog, QStringLiteral("RB_history_year"))->click();
            find<QPushButton>(dialog, QStringLiteral("PB_load_file"))->click();
            QTRY_VERIFY(protocol_texts(dialog).contains(QStringLiteral("Einarbeitung komplett und erfolgreich!")));
            lines = protocol_texts(dialog);
        };
        action(w, "actionHistory_laden")->trigger();
        QCOMPARE(lines.last(), QStringLiteral("Einarbeitung komplett und erfolgreich!"));
        QList<int> newest_first(replayed.crbegin(), replayed.crend());
        QCOMPARE(store()->get_numbers(), newest_first);
        QCOMPARE(during.size(), replayed.size() - 1);
        QCOMPARE(during.join(QString()), QString());
        QCOMPARE(w.statistics_store()->get_coup_count(), 11);
        QCOMPARE(w.statistics_store()->get_plein_stat(0).at(13), 1);
        QCOMPARE(find<QLabel>(&w, QStringLiteral("LB_ND_DA_N_10"))->text()
                     + find<QLabel>(&w, QStringLiteral("LB_ND_DA_R_10"))->text(),
                 QStringLiteral("14"));
        QTRY_COMPARE(corvane_test::ball_number(w.wheel_view(), 0), 14);
    }

    // Regression: a year file holding more numbers than the history can hold
    // ended the program; now nothing of it is loaded, and the box names the
    // file, its size and what to do.
    void history_names_a_year_file_it_cannot_hold()
    {
        corvane_test::reset_game_singletons();
        for (const QString &file : QDir().entryList({QStringLiteral("Stat*.log")}, QDir::Files))
            QFile::remove(file);
        write_file(QStringLiteral("Stat2023.log"),
                   "::  Sonntag,01.Januar.2023 10:00:00 - Sonntag,01.Januar.2023 11:00:00 Coups : 7\n"
                   "04 05 06 -- 07 08\n09\n\n");
        scripted_dialogs dialogs;
        test_window w;
        w.while_open = [&](QDialog *dialog) {
            find<QRadioButton>(dialog, QStringLiteral("RB_history_year"))->click();
            find<QPushButton>(dialog, QStringLiteral("PB_load_file"))->click();
            QTRY_VERIFY(!dialogs.messages.isEmpty());
        };
        load_file_reader::set_entry_limit(6);
        action(w, "actionHistory_laden")->trigger();
        load_file_reader::set_entry_limit(0);
        QCOMPARE(dialogs.messages.size(), 1);
        const QString box = dialogs.messages.at(0).text;
        QVERIFY2(box.startsWith(QStringLiteral("\"./Stat2023.log\" (102 Bytes) hält, zusammen mit den Dateien davor, "
                                               "mehr als 6 Würfe")),
                 qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("ab einem späteren Datum")), qPrintable(box));
        QVERIFY(store()->get_numbers().isEmpty());
    }

    void history_load_from_the_menu_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("permanence");
        QTest::newRow("reset confirmed")
            << int(QMessageBox::Yes)
            << QStringList{"Statistik wird zurückgesetzt ...", "Daten werden geladen - bitte warten ...",
                           "Das Laden war erfolgreich! Coups: 3 Handwechsel: 2",
                           "Einarbeitung läuft - bitte warten ...", "Einarbeitung komplett und erfolgreich!"}
            << QList<int>{99, 36, 99, 22, 11};
        QTest::newRow("reset declined")
            << int(QMessageBox::No)
            << QStringList{"Statistik wird zurückgesetzt ...", "Daten werden geladen - bitte warten ...",
                           "Statistik wurde nicht zurückgesetzt - Ladevorgang abgebrochen!",
                           "Einarbeitung nicht erfolgreich!"}
            << QList<int>{5};
    }
    void history_load_from_the_menu()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, permanence);
        const QString file = write_file(QStringLiteral("sysin/h.inp"), "11 22\n-\n36\n-\n");
        store()->add_number(5);
        scripted_dialogs dialogs;
        test_window w;
        QSignalSpy throws(&w, &MainWindow::set_throw);
        w.while_open = [&](QDialog *dialog) {
            QVERIFY(qobject_cast<history_dialog *>(dialog));
            dialogs.file_answers << file;
            QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_history_loadfile"))));
            find<QRadioButton>(dialog, QStringLiteral("RB_reset_statistic"))->setChecked(true);
            dialogs.answers << QMessageBox::StandardButton(answer);
            find<QPushButton>(dialog, QStringLiteral("PB_load_file"))->click();
            QTRY_COMPARE(protocol_texts(dialog).size(), lines.size());
            QCOMPARE(protocol_texts(dialog), lines);
        };
        action(w, "actionHistory_laden")->trigger();
        QCOMPARE(w.runs, 1);
        QCOMPARE(store()->get_numbers(), permanence);
        const bool loaded = answer == QMessageBox::Yes;
        // The statistics took every entry, hand changes included, and
        // counted the numbers; a declined reset loads nothing.
        const statistic_data *statistics = w.statistics_store();
        QList<int> entries;
        for (const throw_width_record &record : statistics->get_throwwidth_list())
            entries << record.number;
        QCOMPARE(entries, loaded ? (QList<int>{11, 22, 99, 36, 99}) : QList<int>());
        QCOMPARE(statistics->get_coup_count(), loaded ? 3 : 0);
        QCOMPARE(statistics->get_plein_stat(0).at(35), loaded ? 1 : 0);
        if (loaded) {
            QCOMPARE(throws.count(), 1);
            QCOMPARE(throws.at(0).at(0).toInt(), 36);
        }

        // The standard table opened afterwards shows the loaded counts.
        QString coups;
        QString high_pleins;
        w.while_open = [&](QDialog *dialog) {
            coups = value_row(dialog, QStringLiteral("TW_General"));
            high_pleins = value_row(dialog, QStringLiteral("TW_PL_19_36"));
        };
        action(w, "action_T_Standard_Wie_oft")->trigger();
        QCOMPARE(coups, loaded ? QStringLiteral("3*") : QStringLiteral("0"));
        QCOMPARE(high_pleins, loaded ? QStringLiteral("0 0 0 1* 0 0 0 0 0 0 0 0 0 0 0 0 0 1*")
                                     : QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    }

    void unreadable_load_file_is_named_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("role");
        for (const char *kind : {"folder", "named pipe", "device"}) {
            for (const char *role : {"main load file", "follow file", "listed in a collective file", "history"})
                QTest::addRow("%s as %s", kind, role) << kind << role;
        }
    }

    // Regression: a load file that is a folder, a device or a named pipe
    // gave 0 coups without a word, wherever it was chosen.
    void unreadable_load_file_is_named()
    {
        QFETCH(QString, kind);
        QFETCH(QString, role);
        QString path = QStringLiteral("/dev/null");
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (kind == QLatin1String("folder")) {
            path = QDir().absoluteFilePath(QStringLiteral("folder.inp"));
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("named pipe")) {
            path = QDir().absoluteFilePath(QStringLiteral("pipe.inp"));
            pipe = std::make_unique<corvane_test::named_pipe>(path);
            QVERIFY(pipe->created());
        }
        const QString good = write_file(QStringLiteral("sysin/good.inp"), "1 2 3\n");
        scripted_dialogs dialogs;
        test_window w;
        if (role == QLatin1String("history")) {
            w.while_open = [&](QDialog *dialog) {
                dialogs.file_answers << path;
                QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_history_loadfile"))));
                find<QPushButton>(dialog, QStringLiteral("PB_load_file"))->click();
                QTRY_VERIFY(protocol_texts(dialog).contains(QStringLiteral("Einarbeitung nicht erfolgreich!")));
            };
            action(w, "actionHistory_laden")->trigger();
        } else {
            w.while_open = [&](QDialog *dialog) {
                find<QCheckBox>(dialog, QStringLiteral("CB_loadfile_activ"))->setChecked(true);
                const char *field = "LE_loadfile_main";
                if (role == QLatin1String("follow file")) {
                    dialogs.file_answers << good;
                    QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_loadfile_main"))));
                    field = "LE_loadfile_follow_1";
                } else if (role == QLatin1String("listed in a collective file")) {
                    dialogs.file_answers << write_file(QStringLiteral("list.snp"),
                                                       QFile::encodeName(good) + '\n' + QFile::encodeName(path) + '\n');
                    QVERIFY(double_click(find<QLineEdit>(dialog, QStringLiteral("LE_loadfile_group"))));
                    return;
                }
                dialogs.file_answers << path;
                QVERIFY(double_click(find<QLineEdit>(dialog, QLatin1String(field))));
            };
            action(w, "actionLadedatei")->trigger();
        }
        QStringList warnings;
        for (const message_request &box : qAsConst(dialogs.messages)) {
            if (box.title == QLatin1String("Corvane Warnung"))
                warnings << box.text;
        }
        QCOMPARE(warnings, QStringList{QStringLiteral("\"%1\" kann nicht gelesen werden und gibt daher keine Coups.\n"
                                                      "Keine gewöhnliche Datei").arg(path)});
        if (pipe)
            QVERIFY(!pipe->released());
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_load_history)
#include "tst_mainwindow_load_history.moc"
