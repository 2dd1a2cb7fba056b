#include "W58CatalogueInstall.h"

#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "W58CatalogueFiles.h"
#include "W58Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <mutex>
#include <tuple>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace w58::online {

namespace {

const std::array<CatalogueFile, 5>& Catalogues()
{
    static const std::array<CatalogueFile, 5> catalogues{{
        {0, u"Alapanyagok katalógusa"_s, u"W58_CAT_ALAPANYAG_asztalos.s3db"_s, u"W58_ALAPANYAG"_s,
         u"w58_info"_s, u"alapanyag_katalogus_verzio"_s},
        {1, u"ORLAPA BASIC elem- és árjegyzék"_s, u"W58_CAT_BASIC.s3db"_s, {}, {}, {}},
        {2, u"Relka,Vira,Pavona,Lorn árlista"_s, u"W58_CAT_RELKA.s3db"_s, {}, {}, {}},
        {3, u"Egyéb bútorok listája"_s, u"W58_CAT_EGYEB.s3db"_s, {}, {}, {}},
        {4, {}, u"W58_FOREST.s3db"_s, u"W58_FOREST"_s, u"w58_info_forest"_s, u"forest_katalogus_verzio"_s},
    }};
    return catalogues;
}

// The downloaded store is looked at under this name before it replaces anything.
const QString CheckSchema = u"W58_UJ_KATALOGUS"_s;

const int Corrupt = 11;      // SQLITE_CORRUPT: cut off or damaged
const int NotADatabase = 26; // SQLITE_NOTADB: a wrong key or no store at all
const int IoError = 10;      // SQLITE_IOERR: the bytes could not be read

// Why the engine could not read the downloaded store, in words.
QString UnreadableReason(const StoreError& error)
{
    if (error.code() == NotADatabase)
        return u"a letöltött fájl nem nyitható meg a program kulcsával (%1)."_s.arg(error.message());
    if (error.code() == Corrupt)
        return u"a letöltött fájl sérült (%1)."_s.arg(error.message());
    return u"a letöltött fájl nem olvasható (%1)."_s.arg(error.message());
}

// A failure that comes from the file's bytes, not from what the statement asked.
bool IsDamage(const StoreError& error)
{
    const int code = error.code() & 0xff;
    return code == Corrupt || code == NotADatabase || code == IoError;
}

CatalogueInstallResult Failed(const QString& reason)
{
    CatalogueInstallResult result;
    result.message = u"Az árlista telepítése nem sikerült: "_s + reason;
    return result;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool IsAttached(TDatabaseConnection& db, const QString& schema)
{
    return db.IsAttached(schema);
}

// The version row of an attached catalogue; throws StoreError when it can't be read.
QString VersionIn(TDatabaseConnection& db, const QString& schema, const CatalogueFile& catalogue)
{
    const TDatabaseConnection::Result row =
        db.Execute(u"select %1 from %2.%3 where info_id=1;"_s.arg(catalogue.versionColumn, schema,
                                                                  catalogue.versionTable),
                   {});
    return row.rows.isEmpty() ? QString() : row.rows.first().value(0).trimmed();
}

// What is wrong with the store file, or nothing; its version goes to *version.
std::optional<QString> ProblemOf(TDatabaseConnection& db, const QString& path, const CatalogueFile& catalogue,
                                 QString* version)
{
    std::optional<Attachment> attached;
    try {
        attached.emplace(db, path, CheckSchema);
    } catch (const StoreError& error) {
        return UnreadableReason(error);
    }
    std::optional<QString> problem;
    try {
        // Reads every page, so a wrong key, a cut-off or a damaged page shows here and not
        // later in the middle of a quote.
        const TDatabaseConnection::Result check =
            db.Execute(u"PRAGMA %1.quick_check;"_s.arg(CheckSchema), {});
        if (check.rows.size() != 1 || check.rows.first().value(0) != u"ok"_s)
            problem = u"a letöltött fájl sérült."_s;
        else if ((*version = VersionIn(db, CheckSchema, catalogue)).isEmpty())
            // Without its version row it would be offered again at every start.
            problem = u"a letöltött katalógusban nincs verziószám."_s;
    } catch (const StoreError& error) {
        problem = UnreadableReason(error);
    }
    try {
        attached->Detach();
    } catch (const StoreError& error) {
        if (!problem)
            problem = u"a letöltött fájl nem zárható le (%1)."_s.arg(error.message());
    }
    return problem;
}

bool Attach(const QString& path, const QString& schema, QString* reason = nullptr)
{
    try {
        DB_DatabaseFunctions::AttachDatabase(path, schema);
        return true;
    } catch (const StoreError& error) {
        if (reason)
            *reason = error.message();
        return false;
    }
}

} // namespace

const CatalogueFile* FindCatalogue(quint8 index)
{
    return index < Catalogues().size() ? &Catalogues()[index] : nullptr;
}

std::optional<qint64> AnnouncedCatalogueSize(quint8 index, const VersionListing& listing)
{
    const qint64 size = index == 0 ? listing.materialsSize : index == 4 ? listing.forestSize : 0;
    // No catalogue store is empty: 0 means no size marker was seen.
    return size > 0 ? std::optional<qint64>(size) : std::nullopt;
}

QString AttachedCatalogueVersion(const CatalogueFile& catalogue)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db || !catalogue.IsInstalled())
        return QString();
    try {
        return VersionIn(*db, catalogue.schema, catalogue);
    } catch (const StoreError&) {
        return QString();
    }
}

