/*
 * Checks, prices and totals the lines of a front order, working only on values handed in. For a
 * front line the result of CheckFrontSize feeds DecideFrontSave, and ComputeFrontLine then prices
 * the same typed texts, throwing on entries it cannot read as a count or size. Amounts and areas
 * travel as text in the line records: ComputeOrderTotals reads back the sale values and areas of
 * the lines and ApplyOrderTotals copies the sums into the order row. FrontOrderState carries
 * colour, milling and the last choices from one line to the next, and the two Setup functions turn
 * it into what a dialog opens with.
 */
#include "FrontRules.h"

#include "CN_CommonMathFunctions.h"
#include "W58Factors.h"
#include "W58TextSearch.h"

#include <algorithm>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::fronts {

using Line = Ttable_w58_r_quellan_megrendeles_tetelei;

namespace {

// Ids, flags and amounts are text in the records, so this one constant serves as "no such id",
// "off" and a zero amount. Comparisons with it are textual: "0" matches, "00" or "0.00" does not.
const QString Zero = u"0"_s;

// SetupFrontLineDialog reads these flags back by comparing with "1", so the two texts must stay as
// they are.
QString Flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// A whole count as typed into a quantity field; empty gives the field's default. The field takes
// digits only, so anything else is a fault of the caller and is not priced silently.
qint64 TypedCount(const QString& text, qint64 whenEmpty)
{
    if (text.trimmed().isEmpty())
        return whenEmpty;
    const qint64 n = CN_CommonMathFunctions::TextToInteger(text);
    // Zero passes here; keeping a zero quantity out of an order is the task of QuantityGiven,
    // which runs before pricing.
    if (n < 0)
        throw CN_CommonMathFunctions::ConversionError(u"'%1' nem érvényes mennyiség"_s.arg(text));
    return n;
}

// Turns the quiet -1 of TypedMillimetres into an exception, because a negative side would
// otherwise flow into the area and the price.
qint64 Millimetres(const QString& text)
{
    const qint64 mm = TypedMillimetres(text);
    if (mm < 0)
        throw CN_CommonMathFunctions::ConversionError(u"'%1' nem érvényes méret"_s.arg(text));
    return mm;
}

} // namespace

// ---- the size of a front line ----

qint64 TypedMillimetres(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Signs, decimal points and inner spaces are refused as well: " 126 " gives 126, while "12 6",
    // "+126" and "126.5" give -1.
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return -1;
    return CN_CommonMathFunctions::TextToInteger(trimmed);
}

// A series size is looked for first, so a listed size needs no custom permission and never gets
// the too-small mark. The custom route needs all three flags: the milling allows it, the box is
// ticked and the front type can be ordered that way.
FrontSizeCheck CheckFrontSize(const FrontSizeEntry& entry)
{
    // An unreadable side arrives as -1 and needs no test of its own, since the minimum at the end
    // refuses it.
    const qint64 h = TypedMillimetres(entry.height);
    const qint64 w = TypedMillimetres(entry.width);
    FrontSizeCheck check;
    // Height and width must both match in their own places: a listed 720 × 396 does not admit 396
    // × 720.
    if (entry.seriesSizes.contains(FrontSize{h, w})) {
        check.orderable = true;
    } else if (entry.customEnabled && entry.customTicked && entry.typeCustomOrderable) {
        // The limits themselves are allowed: 126 × 250 keeps its pattern, 125 × 600 is orderable
        // without it. A height of 2600 with a width of 300 meets neither branch and stays refused.
        if (h >= SmallestPatternHeight && h <= LargestCustomHeight && w >= SmallestPatternWidth &&
            w <= LargestCustomWidth) {
            check.orderable = true;
        } else if (h < SmallestPatternHeight || w < SmallestPatternWidth) {
            // Made, but without the milling pattern: the pattern needs room.
            check.orderable = true;
            check.tooSmall = true;
        }
    }
    // Must come last, because it overrides both routes: a listed size of 110 × 600 is refused too.
    // Resetting the whole result also clears tooSmall, so a refused size never carries the pattern
    // notice.
    if (h < SmallestFront || w < SmallestFront)
        check = FrontSizeCheck{};
    return check;
}

