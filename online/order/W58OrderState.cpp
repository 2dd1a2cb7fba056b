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

QList<Ttable_w58_megrendeles_kuldes> LiveRecords(const QString& quoteId)
{
    return IFACE_BASE_w58::List<Ttable_w58_megrendeles_kuldes>(u"active=1 and arajanlat_id=?"_s,
                                                               u"megrendeles_kuldes_id desc"_s, {quoteId});
}

} // namespace

bool RecordOrderSending(const QString& quoteId, const QString& orderFile, bool sent)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return false;
    // The lookup and the write stay together: no other statement may come between them.
    std::lock_guard guard(db->Lock());
    const QList<Ttable_w58_megrendeles_kuldes> records = LiveRecords(quoteId);
    Ttable_w58_megrendeles_kuldes record =
        IFACE_BASE_w58::High(records) >= 1 ? records.at(1) : Ttable_w58_megrendeles_kuldes{};
    const QString name = QFileInfo(orderFile).fileName();
    // A confirmation of the file last written keeps the time it was written.
    if (!sent || record.rendeles_fajl != name || record.megirva.isEmpty())
        record.megirva = Now();
    record.arajanlat_id = quoteId;
    record.rendeles_fajl = name;
    record.elkuldve = sent ? u"1"_s : u"0"_s;
    record.elkuldes_ideje = sent ? Now() : QString();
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

QString OrderQuestion(const QString& statusza, const QString& quoteId, const QString& customer)
{
    // As long as the new-quote dialog lets a name be: the question's window holds that whole.
    constexpr qsizetype LongestName = 50;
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
    return u"A rendelés NINCS ELKÜLDVE: a gyártó nem kapta meg. A rendelés elmentve maradt; "
           "a MEGRENDELEM! gombbal később újra elküldheti."_s;
}

QString NotSendableMessage(const QString& quoteType)
{
    QString quote = u"Ezt a rendelést"_s;
    if (quoteType == u"2"_s)
        quote = u"A „Relka,Vira,Pavona,Lorn” típusú rendelést"_s;
    else if (quoteType == u"3"_s)
        quote = u"Az „Egyéb bútor” típusú rendelést"_s;
    return quote + u" a program nem tudja elküldeni: csak ORLAPA BASIC konyharendszer rendelés küldhető el. "
                   "Semmi nem lett elküldve, a rendelés állapota nem változott."_s;
}

} // namespace w58::online
