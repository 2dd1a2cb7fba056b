#include "TestFtpServer.h"
#include "W58FtpClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <optional>

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace w58::online;
using namespace Qt::StringLiterals;
using Kind = W58FtpError::Kind;

Q_DECLARE_METATYPE(std::optional<W58FtpError::Kind>)

namespace {

// "@", ":" and "/" would break a URL that carried it: the login only works if it never does.
const QString Password = u"Jelsz@:/ő-7731"_s;

QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    for (qsizetype i = size / 4 * 4; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifndef _WIN32
// While it lives, no file of the process may grow past `bytes`: a write beyond fails as on a full
// disk (EFBIG; the signal that would end the process is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};
#endif

// Set when a failure text carried the password; every test fails then (see cleanup()).
bool PasswordLeaked = false;

// Runs fn and hands back the kind it failed with, or nothing when it succeeded.
template <typename Fn> std::optional<Kind> FailureOf(Fn fn, QString* message = nullptr)
{
    try {
        fn();
    } catch (const W58FtpError& error) {
        if (message)
            *message = error.message();
        for (const QString& text :
             {error.message(), error.text(), error.reason(), QString::fromUtf8(error.what())}) {
            if (text.contains(Password))
                PasswordLeaked = true;
        }
        return error.kind();
    }
    return std::nullopt;
}

} // namespace

// An operation that must succeed: its failure message becomes the test's failure.
#define FTP_OK(statement)                                                                                    \
    do {                                                                                                     \
        QString failure_;                                                                                    \
        const auto kind_ = FailureOf([&] { statement; }, &failure_);                                         \
        QVERIFY2(!kind_, qPrintable(failure_));                                                              \
    } while (false)

class TestW58FtpClient : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString Root() const { return m_dir->filePath(u"root"_s); }
    QString Remote(const QString& name) const { return Root() + u"/asztalos/"_s + name; }

    std::unique_ptr<TestFtpServer> Server(const QStringList& arguments = {})
    {
        return std::make_unique<TestFtpServer>(Root(), arguments, TestFtpServer::defaultUser(), Password);
    }

