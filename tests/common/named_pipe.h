#ifndef NAMED_PIPE_H
#define NAMED_PIPE_H

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane_test {

// A named pipe for tests of readers that must leave it alone. A reader that
// does open it would wait for a writer forever; after `patience` the pipe is
// opened for writing and closed again, which lets such a reader go, so the
// test fails with released() instead of hanging.
class named_pipe
{
public:
    explicit named_pipe(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~named_pipe();
    named_pipe(const named_pipe &) = delete;
    named_pipe &operator=(const named_pipe &) = delete;

    bool created() const { return m_created; }
    bool released() const { return m_released; }

private:
    QString m_path;
    bool m_created = false;
    std::atomic<bool> m_released{false};
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watchdog;
};

} // namespace corvane_test

#endif // NAMED_PIPE_H
