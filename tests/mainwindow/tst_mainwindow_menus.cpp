/*
 * Tests the main window's menu entries and shortcuts through the test driver window: the modal
 * statistic dialogs, the four player monitors, the two chart windows, the web page entries and the
 * F1 help. The shared game state is settings()->game_state, where 1 means running and 2 means
 * paused. The driver's while_open hook receives each dialog the window would run modally and
 * returns its result in place of a real event loop, and runs counts those calls. Windows closed
 * during a test go away only once their deferred deletions are delivered, so QPointer checks come
 * after delete_closed_windows.
 */
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTranslator>
#include <QWindow>

#include <unistd.h>

#include "app/setting.h"
#include "common/help_links.h"
#include "common/kept_grabs.h"
#include "common/main_window_driver.h"
#include "common/recording_desktop.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "mainwindow/help_viewer.h"
#include "workbench/systemgame_monitor.h"

using corvane_test::find;

namespace {

// Finds a menu entry by its object name among the window's children, so a test can trigger it
// without opening the menu.
QAction *action(const QWidget &w, const QString &name)
{
    return find<QAction>(&w, name);
}

void delete_closed_windows()
{
    // Windows removed with deleteLater are destroyed only when DeferredDelete events are
    // delivered; delivering them here lets a QPointer read null straight away instead of after a
    // later event loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The processes this test program has started and that still run.
QStringList child_processes()
{
    // Holds the /proc directory names whose parent pid equals this process's pid, as strings.
    QStringList children;
    const QByteArray own = QByteArray::number(qint64(getpid()));
    // Linux only; non-numeric entries either have no stat file and are skipped, or name a process
    // whose parent is not this one.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...", where the name may hold blanks.
        const QByteArray line = stat.readAll();
        // Cuts the line after the last ')' and the following blank, so the name cannot shift the
        // fields; "123 (a) b) S 456 ..." becomes "S 456 ...", so field 0 is the state and field 1
        // the parent pid 456.
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest.at(1) == own)
            children << pid;
    }
    return children;
}

// The shortcut reaches the window the user works in. Where no window
// manager hands out the focus (a bare virtual display) the test does.
void press_f1(QWidget &window)
{
    // Both calls are needed: without an active window the key click below would not be delivered
    // as a shortcut.
    QApplication::setActiveWindow(&window);
    QCOMPARE(QApplication::activeWindow(), &window);
    QTest::keyClick(&window, Qt::Key_F1);
}

// Turns the main window's web addresses into `address`, as a translation may.
class address_translation : public QTranslator
{
public:
    // Installed only for a non-empty address, so rows without a translation keep the window's
    // built-in addresses.
    explicit address_translation(const QString &address)
        : address(address)
    {
        if (!address.isEmpty())
            QCoreApplication::installTranslator(this);
    }
    // Removing it on destruction keeps later tests from seeing translated addresses.
    ~address_translation() override { QCoreApplication::removeTranslator(this); }

    // Returning false makes Qt ask this translator at all.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only texts of the MainWindow context that begin with the site's address are replaced;
        // every other text gets an empty string, which Qt treats as "not translated" and keeps the
        // source text.
        if (qstrcmp(context, "MainWindow") == 0 && QByteArray(source).startsWith("https://www.corvane.example/"))
            return address;
        return QString();
    }

private:
    QString address;
};

} // namespace

// A chart window beside the table as the main window sees one: made for a
// store and a scale, and saying when it closes.
class test_chart : public QDialog
{
    Q_OBJECT

public:
    // Keeps the store and scale it was made with so a test can check what the main window passed
    // in.
    test_chart(statistic_data *store, double scale)
        : store(store)
        , scale(scale)
    {
    }

    statistic_data *const store;
    const double scale;

signals:
    void chart_statistic_dialog_close();

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The signal goes out before the base close, so the main window's close slot runs while
        // the chart is still whole.
        emit chart_statistic_dialog_close();
        QDialog::closeEvent(event);
    }
};