    // A client with the short test limits, logged in and inside "asztalos".
    static void Open(W58FtpClient& client, const TestFtpServer& server)
    {
        client.SetHost(server.hostWithPort());
        client.SetUser(server.user());
        client.SetPassword(server.password());
        client.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::seconds(2));
        client.Connect();
        client.ChangeFolder(u"asztalos"_s);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir().mkpath(Root() + u"/asztalos"_s));
        PasswordLeaked = false;
    }

    void cleanup() { QVERIFY2(!PasswordLeaked, "a failure text carried the FTP password"); }

    void parseHost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");

        QTest::newRow("name") << u"ftp.gyarto.hu"_s << true << u"ftp.gyarto.hu"_s << 21;
        QTest::newRow("name with port") << u" 127.0.0.1:2121 "_s << true << u"127.0.0.1"_s << 2121;
        QTest::newRow("highest port") << u"gep:65535"_s << true << u"gep"_s << 65535;
        QTest::newRow("international name")
            << u"ftp.bútorlap.hu"_s << true << u"ftp.xn--btorlap-61a.hu"_s << 21;
        QTest::newRow("IPv6") << u"::1"_s << true << u"::1"_s << 21;
        QTest::newRow("IPv6 bracketed") << u"[::1]"_s << true << u"::1"_s << 21;
        QTest::newRow("IPv6 with port") << u"[fe80::1]:2121"_s << true << u"fe80::1"_s << 2121;
        for (const QString& bad : {u""_s, u"gep:"_s, u"gep:0"_s, u"gep:65536"_s, u"gep:21x"_s, u"gep:-21"_s,
                                   u"user@gep"_s, u"gep/asztalos"_s, u"gep?x"_s, u"ge p"_s, u"gep:21:22"_s,
                                   u"[::1"_s, u"[::1]2121"_s, u"[gep]:21"_s})
            QTest::newRow(qPrintable(u"refused "_s + bad)) << bad << false << QString() << 0;
    }

    void parseHost()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto address = W58FtpClient::ParseHost(text);
        QCOMPARE(address.has_value(), valid);
        if (valid) {
            QFETCH(QString, host);
            QFETCH(int, port);
            QCOMPARE(address->host, host);
            QCOMPARE(address->port, port);
        }
    }

    // Login happens in Connect itself; the folder change and the name list follow it.
    void connectChangeFolderAndList()
    {
        const QStringList names{u"20240105.prg"_s, u"123456.C0"_s, u"2024.03.05._asztalos_12-345.s3db"_s,
                                u"árlista 2024.txt"_s};
        for (const QString& name : names)
            WriteFile(Remote(name), "x");
        QVERIFY(QDir().mkpath(Root() + u"/asztalos/alkonyvtar"_s));
        auto server = Server();

        W58FtpClient client;
        QCOMPARE(FailureOf([&] { client.NameList(); }), Kind::NotConnected);
        client.SetHost(server->hostWithPort());
        client.SetUser(server->user());
        client.SetPassword(server->password());
        FTP_OK(client.Connect());
        QVERIFY(client.IsConnected());
        const QStringList atConnect = server->commands();
        QVERIFY(atConnect.contains(u"USER "_s + server->user()));
        QVERIFY(atConnect.contains(u"PASS ******"_s));
        QVERIFY(server->log().contains(u"-> 230"_s));

        QCOMPARE(FailureOf([&] { client.ChangeFolder(u"nincs_ilyen"_s); }), Kind::Folder);
        FTP_OK(client.ChangeFolder(u"asztalos"_s));
        QCOMPARE(client.CurrentFolder(), QStringList{u"asztalos"_s});
        QStringList listed;
        FTP_OK(listed = client.NameList());
        listed.sort();
        QStringList expected = names + QStringList{u"alkonyvtar"_s};
        expected.sort();
        QCOMPARE(listed, expected);

        client.Disconnect();
        QVERIFY(!client.IsConnected());
        QVERIFY(server->commands().contains(u"QUIT"_s));
    }

    // A few MB come back byte for byte; the progress totals reach the main thread through a blocking
    // queued call, as the transfer threads hand them over.
    void retrieveOnWorkerThread()
    {
        const QByteArray content = RandomBytes(3 * 1024 * 1024 + 17);
        WriteFile(Remote(u"W58_FOREST.s3db"_s), content);
        // Paced: unpaced on loopback, a file this size can arrive in a single 512 KiB read loop
        // and be reported once.
        auto server = Server({u"--pace-ms"_s, u"1"_s});

        QObject mainThreadReceiver;
        QList<qint64> totals;
        QByteArray received;
        std::optional<Kind> failure;
        std::optional<Kind> missing;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            W58FtpClient client;
            client.SetProgressHandler([&](qint64 total) {
                QMetaObject::invokeMethod(
                    &mainThreadReceiver,
                    [&, total] {
                        QCOMPARE(QThread::currentThread(), mainThreadReceiver.thread());
                        totals << total;
                    },
                    Qt::BlockingQueuedConnection);
            });
            failure = FailureOf([&] {
                Open(client, *server);
                received = client.Retrieve(u"W58_FOREST.s3db"_s, content.size());
            });
            missing = FailureOf([&] { client.Retrieve(u"nincs.s3db"_s); });
        }));
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 120000);

        QCOMPARE(failure, std::nullopt);
        QVERIFY(received == content);
        QVERIFY(totals.size() > 1);
        QVERIFY(std::is_sorted(totals.begin(), totals.end()));
        QCOMPARE(std::adjacent_find(totals.begin(), totals.end()), totals.end());
        QCOMPARE(totals.last(), content.size());
        QCOMPARE(missing, Kind::NotFound);
    }

    // A download into a file goes to disk as it comes: while it runs only the .part beside the
    // target grows, holding at least every byte reported so far, and the file of that name from
    // before stays until the complete download takes its place.
    void retrieveToFileWritesAsItArrives()
    {
        const QByteArray content = RandomBytes(4 * 1024 * 1024 + 5);
        WriteFile(Remote(u"W58_FOREST.s3db"_s), content);
        const QString target = m_dir->filePath(u"W58_FOREST.s3db"_s);
        const QByteArray before = "az előző letöltés";
        WriteFile(target, before);
        const QString part = W58FtpClient::PartPath(target);
        QCOMPARE(part, target + u".part"_s);
        // Paced, so the transfer lasts and reports many times whatever the machine's speed.
        auto server = Server({u"--pace-ms"_s, u"2"_s});

        struct Seen
        {
            qint64 total;
            qint64 onDisk;
            qint64 targetSize;
        };
        QList<Seen> seen;
        W58FtpClient client;
        client.SetProgressHandler([&](qint64 total) {
            seen.append({total, QFileInfo(part).size(), QFileInfo(target).size()});
        });
        FTP_OK(Open(client, *server));
        qint64 size = 0;
        FTP_OK(size = client.RetrieveToFile(u"W58_FOREST.s3db"_s, target, content.size()));
        QCOMPARE(size, content.size());
        QVERIFY(ReadFile(target) == content);
        QVERIFY(!QFile::exists(part));

        QVERIFY(seen.size() > 2);
        QVERIFY(seen.first().total < content.size());
        QCOMPARE(seen.last().total, content.size());
        for (const Seen& report : seen) {
            QVERIFY2(report.onDisk >= report.total,
                     qPrintable(u"%1 bytes reported, %2 on disk"_s.arg(report.total).arg(report.onDisk)));
            QCOMPARE(report.targetSize, qint64(before.size()));
        }
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder missing") << u"missing"_s;
        QTest::newRow(".part name taken by a folder") << u"part"_s;
        QTest::newRow("target name taken by a folder") << u"target"_s;
#ifndef _WIN32
        QTest::newRow("read-only folder") << u"readonly"_s;
        QTest::newRow("file size limit reached mid-transfer") << u"limit"_s;
#endif
    }

    // A download that can't be written or put in place ends as a local failure naming the file,
    // never as a success; no .part stays, a file from before is as it was, and the client goes on.
    void writeFailures()
    {
        QFETCH(QString, fault);
        const QByteArray content = RandomBytes(3 * 1024 * 1024);
        WriteFile(Remote(u"update.zip"_s), content);
        const QString folder = m_dir->filePath(u"tmp"_s);
        QVERIFY(QDir().mkpath(folder));
        QString target = folder + u"/update.zip"_s;
        const QByteArray earlier = "egy korábbi archívum";
        WriteFile(target, earlier);
        bool hasEarlier = true;
        QString blocker;
        auto restore = qScopeGuard(
            [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
#ifndef _WIN32
        std::optional<FileSizeLimit> limit;
#endif
        if (fault == u"missing"_s) {
            target = m_dir->filePath(u"nincs/update.zip"_s);
            hasEarlier = false;
        } else if (fault == u"part"_s) {
            blocker = W58FtpClient::PartPath(target);
        } else if (fault == u"target"_s) {
            QVERIFY(QFile::remove(target));
            hasEarlier = false;
            blocker = target;
        }
#ifndef _WIN32
        else if (fault == u"readonly"_s) {
            if (geteuid() == 0)
                QSKIP("running as root: the folder's mode does not stop writes here");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
#endif
        if (!blocker.isEmpty())
            QVERIFY(QDir().mkpath(blocker + u"/foglalt"_s));
        auto server = Server();
        W58FtpClient client;
        FTP_OK(Open(client, *server));
#ifndef _WIN32
        if (fault == u"limit"_s)
            limit.emplace(1024 * 1024);
#endif

        QString message;
        QCOMPARE(FailureOf([&] { client.RetrieveToFile(u"update.zip"_s, target, content.size()); }, &message),
                 Kind::Local);
#ifndef _WIN32
        limit.reset();
        if (fault == u"limit"_s)
            QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
#endif
        QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
        if (blocker != W58FtpClient::PartPath(target))
            QVERIFY(!QFileInfo::exists(W58FtpClient::PartPath(target)));
        if (hasEarlier)
            QCOMPARE(ReadFile(target), earlier);
        if (!blocker.isEmpty())
            QVERIFY(QFileInfo(blocker + u"/foglalt"_s).isDir());

        const QString elsewhere = m_dir->filePath(u"ujra.zip"_s);
        FTP_OK(client.RetrieveToFile(u"update.zip"_s, elsewhere, content.size()));
        QVERIFY(ReadFile(elsewhere) == content);
    }

    void store_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("serverTellsSize");
        QTest::newRow("server tells the size") << QStringList() << true;
        QTest::newRow("server without SIZE") << QStringList{u"--no-size"_s} << false;
    }

    // Uploading replaces a file of the same name and streams the whole file; SIZE confirms it.
    void store()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, serverTellsSize);
        WriteFile(Remote(u"2024.03.05._asztalos_12-345.s3db"_s), RandomBytes(5 * 1024 * 1024));
        const QByteArray content = RandomBytes(2 * 1024 * 1024 + 3);
        const QString local = m_dir->filePath(u"2024.03.05._asztalos_12-345.s3db"_s);
        WriteFile(local, content);
        auto server = Server(arguments);

        W58FtpClient client;
        qint64 lastTotal = 0;
        client.SetProgressHandler([&](qint64 total) {
            QVERIFY(total > lastTotal);
            lastTotal = total;
        });
        FTP_OK(Open(client, *server));
        FTP_OK(client.Store(local, u"2024.03.05._asztalos_12-345.s3db"_s));
        QVERIFY(ReadFile(Remote(u"2024.03.05._asztalos_12-345.s3db"_s)) == content);
        QCOMPARE(lastTotal, content.size());
        std::optional<qint64> remoteSize;
        FTP_OK(remoteSize = client.RemoteSize(u"2024.03.05._asztalos_12-345.s3db"_s));
        QCOMPARE(remoteSize, serverTellsSize ? std::optional<qint64>(content.size()) : std::nullopt);

        // Blanks, accents, "#" and "%" reach the server as they are.
        lastTotal = 0;
        FTP_OK(client.Store(local, u"új rendelés #1 %41.s3db"_s));
        QVERIFY(ReadFile(Remote(u"új rendelés #1 %41.s3db"_s)) == content);
        QVERIFY(!server->commands().contains(u"APPE"_s, Qt::CaseInsensitive));

        QCOMPARE(FailureOf([&] { client.Store(m_dir->filePath(u"nincs.s3db"_s), u"nincs.s3db"_s); }),
                 Kind::Local);
    }

    void wrongLogin()
    {
        auto server = Server();
        W58FtpClient client;
        client.SetHost(server->hostWithPort());
        client.SetUser(server->user());
        const QString wrong = u"Rossz-jelszo-9321"_s;
        client.SetPassword(wrong);
        QString message;
        QCOMPARE(FailureOf([&] { client.Connect(); }, &message), Kind::Login);
        QVERIFY(!message.isEmpty());
        QVERIFY2(!message.contains(wrong), qPrintable(message));
        QVERIFY(!client.IsConnected());
        QCOMPARE(FailureOf([&] { client.NameList(); }), Kind::NotConnected);

        // A line break in the password would smuggle a command after PASS.
        client.SetPassword(wrong + u"\r\nDELE x"_s);
        QCOMPARE(FailureOf([&] { client.Connect(); }, &message), Kind::Setting);
        QVERIFY(!message.contains(wrong));
    }

    void faults_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("expectSize");
        QTest::addColumn<QString>("note");
        QTest::addColumn<std::optional<Kind>>("failure");

        const QString limit = QString::number(1024 * 1024);
        QTest::newRow("drop during retrieve") << QStringList{u"--drop-after"_s, limit} << false << false
                                              << u"## drop RETR"_s << std::optional(Kind::Transfer);
        QTest::newRow("drop during store") << QStringList{u"--drop-after"_s, limit} << true << false
                                           << u"## drop STOR"_s << std::optional(Kind::Transfer);
        QTest::newRow("truncated, server told the size")
            << QStringList{u"--truncate"_s, limit} << false << false << u"## truncate RETR"_s
            << std::optional(Kind::Transfer);
        QTest::newRow("truncated, expected size")
            << QStringList{u"--truncate"_s, limit, u"--no-size"_s} << false << true << u"## truncate RETR"_s
            << std::optional(Kind::Incomplete);
        // Nobody can tell such a download is short: the caller's expected size is what catches it.
        QTest::newRow("truncated, nothing to compare")
            << QStringList{u"--truncate"_s, limit, u"--no-size"_s} << false << false << u"## truncate RETR"_s
            << std::optional<Kind>();
        QTest::newRow("stall during retrieve") << QStringList{u"--stall-after"_s, limit} << false << false
                                               << u"## stall RETR"_s << std::optional(Kind::Transfer);
        QTest::newRow("stall during store") << QStringList{u"--stall-after"_s, limit} << true << false
                                            << u"## stall STOR"_s << std::optional(Kind::Transfer);
    }

    // Every fault ends through the failure path (within the short test limits) and the client can
    // still disconnect.
    void faults()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, upload);
        QFETCH(bool, expectSize);
        QFETCH(QString, note);
        QFETCH(std::optional<Kind>, failure);

        const QByteArray content = RandomBytes(3 * 1024 * 1024);
        WriteFile(Remote(u"update.zip"_s), content);
        const QString local = m_dir->filePath(u"rendeles.s3db"_s);
        WriteFile(local, content);
        auto server = Server(arguments);

        W58FtpClient client;
        FTP_OK(Open(client, *server));
        QByteArray received;
        QString message;
        const auto result = FailureOf(
            [&] {
                if (upload)
                    client.Store(local, u"rendeles.s3db"_s);
                else
                    received = client.Retrieve(
                        u"update.zip"_s, expectSize ? std::optional<qint64>(content.size()) : std::nullopt);
            },
            &message);
        QVERIFY2(server->log().contains(note), qPrintable(server->log().right(2000)));
        QVERIFY2(result == failure, qPrintable(message));
        QVERIFY(!message.contains(Password));
        if (!failure)
            QVERIFY(received == content.left(1024 * 1024));

        if (!upload) {
            // The same fault with the download going to a file: no .part stays, and the file of
            // that name from before is replaced only by a download that counts as complete.
            const QString target = m_dir->filePath(u"update.zip"_s);
            WriteFile(target, "egy korábbi archívum");
            const auto toFile = FailureOf(
                [&] {
                    client.RetrieveToFile(u"update.zip"_s, target,
                                          expectSize ? std::optional<qint64>(content.size()) : std::nullopt);
                },
                &message);
            QVERIFY2(toFile == failure, qPrintable(message));
            QVERIFY(!QFile::exists(W58FtpClient::PartPath(target)));
            QVERIFY(ReadFile(target) == (failure ? "egy korábbi archívum"_ba : content.left(1024 * 1024)));
        }
        client.Disconnect();
    }

    // A download that stops moving ends when no byte has come for the stall time, not seconds later,
    // and is told as a server that did not answer in time.
    void stalledRetrieveEndsOnTime()
    {
        WriteFile(Remote(u"W58_FOREST.s3db"_s), RandomBytes(3 * 1024 * 1024));
        auto server = Server({u"--stall-after"_s, QString::number(256 * 1024)});
        const std::chrono::seconds stall(3);

        W58FtpClient client;
        client.SetHost(server->hostWithPort());
        client.SetUser(server->user());
        client.SetPassword(server->password());
        client.SetTimeouts(std::chrono::milliseconds(2000), stall);
        QElapsedTimer sinceLastByte;
        qint64 lastTotal = 0;
        client.SetProgressHandler([&](qint64 total) {
            lastTotal = total;
            sinceLastByte.start();
        });
        FTP_OK(client.Connect());
        FTP_OK(client.ChangeFolder(u"asztalos"_s));
        QString message;
        QCOMPARE(FailureOf([&] { client.Retrieve(u"W58_FOREST.s3db"_s); }, &message), Kind::Transfer);
        const qint64 quiet = sinceLastByte.elapsed();
        QCOMPARE(lastTotal, 256 * 1024);
        // libcurl looks in on an idle transfer about once a second, so the end comes up to a second
        // after the limit; a second more is room for a loaded machine. Averaging ended it at 9 s.
        QVERIFY2(quiet >= 2000 && quiet <= 5000, qPrintable(u"ended %1 ms after the last byte"_s.arg(quiet)));
        QVERIFY2(
            message.startsWith(u"Nem sikerült letölteni a(z) „W58_FOREST.s3db” fájlt az FTP-kiszolgálóról. "
                               "A kiszolgáló nem válaszolt időben."_s),
            qPrintable(message));
        QVERIFY2(message.contains(u"[libcurl 28]"_s), qPrintable(message));
        client.Disconnect();
    }

    void silentServerGetsNoFarewell_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("upload") << u"store"_s;
        QTest::newRow("download") << u"retrieve"_s;
        QTest::newRow("download into a file") << u"retrieveToFile"_s;
        QTest::newRow("listing") << u"list"_s;
    }

    // The server takes or gives the whole data, then answers nothing more. The operation ends as a
    // time-out, and the connection is dropped without QUIT: on a silent server the farewell would
    // wait as long again for its answer. The client can still log in anew afterwards.
    void silentServerGetsNoFarewell()
    {
        QFETCH(QString, operation);
        const QByteArray content = RandomBytes(4 * 1024 * 1024);
        WriteFile(Remote(u"update.zip"_s), content);
        const QString local = m_dir->filePath(u"rendeles.s3db"_s);
        WriteFile(local, content);
        auto server = Server({u"--silent-after-data"_s});

        W58FtpClient client;
        FTP_OK(Open(client, *server));
        QString message;
        const auto failure = FailureOf(
            [&] {
                if (operation == u"store"_s)
                    client.Store(local, u"rendeles.s3db"_s);
                else if (operation == u"retrieve"_s)
                    client.Retrieve(u"update.zip"_s);
                else if (operation == u"retrieveToFile"_s)
                    client.RetrieveToFile(u"update.zip"_s, m_dir->filePath(u"update.zip"_s));
                else
                    client.NameList();
            },
            &message);
        QCOMPARE(failure, Kind::Transfer);
        QVERIFY2(message.contains(u"A kiszolgáló nem válaszolt időben."_s), qPrintable(message));
        QVERIFY2(server->log().contains(u"## silent after"_s), qPrintable(server->log().right(2000)));
        client.Disconnect();
        QVERIFY(!client.IsConnected());

        // The server saw the connection close, and no QUIT came before that.
        QTRY_VERIFY_WITH_TIMEOUT(server->log().contains(u"## control connection closed"_s), 10000);
        QVERIFY2(!server->commands().contains(u"QUIT"_s), qPrintable(server->log().right(2000)));

        // A dropped connection is no lasting harm: a new one logs in again.
        FTP_OK(Open(client, *server));
        QCOMPARE(server->commands().count(u"PASS ******"_s), 2);
    }

    void unreachable_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("nothing listens") << false;
        QTest::newRow("server never greets") << true;
    }

    void unreachable()
    {
        QFETCH(bool, silent);
        auto server = Server(silent ? QStringList{u"--no-greeting"_s} : QStringList());
        if (!silent)
            server->stop();
        W58FtpClient client;
        client.SetHost(server->hostWithPort());
        client.SetUser(server->user());
        client.SetPassword(server->password());
        client.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::seconds(2));
        QString message;
        QCOMPARE(FailureOf([&] { client.Connect(); }, &message), Kind::Connect);
        QVERIFY2(message.contains(server->hostWithPort()), qPrintable(message));
        QVERIFY(!client.IsConnected());
    }

    void activeModeOnly_data()
    {
        QTest::addColumn<bool>("passiveWanted");
        QTest::newRow("active asked") << false;
        QTest::newRow("passive asked") << true;
    }

    // The server refuses passive mode, so every transfer below works only over an active data
    // connection; a passive wish changes nothing.
    void activeModeOnly()
    {
        QFETCH(bool, passiveWanted);
        WriteFile(Remote(u"20240105.prg"_s), "");
        WriteFile(Remote(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s), "katalogus");
        const QString local = m_dir->filePath(u"rendeles.s3db"_s);
        WriteFile(local, "rendeles");
        auto server = Server({u"--refuse-passive"_s});

        W58FtpClient client;
        client.SetPassive(passiveWanted);
        QStringList names;
        QByteArray catalogue;
        FTP_OK(Open(client, *server));
        FTP_OK(names = client.NameList());
        QVERIFY(names.contains(u"20240105.prg"_s));
        FTP_OK(catalogue = client.Retrieve(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s));
        QCOMPARE(catalogue, QByteArray("katalogus"));
        FTP_OK(client.Store(local, u"rendeles.s3db"_s));
        QCOMPARE(ReadFile(Remote(u"rendeles.s3db"_s)), QByteArray("rendeles"));

        const QStringList commands = server->commands();
        QVERIFY(commands.filter(QRegularExpression(u"^(EPRT|PORT) "_s)).size() >= 3);
        QCOMPARE(commands.filter(QRegularExpression(u"^(EPSV|PASV)"_s)).size(), 0);
        QVERIFY(commands.contains(u"TYPE I"_s));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent path") << u"../w58.s3db"_s;
        QTest::newRow("sub path") << u"asztalos/update.zip"_s;
        QTest::newRow("absolute") << u"/etc/passwd"_s;
        QTest::newRow("backslash") << u"..\\w58.s3db"_s;
        QTest::newRow("back path") << u"a\\b"_s;
        QTest::newRow("parent") << u".."_s;
        QTest::newRow("dots inside") << u"a..b"_s;
        QTest::newRow("current") << u"."_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("command after CR LF") << u"x.s3db\r\nDELE w58.s3db"_s;
        QTest::newRow("line feed") << u"x\ny"_s;
        QTest::newRow("holds the password") << Password;
    }

    // Refused before anything reaches the server, and the message doesn't echo the password.
    void refusedNames()
    {
        QFETCH(QString, name);
        const QString local = m_dir->filePath(u"rendeles.s3db"_s);
        WriteFile(local, "rendeles");
        auto server = Server();
        W58FtpClient client;
        FTP_OK(Open(client, *server));
        QVERIFY(!W58FtpClient::IsPlainName(name));
        const qsizetype sent = server->commands().size();

        QString message;
        QCOMPARE(FailureOf([&] { client.Retrieve(name); }, &message), Kind::Name);
        QVERIFY(!message.contains(Password));
        QVERIFY(!message.contains(u'\n'));
        QCOMPARE(FailureOf([&] { client.Store(local, name); }), Kind::Name);
        QCOMPARE(FailureOf([&] { client.RemoteSize(name); }), Kind::Name);
        QCOMPARE(FailureOf([&] { client.ChangeFolder(name); }), Kind::Name);
        QCOMPARE(server->commands().size(), sent);
        QCOMPARE(client.CurrentFolder(), QStringList{u"asztalos"_s});
    }

    // Cancel from the progress handler ends the transfer, and every later operation fails too.
    void cancel()
    {
        WriteFile(Remote(u"update.zip"_s), RandomBytes(4 * 1024 * 1024));
        auto server = Server();
        W58FtpClient client;
        client.SetProgressHandler([&](qint64) { client.Cancel(); });
        FTP_OK(Open(client, *server));
        QCOMPARE(FailureOf([&] { client.Retrieve(u"update.zip"_s); }), Kind::Cancelled);
        QCOMPARE(FailureOf([&] { client.NameList(); }), Kind::Cancelled);
        QCOMPARE(FailureOf([&] { client.Connect(); }), Kind::Cancelled);

        // Cancelled on its way into a file: the .part goes and the file from before is as it was.
        const QString target = m_dir->filePath(u"update.zip"_s);
        WriteFile(target, "egy korábbi archívum");
        W58FtpClient toFile;
        bool partSeen = false;
        toFile.SetProgressHandler([&](qint64) {
            partSeen = QFile::exists(W58FtpClient::PartPath(target));
            toFile.Cancel();
        });
        FTP_OK(Open(toFile, *server));
        QCOMPARE(FailureOf([&] { toFile.RetrieveToFile(u"update.zip"_s, target); }), Kind::Cancelled);
        QVERIFY(partSeen);
        QVERIFY(!QFile::exists(W58FtpClient::PartPath(target)));
        QCOMPARE(ReadFile(target), "egy korábbi archívum"_ba);
    }
};

QTEST_GUILESS_MAIN(TestW58FtpClient)
#include "tst_w58_ftp_client.moc"
