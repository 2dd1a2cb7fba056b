#include "W58Signature.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace w58::updater {

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

[[noreturn]] void Fail(const QString& what)
{
    // The library's own reason helps the manufacturer; it never contains key material.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code != 0) {
        char reason[256] = {};
        ERR_error_string_n(code, reason, sizeof reason);
        throw SignatureError(what + u" ("_s + QString::fromUtf8(reason) + u')');
    }
    throw SignatureError(what);
}

Pkey ReadPrivateKey(const QByteArray& privatePem)
{
    Bio bio(BIO_new_mem_buf(privatePem.constData(), static_cast<int>(privatePem.size())));
    if (!bio)
        Fail(u"cannot read the private key"_s);
    // A null password callback with an empty password keeps OpenSSL from prompting on the terminal.
    Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>("")));
    if (!key)
        Fail(u"the private key is not a PEM PKCS#8 key"_s);
    if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw SignatureError(u"the private key is not an Ed25519 key"_s);
    return key;
}

QString RawPublicBase64(EVP_PKEY* key)
{
    unsigned char raw[PublicKeySize];
    size_t length = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &length) != 1 || length != sizeof raw)
        Fail(u"cannot read the public key"_s);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), PublicKeySize).toBase64());
}

QByteArray ReadWholeFile(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    QByteArray data = file.readAll();
    *ok = file.error() == QFileDevice::NoError;
    return data;
}

} // namespace

SignatureError::SignatureError(const QString& message) : W58Error(message) {}

SigningKeyPair GenerateSigningKeyPair()
{
    PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1)
        Fail(u"cannot start the Ed25519 key generation"_s);
    EVP_PKEY* generated = nullptr;
    if (EVP_PKEY_keygen(ctx.get(), &generated) != 1)
        Fail(u"the Ed25519 key generation failed"_s);
    Pkey key(generated);

    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio ||
        PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail(u"cannot write the private key"_s);
    char* pem = nullptr;
    const long pemLength = BIO_get_mem_data(bio.get(), &pem);
    SigningKeyPair pair;
    pair.privatePem = QByteArray(pem, static_cast<qsizetype>(pemLength));
    pair.publicBase64 = RawPublicBase64(key.get());
    return pair;
}

QString PublicKeyOfPrivate(const QByteArray& privatePem)
{
    const Pkey key = ReadPrivateKey(privatePem);
    return RawPublicBase64(key.get());
}

QByteArray SignData(const QByteArray& data, const QByteArray& privatePem)
{
    const Pkey key = ReadPrivateKey(privatePem);
    MdCtx ctx(EVP_MD_CTX_new());
    // Ed25519 hashes internally: no digest is given, and the data goes in as one piece.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        Fail(u"cannot start signing"_s);
    QByteArray signature(SignatureSize, '\0');
    size_t length = SignatureSize;
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size())) != 1 ||
        length != SignatureSize)
        Fail(u"signing failed"_s);
    return signature;
}

QByteArray SignFile(const QString& path, const QByteArray& privatePem)
{
    bool ok = false;
    const QByteArray data = ReadWholeFile(path, &ok);
    if (!ok)
        throw SignatureError(u"cannot read "_s + path);
    return SignData(data, privatePem);
}

QByteArray DecodePublicKey(const QString& publicBase64)
{
    const auto decoded = QByteArray::fromBase64Encoding(publicBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != PublicKeySize)
        return {};
    return decoded.decoded;
}

bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QString& publicBase64)
{
    const QByteArray raw = DecodePublicKey(publicBase64);
    if (raw.isEmpty() || signature.size() != SignatureSize)
        return false;
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                         reinterpret_cast<const unsigned char*>(raw.constData()),
                                         static_cast<size_t>(raw.size())));
    MdCtx ctx(EVP_MD_CTX_new());
    bool valid = key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1;
    valid =
        valid && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                  SignatureSize, reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<size_t>(data.size())) == 1;
    // A failed verification leaves a reason on OpenSSL's queue; it is an answer here, not an error.
    ERR_clear_error();
    return valid;
}

bool VerifyFileSignature(const QString& path, const QByteArray& signature, const QString& publicBase64)
{
    bool ok = false;
    const QByteArray data = ReadWholeFile(path, &ok);
    return ok && VerifySignature(data, signature, publicBase64);
}

} // namespace w58::updater
