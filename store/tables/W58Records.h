#pragma once

#include "W58TableDef.h"
#include "W58TableList.h"

#include <QList>
#include <QString>
#include <array>
#include <concepts>

// Record types: Ttable_<table> has one QString per column, named after the column, in column
// order, the id first; Ttable_<table>Array is the list a list operation returns (element 0 empty,
// rows from element 1). Each record knows its table description and its fields in column order,
// which is all the family operations need.

// clang-format off
#define W58_RECORD_FIELD(column, type) QString column;
#define W58_RECORD_MEMBER(column, type) &Self::column,

#define W58_DECLARE_RECORD(table, file, insertDefault)                                                       \
    struct Ttable_##table                                                                                    \
    {                                                                                                        \
        W58_COLUMNS_##table(W58_RECORD_FIELD)                                                                \
        using Self = Ttable_##table;                                                                         \
        static const ::w58::store::TableDef& Table();                                                        \
        static constexpr auto Fields() { return std::array{W58_COLUMNS_##table(W58_RECORD_MEMBER)}; }        \
        bool operator==(const Self&) const = default;                                                        \
    };                                                                                                       \
    using Ttable_##table##Array = QList<Ttable_##table>;

// Used by the .cpp files that define Table(): the column array and its compile-time check.
#define W58_COLUMN_ENTRY(column, type) ::w58::store::Column{#column, ::w58::store::ColumnType::type},
#define W58_DEFINE_TABLE(table, file, insertDefault)                                                         \
    namespace {                                                                                              \
    constexpr ::w58::store::Column k_columns_##table[] = {W58_COLUMNS_##table(W58_COLUMN_ENTRY)};            \
    static_assert(::w58::store::IsSoundTable(k_columns_##table, insertDefault), "unsound table " #table);    \
    }                                                                                                        \
    const ::w58::store::TableDef& Ttable_##table::Table()                                                    \
    {                                                                                                        \
        static constexpr ::w58::store::TableDef def{#table, k_columns_##table,                               \
                                                     ::w58::store::StoreFile::file, insertDefault};          \
        return def;                                                                                          \
    }

// clang-format on

namespace w58::store {

template <class R>
concept Record = requires(const R& r)
{
    {
        R::Table()
        } -> std::same_as<const TableDef&>;
    R::Fields();
};

} // namespace w58::store
