// The picture fetcher against a real HTTP server on loopback (Python's http.server, see
// w58_test_httpd.py): pictures saved and delivered, error statuses, refused article numbers, servers
// that refuse or never answer, and replies that come too late.
#include "TestPictureServer.h"
#include "W58InstallSettings.h"
#include "W58PictureFetcher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using w58::online::W58PictureFetcher;

namespace {

using W58Test::PictureRequestPath;
using PictureServer = W58Test::TestPictureServer;

// The body names the article, so a picture saved under another article's number fails the byte
// comparison. The text sits between the JPEG start bytes FF D8 and the end bytes FF D9.
QByteArray PictureBytes(const QString& article)
{
    return "\xFF\xD8 picture of " + article.toUtf8() + " \xFF\xD9";
}

// A file that cannot be opened reads as empty. PictureBytes is never empty, so a missing picture
// fails the comparison without a check of its own.
QByteArray FileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its server first, then the fetcher, then the spies. Locals are destroyed in
// reverse order, so the fetcher is gone before the server it talks to.
class PictureFetcherTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // The document root of the test server, kept apart from m_home, where the fetcher saves: a
    // file found under m_home/tmp was put there by the fetcher or by PutOnDisk, not by
    // PutOnServer.
    std::unique_ptr<QTemporaryDir> m_serverRoot;

    QString ServerFolder() const { return m_serverRoot->filePath(u"szerelveny/pictures/small"_s); }
    void PutOnServer(const QString& article)
    {
        QDir().mkpath(ServerFolder());
        QFile f(ServerFolder() + u'/' + article + u".jpg"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(PictureBytes(article));
    }
    void PutOnDisk(const QString& article, const QByteArray& bytes)
    {
        // QFile creates the file but not its folder, so tmp has to exist before the open.
        QDir().mkpath(m_home->filePath(u"tmp"_s));
        QFile f(W58PictureFetcher::PicturePath(article));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every signal of a fetcher, for the checks.
    struct Spies
    {
        // Construct it before calling Fetch: a copy on disk and a refused number are both
        // signalled inside that call, and a spy made later would miss them.
        explicit Spies(W58PictureFetcher& f)
            : ready(&f, &W58PictureFetcher::pictureReady), missing(&f, &W58PictureFetcher::pictureMissing),
              failed(&f, &W58PictureFetcher::fetchFailed)
        {
        }
        QSignalSpy ready, missing, failed;
        // Counts fetches that have ended, with a picture or without. fetchFailed is left out
        // because it comes in addition to pictureMissing, and counting it would make one failed
        // fetch look like two.
        int Delivered() const { return int(ready.size() + missing.size()); }
    };

private slots:
    // Qt Test runs this before each test function and each data row, so no row sees pictures left
    // by an earlier one. The variable has to be set before any PicturePath call: that function is
    // static, and the tests expect its files in the tmp folder of this home.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_serverRoot = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid() && m_serverRoot->isValid());
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
    }

    // The first two columns set the scene, the last two are the expected result. A picture is
    // shown when either side has it, and the server is asked when the disk has no copy.
    void delivers_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("asked");
        QTest::newRow("fetched and saved") << true << false << true << true;
        QTest::newRow("no picture: 404, hidden") << false << false << false << true;
        QTest::newRow("copy on disk, 404 on the server: the copy at once") << false << true << true << false;
        QTest::newRow("copy on disk: at once, not fetched again") << true << true << true << false;
    }

