/*
 * Checks the load-file dialog load_files_option. The tests cover how it shows the store's
 * load-file state when opened, how the start-option spin boxes and lamps follow the shortest file,
 * where a chosen file lands, how collective files are read, and what OK hands to the store.
 * Choosers and message boxes come from scripted_dialogs, which hands out queued file names and
 * button answers and records each request, so a test queues its answers before the call that needs
 * them. init resets the store's load-file state and the scale before every test. The helpers find
 * widgets by object name and identify lamps by comparing pixmaps with the LED images.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include "common/load_file_play.h"
#include "common/sparse_file.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/collective_load_file.h"
#include "coups/load_files_option.h"
#include "coups/numberstorage.h"

using corvane_test::find;
using corvane_test::write_file;

namespace {

// A load file of `count` coups 1, 2, 3, ... (36 follows 35, then 1 again).
QString write_coups(const QString &name, int count)
{
    // i % 36 + 1 runs from 1 to 36 and starts again, so the file never holds 0, and a newline
    // follows every tenth number. A count of 12 gives "1 … 10", a newline, then "11 12 ": 12 coups
    // with no hand change and no text.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(i % 36 + 1) + (i % 10 == 9 ? "\n" : " ");
    return write_file(name, text);
}

// Puts the store into load-file play of these files, as an earlier OK did.
void play(const QStringList &files)
{
    corvane_test::play_load_files(files);
}

// Slot 0 is the main field; slots 1 to 8 are the follow fields, whose object names carry the slot
// number.
QLineEdit *field(const QWidget &dialog, int entry)
{
    return find<QLineEdit>(&dialog, entry == 0 ? QStringLiteral("LE_loadfile_main")
                                              : QStringLiteral("LE_loadfile_follow_%1").arg(entry));
}

QLineEdit *coups_field(const QWidget &dialog, int entry)
{
    return find<QLineEdit>(&dialog, entry == 0 ? QStringLiteral("LE_loadfile_main_cups")
                                              : QStringLiteral("LE_loadfile_follow_cup_%1").arg(entry));
}

// The texts of all slots in order. The tests compare them with nine empty strings to mean "no file
// shown".
QStringList shown_files(const QWidget &dialog)
{
    QStringList shown;
    for (int entry = 0; entry < numberStorage::load_file_slots; ++entry)
        shown << field(dialog, entry)->text();
    return shown;
}

// Compares the label's pixmap with each LED image from the resources. It returns "?" when none
// matches, so a lamp with an unknown image fails the compare instead of passing as any colour.
QString led(const QWidget &dialog, const QString &name)
{
    const QImage shown = find<QLabel>(&dialog, name)->pixmap(Qt::ReturnByValue).toImage();
    for (const char *colour : {"red", "green", "yellow"}) {
        if (QPixmap(QStringLiteral(":/led/grafik/led/led_%1.png").arg(QLatin1String(colour))).toImage() == shown)
            return QLatin1String(colour);
    }
    return QStringLiteral("?");
}

// A box of range 0 to 10 showing 1 gives "0..10=1", one string that checks all three values.
QString range(const QSpinBox *box)
{
    return QStringLiteral("%1..%2=%3").arg(box->minimum()).arg(box->maximum()).arg(box->value());
}

void press_ok(QWidget &dialog)
{
    find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// 50 is the length the tests expect the dialog's file fields to use.
QString shortened(const QString &path)
{
    return general_loadfile::shorten_path(path, 50);
}

} // namespace

class tst_load_files_option : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function, so no test sees the load-file state or scale
    // left by another.
    void init()
    {
        store()->reset_load_file_state();
        dialog_layout_control::set_scale_factor(0.0);
    }

    // With no load files the dialog shows nine empty slots with 0 coups and three red lamps, and
    // the normal start is chosen. Everything but the two checkboxes is disabled, and neither the
    // wait label nor a busy cursor shows.
    void opening_without_load_files()
    {
        load_files_option dialog(0.0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Lademenü"));
        QCOMPARE(dialog.size(), QSize(705, 709));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(shown_files(dialog), QVector<QString>(9).toList());
        for (int entry = 0; entry < 9; ++entry)
            QCOMPARE(coups_field(dialog, entry)->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("0/0"));
        for (const char *name : {"LED_fix_start", "LED_random_1", "LED_random_2"})
            QCOMPARE(led(dialog, name), QStringLiteral("red"));
        QVERIFY(find<QRadioButton>(&dialog, "RB_normal_start")->isChecked());
        QVERIFY(!find<QCheckBox>(&dialog, "CB_loadfile_activ")->isChecked());
        for (const char *name : {"LE_loadfile_main", "PB_main_loadfile_reset", "groupBox_2", "groupBox_3", "groupBox_4"})
            QVERIFY2(!find<QWidget>(&dialog, name)->isEnabled(), name);
        QVERIFY(find<QCheckBox>(&dialog, "CB_loadfile_activ")->isEnabled());
        QVERIFY(find<QCheckBox>(&dialog, "CB_break_modus")->isEnabled());
        QVERIFY(find<QLabel>(&dialog, "LB_continue")->isHidden());
        QVERIFY(find<QLabel>(&dialog, "LB_please_wait")->isHidden());
        QVERIFY(!QApplication::overrideCursor());
    }

    // start_modus 2 and break_modus go into the state in play before the dialog opens. The break
    // mode is shown, yet the start option shown is the normal one.
    void opening_while_load_files_play()
    {
        const QString a = write_coups(QStringLiteral("sysin/a.inp"), 50);
        const QString b = write_coups(QStringLiteral("sysin/2023/b.inp"), 10);
        play({a, b});
        numberStorage::load_file_state_type state = store()->get_load_file_state();
        state.start_modus = 2;
        state.break_modus = true;
        store()->set_load_file_state(state);

        load_files_option dialog(0.0, nullptr);
        QVERIFY(find<QCheckBox>(&dialog, "CB_loadfile_activ")->isChecked());
        QVERIFY(find<QCheckBox>(&dialog, "CB_break_modus")->isChecked());
        // The shortened paths keep only the innermost folder: "sysin" for a and "2023" for b.
        QCOMPARE(field(dialog, 0)->text(), QStringLiteral("/.../sysin/a.inp"));
        QCOMPARE(field(dialog, 1)->text(), QStringLiteral("/.../2023/b.inp"));
        QCOMPARE(coups_field(dialog, 0)->text(), QStringLiteral("50"));
        QCOMPARE(coups_field(dialog, 1)->text(), QStringLiteral("10"));
        // b's 10 coups, the shortest file, set the fix start maximum.
        QCOMPARE(find<QSpinBox>(&dialog, "SB_fix_start")->maximum(), 10);
        // Whatever start option the store holds, the dialog offers the normal start.
        QVERIFY(find<QRadioButton>(&dialog, "RB_normal_start")->isChecked());
        for (const char *name : {"LE_loadfile_main", "groupBox_2", "groupBox_3", "groupBox_4"})
            QVERIFY2(find<QWidget>(&dialog, name)->isEnabled(), name);
    }

    // The limits follow the shortest file: with files of 10 and 50 coups every range ends at 10. A
    // listed file without coups turns all lamps red and leaves the ranges as they are with no file
    // at all.
    void start_limits_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<QString>("leds");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QString>("fix_label");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("attacks");
        // Spin boxes as min..max=value; the form's ranges stay without a count.
        QTest::newRow("files of 10 and 50 coups") << QList<int>{10, 50} << "green green green" << "0..10=1"
                                                  << "(max. 10)" << "1..10=1" << "1..10=10" << "1..10=10"
                                                  << "1..10=1";
        QTest::newRow("one file") << QList<int>{7} << "green green green" << "0..7=1" << "(max. 7)" << "1..7=1"
                                  << "1..7=7" << "1..7=7" << "1..7=1";
        QTest::newRow("a listed file without coups") << QList<int>{10, 0} << "red red red" << "0..100=100" << "(max)"
                                                     << "0..99=0" << "0..99=0" << "0..99=0" << "1..99=1";
        QTest::newRow("no file") << QList<int>{} << "red red red" << "0..100=100" << "(max)" << "0..99=0"
                                 << "0..99=0" << "0..99=0" << "1..99=1";
    }
    // Writes f0.inp, f1.inp and so on with the given counts. An empty list leaves the store out of
    // play.
    void start_limits()
    {
        QFETCH(QList<int>, files);
        QStringList paths;
        for (int i = 0; i < files.size(); ++i)
            paths << write_coups(QStringLiteral("f%1.inp").arg(i), files.at(i));
        if (!paths.isEmpty())
            play(paths);
        load_files_option dialog(0.0, nullptr);
        // The lamps are read in a fixed order and joined by blanks, as in the leds column.
        QTEST(QStringList({led(dialog, "LED_fix_start"), led(dialog, "LED_random_1"), led(dialog, "LED_random_2")})
                  .join(' '),
              "leds");
        QTEST(range(find<QSpinBox>(&dialog, "SB_fix_start")), "fix");
        QTEST(find<QLabel>(&dialog, "LB_max_fix_start")->text(), "fix_label");
        QTEST(range(find<QSpinBox>(&dialog, "SB_random_1_begin")), "begin");
        QTEST(range(find<QSpinBox>(&dialog, "SB_random_1_end")), "end");
        QTEST(range(find<QSpinBox>(&dialog, "SB_random_2_length")), "length");
        QTEST(range(find<QSpinBox>(&dialog, "SB_random_2_max_attack")), "attacks");
        QVERIFY(find<QRadioButton>(&dialog, "RB_normal_start")->isChecked());
    }

    void start_option_interlocks()
    {
        play({write_coups(QStringLiteral("ten.inp"), 10)});
        load_files_option dialog(0.0, nullptr);
        auto *length = find<QSpinBox>(&dialog, "SB_random_2_length");
        auto *attacks = find<QSpinBox>(&dialog, "SB_random_2_max_attack");
        // Setting the attacks selects random 2 and pulls the length down to 3 on a file of 10
        // coups. At length 4, three attacks would need 12 coups, and the lamp turns yellow; back
        // at 3 it is green again.
        attacks->setValue(3);
        QVERIFY(find<QRadioButton>(&dialog, "RB_random_2_start")->isChecked());
        QCOMPARE(length->value(), 3);
        QCOMPARE(led(dialog, "LED_random_2"), QStringLiteral("green"));
        length->setValue(4);
        QCOMPARE(led(dialog, "LED_random_2"), QStringLiteral("yellow"));
        length->setValue(3);
        QCOMPARE(led(dialog, "LED_random_2"), QStringLiteral("green"));

        auto *begin = find<QSpinBox>(&dialog, "SB_random_1_begin");
        auto *end = find<QSpinBox>(&dialog, "SB_random_1_end");
        // Changing the begin selects random 1 and raises the end's minimum to 7. The end then
        // bounds the begin's maximum.
        begin->setValue(7);
        QVERIFY(find<QRadioButton>(&dialog, "RB_random_1_start")->isChecked());
        QCOMPARE(end->minimum(), 7);
        end->setValue(8);
        QCOMPARE(begin->maximum(), 8);
        end->setValue(5);   // below the begin: held at 7
        QCOMPARE(end->value(), 7);

        // A value change in the fix start field selects its radio button, as it does for the other
        // start fields.
        find<QSpinBox>(&dialog, "SB_fix_start")->setValue(4);
        QVERIFY(find<QRadioButton>(&dialog, "RB_fix_start")->isChecked());
    }

    void new_limits_judge_the_random_2_lamp_again()
    {
        // Regression: with three attacks set, a new count left the lamp yellow
        // although the limits went back to one attack of the full length.
        scripted_dialogs dialogs;
        play({write_coups(QStringLiteral("ten.inp"), 10)});
        load_files_option dialog(0.0, nullptr);
        find<QSpinBox>(&dialog, "SB_random_2_max_attack")->setValue(3);
        QCOMPARE(find<QSpinBox>(&dialog, "SB_random_2_length")->value(), 3);
        // A 20-coup follow file leaves 10 as the shortest. The new count still resets the attacks
        // to 1 and the length to 10, and the lamp must be green again.
        dialogs.file_answers << write_coups(QStringLiteral("twenty.inp"), 20);
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_FOLLOW_1));
        QCOMPARE(range(find<QSpinBox>(&dialog, "SB_random_2_max_attack")), QStringLiteral("1..10=1"));
        QCOMPARE(range(find<QSpinBox>(&dialog, "SB_random_2_length")), QStringLiteral("1..10=10"));
        QCOMPARE(led(dialog, "LED_random_2"), QStringLiteral("green"));
    }

    void file_goes_into_its_slot_data()
    {
        // -1 means no file at all. A value n means the main file plus n follow files, filling
        // slots 0 to n.
        QTest::addColumn<int>("present");   // main file and this many follow files before
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("same_file");
        QTest::addColumn<QString>("outcome");   // "added", "replaced" or "nothing"
        // An empty main slot takes a request for any slot.
        QTest::newRow("empty main: a follow field gives the main file") << -1 << 3 << 0 << false << "added";
        QTest::newRow("main field, empty") << -1 << 0 << 0 << false << "added";
        QTest::newRow("main field, other file") << 0 << 0 << 0 << false << "replaced";
        QTest::newRow("main field, same file") << 0 << 0 << 0 << true << "nothing";
        // With slots 0 to 3 filled, a request for slot 6 lands in slot 4, the first free one.
        QTest::newRow("beyond the first free slot") << 3 << 6 << 4 << false << "added";
        QTest::newRow("the first free slot") << 3 << 4 << 4 << false << "added";
        QTest::newRow("a set slot before the free one") << 3 << 2 << 2 << false << "replaced";
        // With all nine slots filled, the file goes into the slot asked for and replaces its file.
        QTest::newRow("all set: the slot asked for") << 8 << 5 << 5 << false << "replaced";
        QTest::newRow("all set: same file") << 8 << 5 << 5 << true << "nothing";
    }
    void file_goes_into_its_slot()
    {
        QFETCH(int, present);
        QFETCH(int, requested);
        QFETCH(int, entry);
        QFETCH(bool, same_file);
        QFETCH(QString, outcome);
        QStringList files;
        // Each present file has 20 coups and a new file has 30, so the coups field shows which
        // file a slot holds.
        for (int i = 0; i <= present; ++i)
            files << write_coups(QStringLiteral("sysin/p%1.inp").arg(i), 20);
        if (!files.isEmpty())
            play(files);
        const numberStorage::load_file_state_type before = store()->get_load_file_state();

        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        // same_file chooses the file the slot already holds.
        const QString chosen = same_file ? files.at(entry) : write_coups(QStringLiteral("data/new.inp"), 30);
        dialogs.file_answers << chosen;
        QVERIFY(dialog.select_load_file(general_loadfile::loadfile_type(requested)));
        QCOMPARE(field(dialog, entry)->text(), shortened(chosen));
        QCOMPARE(coups_field(dialog, entry)->text(), same_file ? QStringLiteral("20") : QStringLiteral("30"));

        QSignalSpy wait(&dialog, &load_files_option::display_wait_actual_load_file_info);
        QSignalSpy info(&dialog, &load_files_option::display_actual_load_file_info);
        // A Yes is queued for a replacement question; in the other rows it stays unused.
        dialogs.answers << QMessageBox::Yes;
        press_ok(dialog);
        // Choosing the file a slot already holds hands nothing over at OK: no info signal, no
        // question, and the store is unchanged.
        if (outcome == QLatin1String("nothing")) {
            QCOMPARE(info.count(), 0);
            QCOMPARE(store()->get_load_file_state().loadfiles, before.loadfiles);
            QCOMPARE(dialogs.messages.size(), 0);
            return;
        }
        QCOMPARE(info.count(), 1);
        QCOMPARE(info.at(0).at(0).toBool(), true);
        QCOMPARE(store()->get_load_file_state().loadfiles.at(entry), chosen);
        // An added file emits the wait signal once; a replacement asks one question instead and
        // emits no wait signal.
        QCOMPARE(wait.count(), outcome == QLatin1String("added") ? 1 : 0);
        QCOMPARE(dialogs.messages.size(), outcome == QLatin1String("replaced") ? 1 : 0);
    }

    void file_choice_requests_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("filter");
        // Type 0 is the main file, 4 a follow slot and 9 the collective file; only the collective
        // chooser filters for .snp.
        QTest::newRow("main") << 0 << "Ladedateien (*.inp)";
        QTest::newRow("follow") << 4 << "Ladedateien (*.inp)";
        QTest::newRow("collective") << 9 << "Sammelladedateien (*.snp)";
    }
    void file_choice_requests()
    {
        QFETCH(int, type);
        QFETCH(QString, filter);
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        // The chooser opens in ./sysin, then where the last file came from.
        const QString file = write_coups(QStringLiteral("elsewhere/x.inp"), 5);
        dialogs.file_answers << (type == general_loadfile::LOADFILE_GROUP
                                     ? write_file(QStringLiteral("elsewhere/x.snp"), "x.inp\n")
                                     : file);
        QVERIFY(dialog.select_load_file(general_loadfile::loadfile_type(type)));
        // No answer is queued, so the second chooser is cancelled, and select_load_file still
        // returns true.
        QVERIFY(dialog.select_load_file(general_loadfile::loadfile_type(type)));   // cancelled
        QCOMPARE(dialogs.file_requests.size(), 2);
        // The first chooser opens in ./sysin; the second opens in the absolute folder of the file
        // just chosen.
        QCOMPARE(dialogs.file_requests.at(0).directory, QStringLiteral("./sysin"));
        const file_request &request = dialogs.file_requests.at(1);
        QCOMPARE(request.caption, QStringLiteral("Datei öffnen"));
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.parent, &dialog);
        QCOMPARE(request.directory, QDir::current().absoluteFilePath(QStringLiteral("elsewhere")));
    }

    void disabled_cancelled_or_missing_choices_change_nothing()
    {
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        // Load files off: every field is disabled and no chooser opens.
        for (int type : {0, 1, 8, 9})
            QVERIFY(!dialog.select_load_file(general_loadfile::loadfile_type(type)));
        // With the checkbox off, select_load_file returns false for the main, follow and
        // collective types and opens no chooser.
        QCOMPARE(dialogs.file_requests.size(), 0);

        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        // The empty answer is a cancelled chooser, and the second answer names no existing file.
        // Neither fills a slot.
        dialogs.file_answers << QString() << QStringLiteral("no_such_file.inp");
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        QCOMPARE(shown_files(dialog), QVector<QString>(9).toList());

        // A main file disables the collective file.
        dialogs.file_answers << write_coups(QStringLiteral("m.inp"), 5);
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        // Once a main file is set, asking for a collective file returns false and opens nothing,
        // so the count of choosers stays at the three before it.
        QVERIFY(!dialog.select_load_file(general_loadfile::LOADFILE_GROUP));
        QCOMPARE(dialogs.file_requests.size(), 3);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void collective_file_with_a_missing_entry_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("taken") << int(QMessageBox::Yes);
        QTest::newRow("declined") << int(QMessageBox::No);
    }
    void collective_file_with_a_missing_entry()
    {
        QFETCH(int, answer);
        const QString one = write_coups(QStringLiteral("group/one.inp"), 12);
        const QString two = write_coups(QStringLiteral("group/sub/two.inp"), 8);
        // The list holds a "//" line, one.inp, a backslash path naming no existing file, and
        // sub/two.inp. Only gone.inp is named as missing, so the "//" line is not taken as a file,
        // and the message shows the name without its folder.
        const QString list = write_file(QStringLiteral("group/list.snp"), "// Woche\none.inp\nsub\\gone.inp\nsub/two.inp\n");
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        dialogs.file_answers << list;
        dialogs.answers << QMessageBox::StandardButton(answer);
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_GROUP));

        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &question = dialogs.messages.at(0);
        QCOMPARE(question.title, QStringLiteral("Öffnen"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.text, QStringLiteral("Folgende Dateien (in der Sammelladedatei) wurden nicht gefunden:\n"
                                               "gone.inp\n"
                                               "Sollen die restlichen Dateien trotzdem geladen werden?"));
        // Declining leaves every field empty and the main field enabled.
        if (answer == QMessageBox::No) {
            QCOMPARE(shown_files(dialog), QVector<QString>(9).toList());
            QCOMPARE(find<QLineEdit>(&dialog, "LE_loadfile_group")->text(), QString());
            QVERIFY(find<QLineEdit>(&dialog, "LE_loadfile_main")->isEnabled());
            return;
        }
        // When the question is taken, the two found files fill slots 0 and 1, the collective field
        // is set and the main field is locked. Two.inp's 8 coups bound the fix start.
        QCOMPARE(field(dialog, 0)->text(), shortened(one));
        QCOMPARE(field(dialog, 1)->text(), shortened(two));
        QCOMPARE(field(dialog, 2)->text(), QString());
        QCOMPARE(find<QLineEdit>(&dialog, "LE_loadfile_group")->text(), shortened(list));
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("2/2"));
        QVERIFY(!find<QLineEdit>(&dialog, "LE_loadfile_main")->isEnabled());
        QVERIFY(find<QPushButton>(&dialog, "PB_main_loadfile_reset")->isEnabled());
        QVERIFY(find<QLabel>(&dialog, "LB_continue")->isHidden());
        QCOMPARE(find<QSpinBox>(&dialog, "SB_fix_start")->maximum(), 8);

        // On OK the store gets both files, the list path and a count of 2, after one wait signal.
        QSignalSpy wait(&dialog, &load_files_option::display_wait_actual_load_file_info);
        press_ok(dialog);
        QCOMPARE(wait.count(), 1);
        const numberStorage::load_file_state_type state = store()->get_load_file_state();
        QCOMPARE(state.loadfiles.mid(0, 2), (QStringList{one, two}));
        QCOMPARE(state.group_loadfile, list);
        QCOMPARE(state.group_file_count, 2);
    }

    void many_missing_files_are_named_in_short_data()
    {
        QTest::addColumn<int>("missing");
        // After twenty names the rest are only counted: 5000 missing files show twenty names and "
        // (und 4980 weitere)", since 5000 − 20 = 4980.
        QTest::addColumn<QString>("named");   // after the first twenty names
        QTest::newRow("twenty") << 20 << "";
        QTest::newRow("twenty-one") << 21 << " (und 1 weitere)";
        QTest::newRow("five thousand") << 5000 << " (und 4980 weitere)";
    }

    // Regression: the question named every missing file, and a box of
    // thousands of names took minutes to be laid out.
    void many_missing_files_are_named_in_short()
    {
        QFETCH(int, missing);
        QFETCH(QString, named);
        QByteArray lines = "one.inp\n";
        QStringList first;
        // Only the first twenty names are kept for the expected text, joined by blanks.
        for (int i = 1; i <= missing; ++i) {
            lines += "gone" + QByteArray::number(i) + ".inp\n";
            if (i <= 20)
                first << QStringLiteral("gone%1.inp").arg(i);
        }
        write_coups(QStringLiteral("many/one.inp"), 3);
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        dialogs.file_answers << write_file(QStringLiteral("many/list.snp"), lines);
        dialogs.answers << QMessageBox::Yes;
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_GROUP));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).text,
                 QStringLiteral("Folgende Dateien (in der Sammelladedatei) wurden nicht gefunden:\n") + first.join(' ')
                     + named + QStringLiteral("\nSollen die restlichen Dateien trotzdem geladen werden?"));
    }

    // Twelve files for nine fields: field 8 shows the ninth file, LB_continue appears and the
    // counter shows 12/12. The fix start maximum of 4 comes from the twelfth file, which is not
    // shown in any field, so all twelve files count for the limits.
    void collective_file_longer_than_the_fields()
    {
        QByteArray lines;
        QStringList files;
        for (int i = 1; i <= 12; ++i) {
            // The last file is the shortest: the limits take every file.
            files << write_coups(QStringLiteral("long/f%1.inp").arg(i), i == 12 ? 4 : 20 + i);
            lines += "f" + QByteArray::number(i) + ".inp\n";
        }
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        dialogs.file_answers << write_file(QStringLiteral("long/all.snp"), lines);
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_GROUP));
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(field(dialog, 8)->text(), shortened(files.at(8)));
        QVERIFY(!find<QLabel>(&dialog, "LB_continue")->isHidden());
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("12/12"));
        QCOMPARE(find<QSpinBox>(&dialog, "SB_fix_start")->maximum(), 4);
    }

    void collective_file_without_an_existing_entry_data()
    {
        QTest::addColumn<qint64>("size");   // 0: the file as written, else a sparse file of this size
        QTest::addColumn<QString>("text");
        QTest::newRow("no existing entry") << 0LL << "Es wurde keine gültige Ladedatei in der Sammelladedatei gefunden!";
        // Regression: the file was first said to name no valid load file.
        QTest::newRow("larger than 1 MiB") << collective_load_file::size_limit + 1
                                           << "Die Sammelladedatei \"%1\" kann nicht gelesen werden.\n"
                                              "Die Datei ist größer als 1 MiB";
    }

    void collective_file_without_an_existing_entry()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        // The listed gone.inp does not exist and the other line is text, so no entry can load. The
        // size row then builds a file of size_limit + 1 bytes at the same path with
        // CORVANE_SPARSE_FILE.
        const QString path = write_file(QStringLiteral("none.snp"), "gone.inp\n(* nur Text *)\n");
        if (size > 0)
            CORVANE_SPARSE_FILE(path, size, "example.inp\n");
        dialogs.file_answers << path;
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_GROUP));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Öffnen"));
        // %1 is filled with the path in native separators. The first row's text has no %1, so arg
        // leaves it as it is.
        QCOMPARE(dialogs.messages.at(0).text, text.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(find<QLineEdit>(&dialog, "LE_loadfile_group")->text(), QString());
        // In both rows the collective field stays empty and the counter stays at 0/0.
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("0/0"));
    }

    void ok_matrix_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("answer");
        // The letters give the signals emitted at OK in order: w for the wait signal, t for the
        // info signal with true, f for it with false.
        QTest::addColumn<QString>("signals_emitted");   // w: wait, t: info(true), f: info(false)
        QTest::addColumn<bool>("store_active");
        QTest::addColumn<int>("questions");
        QTest::newRow("Aktiv off while playing") << true << "uncheck" << "" << "f" << false << 0;
        QTest::newRow("Aktiv off, nothing played") << false << "none" << "" << "f" << false << 0;
        // Regression: the store went on playing files the dialog no longer showed.
        QTest::newRow("Aktiv on, main entry emptied") << true << "group reset" << "" << "f" << false << 0;
        // Changing only the start option and the break mode while the files stay the same emits
        // nothing. The check at the end shows the store keeps its old start option and break mode.
        QTest::newRow("only the start option changed") << true << "start option" << "" << "" << true << 0;
        // Declining the replacement question keeps the store on the old files.
        QTest::newRow("main file replaced, declined") << true << "replace" << "no" << "" << true << 1;
        QTest::newRow("main file replaced, taken") << true << "replace" << "yes" << "t" << true << 1;
        QTest::newRow("follow file added") << true << "add" << "" << "wt" << true << 0;
        QTest::newRow("first file chosen") << false << "add" << "" << "wt" << true << 0;
    }
    void ok_matrix()
    {
        QFETCH(bool, playing);
        QFETCH(QString, action);
        QFETCH(QString, answer);
        // old.inp has 10 coups and other.inp has 12.
        const QString old_main = write_coups(QStringLiteral("old.inp"), 10);
        if (playing)
            play({old_main});
        const numberStorage::load_file_state_type before = store()->get_load_file_state();

        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        QString order;
        // The lambdas append to order as each signal arrives, so the column checks the order as
        // well as the count.
        connect(&dialog, &load_files_option::display_wait_actual_load_file_info, this, [&] { order += 'w'; });
        connect(&dialog, &load_files_option::display_actual_load_file_info, this,
                [&](bool on) { order += on ? 't' : 'f'; });
        const QString other = write_coups(QStringLiteral("other.inp"), 12);
        if (action == QLatin1String("uncheck")) {
            find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(false);
        } else if (action == QLatin1String("group reset")) {
            // Emptying the slots with the group reset leaves the checkbox on; OK must still turn
            // load files off.
            find<QPushButton>(&dialog, "PB_group_loadfile_reset")->click();
            QVERIFY(find<QCheckBox>(&dialog, "CB_loadfile_activ")->isChecked());
        } else if (action == QLatin1String("start option")) {
            find<QRadioButton>(&dialog, "RB_fix_start")->setChecked(true);
            find<QCheckBox>(&dialog, "CB_break_modus")->setChecked(true);
        } else if (action == QLatin1String("replace")) {
            dialogs.file_answers << other;
            QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        } else if (action == QLatin1String("add")) {
            find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
            dialogs.file_answers << other;
            QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_FOLLOW_1));
        }
        // An answer is queued only for rows that expect a question.
        if (!answer.isEmpty())
            dialogs.answers << (answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No);
        press_ok(dialog);

        QTEST(order, "signals_emitted");
        QTEST(dialogs.messages.size(), "questions");
        if (!dialogs.messages.isEmpty()) {
            QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Reset"));
            QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Sollen die neuen Ladedateien übernommen werden?"));
        }
        const numberStorage::load_file_state_type after = store()->get_load_file_state();
        QTEST(after.loadfile_activ, "store_active");
        // The store's mode follows the active flag: load-file mode when active, random mode
        // otherwise.
        QCOMPARE(store()->get_mode(), int(after.loadfile_activ ? numberStorage::MODE_LOAD_FILES : numberStorage::MODE_RANDOM));
        // When OK hands nothing over to an active store, the files, start mode and break mode must
        // be as before.
        if (order.isEmpty() && after.loadfile_activ) {
            QCOMPARE(after.loadfiles, before.loadfiles);
            QCOMPARE(after.start_modus, before.start_modus);
            QCOMPARE(after.break_modus, before.break_modus);
        }
    }

    void start_option_goes_with_the_files_handed_over_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QList<int>>("fields");   // fix, begin, end, length, attacks
        // Only the chosen option's fields reach the store; the others are 0. With the 12-coup
        // file, random 1 runs from 1 to 12, and random 2 is one attack of length 12.
        QTest::newRow("normal") << "RB_normal_start" << 0 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("fix") << "RB_fix_start" << 1 << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("random 1") << "RB_random_1_start" << 2 << QList<int>{0, 1, 12, 0, 0};
        QTest::newRow("random 2") << "RB_random_2_start" << 3 << QList<int>{0, 0, 0, 12, 1};
    }
    void start_option_goes_with_the_files_handed_over()
    {
        QFETCH(QString, button);
        QFETCH(int, modus);
        QFETCH(QList<int>, fields);
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        dialogs.file_answers << write_coups(QStringLiteral("twelve.inp"), 12);
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        find<QRadioButton>(&dialog, button)->setChecked(true);
        press_ok(dialog);
        const numberStorage::load_file_state_type state = store()->get_load_file_state();
        QCOMPARE(state.start_modus, modus);
        QCOMPARE((QList<int>{state.fix_start, state.random_1_begin, state.random_1_end, state.random_2_length,
                             state.random_2_max_attack}),
                 fields);
    }

    void follow_files_added_while_a_file_plays_do_not_restart_it()
    {
        // Regression: handing over the grown list started the playing file
        // again from its first coup, so its coups were played twice.
        const QString main = write_coups(QStringLiteral("main.inp"), 5);
        play({main});
        // Two coups are taken before the dialog opens, so the main file stands at its third coup.
        QCOMPARE(store()->get_next_number(), 1);
        QCOMPARE(store()->get_next_number(), 2);

        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        dialogs.file_answers << write_file(QStringLiteral("follow.inp"), "30 31 32\n");
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_FOLLOW_1));
        find<QRadioButton>(&dialog, "RB_fix_start")->setChecked(true);   // skips the follow file's first coup
        press_ok(dialog);

        QList<int> rest;
        for (int i = 0; i < 5; ++i)
            rest << store()->get_next_number();
        // The main file goes on at 3, then the follow file plays without its first coup, 30.
        QCOMPARE(rest, (QList<int>{3, 4, 5, 31, 32}));
    }

    void a_new_main_file_starts_from_its_beginning()
    {
        play({write_coups(QStringLiteral("main.inp"), 5)});
        QCOMPARE(store()->get_next_number(), 1);
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        dialogs.file_answers << write_file(QStringLiteral("new.inp"), "20 21\n");
        dialogs.answers << QMessageBox::Yes;
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        press_ok(dialog);
        // A new main file, once taken, starts at its first coup, 20, not where the old file stood.
        QCOMPARE(store()->get_next_number(), 20);
    }

    void main_reset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }
    void main_reset()
    {
        QFETCH(int, answer);
        const QString main = write_coups(QStringLiteral("main.inp"), 5);
        play({main});
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        // The warning is shown first so the test can check that a confirmed reset clears it.
        dialog.display_loadfile_00_warning_on_franz_table(true);
        QCOMPARE(find<QLabel>(&dialog, "LB_00_warning")->text(),
                 QStringLiteral("WARNUNG - 00 (Dopple Zero) in den Ladefiles gefunden (Französicher Tisch)!"));
        dialogs.answers << QMessageBox::StandardButton(answer);
        find<QPushButton>(&dialog, "PB_main_loadfile_reset")->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Reset"));
        QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Hauptladefile und Folgefiles wirklich löschen?"));
        QCOMPARE(dialogs.messages.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes empties the main field, clears the warning, unchecks load files and disables
        // groupBox_3; No leaves all four as they were.
        const bool cleared = answer == QMessageBox::Yes;
        QCOMPARE(field(dialog, 0)->text(), cleared ? QString() : shortened(main));
        QCOMPARE(find<QLabel>(&dialog, "LB_00_warning")->text().isEmpty(), cleared);
        QCOMPARE(find<QCheckBox>(&dialog, "CB_loadfile_activ")->isChecked(), !cleared);
        QCOMPARE(find<QWidget>(&dialog, "groupBox_3")->isEnabled(), !cleared);
    }

    // Unlike the main reset, the collective reset clears the list, the counter and every slot
    // without a question, and enables the main field again.
    void collective_reset_asks_nothing()
    {
        const QString one = write_coups(QStringLiteral("g/one.inp"), 5);
        const QString list = write_file(QStringLiteral("g/list.snp"), "one.inp\n");
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        dialogs.file_answers << list;
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_GROUP));
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("1/1"));
        QVERIFY(!find<QLineEdit>(&dialog, "LE_loadfile_main")->isEnabled());
        find<QPushButton>(&dialog, "PB_group_loadfile_reset")->click();
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(find<QLineEdit>(&dialog, "LE_left_total_files")->text(), QStringLiteral("0/0"));
        QCOMPARE(find<QLineEdit>(&dialog, "LE_loadfile_group")->text(), QString());
        QCOMPARE(shown_files(dialog), QVector<QString>(9).toList());
        QVERIFY(find<QLineEdit>(&dialog, "LE_loadfile_main")->isEnabled());
        QVERIFY(!find<QWidget>(&dialog, "groupBox_2")->isEnabled());
    }

    void counting_locks_the_dialog()
    {
        scripted_dialogs dialogs;
        load_files_option dialog(0.0, nullptr);
        find<QCheckBox>(&dialog, "CB_loadfile_activ")->setChecked(true);
        int seen = 0;
        // The reader reports the illegal number in the middle of the count.
        connect(store(), &numberStorage::load_file_illegal_number_found, &dialog, [&] {
            if (seen++)
                return;
            // While counting, close is refused and a nested choice opens no chooser. The buttons
            // are locked, the wait label shows and a busy cursor is set.
            QVERIFY(!dialog.close());
            QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_FOLLOW_2));
            QVERIFY(!find<QDialogButtonBox>(&dialog, "buttonBox")->isEnabled());
            QVERIFY(!find<QPushButton>(&dialog, "PB_group_loadfile_reset")->isEnabled());
            QVERIFY(!find<QLabel>(&dialog, "LB_please_wait")->isHidden());
            QCOMPARE(find<QLabel>(&dialog, "LB_please_wait")->text(), QStringLiteral("Datei wird geladen - Bitte warten!"));
            QVERIFY(QApplication::overrideCursor());
        });
        dialogs.file_answers << corvane_test::fixture(QStringLiteral("loadfiles/illegal.inp"));
        QVERIFY(dialog.select_load_file(general_loadfile::LOADFILE_MAIN));
        QVERIFY(seen > 0);
        // The only chooser opened is the outer one.
        QCOMPARE(dialogs.file_requests.size(), 1);   // the nested request opened nothing
        QVERIFY(find<QDialogButtonBox>(&dialog, "buttonBox")->isEnabled());
        QVERIFY(find<QLabel>(&dialog, "LB_please_wait")->isHidden());
        QVERIFY(!QApplication::overrideCursor());
        // Once counting is over, the dialog closes normally.
        dialog.show();
        QVERIFY(dialog.close());
    }

    void shortened_paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max_length");
        QTest::addColumn<QString>("shown");
        // "/.../2019/januar.inp" is 20 characters, so it fits in 50 but not in 19; then only the
        // name is kept after "/.../". A name longer than the limit is still shown whole, and a
        // file in the root gives an empty folder, hence "//".
        QTest::newRow("first and innermost folder") << "/Daten/Roulette/2019/januar.inp" << 50 << "/.../2019/januar.inp";
        QTest::newRow("too long: the name only") << "/Daten/Roulette/2019/januar.inp" << 19 << "/.../januar.inp";
        QTest::newRow("still too long") << "/Daten/a_very_long_file_name.inp" << 10 << "/.../a_very_long_file_name.inp";
        QTest::newRow("in the root") << "/januar.inp" << 50 << "/...//januar.inp";
        QTest::newRow("empty") << "" << 50 << "";
    }
    void shortened_paths()
    {
        QFETCH(QString, path);
        QFETCH(int, max_length);
        QTEST(general_loadfile::shorten_path(path, max_length), "shown");
    }
};

CORVANE_TEST_MAIN(tst_load_files_option)
#include "tst_load_files_option.moc"
