#pragma once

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
bool RecordOrderSending(const QString& quoteId, const QString& orderFile, bool sent);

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
