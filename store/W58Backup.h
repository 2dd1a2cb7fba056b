#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Backups of the main store in <install>/backups: consistent copies made through the keyed
// connection with the engine's online backup while the program runs, each checked by opening it
// with its key and PRAGMA quick_check before it counts. The newest 7 daily, 3 pre-update and 3
// other copies (by hand, or of the store a restore replaced) are kept; older ones go only after a
// new one was checked good, so a failed backup never costs a good one.
namespace w58::store {

class TDatabaseConnection;

enum class BackupKind {
    Daily,     // the first start of a day
    PreUpdate, // before a catalogue install or a program update
    Manual,    // by hand (w58admin, the backups window) and the store a restore replaces
};

// How many of each kind are kept.
int BackupsKept(BackupKind kind);

// <install>/backups
QString BackupFolder();

struct BackupInfo
{
    QString path;
    QDateTime made; // from the file's name
    BackupKind kind = BackupKind::Manual;
    qint64 size = 0;
    int quotes = -1; // live quotes; -1 when the copy does not open or fails its check
    bool Good() const { return quotes >= 0; }
};

struct BackupResult
{
    bool ok = false;
    QString path;    // the checked copy (ok only)
    QString message; // why it failed, in Hungarian (not ok only)
    // A restore replaced the file and opened the connection again: only the materials catalogue
    // is attached again, the caller attaches what else it had.
    bool reopened = false;
};

// The file name of a backup made at that time: w58_<yyyy-MM-dd_HHmmss>_<kind>.s3db.
QString BackupFileName(const QDateTime& made, BackupKind kind);
// The time and kind a backup's file name tells; nothing for any other file.
std::optional<std::pair<QDateTime, BackupKind>> ParseBackupFileName(const QString& fileName);

// Copies the connection's main store into folder (made when missing) as a new backup and checks
// it; on success the older ones beyond what is kept are removed. A half-written or unchecked copy
// is removed again and the older backups stay. Other threads' statements go on between the
// copy's steps; the copy is of one moment all the same (the engine restarts it when the store
// changes through another connection, and follows changes through this one).
// `spare`: a backup the rotation must leave (the one a restore is about to copy in).
BackupResult MakeBackup(TDatabaseConnection& db, BackupKind kind, const QString& folder = BackupFolder(),
                        const QString& spare = QString());

// The store file opened with the connection's store key: the count of its live quotes when it
// opens and passes PRAGMA quick_check; nothing otherwise.
std::optional<int> CheckStoreFile(TDatabaseConnection& db, const QString& path);
// PRAGMA quick_check of the connection's main store: nothing when it passes, else what it said.
std::optional<QString> QuickCheckMainStore(TDatabaseConnection& db);

// The backups in folder, newest first, each checked (CheckStoreFile).
QList<BackupInfo> ListBackups(TDatabaseConnection& db, const QString& folder = BackupFolder());
// The newest backup that is good; nothing when there is none.
std::optional<BackupInfo> NewestGoodBackup(TDatabaseConnection& db, const QString& folder = BackupFolder());
// No daily backup was made on that day yet.
bool DailyBackupDue(const QDate& day, const QString& folder = BackupFolder());

// Removes the backups of each kind beyond what is kept, oldest first; returns the paths removed.
QStringList RotateBackups(const QString& folder = BackupFolder(), const QString& spare = QString());

// Before a catalogue install or a program update: a PreUpdate backup, and, when it fails, the
// store's own check decides whether the update may go on. message is empty when the backup was
// made; otherwise it tells the failure and whether the update goes on.
struct UpdateBackupResult
{
    bool proceed = false;
    QString message;
};
UpdateBackupResult BackupBeforeUpdate(TDatabaseConnection& db, const QString& folder = BackupFolder());

// Replaces the connection's main store by the backup file: first the backup is checked, then the
// current store is saved as a backup of its own (Manual; a damaged store that cannot be copied so
// is kept as its file, w58_<time>_serult.s3db, which no list shows), then the backup's pages are copied in
// through the connection, and the result checked. Fails without touching the store when the
// backup is not good or the current one cannot be saved. The attached catalogues stay attached;
// only over a store too damaged for the page copy (which reads the pages it replaces) is the file
// replaced and the connection opened again (reopened).
BackupResult RestoreBackup(TDatabaseConnection& db, const QString& backupFile,
                           const QString& folder = BackupFolder());

} // namespace w58::store
