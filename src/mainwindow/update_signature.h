#ifndef UPDATE_SIGNATURE_H
#define UPDATE_SIGNATURE_H

#include <QByteArray>
#include <QString>

// The check of a downloaded setup program: a detached Ed25519 signature (64
// bytes, nothing else) made with the maker's key over the version text the
// server announced (UTF-8), a line feed, and the whole setup file. Signing
// the version with the file keeps a server from serving an older signed
// setup program under a newer version number.
class update_signature
{
public:
    static constexpr int signature_size = 64;
    static constexpr int key_size = 32;

    // The key from its Base64 text; empty unless the text is exactly a key
    // of 32 bytes.
    static QByteArray public_key(const QString &base64);

    // True only when `signature` is the key's valid signature over `version`
    // and the whole file at `path`, a regular file of at most `limit` bytes.
    // The file is read once, into the message that is checked; `verified`
    // gets the file's bytes as they were checked.
    static bool verify_file(const QString &path, const QString &version, const QByteArray &signature,
                            const QByteArray &key, qint64 limit, QByteArray *verified = nullptr);
};

#endif // UPDATE_SIGNATURE_H
