#pragma once

#include "W58Error.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace w58::store {
class TDatabaseConnection;
} // namespace w58::store

// The statement layer: every statement of the program is built and run here, every value is
// bound, never pasted into the statement text. All values travel as text.
namespace w58::store::DB_DatabaseFunctions {

// A failed statement. RunStatement throws it; the other operations report it to the
// connection's error sink and go on with an empty result.
class StoreError : public w58::platform::W58Error
{
public:
    StoreError(const QString& message, const QString& statement, int code);
    QString statement() const { return m_statement; }
    QString detail() const override { return m_statement; }
    int code() const { return m_code; } // SQLite result code (26: not a database / wrong key)

private:
    QString m_statement;
    int m_code;
};

// Runs a statement that returns no rows (attach, detach, direct updates). Appends ";" when
// missing. Failures are thrown to the caller.
void RunStatement(const QString& statement, const QStringList& boundValues = {});

// insert into table (columns) values (?, ...). Returns the new row id, or "" when the insert
// failed (reported to the error sink), so that no child row can hang under a wrong parent.
QString InsertRecord(const QString& table, const QStringList& columns, const QStringList& values);
// The same on a given connection, reported to its sink.
QString InsertRecord(w58::store::TDatabaseConnection& db, const QString& table, const QStringList& columns,
                     const QStringList& values);

// update table set c1=?, ... where condition. Reports failures; returns false on failure.
bool UpdateRecords(const QString& table, const QStringList& columns, const QStringList& values,
                   const QString& condition, const QStringList& conditionValues = {});
bool UpdateRecords(w58::store::TDatabaseConnection& db, const QString& table, const QStringList& columns,
                   const QStringList& values, const QString& condition,
                   const QStringList& conditionValues = {});

// delete from table where condition. Reports failures; returns false on failure.
bool DeleteRecords(const QString& table, const QString& condition, const QStringList& conditionValues = {});

// select fields from table [where condition] [order by ordering]; the flat list of texts,
// row by row, field by field. NULL reads as "". On failure: reported, the rows read so far.
// conditionValues are bound to the condition's placeholders (user input goes only there).
QStringList SelectValues(const QString& fields, const QString& table, const QString& condition,
                         const QString& ordering, QStringList& result,
                         const QStringList& conditionValues = {});
QStringList SelectValues(const QString& fields, const QString& table, const QString& condition = QString(),
                         const QString& ordering = QString(), const QStringList& conditionValues = {});

// The id of the last successful InsertRecord on the connection; "" after a failed insert.
// A failure of the statement itself is fatal: reported as such, then the program ends.
QString LastInsertId();

// A statement with the values bound to its placeholders, as the listers are filled.
struct TStatement
{
    QString text;
    QStringList bound;
};

// A listed column: the expression under its title, which becomes the lister's column name
// (expression as "title"). A '"' in the title is doubled, so no title can end the name early.
QString Titled(const QString& expression, const QString& title);

// Reopens lister `number` with the statement (";" appended when missing). The current row
// stays where it was when a row with the same first-column value is still in the result,
// otherwise it goes to the first row. Unknown numbers do nothing. Reports failures.
void RefreshLister(int number, const QString& statement, const QStringList& boundValues = {});
void RefreshLister(int number, const TStatement& statement);

// attach database ? as schema key ? — the file name and its key are bound, so no path can change
// the statement (TDatabaseConnection::Attach). A schema name that is not a plain identifier is
// refused. Failures are thrown.
void AttachDatabase(const QString& filePath, const QString& schema);
void DetachDatabase(const QString& schema);
void AttachDatabase(w58::store::TDatabaseConnection& db, const QString& filePath, const QString& schema);
void DetachDatabase(w58::store::TDatabaseConnection& db, const QString& schema);

// Reports a failed statement to the connection's error sink as the operations above do, for a
// caller that caught the StoreError itself (a transaction, an attachment).
void ReportFailure(const QString& statement);
void ReportFailure(w58::store::TDatabaseConnection& db, const QString& statement);

// Escapes \, % and _ for a user's text used with LIKE ? ESCAPE '\'.
QString LikeEscaped(const QString& text);

} // namespace w58::store::DB_DatabaseFunctions
