#pragma once

#include <QString>

// The installed catalogue stores as files: the copy an update keeps aside while it puts a new
// file in place, and the attach that never lets the engine create an empty store.
namespace w58::store {
class TDatabaseConnection;

// The name the catalogue update keeps the previous file under, beside it, while it swaps.
QString AsideCopyPath(const QString& catalogueFile);

// An update cut short by an older client can leave the catalogue aside with nothing (or only the
// empty store a later start created) under its own name. Puts the aside copy back then. True when
// the catalogue's own file is there (not empty) afterwards.
bool RestoreCatalogueFile(const QString& catalogueFile);

// RestoreCatalogueFile, then attaches the file under schema on that connection. A missing or
// empty file is not attached, since the engine would create or use an empty store under the
// catalogue's name: false then, and the caller tells the user. A failing attach throws StoreError.
bool AttachCatalogue(TDatabaseConnection& db, const QString& catalogueFile, const QString& schema);

} // namespace w58::store
