#pragma once

#include "W58TableDef.h"

#include <QString>
#include <QStringList>
#include <vector>

// CREATE statements of every store file, all expanded from the tables' column lists.
namespace w58::store {

QString DeclaredType(ColumnType type);

// "w58.s3db", "W58_CAT_ALAPANYAG_asztalos.s3db", "W58_FOREST.s3db", "internet.s3db" (the upload
// settings store internet2.s3db has the same schema).
QString StoreFileName(StoreFile store);

// CREATE TABLE with the declared types; the id is INTEGER PRIMARY KEY AUTOINCREMENT, so an id
// is never given twice, not even after the row with the highest id was deleted.
QString CreateTableStatement(const TableDef& table);
// Indexes of the columns rows are looked up by: quote, job, cabinet row, front order and
// catalogue item numbers and the catalogue's codes and names.
QStringList IndexStatements(const TableDef& table);
// Every CREATE TABLE and CREATE INDEX of the tables of one store file.
QStringList SchemaStatements(StoreFile store);

// The order store (template EBR.s3db and every order store copied from it): for each main-store
// table of an order a w5_ table with the same columns in the same order, without active. Row
// ids keep their main-store values, except where the store numbers the rows itself (the front
// order items, and w5_info).
struct OrderStoreTable
{
    QString name;                // w5_...
    const TableDef* source;      // the table its rows come from (w5_info: w58_info)
    std::vector<Column> columns; // id first
    bool numberedByStore;        // the id is left to the store and not written

    // The columns an order store writer fills, in column order.
    QStringList WrittenColumns() const;
    QStringList ColumnNames() const;
};

// In the order in which an order store is written.
const std::vector<OrderStoreTable>& OrderStoreTables();
const OrderStoreTable* FindOrderStoreTable(QStringView name);
QString CreateTableStatement(const OrderStoreTable& table);
QStringList OrderStoreSchemaStatements();
QString OrderStoreTemplateFileName(); // "EBR.s3db"

} // namespace w58::store
