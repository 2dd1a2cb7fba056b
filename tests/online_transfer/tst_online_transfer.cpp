// Transfers against a real FTP server serving the manufacturer's folder of a demo installation:
// the settings store, the version listing, the catalogue installation and both download threads.
#include "DB_DatabaseFunctions.h"
#include "OnlineFixture.h"
#include "W58CatalogueInstall.h"
#include "W58FtpClient.h"
#include "W58TransferThreads.h"
#include "W58VersionCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace w58::online;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace online = w58::online;

namespace {

// Has to be later than both catalogue versions of the demo: the tests that offer it expect the
// newer flag to be set. It is written in the dotted form in which versions are reported.
const QString NewVersion = u"2024.10.01."_s;

// The array starts uninitialised because the loop writes each byte. The contents differ from run
// to run, so a test has to keep the returned array for its comparison.
QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool IsAttached(OnlineFixture& fixture, const QString& schema)
{
    // SQLite answers with one row per attached database: sequence number, schema name, file. The
    // name is therefore column 1, and value() gives an empty string instead of failing on a
    // shorter row.
    const TDatabaseConnection::Result list = fixture.Db().Execute(u"PRAGMA database_list;"_s, {});
    for (const QStringList& row : list.rows) {
        // SQLite treats schema names without regard to case, so the comparison does the same.
        if (row.value(1).compare(schema, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// What a thread handed to the main thread, in order.
struct ThreadLog
{
    QStringList statuses;
    QList<qint64> totals;
    // These are counters and not flags, so that a signal sent twice shows up as 2.
    int downloaded = 0;
    int done = 0;
    bool ok = false;
    QString message;
    // Starts true and can only be cleared, so one delivery on the wrong thread is enough to fail
    // the check at the end of a test.
    bool allOnMainThread = true;

    // Call this before start(), or the first signals are lost. The connections hold a pointer to
    // this log, so it has to stay where it is for as long as signals can arrive.
    void Watch(online::TTransferThread* thread)
    {
        // thread->thread() is the thread the QThread object belongs to, which is the one that
        // created it, and not the worker it runs. As the same object is the context of the
        // connections below, Qt delivers the signals there.
        auto onMain = [this, thread] {
            if (QThread::currentThread() != thread->thread())
                allOnMainThread = false;
        };
        QObject::connect(thread, &online::TTransferThread::StatusText, thread,
                         [this, onMain](const QString& t) {
                             onMain();
                             statuses << t;
                         });
        // Each value is the running total of bytes and not the size of a step, so the last one can
        // be compared with the file size.
        QObject::connect(thread, &online::TTransferThread::Progress, thread, [this, onMain](qint64 total) {
            onMain();
            totals << total;
        });
        QObject::connect(thread, &online::TTransferThread::Downloaded, thread, [this, onMain] {
            onMain();
            ++downloaded;
        });
        QObject::connect(thread, &online::TTransferThread::Done, thread,
                         [this, onMain](bool success, const QString& text) {
                             onMain();
                             ++done;
                             ok = success;
                             message = text;
                         });
    }
};

// Keeps the runs against a stalling or silent server well inside the 30 seconds the tests wait.
// The tests call it before start(), so that the worker finds the limits in place.
void ShortTimeouts(W58FtpClient& client)
{
    client.SetTimeouts(std::chrono::milliseconds(3000), std::chrono::seconds(2));
}

} // namespace

// The fixture's helpers return an error text that is empty on success. The expression is evaluated
// once, and the do/while makes the macro a single statement that can stand under an if. QVERIFY2
// leaves the surrounding function with a plain return, so the macro fits only functions that
// return void.
#define FIXTURE_OK(expression)                                                                               \
    do {                                                                                                     \
        const QString failure_ = (expression);                                                               \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));                                                  \
    } while (false)

// Each test function, and each row of a data-driven one, runs on an installation of its own:
// init() builds it and cleanup() takes it away, so a test may damage stores and files freely.
class OnlineTransferTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<OnlineFixture> m_fixture;

    // Valid only between init() and cleanup(); outside that span the pointer is empty.
    OnlineFixture& F() { return *m_fixture; }
    QString Tmp(const QString& name) const { return m_fixture->Install(u"tmp/"_s + name); }

    // Reads the store anew at each call, through the same function that readTransferSettings()
    // tests. If nothing can be read, default settings are returned instead of reaching into an
    // empty optional.
    online::TransferSettings Settings()
    {
        const auto settings = online::ReadTransferSettings(F().Install(u"internet.s3db"_s));
        return settings.value_or(online::TransferSettings{});
    }

    // A newer catalogue of that index offered on the server; its version and the changed name.
    void OfferNewer(int index, const QString& name)
    {
        // Built in the installation folder and not in tmp, because several tests compare the exact
        // list of files in tmp.
        const QString file = F().Install(u"uj.s3db"_s);
        FIXTURE_OK(F().MakeCatalogue(index, NewVersion, name, file));
        FIXTURE_OK(F().OfferCatalogue(index, file, NewVersion));
        QFile::remove(file);
    }

    // The old materials catalogue still answers, through the statement layer as the windows ask.
    void CheckOldMaterialsInPlace()
    {
        // The version is read through the attached schema, so this fails if the catalogue is
        // detached as well as if it has been replaced.
        QCOMPARE(online::AttachedCatalogueVersion(*online::FindCatalogue(0)), F().Demo().materialsVersion);
        const QStringList boards =
            DB_DatabaseFunctions::SelectValues(u"megnevezes"_s, u"w58_butorlapok"_s, u"active=1"_s);
        QVERIFY(!boards.isEmpty());
        QVERIFY(IsAttached(F(), u"W58_ALAPANYAG"_s));
        // The names with ".uj" and ".regi" belong to the swap. Either one left behind means that
        // an installation stopped halfway or did not tidy up.
        QVERIFY(!QFile::exists(F().Install(u"W58_CAT_ALAPANYAG_asztalos.s3db.uj"_s)));
        QVERIFY(!QFile::exists(F().Install(u"W58_CAT_ALAPANYAG_asztalos.s3db.regi"_s)));
        // Catches errors the statement layer recorded along the way, even where the results above
        // looked right.
        QCOMPARE(F().StoreErrors(), QStringList());
    }

private slots:
    // Qt Test calls this before each test function and each data row. The tmp folder is created
    // here because the tests write into it directly.
    void init()
    {
        m_fixture = std::make_unique<OnlineFixture>();
        QVERIFY2(F().SetupError().isEmpty(), qPrintable(F().SetupError()));
        QVERIFY(QDir().mkpath(F().Install(u"tmp"_s)));
    }

    // Without this the next init() would build its new fixture while the old one still exists, as
    // the assignment destroys the old object last.
    void cleanup() { m_fixture.reset(); }

    // Row 1 by its key, switched off or not; internetdb is gone again afterwards.
    void readTransferSettings()
    {
        const QString store = F().Install(u"internet.s3db"_s);
        auto settings = online::ReadTransferSettings(store);
        QVERIFY(settings);
        QCOMPARE(settings->host, F().Demo().download.host);
        QCOMPARE(settings->user, F().Demo().download.user);
        QCOMPARE(settings->password, F().Demo().download.password);
        QVERIFY(settings->passiveWanted);
        QVERIFY(!IsAttached(F(), u"internetdb"_s));

        // The store is changed through the main connection under the alias b and detached again
        // before the next read, which has to attach the file by itself.
        FIXTURE_OK(F().Attach(store, u"b"_s));
        // active=0 must not hide the row: the user is still read below. The cleared
        // update_passive_mode has to arrive as passiveWanted false.
        FIXTURE_OK(F().Run(u"update b.internet set active=0, update_passive_mode=0 where internet_id=1;"_s));
        FIXTURE_OK(F().Run(u"detach database b;"_s));
        settings = online::ReadTransferSettings(store);
        QVERIFY(settings);
        QCOMPARE(settings->user, F().Demo().download.user);
        QVERIFY(!settings->passiveWanted);
        QVERIFY(!IsAttached(F(), u"internetdb"_s));

        // No row 1: nothing, and detached all the same.
        FIXTURE_OK(F().Attach(store, u"b"_s));
        // The table still has a row, only not with key 1. A lookup that took the first row it
        // found would return settings here.
        FIXTURE_OK(F().Run(u"update b.internet set internet_id=2 where internet_id=1;"_s));
        FIXTURE_OK(F().Run(u"detach database b;"_s));
        QVERIFY(!online::ReadTransferSettings(store));
        QVERIFY(!IsAttached(F(), u"internetdb"_s));
        QCOMPARE(F().StoreErrors(), QStringList());

        // A missing file: nothing, and no empty store left in its place.
        const QString missing = F().Install(u"internet3.s3db"_s);
        QVERIFY(!online::ReadTransferSettings(missing));
        // SQLite by default creates a file that is missing when it is opened, so a plain attach
        // would leave an empty store that looks present at the next start.
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!IsAttached(F(), u"internetdb"_s));
    }

