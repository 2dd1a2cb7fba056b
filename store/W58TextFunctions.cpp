/*
 * Makes the search key and the Hungarian order of w58::common usable in SQL. SQLite calls the
 * functions here with UTF-8 values; they convert to QString, let w58::common do the work and hand
 * the result back. RegisterTextFunctions must run on a connection before any statement there uses
 * these names, triggers included.
 */
#include "W58TextFunctions.h"

#include "DB_DatabaseFunctions.h"
#include "W58TextSearch.h"

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace w58::store {

namespace {

QString ArgumentText(sqlite3_value* value)
{
    // The text must be fetched before its size, because fetching may convert the value and change
    // its byte count. A null pointer gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, text ? sqlite3_value_bytes(value) : 0);
}

void ResultText(sqlite3_context* context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone when this function returns.
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void SearchKeyFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    ResultText(context, w58::common::SearchKey(ArgumentText(argv[0])));
}

// Called by the engine when it drops the stored key; it matches the new behind make_unique below.
void DeleteKey(void* key)
{
    delete static_cast<QString*>(key);
}

// The engine keeps the stored key only while the second argument is constant. With a column there,
// the key is made again for each row.
void BeginsFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // The typed text is the same for every row of a statement: its key is made once.
    auto* typed = static_cast<QString*>(sqlite3_get_auxdata(context, 1));
    if (!typed) {
        auto made = std::make_unique<QString>(w58::common::SearchKey(ArgumentText(argv[1])));
        typed = made.get();
        // release() gives the key to the engine, which deletes it through DeleteKey even when it
        // cannot keep it.
        sqlite3_set_auxdata(context, 1, made.release(), DeleteKey);
        // The engine may have dropped it at once (and deleted it): look it up again.
        typed = static_cast<QString*>(sqlite3_get_auxdata(context, 1));
    }
    const QString key = typed ? *typed : w58::common::SearchKey(ArgumentText(argv[1]));
    sqlite3_result_int(context, w58::common::SearchKey(ArgumentText(argv[0])).startsWith(key) ? 1 : 0);
}

// The texts are not zero-terminated, so the sizes must be passed on.
int HungarianCompareUtf8(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    return w58::common::HungarianCompare(QString::fromUtf8(static_cast<const char*>(a), sizeA),
                                         QString::fromUtf8(static_cast<const char*>(b), sizeB));
}

// sqlite3_errmsg tells of the latest call on db, so each registration is checked before the next.
void Check(sqlite3* db, int rc, const QString& what)
{
    if (rc != SQLITE_OK)
        throw DB_DatabaseFunctions::StoreError(QString::fromUtf8(sqlite3_errmsg(db)), what, rc);
}

} // namespace

void RegisterTextFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises that equal arguments give equal results; a function that read
    // a setting or the clock would break it.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Check(db,
          sqlite3_create_function_v2(db, "w58_search_key", 1, flags, nullptr, SearchKeyFunction, nullptr,
                                     nullptr, nullptr),
          u"w58_search_key"_s);
    Check(db,
          sqlite3_create_function_v2(db, "w58_begins", 2, flags, nullptr, BeginsFunction, nullptr, nullptr,
                                     nullptr),
          u"w58_begins"_s);
    const QByteArray collation = HungarianCollation.toUtf8();
    Check(db,
          sqlite3_create_collation_v2(db, collation.constData(), SQLITE_UTF8, nullptr, HungarianCompareUtf8,
                                      nullptr),
          HungarianCollation);
}

} // namespace w58::store
