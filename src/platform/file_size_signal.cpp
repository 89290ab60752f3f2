#include "platform/file_size_signal.h"

#include <csignal>

#include <signal.h>

namespace file_size_signal {

void ignore()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void restore()
{
#ifdef SIGXFSZ
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGXFSZ, &action, nullptr);
#endif
}

} // namespace file_size_signal
