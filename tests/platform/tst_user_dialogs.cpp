#include <QWidget>

#include "common/test_main.h"
#include "platform/user_dialogs.h"

class tst_user_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void boxes_stay_above_the_monitors_data()
    {
        QTest::addColumn<bool>("with_parent");
        QTest::newRow("without parent") << false;
        QTest::newRow("with a parent") << true;
    }
    // Regression: a system game's MESSAGE box opened below the monitors,
    // which stay on top, and they hid its title and text.
    void boxes_stay_above_the_monitors()
    {
        QFETCH(bool, with_parent);
        QWidget parent;
        message_request request;
        request.parent = with_parent ? &parent : nullptr;
        request.title = QStringLiteral("Corvane Systemspiel Nachricht");
        request.text = QStringLiteral("Spieler: 2<br>");
        const std::unique_ptr<QMessageBox> box = toolkit_dialogs::make_box(request);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(box->windowTitle(), request.title);
        QCOMPARE(box->parentWidget(), request.parent);
    }
};

CORVANE_TEST_MAIN(tst_user_dialogs)
#include "tst_user_dialogs.moc"
