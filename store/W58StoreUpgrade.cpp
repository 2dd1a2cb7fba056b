#include "W58StoreUpgrade.h"

#include "DB_DatabaseConnection.h"
#include "DB_Transaction.h"
#include "tables/W58Schema.h"
#include "tables/W58TableDef.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace w58::store {

QStringList MissingMainTableStatements(const QStringList& existingTables)
{
    QStringList statements;
    for (const store::TableDef* table : store::TablesOf(store::StoreFile::Main)) {
        // SQLite's table names are caseless.
        if (existingTables.contains(table->Name(), Qt::CaseInsensitive))
            continue;
        statements.append(store::CreateTableStatement(*table));
        statements.append(store::IndexStatements(*table));
    }
    return statements;
}

void CreateMissingMainTables(TDatabaseConnection& db)
{
    std::lock_guard guard(db.Lock());
    QStringList existing;
    for (const QStringList& row :
         db.Execute(u"select name from main.sqlite_master where type='table';"_s, {}, true).rows)
        existing.append(row.value(0));
    const QStringList statements = MissingMainTableStatements(existing);
    if (statements.isEmpty())
        return;
    // All of them or none: a half-upgraded store would be taken for a whole one next time.
    Transaction transaction(db);
    for (const QString& statement : statements)
        db.Execute(statement, {}, false);
    transaction.Commit();
}

} // namespace w58::store
