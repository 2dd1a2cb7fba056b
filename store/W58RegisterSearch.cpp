/*
 * Keeps one search key a quote in w58_arajanlat_kereso and counts quotes by ranges of that key.
 * PrepareRegisterSearch runs first on a connection: it makes or catches up the keys, then sets the
 * triggers that follow later writes. Both steps call w58_search_key in SQL, so
 * RegisterTextFunctions must have run on the connection before. A typed text then goes through
 * RegisterKeyRange to CountInRange or CountAmongNewest.
 */
#include "W58RegisterSearch.h"

#include "DB_DatabaseConnection.h"
#include "DB_Transaction.h"
#include "W58TextSearch.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace w58::store {

namespace {

// The name a trigger gives the key: an empty name has the empty key, like a missing one.
const QString KeyOfNew = u"w58_search_key(coalesce(new.megrendelo_neve, ''))"_s;

// Looks only in main, so a table of the same name in an attached store does not count. The
// comparison is case-sensitive: pass the name as it was created.
bool HasMainTable(TDatabaseConnection& db, const QString& table)
{
    return !db.Execute(u"select 1 from main.sqlite_master where type='table' and name=?;"_s, {table})
                .rows.isEmpty();
}

} // namespace

// Temporary triggers belong to one connection, so the answer holds for db alone. The insert
// trigger stands for all three, and its name must stay the one SetTriggers uses.
bool KeepsRegisterSearch(TDatabaseConnection& db)
{
    return !db.Execute(u"select 1 from sqlite_temp_master where type='trigger' and name=?;"_s,
                       {u"w58_arajanlat_kereso_uj"_s})
                .rows.isEmpty();
}

namespace {

// In a fresh table the highest keyed id counts as 0, so quotes from id 1 on are filled in. With
// quotes 1 to 5 and keys up to 3, only 4 and 5 are added.
void MakeKeys(TDatabaseConnection& db, bool fresh)
{
    // Table, index and keys together: a table left half filled would be taken for a whole one.
    Transaction transaction(db);
    if (fresh) {
        // Fails if the table exists, hence only for fresh.
        db.Execute(u"create table main.w58_arajanlat_kereso (arajanlat_id INTEGER PRIMARY KEY, "
                   "active INTEGER NOT NULL DEFAULT 1, kereso_kulcs TEXT NOT NULL);"_s,
                   {}, false);
        // The equality on active comes first and the key range second, so one stretch of the index
        // answers CountInRange.
        db.Execute(
            u"create index main.w58_arajanlat_kereso_kulcs on w58_arajanlat_kereso (active, kereso_kulcs);"_s,
            {}, false);
    }
    // Quotes written since the keys were made, by a version that did not keep them.
    db.Execute(
        u"insert or replace into main.w58_arajanlat_kereso (arajanlat_id, active, kereso_kulcs) "
        "select arajanlat_id, active, w58_search_key(coalesce(megrendelo_neve, '')) from main.w58_arajanlat "
        "where arajanlat_id > (select coalesce(max(arajanlat_id), 0) from main.w58_arajanlat_kereso);"_s,
        {}, false);
    transaction.Commit();
}

void SetTriggers(TDatabaseConnection& db)
{
    // Without the coalesce in KeyOfNew a missing name would give a NULL key, which the NOT NULL
    // column refuses.
    const QString values = u"(new.arajanlat_id, new.active, "_s + KeyOfNew + u")"_s;
    // SQLite allows no schema name on the tables written inside a trigger body, so the key table
    // stands there without main.
    db.Execute(
        u"create temp trigger if not exists w58_arajanlat_kereso_uj after insert on main.w58_arajanlat "
        "begin insert or replace into w58_arajanlat_kereso (arajanlat_id, active, kereso_kulcs) values "_s +
            values + u"; end;"_s,
        {}, false);
    // The old id goes first because the update may change it: from 7 to 9, row 7 is removed and
    // row 9 written.
    db.Execute(
        u"create temp trigger if not exists w58_arajanlat_kereso_modositas after update of arajanlat_id, "
        "megrendelo_neve, active on main.w58_arajanlat begin "
        "delete from w58_arajanlat_kereso where arajanlat_id = old.arajanlat_id; "
        "insert or replace into w58_arajanlat_kereso (arajanlat_id, active, kereso_kulcs) values "_s +
            values + u"; end;"_s,
        {}, false);
    db.Execute(
        u"create temp trigger if not exists w58_arajanlat_kereso_torles after delete on main.w58_arajanlat "
        "begin delete from w58_arajanlat_kereso where arajanlat_id = old.arajanlat_id; end;"_s,
        {}, false);
}

} // namespace

void PrepareRegisterSearch(TDatabaseConnection& db)
{
    std::lock_guard guard(db.Lock());
    if (!HasMainTable(db, u"w58_arajanlat"_s))
        return;
    // A fresh table settles the question before the query below, which would fail on a table that
    // is not there.
    const bool fresh = !HasMainTable(db, RegisterKeyTable);
    // Nothing is written at an opening where every quote has its key.
    const bool behind =
        fresh || db.Execute(u"select (select coalesce(max(arajanlat_id), 0) from main.w58_arajanlat) > "
                            "(select coalesce(max(arajanlat_id), 0) from main.w58_arajanlat_kereso);"_s,
                            {})
                         .rows.value(0)
                         .value(0) == u"1"_s;
    if (behind)
        MakeKeys(db, fresh);
    // Needed at every opening, even with nothing to fill in, since the triggers end with their
    // connection.
    SetTriggers(db);
}

// The typed text must go through the same SearchKey as the stored names, or the range would not
// match their keys.
KeyRange RegisterKeyRange(const QString& typed)
{
    KeyRange range;
    range.from = w58::common::SearchKey(typed);
    range.to = w58::common::PrefixEnd(range.from);
    return range;
}

// The inner select stops at limit rows: with 5,000 matches and a limit of 100 the result is 100,
// which means "at least 100".
int CountInRange(TDatabaseConnection& db, const KeyRange& range, int limit)
{
    QString statement =
        u"select count(*) from (select 1 from w58_arajanlat_kereso where active=1 and kereso_kulcs >= ?"_s;
    QStringList bound{range.from};
    // An empty end means no upper bound. Bound as a value it would match nothing, as no key is
    // less than an empty text.
    if (!range.to.isEmpty()) {
        statement += u" and kereso_kulcs < ?"_s;
        bound << range.to;
    }
    statement += u" limit cast(? as integer));"_s;
    bound << QString::number(limit);
    return db.Execute(statement, bound).rows.value(0).value(0).toInt();
}

// The window is one of ids, not rows: with a highest id of 1000 and newest 200 it covers 801 to
// 1000, and deleted or inactive quotes in it are not made up for by older ones.
int CountAmongNewest(TDatabaseConnection& db, const KeyRange& range, int newest, int limit)
{
    // Read by id, newest first, the key compared row by row ("+": not through the key index).
    QString statement =
        u"select count(*) from (select 1 from w58_arajanlat_kereso where arajanlat_id > "
        "(select coalesce(max(arajanlat_id), 0) from w58_arajanlat_kereso) - cast(? as integer)"
        " and +active=1 and +kereso_kulcs >= ?"_s;
    // The order follows the question marks: newest, from, to when there is one, limit.
    QStringList bound{QString::number(newest), range.from};
    if (!range.to.isEmpty()) {
        statement += u" and +kereso_kulcs < ?"_s;
        bound << range.to;
    }
    statement += u" limit cast(? as integer));"_s;
    bound << QString::number(limit);
    return db.Execute(statement, bound).rows.value(0).value(0).toInt();
}

} // namespace w58::store
