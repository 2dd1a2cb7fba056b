/*
 * Turns what was typed for one Forest line into a catalogue article, its prices and a stored row.
 * LookUp serves the display and SaveLine the writing; both use FindActiveArticle and UnitPrice, so
 * the shown and the stored price follow one rule. The gross preview and the save both read the
 * quantity through StoredQuantity. Nothing is kept between calls: SaveLine reads the article again
 * and does not rely on an earlier look-up.
 */
#include "ForestLine.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "W58Factors.h"

#include <algorithm>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::forest {

namespace {

// QChar::isDigit would also accept the digits of other scripts, which must not reach the number
// conversion or the query.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with at most one decimal separator and at least one digit: what the quantity field takes.
bool IsPlainDecimal(QStringView text)
{
    // Commas and points share one counter, so "1,234.5" is refused for having two; "," alone fails
    // for want of a digit. A sign or an inner space is refused at once.
    int separators = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (IsAsciiDigit(c))
            ++digits;
        else if (c == u',' || c == u'.')
            ++separators;
        else
            return false;
    }
    return digits > 0 && separators <= 1;
}

// For the preview only: an unusable quantity counts as zero here, while SaveLine refuses it.
Decimal QuantityValue(const QString& typed)
{
    const std::optional<ForestQuantity> stored = StoredQuantity(typed);
    return stored ? stored->value : Decimal();
}

// The own price of the article; empty counts as 0.
Decimal OwnPrice(const Ttable_w58_r_forest_arucikkek& article)
{
    return Decimal::FromStore(article.sajat_ar);
}

} // namespace

QString WrongArticleMessage()
{
    return u"Hibás cikkszám!"_s;
}

QString MissingQuantityMessage()
{
    return u"Nincs megadva mennyiség!"_s;
}

