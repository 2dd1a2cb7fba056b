// The upload thread on its own, against a real FTP server: what it hands to its owner, when it
// counts an upload as complete, and that cancelling ends it without a word more.
#include "TFeltoltes.h"
#include "TestFtpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using w58::online::TFeltoltes;
using w58::online::TransferSettings;
using w58::online::TTransferThread;

namespace {

// Each test that uploads runs one TFeltoltes into a server rooted in a temporary folder and judges
// it from three sides: the signals Watch gathers in a Seen, the thread's own counters, and what
// the server stored or logged. Watch has to come before start, or early signals could be missed.
// Signals emitted by the worker are queued to the test's thread, so they reach the Seen only while
// the test processes events.
const QString Password = u"Feltölt-@:/9"_s;
// 307200 bytes: a multiple of 4, as the filling by 32-bit values needs, and above the fault limits
// of 65536 and 100000 bytes.
constexpr qint64 FileSize = 300 * 1024;

} // namespace

class FeltoltesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file; // an order store's name, as the client writes it
    QByteArray m_bytes;

    // mkpath also creates a root that does not exist yet, which silentServerAfterTheWholeFile
    // relies on for its ftp folder. The account's password is fixed here, so a wrong one can come
    // only through Settings.
    std::unique_ptr<TestFtpServer> Server(const QString& root, const QStringList& faults = {})
    {
        QDir(root).mkpath(u"asztalos"_s);
        return std::make_unique<TestFtpServer>(root, faults, TestFtpServer::defaultUser(), Password);
    }
    static TransferSettings Settings(const TestFtpServer& server, const QString& password = Password)
    {
        return TransferSettings{server.hostWithPort(), server.user(), password, true};
    }
    // A file that cannot be opened reads as empty, so a failed upload compares unequal to m_bytes
    // whether part of the file arrived or nothing did.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What the owner sees of one upload.
    struct Seen
    {
        QStringList texts;
        QList<qint64> totals;
        int done = 0;
        bool ok = false;
        QString message;
    };
    // The thread object serves as context and belongs to the test's thread, so the lambdas run
    // there and need no lock. They write to seen by reference, so it must exist as long as signals
    // can be delivered.
    static void Watch(TFeltoltes& thread, Seen& seen)
    {
        QObject::connect(&thread, &TTransferThread::StatusText, &thread,
                         [&seen](const QString& text) { seen.texts << text; });
        QObject::connect(&thread, &TTransferThread::Progress, &thread,
                         [&seen](qint64 total) { seen.totals << total; });
        QObject::connect(&thread, &TTransferThread::Done, &thread, [&seen](bool ok, const QString& message) {
            ++seen.done;
            seen.ok = ok;
            seen.message = message;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"rendelesek"_s);
        m_file = m_dir.filePath(u"rendelesek/2024.03.05._asztalos_12-345.s3db"_s);
        m_bytes.resize(FileSize);
        // The fixed seed gives the same content on every run; 307200 / 4 = 76800 values fill the
        // array exactly.
        QRandomGenerator(58).fillRange(reinterpret_cast<quint32*>(m_bytes.data()), FileSize / 4);
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(m_bytes), FileSize);
    }

    void remoteNameIsTheBareFileName()
    {
        QCOMPARE(TFeltoltes::RemoteName(m_file), u"2024.03.05._asztalos_12-345.s3db"_s);
#ifdef Q_OS_WIN
        QCOMPARE(TFeltoltes::RemoteName(u"c:\\W58_asztalos\\rendelesek\\2024.03.05._asztalos_12-345.s3db"_s),
                 u"2024.03.05._asztalos_12-345.s3db"_s);
#endif
    }

    void outcome_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<bool>("ok");
        QTest::newRow("whole file") << QStringList() << false << true;
        QTest::newRow("server that cannot tell the size") << QStringList{u"--no-size"_s} << false << true;
        QTest::newRow("dropped half way") << QStringList{u"--drop-after"_s, u"100000"_s} << false << false;
        QTest::newRow("login refused") << QStringList() << true << false;
    }

    void outcome()
    {
        QFETCH(QStringList, faults);
        QFETCH(bool, wrongPassword);
        QFETCH(bool, ok);
        QTemporaryDir root;
        const std::unique_ptr<TestFtpServer> server = Server(root.path(), faults);
        TFeltoltes thread(m_file, Settings(*server, wrongPassword ? u"rossz"_s : Password));
        thread.Ftp().SetTimeouts(std::chrono::milliseconds(5000), std::chrono::seconds(5));
        Seen seen;
        Watch(thread, seen);
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(seen.done, 1, 20000);
        // Done can arrive while the thread is still winding up, so its end is awaited before its
        // counters are read and it is destroyed.
        QVERIFY(thread.wait(5000));

        QCOMPARE(seen.ok, ok);
        QCOMPARE(thread.Incomplete(), !ok);
        QCOMPARE(seen.texts, QStringList{TFeltoltes::SendingText});
        QVERIFY(std::is_sorted(seen.totals.begin(), seen.totals.end()));
        // If no progress was reported, the index is -1, value falls back to 0, and BytesSent must
        // be 0 as well.
        QCOMPARE(thread.BytesSent(), seen.totals.value(seen.totals.size() - 1, 0));
        QVERIFY2(!seen.message.contains(Password), qPrintable(seen.message));
        const QByteArray arrived = Read(root.filePath(u"asztalos/"_s + TFeltoltes::RemoteName(m_file)));
        if (ok) {
            QVERIFY(seen.message.isEmpty());
            QCOMPARE(thread.BytesSent(), FileSize);
            QCOMPARE(arrived, m_bytes);
            QVERIFY(server->commands().contains(u"CWD asztalos"_s));
        } else {
            QVERIFY(!seen.message.isEmpty());
            QVERIFY(arrived != m_bytes);
        }
    }

    // A 4 MB order store reaches a server that then stops answering: the upload fails once the
    // stall limit has passed, as unconfirmed although every byte left, and the thread ends without
    // saying QUIT to the silent server (which would have to wait out the limit once more).
    void silentServerAfterTheWholeFile()
    {
        QTemporaryDir root;
        const QString file = root.filePath(u"2024.03.05._asztalos_12-346.s3db"_s);
        QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(59).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        {
            // The block closes the file, and so flushes it, before the upload reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        const std::unique_ptr<TestFtpServer> server =
            Server(root.filePath(u"ftp"_s), {u"--silent-after-data"_s});
        TFeltoltes thread(file, Settings(*server));
        thread.Ftp().SetTimeouts(std::chrono::milliseconds(5000), std::chrono::seconds(2));
        Seen seen;
        Watch(thread, seen);
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(seen.done, 1, 30000);
        QVERIFY(thread.wait(5000));

        QVERIFY(!seen.ok);
        QVERIFY(thread.Incomplete());
        // All 4194304 bytes count as sent although the upload failed, so BytesSent alone is no
        // proof of delivery.
        QCOMPARE(thread.BytesSent(), bytes.size());
        QVERIFY2(seen.message.contains(u"A kiszolgáló nem válaszolt időben."_s), qPrintable(seen.message));
        QVERIFY2(server->log().contains(u"## silent after STOR"_s), qPrintable(server->log()));
        // The server notices the closing in its own time; once it has, no further command can
        // come, and the search for QUIT is conclusive.
        QTRY_VERIFY_WITH_TIMEOUT(server->log().contains(u"## control connection closed"_s), 10000);
        QVERIFY2(!server->commands().contains(u"QUIT"_s), qPrintable(server->log()));
    }

    // A server that stops taking bytes: cancelled, the thread ends at once and hands over nothing
    // more, not even its last word.
    void cancelEndsTheUploadSilently()
    {
        QTemporaryDir root;
        const std::unique_ptr<TestFtpServer> server = Server(root.path(), {u"--stall-after"_s, u"65536"_s});
        // Held by pointer so that it can be destroyed at the end of the test while seen still
        // exists; as a local object declared before seen it would outlive it.
        auto thread = std::make_unique<TFeltoltes>(m_file, Settings(*server));
        Seen seen;
        Watch(*thread, seen);
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(!seen.totals.isEmpty(), 10000);
        QElapsedTimer timer;
        timer.start();
        thread->CancelAndWait();
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(thread->isFinished());
        const qsizetype totals = seen.totals.size();
        // Signals still queued from before the cancel would be delivered here and show up as a
        // Done or a further total.
        QCoreApplication::processEvents();
        QCOMPARE(seen.done, 0);
        QCOMPARE(seen.totals.size(), totals);
        QVERIFY(thread->Incomplete());
        thread.reset();
    }
};

// No widgets are used, so a QCoreApplication is enough; queued signals need it for their delivery.
QTEST_GUILESS_MAIN(FeltoltesTest)
#include "tst_feltoltes.moc"