InstalledCatalogues AttachInstalledCatalogues()
{
    InstalledCatalogues installed;
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        throw StoreError(u"no store connection"_s, QString(), 21);
    QStringList missing;
    for (const auto& [index, attached, named] :
         {std::tuple{quint8(0), &installed.materials, u"az alapanyag katalógus"_s},
          std::tuple{quint8(4), &installed.forest, u"a forest katalógus"_s}}) {
        const CatalogueFile& catalogue = *FindCatalogue(index);
        const QString file = platform::InstallPath(catalogue.fileName);
        // Damaged, cut off, or keyed with another key: the client goes on without it, as without
        // a missing one, and the file stays until a copy that reads replaces it. The engine's
        // words would not tell the carpenter more, and the notice has room for four lines.
        const QString name = named; // a structured binding is not captured by every compiler
        const auto unreadable = [&] { missing << u"Nem olvasható %1 (%2)!"_s.arg(name, Native(file)); };
        if (!IsAttached(*db, catalogue.schema)) {
            try {
                if (!store::AttachCatalogue(*db, file, catalogue.schema)) {
                    missing << u"Hiányzik %1 (%2)!"_s.arg(named, Native(file));
                    continue;
                }
            } catch (const StoreError&) {
                unreadable();
                continue;
            }
        }
        *attached = true;
        // Its first pages may open while the rest is damaged: such a store is told, and left
        // unattached, like one that does not open. One merely without its version row stays: it
        // works, and the update check offers the server's copy of it all the same.
        try {
            VersionIn(*db, catalogue.schema, catalogue);
        } catch (const StoreError& error) {
            if (!IsDamage(error))
                continue;
            try {
                DB_DatabaseFunctions::DetachDatabase(catalogue.schema);
            } catch (const StoreError&) {
                continue; // still attached: what reads it reports its own failure
            }
            *attached = false;
            unreadable();
        }
    }
    if (!missing.isEmpty())
        installed.message =
            missing.join(u'\n') +
            u"\nA program nélküle indul: ami belőle számol, addig nem működik. Kérem frissítse "
            u"az árlistákat, vagy kérje el e-mailben!"_s;
    return installed;
}

