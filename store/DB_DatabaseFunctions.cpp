/*
 * Builds SQL text from table names, column lists and conditions, runs it on a store connection and
 * turns failures into reports. Calls without a connection argument look up the current instance
 * each time, so no connection is kept here. Record, select and lister calls catch StoreError, pass
 * a fixed message and the statement text to the error sink, and go on with an empty, false or
 * partial result; RunStatement and the attach and detach calls let the error through. Table,
 * column and condition texts are pasted as given, so user input belongs in the bound values.
 */
#include "DB_DatabaseFunctions.h"

#include "DB_DatabaseConnection.h"

#include <QRegularExpression>

#include <sqlite3.h>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::store::DB_DatabaseFunctions {

StoreError::StoreError(const QString& message, const QString& statement, int code)
    : W58Error(message), m_statement(statement), m_code(code)
{
}

namespace {

// The sink gets one of these two texts by severity; the message inside the caught StoreError is
// not passed on.
const QString OperationFailed = u"Hiba történt a művelet során!"_s;
const QString FatalFailure = u"Végzetes hiba történt, ezért program működése leáll!"_s;

// Throws instead of returning null, so a missing connection takes the same path as a failed
// statement in the callers that catch StoreError.
TDatabaseConnection& Connection()
{
    TDatabaseConnection* connection = TDatabaseConnection::Instance();
    if (!connection)
        throw StoreError(u"no store connection"_s, QString(), SQLITE_MISUSE);
    return *connection;
}

// Looks at the last character only. Prepared statements are cached by text, so "select 1" and
// "select 1;" end up sharing one entry.
QString WithSemicolon(const QString& statement)
{
    return statement.endsWith(u';') ? statement : statement + u';';
}

void Report(TDatabaseConnection& db, const QString& statement,
            TDatabaseConnection::Severity severity = TDatabaseConnection::Severity::Error)
{
    db.ReportError(severity == TDatabaseConnection::Severity::Fatal ? FatalFailure : OperationFailed,
                   statement, severity);
}

void Report(const QString& statement,
            TDatabaseConnection::Severity severity = TDatabaseConnection::Severity::Error)
{
    // With no instance there is no sink either, so the failure is dropped and the caller's return
    // value is the only sign of it.
    if (TDatabaseConnection* connection = TDatabaseConnection::Instance())
        Report(*connection, statement, severity);
}

// Table t, columns a and b and condition "id=?" give "update t set a=?,b=? where id=?;". The
// column placeholders come before those of the condition, and the values must be bound in that
// order. An empty condition leaves "where ;", which the engine rejects, so it can't update the
// whole table.
QString UpdateStatement(const QString& table, const QStringList& columns, const QString& condition)
{
    QString statement = u"update "_s + table + u" set "_s;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            statement += u',';
        statement += columns.at(i) + u"=?"_s;
    }
    statement += u" where "_s + condition + u';';
    return statement;
}

// Accepts "cat_2" but refuses "2cat", "a b" and an empty name.
bool IsIdentifier(const QString& name)
{
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return identifier.match(name).hasMatch();
}

} // namespace

void RunStatement(const QString& statement, const QStringList& boundValues)
{
    Connection().Execute(WithSemicolon(statement), boundValues, false);
}

QString InsertRecord(const QString& table, const QStringList& columns, const QStringList& values)
{
    // Without a connection there is nothing to write into and nobody to tell.
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    return db ? InsertRecord(*db, table, columns, values) : QString();
}

QString InsertRecord(TDatabaseConnection& db, const QString& table, const QStringList& columns,
                     const QStringList& values)
{
    try {
        return db.InsertInto(table, columns, values);
    } catch (const StoreError& failure) {
        // The insert's text is built inside InsertInto, so it is taken from the exception.
        Report(db, failure.statement());
        return QString();
    }
}

bool UpdateRecords(const QString& table, const QStringList& columns, const QStringList& values,
                   const QString& condition, const QStringList& conditionValues)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    return db && UpdateRecords(*db, table, columns, values, condition, conditionValues);
}

bool UpdateRecords(TDatabaseConnection& db, const QString& table, const QStringList& columns,
                   const QStringList& values, const QString& condition, const QStringList& conditionValues)
{
    const QString statement = UpdateStatement(table, columns, condition);
    try {
        // Values and condition values are joined into one list below. With columns a and b but a
        // single value, the first condition value would be bound to b. Thrown inside the try, so
        // it is reported like an engine failure.
        if (columns.size() != values.size())
            throw StoreError(u"column and value counts differ"_s, statement, SQLITE_RANGE);
        db.Execute(statement, values + conditionValues, false);
        return true;
    } catch (const StoreError&) {
        Report(db, statement);
        return false;
    }
}

