#include "DecipherSecret.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace w58::platform {

namespace {

constexpr int BlockSize = 8;
constexpr int KeySize = 16;

using Block = std::array<unsigned char, BlockSize>;

[[noreturn]] void Fail(SecretError::Kind kind)
{
    switch (kind) {
    case SecretError::Kind::Base64:
        throw SecretError(kind, u"Invalid Base64 Character"_s);
    case SecretError::Kind::Format:
        throw SecretError(kind, u"Invalid file format"_s);
    case SecretError::Kind::Count:
        throw SecretError(kind, u"Wrong key phrase or damaged text"_s);
    case SecretError::Kind::Cipher:
        break;
    }
    throw SecretError(SecretError::Kind::Cipher, u"Triple DES is not available"_s);
}

void Cleanse(QByteArray& bytes)
{
    // Only ever called on buffers this file owns alone, so data() does not detach into a copy.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

// Clears a buffer when its scope ends, also when a failure leaves it.
class Wipe
{
public:
    explicit Wipe(QByteArray& bytes) : m_bytes(&bytes) {}
    Wipe(void* data, size_t size) : m_data(data), m_size(size) {}
    ~Wipe()
    {
        if (m_bytes)
            Cleanse(*m_bytes);
        else
            OPENSSL_cleanse(m_data, m_size);
    }
    Wipe(const Wipe&) = delete;
    Wipe& operator=(const Wipe&) = delete;

private:
    QByteArray* m_bytes = nullptr;
    void* m_data = nullptr;
    size_t m_size = 0;
};

// Sextet value of a Base64 character, Padding for "=", or Invalid.
constexpr int Padding = -2;
constexpr int Invalid = -1;

int SextetOf(char16_t c)
{
    if (c < u'+' || c > u'z')
        return Invalid;
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    if (c == u'=')
        return Padding;
    // Inside "+" to "z" but not of the alphabet (",", "-", ".", ":", "@", "_" and the like): it would
    // only turn into wrong bytes, so it fails like any other stray character.
    return Invalid;
}

// Standard Base64 with "=" padding, read in groups of four characters.
QByteArray DecodeBase64(const QString& text)
{
    const qsizetype length = text.size();
    QByteArray out;
    out.reserve(length / 4 * 3);
    for (qsizetype at = 0; at < length; at += 4) {
        const qsizetype groupLength = std::min<qsizetype>(4, length - at);
        std::array<int, 4> v{};
        int padding = 0;
        for (qsizetype i = 0; i < groupLength; ++i) {
            v[size_t(i)] = SextetOf(text.at(at + i).unicode());
            if (v[size_t(i)] == Invalid)
                Fail(SecretError::Kind::Base64);
            if (v[size_t(i)] == Padding) {
                ++padding;
                v[size_t(i)] = 0;
            } else if (padding > 0) {
                Fail(SecretError::Kind::Base64); // data after "="
            }
        }
        // A text cut in the middle of a group cannot give whole blocks.
        if (groupLength < 4)
            Fail(SecretError::Kind::Format);
        // "=" only pads the end of the text, and at most two of them.
        if (padding > 2 || (padding > 0 && at + 4 != length))
            Fail(SecretError::Kind::Base64);
        const unsigned bits =
            unsigned(v[0]) << 18 | unsigned(v[1]) << 12 | unsigned(v[2]) << 6 | unsigned(v[3]);
        out.append(char(bits >> 16 & 0xFF));
        if (padding < 2)
            out.append(char(bits >> 8 & 0xFF));
        if (padding < 1)
            out.append(char(bits & 0xFF));
    }
    return out;
}

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Two-key Triple DES on single blocks (EDE with K1 K2 K1); the chaining is done here, since the
// framing around it is our own.
class TripleDes
{
public:
    TripleDes(const QByteArray& key, bool encrypt) : m_ctx(EVP_CIPHER_CTX_new())
    {
        if (!m_ctx || key.size() != KeySize ||
            EVP_CipherInit_ex(m_ctx.get(), EVP_des_ede_ecb(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                              encrypt ? 1 : 0) != 1 ||
            EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) != 1)
            Fail(SecretError::Kind::Cipher);
    }

    void Apply(const unsigned char* in, unsigned char* out)
    {
        int written = 0;
        if (EVP_CipherUpdate(m_ctx.get(), out, &written, in, BlockSize) != 1 || written != BlockSize)
            Fail(SecretError::Kind::Cipher);
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> m_ctx; // freeing it clears the key schedule
};

} // namespace

SecretError::SecretError(Kind kind, const QString& message) : W58Error(message), m_kind(kind) {}

QByteArray SecretKeyFromPhrase(const QString& phrase)
{
    QByteArray bytes = phrase.toUtf8();
    const Wipe wipeBytes(bytes);
    QByteArray key(KeySize, '\0');
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(key.data()),
                   &length, EVP_md5(), nullptr) != 1 ||
        length != unsigned(KeySize)) {
        Cleanse(key);
        throw SecretError(SecretError::Kind::Cipher, u"MD5 is not available"_s);
    }
    return key;
}

