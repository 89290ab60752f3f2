#include "platform/setup_launcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/descriptor_files.h"
#include "platform/regular_file.h"
#include "platform/whole_file_write.h"

namespace {

setup_launcher *installed = nullptr;

// The ELF machine of the running program; 0 where it is not known, so that
// nothing counts as native there.
constexpr int running_machine()
{
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__arm__)
    return EM_ARM;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__s390x__)
    return EM_S390;
#else
    return 0;
#endif
}

constexpr unsigned char running_class = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;

constexpr unsigned char running_data()
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return ELFDATA2LSB;
#else
    return ELFDATA2MSB;
#endif
}

// The name the setup program runs under, that of its file.
QByteArray program_name(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return QFile::encodeName(name.isEmpty() ? QStringLiteral("setup") : name);
}

// Whether the header is that of a program for this machine.
bool native_header(const QByteArray &header)
{
    if (running_machine() == 0)
        return false;
    // The header fields up to the machine are laid out alike in both classes.
    if (header.size() < int(sizeof(Elf32_Ehdr)) || std::memcmp(header.constData(), ELFMAG, SELFMAG) != 0)
        return false;
    const auto *ident = reinterpret_cast<const unsigned char *>(header.constData());
    if (ident[EI_CLASS] != running_class || ident[EI_DATA] != running_data() || ident[EI_VERSION] != EV_CURRENT)
        return false;
    if (running_class == ELFCLASS64 && header.size() < int(sizeof(Elf64_Ehdr)))
        return false;
    // Both fields are in the machine's own byte order (checked above).
    Elf32_Half type = 0;
    Elf32_Half machine = 0;
    std::memcpy(&type, header.constData() + offsetof(Elf64_Ehdr, e_type), sizeof type);
    std::memcpy(&machine, header.constData() + offsetof(Elf64_Ehdr, e_machine), sizeof machine);
    return (type == ET_EXEC || type == ET_DYN) && machine == running_machine();
}

// Whether the file open at `fd` may run as a program: it is executable, and
// its file system lets programs run. A file in memory that the system made
// to never run has no execute bit.
bool may_run(int fd)
{
    struct stat status;
    struct statvfs volume;
    return ::fstat(fd, &status) == 0 && (status.st_mode & S_IXUSR) != 0 && ::fstatvfs(fd, &volume) == 0
           && (volume.f_flag & ST_NOEXEC) == 0;
}

// `program` where the system lets it run and nobody can change it, open
// for as long as this lives: a file in memory sealed against every change,
// or else a copy in a folder made for it that only this program may write
// in. A copy that cannot be made, or may not run there, leaves descriptor()
// at -1.
class runnable_copy
{
public:
    enum way { in_memory, in_private_folder };

    runnable_copy(way how, const QByteArray &program, const QByteArray &name)
    {
        if (how == in_memory)
            make_in_memory(program, name);
        else
            make_in_private_folder(program, name);
    }
    ~runnable_copy()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // A program started from the copy keeps running from it.
        if (m_folder_fd >= 0) {
            ::unlinkat(m_folder_fd, m_name.constData(), 0);
            ::close(m_folder_fd);
        }
        if (!m_folder.isEmpty())
            ::rmdir(m_folder.constData());
    }
    runnable_copy(const runnable_copy &) = delete;
    runnable_copy &operator=(const runnable_copy &) = delete;

    int descriptor() const { return m_fd; }

