#include "W58OrderQuote.h"

#include "IFACE_BASE_w58.h"
#include "TMessageDialog.h"
#include "Tkerdes.h"
#include "Tmegrendeles_kesz.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58Outbox.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::online {

void OrderQuote(QWidget* parent, const QString& quoteId)
{
    if (quoteId.isEmpty())
        return;
    const std::optional<Ttable_w58_arajanlat> quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
    if (!quote)
        return;
    if (!Tkerdes::Ask(parent, OrderQuestion(quote->statusza, quote->arajanlat_id, quote->megrendelo_neve)))
        return;
    // Only kitchen-system quotes have an order store; the other kinds are not sent, and the
    // carpenter who said yes is told so.
    if (quote->arajanlat_tipus != u"1"_s) {
        TMessageDialog::Show(parent, NotSendableMessage(quote->arajanlat_tipus));
        return;
    }

    // The outbox keeps still until the window is done: the window sends the new file itself, and
    // an automatic send of the quote's earlier file must not race it.
    const TOutbox::Hold outboxHold(TOutbox::Instance());
    const OrderStoreResult written = WriteOrderStore(quoteId);
    if (!written.ok) {
        if (!written.message.isEmpty())
            TMessageDialog::Show(parent, written.message);
        return;
    }
    // Ordered and recorded as not sent until the server has confirmed the whole file. A
    // confirmation that cannot be recorded has been shown by the store's error dialog; the
    // register then keeps saying not sent, which is the safe side.
    Tmegrendeles_kesz window(parent);
    window.SetOrderFile(written.path);
    window.exec();
    if (window.Sent()) {
        RecordOrderSending(quoteId, written.path, true);
        TMessageDialog::Show(parent, OrderSentMessage());
    } else {
        TMessageDialog::Show(parent, OrderNotSentMessage());
    }
}

} // namespace w58::online
