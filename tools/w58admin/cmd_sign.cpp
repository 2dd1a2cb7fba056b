// keygen / sign / verify: the manufacturer's signing key and the signatures of update archives.
// The updater installs an archive only when update.zip.sig beside it verifies with the installation's
// [UpdateArchive] PublicKey.
#include "W58AdminCommands.h"
#include "W58Signature.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;
using w58::updater::SignatureError;

namespace {

// Makes one key pair and writes each half to its own new file. Both paths are tested before a key
// is generated, and a failure on the second file takes the first away again, so the command leaves
// either both files or neither.
int Keygen(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString privatePath = w58admin::TakeOption(args, u"--private"_s);
    const QString publicPath = w58admin::TakeOption(args, u"--public"_s);
    if (privatePath.isEmpty() || publicPath.isEmpty() || !args.isEmpty()) {
        context.err << "usage: w58admin keygen --private FILE --public FILE\n";
        return 2;
    }
    // A signing key that is overwritten by mistake cannot be had back, and every installation
    // carries its public half: never replace one.
    for (const QString& path : {privatePath, publicPath}) {
        if (QFileInfo::exists(path)) {
            context.err << "w58admin keygen: " << path << " exists already; not overwritten\n";
            return 1;
        }
    }
    // Declared outside the try block because both halves are needed after it, for writing and for
    // wiping.
    w58::updater::SigningKeyPair pair;
    try {
        pair = w58::updater::GenerateSigningKeyPair();
    } catch (const SignatureError& e) {
        context.err << "w58admin keygen: " << e.message() << '\n';
        return 1;
    }

    // Created owner-only from the start, so the key is never readable by others, not even briefly.
    QFile privateFile(privatePath);
    // NewOnly makes open fail if the file has appeared since the test above. The byte count
    // catches a short write, and flush hands Qt's buffer to the system here, so a full disk is
    // noticed while the failure can still be reported.
    if (!privateFile.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        privateFile.write(pair.privatePem) != pair.privatePem.size() || !privateFile.flush()) {
        context.err << "w58admin keygen: cannot write " << privatePath << ": " << privateFile.errorString()
                    << '\n';
        privateFile.close();
        QFile::remove(privatePath);
        pair.privatePem.fill('\0');
        return 1;
    }
    privateFile.close();
    // The file has the key now and the rest needs the public half only, so the private text is
    // overwritten in memory as early as possible. The failure branch above does the same before it
    // returns.
    pair.privatePem.fill('\0');

    QFile publicFile(publicPath);
    // One line of Base64 with a newline at its end. Verify accepts this file for --public and
    // trims the newline off again.
    const QByteArray publicLine = pair.publicBase64.toLatin1() + '\n';
    if (!publicFile.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        publicFile.write(publicLine) != publicLine.size() || !publicFile.flush()) {
        context.err << "w58admin keygen: cannot write " << publicPath << ": " << publicFile.errorString()
                    << '\n';
        publicFile.close();
        QFile::remove(publicPath);
        // A private key whose public half was not saved is of no use, and left in place it would
        // make the next run stop at the "exists already" test.
        QFile::remove(privatePath);
        return 1;
    }
    publicFile.close();
    // The last line is printed in the form of the settings entry, ready to be copied into an
    // installation's ini file.
    context.out << "private key: " << privatePath << '\n'
                << "public key:  " << publicPath << '\n'
                << "[UpdateArchive] PublicKey=" << pair.publicBase64 << '\n';
    return 0;
}

// Signs the archive with the private key file and writes the signature beside it as ARCHIVE.sig,
// the name Verify looks for.
int Sign(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString keyPath = w58admin::TakeOption(args, u"--key"_s);
    if (keyPath.isEmpty() || args.size() != 1) {
        context.err << "usage: w58admin sign ARCHIVE --key PRIVATE\n";
        return 2;
    }
    const QString archive = args.first();
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        context.err << "w58admin sign: cannot read " << keyPath << ": " << keyFile.errorString() << '\n';
        return 1;
    }
    // Held in a buffer that can be overwritten: both the failing and the normal path below fill it
    // with zeros once SignFile is done with it. A new return in between would have to do so too.
    QByteArray privatePem = keyFile.readAll();
    keyFile.close();

