// Store keys derived by the program against what SQLCipher derives itself, on real files.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "W58StoreKeys.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace {

const QString Passphrase = u"próba-kulcs-ÁÉ-0123456789"_s;

// A handle of the engine's own, keyed with the given key text; the caller closes it.
sqlite3* OpenKeyed(const QString& path, const QByteArray& key)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

// The one text a statement reads, or the result code when it fails.
QString ReadOne(sqlite3* db, const char* statement)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, statement, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return u"rc %1"_s.arg(rc);
    rc = sqlite3_step(stmt);
    const QString text = rc == SQLITE_ROW
                             ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                             : u"rc %1"_s.arg(rc);
    sqlite3_finalize(stmt);
    return text;
}

void Exec(sqlite3* db, const char* statement)
{
    QCOMPARE(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
}

} // namespace

class StoreKeysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    QString Path(const QString& name) const { return m_home->filePath(name); }

    // A store keyed the engine's way, with the passphrase, holding one row.
    void MakeStore(const QString& path, const QString& passphrase, const char* text)
    {
        sqlite3* db = OpenKeyed(path, passphrase.toUtf8());
        Exec(db, "create table t (v TEXT);");
        Exec(db, (QByteArray("insert into t values ('") + text + "');").constData());
        sqlite3_close(db);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
    }

    void cleanup() { m_home.reset(); }

    void derivedKeyIsTheEnginesKey()
    {
        // A file keyed by passphrase opens with the derived raw key, and with nothing less.
        const QString path = Path(u"jelszoval.s3db"_s);
        MakeStore(path, Passphrase, "jelszóval írt");
        const QByteArray salt = w58::store::ReadSalt(path);
        QCOMPARE(salt.size(), 16);
        const QByteArray raw =
            w58::store::RawKeyText(w58::store::DeriveRawKey(Passphrase.toUtf8(), salt), salt);
        QCOMPARE(raw.size(), 3 + 64 + 32);
        QVERIFY(raw.startsWith("x'") && raw.endsWith('\''));
        sqlite3* db = OpenKeyed(path, raw);
        QCOMPARE(ReadOne(db, "select v from t;"), u"jelszóval írt"_s);
        sqlite3_close(db);

        QByteArray wrongSalt = salt;
        wrongSalt[0] = char(wrongSalt[0] ^ 1);
        db = OpenKeyed(
            path, w58::store::RawKeyText(w58::store::DeriveRawKey(Passphrase.toUtf8(), wrongSalt), salt));
        QCOMPARE(ReadOne(db, "select v from t;"), u"rc 26"_s); // SQLITE_NOTADB
        sqlite3_close(db);
    }

    void fileWrittenWithTheRawKeyOpensWithThePassphrase()
    {
        // Keyed raw from the start, with a salt of our choosing: the engine writes that salt and
        // the file is what a passphrase keying would have made, for the engine and its command line.
        const QString path = Path(u"nyers.s3db"_s);
        const QByteArray salt = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
        sqlite3* db = OpenKeyed(
            path, w58::store::RawKeyText(w58::store::DeriveRawKey(Passphrase.toUtf8(), salt), salt));
        Exec(db, "create table t (v TEXT);");
        Exec(db, "insert into t values ('nyers kulccsal');");
        sqlite3_close(db);
        QCOMPARE(w58::store::ReadSalt(path), salt);

        db = OpenKeyed(path, Passphrase.toUtf8());
        QCOMPARE(ReadOne(db, "select v from t;"), u"nyers kulccsal"_s);
        sqlite3_close(db);

        QProcess cli;
        cli.start(u"sqlcipher"_s, {path});
        QVERIFY(cli.waitForStarted(10000));
        // On standard input, so the key is on no command line.
        cli.write("PRAGMA key = '" + Passphrase.toUtf8() + "';\nselect v from t;\n");
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY2(cli.readAllStandardOutput().contains("nyers kulccsal"),
                 cli.readAllStandardError().constData());
    }

    void connectionKeysAndAttachesWithRawKeys()
    {
        const QString main = Path(u"w58.s3db"_s);
        const QString other = Path(u"masik.s3db"_s);
        MakeStore(main, Passphrase, "fő");
        MakeStore(other, Passphrase, "másik");
        TDatabaseConnection db;
        db.OpenWithKey(main, Passphrase, false);
        QVERIFY(db.Keys()->HasKey(w58::store::ReadSalt(main)));

        // The main key is raw, so it is not handed to an attach without KEY; a copy of another
        // file opens with that file's key, found by its salt without deriving again.
        QCOMPARE(db.Execute(u"PRAGMA cipher_store_pass;"_s, {}).rows.value(0).value(0), u"0"_s);
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 db.Execute(u"attach database ? as kulcs_nelkul;"_s, {other}, false);
                                 db.Execute(u"select count(*) from kulcs_nelkul.t;"_s, {}));
        QFile::copy(other, Path(u"masolat.s3db"_s));
        db.Attach(other, u"masik"_s);
        QVERIFY(db.Keys()->HasKey(w58::store::ReadSalt(other)));
        db.Attach(Path(u"masolat.s3db"_s), u"masolat"_s);
        QCOMPARE(db.Execute(u"select v from masik.t;"_s, {}).rows.value(0).value(0), u"másik"_s);
        QCOMPARE(db.Execute(u"select v from masolat.t;"_s, {}).rows.value(0).value(0), u"másik"_s);

        // A new file has no salt yet: keyed with the passphrase, and it opens so afterwards.
        const QString fresh = Path(u"uj.s3db"_s);
        db.Attach(fresh, u"uj"_s);
        db.Execute(u"create table uj.t (v TEXT);"_s, {}, false);
        db.Execute(u"insert into uj.t values ('új');"_s, {}, false);
        db.Close();
        sqlite3* handle = OpenKeyed(fresh, Passphrase.toUtf8());
        QCOMPARE(ReadOne(handle, "select v from t;"), u"új"_s);
        sqlite3_close(handle);
    }

    void keyNeverInAFailure()
    {
        const QString main = Path(u"w58.s3db"_s);
        const QString foreign = Path(u"idegen.s3db"_s);
        MakeStore(main, Passphrase, "fő");
        MakeStore(foreign, u"egy másik kulcs"_s, "idegen");
        TDatabaseConnection db;
        db.OpenWithKey(main, Passphrase, false);
        const QByteArray salt = w58::store::ReadSalt(foreign);
        const QString hexKey = QString::fromLatin1(
            w58::store::RawKeyText(w58::store::DeriveRawKey(Passphrase.toUtf8(), salt), salt).mid(2, 64));
        try {
            db.Attach(foreign, u"idegen"_s);
            db.Execute(u"select count(*) from idegen.t;"_s, {});
            QFAIL("a store of another key was read");
        } catch (const StoreError& error) {
            QCOMPARE(error.code(), 26);
            for (const QString& text : {error.message(), error.statement(), error.detail()}) {
                QVERIFY2(!text.contains(Passphrase) && !text.contains(hexKey, Qt::CaseInsensitive) &&
                             !text.contains(u"x'"_s),
                         qPrintable(text));
            }
        }
    }

    void startupKeysAreDerivedBeforeTheOpening()
    {
        // As the program body begins them: the materials and Forest keys are there when the store
        // opens, before anything attaches the Forest store; those of the stores only transfers
        // open are left until the program body asks for them, once the stores are open.
        const QString phrase = u"tizenhárom13!"_s;
        w58::platform::InstallSettings::Values values;
        values.storeKey = {EncipherSecret(Passphrase, phrase), phrase};
        w58::platform::InstallSettings::Write(Path(u"W58_asztalos.ini"_s), values);
        MakeStore(Path(u"w58.s3db"_s), Passphrase, "fő");
        MakeStore(Path(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s), Passphrase, "alapanyag");
        MakeStore(Path(u"W58_FOREST.s3db"_s), Passphrase, "forest");
        MakeStore(Path(u"internet.s3db"_s), Passphrase, "átvitel");
        MakeStore(Path(u"EBR.s3db"_s), Passphrase, "rendelés");

        w58::store::BeginStartupKeys();
        TDatabaseConnection db;
        db.MakeInstance();
        QObject context;
        QStringList order;
        db.OpenInBackground(
            &context, [&](std::exception_ptr failure) { order << (failure ? u"failed"_s : u"opened"_s); });
        TDatabaseConnection::WhenStoresOpen(&context, [&] { order << u"then"_s; });
        QTRY_COMPARE(order, (QStringList{u"opened"_s, u"then"_s}));
        QVERIFY(db.IsAttached(u"W58_ALAPANYAG"_s));
        // Begun at the start, the Forest key comes without anything asking for it; on a busy
        // machine its derivation may still be running when the opening ends.
        QTRY_VERIFY(db.Keys()->HasKey(w58::store::ReadSalt(Path(u"W58_FOREST.s3db"_s))));
        const QByteArray transfer = w58::store::ReadSalt(Path(u"internet.s3db"_s));
        const QByteArray orderTemplate = w58::store::ReadSalt(Path(u"EBR.s3db"_s));
        QVERIFY(!db.Keys()->HasKey(transfer));
        QVERIFY(!db.Keys()->HasKey(orderTemplate));
        w58::store::BeginTransferKeys(db.Keys());
        QTRY_VERIFY(db.Keys()->HasKey(transfer) && db.Keys()->HasKey(orderTemplate));
        // Once open, a waiter runs at once.
        TDatabaseConnection::WhenStoresOpen(&context, [&] { order << u"now"_s; });
        QCOMPARE(order.last(), u"now"_s);
    }

    void backgroundOpeningReportsItsFailure()
    {
        // No settings: the failure reaches the caller and the waiters still run.
        TDatabaseConnection db;
        db.MakeInstance();
        QObject context;
        QStringList order;
        db.OpenInBackground(&context, [&](std::exception_ptr failure) {
            try {
                if (failure)
                    std::rethrow_exception(failure);
                order << u"opened"_s;
            } catch (const std::exception&) {
                order << u"failed"_s;
            }
        });
        TDatabaseConnection::WhenStoresOpen(&context, [&] { order << u"then"_s; });
        QTRY_COMPARE(order, (QStringList{u"failed"_s, u"then"_s}));
        QVERIFY(!db.IsOpen());
    }
};

QTEST_GUILESS_MAIN(StoreKeysTest)
#include "test_store_keys.moc"
