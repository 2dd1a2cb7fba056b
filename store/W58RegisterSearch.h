#pragma once

#include <QString>
#include <QStringList>

// The register finds quotes by the beginning of the customer's name at any size of the store: the
// store keeps every quote's search key (w58_search_key of megrendelo_neve) with its active flag in
// a table of its own, indexed by key, and the typed beginning becomes a range on that index.
//
// The key table lives in the main store beside w58_arajanlat, so files of earlier versions open
// unchanged (it is added and filled at opening) and earlier versions still open files that have
// it. Its rows are kept by triggers of the connection (temporary ones: the file holds no trigger
// that needs this program's functions), so every write of a quote header through the program keeps
// them: insert, change of name or active flag, delete.
namespace w58::store {

class TDatabaseConnection;

inline const QString RegisterKeyTable = QStringLiteral("w58_arajanlat_kereso");

// Creates the key table and its index when missing, fills in the keys of quotes that have none
// (every quote for a new table, else those with a higher id than any keyed one) and sets the
// triggers on this connection. Does nothing when the main store has no w58_arajanlat. Throws
// StoreError.
void PrepareRegisterSearch(TDatabaseConnection& db);

// Whether this connection keeps the register's keys now (PrepareRegisterSearch ran since it opened
// and found the quote table).
bool KeepsRegisterSearch(TDatabaseConnection& db);

// The key range of a typed beginning: quotes whose key k has from <= k (< to, when to is not empty).
struct KeyRange
{
    QString from;
    QString to;
};
KeyRange RegisterKeyRange(const QString& typed);

// How many live quotes the range holds, counted no further than limit.
int CountInRange(TDatabaseConnection& db, const KeyRange& range, int limit);
// How many live quotes of the range are among the newest `newest` quotes (by id), counted no further
// than limit.
int CountAmongNewest(TDatabaseConnection& db, const KeyRange& range, int newest, int limit);

} // namespace w58::store