    // The demo's folder offers exactly what is installed; the settings ask for passive mode and
    // the server refuses it, so the listing works only over an active data connection.
    void listCatalogueVersions()
    {
        FIXTURE_OK(F().StartServer({u"--refuse-passive"_s}));
        const online::TransferSettings settings = Settings();
        // Without this precondition the checks on EPSV and PASV below would prove nothing.
        QVERIFY(settings.passiveWanted);
        W58FtpClient client;
        ShortTimeouts(client);
        online::VersionListing listing = online::ListCatalogueVersions(
            client, settings, F().Demo().materialsVersion, F().Demo().forestVersion);
        QVERIFY(!listing.error);
        QCOMPARE(listing.materialsVersion, F().Demo().materialsVersion);
        QCOMPARE(listing.forestVersion, F().Demo().forestVersion);
        // The size markers of the demo folder describe the same files as the installed ones, so
        // the sizes read from the names must equal those on disk.
        QCOMPARE(listing.materialsSize, QFileInfo(F().Install(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s)).size());
        QCOMPARE(listing.forestSize, QFileInfo(F().Install(u"W58_FOREST.s3db"_s)).size());
        QVERIFY(!listing.materialsNewer);
        QVERIFY(!listing.forestNewer);
        // The listing closes its connection itself, so the same client can be used again for the
        // two listings further down.
        QVERIFY(!client.IsConnected());

        const QStringList commands = F().Server().commands();
        QVERIFY(commands.contains(u"CWD asztalos"_s));
        // EPRT and PORT open an active data connection, EPSV and PASV a passive one. The count of
        // 0 shows that passive mode is not even tried first, although the settings ask for it.
        QVERIFY(commands.filter(QRegularExpression(u"^(EPRT|PORT) "_s)).size() >= 1);
        QCOMPARE(commands.filter(QRegularExpression(u"^(EPSV|PASV)"_s)).size(), 0);
        QVERIFY(commands.contains(u"QUIT"_s));

        // Changes the folder while the server is running; the second listing has to see the new
        // marker over a fresh connection.
        OfferNewer(0, u"Új bútorlap"_s);
        listing = online::ListCatalogueVersions(client, settings, F().Demo().materialsVersion,
                                                F().Demo().forestVersion);
        QVERIFY(!listing.error);
        QCOMPARE(listing.materialsVersion, NewVersion);
        QVERIFY(listing.materialsNewer);
        QVERIFY(!listing.forestNewer);

        // The program marker lies in the same folder. It equals the built-in ProgramVersion, and
        // equal is not newer.
        const online::VersionListing program = online::ListProgramVersion(client, settings);
        QVERIFY(!program.error);
        QCOMPARE(program.programVersion, online::ProgramVersion);
        QVERIFY(!program.programNewer);
    }