std::optional<Ttable_w58_r_forest_arucikkek> FindActiveArticle(const QString& typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    auto rows = IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(u"active=1 and cikkszam=?"_s,
                                                                           u"forest_arucikk_id"_s, {number});
    // Rows count from 1, so High below 1 means an empty list.
    if (IFACE_BASE_W58_FOREST::High(rows) >= 1)
        return rows.at(1);
    // The catalogue writes its numbers with leading zeros up to 11 digits; the carpenter reads them
    // off a leaflet or a box without. A number of zeros only ("0000", the preset) stays no article.
    QStringView digits(number);
    // The view only moves its start along number, which has to outlive it: "00120" becomes "120",
    // "0000" becomes empty.
    while (digits.startsWith(u'0'))
        digits = digits.mid(1);
    // The empty check is needed because all_of is true for an empty range.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit))
        return std::nullopt;
    rows = IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(
        u"active=1 and ltrim(cikkszam, '0')=?"_s, u"forest_arucikk_id"_s, {digits.toString()});
    if (IFACE_BASE_W58_FOREST::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

Decimal UnitPrice(const Ttable_w58_r_forest_arucikkek& article, double multiplier)
{
    return OwnPrice(article) * Decimal::FromDouble(multiplier);
}

Lookup LookUp(const QString& typed, Mode mode, LookupFor trigger, double multiplier)
{
    Lookup r;
    if (typed.trimmed().isEmpty())
        return r;
    r.article = FindActiveArticle(typed);
    if (!r.article) {
        r.outcome = Lookup::Outcome::NotFound;
        // A failed Enter empties the quantity in Modify mode too; a successful one does so only in
        // New mode.
        r.emptyQuantity = trigger == LookupFor::Enter;
        return r;
    }
    r.outcome = Lookup::Outcome::Found;
    // Only this text is rounded; callers that go on calculating take UnitPrice itself.
    r.unitPriceText = UnitPrice(*r.article, multiplier).Rounded(2).ToText(2);
    // A modified line keeps its stored quantity; the save never touches the field.
    r.emptyQuantity = trigger == LookupFor::Enter && mode == Mode::New;
    return r;
}

std::optional<ForestQuantity> StoredQuantity(const QString& typed)
{
    QString text = typed.trimmed();
    if (!IsPlainDecimal(text))
        return std::nullopt;
    text = CN_CommonMathFunctions::CommaToPoint(text);
    // The check above leaves at least one digit and at most one separator, so these two repairs
    // are enough: ",5" is stored as "0.5" and "4," as "4".
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    if (text.endsWith(u'.'))
        text.chop(1);
    const Decimal value = Decimal::FromStore(text);
    // "0" and "0,00" count as missing. A negative value cannot get here, since a sign was refused
    // above.
    if (value.IsZero())
        return std::nullopt;
    return ForestQuantity{text, value};
}

QString QuantityOnLeave(const QString& typed)
{
    return typed.trimmed().isEmpty() ? u"0"_s : typed;
}

QString LineGrossText(const QString& typedQuantity, const Decimal& unitPrice)
{
    return CN_CommonFunctions::CurrencyText(QuantityValue(typedQuantity) * VatFactor() * unitPrice);
}

Ttable_w58_b_basic_forest_termekek ComputeLine(const Ttable_w58_r_forest_arucikkek& article,
                                               const LineInput& in)
{
    const Decimal& q = in.quantity.value;
    // The line values take the unit price unrounded; only its own column is rounded.
    const Decimal u = UnitPrice(article, in.multiplier);
    Ttable_w58_b_basic_forest_termekek line;
    line.forest_arucikk_id = article.forest_arucikk_id;
    line.cikkszam = article.cikkszam;
    line.mennyiseg = in.quantity.text;
    line.arajanlat_id = QString();
    line.rogzitette = in.userId;
    line.rogzites_ideje = in.stamp;
    line.basic_munka_id = in.jobId;
    line.netto_eladasi_egysegar = u.Rounded(2).ToText(2);
    // Own price 1.11 and multiplier 1.1 give u = 1.221: ten pieces are 12.21 net, where the
    // rounded 1.22 would give 12.20. The purchase value leaves the multiplier out and is 11.10.
    line.brutto_eladasi_ar = (q * u * VatFactor()).Rounded(2).ToText(2);
    line.netto_beszerzesi_ar = (q * OwnPrice(article)).Rounded(2).ToText(2);
    line.csoport = article.csoport;
    line.tipus = article.tipus;
    line.meret = article.meret;
    line.szin = article.szin;
    line.meegys = article.meegys;
    line.netto_eladasi_ar = (q * u).Rounded(2).ToText(2);
    return line;
}

std::optional<StoredLine> LoadLine(const QString& lineId)
{
    const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(lineId);
    if (!line)
        return std::nullopt;
    return StoredLine{line->cikkszam, line->mennyiseg};
}

QString SaveRefusalMessage(SaveRefusal refusal)
{
    switch (refusal) {
    case SaveRefusal::WrongArticle:
        return WrongArticleMessage();
    case SaveRefusal::MissingQuantity:
        return MissingQuantityMessage();
    case SaveRefusal::None:
    case SaveRefusal::NotWritten:
        break;
    }
    return QString();
}

SaveResult SaveLine(const Save& save)
{
    SaveResult r;
    // The article is checked before the quantity, so when both are wrong the article is the one
    // reported.
    const std::optional<Ttable_w58_r_forest_arucikkek> article = FindActiveArticle(save.articleNumber);
    if (!article) {
        r.refusal = SaveRefusal::WrongArticle;
        return r;
    }
    const std::optional<ForestQuantity> quantity = StoredQuantity(save.quantity);
    if (!quantity) {
        r.refusal = SaveRefusal::MissingQuantity;
        return r;
    }
    const QString stamp = save.stamp.isEmpty() ? CN_CommonDateFunctions::TimeStamp() : save.stamp;
    Ttable_w58_b_basic_forest_termekek line =
        ComputeLine(*article, {save.jobId, save.userId, stamp, *quantity, save.multiplier});
    // Modify mode without a line id writes nothing and ends as NotWritten; it does not fall back
    // to inserting a new line.
    if (save.mode == Mode::New)
        r.lineId = IFACE_BASE_w58::Insert(line);
    else if (!save.lineId.isEmpty())
        r.lineId = IFACE_BASE_w58::InsertOrUpdate(save.lineId, line);
    // An empty id is how a failed insert or update shows itself here.
    if (r.lineId.isEmpty())
        r.refusal = SaveRefusal::NotWritten;
    return r;
}

} // namespace w58::forest
