/*
 * Checks the main window's "Dateien" menu, whose seventeen file entries show each player's system
 * file and protocol and the load files. Each test seeds the settings through reset_game_singletons
 * with options from file_options, builds a test_main_window, and reads the entries by object name
 * through shown(). It compares them with expected_entries, which pairs each label with the file
 * name after the last slash, or gives the bare label disabled. choose_load_files drives the
 * load-file dialog through the window's while_open hook. The tests check the entries after
 * construction, after the dialog, after the first hover over "Systemspieldatei", and after a
 * change of language.
 */
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include "app/setting.h"
#include "common/english_translation.h"
#include "common/main_window_driver.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"

using corvane_test::find;

namespace {

// The 17 entries of the menu "Dateien" that stand for a known file.
QStringList file_entries()
{
    // The order is the system files of players 1 to 4, their protocols, the main load file, then
    // the eight follow files. expected_entries builds its labels in the same order.
    QStringList names;
    for (int p = 1; p <= 4; ++p)
        names << QStringLiteral("action_sys_player%1").arg(p);
    for (int p = 1; p <= 4; ++p)
        names << QStringLiteral("action_sys_out_player%1").arg(p);
    names << QStringLiteral("actionHauptladedatei");
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("actionFolgeladedatei_%1").arg(i);
    return names;
}

// An entry as the menu shows it: its text with the shortcut marks taken out
// ("&&" shows as "&"), and "-" when it is disabled.
QString shown(const QAction *action)
{
    // A '&' with a character after it is dropped and that character kept, so "&&p.out" shows as
    // "&p.out" and "a&b" as "ab"; a '&' at the very end stays.
    QString text;
    const QString raw = action->text();
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QLatin1Char('&') && i + 1 < raw.size())
            ++i;
        text += raw.at(i);
    }
    return action->isEnabled() ? text : QStringLiteral("-") + text;
}

QStringList shown_entries(const QWidget &w)
{
    QStringList entries;
    for (const QString &name : file_entries())
        entries << shown(find<QAction>(&w, name));
    return entries;
}

// The 17 entries as expected: the players' files, the protocols, the load
// files; an empty path gives the bare label, disabled.
QStringList expected_entries(const QStringList &system_files, const QStringList &protocols,
                             const QStringList &load_files, const QString &player = QStringLiteral("Spieler"),
                             const QString &main_file = QStringLiteral("Hauptladedatei"),
                             const QString &follow_file = QStringLiteral("Folgeladedatei"))
{
    // System files and protocols share one label, so "Spieler 2" names both player 2's system file
    // and player 2's protocol.
    QStringList labels;
    for (int p = 1; p <= 4; ++p)
        labels << player + QStringLiteral(" %1").arg(p);
    for (int p = 1; p <= 4; ++p)
        labels << player + QStringLiteral(" %1").arg(p);
    labels << main_file;
    for (int i = 1; i <= 8; ++i)
        labels << follow_file + QStringLiteral(" %1").arg(i);
    // Paths line up with the labels: 0 to 3 are system files, 4 to 7 protocols, and 8 to 16 the
    // main and follow load files. Callers pass exactly four system files and four protocols, and
    // mid keeps at most nine load files, so a list of twelve gives only its first nine.
    const QStringList paths = system_files + protocols + load_files.mid(0, 9);
    QStringList entries;
    for (int i = 0; i < labels.size(); ++i) {
        // value() gives an empty string past the end, and section takes the part after the last
        // slash. So "/x/y/a.syf" in the first place gives "Spieler 1 (a.syf)", and an empty path
        // gives "-Spieler 1".
        const QString name = paths.value(i).section(QLatin1Char('/'), -1);
        entries << (name.isEmpty() ? QStringLiteral("-") + labels.at(i)
                                   : labels.at(i) + QStringLiteral(" (") + name + QLatin1Char(')'));
    }
    return entries;
}

QStringList file_options(const QStringList &system_files, const QStringList &protocols)
{
    // Turns off the automatic update check, then adds one option per non-empty path, numbered 1 to
    // 4, so empty entries leave the setting unset.
    QStringList options{QStringLiteral("s_auto_update_check=false")};
    for (int p = 0; p < 4; ++p) {
        if (!system_files.value(p).isEmpty())
            options << QStringLiteral("s_user_sys_file_%1=%2").arg(p + 1).arg(system_files.at(p));
        if (!protocols.value(p).isEmpty())
            options << QStringLiteral("s_user_out_file_%1=%2").arg(p + 1).arg(protocols.at(p));
    }
    return options;
}

// The load-file dialog leaves `files` in the store, as its OK does; the
// menu follows after the dialog.
void choose_load_files(test_main_window &w, const QStringList &files)
{
    // The hook runs while the dialog is open. It stores the state in the numberStorage singleton
    // and returns Accepted in place of the user's OK.
    w.while_open = [&files](QDialog *) {
        numberStorage::load_file_state_type state;
        state.loadfiles = files;
        Singleton<numberStorage>::instance()->set_load_file_state(state);
        return int(QDialog::Accepted);
    };
    find<QAction>(&w, QStringLiteral("actionLadedatei"))->trigger();
    // The hook captures files by reference, so it is cleared before the function returns.
    w.while_open = nullptr;
}

// Unset arguments are empty, so each list has four entries and keeps the paths aligned in
// expected_entries.
QStringList four(const QString &first = QString(), const QString &second = QString(),
                 const QString &third = QString(), const QString &fourth = QString())
{
    return {first, second, third, fourth};
}

} // namespace