QByteArray DecipherSecretBytes(const QString& text, const QString& phrase)
{
    const QByteArray data = DecodeBase64(text);
    // The initial block, at least the last block, and nothing but whole blocks.
    if (data.size() % BlockSize != 0 || data.size() < 2 * BlockSize)
        Fail(SecretError::Kind::Format);

    std::unique_ptr<TripleDes> des;
    {
        QByteArray key = SecretKeyFromPhrase(phrase);
        const Wipe wipeKey(key);
        des = std::make_unique<TripleDes>(key, false);
    }

    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype blocks = data.size() / BlockSize;
    // Everything after the initial block; cut to the plain length at the end.
    QByteArray out(data.size() - BlockSize, '\0');
    auto* plain = reinterpret_cast<unsigned char*>(out.data());
    try {
        const unsigned char* chain = in;
        for (qsizetype b = 1; b < blocks; ++b) {
            const unsigned char* cipher = in + b * BlockSize;
            unsigned char* target = plain + (b - 1) * BlockSize;
            des->Apply(cipher, target);
            for (int i = 0; i < BlockSize; ++i)
                target[i] ^= chain[i];
            chain = cipher;
        }
        const int count = int(plain[out.size() - 1]);
        if (count >= BlockSize)
            Fail(SecretError::Kind::Count);
        const qsizetype plainLength = out.size() - BlockSize + count;
        OPENSSL_cleanse(plain + plainLength, size_t(out.size() - plainLength));
        out.truncate(plainLength);
    } catch (...) {
        Cleanse(out);
        throw;
    }
    return out;
}

QString DecipherSecret(const QString& text, const QString& phrase)
{
    QByteArray bytes = DecipherSecretBytes(text, phrase);
    const Wipe wipeBytes(bytes);
    return QString::fromUtf8(bytes);
}

QString EncipherSecretBytes(const QByteArray& plain, const QString& phrase)
{
    std::unique_ptr<TripleDes> des;
    {
        QByteArray key = SecretKeyFromPhrase(phrase);
        const Wipe wipeKey(key);
        des = std::make_unique<TripleDes>(key, true);
    }

    const qsizetype fullBlocks = plain.size() / BlockSize;
    const int rest = int(plain.size() % BlockSize);
    QByteArray data((fullBlocks + 2) * BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(data.data());
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());

    // A fresh random initial block for every text, so equal secrets never give equal texts.
    Block initial{};
    const Wipe wipeInitial(initial.data(), BlockSize);
    if (RAND_bytes(initial.data(), BlockSize) != 1)
        throw SecretError(SecretError::Kind::Cipher, u"No random bytes available"_s);
    des->Apply(initial.data(), out);

    Block mixed{};
    const Wipe wipeMixed(mixed.data(), BlockSize);
    const unsigned char* chain = out;
    const auto encipher = [&](const unsigned char* source, qsizetype blockIndex) {
        for (int i = 0; i < BlockSize; ++i)
            mixed[size_t(i)] = source[i] ^ chain[i];
        unsigned char* target = out + blockIndex * BlockSize;
        des->Apply(mixed.data(), target);
        chain = target;
    };
    for (qsizetype b = 0; b < fullBlocks; ++b)
        encipher(in + b * BlockSize, b + 1);

    // The remaining 0 to 7 bytes, zero-filled, with their count in the eighth byte.
    Block last{};
    const Wipe wipeLast(last.data(), BlockSize);
    if (rest > 0)
        std::memcpy(last.data(), in + fullBlocks * BlockSize, size_t(rest));
    last[BlockSize - 1] = static_cast<unsigned char>(rest);
    encipher(last.data(), fullBlocks + 1);

    return QString::fromLatin1(data.toBase64());
}

QString EncipherSecret(const QString& plain, const QString& phrase)
{
    QByteArray bytes = plain.toUtf8();
    const Wipe wipeBytes(bytes);
    return EncipherSecretBytes(bytes, phrase);
}

} // namespace w58::platform
