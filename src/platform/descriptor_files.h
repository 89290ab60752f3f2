#ifndef DESCRIPTOR_FILES_H
#define DESCRIPTOR_FILES_H

#include <QByteArray>

#include <sys/mman.h>

// Files in memory are programs only with this flag on newer systems; this
// one makes them none.
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

// Files known by their descriptor alone: the names the system gives them in
// /proc, and files in memory. A restricted system lacks them: /proc is not
// mounted in every container, memfd_create is missing on old or filtered
// systems, and vm.memfd_noexec=2 lets no file in memory run. Tests act as
// such a system.
namespace descriptor_files {

// Whether the system names every open file after its descriptor in /proc,
// also one without a name of its own; the name of `fd` there.
bool named_in_proc();
QByteArray name_in_proc(int fd);

// A new file in memory, as memfd_create makes it with `flags`; -1 with
// errno set where the system makes none.
int memory_file(const char *label, unsigned int flags);

enum class lack { nothing, proc, memory_files, executable_memory_files };
// Tests act as a system that lacks `what` until they pass lack::nothing.
void pretend_lack(lack what);

} // namespace descriptor_files

#endif // DESCRIPTOR_FILES_H
