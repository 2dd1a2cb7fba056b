/*
 * Builds the printable quote as report data: PrepareFamilyQuote reads the header values and the
 * item rows from the store, adds the group texts handed in, and joins them with the bands that lay
 * them out. Values and fields meet by name, so a name used in a band has to be the one under which
 * HeaderValues, ItemRows or PrepareFamilyQuote stored the value. The band functions hold the
 * layout alone and read nothing from the store. A failed item query is reported and still yields a
 * document, while an unreadable amount in the header ends the whole preparation with an exception.
 */
#include "FamilyQuotePrint.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FamilyQuote.h"
#include "FamilyTable.h"
#include "IFACE_BASE_w58.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::families {

// Group 3 gives "csoport_3". The summary band and PrepareFamilyQuote both take the name from here,
// which keeps field and value matched.
QString PrintValue::Group(int group)
{
    return u"csoport_%1"_s.arg(group);
}

namespace {

using report::Band;
using report::BandKind;
using report::Caption;
using report::MakeBand;
using report::Value;
using report::Values;

constexpr qreal Width = report::PageWidth - 72; // between the default side margins
// Height of a text line and the step between lines. The fixed offsets in TitleBand count on it:
// the last total starts at 66 + 2 * 14 = 94 and ends at 108, above the list that begins at 120.
constexpr qreal Line = 14;

// A stored amount as money; an empty column counts as nothing. A damaged one ("NaN", "1e400", a
// number beyond any price) throws the conversion error, as the kitchen and other-furniture prints
// do: a quote printed with it as it stands would read as a price.
QString Money(const QString& amount)
{
    // Trimming comes first so that a column of blanks takes the empty branch and prints as zero
    // instead of reaching the conversion.
    const QString trimmed = amount.trimmed();
    return CN_CommonFunctions::CurrencyText(
        trimmed.isEmpty() ? 0.0L : CN_CommonMathFunctions::TextToNumber(trimmed));
}

// "2 szál = 12 420 Ft"
QString CountLine(const QString& count, const QString& unit, const QString& amount)
{
    // Metres of splashback read as a length ("4,2 fm"), not as the stored "4.20".
    return CN_CommonFunctions::PlainNumberText(count) + unit + Money(amount);
}

// The quote's lines as the editor's grid lists them.
QList<Values> ItemRows(const QString& quoteId)
{
    QList<Values> rows;
    const TStatement statement = ItemListStatement(quoteId);
    try {
        // Execute may throw StoreError. The failure is then reported below and the rows gathered
        // so far are returned, so the caller sees no difference between a failed query and a quote
        // without lines.
        const TDatabaseConnection::Result result =
            TDatabaseConnection::Instance()->Execute(statement.text, statement.bound);
        for (const QStringList& r : result.rows) {
            Values row;
            // Cells are keyed by the column names of the result, which is how the detail fields
            // find them. A row shorter than the column list gets empty texts from value().
            for (qsizetype c = 0; c < result.columns.size(); ++c)
                row.insert(result.columns.at(c), r.value(c));
            // A column the query does not have, built from two that it has: overhangs 25 and 0
            // become "bal: 25  jobb: 0". It must follow the loop that fills the row, as it reads
            // both values from there.
            row.insert(u"tullogasok"_s, u"bal: "_s + row.value(u"tullogas_bal"_s) + u"  jobb: "_s +
                                            row.value(u"tullogas_jobb"_s));
            rows << row;
        }
    } catch (const DB_DatabaseFunctions::StoreError& e) {
        DB_DatabaseFunctions::ReportFailure(e.statement());
    }
    return rows;
}

// The number and the customer go in before the header is read, so they are present even for a
// quote that has none. Amounts pass through Money, whose conversion error is not caught here.
Values HeaderValues(const QString& quoteId)
{
    Values values{{PrintValue::QuoteNumber, quoteId}, {PrintValue::Customer, CustomerName(quoteId)}};
    const auto header = ReadHeader(quoteId);
    if (!header)
        return values;
    values.insert(PrintValue::Net, Money(header->osszesen_netto_ar));
    values.insert(PrintValue::Gross, Money(header->osszesen_brutto_ar));
    // A stored type that is not 1 to 4 gives no family, and the colour is then stored as an empty
    // text.
    const TFamily* family = FamilyByText(header->butortipus);
    values.insert(PrintValue::Colour, family ? family->printedColour : QString());
    // The worktop, like the glass below, gets a value only if its id finds a row in the table. The
    // flag "1" adds "(alapáras)" and anything else adds "(feláras)".
    if (const auto worktop = IFACE_BASE_w58::Get<Ttable_w58_munkalapok>(header->munkalap_id))
        values.insert(PrintValue::Worktop,
                      worktop->sorszama +
                          (header->alap_munkalap == u"1"_s ? u" (alapáras)"_s : u" (feláras)"_s));
    if (const auto glass = IFACE_BASE_w58::Get<Ttable_w58_uveg_arlista>(header->uveg_arlista_id))
        values.insert(PrintValue::Glass,
                      glass->megnevezes + (header->alap_uveg == u"1"_s ? u" (alapáras)"_s : u" (feláras)"_s));
    // The accessory lines pair a stored count with its stored gross amount; no price is calculated
    // here, so the print repeats what the header row holds.
    values.insert(PrintValue::Cornice,
                  CountLine(header->parkanylec, u" szál = "_s, header->parkanylec_brutto_ara));
    values.insert(PrintValue::LightStrip,
                  CountLine(header->fenylec, u" szál = "_s, header->fenylec_brutto_ara));
    values.insert(PrintValue::Splashback,
                  CountLine(header->vizveto, u" fm = "_s, header->vizveto_brutto_ara));
    values.insert(PrintValue::EndCap,
                  CountLine(header->vizveto_veg, u" db = "_s, header->vizveto_veg_brutto_ara));
    values.insert(PrintValue::Corner,
                  CountLine(header->vizveto_sarok, u" db = "_s, header->vizveto_sarok_brutto_ara));
    return values;
}

// A caption and its value on one line of the header block.
void Pair(QList<report::Field>& fields, qreal y, const QString& caption, const QString& name, qreal x = 0)
{
    // The value starts 175 to the right of the caption, 5 beyond the caption's end, and its width
    // shrinks by the same x. An indent of 20 therefore moves the left edge but keeps the right
    // edge at Width.
    fields << Caption(caption, {x, y, 170, Line}) << Value(name, {x + 175, y, Width - x - 175, Line}).Bold();
}

Band TitleBand()
{
    QList<report::Field> f{
        Caption(u"Árajánlat - konyhabútorról (Relka,Vira,Pavona,Lorn bútorcsalád)"_s, {0, 0, Width, 18})
            .Size(12)
            .Bold()};
    Pair(f, 28, u"az árajánlat sorszáma:"_s, PrintValue::QuoteNumber);
    Pair(f, 28 + Line, u"a megrendelő neve:"_s, PrintValue::Customer);
    f << Caption(u"Összesített értékek"_s, {0, 66, 170, Line}).Bold();
    Pair(f, 66 + Line, u"nettó:"_s, PrintValue::Net, 20);
    Pair(f, 66 + 2 * Line, u"bruttó:"_s, PrintValue::Gross, 20);
    // The order of this table is the order on paper. An added entry moves the end of the band down
    // by itself, because the height is taken from y after the loop.
    const std::pair<QString, QString> lines[] = {
        {u"a konyhabútor színe:"_s, PrintValue::Colour},
        {u"a kiválasztott munkalap:"_s, PrintValue::Worktop},
        {u"a kiválasztott üveg:"_s, PrintValue::Glass},
        {u"színazonos párkányléc:"_s, PrintValue::Cornice},
        {u"színazonos fényléc:"_s, PrintValue::LightStrip},
        {u"vízvető szál:"_s, PrintValue::Splashback},
        {u"vízvető végzáró:"_s, PrintValue::EndCap},
        {u"vízvető sarok:"_s, PrintValue::Corner},
    };
    // Eight lines of 14 bring y from 120 to 232, and the 14 added at the end makes the band 246
    // high.
    qreal y = 120;
    for (const auto& [caption, name] : lines) {
        Pair(f, y, caption, name);
        y += Line;
    }
    return MakeBand(BandKind::Title, y + 14, f);
}

// Columns of the item rows: arrangement, quantity, name, price, overhangs.
constexpr qreal ArrangementX = 0, QuantityX = 135, NameX = 160, PriceX = 300, OverhangX = 385;

// Set when the quote has lines: a quote without them prints no column titles.
const QString HasRows = u"van_tetel"_s;

// Titles use the same X constants as the fields in DetailBands, so a column is moved in one place
// for both. The rule at 17 lies inside the band's height of 20.
Band ColumnHeader()
{
    Band band =
        MakeBand(BandKind::ColumnHeader, 20,
                 {Caption(u"Munakalap hogyan?"_s, {ArrangementX, 2, 130, 12}).Bold(),
                  Caption(u"db"_s, {QuantityX, 2, 25, 12}).Bold(),
                  Caption(u"Az elem neve"_s, {NameX, 2, 135, 12}).Bold(),
                  Caption(u"bruttó ár"_s, {PriceX, 2, 75, 12}).Bold().Aligned(Qt::AlignRight),
                  Caption(u"Munkalap túllógások (mm)"_s, {OverhangX, 2, Width - OverhangX, 12}).Bold()},
                 {report::Line(QLineF(0, 17, Width, 17))});
    // Names the value that decides whether the band prints; PrepareFamilyQuote inserts it only
    // when there are rows.
    band.showIf = HasRows;
    return band;
}

// An item is laid out as two bands, the row itself and a smaller note starting under the element
// name. The field names are the column names of the item query, except "tullogasok", which
// ItemRows composes.
QList<Band> DetailBands()
{
    const Band row =
        MakeBand(BandKind::Detail, 14,
                 {Value(u"ml_hogyan"_s, {ArrangementX, 1, 130, 12}), Value(u"db"_s, {QuantityX, 1, 25, 12}),
                  Value(u"termek_neve"_s, {NameX, 1, 135, 12}),
                  Value(u"ft_brutto_eladasi_ar"_s, {PriceX, 1, 75, 12}).Aligned(Qt::AlignRight),
                  Value(u"tullogasok"_s, {OverhangX, 1, Width - OverhangX, 12})});
    Band note =
        MakeBand(BandKind::Detail, 13, {Value(u"megjegyzes"_s, {NameX, 0, Width - NameX, 12}).Size(8)});
    // Ties the note band to the row's own "megjegyzes", so the note is a band apart and not a
    // fixed part of the row's height.
    note.showIf = u"megjegyzes"_s;
    return {row, note};
}

// Group lines start one Line below the heading. The seventh sits at 10 + 7 * 14 = 108 and ends at
// 122, within the band's 14 + 8 * 14 = 126, so both follow GroupCount if it changes.
Band Summary()
{
    QList<report::Field> f{Caption(u"Egybefüggő munkalapok:"_s, {0, 10, Width, Line}).Bold()};
    for (int group = 1; group <= GroupCount; ++group)
        f << Value(PrintValue::Group(group), {20, 10 + group * Line, 200, Line});
    return MakeBand(BandKind::Summary, 14 + (GroupCount + 1) * Line, f,
                    {report::Line(QLineF(0, 4, Width, 4))});
}

Band Footer()
{
    // The page number is 60 wide and starts 30 left of the middle, so its centred text stands in
    // the middle of the page width.
    return MakeBand(BandKind::PageFooter, 26,
                    {report::PrintedAt({0, 8, 160, 10}).Size(7),
                     report::PageNumber({Width / 2 - 30, 8, 60, 12}).Bold().Aligned(Qt::AlignHCenter)},
                    {report::Line(QLineF(0, 4, Width, 4))});
}

} // namespace

// Groups count from 1 but the list from 0, so groupTexts[0] belongs to group 1; value() supplies
// an empty text past the end of a short list. The rows must be read before HasRows is decided. A
// conversion error from HeaderValues leaves this function before any document exists.
report::Document PrepareFamilyQuote(const QString& quoteId, const QStringList& groupTexts)
{
    report::Section section;
    section.name = u"arajanlat"_s;
    section.values = HeaderValues(quoteId);
    for (int group = 1; group <= GroupCount; ++group)
        section.values.insert(PrintValue::Group(group), groupTexts.value(group - 1));
    section.rows = ItemRows(quoteId);
    if (!section.rows.isEmpty())
        section.values.insert(HasRows, u"1"_s);
    section.bands << TitleBand() << ColumnHeader() << DetailBands() << Summary() << Footer();

    report::Document document;
    document.title = u"Árajánlat %1"_s.arg(quoteId);
    document.sections << section;
    return document;
}

} // namespace w58::families
