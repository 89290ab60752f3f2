#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QPointer>

#include "app/setting.h"
#include "charts/chart_statistic.h"
#include "charts/chart_statistic_throwwidth.h"
#include "common/main_window_driver.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"

using corvane_test::find;

class tst_mainwindow_charts : public QObject
{
    Q_OBJECT

private slots:
    void init() { corvane_test::reset_game_singletons(); }

    void chart_entries_open_the_chance_chart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("maximum_height");
        QTest::newRow("Wie oft?") << "action_C_Standard_Wie_oft_2" << 0 << "0" << 800;
        QTest::newRow("Seit wann nicht?") << "action_C_Standard_Seit_wann_nicht_2" << 1 << "0" << 800;
        QTest::newRow("Wie oft? scaled") << "action_C_Standard_Wie_oft_2" << 0 << "3" << 560;
    }

    // The chart opens on the window's store in the entry's mode and at the
    // window's scale, holds the running game and is deleted afterwards.
    void chart_entries_open_the_chance_chart()
    {
        QFETCH(QString, entry);
        QFETCH(int, mode);
        QFETCH(QString, scale);
        QFETCH(int, maximum_height);
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=") + scale});
        test_main_window w;
        corvane_test::start_game(w, true);
        for (const int number : {17, 17, 5})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QCOMPARE(w.statistics_store()->get_coup_count(), 3);

        QPointer<QDialog> opened;
        bool is_chart = false;
        bool without_parent = false;
        int state_while_open = -1;
        int occurrence = -1;
        int height = -1;
        QList<int> plein;
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            auto *chart = qobject_cast<chart_statistic *>(dialog);
            is_chart = chart;
            without_parent = !dialog->parent();
            state_while_open = Singleton<setting>::instance()->game_state;
            occurrence = find<QComboBox>(dialog, QStringLiteral("COB_occurrence"))->currentIndex();
            height = dialog->maximumHeight();
            if (chart)
                plein = chart->get_chance_list();
            return int(QDialog::Accepted);
        };
        QAction *action = find<QAction>(&w, entry);
        QVERIFY(action->isEnabled());
        action->trigger();

        QCOMPARE(w.runs, 1);
        QVERIFY(is_chart);
        QVERIFY(without_parent);
        QCOMPARE(occurrence, mode);
        QCOMPARE(height, maximum_height);
        QCOMPARE(state_while_open, 2);
        QCOMPARE(Singleton<setting>::instance()->game_state, 1);
        QCOMPARE(plein.size(), 37);
        QCOMPARE(plein.at(17), mode == 0 ? 2 : 1);
        QCOMPARE(plein.at(5), mode == 0 ? 1 : 0);
        QCOMPARE(plein.at(0), mode == 0 ? 0 : 3);
        QVERIFY(opened);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
    }
    void throwwidth_window_data()
    {
        QTest::addColumn<QString>("closed_by");
        QTest::newRow("Ok") << "ok";
        QTest::newRow("close button") << "close";
        QTest::newRow("main window closed") << "main window";
    }
    // "Wurfweite" opens the window beside the table, on the window's store;
    // however it closes, it goes, says so once and gives the entry back.
    void throwwidth_window()
    {
        QFETCH(QString, closed_by);
        test_main_window w;
        w.show();
        corvane_test::start_game(w, true);
        for (const int number : {17, 5})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QAction *entry = find<QAction>(&w, QStringLiteral("actionWurfweite"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QPointer<chart_statistic_throwwidth> chart =
            qobject_cast<chart_statistic_throwwidth *>(w.throwwidth_chart_window());
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(!chart->isModal());
        QVERIFY(!chart->parent());
        QCOMPARE(w.runs, 0);
        QCOMPARE(chart->shown_values().size(), 2);
        QVERIFY(!entry->isEnabled());
        // The game goes on beside it.
        QVERIFY(corvane_test::throw_coup(w, {32}));
        QCOMPARE(chart->shown_values().size(), 2);

        QSignalSpy closed(chart.data(), &chart_statistic_throwwidth::chart_statistic_dialog_close);
        if (closed_by == QLatin1String("ok"))
            find<QDialogButtonBox>(chart.data(), QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        else if (closed_by == QLatin1String("close"))
            chart->close();
        else
            w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chart);
        QCOMPARE(closed.size(), 1);
        QVERIFY(entry->isEnabled());
        QVERIFY(!w.throwwidth_chart_window());
    }

    // The main window deletes a window still open when it goes.
    void throwwidth_window_goes_with_the_main_window()
    {
        QPointer<QDialog> chart;
        {
            test_main_window w;
            find<QAction>(&w, QStringLiteral("actionWurfweite"))->trigger();
            chart = w.throwwidth_chart_window();
            QVERIFY(chart);
        }
        QVERIFY(!chart);
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_charts)
#include "tst_mainwindow_charts.moc"
