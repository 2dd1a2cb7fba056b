#pragma once

#include <QStringList>

// A main store made by an earlier version of the program lacks the tables added since. They are
// created at opening, empty, with their indexes; tables that exist only get the columns added to
// them since, appended empty. Nothing is ever removed or changed.
namespace w58::store {
class TDatabaseConnection;

// The CREATE statements of the main-store tables missing from existingTables.
QStringList MissingMainTableStatements(const QStringList& existingTables);

// The ALTER statements that append the columns of a main-store table missing from
// existingColumns (an existing table's columns); none for an unknown table.
QStringList MissingMainColumnStatements(const QString& table, const QStringList& existingColumns);

// Creates the missing main-store tables and columns on that connection in one transaction;
// throws StoreError.
void CreateMissingMainTables(TDatabaseConnection& db);

} // namespace w58::store
