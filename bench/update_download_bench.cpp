/*
 * Times the update download dialog fetching a 200 MiB file of seeded random bytes from a local
 * test server. The server also holds a signature made with a test key, and the settings point at
 * that server and key. The working folder moves to a scratch folder for the runs and back
 * afterwards. Each of three runs deletes the previous download, starts a fresh dialog and pumps
 * events until the download stops. Memory is read from /proc/self/status: anonymous resident
 * memory is sampled on each progress change, and the kernel's peak is reset before each run.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTimer>

#include <random>

#include "app/setting.h"
#include "bench.h"
#include "common/test_signing_key.h"
#include "common/update_test_server.h"
#include "mainwindow/download_update_dialog.h"
#include "mainwindow/update_server.h"

// The download of a 200 MiB setup program from a local server, through the
// download dialog's path: written to disk as it arrives, then verified from
// the mapped file and put in place.
namespace {

constexpr qint64 setup_size = 200LL * 1024 * 1024;

// One value of /proc/self/status, in MiB.
double status_mib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Without the file, every memory figure reads 0.
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

QString make_setup(const QString &folder)
{
    const QString path = folder + QStringLiteral("/served_setup.exe");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937_64 random(24);
    QByteArray block(1 << 20, '\0');
    // Written in 1 MiB blocks of 64-bit random words, so 200 blocks make exactly setup_size bytes.
    // A short write stops the program.
    for (qint64 written = 0; written < setup_size; written += block.size()) {
        auto *words = reinterpret_cast<quint64 *>(block.data());
        for (int i = 0; i < block.size() / 8; ++i)
            words[i] = random();
        if (file.write(block) != block.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void download()
{
    const QString folder = bench::work_folder() + QStringLiteral("/update_bench");
    QDir().mkpath(folder);
    const QString served = make_setup(folder);
    test_signing_key key;
    update_test_server server;
    if (!server.start())
        qFatal("no local server");
    update_test_server::answer answer;
    answer.file = served;
    server.serve(update_server::setup_path(), answer);
    server.serve(update_server::signature_path(), key.sign_file(QStringLiteral("9.9.9"), served));
    setting *settings = Singleton<setting>::instance();
    settings->set_update_base_url(server.base_url());
    settings->set_update_public_key(key.public_key_base64());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);

    const QList<int> widths{10, 10, 10, 14, 14, 8};
    bench::print_row({"MiB", "seconds", "MB/s", "anon growth", "peak growth", "result"}, widths);
    for (int run = 0; run < 3; ++run) {
        // Removed first so each run writes the file anew and the size check cannot pass on an
        // earlier run's file.
        QFile::remove(download_update_dialog::setup_file_path());
        // Anonymous memory (heap and stacks) is sampled as the data arrive;
        // the kernel's peak also counts the pages of the mapped file.
        const double anon_before = status_mib("RssAnon:");
        bench::reset_peak();
        const double peak_before = status_mib("VmHWM:");
        double anon_peak = anon_before;
        // A fresh dialog each run; its progress bar's value changes drive the memory samples
        // below.
        auto dialog = std::make_unique<download_update_dialog>(QStringLiteral("9.9.9"));
        QObject::connect(dialog->findChild<QProgressBar *>(QStringLiteral("PB_download")), &QProgressBar::valueChanged, dialog.get(),
                         [&] { anon_peak = qMax(anon_peak, status_mib("RssAnon:")); });
        QElapsedTimer timer;
        timer.start();
        dialog->start_download();
        // WaitForMoreEvents sleeps until an event arrives, so the loop does not spin while data is
        // awaited.
        while (dialog->download_running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = timer.nsecsElapsed() / 1e9;
        // A last sample after the end catches growth after the final progress change.
        anon_peak = qMax(anon_peak, status_mib("RssAnon:"));
        // Only the size is compared. A run shows ok when the file in place holds all 200 MiB.
        const bool verified = QFile(download_update_dialog::setup_file_path()).size() == setup_size;
        // MB/s is decimal: 209,715,200 bytes in 1.5 s shows 140.
        bench::print_row({QString::number(setup_size >> 20), QString::number(seconds, 'f', 2),
                          QString::number(setup_size / seconds / 1e6, 'f', 0),
                          QString::number(anon_peak - anon_before, 'f', 1),
                          QString::number(status_mib("VmHWM:") - peak_before, 'f', 1),
                          verified ? QStringLiteral("ok") : QStringLiteral("FAILED")},
                         widths);
    }
    QDir::setCurrent(previous);
    // The scratch folder and the served file are removed after the runs.
    QDir(folder).removeRecursively();
}

} // namespace

CORVANE_BENCH_SECTION("update", "downloading and verifying a 200 MiB setup program from a local server", download);
