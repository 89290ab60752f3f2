/*
 * Builds the main window from reset game singletons and checks what construction leaves behind.
 * This covers the unscaled panel geometry, the statistic store living on its own worker thread,
 * and four parentless monitors that close with the window. It also covers the wheel check boxes
 * staying clickable over the statistic panel, and the ball and state labels surviving a language
 * change. The start-up history load keeps the controls disabled until the statistics have counted
 * it, and destruction waits for the worker before the year statistic and settings files are
 * written. Tests that depend on dates fix the clock, and they write their files to the working
 * directory.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

#include "app/setting.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"
#include "workbench/systemgame_monitor.h"

using corvane_test::ball_number;
using corvane_test::find;

namespace {

// True only when the Start action and all five menus are enabled.
bool controls_enabled(const MainWindow &w)
{
    bool all = find<QAction>(&w, QStringLiteral("actionStart"))->isEnabled();
    for (const char *menu : {"menuSpielfunktionen", "menuStatistik", "menuHilfe", "menuPermanenz", "menuDateien"})
        all = all && find<QMenu>(&w, QLatin1String(menu))->menuAction()->isEnabled();
    return all;
}

// True only when the Start action and all five menus are disabled. A mixed state makes both
// helpers false, so waiting on one waits for all controls.
bool controls_disabled(const MainWindow &w)
{
    bool none = !find<QAction>(&w, QStringLiteral("actionStart"))->isEnabled();
    for (const char *menu : {"menuSpielfunktionen", "menuStatistik", "menuHilfe", "menuPermanenz", "menuDateien"})
        none = none && !find<QMenu>(&w, QLatin1String(menu))->menuAction()->isEnabled();
    return none;
}

} // namespace

class tst_mainwindow_construction : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test builds its window from default settings.
        corvane_test::reset_game_singletons();
    }

    void cleanup()
    {
        // Each test ends by handing the clock a null QDateTime, whatever fixed date the test set.
        corvane_clock::set_fixed(QDateTime());
        // Objects scheduled with deleteLater in one test are deleted before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The scale counts as changed at the first application of the settings,
    // so the view is built at scale 0 too.
    void constructed_view_and_store()
    {
        test_main_window w;
        QVERIFY(w.wheel_view());
        QCOMPARE(w.wheel_view()->objectName(), QStringLiteral("GV_Wheel"));
        // At scale 0 these geometries are the form's unscaled pixel rectangles.
        QCOMPARE(w.wheel_view()->geometry(), QRect(1030, 351, 401, 401));
        QCOMPARE(w.status_panel()->objectName(), QStringLiteral("WD_SpTable"));
        QCOMPARE(w.status_panel()->geometry(), QRect(22, 61, 548, 160));
        QCOMPARE(w.statistic_panel()->parentWidget(), find<QWidget>(&w, QStringLiteral("centralWidget")));
        QCOMPARE(w.statistic_panel()->geometry(), QRect(610, 30, 440, 160));
        QCOMPARE(w.betting_bar()->geometry(), QRect(950, 793, 511, 31));
        for (const char *name :
             {"LB_selected_number", "LB_sel_label", "LB_hit_label", "LB_to_less_coup1", "LB_to_less_coup2"})
            QVERIFY2(find<QWidget>(&w, QLatin1String(name))->isHidden(), name);
        QVERIFY(w.statistics_thread()->isRunning());
        // The store is owned by the worker thread, so the window reaches it across threads.
        QVERIFY(w.statistics_store()->thread() == w.statistics_thread());
        for (int p = 0; p < 4; ++p)
            QVERIFY(w.monitor(p) && !w.monitor(p)->parent());
    }

    void closing_closes_the_monitors()
    {
        test_main_window w;
        w.show();
        w.monitor(2)->show();
        QSignalSpy closed(&w, &MainWindow::main_close_window);
        QVERIFY(w.close());
        // A monitor shown on its own is hidden again by closing the main window, and the close is
        // announced exactly once.
        QVERIFY(!w.monitor(2)->isVisible());
        QCOMPARE(closed.count(), 1);
    }

    // The check boxes of the wheel lie on the statistic panel's header row
    // and must stay clickable.
    void check_boxes_lie_over_the_statistic_panel_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("unscaled") << 0;
        QTest::newRow("0.2") << 2;
    }
    void check_boxes_lie_over_the_statistic_panel()
    {
        QFETCH(int, level);
        // The scale level is set before construction, so the window lays itself out at that level.
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=%1").arg(level)});
        test_main_window w;
        QWidget *central = find<QWidget>(&w, QStringLiteral("centralWidget"));
        for (const char *name : {"CB_desktop_SC", "CB_desktop_SSC"}) {
            auto *box = find<QCheckBox>(&w, QLatin1String(name));
            const QPoint centre = box->geometry().center();
            // childAt at the box's centre returns the box itself, so no other widget lies on top
            // of it.
            QCOMPARE(central->childAt(centre), static_cast<QWidget *>(box));
            if (level == 0)
                QVERIFY(w.statistic_panel()->geometry().contains(centre));
        }
        // The panel itself covers the table picture.
        const QPoint inside = w.statistic_panel()->geometry().center();
        QVERIFY(w.statistic_panel()->isAncestorOf(central->childAt(inside))
                || central->childAt(inside) == w.statistic_panel());
    }

    // Regression: the ball was placed from the newest label's text, which
    // reads "00" and "--" as 0.
    void ball_lies_on_the_newest_number_after_a_language_change_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("permanence");   // newest first
        QTest::addColumn<int>("ball");
        QTest::newRow("00 on the American table") << 1 << QList<int>{37, 5} << 37;
        // The permanence is listed newest first, and 99 is the hand change the row name speaks of;
        // the ball then lies on 17, the newest real number. With no numbers, the fixed clock's
        // 17th day puts the ball on 17 on both tables.
        QTest::newRow("a hand change after 17") << 0 << QList<int>{99, 17, 4} << 17;
        QTest::newRow("empty: day of the month") << 0 << QList<int>{} << 17;
        QTest::newRow("empty, American table") << 1 << QList<int>{} << 17;
    }
    void ball_lies_on_the_newest_number_after_a_language_change()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, permanence);
        QFETCH(int, ball);
        // The clock is fixed before the singletons are reset and the window is built.
        corvane_clock::set_fixed(QDateTime(QDate(2023, 4, 17), QTime(12, 0)));
        corvane_test::reset_game_singletons({QStringLiteral("s_table_form=%1").arg(table_form)});
        test_main_window w;
        // Iterating in reverse adds the oldest number first, so the newest ends up last in the
        // store.
        for (auto n = permanence.crbegin(); n != permanence.crend(); ++n)
            store()->add_number(*n);
        w.show_last_numbers();
        const wheelWidget *before = w.wheel_view();
        w.set_game_language(general_setting::LANG_ENGLISCH);
        // The language change replaces the wheel view, so the ball is read from the new one.
        QVERIFY(w.wheel_view() != before);
        QCOMPARE(ball_number(w.wheel_view(), table_form), ball);
        w.set_game_language(general_setting::LANG_DEUTSCH);
    }

    // Regression: retranslating the form gave the labels that show the
    // game's state their empty design texts back: the last numbers and the
    // load file vanished, and a number chosen by hand read "TextLabel".
    void state_labels_keep_their_content_after_a_language_change_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("english");   // what the label begins with
        QTest::newRow("newest number, red") << "LB_ND_DA_R_10" << "32";
        QTest::newRow("number before, black") << "LB_ND_DA_N_9" << "17";
        QTest::newRow("load file") << "LB_actual_load_file" << "<b>Load file: </b>";
        QTest::newRow("number chosen by hand") << "LB_selected_number" << "Next chosen roulette number: 5";
    }
    void state_labels_keep_their_content_after_a_language_change()
    {
        QFETCH(QString, label);
        QFETCH(QString, english);
        test_main_window w;
        QFile file(QStringLiteral("played.inp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4 5 6\n");
        file.close();
        numberStorage::load_file_state_type state;
        state.loadfile_activ = true;
        state.loadfiles[0] = QFileInfo(file).absoluteFilePath();
        store()->set_load_file_state(state);
        w.display_load_file_info(true);
        // The hook replaces the selection dialog: it chooses 5 by hand and switches the store to
        // user selection.
        w.while_open = [](QDialog *) {
            store()->set_user_selection({5});
            store()->set_mode(numberStorage::MODE_USER_SELECTION);
            return int(QDialog::Accepted);
        };
        w.select_number_by_user_is_triggerd();
        // 32 is added last, so it is the newest number on LB_ND_DA_R_10, with 17 before it on
        // LB_ND_DA_N_9.
        store()->add_number(17);
        store()->add_number(32);
        w.show_last_numbers();
        const auto *shown = find<QLabel>(&w, label);
        QVERIFY(!shown->text().isEmpty());

        w.set_game_language(general_setting::LANG_ENGLISCH);
        // Events are processed so the retranslation has been applied before the label is read.
        QCoreApplication::processEvents();
        QVERIFY2(shown->text().startsWith(english), qPrintable(shown->text()));
        if (label == QLatin1String("LB_actual_load_file"))
            QVERIFY(shown->text().endsWith(QLatin1String("played.inp")));
        w.set_game_language(general_setting::LANG_DEUTSCH);
        QCoreApplication::processEvents();
        // Puts the number store back to no load file, no user selection and random mode.
        store()->reset_load_file_state();
        store()->set_user_selection({});
        store()->set_mode(numberStorage::MODE_RANDOM);
    }

    void history_is_loaded_after_the_window_comes_up_data()
    {
        QTest::addColumn<QString>("betting_time");
        QTest::addColumn<bool>("manual_during_load");
        QTest::newRow("no betting time") << "s_balkenzeit=0" << false;
        QTest::newRow("manual mode chosen during the load") << "s_balkenzeit=5000" << true;
    }
    // Regression: the start-up history load ran inside the constructor and
    // gave the controls back before the statistics had counted it. And:
    // manual mode chosen during the load (a monitor's question) took the
    // load's text off the bar at once, and the load's end put back the
    // timed bar's "Starten Sie Ihr Spiel!".
    void history_is_loaded_after_the_window_comes_up()
    {
        QFETCH(QString, betting_time);
        QFETCH(bool, manual_during_load);
        corvane_clock::set_fixed(QDateTime(QDate(2023, 3, 1), QTime(10, 0)));
        // The old log is removed so the start-up load reads only the run written here.
        QFile::remove(QStringLiteral("Stat2023.log"));
        // Six entries are stored. The coup count of 4 below leaves out the two 99 entries, and on
        // the American table (s_table_form=1) 37 shows as 00.
        const QList<int> run{4, 99, 37, 0, 12, 99};
        history()->reset_run();
        for (const int n : run)
            history()->add_coup(n);
        QVERIFY(history()->write_year_statistic());
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_use_history_throws_startup=true"), QStringLiteral("s_load_history_stat_type_index=0"),
             QStringLiteral("s_history_year_index=0"), QStringLiteral("s_table_form=1"), betting_time});

        test_main_window w;
        // Right after construction nothing is loaded yet: the load runs later, and until then the
        // controls stay disabled and the bar shows the history state.
        QCOMPARE(store()->count_numbers(), 0);
        QVERIFY(controls_disabled(w));
        QCOMPARE(w.betting_bar()->get_state(), int(StatusProgressBar::state_history));
        if (manual_during_load) {
            w.set_mainbar_to_manual();
            // Choosing manual mode during the load leaves the bar in the history state.
            QCOMPARE(w.betting_bar()->get_state(), int(StatusProgressBar::state_history));
        }

        // QTRY_VERIFY keeps the event loop running until the deferred load has finished and the
        // controls are back.
        QTRY_VERIFY(controls_enabled(w));
        // The store lists the numbers newest first, the reverse of the order in which they were
        // added.
        QCOMPARE(store()->get_numbers(), (QList<int>{99, 12, 0, 37, 99, 4}));
        QCOMPARE(w.statistics_store()->get_coup_count(), 4);
        // The bar without a betting time waits for a throw by hand.
        QCOMPARE(w.betting_bar()->get_state(), int(StatusProgressBar::state_manual_start));
        // 12 is the newest number other than 99, and it is shown on the newest red label.
        QCOMPARE(find<QLabel>(&w, QStringLiteral("LB_ND_DA_R_10"))->text(), QStringLiteral("12"));
    }

    void history_without_files_gives_the_controls_back()
    {
        // Every Stat*.log is removed, so the start-up load finds no history file at all.
        for (const QString &name : QDir().entryList({QStringLiteral("Stat*.log")}, QDir::Files))
            QFile::remove(name);
        corvane_test::reset_game_singletons({QStringLiteral("s_use_history_throws_startup=true")});
        test_main_window w;
        QVERIFY(controls_disabled(w));
        QTRY_VERIFY(controls_enabled(w));
        QCOMPARE(store()->count_numbers(), 0);
    }

    // Regression: shutdown waited at most 500 ms for the worker, which then
    // ran on while the instances it reads were destroyed.
    void destructor_waits_for_the_worker()
    {
        corvane_clock::set_fixed(QDateTime(QDate(2023, 8, 9), QTime(10, 0)));
        QFile::remove(QStringLiteral("Stat2023.log"));
        // The flag is atomic because the DirectConnection below sets it on the worker thread when
        // the thread finishes.
        std::atomic<bool> finished{false};
        {
            test_main_window w;
            connect(
                w.statistics_thread(), &QThread::finished, w.statistics_thread(), [&] { finished = true; },
                Qt::DirectConnection);
            history()->reset_run();
            history()->add_coup(9);
            const number_hit_property hit = Singleton<number_collection>::instance()->get_hit_property(9);
            // 200000 queued updates keep the worker busy, so the thread has not finished when the
            // window's scope ends.
            for (int i = 0; i < 200000; ++i)
                emit w.update_statistic_data(hit, false);
            QVERIFY(!finished);
        }
        // After the destructor, the thread has finished, so destruction waited for it.
        QVERIFY(finished);
        // The log was removed at the start, so its ending (one coup, 09) was written during
        // shutdown, after the worker stopped.
        QVERIFY(corvane_test::read_file(QStringLiteral("Stat2023.log")).endsWith("Coups : 1\n09\n\n"));
        // The settings file is also written at shutdown and holds the betting time key.
        QVERIFY(corvane_test::read_file(QStringLiteral("corvane.ini")).contains("s_balkenzeit"));
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_construction)
#include "tst_mainwindow_construction.moc"
