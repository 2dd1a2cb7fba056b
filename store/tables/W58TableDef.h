#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <string_view>
#include <vector>

// The description of a store table: its name, its columns in stored order with their declared
// types, the store file that holds it and its one extra insert default. Every description is
// expanded from the table's single column list (W58Columns_*.h), as are the record types of
// IFACE_BASE_w58 and the CREATE TABLE statements (W58Schema.h).
namespace w58::store {

// Declared types, chosen so that what the program writes reads back unchanged:
// - Id: the row id, INTEGER PRIMARY KEY, numbered by the store;
// - Integer: ids of other rows, flags, counts and whole measures; they sort and compare as
//   numbers, and store arithmetic on them stays whole (25 / 10 is 2);
// - Numeric: catalogue measures that may carry a fraction (a thickness of 0.8);
// - Text: names, codes, time stamps and every amount or decimal measure, so that 2400.00
//   reads back as 2400.00 and a code keeps its leading zeros;
// - Active: the row switch, INTEGER NOT NULL DEFAULT 1, never written by an insert.
enum class ColumnType : unsigned char { Id, Integer, Numeric, Text, Active };

struct Column
{
    std::string_view name;
    ColumnType type;
};

// The store files of an installation. Internet stands for both transfer-settings stores.
enum class StoreFile : unsigned char { Main, Materials, Forest, Internet };

struct TableDef
{
    std::string_view name;
    std::span<const Column> columns; // the id column first
    StoreFile store;
    // The column an insert writes as "0" when the record leaves it empty ("" for none).
    std::string_view insertDefault;

    QString Name() const;
    QString IdColumn() const;
    QStringList ColumnNames() const;
    // What insert and update write: every column but the id and active, in column order.
    QStringList WrittenColumns() const;
    // -1 when the table has no such column.
    int IndexOf(QStringView column) const;
    int ActiveIndex() const { return IndexOf(u"active"); }
};

QString ToQString(std::string_view text);

// Every table of the main, catalogue, Forest and transfer-settings stores (not the order store).
const std::vector<const TableDef*>& AllTables();
std::vector<const TableDef*> TablesOf(StoreFile store);
const TableDef* FindTable(QStringView name); // nullptr when unknown

// A table description is sound when its first column is the id, it has exactly one active
// column and its insert default names another column. Checked at compile time for every table.
constexpr bool IsSoundTable(std::span<const Column> columns, std::string_view insertDefault)
{
    if (columns.empty() || columns.front().type != ColumnType::Id)
        return false;
    int actives = 0;
    bool defaultFound = insertDefault.empty();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0 && columns[i].type == ColumnType::Id)
            return false;
        if (columns[i].type == ColumnType::Active) {
            if (columns[i].name != "active")
                return false;
            ++actives;
        }
        if (i > 0 && columns[i].name == insertDefault && columns[i].type != ColumnType::Active)
            defaultFound = true;
        for (std::size_t j = 0; j < i; ++j)
            if (columns[j].name == columns[i].name)
                return false;
    }
    return actives == 1 && defaultFound;
}

} // namespace w58::store
