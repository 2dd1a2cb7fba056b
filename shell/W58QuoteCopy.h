#pragma once

#include <QString>

namespace w58::store {
class TDatabaseConnection;
} // namespace w58::store

// Copying a quote of any kind into a new one, free of windows.
namespace w58::shell {

// The copy of a quote or why there is none.
struct TQuoteCopy
{
    QString quoteId; // the new quote number; empty when nothing was copied
    QString failure; // the reason shown to the user when nothing was copied
};

// Copies the live quote into a new quote: the quote row with a new number, recordedAt as its time
// stamp, status 0 (not ordered), no reseller order number and no confirmation numbers, the same
// customer and kind, and recordedBy as its recording user (the original's when empty). Every live
// row hanging under the quote is copied with it, column for column but for its own id and the
// number of the row it hangs under: the kitchen jobs with all their line tables (cabinet rows
// with their aluminium frames, front orders with their lines), the family header, pieces and
// splashback pieces, and the other-furniture lines. Stored prices are kept as they are: the copy
// is the same quote. All of it happens in one transaction: a failure anywhere leaves no row of
// the copy behind (the failing statement is reported to the store's error sink as well).
TQuoteCopy CopyQuote(store::TDatabaseConnection& db, const QString& quoteId, const QString& recordedBy,
                     const QString& recordedAt);

} // namespace w58::shell