bool QuantityGiven(const QString& typed)
{
    // Zeros are judged by character, not by value: "000" counts as not given, "010" is given as
    // soon as the 1 is met.
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The field takes digits only; anything else is left to the pricing to refuse loudly.
    for (const QChar c : trimmed)
        if (c != u'0')
            return true;
    return false;
}

FrontSaveDecision DecideFrontSave(const QString& quantity, const FrontSizeCheck& size,
                                  const QString& categoryId)
{
    // A fresh decision has save off, so each early return below is a refusal and only the last
    // step allows writing.
    FrontSaveDecision d;
    if (!QuantityGiven(quantity)) {
        d.messages << Text::MissingQuantity;
        return d;
    }
    if (!size.orderable) {
        d.messages << Text::SizeRefused;
        return d;
    }
    // There is no return here on purpose of the flow: a small front without a category yields two
    // messages, the notice and then the refusal.
    if (size.tooSmall)
        d.messages << Text::TooSmallForPattern;
    // "0" is what quellan_kategoria_kereses gives when milling and colour share no category; empty
    // covers an id that was never filled.
    if (categoryId.isEmpty() || categoryId == Zero) {
        d.messages << Text::NoCategory;
        return d;
    }
    d.save = true;
    return d;
}

// ---- the category line ----

QString CategoryLineAfterChoice(const CategoryLineInput& in)
{
    // Tested before the tick, so a missing category is reported for a custom size as well.
    if (in.categoryId.isEmpty() || in.categoryId == Zero)
        return Text::CategoryUnknown;
    // The price text goes in as it was read, without formatting: number "3" and price "25000" give
    // "kat.:3 bruttó ár:25000Ft/nm".
    if (in.customTicked)
        return in.irregularPrice
                   ? u"kat.:"_s + in.sorszam + u" bruttó ár:"_s + *in.irregularPrice + u"Ft/nm"_s
                   : Text::CustomSize;
    return SeriesCategory(in.categoryId, in.sorszam);
}

QString CategoryLineAfterCheckBoxClick(const CategoryLineInput& in)
{
    // While the box is ticked neither the category nor an irregular price is looked at. Unticked,
    // the call can only end in the unknown or the series text.
    return in.customTicked ? Text::CustomSize : CategoryLineAfterChoice(in);
}

// ---- the price and area of a front line ----

Decimal FrontArea(qint64 quantity, qint64 height, qint64 width)
{
    // The quantity is multiplied in before the division, so the cut to three decimals happens once
    // for the whole line and not per front. Two fronts of 720 × 396 make 570240 mm², that is
    // 0.57024 and so 0.570 m².
    const Decimal squareMillimetres =
        Decimal::FromInteger(quantity) * Decimal::FromInteger(height) * Decimal::FromInteger(width);
    return squareMillimetres.DividedBy(Decimal::FromInteger(1000000), 3);
}

QString SeriesCategory(const QString& categoryId, const QString& categoryNumber)
{
    // An id can be present while its number is empty: FillCatalogueValues leaves the number empty
    // when the category row is not found.
    if (categoryId.isEmpty() || categoryId == Zero || categoryNumber.isEmpty())
        return Text::CategoryUnknown;
    return u"kat.:"_s + categoryNumber;
}

QString SeriesClass(const QString& categoryId, const QString& categoryNumber)
{
    // The stored class names the category that priced the line; the category line shows the same
    // words, so what is sent is what the carpenter saw.
    return u"SZÉRIA "_s + SeriesCategory(categoryId, categoryNumber);
}

