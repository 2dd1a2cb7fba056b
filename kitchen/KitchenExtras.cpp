/*
 * Lists store articles for the chooser, prices the chosen one and adds or removes a job's article
 * and Forest lines. ChooserStatement builds a select and runs nothing. AddStoreArticleLine reads
 * the article, has ComputeStoreArticleLine fill a line without touching the store, and inserts it.
 * SaveButtonCaption works out the gross by the same formula, so a change of pricing must be made
 * in both.
 */
#include "KitchenExtras.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "KitchenLineRules.h"
#include "W58Factors.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::Titled;

namespace w58::kitchen {

QString OnOfferText()
{
    return u"AKCIÓS ECORGAN"_s;
}

QString ChooserCountText(const QString& typed)
{
    // A typed 0 is kept, and LIMIT 0 then lists nothing.
    const qint64 count = CN_CommonMathFunctions::TextToInteger(typed.trimmed());
    // A negative LIMIT would list every article.
    return count < 0 ? u"10"_s : QString::number(count);
}

TStatement ChooserStatement(ProductLine line, const ChooserFilters& filters)
{
    TStatement s;
    s.text = u"select aruhazi_arucikk_id, "_s + Titled(u"cikkszam"_s, ChooserColumn::Number) + u", "_s +
             Titled(u"megnevezes"_s, ChooserColumn::Name) + u", "_s +
             Titled(u"meret"_s, ChooserColumn::Size) + u", "_s +
             Titled(u"case when akcios_blanco=1 then ? else '' end"_s, ChooserColumn::Status) + u", "_s +
             Titled(u"netto_eladasi_ar"_s, ChooserColumn::NetPrice) +
             u" from w58_r_aruhazi_arucikkek where active=1 and rendelheto=1 and melvana=?"_s;
    // Values are bound in the order their question marks stand in the text. The status text comes
    // first because its mark is in the select list, ahead of the one for melvana.
    s.bound << OnOfferText() << (line == ProductLine::Melvana ? u"1"_s : u"0"_s);
    // Each filter adds its condition and its value together, which keeps marks and values in step
    // whichever filters are empty.
    if (!filters.name.isEmpty()) {
        s.text += u" and w58_begins(megnevezes, ?)"_s;
        s.bound << filters.name;
    }
    if (!filters.articleNumber.isEmpty()) {
        s.text += u" and w58_begins(cikkszam, ?)"_s;
        s.bound << filters.articleNumber;
    }
    // The id settles the order of equal names, so the limit cuts the list at the same place each
    // time. The count is bound as text, hence the cast.
    s.text += u" order by megnevezes collate hungarian, aruhazi_arucikk_id limit cast(? as integer)"_s;
    s.bound << ChooserCountText(filters.count);
    return s;
}

QString SaveButtonCaption(const QString& articleNumber, const QString& netListPrice, double multiplier)
{
    const Decimal gross = CatalogueAmount(netListPrice) * VatFactor() * Decimal::FromDouble(multiplier);
    return u"kiválaszt:"_s + articleNumber + u" (Ára: "_s + CN_CommonFunctions::CurrencyText(gross) + u')';
}

Ttable_w58_b_basic_ecorgan_termekek ComputeStoreArticleLine(const Ttable_w58_r_aruhazi_arucikkek& article,
                                                            const StoreArticleLineInput& in)
{
    const Decimal list = CatalogueAmount(article.netto_eladasi_ar);
    const Decimal gross = list * VatFactor() * Decimal::FromDouble(in.multiplier);
    // Taken from the unrounded gross, not from grossText, so the gross isn't rounded twice on the
    // way to the net.
    const Decimal net = (gross * NetFactor()).Rounded(2);
    const QString grossText = gross.Rounded(2).ToText(2);
    Ttable_w58_b_basic_ecorgan_termekek line;
    line.aruhazi_arucikk_id = article.aruhazi_arucikk_id;
    line.cikkszam = article.cikkszam;
    // With a quantity of one, the unit price and the line's price are the same text.
    line.mennyiseg = u"1"_s;
    line.basic_munka_id = in.jobId;
    line.rogzitette = in.userId;
    line.rogzites_ideje = in.stamp;
    line.arajanlatkor_brutto_eladasi_ar = grossText;
    line.arajanlatkor_brutto_egysegar = grossText;
    // The whole-number net is the rounded net rounded again, as every whole amount is written.
    line.arajanlatkor_netto_eladasi_ar = net.ToText(0);
    // No discount on a new line, so the kedv_ columns repeat the plain amounts.
    line.kedvezmeny_szazalek = QString();
    line.kedv_arajanlatkor_netto_eladasi_ar = net.ToText(2);
    line.kedv_arajanlatkor_brutto_eladasi_ar = grossText;
    line.kedv_arajanatkor_brutto_egysegar = grossText;
    // The purchase value is the list price without the multiplier.
    line.netto_beszerzesi_ar = (list * VatFactor() * NetFactor()).Rounded(2).ToText(2);
    line.netto_eladasi_ar = net.ToText(2);
    return line;
}

QString AddStoreArticleLine(const QString& articleId, const StoreArticleLineInput& in)
{
    const auto article = IFACE_BASE_w58::Get<Ttable_w58_r_aruhazi_arucikkek>(articleId);
    if (!article)
        return QString();
    Ttable_w58_b_basic_ecorgan_termekek line = ComputeStoreArticleLine(*article, in);
    return IFACE_BASE_w58::Insert(line);
}

bool SwitchOffStoreArticleLine(const QString& lineId)
{
    // An empty id stops here, before a statement is issued.
    return !lineId.isEmpty() && IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_ecorgan_termekek>(lineId);
}

bool DeleteForestLine(const QString& lineId)
{
    return !lineId.isEmpty() && IFACE_BASE_w58::Delete<Ttable_w58_b_basic_forest_termekek>(lineId);
}

} // namespace w58::kitchen
