#ifndef TEST_SIGNING_KEY_H
#define TEST_SIGNING_KEY_H

#include <QByteArray>
#include <QString>

// A fresh Ed25519 key pair that signs setup programs as the maker would.
class test_signing_key
{
public:
    test_signing_key();

    QString public_key_base64() const;
    QByteArray sign(const QByteArray &content) const;
    QByteArray sign_file(const QString &path) const;   // the file is mapped, not read

private:
    QByteArray m_public;
    QByteArray m_secret;
};

#endif // TEST_SIGNING_KEY_H
