#include "W58RegisterRules.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58RegisterSearch.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::shell {

QString OrderStatusText(OrderStatus status)
{
    switch (status) {
    case OrderStatus::NotOrdered:
        return u""_s;
    case OrderStatus::Ordered:
        return u"megrendelve"_s;
    case OrderStatus::OrderedWaiting:
        return u"megrendelve, küldésre vár"_s;
    case OrderStatus::OrderedNotSent:
        return u"megrendelve, NINCS ELKÜLDVE"_s;
    case OrderStatus::Unknown:
        break;
    }
    return QString();
}

QString OrderStatusToolTip(OrderStatus status, const QString& lastAttempt, const QString& lastError)
{
    if (status != OrderStatus::OrderedWaiting || lastAttempt.isEmpty())
        return QString();
    QString tip = u"Utolsó küldési próbálkozás: "_s + lastAttempt;
    if (!lastError.isEmpty())
        tip += u"\nOka: "_s + lastError;
    return tip;
}

OrderStatus QuoteOrderStatus(const QString& statusza, const QString& elkuldve, const QString& elvetve)
{
    if (statusza == u"0"_s)
        return OrderStatus::NotOrdered;
    if (statusza != u"1"_s)
        return OrderStatus::Unknown;
    // Only a recorded failure reads as unsent: a quote ordered before the client kept the record
    // has none, and nothing is known against it.
    if (elkuldve != u"0"_s)
        return OrderStatus::Ordered;
    return elvetve == u"1"_s ? OrderStatus::OrderedNotSent : OrderStatus::OrderedWaiting;
}

std::optional<RowColour> QuoteRowBackground(const QString& statusza, const QString& elkuldve,
                                            const QString& elvetve)
{
    switch (QuoteOrderStatus(statusza, elkuldve, elvetve)) {
    case OrderStatus::Ordered:
        return RowColour{255, 128, 0};
    case OrderStatus::OrderedWaiting:
        return RowColour{255, 236, 160};
    case OrderStatus::OrderedNotSent:
        return RowColour{255, 190, 190};
    case OrderStatus::NotOrdered:
    case OrderStatus::Unknown:
        break;
    }
    return std::nullopt;
}

namespace {

double Luminance(RowColour colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

} // namespace

double ContrastRatio(RowColour first, RowColour second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

RowColour DateTextColour(std::optional<RowColour> background)
{
    const RowColour under = background.value_or(RowColour{255, 255, 255});
    RowColour grey{128, 128, 128};
    while (grey.red > 0 && ContrastRatio(grey, under) < 4.5)
        grey = RowColour{grey.red - 1, grey.green - 1, grey.blue - 1};
    return grey;
}

namespace {

// The statement up to its conditions, reading the quotes from `from`.
QString QuoteListBody(const QString& from = u"w58_arajanlat"_s)
{
    // The texts are this file's own constants, none holds an apostrophe; the CASE mirrors
    // QuoteOrderStatus.
    const auto text = [](OrderStatus status) { return u'\'' + OrderStatusText(status) + u'\''; };
    return uR"(select w58_arajanlat.arajanlat_id as arajanlat_id,
 w58_arajanlat.megrendelo_neve as megrendelo_neve,
 w58_arajanlat.megrendelo_telefonszama as megrendelo_telefonszama,
 w58_arajanlat.megrendelo_cime as megrendelo_cime,
 w58_users.user_name as user_name,
 w58_arajanlat.rogzites_ideje as rogzites_ideje,
 w58_arajanlat.arajanlat_tipus as arajanlat_tipus,
 w58_arajanlat.rendelesszam as rendelesszam,
 w58_arajanlat.statusza as statusza,
 case w58_arajanlat.arajanlat_tipus when 1 then 'ORLAPA BASIC konyharendszer'
  when 2 then 'Relka,Vira,Pavona,Lorn' when 3 then 'Egyéb bútor' end as arajanlat_besorolas,
 case when w58_arajanlat.statusza = 0 then %1
  when w58_arajanlat.statusza = 1 and kuldes.elkuldve = 0 and kuldes.elvetve = 1 then %2
  when w58_arajanlat.statusza = 1 and kuldes.elkuldve = 0 then %4
  when w58_arajanlat.statusza = 1 then %3 end as mergendelve,
 kuldes.elkuldve as elkuldve,
 kuldes.elvetve as elvetve,
 kuldes.utolso_probalkozas as utolso_probalkozas,
 kuldes.utolso_hiba as utolso_hiba
from %5 join w58_users on w58_arajanlat.rogzitette = w58_users.user_id
 left join w58_megrendeles_kuldes as kuldes on kuldes.megrendeles_kuldes_id =
  (select max(megrendeles_kuldes_id) from w58_megrendeles_kuldes as k
   where k.arajanlat_id = w58_arajanlat.arajanlat_id and k.active = 1)
where w58_arajanlat.active=1)"_s.arg(text(OrderStatus::NotOrdered), text(OrderStatus::OrderedNotSent),
                                     text(OrderStatus::Ordered), text(OrderStatus::OrderedWaiting), from);
}

const QString Newest = u" order by w58_arajanlat.arajanlat_id desc;"_s;

} // namespace