    void delivers()
    {
        QFETCH(bool, onServer);
        QFETCH(bool, onDisk);
        QFETCH(bool, shown);
        QFETCH(bool, asked);
        const QString article = u"00012040137"_s;
        if (onServer)
            PutOnServer(article);
        // The blank after \xD8 is needed: a hex escape takes every hex digit that follows, so the
        // "e" of "earlier" would otherwise become part of it.
        const QByteArray earlier = "\xFF\xD8 earlier copy \xFF\xD9";
        if (onDisk)
            PutOnDisk(article, earlier);
        PictureServer server(m_serverRoot->path());
        QVERIFY(server.ok());
        W58PictureFetcher fetcher(server.url());
        Spies spies(fetcher);

        // Accepted fetches have positive numbers; 0 is the answer to a refused article number.
        const int id = fetcher.Fetch(article);
        QVERIFY(id > 0);
        if (onDisk)
            QCOMPARE(spies.Delivered(), 1); // inside Fetch, before any event is processed
        // With a copy on disk this holds at once. Otherwise the macro runs the event loop until
        // the reply has been handled, for 10 seconds at most.
        QTRY_COMPARE_WITH_TIMEOUT(spies.Delivered(), 1, 10000);
        const QString path = W58PictureFetcher::PicturePath(article);
        if (shown) {
            QCOMPARE(spies.ready.size(), 1);
            QCOMPARE(spies.ready.first().at(0).toInt(), id);
            QCOMPARE(spies.ready.first().at(1).toString(), article);
            QCOMPARE(spies.ready.first().at(2).toString(), path);
            // In the row with both copies the two contents differ, so this also proves that the
            // server's picture did not replace the one on disk.
            QCOMPARE(FileContent(path), onDisk ? earlier : PictureBytes(article));
        } else {
            QCOMPARE(spies.missing.size(), 1);
            // The body of the 404 answer must not be saved as a picture, or the next fetch would
            // find it on disk and show it.
            QVERIFY(!QFile::exists(path));
        }
        QCOMPARE(spies.failed.size(), 0); // an error status is no failure
        QCOMPARE(server.requests(), asked ? QStringList{PictureRequestPath(article)} : QStringList{});
        // Nothing else is left in the folder (no partial file of QSaveFile).
        QCOMPARE(QDir(m_home->filePath(u"tmp"_s)).entryList(QDir::Files),
                 shown ? QStringList{article + u".jpg"_s} : QStringList{});
    }

    // Each row breaks the rule in one way. "%2e%2e%2f1" is "../1" once decoded, twelve digits are
    // one more than the eleven of the valid numbers here, and the last row holds Arabic-Indic
    // digits, which QChar::isDigit accepts although they are not 0 to 9.
    void refusesArticleNumbers_data()
    {
        QTest::addColumn<QString>("article");
        QTest::newRow("letter") << u"1204a"_s;
        QTest::newRow("path") << u"../../w58"_s;
        QTest::newRow("encoded path") << u"%2e%2e%2f1"_s;
        QTest::newRow("query") << u"1?x=1"_s;
        QTest::newRow("blank") << u" 12040137"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("twelve digits") << u"000120401370"_s;
        QTest::newRow("other digits") << u"١٢٣"_s;
    }

    // Refused before any request: the server sees only the valid fetch that follows.
    void refusesArticleNumbers()
    {
        QFETCH(QString, article);
        PutOnServer(u"00012040137"_s);
        PictureServer server(m_serverRoot->path());
        QVERIFY(server.ok());
        W58PictureFetcher fetcher(server.url());
        Spies spies(fetcher);
        // The refusal is complete when Fetch returns: pictureMissing has been emitted with the
        // text as it was given, so no event loop is needed before the checks.
        QCOMPARE(fetcher.Fetch(article), 0);
        QCOMPARE(spies.missing.size(), 1);
        QCOMPARE(spies.missing.first().at(1).toString(), article);
        QCOMPARE(W58PictureFetcher::PicturePath(article), QString());

        // A request sent for the refused text would stand in the server's list beside this one, so
        // waiting for the valid picture makes the comparison below meaningful.
        QVERIFY(fetcher.Fetch(u"00012040137"_s) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(spies.ready.size(), 1, 10000);
        QCOMPARE(server.requests(), QStringList{PictureRequestPath(u"00012040137"_s)});
        QCOMPARE(spies.failed.size(), 0);
    }

    // The message column holds the beginning of the expected text; whatever follows it is not
    // compared.
    void failureToldOnce_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("message");
        QTest::newRow("connection refused") << false << u"A képszerver nem érhető el"_s;
        QTest::newRow("never answers") << true << u"A képszerver nem válaszolt időben"_s;
    }

