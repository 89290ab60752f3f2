#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>

#include "app/setting.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "mainwindow/jeton_button.h"
#include "game/players_control.h"
#include "systemgame/system_game.h"
#include "workbench/cv_editor.h"
#include "workbench/systemgame_monitor.h"
#include "workbench/systemspiel_dialog.h"
#include "workbench/editor_window.h"

using corvane_test::find;
using corvane_test::write_file;

namespace {

// The main window with its editor window open to the test.
class editor_main_window : public test_main_window
{
public:
    using MainWindow::editor_window_opened;
};

// Chips of the player at one position of the table; 0 without a stack.
int chips_on(general_player::player_names player, jetons::jeton_names position)
{
    const jeton_button *stack = players()->get_jeton_button(player, position);
    return stack ? stack->get_count() : 0;
}

QString last_monitor_row(const editor_main_window &w, general_player::player_names player)
{
    const auto *table = find<QTableWidget>(w.monitor(player), QStringLiteral("TW_set_table"));
    return table->rowCount() > 0 ? table->item(table->rowCount() - 1, 0)->text() : QString();
}

// The player's game plays `file` (copied into the working folder, where the
// editor may change it), as the system-game dialog starts one.
QString start_system_game(editor_main_window &w, general_player::player_names player, const QByteArray &text)
{
    const QString path = write_file(QStringLiteral("files/game%1.syf").arg(player + 1), text);
    settings()->set_user_sys_file(path, player);
    players()->set_player_state(player, 1);
    w.dia_system_start(player);
    return path;
}

QTextCharFormat::UnderlineStyle underline_at(const editor_window *window, int block, int column)
{
    const QTextDocument *document = find<CV_Editor>(window, QStringLiteral("editor_field"))->document();
    QTextCursor cursor(document->findBlockByNumber(block));
    cursor.setPosition(cursor.position() + column + 1);
    return cursor.charFormat().underlineStyle();
}

void trigger(const QWidget &w, const QString &entry)
{
    find<QAction>(&w, entry)->trigger();
}

QString editor_text(const editor_window *window)
{
    return find<CV_Editor>(window, QStringLiteral("editor_field"))->toPlainText();
}

void type(editor_window *window, const QString &text)
{
    CV_Editor *field = find<CV_Editor>(window, QStringLiteral("editor_field"));
    field->moveCursor(QTextCursor::End);
    field->insertPlainText(text);
}

void save(editor_window *window)
{
    find<QAction>(window, QStringLiteral("actionSpeichern"))->trigger();
}

// A file of its own for every entry, each with a text of its own.
QString file_text(const QString &name)
{
    return name.endsWith(QLatin1String(".inp")) ? QStringLiteral("// ") + name + QStringLiteral("\n1 2 3\n")
                                                 : QStringLiteral("// ") + name + QStringLiteral("\n");
}

QString make_file(const QString &name)
{
    return write_file(QStringLiteral("files/") + name, file_text(name).toUtf8());
}

// Every player has a system-game and a protocol file, and nine load files
// lie in the store (load-file play off), before the window is made.
void make_files()
{
    QDir(QStringLiteral("files")).removeRecursively();
    QStringList options{QStringLiteral("s_auto_update_check=false")};
    for (int p = 1; p <= 4; ++p) {
        options << QStringLiteral("s_user_sys_file_%1=%2").arg(p).arg(make_file(QStringLiteral("sys%1.syf").arg(p)));
        options << QStringLiteral("s_user_out_file_%1=%2").arg(p).arg(make_file(QStringLiteral("out%1.out").arg(p)));
    }
    corvane_test::reset_game_singletons(options);
    make_file(QStringLiteral("chosen.syf"));
}

void offer_load_files(bool active)
{
    numberStorage::load_file_state_type state;
    state.loadfile_activ = active;
    state.loadfiles = QStringList{make_file(QStringLiteral("main.inp"))};
    for (int i = 1; i <= 8; ++i)
        state.loadfiles << make_file(QStringLiteral("follow%1.inp").arg(i));
    store()->set_load_file_state(state);
}

int game_state()
{
    return settings()->game_state;
}

} // namespace