    QByteArray signature;
    try {
        signature = w58::updater::SignFile(archive, privatePem);
    } catch (const SignatureError& e) {
        privatePem.fill('\0');
        context.err << "w58admin sign: " << e.message() << '\n';
        return 1;
    }
    privatePem.fill('\0');

    const QString signaturePath = archive + u".sig"_s;
    // QSaveFile writes to a temporary file and puts it in place on commit. If the write falls
    // short or commit fails, an earlier signature of that name stays as it was, and no
    // half-written one appears.
    QSaveFile out(signaturePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(signature) != signature.size() || !out.commit()) {
        context.err << "w58admin sign: cannot write " << signaturePath << ": " << out.errorString() << '\n';
        return 1;
    }
    context.out << signaturePath << '\n';
    return 0;
}

// Checks from the key towards the signature, with a message of its own for each thing that can be
// missing or malformed. "Not a valid signature" is therefore reported only when key, archive and
// signature file were all found.
int Verify(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString key = w58admin::TakeOption(args, u"--public"_s);
    if (key.isEmpty() || args.size() != 1) {
        context.err << "usage: w58admin verify ARCHIVE --public KEY  (KEY: a file with the Base64 key, or "
                       "the key itself)\n";
        return 2;
    }
    const QString archive = args.first();
    QString publicBase64 = key;
    // --public takes either form: if the text names an existing file, the key is read from it,
    // otherwise the text itself is the key. A mistyped file name thus ends at the decoding test
    // below.
    if (QFileInfo(key).isFile()) {
        QFile keyFile(key);
        if (!keyFile.open(QIODevice::ReadOnly)) {
            context.err << "w58admin verify: cannot read " << key << ": " << keyFile.errorString() << '\n';
            return 1;
        }
        publicBase64 = QString::fromLatin1(keyFile.readAll()).trimmed();
    }
    // DecodePublicKey returns nothing for a text that is not a usable key. Asking here keeps a bad
    // key apart from a bad signature.
    if (w58::updater::DecodePublicKey(publicBase64).isEmpty()) {
        context.err << "w58admin verify: the public key is not the Base64 text of a 32-byte Ed25519 key\n";
        return 1;
    }
    if (!QFileInfo::exists(archive)) {
        context.err << "w58admin verify: " << archive << " does not exist\n";
        return 1;
    }
    const QString signaturePath = archive + u".sig"_s;
    QFile signatureFile(signaturePath);
    if (!signatureFile.open(QIODevice::ReadOnly)) {
        context.err << "w58admin verify: cannot read " << signaturePath << ": " << signatureFile.errorString()
                    << '\n';
        return 1;
    }
    // Reads at most one byte more than a signature has. An overlong file therefore arrives with a
    // wrong length instead of being cut down to a fitting one, and a huge file is not loaded
    // whole.
    const QByteArray signature = signatureFile.read(w58::updater::SignatureSize + 1);
    if (!w58::updater::VerifyFileSignature(archive, signature, publicBase64)) {
        context.err << "w58admin verify: " << signaturePath << " is not a valid signature of " << archive
                    << " for this key\n";
        return 1;
    }
    context.out << "signature valid: " << archive << '\n';
    return 0;
}

// These three objects register the functions above at program start; the functions themselves
// can't be named from outside this unnamed namespace.
const w58admin::RegisterCommand keygenCommand(u"keygen"_s, u"keygen --private FILE --public FILE"_s, Keygen);
const w58admin::RegisterCommand signCommand(u"sign"_s, u"sign ARCHIVE --key PRIVATE  (writes ARCHIVE.sig)"_s,
                                            Sign);
const w58admin::RegisterCommand verifyCommand(u"verify"_s, u"verify ARCHIVE --public KEY"_s, Verify);

} // namespace
