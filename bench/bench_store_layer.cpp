// Statement-layer overhead against the raw SQLCipher C API on the same machine, in one run:
// 10,000 inserts inside one transaction, and a select of 100,000 rows x 5 fields. Each layer run
// follows its raw run at once; the figures are the ratios of those pairs.
#include "BenchPairs.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// LayerSelect opens the very file that Fill wrote through OpenRaw, so the raw and the layer side
// must use the same key.
const char* Key = "bench-key";
constexpr int Inserts = 10000;
constexpr int SelectRows = 100000;
// The raw and the layer store get the same table. Neither insert names t_id or active: SQLite
// numbers the first and the default fills the second.
const char* Create = "create table w58_t (t_id INTEGER PRIMARY KEY, a TEXT, b TEXT, c INTEGER, d TEXT, "
                     "active INTEGER NOT NULL DEFAULT 1)";

// Returns an open handle that the caller must close. The key is set before the first statement,
// since SQLCipher needs it to read or write a page.
sqlite3* OpenRaw(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_key(db, Key, int(std::strlen(Key)));
    sqlite3_exec(db, "PRAGMA cipher_store_pass = 1;", nullptr, nullptr, nullptr);
    return db;
}

// Needs a path without a store, because the table is created here. Opening and creating come
// before the timer starts; begin, the inserts and commit are inside it.
double RawInserts(const std::string& path)
{
    sqlite3* db = OpenRaw(path);
    sqlite3_exec(db, Create, nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into w58_t (a,b,c,d) values (?,?,?,?);", -1, &stmt, nullptr);
    for (int i = 0; i < Inserts; ++i) {
        const std::string a = "Bükk bútorlap " + std::to_string(i), c = std::to_string(i);
        // The length is in bytes, not characters, as SQLite expects. SQLITE_TRANSIENT makes SQLite
        // take its own copy, needed because a and c die at the end of each pass while the binding
        // outlives it.
        sqlite3_bind_text(stmt, 1, a.c_str(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, "2400.00", 7, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, c.c_str(), int(c.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, "2009.03.05. 14:07", 17, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        (void)sqlite3_last_insert_rowid(db);
        // A stepped statement has to be reset before it can be bound and run again. The old
        // bindings survive the reset, and the next pass replaces all four.
        sqlite3_reset(stmt);
    }
    // Finalized before sqlite3_close, which refuses to close a connection that still has a
    // prepared statement.
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    // Read after the commit, so the cost of writing the transaction out counts, and before the
    // close, which does not.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// The layer's half of the pair, with the same table, texts and transaction bounds as RawInserts.
// The statement functions are not handed db, so it must be opened first and stay in scope until
// the time is taken.
double LayerInserts(const QString& path)
{
    TDatabaseConnection db;
    db.OpenWithKey(path, QString::fromLatin1(Key), false);
    DB_DatabaseFunctions::RunStatement(QString::fromLatin1(Create));
    const QStringList columns{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QElapsedTimer timer;
    timer.start();
    DB_DatabaseFunctions::RunStatement(u"begin"_s);
    for (int i = 0; i < Inserts; ++i) {
        DB_DatabaseFunctions::InsertRecord(u"w58_t"_s, columns,
                                           {u"Bükk bútorlap "_s + QString::number(i), u"2400.00"_s,
                                            QString::number(i), u"2009.03.05. 14:07"_s});
    }
    DB_DatabaseFunctions::RunStatement(u"commit"_s);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Builds the store that both select runs read. It is not timed; the single transaction spares a
// commit for each of the 100,000 rows.
void Fill(const std::string& path)
{
    sqlite3* db = OpenRaw(path);
    sqlite3_exec(db, Create, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into w58_t (a,b,c,d) values (?,?,?,?);", -1, &stmt, nullptr);
    for (int i = 0; i < SelectRows; ++i) {
        const std::string a = "Tölgy munkalap " + std::to_string(i), c = std::to_string(i);
        // With a length of -1 SQLite finds the terminating null itself.
        sqlite3_bind_text(stmt, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, "12345.60", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, "2009.03.05. 14:07", -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Times prepare, stepping and copying out every field, and gives the number of texts back in
// count. Five fields from each of 100,000 rows make 500,000.
double RawSelect(const std::string& path, std::size_t& count)
{
    sqlite3* db = OpenRaw(path);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::string> values;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select t_id,a,b,c,d from w58_t;", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The pointer is valid only until the next step, hence the copy into a string. The
            // byte count is asked for after the text, so it belongs to the UTF-8 form, also for
            // the integer t_id. A NULL field would become an empty string.
            values.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(stmt, c)));
        }
    }
    sqlite3_finalize(stmt);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    count = values.size();
    sqlite3_close(db);
    return ms;
}

// Selects the same fields as RawSelect, with the store opened before the timer starts. The count
// is printed beside the raw one, so a difference in the work done would show.
double LayerSelect(const QString& path, std::size_t& count)
{
    TDatabaseConnection db;
    db.OpenWithKey(path, QString::fromLatin1(Key), false);
    QElapsedTimer timer;
    timer.start();
    const QStringList values = DB_DatabaseFunctions::SelectValues(u"t_id,a,b,c,d"_s, u"w58_t"_s);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    count = std::size_t(values.size());
    return ms;
}

double Median(std::vector<double> runs)
{
    return w58::bench::SpreadOf(std::move(runs)).median;
}

// Both lists must be in round order, since the entries at one index are a pair that ran back to
// back.
void PrintRatios(const char* what, const std::vector<double>& layer, const std::vector<double>& raw)
{
    const w58::bench::Spread ratio = w58::bench::Ratios(layer, raw);
    std::printf("  %s layer / raw of %zu interleaved pairs: min %.2f, median %.2f, max %.2f\n", what,
                raw.size(), ratio.min, ratio.median, ratio.max);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // An odd number, so the sorted runs have one middle value, the 11th.
    const int repeats = 21;

    std::vector<double> raw, layer;
    for (int r = 0; r < repeats; ++r) {
        // Each round gets new files, because create table fails where the table already exists.
        // They go away with the temporary folder.
        raw.push_back(RawInserts(dir.filePath(u"raw%1.s3db"_s.arg(r)).toStdString()));
        layer.push_back(LayerInserts(dir.filePath(u"layer%1.s3db"_s.arg(r))));
    }
    // This ratio divides one median by the other, whereas PrintRatios works pair by pair, so the
    // two figures can differ a little.
    std::printf("inserts   %d in one transaction: raw %.1f ms, layer %.1f ms, ratio %.2f (medians of %d)\n",
                Inserts, Median(raw), Median(layer), Median(layer) / Median(raw), repeats);
    PrintRatios("inserts", layer, raw);

    const std::string filled = dir.filePath(u"select.s3db"_s).toStdString();
    Fill(filled);
    // The insert times must go first, or they would be paired and averaged with the select times.
    raw.clear();
    layer.clear();
    std::size_t rawCount = 0, layerCount = 0;
    for (int r = 0; r < repeats; ++r) {
        raw.push_back(RawSelect(filled, rawCount));
        layer.push_back(LayerSelect(QString::fromStdString(filled), layerCount));
    }
    std::printf("select    %d rows x 5 fields (%zu / %zu texts): raw %.1f ms, layer %.1f ms, ratio %.2f "
                "(medians of %d)\n",
                SelectRows, rawCount, layerCount, Median(raw), Median(layer), Median(layer) / Median(raw),
                repeats);
    PrintRatios("select ", layer, raw);
    return 0;
}
