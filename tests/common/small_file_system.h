#ifndef SMALL_FILE_SYSTEM_H
#define SMALL_FILE_SYSTEM_H

#include <QByteArray>
#include <QString>

namespace corvane_test {

// A file system of `size` bytes mounted at `folder` for the object's
// lifetime, filled up until `room` bytes are left (none: until a write
// fails), as a full disk is. Mounting needs root (and a system that lets
// it), else mounted() is false.
class small_file_system
{
public:
    small_file_system(const QString &folder, qint64 size, qint64 room = 0);
    ~small_file_system();
    small_file_system(const small_file_system &) = delete;
    small_file_system &operator=(const small_file_system &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace corvane_test

#endif // SMALL_FILE_SYSTEM_H
