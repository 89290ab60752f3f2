#include "mainwindow/update_signature.h"

#include <QDebug>
#include <QFile>

#include <sodium.h>

static_assert(update_signature::signature_size == crypto_sign_BYTES, "Ed25519 signature size");
static_assert(update_signature::key_size == crypto_sign_PUBLICKEYBYTES, "Ed25519 key size");

QByteArray update_signature::public_key(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != key_size)
        return QByteArray();
    return decoded.decoded;
}

bool update_signature::verify_file(const QString &path, const QByteArray &signature, const QByteArray &key)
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
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "update file cannot be read:" << path;
        return false;
    }
    const qint64 size = file.size();
    static const unsigned char nothing = 0;
    const unsigned char *data = &nothing;
    uchar *mapped = nullptr;
    if (size > 0) {
        mapped = file.map(0, size);
        if (!mapped) {
            qDebug() << "update file cannot be mapped:" << path;
            return false;
        }
        data = mapped;
    }
    const bool valid = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()), data,
                                                   static_cast<unsigned long long>(size),
                                                   reinterpret_cast<const unsigned char *>(key.constData()))
                       == 0;
    if (mapped)
        file.unmap(mapped);
    return valid;
}