private:
    void make_in_memory(const QByteArray &program, const QByteArray &name)
    {
        int fd = descriptor_files::memory_file(name.constData(), MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
        // Systems before the flag was known take their files in memory as programs anyway.
        if (fd < 0 && errno == EINVAL)
            fd = descriptor_files::memory_file(name.constData(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd < 0) {
            qDebug() << "no file in memory for the setup program:" << std::strerror(errno);
            return;
        }
        if (!text_file::write_all(fd, program)
            || ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
            qDebug() << "setup program cannot be sealed in memory:" << std::strerror(errno);
            ::close(fd);
            return;
        }
        // Older systems start no program that is open for writing, a file in
        // memory too: where /proc names it, it runs from a descriptor that
        // only reads.
        if (descriptor_files::named_in_proc()) {
            const int reading = ::open(descriptor_files::name_in_proc(fd).constData(), O_RDONLY | O_CLOEXEC);
            ::close(fd);
            fd = reading;
            if (fd < 0) {
                qDebug() << "setup program in memory cannot be opened:" << std::strerror(errno);
                return;
            }
        }
        if (!may_run(fd)) {
            qDebug() << "files in memory may not run here";
            ::close(fd);
            return;
        }
        m_fd = fd;
    }

    void make_in_private_folder(const QByteArray &program, const QByteArray &name)
    {
        QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/corvane-setup-XXXXXX"));
        if (!::mkdtemp(folder.data())) {
            qDebug() << "no private folder for the setup program:" << std::strerror(errno);
            return;
        }
        m_folder = folder;
        m_folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status;
        if (m_folder_fd < 0 || ::fstat(m_folder_fd, &status) != 0 || status.st_uid != ::geteuid()
            || (status.st_mode & 077) != 0) {
            qDebug() << "private folder for the setup program is not private:" << folder;
            return;
        }
        const int out =
            ::openat(m_folder_fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
        if (out < 0) {
            qDebug() << "setup program cannot be copied:" << std::strerror(errno);
            return;
        }
        m_name = name;
        const bool written = text_file::write_all(out, program);
        // Closed before it runs: a program open for writing does not start.
        if (::close(out) != 0 || !written) {
            qDebug() << "setup program cannot be copied:" << std::strerror(errno);
            return;
        }
        const int fd = ::openat(m_folder_fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            qDebug() << "copy of the setup program cannot be opened:" << std::strerror(errno);
            return;
        }
        if (!may_run(fd)) {
            qDebug() << "setup program cannot run from its copy:" << folder;
            ::close(fd);
            return;
        }
        m_fd = fd;
    }

    int m_fd = -1;
    int m_folder_fd = -1;
    QByteArray m_folder;
    QByteArray m_name;
};

// Hands `program`, put where it may run, to `use`, in memory first and in a
// private folder where that fails or `use` turns it down.
bool with_runnable_copy(const QByteArray &program, const QByteArray &name, const std::function<bool(int)> &use)
{
    for (const runnable_copy::way how : {runnable_copy::in_memory, runnable_copy::in_private_folder}) {
        const runnable_copy copy(how, program, name);
        if (copy.descriptor() >= 0 && use(copy.descriptor()))
            return true;
    }
    return false;
}

// Starts the program open at `fd` without arguments and without a shell,
// detached as the toolkit's detached start does it (a session of its own,
// its parent gone at once). It runs from the descriptor itself, which needs
// no name of it in /proc or elsewhere. The start's error comes back through
// a pipe that a started program closes without a word.
bool start_from(int fd, const QByteArray &name)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    char *const arguments[] = {const_cast<char *>(name.constData()), nullptr};
    const pid_t child = ::fork();
    int error = errno;
    if (child == 0) {
        // Only calls that are safe in the child of a program with threads.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            ::fexecve(fd, arguments, environ);
        if (grandchild <= 0) {
            error = errno;
            [[maybe_unused]] const ssize_t told = ::write(report[1], &error, sizeof error);
        }
        ::_exit(grandchild == 0 ? 127 : 0);
    }
    ::close(report[1]);
    ssize_t got = -1;
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        do
            got = ::read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
    }
    ::close(report[0]);
    if (got != 0)
        qDebug() << "setup program did not start:" << std::strerror(error);
    return got == 0;
}

} // namespace

setup_launcher::~setup_launcher() = default;

setup_launcher &setup_launcher::current()
{
    static native_setup_launcher native;
    return installed ? *installed : native;
}

void setup_launcher::install(setup_launcher *launcher)
{
    installed = launcher;
}

bool native_setup_launcher::can_start(const QString &path)
{
    QFile file(path);
    // Only a regular file: a named pipe in its place would block the window.
    if (running_machine() == 0 || !text_file::open_regular(file, std::numeric_limits<qint64>::max()))
        return false;
    const QByteArray header = file.read(sizeof(Elf64_Ehdr));
    // Yes only where it can be put where it may run, as its start will.
    return native_header(header) && with_runnable_copy(header, program_name(path), [](int) { return true; });
}

bool native_setup_launcher::start_detached(const QByteArray &program, const QString &path)
{
    if (!native_header(program.left(int(sizeof(Elf64_Ehdr))))) {
        qDebug() << "setup program is no executable for this machine:" << path;
        return false;
    }
    // The file at the path could be replaced or written to at any time
    // after its check; the copy started cannot.
    const QByteArray name = program_name(path);
    return with_runnable_copy(program, name, [&name](int fd) { return start_from(fd, name); });
}
