/*
 * Expands the table list into its definitions and holds the row operations that need only a
 * TableDef and strings. They turn the table's columns into arguments for DB_DatabaseFunctions,
 * which does the store work. Insert and update share WrittenValues, so both leave out the same
 * columns.
 */
#include "IFACE_BASE_w58.h"

#include "DB_DatabaseFunctions.h"

using namespace Qt::StringLiterals;

namespace w58::store {
W58_TABLES(W58_DEFINE_TABLE)
} // namespace w58::store

namespace w58::store::detail {

namespace {

// The id is left as a placeholder; callers pass it as the condition's value.
QString IdCondition(const TableDef& table)
{
    return table.IdColumn() + u"=?"_s;
}

// The written columns' values of a full record (every column but the id and active).
QStringList WrittenValues(const TableDef& table, const QStringList& values)
{
    QStringList written;
    written.reserve(values.size());
    // Starts past the id at 0. The order must match WrittenColumns(): for columns id, name,
    // active, the values 7, Oak, 1 leave just Oak.
    for (qsizetype i = 1; i < qsizetype(table.columns.size()); ++i)
        if (table.columns[std::size_t(i)].type != ColumnType::Active)
            written.append(values.value(i));
    return written;
}

} // namespace

QString InsertRow(const TableDef& table, QStringList& values)
{
    const int active = table.ActiveIndex();
    // Assigning by index needs an entry there, so values must cover all columns.
    if (active >= 0 && values.value(active).isEmpty())
        values[active] = u"1"_s;
    // Filled in before WrittenValues reads the list, so the "0" reaches the insert.
    if (!table.insertDefault.empty()) {
        const int column = table.IndexOf(ToQString(table.insertDefault));
        if (values.value(column).isEmpty())
            values[column] = u"0"_s;
    }
    return DB_DatabaseFunctions::InsertRecord(table.Name(), table.WrittenColumns(),
                                              WrittenValues(table, values));
}

QStringList SelectRows(const TableDef& table, const QString& condition, const QString& ordering,
                       const QStringList& conditionValues)
{
    return DB_DatabaseFunctions::SelectValues(table.ColumnNames().join(u','), table.Name(), condition,
                                              ordering, conditionValues);
}

// The id argument alone picks the row; an id or active inside values is ignored.
bool UpdateRow(const TableDef& table, const QString& id, const QStringList& values)
{
    return DB_DatabaseFunctions::UpdateRecords(table.Name(), table.WrittenColumns(),
                                               WrittenValues(table, values), IdCondition(table), {id});
}

bool SwitchOffRow(const TableDef& table, const QString& id)
{
    return DB_DatabaseFunctions::UpdateRecords(table.Name(), {u"active"_s}, {u"0"_s}, IdCondition(table),
                                               {id});
}

bool DeleteRow(const TableDef& table, const QString& id)
{
    return DB_DatabaseFunctions::DeleteRecords(table.Name(), IdCondition(table), {id});
}

} // namespace w58::store::detail
