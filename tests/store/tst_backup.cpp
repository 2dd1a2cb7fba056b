// Backups of the main store on a real keyed demo installation: a copy made while another thread
// writes, the rotation, a write that fails half way (a file-size limit standing in for a full
// disk), restoring and reopening, a damaged store, and the w58admin commands.
#include "DB_DatabaseConnection.h"
#include "TestInstallation.h"
#include "W58AdminCommands.h"
#include "W58Backup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <atomic>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

QStringList BackupNames(const QString& folder)
{
    return QDir(folder).entryList({u"*"_s}, QDir::Files, QDir::Name);
}

#ifndef _WIN32
// Every write of this process beyond `bytes` in one file fails as on a full disk (EFBIG instead
// of a signal), for as long as the object lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};
#endif

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QString m_folder;

    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const auto rows = Db().Execute(statement, values, true).rows;
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    int Quotes() { return Scalar(u"select count(*) from w58_arajanlat where active=1"_s).toInt(); }
    void AddQuote(const QString& name)
    {
        Db().Execute(
            u"insert into w58_arajanlat (megrendelo_neve, rogzitette, rogzites_ideje, arajanlat_tipus, "
            "statusza) values (?, 1, '2024.12.10. 09:00', 1, 0)"_s,
            {name}, false);
    }
    // A good backup copied in under the name of one made at that time.
    void PlantBackup(const QString& good, const QDateTime& made, BackupKind kind)
    {
        QVERIFY(QFile::copy(good, QDir(m_folder).filePath(BackupFileName(made, kind))));
    }