    // An order sent earlier lies in the same folder as the markers: it is no catalogue version,
    // so nothing is offered for update, whichever order the server lists the names in.
    void orderStoreBesideMarkers()
    {
        FIXTURE_OK(F().StartServer());
        // Only the name matters, so the content is random. It contains ".0" and its date would
        // otherwise pass for a newer materials version.
        QVERIFY(WriteWholeFile(F().Remote(u"2025.01.10._asztalos_12-345.s3db"_s), RandomBytes(4096)));
        W58FtpClient client;
        ShortTimeouts(client);
        const online::VersionListing listing = online::ListCatalogueVersions(
            client, Settings(), F().Demo().materialsVersion, F().Demo().forestVersion);
        QVERIFY(!listing.error);
        QCOMPARE(listing.materialsVersion, F().Demo().materialsVersion);
        QCOMPARE(listing.forestVersion, F().Demo().forestVersion);
        QVERIFY(!listing.materialsNewer);
        QVERIFY(!listing.forestNewer);
    }

    // A broken size marker and an unreachable server: the error flag, flags found before stay.
    void listingFailures()
    {
        OfferNewer(0, u"Új bútorlap"_s);
        FIXTURE_OK(F().StartServer());
        // An empty file is enough, as the size is read from the name, and "zzz" is not a number.
        QVERIFY(WriteWholeFile(F().Remote(u"zzz.C4"_s), {}));
        W58FtpClient client;
        ShortTimeouts(client);
        // The server's order is its own; whatever came before the broken marker stays found.
        online::VersionListing listing = online::ListCatalogueVersions(
            client, Settings(), F().Demo().materialsVersion, F().Demo().forestVersion);
        QVERIFY(listing.error);
        // The connection is closed on the error path too.
        QVERIFY(!client.IsConnected());

        // Read while the server is still there and reused after it has stopped, so the next two
        // listings differ from the first one only in that nobody answers.
        const online::TransferSettings settings = Settings();
        F().StopServer();
        listing = online::ListCatalogueVersions(client, settings, F().Demo().materialsVersion,
                                                F().Demo().forestVersion);
        // A listing that could not be made has to be told apart from one that found nothing newer:
        // the error is set and no flag is.
        QVERIFY(listing.error);
        QVERIFY(!listing.materialsNewer);
        QVERIFY(online::ListProgramVersion(client, settings).error);
    }

    // The start-up check's listings on their thread: the result of the direct listing, handed over
    // once; a stalled listing ends when cancelled, and tells nothing afterwards.
    void versionListingThread()
    {
        OfferNewer(4, u"Új Forest cikk"_s);
        FIXTURE_OK(F().StartServer());
        auto catalogues = online::TVersionListingThread::Catalogues(Settings(), F().Demo().materialsVersion,
                                                                    F().Demo().forestVersion);
        ThreadLog log;
        log.Watch(catalogues.get());
        catalogues->start();
        // The wait has to keep the event loop running, since the worker's signals are delivered on
        // this thread; a bare wait() here would leave Done undelivered.
        QTRY_COMPARE_WITH_TIMEOUT(log.done, 1, 20000);
        QVERIFY(log.ok);
        QVERIFY(log.allOnMainThread);
        // Done arrives before the thread has ended, so it is joined before its listing is read.
        QVERIFY(catalogues->wait(5000));
        QCOMPARE(catalogues->Listing().forestVersion, NewVersion);
        QVERIFY(catalogues->Listing().forestNewer);
        QVERIFY(!catalogues->Listing().materialsNewer);

        auto program = online::TVersionListingThread::Program(Settings());
        ThreadLog programLog;
        programLog.Watch(program.get());
        program->start();
        QTRY_COMPARE_WITH_TIMEOUT(programLog.done, 1, 20000);
        QVERIFY(programLog.ok);
        QCOMPARE(program->Listing().programVersion, online::ProgramVersion);

        // With a limit of 0 the listing stalls before its first byte, which keeps the worker
        // inside the transfer until it is cancelled.
        FIXTURE_OK(F().StartServer({u"--stall-after"_s, u"0"_s}));
        auto stalled = online::TVersionListingThread::Program(Settings());
        ThreadLog stalledLog;
        stalledLog.Watch(stalled.get());
        stalled->start();
        // Waits until the server has received NLST. Cancelling earlier could hit the connection
        // phase and miss the case meant here.
        QTRY_VERIFY_WITH_TIMEOUT(F().Server().commands().contains(u"NLST"_s), 20000);
        stalled->CancelAndWait();
        // A cancelled listing counts as failed, so an incomplete result cannot pass for "nothing
        // newer".
        QVERIFY(stalled->Listing().error);
        // Gives a Done that might still be queued its chance to arrive; only after that does a
        // count of 0 show that nothing was sent.
        QCoreApplication::processEvents();
        QCOMPARE(stalledLog.done, 0);
    }

    void installCatalogue_data()
    {
        // The index is the catalogue's number: 0 and 4 are the two that these tests install, while
        // downloadOnly() covers 2, which is only fetched.
        QTest::addColumn<int>("index");
        QTest::newRow("materials") << 0;
        QTest::newRow("Forest") << 4;
    }

