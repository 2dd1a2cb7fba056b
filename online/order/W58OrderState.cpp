/*
 * Keeps, for an ordered quote, the record that follows its order file from written, through
 * automatic attempts, to sent or dropped, and supplies the Hungarian texts shown about it.
 * RecordOrderSending starts the record, WaitingSends lists what is still to go, and
 * RecordSendAttempt books the outcome of a try. DropWaitingSendIfChanged takes a send out of that
 * list once the quote's digest differs from the stored one. The functions that change a record
 * hold the connection's lock from the lookup to the write; those that only read take no lock here.
 */
#include "W58OrderState.h"

#include "DB_DatabaseConnection.h"
#include "IFACE_BASE_w58.h"

#include <QDateTime>
#include <QFileInfo>

#include <mutex>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::online {

namespace {

QString Now()
{
    return QDateTime::currentDateTime().toString(u"yyyy.MM.dd. HH:mm:ss"_s);
}

// Newest first, sent and dropped ones included, so callers judge the state themselves. Records are
// read from index 1: High below 1 means the quote has none, and at(1) is its latest.
QList<Ttable_w58_megrendeles_kuldes> LiveRecords(const QString& quoteId)
{
    return IFACE_BASE_w58::List<Ttable_w58_megrendeles_kuldes>(u"active=1 and arajanlat_id=?"_s,
                                                               u"megrendeles_kuldes_id desc"_s, {quoteId});
}

} // namespace

bool RecordOrderSending(const QString& quoteId, const QString& orderFile, bool sent, const QString& digest)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return false;
    // The lookup and the write stay together: no other statement may come between them.
    std::lock_guard guard(db->Lock());
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(quoteId);
    // Starting from the stored record lets a confirmation keep the attempts and digest already
    // there; a quote without one starts from an empty record.
    Ttable_w58_megrendeles_kuldes record =
        IFACE_BASE_w58::High(records) >= 1 ? records.at(1) : Ttable_w58_megrendeles_kuldes{};
    const QString name = QFileInfo(orderFile).fileName();
    // A confirmation of the file last written keeps the time it was written.
    if (!sent || record.rendeles_fajl != name || record.megirva.isEmpty())
        record.megirva = Now();
    if (!sent) {
        // A new file: the attempts at an earlier one say nothing of it.
        record.probalkozasok = u"0"_s;
        record.utolso_probalkozas.clear();
        record.utolso_hiba.clear();
        record.elvetve = u"0"_s;
        record.kivonat = digest;
    }
    record.arajanlat_id = quoteId;
    record.rendeles_fajl = name;
    record.elkuldve = sent ? u"1"_s : u"0"_s;
    record.elkuldes_ideje = sent ? Now() : QString();
    // An empty id marks a record that did not come from the store. Otherwise the quote's existing
    // row is rewritten under the same id, by a later order too.
    if (record.megrendeles_kuldes_id.isEmpty())
        return !IFACE_BASE_w58::Insert(record).isEmpty();
    return IFACE_BASE_w58::Update(record.megrendeles_kuldes_id, record);
}

std::optional<bool> OrderSent(const QString& quoteId)
{
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(quoteId);
    if (IFACE_BASE_w58::High(records) < 1)
        return std::nullopt;
    return records.at(1).elkuldve == u"1"_s;
}

QList<WaitingSend> WaitingSends()
{
    // The subquery looks at live records whatever their state. With records 4 (unsent) and 9
    // (sent) for one quote it gives 9: record 4 doesn't match it and 9 fails elkuldve=0, so
    // nothing is listed. A null elvetve counts as not dropped.
    QList<WaitingSend> sends;
    // Only a quote's newest live record counts: an older one was replaced by a later order.
    const QList<Ttable_w58_megrendeles_kuldes> records = IFACE_BASE_w58::List<Ttable_w58_megrendeles_kuldes>(
        u"active=1 and elkuldve=0 and coalesce(elvetve,0)=0 and megrendeles_kuldes_id = (select "
        "max(k.megrendeles_kuldes_id) from w58_megrendeles_kuldes as k where k.active=1 and "
        "k.arajanlat_id=w58_megrendeles_kuldes.arajanlat_id)"_s,
        u"megrendeles_kuldes_id"_s, {});
    for (qsizetype i = 1; i <= IFACE_BASE_w58::High(records); ++i) {
        const Ttable_w58_megrendeles_kuldes& r = records.at(i);
        // Filled by position: the first three are all QString, so a changed member order in
        // WaitingSend would still compile and mix them up.
        sends.append(
            {r.megrendeles_kuldes_id, r.arajanlat_id, r.rendeles_fajl, r.probalkozasok.toInt(), r.kivonat});
    }
    return sends;
}