// Net catalogue prices become gross through the VAT factor, are multiplied by the area, and the
// multiplier turns purchase into sale. The catalogue part of the input must be filled first by
// FillCatalogueValues. Unreadable quantity or size text throws ConversionError before anything is
// priced.
Line ComputeFrontLine(const FrontLineInput& in)
{
    const qint64 n = TypedCount(in.quantity, 1);
    const qint64 h = Millimetres(in.height);
    const qint64 w = Millimetres(in.width);
    const Decimal m = Decimal::FromDouble(in.multiplier);
    const Decimal vat = VatFactor();

    Ttable_w58_r_quellan_megrendeles_tetelei t;
    // The same three-decimal area is used for the price and stored in the line, so a series value
    // can be recalculated from the stored unit price and area.
    const Decimal a = FrontArea(n, h, w);
    const QString area = a.ToText(3);

    Decimal purchase, sale;
    if (!in.custom) {
        // Series fronts are priced from the unit prices as stored, two decimals each.
        const Decimal unit = (Decimal::FromStore(in.categoryPrice) * vat).Rounded(2);
        // The sale unit starts from the already rounded purchase unit. A gross 12700.456 becomes
        // 12700.46, and with a multiplier of 1.333 the sale unit is 16929.71; rounding only at the
        // end could give other fillér amounts.
        const Decimal unitSale = (unit * m).Rounded(2);
        t.rendeleskor_besz_ar = unit.ToText(2);
        t.rendeleskor_elad_ar = unitSale.ToText(2);
        purchase = unit * a;
        sale = unitSale * a;
        t.besorolas = SeriesClass(in.categoryId, in.categoryNumber);
    } else {
        // The custom unit price enters the line value unrounded; only its stored text has two
        // decimals.
        const Decimal unit = Decimal::FromStore(in.glazed ? in.customGlazedPrice : in.customSolidPrice) * vat;
        t.rendeleskor_besz_ar = unit.ToText(2);
        t.rendeleskor_elad_ar = (unit * m).ToText(2);
        if (in.irregularPrice) {
            // The category's own custom price is gross already.
            const Decimal p = Decimal::FromStore(*in.irregularPrice);
            // No VAT factor here, or the tax would be counted twice.
            purchase = p * a;
            sale = p * m * a;
            t.besorolas = u"EGYEDI"_s;
        } else {
            purchase = unit * a;
            sale = unit * m * a;
            t.besorolas = in.glazed ? u"EGYEDI ÜVEGES"_s : u"EGYEDI"_s;
        }
    }
    // The rebate is charged by area on top of either kind of price and gets the same multiplier on
    // the sale side. It enters the line values only; the stored unit prices do not contain it.
    if (in.rebated) {
        const Decimal r = Decimal::FromStore(in.rebatingPrice) * vat * a;
        purchase += r;
        sale += r * m;
    }

    t.quellan_megrendeles_id = in.orderId;
    t.rendelt_mennyiseg = QString::number(n);
    // The long texts keep rounding out of the lines: ComputeOrderTotals adds the sale values up
    // and rounds the sum.
    t.tetel_brutto_beszerzesi_ara = purchase.ToText(20);
    t.tetel_brutto_eladasi_ara = sale.ToText(20);
    t.quellan_kategoria_id = in.categoryId;
    t.maras_id = in.millingId;
    t.quellan_szin_id = in.colourId;
    t.front_tipus_id = in.frontTypeId;
    t.terulet = area;
    t.magassag = QString::number(h);
    t.szelesseg = QString::number(w);
    // Height comes first: 720 high and 396 wide is stored as "720x396".
    t.meret = QString::number(h) + u'x' + QString::number(w);
    t.egyedi_meret = Flag(in.custom);
    // This zero is what makes the row a front line for IsFrontLine and for the grid queries.
    t.quellan_egyebtermek_id = Zero;
    t.panthelymarasok_szama = Zero;
    // ComputeOrderTotals adds this charge to the sale value, so a freshly computed line starts
    // with none.
    t.panthelymarasokert_fizetni_kell = u"0.00"_s;
    // The line's area goes to exactly one of the four classes.
    t.terulet_szeria = !in.custom && !in.glazed ? area : Zero;
    t.terulet_uveges = !in.custom && in.glazed ? area : Zero;
    t.terulet_egyedi = in.custom && !in.glazed ? area : Zero;
    t.terulet_egyedi_uveges = in.custom && in.glazed ? area : Zero;
    t.terulet_g_szeria = t.terulet_g_uveges = t.terulet_g_egyedi = t.terulet_g_egyedi_uveges = Zero;
    t.nem_lesz_marasminta_rajta_mert_kicsi = Flag(in.tooSmall);
    // This area comes on top of the class area above, so adding all the area columns together
    // would count a rebated front twice.
    t.terulet_falcolas = in.rebated ? area : Zero;
    t.terulet_g_falcolas = Zero;
    t.falcolassal = Flag(in.rebated);
    return t;
}

