/*
 * Turns the compile-time table descriptions into Qt strings and makes them searchable. AllTables()
 * gathers the descriptions once from the two table macros, and TablesOf and FindTable scan that
 * list. The pointers they return lead to static descriptions and stay valid throughout the run.
 */
#include "W58TableDef.h"

#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"

using namespace Qt::StringLiterals;

namespace w58::store {

// Each byte becomes one character, so names must be Latin-1. The length is passed because a
// string_view need not end in a zero.
QString ToQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString TableDef::Name() const
{
    return ToQString(name);
}

QString TableDef::IdColumn() const
{
    // front() needs at least one column, which IsSoundTable ensures at compile time.
    return ToQString(columns.front().name);
}

QStringList TableDef::ColumnNames() const
{
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    for (const Column& c : columns)
        names.append(ToQString(c.name));
    return names;
}

QStringList TableDef::WrittenColumns() const
{
    QStringList names;
    for (const Column& c : columns)
        if (c.type != ColumnType::Id && c.type != ColumnType::Active)
            names.append(ToQString(c.name));
    return names;
}

int TableDef::IndexOf(QStringView column) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (column == QLatin1StringView(columns[i].name.data(), qsizetype(columns[i].name.size())))
            return int(i);
    return -1;
}

// Drops the store and the insert default, since the description behind Table() already holds both.
#define W58_TABLE_POINTER(table, store, insertDefault) &Ttable_##table::Table(),

const std::vector<const TableDef*>& AllTables()
{
    static const std::vector<const TableDef*> all{W58_TABLES(W58_TABLE_POINTER)
                                                      W58_FOREST_TABLES(W58_TABLE_POINTER)};
    return all;
}

std::vector<const TableDef*> TablesOf(StoreFile store)
{
    std::vector<const TableDef*> tables;
    for (const TableDef* t : AllTables())
        if (t->store == store)
            tables.push_back(t);
    return tables;
}

const TableDef* FindTable(QStringView name)
{
    for (const TableDef* t : AllTables())
        if (name == QLatin1StringView(t->name.data(), qsizetype(t->name.size())))
            return t;
    return nullptr;
}

} // namespace w58::store
