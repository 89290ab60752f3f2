#include "common/named_pipe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane_test {

named_pipe::named_pipe(const QString &path, std::chrono::milliseconds patience)
    : m_path(path)
{
    m_created = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (!m_created)
        return;
    m_watchdog = std::thread([this, patience] {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, patience, [this] { return m_stop; })) {
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                m_released = true;
            }
        }
    });
}

named_pipe::~named_pipe()
{
    if (!m_created)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_watchdog.join();
    QFile::remove(m_path);
}

} // namespace corvane_test
