/*
 * Tests update_server's functions directly: address builds and vets URLs, get starts a request
 * bounded in size and rate, and succeeded judges the finished reply. Each test serves paths from
 * one or two update_test_server instances, some chained through redirects, and fetch waits for the
 * reply to finish. minimum_rate finds the reply's rate timer and fires it by hand through
 * held_timers, so the windows end when the test decides.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>

#include "common/held_timers.h"
#include "common/test_main.h"
#include "common/update_test_server.h"
#include "mainwindow/update_server.h"

class tst_update_server : public QObject
{
    Q_OBJECT

    // The running timer below `object` with the interval; null when there is none.
    static QTimer *timer_of(QObject *object, int interval)
    {
        // findChildren searches the whole subtree by default; a unique interval such as one hour
        // is what singles the timer out.
        for (QTimer *timer : object->findChildren<QTimer *>())
            if (timer->isActive() && timer->interval() == interval)
                return timer;
        return nullptr;
    }

    // Fetches the path and waits for the reply to finish; true when it
    // brought its whole answer.
    static bool fetch(const QUrl &url, qint64 limit, QByteArray *body = nullptr)
    {
        QNetworkAccessManager manager;
        // A fresh manager, so that no earlier request shares its connections.
        return fetch(manager, url, limit, body);
    }

    static bool fetch(QNetworkAccessManager &manager, const QUrl &url, qint64 limit, QByteArray *body = nullptr)
    {
        QNetworkReply *reply = update_server::get(&manager, url, limit);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // qFatal when no finished signal arrives within wait_limit_ms, since every later check
        // would be meaningless.
        if (!finished.wait(corvane_test::wait_limit_ms))
            qFatal("no reply from the test server");
        if (body)
            *body = reply->readAll();
        return update_server::succeeded(reply);
    }

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("address");   // empty: refused
        QTest::newRow("default host") << "https://www.corvane.example"
                                      << "https://www.corvane.example/CVupdate/CVVersion.txt";
        QTest::newRow("folder with slash") << " https://host.example/corvane/ "
                                           << "https://host.example/corvane/CVupdate/CVVersion.txt";
        QTest::newRow("upper-case scheme") << "HTTPS://host.example" << "https://host.example/CVupdate/CVVersion.txt";
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/CVupdate/CVVersion.txt";
        QTest::newRow("http on 127.8.9.10") << "http://127.8.9.10" << "http://127.8.9.10/CVupdate/CVVersion.txt";
        QTest::newRow("http on ::1") << "http://[::1]:99" << "http://[::1]:99/CVupdate/CVVersion.txt";
        QTest::newRow("http to localhost by name") << "http://localhost:8080" << "";
        QTest::newRow("http to another host") << "http://www.corvane.example" << "";
        QTest::newRow("http to a private address") << "http://10.0.0.1" << "";
        QTest::newRow("ftp") << "ftp://host.example" << "";
        QTest::newRow("file") << "file:///tmp" << "";
        QTest::newRow("no scheme") << "www.corvane.example" << "";
        QTest::newRow("no host") << "https://" << "";
        QTest::newRow("empty") << "" << "";
        // A query or fragment in the base would swallow the appended path, so the base is refused.
        QTest::newRow("query swallows the path") << "https://host.example/?x=1" << "";
        QTest::newRow("fragment swallows the path") << "https://host.example/#top" << "";
    }

    void addresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, address);
        // A refused base yields a URL whose string form is empty.
        QCOMPARE(update_server::address(base, update_server::version_file_path()).toString(), address);
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("target_host");
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("followed");
        QTest::newRow("to another loopback address") << "127.0.0.1" << 1 << true;
        QTest::newRow("five hops") << "127.0.0.1" << 5 << true;
        QTest::newRow("six hops") << "127.0.0.1" << 6 << false;
        // Allowed by the toolkit (http to http), refused by the address rules.
        QTest::newRow("to a name, not a loopback address") << "localhost" << 1 << false;
        // Reaches the local test server all the same, without a name lookup.
        QTest::newRow("to the any address") << "0.0.0.0" << 1 << false;
    }

    void redirects()
    {
        QFETCH(QString, target_host);
        QFETCH(int, hops);
        QFETCH(bool, followed);
        update_test_server first;
        update_test_server target;
        QVERIFY(first.start());
        QVERIFY(target.start());
        // With hops 3 the loop serves /hop1 to /hop2 and /hop2 to /hop3, and the answer below
        // sends /hop3 to the target; with hops 1 the loop adds nothing.
        for (int hop = 1; hop < hops; ++hop) {
            update_test_server::answer redirect;
            redirect.status = 302;
            redirect.location = "/hop" + QByteArray::number(hop + 1);
            first.serve(QStringLiteral("/hop%1").arg(hop), redirect);
        }
        update_test_server::answer last;
        last.status = 302;
        // Only the last hop leaves the first server, with an absolute URL to target_host.
        last.location = QStringLiteral("http://%1:%2/file").arg(target_host).arg(target.serverPort()).toLatin1();
        first.serve(QStringLiteral("/hop%1").arg(hops), last);
        target.serve(QStringLiteral("/file"), "arrived");

        QNetworkAccessManager manager;
        QByteArray body;
        // Five redirects are followed and a sixth is refused, as the rows show.
        QCOMPARE(fetch(manager, QUrl(first.base_url() + QStringLiteral("/hop1")), 100, &body), followed);
        QCOMPARE(body, followed ? QByteArray("arrived") : QByteArray());
        // A refused redirect is not requested at all: a request sent after
        // it through the same manager is the first the target sees.
        QVERIFY(fetch(manager, QUrl(target.base_url() + QStringLiteral("/file")), 100));
        // Two connections when the redirect reached the target, otherwise only the direct
        // request's.
        QCOMPARE(target.connections, followed ? 2 : 1);
    }

    void size_limits_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("announce_length");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<bool>("accepted");
        // The limit is 100 bytes: 100 passes and 101 fails, announced in the header or not.
        QTest::newRow("at the limit") << 100 << true << -1LL << true;
        QTest::newRow("at the limit, unannounced") << 100 << false << -1LL << true;
        QTest::newRow("one byte over") << 101 << true << -1LL << false;
        QTest::newRow("one byte over, unannounced") << 101 << false << -1LL << false;
        // A 50-byte body fits, yet announcing 101 bytes is enough to refuse it.
        QTest::newRow("announces more than the limit") << 50 << true << 101LL << false;
    }

    void size_limits()
    {
        QFETCH(int, size);
        QFETCH(bool, announce_length);
        QFETCH(qint64, announced);
        QFETCH(bool, accepted);
        update_test_server server;
        QVERIFY(server.start());
        update_test_server::answer answer;
        answer.body = QByteArray(size, 'v');
        answer.announce_length = announce_length;
        answer.announced = announced;
        server.serve(QStringLiteral("/file"), answer);
        QCOMPARE(fetch(QUrl(server.base_url() + QStringLiteral("/file")), 100), accepted);
    }

    // Regression: the limit was looked at only after the toolkit had
    // buffered what had arrived: megabytes against a limit of 64 KiB.
    void reply_holds_no_more_than_its_limit()
    {
        update_test_server server;
        QVERIFY(server.start());
        update_test_server::answer answer;
        // 8 MiB sent without a length, so only counting the bytes as they arrive can stop it.
        answer.body = QByteArray(8 * 1024 * 1024, 'v');
        answer.announce_length = false;
        server.serve(QStringLiteral("/file"), answer);
        const qint64 limit = update_server::version_file_limit;
        QNetworkAccessManager manager;
        QNetworkReply *reply = update_server::get(&manager, QUrl(server.base_url() + QStringLiteral("/file")), limit);
        qint64 most = 0;
        // Records the most data the reply ever held at one time.
        connect(reply, &QNetworkReply::readyRead, reply, [&] { most = qMax(most, reply->bytesAvailable()); });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(corvane_test::wait_limit_ms));
        QVERIFY(!update_server::succeeded(reply));
        // At most one byte beyond the limit may be buffered; that byte is how the excess shows.
        QVERIFY2(most <= limit + 1, qPrintable(QString::number(most)));
    }

    void minimum_rate_data()
    {
        QTest::addColumn<int>("piece_size");   // a piece every 10 ms
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a byte at a time") << 1 << false;
        QTest::newRow("20 KiB at a time") << 20 * 1024 << true;
    }

    // Regression: a server sending a byte now and then kept a transfer open
    // for ever, since only silence ended it. At least 16 KiB must come in
    // each window. The test ends the windows: for the byte-wise server once
    // bytes have come, for the other whenever 16 KiB more have come, so that
    // how fast the machine runs decides nothing.
    void minimum_rate()
    {
        QFETCH(int, piece_size);
        QFETCH(bool, accepted);
        // An hour-long window never ends on its own in the test; held_timers::fire ends it
        // instead.
        const int hour_ms = 3600 * 1000;
        update_test_server server;
        QVERIFY(server.start());
        update_test_server::answer answer;
        answer.body = QByteArray(200 * 1024, 'v');
        answer.piece_size = piece_size;
        answer.piece_delay_ms = 10;
        server.serve(QStringLiteral("/file"), answer);
        QNetworkAccessManager manager;
        // The limit equals the body's size, so only the rate decides the outcome.
        QNetworkReply *reply = update_server::get(&manager, QUrl(server.base_url() + QStringLiteral("/file")),
                                                  answer.body.size(), hour_ms);
        QTimer *window = timer_of(reply, hour_ms);
        QVERIFY(window);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        qint64 received = 0;
        connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 bytes, qint64) { received = bytes; });
        // The byte-wise server's window is ended after 1 byte, well below the minimum, so the
        // reply must fail.
        const qint64 enough = accepted ? update_server::minimum_bytes_per_window : 1;
        qint64 window_start = 0;
        while (finished.isEmpty()) {
            // Also stops waiting on finished, which can come at any point inside a window.
            QTRY_VERIFY(!finished.isEmpty() || received - window_start >= enough);
            if (finished.isEmpty()) {
                // Ends the window once enough bytes have come, and the next window is counted from
                // here.
                QVERIFY(held_timers::fire(window));
                window_start = received;
            }
        }
        QCOMPARE(update_server::succeeded(reply), accepted);
        if (accepted)
            QCOMPARE(reply->readAll(), answer.body);
    }

    void untrusted_certificate_ends_the_request()
    {
        update_test_server server(true);
        QVERIFY(server.start());
        server.serve(QStringLiteral("/file"), "secret");
        QVERIFY(!fetch(QUrl(server.base_url() + QStringLiteral("/file")), 100));
        // The failed handshake ends the connection before the path is ever requested.
        QVERIFY(server.requests.isEmpty());
    }
};

CORVANE_TEST_MAIN(tst_update_server)
#include "tst_update_server.moc"