class tst_mainwindow_editor : public QObject
{
    Q_OBJECT

private slots:
    void init() { make_files(); }

    void menu_slots_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");   // the file the window shows; empty: nothing opens
        QTest::addColumn<bool>("read_only");
        for (int p = 1; p <= 4; ++p)
            QTest::addRow("system file %d", p) << QStringLiteral("action_sys_player%1").arg(p)
                                               << QStringLiteral("sys%1.syf").arg(p) << false;
        for (int p = 1; p <= 4; ++p)
            QTest::addRow("protocol %d", p) << QStringLiteral("action_sys_out_player%1").arg(p)
                                            << QStringLiteral("out%1.out").arg(p) << true;
        QTest::newRow("main load file") << "actionHauptladedatei" << "main.inp" << false;
        for (int i = 1; i <= 8; ++i)
            QTest::addRow("follow load file %d", i) << QStringLiteral("actionFolgeladedatei_%1").arg(i)
                                                    << QStringLiteral("follow%1.inp").arg(i) << false;
        QTest::newRow("new file") << "actionFileNeu" << "new.syf" << false;
        QTest::newRow("open a file") << "actionFileOeffnen" << "chosen.syf" << false;
        QTest::newRow("open a file, cancelled") << "actionFileOeffnen" << "" << false;
    }
    // Each entry opens its own file with the player, mode and index of its
    // row: the window shows that file, application-modal.
    void menu_slots()
    {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(bool, read_only);
        scripted_dialogs dialogs;
        editor_main_window w;
        offer_load_files(false);
        const QString path = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(QStringLiteral("files/") + file);
        dialogs.file_answers << path;
        trigger(w, entry);

        QPointer<editor_window> opened = w.editor_window_opened();
        if (file.isEmpty()) {
            QVERIFY(!opened);
            QVERIFY(dialogs.messages.isEmpty());
            return;
        }
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
        QCOMPARE(opened->parent(), static_cast<QObject *>(&w));
        QCOMPARE(opened->file_name(), path);
        QCOMPARE(opened->windowTitle(), read_only ? path + QStringLiteral(" (schreibgeschützt)") : path);
        QCOMPARE(editor_text(opened), entry == QLatin1String("actionFileNeu") ? QString() : file_text(file));
        QCOMPARE(find<CV_Editor>(opened.data(), QStringLiteral("editor_field"))->isReadOnly(), read_only);
        QVERIFY(dialogs.messages.isEmpty());
        opened->close();
    }

    void hold_data()
    {
        QTest::addColumn<int>("before");        // game state: 0 stopped, 1 running, 2 paused
        QTest::addColumn<QString>("opening");   // "entry", "cancelled", "inside a dialog"
        QTest::addColumn<QString>("meanwhile"); // "", "status 9 pause", "a dialog"
        QTest::addColumn<int>("while_open");
        QTest::addColumn<int>("after");
        QTest::newRow("running") << 1 << "entry" << "" << 2 << 1;
        QTest::newRow("paused by the user") << 2 << "entry" << "" << 2 << 2;
        QTest::newRow("stopped") << 0 << "entry" << "" << 0 << 0;
        QTest::newRow("cancelled choice: back at once") << 1 << "cancelled" << "" << 1 << 1;
        QTest::newRow("opened inside a dialog: held until it closes") << 1 << "inside a dialog" << "" << 2 << 1;
        QTest::newRow("a pause asked for while open stays") << 1 << "entry" << "status 9 pause" << 2 << 2;
        QTest::newRow("a dialog while open keeps the hold") << 1 << "entry" << "a dialog" << 2 << 1;
    }
    // The game is held from the opening until the window closes; a game
    // paused by anyone else stays paused.
    void hold()
    {
        QFETCH(int, before);
        QFETCH(QString, opening);
        QFETCH(QString, meanwhile);
        QFETCH(int, while_open);
        QFETCH(int, after);
        scripted_dialogs dialogs;
        editor_main_window w;
        if (before != 0)
            corvane_test::start_game(w, true);
        if (before == 2)
            w.toggle_pause(false);
        QCOMPARE(game_state(), before);

        if (opening == QLatin1String("cancelled")) {
            trigger(w, QStringLiteral("actionFileOeffnen"));
            QVERIFY(!w.editor_window_opened());
        } else if (opening == QLatin1String("inside a dialog")) {
            w.while_open = [&w](QDialog *) {
                w.open_editor_at_error({QStringLiteral("Unbekannter Code"), 1, 1, QString(), QString(), -1}, general_player::SP2);
                return int(QDialog::Accepted);
            };
            trigger(w, QStringLiteral("actionAktuell"));
            w.while_open = nullptr;
        } else {
            trigger(w, QStringLiteral("action_sys_player1"));
        }
        QCOMPARE(game_state(), while_open);
        QPointer<editor_window> opened = w.editor_window_opened();
        QCOMPARE(bool(opened), opening != QLatin1String("cancelled"));
        if (!opened)
            return;
        QVERIFY(opened->isVisible());

        if (meanwhile == QLatin1String("status 9 pause"))
            w.toggle_pause(true);
        if (meanwhile == QLatin1String("a dialog"))
            trigger(w, QStringLiteral("actionAktuell"));
        QCOMPARE(game_state(), while_open);

        opened->close();
        QCOMPARE(game_state(), after);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void replacing_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");        // to "Sollen die Änderungen gespeichert werden?"
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged") << false << 0 << true << false;
        QTest::newRow("changed, saved") << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("changed, not saved") << true << int(QMessageBox::No) << true << false;
        QTest::newRow("changed, cancelled") << true << int(QMessageBox::Cancel) << false << false;
    }
    // An open window is closed through its own close before the next opens:
    // unsaved changes are asked about, Cancel keeps it and opens nothing.
    // The old window goes later, never inside the call. The game stays held
    // throughout, and runs again when the last window closes.
    void replacing()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, written);
        scripted_dialogs dialogs;
        editor_main_window w;
        corvane_test::start_game(w, true);
        trigger(w, QStringLiteral("action_sys_player1"));
        QPointer<editor_window> first = w.editor_window_opened();
        QVERIFY(first);
        if (changed)
            type(first, QStringLiteral("SZ PL5;\n"));
        if (answer != 0)
            dialogs.answers << QMessageBox::StandardButton(answer);

        // An error of player 2's game opens its file at the error.
        w.open_editor_at_error({QStringLiteral("Unbekannter Code"), 1, 1, QString(), QString(), -1}, general_player::SP2);
        QCOMPARE(dialogs.messages.size(), changed ? 1 : 0);
        QCOMPARE(game_state(), 2);
        QVERIFY(first);
        QCOMPARE(first->isVisible(), !replaced);
        const QString sys1 = file_text(QStringLiteral("sys1.syf"));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(QStringLiteral("files/sys1.syf"))),
                 written ? sys1 + QStringLiteral("SZ PL5;\n") : sys1);

        QPointer<editor_window> now = w.editor_window_opened();
        if (!replaced) {
            QCOMPARE(now.data(), first.data());
            dialogs.answers << QMessageBox::No;
            first->close();
            QCOMPARE(game_state(), 1);
            return;
        }
        QVERIFY(now && now != first);
        QVERIFY(now->isVisible());
        QCOMPARE(now->file_name(), settings()->get_user_sys_file(general_player::SP2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        now->close();
        QCOMPARE(game_state(), 1);
    }

    void opened_while_a_long_file_is_read_data()
    {
        QTest::addColumn<bool>("in_open_action");   // else from the menu entry
        QTest::newRow("window being made") << false;
        QTest::newRow("Öffnen in the window") << true;
    }
    // Regression: a window reading a long file lets events run, and an error
    // box answered meanwhile opened a second window beside it, whose hold of
    // the game was never released. The error's window now opens after the read,
    // in place of the reading one.
    void opened_while_a_long_file_is_read()
    {
        QFETCH(bool, in_open_action);
        scripted_dialogs dialogs;
        editor_main_window w;
        corvane_test::start_game(w, true);
        const QByteArray line = "17         -10          10        1000  \n";
        const QString path = write_file(QStringLiteral("files/out1.out"), line.repeated(3 * 1000 * 1000 / line.size()));
        const auto error_box_answered = [&w] {
            QTimer::singleShot(0, &w, [&w] {
                w.open_editor_at_error({QStringLiteral("Unbekannter Code"), 1, 1, QString(), QString(), -1},
                                       general_player::SP2);
            });
        };
        if (in_open_action) {
            trigger(w, QStringLiteral("action_sys_player1"));
            dialogs.file_answers << path;
            error_box_answered();
            trigger(*w.editor_window_opened(), QStringLiteral("action_ffnen"));
        } else {
            error_box_answered();
            trigger(w, QStringLiteral("action_sys_out_player1"));
        }
        QPointer<editor_window> reading = w.editor_window_opened();
        QVERIFY(reading && reading->isVisible());
        QCOMPARE(reading->file_name(), path);

        QCoreApplication::processEvents();
        QPointer<editor_window> now = w.editor_window_opened();
        QVERIFY(now && now != reading);
        QVERIFY(!reading->isVisible());
        QVERIFY(now->isVisible());
        QCOMPARE(now->file_name(), settings()->get_user_sys_file(general_player::SP2));
        QCOMPARE(game_state(), 2);
        now->close();
        QCOMPARE(game_state(), 1);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void reload_main_load_file_data()
    {
        QTest::addColumn<int>("answer");       // to the reload question
        QTest::addColumn<bool>("moved_on");    // the store finished the file before the save
        QTest::addColumn<QList<int>>("next");  // the numbers drawn after the save
        QTest::newRow("yes: played again from its start") << int(QMessageBox::Yes) << false << QList<int>{7, 8, 1};
        QTest::newRow("no: play goes on") << int(QMessageBox::No) << false << QList<int>{3, 1, 2};
        QTest::newRow("yes, another file at the front: nothing") << int(QMessageBox::Yes) << true
                                                                 << QList<int>{1, 2, 3};
    }
    // "Hauptladedatei neu laden?" answered Yes reads the written file again
    // and plays it from its start; only while it is the file being played.
    void reload_main_load_file()
    {
        QFETCH(int, answer);
        QFETCH(bool, moved_on);
        QFETCH(QList<int>, next);
        scripted_dialogs dialogs;
        editor_main_window w;
        offer_load_files(true);
        QCOMPARE(store()->get_next_number(), 1);
        QCOMPARE(store()->get_next_number(), 2);
        trigger(w, QStringLiteral("actionHauptladedatei"));
        editor_window *opened = w.editor_window_opened();
        QVERIFY(opened);
        find<CV_Editor>(opened, QStringLiteral("editor_field"))->setPlainText(QStringLiteral("7 8\n"));
        if (moved_on)
            store()->load_next_file();
        dialogs.answers << QMessageBox::StandardButton(answer);
        save(opened);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.contains(QStringLiteral("Hauptladedatei neu laden?")));
        // The store is read again only after the save has returned.
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(QStringLiteral("files/main.inp"))), QStringLiteral("7 8\n"));
        QCoreApplication::processEvents();
        const bool reloaded = answer == QMessageBox::Yes && !moved_on;
        QCOMPARE(find<QLabel>(&w, QStringLiteral("LB_actual_load_file"))->text().contains(QStringLiteral("main.inp")),
                 reloaded);

        QList<int> drawn;
        for (int i = 0; i < next.size(); ++i)
            drawn << store()->get_next_number();
        QCOMPARE(drawn, next);
        opened->close();
    }

    void restart_after_save_data()
    {
        QTest::addColumn<int>("answer");           // to the restart question
        QTest::addColumn<bool>("ended_meanwhile"); // the game ended before the restart came
        QTest::addColumn<bool>("restarted");
        QTest::newRow("yes: started again with the file as saved") << int(QMessageBox::Yes) << false << true;
        QTest::newRow("no: plays on with its statements") << int(QMessageBox::No) << false << false;
        QTest::newRow("yes, but the game ended before: nothing starts") << int(QMessageBox::Yes) << true << false;
    }
    // Saving a running game's file asks whether the game is to start again
    // with it; Yes stops and starts it after the save: the new start section
    // places its chips and the monitor shows them, and later coups play the
    // new statements. No leaves the game with the statements it has.
    void restart_after_save()
    {
        QFETCH(int, answer);
        QFETCH(bool, ended_meanwhile);
        QFETCH(bool, restarted);
        scripted_dialogs dialogs;
        editor_main_window w;
        corvane_test::start_game(w, true);
        start_system_game(w, general_player::SP1, "ST:\nSZ PL17;\nAL:\nSZ PL17;\n");
        QPointer<system_game> first = w.player_system_game(general_player::SP1);
        QVERIFY(first);
        QCOMPARE(chips_on(general_player::SP1, jetons::PL17), 1);

        trigger(w, QStringLiteral("action_sys_player1"));
        editor_window *opened = w.editor_window_opened();
        QVERIFY(opened);
        find<CV_Editor>(opened, QStringLiteral("editor_field"))
            ->setPlainText(QStringLiteral("ST:\nSZ EI1(3), PL05;\nAL:\nSZ PL05;\n"));
        dialogs.answers << QMessageBox::StandardButton(answer);
        save(opened);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.contains(QStringLiteral("System neu starten?")));
        // Nothing restarts inside the save.
        QCOMPARE(w.player_system_game(general_player::SP1), first.data());
        if (ended_meanwhile)
            w.dia_system_stop(general_player::SP1);
        QCoreApplication::processEvents();

        QCOMPARE(w.player_system_game(general_player::SP1) && w.player_system_game(general_player::SP1) != first,
                 restarted);
        QCOMPARE(chips_on(general_player::SP1, jetons::PL05), restarted ? 3 : 0);
        if (restarted)
            QCOMPARE(last_monitor_row(w, general_player::SP1), QStringLiteral("3 / PL05"));
        QCOMPARE(dialogs.messages.size(), 1);
        opened->close();
        QCOMPARE(game_state(), 1);

        QVERIFY(corvane_test::throw_coup(w, {8}));   // every bet lost
        QCOMPARE(chips_on(general_player::SP1, jetons::PL05), restarted ? 3 : 0);
        QCOMPARE(chips_on(general_player::SP1, jetons::PL17), restarted || ended_meanwhile ? 0 : 1);
    }

    // Regression: the editor whose save restarted the game was deleted at
    // once when the restart's error box opened the editor at the error, and
    // the program returned into it. The first window goes later; the one at
    // the error takes its place and the game stays held until it closes.
    void error_after_restart_replaces_the_saving_editor()
    {
        scripted_dialogs dialogs;
        editor_main_window w;
        corvane_test::start_game(w, true);
        const QString path = start_system_game(w, general_player::SP1, "ST:\nSZ PL17;\nAL:\nSZ PL17;\n");
        trigger(w, QStringLiteral("action_sys_player1"));
        QPointer<editor_window> first = w.editor_window_opened();
        QVERIFY(first);
        CV_Editor *field = find<CV_Editor>(first.data(), QStringLiteral("editor_field"));
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral("SZ Unsinn;"));
        dialogs.answers << QMessageBox::Yes << QMessageBox::Yes;   // restart, then open at the error
        save(first);
        QCOMPARE(dialogs.messages.size(), 1);

        QCoreApplication::processEvents();
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages.at(1).text.startsWith(QStringLiteral("Fehler: ")));
        QCOMPARE(dialogs.messages.at(1).informative_text, QStringLiteral("Soll die Systemspieldatei geöffnet werden?"));
        QVERIFY(!w.player_system_game(general_player::SP1));
        QPointer<editor_window> at_error = w.editor_window_opened();
        QVERIFY(at_error && at_error != first);
        QVERIFY(at_error->isVisible());
        QCOMPARE(at_error->file_name(), path);
        QVERIFY(find<QLabel>(at_error.data(), QStringLiteral("LB_error_msg"))->text().startsWith("Fehler: "));
        QVERIFY(first && !first->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(game_state(), 2);
        at_error->close();
        QCOMPARE(game_state(), 1);
    }

    // A code of the American table in a game started on the French table:
    // the engine refuses it, and the box's Yes shows it in the editor, wave
    // underlined on its line, with the engine's message above the text.
    void engine_error_opens_the_editor_at_the_token()
    {
        scripted_dialogs dialogs;
        editor_main_window w;
        QCOMPARE(settings()->get_table_form(), 0);
        dialogs.answers << QMessageBox::Yes;
        start_system_game(w, general_player::SP2,
                          corvane_test::read_file(corvane_test::fixture(QStringLiteral("systemgame/editor_american_code.syf"))));
        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &box = dialogs.messages.first();
        QVERIFY(box.title.contains(QStringLiteral("Spieler 2")));
        QVERIFY(box.text.contains(QStringLiteral("Zeilennummer: 7<br>")));
        const QString message = box.text.section(QStringLiteral("<br>"), 0, 0).mid(QStringLiteral("Fehler: ").size());
        QVERIFY(!message.isEmpty());

        editor_window *opened = w.editor_window_opened();
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(find<QLabel>(opened, QStringLiteral("LB_error_msg"))->text(), QStringLiteral("Fehler: ") + message);
        QCOMPARE(find<CV_Editor>(opened, QStringLiteral("editor_field"))->textCursor().blockNumber(), 6);
        QCOMPARE(underline_at(opened, 6, 3), QTextCharFormat::WaveUnderline);
        QCOMPARE(underline_at(opened, 6, 0), QTextCharFormat::NoUnderline);
        QCOMPARE(underline_at(opened, 3, 3), QTextCharFormat::NoUnderline);
        opened->close();
    }

    // The user assigns a file to player 1 in the system-game dialog, finds
    // it in "Dateien", writes a statement on line 4, saves, closes, and
    // finds the text as saved when opening the entry again; the file keeps
    // its code page.
    void edit_a_players_file_from_the_menu()
    {
        scripted_dialogs dialogs;
        editor_main_window w;
        const QByteArray cp1252 = "// Gr\xf6\xdf" "e der Einheit\nST:\nSZ PL17;\n";
        const QString path = write_file(QStringLiteral("files/sys1.syf"), cp1252);
        {
            systemspiel_dialog choice(nullptr);
            dialogs.file_answers << path;
            choice.set_system_game_file(general_player::SP1);
            // Chosen, not started.
            find<QCheckBox>(&choice, QStringLiteral("CB_system_game_activ_1"))->setChecked(false);
            find<QDialogButtonBox>(&choice, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        }
        QCOMPARE(settings()->get_user_sys_file(general_player::SP1), path);
        emit find<QMenuBar>(&w, QStringLiteral("menuBar"))
            ->hovered(find<QMenu>(&w, QStringLiteral("menuSystemspieldatei"))->menuAction());
        QAction *entry = find<QAction>(&w, QStringLiteral("action_sys_player1"));
        QCOMPARE(entry->text(), QStringLiteral("Spieler 1 (sys1.syf)"));
        QVERIFY(entry->isEnabled());

        entry->trigger();
        editor_window *opened = w.editor_window_opened();
        QVERIFY(opened);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        CV_Editor *field = find<CV_Editor>(opened, QStringLiteral("editor_field"));
        field->setFocus();
        field->setTextCursor(QTextCursor(field->document()->findBlockByNumber(3)));
        QTest::keyClicks(field, QStringLiteral("SZ PL18;"));
        const QString text = editor_text(opened);
        QCOMPARE(text, QString::fromLatin1(cp1252) + QStringLiteral("SZ PL18;"));
        save(opened);
        find<QAction>(opened, QStringLiteral("actionClose"))->trigger();
        QVERIFY(!opened->isVisible());
        QCOMPARE(corvane_test::read_file(path), cp1252 + "SZ PL18;");

        entry->trigger();
        QVERIFY(w.editor_window_opened() != opened);
        QCOMPARE(editor_text(w.editor_window_opened()), text);
        QVERIFY(dialogs.messages.isEmpty());
        w.editor_window_opened()->close();
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_editor)
#include "tst_mainwindow_editor.moc"
