#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The demo installation: a complete, working install folder (settings, every store file filled
// with made-up catalogue data and stored quotes, pictures) and, in a separate folder, the
// manufacturer's side (the FTP folder asztalos/ with the catalogue stores and their markers, the
// picture server's folder, the private update-signing key). Used by `w58admin demo` and by tests
// that need a real installation in a temporary folder.
namespace w58admin {

struct DemoOptions
{
    QString installFolder;
    // The manufacturer's side; empty: the install folder's path followed by "-server". Never
    // inside the install folder.
    QString serverFolder;
    // Replace an existing installation (its settings and store files) instead of refusing.
    bool force = false;
    // The loyalty-card number to log in with (12 characters, the first three digits are the
    // customer code).
    QString cardNumber = QStringLiteral("042100012345");
    // Where the transfer-settings stores send the client (host or host:port) and where the
    // pictures of Forest articles come from.
    QString ftpHost = QStringLiteral("127.0.0.1:2121");
    QString pictureServerUrl = QStringLiteral("http://127.0.0.1:8058/");
    // Skips the picture files (tests that need no pictures build faster).
    bool pictures = true;
};

struct DemoUser
{
    QString id;
    QString name;
    QString password;
};

struct DemoFtpAccount
{
    QString host; // host or host:port, as in update_host
    QString user;
    QString password;
    QString folder; // the FTP root on the manufacturer's side; the client changes into asztalos/
    bool writable = false;
};

struct DemoResult
{
    bool ok = false;
    QString error; // why nothing (or not everything) was built

    QString installFolder;
    QString serverFolder;
    QString ftpRootFolder;     // serverFolder/ftp, holds asztalos/
    QString pictureRootFolder; // serverFolder/http, the picture server's document root
    QString privateKeyPath;    // PEM (PKCS#8) Ed25519 private key, owner-only

    QString cardNumber;
    QList<DemoUser> users; // user 1 first
    // The deciphered secrets, for tests that open the stores or build an update archive.
    QString storeKey;
    QString archivePassword;
    QByteArray publicKey;    // the raw 32-byte Ed25519 public key
    DemoFtpAccount download; // internet.s3db: listing and downloads
    DemoFtpAccount upload;   // internet2.s3db: order upload

    QString materialsVersion; // "2024.09.02." form, as installed and as offered by the markers
    QString forestVersion;
    QStringList quoteIds; // the stored quotes, in the order written
};

// Builds the installation; one transaction per store file. Refuses (ok false, nothing touched)
// when the folder already holds an installation and force is not set.
DemoResult BuildDemoInstallation(const DemoOptions& options);

// Random text of the given length from letters and digits, from the crypto library's generator.
QString RandomText(int length);

} // namespace w58admin
