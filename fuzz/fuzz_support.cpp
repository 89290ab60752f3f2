#include "fuzz_support.h"

#include <QStringList>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/user_dialogs.h"
#include "systemgame/sys_result_info.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fuzz_support {

namespace {

std::unique_ptr<QTemporaryDir> working;
QString started_in;   // libFuzzer reads and writes its files relative to it

// The readers log every illegal number; printing that for each input would
// cost more than the reading.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

class no_message_boxes : public user_dialogs
{
public:
    QMessageBox::StandardButton message(const message_request &request) override
    {
        fail("a message box was asked for", request.title + QLatin1Char('\n') + request.text);
    }
    QString open_file_name(const file_request &) override { return QString(); }
    QStringList open_file_names(const file_request &) override { return QStringList(); }
    QString save_file_name(const file_request &) override { return QString(); }
    QString existing_directory(const file_request &) override { return QString(); }
};

class counting_dialogs : public no_message_boxes
{
public:
    QMessageBox::StandardButton message(const message_request &request) override
    {
        texts.append(request.text);
        return QMessageBox::Ok;
    }
    QStringList texts;
};

counting_dialogs counter;

// Calls `visit` with each entry of the folder open as `folder` but "." and
// "..". A listing through the C library sets aside 32 KiB each time, so the
// entries are read with the system's call into a buffer on the stack.
template <typename Visit>
void for_each_entry(int folder, const Visit &visit)
{
    alignas(8) char buffer[4096];
    long got = 0;
    while ((got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const struct dirent64 *>(buffer + at);
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                visit(*entry);
        }
    }
}

// The kind of most entries is in the listing; an entry of unknown kind (and
// a link, when links are followed) is looked at.
bool is_folder_entry(int folder, const struct dirent64 &entry, bool follow_links)
{
    if (entry.d_type != DT_UNKNOWN && (!follow_links || entry.d_type != DT_LNK))
        return entry.d_type == DT_DIR;
    struct stat status;
    return ::fstatat(folder, entry.d_name, &status, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) == 0
        && S_ISDIR(status.st_mode);
}

// Removes the entries of the folder `name` in `parent`, then the folder. The
// toolkit's removal read every entry's details and took a tenth of a short
// input's time.
void remove_tree_at(int parent, const char *name)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        for_each_entry(folder, [folder](const struct dirent64 &entry) {
            if (is_folder_entry(folder, entry, false))
                remove_tree_at(folder, entry.d_name);
            else
                ::unlinkat(folder, entry.d_name, 0);
        });
        ::close(folder);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void remove_tree(const QByteArray &path)
{
    remove_tree_at(AT_FDCWD, path.constData());
}

} // namespace

counted_message_boxes::counted_message_boxes()
{
    counter.texts.clear();
    user_dialogs::install(&counter);
}

counted_message_boxes::~counted_message_boxes()
{
    // Kept to the next input, the texts would count as its allocations freed
    // and this one's as kept: libFuzzer runs such inputs twice for a leak.
    counter.texts.clear();
    forbid_message_boxes();
}

QStringList counted_message_boxes::texts() const
{
    return counter.texts;
}

void forbid_message_boxes()
{
    static no_message_boxes dialogs;
    user_dialogs::install(&dialogs);
}

QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

QString describe(const sys_result_info &r)
{
    return QStringLiteral("status %1 message '%2' line %3 kind %4 token '%5' column %6 line_text '%7'")
        .arg(r.status)
        .arg(r.message)
        .arg(r.line)
        .arg(r.kind)
        .arg(r.token)
        .arg(r.column)
        .arg(r.line_text);
}

namespace {

QList<void (*)()> &start_work()
{
    static QList<void (*)()> work;
    return work;
}

} // namespace

at_start::at_start(void (*work)())
{
    start_work().append(work);
}

QString working_folder()
{
    return working->path();
}

// The files are read and written with the system's calls: the toolkit's
// file objects cost more than the small files of an input.
void write_file(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    qint64 done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written <= 0)
            break;
        done += written;
    }
    if (fd < 0 || done != bytes.size() || ::close(fd) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

QByteArray read_file(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(int(status.st_size));
        char block[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, block, sizeof block)) > 0)
            bytes.append(block, int(got));
    }
    ::close(fd);
    return bytes;
}

// Listed as remove_tree lists, links followed.
QStringList folder_names(bool files_only)
{
    QStringList names;
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        for_each_entry(folder, [&](const struct dirent64 &entry) {
            if (!files_only || !is_folder_entry(folder, entry, true))
                names.append(QFile::decodeName(entry.d_name));
        });
        ::close(folder);
    }
    names.sort();
    return names;
}

