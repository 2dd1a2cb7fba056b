#include "W58Backup.h"

#include "DB_DatabaseConnection.h"
#include "W58Error.h"
#include "W58Platform.h"
#include "W58StoreKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace w58::store {

namespace {

const QString TimeFormat = u"yyyy-MM-dd_HHmmsszzz"_s;

QString KindName(BackupKind kind)
{
    switch (kind) {
    case BackupKind::Daily:
        return u"napi"_s;
    case BackupKind::PreUpdate:
        return u"frissites_elott"_s;
    case BackupKind::Manual:
        break;
    }
    return u"kezi"_s;
}

// The key text in memory only as long as it is used.
struct WipedKey
{
    QByteArray bytes;
    ~WipedKey() { OPENSSL_cleanse(bytes.data(), std::size_t(bytes.size())); }
};

// A connection of its own to a store file, keyed with the store key; closed when it goes.
class KeyedFile
{
public:
    KeyedFile(TDatabaseConnection& db, const QString& path, const QString& keyOf, bool write)
    {
        const QByteArray name = QDir::toNativeSeparators(path).toUtf8();
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        m_rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
        if (m_rc != SQLITE_OK)
            return;
        // Same format as every store file of the installation (see the connection's opening).
        sqlite3_exec(m_db, "PRAGMA cipher_default_compatibility = 3;", nullptr, nullptr, nullptr);
        StoreKeys* keys = db.Keys();
        if (!keys) {
            m_rc = SQLITE_MISUSE;
            return;
        }
        const WipedKey key{keys->KeyFor(keyOf)};
        m_rc = sqlite3_key(m_db, key.bytes.constData(), int(key.bytes.size()));
    }
    ~KeyedFile() { sqlite3_close(m_db); }
    KeyedFile(const KeyedFile&) = delete;
    KeyedFile& operator=(const KeyedFile&) = delete;

    bool Ok() const { return m_rc == SQLITE_OK && m_db; }
    sqlite3* Handle() const { return m_db; }
    QString Error() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc));
    }
    // The first field of the statement's first row; nothing when it fails.
    std::optional<QString> Scalar(const char* statement)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, statement, -1, &stmt, nullptr) != SQLITE_OK)
            return std::nullopt;
        std::optional<QString> value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

