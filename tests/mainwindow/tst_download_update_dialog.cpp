/*
 * Tests the update download dialog against local test servers. The dialog fetches the setup
 * program and then its signature, checks the signature over version and content with the
 * configured public key, and then either arms a 10-second quit timer that starts the program or
 * names the verified file's location. Helpers read the message label, progress bar and buttons.
 * Two RAII classes change process-wide state for a test's lifetime: swapping_launcher installs
 * itself as the setup launcher and renames another program over the setup file just before each
 * start, and trusted_test_certificate makes the test server's certificate trusted. serve_setup
 * starts a server, serves both files and points the settings at it. init removes ./update and
 * restores the good key, and failure rows check that an older file stays, no .part file remains
 * and nothing is asked about or started.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/setting.h"
#include "common/named_pipe.h"
#include "common/setup_marker.h"
#include "common/recording_launcher.h"
#include "common/restricted_system.h"
#include "common/temporary_folder_moved.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "common/test_signing_key.h"
#include "common/update_test_server.h"
#include "mainwindow/download_update_dialog.h"
#include "mainwindow/update_server.h"

namespace {

// Exact failure text; shows_error also requires a red style sheet and a hidden progress bar.
const QString error_text = QStringLiteral(
    "Download wurde mit einem Fehler abgebrochen!\nLaden Sie bitte den Update direkt von der Homepage herunter!");
// Shown when the verified program can run on this machine; verified_download expects it only in
// native rows, together with a running quit timer.
const QString quit_text = QStringLiteral("Download komplett!\nDas Programm wird beendet und der Update wird installiert!");
// Written to the setup path before failing downloads, and it must read back unchanged afterwards.
const QByteArray older_setup = "an older verified setup program";

QLabel *message_label(const QDialog &dialog)
{
    return corvane_test::find<QLabel>(&dialog, QStringLiteral("LB_download_complete"));
}

QProgressBar *progress_bar(const QDialog &dialog)
{
    return corvane_test::find<QProgressBar>(&dialog, QStringLiteral("PB_download"));
}

QPushButton *button(const QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return corvane_test::find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))->button(which);
}

// True only when all four hold: the label is visible, its text is exactly the error, its style
// sheet contains red and the progress bar is hidden.
bool shows_error(const QDialog &dialog)
{
    const QLabel *label = message_label(dialog);
    return !label->isHidden() && label->text() == error_text && label->styleSheet().contains(QLatin1String("red"))
           && progress_bar(dialog)->isHidden();
}

// The box tells where the verified setup program lies, to be installed by hand.
bool names_the_verified_file(const QDialog &dialog)
{
    const QLabel *label = message_label(dialog);
    // An absolute path in native separators, resolved against the current folder, so the label
    // must carry the full path; it must also not be styled red.
    const QString setup = QDir::toNativeSeparators(QFileInfo(QStringLiteral("update/CorvaneSetup.exe")).absoluteFilePath());
    return !label->isHidden() && label->text().contains(setup) && !label->styleSheet().contains(QLatin1String("red"))
           && progress_bar(dialog)->isHidden();
}

// Returns the marker <missing> when the file cannot be opened, so a missing file never compares
// equal to empty expected content.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Begins like a Windows executable; no program for this machine.
QByteArray windows_program(int size = 4096)
{
    QByteArray bytes("MZ\x90\x00\x03\x00\x00\x00", 8);
    // Pads with 'w' up to size bytes in total: the default gives 8 header bytes plus 4088, and
    // windows_program(20000) gives 8 plus 19992.
    bytes.append(QByteArray(size - bytes.size(), 'w'));
    return bytes;
}

// The program's own launcher, with another program renamed over the setup
// file right before the start, as a writer racing the start would.
class swapping_launcher : public setup_launcher
{
public:
    // Installs this object as the process's setup launcher; the destructor uninstalls it, so it
    // must outlive every start in the test.
    explicit swapping_launcher(const QByteArray &other)
        : m_other(other)
    {
        setup_launcher::install(this);
    }
    ~swapping_launcher() override { setup_launcher::install(nullptr); }

    // Delegates to the native launcher, so whether a start is possible follows the real system.
    bool can_start(const QString &path) override { return m_native.can_start(path); }

    // Writes the other program beside the target, makes it executable by its owner and renames it
    // over the setup path. The native launcher then gets the verified bytes and the swapped path,
    // so the marker written by whichever program runs shows which bytes started.
    bool start_detached(const QByteArray &program, const QString &path) override
    {
        const QString beside = corvane_test::write_file(path + QStringLiteral(".swap"), m_other);
        QFile::setPermissions(beside, QFile::permissions(beside) | QFileDevice::ExeOwner);
        if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0)
            ++swaps;
        return m_native.start_detached(program, path);
    }

    // Counts successful renames; the swap test expects exactly 1.
    int swaps = 0;

private:
    QByteArray m_other;
    native_setup_launcher m_native;
};

// The test server's certificate counts as trusted while this lives.
class trusted_test_certificate
{
public:
    // Copies the current default SSL configuration, adds the test server's certificate as a CA and
    // installs the result as the default; the destructor restores the saved copy.
    trusted_test_certificate()
        : saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = saved;
        trusting.addCaCertificates(QSslCertificate::fromPath(update_test_server::certificate_path()));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~trusted_test_certificate() { QSslConfiguration::setDefaultConfiguration(saved); }

private:
    QSslConfiguration saved;
};

} // namespace

// Registers the enum so it can serve as a QTest data column.
Q_DECLARE_METATYPE(descriptor_files::lack)

class tst_download_update_dialog : public QObject
{
    Q_OBJECT

    test_signing_key key;

    // Starts the server with the setup program and its signature; the
    // settings point to it.
    void serve_setup(update_test_server &server, const QByteArray &content, update_test_server::answer answer = {})
    {
        // No test can proceed without the server, so failing to start ends the whole run.
        if (!server.start())
            qFatal("the test server does not start");
        answer.body = content;
        server.serve(update_server::setup_path(), answer);
        // The signature covers version 4.3.0 and the exact content, the version every dialog here
        // is built with.
        server.serve(update_server::signature_path(), key.sign(QStringLiteral("4.3.0"), content));
        settings()->set_update_base_url(server.base_url());
    }

private slots:
    void init()
    {
        // Removes both the folder and a plain file named update, since one test leaves a file
        // where the folder belongs.
        QDir(QStringLiteral("update")).removeRecursively();
        QFile::remove(QStringLiteral("update"));
        // Restores the good key, which failure rows may replace with an empty or 31-byte one.
        settings()->set_update_public_key(key.public_key_base64());
    }

    // Checks the fixed 440x173 size, the plain-text head line built from the version, and the
    // progress bar at 50 before any download. It also checks the hidden plain-text message label
    // and a 10000 ms single-shot quit timer that is not yet running.
    void form_is_laid_out()
    {
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QCOMPARE(dialog.objectName(), QStringLiteral("download_update_dialog"));
        QCOMPARE(dialog.windowTitle(), QString());
        QCOMPARE(dialog.minimumSize(), QSize(440, 173));
        QCOMPARE(dialog.maximumSize(), QSize(440, 173));
        auto *head = corvane_test::find<QLabel>(&dialog, QStringLiteral("LB_head_download"));
        QCOMPARE(head->text(), QStringLiteral("Download Corvane 4.3.0"));
        QCOMPARE(head->textFormat(), Qt::PlainText);
        QCOMPARE(head->font().pointSize(), 9);
        QCOMPARE(head->parent()->objectName(), QStringLiteral("groupBox"));
        QCOMPARE(progress_bar(dialog)->value(), 50);
        QCOMPARE(progress_bar(dialog)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(message_label(dialog)->isHidden());
        QCOMPARE(message_label(dialog)->textFormat(), Qt::PlainText);
        QVERIFY(button(dialog, QDialogButtonBox::Ok));
        QVERIFY(button(dialog, QDialogButtonBox::Cancel));
        QCOMPARE(dialog.quit_timer()->interval(), 10000);
        QVERIFY(dialog.quit_timer()->isSingleShot());
        QVERIFY(!dialog.quit_timer()->isActive());
    }

    // bar_moves is true only when pieces arrive with a length announced. Without a total, a body
    // sent at once, or an empty body, the bar changes once from 50 to 100.
    void verified_download_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("native");   // the test launcher takes the file for a program of this machine
        QTest::addColumn<bool>("announce_length");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("piece_size");
        QTest::addColumn<bool>("bar_moves");
        // announced -1 means the true length is sent, and piece_size 0 sends the body in one go.
        QTest::newRow("windows program") << windows_program() << false << true << -1LL << 0 << false;
        QTest::newRow("native program") << windows_program() << true << true << -1LL << 0 << false;
        QTest::newRow("in pieces") << windows_program(20000) << false << true << -1LL << 1000 << true;
        QTest::newRow("no total announced") << windows_program(20000) << false << false << -1LL << 1000 << false;
        QTest::newRow("a total of 0") << QByteArray() << false << true << 0LL << 0 << false;
    }

    // The folder "./update" is missing at the start of every row.
    void verified_download()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, native);
        QFETCH(bool, announce_length);
        QFETCH(qint64, announced);
        QFETCH(int, piece_size);
        QFETCH(bool, bar_moves);
        update_test_server server;
        update_test_server::answer answer;
        answer.announce_length = announce_length;
        answer.announced = announced;
        answer.piece_size = piece_size;
        // The toolkit reports progress at most every 100 ms.
        answer.piece_delay_ms = 20;
        serve_setup(server, content, answer);
        // native decides whether the launcher takes the file for a program of this machine; the
        // launcher records each path asked about and each start.
        recording_launcher launcher(native);

        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QSignalSpy bar(progress_bar(dialog), &QProgressBar::valueChanged);
        // start_download returns true when the transfer began; QTRY_VERIFY spins the event loop
        // until it has ended.
        QVERIFY(dialog.start_download());
        QTRY_VERIFY(!dialog.download_running());

        const QString setup = QFileInfo(QStringLiteral("update/CorvaneSetup.exe")).absoluteFilePath();
        QCOMPARE(read(setup), content);
        // After success only the final name remains, with no .part file beside it.
        QVERIFY(!QFile::exists(QStringLiteral("update/CorvaneSetup.exe.part")));
        // The setup program is requested first, and its signature only after it.
        QCOMPARE(server.requests, (QStringList{update_server::setup_path(), update_server::signature_path()}));
        // Verification asks about the final path once but starts nothing; starting waits for the
        // quit timer.
        QCOMPARE(launcher.asked, QStringList{setup});
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(progress_bar(dialog)->isHidden());
        const QLabel *label = message_label(dialog);
        QVERIFY(!label->isHidden());
        QVERIFY(!label->styleSheet().contains(QLatin1String("red")));
        if (native) {
            QCOMPARE(label->text(), quit_text);
            QVERIFY(dialog.quit_timer()->isActive());
        } else {
            QVERIFY2(label->text().contains(setup), qPrintable(label->text()));
            QVERIFY(!dialog.quit_timer()->isActive());
        }

        QList<int> values;
        for (const QList<QVariant> &change : bar)
            values << change.at(0).toInt();
        // However the data arrives, the last reported value is 100.
        QCOMPARE(values.last(), 100);
        // With pieces and a total the bar changes more than twice and never goes back; otherwise
        // its only change is to 100.
        if (bar_moves) {
            QVERIFY2(values.size() > 2, qPrintable(QString::number(values.size())));
            QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
        } else {
            QCOMPARE(values, QList<int>{100});
        }
    }

    // http_requests lists what the plain server must see. That is both paths when the setup
    // program arrives but the signature fails, and only the setup path when the transfer itself
    // fails. It is none when the key is unusable or the source is refused before any plain
    // request.
    void failed_download_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("announced");   // -1: the true length
        QTest::addColumn<bool>("announce_length");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("public_key");
        QTest::addColumn<qint64>("limit");         // 0: the program's own
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("http_requests");

        const QStringList both{update_server::setup_path(), update_server::signature_path()};
        const QStringList setup_only{update_server::setup_path()};
        QTest::newRow("bad signature") << 200 << -1LL << true << "other content" << "good" << 0LL << "http" << both;
        // Regression: only the file was signed, so an older signed setup
        // program could be served under a newer version number.
        QTest::newRow("signed for an older version") << 200 << -1LL << true << "older version" << "good" << 0LL
                                                     << "http" << both;
        // 63 and 65 bytes, one short of and one beyond 64, must both be refused.
        QTest::newRow("signature of 63 bytes") << 200 << -1LL << true << "63 bytes" << "good" << 0LL << "http" << both;
        QTest::newRow("signature of 65 bytes") << 200 << -1LL << true << "65 bytes" << "good" << 0LL << "http" << both;
        QTest::newRow("no signature") << 200 << -1LL << true << "none" << "good" << 0LL << "http" << both;
        QTest::newRow("empty key") << 200 << -1LL << true << "good" << "empty" << 0LL << "http" << QStringList();
        QTest::newRow("key of 31 bytes") << 200 << -1LL << true << "good" << "31 bytes" << 0LL << "http" << QStringList();
        // The server announces 5000 bytes but the body has 4096, so the transfer ends short.
        QTest::newRow("truncated") << 200 << 5000LL << true << "good" << "good" << 0LL << "http" << setup_only;
        // A limit of 1000 is below the 4096-byte body; with or without an announced length the
        // transfer stops and the signature is never fetched.
        QTest::newRow("above the limit, announced") << 200 << -1LL << true << "good" << "good" << 1000LL << "http"
                                                    << setup_only;
        QTest::newRow("above the limit, unannounced") << 200 << -1LL << false << "good" << "good" << 1000LL << "http"
                                                      << setup_only;
        QTest::newRow("setup not found") << 404 << -1LL << true << "good" << "good" << 0LL << "http" << setup_only;
        // Without trust the TLS handshake fails, so the plain server receives nothing.
        QTest::newRow("untrusted https") << 200 << -1LL << true << "good" << "good" << 0LL << "untrusted https"
                                         << QStringList();
        // With trust the TLS server answers with a redirect to the plain server; the dialog must
        // not follow it from https to http.
        QTest::newRow("redirect from https to http") << 200 << -1LL << true << "good" << "good" << 0LL
                                                     << "https to http" << QStringList();
        // A plain http URL that uses a host name instead of a loopback address must be refused
        // before connecting.
        QTest::newRow("http to a name, not a loopback address") << 200 << -1LL << true << "good" << "good" << 0LL
                                                                 << "http localhost" << QStringList();
    }

    // Every failure leaves the older file as it was and no partial file.
    void failed_download()
    {
        QFETCH(int, status);
        QFETCH(qint64, announced);
        QFETCH(bool, announce_length);
        QFETCH(QString, signature);
        QFETCH(QString, public_key);
        QFETCH(qint64, limit);
        QFETCH(QString, source);
        QFETCH(QStringList, http_requests);

        const QByteArray content = windows_program();
        update_test_server http;
        // tls(true) is the TLS variant; both servers get the same answers, so only the base URL
        // decides the source.
        update_test_server tls(true);
        QVERIFY(http.start());
        QVERIFY(tls.start());
        update_test_server::answer answer;
        answer.status = status;
        answer.body = content;
        answer.announced = announced;
        answer.announce_length = announce_length;
        http.serve(update_server::setup_path(), answer);
        tls.serve(update_server::setup_path(), answer);
        // Starts from a valid signature and spoils it as the row says: content plus one byte,
        // version 4.2.6, one byte removed or one zero byte appended.
        QByteArray signature_bytes = key.sign(QStringLiteral("4.3.0"), content);
        if (signature == QLatin1String("other content"))
            signature_bytes = key.sign(QStringLiteral("4.3.0"), content + 'x');
        else if (signature == QLatin1String("older version"))
            signature_bytes = key.sign(QStringLiteral("4.2.6"), content);
        else if (signature == QLatin1String("63 bytes"))
            signature_bytes.chop(1);
        else if (signature == QLatin1String("65 bytes"))
            signature_bytes.append('\0');
        // The none row serves no signature file at all.
        if (signature != QLatin1String("none")) {
            http.serve(update_server::signature_path(), signature_bytes);
            tls.serve(update_server::signature_path(), signature_bytes);
        }
        if (public_key == QLatin1String("empty"))
            settings()->set_update_public_key(QString());
        else if (public_key == QLatin1String("31 bytes"))
            settings()->set_update_public_key(QString::fromLatin1(QByteArray(31, 'k').toBase64()));

        // Kept until the test ends, so the certificate stays trusted through the whole download.
        std::unique_ptr<trusted_test_certificate> trust;
        if (source == QLatin1String("http")) {
            settings()->set_update_base_url(http.base_url());
        } else if (source == QLatin1String("http localhost")) {
            // Same port as the plain server, reached by the name localhost instead of an address.
            settings()->set_update_base_url(QStringLiteral("http://localhost:%1").arg(http.serverPort()));
        } else {
            settings()->set_update_base_url(tls.base_url());
            if (source == QLatin1String("https to http")) {
                trust = std::make_unique<trusted_test_certificate>();
                update_test_server::answer redirect;
                redirect.status = 302;
                // The Location header carries the plain server's setup URL.
                redirect.location = (http.base_url() + update_server::setup_path()).toLatin1();
                tls.serve(update_server::setup_path(), redirect);
            }
        }
        // Written before the dialog exists, so every failure row can check that it is left intact.
        corvane_test::write_file(QStringLiteral("update/CorvaneSetup.exe"), older_setup);
        recording_launcher launcher(true);

        download_update_dialog dialog(QStringLiteral("4.3.0"));
        // limit 0 keeps the dialog's own limit.
        if (limit > 0)
            dialog.set_size_limit(limit);
        dialog.start_download();
        QTRY_VERIFY(!dialog.download_running());
        // The https request was made once and the redirect not followed.
        if (source == QLatin1String("https to http"))
            QCOMPARE(tls.requests, QStringList{update_server::setup_path()});

        QVERIFY2(shows_error(dialog), qPrintable(message_label(dialog)->text()));
        QCOMPARE(read(QStringLiteral("update/CorvaneSetup.exe")), older_setup);
        QVERIFY(!QFile::exists(QStringLiteral("update/CorvaneSetup.exe.part")));
        QVERIFY(launcher.asked.isEmpty());
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(!dialog.quit_timer()->isActive());
        QCOMPARE(http.requests, http_requests);
        // Where no plain request is expected there must be no connection either, so the refusal
        // happens before connecting.
        if (http_requests.isEmpty())
            QCOMPARE(http.connections, 0);
    }

    // Regression: a missing or unwritable folder made the dialog show nothing
    // and send nothing.
    void unwritable_update_folder_shows_the_error_at_once()
    {
        update_test_server server;
        serve_setup(server, windows_program());
        // A plain file takes the folder's name, so the download folder cannot be created.
        corvane_test::write_file(QStringLiteral("update"), "a file where the folder belongs");
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        // start_download fails at once with the error shown; the 50 ms wait lets any stray request
        // arrive before the connection count is checked.
        QVERIFY(!dialog.start_download());
        QVERIFY(shows_error(dialog));
        QTest::qWait(50);
        QCOMPARE(server.connections, 0);
    }

    void partial_file_name_already_taken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file outside the working folder") << "link";
        QTest::newRow("named pipe") << "pipe";
    }

    // Regression: a link at the partial file's name had the server's
    // unverified bytes written into its target, and a named pipe there made
    // the window wait for a reader.
    void partial_file_name_already_taken()
    {
        QFETCH(QString, kind);
        update_test_server server;
        serve_setup(server, windows_program());
        // The folder exists first, so the link or pipe can take the .part name.
        QVERIFY(QDir().mkpath(QStringLiteral("update")));
        const QString partial = QStringLiteral("update/CorvaneSetup.exe.part");
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (kind == QLatin1String("link")) {
            corvane_test::write_file(outside, "not to be written");
            // The link points to a file in a temporary folder outside the working folder; that
            // file must keep its text.
            QVERIFY(QFile::link(outside, partial));
        } else {
            pipe.reset(new corvane_test::named_pipe(partial));
            QVERIFY(pipe->created());
        }
        recording_launcher launcher(false);
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        // The download still succeeds: nothing is written through the taken name, and the verified
        // file arrives under its final name.
        QVERIFY(dialog.start_download());
        QTRY_VERIFY(!dialog.download_running());
        QVERIFY2(!shows_error(dialog), qPrintable(message_label(dialog)->text()));
        QCOMPARE(read(QStringLiteral("update/CorvaneSetup.exe")), windows_program());
        // Neither a file nor a dangling link may remain at the .part name.
        QVERIFY(!QFileInfo::exists(partial) && !QFileInfo(partial).isSymLink());
        if (pipe)
            QVERIFY(!pipe->released());
        else
            QCOMPARE(read(outside), QByteArray("not to be written"));
    }

    // Regression: the setup program was started ten seconds after it was
    // verified, with only its header looked at again; it could be swapped.
    void setup_changed_after_verification_is_not_started()
    {
        update_test_server server;
        serve_setup(server, windows_program());
        recording_launcher launcher(true);
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QVERIFY(dialog.start_download());
        // Waits until verification has armed the quit timer, then changes the file on disk.
        QTRY_VERIFY(dialog.quit_timer()->isActive());
        QByteArray swapped = windows_program();
        // XOR with 1 flips one bit of the last byte, so size and header stay the same and only the
        // full content differs.
        swapped[swapped.size() - 1] = char(swapped.at(swapped.size() - 1) ^ 1);
        corvane_test::write_file(QStringLiteral("update/CorvaneSetup.exe"), swapped);
        // Runs what the quit timer would run; it must find the changed file, start nothing and
        // show the error.
        dialog.shutdownProgram();
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(shows_error(dialog));
    }

    void a_file_swapped_in_before_the_start_is_not_started_data()
    {
        using lack = descriptor_files::lack;
        // Each lack value names the system feature restricted_system removes; the start fails only
        // in the last row, where memory files cannot run and the temporary folder is unusable.
        QTest::addColumn<lack>("lacking");
        QTest::addColumn<bool>("private_folder");   // whether the temporary folder can take a private copy
        QTest::addColumn<bool>("starts");
        QTest::newRow("as the system is") << lack::nothing << true << true;
        QTest::newRow("no /proc") << lack::proc << true << true;
        QTest::newRow("no files in memory") << lack::memory_files << true << true;
        QTest::newRow("files in memory not executable") << lack::executable_memory_files << true << true;
        QTest::newRow("nothing may run") << lack::executable_memory_files << false << false;
    }

    // Regression: after its last check the setup program was looked at, made
    // executable and started by its name, so a file renamed over it in
    // between was started unverified. What starts is the bytes checked.
    // Regression: without /proc or a file in memory that may run, the start
    // was announced and failed, and the box sent the user to the homepage
    // although the verified setup program lay in "update/": where it cannot
    // start, the box says where it lies and nothing starts.
    void a_file_swapped_in_before_the_start_is_not_started()
    {
        QFETCH(descriptor_files::lack, lacking);
        QFETCH(bool, private_folder);
        QFETCH(bool, starts);
        // Two different marker programs; the setup-started file they write tells which one ran.
        const QByteArray original = corvane_test::setup_marker_program(false);
        const QByteArray swapped = corvane_test::setup_marker_program(true);
        QVERIFY(!original.isEmpty() && swapped != original);
        QFile::remove(QStringLiteral("setup-started"));
        // When private_folder is false a plain file serves as the temporary folder, so no private
        // copy can be made there.
        const QString no_folder = corvane_test::write_file(QStringLiteral("no temporary folder"), "a file");
        std::unique_ptr<corvane_test::temporary_folder_moved> moved;
        if (!private_folder)
            moved = std::make_unique<corvane_test::temporary_folder_moved>(no_folder);
        // Kept until the test ends, so the removed features stay missing through the start.
        const corvane_test::restricted_system restricted(lacking);
        update_test_server server;
        serve_setup(server, original);
        swapping_launcher launcher(swapped);
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QVERIFY(dialog.start_download());
        QTRY_VERIFY(!dialog.download_running());
        // When a start is possible the quit timer runs; otherwise the message names the verified
        // file.
        QCOMPARE(dialog.quit_timer()->isActive(), starts);
        QCOMPARE(names_the_verified_file(dialog), !starts);
        dialog.shutdownProgram();
        // The launcher swaps the file exactly once, whether or not a start follows.
        QCOMPARE(launcher.swaps, 1);
        QVERIFY(!shows_error(dialog));
        if (starts) {
            // Waits up to 20 s for a marker; its tag must be the original's, so the checked bytes
            // ran although the swapped file lies on disk.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("setup-started")), 20000);
            QCOMPARE(read(QStringLiteral("setup-started")), corvane_test::setup_marker_tag(false));
        } else {
            QVERIFY(names_the_verified_file(dialog));
            QVERIFY(!QFile::exists(QStringLiteral("setup-started")));
        }
        // The swapped program remains on disk; only its start is avoided.
        QCOMPARE(read(QStringLiteral("update/CorvaneSetup.exe")), swapped);
    }

    void ending_the_run_stops_the_download_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("OK") << 1;
        QTest::newRow("closing the window") << 2;
    }

    void ending_the_run_stops_the_download()
    {
        QFETCH(int, how);
        update_test_server server;
        update_test_server::answer slow;
        slow.piece_size = 1000;
        slow.piece_delay_ms = 2;
        // Pieces of 1000 bytes every 2 ms make the 100000-byte body take at least 200 ms, long
        // enough to stop mid-transfer.
        serve_setup(server, windows_program(100000), slow);
        recording_launcher launcher(true);

        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QVERIFY(dialog.start_download());
        // Waits until some bytes reach the .part file, so the stop happens during the transfer.
        QTRY_VERIFY(QFileInfo(QStringLiteral("update/CorvaneSetup.exe.part")).size() > 0);
        if (how == 0)
            button(dialog, QDialogButtonBox::Cancel)->click();
        else if (how == 1)
            button(dialog, QDialogButtonBox::Ok)->click();
        else
            dialog.close();
        // Each way finishes the dialog exactly once, and the client then closes the connection.
        // The partial file is removed, no final file is made and the signature is never requested.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!dialog.download_running());
        QTRY_COMPARE(server.connections_closed_by_client, 1);
        QVERIFY(!QFile::exists(QStringLiteral("update/CorvaneSetup.exe.part")));
        QVERIFY(!QFile::exists(QStringLiteral("update/CorvaneSetup.exe")));
        QCOMPARE(server.requests, QStringList{update_server::setup_path()});
        QVERIFY(launcher.started.isEmpty());
    }

    void ending_after_verification_starts_nothing()
    {
        update_test_server server;
        serve_setup(server, windows_program());
        recording_launcher launcher(true);
        download_update_dialog dialog(QStringLiteral("4.3.0"));
        dialog.show();
        QVERIFY(dialog.start_download());
        QTRY_VERIFY(dialog.quit_timer()->isActive());
        // OK after verification stops the quit timer, so a later shutdownProgram starts nothing
        // and the verified file stays.
        button(dialog, QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog.quit_timer()->isActive());
        dialog.shutdownProgram();
        QVERIFY(launcher.started.isEmpty());
        QCOMPARE(read(QStringLiteral("update/CorvaneSetup.exe")), windows_program());
    }

    void quits_only_after_a_successful_start_data()
    {
        QTest::addColumn<bool>("start_succeeds");
        QTest::newRow("setup program started") << true;
        QTest::newRow("setup program did not start") << false;
    }

    // Runs the application's event loop as the program does: the quit timer
    // fires in it, and quitting ends it with 0.
    void quits_only_after_a_successful_start()
    {
        QFETCH(bool, start_succeeds);
        update_test_server server;
        serve_setup(server, windows_program());
        recording_launcher launcher(true);
        launcher.start_succeeds = start_succeeds;
        // Owns the zero-delay exit timer set up in on_start, so that timer goes when the guard is
        // destroyed.
        QObject loop_guard;
        // A failed start ends the loop here with 7; a broken program would
        // leave it running until the safety stop.
        launcher.on_start = [&] {
            if (!start_succeeds)
                QTimer::singleShot(0, &loop_guard, [] { QCoreApplication::exit(7); });
        };
        // Exits with 99 after 20 s, so a loop that never ends fails the comparison instead of
        // stalling the run.
        QTimer safety_stop;
        safety_stop.setSingleShot(true);
        connect(&safety_stop, &QTimer::timeout, [] { QCoreApplication::exit(99); });

        download_update_dialog dialog(QStringLiteral("4.3.0"));
        QVERIFY(dialog.start_download());
        QTRY_VERIFY(dialog.quit_timer()->isActive());
        QVERIFY(launcher.started.isEmpty());
        // Restarts the quit timer at 10 ms instead of waiting the full 10000 ms.
        dialog.quit_timer()->start(10);
        safety_stop.start(20000);
        // Runs until the dialog quits the application with 0 or on_start's timer exits with 7.
        const int code = QCoreApplication::exec();

        const QString setup = QFileInfo(QStringLiteral("update/CorvaneSetup.exe")).absoluteFilePath();
        // Exactly one start, with the verified path and the verified bytes passed as the program.
        QCOMPARE(launcher.started, QStringList{setup});
        QCOMPARE(launcher.programs, QList<QByteArray>{windows_program()});
        QCOMPARE(code, start_succeeds ? 0 : 7);
        // Regression: a failed start sent the user to the homepage, although
        // the verified setup program lay in "update/".
        QVERIFY(!shows_error(dialog));
        // After a failed start the box names the verified file instead of showing the error; after
        // a successful one it does not.
        QCOMPARE(names_the_verified_file(dialog), !start_succeeds);
        QCOMPARE(read(setup), windows_program());
    }
};

CORVANE_TEST_MAIN(tst_download_update_dialog)
#include "tst_download_update_dialog.moc"
