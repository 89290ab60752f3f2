#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>

#include "app/setting.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "workbench/cv_editor.h"
#include "workbench/editor_window.h"

using corvane_test::find;
using corvane_test::write_file;

namespace {

setting *settings()
{
    return Singleton<setting>::instance();
}

numberStorage *numbers()
{
    return Singleton<numberStorage>::instance();
}

// The main window with its editor window open to the test.
class editor_main_window : public test_main_window
{
public:
    using MainWindow::editor_window_opened;
};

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
    numbers()->set_load_file_state(state);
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
                w.open_editor_at_error({QStringLiteral("Unbekannter Code"), 1, 1, QString()}, general_player::SP2);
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
        w.open_editor_at_error({QStringLiteral("Unbekannter Code"), 1, 1, QString()}, general_player::SP2);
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
        QCOMPARE(numbers()->get_next_number(), 1);
        QCOMPARE(numbers()->get_next_number(), 2);
        trigger(w, QStringLiteral("actionHauptladedatei"));
        editor_window *opened = w.editor_window_opened();
        QVERIFY(opened);
        find<CV_Editor>(opened, QStringLiteral("editor_field"))->setPlainText(QStringLiteral("7 8\n"));
        if (moved_on)
            numbers()->load_next_file();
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
            drawn << numbers()->get_next_number();
        QCOMPARE(drawn, next);
        opened->close();
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_editor)
#include "tst_mainwindow_editor.moc"