QString QuoteListStatement(bool filtered)
{
    QString statement = QuoteListBody();
    if (filtered)
        statement += u" and w58_arajanlat.megrendelo_neve like ? escape '\\'"_s;
    statement += Newest;
    return statement;
}

QString RegisterFilterValue(const QString& typed)
{
    return DB_DatabaseFunctions::LikeEscaped(typed) + u'%';
}

QuoteListQuery QuoteList(TDatabaseConnection& db, const QString& typed)
{
    if (typed.isEmpty())
        return {QuoteListStatement(false), {}};
    std::lock_guard guard(db.Lock());
    if (!KeepsRegisterSearch(db)) {
        try {
            PrepareRegisterSearch(db); // a store whose quote table came after the opening
        } catch (const DB_DatabaseFunctions::StoreError&) {
        }
    }
    if (!KeepsRegisterSearch(db)) {
        return {QuoteListBody() + u" and w58_begins(w58_arajanlat.megrendelo_neve, ?)"_s + Newest, {typed}};
    }
    const KeyRange range = RegisterKeyRange(typed);
    QStringList bound{range.from};
    if (!range.to.isEmpty())
        bound << range.to;
    // Many quotes under the beginning, but few of them lately (a name typed in a batch long ago):
    // reading newest first would pass over most of the register before a window is met.
    if (CountInRange(db, range, FewQuotes) < FewQuotes ||
        CountAmongNewest(db, range, RecentQuotes, RecentMatches) < RecentMatches) {
        // Few: their ids from the index, in order; the rest of each row only for the rows read.
        QString keys = u" and w58_arajanlat.arajanlat_id in (select arajanlat_id from w58_arajanlat_kereso"
                       " where active=1 and kereso_kulcs >= ?"_s;
        if (!range.to.isEmpty())
            keys += u" and kereso_kulcs < ?"_s;
        return {QuoteListBody() + keys + u')' + Newest, bound};
    }
    // Many: newest first through the key table's own rows (narrow, so a scan of them is quick), each
    // quote read only when its key matches; "cross join" keeps that order of reading and "+" the
    // engine off the key index here. A window of rows is met after a few times its size.
    QString keys = u" and +kulcs.active=1 and +kulcs.kereso_kulcs >= ?"_s;
    if (!range.to.isEmpty())
        keys += u" and +kulcs.kereso_kulcs < ?"_s;
    return {QuoteListBody(u"w58_arajanlat_kereso as kulcs cross join w58_arajanlat"
                          " on w58_arajanlat.arajanlat_id = kulcs.arajanlat_id"_s) +
                keys + u" order by kulcs.arajanlat_id desc;"_s,
            bound};
}

QString NoteListStatement()
{
    return u"select feljegyzes_id, feljegyzes, active, rogzitette, rogzites_ideje from w58_feljegyzesek "
           "where active=1 order by feljegyzes_id desc;"_s;
}

bool MadeWithOlderCatalogue(const QString& recordedAt, const QString& materialsVersion,
                            const QString& forestVersion)
{
    const QString date = recordedAt.left(11);
    return date < materialsVersion || date < forestVersion;
}

} // namespace w58::shell
