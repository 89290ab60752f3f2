/*
 * Installs an empty SIGXFSZ handler where the signal exists, so a write past the file-size limit
 * fails instead of ending the process.
 */
#include "platform/file_size_signal.h"

#include <signal.h>

namespace file_size_signal {

#ifdef SIGXFSZ
namespace {

extern "C" void on_file_size_signal(int)
{
}

} // namespace
#endif

void ignore()
{
#ifdef SIGXFSZ
    struct sigaction action {};
    action.sa_handler = on_file_size_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
#endif
}

} // namespace file_size_signal
