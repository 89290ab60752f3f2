// The check of a downloaded setup program: the key text from the settings
// and the signature over a file of any content and size. A signature made
// with the key must verify; any changed byte of it, or a signature of another
// length, must not.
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
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(input.constData()), size,
                         reinterpret_cast<const unsigned char *>(keys.secret_key.constData()));
    const QByteArray key = update_signature::public_key(QString::fromLatin1(keys.public_key.toBase64()));
    FUZZ_CHECK(key == keys.public_key, QString());
    FUZZ_CHECK(update_signature::verify_file(path, signature, key), QString());

    const std::uint32_t mixed = fuzz_support::mix(input);
    QByteArray changed = signature;
    changed[int(mixed % crypto_sign_BYTES)] = char(changed.at(int(mixed % crypto_sign_BYTES)) ^ (1 + (mixed >> 8) % 255));
    FUZZ_CHECK(!update_signature::verify_file(path, changed, key), QString());
    FUZZ_CHECK(!update_signature::verify_file(path, signature.left(crypto_sign_BYTES - 1), key), QString());
    FUZZ_CHECK(!update_signature::verify_file(path, signature + 'x', key), QString());
    if (!read_key.isEmpty() && read_key != keys.public_key)
        FUZZ_CHECK(!update_signature::verify_file(path, signature, read_key), QString());
    return 0;
}
