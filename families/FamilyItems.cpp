/*
 * Turns what the user enters for a cabinet element or a catalogue block into a priced quote line
 * and stores it. An element passes through SaveElement, which refuses incomplete entries and
 * worktop runs that grow too long, then BuildElementLine, which gathers the price inputs from the
 * store and fills the columns, and finally Write. SaveBlock takes a shorter path with no run
 * check. Lengths are typed in whole millimetres but runs are summed in centimetres, and amounts
 * stay unrounded Decimals until they are written. The code tests and captions near the top drive
 * the choices offered for an element.
 */
#include "FamilyItems.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "FamilyRuns.h"
#include "W58Factors.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::families {

namespace {

// The share of a worktop or overhang price that the manufacturer buys in.
const Decimal& PurchaseShare()
{
    // Parsed once, on first use; the literal is a valid decimal, so the result is dereferenced
    // without a check.
    static const Decimal share = *Decimal::Parse(u"0.85");
    return share;
}

// A stored amount; empty or broken text counts as 0, as a missing price does. A decimal comma
// breaks a stored amount too.
Decimal Amount(const QString& text)
{
    if (text.contains(u','))
        return Decimal();
    return Decimal::Parse(text).value_or(Decimal());
}

// Worktop and overhang prices are gross in the catalogue; the line values are net.
Decimal NetOfCatalogueGross(const QString& text)
{
    return Amount(text) * DoubleNetFactor();
}

// Row lists from the store are read from index 1, so a highest index below 1 means that no row was
// found. Reading index 0 here would not give the first row.
template <class R> std::optional<R> First(const QList<R>& rows)
{
    if (IFACE_BASE_w58::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

QString Text(int value)
{
    return QString::number(value);
}

} // namespace

// The codes carry no family prefix; ChooserCodes puts it in front. Codes ending in -B stand in the
// left list and their -J twins in the right one; an element without a hand has its codes on the
// left and an empty right list. The closing flag is true for the A- codes and false for the M- and
// F- codes. The list is static, so references to its entries stay valid.
const QList<TElementPicture>& ElementPictures()
{
    static const QList<TElementPicture> pictures{
        {u"1 ajtós"_s,
         {u"A-1A-30-B"_s, u"A-1A-40-B"_s, u"A-1A-45-B"_s},
         {u"A-1A-30-J"_s, u"A-1A-40-J"_s, u"A-1A-45-J"_s},
         true},
        {u"1 a. + 1 fiók"_s,
         {u"A-1A1F-30-B"_s, u"A-1A1F-40-B"_s, u"A-1A1F-45-B"_s, u"A-1A1F-50-B"_s},
         {u"A-1A1F-30-J"_s, u"A-1A1F-40-J"_s, u"A-1A1F-45-J"_s, u"A-1A1F-50-J"_s},
         true},
        {u"1 m.fiók + 3 fiók"_s,
         {u"A-1MF3F-40"_s, u"A-1MF3F-45"_s, u"A-1MF3F-50"_s, u"A-1MF3F-60"_s},
         {},
         true},
        {u"2 ajtós"_s, {u"A-2A-60"_s, u"A-2A-80"_s, u"A-2A-90"_s}, {}, true},
        {u"2 a. + 1 fiók"_s, {u"A-2A1F-60"_s}, {}, true},
        {u"2 a. + 2 fiók"_s, {u"A-2A2F-80"_s, u"A-2A2F-90"_s}, {}, true},
        {u"palacktartó"_s, {u"A-P-15"_s}, {}, true},
        {u"1 polcos"_s, {u"A-P-20"_s, u"A-P-25"_s, u"A-P-35"_s}, {}, true},
        {u"végzáró"_s, {u"A-VG-25-B"_s}, {u"A-VG-25-J"_s}, true},
        {u"beép. sütős"_s, {u"A-SÜTŐ-60"_s}, {}, true},
        {u"1 med. csep."_s, {u"A-MOSI-80-1MED"_s}, {}, true},
        {u"2 medencés"_s, {u"A-MOSI-80-2MED"_s}, {}, true},
        {u"105-ös vakr."_s, {u"A-SAR-105-B"_s}, {u"A-SAR-105-J"_s}, true},
        {u"110-es vakr."_s, {u"A-SAR-110-B"_s}, {u"A-SAR-110-J"_s}, true},
        {u"115-ös vakr."_s, {u"A-SAR-115-B"_s}, {u"A-SAR-115-J"_s}, true},
        {u"L sarok"_s, {u"A-SAROK-B"_s}, {u"A-SAROK-J"_s}, true},
        {u"magasszekrény"_s, {u"M-3A-40-B"_s, u"M-3A-45-B"_s}, {u"M-3A-40-J"_s, u"M-3A-45-J"_s}, false},
        {u"felső 1 a."_s,
         {u"F-1A-30-B"_s, u"F-1A-40-B"_s, u"F-1A-45-B"_s, u"F-1A-50-B"_s},
         {u"F-1A-30-J"_s, u"F-1A-40-J"_s, u"F-1A-45-J"_s, u"F-1A-50-J"_s},
         false},
        {u"felső 2 a."_s, {u"F-2A-60"_s, u"F-2A-80"_s, u"F-2A-90"_s}, {}, false},
        {u"felső üveges"_s, {u"F-2ÜVEGA-80"_s, u"F-2ÜVEGA-90"_s}, {}, false},
        {u"felső polcos"_s, {u"F-P-15"_s, u"F-P-20"_s, u"F-P-25"_s, u"F-P-35"_s}, {}, false},
        {u"f. végzáró"_s, {u"F-VG-25-B"_s}, {u"F-VG-25-J"_s}, false},
        {u"felső sarok"_s, {u"F-SAR-G-B"_s}, {u"F-SAR-G-J"_s}, false},
        {u"felső L sarok"_s, {u"F-SAROK-B"_s}, {u"F-SAROK-J"_s}, false},
        {u"páraelszívós"_s, {u"F-1FELNY-50-35"_s, u"F-1FELNY-60-35"_s}, {}, false},
    };
    return pictures;
}

// Keeps the order of the table. With the prefix "RELKA-" the left side of the L corner gives
// "RELKA-A-SAROK-B"; asking for the right side of a picture without a hand gives an empty list.
QStringList ChooserCodes(const QString& prefix, const TElementPicture& picture, bool right)
{
    QStringList codes;
    for (const QString& base : right ? picture.right : picture.left)
        codes << prefix + base;
    return codes;
}

// Returns 1 for a left-hand corner, 2 for a right-hand one and 0 for any other code; FitOf expects
// the same numbers. The whole code is compared, so a new family needs its own entry in both lists.
int LCornerKind(const QString& code)
{
    // Exactly the lower L corners of the four families; the upper L corner is no such corner.
    static const QStringList leftHand{u"RELKA-A-SAROK-B"_s, u"VIRA-A-SAROK-B"_s, u"PAVONA-A-SAROK-B"_s,
                                      u"LORN-A-SAROK-B"_s};
    static const QStringList rightHand{u"RELKA-A-SAROK-J"_s, u"VIRA-A-SAROK-J"_s, u"PAVONA-A-SAROK-J"_s,
                                       u"LORN-A-SAROK-J"_s};
    if (leftHand.contains(code))
        return 1;
    if (rightHand.contains(code))
        return 2;
    return 0;
}

// The closing dash matters: "RELKA-A-SAR-105-B" matches, while the L corner "RELKA-A-SAROK-B" does
// not.
bool IsBlindCorner(const QString& code)
{
    return code.contains(u"-SAR-"_s);
}

// Needs the full code with its family prefix, because the letter must have a dash on both sides:
// "RELKA-F-2A-60" matches, a bare "F-2A-60" does not. The dashes also keep "RELKA-A-1MF3F-40" out.
bool StandsUnderNoWorktop(const QString& code)
{
    return code.contains(u"-F-"_s) || code.contains(u"-M-"_s);
}

// The position in the list is the group number: 0 for a worktop of its own, 1 to 7 for the runs A
// to G. Reordering the entries would change the meaning of stored lines.
QStringList GroupListEntries()
{
    return {u"erre az elemre külön"_s,      u"egybe az A-s korpuszokkal"_s, u"egybe a B-s korpuszokkal"_s,
            u"egybe a C-s korpuszokkal"_s,  u"egybe a D-s korpuszokkal"_s,  u"egybe az E-s korpuszokkal"_s,
            u"egybe az F-s korpuszokkal"_s, u"egybe a G-s korpuszokkal"_s};
}

QString RunCaption(int group)
{
    static const QStringList captions{
        u"Egybe munkalap hossza az A jelűek fölött:"_s, u"Egybe munkalap hossza az B jelűek fölött:"_s,
        u"Egybe munkalap hossza az C jelűek fölött:"_s, u"Egybe munkalap hossza az D jelűek fölött:"_s,
        u"Egybe munkalap hossza az E jelűek fölött:"_s, u"Egybe munkalap hossza az F jelűek fölött:"_s,
        u"Egybe munkalap hossza a G jelűek fölött:"_s};
    // Groups count from 1 and the captions from 0, so group 3 reads index 2, the C caption.
    // GroupCount must not exceed the number of captions, or at() would run past the end.
    if (group < 1 || group > GroupCount)
        return {};
    return captions.at(group - 1);
}

QString RunValueText(double centimetres)
{
    return RunLengthText(centimetres) + u" cm"_s;
}

QString TooLongMessage()
{
    return u"Nem rögzíthető! A munkalap hosszabb lenne a megengedettnél!"_s;
}

QString BlindCornerWarning()
{
    return u"Majd a csatlakozó munkalapra 50mm túllógást kell számolni!"_s;
}

QString BlindCornerCheckCaption()
{
    return u"A duplungott visszavágni kérem, saját felelősségre!"_s;
}

QString CutBackNote()
{
    return u"A duplungot visszavágni kérem!"_s;
}

QString MissingQuantityMessage()
{
    return u"Adja meg a darabszámot (egész szám, legalább 1)!"_s;
}

QString NoElementMessage()
{
    return u"Nincs kiválasztva elem! A grafikára kattintva választhat."_s;
}

QString LCornerWithoutGroupMessage()
{
    return u"Az L sarok két munkalap-csoportot köt össze: válasszon csoportot (A-G) a munkalap "
           u"egybefüggőségénél!"_s;
}

QString NoSecondGroupMessage()
{
    return u"Válassza ki, melyik csoporthoz tartozik az L sarok másik szára!"_s;
}

// Looks up by the full code, prefix included, and only among active rows. If several rows share
// the code, the first one listed is taken.
std::optional<Ttable_w58_katalogus_adatok_relka> FindActiveItem(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    return First(IFACE_BASE_w58::List<Ttable_w58_katalogus_adatok_relka>(u"active=1 and termek_neve=?"_s,
                                                                         u"katalogus_adat_id"_s, {code}));
}

// An empty id and "0" both stand for no element and are answered without asking the store. Unlike
// FindActiveItem, this passes no active condition.
std::optional<Ttable_w58_katalogus_adatok_relka> ItemById(const QString& katalogusAdatId)
{
    if (katalogusAdatId.isEmpty() || katalogusAdatId == u"0"_s)
        return std::nullopt;
    return IFACE_BASE_w58::Get<Ttable_w58_katalogus_adatok_relka>(katalogusAdatId);
}

// An element may have no parameter row, so callers must handle an empty result: the length check
// then counts a width of 0, and the pricing does not treat the element as a lower one.
std::optional<Ttable_w58_korpusz_parameterek_relka> ElementParameters(const QString& katalogusAdatId)
{
    if (katalogusAdatId.isEmpty() || katalogusAdatId == u"0"_s)
        return std::nullopt;
    return First(IFACE_BASE_w58::List<Ttable_w58_korpusz_parameterek_relka>(
        u"active=1 and katalogus_adat_id=?"_s, u"korpusz_parameter_id"_s, {katalogusAdatId}));
}

bool QuantityFixed(int group)
{
    return group >= 1 && group <= GroupCount;
}

// A valid earlier choice wins, even over the neighbour of the own group. Otherwise the next group
// is proposed: own group 3 gives 4. The last group has no successor, so it gives 0, as does an own
// group outside the range.
int ProposedSecondGroup(int ownGroup, int previousSecondGroup)
{
    if (previousSecondGroup >= 1 && previousSecondGroup <= GroupCount)
        return previousSecondGroup;
    if (ownGroup >= 1 && ownGroup < GroupCount)
        return ownGroup + 1;
    return 0;
}

// The two leg widths, 30 and 90 cm, change places between the left-hand and the right-hand corner.
// Any other kind returns a default fit.
LCornerFit FitOf(int kind, int secondGroup)
{
    if (kind == 1)
        return {30, 90, secondGroup};
    if (kind == 2)
        return {90, 30, secondGroup};
    return {};
}

// Yields a number from 0 to 1,000,000. Anything outside that range becomes 0 and is not clamped,
// so 1,000,001 counts as 0; the bound also makes the cast from 64 bits lossless. Callers can't
// tell a typed 0 from a rejected value.
int WholeValue(const QString& typed)
{
    const qint64 v = CN_CommonMathFunctions::TextToInteger(typed.trimmed());
    return v < 0 || v > 1'000'000 ? 0 : int(v);
}

// Adds the entry to the length already stored for its run and compares the sum with the limit,
// which depends on whether the quote uses the base worktop. A sum exactly at the limit is allowed.
bool LengthAllowed(const ElementEntry& e)
{
    // Everything compared with this limit is in centimetres. Each overhang is cut to whole
    // centimetres by itself: 55 mm on both sides count as 5 + 5 = 10, not 11.
    const double limit = RunLimit(e.baseWorktop);
    // The store divides whole millimetres by 10 line by line; so does the check.
    const int left = WholeValue(e.left) / 10;
    const int right = WholeValue(e.right) / 10;
    const int g = e.group;
    // An entry that joins no run can't make one too long.
    if (g < 1 || g > GroupCount || !e.groupShown)
        return true;
    if (e.lCornerKind == 0) {
        const auto parameters = ElementParameters(e.katalogusAdatId);
        const int width = parameters ? WholeValue(parameters->szelesseg) : 0;
        return egybefuggo_munkalap_hossza(e.quoteId, g, e.leaveOutLineId) + left + right + width <= limit;
    }
    // An L corner lengthens two runs: the left overhang and the first width go to its own group,
    // the right overhang and the second width to the other group. With 200 cm stored, a left
    // overhang of 50 mm and a first width of 30, the own run becomes 235. Both runs must fit.
    const double first = egybefuggo_munkalap_hossza(e.quoteId, g, e.leaveOutLineId) + left + e.fit.firstWidth;
    const double second = egybefuggo_munkalap_hossza(e.quoteId, e.fit.secondGroup, e.leaveOutLineId) + right +
                          e.fit.secondWidth;
    return first <= limit && second <= limit;
}

// Collects everything ElementPrices needs, so that the pricing itself never reads the store. A row
// that isn't found leaves its fields at their defaults.
PriceInputs PriceInputsOf(const QString& quoteId, const QString& katalogusAdatId)
{
    PriceInputs in;
    in.item = ItemById(katalogusAdatId);
    in.parameters = ElementParameters(katalogusAdatId);
    const auto header = First(IFACE_BASE_w58::List<Ttable_w58_arajanlat_fejlec_relka>(
        u"active=1 and arajanlat_id=?"_s, u"arajanlat_fejlec_relka_id"_s, {quoteId}));
    if (header) {
        // Only "0" says that the quote departs from the base worktop or glass; an empty column
        // counts as base and so brings no surcharge.
        in.baseWorktop = header->alap_munkalap.trimmed() != u"0"_s;
        in.baseGlass = header->alap_uveg.trimmed() != u"0"_s;
        if (const auto worktop = IFACE_BASE_w58::Get<Ttable_w58_munkalapok>(header->munkalap_id)) {
            in.worktopSurcharge = worktop->relkakra_egysegara;
            in.overhangPrice = worktop->tullogas_egysegara;
        }
        // A header naming no glass that is in the list leaves nothing to surcharge.
        if (const auto glass = IFACE_BASE_w58::Get<Ttable_w58_uveg_arlista>(header->uveg_arlista_id))
            in.glassPrice = glass->basic_netto_egysegara;
        else
            in.baseGlass = true;
    }
    // Read even when the quote has no header, since it depends on the catalogue alone.
    // ElementPrices charges only the difference between the chosen glass and this one.
    if (const auto base = First(IFACE_BASE_w58::List<Ttable_w58_uveg_arlista>(
            u"active=1 and relka_vira_alap_uveg=1"_s, u"uveg_arlista_id"_s)))
        in.baseGlassPrice = base->basic_netto_egysegara;
    if (const auto multipliers = IFACE_BASE_w58::Get<Ttable_w58_arszorzok>(u"1"_s))
        in.glassMultiplier = multipliers->relkaknal_uvegszorzo;
    return in;
}

Decimal TLinePrices::Gross() const
{
    return net * VatFactor();
}

// Starts from the catalogue price times the quantity, then adds the worktop and overhang of a
// lower element or the glass surcharge of a glazed one, never both. The amounts come back
// unrounded. Without a catalogue item the result is returned as it was constructed.
TLinePrices ElementPrices(const PriceInputs& in, int quantity, const QString& left, const QString& right)
{
    TLinePrices p;
    if (!in.item)
        return p;
    const Decimal n = Decimal::FromInteger(quantity);
    const QString code = in.item->termek_neve;
    p.purchase = Amount(in.item->netto_beszerzesi_ar) * n;
    p.net = Amount(in.item->netto_sajat_ar) * n;
    // Without a parameter row the element is not taken as lower, so neither worktop nor overhang
    // is charged.
    const bool lower = in.parameters && in.parameters->elemtipus.trimmed() == u"1"_s;
    if (lower) {
        // The catalogue price already covers the base worktop; another one costs extra per running
        // metre. The sale price takes the full net amount, the purchase price 85 % of it.
        if (!in.baseWorktop) {
            const Decimal w =
                n * Amount(in.parameters->munkalap_folyometer) * NetOfCatalogueGross(in.worktopSurcharge);
            p.purchase += PurchaseShare() * w;
            p.net += w;
        }
        const QString l = left.trimmed(), r = right.trimmed();
        // Overhang is charged on the base worktop too, which is why this stands outside the
        // surcharge test. Empty and "0" both mean no overhang on that side.
        if ((!l.isEmpty() && l != u"0"_s) || (!r.isEmpty() && r != u"0"_s)) {
            // Millimetres to metres with three decimals, so no millimetre is lost: 50 on the left
            // and 100 on the right give 0.150 m for each piece.
            const Decimal metres =
                Decimal::FromInteger(WholeValue(l) + WholeValue(r)).DividedBy(Decimal::FromInteger(1000), 3);
            const Decimal o = n * metres * NetOfCatalogueGross(in.overhangPrice);
            p.purchase += PurchaseShare() * o;
            p.net += o;
        }
    } else if (code.contains(u"ÜVEG"_s) && !in.baseGlass) {
        // Glass cheaper than the base glass makes the difference negative and lowers both prices.
        // With a difference of 2000, two pieces and 0.31 m², the purchase price rises by 1240; a
        // multiplier of 1.5 makes the net rise 1860.
        const Decimal d = Amount(in.glassPrice) - Amount(in.baseGlassPrice);
        // The glass of the 80 and the 90 wide glazed doors, in m².
        Decimal area = code.contains(u"80"_s) ? *Decimal::Parse(u"0.31") : Decimal();
        // Tested second, so 90 wins if a code contains both numbers. A code with neither keeps an
        // area of 0 and gets no surcharge.
        if (code.contains(u"90"_s))
            area = *Decimal::Parse(u"0.36");
        p.purchase += n * d * area;
        p.net += n * Amount(in.glassMultiplier) * d * area;
    }
    return p;
}

namespace {

QString Cents(const Decimal& value)
{
    return value.Rounded(2).ToText(2);
}

void SetPrices(Ttable_w58_arajanlat_tetel_relka& line, const TLinePrices& p)
{
    // The gross is priced on the unrounded net; each column is rounded once, where it is written.
    line.netto_eladasi_ar = Cents(p.net);
    line.brutto_eladasi_ar = Cents(p.Gross());
    line.netto_beszerzesi_ar = Cents(p.purchase);
    // The formatted columns start from the unrounded amounts again, not from the cent texts
    // written above.
    line.ft_netto_eladasi_ar = CN_CommonFunctions::CurrencyText(p.net);
    line.ft_brutto_eladasi_ar = CN_CommonFunctions::CurrencyText(p.Gross());
    line.ft_netto_beszerzesi_ar = CN_CommonFunctions::CurrencyText(p.purchase);
}

QString WholeText(const QString& typed)
{
    return Text(WholeValue(typed));
}

// Inserts the line (new) or writes it over the stored one (modify); the written id or "".
QString Write(Ttable_w58_arajanlat_tetel_relka& line, LineMode mode, const QString& lineId)
{
    if (mode == LineMode::New)
        return IFACE_BASE_w58::Insert(line);
    // A modification without an id is not passed to the store. The empty result makes SaveElement
    // and SaveBlock report NotWritten.
    return lineId.isEmpty() ? QString() : IFACE_BASE_w58::InsertOrUpdate(lineId, line);
}

} // namespace

// Fills the columns without judging the entry, so SaveElement must have checked it first. It reads
// the store for the parameters and the prices, but writes nothing.
Ttable_w58_arajanlat_tetel_relka BuildElementLine(const ElementEntry& e, const QString& userId,
                                                  const QString& stamp)
{
    Ttable_w58_arajanlat_tetel_relka line;
    line.arajanlat_id = e.quoteId;
    line.rogzitette = userId;
    line.rogzites_ideje = stamp;
    // No selection in the group list is treated as its first entry everywhere ("erre az elemre
    // külön"), so it is stored as that: a group outside 0 to 7 would count in no run and name none.
    line.munkalap_hogyan =
        e.groupShown ? Text(e.group < 0 ? OwnWorktopGroup : e.group) : Text(NoWorktopGroup);
    line.katalogus_adat_id = e.katalogusAdatId;
    line.tullogas_bal = WholeText(e.left);
    line.tullogas_jobb = WholeText(e.right);
    // The same cleaned number is stored and priced, so the quantity on the line and its amounts
    // agree.
    const int n = WholeValue(e.quantity);
    line.db = Text(n);
    line.blokk = u"0"_s;
    // The tick counts only while its box is shown; one left over from an earlier blind corner adds
    // no note to another element.
    line.megjegyzes = e.blindCornerShown && e.cutBack ? CutBackNote() : QString();
    // A fitted L corner stores the widths chosen for its two legs, together with the second group.
    // Other elements take both widths from their parameters, or "0" if they have none.
    if (e.lCornerKind != 0 && e.fit.IsSet()) {
        line.munkalap_hogyan2 = Text(e.fit.secondGroup);
        line.korpusz_szelesseg = Text(e.fit.firstWidth);
        line.korpusz_szelesseg2 = Text(e.fit.secondWidth);
    } else {
        const auto parameters = ElementParameters(e.katalogusAdatId);
        line.munkalap_hogyan2 = u"0"_s;
        line.korpusz_szelesseg = parameters ? WholeText(parameters->szelesseg) : u"0"_s;
        line.korpusz_szelesseg2 = parameters ? WholeText(parameters->szelesseg2) : u"0"_s;
    }
    // Priced from the cleaned overhang texts on the line, not from the typed ones, so a rejected
    // length is stored as "0" and charged as none.
    SetPrices(line, ElementPrices(PriceInputsOf(e.quoteId, e.katalogusAdatId), n, line.tullogas_bal,
                                  line.tullogas_jobb));
    return line;
}

// NeedsFit and NotWritten give an empty text just as None does, so an empty message doesn't prove
// that the line was saved; callers must look at the refusal itself.
QString SaveRefusalMessage(SaveRefusal refusal)
{
    switch (refusal) {
    case SaveRefusal::NoElement:
        return NoElementMessage();
    case SaveRefusal::MissingQuantity:
        return MissingQuantityMessage();
    case SaveRefusal::LCornerWithoutGroup:
        return LCornerWithoutGroupMessage();
    case SaveRefusal::TooLong:
        return TooLongMessage();
    case SaveRefusal::None:
    case SaveRefusal::NeedsFit:
    case SaveRefusal::NotWritten:
        break;
    }
    return {};
}

// The order of the checks decides which refusal is reported when several apply: element, group,
// fit, quantity, then length. The entry is copied because some fields are completed on the way. A
// line is written only after all checks have passed.
SaveResult SaveElement(const ElementEntry& entry, LineMode mode, const QString& lineId, const QString& userId,
                       const QString& stamp)
{
    SaveResult r;
    ElementEntry e = entry;
    if (!ItemById(e.katalogusAdatId)) {
        r.refusal = SaveRefusal::NoElement;
        return r;
    }
    if (e.lCornerKind != 0) {
        // Both legs of an L corner stand in groups; "erre az elemre külön" leaves nowhere to fit it.
        if (e.group < 1 || e.group > GroupCount) {
            r.refusal = SaveRefusal::LCornerWithoutGroup;
            return r;
        }
        // Tells the caller to obtain the fit of the corner and save again; without it the second
        // run can't be checked.
        if (!e.fit.IsSet()) {
            r.refusal = SaveRefusal::NeedsFit;
            return r;
        }
    }
    if (WholeValue(e.quantity) < 1) {
        r.refusal = SaveRefusal::MissingQuantity;
        return r;
    }
    if (e.left.trimmed().isEmpty())
        e.left = u"0"_s;
    if (e.right.trimmed().isEmpty())
        e.right = u"0"_s;
    // The stored version of the line is left out of the run. Otherwise changing a 60 cm element
    // would count it twice, and a run near its limit could no longer be edited.
    if (mode == LineMode::Modify)
        e.leaveOutLineId = lineId;
    if (!LengthAllowed(e)) {
        r.refusal = SaveRefusal::TooLong;
        return r;
    }
    Ttable_w58_arajanlat_tetel_relka line =
        BuildElementLine(e, userId, stamp.isEmpty() ? CN_CommonDateFunctions::TimeStamp() : stamp);
    r.lineId = Write(line, mode, lineId);
    if (r.lineId.isEmpty())
        r.refusal = SaveRefusal::NotWritten;
    return r;
}

// Looks at the second width alone, where BuildElementLine writes the other leg of a fitted corner;
// empty and "0" mean that there is none.
bool StoredLine::HasLCornerFit() const
{
    const QString w = line.korpusz_szelesseg2.trimmed();
    return !w.isEmpty() && w != u"0"_s;
}

std::optional<StoredLine> LoadLine(const QString& lineId)
{
    if (lineId.isEmpty())
        return std::nullopt;
    const auto line = IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(lineId);
    if (!line)
        return std::nullopt;
    // The code stays empty if the catalogue row can't be found, but the line itself is still
    // returned.
    StoredLine stored{*line, QString()};
    if (const auto item = ItemById(line->katalogus_adat_id))
        stored.code = item->termek_neve;
    return stored;
}

// Stricter than WholeValue about bad numbers: a negative one or one above 1,000,000 gives no
// result and doesn't turn into 0. An empty field and 0 both mean one piece.
std::optional<int> BlockQuantity(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 1;
    const qint64 v = CN_CommonMathFunctions::TextToInteger(t);
    if (v < 0 || v > 1'000'000)
        return std::nullopt;
    return v == 0 ? 1 : int(v);
}

// Shows the gross price of one piece, from the same column that BuildBlockLine multiplies for the
// gross of the line.
QString BlockPriceText(const Ttable_w58_katalogus_adatok_relka& item)
{
    return CN_CommonFunctions::CurrencyText(Amount(item.brutto_sajat_ar)) + u"/db"_s;
}

// A block takes no part in the worktop runs, so its groups, overhangs and widths are all "0";
// blokk = "1" tells it apart from an element line, which has "0" there.
Ttable_w58_arajanlat_tetel_relka BuildBlockLine(const Ttable_w58_katalogus_adatok_relka& item, int quantity,
                                                const QString& quoteId, const QString& userId,
                                                const QString& stamp)
{
    const Decimal n = Decimal::FromInteger(quantity);
    Ttable_w58_arajanlat_tetel_relka line;
    line.arajanlat_id = quoteId;
    line.rogzitette = userId;
    line.rogzites_ideje = stamp;
    line.munkalap_hogyan = u"0"_s;
    line.katalogus_adat_id = item.katalogus_adat_id;
    line.tullogas_bal = u"0"_s;
    line.tullogas_jobb = u"0"_s;
    line.db = Text(quantity);
    // Multiplied first and rounded only when written: three pieces at 10.004 give 30.01, while
    // rounding the unit price first would give 30.00.
    const Decimal purchase = Amount(item.netto_beszerzesi_ar) * n;
    const Decimal net = Amount(item.netto_lista_ar) * n;
    const Decimal gross = Amount(item.brutto_sajat_ar) * n;
    line.netto_eladasi_ar = Cents(net);
    line.brutto_eladasi_ar = Cents(gross);
    line.netto_beszerzesi_ar = Cents(purchase);
    line.ft_netto_eladasi_ar = CN_CommonFunctions::CurrencyText(net);
    line.ft_brutto_eladasi_ar = CN_CommonFunctions::CurrencyText(gross);
    line.ft_netto_beszerzesi_ar = CN_CommonFunctions::CurrencyText(purchase);
    line.blokk = u"1"_s;
    line.munkalap_hogyan2 = u"0"_s;
    line.korpusz_szelesseg = u"0"_s;
    line.korpusz_szelesseg2 = u"0"_s;
    line.megjegyzes = QString();
    return line;
}

// The quantity is checked before the catalogue is read, so a bad quantity is reported even if the
// code is unknown too. There is no length check, since a block lengthens no run. With an empty
// stamp the current time is used.
BlockResult SaveBlock(const QString& code, const QString& quantity, const QString& quoteId, LineMode mode,
                      const QString& lineId, const QString& userId, const QString& stamp)
{
    BlockResult r;
    const std::optional<int> n = BlockQuantity(quantity);
    if (!n) {
        r.outcome = BlockOutcome::MissingQuantity;
        return r;
    }
    const auto item = FindActiveItem(code);
    if (!item) {
        r.outcome = BlockOutcome::NoCatalogueRow;
        return r;
    }
    Ttable_w58_arajanlat_tetel_relka line = BuildBlockLine(
        *item, *n, quoteId, userId, stamp.isEmpty() ? CN_CommonDateFunctions::TimeStamp() : stamp);
    r.lineId = Write(line, mode, lineId);
    if (r.lineId.isEmpty())
        r.outcome = BlockOutcome::NotWritten;
    return r;
}

} // namespace w58::families
