#ifndef TEMPORARY_FOLDER_MOVED_H
#define TEMPORARY_FOLDER_MOVED_H

#include <QByteArray>
#include <QFile>
#include <QString>

namespace corvane_test {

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

#endif // TEMPORARY_FOLDER_MOVED_H
