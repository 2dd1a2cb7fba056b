#include "W58VersionCheck.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "IFACE_BASE_w58.h"
#include "W58FtpClient.h"

#include <QDate>
#include <QFile>

#include <algorithm>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::online {

namespace {

const QString NoVersion = u"0"_s;
const QString SettingsSchema = u"internetdb"_s;
const QString RemoteFolder = u"asztalos"_s;

// Characters 1-8 of the name as "yyyy.mm.dd.", when they are the digits of a real date. Other
// names in the folder (an order store "2025.01.10._asztalos_12-345.s3db" contains ".0") give none.
std::optional<QString> VersionOf(const QString& name)
{
    const QStringView digits = QStringView(name).left(8);
    if (digits.size() != 8 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    if (!QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt()).isValid())
        return std::nullopt;
    return name.mid(0, 4) + u'.' + name.mid(4, 2) + u'.' + name.mid(6, 2) + u'.';
}

// Keeps the version of a marker name; a name that carries none leaves the last one found.
void TakeVersion(const QString& name, QString& version)
{
    if (const std::optional<QString> found = VersionOf(name))
        version = *found;
}

// The text before the name's first "." as a byte count; nothing when it is not one.
std::optional<qint64> SizeOf(const QString& name)
{
    bool ok = false;
    const qint64 size = name.left(name.indexOf(u'.')).toLongLong(&ok);
    // A negative count is no size either: it could only end the download as "incomplete".
    if (!ok || size < 0)
        return std::nullopt;
    return size;
}

// Versions compare as plain texts; the fixed width makes that chronological. "0" means no
// marker was seen and is never newer, not even than a catalogue that lost its version row.
bool IsNewer(const QString& server, const QString& installed)
{
    return server != NoVersion && QString::compare(server, installed, Qt::CaseSensitive) > 0;
}

void ReportStoreFailure(const DB_DatabaseFunctions::StoreError& error)
{
    if (TDatabaseConnection* connection = TDatabaseConnection::Instance())
        connection->ReportError(u"Hiba történt a művelet során!"_s, error.statement(),
                                TDatabaseConnection::Severity::Error);
}

// The names of "asztalos", read on one connection that is closed again whatever happens.
std::optional<QStringList> ListRemoteFolder(W58FtpClient& client, const TransferSettings& settings)
{
    try {
        ConnectTransfer(client, settings);
        QStringList names = client.NameList();
        client.Disconnect();
        return names;
    } catch (const W58FtpError&) {
        client.Disconnect();
        return std::nullopt;
    }
}

} // namespace

VersionListing ParseProgramMarkers(const QStringList& names, const QString& installedProgram)
{
    VersionListing listing;
    for (const QString& name : names) {
        if (name.contains(u".prg"_s))
            TakeVersion(name, listing.programVersion);
        if (name.contains(u".sprg"_s)) {
            const std::optional<qint64> size = SizeOf(name);
            if (!size) {
                listing.error = true;
                return listing;
            }
            listing.updateSize = *size;
        }
        if (IsNewer(listing.programVersion, installedProgram))
            listing.programNewer = true;
    }
    return listing;
}

VersionListing ParseCatalogueMarkers(const QStringList& names, const QString& installedMaterials,
                                     const QString& installedForest)
{
    VersionListing listing;
    for (const QString& name : names) {
        // Substrings, not extensions: "20240105.04" is a materials version too.
        if (name.contains(u".0"_s))
            TakeVersion(name, listing.materialsVersion);
        if (name.contains(u".4"_s))
            TakeVersion(name, listing.forestVersion);
        for (const auto& [pattern, size] :
             {std::pair{u".C0"_s, &listing.materialsSize}, std::pair{u".C4"_s, &listing.forestSize}}) {
            if (!name.contains(pattern))
                continue;
            const std::optional<qint64> value = SizeOf(name);
            if (!value) {
                listing.error = true;
                return listing;
            }
            *size = *value;
        }
        if (IsNewer(listing.materialsVersion, installedMaterials))
            listing.materialsNewer = true;
        if (IsNewer(listing.forestVersion, installedForest))
            listing.forestNewer = true;
    }
    return listing;
}

std::optional<TransferSettings> ReadTransferSettings(const QString& storeFile)
{
    // Attaching a missing file would create an empty store in its place.
    if (!QFile::exists(storeFile))
        return std::nullopt;
    TDatabaseConnection* connection = TDatabaseConnection::Instance();
    if (!connection)
        return std::nullopt;
    std::optional<Ttable_internet> row;
    try {
        // Detached again whatever the reading does, so the name is free for the next transfer.
        const Attachment settingsStore(*connection, storeFile, SettingsSchema);
        // By its key only: a row switched off is used all the same. "internet" resolves to the
        // attached store, the main store has no table of that name.
        row = IFACE_BASE_w58::Get<Ttable_internet>(u"1"_s);
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        ReportStoreFailure(error);
        return std::nullopt;
    }
    if (!row)
        return std::nullopt;

    TransferSettings settings;
    settings.host = row->update_host;
    settings.user = row->update_user;
    settings.password = row->update_pwd;
    settings.passiveWanted = row->update_passive_mode.trimmed() == u"1"_s;
    return settings;
}

void ConnectTransfer(W58FtpClient& client, const TransferSettings& settings)
{
    // The port comes with the host when it is not 21; transfers are always binary.
    client.SetHost(settings.host);
    // The wish is handed on and the client opens active data connections all the same: every
    // connection of this system is active, whatever the setting holds.
    client.SetPassive(settings.passiveWanted);
    client.SetUser(settings.user);
    client.SetPassword(settings.password);
    client.Connect();
    client.ChangeFolder(RemoteFolder);
}

VersionListing ListProgramVersion(W58FtpClient& client, const TransferSettings& settings)
{
    const std::optional<QStringList> names = ListRemoteFolder(client, settings);
    if (!names) {
        VersionListing failed;
        failed.error = true;
        return failed;
    }
    return ParseProgramMarkers(*names);
}

VersionListing ListCatalogueVersions(W58FtpClient& client, const TransferSettings& settings,
                                     const QString& installedMaterials, const QString& installedForest)
{
    const std::optional<QStringList> names = ListRemoteFolder(client, settings);
    if (!names) {
        VersionListing failed;
        failed.error = true;
        return failed;
    }
    return ParseCatalogueMarkers(*names, installedMaterials, installedForest);
}

QString MissingTransferSettingsMessage()
{
    return u"c:\\W58_asztalos\\internet.s3db fájl hiányzik! Kérje e-mailben!"_s;
}

} // namespace w58::online
