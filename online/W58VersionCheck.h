#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace w58::online {
class W58FtpClient;

// The program version this client is; the server's ".prg" marker is compared with it.
inline const QString ProgramVersion = QStringLiteral("2023.06.06.");

// What one listing of the server folder found. Versions are 11-character date texts compared as
// plain texts; "0" when no marker was seen. Flags are only ever set within one listing.
struct VersionListing
{
    bool error = false; // connecting, listing, or a size marker that is not a number
    qint64 updateSize = 0;
    QString programVersion = QStringLiteral("0");
    bool programNewer = false;
    QString materialsVersion = QStringLiteral("0");
    QString forestVersion = QStringLiteral("0");
    qint64 materialsSize = 0;
    qint64 forestSize = 0;
    bool materialsNewer = false;
    bool forestNewer = false;
};

// The marker rules applied to a name list in server order (no network): the program markers
// (".prg", ".sprg") against the installed program version, the catalogue markers (".0", ".4",
// ".C0", ".C4") against the installed catalogue versions. Names are matched by substring, but a
// version is taken only from a name whose first eight characters are the digits of a valid date
// (yyyymmdd); any other name matching a version pattern (an order store uploaded into the same
// folder) gives none. A size marker that is not a number sets error and ends the walk, keeping what
// was found before it. A version still "0" (no marker seen) is never newer.
VersionListing ParseProgramMarkers(const QStringList& names,
                                   const QString& installedProgram = ProgramVersion);
VersionListing ParseCatalogueMarkers(const QStringList& names, const QString& installedMaterials,
                                     const QString& installedForest);

// Row 1 of table internet in a transfer-settings store (internet.s3db, internet2.s3db).
struct TransferSettings
{
    QString host; // may carry ":port"
    QString user;
    QString password; // goes to the FTP client only
    bool passiveWanted = false;
};

// Attaches the store as internetdb, reads row 1 by its key (an active 0 is used all the same),
// detaches (also when the reading fails). nullopt when the file is missing (nothing is attached
// then, so no empty store appears in its place), can't be attached or has no row 1; a failed
// statement is reported to the store's error sink.
std::optional<TransferSettings> ReadTransferSettings(const QString& storeFile);

// The connection set-up of every transfer: host, binary, active mode (whatever the setting
// wishes), user and password, connect and log in, change into "asztalos". Throws W58FtpError.
void ConnectTransfer(W58FtpClient& client, const TransferSettings& settings);

// Connect, list "asztalos", disconnect; every failure ends in error = true.
VersionListing ListProgramVersion(W58FtpClient& client, const TransferSettings& settings);
VersionListing ListCatalogueVersions(W58FtpClient& client, const TransferSettings& settings,
                                     const QString& installedMaterials, const QString& installedForest);

// The message of a missing internet.s3db (shown once for each check).
QString MissingTransferSettingsMessage(); // "c:\W58_asztalos\internet.s3db fájl hiányzik! Kérje e-mailben!"

} // namespace w58::online