    // A good newer store replaces the installed one while it is attached; the new version and the
    // new rows read back at once.
    void installCatalogue()
    {
        QFETCH(int, index);
        const online::CatalogueFile& catalogue = *online::FindCatalogue(quint8(index));
        const QString downloaded = Tmp(catalogue.fileName);
        // The first item gets a name of its own, so that reading it back proves the new rows are
        // in use and not just the new version row.
        FIXTURE_OK(F().MakeCatalogue(index, NewVersion, u"Új tétel"_s, downloaded));

        const online::CatalogueInstallResult result =
            online::InstallCatalogue(catalogue, downloaded, QFileInfo(downloaded).size());
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.version, NewVersion);
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), NewVersion);
        QCOMPARE(index == 0 ? F().FirstBoardName() : F().FirstForestName(), u"Új tétel"_s);
        // Equal bytes on both sides also show that the download is still in tmp afterwards: the
        // installation leaves it there.
        QCOMPARE(ReadWholeFile(F().Install(catalogue.fileName)), ReadWholeFile(downloaded));
        QVERIFY(IsAttached(F(), catalogue.schema));
        // W58_UJ_KATALOGUS must not remain attached once an installation has ended, whether it
        // succeeded or, as in refusedCatalogue(), was refused.
        QVERIFY(!IsAttached(F(), u"W58_UJ_KATALOGUS"_s));
        QVERIFY(!QFile::exists(F().Install(catalogue.fileName + u".uj"_s)));
        QVERIFY(!QFile::exists(F().Install(catalogue.fileName + u".regi"_s)));
        QCOMPARE(F().StoreErrors(), QStringList());
    }

    void refusedCatalogue_data()
    {
        // The fault selects how the file is spoiled in refusedCatalogue(). The reason is a piece
        // of the message compared word for word, so a new wording of a refusal has to be entered
        // here as well.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("other key") << u"key"_s << u"a program kulcsával"_s;
        QTest::newRow("cut off, size unknown") << u"cut"_s << u"sérült"_s;
        QTest::newRow("size not the announced one") << u"size"_s << u"bájt a várt"_s;
        QTest::newRow("no version row") << u"noversion"_s << u"nincs verziószám"_s;
        QTest::newRow("not a store at all") << u"garbage"_s << u"nem nyitható meg"_s;
    }

    // Whatever is wrong with the download, the installed catalogue stays attached and answers.
    void refusedCatalogue()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const online::CatalogueFile& catalogue = *online::FindCatalogue(0);
        const QString downloaded = Tmp(catalogue.fileName);
        // Empty means that the size is not known. Only the "size" row fills it, so in the other
        // rows the refusal has to come from the content of the file.
        std::optional<qint64> expected;
        if (fault == u"key"_s) {
            FIXTURE_OK(F().MakeForeignStore(0, NewVersion, downloaded));
        } else if (fault == u"garbage"_s) {
            QVERIFY(WriteWholeFile(downloaded, RandomBytes(8192)));
        } else {
            FIXTURE_OK(F().MakeCatalogue(0, NewVersion, u"Új tétel"_s, downloaded));
            if (fault == u"noversion"_s) {
                // Empties the version table of an otherwise good store through the main
                // connection. It is detached again at once, so that the file is closed when it is
                // read and installed below.
                FIXTURE_OK(F().Attach(downloaded, u"uj"_s));
                FIXTURE_OK(F().Run(u"delete from uj.w58_info;"_s));
                FIXTURE_OK(F().Run(u"detach database uj;"_s));
            }
            const QByteArray whole = ReadWholeFile(downloaded);
            // The first half stays intact, so the beginning of the file still looks like a store;
            // the damage has to be found without a size to compare.
            if (fault == u"cut"_s)
                QVERIFY(WriteWholeFile(downloaded, whole.left(whole.size() / 2)));
            // The store itself is good and one byte too many is announced, so the size comparison
            // is the only thing that can refuse it.
            if (fault == u"size"_s)
                expected = whole.size() + 1;
        }
        // Read before the attempt, so that the comparison at the end shows unchanged rows and not
        // only an unchanged version.
        const QString boardBefore = F().FirstBoardName();

        const online::CatalogueInstallResult result =
            online::InstallCatalogue(catalogue, downloaded, expected);
        QVERIFY(!result.ok);
        // Each refusal opens with the same sentence and then gives its own reason.
        QVERIFY2(result.message.startsWith(u"Az árlista telepítése nem sikerült: "_s),
                 qPrintable(result.message));
        QVERIFY2(result.message.contains(reason), qPrintable(result.message));
        CheckOldMaterialsInPlace();
        QCOMPARE(F().FirstBoardName(), boardBefore);
        QVERIFY(!IsAttached(F(), u"W58_UJ_KATALOGUS"_s));
    }

    // The old file can't step aside (its backup name is taken by a folder): the old catalogue is
    // attached again, unchanged, and the failure is told.
    void swapFailureKeepsOld()
    {
        const online::CatalogueFile& catalogue = *online::FindCatalogue(0);
        const QString downloaded = Tmp(catalogue.fileName);
        FIXTURE_OK(F().MakeCatalogue(0, NewVersion, u"Új tétel"_s, downloaded));
        const QString blocker = F().Install(catalogue.fileName + u".regi"_s);
        // The folder gets a subfolder so that it is not empty: it can be neither overwritten by a
        // rename nor removed by a simple rmdir.
        QVERIFY(QDir().mkpath(blocker + u"/foglalt"_s));
        const QByteArray before = ReadWholeFile(F().Install(catalogue.fileName));

        const online::CatalogueInstallResult result =
            online::InstallCatalogue(catalogue, downloaded, QFileInfo(downloaded).size());
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(u"A régi katalógus maradt használatban."_s),
                 qPrintable(result.message));
        // Compared byte for byte, as a file written again with the same version would pass a
        // version check.
        QCOMPARE(ReadWholeFile(F().Install(catalogue.fileName)), before);
        // The inner folder goes first, since rmdir removes only empty ones, and && keeps that
        // order. The blocker has to be gone before the next check, which expects no ".regi" to
        // exist.
        QVERIFY(QDir().rmdir(blocker + u"/foglalt"_s) && QDir().rmdir(blocker));
        CheckOldMaterialsInPlace();

        // With the name free again the same file installs.
        const online::CatalogueInstallResult retried =
            online::InstallCatalogue(catalogue, downloaded, QFileInfo(downloaded).size());
        QVERIFY2(retried.ok, qPrintable(retried.message));
        QCOMPARE(F().FirstBoardName(), u"Új tétel"_s);
    }

    void unreadableInstalledCatalogue_data()
    {
        QTest::addColumn<int>("index");
        // true overwrites the whole file, false only its second half.
        QTest::addColumn<bool>("whole");
        QTest::newRow("materials overwritten") << 0 << true;
        QTest::newRow("Forest overwritten") << 4 << true;
        QTest::newRow("materials half damaged") << 0 << false;
        // Its first pages still attach: the reading of its version row shows the damage.
        QTest::newRow("Forest half damaged") << 4 << false;
    }

    // An installed catalogue that can't be read: the opening keeps the main store, the start leaves
    // the catalogue unattached and names it, it has no version, so the server's copy at the version
    // it carried counts as newer, and that copy takes its place.
    void unreadableInstalledCatalogue()
    {
        QFETCH(int, index);
        QFETCH(bool, whole);
        const online::CatalogueFile& catalogue = *online::FindCatalogue(quint8(index));
        // The undamaged one of the pair. It must be attached and keep its version, so one bad file
        // does not cost the other catalogue.
        const online::CatalogueFile& other = *online::FindCatalogue(index == 0 ? 4 : 0);
        const QString installed = F().Install(catalogue.fileName);
        QByteArray damaged = ReadWholeFile(installed);
        QRandomGenerator generator(20240917); // the same bytes every run
        // For a half-damaged file the loop starts in the middle: of 8192 bytes, the first 4096
        // would stay as they were.
        for (qsizetype i = whole ? 0 : damaged.size() / 2; i < damaged.size(); ++i)
            damaged[i] = char(generator.generate());

        // The catalogue is attached to this connection, so the connection is closed before the
        // file underneath is overwritten. After the reopening no catalogue is attached until
        // AttachInstalledCatalogues() runs.
        F().Db().Close();
        QVERIFY(WriteWholeFile(installed, damaged));
        try {
            // A StoreError is caught so that the test reports its message instead of being ended
            // by an exception.
            F().Db().OpenWithKey(F().Install(u"w58.s3db"_s), F().Demo().storeKey, true);
        } catch (const DB_DatabaseFunctions::StoreError& error) {
            QFAIL(qPrintable(u"the opening failed: "_s + error.message()));
        }
        const online::InstalledCatalogues start = online::AttachInstalledCatalogues();
        QCOMPARE(index == 0 ? start.materials : start.forest, false);
        QCOMPARE(index == 0 ? start.forest : start.materials, true);
        QVERIFY2(start.message.contains(u"Nem olvasható"_s) && start.message.contains(catalogue.fileName),
                 qPrintable(start.message));
        QVERIFY(!IsAttached(F(), catalogue.schema));
        // No version is an empty string. The parser treats that as older than any real date, which
        // the listing below relies on.
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), QString());
        QCOMPARE(online::AttachedCatalogueVersion(other),
                 index == 0 ? F().Demo().forestVersion : F().Demo().materialsVersion);
        // The fixture hands back a failed query as text beginning with "<error", so this shows
        // that the main store still answers.
        QVERIFY(!F().Scalar(u"select count(*) from w58_users;"_s).startsWith(u"<error"_s));
        // The start only reports the damaged file and leaves its bytes alone.
        QCOMPARE(ReadWholeFile(installed), damaged);

        // Turns a version back into a marker name: "2024.09.02." loses its dots and with ".0"
        // becomes "20240902.0". The parameter is taken by value because remove() changes the
        // string itself.
        const auto marker = [](QString version, const QString& kind) { return version.remove(u'.') + kind; };
        const online::VersionListing listing = online::ParseCatalogueMarkers(
            {marker(F().Demo().materialsVersion, u".0"_s), marker(F().Demo().forestVersion, u".4"_s)},
            online::AttachedCatalogueVersion(*online::FindCatalogue(0)),
            online::AttachedCatalogueVersion(*online::FindCatalogue(4)));
        // Both markers carry the versions of the demo. The damaged catalogue has none to compare
        // with and counts as newer; the intact one is equal and does not.
        QCOMPARE(listing.materialsNewer, index == 0);
        QCOMPARE(listing.forestNewer, index == 4);

        // A swap that can't start (the backup name is taken) leaves the file as it was, and does not
        // claim it is in use again.
        const QString downloaded = Tmp(catalogue.fileName);
        // The download is the server's own copy, at the version the damaged file had before.
        QVERIFY(WriteWholeFile(downloaded, ReadWholeFile(F().Remote(catalogue.fileName))));
        const QString blocker = F().Install(catalogue.fileName + u".regi"_s);
        QVERIFY(QDir().mkpath(blocker + u"/foglalt"_s));
        const online::CatalogueInstallResult blocked =
            online::InstallCatalogue(catalogue, downloaded, QFileInfo(downloaded).size());
        QVERIFY(!blocked.ok);
        // This sentence tells the user that the old catalogue is still in use, which would be
        // untrue here because it was not attached before the attempt either.
        QVERIFY2(!blocked.message.contains(u"A régi katalógus"_s), qPrintable(blocked.message));
        QCOMPARE(ReadWholeFile(installed), damaged);
        QVERIFY(!IsAttached(F(), catalogue.schema));
        QVERIFY(QDir().rmdir(blocker + u"/foglalt"_s) && QDir().rmdir(blocker));

        const online::CatalogueInstallResult result =
            online::InstallCatalogue(catalogue, downloaded, QFileInfo(downloaded).size());
        QVERIFY2(result.ok, qPrintable(result.message));
        const QString version = index == 0 ? F().Demo().materialsVersion : F().Demo().forestVersion;
        QCOMPARE(result.version, version);
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), version);
        QCOMPARE(ReadWholeFile(installed), ReadWholeFile(downloaded));
        QVERIFY(!(index == 0 ? F().FirstBoardName() : F().FirstForestName()).isEmpty());
        // The damaged file that had to step aside must not remain under the ".regi" name.
        QVERIFY(!QFile::exists(blocker));
        QCOMPARE(F().StoreErrors(), QStringList());
    }

    // The catalogues without an installation step are only fetched into tmp. The file is written
    // as it arrives: each total the bar is given is on disk already, in the .part, and the file
    // takes its name only complete.
    void downloadOnly()
    {
        // 2 MiB plus 7 gives 2097159 bytes. The odd rest makes the last block a partial one, so a
        // loss at the very end would show.
        const QByteArray content = RandomBytes(2 * 1024 * 1024 + 7);
        // Random bytes will do, since this catalogue is not opened as a store after the download.
        QVERIFY(WriteWholeFile(F().Remote(u"W58_CAT_RELKA.s3db"_s), content));
        // Paced, so the transfer outlasts several of the bar's 40 ms steps on any machine.
        FIXTURE_OK(F().StartServer({u"--pace-ms"_s, u"5"_s}));
        online::TKatalogusLetoltes thread(2, Settings(), content.size());
        ShortTimeouts(thread.Ftp());
        ThreadLog log;
        log.Watch(&thread);
        const QString target = Tmp(u"W58_CAT_RELKA.s3db"_s);
        // One entry for each progress signal, in step with log.totals; the two lists are compared
        // pair by pair below.
        QList<qint64> onDisk;
        bool targetSeenEarly = false;
        // Connected in addition to the log, with the test object as context, so the disk is looked
        // at on the main thread. The larger of the two sizes is taken because one of the files is
        // missing at any moment and counts as 0.
        connect(&thread, &online::TTransferThread::Progress, this, [&](qint64 total) {
            // The last total may come once the .part has taken the file's name.
            onDisk << std::max(QFileInfo(W58FtpClient::PartPath(target)).size(), QFileInfo(target).size());
            if (total < content.size() && QFile::exists(target))
                targetSeenEarly = true;
        });
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);
        QVERIFY2(log.ok, qPrintable(log.message));
        QCOMPARE(thread.DownloadPath(), target);
        QCOMPARE(ReadWholeFile(thread.DownloadPath()), content);
        // Nothing appears beside the installed stores, so no installation step has run.
        QVERIFY(!QFile::exists(F().Install(u"W58_CAT_RELKA.s3db"_s)));
        // Hidden files are listed too, so a leftover .part under any name would be seen.
        QCOMPARE(QDir(F().Install(u"tmp"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"W58_CAT_RELKA.s3db"_s});

        // A single step would make the comparison with the disk meaningless: the file has to be
        // seen growing.
        QVERIFY2(log.totals.size() > 1, qPrintable(u"%1 progress steps"_s.arg(log.totals.size())));
        QVERIFY(log.totals.first() < content.size());
        QCOMPARE(log.totals.last(), content.size());
        // Makes sure the lists have equal length before the loop uses one index for both.
        QCOMPARE(onDisk.size(), log.totals.size());
        // The file only grows, so by the time a total is shown there may be more on disk, but not
        // less.
        for (qsizetype i = 0; i < log.totals.size(); ++i)
            QVERIFY2(onDisk[i] >= log.totals[i],
                     qPrintable(u"%1 bytes shown, %2 on disk"_s.arg(log.totals[i]).arg(onDisk[i])));
        QVERIFY(!targetSeenEarly);
        CheckOldMaterialsInPlace();
    }

    // The catalogue window's thread: download with progress on the main thread, install, done.
    void catalogueThread()
    {
        OfferNewer(4, u"Új Forest cikk"_s);
        FIXTURE_OK(F().StartServer());
        W58FtpClient lister;
        const online::VersionListing listing = online::ListCatalogueVersions(
            lister, Settings(), F().Demo().materialsVersion, F().Demo().forestVersion);
        QVERIFY(listing.forestNewer);

        // AnnouncedCatalogueSize picks the size that belongs to the index out of the listing, here
        // the one from the ".C4" marker, and the thread checks its download against it.
        online::TKatalogusLetoltes thread(4, Settings(), online::AnnouncedCatalogueSize(4, listing));
        ShortTimeouts(thread.Ftp());
        ThreadLog log;
        log.Watch(&thread);
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);

        QVERIFY2(log.ok, qPrintable(log.message));
        // Exactly one final report, after download and installation together.
        QCOMPARE(log.done, 1);
        QVERIFY(thread.Succeeded());
        // Both texts in this order: the installation is announced only after the download.
        QCOMPARE(log.statuses, (QStringList{u"A letöltés folyamatban van..."_s,
                                            u"A katalógus telepítése folyamatban van..."_s}));
        QVERIFY(log.allOnMainThread);
        QCOMPARE(log.downloaded, 1);
        QVERIFY(!log.totals.isEmpty());
        QCOMPARE(log.totals.last(), listing.forestSize);
        // Totals may repeat but not fall, or the bar would jump back.
        QVERIFY(std::is_sorted(log.totals.begin(), log.totals.end()));
        // The downloaded file stays in tmp after the installation and equals the one on the
        // server.
        QCOMPARE(ReadWholeFile(thread.DownloadPath()), ReadWholeFile(F().Remote(u"W58_FOREST.s3db"_s)));
        QCOMPARE(online::AttachedCatalogueVersion(*online::FindCatalogue(4)), NewVersion);
        QCOMPARE(F().FirstForestName(), u"Új Forest cikk"_s);
        // Only the materials catalogue was asked for nothing: it is as it was.
        QCOMPARE(online::AttachedCatalogueVersion(*online::FindCatalogue(0)), F().Demo().materialsVersion);
    }

    void catalogueThreadFailure_data()
    {
        // The switches for the server, whether the .part path is blocked, and how the failure
        // message has to begin.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("messageStart");
        // Shared by the rows in which the connection or the server fails. The last row expects a
        // different opening, so a local write failure is not blamed on the transfer.
        const QString download = u"Az árlista letöltése nem sikerült: "_s;
        QTest::newRow("connection dropped") << QStringList{u"--drop-after"_s, u"4096"_s} << false << download;
        QTest::newRow("cut off, server tells the size")
            << QStringList{u"--truncate"_s, u"4096"_s} << false << download;
        // The server does not tell the size here, so the shortfall can only be noticed through the
        // size handed to the thread.
        QTest::newRow("cut off, the markers tell the size")
            << QStringList{u"--truncate"_s, u"4096"_s, u"--no-size"_s} << false << download;
        QTest::newRow("server stalls") << QStringList{u"--stall-after"_s, u"4096"_s} << false << download;
        QTest::newRow("server never greets") << QStringList{u"--no-greeting"_s} << false << download;
        QTest::newRow("download can't be written")
            << QStringList() << true << u"Az árlista mentése nem sikerült: "_s;
    }

    // The failure is told; the file a download before this one left in tmp is as it was, and
    // nothing else is there.
    void catalogueThreadFailure()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, unwritable);
        QFETCH(QString, messageStart);
        OfferNewer(0, u"Új bútorlap"_s);
        FIXTURE_OK(F().StartServer(arguments));
        const qint64 size = QFileInfo(F().Remote(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s)).size();
        const QString earlier = Tmp(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s);
        // A recognisable earlier file under the very name of the download. It must survive, which
        // shows that an incomplete transfer does not touch the final name.
        QVERIFY(WriteWholeFile(earlier, "egy korábbi letöltés"));
        // A folder that is not empty occupies the .part path, so the file cannot be created there.
        if (unwritable)
            QVERIFY(QDir().mkpath(W58FtpClient::PartPath(earlier) + u"/foglalt"_s));

        online::TKatalogusLetoltes thread(0, Settings(), size);
        ShortTimeouts(thread.Ftp());
        ThreadLog log;
        log.Watch(&thread);
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);

        QCOMPARE(log.done, 1);
        QVERIFY(!log.ok);
        QVERIFY2(log.message.startsWith(messageStart), qPrintable(log.message));
        // The message is shown to the user, so the password from the settings must not appear in
        // it.
        QVERIFY(!log.message.contains(F().Demo().download.password));
        QCOMPARE(thread.ErrorText(), log.message);
        QCOMPARE(log.statuses, QStringList{u"A letöltés folyamatban van..."_s});
        // Downloaded stands for a complete file, so it is not sent when the transfer fails.
        QCOMPARE(log.downloaded, 0);
        QCOMPARE(thread.DownloadPath(), earlier);
        QCOMPARE(ReadWholeFile(earlier), "egy korábbi letöltés"_ba);
        // QDir::Files leaves folders out, so the blocking folder of the last row does not disturb
        // the comparison.
        QCOMPARE(QDir(F().Install(u"tmp"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"W58_CAT_ALAPANYAG_asztalos.s3db"_s});
        CheckOldMaterialsInPlace();
    }

    // A window that goes while its thread waits in a hand-over: nothing more is emitted and the
    // wait ends, the transfer with it.
    void cancelAndWaitDuringHandOver()
    {
        FIXTURE_OK(F().StartServer({u"--stall-after"_s, u"4096"_s}));
        auto thread = std::make_unique<online::TKatalogusLetoltes>(0, Settings(), std::nullopt);
        // The second limit is far longer than in the other tests, so that the worker ends because
        // it is cancelled and not because a limit ran out.
        thread->Ftp().SetTimeouts(std::chrono::milliseconds(3000), std::chrono::seconds(60));
        ThreadLog log;
        log.Watch(thread.get());
        thread->start();
        // No events meanwhile: the worker now waits for its first status to be shown.
        QThread::msleep(300);
        QVERIFY(thread->isRunning());
        // Called from the very thread the worker is waiting for. It has to release that wait
        // first, or both would wait for each other.
        thread->CancelAndWait();
        QVERIFY(thread->isFinished());
        // The status that was pending at the moment of cancelling is dropped and not delivered
        // late.
        QCOMPARE(log.statuses, QStringList());
        QCOMPARE(log.done, 0);
        QVERIFY(!thread->Succeeded());
        // The thread object is destroyed before events are processed, so that anything still
        // queued for it would show up now.
        thread.reset();
        QCoreApplication::processEvents();
        QCOMPARE(log.done, 0);
        CheckOldMaterialsInPlace();
    }

    // Archive and signature arrive whole in tmp; the thread starts nothing.
    void programDownload()
    {
        const QByteArray archive = RandomBytes(700 * 1024 + 5);
        const QByteArray signature = RandomBytes(64);
        QVERIFY(WriteWholeFile(F().Remote(u"update.zip"_s), archive));
        QVERIFY(WriteWholeFile(F().Remote(u"update.zip.sig"_s), signature));
        // The size is carried by the name alone: 700 * 1024 + 5 gives "716805.sprg", an empty
        // file.
        QVERIFY(WriteWholeFile(F().Remote(QString::number(archive.size()) + u".sprg"_s), {}));
        QVERIFY(WriteWholeFile(F().Remote(u"20240110.prg"_s), {}));
        // An updater that leaves a trace when it is started.
        const QString trace = F().Install(u"updater-started"_s);
        const QString updater = online::UpdaterProgram();
        QVERIFY(WriteWholeFile(updater, "#!/bin/sh\ntouch '" + QFile::encodeName(trace) + "'\n"));
        // The script must be executable; otherwise a start would fail without a trace and the
        // check below would pass for the wrong reason.
        QVERIFY(QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        FIXTURE_OK(F().StartServer());

        W58FtpClient lister;
        const online::VersionListing listing = online::ListProgramVersion(lister, Settings());
        QVERIFY(listing.programNewer);
        QCOMPARE(listing.updateSize, archive.size());

        online::TProgramLetoltes thread(Settings(), listing.updateSize);
        ShortTimeouts(thread.Ftp());
        ThreadLog log;
        log.Watch(&thread);
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);

        QVERIFY2(log.ok, qPrintable(log.message));
        QCOMPARE(log.statuses, (QStringList{u"A letöltés folyamatban van..."_s, u"kész."_s}));
        QVERIFY(log.allOnMainThread);
        // Two files are fetched, but the completed download is reported once.
        QCOMPARE(log.downloaded, 1);
        QCOMPARE(log.totals.last(), archive.size());
        // The bar measures the archive only: the 64 bytes of the signature must not push a total
        // past its size.
        QVERIFY(
            std::all_of(log.totals.begin(), log.totals.end(), [&](qint64 t) { return t <= archive.size(); }));
        QCOMPARE(online::TProgramLetoltes::ArchivePath(), F().Install(u"tmp/update.zip"_s));
        QCOMPARE(ReadWholeFile(online::TProgramLetoltes::ArchivePath()), archive);
        QCOMPARE(ReadWholeFile(online::TProgramLetoltes::SignaturePath()), signature);
        // A process started by mistake would need a moment to create its trace, so the check waits
        // before it looks.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(trace));
        // entryList() sorts by name by default, which fixes the order expected here.
        QCOMPARE(QDir(F().Install(u"tmp"_s)).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"update.zip"_s, u"update.zip.sig"_s}));
    }

    void programDownloadFailure_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withSignature");
        QTest::addColumn<qint64>("announced");   // the .sprg size; -1: the archive's own
        QTest::addColumn<QString>("unwritable"); // a file of tmp that can't be written
        // The archive in this test has 409600 bytes, so a limit of 65536 breaks the transfer off
        // inside it.
        QTest::newRow("connection dropped")
            << QStringList{u"--drop-after"_s, u"65536"_s} << true << qint64(-1) << QString();
        QTest::newRow("cut off") << QStringList{u"--truncate"_s, u"65536"_s, u"--no-size"_s} << true
                                 << qint64(-1) << QString();
        // The archive itself arrives in full. An update without its signature still counts as
        // failed, and the archive must not be left behind.
        QTest::newRow("no signature") << QStringList() << false << qint64(-1) << QString();
        // The server does not tell the size and the marker says 1000 against 409600 real bytes.
        // The archive is complete, yet the mismatch alone has to fail the download.
        QTest::newRow("size marker disagrees")
            << QStringList{u"--no-size"_s} << true << qint64(1000) << QString();
        QTest::newRow("archive can't be written") << QStringList() << true << qint64(-1) << u"update.zip"_s;
        QTest::newRow("signature can't be written")
            << QStringList() << true << qint64(-1) << u"update.zip.sig"_s;
    }

    // No update.zip, signature or .part is left in tmp, not even the files of an earlier attempt.
    void programDownloadFailure()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withSignature);
        QFETCH(qint64, announced);
        QFETCH(QString, unwritable);
        // Blocks the .part path of the file named in the row, in the same way as in
        // catalogueThreadFailure().
        if (!unwritable.isEmpty())
            QVERIFY(QDir().mkpath(W58FtpClient::PartPath(Tmp(unwritable)) + u"/foglalt"_s));
        const QByteArray archive = RandomBytes(400 * 1024);
        QVERIFY(WriteWholeFile(F().Remote(u"update.zip"_s), archive));
        if (withSignature)
            QVERIFY(WriteWholeFile(F().Remote(u"update.zip.sig"_s), RandomBytes(64)));
        // Files of an earlier attempt. Unlike a catalogue download, a failed program download
        // removes them, so an old archive cannot be taken for the new one.
        QVERIFY(WriteWholeFile(online::TProgramLetoltes::ArchivePath(), "egy korabbi archivum"));
        QVERIFY(WriteWholeFile(online::TProgramLetoltes::SignaturePath(), RandomBytes(64)));
        FIXTURE_OK(F().StartServer(arguments));

        // -1 stands for a correct marker, so the real size is passed; any other value is handed
        // over as it is.
        online::TProgramLetoltes thread(Settings(), announced < 0 ? archive.size() : announced);
        ShortTimeouts(thread.Ftp());
        ThreadLog log;
        log.Watch(&thread);
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);

        QCOMPARE(log.done, 1);
        QVERIFY(!log.ok);
        QVERIFY(!thread.Succeeded());
        QVERIFY2(log.message.startsWith(u"A programfrissítés letöltése nem sikerült: "_s),
                 qPrintable(log.message));
        // "kész." is the closing status of a successful run and must not appear beside a failure.
        QVERIFY(!log.statuses.contains(u"kész."_s));
        // Only files are listed, so the folder that blocks a .part path in the last two rows does
        // not count.
        QCOMPARE(QDir(F().Install(u"tmp"_s)).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(OnlineTransferTest)
#include "tst_online_transfer.moc"