// ---- other products ----

QString OtherProductText(const Ttable_w58_r_quellan_egyeb_termekek& product)
{
    QString text = product.megnevezes;
    // A name "Léc" with width "60" and the other dimensions "0" gives "Léc szél.:60". The
    // comparison is with the exact text "0", so an empty value still adds its label.
    auto add = [&text](const QString& label, const QString& value) {
        if (value != Zero)
            text += label + value;
    };
    add(u" mag.:"_s, product.magassag);
    add(u" szél.:"_s, product.szelesseg);
    add(u" hossz.:"_s, product.hosszusag);
    add(u" átm.:"_s, product.atmero);
    return text;
}

bool AntiqueRuleKept(const QString& colourName, const QString& productText)
{
    const QString antique = u"ANTIK"_s;
    // Equality of the two answers means both or neither. The search is case-sensitive and finds
    // the capitals anywhere in the text.
    return colourName.contains(antique) == productText.contains(antique);
}

QString OtherLineRefusal(const QString& colourName, const QString& productText, const QString& quantity)
{
    // When both rules fail, only the antique refusal is reported.
    if (!AntiqueRuleKept(colourName, productText))
        return Text::AntiqueRule;
    if (!QuantityGiven(quantity))
        return Text::MissingQuantity;
    return QString();
}

// Priced by the piece, so no area is computed and the area columns are left unset. An empty
// quantity counts as 0 and gives a line of no value.
Line ComputeOtherLine(const OtherLineInput& in)
{
    const qint64 n = TypedCount(in.quantity, 0);
    const Decimal m = Decimal::FromDouble(in.multiplier);
    const Decimal unit = Decimal::FromStore(in.unitPrice) * VatFactor();
    const Decimal purchase = Decimal::FromInteger(n) * unit;

    Ttable_w58_r_quellan_megrendeles_tetelei t;
    t.quellan_megrendeles_id = in.orderId;
    t.rendelt_mennyiseg = QString::number(n);
    t.rendeleskor_besz_ar = unit.ToText(2);
    t.rendeleskor_elad_ar = (unit * m).ToText(2);
    // The value comes from the unrounded unit price, so it may differ from stored unit times
    // quantity: a gross unit of 10.004 is stored as 10.00, but five pieces are stored as 50.02.
    t.tetel_brutto_beszerzesi_ara = purchase.ToText(2);
    t.tetel_brutto_eladasi_ara = (purchase * m).ToText(2);
    t.quellan_kategoria_id = Zero;
    t.maras_id = Zero;
    t.quellan_szin_id = in.colourId;
    t.front_tipus_id = Zero;
    t.magassag = Zero;
    t.szelesseg = Zero;
    t.egyedi_meret = Zero;
    // A product id other than "0" keeps this row out of the front lines, and so away from the
    // colour and milling lock.
    t.quellan_egyebtermek_id = in.productId;
    t.garanciaban_kerve = Zero;
    return t;
}

// ---- the order ----