class tst_menu_window : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<QStringList>("system_files");
        QTest::addColumn<QStringList>("protocols");
        QTest::addColumn<QStringList>("load_files");
        const QStringList no_load_files = numberStorage::empty_load_files();
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QStringLiteral("/perm/day%1.inp").arg(i);
        QStringList third_follow_file = no_load_files;
        // Index 0 holds the main load file, so index 3 is follow file 3.
        third_follow_file[3] = QStringLiteral("/perm/f3.inp");

        QTest::newRow("nothing set") << four() << four() << no_load_files;
        QTest::newRow("player 1 with a file in a folder") << four(QStringLiteral("/x/y/a.syf")) << four()
                                                          << no_load_files;
        QTest::newRow("all players, protocols of 2 and 4")
            << four(QStringLiteral("/s/p1.syf"), QStringLiteral("/s/p2.syf"), QStringLiteral("/s/p3.syf"),
                    QStringLiteral("/s/p4.syf"))
            << four(QString(), QStringLiteral("/o/p2.out"), QString(), QStringLiteral("/o/p4.out"))
            << no_load_files;
        QTest::newRow("only follow file 3") << four() << four() << third_follow_file;
        QTest::newRow("collective file of twelve fills the nine") << four() << four() << twelve;
        // expected_entries uses the names as they are, so this row passes only if the shown
        // entries keep "a&b.syf" and "&&p.out" intact after shown() strips the marks.
        QTest::newRow("a shortcut mark in the name")
            << four(QString(), QStringLiteral("/x/a&b.syf")) << four(QStringLiteral("/o/&&p.out")) << no_load_files;
    }
    // The settings' files are in the menu from construction on; the load
    // files after the load-file dialog; clearing them disables their entries
    // again.
    void entries()
    {
        QFETCH(QStringList, system_files);
        QFETCH(QStringList, protocols);
        QFETCH(QStringList, load_files);
        // Reset before the window is constructed, because it reads the files from the settings on
        // construction.
        corvane_test::reset_game_singletons(file_options(system_files, protocols));
        test_main_window w;
        const QStringList no_load_files = numberStorage::empty_load_files();
        // Before the dialog runs, no load file is set, whatever the row holds.
        QCOMPARE(shown_entries(w), expected_entries(system_files, protocols, no_load_files));

        choose_load_files(w, load_files);
        QCOMPARE(shown_entries(w), expected_entries(system_files, protocols, load_files));

        // Choosing the empty list disables the load entries again.
        choose_load_files(w, no_load_files);
        QCOMPARE(shown_entries(w), expected_entries(system_files, protocols, no_load_files));

        // "Neu..." and "Öffnen..." are always there.
        for (const char *name : {"actionFileNeu", "actionFileOeffnen"})
            QVERIFY(find<QAction>(&w, QLatin1String(name))->isEnabled());
    }

    // The first hover over "Systemspieldatei" brings the entries up to date
    // (the system-game dialog may have changed the files); hovers over other
    // entries, and later ones, change nothing.
    void first_hover()
    {
        corvane_test::reset_game_singletons(file_options(four(), four()));
        test_main_window w;
        QMenuBar *bar = find<QMenuBar>(&w, QStringLiteral("menuBar"));
        QAction *player1 = find<QAction>(&w, QStringLiteral("action_sys_player1"));
        // After construction with no files, player 1's entry is disabled.
        QCOMPARE(shown(player1), QStringLiteral("-Spieler 1"));

        Singleton<setting>::instance()->set_user_sys_file(QStringLiteral("/x/a.syf"), 0);
        // Emitting hovered stands for the mouse over a menu. Hovers over Protokoll and Dateien
        // leave the entry stale, although the setting has changed.
        emit bar->hovered(find<QMenu>(&w, QStringLiteral("menuProtokoll"))->menuAction());
        emit bar->hovered(find<QMenu>(&w, QStringLiteral("menuDateien"))->menuAction());
        QCOMPARE(shown(player1), QStringLiteral("-Spieler 1"));

        QAction *system_files = find<QMenu>(&w, QStringLiteral("menuSystemspieldatei"))->menuAction();
        // The first hover over Systemspieldatei reads the new file.
        emit bar->hovered(system_files);
        QCOMPARE(shown(player1), QStringLiteral("Spieler 1 (a.syf)"));

        Singleton<setting>::instance()->set_user_sys_file(QStringLiteral("/x/b.syf"), 0);
        // A second hover does not read the changed setting again, so a.syf stays.
        emit bar->hovered(system_files);
        QCOMPARE(shown(player1), QStringLiteral("Spieler 1 (a.syf)"));
    }

    // The form's retranslation gives the bare labels back; the entries then
    // carry their files again, in the new language.
    void language_change()
    {
        const QStringList system_files = four(QStringLiteral("/x/a.syf"));
        const QStringList protocols = four(QString(), QString(), QStringLiteral("/o/p3.out"));
        corvane_test::reset_game_singletons(file_options(system_files, protocols));
        test_main_window w;
        QStringList load_files = numberStorage::empty_load_files();
        // Index 0 is the main load file and index 2 is follow file 2.
        load_files[0] = QStringLiteral("/perm/main.inp");
        load_files[2] = QStringLiteral("/perm/f2.inp");
        choose_load_files(w, load_files);
        {
            // Within this scope the entries carry the English labels with their files. After it,
            // the expected German labels return, still with their files.
            english_translation english;
            QVERIFY(english.loaded());
            QCOMPARE(shown_entries(w), expected_entries(system_files, protocols, load_files, QStringLiteral("Player"),
                                                        QStringLiteral("Main load file"),
                                                        QStringLiteral("Follow load file")));
        }
        QCOMPARE(shown_entries(w), expected_entries(system_files, protocols, load_files));
    }
};

CORVANE_TEST_MAIN(tst_menu_window)
#include "tst_menu_window.moc"
