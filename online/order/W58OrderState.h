#pragma once

#include <QList>
#include <QString>

#include <optional>

// Whether an ordered quote's order store reached the manufacturer. statusza turns 1 as soon as
// the order store is written, together with this record (w58_megrendeles_kuldes of the main
// store, one live row a quote) saying it is not sent yet; the record tells a written order from a
// sent one, so the register never shows an order as sent that the server did not confirm.
namespace w58::online {

// The quote's order store `orderFile` was written (sent false) or the server confirmed holding
// it whole (sent true). A later order of the same quote replaces the record, so a successful
// resend clears an earlier failure. False when the record could not be written (reported to the
// store's error sink already).
// A new written file (sent false) starts its record afresh: no attempts, not dropped, `digest`
// (QuoteDigest at writing) kept to tell a quote changed since.
bool RecordOrderSending(const QString& quoteId, const QString& orderFile, bool sent,
                        const QString& digest = QString());

// An order store written and neither confirmed nor dropped: what the outbox sends again.
struct WaitingSend
{
    QString recordId; // megrendeles_kuldes_id
    QString quoteId;
    QString file; // the bare file name in <install>/rendelesek
    int attempts = 0;
    QString digest;
};
// Oldest first; one a quote (its live record).
QList<WaitingSend> WaitingSends();
// Records one automatic attempt at the record's file: its time, and the reason when it failed
// (ok false); ok marks the file confirmed on the server. False when the record could not be
// written, or is no longer the quote's waiting one (then nothing is written).
bool RecordSendAttempt(const WaitingSend& send, bool ok, const QString& reason);
// The last automatic attempt of the quote's waiting send: time and reason; nothing when none was
// made.
struct LastAttempt
{
    QString time;
    QString reason; // empty when it did not fail
};
std::optional<LastAttempt> LastSendAttempt(const QString& quoteId);

// A digest of every row the quote's order store is written from, as it would be written now.
// Empty when the rows could not be read.
QString QuoteDigest(const QString& quoteId);
// When the quote has a waiting send and its rows are no longer those written into its file,
// the send is dropped (the file would not be what the carpenter now has) and true is returned.
// Ordering the quote again writes a new file.
bool DropWaitingSendIfChanged(const QString& quoteId);
// Told when a change dropped a waiting send.
QString DroppedSendMessage();
// The main window's status line after the outbox confirmed a send.
QString AutomaticSendMessage(const QString& quoteId);

// The record of the quote: true sent, false written but not confirmed; nothing for a quote
// without a record (never ordered, or ordered before the client kept this record).
std::optional<bool> OrderSent(const QString& quoteId);

// The question "MEGRENDELEM!" asks: "Megrendelhető a kijelölt rendelés?" (or, for a quote whose
// statusza is "1", "Újrarendelhető a kijelölt rendelés?"), and on a second line the quote's
// number and customer, so that the carpenter sees which quote he is about to order. A customer
// name too long for the question's window is cut with "…".
QString OrderQuestion(const QString& statusza, const QString& quoteId, const QString& customer);

// What the order operation tells the carpenter once the sending window has closed.
QString OrderSentMessage();    // "A rendelés elküldve."
QString OrderNotSentMessage(); // the order did not reach the manufacturer, and how to send it again
// Why ordering a quote of that type (arajanlat_tipus other than 1) sends nothing.
QString NotSendableMessage(const QString& quoteType);

} // namespace w58::online