QString MainStorePath(TDatabaseConnection& db)
{
    const char* name = db.Handle() ? sqlite3_db_filename(db.Handle(), "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

void RemoveWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

// Copies every page of source into destination by the engine's online backup, a step at a time.
// With `lock`, each step holds it, so the program's other threads write between the steps.
// Empty on success, else the engine's reason.
QString CopyPages(sqlite3* destination, sqlite3* source, std::recursive_mutex* lock)
{
    // The connection runs without the engine's own mutex: every call that touches the source
    // handle (init, each step, finish) holds the connection's lock.
    const auto locked = [lock] {
        return lock ? std::unique_lock(*lock) : std::unique_lock<std::recursive_mutex>();
    };
    sqlite3_backup* backup = nullptr;
    {
        const std::unique_lock guard = locked();
        backup = sqlite3_backup_init(destination, "main", source, "main");
    }
    if (!backup)
        return QString::fromUtf8(sqlite3_errmsg(destination));
    // About 1 MB a step: short enough that a writer waits no longer than a few milliseconds.
    constexpr int PagesAStep = 1024;
    int rc = SQLITE_OK;
    do {
        {
            const std::unique_lock guard = locked();
            rc = sqlite3_backup_step(backup, PagesAStep);
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(5);
        else if (rc == SQLITE_OK)
            QThread::yieldCurrentThread();
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    int finished = SQLITE_OK;
    {
        const std::unique_lock guard = locked();
        finished = sqlite3_backup_finish(backup);
    }
    if (rc != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(rc)) + u" ("_s +
               QString::fromUtf8(sqlite3_errmsg(destination)) + u')';
    if (finished != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(destination));
    return QString();
}

// The main store's file replaced by the backup's, the connection closed meanwhile and opened
// again with the same keys (the materials catalogue attached as before). Empty on success.
QString ReplaceFile(TDatabaseConnection& db, const QString& backupFile)
{
    std::lock_guard guard(db.Lock());
    const QString path = MainStorePath(db);
    const std::shared_ptr<StoreKeys> keys = db.SharedKeys();
    const bool materials = db.IsAttached(u"W58_ALAPANYAG"_s);
    const QString work = path + u".visszaallitas"_s;
    RemoveWithJournal(work);
    if (!QFile::copy(backupFile, work))
        return u"a mentés nem másolható a(z) %1 helyére."_s.arg(QDir::toNativeSeparators(path));
    db.Close();
    QString failure;
    QFile::remove(path + u"-journal"_s); // a journal of the damaged store would be played into the copy
    if (!QFile::remove(path) || !QFile::rename(work, path))
        failure = u"a(z) %1 fájl nem cserélhető le."_s.arg(QDir::toNativeSeparators(path));
    try {
        db.OpenWithKeys(path, keys, materials);
    } catch (const w58::platform::W58Error& error) {
        failure += error.message();
    }
    RemoveWithJournal(work);
    return failure;
}

} // namespace

int BackupsKept(BackupKind kind)
{
    return kind == BackupKind::Daily ? 7 : 3;
}

QString BackupFolder()
{
    return platform::InstallPath(u"backups"_s);
}

QString BackupFileName(const QDateTime& made, BackupKind kind)
{
    return u"w58_"_s + made.toString(TimeFormat) + u'_' + KindName(kind) + u".s3db"_s;
}

std::optional<std::pair<QDateTime, BackupKind>> ParseBackupFileName(const QString& fileName)
{
    if (!fileName.startsWith(u"w58_"_s) || !fileName.endsWith(u".s3db"_s))
        return std::nullopt;
    const QString middle = fileName.mid(4, fileName.size() - 4 - 5);
    if (middle.size() <= TimeFormat.size() + 1 || middle.at(TimeFormat.size()) != u'_')
        return std::nullopt;
    const QDateTime made = QDateTime::fromString(middle.left(TimeFormat.size()), TimeFormat);
    if (!made.isValid())
        return std::nullopt;
    const QString kind = middle.mid(TimeFormat.size() + 1);
    for (BackupKind k : {BackupKind::Daily, BackupKind::PreUpdate, BackupKind::Manual})
        if (kind == KindName(k))
            return std::pair{made, k};
    return std::nullopt;
}

std::optional<int> CheckStoreFile(TDatabaseConnection& db, const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    KeyedFile file(db, path, path, false);
    if (!file.Ok())
        return std::nullopt;
    // A wrong key or a damaged file shows here, at the first read.
    if (file.Scalar("PRAGMA quick_check;") != u"ok"_s)
        return std::nullopt;
    const std::optional<QString> quotes = file.Scalar("select count(*) from w58_arajanlat where active=1;");
    if (!quotes)
        return std::nullopt;
    return quotes->toInt();
}

std::optional<QString> QuickCheckMainStore(TDatabaseConnection& db)
{
    try {
        std::lock_guard guard(db.Lock());
        const TDatabaseConnection::Result result = db.Execute(u"PRAGMA main.quick_check;"_s, {}, true);
        QStringList lines;
        for (const QStringList& row : result.rows)
            lines.append(row.value(0));
        if (lines == QStringList{u"ok"_s})
            return std::nullopt;
        return lines.join(u'\n');
    } catch (const w58::platform::W58Error& error) {
        return error.message();
    }
}

BackupResult MakeBackup(TDatabaseConnection& db, BackupKind kind, const QString& folder, const QString& spare)
{
    BackupResult result;
    const auto fail = [&](const QString& reason) {
        result.message = u"A biztonsági mentés nem sikerült: "_s + reason;
        return result;
    };
    const QString mainPath = MainStorePath(db);
    if (!db.IsOpen() || mainPath.isEmpty())
        return fail(u"az adatbázis nincs megnyitva."_s);
    if (!QDir().mkpath(folder))
        return fail(u"a(z) %1 mappa nem hozható létre."_s.arg(QDir::toNativeSeparators(folder)));

    const QString path = QDir(folder).filePath(BackupFileName(QDateTime::currentDateTime(), kind));
    // Written under another name and given its own only once checked: a copy cut short (a full
    // disk, the program stopped) is never taken for a backup.
    const QString part = path + u".part"_s;
    RemoveWithJournal(part);
    QString failure;
    {
        // Keyed as the main store, salt and all: the copy opens with the store key as it does.
        KeyedFile target(db, part, mainPath, true);
        failure = target.Ok() ? CopyPages(target.Handle(), db.Handle(), &db.Lock()) : target.Error();
    }
    if (!failure.isEmpty()) {
        RemoveWithJournal(part);
        return fail(failure);
    }
    if (!CheckStoreFile(db, part)) {
        RemoveWithJournal(part);
        return fail(u"a mentett másolat nem nyitható meg, vagy hibás."_s);
    }
    QFile::remove(path + u"-journal"_s);
    if (!QFile::rename(part, path)) {
        RemoveWithJournal(part);
        return fail(u"a(z) %1 fájl nem írható."_s.arg(QDir::toNativeSeparators(path)));
    }
    // Only now that a new copy is known good may the oldest go.
    RotateBackups(folder, spare);
    result.ok = true;
    result.path = path;
    return result;
}

QList<BackupInfo> ListBackups(TDatabaseConnection& db, const QString& folder)
{
    QList<BackupInfo> backups;
    const QFileInfoList files = QDir(folder).entryInfoList({u"w58_*.s3db"_s}, QDir::Files);
    for (const QFileInfo& file : files) {
        const auto parsed = ParseBackupFileName(file.fileName());
        if (!parsed)
            continue;
        BackupInfo info;
        info.path = file.absoluteFilePath();
        info.made = parsed->first;
        info.kind = parsed->second;
        info.size = file.size();
        info.quotes = CheckStoreFile(db, info.path).value_or(-1);
        backups.append(info);
    }
    std::sort(backups.begin(), backups.end(),
              [](const BackupInfo& a, const BackupInfo& b) { return a.made > b.made; });
    return backups;
}

std::optional<BackupInfo> NewestGoodBackup(TDatabaseConnection& db, const QString& folder)
{
    for (const BackupInfo& info : ListBackups(db, folder))
        if (info.Good())
            return info;
    return std::nullopt;
}

bool DailyBackupDue(const QDate& day, const QString& folder)
{
    const QStringList names = QDir(folder).entryList({u"w58_*.s3db"_s}, QDir::Files);
    for (const QString& name : names) {
        const auto parsed = ParseBackupFileName(name);
        if (parsed && parsed->second == BackupKind::Daily && parsed->first.date() == day)
            return false;
    }
    return true;
}

QStringList RotateBackups(const QString& folder, const QString& spare)
{
    const QString spared = spare.isEmpty() ? QString() : QFileInfo(spare).absoluteFilePath();
    std::map<BackupKind, QList<std::pair<QDateTime, QString>>> byKind;
    const QFileInfoList files = QDir(folder).entryInfoList({u"w58_*.s3db"_s}, QDir::Files);
    for (const QFileInfo& file : files)
        if (const auto parsed = ParseBackupFileName(file.fileName());
            parsed && file.absoluteFilePath() != spared)
            byKind[parsed->second].append({parsed->first, file.absoluteFilePath()});
    QStringList removed;
    for (auto& [kind, list] : byKind) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (qsizetype i = BackupsKept(kind); i < list.size(); ++i)
            if (QFile::remove(list.at(i).second))
                removed.append(list.at(i).second);
    }
    return removed;
}

UpdateBackupResult BackupBeforeUpdate(TDatabaseConnection& db, const QString& folder)
{
    const BackupResult made = MakeBackup(db, BackupKind::PreUpdate, folder);
    if (made.ok)
        return {true, QString()};
    // Without a fresh copy the update may still go on over a sound store, never over a damaged one.
    if (QuickCheckMainStore(db))
        return {false,
                made.message + u" A frissítés nem indul el, mert az adatbázis ellenőrzése hibát talált."_s};
    return {true, made.message + u" Az adatbázis ellenőrzése rendben volt, a frissítés folytatódik."_s};
}

BackupResult RestoreBackup(TDatabaseConnection& db, const QString& backupFile, const QString& folder)
{
    BackupResult result;
    const auto fail = [&](const QString& reason) {
        result.message = u"A visszaállítás nem sikerült: "_s + reason;
        return result;
    };
    if (!db.IsOpen())
        return fail(u"az adatbázis nincs megnyitva."_s);
    if (!CheckStoreFile(db, backupFile))
        return fail(u"a kiválasztott mentés nem nyitható meg, vagy hibás. Az adatok nem változtak."_s);
    // The store as it is now stays at hand, should the restore be the wrong choice.
    // Its rotation must not take the very copy about to be restored.
    BackupResult saved = MakeBackup(db, BackupKind::Manual, folder, backupFile);
    if (!saved.ok && QuickCheckMainStore(db)) {
        // A damaged store cannot be read whole, which is why it is being replaced: its file is
        // kept as it is, under a name no list or rotation takes for a backup.
        const QString kept = QDir(folder).filePath(
            u"w58_"_s + QDateTime::currentDateTime().toString(TimeFormat) + u"_serult.s3db"_s);
        std::lock_guard guard(db.Lock());
        if (QFile::copy(MainStorePath(db), kept))
            saved = {true, kept, QString()};
    }
    if (!saved.ok)
        return fail(saved.message + u" Az adatok nem változtak."_s);

    QString failure;
    {
        KeyedFile source(db, backupFile, backupFile, false);
        // The whole copy under the lock: no statement of the program may see it half done.
        std::lock_guard guard(db.Lock());
        failure = source.Ok() ? CopyPages(db.Handle(), source.Handle(), nullptr) : source.Error();
    }
    if (!failure.isEmpty() && QuickCheckMainStore(db)) {
        failure = ReplaceFile(db, backupFile);
        result.reopened = true;
    }
    if (!failure.isEmpty())
        return fail(failure + u" A jelenlegi adatok mentése: "_s + QDir::toNativeSeparators(saved.path));
    if (const std::optional<QString> check = QuickCheckMainStore(db))
        return fail(*check + u" A korábbi adatok mentése: "_s + QDir::toNativeSeparators(saved.path));
    result.ok = true;
    result.path = saved.path;
    return result;
}

} // namespace w58::store
