#ifndef TEST_SIGNING_KEY_H
#define TEST_SIGNING_KEY_H

#include <QByteArray>
#include <QString>

// A fresh Ed25519 key pair that signs setup programs as the maker would:
// the version text, a line feed, then the setup file's bytes.
class test_signing_key
{
public:
    test_signing_key();

    QString public_key_base64() const;
    QByteArray sign(const QString &version, const QByteArray &content) const;
    QByteArray sign_file(const QString &version, const QString &path) const;

private:
    QByteArray m_public;
    QByteArray m_secret;
};

#endif // TEST_SIGNING_KEY_H