    // Walking three lines of the grid while the server fails: each line ends (the picture hidden)
    // within the time-out, and the failure is told once; again only after a fetch went well.
    void failureToldOnce()
    {
        QFETCH(bool, listening);
        QFETCH(QString, message);
        const QStringList articles{u"00012040137"_s, u"00012040274"_s, u"00012040411"_s};
        QTcpServer silent; // accepts the connection and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The port is chosen by the system and has to be read while the server listens, since
        // serverPort() gives 0 after close().
        const QUrl url(u"http://127.0.0.1:%1/"_s.arg(silent.serverPort()));
        if (!listening)
            silent.close(); // nothing listens there now

        W58PictureFetcher fetcher(url);
        // Short against the 10 second waits below, so the silent rows end by the fetcher's own
        // time-out and not by the test's.
        fetcher.SetTimeout(300);
        Spies spies(fetcher);
        for (const QString& article : articles) {
            fetcher.Fetch(article);
            // Each fetch has to end before the next one starts, because a newer Fetch takes over
            // the delivery and the earlier line would get no signal. The size is tested first
            // since last() must not be called on an empty list.
            QTRY_COMPARE_WITH_TIMEOUT(
                spies.missing.size() && spies.missing.last().at(1).toString() == article, true, 10000);
        }
        QCOMPARE(spies.missing.size(), 3);
        QCOMPARE(spies.ready.size(), 0);
        // Three lines ended without a picture, but only the first of them told the failure.
        QCOMPARE(spies.failed.size(), 1);
        QVERIFY2(spies.failed.first().at(0).toString().startsWith(message),
                 qPrintable(spies.failed.first().at(0).toString()));
    }

    // Once a fetch has gone well, the next failure is told again.
    void failureToldAgainAfterRecovery()
    {
        const QString good = u"00012040137"_s;
        PutOnServer(good);
        // The two articles named after --silent get no answer and run into the time-out; the good
        // one is not named and is served normally.
        PictureServer server(m_serverRoot->path(),
                             {u"--silent"_s, u"00012040274.jpg"_s, u"--silent"_s, u"00012040411.jpg"_s});
        QVERIFY(server.ok());
        W58PictureFetcher fetcher(server.url());
        fetcher.SetTimeout(300);
        Spies spies(fetcher);
        // Fetches one article and waits for its end. The spies are not cleared between calls, so
        // the wait is for a count above the earlier one, not for a fixed number.
        const auto walk = [&](const QString& article) {
            const qsizetype before = spies.Delivered();
            fetcher.Fetch(article);
            return QTest::qWaitFor([&] { return spies.Delivered() > before; }, 10000);
        };
        QVERIFY(walk(u"00012040274"_s));
        QVERIFY(walk(u"00012040411"_s));
        QCOMPARE(spies.failed.size(), 1);
        // The success between the failures: the count of told failures stays at 1 through the two
        // silent articles before it and rises to 2 with the silent one after it.
        QVERIFY(walk(good));
        QCOMPARE(spies.ready.size(), 1);
        QVERIFY(walk(u"00012040274"_s));
        QCOMPARE(spies.failed.size(), 2);
        QCOMPARE(spies.missing.size(), 3);
    }