bool RecordSendAttempt(const WaitingSend& send, bool ok, const QString& reason)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return false;
    std::lock_guard guard(db->Lock());
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(send.quoteId);
    if (IFACE_BASE_w58::High(records) < 1)
        return false;
    Ttable_w58_megrendeles_kuldes record = records.at(1);
    // Ordered again or dropped meanwhile: this attempt was at a file the record no longer waits for.
    if (record.megrendeles_kuldes_id != send.recordId || record.rendeles_fajl != send.file ||
        record.elkuldve != u"0"_s || record.elvetve == u"1"_s)
        return false;
    const QString now = Now();
    // An empty count reads as 0, so the first attempt gives "1".
    record.probalkozasok = QString::number(record.probalkozasok.toInt() + 1);
    record.utolso_probalkozas = now;
    record.utolso_hiba = ok ? QString() : reason;
    // After a failure elkuldve stays "0", which keeps the record in WaitingSends for another try.
    if (ok) {
        record.elkuldve = u"1"_s;
        record.elkuldes_ideje = now;
    }
    return IFACE_BASE_w58::Update(record.megrendeles_kuldes_id, record);
}

std::optional<LastAttempt> LastSendAttempt(const QString& quoteId)
{
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(quoteId);
    // RecordOrderSending clears this time for a new file, so attempts at the earlier file are no
    // longer reported.
    if (IFACE_BASE_w58::High(records) < 1 || records.at(1).utolso_probalkozas.isEmpty())
        return std::nullopt;
    return LastAttempt{records.at(1).utolso_probalkozas, records.at(1).utolso_hiba};
}

bool DropWaitingSendIfChanged(const QString& quoteId)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return false;
    std::lock_guard guard(db->Lock());
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(quoteId);
    if (IFACE_BASE_w58::High(records) < 1)
        return false;
    Ttable_w58_megrendeles_kuldes record = records.at(1);
    if (record.elkuldve != u"0"_s || record.elvetve == u"1"_s)
        return false;
    // A record without a digest was written before digests were kept: nothing is known
    // against it, so it is left waiting.
    const QString now = QuoteDigest(quoteId);
    // QuoteDigest takes the same lock again on this thread, so the lock has to be recursive. It
    // returns an empty text when the rows can't be read, and that must not pass for a change.
    if (record.kivonat.isEmpty() || now.isEmpty() || now == record.kivonat)
        return false;
    // The row stays live: OrderSent still answers false for it, while WaitingSends passes it over
    // until a new order file sets elvetve back to "0".
    record.elvetve = u"1"_s;
    return IFACE_BASE_w58::Update(record.megrendeles_kuldes_id, record);
}

QString DroppedSendMessage()
{
    return u"A rendelés a megrendelése óta megváltozott, ezért a küldésre váró korábbi változata nem lesz "
           "elküldve. A MEGRENDELEM! gombbal a mostani változatát rendelheti meg."_s;
}

QString AutomaticSendMessage(const QString& quoteId)
{
    return u"A(z) %1. sorszámú rendelés automatikusan elküldve."_s.arg(quoteId);
}

QString OrderQuestion(const QString& statusza, const QString& quoteId, const QString& customer)
{
    // As long as the new-quote dialog lets a name be: the question's window holds that whole.
    constexpr qsizetype LongestName = 50;
    // The cut leaves room for the "…": a name of 60 characters becomes 49 plus the sign, 50 in
    // all, while one of exactly 50 stays whole. Trimming avoids a blank before the sign.
    const QString name =
        customer.size() > LongestName ? customer.left(LongestName - 1).trimmed() + u'…' : customer;
    const QString question = statusza == u"1"_s ? u"Újrarendelhető a kijelölt rendelés?"_s
                                                : u"Megrendelhető a kijelölt rendelés?"_s;
    return question + u"\nSorszám: "_s + quoteId + (name.isEmpty() ? QString() : u", vevő: "_s + name);
}

QString OrderSentMessage()
{
    return u"A rendelés elküldve."_s;
}

QString OrderNotSentMessage()
{
    return u"A rendelés még NINCS ELKÜLDVE: a gyártó nem kapta meg. A rendelés elmentve maradt, és a "
           "program magától újraküldi, amíg a gyártó meg nem kapja (a listában addig „megrendelve, "
           "küldésre vár”); a MEGRENDELEM! gombbal most is újra elküldheti."_s;
}

QString NotSendableMessage(const QString& quoteType)
{
    QString quote = u"Ezt a rendelést"_s;
    // Types other than "2" and "3" keep the general wording set above.
    if (quoteType == u"2"_s)
        quote = u"A „Relka,Vira,Pavona,Lorn” típusú rendelést"_s;
    else if (quoteType == u"3"_s)
        quote = u"Az „Egyéb bútor” típusú rendelést"_s;
    return quote + u" a program nem tudja elküldeni: csak ORLAPA BASIC konyharendszer rendelés küldhető el. "
                   "Semmi nem lett elküldve, a rendelés állapota nem változott."_s;
}

} // namespace w58::online
