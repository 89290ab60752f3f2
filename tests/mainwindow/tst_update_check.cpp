/*
 * Drives the main window's update check end to end against a local update_test_server: the served
 * version file decides whether the user is asked, the check runs on the first show only, refused
 * sources get no request and no question, the answer decides whether the download dialog runs, and
 * a full signed download runs. update_window records modal dialogs instead of running them and
 * counts its paints; scripted_dialogs captures message boxes and hands out scripted answers. Each
 * test builds the window, then sets the settings through check_at, then shows it, and
 * wait_for_check spies on the window's network manager from the moment makeUpdateCheck fires.
 */
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <QAction>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/setting.h"
#include "common/recording_launcher.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "common/test_signing_key.h"
#include "common/update_test_server.h"
#include "mainwindow/download_update_dialog.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/update_server.h"

namespace {

// The main window with its modal runs handed to the test.
class update_window : public MainWindow
{
public:
    // Called with each dialog in place of running it modally; left empty, the dialog is only
    // recorded.
    std::function<void(QDialog *)> while_open;
    // Object names of the dialogs run, in order.
    QStringList dialogs_run;
    // Counted after the base class has painted, so a rise means a full frame was drawn.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        MainWindow::paintEvent(event);
        ++paints;
    }

    // Never runs an event loop of its own and always returns 0, the value of QDialog::Rejected, so
    // the window goes on as if the dialog had been closed.
    int run_modal(QDialog *dialog) override
    {
        dialogs_run << dialog->objectName();
        if (while_open)
            while_open(dialog);
        return 0;
    }
};

// Builds a file with CRLF line ends and a [V3] section holding 3.9.9 ahead of [V4], so a version
// counts only when it is read from [V4]; for example "4.2.6" gives "[V4]\r\nCvnHaupt = 4.2.6\r\n"
// as its end.
QByteArray version_file(const QByteArray &version)
{
    return "; Corvane\r\n[V3]\r\nCvnHaupt = 3.9.9\r\n[V4]\r\nCvnHaupt = " + version + "\r\n";
}

// The exact text the question must carry; %1 is filled verbatim, so a version holding later lines
// or markup appears as it stands.
QString question_for(const QString &version)
{
    return QStringLiteral("Es ist eine neue Corvane Version (%1) verfügbar. Soll die neue Version heruntergeladen und "
                          "installiert werden?")
        .arg(version);
}

void serve_version(update_test_server &server, const update_test_server::answer &answer)
{
    // qFatal ends the whole run, since no row can proceed without the server.
    if (!server.start())
        qFatal("the test server does not start");
    server.serve(update_server::version_file_path(), answer);
}

void serve_version(update_test_server &server, const QByteArray &file)
{
    // Every other field of the answer keeps its default.
    update_test_server::answer answer;
    answer.body = file;
    serve_version(server, answer);
}

// The window loads the settings file when it is built: this comes after.
void check_at(const QString &base_url, bool auto_check = true)
{
    settings()->set_update_base_url(base_url);
    settings()->set_auto_update_check(auto_check);
}

// Waits until the check's reply has been handled. The check starts once the
// shown window has painted itself; its reply is watched from the moment its
// request is sent, before the reply can finish.
void wait_for_check(const MainWindow &window)
{
    // Stays null until makeUpdateCheck fires; the lambda then spies on the manager that exists at
    // that moment.
    std::unique_ptr<QSignalSpy> finished;
    const auto watch = [&] {
        finished = std::make_unique<QSignalSpy>(window.findChild<QNetworkAccessManager *>(),
                                                &QNetworkAccessManager::finished);
    };
    // The connection lives only as long as context, so it ends on return, before the captured
    // locals go away.
    QObject context;
    QObject::connect(&window, &MainWindow::makeUpdateCheck, &context, watch);
    // QTRY_VERIFY keeps the event loop turning, which lets the window paint and emit
    // makeUpdateCheck.
    QTRY_VERIFY(finished);
    // Invalid when findChild found no manager at the time the signal was emitted.
    QVERIFY(finished->isValid());
    // Exactly one finished reply: the version file's.
    QTRY_COMPARE(finished->count(), 1);
}

} // namespace