CatalogueInstallResult InstallCatalogue(const CatalogueFile& catalogue, const QString& downloadedFile,
                                        std::optional<qint64> expectedSize)
{
    if (!catalogue.IsInstalled()) {
        CatalogueInstallResult nothingToDo;
        nothingToDo.ok = true;
        return nothingToDo;
    }
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db || !db->IsOpen())
        return Failed(u"az adatbázis nincs megnyitva."_s);

    const QFileInfo downloaded(downloadedFile);
    if (!downloaded.isFile())
        return Failed(u"a letöltött %1 fájl nem található."_s.arg(Native(downloadedFile)));
    if (expectedSize && downloaded.size() != *expectedSize)
        return Failed(
            u"a letöltött fájl %1 bájt a várt %2 helyett."_s.arg(downloaded.size()).arg(*expectedSize));

    // Beside the installed file, so the final step is a rename inside one folder.
    const QString installed = platform::InstallPath(catalogue.fileName);
    const QString fresh = installed + u".uj"_s;
    const QString aside = store::AsideCopyPath(installed);
    QFile::remove(fresh);
    try {
        CN_CommonFunctions::CopyFileContents(downloadedFile, fresh);
    } catch (const CN_CommonFunctions::FileError& error) {
        return Failed(error.message());
    }

    CatalogueInstallResult result;
    try {
        // What is checked is the very file that will be renamed into place.
        if (const std::optional<QString> problem = ProblemOf(*db, fresh, catalogue, &result.version)) {
            QFile::remove(fresh);
            return Failed(*problem);
        }

        // No statement may reach the catalogue while it is swapped.
        const std::lock_guard lock(db->Lock());
        const bool wasAttached = IsAttached(*db, catalogue.schema);
        if (wasAttached) {
            try {
                DB_DatabaseFunctions::DetachDatabase(catalogue.schema);
            } catch (const StoreError& error) {
                QFile::remove(fresh);
                return Failed(u"a régi katalógus nem választható le (%1); a régi maradt használatban."_s.arg(
                    error.message()));
            }
        }
        const bool hadOld = QFile::exists(installed);
        bool replaced = false;
        // Puts the old file back under its name and attaches it; the wording of what became of it.
        auto restore = [&](const QString& reason) {
            if (replaced && !hadOld)
                QFile::remove(installed);
            // In one step again: the name never stands empty.
            if (replaced && hadOld && !platform::RenameOver(aside, installed))
                return Failed(reason + u" A régi katalógus nem tehető vissza a helyére (%1 maradt), kérem "
                                       u"indítsa újra a programot."_s.arg(Native(aside)));
            if (!hadOld)
                return Failed(reason);
            if (!wasAttached) {
                // It was left unattached because it could not be read: back under its name, as it was.
                QFile::remove(aside);
                return Failed(reason);
            }
            QString attachFailure;
            if (!Attach(installed, catalogue.schema, &attachFailure))
                return Failed(
                    reason +
                    u" A régi katalógus sem csatolható vissza (%1), kérem indítsa újra a programot."_s.arg(
                        attachFailure));
            QFile::remove(aside);
            return Failed(reason + u" A régi katalógus maradt használatban."_s);
        };

        // The old file keeps a second name until the new one answers, to go back to if it does
        // not; the catalogue's own name passes from the old file to the new one in one rename.
        if (hadOld) {
            if (QFileInfo(aside).isFile())
                QFile::remove(aside);
            if (!platform::LinkFile(installed, aside)) {
                try {
                    CN_CommonFunctions::CopyFileContents(installed, aside);
                } catch (const CN_CommonFunctions::FileError& error) {
                    QFile::remove(fresh);
                    return restore(
                        u"a régi katalógusról nem készíthető másolat (%1)."_s.arg(error.message()));
                }
            }
        }
        if (!platform::RenameOver(fresh, installed)) {
            QFile::remove(fresh);
            return restore(u"az új katalógus nem tehető a(z) %1 helyére."_s.arg(Native(installed)));
        }
        replaced = true;
        QString attachFailure;
        if (!Attach(installed, catalogue.schema, &attachFailure))
            return restore(u"az új katalógus nem csatolható (%1)."_s.arg(attachFailure));
        try {
            result.version = VersionIn(*db, catalogue.schema, catalogue);
        } catch (const StoreError& error) {
            try {
                DB_DatabaseFunctions::DetachDatabase(catalogue.schema);
            } catch (const StoreError&) {
                // It stays attached, so the old file can't take its place again.
                return Failed(u"az új katalógus nem olvasható (%1), kérem indítsa újra a programot."_s.arg(
                    error.message()));
            }
            return restore(u"az új katalógus nem olvasható (%1)."_s.arg(error.message()));
        }
        QFile::remove(aside);
    } catch (const StoreError& error) {
        // Only the listing of the attached stores gets here: the store itself is failing.
        QFile::remove(fresh);
        return Failed(error.message());
    }
    result.ok = true;
    return result;
}

} // namespace w58::online