FrontOrderTotals ComputeOrderTotals(const QList<Line>& lines, double multiplier)
{
    // The position in this list is the position in sums, in totals.areas and in AreaColumns, and
    // ApplyOrderTotals relies on it by index. A new or moved column has to change in all of these
    // places together.
    static constexpr std::array<QString Line::*, 10> areaFields{
        &Line::terulet_szeria,        &Line::terulet_uveges,   &Line::terulet_egyedi,
        &Line::terulet_egyedi_uveges, &Line::terulet_falcolas, &Line::terulet_g_szeria,
        &Line::terulet_g_uveges,      &Line::terulet_g_egyedi, &Line::terulet_g_egyedi_uveges,
        &Line::terulet_g_falcolas};

    std::array<Decimal, 10> sums;
    Decimal gross;
    for (const Line& line : lines) {
        for (std::size_t i = 0; i < areaFields.size(); ++i)
            sums[i] += Decimal::FromStore(line.*areaFields[i]);
        gross += Decimal::FromStore(line.tetel_brutto_eladasi_ara) +
                 Decimal::FromStore(line.panthelymarasokert_fizetni_kell);
    }
    FrontOrderTotals totals;
    totals.gross = gross;
    // Net is taken from the exact gross, not from its two-decimal text, so rounding is not applied
    // twice.
    const Decimal net = gross * DoubleNetFactor();
    totals.grossText = gross.ToText(2);
    totals.netText = net.ToText(2);
    // Net purchase is worked back from the sale side and does not add up the purchase values of
    // the lines. A net of 1000.00 with a multiplier of 1.25 gives 800.00, hinge-hole charges
    // included.
    totals.netPurchaseText = net.DividedBy(Decimal::FromDouble(multiplier), 2).ToText(2);
    for (std::size_t i = 0; i < sums.size(); ++i)
        totals.areas[i] = sums[i].ToText(4);
    return totals;
}

void ApplyOrderTotals(Ttable_w58_r_quellan_megrendelesek& order, const FrontOrderTotals& totals)
{
    order.rendeleskor_osszes_elad_ar = totals.grossText;
    order.netto_eladasi_ar = totals.netText;
    order.netto_beszerzesi_ar = totals.netPurchaseText;
    // The indexes follow the order of areaFields in ComputeOrderTotals; a shifted index would
    // store one class's area under another without any error.
    order.terulet_szeria = totals.areas[0];
    order.terulet_uveges = totals.areas[1];
    order.terulet_egyedi = totals.areas[2];
    order.terulet_egyedi_uveges = totals.areas[3];
    order.terulet_falcolas = totals.areas[4];
    order.terulet_g_szeria = totals.areas[5];
    order.terulet_g_uveges = totals.areas[6];
    order.terulet_g_egyedi = totals.areas[7];
    order.terulet_g_egyedi_uveges = totals.areas[8];
    order.terulet_g_falcolas = totals.areas[9];
    // The purchase total is not recalculated here, only its decimal sign changes: "1234,5" becomes
    // "1234.5", and a text with a point stays as it is.
    order.rendeleskor_osszes_besz_ar.replace(u',', u'.');
}

Ttable_w58_r_quellan_megrendelesek NewFrontOrder(const QString& jobId, const QString& userId)
{
    // The area and sale columns are not set here; they get their values when ApplyOrderTotals runs
    // on the row.
    Ttable_w58_r_quellan_megrendelesek o;
    o.megrendelo_id = Zero;
    o.rogzitette = userId;
    o.rogzites_ideje = QString();
    o.rendeleskor_osszes_besz_ar = Zero;
    o.tmp = u"1"_s;
    o.rendeles_datum = QString();
    o.napnev_id = Zero;
    o.megjegyzes = QString();
    o.basic_munka_id = jobId;
    o.kiegeszito_frontrendeles = u"1"_s;
    return o;
}

// ---- the order window's state ----

bool IsFrontLine(const Line& line)
{
    // Compared as text, so an empty product id does not count as a front.
    return line.quellan_egyebtermek_id == Zero;
}

