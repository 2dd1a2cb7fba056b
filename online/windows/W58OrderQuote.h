#pragma once

#include <QString>

class QWidget;

namespace w58::online {

// The order operation behind "MEGRENDELEM!" of the quote register, for the selected quote (its
// arajanlat_id; empty when the register list is empty, and then nothing happens). It asks
// OrderQuestion (W58OrderState.h), naming the quote; on "IGEN" a kitchen-system quote (arajanlat_tipus 1)
// gets its order store written, which marks it ordered, and the order sending window uploads it
// and is waited for. Once the window has closed a message says whether the order was sent, and
// the quote's sending record (W58OrderState.h) says the same. Quotes of other types are asked
// about, neither built nor sent, and a message says why. When no order store could be written,
// a message says why and nothing is sent. The caller refreshes its quote list afterwards.
void OrderQuote(QWidget* parent, const QString& quoteId);

} // namespace w58::online
