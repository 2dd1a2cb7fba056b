/*
 * Builds, as plain text, the SQL that creates the store files and the order store.
 * SchemaStatements walks the tables of one store file and gives each CREATE TABLE followed by its
 * indexes. The order store takes a second path: Twin derives w5_ descriptions from the main ones,
 * OrderStoreTables keeps them for the whole run, and the order-store functions read that list.
 * Both paths end in CreateTable, so a change in a table's column list reaches both, except where
 * Twin leaves the column out.
 */
#include "W58Schema.h"

#include "IFACE_BASE_w58.h"

using namespace Qt::StringLiterals;

namespace w58::store {

QString DeclaredType(ColumnType type)
{
    switch (type) {
    case ColumnType::Id:
        return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case ColumnType::Integer:
        return u"INTEGER"_s;
    case ColumnType::Numeric:
        return u"NUMERIC"_s;
    case ColumnType::Text:
        return u"TEXT"_s;
    case ColumnType::Active:
        return u"INTEGER NOT NULL DEFAULT 1"_s;
    }
    // Reached only by a value outside the enumerators, since each of them has its own case above.
    return u"TEXT"_s;
}

QString StoreFileName(StoreFile store)
{
    switch (store) {
    case StoreFile::Main:
        return u"w58.s3db"_s;
    case StoreFile::Materials:
        return u"W58_CAT_ALAPANYAG_asztalos.s3db"_s;
    case StoreFile::Forest:
        return u"W58_FOREST.s3db"_s;
    case StoreFile::Internet:
        return u"internet.s3db"_s;
    }
    // A null string, likewise only for a value that is no enumerator.
    return QString();
}

namespace {

// Names go into the statement unquoted, so table and column names must be plain SQL identifiers
// and no keywords.
QString CreateTable(const QString& name, const std::vector<Column>& columns, bool storeNumbersIds)
{
    QStringList parts;
    for (const Column& c : columns) {
        // Both forms make the id the SQLite row id. AUTOINCREMENT adds the rule that a deleted
        // row's id is not given again, which matters only where the store does the numbering.
        const QString type =
            c.type == ColumnType::Id && !storeNumbersIds ? u"INTEGER PRIMARY KEY"_s : DeclaredType(c.type);
        parts.append(ToQString(c.name) + u' ' + type);
    }
    return u"CREATE TABLE "_s + name + u" ("_s + parts.join(u", "_s) + u");"_s;
}

// One list serves all tables; IndexStatements picks from it the columns a table has.
const QStringList& IndexedColumns()
{
    static const QStringList columns{
        u"arajanlat_id"_s,      u"basic_munka_id"_s, u"basic_elemsor_id"_s, u"quellan_megrendeles_id"_s,
        u"katalogus_adat_id"_s, u"sorszama"_s,       u"cikkszam"_s,         u"termek_neve"_s,
        u"megnevezes"_s};
    return columns;
}

} // namespace

QString CreateTableStatement(const TableDef& table)
{
    return CreateTable(table.Name(), std::vector<Column>(table.columns.begin(), table.columns.end()), true);
}

QStringList IndexStatements(const TableDef& table)
{
    QStringList statements;
    // IndexOf gives -1 for a missing column and 0 for the id, which needs no index as the primary
    // key, so only positions above 0 count. SQLite index names are shared by the whole database
    // file, hence the table name inside them: cikkszam of a table T becomes idx_T_cikkszam.
    for (const QString& column : IndexedColumns())
        if (table.IndexOf(column) > 0)
            statements.append(u"CREATE INDEX idx_%1_%2 ON %1 (%2);"_s.arg(table.Name(), column));
    return statements;
}

QStringList SchemaStatements(StoreFile store)
{
    QStringList statements;
    for (const TableDef* table : TablesOf(store)) {
        // The table has to exist before its indexes, so the statements must be run in list order.
        statements.append(CreateTableStatement(*table));
        statements.append(IndexStatements(*table));
    }
    return statements;
}

QStringList OrderStoreTable::ColumnNames() const
{
    QStringList names;
    for (const Column& c : columns)
        names.append(ToQString(c.name));
    return names;
}

QStringList OrderStoreTable::WrittenColumns() const
{
    QStringList names = ColumnNames();
    // Relies on the id being the first column, which IsSoundTable checks for the source and Twin
    // keeps by copying in order. Otherwise the id stays in the list, unlike in
    // TableDef::WrittenColumns.
    if (numberedByStore)
        names.removeFirst();
    return names;
}

namespace {

// The w5_ twin of a main-store table: its columns without active, up to and including `last`
// when given (the columns after it are not part of the order).
OrderStoreTable Twin(const TableDef& source, bool numberedByStore = false, std::string_view last = {})
{
    // mid(4) drops the four characters "w58_", so w58_info becomes w5_info; a source name without
    // that prefix would be cut wrongly.
    OrderStoreTable t{u"w5_"_s + source.Name().mid(4), &source, {}, numberedByStore};
    for (const Column& c : source.columns) {
        if (c.type != ColumnType::Active)
            t.columns.push_back(c);
        // Compared after the copy, so `last` itself is kept. A name the table does not have never
        // matches, and the columns are then copied to the end.
        if (c.name == last)
            break;
    }
    return t;
}

std::vector<OrderStoreTable> MakeOrderStoreTables()
{
    std::vector<OrderStoreTable> tables;
    // One row: the catalogue versions of the order and the customer id, numbered by the store.
    OrderStoreTable info = Twin(Ttable_w58_info::Table(), true);
    // Appended after the columns taken from w58_info, so it is the last value a writer of this row
    // supplies.
    info.columns.push_back(Column{"megrendelo_id", ColumnType::Integer});
    tables.push_back(std::move(info));
    tables.push_back(Twin(Ttable_w58_arajanlat::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_munka::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_arajanlaton_szerepel::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_automatikusan_szamolt::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_ecorgan_termekek::Table()));
    // The drawer and hinge prices after fioktipus stay in the main store.
    tables.push_back(Twin(Ttable_w58_b_basic_elemsor::Table(), false, "fioktipus"));
    tables.push_back(Twin(Ttable_w58_b_basic_elemsor_alukeret::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_forest_termekek::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_munkalap_toresek::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_raktari_fogok::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_szabadaras_tetelek::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_szabott_lapok::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_szabott_munkalapok::Table()));
    tables.push_back(Twin(Ttable_w58_b_basic_szalas_darabok::Table()));
    tables.push_back(Twin(Ttable_w58_r_quellan_megrendelesek::Table()));
    // The item ids are left to the store, so they need not match those of the main store.
    tables.push_back(Twin(Ttable_w58_r_quellan_megrendeles_tetelei::Table(), true));
    return tables;
}

} // namespace

const std::vector<OrderStoreTable>& OrderStoreTables()
{
    // Built on the first call and const from then on, so the pointers given out by
    // FindOrderStoreTable stay valid.
    static const std::vector<OrderStoreTable> tables = MakeOrderStoreTables();
    return tables;
}

// Matches the whole w5_ name, case included; a main-store name such as w58_arajanlat gives
// nullptr.
const OrderStoreTable* FindOrderStoreTable(QStringView name)
{
    for (const OrderStoreTable& t : OrderStoreTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

QString CreateTableStatement(const OrderStoreTable& table)
{
    return CreateTable(table.name, table.columns, table.numberedByStore);
}

// Tables only: unlike SchemaStatements, no index is created here.
QStringList OrderStoreSchemaStatements()
{
    QStringList statements;
    for (const OrderStoreTable& t : OrderStoreTables())
        statements.append(CreateTableStatement(t));
    return statements;
}

QString OrderStoreTemplateFileName()
{
    return u"EBR.s3db"_s;
}

} // namespace w58::store
