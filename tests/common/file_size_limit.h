#ifndef FILE_SIZE_LIMIT_H
#define FILE_SIZE_LIMIT_H

#include <sys/resource.h>

namespace corvane_test {

// Makes every write that would grow a file past `bytes` fail part-way, as a
// full disk does, also for root, in a process that takes the signal the
// system sends then, as the program does (file_size_signal). The old limit
// comes back when the object goes.
class file_size_limit
{
public:
    explicit file_size_limit(long long bytes);
    ~file_size_limit();
    file_size_limit(const file_size_limit &) = delete;
    file_size_limit &operator=(const file_size_limit &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
};

} // namespace corvane_test

#endif // FILE_SIZE_LIMIT_H
