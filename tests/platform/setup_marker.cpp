// Stands in for a downloaded setup program in the tests of its start: run
// without arguments, it writes its tag to "setup-started" in its working
// folder, so a test can tell which of two programs ran. A test makes the
// second program from a copy of this one with other bytes in the tag.
// Beside it, "setup-signals" tells whether the file-size signal reached it
// ignored ("ignored") or with its usual action ("default").

#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

extern const char setup_marker_tag[];
const char setup_marker_tag[] = "corvane setup marker: original program";

int main()
{
    struct sigaction action {};
    if (::sigaction(SIGXFSZ, nullptr, &action) != 0)
        return 1;
    const char *const signals = action.sa_handler == SIG_IGN ? "ignored" : "default";
    const int told = ::open("setup-signals", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (told < 0 || ::write(told, signals, std::strlen(signals)) < 0 || ::close(told) != 0)
        return 1;
    const int fd = ::open("setup-started.part", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 1;
    const auto size = static_cast<ssize_t>(std::strlen(setup_marker_tag));
    const bool written = ::write(fd, setup_marker_tag, size_t(size)) == size;
    // Whole or not at all for a test that waits for it.
    return ::close(fd) == 0 && written && std::rename("setup-started.part", "setup-started") == 0 ? 0 : 1;
}
