/*
 * Tests systemspiel_dialog, where each of four players gets a system game file and a protocol
 * file, each with an activation box and a reset button. prepare writes stored files and player
 * flags into the settings and players singletons; act replays one scripted user action, with
 * scripted_dialogs answering file choosers and message boxes; view turns one player's boxes, file
 * names and tooltips into a line of text. The tests cover building from stored state, a language
 * change, the chooser requests, the click rules that keep boxes consistent without touching
 * settings, and what OK writes back and signals, compared with Cancel, Escape and closing. Paths
 * under the working folder appear in the tables as "~".
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/check_box_click.h"
#include "common/english_translation.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"
#include "platform/clock.h"
#include "workbench/systemspiel_dialog.h"

using corvane_test::click;
using corvane_test::find;
using general_player::player_names;

namespace {

// Tooltip of a file field with no file, as the construction rows show for every empty field.
const QString hint = QStringLiteral("Doppelklick links zur Auswahl");
const QString stake_message =
    QStringLiteral("Aktivierung nicht möglich, da ein normales Spiel für diesen Spieler aktiv (Jetons gesetzt) ist!");
const QString choose_game_message = QStringLiteral("Bitte zuerst die Systemspieldatei wählen!");
const QString choose_protocol_message = QStringLiteral("Bitte zuerst die Systemprotokolldatei wählen!");
const QString activate_game_message = QStringLiteral("Bitte zuerst die Systemspieldatei aktivieren!");

// Same 1-based mapping as elsewhere: player(1) gives the enum value 0.
player_names player(int number)
{
    return static_cast<player_names>(number - 1);
}

// Paths in the tables start with "~" for the test's working folder.
QString full(const QString &path)
{
    // Expands the "~" prefix: "~/system/a.syf" becomes the current folder plus "/system/a.syf"; an
    // empty string or an absolute path is returned unchanged, so absent table entries stay empty.
    return path.startsWith(QLatin1Char('~')) ? QDir::currentPath() + path.mid(1) : path;
}

QString shown(const QString &path)
{
    // Inverse of full for display: paths inside the working folder get "~" back, others such as
    // "/home/u/..." stay as they are, so tooltips compare with table strings.
    return path.startsWith(QDir::currentPath()) ? QLatin1Char('~') + path.mid(QDir::currentPath().size()) : path;
}

QCheckBox *box(const QWidget &dialog, const char *prefix, int number)
{
    // Widgets are found by prefix plus player number, e.g. "CB_system_game_activ_2".
    return find<QCheckBox>(&dialog, QLatin1String(prefix) + QString::number(number));
}

QLineEdit *field(const QWidget &dialog, const char *prefix, int number)
{
    return find<QLineEdit>(&dialog, QLatin1String(prefix) + QString::number(number));
}

// One player as the dialog shows it: "[x] a.syf <~/system/a.syf> | [ ] p.out <~/sysout/p.out>".
QString view(const QWidget &dialog, int n)
{
    // Formats one half as "[x] name <tooltip>": box state, field text (the file name) and the
    // field's tooltip (the full path, shortened by shown).
    const auto part = [&](const char *box_prefix, const char *field_prefix) {
        const QLineEdit *f = field(dialog, field_prefix, n);
        return QStringLiteral("%1 %2 <%3>")
            .arg(box(dialog, box_prefix, n)->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"), f->text(),
                 shown(f->toolTip()));
    };
    return part("CB_system_game_activ_", "LE_system_game_file_") + QStringLiteral(" | ")
           + part("CB_system_out_activ_", "LE_system_output_file_");
}

QStringList views(const QWidget &dialog)
{
    QStringList all;
    for (int n = 1; n <= 4; ++n)
        all << view(dialog, n);
    return all;
}

// Players given as digits, "24" for players 2 and 4.
bool listed(const QString &numbers, int n)
{
    // Plain digit lookup: "24" lists players 2 and 4, an empty string none; it only works for the
    // single digits 1 to 4.
    return numbers.contains(QString::number(n));
}

// Players in state 1, which these tests treat as running a system game, as ascending digits such
// as "12", the form used by the data columns.
QString running_players()
{
    QString numbers;
    for (int n = 1; n <= 4; ++n)
        if (players()->get_player_state(player(n)) == 1)
            numbers += QString::number(n);
    return numbers;
}

QString protocol_players()
{
    QString numbers;
    for (int n = 1; n <= 4; ++n)
        if (players()->get_system_output_active(player(n)))
            numbers += QString::number(n);
    return numbers;
}

// Calls the given setting getter for indexes 0 to 3 and shortens each path with shown, so the
// result compares with "~" entries of the tables.
QStringList stored(QString (setting::*get)(int) const)
{
    QStringList names;
    for (int p = 0; p < 4; ++p)
        names << shown((settings()->*get)(p));
    return names;
}

QStringList texts(const QVector<message_request> &messages)
{
    QStringList all;
    for (const message_request &m : messages)
        all << m.text;
    return all;
}

void click(QWidget *widget)
{
    // Clicks the centre of the widget, as a user would; the dialog's rules react to such clicks,
    // while setChecked alone runs none, as the "boxes ticked by code" row shows.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QAbstractButton *button(const QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    return find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))->button(which);
}

} // namespace

// The members support the data-driven tests; each test function builds its own dialog after
// prepare has filled the singletons.
class tst_systemspiel_dialog : public QObject
{
    Q_OBJECT

    QWidget table;

    // Starting points of the tables: players running a system game, players
    // with a running protocol, players with chips on the table, stored files.
    void prepare(const QString &running, const QString &protocols, const QString &stakes, const QStringList &sys,
                 const QStringList &out)
    {
        // Entries missing from sys or out give empty strings through value(), so every player's
        // stored files are overwritten; init has already put everyone in state 2, so only listed
        // players are switched to 1.
        for (int n = 1; n <= 4; ++n) {
            settings()->set_user_sys_file(full(sys.value(n - 1)), n - 1);
            settings()->set_user_out_file(full(out.value(n - 1)), n - 1);
            if (listed(running, n))
                players()->set_player_state(player(n), 1);
            // The protocol flag is written for every player, true or false.
            players()->set_system_output_active(player(n), listed(protocols, n));
            if (listed(stakes, n))
                players()->set_jeton(&table, jetons::PL17, player(n), general_setting::SET_JETON, 1, 1, false);
        }
    }

    // Runs one user action: "sys 2 system/a.syf" answers the next system-file
    // chooser of player 2 with that file ("sys 2" cancels it), "out 2 ..." the
    // same for the protocol; "click game 2", "click out 2", "reset sys 2",
    // "reset out 2" click the widget; "tick game 2" ticks the box by code;
    // "ok", "cancel", "escape", "close" end the dialog.
    void act(systemspiel_dialog &dialog, scripted_dialogs &dialogs, const QString &action)
    {
        const QStringList words = action.split(QLatin1Char(' '));
        const QString what = words.at(0);
        if (what == QLatin1String("sys") || what == QLatin1String("out")) {
            // The answer is queued before the dialog call, because the call opens the chooser and
            // takes the next queued answer; with no path an empty string is queued, which the
            // tables use for a cancelled chooser.
            dialogs.file_answers.enqueue(words.size() > 2 ? full(QStringLiteral("~/") + words.at(2)) : QString());
            const player_names p = player(words.at(1).toInt());
            if (what == QLatin1String("sys"))
                dialog.set_system_game_file(p);
            else
                dialog.set_system_output_file(p);
        } else if (what == QLatin1String("click") || what == QLatin1String("tick")) {
            // "game" selects the system game box; any other word selects the protocol box.
            const char *prefix = words.at(1) == QLatin1String("game") ? "CB_system_game_activ_" : "CB_system_out_activ_";
            QCheckBox *target = box(dialog, prefix, words.at(2).toInt());
            if (what == QLatin1String("click"))
                click(target);
            else
                target->setChecked(true);
        } else if (what == QLatin1String("reset")) {
            // "sys" selects PB_reset_sys_N, anything else PB_reset_sys_out_N.
            const QString prefix = words.at(1) == QLatin1String("sys") ? QStringLiteral("PB_reset_sys_")
                                                                         : QStringLiteral("PB_reset_sys_out_");
            click(find<QPushButton>(&dialog, prefix + words.at(2)));
        } else if (what == QLatin1String("ok")) {
            click(button(dialog, QDialogButtonBox::Ok));
        } else if (what == QLatin1String("cancel")) {
            click(button(dialog, QDialogButtonBox::Cancel));
        } else if (what == QLatin1String("escape")) {
            // Escape is sent to the dialog as a key press, taking the keyboard path out of the
            // dialog instead of a button.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else if (what == QLatin1String("close")) {
            dialog.close();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
        }
    }

private slots:
    void initTestCase()
    {
        // Chip geometry is built once, before prepare places any chip with set_jeton.
        Singleton<number_collection>::instance()->build_jeton_geometry(number_collection::default_table_offset);
        // Two existing system files with the same short content; missing.syf is deliberately not
        // written, and "system" itself is a folder, so the rules can test paths that name no file.
        for (const char *file : {"system/a.syf", "system/b.syf"})
            corvane_test::write_file(QLatin1String(file), QByteArrayLiteral("ST:\nSZ PL17;\n"));
        QDir().mkpath(QStringLiteral("sysout"));
    }

    void init()
    {
        dialog_layout_control::set_scale_factor(0.0);
        corvane_clock::set_fixed(QDateTime());
        // Every player starts with no chips, credit 1000, state 2, no protocol and no stored
        // files, whatever the previous test function left.
        for (int p = 0; p < 4; ++p) {
            players()->clear_jetons(player(p + 1));
            players()->set_player_credit(player(p + 1), 1000);
            players()->set_player_state(player(p + 1), 2);
            players()->set_system_output_active(player(p + 1), false);
            settings()->set_user_sys_file(QString(), p);
            settings()->set_user_out_file(QString(), p);
        }
        players()->select_player(general_player::SP1);
    }

    void form()
    {
        systemspiel_dialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Systemspiel"));
        // Minimum and maximum size match, so the dialog cannot be resized.
        QCOMPARE(dialog.size(), QSize(600, 606));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(find<QDialogButtonBox>(&dialog, "buttonBox")->standardButtons(),
                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        const char *const groups[] = {"groupBox", "groupBox_2", "groupBox_3", "groupBox_4"};
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(find<QGroupBox>(&dialog, groups[n - 1])->title(), QStringLiteral("Spieler %1").arg(n));
            // The main window's event filter knows the file fields by these names.
            for (const char *prefix : {"LE_system_game_file_", "LE_system_output_file_"}) {
                const QLineEdit *f = field(dialog, prefix, n);
                QVERIFY(f->isReadOnly());
                QCOMPARE(f->width(), 230);
                QCOMPARE(f->alignment(), Qt::AlignCenter);
                QCOMPARE(f->placeholderText(), QStringLiteral("Keine"));
            }
            for (const QString &reset : {QStringLiteral("PB_reset_sys_%1"), QStringLiteral("PB_reset_sys_out_%1")})
                QCOMPARE(find<QPushButton>(&dialog, reset.arg(n))->size(), QSize(93, 28));
        }
    }

    void construction_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("protocols");
        QTest::addColumn<QStringList>("sys");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("expected");

        const QString empty = QStringLiteral("[ ]  <%1> | [ ]  <%1>").arg(hint);
        // With nothing stored every field is empty and shows the hint as tooltip.
        QTest::newRow("nothing stored") << QString() << QString() << QStringList() << QStringList()
                                        << QStringList{empty, empty, empty, empty};
        // Player 1 has a stored file but is not running, so its box is unticked; player 2 runs, so
        // its box is ticked; player 3's protocol file has no flag behind it; player 4 runs with a
        // protocol; "Zwei Worte.syf" checks that a space in the file name is kept.
        QTest::newRow("two games, one protocol, one file kept")
            << "24" << "4"
            << QStringList{"/home/u/Corvane/system/kept.syf", "/home/u/Corvane/system/a.syf", "",
                           "/home/u/Corvane/system/Zwei Worte.syf"}
            << QStringList{"", "", "/home/u/Corvane/sysout/p3.out", "/home/u/Corvane/sysout/p4.out"}
            << QStringList{
                   QStringLiteral("[ ] kept.syf </home/u/Corvane/system/kept.syf> | [ ]  <%1>").arg(hint),
                   QStringLiteral("[x] a.syf </home/u/Corvane/system/a.syf> | [ ]  <%1>").arg(hint),
                   QStringLiteral("[ ]  <%1> | [ ] p3.out </home/u/Corvane/sysout/p3.out>").arg(hint),
                   "[x] Zwei Worte.syf </home/u/Corvane/system/Zwei Worte.syf> | "
                   "[x] p4.out </home/u/Corvane/sysout/p4.out>"};
        // The boxes show the players' flags as they are, even where they disagree.
        QTest::newRow("protocol flag of a player played by hand")
            << QString() << "3" << QStringList() << QStringList{"", "", "p3.out", ""}
            << QStringList{empty, empty, QStringLiteral("[ ]  <%1> | [x] p3.out <p3.out>").arg(hint), empty};
    }

    void construction()
    {
        QFETCH(QString, running);
        QFETCH(QString, protocols);
        QFETCH(QStringList, sys);
        QFETCH(QStringList, out);
        QFETCH(QStringList, expected);
        // No stakes here: construction only reads files and flags.
        prepare(running, protocols, QString(), sys, out);

        systemspiel_dialog dialog(nullptr);
        QCOMPARE(views(dialog), expected);
    }

    void language_change_empties_the_tooltips()
    {
        prepare(QStringLiteral("1"), QString(), QString(), {QStringLiteral("~/system/a.syf")}, {});
        systemspiel_dialog dialog(nullptr);
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("System game"));
        QCOMPARE(find<QGroupBox>(&dialog, "groupBox_3")->title(), QStringLiteral("Player 3"));
        // After the translation every tooltip is empty, even where a file is set, while box states
        // and file names stay.
        QCOMPARE(view(dialog, 1), QStringLiteral("[x] a.syf <> | [ ]  <>"));
        QCOMPARE(view(dialog, 2), QStringLiteral("[ ]  <> | [ ]  <>"));
    }

    void file_requests_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("proposal");
        // The proposal is "./sysout/syspr_<player>_<yyyyMMdd>_<HHmm>.out" from the fixed clock:
        // 14:07 on 2024-03-05 for player 3 gives syspr_3_20240305_1407.out.
        QTest::newRow("player 3 in the afternoon")
            << QDateTime(QDate(2024, 3, 5), QTime(14, 7)) << 3 << "./sysout/syspr_3_20240305_1407.out";
        // 9:05:59 gives "0905": the hour is padded to two digits and the seconds are dropped.
        QTest::newRow("player 1, hour with two digits")
            << QDateTime(QDate(2024, 12, 31), QTime(9, 5, 59)) << 1 << "./sysout/syspr_1_20241231_0905.out";
    }

    void file_requests()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, number);
        QFETCH(QString, proposal);
        corvane_clock::set_fixed(now);
        scripted_dialogs dialogs;
        systemspiel_dialog dialog(nullptr);

        // The protocol chooser is opened first, so it is the first recorded request.
        dialog.set_system_output_file(player(number));
        dialog.set_system_game_file(player(number));
        QCOMPARE(dialogs.file_requests.size(), 2);
        const file_request &protocol = dialogs.file_requests.at(0);
        QCOMPARE(protocol.parent, &dialog);
        QCOMPARE(protocol.caption, QStringLiteral("Öffnen oder Neu"));
        QCOMPARE(protocol.directory, proposal);
        QCOMPARE(protocol.filter, QStringLiteral("Systemprotokolldatei (*.out)"));
        // Protocols are appended to: choosing an existing one asks nothing.
        QVERIFY(!protocol.confirm_overwrite);
        const file_request &game = dialogs.file_requests.at(1);
        QCOMPARE(game.parent, &dialog);
        QCOMPARE(game.caption, QStringLiteral("Öffnen"));
        QCOMPARE(game.directory, QStringLiteral("./system"));
        QCOMPARE(game.filter, QStringLiteral("Systemspieldateien (*.syf)"));
    }

    void rules_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("stakes");
        QTest::addColumn<QStringList>("sys");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("actions");
        // Only player 2 is acted on; expected is its view afterwards, messages the texts of every
        // message box in order.
        QTest::addColumn<QString>("expected");   // player 2 afterwards
        QTest::addColumn<QStringList>("messages");

        const QString a = QStringLiteral("a.syf <~/system/a.syf>");
        const QString b = QStringLiteral("b.syf <~/system/b.syf>");
        const QString p = QStringLiteral("p.out <~/sysout/p.out>");
        const QString none = QStringLiteral(" <%1>").arg(hint);
        const QStringList stored_a{QString(), QStringLiteral("~/system/a.syf")};
        const QStringList stored_p{QString(), QStringLiteral("~/sysout/p.out")};

        QTest::newRow("a file chosen without stake ticks the box")
            << QString() << QString() << QStringList() << QStringList() << QStringList{"sys 2 system/a.syf"}
            << "[x] " + a + " | [ ] " + none << QStringList();
        // With chips on the table the file is taken and shown, but the box stays unticked and the
        // stake message appears.
        QTest::newRow("a file chosen with stake is shown and stored, the box stays")
            << QString() << "2" << QStringList() << QStringList() << QStringList{"sys 2 system/a.syf"}
            << "[ ] " + a + " | [ ] " + none << QStringList{stake_message};
        QTest::newRow("cancelled choosers change nothing")
            << QString() << QString() << QStringList() << QStringList()
            << QStringList{"sys 2 system/a.syf", "out 2 sysout/p.out", "sys 2", "out 2"}
            << "[x] " + a + " | [x] " + p << QStringList();
        // A file that does not exist and a path that is a folder both leave the stored a.syf and
        // the unticked box.
        QTest::newRow("a system path that names no file changes nothing")
            << QString() << QString() << stored_a << QStringList()
            << QStringList{"sys 2 system/missing.syf", "sys 2 system"} << "[ ] " + a + " | [ ] " + none
            << QStringList();
        QTest::newRow("unticking the game box unticks the protocol box")
            << QString() << QString() << QStringList() << QStringList()
            << QStringList{"sys 2 system/a.syf", "out 2 sysout/p.out", "click game 2"}
            << "[ ] " + a + " | [ ] " + p << QStringList();
        QTest::newRow("the protocol box alone can be unticked")
            << QString() << QString() << QStringList() << QStringList()
            << QStringList{"sys 2 system/a.syf", "out 2 sysout/p.out", "click out 2"}
            << "[x] " + a + " | [ ] " + p << QStringList();
        // The first click without a protocol file gives choose_protocol_message; choosing the file
        // then does not tick the box while the game box is off, and the second click gives
        // activate_game_message.
        QTest::newRow("the protocol box without file, then without game box")
            << QString() << QString() << QStringList() << QStringList()
            << QStringList{"click out 2", "out 2 sysout/p.out", "click out 2"} << "[ ] " + none + " | [ ] " + p
            << QStringList{choose_protocol_message, activate_game_message};
        QTest::newRow("a protocol chosen while the game box is unticked")
            << QString() << QString() << stored_a << QStringList() << QStringList{"out 2 sysout/p.out"}
            << "[ ] " + a + " | [ ] " + p << QStringList();
        QTest::newRow("the game box without file")
            << QString() << QString() << QStringList() << QStringList() << QStringList{"click game 2"}
            << "[ ] " + none + " | [ ] " + none << QStringList{choose_game_message};
        QTest::newRow("the game box with stake")
            << QString() << "2" << stored_a << QStringList() << QStringList{"click game 2"}
            << "[ ] " + a + " | [ ] " + none << QStringList{stake_message};
        // Player 2 runs and has chips: choosing b.syf still gives the stake message, but the
        // running game keeps its ticked box and shows b.syf.
        QTest::newRow("a running game with chips on the table keeps its box, takes the file")
            << "2" << "2" << stored_a << QStringList() << QStringList{"sys 2 system/b.syf"}
            << "[x] " + b + " | [ ] " + none << QStringList{stake_message};
        QTest::newRow("reset of the system file resets the protocol too")
            << "2" << QString() << stored_a << stored_p << QStringList{"out 2 sysout/p.out", "reset sys 2"}
            << "[ ] " + none + " | [ ] " + none << QStringList();
        QTest::newRow("reset of the protocol keeps the game")
            << "2" << QString() << stored_a << stored_p << QStringList{"out 2 sysout/p.out", "reset out 2"}
            << "[x] " + a + " | [ ] " + none << QStringList();
        // setChecked runs no rule, so both boxes end ticked without file and without a message
        // despite the stake.
        QTest::newRow("boxes ticked by code run no rule")
            << QString() << "2" << QStringList() << QStringList() << QStringList{"tick game 2", "tick out 2"}
            << "[x] " + none + " | [x] " + none << QStringList();
    }

    void rules()
    {
        QFETCH(QString, running);
        QFETCH(QString, stakes);
        QFETCH(QStringList, sys);
        QFETCH(QStringList, out);
        QFETCH(QStringList, actions);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        prepare(running, QString(), stakes, sys, out);
        scripted_dialogs dialogs;
        systemspiel_dialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The other three players are captured after the dialog is built, so any change the
        // actions make to them fails the test.
        const QStringList others{view(dialog, 1), view(dialog, 3), view(dialog, 4)};

        for (const QString &action : qAsConst(actions))
            act(dialog, dialogs, action);

        QCOMPARE(view(dialog, 2), expected);
        QCOMPARE((QStringList{view(dialog, 1), view(dialog, 3), view(dialog, 4)}), others);
        QCOMPARE(texts(dialogs.messages), messages);
        for (const message_request &m : qAsConst(dialogs.messages)) {
            QCOMPARE(m.icon, QMessageBox::NoIcon);
            QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(m.title, QStringLiteral("Corvane"));
        }
        // Nothing reaches the settings or the players before OK.
        QCOMPARE(stored(&setting::get_user_sys_file), (QStringList{"", shown(full(sys.value(1))), "", ""}));
        QCOMPARE(running_players(), running);
    }

    void ok_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("protocols");
        QTest::addColumn<QStringList>("sys");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("answers");
        // Listed players are set back to state 2 inside the game_start slot, standing in for a
        // start that fails at once.
        QTest::addColumn<QString>("failing");   // players whose start fails at once
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("sys_after");
        QTest::addColumn<QStringList>("out_after");
        QTest::addColumn<QString>("running_after");
        QTest::addColumn<QString>("protocols_after");

        const QStringList a2{"", "~/system/a.syf", "", ""};
        const QStringList p2{"", "~/sysout/p2.out", "", ""};
        const QStringList none;
        const QStringList empty{"", "", "", ""};
        const QString question = QStringLiteral("Die Systemspieldatei für Spieler2 wurde geändert - Änderung beibehalten?");

        // Without changes OK still emits display_player_status, and nothing else.
        QTest::newRow("OK without change emits only the status")
            << "2" << "2" << a2 << p2 << QStringList{"ok"} << none << QString() << QStringList{"status"} << none
            << a2 << p2 << "2" << "2";
        // Changing the file of a running game asks whether to keep the change; No keeps a.syf
        // stored and the game running.
        QTest::newRow("changed file of a running game, No")
            << "2" << QString() << a2 << none << QStringList{"sys 2 system/b.syf", "ok"} << QStringList{"No"}
            << QString() << QStringList{"status"} << QStringList{question} << a2 << empty << "2" << QString();
        // Yes stops the game, stores b.syf and starts it again with the new file, then signals the
        // status.
        QTest::newRow("changed file of a running game, Yes")
            << "2" << QString() << a2 << none << QStringList{"sys 2 system/b.syf", "ok"} << QStringList{"Yes"}
            << QString() << QStringList{"game_stop 2", "game_start 2 b.syf", "status"} << QStringList{question}
            << QStringList{"", "~/system/b.syf", "", ""} << empty << "2" << QString();
        QTest::newRow("a restarted game keeps its protocol")
            << "2" << "2" << a2 << p2 << QStringList{"sys 2 system/b.syf", "ok"} << QStringList{"Yes"} << QString()
            << QStringList{"game_stop 2", "game_start 2 b.syf", "status"} << QStringList{question}
            << QStringList{"", "~/system/b.syf", "", ""} << p2 << "2" << "2";
        QTest::newRow("changed protocol of an active protocol")
            << "2" << "2" << a2 << p2 << QStringList{"out 2 sysout/q.out", "ok"} << none << QString()
            << QStringList{"out_stop 2", "out_start 2 q.out", "status"} << none << a2
            << QStringList{"", "~/sysout/q.out", "", ""} << "2" << "2";
        QTest::newRow("a protocol for a running game")
            << "2" << QString() << a2 << none << QStringList{"out 2 sysout/p2.out", "ok"} << none << QString()
            << QStringList{"out_start 2 p2.out", "status"} << none << a2 << p2 << "2" << "2";
        // Resetting a running player stops game and protocol, clears both stored files and leaves
        // the player not running.
        QTest::newRow("reset of a running player")
            << "2" << "2" << a2 << p2 << QStringList{"reset sys 2", "ok"} << none << QString()
            << QStringList{"game_stop 2", "out_stop 2", "status"} << none << empty << empty << QString() << QString();
        // Unticking stops game and protocol but, unlike a reset, keeps both files stored.
        QTest::newRow("unticking a running game stops it and its protocol")
            << "2" << "2" << a2 << p2 << QStringList{"click game 2", "ok"} << none << QString()
            << QStringList{"game_stop 2", "out_stop 2", "status"} << none << a2 << p2 << QString() << QString();
        // Games start in player order before any protocol starts, and the status signal comes
        // last.
        QTest::newRow("two players newly activated with protocols")
            << QString() << QString() << none << none
            << QStringList{"sys 2 system/b.syf", "out 2 sysout/p2.out", "sys 1 system/a.syf", "out 1 sysout/p1.out",
                           "ok"}
            << none << QString()
            << QStringList{"game_start 1 a.syf", "game_start 2 b.syf", "out_start 1 p1.out", "out_start 2 p2.out",
                           "status"}
            << none << QStringList{"~/system/a.syf", "~/system/b.syf", "", ""}
            << QStringList{"~/sysout/p1.out", "~/sysout/p2.out", "", ""} << "12" << "12";
        // Choosing b.syf ticks player 3's box and the click unticks it again; OK stores the file
        // but starts nothing.
        QTest::newRow("a chosen but inactive file is stored")
            << QString() << QString() << none << none << QStringList{"sys 3 system/b.syf", "click game 3", "ok"}
            << none << QString() << QStringList{"status"} << none << QStringList{"", "", "~/system/b.syf", ""}
            << empty << QString() << QString();
        QTest::newRow("Cancel changes nothing")
            << "2" << "2" << a2 << p2 << QStringList{"sys 1 system/b.syf", "reset sys 2", "cancel"} << none
            << QString() << QStringList() << none << a2 << p2 << "2" << "2";
        QTest::newRow("Escape changes nothing")
            << "2" << "2" << a2 << p2 << QStringList{"sys 1 system/b.syf", "reset sys 2", "escape"} << none
            << QString() << QStringList() << none << a2 << p2 << "2" << "2";
        QTest::newRow("closing the window changes nothing")
            << "2" << "2" << a2 << p2 << QStringList{"sys 1 system/b.syf", "reset sys 2", "close"} << none
            << QString() << QStringList() << none << a2 << p2 << "2" << "2";
        // A start that fails gives the player back to play by hand at once;
        // a protocol started now would record manual play and never be closed.
        QTest::newRow("a game whose start fails gets no protocol")
            << QString() << QString() << none << none
            << QStringList{"sys 1 system/a.syf", "out 1 sysout/p1.out", "sys 2 system/b.syf", "out 2 sysout/p2.out",
                           "ok"}
            << none << "1" << QStringList{"game_start 1 a.syf", "game_start 2 b.syf", "out_start 2 p2.out", "status"}
            << none << QStringList{"~/system/a.syf", "~/system/b.syf", "", ""}
            << QStringList{"~/sysout/p1.out", "~/sysout/p2.out", "", ""} << "2" << "2";
        // Player 3 has a protocol flag but no running game; OK emits out_stop 3 and clears the
        // flag while both files stay stored.
        QTest::newRow("a protocol left open by a game that stopped itself is closed")
            << QString() << "3" << QStringList{"", "", "~/system/a.syf", ""}
            << QStringList{"", "", "~/sysout/p3.out", ""} << QStringList{"ok"} << none << QString()
            << QStringList{"out_stop 3", "status"} << none << QStringList{"", "", "~/system/a.syf", ""}
            << QStringList{"", "", "~/sysout/p3.out", ""} << QString() << QString();
    }

    void ok()
    {
        QFETCH(QString, running);
        QFETCH(QString, protocols);
        QFETCH(QStringList, sys);
        QFETCH(QStringList, out);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, answers);
        QFETCH(QString, failing);
        prepare(running, protocols, QString(), sys, out);
        scripted_dialogs dialogs;
        // Answers are queued in order before the dialog exists, one per expected question.
        for (const QString &answer : qAsConst(answers))
            dialogs.answers.enqueue(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);

        systemspiel_dialog dialog(nullptr);
        // What the main window's slots would find when each signal reaches them.
        QStringList emitted;
        // Adds " (unexpected state)" when the players' state at emit time differs from what the
        // slot needs, so the signal list also checks that the dialog updates players before each
        // signal.
        const auto with_state = [](const QString &entry, bool as_expected) {
            return as_expected ? entry : entry + QStringLiteral(" (unexpected state)");
        };
        // game_start expects the player already in state 1 and its new file already stored,
        // because the slot reads both from the singletons.
        connect(&dialog, &systemspiel_dialog::system_game_start, this, [&](player_names p) {
            emitted << with_state(QStringLiteral("game_start %1 %2")
                                      .arg(p + 1)
                                      .arg(QFileInfo(settings()->get_user_sys_file(p)).fileName()),
                                  players()->get_player_state(p) == 1);
            // Resetting the state here means a dialog that starts protocols after games must check
            // the state again to skip this player.
            if (listed(failing, p + 1))
                players()->set_player_state(p, 2);
        });
        connect(&dialog, &systemspiel_dialog::system_game_stop, this,
                [&](player_names p) { emitted << QStringLiteral("game_stop %1").arg(p + 1); });
        connect(&dialog, &systemspiel_dialog::system_out_start, this, [&](player_names p) {
            emitted << with_state(QStringLiteral("out_start %1 %2")
                                      .arg(p + 1)
                                      .arg(QFileInfo(settings()->get_user_out_file(p)).fileName()),
                                  players()->get_system_output_active(p));
        });
        connect(&dialog, &systemspiel_dialog::system_out_stop, this,
                [&](player_names p) { emitted << QStringLiteral("out_stop %1").arg(p + 1); });
        connect(&dialog, &systemspiel_dialog::display_player_status, this,
                [&] { emitted << with_state(QStringLiteral("status"), !dialog.isVisible()); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        for (const QString &action : qAsConst(actions))
            act(dialog, dialogs, action);

        // Every ending action, OK, Cancel, Escape or close, must leave the dialog hidden.
        QVERIFY(!dialog.isVisible());
        QTEST(emitted, "signals");
        QStringList questions;
        for (const message_request &m : qAsConst(dialogs.messages)) {
            // Every message on this path is the changed-file question, with Yes as default.
            QCOMPARE(m.title, QStringLiteral("Systemspieldatei wurde geändert"));
            QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(m.default_button, QMessageBox::Yes);
            questions << m.text;
        }
        QTEST(questions, "questions");
        QFETCH(QStringList, sys_after);
        QFETCH(QStringList, out_after);
        QCOMPARE(stored(&setting::get_user_sys_file), sys_after);
        QCOMPARE(stored(&setting::get_user_out_file), out_after);
        QTEST(running_players(), "running_after");
        QTEST(protocol_players(), "protocols_after");

        // The next opening starts from what OK left behind.
        systemspiel_dialog next(nullptr);
        // A second dialog built from what OK left shows the stored file names and ticks boxes
        // exactly for running and protocol players; QFileInfo of an empty path gives an empty
        // name, matching an empty field.
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(field(next, "LE_system_game_file_", n)->text(), QFileInfo(sys_after.value(n - 1)).fileName());
            QCOMPARE(field(next, "LE_system_output_file_", n)->text(), QFileInfo(out_after.value(n - 1)).fileName());
            QCOMPARE(box(next, "CB_system_game_activ_", n)->isChecked(), listed(running_players(), n));
            QCOMPARE(box(next, "CB_system_out_activ_", n)->isChecked(), listed(protocol_players(), n));
        }
    }
};

CORVANE_TEST_MAIN(tst_systemspiel_dialog)
#include "tst_systemspiel_dialog.moc"
