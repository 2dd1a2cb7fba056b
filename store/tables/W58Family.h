#pragma once

#include "W58Records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The record family: insert, get, list, update, switch-off and delete, the same for every table,
// built on the statement layer and the table's column list. Ids are bound as statement
// parameters, never pasted into the statement text.
namespace w58::store {

namespace detail {
// Applies the defaults to the values (active "1" when empty, the insert default "0" when empty),
// inserts the written columns; the new id, or "" when the insert failed (already reported).
QString InsertRow(const TableDef& table, QStringList& values);
QStringList SelectRows(const TableDef& table, const QString& condition, const QString& ordering,
                       const QStringList& conditionValues);
bool UpdateRow(const TableDef& table, const QString& id, const QStringList& values);
bool SwitchOffRow(const TableDef& table, const QString& id);
bool DeleteRow(const TableDef& table, const QString& id);
} // namespace detail

template <Record R> QStringList ValuesOf(const R& record)
{
    QStringList values;
    values.reserve(qsizetype(R::Fields().size()));
    for (auto field : R::Fields())
        values.append(record.*field);
    return values;
}

// The record made of values[offset] .. values[offset + n - 1].
template <Record R> R RecordFrom(const QStringList& values, qsizetype offset = 0)
{
    R record;
    qsizetype i = offset;
    for (auto field : R::Fields())
        record.*field = values.value(i++);
    return record;
}

// Inserts every column but the id and active. An empty active becomes "1" in the caller's
// record (the column default applies in the store); the table's insert default becomes "0" and
// is written. Returns the new id, "" when the insert failed.
template <Record R> QString Insert(R& record)
{
    QStringList values = ValuesOf(record);
    const QString id = detail::InsertRow(R::Table(), values);
    qsizetype i = 0;
    for (auto field : R::Fields())
        record.*field = values.at(i++);
    return id;
}

// The row with that id, or nothing.
template <Record R> std::optional<R> Get(const QString& id)
{
    const TableDef& table = R::Table();
    const QStringList values =
        detail::SelectRows(table, table.IdColumn() + QStringLiteral("=?"), QString(), {id});
    if (values.size() < qsizetype(table.columns.size()))
        return std::nullopt;
    return RecordFrom<R>(values);
}

// The rows matching the condition (empty: all rows), in the given ordering (empty: the store's).
// Element 0 is empty and the rows are elements 1 to n; no rows give an empty list. Values typed
// by the user go into conditionValues, bound to the condition's placeholders.
template <Record R>
QList<R> List(const QString& condition = QString(), const QString& ordering = QString(),
              const QStringList& conditionValues = {})
{
    const TableDef& table = R::Table();
    const QStringList values = detail::SelectRows(table, condition, ordering, conditionValues);
    const qsizetype n = qsizetype(table.columns.size());
    if (values.size() < n)
        return {};
    const qsizetype rows = values.size() / n;
    QList<R> list;
    list.reserve(rows + 1);
    list.append(R());
    for (qsizetype row = 0; row < rows; ++row)
        list.append(RecordFrom<R>(values, row * n));
    return list;
}

// Writes the same columns as insert (never the id, never active) into the row with that id.
template <Record R> bool Update(const QString& id, const R& record)
{
    return detail::UpdateRow(R::Table(), id, ValuesOf(record));
}

// What a dialog's save does: inserts the record when id is empty, otherwise writes it over the row
// with that id. The written row's id; "" when the store refused (reported) or when no row has
// that id any more, since an update of a row deleted meanwhile touches nothing and would still
// succeed.
template <Record R> QString InsertOrUpdate(const QString& id, R& record)
{
    if (id.isEmpty())
        return Insert(record);
    if (!Get<R>(id) || !Update(id, record))
        return QString();
    return id;
}

// Sets active to 0 and nothing else.
template <Record R> bool SwitchOff(const QString& id)
{
    return detail::SwitchOffRow(R::Table(), id);
}

template <Record R> bool Delete(const QString& id)
{
    return detail::DeleteRow(R::Table(), id);
}

// The highest index of a record list: below 1 when there are no rows.
template <class T> qsizetype High(const QList<T>& list)
{
    return list.size() - 1;
}

} // namespace w58::store
