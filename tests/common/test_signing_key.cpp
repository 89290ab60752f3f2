/*
 * Signs messages with an Ed25519 key pair that libsodium makes fresh for each object. sign builds
 * the message from the UTF-8 version, a line feed and the content; sign_file does the same with a
 * file's bytes. The signature then verifies against public_key_base64 only for that exact version
 * and content.
 */
#include "common/test_signing_key.h"

#include <QFile>

#include <sodium.h>

namespace {

QByteArray sign_bytes(const unsigned char *data, qint64 size, const QByteArray &secret)
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, data,
                         static_cast<unsigned long long>(size),
                         reinterpret_cast<const unsigned char *>(secret.constData()));
    return signature;
}

} // namespace

test_signing_key::test_signing_key()
    : m_public(crypto_sign_PUBLICKEYBYTES, '\0')
    , m_secret(crypto_sign_SECRETKEYBYTES, '\0')
{
    // sodium_init must succeed before the key pair is made; a repeat call for a later object
    // returns 1 and passes this check.
    if (sodium_init() < 0)
        qFatal("libsodium does not start");
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_public.data()),
                        reinterpret_cast<unsigned char *>(m_secret.data()));
}

QString test_signing_key::public_key_base64() const
{
    return QString::fromLatin1(m_public.toBase64());
}

QByteArray test_signing_key::sign(const QString &version, const QByteArray &content) const
{
    const QByteArray message = version.toUtf8() + '\n' + content;
    return sign_bytes(reinterpret_cast<const unsigned char *>(message.constData()), message.size(), m_secret);
}

QByteArray test_signing_key::sign_file(const QString &version, const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot sign %s", qPrintable(path));
    return sign(version, file.readAll());
}
