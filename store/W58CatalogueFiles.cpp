#include "W58CatalogueFiles.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Platform.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace w58::store {

namespace {

// An attach of a missing file creates one of no bytes; no catalogue store is that small.
bool HasStore(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0;
}

bool IsSchemaName(const QString& schema)
{
    return !schema.isEmpty() && std::all_of(schema.begin(), schema.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

} // namespace

QString AsideCopyPath(const QString& catalogueFile)
{
    return catalogueFile + u".regi"_s;
}

bool RestoreCatalogueFile(const QString& catalogueFile)
{
    if (HasStore(catalogueFile))
        return true;
    const QString aside = AsideCopyPath(catalogueFile);
    if (!HasStore(aside))
        return false;
    // Over the empty store, if one is there, in one step.
    return platform::RenameOver(aside, catalogueFile) && HasStore(catalogueFile);
}

bool AttachCatalogue(TDatabaseConnection& db, const QString& catalogueFile, const QString& schema)
{
    if (!IsSchemaName(schema))
        throw DB_DatabaseFunctions::StoreError(u"invalid schema name"_s, schema, SQLITE_MISUSE);
    if (!RestoreCatalogueFile(catalogueFile))
        return false;
    db.Attach(catalogueFile, schema);
    return true;
}

} // namespace w58::store
