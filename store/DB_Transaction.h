#pragma once

#include <QString>

#include <mutex>

namespace w58::store {
class TDatabaseConnection;

// A transaction on a store connection: begun when constructed, rolled back when destroyed unless
// committed, also when an exception leaves its scope. From begin to end it holds the connection's
// lock, so a statement of another thread (a transfer thread) waits instead of becoming part of it;
// the holding thread's own statements run as usual. Never wait for another thread that uses the
// store while holding one.
//
// Begun inside a transaction of the same thread, it is a savepoint of that one: its commit keeps
// its changes for the outer transaction to commit or roll back, its rollback undoes only its own.
//
//   Transaction transaction(db);
//   ... inserts; return early or throw to roll everything back ...
//   transaction.Commit();
class Transaction
{
public:
    // Throws DB_DatabaseFunctions::StoreError when the transaction cannot begin (nothing is held).
    explicit Transaction(TDatabaseConnection& db);
    // On the data module of the run; throws StoreError without one.
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the changes last and lets other threads in again. Throws StoreError when the store
    // refuses; the transaction then stays open until destruction rolls it back.
    void Commit();
    bool IsCommitted() const { return m_committed; }

private:
    TDatabaseConnection& m_db;
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_savepoint = false;
    bool m_committed = false;
};

// A store file attached to a connection under a schema name with its own key (file name and key
// bound, see TDatabaseConnection::Attach), detached when destroyed. It holds the connection's lock while
// attached: an attached store changes what the plain table names of every statement mean, so no other
// thread's statement runs meanwhile. A transaction on the attached store is declared after the attachment, so
// that it ends first.
class Attachment
{
public:
    // Throws StoreError when the file cannot be attached or the schema is no plain identifier.
    Attachment(TDatabaseConnection& db, const QString& filePath, const QString& schema);
    ~Attachment(); // detaches if still attached; a failure goes to the connection's error sink
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Detaches now; throws StoreError when the store refuses (it then stays attached).
    void Detach();
    QString Schema() const { return m_schema; }

private:
    TDatabaseConnection& m_db;
    std::unique_lock<std::recursive_mutex> m_lock;
    QString m_schema;
    bool m_attached = false;
};

} // namespace w58::store
