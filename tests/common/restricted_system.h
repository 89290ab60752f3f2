#ifndef RESTRICTED_SYSTEM_H
#define RESTRICTED_SYSTEM_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/descriptor_files.h"

namespace corvane_test {

// The program acts as a system without /proc, without files in memory or
// with files in memory that may not run, for the lifetime of the object.
class restricted_system
{
public:
    explicit restricted_system(descriptor_files::lack what) { descriptor_files::pretend_lack(what); }
    ~restricted_system() { descriptor_files::pretend_lack(descriptor_files::lack::nothing); }
    restricted_system(const restricted_system &) = delete;
    restricted_system &operator=(const restricted_system &) = delete;
};

// The temporary folder pointed elsewhere for the lifetime of the object.
class temporary_folder_moved
{
public:
    explicit temporary_folder_moved(const QString &folder)
        : m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~temporary_folder_moved() { qputenv("TMPDIR", m_old); }
    temporary_folder_moved(const temporary_folder_moved &) = delete;
    temporary_folder_moved &operator=(const temporary_folder_moved &) = delete;

private:
    QByteArray m_old;
};

} // namespace corvane_test

#endif // RESTRICTED_SYSTEM_H
