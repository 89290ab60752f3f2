#ifndef NAMED_PIPE_H
#define NAMED_PIPE_H

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane_test {

// A named pipe for tests of readers and writers that must leave it alone. A
// reader that does open it would wait for a writer forever, a writer for a
// reader; after `patience` the pipe is opened for writing and closed again,
// which lets such a reader go, and then opened for reading and kept open
// (what is written is read away), which lets such a writer go and keeps its
// writes from ending the program. So the test fails with released() instead
// of hanging.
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
    int m_reader = -1;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watchdog;
};

} // namespace corvane_test

#endif // NAMED_PIPE_H
