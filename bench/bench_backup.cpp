// The store's backup at 100,000 quotes (each with its job and two lines): PRAGMA quick_check of
// the main store as the start runs it after the first paint, a whole backup (the page copy
// through the keyed connection and the copy's own check), the check of a copy alone, and a
// restore (which saves the current store first).
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Backup.h"
#include "tables/W58Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// The store is opened with this key, and the same connection later makes, checks and restores the
// copies, so none of those calls is handed the key.
const QString Key = u"bench-backup-key"_s;
constexpr int Quotes = 100000;
constexpr int Runs = 5;

// Creates the schema and all rows in one transaction: 1 user, 100,000 quotes, as many jobs and
// 200,000 lines. Without the begin and commit around them SQLite would commit the inserts one by
// one.
void Fill()
{
    DB_DatabaseFunctions::RunStatement(u"begin"_s);
    for (const QString& s : SchemaStatements(StoreFile::Main))
        DB_DatabaseFunctions::RunStatement(s);
    DB_DatabaseFunctions::InsertRecord(u"w58_users"_s, {u"user_name"_s, u"pwd"_s},
                                       {u"Üzletvezető"_s, u"X"_s});
    const QStringList quote{u"megrendelo_neve"_s, u"megrendelo_telefonszama"_s, u"rogzitette"_s,
                            u"rogzites_ideje"_s,  u"arajanlat_tipus"_s,         u"statusza"_s};
    const QStringList job{u"arajanlat_id"_s, u"frontszin"_s, u"teljes_netto_ar"_s, u"teljes_brutto_ar"_s};
    const QStringList line{u"basic_munka_id"_s, u"butorlap_id"_s, u"a"_s, u"b"_s, u"db"_s,
                           u"butorlap_erteke"_s};
    for (int i = 0; i < Quotes; ++i) {
        // Parents go in first, because the id InsertRecord returns is the link the next level
        // stores: the quote's id in the job, the job's id in its two lines. statusza is 1 for i =
        // 0, 3, 6 and so on, and 0 for the rest.
        const QString id =
            DB_DatabaseFunctions::InsertRecord(u"w58_arajanlat"_s, quote,
                                               {u"Vevő "_s + QString::number(i), u"06 30 123 4567"_s, u"1"_s,
                                                u"2009.03.05. 14:07"_s, u"1"_s, QString::number(i % 3 == 0)});
        const QString jobId = DB_DatabaseFunctions::InsertRecord(
            u"w58_b_basic_munka"_s, job, {id, u"Fehér"_s, u"120000,00"_s, u"152400,00"_s});
        for (int l = 0; l < 2; ++l)
            DB_DatabaseFunctions::InsertRecord(u"w58_b_basic_szabott_lapok"_s, line,
                                               {jobId, u"12"_s, u"720"_s, u"560"_s, u"2"_s, u"8450,00"_s});
    }
    DB_DatabaseFunctions::RunStatement(u"commit"_s);
}

// Times run Runs times. After sorting, index 5 / 2 = 2 is the true middle because Runs is odd; an
// even count would give the upper of the two middle values. Runs must be at least 1, since front
// and back need a value.
void Report(const char* what, const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s min %8.1f ms  median %8.1f ms  max %8.1f ms\n", what, ms.front(), ms[ms.size() / 2],
                ms.back());
    // Flushed at once, so a finished stage's figures are out even if a later stage ends the
    // program early.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"w58.s3db"_s);
    const QString folder = dir.filePath(u"backups"_s);
    // Declared after dir and so destroyed before it: the connection object is gone when the
    // temporary folder is removed.
    TDatabaseConnection db;
    db.OpenWithKey(file, Key, false);
    QElapsedTimer fill;
    fill.start();
    Fill();
    std::printf("%d quotes, store %.1f MB, filled in %.1f s\n", Quotes, double(QFileInfo(file).size()) / 1e6,
                double(fill.elapsed()) / 1000.0);

    Report("PRAGMA quick_check of the main store", [&] {
        // A true result means a failed check here, the reverse of CheckStoreFile further down.
        if (QuickCheckMainStore(db))
            std::printf("quick_check failed\n");
    });
    // Outlives the lambda that fills it: after five runs it holds the last backup, whose path the
    // copy check and the restore use.
    BackupResult last;
    Report("backup (page copy and the copy's check)", [&] {
        last = MakeBackup(db, BackupKind::Manual, folder);
        if (!last.ok)
            std::printf("%s\n", qPrintable(last.message));
    });
    Report("check of a copy (open with key, quick_check)", [&] {
        if (!CheckStoreFile(db, last.path))
            std::printf("copy not good\n");
    });
    // Comes last because it replaces the store that the earlier stages measure.
    Report("restore (current store saved first)", [&] {
        const BackupResult restored = RestoreBackup(db, last.path, folder);
        if (!restored.ok)
            std::printf("%s\n", qPrintable(restored.message));
    });
    std::printf("backups kept: %lld\n", qlonglong(QDir(folder).entryList(QDir::Files).size()));
    return 0;
}
