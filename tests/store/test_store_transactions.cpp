// Transactions and attachments as scoped objects, on a real keyed store and with real threads.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace DB_DatabaseFunctions;

namespace {

const QString Key = u"próba-kulcs-0123456789"_s;

// The ways a scope can be left, used for transactions and attachments alike. For an attachment,
// Commit stands for calling Detach() before the end of the scope.
enum class Ending { Commit, Destruction, Exception };

} // namespace

// Lets the enum travel through the QVariant behind QFETCH. The macro specializes a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

class StoreTransactionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TDatabaseConnection> m_db;
    QStringList m_reports;

    QString Path(const QString& name) const { return m_home->filePath(name); }
    // A failed QVERIFY returns only from this helper: the test is marked as failed, but its next
    // lines still run.
    void Add(const QString& a) { QVERIFY(!InsertRecord(u"w58_notes"_s, {u"a"_s}, {a}).isEmpty()); }
    // Ordered by id, so the list shows the order of insertion. The table may carry a schema;
    // without one, the main store's own table is meant.
    QStringList Notes(const QString& table = u"w58_notes"_s)
    {
        return SelectValues(u"a"_s, table, QString(), u"note_id"_s);
    }
    // Asks SQLite itself rather than a Transaction object: autocommit is off exactly while a
    // transaction is open on the connection.
    bool InTransaction() const { return sqlite3_get_autocommit(m_db->Handle()) == 0; }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
        m_db = std::make_unique<TDatabaseConnection>();
        m_reports.clear();
        m_db->SetErrorSink([this](const QString&, const QString& statement, TDatabaseConnection::Severity) {
            m_reports.append(statement);
        });
        // Opened with false, as these tests make no materials store; what gets attached is
        // attached by the tests themselves.
        m_db->OpenWithKey(Path(u"w58.s3db"_s), Key, false);
        RunStatement(u"create table w58_notes (note_id INTEGER PRIMARY KEY, a TEXT)"_s);
    }

    void cleanup()
    {
        m_db.reset();
        m_home.reset();
    }

    void endings_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QStringList>("kept");
        // "elő" is written before the transaction begins, so it stays whatever the ending; only
        // the other two rows depend on the commit.
        QTest::newRow("committed") << Ending::Commit << QStringList{u"elő"_s, u"egy"_s, u"kettő"_s};
        QTest::newRow("left without commit") << Ending::Destruction << QStringList{u"elő"_s};
        QTest::newRow("left by an exception") << Ending::Exception << QStringList{u"elő"_s};
    }

    void endings()
    {
        QFETCH(Ending, ending);
        QFETCH(QStringList, kept);
        Add(u"elő"_s);
        // The transaction lives inside the try block, so when the exception is thrown its
        // destructor has run before the handler is entered.
        try {
            Transaction transaction(*m_db);
            QVERIFY(InTransaction());
            Add(u"egy"_s);
            Add(u"kettő"_s);
            QCOMPARE(Notes().size(), 3); // its own statements see its changes
            if (ending == Ending::Exception)
                throw std::runtime_error("abandoned");
            if (ending == Ending::Commit) {
                transaction.Commit();
                QVERIFY(transaction.IsCommitted());
            }
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!InTransaction());
        QCOMPARE(Notes(), kept);
        // Committed for good: still there when the store is opened again.
        m_db->OpenWithKey(Path(u"w58.s3db"_s), Key, false);
        QCOMPARE(Notes(), kept);
        QVERIFY(m_reports.isEmpty());
    }

    // Inside a transaction a transaction is a part of it that can be undone alone.
    void nested_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("both commit") << true << true << QStringList{u"külső"_s, u"belső"_s, u"utána"_s};
        QTest::newRow("inner rolled back") << false << true << QStringList{u"külső"_s, u"utána"_s};
        // The inner commit is only provisional: it merges its rows into the outer transaction,
        // whose rollback takes them along.
        QTest::newRow("outer rolled back") << true << false << QStringList{};
        QTest::newRow("both rolled back") << false << false << QStringList{};
    }

    void nested()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(QStringList, kept);
        {
            // Made without a connection, while the inner one is given m_db. The two nest only
            // because both mean the same connection.
            Transaction outer;
            Add(u"külső"_s);
            {
                Transaction inner(*m_db);
                Add(u"belső"_s);
                if (innerCommits)
                    inner.Commit();
            }
            QVERIFY(InTransaction()); // the inner one never ends the outer one
            Add(u"utána"_s);
            if (outerCommits)
                outer.Commit();
        }
        QVERIFY(!InTransaction());
        QCOMPARE(Notes(), kept);
        QVERIFY(m_reports.isEmpty());
    }

    // A commit the store refuses (a deferred constraint): thrown, then rolled back on leaving.
    void refusedCommit()
    {
        RunStatement(u"PRAGMA foreign_keys = ON"_s);
        RunStatement(u"create table w58_parent (parent_id INTEGER PRIMARY KEY)"_s);
        RunStatement(u"create table w58_child (child_id INTEGER PRIMARY KEY, parent_id INTEGER "
                     u"REFERENCES w58_parent (parent_id) DEFERRABLE INITIALLY DEFERRED)"_s);
        {
            Transaction transaction(*m_db);
            Add(u"árva"_s);
            // Parent 7 does not exist, yet the insert succeeds: a deferred constraint is checked
            // only at the commit.
            QVERIFY(!InsertRecord(u"w58_child"_s, {u"parent_id"_s}, {u"7"_s}).isEmpty());
            try {
                transaction.Commit();
                QFAIL("the commit went through");
            } catch (const StoreError& e) {
                QCOMPARE(e.code(), SQLITE_CONSTRAINT);
                QCOMPARE(e.statement(), u"commit;"_s);
            }
            // After a refused commit SQLite keeps the transaction open. The object must not count
            // itself as committed, or its destructor would skip the rollback and the connection
            // would stay inside the transaction.
            QVERIFY(!transaction.IsCommitted());
            QVERIFY(InTransaction());
        }
        QVERIFY(!InTransaction());
        QCOMPARE(Notes(), QStringList());
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_child"_s), QStringList{u"0"_s});
        // The connection goes on as before.
        Transaction next(*m_db);
        Add(u"új"_s);
        next.Commit();
        QCOMPARE(Notes(), QStringList{u"új"_s});
        QVERIFY(m_reports.isEmpty());
    }

    // A statement can make the store roll the whole transaction back itself: then nothing is
    // kept, the commit says so, and leaving undoes nothing more (and reports nothing).
    void transactionEndedByTheStore_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("alone") << false;
        QTest::newRow("nested") << true;
    }

    void transactionEndedByTheStore()
    {
        QFETCH(bool, nested);
        // raise(rollback) ends the whole transaction, not just the failing insert, and takes any
        // savepoints with it. A temp trigger belongs to this connection and is not written to the
        // store.
        RunStatement(u"create temp trigger refuse before insert on w58_notes when new.a = 'rossz' "
                     u"begin select raise(rollback, 'refused'); end"_s);
        {
            Transaction outer(*m_db);
            Add(u"egy"_s);
            // Declared after the outer one, so it is destroyed first, as nesting requires; it
            // stays empty when the transaction runs alone.
            std::optional<Transaction> inner;
            if (nested)
                inner.emplace(*m_db);
            QVERIFY(InsertRecord(u"w58_notes"_s, {u"a"_s}, {u"rossz"_s}).isEmpty());
            QVERIFY(!InTransaction());
            Transaction& last = nested ? *inner : outer;
            QVERIFY_THROWS_EXCEPTION(StoreError, last.Commit());
        }
        QCOMPARE(Notes(), QStringList());
        // Only the refused insert is reported. The failed commit was thrown, and the destructors
        // found nothing left to roll back.
        QCOMPARE(m_reports, QStringList{u"insert into w58_notes (a) values (?);"_s});
    }

    // A transaction or an attachment that cannot begin holds nothing.
    void failedBeginHoldsNothing()
    {
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 Attachment(*m_db, Path(u"x.s3db"_s), u"x; drop table w58_notes"_s));
        QVERIFY(!m_db->IsAttached(u"x"_s));
        m_db->Close();
        QVERIFY_THROWS_EXCEPTION(StoreError, Transaction{*m_db});
        bool free = false;
        // The lock is tried from another thread because the owner of a recursive lock can take it
        // again, so a try from this thread would prove nothing. The join makes it safe to read the
        // result afterwards.
        std::thread([&] {
            free = m_db->Lock().try_lock();
            if (free)
                m_db->Lock().unlock();
        }).join();
        QVERIFY(free);
    }

    // Another thread's statement waits for the transaction's end, so a rollback cannot take it
    // along; it runs as soon as the transaction is over.
    void otherThreadsWaitForTheTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("rolled back") << false;
        QTest::newRow("committed") << true;
    }

    void otherThreadsWaitForTheTransaction()
    {
        QFETCH(bool, commit);
        std::atomic<bool> done{false};
        // Declared outside the transaction's scope so that the transaction is destroyed first. The
        // other way round, the join would wait for an insert that is itself waiting for the
        // transaction to end, and a failed check would hang the test.
        std::jthread other; // joined also when a check below fails
        {
            Transaction transaction(*m_db);
            Add(u"saját"_s);
            other = std::jthread([&] {
                InsertRecord(u"w58_notes"_s, {u"a"_s}, {u"másik szál"_s});
                done = true;
            });
            // Room enough for the other insert to slip in if it could.
            for (int i = 0; i < 40 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The loop waits up to 40 times 5 ms, 200 ms in all, and stops early if the insert
            // gets through.
            QVERIFY(!done);
            QCOMPARE(Notes(), QStringList{u"saját"_s});
            if (commit)
                transaction.Commit();
        }
        other.join();
        // The other insert runs after the transaction, so its row comes second after a commit and
        // stands alone after a rollback.
        QCOMPARE(Notes(), commit ? (QStringList{u"saját"_s, u"másik szál"_s}) : QStringList{u"másik szál"_s});
        QVERIFY(m_reports.isEmpty());
    }

    void attachment_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("detached at once") << Ending::Commit;
        QTest::newRow("left") << Ending::Destruction;
        QTest::newRow("left by an exception") << Ending::Exception;
    }

    // Written rows stay in the attached file; the schema is gone once the scope is left.
    void attachment()
    {
        QFETCH(Ending, ending);
        const QString file = Path(u"másik tár.s3db"_s);
        try {
            Attachment attached(*m_db, file, u"masik"_s);
            QCOMPARE(attached.Schema(), u"masik"_s);
            QVERIFY(m_db->IsAttached(u"masik"_s));
            RunStatement(u"create table masik.w58_notes (note_id INTEGER PRIMARY KEY, a TEXT)"_s);
            {
                // Each transaction has a block of its own, because SQLite cannot detach a store
                // while a transaction is open; both are over before the attachment ends.
                Transaction transaction(*m_db);
                InsertRecord(u"masik.w58_notes"_s, {u"a"_s}, {u"megmarad"_s});
                transaction.Commit();
            }
            {
                Transaction transaction(*m_db);
                InsertRecord(u"masik.w58_notes"_s, {u"a"_s}, {u"visszavonva"_s});
            }
            if (ending == Ending::Exception)
                throw std::runtime_error("abandoned");
            if (ending == Ending::Commit) {
                // Once detached by hand, the destructor must not try again: a second attempt would
                // name a schema that no longer exists.
                attached.Detach();
                QVERIFY(!m_db->IsAttached(u"masik"_s));
            }
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!m_db->IsAttached(u"masik"_s));
        // Attached under another name to show that the rows belong to the file and not to the
        // schema name; only the committed one is there.
        Attachment again(*m_db, file, u"ujra"_s);
        QCOMPARE(Notes(u"ujra.w58_notes"_s), QStringList{u"megmarad"_s});
        QCOMPARE(Notes(), QStringList()); // the main store's own table
        QVERIFY(m_reports.isEmpty());
    }
};

QTEST_GUILESS_MAIN(StoreTransactionsTest)
#include "test_store_transactions.moc"
