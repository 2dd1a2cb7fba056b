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

QStringList MissingMainColumnStatements(const QString& table, const QStringList& existingColumns)
{
    QStringList statements;
    const TableDef* def = FindTable(table);
    if (!def || def->store != StoreFile::Main)
        return statements;
    for (const Column& c : def->columns) {
        const QString name = ToQString(c.name);
        if (existingColumns.contains(name, Qt::CaseInsensitive))
            continue;
        // Only plain columns come later; an id or row switch added to a live table would need
        // values for its rows, which an ALTER cannot give.
        if (c.type == ColumnType::Id || c.type == ColumnType::Active)
            continue;
        statements.append(u"alter table "_s + def->Name() + u" add column "_s + name + u' ' +
                          DeclaredType(c.type) + u';');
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
    QStringList statements = MissingMainTableStatements(existing);
    for (const store::TableDef* table : store::TablesOf(store::StoreFile::Main)) {
        if (!existing.contains(table->Name(), Qt::CaseInsensitive))
            continue;
        QStringList columns;
        // The table's name is the program's own, never outside input.
        // (The engine of Debian 12 has no pragma_table_info() yet: the pragma itself, whose
        // second field is the name.)
        for (const QStringList& row :
             db.Execute(u"pragma main.table_info("_s + table->Name() + u");"_s, {}, true).rows)
            columns.append(row.value(1));
        statements.append(MissingMainColumnStatements(table->Name(), columns));
    }
    if (statements.isEmpty())
        return;
    // All of them or none: a half-upgraded store would be taken for a whole one next time.
    Transaction transaction(db);
    for (const QString& statement : statements)
        db.Execute(statement, {}, false);
    transaction.Commit();
}

} // namespace w58::store
