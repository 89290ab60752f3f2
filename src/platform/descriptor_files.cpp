#include "platform/descriptor_files.h"

#include <cerrno>

#include <unistd.h>

namespace descriptor_files {

namespace {

lack pretended = lack::nothing;

} // namespace

bool named_in_proc()
{
    static const bool there = ::access("/proc/self/fd", F_OK) == 0;
    return there && pretended != lack::proc;
}

QByteArray name_in_proc(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

int memory_file(const char *label, unsigned int flags)
{
    if (pretended == lack::memory_files) {
        errno = ENOSYS;
        return -1;
    }
    // As under vm.memfd_noexec=2: a file in memory asked to be a program is
    // refused.
    if (pretended == lack::executable_memory_files && (flags & MFD_EXEC)) {
        errno = EACCES;
        return -1;
    }
    return ::memfd_create(label, flags);
}

void pretend_lack(lack what)
{
    pretended = what;
}

} // namespace descriptor_files
