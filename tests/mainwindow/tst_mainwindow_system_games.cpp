#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTextBlock>
#include <QSignalSpy>

#include <functional>

#include "app/dialog_layout_control.h"
#include "app/setting.h"
#include "common/check_box_click.h"
#include "common/main_window_driver.h"
#include "common/monitor_view.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "game/jetons.h"
#include "game/players_control.h"
#include "mainwindow/jeton_button.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "systemgame/system_file.h"
#include "systemgame/system_game.h"
#include "systemgame/system_output.h"
#include "systemgame/system_play.h"
#include "workbench/editor_window.h"
#include "workbench/systemgame_monitor.h"
#include "workbench/systemspiel_dialog.h"

using corvane_test::find;
using corvane_test::start_game;
using corvane_test::throw_coup;
using general_player::SP1;
using general_player::SP2;
using general_player::SP3;
using general_player::SP4;

namespace {

// Switches the player's protocol on, to an emptied file of that name in
// sysout; its path.
QString protocol_on(general_player::player_names player, const QString &name)
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("sysout/") + name);
    QFile::remove(path);
    settings()->set_user_out_file(path, player);
    players()->set_system_output_active(player, true);
    return path;
}

// The main window with the engine's answer to a start replaceable and the
// editor requests open to the test.
class system_main_window : public test_main_window
{
public:
    using MainWindow::editor_window_opened;

    std::function<sys_result_info(general_player::player_names)> engine_answer;

protected:
    sys_result_info load_and_start(system_game *game, general_player::player_names player) override
    {
        return engine_answer ? engine_answer(player) : MainWindow::load_and_start(game, player);
    }
};

// Names the file as the player's system file and takes the player for a
// system game, as the system-game dialog does before it asks for the start.
void take_path(general_player::player_names player, const QString &path)
{
    settings()->set_user_sys_file(path, player);
    players()->set_player_state(player, 1);
}

void take(general_player::player_names player, const QString &file)
{
    take_path(player, corvane_test::fixture(QStringLiteral("systemgame/") + file));
}

// Starts the player's system game on the protocol fixture with its
// protocol switched on, as OK in the system-game dialog does; the
// protocol's path.
QString start_with_protocol(system_main_window &w, general_player::player_names player, const QString &protocol)
{
    const QString path = protocol_on(player, protocol);
    take(player, QStringLiteral("engine_protocol.syf"));
    w.dia_system_start(player);
    w.dia_output_start(player);
    return path;
}

// "PL17x2 PL03x2": the player's chips on the table by bet position.
QString chips(general_player::player_names player)
{
    const jetons *names = Singleton<jetons>::instance();
    QStringList stacks;
    for (int j = jetons::PL00; j < jetons::LAST_JN; ++j) {
        const auto jeton = jetons::jeton_names(j);
        if (const jeton_button *stack = players()->get_jeton_button(player, jeton))
            stacks << QStringLiteral("%1x%2").arg(names->jeton_key_from_name(jeton)).arg(stack->get_count());
    }
    return stacks.join(QLatin1Char(' '));
}

// Logs "SP2 bets" for each bet the game places (it plays every coup),
// "betting" when betting opens.
void watch(system_main_window &w, QStringList &log)
{
    QObject::connect(&w, &MainWindow::display_set_on_monitor, &w, [&log](general_player::player_names player) {
        log << QStringLiteral("SP%1 bets").arg(player + 1);
    });
    QObject::connect(&w, &MainWindow::start_progress_bar, &w, [&log] { log << QStringLiteral("betting"); });
}

// "5:3 EC": each underlined run of the editor's text with its line and column.
QStringList marks(const editor_window *editor)
{
    const auto *field = find<QPlainTextEdit>(editor, QStringLiteral("editor_field"));
    QStringList found;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        int start = -1;
        QString run;
        const auto flush = [&] {
            if (start >= 0)
                found << QStringLiteral("%1:%2 %3").arg(block.blockNumber() + 1).arg(start).arg(run);
            start = -1;
            run.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int column = fragment.position() - block.position();
            if (fragment.charFormat().underlineStyle() == QTextCharFormat::NoUnderline) {
                flush();
                continue;
            }
            if (start < 0)
                start = column;
            run += fragment.text();
        }
        flush();
    }
    return found;
}