private slots:
    // A fresh, empty backup folder of its own for each test.
    void init()
    {
        static int n = 0;
        m_folder = m_install->path(u"backups-%1"_s.arg(++n));
    }

    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        m_quotesPage =
            Scalar(u"select rootpage from sqlite_master where name='w58_arajanlat'"_s).toLongLong();
        m_pageSize = Scalar(u"pragma page_size"_s).toLongLong();
    }
    void cleanupTestCase() { m_install.reset(); }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<int>("kind");
        QTest::newRow("daily") << u"w58_2024-03-05_101502123_napi.s3db"_s << true << int(BackupKind::Daily);
        QTest::newRow("pre-update") << u"w58_2024-03-05_101502123_frissites_elott.s3db"_s << true
                                    << int(BackupKind::PreUpdate);
        QTest::newRow("by hand") << u"w58_2024-03-05_101502123_kezi.s3db"_s << true
                                 << int(BackupKind::Manual);
        QTest::newRow("half written") << u"w58_2024-03-05_101502123_napi.s3db.part"_s << false << 0;
        QTest::newRow("unknown kind") << u"w58_2024-03-05_101502123_heti.s3db"_s << false << 0;
        QTest::newRow("no such day") << u"w58_2024-02-30_101502123_napi.s3db"_s << false << 0;
        QTest::newRow("the store itself") << u"w58.s3db"_s << false << 0;
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, backup);
        QFETCH(int, kind);
        const auto parsed = ParseBackupFileName(name);
        QCOMPARE(parsed.has_value(), backup);
        if (!parsed)
            return;
        QCOMPARE(int(parsed->second), kind);
        QCOMPARE(BackupFileName(parsed->first, parsed->second), name);
    }

    // The copy is taken while another thread goes on writing quotes through the connection: it
    // opens with the key, passes its check and holds the quotes of one moment between the two.
    void backupWhileAnotherThreadWrites()
    {
        const int before = Quotes();
        std::atomic<bool> stop = false;
        std::atomic<int> written = 0;
        std::thread writer([&] {
            while (!stop && written < 5000) {
                AddQuote(u"Író %1"_s.arg(written.load()));
                ++written;
            }
        });
        while (written < 50)
            std::this_thread::yield();
        const BackupResult made = MakeBackup(Db(), BackupKind::Manual, m_folder);
        stop = true;
        writer.join();
        QVERIFY2(made.ok, qPrintable(made.message));
        const std::optional<int> copied = CheckStoreFile(Db(), made.path);
        QVERIFY(copied);
        QVERIFY2(*copied >= before + 50 && *copied <= before + written, qPrintable(QString::number(*copied)));
        QCOMPARE(BackupNames(m_folder), QStringList{QFileInfo(made.path).fileName()});
        // A copy of the main store alone, keyed as it is: the store's own key opens it in the CLI's way too.
        QCOMPARE(ReadFileStart(made.path), ReadFileStart(m_install->path(u"w58.s3db"_s)));
    }

    // Of each kind the newest are kept (7 daily, 3 of the others), the rest removed oldest first
    // once a new copy checked good; other files of the folder stay.
    void rotation()
    {
        const BackupResult first = MakeBackup(Db(), BackupKind::Manual, m_folder);
        QVERIFY(first.ok);
        const QDateTime old(QDate(2024, 1, 1), QTime(8, 0));
        for (int day = 0; day < 9; ++day)
            PlantBackup(first.path, old.addDays(day), BackupKind::Daily);
        for (int day = 0; day < 4; ++day)
            PlantBackup(first.path, old.addDays(day), BackupKind::PreUpdate);
        QFile note(QDir(m_folder).filePath(u"jegyzet.txt"_s));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();

        const BackupResult daily = MakeBackup(Db(), BackupKind::Daily, m_folder);
        QVERIFY2(daily.ok, qPrintable(daily.message));
        const QList<BackupInfo> kept = ListBackups(Db(), m_folder);
        const auto count = [&](BackupKind kind) {
            return std::count_if(kept.begin(), kept.end(),
                                 [&](const BackupInfo& b) { return b.kind == kind; });
        };
        QCOMPARE(count(BackupKind::Daily), 7);
        QCOMPARE(count(BackupKind::PreUpdate), 3);
        QCOMPARE(count(BackupKind::Manual), 1);
        QCOMPARE(kept.first().path, daily.path); // newest first
        // The three oldest daily and the oldest pre-update copy went.
        for (int day = 0; day < 3; ++day)
            QVERIFY(
                !QFile::exists(QDir(m_folder).filePath(BackupFileName(old.addDays(day), BackupKind::Daily))));
        QVERIFY(QFile::exists(QDir(m_folder).filePath(BackupFileName(old.addDays(3), BackupKind::Daily))));
        QVERIFY(!QFile::exists(QDir(m_folder).filePath(BackupFileName(old, BackupKind::PreUpdate))));
        QVERIFY(note.exists());
        for (const BackupInfo& b : kept)
            QCOMPARE(b.quotes, Quotes());
        QVERIFY(!DailyBackupDue(QDate::currentDate(), m_folder));
        QVERIFY(DailyBackupDue(QDate::currentDate().addDays(1), m_folder));
    }

#ifndef _WIN32
    // The file-size limit is POSIX's; Windows has no such limit for a process.
    // A write that fails half way, as on a full disk: the backup fails and says so, nothing
    // half-written stays, and the old copies are all still there.
    void fullDiskKeepsOldCopies()
    {
        const BackupResult first = MakeBackup(Db(), BackupKind::Daily, m_folder);
        QVERIFY(first.ok);
        const QDateTime old(QDate(2024, 1, 1), QTime(8, 0));
        for (int day = 0; day < 6; ++day)
            PlantBackup(first.path, old.addDays(day), BackupKind::Daily);
        const QStringList before = BackupNames(m_folder);
        QCOMPARE(before.size(), 7);
        BackupResult failed;
        {
            const FileSizeLimit limit(QFileInfo(first.path).size() / 2);
            QVERIFY(limit.ok());
            failed = MakeBackup(Db(), BackupKind::Daily, m_folder);
        }
        QVERIFY(!failed.ok);
        QVERIFY2(failed.message.startsWith(u"A biztonsági mentés nem sikerült: "_s),
                 qPrintable(failed.message));
        QCOMPARE(BackupNames(m_folder), before);
        for (const BackupInfo& b : ListBackups(Db(), m_folder))
            QVERIFY(b.Good());
    }
