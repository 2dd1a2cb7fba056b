// Update-signing keys and random texts from OpenSSL.
#include "W58Demo.h"
#include "demo_internal.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace w58admin {

// Makes Ed25519 key pairs, the public half as 32 raw bytes and the private half as PEM text, and
// draws random texts from an alphabet. Both jobs rely on OpenSSL and report failure by throwing
// std::runtime_error. The key and the buffer are held by smart pointers, so a throw midway still
// frees them.
SigningKeyPair GenerateSigningKeyPair()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                            EVP_PKEY_free);
    if (!key)
        throw std::runtime_error("Ed25519 key generation failed");
    SigningKeyPair pair;
    pair.publicKey.resize(32);
    // Goes in as the room available and comes back as the bytes written, hence the second test
    // against 32.
    std::size_t length = 32;
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                                    &length) != 1 ||
        length != 32)
        throw std::runtime_error("Ed25519 public key unavailable");
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // PKCS#8 ("BEGIN PRIVATE KEY"), unencrypted: the file itself is kept owner-only.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("Ed25519 private key could not be written");
    // The pointer refers to memory owned by the BIO; QByteArray copies it before the BIO is freed
    // on return.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    pair.privateKeyPem = QByteArray(data, int(size));
    return pair;
}

QString RandomText(int length)
{
    return demo::RandomTextFrom(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

QString demo::RandomTextFrom(QStringView alphabet, int length)
{
    const int size = int(alphabet.size());
    QString text;
    text.reserve(length);
    // Rejected bytes add nothing, so the loop may run more than length times.
    while (text.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            throw std::runtime_error("random generator failed");
        // Rejection keeps every character equally likely.
        if (byte < 256 - 256 % size)
            text.append(alphabet[byte % size]);
    }
    return text;
}

} // namespace w58admin
