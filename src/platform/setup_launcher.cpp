#include "platform/setup_launcher.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <elf.h>

#include <cstring>
#include <limits>

#include "platform/text_file.h"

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
    // The header fields up to the machine are laid out alike in both classes.
    const QByteArray header = file.read(sizeof(Elf64_Ehdr));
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

bool native_setup_launcher::start_detached(const QString &path)
{
    const QString program = QFileInfo(path).absoluteFilePath();
    if (!can_start(program)) {
        qDebug() << "setup program is no executable for this machine:" << program;
        return false;
    }
    QFile file(program);
    if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner)) {
        qDebug() << "setup program cannot be made executable:" << program;
        return false;
    }
    // No shell: the program by its absolute path, with no arguments.
    return QProcess::startDetached(program, QStringList());
}
