#include "common/named_pipe.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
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
        const QByteArray name = QFile::encodeName(m_path);
        while (!m_wake.wait_for(lock, patience, [this] { return m_stop; })) {
            // Succeeds only while a reader has the pipe open (once the pipe's
            // own reader is open, that would be it).
            if (m_reader < 0) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                }
                m_reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            }
            if (m_reader < 0)
                continue;
            // A writer that waited in its open has it now, and may write.
            pollfd ready{m_reader, POLLIN, 0};
            ::poll(&ready, 1, 200);
            char bytes[4096];
            ssize_t got;
            while ((got = ::read(m_reader, bytes, sizeof bytes)) > 0)
                m_released = true;
            if (got < 0 && errno == EAGAIN)
                m_released = true;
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
    if (m_reader >= 0)
        ::close(m_reader);
    QFile::remove(m_path);
}

} // namespace corvane_test