#endif

    // The chosen backup replaces the store, the store as it was is saved first, and the store
    // opened again reads as restored and passes its check.
    void restoreAndReopen()
    {
        const int atBackup = Quotes();
        const BackupResult made = MakeBackup(Db(), BackupKind::Daily, m_folder);
        QVERIFY(made.ok);
        AddQuote(u"Később Kálmán"_s);
        AddQuote(u"Később Kornélia"_s);
        QCOMPARE(Quotes(), atBackup + 2);

        const BackupResult restored = RestoreBackup(Db(), made.path, m_folder);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QCOMPARE(Quotes(), atBackup);
        QCOMPARE(CheckStoreFile(Db(), restored.path), std::optional<int>(atBackup + 2));
        QVERIFY(ParseBackupFileName(QFileInfo(restored.path).fileName())->second == BackupKind::Manual);

        Db().Close();
        Db().Open();
        QCOMPARE(Quotes(), atBackup);
        QCOMPARE(QuickCheckMainStore(Db()), std::optional<QString>());
        QCOMPARE(Scalar(u"select count(*) from w58_arajanlat where megrendelo_neve like 'Később%'"_s),
                 u"0"_s);
        // The catalogue is attached as before.
        QVERIFY(Db().IsAttached(u"W58_ALAPANYAG"_s));
    }

    // Restoring the oldest copy of its kind saves the store first, as one more of that kind:
    // the rotation that follows leaves the chosen copy alone, so it is restored, not lost.
    void restoreTheOldestOfItsKind()
    {
        const int atOldest = Quotes();
        const BackupResult oldest = MakeBackup(Db(), BackupKind::Manual, m_folder);
        QVERIFY(oldest.ok);
        AddQuote(u"Újabb Ubul"_s);
        for (int i = 0; i < 2; ++i)
            QVERIFY(MakeBackup(Db(), BackupKind::Manual, m_folder).ok);
        const BackupResult restored = RestoreBackup(Db(), oldest.path, m_folder);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QCOMPARE(Quotes(), atOldest);
        QVERIFY(QFile::exists(oldest.path));
        QVERIFY(QFile::exists(restored.path));
    }

    void restoreRefusesABadCopy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("damaged page") << u"page"_s;
        QTest::newRow("another key") << u"key"_s;
        QTest::newRow("not there") << u"missing"_s;
    }
    // A copy that does not open with the key or fails its check is not restored: the store and
    // the backups stay as they were.
    void restoreRefusesABadCopy()
    {
        QFETCH(QString, damage);
        const BackupResult made = MakeBackup(Db(), BackupKind::Manual, m_folder);
        QVERIFY(made.ok);
        const QString bad = QDir(m_folder).filePath(u"rossz.s3db"_s);
        if (damage == u"page"_s) {
            QVERIFY(QFile::copy(made.path, bad));
            Damage(bad);
        } else if (damage == u"key"_s) {
            TDatabaseConnection other;
            other.OpenWithKey(bad, u"egy-masik-kulcs"_s, false);
            other.Execute(u"create table w58_arajanlat (arajanlat_id INTEGER PRIMARY KEY, active INTEGER)"_s,
                          {}, false);
            other.Close();
        }
        AddQuote(u"Marad Mária"_s);
        const int quotes = Quotes();
        const QStringList names = BackupNames(m_folder);
        const BackupResult restored = RestoreBackup(Db(), bad, m_folder);
        QVERIFY(!restored.ok);
        QVERIFY2(restored.message.contains(u"nem nyitható meg, vagy hibás"_s), qPrintable(restored.message));
        QCOMPARE(Quotes(), quotes);
        QCOMPARE(BackupNames(m_folder), names);
    }

    // A damaged page of the main store shows in the start's check, and the newest good backup
    // is the one offered.
    void damagedStoreIsFound()
    {
        const QDateTime old(QDate(2024, 1, 1), QTime(8, 0));
        const BackupResult made = MakeBackup(Db(), BackupKind::Daily, m_folder);
        QVERIFY(made.ok);
        PlantBackup(made.path, old, BackupKind::Daily);
        QFile::copy(made.path,
                    QDir(m_folder).filePath(BackupFileName(old.addYears(5), BackupKind::PreUpdate)));
        Damage(QDir(m_folder).filePath(BackupFileName(old.addYears(5), BackupKind::PreUpdate)));
        QCOMPARE(QuickCheckMainStore(Db()), std::optional<QString>());

        const QString store = m_install->path(u"w58.s3db"_s);
        const QString saved = store + u".ep"_s;
        Db().Close();
        QVERIFY(QFile::copy(store, saved));
        Damage(store);
        Db().Open();
        const std::optional<QString> failure = QuickCheckMainStore(Db());
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        // The damaged newer copy is listed as such and passed over.
        const std::optional<BackupInfo> offered = NewestGoodBackup(Db(), m_folder);
        QVERIFY(offered);
        QCOMPARE(offered->path, made.path);
        const BackupResult restored = RestoreBackup(Db(), offered->path, m_folder);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QCOMPARE(QuickCheckMainStore(Db()), std::optional<QString>());
        // The damaged store could not be copied page by page; its file is kept as it was, and
        // counts as no backup.
        QVERIFY2(restored.path.endsWith(u"_serult.s3db"_s), qPrintable(restored.path));
        // The page copy reads the pages it replaces, which the damage forbids: the file was
        // replaced, and the connection opened again with the catalogue attached.
        QVERIFY(restored.reopened);
        QVERIFY(Db().IsAttached(u"W58_ALAPANYAG"_s));
        QCOMPARE(Quotes(), *CheckStoreFile(Db(), made.path));
        QCOMPARE(ReadFileStart(restored.path), ReadFileStart(saved));
        QCOMPARE(ListBackups(Db(), m_folder).size(), 3);
        Db().Close();
        QFile::remove(store);
        QVERIFY(QFile::rename(saved, store));
        Db().Open();
    }

    // The same headless: backup DIR writes a checked copy into DIR/backups, restore DIR --from
    // FILE puts it back after saving the store; wrong use gives the usage.
    void adminCommands()
    {
        const QString dir = m_install->folder();
        QString outText, errText, inText;
        QTextStream in(&inText), out(&outText), err(&errText);
        QCOMPARE(w58admin::Dispatch({u"backup"_s, dir}, in, out, err), 0);
        out.flush();
        const QString copy = outText.trimmed();
        QVERIFY2(QFile::exists(copy), qPrintable(outText + errText));
        QCOMPARE(QFileInfo(copy).absolutePath(), QDir(m_install->path(u"backups"_s)).absolutePath());
        const int atCopy = Quotes();
        AddQuote(u"Parancs Piroska"_s);

        Db().Close(); // the program is not running while the tool restores
        QCOMPARE(w58admin::Dispatch({u"restore"_s, dir, u"--from"_s, copy}, in, out, err), 0);
        Db().Open();
        QCOMPARE(Quotes(), atCopy);
        QCOMPARE(ListBackups(Db(), m_install->path(u"backups"_s)).size(), 2);

        QCOMPARE(w58admin::Dispatch({u"restore"_s, dir}, in, out, err), 2);
        QCOMPARE(w58admin::Dispatch({u"backup"_s}, in, out, err), 2);
        QCOMPARE(w58admin::Dispatch({u"backup"_s, m_install->path(u"nincs"_s)}, in, out, err), 1);
    }

private:
    static QByteArray ReadFileStart(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    }
    // Overwrites part of the quotes' first page in the file (the main store or a copy of it): the
    // store still opens, but that page no longer deciphers.
    void Damage(const QString& path)
    {
        const qint64 page = m_quotesPage;
        const qint64 size = m_pageSize;
        QVERIFY(page > 1 && size > 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() >= page * size);
        QVERIFY(f.seek((page - 1) * size + 100));
        QVERIFY(f.write(QByteArray(300, '\x5a')) == 300);
    }
    qint64 m_quotesPage = 0;
    qint64 m_pageSize = 0;
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
