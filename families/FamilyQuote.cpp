/*
 * Keeps the header row of a family quote and everything computed from it: the accessory amounts,
 * the totals, the texts of the header strip, the choices of the header dialog and the labels of
 * the worktop runs. The header row is the shared state: saving the dialog puts the counts and
 * choices there, the splashback pieces are summed into its metres column, and the totals step
 * reads those counts back, prices them and stores the amounts beside them. The totals step
 * therefore has to run after a save or a change of pieces or lines, because none of those
 * recalculates the amounts. Free functions do the work and hold no state between calls, so each
 * one reads the store again.
 */
#include "FamilyQuote.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "FamilyRuns.h"
#include "FamilyTable.h"
#include "W58Factors.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::families {

namespace {

const QString HeaderTable = u"w58_arajanlat_fejlec_relka"_s;

// A stored or typed amount; empty or no number counts as nothing, so a damaged price row never
// stops the editor.
long double Num(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Stored texts can be damaged, so a conversion error is caught here and ends as 0 instead of
    // leaving through the dialog that asked for the value.
    try {
        return CN_CommonMathFunctions::TextToNumber(trimmed);
    } catch (const CN_CommonMathFunctions::ConversionError&) {
        return 0;
    }
}

QString Amount(long double value)
{
    return CN_CommonMathFunctions::NumberToText2(value);
}

// A stored or typed price, as Num reads it, exactly.
Decimal Money(const QString& text)
{
    return Decimal::Parse(text).value_or(Decimal());
}

// A price column: two decimals, rounded once where it is written.
QString Cents(const Decimal& value)
{
    // Sums and products stay unrounded until this point, so rounding errors of single accessories
    // do not add up in the gross and net amounts.
    return value.Rounded(2).ToText(2);
}

// A count as stored: "0" when left empty.
QString Count(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? u"0"_s : trimmed;
}

// Compares text, not value: "", " " and "0" are zero, but "0.00" is not. That suits the count
// columns; the metres column is written as an amount with decimals, so HeaderStrip tests it with
// Num instead.
bool IsZero(const QString& count)
{
    return Count(count) == u"0"_s;
}

// Row 1 serves two purposes: it holds the accessory list prices with their discounts and also the
// base worktop id of each family. Callers must handle the case that the row does not exist.
std::optional<Ttable_w58_relka_egyeb_arak> PriceRow()
{
    return IFACE_BASE_w58::Get<Ttable_w58_relka_egyeb_arak>(u"1"_s);
}

} // namespace

// ---- the quote and its header row ----

QString CustomerName(const QString& quoteId)
{
    const auto quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
    return quote ? quote->megrendelo_neve : QString();
}

