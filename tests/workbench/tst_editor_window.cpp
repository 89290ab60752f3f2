/*
 * Drives editor_window as a user would: through its menu actions, by typing into its CV_Editor and
 * by answering dialogs queued in scripted_dialogs, which records every message box and file dialog
 * instead of showing it. init rebuilds a files folder, a fresh settings file, the player states
 * and the load-file state before each test, so every row starts from the same files. The tests
 * cover byte-exact round trips of encodings and line ends, the opening modes 0 to 5, sequences of
 * saving, new, open and close with their questions and emitted signals, refused and oversized
 * files, the read-only large view with its progress box, writing through links, error marks,
 * fonts, colouring, help and translation. Helpers reduce dialogs and menus to short strings so
 * that rows compare plain lists.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/setting.h"
#include "common/english_translation.h"
#include "common/file_size_limit.h"
#include "common/kept_grabs.h"
#include "common/named_pipe.h"
#include "common/scripted_dialogs.h"
#include "common/sparse_file.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"
#include "mainwindow/help_viewer.h"
#include "platform/editable_file.h"
#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"
#include "systemgame/system_file.h"
#include "workbench/cv_editor.h"
#include "workbench/editor_window.h"
#include "workbench/highlighter.h"
#include "workbench/large_text_view.h"

using corvane_test::find;
using corvane_test::read_file;
using corvane_test::write_file;
using general_player::SP1;
using general_player::SP2;

using file_contents = QList<QPair<QString, QByteArray>>;
// Registers the list of path and byte pairs so it can serve as a QTest data column.
Q_DECLARE_METATYPE(file_contents)

namespace {

// Both texts end with LF; rows that type at the end append right after it.
const QByteArray system_text = "ST:\nSZ PL17;\n";
const QByteArray main_load_text = "// Tisch 1\n1 2 3\n";

CV_Editor *editor_of(const editor_window &window)
{
    return find<CV_Editor>(&window, QStringLiteral("editor_field"));
}

QAction *action(const editor_window &window, const char *name)
{
    return find<QAction>(&window, QLatin1String(name));
}

// The enabled menu entries, in menu order.
QString enabled_actions(const editor_window &window)
{
    QStringList names;
    // Object names paired with the short labels used in the expected strings, in menu order; with
    // every action enabled the result is "Neu Öffnen Speichern Unter Beenden".
    const struct { const char *object; const char *shown; } entries[] = {
        {"actionNeu", "Neu"}, {"action_ffnen", "Öffnen"}, {"actionSpeichern", "Speichern"},
        {"actionSave_as", "Unter"}, {"actionClose", "Beenden"}};
    for (const auto &entry : entries) {
        if (action(window, entry.object)->isEnabled())
            names << QString::fromUtf8(entry.shown);
    }
    return names.join(QLatin1Char(' '));
}

bool highlighter_attached(const editor_window &window)
{
    // Colouring counts as on only when a CppHighlighter child exists and is still attached to a
    // document.
    auto *highlighter = editor_of(window)->document()->findChild<CppHighlighter *>();
    return highlighter && highlighter->document() != nullptr;
}

QString editor_text(const editor_window &window)
{
    // toRawText keeps characters such as the no-break space, which toPlainText turns into blanks;
    // its paragraph separators are turned back into LF so the result compares with file text.
    return editor_of(window)->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Types at the end of the text, as the user would after moving there.
void type(editor_window &window, const QString &text)
{
    // The cursor moves to the end first, so the text is appended wherever the cursor stood before.
    CV_Editor *editor = editor_of(window);
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

void show(editor_window &window)
{
    // Waits until the window is exposed, then lets pending events run, so geometry and layouts
    // exist before anything is measured.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

// What the user was told or asked, in short.
QStringList told(const scripted_dialogs &dialogs)
{
    // Each message is matched by its German opening or a fixed phrase and replaced by a short tag;
    // failures to read or write keep everything from the second line on, as in "not read: Meldung
    // des Systems: ...". Texts that match nothing are kept whole, so an unexpected message shows
    // up in the comparison.
    QStringList shown;
    for (const message_request &m : dialogs.messages) {
        // The file and what went wrong, then the reason on a line of its own.
        const QString reason = m.text.section(QLatin1Char('\n'), 1);
        if (m.text.startsWith(QStringLiteral("Die aktive Systemspieldatei")))
            shown << QStringLiteral("restart game");
        else if (m.text.startsWith(QStringLiteral("Die aktive Hauptladedatei")))
            shown << QStringLiteral("reload main file");
        else if (m.text == QStringLiteral("Sollen die Änderungen gespeichert werden?"))
            shown << QStringLiteral("save changes?");
        else if (m.text.contains(QStringLiteral("konnte nicht gespeichert werden.\n")))
            shown << QStringLiteral("not written: ") + reason;
        else if (m.text.contains(QStringLiteral("konnte nicht geöffnet werden.\n")))
            shown << QStringLiteral("not read: ") + reason;
        else if (m.text == QStringLiteral("Für diesen Eintrag ist keine Datei gewählt!"))
            shown << QStringLiteral("no file");
        else if (m.text.startsWith(QStringLiteral("Die Einstellungen konnten nicht")))
            shown << QStringLiteral("settings not saved");
        else
            shown << m.text;
    }
    return shown;
}

QStringList dialog_captions(const scripted_dialogs &dialogs)
{
    QStringList captions;
    // Captions of the file dialogs, in the order the window asked for them.
    for (const file_request &r : dialogs.file_requests)
        captions << r.caption;
    return captions;
}

// The system's reason, introduced in the interface language.
QString reason(int error)
{
    // Builds the reason the window is expected to show for an errno value: the fixed German prefix
    // followed by the system's text for that value.
    return QStringLiteral("Meldung des Systems: ") + QString::fromLocal8Bit(std::strerror(error));
}

QString not_read(int error)
{
    return QStringLiteral("not read: ") + reason(error);
}

void set_load_files(bool active, const QStringList &files)
{
    // Replaces the load-file state held by the numberStorage singleton; the sequences rows with an
    // active state expect the reload question after saving the main load file.
    numberStorage::load_file_state_type state;
    state.loadfile_activ = active;
    state.loadfiles = files;
    Singleton<numberStorage>::instance()->set_load_file_state(state);
}

QStringList nine(const QStringList &files)
{
    // Starts from the list empty_load_files gives and puts files at its front, so index 0 is the
    // first name and the later entries stay as that list has them.
    QStringList list = numberStorage::empty_load_files();
    for (int i = 0; i < files.size(); ++i)
        list[i] = files.at(i);
    return list;
}

// Protocol lines, as the protocol writer writes them, to `bytes` bytes or
// one line more.
QByteArray protocol_lines(qint64 bytes)
{
    // Repeats the line ceil(bytes / line size) times, so the result is at least bytes long and
    // less than one line longer; 0 gives an empty array. Callers cut it to exactly bytes with
    // left(), which may end in the middle of a line.
    const QByteArray line = "17         -10          10        1000  \n";
    return line.repeated(int((bytes + line.size() - 1) / line.size()));
}

QString too_large(const QString &kind, const QString &size)
{
    // The refusal text for a protocol, load or other file above the whole-file limit; the rows
    // fill in the kind and a size such as "64,0 MiB".
    return QStringLiteral("%1 ist %2 groß; der Editor zeigt Dateien bis 64 MiB. Eine größere Datei öffnen Sie mit einem "
                          "anderen Programm.")
        .arg(kind, size);
}

QString system_file_too_large(const QString &size)
{
    // The refusal text for system-game files, which have their own, lower limit.
    return QStringLiteral("Die Systemspieldatei ist %1 groß; der Editor öffnet Systemspieldateien bis 2 MiB (gespielt "
                          "werden sie bis 1 MiB). Eine größere Datei öffnen Sie mit einem anderen Programm.")
        .arg(size);
}

large_text_view *view_of(const editor_window &window)
{
    // nullptr means the file is shown in the editor rather than in the large view.
    return window.findChild<large_text_view *>(QStringLiteral("large_view"));
}

// The progress box of a read, while it runs.
QProgressDialog *progress_box()
{
    // The first progress dialog among the top-level widgets; nullptr when no read is running.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QProgressDialog *>(widget))
            return box;
    }
    return nullptr;
}

// What the engine reads of a system file: its record and its numbered code lines.
QStringList engine_reading(const QString &path)
{
    // Setting the file as SP1's system file changes the settings before system_file reads it. The
    // first entry holds status, line, message and token; each further one is a code line with its
    // number, so two readings show whether the engine would play the same code.
    settings()->set_user_sys_file(path, SP1);
    system_file reader;
    const sys_result_info result = reader.read_file(SP1);
    QStringList read{QStringLiteral("%1 %2 %3 %4").arg(result.status).arg(result.line).arg(result.message, result.token)};
    for (const code_line &line : reader.code_lines())
        read << QStringLiteral("%1: %2").arg(line.line_no).arg(line.text);
    return read;
}

} // namespace

class tst_editor_window : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Clearing the folder and the settings file and reloading the
    // settings leaves nothing from earlier rows; then the fixture files are written and SP1's
    // system and protocol files pointed at them.
    void init()
    {
        QDir(QStringLiteral("files")).removeRecursively();
        QFile::remove(QStringLiteral("corvane.ini"));
        settings()->load_ini();
        write_file(QStringLiteral("files/system.syf"), system_text);
        write_file(QStringLiteral("files/other.syf"), "SZ PL1;\n");
        write_file(QStringLiteral("files/protokoll.out"), "1 + 10 1000\n");
        write_file(QStringLiteral("files/haupt.inp"), main_load_text);
        write_file(QStringLiteral("files/folge1.inp"), "// Tisch 2\n4 5 6\n");
        settings()->set_user_sys_file(QStringLiteral("files/system.syf"), SP1);
        settings()->set_user_out_file(QStringLiteral("files/protokoll.out"), SP1);
        auto *players = Singleton<players_control>::instance();
        // Puts every player in state 2, which the sequences rows treat as no running game; rows
        // needing a running game set SP1 to 1.
        for (int p = 0; p < general_player::player_count; ++p)
            players->set_player_state(general_player::player_names(p), 2);
        Singleton<numberStorage>::instance()->reset_load_file_state();
    }

    // Each row names a fixture under editor/, an optional edit, and the bytes and text expected
    // after saving.
    void round_trip_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("edit");           // "" none, else "replace old new" or "append text"
        QTest::addColumn<QByteArray>("written");     // null: the fixture's bytes
        QTest::addColumn<QString>("read_back");      // null: the fixture's text

        QTest::newRow("utf-8 with umlauts") << "utf8_umlauts.syf" << "" << QByteArray() << QString();
        QTest::newRow("utf-8 with byte-order mark") << "utf8_bom.txt" << "" << QByteArray() << QString();
        QTest::newRow("windows-1252 with umlauts, euro, no-break space")
            << "windows1252.txt" << "" << QByteArray() << QString();
        QTest::newRow("cr lf") << "crlf.inp" << "" << QByteArray() << QString();
        QTest::newRow("lone cr") << "lone_cr.syf" << "" << QByteArray() << QString();
        QTest::newRow("no line end at the end") << "no_final_line_end.syf" << "" << QByteArray() << QString();
        QTest::newRow("empty") << "empty.txt" << "" << QByteArray() << QString();
        // The one unchanged file whose bytes change: every line end becomes
        // the first, and every reader reads the same lines as before.
        QTest::newRow("mixed line ends")
            << "mixed_line_ends.syf" << "" << QByteArray("ST:\r\n// a\r\nSZ PL17;\r\nSZ PL18;\r\n") << QString();
        // "ő" has no windows-1252 byte, so the whole file, the old umlauts included, must come
        // back as UTF-8.
        QTest::newRow("a letter windows-1252 cannot hold makes it utf-8")
            << "windows1252.txt" << QStringLiteral("append Győ\n")
            << QStringLiteral("Grüße aus Köln\n5 € für Käse\nnicht\u00a0trennen\nGyő\n").toUtf8()
            << QStringLiteral("Grüße aus Köln\n5 € für Käse\nnicht\u00a0trennen\nGyő\n");
        // Its windows-1252 bytes C3 A4 would read back as "ä".
        QTest::newRow("windows-1252 bytes that read as utf-8")
            << "windows1252_one_umlaut.txt" << QStringLiteral("replace ä Ã¤")
            << QStringLiteral("ErklÃ¤rung\nEnde\n").toUtf8() << QStringLiteral("ErklÃ¤rung\nEnde\n");
    }

    // Regression: the editor read Latin-1 up to a byte 0 in text mode and
    // wrote ISO 8859-10 with the platform's line ends, so UTF-8 umlauts, the
    // euro sign and lone-CR line ends were changed by the first save.
    void round_trip()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, edit);
        QFETCH(QByteArray, written);
        QFETCH(QString, read_back);

        // The fixture is copied into files/ and read with the same decoder the editor uses, giving
        // the text to compare with after the save.
        const QByteArray original = read_file(corvane_test::fixture(QStringLiteral("editor/") + fixture));
        const QString path = QStringLiteral("files/") + fixture;
        write_file(path, original);
        QString text_before;
        QVERIFY(text_file::read_all(path, &text_before));
        // Only .syf files are read by the engine; for them its reading before and after the save
        // must agree.
        const bool system_game = path.endsWith(QLatin1String(".syf"));
        const QStringList engine_before = system_game ? engine_reading(path) : QStringList();
        if (written.isNull())
            written = original;
        if (read_back.isNull())
            read_back = text_before;

        scripted_dialogs dialogs;
        dialogs.file_answers << path;
        // Mode 5 asks for a file through the scripted dialog, which answers with path; the window
        // must load it.
        editor_window window(SP1, 5, nullptr, 0);
        QVERIFY(window.is_file_loaded());
        show(window);
        if (edit.startsWith(QStringLiteral("append ")))
            type(window, edit.mid(7));
        if (edit.startsWith(QStringLiteral("replace "))) {
            // The edit string is split at blanks, so neither the old nor the new text may contain
            // one.
            const QStringList parts = edit.split(QLatin1Char(' '));
            QTextCursor found = editor_of(window)->document()->find(parts.at(1));
            QVERIFY(!found.isNull());
            found.insertText(parts.at(2));
        }
        // The slot is called directly; no question may come, and the window must count as
        // unchanged afterwards.
        window.on_actionSpeichern_triggered();
        QCOMPARE(told(dialogs), QStringList());
        QVERIFY(!window.is_modified());

        // The bytes on disk are compared exactly, so any change of encoding, of line ends or of
        // the final line end fails.
        QCOMPARE(read_file(path), written);
        QString text_after;
        QVERIFY(text_file::read_all(path, &text_after));
        // Comparing split lines checks what every line-based reader sees.
        QCOMPARE(text_file::split_lines(text_after), text_file::split_lines(read_back));
        // Without an edit and with unchanged bytes, the decoded text must match to the character.
        if (edit.isEmpty() && written == original)
            QCOMPARE(text_after, text_before);
        if (system_game)
            QCOMPARE(engine_reading(path), engine_before);
    }

    // Each row opens the window in one mode with given settings and lists what it must show:
    // loaded or not, the messages, the title, the enabled actions, whether colouring can be
    // toggled and is on, and whether the text can be edited.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("system_file");
        QTest::addColumn<QStringList>("load_files");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("answer");         // the file dialog's
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("toggle");            // enabled
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<bool>("editable");

        const QString sys = QStringLiteral("files/system.syf");
        const QStringList loads = nine({QStringLiteral("files/haupt.inp"), QStringLiteral("files/folge1.inp")});
        // Modes 0, 2 and 3 start with every entry enabled; modes 4 and 5 start without
        // "Speichern".
        const QString all = QStringLiteral("Neu Öffnen Speichern Unter Beenden");
        const QString unsaved = QStringLiteral("Neu Öffnen Unter Beenden");

        QTest::newRow("0 system file") << 0 << sys << loads << 0 << "" << true << QStringList() << sys << all << true
                                       << true << true;
        // An empty system-file setting loads nothing and reports that no file is chosen.
        QTest::newRow("0 player without system file")
            << 0 << "" << loads << 0 << "" << false << QStringList{"no file"} << "" << "" << false << false << false;
        QTest::newRow("0 system file gone") << 0 << "files/gone.syf" << loads << 0 << "" << false
                                            << QStringList{not_read(ENOENT)} << "" << "" << false << false << false;
        // The protocol file opens read-only: the title says so, only "Beenden" is enabled, and
        // colouring is off and cannot be turned on.
        QTest::newRow("1 protocol file") << 1 << sys << loads << 0 << "" << true << QStringList()
                                         << "files/protokoll.out (schreibgeschützt)" << "Beenden" << false << false
                                         << false;
        QTest::newRow("2 main load file") << 2 << sys << loads << 0 << "" << true << QStringList() << "files/haupt.inp"
                                          << all << true << true << true;
        QTest::newRow("3 follow file 1") << 3 << sys << loads << 1 << "" << true << QStringList()
                                         << "files/folge1.inp" << all << true << true << true;
        // Index 2 of the list is an empty entry, so there is nothing to open.
        QTest::newRow("3 empty entry") << 3 << sys << loads << 2 << "" << false << QStringList{"no file"} << ""
                                       << "" << false << false << false;
        // While load files play, finished ones leave the front of the list.
        QTest::newRow("3 index 8 of a list of three")
            << 3 << sys << QStringList{"files/haupt.inp", "files/folge1.inp", "files/haupt.inp"} << 8 << ""
            << false << QStringList{"no file"} << "" << "" << false << false << false;
        // Colouring follows the file's extension: ".txt" gets none and cannot be toggled, while
        // "NEU.SYF" is coloured, so the extension is matched without regard to letter case.
        QTest::newRow("4 neu.txt") << 4 << sys << loads << 0 << "files/neu.txt" << true << QStringList()
                                   << "files/neu.txt" << unsaved << false << false << true;
        QTest::newRow("4 NEU.SYF") << 4 << sys << loads << 0 << "files/NEU.SYF" << true << QStringList()
                                   << "files/NEU.SYF" << unsaved << true << true << true;
        // An empty dialog answer cancels; the window stays unloaded and nothing is said.
        QTest::newRow("4 cancelled") << 4 << sys << loads << 0 << "" << false << QStringList() << "" << ""
                                     << false << false << false;
        QTest::newRow("5 chosen system file") << 5 << sys << loads << 0 << "files/other.syf" << true
                                              << QStringList() << "files/other.syf" << unsaved << true << true << true;
        // A chosen load file opens editable but without colouring.
        QTest::newRow("5 chosen load file") << 5 << sys << loads << 0 << "files/haupt.inp" << true << QStringList()
                                            << "files/haupt.inp" << unsaved << false << false << true;
        QTest::newRow("5 cancelled") << 5 << sys << loads << 0 << "" << false << QStringList() << "" << "" << false
                                     << false << false;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, system_file);
        QFETCH(QStringList, load_files);
        QFETCH(int, index);
        QFETCH(QString, answer);
        QFETCH(bool, loaded);
        QFETCH(QStringList, messages);
        QFETCH(QString, title);
        QFETCH(QString, actions);
        QFETCH(bool, toggle);
        QFETCH(bool, coloured);
        QFETCH(bool, editable);

        settings()->set_user_sys_file(system_file, SP1);
        set_load_files(false, load_files);
        scripted_dialogs dialogs;
        dialogs.file_answers << answer;
        // The constructor opens the file and asks its dialogs itself, so these results are checked
        // before the window is shown.
        editor_window window(SP1, mode, nullptr, index);
        QCOMPARE(window.is_file_loaded(), loaded);
        QCOMPARE(told(dialogs), messages);
        if (!loaded)
            return;

        show(window);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(enabled_actions(window), actions);
        QAction *toggle_action = action(window, "actionSyntax_Highligther");
        QCOMPARE(toggle_action->isEnabled(), toggle);
        QVERIFY(!toggle_action->isChecked());
        QCOMPARE(highlighter_attached(window), coloured);
        CV_Editor *editor = editor_of(window);
        const QTextBlock first = editor->document()->firstBlock();
        // An empty first block has no layout formats either way, so the colour check is skipped
        // for it.
        if (!first.text().isEmpty())
            QCOMPARE(!first.layout()->formats().isEmpty(), coloured);
        QCOMPARE(editor->isReadOnly(), !editable);
        QCOMPARE(editor->extraSelections().isEmpty(), !editable);   // the band behind the cursor's line
        QVERIFY(!window.is_modified());

        // Typing: "Speichern" comes with the first change, and a read-only
        // file neither changes nor asks anything on closing.
        const QString before = editor_text(window);
        // The editor gets focus so the typed keys act as the user's would.
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("SZ"));
        QCOMPARE(editor_text(window) != before, editable);
        QCOMPARE(window.is_modified(), editable);
        QCOMPARE(action(window, "actionSpeichern")->isEnabled(), editable);
        // A No is queued for the save question; a read-only window never asks, and the answer
        // stays unused.
        dialogs.answers << QMessageBox::No;
        window.close();
        // Editable windows ask once on closing; No closes them without saving.
        QCOMPARE(told(dialogs), editable ? QStringList{"save changes?"} : QStringList());
        QVERIFY(!window.isVisible());
    }

    // Each row opens a window in a mode, plays steps in order and then checks the files on disk,
    // the title, the text, the modified flag, the messages, the file dialogs' captions, the
    // emitted signals and whether the window is still open. Answers are taken in turn by the
    // message boxes and names by the file dialogs.
    void sequences_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");              // the player's
        QTest::addColumn<bool>("load_files_active");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answers");    // of the boxes: yes, no, cancel
        QTest::addColumn<QStringList>("names");      // of the file dialogs
        QTest::addColumn<file_contents>("files");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<bool>("open");

        const QString sys = QStringLiteral("files/system.syf");
        // changed is what typing "SZ PL18;" after the final LF of system_text gives; changed_bytes
        // is the file expected once it is saved.
        const QString changed = QString::fromLatin1(system_text) + QStringLiteral("SZ PL18;");
        const QByteArray changed_bytes = changed.toUtf8();
        const file_contents unchanged{{sys, system_text}};
        const QStringList none;
        const QString save_as = QStringLiteral("Speichere unter...");
        // Writing past the file-size limit fails with EFBIG. With a running game the restart
        // question still comes first and is answered Yes; then this failure is reported, the file
        // keeps its old bytes, no signal is sent and the text stays modified.
        const QString no_space = QStringLiteral("not written: ") + reason(EFBIG);

        // SP1 in state 1 counts as a running game: saving the system file asks to restart, and Yes
        // emits restart_systemplay; the slot reading the file already sees the new text, so the
        // signal follows the write.
        QTest::newRow("running game: Yes restarts after the write")
            << 0 << 1 << false << QStringList{"type SZ PL18;", "save"} << QStringList{"yes"} << none
            << file_contents{{sys, changed_bytes}} << sys << changed << false << QStringList{"restart game"} << none
            << QStringList{"restart_systemplay 0: " + changed} << true;
        // No still writes the file but emits nothing.
        QTest::newRow("running game: No writes without restart")
            << 0 << 1 << false << QStringList{"type SZ PL18;", "save"} << QStringList{"no"} << none
            << file_contents{{sys, changed_bytes}} << sys << changed << false << QStringList{"restart game"} << none
            << none << true;
        QTest::newRow("game off: no question")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "save"} << none << none
            << file_contents{{sys, changed_bytes}} << sys << changed << false << none << none << none << true;
        // With load files active, saving the main load file asks to reload it, and Yes emits
        // restart_mainloadfile after the write.
        QTest::newRow("active main load file: Yes reloads after the write")
            << 2 << 2 << true << QStringList{"type 4", "save"} << QStringList{"yes"} << none
            << file_contents{{"files/haupt.inp", main_load_text + "4"}} << "files/haupt.inp"
            << QString::fromLatin1(main_load_text + "4") << false << QStringList{"reload main file"} << none
            << QStringList{"restart_mainloadfile: " + QString::fromLatin1(main_load_text + "4")} << true;
        QTest::newRow("inactive main load file: no question")
            << 2 << 2 << false << QStringList{"type 4", "save"} << none << none
            << file_contents{{"files/haupt.inp", main_load_text + "4"}} << "files/haupt.inp"
            << QString::fromLatin1(main_load_text + "4") << false << none << none << none << true;
        // An empty name in "Unter" changes nothing; the following "Speichern" writes to the old
        // file without another dialog.
        QTest::newRow("cancelled save as keeps the old name")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "save as", "save"} << none << QStringList{""}
            << file_contents{{sys, changed_bytes}} << sys << changed << false << none << QStringList{save_as} << none
            << true;
        // The title names the file written to; the game would not take a copy.
        QTest::newRow("save as: new title, no restart question")
            << 0 << 1 << false << QStringList{"type SZ PL18;", "save as", "type x", "save"} << none
            << QStringList{"files/copy.syf"}
            << file_contents{{sys, system_text}, {"files/copy.syf", changed_bytes + "x"}} << "files/copy.syf"
            << changed + "x" << false << none << QStringList{save_as} << none << true;
        // After "Neu" there is no name, so "Speichern" opens the name dialog with the "Unter"
        // caption.
        QTest::newRow("after Neu, Speichern asks for a name")
            << 0 << 2 << false << QStringList{"new", "type abc", "save"} << none << QStringList{"files/neu.txt"}
            << file_contents{{sys, system_text}, {"files/neu.txt", "abc"}} << "files/neu.txt" << "abc" << false
            << none << QStringList{save_as} << none << true;
        // Yes to the question saves the changes to the old file before the text is cleared.
        QTest::newRow("Neu with changes, Yes: saved, then cleared")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "new"} << QStringList{"yes"} << none
            << file_contents{{sys, changed_bytes}} << "Neue Datei" << "" << true << QStringList{"save changes?"}
            << none << none << true;
        QTest::newRow("Neu with changes, Cancel keeps the text")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "new"} << QStringList{"cancel"} << none << unchanged
            << sys << changed << true << QStringList{"save changes?"} << none << none << true;
        // Yes on a nameless text opens the name dialog; cancelling it keeps the text, and the
        // window stays on the new file.
        QTest::newRow("Neu with changes and a cancelled name dialog keeps the text")
            << 0 << 2 << false << QStringList{"new", "type abc", "new"} << QStringList{"yes"} << QStringList{""}
            << unchanged << "Neue Datei" << "abc" << true << QStringList{"save changes?"} << QStringList{save_as}
            << none << true;
        // No drops the changes, and the chosen file is opened.
        QTest::newRow("Öffnen with changes, No: the chosen file")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "open"} << QStringList{"no"}
            << QStringList{"files/other.syf"} << unchanged << "files/other.syf" << "SZ PL1;\n" << true
            << QStringList{"save changes?"} << QStringList{"Datei öffnen"} << none << true;
        QTest::newRow("Öffnen with changes, Cancel: nothing")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "open"} << QStringList{"cancel"} << none << unchanged
            << sys << changed << true << QStringList{"save changes?"} << none << none << true;
        QTest::newRow("closing with changes, No: closed unsaved")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "close"} << QStringList{"no"} << none << unchanged
            << sys << changed << true << QStringList{"save changes?"} << none << QStringList{"editor_window_close"}
            << false;
        // Yes saves and then closes; the close signal comes once the window has closed.
        QTest::newRow("closing with changes, Yes: saved and closed")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "close"} << QStringList{"yes"} << none
            << file_contents{{sys, changed_bytes}} << sys << changed << false << QStringList{"save changes?"} << none
            << QStringList{"editor_window_close"} << false;
        QTest::newRow("closing with changes, Cancel: stays open")
            << 0 << 2 << false << QStringList{"type SZ PL18;", "close"} << QStringList{"cancel"} << none
            << unchanged << sys << changed << true << QStringList{"save changes?"} << none << none << true;
        // An unchanged file closes at once, even with a running game.
        QTest::newRow("closing unchanged asks nothing")
            << 0 << 1 << false << QStringList{"close"} << none << none << unchanged << sys
            << QString::fromLatin1(system_text) << false << none << none << QStringList{"editor_window_close"}
            << false;
        // Regression: "Neue Datei" may name an existing file; it was replaced
        // by an empty text as soon as the window was saved or closed.
        QTest::newRow("new file naming an existing one, closed untouched")
            << 4 << 2 << false << QStringList{"close"} << none << QStringList{sys} << unchanged << sys << "" << false
            << none << QStringList{"Neue Datei"} << QStringList{"editor_window_close"} << false;
        // Regression: a failed write went unreported, the restart signal came
        // anyway, and closing lost the text.
        QTest::newRow("file-size limit: told, old file whole, no restart")
            << 0 << 1 << false << QStringList{"type SZ PL18; SZ PL19; SZ PL20;", "limit", "save"}
            << QStringList{"yes"} << none << unchanged << sys << changed + " SZ PL19; SZ PL20;" << true
            << QStringList{"restart game", no_space} << none << none << true;
        // Closing first stores the settings, which the limit also stops; after Yes to the save
        // question the write fails and the window stays open with its text.
        QTest::newRow("file-size limit on closing: stays open")
            << 0 << 2 << false << QStringList{"type SZ PL18; SZ PL19; SZ PL20;", "limit", "close"}
            << QStringList{"yes"} << none << unchanged << sys << changed + " SZ PL19; SZ PL20;" << true
            << QStringList{"settings not saved", "save changes?", no_space} << none << none << true;
        // The name points into a folder that does not exist: "Speichern" fails with ENOENT, and
        // closing asks, tries again, fails again and keeps the window open.
        QTest::newRow("missing folder: told, stays open")
            << 4 << 2 << false << QStringList{"type abc", "save", "close"} << QStringList{"yes"}
            << QStringList{"files/missing/neu.txt"} << unchanged << "files/missing/neu.txt" << "abc" << true
            << QStringList{"not written: " + reason(ENOENT), "save changes?", "not written: " + reason(ENOENT)}
            << QStringList{"Neue Datei"} << none << true;
    }

    void sequences()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(bool, load_files_active);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, names);
        QFETCH(file_contents, files);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, emitted);
        QFETCH(bool, open);

        // Only SP1's state is changed; every other player keeps the state init gave.
        Singleton<players_control>::instance()->set_player_state(SP1, state);
        // haupt.inp is the main load file in every row; load_files_active decides whether saving
        // it asks to reload.
        set_load_files(load_files_active, nine({QStringLiteral("files/haupt.inp")}));
        scripted_dialogs scripted;
        // Anything but "yes" or "no" answers Cancel.
        for (const QString &answer : answers)
            scripted.answers << (answer == QLatin1String("yes")  ? QMessageBox::Yes
                                 : answer == QLatin1String("no") ? QMessageBox::No
                                                                 : QMessageBox::Cancel);
        scripted.file_answers << names;
        editor_window window(SP1, mode, nullptr, 0);
        QVERIFY(window.is_file_loaded());
        show(window);
        // Choosing 12 differs from the stored size, so the check at the end shows whether closing
        // stored it.
        auto *sizes = find<QComboBox>(&window, QStringLiteral("size_box"));
        sizes->setCurrentIndex(sizes->findText(QStringLiteral("12")));

        // A receiver reads the file inside its slot.
        QStringList signals_seen;
        // Each signal is recorded with the file's content at the moment it arrives, which shows
        // whether the write came before the signal.
        connect(&window, &editor_window::restart_systemplay, this, [&](general_player::player_names player) {
            signals_seen << QStringLiteral("restart_systemplay %1: ").arg(player)
                                + QString::fromUtf8(read_file(window.file_name()));
        });
        connect(&window, &editor_window::restart_mainloadfile, this, [&] {
            signals_seen << QStringLiteral("restart_mainloadfile: ") + QString::fromUtf8(read_file(window.file_name()));
        });
        connect(&window, &editor_window::editor_window_close, this,
                [&] { signals_seen << QStringLiteral("editor_window_close"); });

        // The limit stays in force from its step to the end of the steps and is lifted before the
        // checks, so reading the files afterwards is not affected by it.
        std::unique_ptr<corvane_test::file_size_limit> limit;
        for (const QString &step : steps) {
            if (step.startsWith(QStringLiteral("type ")))
                type(window, step.mid(5));
            else if (step == QLatin1String("save"))
                action(window, "actionSpeichern")->trigger();
            else if (step == QLatin1String("save as"))
                action(window, "actionSave_as")->trigger();
            else if (step == QLatin1String("new"))
                action(window, "actionNeu")->trigger();
            else if (step == QLatin1String("open"))
                action(window, "action_ffnen")->trigger();
            else if (step == QLatin1String("close"))
                action(window, "actionClose")->trigger();
            else if (step == QLatin1String("limit")) {
                // active() confirms the limit took effect, since the failing rows depend on it.
                limit = std::make_unique<corvane_test::file_size_limit>(20);
                QVERIFY(limit->active());
            } else
                QFAIL(qPrintable(step));
        }
        limit.reset();

        for (const auto &file : files)
            QCOMPARE(read_file(file.first), file.second);
        // No half-written file is left beside one.
        const QStringList known{"copy.syf", "folge1.inp", "haupt.inp", "neu.txt", "other.syf", "protokoll.out",
                                "system.syf"};
        // Every file in the folder, hidden ones included, must be one of the known names, so a
        // temporary file left by a failed write fails the row.
        for (const QString &name : QDir(QStringLiteral("files")).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(known.contains(name), qPrintable(name));
        QCOMPARE(window.windowTitle(), title);
        // A window on a new, unnamed text shows "Neue Datei" as its title but has no file name.
        QCOMPARE(window.file_name(), title == QLatin1String("Neue Datei") ? QString() : title);
        QCOMPARE(editor_text(window), text);
        QCOMPARE(window.is_modified(), modified);
        QCOMPARE(told(scripted), messages);
        QCOMPARE(dialog_captions(scripted), dialogs);
        QCOMPARE(signals_seen, emitted);
        QCOMPARE(window.isVisible(), open);
        // Closing stores the size whatever becomes of the text.
        QCOMPARE(settings()->get_editor_font_size(), steps.contains(QStringLiteral("close")) ? "12" : "8");
    }

    // Regression: the save dialogs' filters were indented by runs of blanks.
    void file_dialogs()
    {
        scripted_dialogs dialogs;
        dialogs.file_answers << QStringLiteral("files/neu.syf");
        // Mode 4 asks for the new file's name from the constructor, so the request is recorded
        // before the window is shown.
        editor_window window(SP1, 4, nullptr, 0);
        QCOMPARE(dialogs.file_requests.size(), 1);
        const file_request &r = dialogs.file_requests.first();
        // The dialog belongs to the window and starts in the working folder.
        QCOMPARE(r.parent, &window);
        QCOMPARE(r.directory, QDir::currentPath());
        // The filters are joined by ";;" with single blanks only.
        QCOMPARE(r.filter, QStringLiteral("Systemspieldateien (*.syf);;Systemprotokolldateien (*.out);;Ladedateien "
                                          "(*.inp);;Sammelladedateien (*.snp);;Text Dateien (*.txt);;Alle Dateien (*.*)"));
        // Both save dialogs ask before replacing an existing file.
        QVERIFY(r.confirm_overwrite);
        // An empty answer cancels "Unter", leaving the window as it was.
        dialogs.file_answers << QString();
        window.on_actionSave_as_triggered();
        QCOMPARE(dialogs.file_requests.size(), 2);
        QCOMPARE(dialogs.file_requests.last().caption, QStringLiteral("Speichere unter..."));
        QVERIFY(dialogs.file_requests.last().confirm_overwrite);
    }

    void refused_files_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("in_constructor");
        QTest::addColumn<QString>("reason");
        // Each row's reason is the text told after the file's name, on its own line.
        const QString nul = QStringLiteral("Die Datei enthält ein Nullbyte und ist daher keine Textdatei");
        const QString special = QStringLiteral("Keine gewöhnliche Datei");
        QTest::newRow("byte 0, constructor") << "byte 0" << true << nul;
        QTest::newRow("byte 0, Öffnen") << "byte 0" << false << nul;
        QTest::newRow("named pipe, constructor") << "pipe" << true << special;
        QTest::newRow("named pipe, Öffnen") << "pipe" << false << special;
        QTest::newRow("folder, Öffnen") << "folder" << false << special;
        QTest::newRow("missing, Öffnen") << "missing" << false << reason(ENOENT);
        // Regression: a file of 50 MB blocked the window for half a minute.
        const QString too_large = system_file_too_large(QStringLiteral("2,0 MiB"));
        // editable_limit + 1 bytes is shown rounded to one decimal with a comma, "2,0 MiB".
        QTest::newRow("larger than a system-game file may be, constructor") << "large" << true << too_large;
        QTest::newRow("larger than a system-game file may be, Öffnen") << "large" << false << too_large;
    }

    // Regression: the text was cut at a byte 0 and the next save wrote only
    // that part; an unreadable file chosen in "Öffnen..." kept the old text
    // under the new name, so that "Speichern" overwrote the chosen file.
    void refused_files()
    {
        QFETCH(QString, kind);
        QFETCH(bool, in_constructor);
        QFETCH(QString, reason);

        const QString path = QStringLiteral("files/refused.syf");
        // The length 19 is given because the literal would otherwise stop at the byte 0 that
        // follows "SZ PL17;\n".
        const QByteArray with_nul("SZ PL17;\n\0SZ PL18;\n", 19);
        std::unique_ptr<corvane_test::named_pipe> pipe;
        // Each kind puts something unreadable at the path: a file with a byte 0, a named pipe, a
        // folder, nothing at all, or a sparse file just over editable_limit that is large without
        // filling the disk.
        if (kind == QLatin1String("byte 0"))
            write_file(path, with_nul);
        else if (kind == QLatin1String("pipe"))
            pipe = std::make_unique<corvane_test::named_pipe>(path);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("large"))
            QVERIFY(QDir().mkpath(QStringLiteral("files")) && corvane_test::sparse_file(path, text_file::editable_limit + 1, "SZ PL17;\n"));
        const QStringList refusal{QStringLiteral("not read: ") + reason};

        scripted_dialogs dialogs;
        if (in_constructor) {
            dialogs.file_answers << path;
            // Mode 5 opens the chosen file in the constructor; the refusal leaves the window
            // unloaded.
            editor_window window(SP1, 5, nullptr, 0);
            QVERIFY(!window.is_file_loaded());
            QCOMPARE(told(dialogs), refusal);
            // The message names the path and is plain text, so the path is shown as it is and not
            // read as markup.
            QVERIFY(dialogs.messages.first().text.contains(path));
            QCOMPARE(dialogs.messages.first().text_format, Qt::PlainText);
        } else {
            // Mode 0 loads system.syf first; the refused "Öffnen" must leave its name, title and
            // text in place.
            editor_window window(SP1, 0, nullptr, 0);
            show(window);
            dialogs.file_answers << path;
            action(window, "action_ffnen")->trigger();
            QCOMPARE(told(dialogs), refusal);
            QCOMPARE(window.windowTitle(), QStringLiteral("files/system.syf"));
            QCOMPARE(window.file_name(), QStringLiteral("files/system.syf"));
            QCOMPARE(editor_text(window), QString::fromLatin1(system_text));
            QVERIFY(!window.is_modified());
            // A change followed by "Speichern" must write the old file, not the refused one.
            type(window, QStringLiteral("x"));
            action(window, "actionSpeichern")->trigger();
            QCOMPARE(read_file(QStringLiteral("files/system.syf")), system_text + "x");
        }
        // The refused file keeps every byte, the byte 0 and what follows it included.
        if (kind == QLatin1String("byte 0"))
            QCOMPARE(read_file(path), with_nul);
        // The pipe's helper must not report it as released.
        if (pipe)
            QVERIFY(!pipe->released());
    }

    void files_too_large_to_edit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("shown");     // "view", "editor" or "" (not loaded)
        QTest::addColumn<QStringList>("messages");

        // 3,000,000 bytes lie above the system-game limit and below whole_file_limit.
        const qint64 three_mb = 3 * 1000 * 1000;
        const qint64 largest = text_file::whole_file_limit;
        const qint64 beyond = largest + 1;
        const QStringList none;
        // The size appears as 3,000,000 / 1,048,576 ≈ 2.86 MiB, rounded to "2,9 MiB".
        const QStringList system_game{QStringLiteral("not read: ") + system_file_too_large(QStringLiteral("2,9 MiB"))};
        QTest::newRow("0 system file") << 0 << 0 << "files/system.syf" << three_mb << "" << system_game;
        // Regression: protocol and load files were refused above 2 MiB, with
        // the system-game files' limit as the reason.
        QTest::newRow("1 protocol file") << 1 << 0 << "files/protokoll.out" << three_mb << "view" << none;
        QTest::newRow("2 main load file") << 2 << 0 << "files/haupt.inp" << three_mb << "view" << none;
        QTest::newRow("3 follow load file") << 3 << 1 << "files/folge1.inp" << three_mb << "view" << none;
        // Mode 4 does not read the file it will replace, so the size plays no part and the editor
        // starts empty.
        QTest::newRow("4 new file in place of one") << 4 << 0 << "files/neu.inp" << three_mb << "editor" << none;
        QTest::newRow("5 chosen load file") << 5 << 0 << "files/gross.inp" << three_mb << "view" << none;
        QTest::newRow("5 chosen system file") << 5 << 0 << "files/gross.syf" << three_mb << "" << system_game;
        // Exactly whole_file_limit bytes still open in the view; one byte more is refused.
        QTest::newRow("1 protocol file at the limit") << 1 << 0 << "files/protokoll.out" << largest << "view" << none;
        const auto refused = [](const QString &kind) {
            // One byte over 64 MiB is still shown as "64,0 MiB".
            return QStringList{QStringLiteral("not read: ") + too_large(kind, QStringLiteral("64,0 MiB"))};
        };
        QTest::newRow("1 protocol file beyond the limit")
            << 1 << 0 << "files/protokoll.out" << beyond << "" << refused("Die Protokolldatei");
        QTest::newRow("2 main load file beyond the limit")
            << 2 << 0 << "files/haupt.inp" << beyond << "" << refused("Die Ladedatei");
        QTest::newRow("5 chosen text file beyond the limit")
            << 5 << 0 << "files/gross.txt" << beyond << "" << refused("Die Datei");
    }

    // A protocol or load file too large to edit is shown read-only, up to
    // the whole-file readers' limit; a system-game file keeps its limit.
    void files_too_large_to_edit()
    {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);

        set_load_files(false, nine({QStringLiteral("files/haupt.inp"), QStringLiteral("files/folge1.inp")}));
        QByteArray lines;
        // Files above whole_file_limit are made sparse by the macro; smaller ones are written in
        // full, cut to exactly size bytes of protocol lines.
        if (size > text_file::whole_file_limit) {
            CORVANE_SPARSE_FILE(path, size, "17\n");
        } else {
            lines = protocol_lines(size).left(int(size));
            write_file(path, lines);
        }
        scripted_dialogs dialogs;
        dialogs.file_answers << path;
        editor_window window(SP1, mode, nullptr, index);
        // The window counts as loaded exactly when the row expects the view or the editor.
        QCOMPARE(window.is_file_loaded(), !shown.isEmpty());
        QCOMPARE(told(dialogs), messages);
        if (shown.isEmpty())
            return;

        show(window);
        large_text_view *view = view_of(window);
        QCOMPARE(view != nullptr, shown == QLatin1String("view"));
        // The view replaces the editor: the editor is hidden whenever the view exists.
        QCOMPARE(editor_of(window)->isVisible(), !view);
        if (!view) {
            // A new file shown in the editor starts empty even though a large file has that name.
            QCOMPARE(editor_text(window), QString());
            return;
        }
        QVERIFY(view->isVisible());
        if (mode == 1)
            corvane_test::keep_grab(window.grab().toImage(), QStringLiteral("editor_window_read_only"));
        QCOMPARE(window.windowTitle(), path + QStringLiteral(" (schreibgeschützt)"));
        QCOMPARE(enabled_actions(window), QStringLiteral("Beenden"));
        QVERIFY(!action(window, "actionSyntax_Highligther")->isEnabled());
        // Splitting at LF gives the expected lines; the last piece is a part line or empty, and
        // the view must count it too. The first two and the last two lines are compared.
        const QList<QByteArray> expected = lines.split('\n');
        QCOMPARE(view->line_count(), expected.size());
        for (const int i : {0, 1, expected.size() - 2, expected.size() - 1})
            QCOMPARE(view->line(i).toString(), QString::fromLatin1(expected.at(i)));

        // Nothing to type in, nothing to save or ask on closing.
        QTest::keyClicks(view, QStringLiteral("SZ"));
        QVERIFY(!window.is_modified());
        QVERIFY(!action(window, "actionSpeichern")->isEnabled());
        window.close();
        QCOMPARE(told(dialogs), QStringList());
        // Keys sent to the view changed nothing, no question came on closing, and the file keeps
        // its bytes.
        QCOMPARE(read_file(path), lines);
    }

    void reading_a_large_file_shows_progress_data()
    {
        QTest::addColumn<bool>("in_constructor");
        QTest::addColumn<bool>("ended");
        // Rows open the large file from the constructor or through "Öffnen", and either let the
        // read finish or cancel it.
        QTest::newRow("constructor, read") << true << false;
        QTest::newRow("constructor, ended") << true << true;
        QTest::newRow("Öffnen, read") << false << false;
        QTest::newRow("Öffnen, ended") << false << true;
    }

    // A file too large to edit is read with a progress box, whose
    // "Abbrechen" ends the read: nothing is opened, and nothing is said.
    void reading_a_large_file_shows_progress()
    {
        QFETCH(bool, in_constructor);
        QFETCH(bool, ended);
        const QString path = QStringLiteral("files/gross.inp");
        // 3,000,000 bytes rounded up to whole protocol lines, above the editable limit, so the
        // file goes to the large view.
        const QByteArray lines = protocol_lines(3 * 1000 * 1000);
        write_file(path, lines);

        QString label;
        int maximum = 0;
        QString button;
        // Runs in the first turn of the event loop the read gives.
        const auto look_at_the_box = [&] {
            // Captures the box's label, maximum and button text for the checks made after the read
            // returns.
            QTimer::singleShot(0, this, [&] {
                QProgressDialog *box = progress_box();
                QVERIFY(box);
                label = box->labelText();
                maximum = box->maximum();
                // The push button found in the box must read "Abbrechen".
                button = find<QPushButton>(box, QString())->text();
                // cancel ends the read as a click on the button would.
                if (ended)
                    box->cancel();
            });
        };
        scripted_dialogs dialogs;
        dialogs.file_answers << path;
        std::unique_ptr<editor_window> window;
        if (in_constructor) {
            // The timer is set before the window exists, since the read starts inside the
            // constructor.
            look_at_the_box();
            window = std::make_unique<editor_window>(SP1, 5, nullptr, 0);
        } else {
            window = std::make_unique<editor_window>(SP1, 0, nullptr, 0);
            show(*window);
            look_at_the_box();
            action(*window, "action_ffnen")->trigger();
        }
        QCOMPARE(label, path + QStringLiteral(" wird gelesen ..."));
        // The box counts bytes: its maximum is the file's size.
        QCOMPARE(maximum, lines.size());
        QCOMPARE(button, QStringLiteral("Abbrechen"));
        // The box is gone once the read returns, finished or cancelled.
        QVERIFY(!progress_box());
        QCOMPARE(told(dialogs), QStringList());
        // A cancelled read in the constructor leaves the window unloaded; a cancelled "Öffnen"
        // keeps the system file loaded in the editor.
        QCOMPARE(window->is_file_loaded(), !(in_constructor && ended));
        if (in_constructor && ended)
            return;
        const QString file = ended ? QStringLiteral("files/system.syf") : path;
        QCOMPARE(window->file_name(), file);
        QCOMPARE(window->windowTitle(), ended ? file : file + QStringLiteral(" (schreibgeschützt)"));
        QCOMPARE(view_of(*window) != nullptr, !ended);
        // The file ends with LF, so the view counts one empty line more than there are newlines.
        if (ended)
            QCOMPARE(editor_text(*window), QString::fromLatin1(system_text));
        else
            QCOMPARE(view_of(*window)->line_count(), lines.count('\n') + 1);
        QVERIFY(!window->is_modified());
    }

    void writing_keeps_the_file_in_place_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("through a symbolic link") << "link";
        QTest::newRow("permissions") << "permissions";
    }

    void writing_keeps_the_file_in_place()
    {
        QFETCH(QString, kind);
        const QString target = QStringLiteral("files/system.syf");
        QString opened = target;
        // Owner read and write plus group read, the set the file must still have after the save.
        const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        if (kind == QLatin1String("link")) {
            opened = QStringLiteral("files/link.syf");
            // The link's target is relative to the link's folder, so files/link.syf points at
            // files/system.syf.
            QVERIFY(QFile::link(QStringLiteral("system.syf"), opened));
            settings()->set_user_sys_file(opened, SP1);
        } else {
            QVERIFY(QFile::setPermissions(target, permissions));
        }
        scripted_dialogs dialogs;
        editor_window window(SP1, 0, nullptr, 0);
        show(window);
        type(window, QStringLiteral("x"));
        action(window, "actionSpeichern")->trigger();
        QCOMPARE(told(dialogs), QStringList());
        // The bytes go to the link's target.
        QCOMPARE(read_file(target), system_text + "x");
        if (kind == QLatin1String("link")) {
            // The link is still a link to the same target, so the save wrote through it instead of
            // replacing it.
            QVERIFY(QFileInfo(opened).isSymLink());
            QCOMPARE(QFileInfo(opened).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        } else {
            // The user bits are masked out because QFile reports them for the current user; the
            // remaining bits must be unchanged.
            QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
        }
    }

    void error_mark()
    {
        // Line 2 wraps over several display lines; "Unsinn" stands on line
        // 3 too, before the error's line.
        QStringList lines{QStringLiteral("ST:")};
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("PL17");
        lines << QStringLiteral("// ") + words.join(QLatin1Char(' ')) << QStringLiteral("// Unsinn")
              << QStringLiteral("GW:") << QStringLiteral("SZ PL18;") << QStringLiteral("VE:")
              << QStringLiteral("IF GZ IN PL17 THEN SZ Unsinn;") << QStringLiteral("SZ Unsinn;");
        write_file(QStringLiteral("files/system.syf"), lines.join(QLatin1Char('\n')).toUtf8());

        system_status::sys_error_infos error;
        // The message holds text that looks like markup, which the label must show as it is.
        error.message = QStringLiteral("S: Ungültige Überprüfung (kein V): <b>x</b> !");
        error.line = 7;
        error.kind = 2;
        error.token = QStringLiteral("Unsinn");
        scripted_dialogs dialogs;
        // This constructor opens SP1's system file with the error already marked.
        editor_window window(error, SP1, nullptr);
        QVERIFY(window.is_file_loaded());
        window.resize(400, 300);
        show(window);
        corvane_test::keep_grab(window.grab().toImage(), QStringLiteral("editor_window_error"));

        auto *label = find<QLabel>(&window, QStringLiteral("LB_error_msg"));
        QVERIFY(label->isVisible());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label shows the message after the "Fehler: " prefix, as plain text.
        QCOMPARE(label->text(), QStringLiteral("Fehler: ") + error.message);
        QCOMPARE(enabled_actions(window), QStringLiteral("Neu Öffnen Speichern Unter Beenden"));
        CV_Editor *editor = editor_of(window);
        // Block 1 wraps, so a mark placed by display lines would land too high.
        QVERIFY(editor->document()->findBlockByNumber(1).layout()->lineCount() > 1);
        QCOMPARE(editor->textCursor().blockNumber(), 6);
        const auto underline_at = [editor](int block, int column) {
            // charFormat reports the format of the character before the cursor, hence column + 1
            // to read the character at column.
            QTextCursor cursor(editor->document()->findBlockByNumber(block));
            cursor.setPosition(cursor.position() + column + 1);
            return cursor.charFormat().underlineStyle();
        };
        // The token's column in block 6; the mark must sit there, and not on block 2 or block 7,
        // which hold the same word.
        const int token = lines.at(6).indexOf(error.token);
        QCOMPARE(underline_at(6, token), QTextCharFormat::WaveUnderline);
        QCOMPARE(underline_at(6, 0), QTextCharFormat::NoUnderline);
        QCOMPARE(underline_at(2, 3), QTextCharFormat::NoUnderline);
        QCOMPARE(underline_at(7, 3), QTextCharFormat::NoUnderline);
        QVERIFY(!window.is_modified());

        // Typing elsewhere leaves the mark; typing on its line takes it away.
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(4)));
        editor->insertPlainText(QStringLiteral(" "));
        QVERIFY(window.is_modified());
        QCOMPARE(underline_at(6, token), QTextCharFormat::WaveUnderline);
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(6)));
        editor->insertPlainText(QStringLiteral(" "));
        // The inserted blank shifts the token one column to the right, and its new place is not
        // underlined.
        QCOMPARE(underline_at(6, token + 1), QTextCharFormat::NoUnderline);
        QCOMPARE(told(dialogs), QStringList());
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");            // of the size box
        QTest::addColumn<QString>("chosen");       // a size the user picks, or ""
        QTest::addColumn<int>("pixels");           // -1: the font's own size
        QTest::addColumn<QString>("kept");
        // A stored size found in the box selects it, index 4 for "10", and is applied in pixels.
        QTest::newRow("stored 10") << "10" << 4 << "" << 10 << "10";
        // 13 is not offered, so nothing is selected and the font keeps its own 11-point size.
        QTest::newRow("stored 13, not in the box") << "13" << -1 << "" << -1 << "13";
        // Picking 24 afterwards applies it, and closing stores it.
        QTest::newRow("13, then 24 picked") << "13" << -1 << "24" << 24 << "24";
    }

    void fonts()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(QString, chosen);
        QFETCH(int, pixels);
        QFETCH(QString, kept);

        // A monospaced font at 11 points; a size from the box replaces its size.
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(11);
        settings()->set_editor_font(font);
        settings()->set_editor_font_size(stored);
        scripted_dialogs dialogs;
        editor_window window(SP1, 0, nullptr, 0);
        show(window);
        auto *sizes = find<QComboBox>(&window, QStringLiteral("size_box"));
        // 18 sizes, from 6 to 72.
        QCOMPARE(sizes->count(), 18);
        QCOMPARE(sizes->itemText(0), QStringLiteral("6"));
        QCOMPARE(sizes->itemText(17), QStringLiteral("72"));
        QVERIFY(find<QFontComboBox>(&window, QStringLiteral("font_box"))->fontFilters() & QFontComboBox::MonospacedFonts);
        QCOMPARE(sizes->currentIndex(), index);
        if (!chosen.isEmpty())
            sizes->setCurrentIndex(sizes->findText(chosen));
        const QFont shown = editor_of(window)->font();
        // A font sized in points reports a pixel size of -1, hence the point-size check for rows
        // that apply no size.
        QCOMPARE(shown.pixelSize(), pixels);
        if (pixels < 0)
            QCOMPARE(shown.pointSize(), 11);

        window.close();
        // Closing stores the size in the settings and writes it to the settings file under
        // option/s_editor_font_size.
        QCOMPARE(settings()->get_editor_font_size(), kept);
        QCOMPARE(QSettings(QStringLiteral("corvane.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("option/s_editor_font_size")).toString(),
                 kept);
    }

    void toggle()
    {
        scripted_dialogs dialogs;
        editor_window window(SP1, 0, nullptr, 0);
        show(window);
        QAction *toggle = action(window, "actionSyntax_Highligther");
        // Icons are compared pixel by pixel with the resource images after converting both to the
        // same format.
        const auto picture = [](const char *name) {
            return QImage(QStringLiteral(":/editoricon/grafik/editoricon/") + QLatin1String(name))
                .convertToFormat(QImage::Format_ARGB32);
        };
        const auto shown = [toggle](QIcon::State state) {
            return toggle->icon().pixmap(32, QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        // The unchecked state shows edit-icon.png and the checked state no-edit-icon.png.
        QCOMPARE(shown(QIcon::Off), picture("edit-icon.png"));
        QCOMPARE(shown(QIcon::On), picture("no-edit-icon.png"));

        // Colouring on and off is no change of the text.
        const QTextBlock first = editor_of(window)->document()->firstBlock();
        QVERIFY(!first.layout()->formats().isEmpty());
        // Checking the action turns colouring off, and the first block's formats vanish at once.
        toggle->trigger();
        QVERIFY(toggle->isChecked());
        QVERIFY(first.layout()->formats().isEmpty());
        toggle->trigger();
        // Turning it back on colours again once pending events have run.
        QCoreApplication::processEvents();
        QVERIFY(!first.layout()->formats().isEmpty());
        // Formats are not text, so the window must not count as modified.
        QVERIFY(!window.is_modified());
    }

    void language_reference_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("page");
        // Each interface language has its own reference page among the resources.
        QTest::newRow("German") << int(general_setting::LANG_DEUTSCH) << "qrc:/help/de/sg_language.html";
        QTest::newRow("English") << int(general_setting::LANG_ENGLISCH) << "qrc:/help/en/sg_language.html";
    }
    // F1 opens the reference of the system-game language in the language
    // shown. The window belongs to the editor, which the main window shows
    // modal: a help window of its own would not take input.
    void language_reference()
    {
        QFETCH(int, language);
        QFETCH(QString, page);
        settings()->set_language(general_setting::setting_language(language));
        scripted_dialogs dialogs;
        editor_window window(SP1, 0, nullptr, 0);
        // The editor window is made application-modal, as the main window shows it, so the help
        // window must work beside it.
        window.setWindowModality(Qt::ApplicationModal);
        show(window);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // No help viewer exists before F1; it is created on demand.
        QVERIFY(!window.findChild<help_viewer *>());
        QTest::keyClick(editor_of(window), Qt::Key_F1);
        auto *help = window.findChild<help_viewer *>();
        QVERIFY(help && help->isVisible() && help->isWindow());
        // The viewer is a child of the editor window but a window of its own.
        QCOMPARE(help->parentWidget(), &window);
        QCOMPARE(help->page(), QUrl(page));
        // Following a link moves the viewer to another page; the menu action must bring back the
        // reference in the same viewer rather than open a second one.
        emit help->browser()->anchorClicked(QUrl(QStringLiteral("sg_errors.html")));
        action(window, "actionSprachreferenz")->trigger();
        QCOMPARE(window.findChildren<help_viewer *>().size(), 1);
        QCOMPARE(help->page(), QUrl(page));
        QVERIFY(!window.is_modified());
    }

    void language_change()
    {
        scripted_dialogs dialogs;
        // Mode 1 opens the protocol file read-only.
        editor_window window(SP1, 1, nullptr, 0);
        show(window);
        // english_translation installs the English translation while it lives; the form's texts
        // must change at once.
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(action(window, "actionSpeichern")->text(), QStringLiteral("Save"));
        QCOMPARE(find<QMenu>(&window, QStringLiteral("menuDatei"))->title(), QStringLiteral("File"));
        // The form's texts only: the title names the file.
        QCOMPARE(window.windowTitle(), QStringLiteral("files/protokoll.out (schreibgeschützt)"));
    }
};

CORVANE_TEST_MAIN(tst_editor_window)
#include "tst_editor_window.moc"