QString join_numbers(const QList<int> &numbers)
{
    QStringList texts;
    for (const int n : numbers)
        texts.append(QString::number(n));
    return texts.join(QLatin1Char(' '));
}

void deliver_posted_events()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void read_a_dated_header()
{
    forbid_message_boxes();
    scratch_folder folder;
    const QString name = QStringLiteral("Stat2023.log");
    write_file(name, "::  Montag,02.Januar.2023 14:05:33 - Montag,02.Januar.2023 15:00:00 Coups : 1\n01\n\n");
    historystorage store;
    store.load_History_to_game(QStringList(QFileInfo(name).absoluteFilePath()), QDate(2023, 1, 1));
}

std::uint32_t mix(const QByteArray &bytes)
{
    std::uint32_t h = 2166136261u;
    for (const char c : bytes)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "\n==FINDING== expectation broken: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

scratch_folder::scratch_folder()
{
    static quint64 serial = 0;
    m_path = working_folder() + QStringLiteral("/in") + QString::number(serial++);
    const QByteArray path = QFile::encodeName(m_path);
    if (::mkdir(path.constData(), 0777) != 0 || ::chdir(path.constData()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", qPrintable(m_path));
        std::exit(2);
    }
}

scratch_folder::~scratch_folder()
{
    if (::chdir(QFile::encodeName(started_in).constData()) != 0) {
        std::fprintf(stderr, "cannot go back to %s\n", qPrintable(started_in));
        std::exit(2);
    }
    remove_tree(QFile::encodeName(m_path));
}

kept_folder::kept_folder(const QString &name)
    : m_path(working_folder() + QLatin1Char('/') + name)
{
    const QByteArray path = QFile::encodeName(m_path);
    if ((::mkdir(path.constData(), 0777) != 0 && errno != EEXIST) || ::chdir(path.constData()) != 0
        || (m_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
        std::fprintf(stderr, "cannot enter %s\n", qPrintable(m_path));
        std::exit(2);
    }
}

kept_folder::~kept_folder()
{
    ::close(m_fd);
    if (::chdir(QFile::encodeName(started_in).constData()) != 0) {
        std::fprintf(stderr, "cannot go back to %s\n", qPrintable(started_in));
        std::exit(2);
    }
}

// The entries are read with the system's call into a buffer on the stack:
// a listing through the C library sets aside 32 KiB each time.
bool kept_folder::holds_only(const char *name) const
{
    alignas(8) char buffer[4096];
    int found = 0;
    long got = 0;
    while ((got = ::syscall(SYS_getdents64, m_fd, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const struct dirent64 *>(buffer + at);
            const char *entry_name = entry->d_name;
            at += entry->d_reclen;
            if (std::strcmp(entry_name, ".") == 0 || std::strcmp(entry_name, "..") == 0)
                continue;
            if (std::strcmp(entry_name, name) != 0)
                return false;
            ++found;
        }
    }
    return got == 0 && found == 1;
}

} // namespace fuzz_support

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(fuzz_support::quiet);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    static int app_argc = 1;
    static char *app_argv[] = {(*argv)[0], nullptr};
    // A widget application: the system-game table places its chips as widgets.
    static QApplication *app = new QApplication(app_argc, app_argv);
    (void)app;

    // The settings store syncs its file to disk; on a busy disk that alone can
    // take longer than the time limit of an input. A memory file system makes
    // the time an input takes a matter of the code.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    fuzz_support::working = std::make_unique<QTemporaryDir>(base + QStringLiteral("/corvane-fuzz-XXXXXX"));
    fuzz_support::started_in = QDir::currentPath();
    if (!fuzz_support::working->isValid()) {
        std::fprintf(stderr, "cannot create a temporary working folder\n");
        std::exit(2);
    }
    // What the program keeps in the user's application data folder stays in it too.
    qputenv("XDG_DATA_HOME", QFile::encodeName(fuzz_support::working->path() + QStringLiteral("/data")));
    // So do its scratch files in the system's temporary folder (the settings
    // loader writes one for each load), which would otherwise lie on disk:
    // half of a settings input's time went into creating and removing them.
    const QString temporary = fuzz_support::working->path() + QStringLiteral("/tmp");
    if (!QDir().mkpath(temporary)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(temporary));
        std::exit(2);
    }
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // Without TZ the C library looks at /etc/localtime again for every
    // conversion to local time (file times, run times); named, the same zone
    // is read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    for (void (*work)() : fuzz_support::start_work())
        work();
    return 0;
}
