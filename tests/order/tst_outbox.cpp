// The outbox against a real FTP server: an order written and not confirmed goes again by itself,
// each attempt is recorded, a server that is down, refusing or stalling leaves it waiting for
// the next pass, and a client killed at any moment of a send neither loses the order nor shows
// it sent before the server has it.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "TestFtpServer.h"
#include "TestInstallation.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58Outbox.h"
#include "W58RegisterRules.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace w58::store;
using namespace w58::online;

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Wine ends a child killed while its transfer thread connects or sends late or not at all (the
// same program ends at once on Linux); real Windows is not Wine and runs every case.
bool UnderWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

const QString Waiting = u"megrendelve, küldésre vár"_s;
const QString Ordered = u"megrendelve"_s;

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The child run: the outbox of the installation W58_ASZTALOS_HOME names, as the client runs it
// after log-in, until `passes` passes have ended (0: until it is killed). It prints each attempt
// and pass.
int RunChild(int argc, char** argv, int passes)
{
    QCoreApplication app(argc, argv);
    TDatabaseConnection db;
    db.MakeInstance();
    db.Open();
    TOutbox outbox;
    outbox.SetBackOff({100ms});
    outbox.SetFtpTimeouts(60000ms, 60s); // a stalled upload stays stalled until the kill
    int ended = 0;
    QObject::connect(&outbox, &TOutbox::Attempted, [](const QString& quote, bool ok, const QString& reason) {
        std::printf("attempt %s %s %s\n", qPrintable(quote), ok ? "ok" : "failed", qPrintable(reason));
        std::fflush(stdout);
    });
    QObject::connect(&outbox, &TOutbox::PassEnded, [&](int waiting) {
        std::printf("pass %d\n", waiting);
        std::fflush(stdout);
        if (passes > 0 && ++ended >= passes)
            app.quit();
    });
    outbox.Start();
    std::printf("started\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

class OutboxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;

    struct Server
    {
        QTemporaryDir root;
        std::unique_ptr<TestFtpServer> ftp;
        QString Remote(const QString& name) const { return root.filePath(u"asztalos/"_s + name); }
    };
    // A password other than the account's makes a server that refuses the log-in.
    std::unique_ptr<Server> StartServer(const QStringList& faults = {}, const QString& password = {})
    {
        auto server = std::make_unique<Server>();
        QDir(server->root.path()).mkdir(u"asztalos"_s);
        const w58admin::DemoFtpAccount& account = m_install->result().upload;
        server->ftp = std::make_unique<TestFtpServer>(server->root.path(), faults, account.user,
                                                      password.isEmpty() ? account.password : password);
        PointUploadAt(server->ftp->hostWithPort());
        return server;
    }
    // The port of a server that was stopped: a server that is down.
    void PointUploadAtDeadServer()
    {
        QTemporaryDir root;
        TestFtpServer gone(root.path());
        const QString host = gone.hostWithPort();
        gone.stop();
        PointUploadAt(host);
    }
    void PointUploadAt(const QString& host)
    {
        DB_DatabaseFunctions::AttachDatabase(m_install->path(u"internet2.s3db"_s), u"upload_settings"_s);
        Exec(u"update upload_settings.internet set update_host=? where internet_id=1"_s, {host});
        DB_DatabaseFunctions::DetachDatabase(u"upload_settings"_s);
    }
    void Exec(const QString& statement, const QStringList& values = {})
    {
        m_install->connection().Execute(statement, values, false);
    }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const auto rows = m_install->connection().Execute(statement, values, true).rows;
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    QString RegisterText(const QString& quote)
    {
        const auto result = m_install->connection().Execute(w58::shell::QuoteListStatement(false), {}, true);
        const qsizetype id = result.columns.indexOf(u"arajanlat_id"_s);
        const qsizetype text = result.columns.indexOf(u"mergendelve"_s);
        for (const QStringList& row : result.rows)
            if (row.value(id) == quote)
                return row.value(text);
        return u"(not listed)"_s;
    }
    QString Attempts(const QString& quote)
    {
        return Scalar(u"select probalkozasok from w58_megrendeles_kuldes where arajanlat_id=? and active=1 "
                      "order by megrendeles_kuldes_id desc"_s,
                      {quote});
    }

    // A kitchen quote with a job of a few lines, ordered: its order store written and waiting.
    struct Order
    {
        QString quote;
        QString path;
        QString Name() const { return QFileInfo(path).fileName(); }
    };
    Order WriteOrder()
    {
        Exec(u"insert into w58_arajanlat (megrendelo_neve, megrendelo_telefonszama, rogzitette, "
             u"rogzites_ideje, "
             "arajanlat_tipus, statusza, munka_mappa_id, basic_munka_id) values ('Küldő Kata', '+36 1 234 "
             "5678', "
             "1, '2024.12.10. 09:00', 1, 0, 0, 0)"_s);
        const QString quote = Scalar(u"select last_insert_rowid()"_s);
        Exec(
            u"insert into w58_b_basic_munka (arajanlat_id, raktari_fogo_id, teljes_netto_ar) values (?, 0, '1200,50')"_s,
            {quote});
        const QString job = Scalar(u"select last_insert_rowid()"_s);
        Exec(
            u"insert into w58_b_basic_szalas_darabok (hossz, basic_munka_id, besorolas, atemelve) values ('240', ?, 0, 0)"_s,
            {job});
        const OrderStoreResult written = WriteOrderStore(quote, u"42"_s, QDate(2024, 12, 10));
        if (!written.ok)
            qWarning("order not written: %s", qPrintable(written.message));
        return {quote, written.path};
    }
    // Earlier tests' orders are confirmed or dropped, so each test sees its own alone.
    void ForgetOtherOrders() { Exec(u"update w58_megrendeles_kuldes set elvetve=1 where elkuldve=0"_s); }

    QProcess m_child;
    QString m_childOutput;
    void StartChild(int passes)
    {
        m_childOutput.clear();
        m_child.setProcessChannelMode(QProcess::MergedChannels);
        m_child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_child.start(QCoreApplication::applicationFilePath(),
                      {u"--outbox-child"_s, QString::number(passes)});
        QVERIFY(m_child.waitForStarted());
    }
    // Reads the child's output until it holds `text`.
    bool ChildSays(const QString& text, int ms = 60000)
    {
        QDeadlineTimer deadline(ms);
        while (!m_childOutput.contains(text) && !deadline.hasExpired()) {
            m_child.waitForReadyRead(100);
            m_childOutput += QString::fromUtf8(m_child.readAll());
            if (m_child.state() == QProcess::NotRunning) {
                m_childOutput += QString::fromUtf8(m_child.readAll());
                break;
            }
        }
        return m_childOutput.contains(text);
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
    }

    void cleanupTestCase() { m_install.reset(); }

    void init() { ForgetOtherOrders(); }

    // The first pass sends what the sending window could not: the file arrives whole, the record
    // says sent with one attempt, the register "megrendelve"; a second start sends nothing.
    void waitingOrderIsSent()
    {
        const std::unique_ptr<Server> server = StartServer();
        const Order order = WriteOrder();
        QCOMPARE(RegisterText(order.quote), Waiting);
        TOutbox outbox;
        QSignalSpy sent(&outbox, &TOutbox::Sent);
        QSignalSpy passes(&outbox, &TOutbox::PassEnded);
        outbox.Start();
        QVERIFY(passes.wait(30000));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first().toString(), order.quote);
        QCOMPARE(passes.first().first().toInt(), 0);
        QCOMPARE(ReadFile(server->Remote(order.Name())), ReadFile(order.path));
        QCOMPARE(RegisterText(order.quote), Ordered);
        QCOMPARE(Attempts(order.quote), u"1"_s);
        QVERIFY(!outbox.NextDelay()); // nothing waits, nothing is due
        // The file stays in the install folder; it is not sent twice.
        QVERIFY(QFile::exists(order.path));
        outbox.Start();
        QVERIFY(passes.wait(30000));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(server->ftp->commands().count(u"STOR "_s + order.Name()), 1);
    }

    void faultLeavesItWaiting_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("down") << u"down"_s;
        QTest::newRow("refusing the log-in") << u"refusing"_s;
        QTest::newRow("stalling the upload") << u"stalling"_s;
        QTest::newRow("never answering") << u"silent"_s;
    }

    // Each failure is recorded with its reason and the order keeps waiting, with the register
    // saying so and the tool tip's time and reason in the record; the server up again, the next
    // pass sends it.
    void faultLeavesItWaiting()
    {
        QFETCH(QString, fault);
        std::unique_ptr<Server> faulty;
        if (fault == u"down"_s)
            PointUploadAtDeadServer();
        else if (fault == u"refusing"_s)
            faulty = StartServer({}, u"not-the-password"_s);
        else if (fault == u"stalling"_s)
            faulty = StartServer({u"--stall-after"_s, u"2000"_s});
        else
            faulty = StartServer({u"--no-greeting"_s});
        const Order order = WriteOrder();

        TOutbox outbox;
        outbox.SetFtpTimeouts(2000ms, 2s);
        QSignalSpy attempted(&outbox, &TOutbox::Attempted);
        QSignalSpy passes(&outbox, &TOutbox::PassEnded);
        outbox.Start();
        QVERIFY(passes.wait(60000));
        QCOMPARE(passes.first().first().toInt(), 1);
        QCOMPARE(attempted.size(), 1);
        QCOMPARE(attempted.first().at(1).toBool(), false);
        QCOMPARE(RegisterText(order.quote), Waiting);
        QCOMPARE(Attempts(order.quote), u"1"_s);
        const std::optional<LastAttempt> last = LastSendAttempt(order.quote);
        QVERIFY(last);
        QVERIFY(!last->time.isEmpty());
        QCOMPARE(last->reason, attempted.first().at(2).toString());
        QVERIFY(!last->reason.isEmpty());
        // The back-off's first wait comes next.
        QCOMPARE(outbox.NextDelay(), std::optional<std::chrono::milliseconds>(1min));

        faulty.reset();
        const std::unique_ptr<Server> server = StartServer();
        outbox.Start(); // as at the next log-in
        QVERIFY(passes.wait(60000));
        QCOMPARE(passes.last().first().toInt(), 0);
        QCOMPARE(ReadFile(server->Remote(order.Name())), ReadFile(order.path));
        QCOMPARE(RegisterText(order.quote), Ordered);
        QCOMPARE(Attempts(order.quote), u"2"_s);
        QCOMPARE(LastSendAttempt(order.quote)->reason, QString());
    }

    // Passes that leave orders waiting come after the back-off's waits in turn, the last repeated.
    void backOffInTurn()
    {
        QCOMPARE(TOutbox::DefaultBackOff(), (TOutbox::Delays{1min, 2min, 5min, 10min, 30min}));
        PointUploadAtDeadServer();
        const Order order = WriteOrder();
        TOutbox outbox;
        const TOutbox::Delays delays{30ms, 60ms, 90ms};
        outbox.SetBackOff(delays);
        QList<std::optional<std::chrono::milliseconds>> waits;
        QObject::connect(&outbox, &TOutbox::PassEnded, &outbox, [&] { waits.append(outbox.NextDelay()); });
        outbox.Start();
        QTRY_COMPARE_WITH_TIMEOUT(waits.size(), 5, 60000);
        outbox.Stop();
        QCOMPARE(waits, (QList<std::optional<std::chrono::milliseconds>>{30ms, 60ms, 90ms, 90ms, 90ms}));
        QCOMPARE(Attempts(order.quote), u"5"_s);
        QVERIFY(!outbox.NextDelay());
    }

    // While the sending window holds the outbox nothing of it runs; afterwards the back-off
    // begins afresh.
    void holdKeepsItStill()
    {
        PointUploadAtDeadServer();
        const Order order = WriteOrder();
        TOutbox outbox;
        outbox.SetBackOff({20ms});
        QSignalSpy attempted(&outbox, &TOutbox::Attempted);
        {
            const TOutbox::Hold hold(&outbox);
            outbox.Start();
            QTest::qWait(200);
            QCOMPARE(attempted.size(), 0);
            QVERIFY(!outbox.IsSending());
        }
        QVERIFY(attempted.wait(30000));
        outbox.Stop();
        QVERIFY(Attempts(order.quote).toInt() >= 1);
    }

    // A quote changed after ordering is not sent as it was: its waiting send is dropped, the
    // register says not sent, and ordering again writes a new file that waits.
    void changedQuoteIsNotSent()
    {
        const std::unique_ptr<Server> server = StartServer();
        const Order order = WriteOrder();
        // Unchanged: nothing is dropped.
        QVERIFY(!DropWaitingSendIfChanged(order.quote));
        Exec(u"update w58_arajanlat set megrendelo_neve='Más Név' where arajanlat_id=?"_s, {order.quote});
        TOutbox outbox;
        QSignalSpy passes(&outbox, &TOutbox::PassEnded);
        outbox.Start();
        QVERIFY(passes.wait(30000));
        QVERIFY(!QFile::exists(server->Remote(order.Name())));
        QCOMPARE(RegisterText(order.quote), u"megrendelve, NINCS ELKÜLDVE"_s);
        QVERIFY(!DropWaitingSendIfChanged(order.quote)); // dropped once

        const OrderStoreResult again = WriteOrderStore(order.quote, u"42"_s, QDate(2024, 12, 11));
        QVERIFY(again.ok);
        QCOMPARE(RegisterText(order.quote), Waiting);
        outbox.Start();
        QVERIFY(passes.wait(30000));
        QCOMPARE(RegisterText(order.quote), Ordered);
        QCOMPARE(ReadFile(server->Remote(QFileInfo(again.path).fileName())), ReadFile(again.path));
    }

    // An order whose file has gone is recorded as failed, with the file named, and keeps waiting.
    void missingFileIsRecorded()
    {
        const std::unique_ptr<Server> server = StartServer();
        const Order order = WriteOrder();
        const QString kept = order.path + u".kept"_s;
        QVERIFY(QFile::rename(order.path, kept));
        TOutbox outbox;
        QSignalSpy passes(&outbox, &TOutbox::PassEnded);
        outbox.Start();
        QVERIFY(passes.wait(30000));
        QCOMPARE(RegisterText(order.quote), Waiting);
        QVERIFY2(LastSendAttempt(order.quote)->reason.contains(order.Name()),
                 qPrintable(LastSendAttempt(order.quote)->reason));
        QVERIFY(server->ftp->commands().filter(u"STOR"_s).isEmpty());
        QVERIFY(QFile::rename(kept, order.path));
    }

    void killedMidSend_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("moment"); // what the server's log shows when the client is killed
        QTest::newRow("connecting to a server that never answers")
            << QStringList{u"--no-greeting"_s} << QString();
        QTest::newRow("upload half way") << QStringList{u"--stall-after"_s, u"3000"_s} << u"## stall STOR"_s;
        QTest::newRow("whole file sent, before the server's reply")
            << QStringList{u"--silent-after-data"_s} << u"## silent after"_s;
    }

    // The child is killed at that moment of its automatic send: the store still says waiting
    // (never sent before the server confirmed), and the next start sends it whole.
    void killedMidSend()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, moment);
        if (UnderWine())
            QSKIP("under Wine a child killed while its transfer thread works does not end reliably");
        std::unique_ptr<Server> faulty = StartServer(faults);
        const Order order = WriteOrder();

        StartChild(0);
        QVERIFY2(ChildSays(u"started"_s), qPrintable(m_childOutput));
        if (moment.isEmpty()) {
            QTest::qWait(500); // connected, and waiting for the greeting
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(faulty->ftp->log().contains(moment), qPrintable(faulty->ftp->log()),
                                      60000);
        }
        m_child.kill();
        QVERIFY(m_child.waitForFinished(30000));
        QCOMPARE(m_child.exitStatus(), QProcess::CrashExit);

        QCOMPARE(RegisterText(order.quote), Waiting);
        QCOMPARE(Attempts(order.quote), u"0"_s); // the attempt never ended, so nothing was recorded
        QVERIFY(QFile::exists(order.path));

        faulty.reset();
        const std::unique_ptr<Server> server = StartServer();
        StartChild(1);
        QVERIFY2(ChildSays(u"pass 0"_s), qPrintable(m_childOutput));
        QVERIFY(m_child.waitForFinished(30000));
        QCOMPARE(m_child.exitCode(), 0);
        QCOMPARE(ReadFile(server->Remote(order.Name())), ReadFile(order.path));
        QCOMPARE(RegisterText(order.quote), Ordered);
        QCOMPARE(Attempts(order.quote), u"1"_s);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--outbox-child")
        return RunChild(argc, argv, QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    OutboxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outbox.moc"