// The main window with test windows for the player chart and the
// throw-width chart.
class chart_main_window : public test_main_window
{
protected:
    // Each factory hook builds a test chart and ties its close signal to the slot that closing the
    // real chart would reach, so the test sees the window's own reaction to a closed chart.
    QDialog *make_player_chart(statistic_data *store, double scale) override
    {
        auto *chart = new test_chart(store, scale);
        connect(chart, &test_chart::chart_statistic_dialog_close, this, &MainWindow::closeSpielerstatistik);
        return chart;
    }
    QDialog *make_throwwidth_chart(statistic_data *store, double scale) override
    {
        auto *chart = new test_chart(store, scale);
        connect(chart, &test_chart::chart_statistic_dialog_close, this, &MainWindow::closeThrowwidth);
        return chart;
    }
};

class tst_mainwindow_menus : public QObject
{
    Q_OBJECT

private slots:
    // No update check when a test shows the window.
    void init() { corvane_test::reset_game_singletons({QStringLiteral("s_auto_update_check=false")}); }
    // help_on_f1 sets the default locale; this puts the German default back so later tests do not
    // run under an English one.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Every modal statistic dialog of the menus. An entry whose dialog is
    // not built yet has no slot and is skipped (the form test sees it
    // disabled).
    void statistic_dialogs_hold_the_game_data()
    {
        // Each of the 14 entries gets a running and a paused row, 28 rows in all, named for
        // example "actionJahr, paused".
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("paused");
        const QList<QPair<QString, QString>> entries{
            {"action_T_Standard_Wie_oft", "table_statistic_base"},
            {"action_T_Standard_Seit_wann_nicht", "table_statistic_base"},
            {"action_T_Annoncen_Wie_oft", "table_statistic_extended"},
            {"action_T_Annoncen_Seit_wann_nicht", "table_statistic_extended"},
            {"action_C_Standard_Wie_oft_2", "chart_statistic"},
            {"action_C_Standard_Seit_wann_nicht_2", "chart_statistic"},
            {"actionKesselverteilung", "wheel_distribution"},
            {"actionH_ufigkeit", "table_frequency"},
            {"actionFolgezahlen", "table_follow_number"},
            {"actionSerien", "table_statistic_serie"},
            {"actionAktuell", "actual_permanence"},
            {"actionVerlauf", "muster_statistic"},
            {"actionMuster_Serien", "muster_statistic_serien"},
            {"actionJahr", "year_file_permanenz"},
        };
        for (const auto &entry : entries) {
            for (const bool paused : {false, true}) {
                const QString row = entry.first + (paused ? QStringLiteral(", paused") : QStringLiteral(", running"));
                QTest::newRow(qPrintable(row)) << entry.first << entry.second << paused;
            }
        }
    }
    // The dialog is made without parent for one run, a running game is
    // held while it is open and runs again afterwards, a paused one stays
    // paused, and the dialog is deleted afterwards.
    void statistic_dialogs_hold_the_game()
    {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        QFETCH(bool, paused);
        // Qt's auto-connection naming: the entry "actionJahr" gives "on_actionJahr_triggered()";
        // indexOfSlot answers -1 when the window has no such slot.
        const QByteArray slot = "on_" + entry.toLatin1() + "_triggered()";
        if (MainWindow::staticMetaObject.indexOfSlot(slot.constData()) < 0)
            QSKIP("the entry's dialog is not built yet");
        test_main_window w;
        QAction *chosen = action(w, entry);
        QVERIFY(chosen->isEnabled());
        // A started game with one coup of 17 gives the dialogs data and puts the game in the
        // running state 1.
        corvane_test::start_game(w, true);
        QVERIFY(corvane_test::throw_coup(w, {17}));
        if (paused)
            w.toggle_pause(false);
        const int before = settings()->game_state;
        QCOMPARE(before, paused ? 2 : 1);

        QPointer<QDialog> opened;
        QString made;
        bool without_parent = false;
        bool on_top = false;
        int state_while_open = -1;
        // Called in place of running the dialog; it records what the window built and the game
        // state at that moment, then answers Accepted.
        w.while_open = [&](QDialog *shown) {
            opened = shown;
            made = QLatin1String(shown->metaObject()->className());
            without_parent = !shown->parent();
            on_top = shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            state_while_open = settings()->game_state;
            return int(QDialog::Accepted);
        };
        chosen->trigger();
        QCOMPARE(w.runs, 1);
        QCOMPARE(made, dialog);
        QVERIFY(without_parent);
        // Regression: a dialog opened below the system-game monitors, which stay on top.
        QVERIFY(on_top);
        // State 2 while open means a running game was paused for the dialog; afterwards it must be
        // back to what it was before, so a paused game stays paused.
        QCOMPARE(state_while_open, 2);
        QCOMPARE(settings()->game_state, before);
        // Still alive right after the trigger: the dialog is deleted by a deferred deletion, not
        // at once.
        QVERIFY(opened);
        delete_closed_windows();
        QVERIFY(!opened);
    }

