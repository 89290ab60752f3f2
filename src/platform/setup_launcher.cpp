#include "platform/setup_launcher.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/text_file.h"

// Files in memory are programs only with this flag on newer systems.
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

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

// A file in memory that holds `program` and can no longer change, opened
// for reading only (a program is not started while it is open for
// writing); -1 when it cannot be made.
int sealed_copy(const QByteArray &program, const QString &name)
{
    const QByteArray label = QFile::encodeName(name);
    int fd = ::memfd_create(label.constData(), MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    // Systems before the flag was known take their files in memory as programs anyway.
    if (fd < 0 && errno == EINVAL)
        fd = ::memfd_create(label.constData(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        qDebug() << "no file in memory for the setup program:" << std::strerror(errno);
        return -1;
    }
    if (!text_file::write_all(fd, program)) {
        qDebug() << "setup program cannot be copied into memory:" << std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        qDebug() << "setup program in memory cannot be sealed:" << std::strerror(errno);
        ::close(fd);
        return -1;
    }
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(fd);
    const int reading = ::open(own.constData(), O_RDONLY | O_CLOEXEC);
    ::close(fd);
    if (reading < 0)
        qDebug() << "setup program in memory cannot be opened:" << std::strerror(errno);
    return reading;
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
    return native_header(file.read(sizeof(Elf64_Ehdr)));
}

bool native_setup_launcher::start_detached(const QByteArray &program, const QString &path)
{
    if (!native_header(program.left(int(sizeof(Elf64_Ehdr))))) {
        qDebug() << "setup program is no executable for this machine:" << path;
        return false;
    }
    // The file at the path could be replaced or written to at any time
    // after its check; the copy in memory cannot.
    const int fd = sealed_copy(program, QFileInfo(path).fileName());
    if (fd < 0)
        return false;
    // No shell and no arguments. The started program inherits the
    // descriptor until it runs, and runs from it.
    const bool started = QProcess::startDetached(QStringLiteral("/proc/self/fd/%1").arg(fd), QStringList());
    ::close(fd);
    return started;
}
