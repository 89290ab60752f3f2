/*
 * Mounts a tmpfs of the given size over the folder when running as root, then fills a file named
 * fill until room bytes remain or nothing more fits; the destructor lazily unmounts it.
 */
#include "common/small_file_system.h"

#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace corvane_test {

small_file_system::small_file_system(const QString &folder, qint64 size, qint64 room)
    : m_folder(QFile::encodeName(folder))
{
    const QByteArray options = "size=" + QByteArray::number(size);
    if (::geteuid() != 0 || ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) != 0)
        return;
    m_mounted = true;
    QFile fill(folder + QStringLiteral("/fill"));
    if (!fill.open(QIODevice::WriteOnly))
        return;
    struct statvfs status;
    if (room > 0 && ::statvfs(m_folder.constData(), &status) == 0) {
        const qint64 free = qint64(status.f_bavail) * qint64(status.f_frsize);
        // With 1,048,576 bytes free and room 4096, this makes one write of 1,044,480 bytes; qMax
        // keeps the count from going below zero.
        fill.write(QByteArray(int(qMax<qint64>(0, free - room)), 'x'));
        fill.flush();
        return;
    }
    // Without room, 4096-byte blocks are written until a write or a flush fails.
    while (fill.write(QByteArray(4096, 'x')) > 0 && fill.flush()) {
    }
}

small_file_system::~small_file_system()
{
    // MNT_DETACH lets the unmount go through even while files in it are still open.
    if (m_mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
}

} // namespace corvane_test