    // The user moves on while the earlier article's reply is on its way: that reply is saved for
    // later but never shown; only the article selected now is delivered.
    void lateReplyDropped()
    {
        const QString slow = u"00012040137"_s;
        const QString quick = u"00012040274"_s;
        const QString forgotten = u"00012040411"_s;
        for (const QString& a : {slow, quick, forgotten})
            PutOnServer(a);
        PictureServer server(m_serverRoot->path(),
                             {u"--delay"_s, slow + u".jpg=1.5"_s, u"--delay"_s, forgotten + u".jpg=1.5"_s});
        QVERIFY(server.ok());
        W58PictureFetcher fetcher(server.url());
        Spies spies(fetcher);

        // No event is processed between the two calls, so the first reply cannot be delivered
        // before the second fetch has taken its place.
        const int first = fetcher.Fetch(slow);
        const int second = fetcher.Fetch(quick);
        QVERIFY(first > 0 && second > first);
        QCOMPARE(fetcher.CurrentRequest(), second);
        QTRY_COMPARE_WITH_TIMEOUT(spies.ready.size(), 1, 10000);
        QCOMPARE(spies.ready.first().at(1).toString(), quick);
        // The late reply has been handled once its file is there.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(W58PictureFetcher::PicturePath(slow)), 10000);
        // The slow article's file is there by now, yet the count is still 1: its reply was saved
        // without a signal.
        QCOMPARE(spies.ready.size(), 1);
        QCOMPARE(spies.missing.size(), 0);

        // Forgotten (the grid went empty): its reply shows nothing either.
        fetcher.Fetch(forgotten);
        // Forget stops the delivery, not the transfer: the file still arrives, and the server has
        // seen three requests at the end.
        fetcher.Forget();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(W58PictureFetcher::PicturePath(forgotten)), 10000);
        QCOMPARE(spies.Delivered(), 1);
        QCOMPARE(spies.failed.size(), 0);
        QCOMPARE(server.requests().size(), 3);
    }

    // A fetcher destroyed with a request on its way ends it without a signal.
    void destroyedWhileFetching()
    {
        PutOnServer(u"00012040137"_s);
        PictureServer server(m_serverRoot->path(), {u"--delay"_s, u"00012040137.jpg=0.5"_s});
        QVERIFY(server.ok());
        // Declared outside the block because the lambdas write to it by reference and it is read
        // after the fetcher is gone.
        int emitted = 0;
        {
            W58PictureFetcher fetcher(server.url());
            connect(&fetcher, &W58PictureFetcher::pictureReady, this, [&] { ++emitted; });
            connect(&fetcher, &W58PictureFetcher::pictureMissing, this, [&] { ++emitted; });
            connect(&fetcher, &W58PictureFetcher::fetchFailed, this, [&] { ++emitted; });
            fetcher.Fetch(u"00012040137"_s);
            // Wait until the server has the request, so that the destructor really meets one on
            // its way; the answer is held back for 0.5 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10000);
        }
        // Longer than the delay of 0.5 seconds, so a signal or a file caused by the late answer
        // would have shown up before the checks.
        QTest::qWait(800);
        QCOMPARE(emitted, 0);
        QVERIFY(!QFile::exists(W58PictureFetcher::PicturePath(u"00012040137"_s)));
    }

    void serverFromInstallSettings_data()
    {
        QTest::addColumn<QString>("setting"); // "<server>" stands for the test server's address
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("the server") << u"<server>"_s << true << QString();
        QTest::newRow("no http address") << u"ftp://127.0.0.1/"_s << false << u"A képszerver címe"_s;
    }

    void serverFromInstallSettings()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        QFETCH(QString, message);
        PutOnServer(u"00012040137"_s);
        PictureServer server(m_serverRoot->path());
        QVERIFY(server.ok());
        // The checks depend on pictureServerUrl alone; the other fields just get short fillers.
        w58::platform::InstallSettings::Values values;
        values.storeKey = {u"a"_s, u"b"_s};
        values.updateArchive = {u"c"_s, u"d"_s};
        values.updatePublicKey = u"e"_s;
        // Without a closing '/' the base still keeps its last segment.
        QDir().mkpath(m_serverRoot->filePath(u"kep/szerelveny/pictures/small"_s));
        QVERIFY(QFile::copy(ServerFolder() + u"/00012040137.jpg"_s,
                            m_serverRoot->filePath(u"kep/szerelveny/pictures/small/00012040137.jpg"_s)));
        values.pictureServerUrl = setting == u"<server>" ? server.url().toString() + u"kep"_s : setting;
        values.manufacturerName = values.manufacturerAddress = values.manufacturerEmail =
            values.manufacturerWeb = u"x"_s;
        // Has to be written before the fetcher is made: that one is given no address and must find
        // it in the settings.
        w58::platform::InstallSettings::Write(m_home->filePath(w58::platform::SettingsFileName()), values);

        W58PictureFetcher fetcher;
        Spies spies(fetcher);
        fetcher.Fetch(u"00012040137"_s);
        QTRY_COMPARE_WITH_TIMEOUT(spies.Delivered(), 1, 10000);
        QCOMPARE(spies.ready.size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(server.requests(), QStringList{u"/kep"_s + PictureRequestPath(u"00012040137"_s)});
            QCOMPARE(spies.failed.size(), 0);
        } else {
            QCOMPARE(server.requests(), QStringList{});
            // An unusable address is told as a failure and the picture is hidden, without any
            // request to the test server.
            QCOMPARE(spies.failed.size(), 1);
            QVERIFY(spies.failed.first().at(0).toString().startsWith(message));
        }
    }
};

// Network replies need an event loop, which a QCoreApplication provides; no window system is
// required.
QTEST_GUILESS_MAIN(PictureFetcherTest)
#include "tst_picture_fetcher.moc"
