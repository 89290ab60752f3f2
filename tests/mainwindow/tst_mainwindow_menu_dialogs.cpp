#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QPointer>

#include "app/setting.h"
#include "common/main_window_driver.h"
#include "common/statistic_table_cells.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"
#include "statistics/table_follow_number.h"
#include "statistics/table_frequency.h"
#include "statistics/table_statistic_base.h"

using corvane_test::find;
using corvane_test::value_row;

class tst_mainwindow_menu_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void statistic_tables_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("zero");   // TW_Zero after 5, 20, 20 and a zero
        QTest::newRow("Standard - Wie oft?") << "action_T_Standard_Wie_oft" << "Standard - Wie oft?" << "1*";
        QTest::newRow("Standard - Seit wann nicht?")
            << "action_T_Standard_Seit_wann_nicht" << "Standard - Seit wann nicht?" << "0";
    }
    // The dialog opens on the window's store at the current scale, holds a
    // running game while open and is deleted afterwards.
    void statistic_tables()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, zero);
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=3")});
        test_main_window w;
        corvane_test::start_game(w, true);
        for (const int number : {5, 20, 20, 0})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 4);

        setting *settings = Singleton<setting>::instance();
        const int running = settings->game_state;
        QCOMPARE(running, 1);
        int state_while_open = -1;
        QPointer<QDialog> opened;
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            state_while_open = settings->game_state;
            [&] {
                QVERIFY(qobject_cast<table_statistic_base *>(dialog));
                QCOMPARE(dialog->windowTitle(), title);
                QVERIFY(!dialog->parent());
                QCOMPARE(dialog->maximumSize(), QSize(922, 592));
                QCOMPARE(value_row(dialog, QStringLiteral("TW_General")), QStringLiteral("4*"));
                QCOMPARE(value_row(dialog, QStringLiteral("TW_Zero")), zero);
            }();
            return int(QDialog::Accepted);
        };
        QAction *entry = find<QAction>(&w, action);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(w.runs, 1);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(state_while_open, 2);
        QCOMPARE(settings->game_state, running);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
    }

    void ranking_tables_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("first");   // the top-left cell after 5, 20, 20, 0
        QTest::newRow("Häufigkeit") << "actionH_ufigkeit" << "Häufigkeit" << "TB_frequency" << "20 (2)";
        QTest::newRow("Folgezahlen") << "actionFolgezahlen" << "Folgezahlen" << "TB_follow_1" << "";
    }
    // Both open on the window's store at the current scale, hold a running
    // game while open and are deleted afterwards.
    void ranking_tables()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, table);
        QFETCH(QString, first);
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=3")});
        test_main_window w;
        corvane_test::start_game(w, true);
        for (const int number : {5, 20, 20, 0})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 4);

        setting *settings = Singleton<setting>::instance();
        int state_while_open = -1;
        QPointer<QDialog> opened;
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            state_while_open = settings->game_state;
            [&] {
                QVERIFY(qobject_cast<table_frequency *>(dialog) || qobject_cast<table_follow_number *>(dialog));
                QCOMPARE(dialog->windowTitle(), title);
                QVERIFY(!dialog->parent());
                const auto *cells = find<QTableWidget>(dialog, table);
                QCOMPARE(cells->horizontalHeader()->defaultSectionSize(), 70);
                QCOMPARE(cells->item(0, 0)->text(), first);
                // Row 20 of the follow table: 0 and 20 followed it once each.
                if (table == QLatin1String("TB_follow_1"))
                    QCOMPARE(find<QTableWidget>(dialog, QStringLiteral("TB_follow_2"))->item(1, 0)->text(),
                             QStringLiteral("0 (1)"));
            }();
            return int(QDialog::Accepted);
        };
        QAction *entry = find<QAction>(&w, action);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(w.runs, 1);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(state_while_open, 2);
        QCOMPARE(settings->game_state, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_menu_dialogs)
#include "tst_mainwindow_menu_dialogs.moc"