void FrontOrderState::FollowFirstFrontLine(const QList<Line>& activeLines)
{
    // "First" depends on the order of the list; ActiveOrderLines sorts by line id, so this is the
    // lowest id among the active fronts.
    const auto first = std::find_if(activeLines.cbegin(), activeLines.cend(), IsFrontLine);
    hasFrontLine = first != activeLines.cend();
    // Both ids are emptied when no front is left, so the choices of a removed line do not linger
    // as defaults. The iterator may be read only when hasFrontLine is true.
    frontDefaults.millingId = hasFrontLine ? first->maras_id : QString();
    frontDefaults.colourId = hasFrontLine ? first->quellan_szin_id : QString();
}

void FrontOrderState::FrontLineSaved(const FrontLineDefaults& used)
{
    hasFrontLine = true;
    // Replaces all three ids, so the caller must pass the colour and milling really saved; the
    // lock holds the next fronts to them.
    frontDefaults = used;
}

void FrontOrderState::OtherLineSaved(const OtherLineDefaults& used)
{
    otherDefaults = used;
}

// ---- what the line dialogs open with ----

FrontLineDialogSetup SetupFrontLineDialog(const FrontOrderState& state, const std::optional<Line>& line)
{
    FrontLineDialogSetup s;
    s.locked = state.ColourAndMillingLocked();
    s.defaultFrontTypeId = state.frontDefaults.frontTypeId;
    s.frontTypeId = s.defaultFrontTypeId;
    // A line being modified shows its own stored values, which win over the defaults. The lock
    // still comes from the order's state, so its colour and milling are shown but cannot be
    // changed.
    if (line) {
        s.colourId = line->quellan_szin_id;
        s.millingId = line->maras_id;
        s.frontTypeId = line->front_tipus_id;
        s.quantity = line->rendelt_mennyiseg;
        s.height = line->magassag;
        s.width = line->szelesseg;
        s.custom = line->egyedi_meret == u"1"_s;
        s.rebated = line->falcolassal == u"1"_s;
    } else if (s.locked) {
        // The order's colour and milling are given: the front type is the first free choice.
        s.colourId = state.frontDefaults.colourId;
        s.millingId = state.frontDefaults.millingId;
        s.focusFrontTypes = true;
    }
    return s;
}

MillingChoice ChooseMilling(const Ttable_w58_r_quellan_marasok& milling,
                            const QList<Ttable_w58_r_quellan_fronttipusok>& frontTypes,
                            const QString& defaultFrontTypeId)
{
    MillingChoice c;
    c.customEnabled = milling.van_egyedi_merete == u"1"_s;
    // The first type is the fallback, and the loop below replaces it only on a match. Types A, B,
    // C with default C give index 2; an unlisted default gives 0.
    if (!frontTypes.isEmpty())
        c.frontTypeIndex = 0;
    for (qsizetype i = 0; i < frontTypes.size(); ++i)
        if (!defaultFrontTypeId.isEmpty() && frontTypes.at(i).front_tipus_id == defaultFrontTypeId) {
            c.frontTypeIndex = int(i);
            break;
        }
    return c;
}

int ColourByFilter(const QList<Ttable_w58_r_quellan_szinek>& colours, const QString& filter)
{
    // The answer is a position in the given list, so the caller must show the colours in the same
    // order.
    if (filter.isEmpty())
        return -1;
    for (qsizetype i = 0; i < colours.size(); ++i)
        if (w58::common::BeginsWithTyped(colours.at(i).szin, filter))
            return int(i);
    return -1;
}

OtherLineDialogSetup SetupOtherLineDialog(const FrontOrderState& state, const std::optional<Line>& line,
                                          const QString& productGroupId)
{
    // The braces fill group, product, colour and quantity by position, so the order of the
    // struct's members matters. In new mode productGroupId is ignored and the quantity starts
    // empty.
    if (line)
        return {productGroupId, line->quellan_egyebtermek_id, line->quellan_szin_id, line->rendelt_mennyiseg};
    return {state.otherDefaults.groupId, state.otherDefaults.productId, state.otherDefaults.colourId,
            QString()};
}

} // namespace w58::fronts
