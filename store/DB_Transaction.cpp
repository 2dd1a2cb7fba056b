#include "DB_Transaction.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"

#include <sqlite3.h>

using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace w58::store {

namespace {

// Savepoints are found by name, the innermost first, so one name serves every depth.
const QString SavepointStatement = u"savepoint w58_nested;"_s;
const QString ReleaseStatement = u"release w58_nested;"_s;
const QString RollbackToStatement = u"rollback to w58_nested;"_s;
const QString BeginStatement = u"begin;"_s;
const QString CommitStatement = u"commit;"_s;
const QString RollbackStatement = u"rollback;"_s;

TDatabaseConnection& DataModule()
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        throw StoreError(u"no store connection"_s, QString(), SQLITE_MISUSE);
    return *db;
}

// Whether a transaction is open on the connection (under its lock).
bool InTransaction(const TDatabaseConnection& db)
{
    return db.IsOpen() && sqlite3_get_autocommit(db.Handle()) == 0;
}

} // namespace

Transaction::Transaction(TDatabaseConnection& db) : m_db(db), m_lock(db.Lock())
{
    m_savepoint = InTransaction(m_db);
    m_db.Execute(m_savepoint ? SavepointStatement : BeginStatement, {}, false);
}

Transaction::Transaction() : Transaction(DataModule()) {}

void Transaction::Commit()
{
    if (m_committed)
        return;
    m_db.Execute(m_savepoint ? ReleaseStatement : CommitStatement, {}, false);
    m_committed = true;
    m_lock.unlock();
}

Transaction::~Transaction()
{
    if (m_committed)
        return;
    // The engine may have ended the transaction itself (a full disk, a failed commit of some
    // kinds); then there is nothing left to undo.
    if (!InTransaction(m_db))
        return;
    QString statement = m_savepoint ? RollbackToStatement : RollbackStatement;
    try {
        m_db.Execute(statement, {}, false);
        if (m_savepoint) {
            statement = ReleaseStatement;
            m_db.Execute(statement, {}, false);
        }
    } catch (const StoreError&) {
        DB_DatabaseFunctions::ReportFailure(m_db, statement);
    }
}

Attachment::Attachment(TDatabaseConnection& db, const QString& filePath, const QString& schema)
    : m_db(db), m_lock(db.Lock()), m_schema(schema)
{
    DB_DatabaseFunctions::AttachDatabase(m_db, filePath, m_schema);
    m_attached = true;
}

void Attachment::Detach()
{
    if (!m_attached)
        return;
    DB_DatabaseFunctions::DetachDatabase(m_db, m_schema);
    m_attached = false;
    m_lock.unlock();
}

Attachment::~Attachment()
{
    if (!m_attached || !m_db.IsOpen())
        return;
    try {
        DB_DatabaseFunctions::DetachDatabase(m_db, m_schema);
    } catch (const StoreError& error) {
        DB_DatabaseFunctions::ReportFailure(m_db, error.statement());
    }
}

} // namespace w58::store