    void monitors_and_minimising()
    {
        // Records every message box the window asks for instead of showing it.
        scripted_dialogs dialogs;
        test_main_window w;
        w.show();
        for (int p = 0; p < 4; ++p) {
            QVERIFY(!w.monitor(p)->isVisible());
            // The entries actionSpieler_1 to actionSpieler_4 open monitors 0 to 3, each shown
            // without making it modal.
            action(w, QStringLiteral("actionSpieler_%1").arg(p + 1))->trigger();
            QVERIFY(w.monitor(p)->isVisible());
            QVERIFY(!w.monitor(p)->isModal());
        }
        for (int p = 0; p < 4; ++p)
            w.monitor(p)->close();
        QVERIFY(!w.isMinimized());
        // The minimise entry works once the monitors are closed again.
        action(w, QStringLiteral("actionHotminimized"))->trigger();
        QVERIFY(w.isMinimized());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Regression: the first monitor's question (switch the betting time bar
    // to manual?) came before the monitor was on screen, and the coup cycle
    // ran on under it: a new coup was thrown while it waited. The game is
    // held while the question is open, as for the window's other dialogs; a
    // paused game stays paused.
    void monitor_question_holds_the_game_data()
    {
        // Each row gives the pause state, the answer to the question, and the game state and
        // betting time bar value expected afterwards; only Yes sets the bar to 0.
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("state_after");
        QTest::addColumn<int>("betting_time_after");
        QTest::newRow("running, No") << false << false << 1 << 60000;
        QTest::newRow("running, Yes: the bar is manual") << false << true << 1 << 0;
        QTest::newRow("paused, No") << true << false << 2 << 60000;
    }
    void monitor_question_holds_the_game()
    {
        QFETCH(bool, paused);
        QFETCH(bool, yes);
        QFETCH(int, state_after);
        QFETCH(int, betting_time_after);
        // A betting time of 60000 lets the No rows show the value untouched.
        corvane_test::reset_game_singletons({QStringLiteral("s_balkenzeit=60000")});
        watching_dialogs dialogs;
        // The queued answer is handed to the first message box the window asks for.
        dialogs.answers << (yes ? QMessageBox::Yes : QMessageBox::No);
        test_main_window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        corvane_test::start_game(w, true);
        if (paused)
            action(w, QStringLiteral("actionPause"))->trigger();
        QString at_question;
        // Runs when the question is asked, so it sees the game state and whether the monitor is
        // already exposed at that moment; a bool passed to arg prints 1 or 0.
        dialogs.on_message = [&](const message_request &) {
            at_question = QStringLiteral("state %1, monitor on screen %2")
                              .arg(settings()->game_state)
                              .arg(w.monitor(0)->windowHandle()->isExposed());
        };
        action(w, QStringLiteral("actionSpieler_1"))->trigger();
        // QTRY because the question comes some time after the trigger, once the monitor is on
        // screen.
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(at_question, QStringLiteral("state 2, monitor on screen 1"));
        QCOMPARE(settings()->game_state, state_after);
        QCOMPARE(settings()->get_balkenzeit(), betting_time_after);
        w.monitor(0)->close();
    }

    // Regression: the game's keys did nothing while a monitor was the
    // active window, and the monitors stay open during the whole game.
    void game_keys_work_from_a_monitor_data()
    {
        // A key and its modifiers are packed into one int, as Qt::SHIFT | Qt::Key_F3 for the last
        // row.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("action_name");
        QTest::newRow("F2 Start") << int(Qt::Key_F2) << "actionStart";
        QTest::newRow("F5 system games") << int(Qt::Key_F5) << "actionSystemspiel";
        QTest::newRow("F9 replay") << int(Qt::Key_F9) << "actionReplay";
        QTest::newRow("Shift+F3 monitor 3") << int(Qt::SHIFT | Qt::Key_F3) << "actionSpieler_3";
    }
    void game_keys_work_from_a_monitor()
    {
        QFETCH(int, key);
        QFETCH(QString, action_name);
        scripted_dialogs dialogs;
        test_main_window w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        action(w, QStringLiteral("actionSpieler_2"))->trigger();
        QWidget *monitor = w.monitor(1);
        // The monitor must be on screen before it can become the active window.
        QVERIFY(QTest::qWaitForWindowExposed(monitor));
        QApplication::setActiveWindow(monitor);
        QCOMPARE(QApplication::activeWindow(), monitor);
        QSignalSpy triggered(action(w, action_name), &QAction::triggered);
        // Splits the packed value again: Shift+F3 gives Qt::Key_F3 with Qt::ShiftModifier.
        QTest::keyClick(monitor, Qt::Key(key & ~Qt::KeyboardModifierMask), Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        // Exactly one trigger shows the shortcut reached the main window's action while the
        // monitor was active.
        QCOMPARE(triggered.count(), 1);
        monitor->close();
    }

    void chart_windows()
    {
        chart_main_window w;
        QAction *player_entry = action(w, QStringLiteral("actionSpielerstatistik"));
        QAction *width_entry = action(w, QStringLiteral("actionWurfweite"));
        player_entry->trigger();
        width_entry->trigger();
        QPointer<test_chart> player = qobject_cast<test_chart *>(w.player_chart_window());
        QPointer<test_chart> width = qobject_cast<test_chart *>(w.throwwidth_chart_window());
        QVERIFY(player && width);
        for (test_chart *chart : {player.data(), width.data()}) {
            QVERIFY(chart->isVisible());
            QVERIFY(!chart->isModal());
            QVERIFY(!chart->parent());
            QCOMPARE(chart->store, w.statistics_store());
            // Both charts are made with the store the main window owns and, before any rescale, a
            // scale of 0.0.
            QCOMPARE(chart->scale, 0.0);
        }
        // The charts are not run through the modal dialog path, and their entries stay disabled
        // while they are open.
        QCOMPARE(w.runs, 0);
        QVERIFY(!player_entry->isEnabled());
        QVERIFY(!width_entry->isEnabled());

        // Closed by the user: gone, and the entry is back.
        player->close();
        // The close goes through test_chart::closeEvent to the window's close slot, which drops
        // the chart and enables its entry again.
        delete_closed_windows();
        QVERIFY(!player);
        QVERIFY(!w.player_chart_window());
        QVERIFY(player_entry->isEnabled());
        QVERIFY(!width_entry->isEnabled());

        // A new scale replaces the player chart by one at that scale; the
        // throw-width chart stays as it is.
        player_entry->trigger();
        player = qobject_cast<test_chart *>(w.player_chart_window());
        // A screen factor of 3 gives the scale 0.3 checked below.
        settings()->set_scr_res_factor(3);
        w.initializes_base_parameter();
        // Null without delivering deferred deletions: the rescale deletes the old player chart at
        // once and opens a new one.
        QVERIFY(!player);
        player = qobject_cast<test_chart *>(w.player_chart_window());
        QVERIFY(player);
        QVERIFY(player->isVisible());
        QCOMPARE(player->scale, 0.3);
        QVERIFY(!player_entry->isEnabled());
        // The throw-width chart is the same object as before and keeps the scale 0.0.
        QCOMPARE(w.throwwidth_chart_window(), width.data());
        QVERIFY(width->isVisible());
        QCOMPARE(width->scale, 0.0);

        // Closing the main window closes both.
        w.close();
        delete_closed_windows();
        QVERIFY(!player);
        QVERIFY(!width);
        QVERIFY(player_entry->isEnabled());
        QVERIFY(width_entry->isEnabled());
    }

    void web_pages_data()
    {
        QTest::addColumn<QString>("entry");
        // The rows cover the desktop accepting or refusing the address and a translation that
        // gives a web page, a local file or a program path; only web addresses are handed on, and
        // every case that is not handed on, or is refused, gives one warning.
        QTest::addColumn<QString>("translated");   // the address a translation gives, or none
        QTest::addColumn<bool>("accepts");         // the desktop's answer
        QTest::addColumn<bool>("handed_on");
        QTest::addColumn<bool>("warned");
        const QString home = QStringLiteral("actionHomepage");
        const QString download = QStringLiteral("actionSystenspiel_Download");
        QTest::newRow("homepage") << home << "" << true << true << false;
        QTest::newRow("download page") << download << "" << true << true << false;
        QTest::newRow("homepage, desktop refuses") << home << "" << false << true << true;
        QTest::newRow("download page, desktop refuses") << download << "" << false << true << true;
        QTest::newRow("translated homepage") << home << "https://www.corvane.example/en/" << true << true << false;
        QTest::newRow("download page translated to a file") << download << "file:///etc/passwd" << true << false
                                                             << true;
        QTest::newRow("homepage translated to a program") << home << "/usr/bin/xterm" << true << false << true;
    }
    void web_pages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, translated);
        QFETCH(bool, accepts);
        QFETCH(bool, handed_on);
        QFETCH(bool, warned);
        // Records the addresses given to the desktop and answers with accepts instead of opening
        // anything.
        recording_desktop desktop;
        desktop.accepts = accepts;
        scripted_dialogs dialogs;
        // Installed before the window is built, so the window reads the translated address.
        address_translation translation(translated);
        test_main_window w;
        action(w, entry)->trigger();

        // The address expected: the translation if there is one, else the homepage or the download
        // page.
        QString address = translated;
        if (address.isEmpty() && entry == QLatin1String("actionHomepage"))
            address = QStringLiteral("https://www.corvane.example/");
        if (address.isEmpty())
            address = QStringLiteral("https://www.corvane.example/INDEXD1.HTM?./deutsch/SYSTEMSOURCE.HTM");
        if (handed_on) {
            QCOMPARE(desktop.opened.size(), 1);
            QCOMPARE(desktop.opened.first().toString(), address);
            // The untranslated download address must keep its '?' as the query separator, not have
            // it escaped into the path.
            if (translated.isEmpty() && entry == QLatin1String("actionSystenspiel_Download")) {
                QCOMPARE(desktop.opened.first().path(), QStringLiteral("/INDEXD1.HTM"));
                QCOMPARE(desktop.opened.first().query(), QStringLiteral("./deutsch/SYSTEMSOURCE.HTM"));
            }
        } else {
            QVERIFY(desktop.opened.isEmpty());
        }
        QCOMPARE(dialogs.messages.size(), warned ? 1 : 0);
        if (warned) {
            const message_request &box = dialogs.messages.first();
            QCOMPARE(box.title, QStringLiteral("Corvane Warnung"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            // The warning has no parent and quotes the address the user should try by hand.
            QVERIFY(!box.parent);
            QCOMPARE(box.text, QStringLiteral("Die Seite konnte nicht erreicht werden - versuchen Sie es bitte direkt "
                                              "über Ihren Browser (")
                                   + address + QStringLiteral(")!"));
        }
    }

    void help_on_f1_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("title");
        // The explicit rows set the system locale to the other language, so the language setting
        // must win; with 0 the system locale decides.
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("German") << 1 << english << "de" << "Corvane Hilfe";
        QTest::newRow("English") << 2 << german << "en" << "Corvane Help";
        QTest::newRow("auto, German system") << 0 << german << "de" << "Corvane Hilfe";
        QTest::newRow("auto, English system") << 0 << english << "en" << "Corvane Help";
    }
    // A user presses F1, reads the help in the chosen language, follows a
    // link to another page and one to the web site, presses F1 again and
    // closes the main window. No program is started for any of it.
    void help_on_f1()
    {
        QFETCH(int, language);
        QFETCH(QLocale, locale);
        QFETCH(QString, help);
        QFETCH(QString, title);
        // Undone in cleanup.
        QLocale::setDefault(locale);
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_language=%1").arg(language), QStringLiteral("s_auto_update_check=false")});
        recording_desktop desktop;
        // Compared at the end: any program still running that this process started would show up
        // as an extra entry.
        const QStringList children = child_processes();
        // For "de" this is qrc:/help/de/index.html.
        const QUrl index(QStringLiteral("qrc:/help/%1/index.html").arg(help));
        {
            test_main_window w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            press_f1(w);
            QPointer<help_viewer> viewer = w.help_window();
            QVERIFY(viewer);
            QVERIFY(viewer->isVisible());
            QVERIFY(!viewer->parent());
            QCOMPARE(viewer->windowTitle(), title);
            QCOMPARE(viewer->page(), index);
            corvane_test::keep_grab(viewer->grab().toImage(), QStringLiteral("help_%1_index").arg(help));

            QTextBrowser *browser = viewer->browser();
            // link_point gives the viewport position of a link to the target, with a negative x
            // when the page has no such link.
            const QPoint chips = corvane_test::link_point(browser, QStringLiteral("chips.html"));
            QVERIFY(chips.x() >= 0);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, chips);
            QCOMPARE(viewer->page(), QUrl(QStringLiteral("qrc:/help/%1/chips.html").arg(help)));
            corvane_test::keep_grab(viewer->grab().toImage(), QStringLiteral("help_%1_chips").arg(help));

            // F1 again: the same window, back on the index page.
            press_f1(w);
            // A second F1 reuses the open window and returns it to the index page.
            QCOMPARE(w.help_window(), viewer.data());
            QCOMPARE(viewer->page(), index);

            const QString site = QStringLiteral("https://www.corvane.example/");
            const QPoint web = corvane_test::link_point(browser, site);
            QVERIFY(web.x() >= 0);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, web);
            // The web link goes to the desktop, not into the viewer, which stays on the index
            // page.
            QCOMPARE(desktop.opened, QList<QUrl>{QUrl(site)});
            QCOMPARE(viewer->page(), index);

            w.close();
            delete_closed_windows();
            // The help window has no parent, yet closing the main window deletes it.
            QVERIFY(!viewer);
            QVERIFY(!w.help_window());
        }
        QCOMPARE(child_processes(), children);
    }

    // Regression: the open help window took the new title on a language
    // change but kept showing its page in the old language.
    void open_help_follows_the_language_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        // Each row opens a page in one language and expects the same page, fragment kept, in the
        // other language after the switch.
        QTest::newRow("German to English") << 1 << 2 << "qrc:/help/de/chips.html" << "qrc:/help/en/chips.html"
                                           << "Corvane Help";
        QTest::newRow("English to German, place on the page")
            << 2 << 1 << "qrc:/help/en/options.html#x" << "qrc:/help/de/options.html#x" << "Corvane Hilfe";
        QTest::newRow("German to English, the bet codes") << 1 << 2 << "qrc:/help/de/bet_codes.html#ec"
                                                          << "qrc:/help/en/bet_codes.html#ec" << "Corvane Help";
    }
    void open_help_follows_the_language()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, page);
        QFETCH(QString, shown);
        QFETCH(QString, title);
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_language=%1").arg(from), QStringLiteral("s_auto_update_check=false")});
        test_main_window w;
        w.findChild<QAction *>(QStringLiteral("actionHilfe"))->trigger();
        QPointer<help_viewer> viewer = w.help_window();
        QVERIFY(viewer);
        // Opens a page other than the index before the language changes.
        viewer->show_page(QUrl(page));
        QCOMPARE(viewer->page(), QUrl(page));
        w.set_game_language(general_setting::setting_language(to));
        // Lets any queued update from the language change reach the viewer before it is checked.
        QCoreApplication::processEvents();
        QCOMPARE(viewer->windowTitle(), title);
        QCOMPARE(viewer->page(), QUrl(shown));
        // Switches back to German so later tests start from the German language setting.
        w.set_game_language(general_setting::LANG_DEUTSCH);
        w.close();
        delete_closed_windows();
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_menus)
#include "tst_mainwindow_menus.moc"
