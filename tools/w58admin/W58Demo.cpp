// Builds a demo installation and the manufacturer's side that goes with it.
#include "W58Demo.h"
#include "W58Signature.h"

#include "CN_CommonFunctions.h"
#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "demo_internal.h"
#include "tables/W58Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace w58::common;
using namespace w58::platform;

using namespace Qt::StringLiterals;

namespace w58admin {

namespace {

using demo::DemoError;
using demo::DemoStore;

// The client's own program version: the server offers the same, so no program update waits.
const QString kProgramVersionMarker = u"20230606.prg"_s;

// Lengths of the key phrases of the two stored secrets; the secrets themselves are 20
// characters, which gives the 44-character Base64 texts of the settings.
constexpr int kStoreKeyPhraseLength = 13;
constexpr int kArchivePhraseLength = 17;
constexpr int kSecretLength = 20;

// Resolves a relative path against the working folder and drops "." and ".." parts, because
// IsInside compares paths as plain text.
QString CleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The slash is part of the test so that a sibling with a longer name is not taken for a subfolder:
// "/t/demo-server" is not inside "/t/demo", and that pair is just what the default server folder
// gives. Equal paths count as inside.
bool IsInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

// A password that is easy to read and type: no 0/O, 1/l/I.
QString DemoPassword()
{
    return demo::RandomTextFrom(u"abcdefghijkmnpqrstuvwxyz23456789", 8);
}

void WriteFile(const QString& path, const QByteArray& data, bool ownerOnly = false)
{
    QFile file(path);
    // An existing file is removed rather than truncated, so the new one does not keep the old
    // one's permissions.
    if (QFile::exists(path) && !QFile::remove(path))
        throw DemoError(u"cannot replace %1"_s.arg(path));
    if (!file.open(QIODevice::WriteOnly))
        throw DemoError(u"cannot write %1"_s.arg(path));
    // Done while the file is still empty, so a private key or password is written only after the
    // access has been narrowed.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DemoError(u"cannot restrict %1 to its owner"_s.arg(path));
    // write() may only fill the buffer; a full disk can show up as late as the flush, so both are
    // checked.
    if (file.write(data) != data.size() || !file.flush())
        throw DemoError(u"cannot write %1"_s.arg(path));
}

// mkpath also creates missing parents and succeeds when the folder is already there, so a forced
// rebuild passes here.
void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw DemoError(u"cannot create %1"_s.arg(path));
}

// The version and size markers an earlier build left in the server folder would announce
// stores that are no longer there.
void RemoveOldMarkers(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        // Matched anywhere in the name: "20240902.0" goes by ".0" and "51200.C0" by ".C0". The
        // break below stops at the first match, since the file has then been dealt with.
        static const QStringList patterns{u".prg"_s, u".sprg"_s, u".0"_s, u".4"_s, u".C0"_s, u".C4"_s};
        for (const QString& p : patterns)
            if (name.contains(p)) {
                QFile::remove(folder + u'/' + name);
                break;
            }
    }
}

QString Digits(const QString& version) // "2024.09.02." -> "20240902"
{
    QString digits = version;
    digits.remove(u'.');
    return digits;
}

} // namespace