class tst_update_check : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix the window's own version between 4.1.9 and 4.2.6, since 4.2.5 asks nothing and
    // 4.2.6 asks; piece_size 1 sends the body one byte per piece.
    void version_file_decides_the_question_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("piece_size");
        QTest::addColumn<bool>("announce_length");
        QTest::addColumn<QString>("asked_for");   // null: no question

        QTest::newRow("4.2.6 is newer") << version_file("4.2.6") << 200 << 0 << true << "4.2.6";
        QTest::newRow("4.2.5 is the own") << version_file("4.2.5") << 200 << 0 << true << QString();
        QTest::newRow("4.1.9 is older") << version_file("4.1.9") << 200 << 0 << true << QString();
        QTest::newRow("5.0.0 is newer") << version_file("5.0.0") << 200 << 0 << true << "5.0.0";
        QTest::newRow("4.3.0 is newer") << version_file("4.3.0") << 200 << 0 << true << "4.3.0";
        QTest::newRow("4.3 is newer") << version_file("4.3") << 200 << 0 << true << "4.3";
        // "4" reads as 4.0.0, and "4.x.9" below reads as 4.0.9; neither is newer.
        QTest::newRow("4 is 4.0.0") << version_file("4") << 200 << 0 << true << QString();
        QTest::newRow("a part that is no number is 0") << version_file("4.x.9") << 200 << 0 << true << QString();
        QTest::newRow("no [V4]") << QByteArray("[V3]\nCvnHaupt = 9.9.9\n") << 200 << 0 << true << QString();
        QTest::newRow("no CvnHaupt = after [V4]") << QByteArray("CvnHaupt = 9.9.9\n[V4]\nCvnNeben = 9.9.9\n") << 200
                                                  << 0 << true << QString();
        // Everything after "CvnHaupt = " becomes the version, with the trailing blank lines
        // dropped: "4.3.0\nHinweis = neu".
        QTest::newRow("later lines are part of the version")
            << QByteArray("[V4]\nCvnHaupt = 4.3.0\nHinweis = neu\n\n") << 200 << 0 << true << "4.3.0\nHinweis = neu";
        QTest::newRow("rich text stays text") << version_file("5.0 <b>neu</b>") << 200 << 0 << true
                                              << "5.0 <b>neu</b>";
        // Regression: the file was read as pieces arrived, so a marker split
        // between two pieces gave no question.
        QTest::newRow("one byte at a time") << version_file("4.2.6") << 200 << 1 << true << "4.2.6";
        // A 404 asks nothing, even though the body names 9.0.0.
        QTest::newRow("not found") << version_file("9.0.0") << 404 << 0 << true << QString();
        // Padding with version_file_limit spaces pushes a valid 9.0.0 file beyond the limit,
        // announced in the header or not.
        const QByteArray large = version_file("9.0.0") + QByteArray(update_server::version_file_limit, ' ');
        QTest::newRow("above 64 KiB") << large << 200 << 0 << true << QString();
        QTest::newRow("above 64 KiB, unannounced") << large << 200 << 0 << false << QString();
    }

    void version_file_decides_the_question()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        QFETCH(int, piece_size);
        QFETCH(bool, announce_length);
        QFETCH(QString, asked_for);
        update_test_server server;
        update_test_server::answer answer;
        answer.body = file;
        answer.status = status;
        answer.piece_size = piece_size;
        answer.announce_length = announce_length;
        serve_version(server, answer);
        scripted_dialogs dialogs;
        // No is scripted, so a question shown here never leads to the download dialog.
        dialogs.answers << QMessageBox::No;

        update_window window;
        check_at(server.base_url());
        window.show();
        wait_for_check(window);

        // The check fetches only the version file.
        QCOMPARE(server.requests, QStringList{update_server::version_file_path()});
        if (asked_for.isNull()) {
            QVERIFY(dialogs.messages.isEmpty());
            return;
        }
        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &question = dialogs.messages.at(0);
        QCOMPARE(question.text, question_for(asked_for));
        QCOMPARE(question.title, QStringLiteral("Corvane Info"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.default_button, QMessageBox::Yes);
        // Plain text format is why markup in the version appears literally.
        QCOMPARE(question.text_format, Qt::PlainText);
        QVERIFY(window.dialogs_run.isEmpty());
    }

    void check_runs_on_the_first_show_only_data()
    {
        QTest::addColumn<bool>("auto_check");
        QTest::newRow("check on") << true;
        QTest::newRow("check off") << false;
    }

    void check_runs_on_the_first_show_only()
    {
        QFETCH(bool, auto_check);
        update_test_server server;
        // The same version as the window's own, so no question can follow.
        serve_version(server, version_file("4.2.5"));
        scripted_dialogs dialogs;
        update_window window;
        check_at(server.base_url(), auto_check);
        QSignalSpy title(&window, &MainWindow::sigShowWindowTile);
        window.show();
        QCOMPARE(title.count(), 1);
        // Nothing of the network before the window's first picture.
        QVERIFY(!window.findChild<QNetworkAccessManager *>());
        if (auto_check)
            wait_for_check(window);
        window.hide();
        // Spied only from the second show on, so the first show's check does not count.
        QSignalSpy checks(&window, &MainWindow::makeUpdateCheck);
        const int paints = window.paints;
        window.show();
        QCOMPARE(title.count(), 2);
        // A check would start on the event loop's turn after the window's
        // next picture.
        QTRY_VERIFY(window.paints > paints);
        // A zero timer queued after that paint fires on the next turn of the event loop, giving a
        // check scheduled for that turn the chance to run first.
        bool next_turn = false;
        QTimer::singleShot(0, &window, [&] { next_turn = true; });
        QTRY_VERIFY(next_turn);
        QVERIFY(checks.isEmpty());
        // One connection when the check is on (the first show's), none when it is off.
        QCOMPARE(server.connections, auto_check ? 1 : 0);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void refused_sources_ask_nothing_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("http to a name, not a loopback address") << false;
        QTest::newRow("https with an untrusted certificate") << true;
    }

    void refused_sources_ask_nothing()
    {
        QFETCH(bool, tls);
        update_test_server server(tls);
        serve_version(server, version_file("9.0.0"));
        scripted_dialogs dialogs;
        update_window window;
        // The plain-http row uses localhost by name, which the address rules refuse.
        check_at(tls ? server.base_url() : QStringLiteral("http://localhost:%1").arg(server.serverPort()));
        QSignalSpy checks(&window, &MainWindow::makeUpdateCheck);
        window.show();
        if (tls) {
            wait_for_check(window);
            // The connection is made, but the failed TLS handshake ends it before any request
            // arrives.
            QCOMPARE(server.connections, 1);
        } else {
            // The signal still fires; the refusal comes after it.
            QTRY_COMPARE(checks.count(), 1);
            // Refused before anything is sent.
            QVERIFY(!window.findChild<QNetworkAccessManager *>());
        }
        QVERIFY(server.requests.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void answer_decides_the_download_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("dialogs_run");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList{"download_update_dialog"};
        QTest::newRow("No") << int(QMessageBox::No) << QStringList();
    }

    void answer_decides_the_download()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, dialogs_run);
        update_test_server server;
        serve_version(server, version_file("4.3.0"));
        scripted_dialogs dialogs;
        // The int column is cast back to the button the scripted box returns.
        dialogs.answers << QMessageBox::StandardButton(answer);
        update_window window;
        QString head;
        window.while_open = [&](QDialog *dialog) {
            // The dialog must have no parent; the head label must name the offered version.
            QVERIFY(!dialog->parent());
            head = corvane_test::find<QLabel>(dialog, QStringLiteral("LB_head_download"))->text();
        };
        check_at(server.base_url());
        window.show();
        wait_for_check(window);
        QCOMPARE(window.dialogs_run, dialogs_run);
        if (!dialogs_run.isEmpty())
            QCOMPARE(head, QStringLiteral("Download Corvane 4.3.0"));
    }

    // A user with a newer version on the server: asked at start, answers Yes,
    // watches the bar fill, reads where the verified update lies, presses OK
    // and goes on with Corvane.
    void user_takes_the_update()
    {
        test_signing_key key;
        // A 30002-byte setup file starting with "MZ"; in 2000-byte pieces 20 ms apart it arrives
        // in 16 pieces, enough for several progress steps.
        QByteArray setup("MZ", 2);
        setup.append(QByteArray(30000, 's'));
        update_test_server server;
        serve_version(server, version_file("4.3.0"));
        update_test_server::answer download;
        download.body = setup;
        download.piece_size = 2000;
        download.piece_delay_ms = 20;
        server.serve(update_server::setup_path(), download);
        // The signature covers the version string and the setup bytes, under the key made above.
        server.serve(update_server::signature_path(), key.sign(QStringLiteral("4.3.0"), setup));
        scripted_dialogs dialogs;
        // Records what would be launched; started must stay empty, since OK only closes the
        // dialog.
        recording_launcher launcher;
        update_window window;
        check_at(server.base_url());
        // Set after the window is built, for the reason check_at gives.
        settings()->set_update_public_key(key.public_key_base64());

        QList<int> bar_values;
        QString message;
        window.while_open = [&](QDialog *dialog) {
            auto *update = qobject_cast<download_update_dialog *>(dialog);
            QVERIFY(update);
            auto *bar = corvane_test::find<QProgressBar>(dialog, QStringLiteral("PB_download"));
            connect(bar, &QProgressBar::valueChanged, dialog, [&](int value) { bar_values << value; });
            dialog->show();
            // The download is started by hand, and QTRY waits for it to end.
            QVERIFY(update->start_download());
            QTRY_VERIFY(!update->download_running());
            message = corvane_test::find<QLabel>(dialog, QStringLiteral("LB_download_complete"))->text();
            corvane_test::find<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
            QVERIFY(!dialog->isVisible());
        };
        window.show();
        // Waits for the one dialog run, which comes only after the Yes answer.
        QTRY_COMPARE(window.dialogs_run.size(), 1);

        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(bar_values.size() > 2);
        // The progress values must never go down and must end at 100.
        QVERIFY(std::is_sorted(bar_values.cbegin(), bar_values.cend()));
        QCOMPARE(bar_values.last(), 100);
        // Resolved against the current working directory, where the verified setup is expected to
        // lie.
        const QString setup_path = QFileInfo(QStringLiteral("update/CorvaneSetup.exe")).absoluteFilePath();
        QVERIFY2(message.contains(setup_path), qPrintable(message));
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<QAction *>(QStringLiteral("actionOptionen"))->isEnabled());
    }
};

CORVANE_TEST_MAIN(tst_update_check)
#include "tst_update_check.moc"
