#include "W58QuoteCopy.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "tables/W58TableDef.h"

#include <QList>

#include <algorithm>
#include <utility>

using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace w58::shell {

namespace {

const QString NotCopied = u"Az árajánlat másolása nem sikerült!"_s;

// Columns given a new value in the copy, by name.
using Replaced = QList<std::pair<QString, QString>>;

const TableDef& Table(QStringView name)
{
    const TableDef* table = FindTable(name);
    if (!table)
        throw StoreError(u"unknown table"_s, name.toString(), 1);
    return *table;
}

// Copies the live rows of the table that hang under parent (parentColumn=parent) one by one, in
// id order, each with the replaced columns and its other columns as stored; the new id of each
// row, in the order of the originals. Table and column names come from the table descriptions
// only; every value is bound.
QList<std::pair<QString, QString>> CopyRows(TDatabaseConnection& db, QStringView tableName,
                                            const QString& parentColumn, const QString& parent,
                                            const Replaced& replaced)
{
    const TableDef& table = Table(tableName);
    const QString id = table.IdColumn();
    QStringList targets;
    QStringList sources;
    QStringList values;
    for (const QString& column : table.ColumnNames()) {
        if (column == id)
            continue;
        targets << column;
        const auto it = std::find_if(replaced.begin(), replaced.end(),
                                     [&column](const auto& r) { return r.first == column; });
        if (it == replaced.end()) {
            sources << column;
        } else {
            sources << u"?"_s;
            values << it->second;
        }
    }
    const QString insert = u"insert into "_s + table.Name() + u" ("_s + targets.join(u", "_s) +
                           u") select "_s + sources.join(u", "_s) + u" from "_s + table.Name() +
                           u" where "_s + id + u"=?;"_s;

    QStringList ids;
    db.ExecuteFlat(u"select "_s + id + u" from "_s + table.Name() + u" where active=1 and "_s + parentColumn +
                       u"=? order by "_s + id + u';',
                   {parent}, ids);
    QList<std::pair<QString, QString>> copied;
    for (const QString& original : ids)
        copied.append({original, db.ExecuteInsert(insert, values + QStringList{original})});
    return copied;
}

void CopyChildren(TDatabaseConnection& db, QStringView table, const QString& parentColumn,
                  const QString& from, const QString& to)
{
    CopyRows(db, table, parentColumn, from, {{parentColumn, to}});
}

// The kitchen job's line tables that hang straight under the job number.
constexpr QStringView JobLineTables[] = {
    u"w58_b_basic_szabott_lapok",         u"w58_b_basic_szabott_munkalapok",
    u"w58_b_basic_szalas_darabok",        u"w58_b_basic_munka_megjegyzes",
    u"w58_b_basic_automatikusan_szamolt", u"w58_b_basic_arajanlaton_szerepel",
    u"w58_b_basic_ecorgan_termekek",      u"w58_b_basic_raktari_fogok",
    u"w58_b_basic_munkalap_toresek",      u"w58_b_basic_szabadaras_tetelek",
};

void CopyJob(TDatabaseConnection& db, const QString& from, const QString& to, const QString& quote)
{
    for (QStringView table : JobLineTables)
        CopyChildren(db, table, u"basic_munka_id"_s, from, to);
    // Forest lines name the quote as well as the job.
    CopyRows(db, u"w58_b_basic_forest_termekek", u"basic_munka_id"_s, from,
             {{u"basic_munka_id"_s, to}, {u"arajanlat_id"_s, quote}});
    for (const auto& [oldCabinet, newCabinet] :
         CopyRows(db, u"w58_b_basic_elemsor", u"basic_munka_id"_s, from, {{u"basic_munka_id"_s, to}}))
        CopyChildren(db, u"w58_b_basic_elemsor_alukeret", u"basic_elemsor_id"_s, oldCabinet, newCabinet);
    for (const auto& [oldOrder, newOrder] :
         CopyRows(db, u"w58_r_quellan_megrendelesek", u"basic_munka_id"_s, from, {{u"basic_munka_id"_s, to}}))
        CopyChildren(db, u"w58_r_quellan_megrendeles_tetelei", u"quellan_megrendeles_id"_s, oldOrder,
                     newOrder);
}

} // namespace

TQuoteCopy CopyQuote(TDatabaseConnection& connection, const QString& quoteId, const QString& recordedBy,
                     const QString& recordedAt)
{
    TDatabaseConnection* db = &connection;
    try {
        QStringList original;
        db->ExecuteFlat(u"select rogzitette from w58_arajanlat where active=1 and arajanlat_id=?;"_s,
                        {quoteId}, original);
        if (original.isEmpty())
            return {QString(), u"A kijelölt árajánlat nem található!"_s};

        Transaction transaction(*db);
        const Replaced quoteColumns{{u"rogzitette"_s, recordedBy.isEmpty() ? original.first() : recordedBy},
                                    {u"rogzites_ideje"_s, recordedAt},
                                    {u"statusza"_s, u"0"_s},
                                    {u"rendelesszam"_s, QString()},
                                    {u"munka_mappa_id"_s, u"0"_s},
                                    {u"basic_munka_id"_s, u"0"_s}};
        const auto copied = CopyRows(*db, u"w58_arajanlat", u"arajanlat_id"_s, quoteId, quoteColumns);
        if (copied.size() != 1)
            return {QString(), NotCopied};
        const QString copy = copied.first().second;

        // Whatever the kind, every table that may hang under the quote is copied: a quote holds
        // rows of its own kind only, and a row of another kind is still the quote's.
        for (const auto& [oldJob, newJob] :
             CopyRows(*db, u"w58_b_basic_munka", u"arajanlat_id"_s, quoteId, {{u"arajanlat_id"_s, copy}}))
            CopyJob(*db, oldJob, newJob, copy);
        for (QStringView table : {u"w58_arajanlat_fejlec_relka", u"w58_arajanlat_tetel_relka",
                                  u"w58_arajanlat_relka_vizvetok", u"w58_arajanlat_tetel_egyeb"})
            CopyChildren(*db, table, u"arajanlat_id"_s, quoteId, copy);
        transaction.Commit();
        return {copy, QString()};
    } catch (const StoreError& error) {
        DB_DatabaseFunctions::ReportFailure(*db, error.statement());
        return {QString(), NotCopied};
    }
}

} // namespace w58::shell