// True means the statement ran, not that a row matched. The text is built before the try so that
// the handler can report it.
bool DeleteRecords(const QString& table, const QString& condition, const QStringList& conditionValues)
{
    const QString statement = u"delete from "_s + table + u" where "_s + condition + u';';
    try {
        Connection().Execute(statement, conditionValues, false);
        return true;
    } catch (const StoreError&) {
        Report(statement);
        return false;
    }
}

QStringList SelectValues(const QString& fields, const QString& table, const QString& condition,
                         const QString& ordering, QStringList& result, const QStringList& conditionValues)
{
    QString statement = u"select "_s + fields + u" from "_s + table;
    if (!condition.isEmpty())
        statement += u" where "_s + condition;
    if (!ordering.isEmpty())
        statement += u" order by "_s + ordering;
    statement += u';';
    // Cleared before anything can fail, so old content never passes for a result. conditionValues
    // must therefore not be the same list as result. Two fields over three rows give six entries,
    // with field f of row r at r * 2 + f.
    result.clear();
    try {
        Connection().ExecuteFlat(statement, conditionValues, result);
    } catch (const StoreError&) {
        Report(statement);
    }
    return result;
}

QStringList SelectValues(const QString& fields, const QString& table, const QString& condition,
                         const QString& ordering, const QStringList& conditionValues)
{
    QStringList result;
    return SelectValues(fields, table, condition, ordering, result, conditionValues);
}

QString LastInsertId()
{
    const QString statement = u"SELECT last_insert_rowid();"_s;
    try {
        TDatabaseConnection& connection = Connection();
        // The id of this thread's own last insert: after a failed insert there is none, and a
        // parallel thread's insert is not mistaken for ours. Only a thread that has not
        // inserted on the open connection asks the engine.
        if (const std::optional<QString> own = connection.LastInsertedId())
            return *own;
        // Reached only when the thread has no insert on record; an empty id kept after a failed
        // insert is returned above. The engine answers 0 when the connection has not inserted yet.
        const TDatabaseConnection::Result result = connection.Execute(statement, {});
        if (result.rows.isEmpty() || result.rows.first().isEmpty())
            return QString();
        return result.rows.first().first();
    } catch (const StoreError&) {
        Report(statement, TDatabaseConnection::Severity::Fatal);
        return QString();
    }
}

// The title 5" pipe on n.name gives n.name as "5"" pipe".
QString Titled(const QString& expression, const QString& title)
{
    QString quoted = title;
    quoted.replace(u'"', u"\"\""_s);
    return expression + u" as \""_s + quoted + u'"';
}

void RefreshLister(int number, const QString& statement, const QStringList& boundValues)
{
    TDatabaseConnection* connection = TDatabaseConnection::Instance();
    TLister* lister = connection ? connection->Lister(number) : nullptr;
    if (!lister)
        return;
    const QString text = WithSemicolon(statement);
    try {
        // Refill leaves the lister empty when it throws, so after a report the grid shows no rows
        // from the earlier statement.
        lister->Refill(text, boundValues);
    } catch (const StoreError&) {
        Report(text);
    }
}

void RefreshLister(int number, const TStatement& statement)
{
    RefreshLister(number, statement.text, statement.bound);
}

void AttachDatabase(const QString& filePath, const QString& schema)
{
    AttachDatabase(Connection(), filePath, schema);
}

void DetachDatabase(const QString& schema)
{
    DetachDatabase(Connection(), schema);
}

void AttachDatabase(TDatabaseConnection& db, const QString& filePath, const QString& schema)
{
    if (!IsIdentifier(schema))
        throw StoreError(u"invalid schema name"_s, schema, SQLITE_MISUSE);
    db.Attach(filePath, schema);
}

void DetachDatabase(TDatabaseConnection& db, const QString& schema)
{
    if (!IsIdentifier(schema))
        throw StoreError(u"invalid schema name"_s, schema, SQLITE_MISUSE);
    // The schema name is part of the text here, not a bound value, so the identifier check has to
    // come first.
    db.Execute(u"detach database "_s + schema + u';', {}, false);
}

// Reports with Error severity, so the program goes on.
void ReportFailure(const QString& statement)
{
    Report(statement);
}

void ReportFailure(TDatabaseConnection& db, const QString& statement)
{
    Report(db, statement);
}

// The text 50%_a becomes 50\%\_a. The backslash is escaped too, or one typed by the user would
// change the meaning of the character after it. SQLite's LIKE has no escape character by default,
// so the statement must name it. Wildcards of the caller's own are added after this call.
QString LikeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace w58::store::DB_DatabaseFunctions
