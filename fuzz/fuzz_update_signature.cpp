// The check of a downloaded setup program: the key text from the settings
// and the signature over a version text and a file of any content and size.
// A signature made with the key must verify; any changed byte of it, a
// signature of another length, or another version text, must not.
#include <sodium.h>

#include "fuzz_support.h"
#include "mainwindow/update_signature.h"

namespace {

struct key_pair
{
    QByteArray public_key = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secret_key = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
    key_pair()
    {
        if (sodium_init() < 0)
            fuzz_support::fail("libsodium does not start");
        const QByteArray seed(crypto_sign_SEEDBYTES, 's');
        crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(public_key.data()),
                                 reinterpret_cast<unsigned char *>(secret_key.data()),
                                 reinterpret_cast<const unsigned char *>(seed.constData()));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const key_pair keys;
    const QByteArray input = fuzz_support::bytes(data, size);

    // Any text as the key setting: a key of 32 bytes or none.
    const int line_end = input.indexOf('\n');
    const QByteArray key_text = line_end >= 0 ? input.left(line_end) : input;
    const QByteArray read_key = update_signature::public_key(QString::fromLatin1(key_text));
    FUZZ_CHECK(read_key.isEmpty() || read_key.size() == update_signature::key_size, QString::fromLatin1(key_text));

    fuzz_support::scratch_folder folder;
    const QString path = folder.path() + QStringLiteral("/CorvaneSetup.exe");
    fuzz_support::write_file(path, input);
    // The version text: what the key line holds, read as the version file is.
    const QString version = QString::fromUtf8(key_text).trimmed();
    const QByteArray message = version.toUtf8() + '\n' + input;
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char *>(keys.secret_key.constData()));
    const QByteArray key = update_signature::public_key(QString::fromLatin1(keys.public_key.toBase64()));
    FUZZ_CHECK(key == keys.public_key, QString());
    const qint64 limit = qint64(size);
    FUZZ_CHECK(update_signature::verify_file(path, version, signature, key, limit), version);
    FUZZ_CHECK(!update_signature::verify_file(path, version + QLatin1Char('1'), signature, key, limit), version);
    FUZZ_CHECK(size == 0 || !update_signature::verify_file(path, version, signature, key, limit - 1), version);

    const std::uint32_t mixed = fuzz_support::mix(input);
    QByteArray changed = signature;
    changed[int(mixed % crypto_sign_BYTES)] = char(changed.at(int(mixed % crypto_sign_BYTES)) ^ (1 + (mixed >> 8) % 255));
    FUZZ_CHECK(!update_signature::verify_file(path, version, changed, key, limit), QString());
    FUZZ_CHECK(!update_signature::verify_file(path, version, signature.left(crypto_sign_BYTES - 1), key, limit), QString());
    FUZZ_CHECK(!update_signature::verify_file(path, version, signature + 'x', key, limit), QString());
    if (!read_key.isEmpty() && read_key != keys.public_key)
        FUZZ_CHECK(!update_signature::verify_file(path, version, signature, read_key, limit), QString());
    return 0;
}
