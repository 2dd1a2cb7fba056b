#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Installing the downloaded update archive over the install folder. The archive is accepted only
// with a valid signature, only when every entry stays inside the install folder, and only as a
// whole: entries are unpacked into a staging folder first and moved into place when all of them
// came out complete, so a bad archive, a wrong password or a full disk leaves the old program as
// it was.
namespace w58::updater {

enum class UpdateFailure {
    None,
    Settings,         // the installation settings lack the key or the archive password
    Password,         // the configured archive password cannot be deciphered
    ArchiveMissing,   // no archive, or it cannot be read
    SignatureMissing, // no signature file beside the archive
    SignatureInvalid, // the signature does not belong to this archive and key
    ArchiveDamaged,   // not a ZIP archive libzip can read
    UnsafeEntry,      // an entry would land outside the install folder, or is a link
    WrongPassword,    // the archive's password is not the configured one
    EntryDamaged,     // an entry does not unpack whole (CRC, size, compression)
    WriteFailed,      // the staging folder cannot be written (full disk, rights)
    MoveFailed,       // the unpacked files cannot be put into place; the old ones were put back
};

struct UpdateResult
{
    UpdateFailure failure = UpdateFailure::None;
    QString detail;        // for the log: what failed and where; never the password
    QStringList installed; // the files put into place, relative to the base folder
    bool ok() const { return failure == UpdateFailure::None; }
};

struct UpdateRequest
{
    QString archivePath;
    QString signaturePath; // the raw 64-byte Ed25519 signature of the whole archive file
    QString publicKeyBase64;
    QByteArray password;   // traditional PKWARE password of the entries
    QString baseFolder;    // where the archive's folders are recreated
    QString stagingParent; // must lie on the same volume as baseFolder so that moving is a rename
};

// Verifies, unpacks into staging and moves into place; nothing throws.
UpdateResult InstallUpdateArchive(const UpdateRequest& request);

// The same for the installation: <install>/tmp/update.zip with update.zip.sig beside it, the key and
// the enciphered password from the installation settings, staging under <install>/tmp.
UpdateResult InstallDownloadedUpdate();

// Empty when an entry name (as libzip gives it, UTF-8) may be unpacked below the base folder;
// otherwise the reason it may not.
QString UnsafeEntryReason(const QString& name);

// Elapsed time as "MM:SS": whole minutes (not wrapped at 60) and seconds, each at least two digits.
QString ElapsedText(qint64 milliseconds);

} // namespace w58::updater
