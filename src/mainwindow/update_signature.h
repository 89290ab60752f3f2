#ifndef UPDATE_SIGNATURE_H
#define UPDATE_SIGNATURE_H

#include <QByteArray>
#include <QString>

// The check of a downloaded setup program: a detached Ed25519 signature (64
// bytes, nothing else) over the whole file, made with the maker's key.
class update_signature
{
public:
    static constexpr int signature_size = 64;
    static constexpr int key_size = 32;

    // The key from its Base64 text; empty unless the text is exactly a key
    // of 32 bytes.
    static QByteArray public_key(const QString &base64);

    // True only when `signature` is the key's valid signature over the whole
    // file at `path`. The file is mapped, not read into memory.
    static bool verify_file(const QString &path, const QByteArray &signature, const QByteArray &key);
};

#endif // UPDATE_SIGNATURE_H
