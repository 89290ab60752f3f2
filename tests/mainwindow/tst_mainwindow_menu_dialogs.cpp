#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QPointer>

#include <functional>

#include "app/setting.h"
#include "common/main_window_driver.h"
#include "common/statistic_table_cells.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"
#include "statistics/table_follow_number.h"
#include "statistics/table_frequency.h"

using corvane_test::find;
using corvane_test::value_row;

class tst_mainwindow_menu_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void statistic_tables_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog_class");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");   // at the scale 3
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("values");   // after 5, 20, 20 and a zero
        QTest::newRow("Standard - Wie oft?") << "action_T_Standard_Wie_oft" << "table_statistic_base"
                                             << "Standard - Wie oft?" << QSize(922, 592) << "TW_Zero" << "1*";
        QTest::newRow("Standard - Seit wann nicht?")
            << "action_T_Standard_Seit_wann_nicht" << "table_statistic_base" << "Standard - Seit wann nicht?"
            << QSize(922, 592) << "TW_Zero" << "0";
        QTest::newRow("Annoncen - Wie oft?") << "action_T_Annoncen_Wie_oft" << "table_statistic_extended"
                                             << "Annoncen - Wie oft?" << QSize(922, 477) << "TW_FI"
                                             << "3* 0 0 0 0 1 0 0 0 0";
        QTest::newRow("Annoncen - Seit wann nicht?")
            << "action_T_Annoncen_Seit_wann_nicht" << "table_statistic_extended" << "Annoncen - Seit wann nicht?"
            << QSize(922, 477) << "TW_FI" << "0 4* 4* 4* 4* 3 4* 4* 4* 4*";
        QTest::newRow("Serien") << "actionSerien" << "table_statistic_serie" << "Serien" << QSize(922, 592)
                                << "TW_EC04" << corvane_test::repeated_row(35, "-", {{1, "1*"}});
    }
    // The dialog opens on the window's store at the current scale, holds a
    // running game while open and is deleted afterwards.
    void statistic_tables()
    {
        QFETCH(QString, action);
        QFETCH(QString, dialog_class);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QString, table);
        QFETCH(QString, values);
        open_after_four_coups(action, [&](QDialog *dialog) {
            QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), dialog_class);
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(dialog->maximumSize(), size);
            QCOMPARE(value_row(dialog, table), values);
        });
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
        open_after_four_coups(action, [&](QDialog *dialog) {
            QVERIFY(qobject_cast<table_frequency *>(dialog) || qobject_cast<table_follow_number *>(dialog));
            QCOMPARE(dialog->windowTitle(), title);
            const auto *cells = find<QTableWidget>(dialog, table);
            QCOMPARE(cells->horizontalHeader()->defaultSectionSize(), 70);
            QCOMPARE(cells->item(0, 0)->text(), first);
            // Row 20 of the follow table: 0 and 20 followed it once each.
            if (table == QLatin1String("TB_follow_1"))
                QCOMPARE(find<QTableWidget>(dialog, QStringLiteral("TB_follow_2"))->item(1, 0)->text(),
                         QStringLiteral("0 (1)"));
        });
    }

private:
    // Triggers the menu entry on a running game at the scale 3 that has
    // thrown 5, 20, 20 and a zero, and looks at the dialog while it is open.
    // Every dialog opens without parent, holds the game while open and is
    // deleted afterwards.
    static void open_after_four_coups(const QString &action, const std::function<void(QDialog *)> &look)
    {
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=3")});
        test_main_window w;
        corvane_test::start_game(w, true);
        for (const int number : {5, 20, 20, 0})
            QVERIFY(corvane_test::throw_coup(w, {number}));
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 4);

        setting *settings = Singleton<setting>::instance();
        QCOMPARE(settings->game_state, 1);
        int state_while_open = -1;
        QPointer<QDialog> opened;
        w.while_open = [&](QDialog *dialog) {
            opened = dialog;
            state_while_open = settings->game_state;
            [&] {
                QVERIFY(!dialog->parent());
                look(dialog);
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
