#ifndef SPARSE_FILE_H
#define SPARSE_FILE_H

#include <QByteArray>
#include <QString>

namespace corvane_test {

// Writes `start` to `path` and extends the file to `size` bytes with a hole
// of zeros that costs no disk. False where the file system cannot hold a
// file of that size: the test skips that case.
bool sparse_file(const QString &path, qint64 size, const QByteArray &start = QByteArray());

} // namespace corvane_test

// Makes the sparse file or skips the test case.
#define CORVANE_SPARSE_FILE(path, size, start)                                          \
    do {                                                                                \
        if (!corvane_test::sparse_file((path), (size), (start)))                        \
            QSKIP("the file system cannot hold a sparse file of this size");            \
    } while (false)

#endif // SPARSE_FILE_H
