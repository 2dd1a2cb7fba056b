#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

// The order store: a fresh copy of the template EBR.s3db that receives every live row of one
// kitchen-system quote, for the manufacturer to read. Its layout is a wire format: the w5_
// tables of w58::store::OrderStoreTables(), column for column, in that order.
namespace w58::online {

struct OrderStoreResult
{
    bool ok = false;
    QString path;    // the order store written (ok only)
    QString message; // why nothing was written, for the user (not ok only)
};

// <install>/rendelesek/<date stamp>_asztalos_<customer code>-<quote>.s3db, e.g.
// .../rendelesek/2024.03.05._asztalos_12-345.s3db. The customer code is written as a whole
// number without leading zeros. Empty when the quote number or the customer code is not a
// whole number (nothing else may reach a file name and, later, the server).
QString OrderStorePath(const QString& quoteId, const QString& customerCode, const QDate& date);

// Writes the order store of the quote under today's name and the run's customer code, and marks
// the quote ordered and not yet sent: statusza 1 and its sending record (W58OrderState.h) in one
// transaction with the order store's move to its name, so that whenever the program is stopped
// the quote reads as before or as ordered and not sent. The rows are written in one transaction
// on the order store; when any of them cannot be read or written, or the quote cannot be marked,
// no order store is left behind (an earlier one of the same name stays as it was), the quote's
// status and record stay, and message says what happened (the failing statement has been
// reported to the store's error sink already).
// Runs on the main thread; it holds the store connection for the whole writing.
OrderStoreResult WriteOrderStore(const QString& quoteId);
OrderStoreResult WriteOrderStore(const QString& quoteId, const QString& customerCode, const QDate& date);

// The decimal columns of an order-store table: their text has its first comma replaced by a
// point before it is written.
const QSet<QString>& DecimalColumns(const QString& orderStoreTable);
// Every table with decimal columns, with them.
const QHash<QString, QSet<QString>>& DecimalColumnsByTable();
// The columns of the front-order items written as "0" when empty.
const QSet<QString>& ItemColumnsZeroWhenEmpty();

// The texts the order operation shows when no order store could be written.
QString MissingTemplateMessage(); // "<install>\EBR.s3db fájl hiányzik! ..."
QString OrderNotWrittenMessage(); // a row could not be written, nothing was sent

} // namespace w58::online
