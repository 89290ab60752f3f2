/*
 * Checks that desktop_services::open_url hands only http and https addresses with a host on to the
 * desktop, recorded by recording_desktop, and returns false for every other address. A second test
 * checks that a refusal from the desktop is also reported as false.
 */
#include <QUrl>

#include "common/recording_desktop.h"
#include "common/test_main.h"

class tst_desktop_services : public QObject
{
    Q_OBJECT

private slots:
    void only_web_addresses_reach_the_desktop_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handed_on");
        QTest::newRow("https") << "https://www.corvane.example/" << true;
        QTest::newRow("http with path and query") << "http://www.corvane.example/INDEXD1.HTM?./deutsch/X.HTM" << true;
        QTest::newRow("scheme in capitals") << "HTTPS://www.corvane.example/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("absolute path") << "/usr/bin/xterm" << false;
        QTest::newRow("host without scheme") << "www.corvane.example" << false;
        QTest::newRow("https without host") << "https:///etc/passwd" << false;
        QTest::newRow("mail") << "mailto:info@corvane.example" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://www.corvane.example/" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank in the host") << "https://www.corvane .example/" << false;
    }
    void only_web_addresses_reach_the_desktop()
    {
        QFETCH(QString, address);
        QFETCH(bool, handed_on);
        recording_desktop desktop;
        // Strict parsing makes the row with a blank in the host an invalid URL, so that row tests
        // refusing invalid input.
        const QUrl url(address, QUrl::StrictMode);
        QCOMPARE(desktop_services::open_url(url), handed_on);
        // The desktop gets the URL exactly once when it is handed on, and nothing otherwise.
        QCOMPARE(desktop.opened, handed_on ? QList<QUrl>{url} : QList<QUrl>{});
    }

    void a_refusal_of_the_desktop_is_reported()
    {
        recording_desktop desktop;
        desktop.accepts = false;
        QVERIFY(!desktop_services::open_url(QUrl(QStringLiteral("https://www.corvane.example/"))));
        // The refused address still reached the desktop once, so the false comes from the
        // desktop's answer.
        QCOMPARE(desktop.opened.size(), 1);
    }
};

CORVANE_TEST_MAIN(tst_desktop_services)
#include "tst_desktop_services.moc"