// A double click as the window system sends it, on a widget of a shown window.
void double_click(QWidget *widget)
{
    QWidget *window = widget->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// "credit/stake" as the status panel shows them for the player, and as the
// player's record holds them.
QString panel(const MainWindow &w, general_player::player_names player)
{
    const auto text = [&](const char *label) {
        return find<QLabel>(&w, QStringLiteral("%1_%2").arg(QLatin1String(label)).arg(player + 1))->text();
    };
    return text("LB_credit") + QLatin1Char('/') + text("LB_seeded");
}

QString record(general_player::player_names player)
{
    return QStringLiteral("%1/%2").arg(players()->get_player_credit(player)).arg(players()->get_player_seeded(player));
}

QString error_text(const QString &message, int line, const QString &marked)
{
    return QStringLiteral("Fehler: %1<br>Zeilennummer: %2<br>Zeile: %3<br>Erklärt in der Hilfe: „Systemspiele: Fehlermeldungen“<br>")
        .arg(message)
        .arg(line)
        .arg(marked);
}

// The box of an error that concerns the whole file: no line to show.
QString file_error_text(const QString &message)
{
    return QStringLiteral("Fehler: %1<br>Erklärt in der Hilfe: „Systemspiele: Fehlermeldungen“<br>").arg(message);
}

QString line_mark(const QString &text)
{
    return QStringLiteral("<b><FONT COLOR='#800000'>") + text + QStringLiteral("</FONT></b>");
}

QString token_mark(const QString &text)
{
    return line_mark(QStringLiteral("<u>") + text + QStringLiteral("</u>"));
}

// What a monitor shows and how it is sized, for comparing two monitors.
QString look(const systemgame_monitor &monitor)
{
    return corvane_test::describe(monitor)
           + QStringLiteral(" size=%1x%2..%3x%4 font=%5 box=%6 title=%7 name=%8")
                 .arg(monitor.minimumWidth())
                 .arg(monitor.minimumHeight())
                 .arg(monitor.maximumWidth())
                 .arg(monitor.maximumHeight())
                 .arg(monitor.font().pointSize())
                 .arg(find<QDialogButtonBox>(&monitor, QStringLiteral("buttonBox"))->maximumHeight())
                 .arg(monitor.windowTitle(), find<QLabel>(&monitor, QStringLiteral("LB_player"))->text());
}

bool is_monitor_question(const message_request &box)
{
    return box.text.startsWith(QLatin1String("Es wird empfohlen den manuellen Zeitbalken"));
}

// The bar's ticks, fired here, run out the betting time; the throw begins.
void run_out_betting_time(system_main_window &w)
{
    StatusProgressBar *bar = w.betting_bar();
    QSignalSpy throws(bar, &StatusProgressBar::start_wheel_throw);
    for (int tick = 0; throws.isEmpty() && tick <= bar->maximum() + 1; ++tick)
        bar->update_progress_bar();
    QCOMPARE(throws.count(), 1);
    QTRY_VERIFY(w.coup_state().coup_in_flight());
}

// The ball lands now; the win animations send the four payouts (payouts
// spies on player_score_changend), and the store's answers to them reach
// the window.
void settle_the_throw(system_main_window &w, QSignalSpy &payouts)
{
    w.wheel_view()->finish_throw_now();
    QTRY_COMPARE(payouts.count(), 4);
    corvane_test::deliver_statistics_answers(w);
}

} // namespace

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class tst_mainwindow_system_games : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        corvane_test::reset_game_singletons();
    }

    // The start section's chips lie on the table as soon as the game is
    // started, each told to the monitors with its key and written-out name;
    // an announcement goes through its expansion at one piece a chip.
    void start_places_the_start_bets_at_once()
    {
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        QSignalSpy told(&w, &MainWindow::display_set_on_monitor);
        take(SP2, QStringLiteral("main_start.syf"));
        w.dia_system_start(SP2);

        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(w.player_system_game(SP2));
        QCOMPARE(chips(SP2), QStringLiteral("PL03x2 PL13x2 PL17x2 PL23x2 PL33x2"));
        QCOMPARE(players()->get_jeton_button(SP2, jetons::PL03)->get_value(), 1);
        QStringList lines;
        for (const QList<QVariant> &signal : told)
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(signal.at(0).toInt())
                         .arg(signal.at(1).toInt())
                         .arg(signal.at(2).toString(), signal.at(3).toString());
        QCOMPARE(lines, (QStringList{QStringLiteral("1 2 PL17 PL 17"), QStringLiteral("1 2 FI03 FI 3")}));
        QCOMPARE(players()->get_current_player(), SP1);
    }

    // Regression: a system game's player is made current while the game
    // bets (and a replaying player while its stake is charged again), and
    // "Jetons löschen" took that player's stake: it stayed enabled for a
    // current player without chips. It follows the current player's stake.
    void clear_button_follows_the_current_player_data()
    {
        QTest::addColumn<int>("own_chips");   // of player 1, the current player
        QTest::addColumn<QString>("other");   // what player 2 does
        QTest::newRow("a game's start bets, no chips of its own") << 0 << "start bets";
        QTest::newRow("a game's bets of a coup, no chips of its own") << 0 << "coup bets";
        QTest::newRow("a game's start bets, chips of its own") << 2 << "start bets";
        QTest::newRow("another player's replay, no chips of its own") << 0 << "replay";
    }
    void clear_button_follows_the_current_player()
    {
        QFETCH(int, own_chips);
        QFETCH(QString, other);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        auto *clear = find<QPushButton>(&w, QStringLiteral("PB_clear_jetons"));
        if (own_chips > 0)
            players()->set_jeton(&w, jetons::PL05, SP1, general_setting::SET_JETON, 1, own_chips, false);
        if (other == QLatin1String("replay")) {
            players()->set_player_replay(SP2, true);
            players()->set_jeton(&w, jetons::PL17, SP2, general_setting::SET_JETON, 1, 2, false);
        } else {
            take(SP2, QStringLiteral("main_start.syf"));
            w.dia_system_start(SP2);
        }
        if (other != QLatin1String("start bets"))
            QVERIFY(throw_coup(w, {8}));
        QVERIFY(players()->get_player_seeded(SP2) > 0);
        QCOMPARE(players()->get_current_player(), SP1);
        QCOMPARE(clear->isEnabled(), players()->get_player_seeded(SP1) >= 1);
        QCOMPARE(clear->isEnabled(), own_chips > 0);
    }

    void monitors_made_on_first_use_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("shown");
        const QString bets = QStringLiteral("PB_play_number=off sel= played= rows=[2 / PL17 -> PL 17] info= ");
        QTest::newRow("supershort throw while a game bets") << QStringList() << "supershort throw" << 1 << bets;
        QTest::newRow("ball on the wheel while a game bets") << QStringList() << "wheel throw" << 1 << bets;
        QTest::newRow("at a scale, supershort throw")
            << QStringList{"s_scr_res_factor=2"} << "supershort throw" << 1 << bets + "size=184x299";
        QTest::newRow("game taken, its state not shown yet") << QStringList() << "game taken" << 2 << "led=red ";
        QTest::newRow("scale applied and taken back")
            << QStringList{"s_scr_res_factor=2"} << "unscaled" << 0 << "size=230x374..16777215x16777215 font=9 box=24 ";
        QTest::newRow("language changed") << QStringList() << "english" << 0 << "name=Player 1";
    }
    // The monitors are made when first asked for. Made right after the
    // window or only after the steps, they show the same: the rows of a
    // throw that settles at once (the supershort throw reaches them before
    // the wheel view, which closes the coup and lets the game bet anew), the
    // LED as last shown, the scale (a button box keeps the height of the last
    // fraction not 0.0) and the texts. Right after the window they look as
    // monitors made before the settings were applied and then scaled by them.
    void monitors_made_on_first_use()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, steps);
        QFETCH(int, player);
        QFETCH(QString, shown);

        QStringList looks[2];
        for (const bool early : {true, false}) {
            corvane_test::reset_game_singletons(options);
            dialog_layout_control::set_scale_factor(0.0);   // as at program start
            scripted_dialogs dialogs;
            system_main_window w;
            if (early) {
                const double scale = dialog_layout_control::scale_factor;
                for (int p = SP1; p <= SP4; ++p) {
                    const auto player = general_player::player_names(p);
                    dialog_layout_control::set_scale_factor(0.0);
                    systemgame_monitor before_settings(player, nullptr);
                    dialog_layout_control::set_scale_factor(scale);
                    before_settings.modify_window_based_on_scale();
                    QCOMPARE(look(*w.monitor(p)), look(before_settings));
                }
            }
            if (steps.endsWith(QLatin1String("throw"))) {
                const bool supershort = steps.startsWith(QLatin1String("supershort"));
                start_game(w, supershort);
                take(SP2, QStringLiteral("main_start.syf"));
                w.dia_system_start(SP2);
                QVERIFY(throw_coup(w, {8}, false));
                if (!supershort)
                    w.wheel_view()->finish_throw_now();
                QTRY_VERIFY(!w.coup_state().coup_in_flight());
            } else if (steps == QLatin1String("game taken")) {
                take(SP3, QStringLiteral("main_start.syf"));
            } else if (steps == QLatin1String("unscaled")) {
                settings()->set_scr_res_factor(0);
                w.initializes_base_parameter();
            } else if (steps == QLatin1String("english")) {
                w.set_game_language(general_setting::LANG_ENGLISCH);
            }
            QCoreApplication::sendPostedEvents();   // a language's change reaches the windows so
            for (int p = SP1; p <= SP4; ++p)
                looks[early] << look(*w.monitor(p));
            QVERIFY2(looks[early].at(player).contains(shown), qPrintable(looks[early].at(player)));
            QVERIFY(dialogs.messages.isEmpty());
        }
        QCOMPARE(looks[false], looks[true]);
    }

    void coups_wait_for_the_game_data()
    {
        QTest::addColumn<bool>("supershort");
        QTest::newRow("ball on the wheel") << false;
        QTest::newRow("supershort throw") << true;
    }
    // Each coup is closed only after the game has played it. A game started
    // while a coup is thrown or settled places its start bets when the next
    // betting opens: none is settled with that coup or swept off the table
    // unplayed when it closes, and the completion of that start opens no
    // betting.
    void coups_wait_for_the_game()
    {
        QFETCH(bool, supershort);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, supershort);
        const auto close_coup = [&] {
            if (!supershort)
                w.wheel_view()->finish_throw_now();
            return QTest::qWaitFor([&w] { return !w.coup_state().coup_in_flight(); }, corvane_test::wait_limit_ms);
        };
        QStringList log;
        connect(&w, &MainWindow::play_system_file, &w, [&] { log << QStringLiteral("play"); });
        take(SP2, QStringLiteral("main_start.syf"));
        w.dia_system_start(SP2);
        watch(w, log);
        QVERIFY(log.isEmpty());

        QVERIFY(throw_coup(w, {5}, false));
        QVERIFY(close_coup());
        QCOMPARE(log, (QStringList{"play", "SP2 bets", "betting"}));
        QCOMPARE(chips(SP2), QStringLiteral("PL17x2"));

        log.clear();
        QVERIFY(throw_coup(w, {8}, false));
        take(SP3, QStringLiteral("main_start.syf"));
        const qint64 credit = players()->get_player_credit(SP3);
        w.dia_system_start(SP3);
        QVERIFY(log.isEmpty());
        QVERIFY(!players()->get_betting_open(SP1));
        QVERIFY(close_coup());
        QCOMPARE(log, (QStringList{"play", "SP2 bets", "SP3 bets", "SP3 bets", "betting"}));
        QCOMPARE(chips(SP3), QStringLiteral("PL03x2 PL13x2 PL17x2 PL23x2 PL33x2"));
        QCOMPARE(corvane_test::describe(*w.monitor(SP3)).section(QLatin1String("rows="), 1),
                 QStringLiteral("[2 / PL17 -> PL 17; 2 / FI03 -> FI 3] info="));
        QCOMPARE(players()->get_player_credit(SP3), credit - 10);
        for (const auto player : {SP2, SP3})
            QCOMPARE(panel(w, player), record(player));
        QVERIFY(dialogs.messages.isEmpty());

        log.clear();
        QVERIFY(throw_coup(w, {8}, false));
        QVERIFY(close_coup());
        QCOMPARE(log, (QStringList{"play", "SP2 bets", "SP3 bets", "betting"}));
        QCOMPARE(chips(SP3), QStringLiteral("PL17x2"));
    }

    void limit_stops_the_game_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("pause");
        QTest::newRow("loss limit") << "engine_loss_limit.syf" << false;
        QTest::newRow("loss limit, then pause (P)") << "engine_loss_limit_pause.syf" << true;
    }
    // A limit stops the game with the information box; the game is released
    // at once and gone after the event loop, the pause sent after the stop
    // still arrives, and the released game is asked to play no more. The
    // other player's game plays on, and each coup closes once it has played.
    void limit_stops_the_game()
    {
        QFETCH(QString, file);
        QFETCH(bool, pause);
        watching_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        take(SP2, file);
        take(SP4, QStringLiteral("engine_protocol.syf"));
        w.dia_system_start(SP2);
        w.dia_system_start(SP4);
        QPointer<system_game> stopping = w.player_system_game(SP2);
        QSignalSpy stopping_plays(stopping.data(), &system_game::play_system);
        QStringList log;
        watch(w, log);
        dialogs.on_message = [&](const message_request &) {
            log << QStringLiteral("box: SP2 state %1").arg(players()->get_player_state(SP2));
        };

        QVERIFY(throw_coup(w, {20}));   // 50 lost
        QCOMPARE(stopping_plays.count(), 1);
        QVERIFY(dialogs.messages.isEmpty());
        // The user's choice made after the games played stays current.
        players()->select_player(SP3);
        log.clear();
        QVERIFY(throw_coup(w, {25}));   // 100 lost: the limit
        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &box = dialogs.messages.at(0);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Corvane Info"));
        QCOMPARE(box.text, QStringLiteral("Systemspiel für Spieler 2 wurde gestoppt!\nGrund: Verlust Grenze erreicht!"));
        QCOMPARE(box.text_format, Qt::PlainText);
        QVERIFY(box.program_icon);
        QCOMPARE(box.minimum_width, 300);
        QCOMPARE(box.spacer_width, 500);
        QCOMPARE(log, (QStringList{"box: SP2 state 1", "SP4 bets", "betting"}));
        QCOMPARE(stopping_plays.count(), 1);
        QVERIFY(!w.player_system_game(SP2));
        QCOMPARE(players()->get_player_state(SP2), 2);
        QTRY_VERIFY(!stopping);
        QCOMPARE(settings()->game_state, pause ? 2 : 1);
        QCOMPARE(players()->get_current_player(), SP3);

        if (pause)
            w.toggle_pause(false);
        log.clear();
        QVERIFY(throw_coup(w, {3}));
        QCOMPARE(log, (QStringList{"SP4 bets", "betting"}));
        QCOMPARE(chips(SP2), QString());
        QCOMPARE(chips(SP4), QStringLiteral("EC03x1"));
        QCOMPARE(dialogs.messages.size(), 1);
    }

    void error_box_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("line");   // of main_error_marks.syf
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");   // in the editor

        QTest::newRow("kind 1: the line") << int(SP1) << 3 << 1 << "PL18" << "Unbekannter Code"
                                          << error_text("Unbekannter Code", 3, line_mark("SZ PL17 PL18;"))
                                          << QStringList{"3:0 SZ PL17 PL18;"};
        QTest::newRow("kind 2: the token")
            << int(SP1) << 4 << 2 << "EC" << "Jeton Setzung EC nicht möglich!"
            << error_text("Jeton Setzung EC nicht möglich!", 4, "SZ PL17, " + token_mark("EC") + ", PL18;")
            << QStringList{"4:9 EC"};
        QTest::newRow("kind 2: only the first of two")
            << int(SP1) << 5 << 2 << "EC" << "Jeton Setzung EC nicht möglich!"
            << error_text("Jeton Setzung EC nicht möglich!", 5, "SZ " + token_mark("EC") + "01, EC;")
            << QStringList{"5:3 EC"};
        QTest::newRow("kind 2: a missing token marks the line")
            << int(SP1) << 6 << 2 << "ec" << "Fehler" << error_text("Fehler", 6, line_mark("SZ PL17;"))
            << QStringList{"6:0 SZ PL17;"};
        QTest::newRow("kind 2: no token marks the line")
            << int(SP1) << 6 << 2 << "" << "Fehler" << error_text("Fehler", 6, line_mark("SZ PL17;"))
            << QStringList{"6:0 SZ PL17;"};
        QTest::newRow("another kind marks nothing")
            << int(SP1) << 6 << 0 << "" << "Datei fehlt" << error_text("Datei fehlt", 6, "") << QStringList{};
        // Regression: the statement and the message went into the rich
        // text as they stood, so "<3" swallowed the rest of the line.
        QTest::newRow("script text escaped")
            << int(SP1) << 7 << 2 << "<b>EC</b>" << "'<i>' & mehr"
            << error_text("'&lt;i&gt;' &amp; mehr", 7,
                          "IF CO05(&lt;3) THEN SZ " + token_mark("&lt;b&gt;EC&lt;/b&gt;") + ";")
            << QStringList{"7:20 <b>EC</b>"};
        QTest::newRow("player 3") << int(SP3) << 3 << 1 << "" << "Unbekannter Code"
                                  << error_text("Unbekannter Code", 3, line_mark("SZ PL17 PL18;"))
                                  << QStringList{"3:0 SZ PL17 PL18;"};
    }
    // The error box of a start: the statement marked by kind, everything
    // from the script escaped, the game stopped before the box shows; Yes
    // opens the editor at the place, with the kind the box used.
    void error_box()
    {
        QFETCH(int, player);
        QFETCH(int, line);
        QFETCH(int, kind);
        QFETCH(QString, token);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        const auto p = general_player::player_names(player);
        watching_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        const QString statement = QString::fromUtf8(corvane_test::read_file(
                                                        corvane_test::fixture("systemgame/main_error_marks.syf")))
                                      .split(QLatin1Char('\n'))
                                      .at(line - 1);
        w.engine_answer = [&](general_player::player_names who) {
            sys_result_info info;
            info.status = 4;
            info.player = who;
            info.message = message;
            info.line = line;
            info.kind = kind;
            info.token = token;
            info.line_text = statement;
            return info;
        };
        QString at_box;
        dialogs.on_message = [&](const message_request &) {
            at_box = QStringLiteral("state %1, game %2, current %3")
                         .arg(players()->get_player_state(p))
                         .arg(w.player_system_game(p) ? "held" : "released")
                         .arg(players()->get_current_player());
        };
        take(p, QStringLiteral("main_error_marks.syf"));
        const int current = players()->get_current_player();
        w.dia_system_start(p);

        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &box = dialogs.messages.at(0);
        QCOMPARE(box.title, QStringLiteral("Systemspiel für Spieler %1 wurde beendet!").arg(player + 1));
        QCOMPARE(box.text, text);
        QCOMPARE(box.informative_text, QStringLiteral("Soll die Systemspieldatei geöffnet werden?"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text_format, Qt::RichText);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.default_button, QMessageBox::Yes);
        QVERIFY(box.program_icon);
        QCOMPARE(box.minimum_width, 300);
        QCOMPARE(box.spacer_width, 900);
        QCOMPARE(at_box, QStringLiteral("state 2, game released, current %1").arg(current));
        const editor_window *editor = w.editor_window_opened();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->file_name(), settings()->get_user_sys_file(p));
        QCOMPARE(find<QLabel>(editor, QStringLiteral("LB_error_msg"))->text(), "Fehler: " + message);
        QCOMPARE(marks(editor), marked);
        // Regression: the editor opened from the box lay under the monitors,
        // which stay on top, and they hid its font and size boxes.
        QVERIFY(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The error box names the help page that explains its messages by the
    // page's title in the language shown.
    void error_box_names_its_help_page()
    {
        scripted_dialogs dialogs;
        dialogs.answers << QMessageBox::No << QMessageBox::No;
        system_main_window w;
        const general_setting::setting_language language = settings()->get_language();
        take(SP2, QStringLiteral("load_error_syntax.syf"));
        w.dia_system_start(SP2);
        settings()->set_language(general_setting::LANG_ENGLISCH);
        w.set_game_language(general_setting::LANG_ENGLISCH);
        QCoreApplication::sendPostedEvents();
        take(SP2, QStringLiteral("load_error_syntax.syf"));
        w.dia_system_start(SP2);
        settings()->set_language(language);
        w.set_game_language(language);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY2(dialogs.messages.at(0).text.endsWith(QStringLiteral("<br>Erklärt in der Hilfe: „Systemspiele: Fehlermeldungen“<br>")),
                 qPrintable(dialogs.messages.at(0).text));
        QVERIFY2(dialogs.messages.at(1).text.endsWith(QStringLiteral("<br>Explained in the help: “System games: error messages”<br>")),
                 qPrintable(dialogs.messages.at(1).text));
    }

    // No opens nothing.
    void error_box_no_opens_nothing()
    {
        scripted_dialogs dialogs;
        dialogs.answers << QMessageBox::No;
        system_main_window w;
        take(SP2, QStringLiteral("load_error_syntax.syf"));
        w.dia_system_start(SP2);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!w.editor_window_opened());
    }

    void engine_errors_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("coups");   // thrown after the start
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");           // the editor
        QTest::addColumn<QStringList>("marked");   // in the editor

        const QString no_file = QStringLiteral("Die Systemspieldatei konnte nicht geöffnet werden!");
        // Regression: a refusal of the whole file showed an empty line
        // number 0 and line, and the reason of a file too large stood on the
        // message's line, its line end shown as a blank.
        QTest::newRow("load: missing file") << int(SP1) << "no_such_file.syf" << QList<int>{}
                                            << file_error_text(no_file) << false << QStringList{};
        QTest::newRow("load: larger than 1 MiB")
            << int(SP2) << "<large>" << QList<int>{}
            << file_error_text(no_file + QStringLiteral("<br>Die Datei ist größer als 1 MiB")) << false
            << QStringList{};
        QTest::newRow("load: syntax error")
            << int(SP3) << "load_error_syntax.syf" << QList<int>{}
            << error_text("Syntax Fehler!", 4, "IF CO01(=1) THEN SZ EC02 " + token_mark("Unsinn") + ";")
            << true << QStringList{"4:25 Unsinn"};
        const QString bet = QStringLiteral("Jeton Setzung EC nicht möglich!");
        // Regression: the first "EC" of the statement was marked, inside
        // EC01, where the failing bet is the second.
        QTest::newRow("first play: '<' and a token twice")
            << int(SP2) << "main_error_less_than.syf" << QList<int>{}
            << error_text(bet, 3, "IF CO05(&lt;3) THEN SZ EC01, " + token_mark("EC") + ";") << true
            << QStringList{"3:26 EC"};
        // Regression: the statement was shown without an underline, and the
        // editor underlined its whole line, the statement before it too.
        QTest::newRow("first play: no statement word")
            << int(SP1) << "main_error_no_action.syf" << QList<int>{}
            << error_text(QStringLiteral("Keine gültige Aktion gefunden!"), 3, token_mark("EC02;")) << true
            << QStringList{"3:9 EC02;"};
        // Regression: an error in a later coup showed the compiled form, and
        // the editor underlined the whole statement; both mark the bet that
        // failed, in the statement as written.
        QTest::newRow("a later coup") << int(SP4) << "engine_later_error.syf" << QList<int>{5}
                                      << error_text(bet, 4, "IF CO01(=2) THEN SZ " + token_mark("EC") + ";") << true
                                      << QStringList{"4:20 EC"};
    }
    // Errors of the real engine: at the start (reading, checking, its first
    // play) and in a later coup. The player is left without a game before
    // the box shows, Yes opens the editor at the place, and once it is
    // closed the next coups go on.
    void engine_errors()
    {
        QFETCH(int, player);
        QFETCH(QString, file);
        QFETCH(QList<int>, coups);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QFETCH(QStringList, marked);
        const auto p = general_player::player_names(player);
        watching_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        QString at_box;
        dialogs.on_message = [&](const message_request &) {
            if (at_box.isEmpty())
                at_box = QStringLiteral("state %1, game %2")
                             .arg(players()->get_player_state(p))
                             .arg(w.player_system_game(p) ? "held" : "released");
        };
        if (file == QLatin1String("<large>")) {
            const QString large = QDir::currentPath() + QStringLiteral("/large.syf");
            CORVANE_SPARSE_FILE(large, system_file::size_limit + 1, "ST:\nSZ EC01;\n");
            take_path(p, large);
        } else {
            take(p, file);
        }
        w.dia_system_start(p);
        for (const int n : coups)
            QVERIFY(throw_coup(w, {n}));

        QVERIFY(!dialogs.messages.isEmpty());
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Systemspiel für Spieler %1 wurde beendet!").arg(player + 1));
        QCOMPARE(dialogs.messages.at(0).text, text);
        QCOMPARE(at_box, QStringLiteral("state 2, game released"));
        QVERIFY(!w.player_system_game(p));
        editor_window *editor = w.editor_window_opened();
        if (!opens) {
            // The editor cannot read a missing file, nor one that holds a byte 0:
            // it says so and stays closed.
            QCOMPARE(dialogs.messages.size(), 2);
            QVERIFY(!editor || !editor->isVisible());
        } else {
            QCOMPARE(dialogs.messages.size(), 1);
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(marks(editor), marked);
            QCOMPARE(settings()->game_state, 2);   // held while the editor is open
            editor->close();
        }
        QCOMPARE(settings()->game_state, 1);
        const int boxes = dialogs.messages.size();
        QVERIFY(throw_coup(w, {9}));
        QCOMPARE(dialogs.messages.size(), boxes);
    }

    void start_answering_pause_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("player 1 current") << int(SP1);
        QTest::newRow("player 4 current") << int(SP4);
    }
    // Regression: a start answered with a pause left the game's player
    // current, and the user's clicks bet for the system game.
    void start_answering_pause()
    {
        QFETCH(int, current);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        players()->select_player(general_player::player_names(current));
        w.engine_answer = [](general_player::player_names who) {
            sys_result_info info;
            info.status = 9;
            info.player = who;
            return info;
        };
        take(SP3, QStringLiteral("main_start.syf"));
        w.dia_system_start(SP3);
        QCOMPARE(settings()->game_state, 2);
        QCOMPARE(int(players()->get_current_player()), current);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // MESSAGE ON in the start section, then one box a coup with the lines of
    // the message; the game plays inside the box, and betting opens after it.
    void message_box()
    {
        watching_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        QStringList log;
        connect(&w, &MainWindow::start_progress_bar, &w, [&] { log << QStringLiteral("betting"); });
        dialogs.on_message = [&](const message_request &) {
            log << QStringLiteral("box, betting open: %1").arg(players()->get_betting_open(SP1));
        };
        take(SP2, QStringLiteral("engine_message.syf"));
        w.dia_system_start(SP2);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(throw_coup(w, {5}));
        QVERIFY(throw_coup(w, {17}));

        QCOMPARE(log, (QStringList{"box, betting open: 0", "betting", "box, betting open: 0", "betting"}));
        QCOMPARE(dialogs.messages.size(), 2);
        const message_request &box = dialogs.messages.at(1);
        QCOMPARE(box.title, QStringLiteral("Corvane Systemspiel Nachricht"));
        QCOMPARE(box.text, QStringLiteral("Spieler: 2<br><br><b>Satz 3</b><br><br>GZ: 17<br>VZ: 5<br>"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text_format, Qt::RichText);
        QCOMPARE(box.buttons, QMessageBox::Ok);
        QVERIFY(box.program_icon);
        QCOMPARE(box.minimum_width, 300);
        QCOMPARE(box.spacer_width, 500);
    }

    // A box opened while the games bet shows the window with the credit
    // and stake of the bets placed so far, and the monitor with their rows.
    void box_shows_the_bets_placed()
    {
        watching_dialogs dialogs;
        system_main_window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        start_game(w, true);
        QStringList shown;
        dialogs.on_message = [&](const message_request &) {
            QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);   // as the box's event loop paints
            shown << panel(w, SP2) + QStringLiteral(" = ") + record(SP2);
            const QTableWidget *rows = corvane_test::table(*w.monitor(SP2));
            shown << QStringLiteral("%1 row %2").arg(rows->rowCount()).arg(rows->item(0, 0)->text());
        };
        take(SP2, QStringLiteral("main_bet_message.syf"));
        w.dia_system_start(SP2);
        QVERIFY(throw_coup(w, {5}));
        QVERIFY(throw_coup(w, {17}));

        QCOMPARE(shown.size(), 4);
        for (int box = 0; box < 2; ++box) {
            const QString &seen = shown.at(2 * box);
            QVERIFY2(seen.endsWith(QLatin1String("/1")), qPrintable(seen));
            QCOMPARE(seen.section(QLatin1String(" = "), 0, 0), seen.section(QLatin1String(" = "), 1, 1));
            QCOMPARE(shown.at(2 * box + 1), QStringLiteral("1 row 1 / PL17"));
        }
        QCOMPARE(panel(w, SP2), record(SP2));
    }

    void coup_boxes_wait_for_the_monitor_question_data()
    {
        QTest::addColumn<bool>("paused");   // by the user while the ball runs
        QTest::newRow("running game") << false;
        QTest::newRow("game paused during the throw") << true;
    }
    // Regression: the first monitor's question (switch the bar to manual?)
    // came while the ball ran, the throw ended behind it and the coup went
    // on: the game's MESSAGE box opened over the question and took its keys.
    // The coup waits for the answer; its boxes come after it, in order.
    void coup_boxes_wait_for_the_monitor_question()
    {
        QFETCH(bool, paused);
        corvane_test::reset_game_singletons({QStringLiteral("s_balkenzeit=60000")});
        watching_dialogs dialogs;
        system_main_window w;
        take(SP1, QStringLiteral("main_bet_message.syf"));
        start_game(w, false);
        w.dia_system_start(SP1);
        QSignalSpy payouts(&w, &MainWindow::player_score_changend);
        run_out_betting_time(w);
        if (paused)
            find<QAction>(&w, QStringLiteral("actionPause"))->trigger();
        QStringList log;
        dialogs.on_message = [&](const message_request &box) {
            if (!is_monitor_question(box)) {
                log << box.title;
                return;
            }
            log << QStringLiteral("question");
            settle_the_throw(w, payouts);
            log << QStringLiteral("answered");
        };
        find<QAction>(&w, QStringLiteral("actionSpieler_1"))->trigger();
        QTRY_VERIFY(!w.coup_state().coup_in_flight());

        QCOMPARE(log, (QStringList{"question", "answered", "Corvane Systemspiel Nachricht"}));
        QCOMPARE(chips(SP1), QStringLiteral("PL17x1"));
        QCOMPARE(settings()->game_state, paused ? 2 : 1);
        QVERIFY(players()->get_betting_open(SP1));
        w.monitor(SP1)->close();
    }

    void bar_reads_manual_after_the_monitor_question_data()
    {
        QTest::addColumn<bool>("during_throw");
        QTest::addColumn<QStringList>("shown");   // the bar's state at each step
        const QString manual = QString::number(StatusProgressBar::state_manual);
        QTest::newRow("asked while the ball runs")
            << true << QStringList{"game's box " + manual, "betting " + manual, "answered " + manual};
        QTest::newRow("asked while bets are taken") << false << QStringList{"answered " + manual};
    }
    // Regression: "Ja" to the monitor's question switched the bar to manual
    // while the question held the game, and the hold's end put back what the
    // bar read when the hold began: "Nichts geht mehr!" (or "Machen Sie Ihr
    // Spiel!") while bets were taken, until the first throw by hand. The bar
    // reads "Manuell" from the answer on.
    void bar_reads_manual_after_the_monitor_question()
    {
        QFETCH(bool, during_throw);
        QFETCH(QStringList, shown);
        corvane_test::reset_game_singletons({QStringLiteral("s_balkenzeit=60000")});
        watching_dialogs dialogs;
        dialogs.answers << QMessageBox::Yes;
        system_main_window w;
        take(SP1, QStringLiteral("main_bet_message.syf"));
        start_game(w, false);
        w.dia_system_start(SP1);
        QSignalSpy payouts(&w, &MainWindow::player_score_changend);
        if (during_throw)
            run_out_betting_time(w);
        QStringList log;
        const auto state = [&w](const char *step) {
            return QLatin1String(step) + QLatin1Char(' ') + QString::number(w.betting_bar()->get_state());
        };
        dialogs.on_message = [&](const message_request &box) {
            if (!is_monitor_question(box))
                log << state("game's box");
            else if (during_throw)
                settle_the_throw(w, payouts);
        };
        connect(&w, &MainWindow::start_progress_bar, &w, [&] { log << state("betting"); });
        connect(w.monitor(SP1), &systemgame_monitor::asking, &w, [&](bool open) {
            if (!open)
                log << state("answered");
        });
        find<QAction>(&w, QStringLiteral("actionSpieler_1"))->trigger();
        QTRY_VERIFY(!log.filter(QStringLiteral("answered")).isEmpty());

        QCOMPARE(log, shown);
        QCOMPARE(settings()->get_balkenzeit(), 0);
        QVERIFY(players()->get_betting_open(SP1));
        QVERIFY(!w.coup_state().coup_in_flight());
        w.monitor(SP1)->close();
    }

    void dialog_from_the_menu_data()
    {
        QTest::addColumn<int>("state");   // of the game when F5 comes
        QTest::newRow("running: held while open") << 1;
        QTest::newRow("paused: stays paused") << 2;
    }
    // F5 runs the system-game dialog wired to the window: a double click on
    // a player's file field chooses the file, OK starts and stops games and
    // protocols, the menu "Dateien" names the new file afterwards, and the
    // dialog is gone after the event loop.
    void dialog_from_the_menu()
    {
        QFETCH(int, state);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        const QString path = start_with_protocol(w, SP3, QStringLiteral("spieler3.out"));
        if (state == 2)
            w.toggle_pause(false);
        QAction *f5 = find<QAction>(&w, QStringLiteral("actionSystemspiel"));
        QCOMPARE(f5->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(f5->isEnabled());
        const QString chosen = corvane_test::fixture(QStringLiteral("systemgame/main_start.syf"));
        dialogs.file_answers << chosen;
        QSignalSpy statuses(&w, &MainWindow::distribute_status_change_to_monitor);

        QPointer<QDialog> opened;
        QStringList inside;
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            dialog->show();
            auto *field = find<QLineEdit>(dialog, QStringLiteral("LE_system_game_file_2"));
            double_click(field);
            inside << QStringLiteral("state %1").arg(settings()->game_state)
                   << QStringLiteral("field %1").arg(field->text());
            corvane_test::click(find<QCheckBox>(dialog, QStringLiteral("CB_system_game_activ_3")));
            QTest::mouseClick(find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return dialog->result();
        };
        f5->trigger();

        QCOMPARE(w.runs, 1);
        QVERIFY(opened && opened->inherits("systemspiel_dialog"));
        QCOMPARE(inside, (QStringList{"state 2", "field main_start.syf"}));
        QCOMPARE(dialogs.file_requests.size(), 1);
        QVERIFY(w.player_system_game(SP2));
        QCOMPARE(chips(SP2), QStringLiteral("PL03x2 PL13x2 PL17x2 PL23x2 PL33x2"));
        QVERIFY(!w.player_system_game(SP3));
        QVERIFY(!w.player_system_output(SP3));
        QCOMPARE(players()->get_player_state(SP3), 2);
        QCOMPARE(statuses.count() % 4, 0);
        QVERIFY(statuses.count() >= 4);
        QVERIFY(find<QAction>(&w, QStringLiteral("action_sys_player2"))->text().contains(QStringLiteral("main_start.syf")));
        QCOMPARE(settings()->game_state, state);
        QTRY_VERIFY(!opened);
    }

    // End to end through the dialog: a file with a start bet given to
    // player 2 puts its chip on the table and into monitor 2 with a green
    // LED; the throw empties the monitor; the next opening shows the box
    // ticked with the file, and unticking it stops the game. A file that
    // does not load, chosen with a protocol, gives the error box, no
    // protocol, and the protocol box unticked at the next opening.
    void dialog_end_to_end()
    {
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        QAction *f5 = find<QAction>(&w, QStringLiteral("actionSystemspiel"));
        const auto ok = [](QDialog *dialog) {
            QTest::mouseClick(find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return dialog->result();
        };
        const auto double_click_field = [](QDialog *dialog, const QString &field) {
            double_click(find<QLineEdit>(dialog, field));
        };
        const auto ticked = [](QDialog *dialog, const QString &box) { return find<QCheckBox>(dialog, box)->isChecked(); };

        dialogs.file_answers << corvane_test::fixture(QStringLiteral("systemgame/main_start_pl17.syf"));
        w.while_open = [&](QDialog *dialog) {
            dialog->show();
            double_click_field(dialog, QStringLiteral("LE_system_game_file_2"));
            return ok(dialog);
        };
        f5->trigger();
        QCOMPARE(chips(SP2), QStringLiteral("PL17x1"));
        const systemgame_monitor &monitor = *w.monitor(SP2);
        QCOMPARE(corvane_test::describe(monitor),
                 QStringLiteral("led=green PB_number_selection=on PB_play_number=off sel= played= "
                                "rows=[1 / PL17 -> PL 17] info="));
        QVERIFY(throw_coup(w, {5}));
        QCOMPARE(corvane_test::table(monitor)->rowCount(), 0);

        QStringList seen;
        w.while_open = [&](QDialog *dialog) {
            dialog->show();
            seen << QStringLiteral("ticked %1, file %2")
                        .arg(ticked(dialog, QStringLiteral("CB_system_game_activ_2")))
                        .arg(find<QLineEdit>(dialog, QStringLiteral("LE_system_game_file_2"))->text());
            corvane_test::click(find<QCheckBox>(dialog, QStringLiteral("CB_system_game_activ_2")));
            return ok(dialog);
        };
        f5->trigger();
        QCOMPARE(seen, QStringList{"ticked 1, file main_start_pl17.syf"});
        QVERIFY(!w.player_system_game(SP2));
        QCOMPARE(corvane_test::describe(monitor).left(8), QStringLiteral("led=red "));
        QCOMPARE(corvane_test::table(monitor)->rowCount(), 0);

        const QString protocol = QDir::current().absoluteFilePath(QStringLiteral("sysout/never_written.out"));
        dialogs.file_answers << corvane_test::fixture(QStringLiteral("systemgame/load_error_syntax.syf")) << protocol;
        dialogs.answers << QMessageBox::No;   // to the error box
        w.while_open = [&](QDialog *dialog) {
            dialog->show();
            double_click_field(dialog, QStringLiteral("LE_system_game_file_3"));
            double_click_field(dialog, QStringLiteral("LE_system_output_file_3"));
            seen << QStringLiteral("protocol ticked %1").arg(ticked(dialog, QStringLiteral("CB_system_out_activ_3")));
            return ok(dialog);
        };
        f5->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Systemspiel für Spieler 3 wurde beendet!"));
        QVERIFY(!w.player_system_output(SP3));
        QVERIFY(!QFile::exists(protocol));
        w.while_open = [&](QDialog *dialog) {
            seen << QStringLiteral("protocol ticked %1").arg(ticked(dialog, QStringLiteral("CB_system_out_activ_3")));
            return int(QDialog::Rejected);
        };
        f5->trigger();
        QCOMPARE(seen.mid(1), (QStringList{"protocol ticked 1", "protocol ticked 0"}));
    }

    // The protocol holds the header and one line a coup; Stop closes it.
    // Regression row: after a reset the store counts the coups from 1 again;
    // the first coup after it was taken for a repeat of the one before the
    // reset and left out.
    void protocol_file_data()
    {
        QTest::addColumn<bool>("reset_after_first_coup");
        QTest::addColumn<int>("boxes");
        QTest::newRow("plain") << false << 1;   // the question of Stop
        // Reset's question and its advice to restart the game come too.
        QTest::newRow("reset after the first coup") << true << 3;
    }
    void protocol_file()
    {
        QFETCH(bool, reset_after_first_coup);
        QFETCH(int, boxes);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        const QString path = start_with_protocol(w, SP2, QStringLiteral("spieler2.out"));
        for (const int n : {7, 17, 30}) {
            QVERIFY(throw_coup(w, {n}));
            if (n == 7 && reset_after_first_coup) {
                dialogs.answers << QMessageBox::Yes;
                find<QAction>(&w, QStringLiteral("actionReset"))->trigger();
            }
        }
        find<QAction>(&w, QStringLiteral("actionStop"))->trigger();
        QVERIFY(!w.player_system_output(SP2));

        const QStringList lines = QString::fromUtf8(corvane_test::read_file(path)).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);   // the last line ends too
        QVERIFY(lines.at(0).startsWith(QStringLiteral(" GZ")));
        QVERIFY(lines.at(0).endsWith(settings()->get_user_sys_file(SP2)));
        QCOMPARE(lines.at(2).left(3), QStringLiteral(" 07"));
        QCOMPARE(lines.at(3).left(3), QStringLiteral(" 17"));
        QCOMPARE(lines.at(4).left(3), QStringLiteral(" 30"));
        QCOMPARE(dialogs.messages.size(), boxes);
    }

    // A protocol that cannot be opened is told once; the game goes on.
    void protocol_that_cannot_be_written()
    {
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        corvane_test::write_file(QStringLiteral("a_file"), "not a folder");
        settings()->set_user_out_file(QDir::current().absoluteFilePath(QStringLiteral("a_file/spieler2.out")), SP2);
        players()->set_system_output_active(SP2, true);
        take(SP2, QStringLiteral("engine_protocol.syf"));
        w.dia_system_start(SP2);
        w.dia_output_start(SP2);
        for (const int n : {7, 17})
            QVERIFY(throw_coup(w, {n}));

        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &box = dialogs.messages.at(0);
        QCOMPARE(box.title, QStringLiteral("Corvane Warnung"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text_format, Qt::PlainText);
        QVERIFY(box.text.startsWith(QStringLiteral("Die Protokolldatei ")));
        QVERIFY(box.text.contains(QStringLiteral("a_file/spieler2.out")));
        QVERIFY(w.player_system_game(SP2));
        QCOMPARE(chips(SP2), QStringLiteral("EC03x1"));
    }

    void protocol_ends_with_its_game_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("coup_lines");
        // Regression: after Stop the dialog showed the protocol still ticked.
        QTest::newRow("Stop") << "stop" << "engine_protocol.syf" << 2;
        QTest::newRow("the game reaches its limit") << "coups" << "engine_loss_limit.syf" << 2;
        // Regression: a start put off to the next betting that then failed
        // left its protocol open until Stop.
        QTest::newRow("a start put off to the next betting fails") << "deferred" << "load_error_syntax.syf" << 1;
    }
    // However a game ends, its protocol is closed with it, and the next
    // opening of the system-game dialog shows neither ticked.
    void protocol_ends_with_its_game()
    {
        QFETCH(QString, end);
        QFETCH(QString, file);
        QFETCH(int, coup_lines);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        const QString path = protocol_on(SP3, QStringLiteral("spieler3.out"));
        take(SP3, file);
        if (end == QLatin1String("deferred")) {
            dialogs.answers << QMessageBox::No;   // to the error box
            QVERIFY(throw_coup(w, {5}, false));
            QVERIFY(w.coup_state().coup_in_flight());
        }
        w.dia_system_start(SP3);
        w.dia_output_start(SP3);
        QVERIFY(w.player_system_output(SP3));
        if (end == QLatin1String("deferred")) {
            QTRY_VERIFY(!w.coup_state().coup_in_flight());
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Systemspiel für Spieler 3 wurde beendet!"));
        } else {
            for (const int n : {20, 25})
                QVERIFY(throw_coup(w, {n}));
            if (end == QLatin1String("stop")) {
                QVERIFY(w.player_system_output(SP3));
                find<QAction>(&w, QStringLiteral("actionStop"))->trigger();
            }
        }
        QVERIFY(!w.player_system_game(SP3));
        QVERIFY(!w.player_system_output(SP3));
        QVERIFY(!players()->get_system_output_active(SP3));
        systemspiel_dialog reopened(nullptr);
        QVERIFY(!find<QCheckBox>(&reopened, QStringLiteral("CB_system_game_activ_3"))->isChecked());
        QVERIFY(!find<QCheckBox>(&reopened, QStringLiteral("CB_system_out_activ_3"))->isChecked());
        // The header and the coups of the game, nothing after its end.
        QVERIFY(throw_coup(w, {7}));
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(path)).count(QLatin1Char('\n')), 2 + coup_lines);
    }

    void stop_order_data()
    {
        QTest::addColumn<QString>("second_file");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("open_at_stop");
        QTest::newRow("two games, one protocol")
            << "engine_protocol.syf" << QStringList{"SP2 stops, protocol closed", "SP4 stops, protocol none"} << true;
        // Regression: a protocol whose game had stopped itself stayed open
        // after Stop, as only players still played by a game were looked at.
        // It closes with its game now.
        QTest::newRow("the protocol's game stopped itself")
            << "engine_loss_limit.syf" << QStringList{"SP4 stops, protocol none"} << false;
    }
    // Stop closes the protocol first, then stops the games, players 1 to 4,
    // and closes every protocol left open.
    void stop_order()
    {
        QFETCH(QString, second_file);
        QFETCH(QStringList, order);
        QFETCH(bool, open_at_stop);
        scripted_dialogs dialogs;
        system_main_window w;
        start_game(w, true);
        const QString path = protocol_on(SP2, QStringLiteral("spieler2.out"));
        take(SP2, second_file);
        take(SP4, QStringLiteral("engine_protocol.syf"));
        w.dia_system_start(SP2);
        w.dia_system_start(SP4);
        w.dia_output_start(SP2);
        for (const int n : {20, 25})
            QVERIFY(throw_coup(w, {n}));
        QPointer<system_output> output = w.player_system_output(SP2);
        QCOMPARE(output && output->is_open(), open_at_stop);

        QStringList log;
        connect(players(), &players_control::recreate_prison_jetons, &w, [&](general_player::player_names p) {
            log << QStringLiteral("SP%1 stops, protocol %2")
                       .arg(p + 1)
                       .arg(!w.player_system_output(p) ? (p == SP2 ? "closed" : "none") : "open");
        });
        find<QAction>(&w, QStringLiteral("actionStop"))->trigger();
        QCOMPARE(log, order);
        QVERIFY(!w.player_system_output(SP2));
        QTRY_VERIFY(!output);
        QCOMPARE(QString::fromUtf8(corvane_test::read_file(path)).count(QLatin1Char('\n')), 4);
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_system_games)
#include "tst_mainwindow_system_games.moc"
