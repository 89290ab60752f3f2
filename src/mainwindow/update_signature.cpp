/*
 * Checks an update file against a detached Ed25519 signature with libsodium. public_key turns a
 * base64 key into raw bytes. verify_file reads the whole file, within a size limit, behind a
 * version line, verifies the signature over that message and can hand back the file's bytes.
 */
#include "mainwindow/update_signature.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <utility>

#include <sodium.h>

#include "platform/regular_file.h"

static_assert(update_signature::signature_size == crypto_sign_BYTES, "Ed25519 signature size");
static_assert(update_signature::key_size == crypto_sign_PUBLICKEYBYTES, "Ed25519 key size");

// Any base64 error or wrong length gives an empty array, which verify_file refuses by its size
// check.
QByteArray update_signature::public_key(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != key_size)
        return QByteArray();
    return decoded.decoded;
}

bool update_signature::verify_file(const QString &path, const QString &version, const QByteArray &signature,
                                   const QByteArray &key, qint64 limit, QByteArray *verified)
{
    if (signature.size() != signature_size || key.size() != key_size) {
        qDebug() << "update signature or key of the wrong size:" << signature.size() << key.size();
        return false;
    }
    if (sodium_init() < 0) {
        qDebug() << "the signature library cannot start";
        return false;
    }
    QFile file(path);
    QString error;
    if (!text_file::open_regular(file, limit, &error)) {
        qDebug() << "update file cannot be read:" << path << error;
        return false;
    }
    // The signed message is the version, a newline, then the file: version "2.1" signs "2.1\n"
    // followed by the file's bytes, so a signature made for one version fails for another.
    const QByteArray prefix = version.toUtf8() + '\n';
    const qint64 size = file.size();
    QByteArray message(int(prefix.size() + size), Qt::Uninitialized);
    std::copy(prefix.cbegin(), prefix.cend(), message.begin());
    qint64 done = 0;
    // A read may return fewer bytes than asked for, so the loop reads until the size is reached or
    // a read returns nothing.
    while (done < size) {
        const qint64 got = file.read(message.data() + prefix.size() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    // The whole file and nothing more: one that changed meanwhile is refused.
    char more = 0;
    if (done != size || file.read(&more, 1) != 0) {
        qDebug() << "update file changed while it was read:" << path;
        return false;
    }
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                    reinterpret_cast<const unsigned char *>(message.constData()),
                                    static_cast<unsigned long long>(message.size()),
                                    reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return false;
    // Removing the prefix leaves exactly the file's bytes that were verified.
    if (verified) {
        // In place: a setup program may be large.
        message.remove(0, prefix.size());
        *verified = std::move(message);
    }
    return true;
}
