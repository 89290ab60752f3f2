#include <QAction>

#include "app/setting.h"
#include "common/modal_recording_window.h"
#include "common/statistic_table_cells.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "mainwindow/mainwindow.h"
#include "statistics/statistic_data.h"
#include "statistics/table_statistic_base.h"

using corvane_test::find;
using corvane_test::value_row;

namespace {

setting *settings()
{
    return Singleton<setting>::instance();
}

} // namespace

class tst_mainwindow_menu_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        settings()->game_state = 0;
    }

    void statistic_tables_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("coups");   // TW_General after 5, 20, 20 and a zero
        QTest::addColumn<QString>("zero");    // TW_Zero
        QTest::newRow("Standard - Wie oft?") << "action_T_Standard_Wie_oft" << "Standard - Wie oft?" << "4*" << "1*";
        QTest::newRow("Standard - Seit wann nicht?")
            << "action_T_Standard_Seit_wann_nicht" << "Standard - Seit wann nicht?" << "4*" << "0";
    }
    // The dialog opens on the window's store at the current scale, holds a
    // running game while open and is deleted afterwards.
    void statistic_tables()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, coups);
        QFETCH(QString, zero);
        modal_recording_window w;
        settings()->set_scr_res_factor(3);
        w.initializes_base_parameter();
        number_collection *numbers = Singleton<number_collection>::instance();
        for (const int number : {5, 20, 20, 0})
            emit w.update_statistic_data(numbers->get_hit_property(number), false);
        QTRY_COMPARE(w.statistics_store()->get_coup_count(), 4);

        settings()->game_state = 1;
        int state_while_open = -1;
        w.while_open = [&](QDialog *dialog) {
            state_while_open = settings()->game_state;
            QVERIFY(qobject_cast<table_statistic_base *>(dialog));
            QCOMPARE(dialog->windowTitle(), title);
            QVERIFY(!dialog->parent());
            QCOMPARE(dialog->maximumSize(), QSize(922, 592));
            QCOMPARE(value_row(dialog, QStringLiteral("TW_General")), coups);
            QCOMPARE(value_row(dialog, QStringLiteral("TW_Zero")), zero);
        };
        QAction *entry = find<QAction>(&w, action);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(w.opened.size(), 1);
        QCOMPARE(state_while_open, 2);
        QCOMPARE(settings()->game_state, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.opened.at(0));
        settings()->set_scr_res_factor(0);
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_menu_dialogs)
#include "tst_mainwindow_menu_dialogs.moc"
