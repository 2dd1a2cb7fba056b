#pragma once

#include "W58Error.h"

#include <QByteArray>
#include <QString>

namespace w58::platform {

// Stored secrets (the store key, the update archive password) are kept only as a Base64 text and a
// key phrase. The key is the MD5 digest of the phrase's UTF-8 bytes; the cipher is two-key Triple DES
// (EDE, K1 K2 K1) in CBC mode. Layout of the decoded bytes: an enciphered initial block that is also
// the first chaining value, the full plain blocks, and a last block carrying the remaining 0 to 7
// plain bytes with their count in its eighth byte.
//
// The deciphered secret goes to its one user only: never show, log or write it. Error messages carry
// neither the plain text nor the key.

// A malformed enciphered text, or a last block whose count cannot be right.
class SecretError : public w58::platform::W58Error
{
public:
    enum class Kind {
        Base64, // "Invalid Base64 Character": a character outside the alphabet, a misplaced "="
        Format, // "Invalid file format": no whole blocks, no last block, an incomplete group
        Count,  // "Wrong key phrase or damaged text": count byte above 7, the secret is unavailable
        Cipher, // the crypto library could not run Triple DES, MD5 or its random generator
    };

    SecretError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The plain text (UTF-8) of an enciphered text; throws SecretError.
QString DecipherSecret(const QString& text, const QString& phrase);
// The same as raw bytes, for users that need the bytes themselves.
QByteArray DecipherSecretBytes(const QString& text, const QString& phrase);

// The reverse direction, for the configuration tool. The initial block is random, so enciphering the
// same plain text twice gives different texts. Base64 with "=" padding, no line breaks.
QString EncipherSecret(const QString& plain, const QString& phrase);
QString EncipherSecretBytes(const QByteArray& plain, const QString& phrase);

// The 16-byte key of a phrase: MD5 of its UTF-8 bytes.
QByteArray SecretKeyFromPhrase(const QString& phrase);

} // namespace w58::platform
