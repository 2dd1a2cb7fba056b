#pragma once

#include <QStringList>

// A main store made by an earlier version of the program lacks the tables added since. They are
// created at opening, empty, with their indexes; tables that exist are never touched.
namespace w58::store {
class TDatabaseConnection;

// The CREATE statements of the main-store tables missing from existingTables.
QStringList MissingMainTableStatements(const QStringList& existingTables);

// Creates the missing main-store tables on that connection in one transaction; throws StoreError.
void CreateMissingMainTables(TDatabaseConnection& db);

} // namespace w58::store
