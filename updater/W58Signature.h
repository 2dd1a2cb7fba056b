#pragma once

#include "W58Error.h"

#include <QByteArray>
#include <QString>

// Ed25519 signatures of update archives. The manufacturer signs the whole archive file with a
// private key that never leaves w58admin; installations carry only the public key
// ([UpdateArchive] PublicKey, Base64 of the 32 raw key bytes) and the updater accepts an archive
// only with a valid signature beside it (update.zip.sig, the raw 64 signature bytes).
namespace w58::updater {

inline constexpr int SignatureSize = 64;
inline constexpr int PublicKeySize = 32;

// A key that cannot be read, a file that cannot be read, or the crypto library failing.
class SignatureError : public w58::platform::W58Error
{
public:
    explicit SignatureError(const QString& message);
};

struct SigningKeyPair
{
    QByteArray privatePem; // PKCS#8 PEM ("-----BEGIN PRIVATE KEY-----")
    QString publicBase64;  // Base64 of the 32 raw public key bytes
};

// A fresh key pair from the system's random generator; throws SignatureError.
SigningKeyPair GenerateSigningKeyPair();

// The Base64 public key that belongs to a private PEM key; throws SignatureError.
QString PublicKeyOfPrivate(const QByteArray& privatePem);

// The 64 raw signature bytes over the data / the whole content of the file; throws SignatureError.
QByteArray SignData(const QByteArray& data, const QByteArray& privatePem);
QByteArray SignFile(const QString& path, const QByteArray& privatePem);

// True only for a well-formed public key, a 64-byte signature and a match over every byte.
// Never throws: anything unreadable simply does not verify.
bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QString& publicBase64);
bool VerifyFileSignature(const QString& path, const QByteArray& signature, const QString& publicBase64);

// The 32 raw bytes of a Base64 public key (surrounding white space allowed); empty when the text is
// not strict Base64 of exactly 32 bytes.
QByteArray DecodePublicKey(const QString& publicBase64);

} // namespace w58::updater
