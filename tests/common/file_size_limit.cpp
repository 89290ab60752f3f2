/*
 * Lowers only the soft file-size limit while the object lives, keeping the hard limit.
 */
#include "common/file_size_limit.h"

namespace corvane_test {

file_size_limit::file_size_limit(long long bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        return;
    rlimit limited = m_old;
    limited.rlim_cur = rlim_t(bytes);
    // The destructor restores the old limit only when this call succeeded.
    m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

file_size_limit::~file_size_limit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_old);
}

} // namespace corvane_test