std::optional<Ttable_w58_arajanlat_fejlec_relka> ReadHeader(const QString& quoteId)
{
    // The fixed order makes the same row win on each call, should a quote ever have more than one
    // active header row.
    const auto rows = IFACE_BASE_w58::List<Ttable_w58_arajanlat_fejlec_relka>(
        u"active=1 and arajanlat_id=?"_s, u"arajanlat_fejlec_relka_id"_s, {quoteId});
    // The row lists count from 1: High below 1 means the list is empty, and at(1) is the first
    // row.
    if (IFACE_BASE_w58::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

bool HasActiveLines(const QString& quoteId)
{
    const QStringList found =
        DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_arajanlat_tetel_relka"_s,
                                           u"active=1 and arajanlat_id=?"_s, QString(), {quoteId});
    return !found.isEmpty() && found.front().toLongLong() > 0;
}

// The worktop is checked before the glass, so when both are missing only the worktop message is
// shown.
QString HeaderEntryRefusal(const HeaderEntry& entry)
{
    if (entry.worktopId.isEmpty())
        return NoWorktopChosen;
    if (entry.glassId.isEmpty())
        return NoGlassChosen;
    return {};
}

bool SaveHeader(const QString& quoteId, const HeaderEntry& entry)
{
    try {
        // Reading and writing together, so two saves never leave two active rows.
        Transaction transaction;
        const auto existing = ReadHeader(quoteId);
        Ttable_w58_arajanlat_fejlec_relka row;
        if (existing) {
            // Starting from the stored row carries over what is not assigned below, such as its
            // active flag and its price columns.
            row = *existing;
        } else {
            // A new row gets zero prices so that these columns hold readable numbers until
            // UpdateTotals fills them.
            for (QString* price :
                 {&row.parkanylec_brutto_ara, &row.fenylec_brutto_ara, &row.vizveto_brutto_ara,
                  &row.vizveto_veg_brutto_ara, &row.vizveto_sarok_brutto_ara, &row.osszesen_netto_ar,
                  &row.osszesen_brutto_ar})
                *price = u"0.00"_s;
            row.active = u"1"_s;
        }
        row.butortipus = QString::number(entry.family);
        row.munkalap_id = entry.worktopId;
        row.alap_munkalap = entry.baseWorktop ? u"1"_s : u"0"_s;
        row.uveg_arlista_id = entry.glassId;
        row.alap_uveg = entry.baseGlass ? u"1"_s : u"0"_s;
        row.parkanylec = Count(entry.cornice);
        row.fenylec = Count(entry.light);
        // A typed "2,05" becomes "2.05" before it is read as a number. Text that is empty or no
        // number is stored as a zero amount and does not refuse the save.
        row.vizveto = Amount(Num(CN_CommonMathFunctions::CommaToPoint(entry.metres)));
        row.vizveto_veg = Count(entry.endCaps);
        row.vizveto_sarok = Count(entry.corners);
        row.arajanlat_id = quoteId;
        if (existing) {
            // Both failure returns leave the block before Commit is reached, so nothing of this
            // save is committed.
            if (!IFACE_BASE_w58::Update(existing->arajanlat_fejlec_relka_id, row))
                return false;
        } else if (IFACE_BASE_w58::Insert(row).isEmpty()) {
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const DB_DatabaseFunctions::StoreError& e) {
        // A store error is turned into the same false that a refused insert or update gives;
        // callers need no exception handling of their own for it.
        DB_DatabaseFunctions::ReportFailure(e.statement());
        return false;
    }
}

// ---- the editor's header strip ----

THeaderStrip HeaderStrip(const QString& quoteId)
{
    THeaderStrip strip;
    strip.familyLabel = NoFamilyLabel();
    // The question marks stay in all five texts when the quote has no header row yet, because the
    // function then returns early.
    strip.worktop = strip.glass = strip.cornice = strip.light = strip.splashback = u"?"_s;
    const auto header = ReadHeader(quoteId);
    if (!header)
        return strip;
    // When the stored family text matches no known family, the number stays 0 and the neutral
    // label remains, while the other texts are still filled in.
    if (const TFamily* family = FamilyByText(header->butortipus)) {
        strip.family = family->number;
        strip.familyLabel = family->label;
    }
    const auto worktop = IFACE_BASE_w58::Get<Ttable_w58_munkalapok>(header->munkalap_id);
    strip.baseWorktop = header->alap_munkalap == u"1"_s;
    // A worktop id without a row still gives a readable text: the dash takes the place of the
    // code, as in "- (feláras)".
    strip.worktop =
        (worktop ? worktop->sorszama : u"-"_s) + (strip.baseWorktop ? u" (alap)"_s : u" (feláras)"_s);
    strip.glass = header->alap_uveg == u"1"_s ? u"alapüveg"_s : u"feláras"_s;
    strip.cornice = IsZero(header->parkanylec) ? u"nincs"_s : header->parkanylec + u" szál"_s;
    strip.light = IsZero(header->fenylec) ? u"nincs"_s : header->fenylec + u" szál"_s;
    // One non-zero value among end caps, corners and metres is enough for the strip to report
    // splashbacks.
    const bool splashback =
        !IsZero(header->vizveto_veg) || !IsZero(header->vizveto_sarok) || Num(header->vizveto) != 0;
    strip.splashback = splashback ? u"vannak"_s : u"nincsenek"_s;
    return strip;
}

// ---- prices and totals ----

double ListPriceMultiplier()
{
    const auto row = IFACE_BASE_w58::Get<Ttable_w58_arszorzok>(u"1"_s);
    // Without the row every accessory keeps its list price rather than becoming free.
    if (!row || row->listaras_szorzo.trimmed().isEmpty())
        return 1;
    return double(Num(row->listaras_szorzo));
}

Decimal AccessoryLine(const QString& count, const QString& listPrice, const QString& discount,
                      double multiplier)
{
    static const Decimal hundred = Decimal::FromInteger(100);
    static const Decimal hundredth = *Decimal::Parse(u"0.01");
    return Money(CN_CommonMathFunctions::CommaToPoint(count)) * Money(listPrice) *
           (hundred - Money(discount)) * hundredth * Decimal::FromDouble(multiplier);
}

namespace {

// The list price and discount of each accessory, in header order.
std::array<std::pair<QString, QString>, AccessoryCount> ListPrices(const Ttable_w58_relka_egyeb_arak& p)
{
    // The order must follow the Accessory enum, since callers pick the pairs by its index.
    // Swapping two rows would price one accessory with the list price of another.
    return {{{p.parkanylec_brutto_listaar, p.parkanylec_kedvezmeny},
             {p.fenylec_brutto_listaar, p.fenylec_kedvezmeny},
             {p.vizveto_brutto_listaar, p.vizveto_kedvezmeny},
             {p.vizvetoveg_brutto_listaar, p.vizvetoveg_kedvezmeny},
             {p.vizveto_sarok_brutto_listaar, p.vizveto_sarok_kedvezmeny}}};
}

} // namespace

// Uses the same formula as the totals with a count of 1, so the unit price shown and the amount
// charged cannot drift apart.
std::array<Decimal, AccessoryCount> AccessoryUnitPrices(double multiplier)
{
    std::array<Decimal, AccessoryCount> prices{};
    const auto row = PriceRow();
    if (!row)
        return prices;
    const auto list = ListPrices(*row);
    for (int a = 0; a < AccessoryCount; ++a)
        prices[a] = AccessoryLine(u"1"_s, list[a].first, list[a].second, multiplier);
    return prices;
}

// The splashback is priced per running metre because its count column holds metres; end caps and
// corners fall through to the price per piece.
QString AccessoryUnitPriceText(Accessory accessory, const Decimal& unitPrice)
{
    const QString unit = accessory == Cornice || accessory == LightStrip ? u"/szál"_s
                         : accessory == Splashback                       ? u"/fm"_s
                                                                         : u"/db"_s;
    return CN_CommonFunctions::CurrencyText(unitPrice) + unit;
}

// The gross amount starts as the sum of the active lines and grows by each accessory. Without a
// header row or without the price row the accessories stay 0 and the gross equals the items. The
// counts come from the stored header, so values typed in the dialog but not yet saved have no
// effect. The net amount is derived from the unrounded gross, not added up from the net prices of
// the lines.
Totals ComputeTotals(const QString& quoteId, double multiplier)
{
    Totals totals;
    const QStringList gross =
        DB_DatabaseFunctions::SelectValues(u"brutto_eladasi_ar"_s, u"w58_arajanlat_tetel_relka"_s,
                                           u"active=1 and arajanlat_id=?"_s, QString(), {quoteId});
    for (const QString& value : gross)
        totals.items += Money(value);
    totals.gross = totals.items;
    const auto header = ReadHeader(quoteId);
    const auto prices = PriceRow();
    if (header && prices) {
        const auto list = ListPrices(*prices);
        // Must stand in the same order as the Accessory enum and ListPrices, because one index
        // addresses all three.
        const QString counts[AccessoryCount] = {header->parkanylec, header->fenylec, header->vizveto,
                                                header->vizveto_veg, header->vizveto_sarok};
        for (int a = 0; a < AccessoryCount; ++a) {
            totals.accessories[a] = AccessoryLine(counts[a], list[a].first, list[a].second, multiplier);
            totals.gross += totals.accessories[a];
        }
    }
    totals.net = totals.gross * NetFactor();
    return totals;
}

Totals UpdateTotals(const QString& quoteId, double multiplier)
{
    const Totals totals = ComputeTotals(quoteId, multiplier);
    // Columns and values are matched by position, so both lists have to be changed together. Only
    // the stored texts are rounded; the returned totals keep their full precision.
    DB_DatabaseFunctions::UpdateRecords(
        HeaderTable,
        {u"osszesen_netto_ar"_s, u"osszesen_brutto_ar"_s, u"parkanylec_brutto_ara"_s, u"fenylec_brutto_ara"_s,
         u"vizveto_brutto_ara"_s, u"vizveto_veg_brutto_ara"_s, u"vizveto_sarok_brutto_ara"_s},
        {Cents(totals.net), Cents(totals.gross), Cents(totals.accessories[Cornice]),
         Cents(totals.accessories[LightStrip]), Cents(totals.accessories[Splashback]),
         Cents(totals.accessories[EndCap]), Cents(totals.accessories[Corner])},
        u"arajanlat_id=?"_s, {quoteId});
    return totals;
}

// ---- the header dialog's lists ----

std::array<BaseWorktop, 4> BaseWorktops()
{
    // A family whose id is blank, or whose worktop row is not found, keeps the default entry with
    // id "0", so the array has four usable ids in any case.
    std::array<BaseWorktop, 4> bases{};
    const auto row = PriceRow();
    if (!row)
        return bases;
    const QString ids[4] = {row->relka_munkalap_id, row->vira_munkalap_id, row->pavona_munkalap_id,
                            row->lorn_munkalap_id};
    for (int f = 0; f < 4; ++f) {
        if (ids[f].trimmed().isEmpty())
            continue;
        if (const auto worktop = IFACE_BASE_w58::Get<Ttable_w58_munkalapok>(ids[f])) {
            bases[f].id = worktop->munkalap_id;
            bases[f].code = worktop->sorszama;
        }
    }
    return bases;
}

// The condition has four fixed placeholders, which is why all four ids are passed even when some
// are the default "0". Only the words "in" and "not in" are chosen in code; the ids themselves are
// bound.
QList<Choice> WorktopChoices(bool base, const std::array<BaseWorktop, 4>& baseWorktops)
{
    const QStringList ids{baseWorktops[0].id, baseWorktops[1].id, baseWorktops[2].id, baseWorktops[3].id};
    const QString condition = u"active=1 and relka_vira_munkalap=1 and munkalap_id "_s +
                              (base ? u"in"_s : u"not in"_s) + u" (?, ?, ?, ?)"_s;
    const auto rows = IFACE_BASE_w58::List<Ttable_w58_munkalapok>(condition, u"sorszama"_s, ids);
    QList<Choice> choices;
    for (qsizetype i = 1; i <= IFACE_BASE_w58::High(rows); ++i)
        choices.append({rows.at(i).munkalap_id, rows.at(i).sorszama});
    return choices;
}

// With listed ids 12 and 15, an earlier choice of 15 gives index 1. An earlier choice of 99 falls
// back to index 0 in the surcharge list, whereas a base id of 99 gives -1, so that no other
// worktop is silently taken for the family's base. An empty wanted id never matches.
int WorktopSelection(const QList<Choice>& choices, bool base, const QString& familyBaseId,
                     const QString& earlierId)
{
    const QString wanted = base ? familyBaseId : earlierId;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (!wanted.isEmpty() && choices.at(i).id == wanted)
            return int(i);
    }
    return base || choices.isEmpty() ? -1 : 0;
}

QList<Choice> GlassChoices(bool base)
{
    // The order by id matters to the dialog, because the first glass of the list is the one it
    // preselects.
    const auto rows = IFACE_BASE_w58::List<Ttable_w58_uveg_arlista>(
        u"active=1 and relka_vira_alap_uveg=?"_s, u"uveg_arlista_id"_s, {base ? u"1"_s : u"0"_s});
    QList<Choice> choices;
    for (qsizetype i = 1; i <= IFACE_BASE_w58::High(rows); ++i)
        choices.append({rows.at(i).uveg_arlista_id, rows.at(i).megnevezes});
    return choices;
}

// ---- splashback pieces ----

bool AddSplashbackPiece(const QString& quoteId, const QString& length)
{
    const qint64 centimetres = CN_CommonMathFunctions::TextToInteger(length.trimmed());
    // Negative lengths are refused together with 0; otherwise a piece could reduce the sum of the
    // metres.
    if (centimetres <= 0)
        return false;
    Ttable_w58_arajanlat_relka_vizvetok piece;
    piece.arajanlat_id = quoteId;
    piece.vizveto_hossz = QString::number(centimetres);
    return !IFACE_BASE_w58::Insert(piece).isEmpty();
}

bool DeleteSplashbackPiece(const QString& pieceId)
{
    return IFACE_BASE_w58::Delete<Ttable_w58_arajanlat_relka_vizvetok>(pieceId);
}

long double SplashbackMetres(const QString& quoteId)
{
    // In SQLite total gives 0 when no row matches, where sum would give null. Pieces of 120 and 85
    // cm add up to 205, which is returned as 2.05 metres.
    const QStringList found =
        DB_DatabaseFunctions::SelectValues(u"total(vizveto_hossz)"_s, u"w58_arajanlat_relka_vizvetok"_s,
                                           u"active=1 and arajanlat_id=?"_s, QString(), {quoteId});
    return found.isEmpty() ? 0 : Num(found.front()) / 100;
}

// Only the metres column changes here; the splashback amount and the totals stay as they were
// until UpdateTotals runs. The dialog has to hand the returned text back in HeaderEntry.metres,
// because SaveHeader overwrites this column with that field.
QString UpdateSplashbackMetres(const QString& quoteId)
{
    const QString metres = Amount(SplashbackMetres(quoteId));
    DB_DatabaseFunctions::UpdateRecords(HeaderTable, {u"vizveto"_s}, {metres},
                                        u"active=1 and arajanlat_id=?"_s, {quoteId});
    return metres;
}

TStatement SplashbackPieceStatement(const QString& quoteId)
{
    return {u"select relka_vizveto_id, vizveto_hossz from w58_arajanlat_relka_vizvetok"
            u" where active=1 and arajanlat_id=? order by relka_vizveto_id"_s,
            {quoteId}};
}

// ---- elements ----

int NextDefaultGroup(const QString& quoteId, int currentDefault)
{
    // Sorting by descending id puts the newest line first. The left join keeps a line whose
    // catalogue row is gone; its name then contains no mark and the group stays unchanged.
    const QStringList names = DB_DatabaseFunctions::SelectValues(
        u"k.termek_neve"_s,
        u"w58_arajanlat_tetel_relka t"
        u" left join w58_katalogus_adatok_relka k on k.katalogus_adat_id = t.katalogus_adat_id"_s,
        u"t.arajanlat_id=?"_s, u"t.arajanlat_tetel_relka_id desc"_s, {quoteId});
    if (names.isEmpty())
        return currentDefault;
    const QString& last = names.front();
    int group = currentDefault;
    // Each mark found counts separately: a name with both "MOSI" and "A-SAR-" moves group 1 to 3.
    for (const QString& mark : {u"MOSI"_s, u"A-SAR-"_s, u"A-SAROK"_s}) {
        if (last.contains(mark))
            ++group;
    }
    return group;
}

// ItemListStatement places these texts between single quotes in its SQL, so none of them may
// contain an apostrophe.
QString WorktopArrangementText(int group)
{
    switch (group) {
    case 0:
        return u"erre az elemre külön"_s;
    case 1:
        return u"egybe az A-s korpuszokkal"_s;
    case 2:
        return u"egybe a B-s korpuszokkal"_s;
    case 3:
        return u"egybe a C-s korpuszokkal"_s;
    case 4:
        return u"egybe a D-s korpuszokkal"_s;
    case 5:
        return u"egybe a E-s korpuszokkal"_s;
    case 6:
        return u"egybe a F-s korpuszokkal"_s;
    case 7:
        return u"egybe a G-s korpuszokkal"_s;
    default:
        return {};
    }
}

TStatement ItemListStatement(const QString& quoteId)
{
    // The CASE texts are the program's own, written into the statement; only the quote is bound.
    QString cases;
    // Builds one branch per group, for example " when 1 then 'egybe az A-s korpuszokkal'". The
    // value 99 gets an explicit empty text below; a value without a branch yields null, as the
    // CASE has no else.
    for (int group = 0; group <= GroupCount; ++group)
        cases += u" when %1 then '%2'"_s.arg(group).arg(WorktopArrangementText(group));
    cases += u" when 99 then ''"_s;
    // The raw munkalap_hogyan is selected besides its text, so the group number remains available
    // for each row. Lines without a catalogue row stay in the list, with no element name.
    return {u"select t.arajanlat_tetel_relka_id, case t.munkalap_hogyan"_s + cases +
                u" end as ml_hogyan, t.db, k.termek_neve, t.tullogas_bal, t.tullogas_jobb,"
                u" t.ft_brutto_eladasi_ar, t.megjegyzes, t.munkalap_hogyan, t.blokk"
                u" from w58_arajanlat_tetel_relka t"
                u" left join w58_katalogus_adatok_relka k on k.katalogus_adat_id = t.katalogus_adat_id"
                u" where t.active=1 and t.arajanlat_id=? order by t.arajanlat_tetel_relka_id"_s,
            {quoteId}};
}

// The keys must equal the column names and the alias ml_hogyan in ItemListStatement. The id,
// munkalap_hogyan and blokk columns have no title here.
QList<std::pair<QString, QString>> ItemListTitles()
{
    return {{u"ml_hogyan"_s, u"Munkalap hogyan?"_s},
            {u"db"_s, u"db"_s},
            {u"termek_neve"_s, u"Az elem neve"_s},
            {u"tullogas_bal"_s, u"Túllógás bal (mm)"_s},
            {u"tullogas_jobb"_s, u"Túllógás jobb (mm)"_s},
            {u"ft_brutto_eladasi_ar"_s, u"Bruttó eladási ár"_s},
            {u"megjegyzes"_s, u"*"_s}};
}

std::optional<unsigned> GroupRowColour(int group)
{
    switch (group) {
    case 1:
        return 0xFF0000u; // red
    case 2:
        return 0x008000u; // green
    case 3:
        return 0xFF00FFu; // fuchsia
    case 4:
        return 0x00FF00u; // lime
    case 5:
        return 0x808080u; // grey
    case 6:
        return 0x008080u; // teal
    case 7:
        return 0xFFFBF0u; // cream
    default:
        return std::nullopt;
    }
}

// ---- run labels ----

TGroupLabels GroupLabels(const QString& quoteId, bool baseWorktop)
{
    TGroupLabels labels;
    const double limit = RunLimit(baseWorktop);
    for (int group = 1; group <= GroupCount; ++group) {
        const double length = egybefuggo_munkalap_hossza(quoteId, group);
        // Group 1 (A) sits at index 0. The label array has seven places, so GroupCount must not
        // grow beyond 7 without it.
        GroupLabel& label = labels.groups[group - 1];
        label.text = RunLengthText(length) + u"cm"_s;
        // Visibility is decided on the formatted text, so a run that rounds to zero is hidden as
        // well. This relies on RunLengthText writing zero as "0.00"; with another format the empty
        // groups would appear.
        label.shown = label.text != u"0.00cm"_s;
        // A run exactly as long as the limit is still allowed. One group that is too long sets the
        // warning for the whole quote, and later groups cannot clear it.
        label.tooLong = label.shown && length > limit;
        labels.warning = labels.warning || label.tooLong;
    }
    return labels;
}

QStringList PrintedGroupTexts(const TGroupLabels& labels)
{
    QStringList texts;
    for (int group = 1; group <= GroupCount; ++group) {
        const GroupLabel& label = labels.groups[group - 1];
        // Hidden groups add an empty text instead of being skipped, so the position in the list
        // still tells the group.
        texts << (label.shown ? GroupLetter(group) + u':' + label.text : QString());
    }
    return texts;
}

} // namespace w58::families