// Works through one try block: each check or step that fails throws, and the handlers at the end
// turn the exception into r.error. The checks come before the first folder is made, so a refusal
// leaves the disk as it was. A later failure does not undo the files already written.
DemoResult BuildDemoInstallation(const DemoOptions& options)
{
    DemoResult r;
    try {
        if (options.installFolder.isEmpty())
            throw DemoError(u"no install folder given"_s);
        r.installFolder = CleanAbsolute(options.installFolder);
        r.serverFolder = options.serverFolder.isEmpty() ? r.installFolder + u"-server"_s
                                                        : CleanAbsolute(options.serverFolder);
        // The private key and the server's files never belong in the installation, and the
        // installation's secrets never in a folder the servers publish.
        if (IsInside(r.serverFolder, r.installFolder) || IsInside(r.installFolder, r.serverFolder))
            throw DemoError(u"the manufacturer's folder %1 and the installation %2 must be apart"_s.arg(
                r.serverFolder, r.installFolder));
        r.ftpRootFolder = r.serverFolder + u"/ftp"_s;
        r.pictureRootFolder = r.serverFolder + u"/http"_s;
        r.privateKeyPath = r.serverFolder + u"/update-signing-key.pem"_s;
        const QString ini = r.installFolder + u'/' + w58::platform::SettingsFileName();
        const QString mainStore =
            r.installFolder + u'/' + w58::store::StoreFileName(w58::store::StoreFile::Main);
        // Any one of the three files is enough to refuse. The private key counts too, because
        // replacing it would part it from the public key in an existing installation's settings.
        if (!options.force &&
            (QFile::exists(ini) || QFile::exists(mainStore) || QFile::exists(r.privateKeyPath)))
            throw DemoError(
                u"%1 already holds an installation; give --force to replace it"_s.arg(r.installFolder));
        // toInt gives 0 for text that is not a number, so "abc" is refused just like "000", while
        // "042100012345" gives 42 and passes. The other nine characters are not examined, only
        // counted.
        if (options.cardNumber.size() != 12 || options.cardNumber.left(3).toInt() <= 0)
            throw DemoError(u"the card number must have 12 characters, the first three digits"_s);
        MakeFolder(r.installFolder);
        // Creates the server folder and its ftp folder on the way, which the private key and the
        // accounts file written further down need.
        MakeFolder(r.ftpRootFolder + u"/asztalos"_s);
        MakeFolder(r.pictureRootFolder);

        // Secrets and settings.
        r.storeKey = RandomText(kSecretLength);
        r.archivePassword = RandomText(kSecretLength);
        w58::platform::InstallSettings::Values settings;
        settings.storeKey.phrase = RandomText(kStoreKeyPhraseLength);
        // The settings get the enciphered text together with its phrase, which is what a reader
        // needs to get the key back. The plain key stays in r, because the stores below are opened
        // with it.
        settings.storeKey.text = EncipherSecret(r.storeKey, settings.storeKey.phrase);
        settings.updateArchive.phrase = RandomText(kArchivePhraseLength);
        settings.updateArchive.text = EncipherSecret(r.archivePassword, settings.updateArchive.phrase);
        const w58::updater::SigningKeyPair keys = w58::updater::GenerateSigningKeyPair();
        // The same public key in two forms: raw bytes for the caller, Base64 text for the
        // settings.
        r.publicKey = QByteArray::fromBase64(keys.publicBase64.toLatin1());
        settings.updatePublicKey = keys.publicBase64;
        settings.pictureServerUrl = options.pictureServerUrl;
        settings.manufacturerName = u"Orlapa W58 Kft."_s;
        settings.manufacturerAddress = u"6000 Kecskemét, Szent István körút 58."_s;
        settings.manufacturerEmail = u"rendeles@orlapa-w58.example"_s;
        settings.manufacturerWeb = u"https://www.orlapa-w58.example/webshop"_s;
        w58::platform::InstallSettings::Write(ini, settings);
        WriteFile(r.privateKeyPath, keys.privatePem, true);

        r.cardNumber = options.cardNumber;
        r.users = {{u"1"_s, u"Üzletvezető"_s, DemoPassword()}, {u"2"_s, u"Kovács Anna"_s, DemoPassword()}};
        // Both accounts share one root folder and differ in user, password and the last value,
        // writable: only the upload account may write, and the accounts file below repeats that.
        r.download = {options.ftpHost, u"asztalos"_s, RandomText(12), r.ftpRootFolder, false};
        r.upload = {options.ftpHost, u"asztalos-rendeles"_s, RandomText(12), r.ftpRootFolder, true};

        // The stores, one transaction each.
        demo::Catalogue catalogue;
        // Set once and used twice, in the catalogue records here and in the marker names below, so
        // that the installed and the offered versions agree. Change a version here and both
        // follow.
        r.materialsVersion = u"2024.09.02."_s;
        r.forestVersion = u"2024.08.15."_s;
        catalogue.info.info_id = u"1"_s;
        catalogue.info.basic_katalogus_verzio = u"2024.09.02."_s;
        catalogue.info.relka_katalogus_verzio = u"2024.03.15."_s;
        catalogue.info.egyeb_katalogus_verzio = u"2024.06.20."_s;
        catalogue.info.alapanyag_katalogus_verzio = r.materialsVersion;
        catalogue.forestInfo.info_id = u"1"_s;
        catalogue.forestInfo.forest_katalogus_verzio = r.forestVersion;
        auto path = [&](w58::store::StoreFile f) {
            return r.installFolder + u'/' + w58::store::StoreFileName(f);
        };
        {
            // The braces end each store object's life right after its Commit, before the next
            // store is opened and before the finished files are copied to the server folder.
            DemoStore store(path(w58::store::StoreFile::Materials), r.storeKey);
            demo::FillMaterials(store, catalogue);
            store.Commit();
        }
        {
            DemoStore store(path(w58::store::StoreFile::Forest), r.storeKey);
            demo::FillForest(store, catalogue);
            store.Commit();
        }
        {
            DemoStore store(mainStore, r.storeKey);
            // The customer code goes through a number and so loses its leading zeros: card
            // "042100012345" passes on "42". The users are the ones made above, so their passwords
            // in the result match those given to the store.
            r.quoteIds =
                demo::FillMain(store, catalogue, r.users, QString::number(r.cardNumber.left(3).toInt()));
            store.Commit();
        }
        {
            // Listing and downloads say they want passive mode; the client uses active mode anyway.
            DemoStore store(r.installFolder + u"/internet.s3db"_s, r.storeKey);
            demo::FillInternet(store, r.download, true);
            store.Commit();
        }
        {
            DemoStore store(r.installFolder + u"/internet2.s3db"_s, r.storeKey);
            demo::FillInternet(store, r.upload, false);
            store.Commit();
        }
        {
            DemoStore store(r.installFolder + u'/' + w58::store::OrderStoreTemplateFileName(), r.storeKey);
            // This store is a template: it gets the schema statements and no demo rows.
            store.RunAll(w58::store::OrderStoreSchemaStatements());
            store.Commit();
        }
        if (options.pictures)
            demo::WritePictures(r.installFolder, r.pictureRootFolder, catalogue);

        // The server folder offers exactly the installed catalogues.
        const QString remote = r.ftpRootFolder + u"/asztalos"_s;
        // Must come before the new markers are written, since their names match the same patterns
        // and would be deleted too.
        RemoveOldMarkers(remote);
        const QString materials = w58::store::StoreFileName(w58::store::StoreFile::Materials);
        const QString forest = w58::store::StoreFileName(w58::store::StoreFile::Forest);
        for (const QString& name : {materials, forest})
            CN_CommonFunctions::CopyFileContents(r.installFolder + u'/' + name, remote + u'/' + name);
        // Measured on the copies, after the copying, because the size becomes part of a marker's
        // name and has to fit the file that is offered.
        const qint64 materialsSize = QFileInfo(remote + u'/' + materials).size();
        const qint64 forestSize = QFileInfo(remote + u'/' + forest).size();
        // The markers are empty files whose names carry the information: "20240902.0" and
        // "20240815.4" for the versions, and a store of 51200 bytes would give "51200.C0" or
        // "51200.C4".
        for (const QString& marker : {Digits(r.materialsVersion) + u".0"_s, Digits(r.forestVersion) + u".4"_s,
                                      QString::number(materialsSize) + u".C0"_s,
                                      QString::number(forestSize) + u".C4"_s, kProgramVersionMarker})
            WriteFile(remote + u'/' + marker, QByteArray());

        // The FTP accounts the demo server needs, beside the key and never under a served folder.
        QByteArray accounts = "# user password folder permissions (the client changes into asztalos/)\n";
        // One line for each account, its fields separated by spaces in the order the heading
        // names.
        accounts += r.download.user.toUtf8() + ' ' + r.download.password.toUtf8() + ' ' +
                    r.ftpRootFolder.toUtf8() + " read\n";
        accounts += r.upload.user.toUtf8() + ' ' + r.upload.password.toUtf8() + ' ' +
                    r.ftpRootFolder.toUtf8() + " read,write\n";
        WriteFile(r.serverFolder + u"/ftp-accounts.txt"_s, accounts, true);
        // The last step of the try block, so ok means that every step before it went through.
        r.ok = true;
    } catch (const w58::platform::W58Error& e) {
        // Two handlers because the texts differ in kind: message() is used as it is, what() is
        // bytes that are read as UTF-8.
        r.error = e.message();
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what());
    }
    if (!r.ok) {
        // Nothing of a failed build is handed out.
        r.storeKey.clear();
        r.archivePassword.clear();
    }
    return r;
}

} // namespace w58admin
