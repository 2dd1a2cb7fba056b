/*
 * Builds the printed quote of a kitchen job and the amounts behind it. PrepareKitchenQuote reads
 * the job and quote rows and runs one builder per section; a builder selects its rows, writes its
 * sums into the shared totals and purchase structures, and returns its bands, or nothing when
 * there is nothing to print. The gross price is added up once every builder has run, and the net
 * price is derived from it. PurchasePrice works on the finished quote afterwards. Rows, section
 * values and band fields meet only through text keys, so a key changed in one place must change in
 * the others.
 */
#include "KitchenQuote.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"

#include <optional>
#include <utility>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::kitchen {

namespace {

using report::Band;
using report::BandKind;
using report::Caption;
using report::Format;
using report::MakeBand;
using report::Value;
using report::Values;

// Positions are counted from the left margin. The last field of a band usually takes Width minus
// its own x, so right-aligned prices end at the same edge in each section; a new last column
// should be written the same way.
constexpr qreal Width = report::PageWidth - 72; // between the default side margins
// Used in both directions: PurchasePrice multiplies net by it, Total divides the front orders by
// it. NetOfGross does not use it but holds the reciprocal as its own number, so a change of rate
// has to touch both.
constexpr long double Vat = 1.27L;

// A stored amount as a number; an empty column counts as nothing.
long double Num(const QString& text)
{
    // Blanks alone count as empty too. The test has to come first because empty texts are normal
    // here: a left join without a partner, or a key the row does not hold, ends up as one.
    return text.trimmed().isEmpty() ? 0.0L : CN_CommonMathFunctions::TextToNumber(text);
}

// For totals computed here, which go into the section values as finished text; the summary fields
// showing them therefore carry no Format. Prices of single rows stay as stored and are formatted
// by their field with Format::Money.
QString Money(long double value)
{
    return CN_CommonFunctions::CurrencyText(value);
}

// Pairs a piece of SQL with the key its value gets in the row. The separate name is needed where
// joined tables share a column name, as bl.megnevezes, e1.megnevezes and e2.megnevezes do in
// Boards.
struct Column
{
    // Goes into the statement as it stands, so it must be text fixed in the code; values from
    // outside belong in the bound list of Select.
    QString expression;
    // The key under which Sum and the band fields look the value up. It has to be different for
    // each column of one select.
    QString name;
};

// The rows of a select, each as its values by column name. Every outside value is bound.
QList<Values> Select(const QList<Column>& columns, const QString& from, const QString& condition,
                     const QString& ordering, const QStringList& bound)
{
    QStringList fields;
    for (const Column& c : columns)
        fields << c.expression;
    // The answer is one flat list, row after row, with the values of a row in the order of the
    // columns.
    const QStringList flat =
        DB_DatabaseFunctions::SelectValues(fields.join(u", "_s), from, condition, ordering, bound);
    QList<Values> rows;
    const qsizetype width = columns.size();
    // Steps through the flat list one row at a time. With 3 columns and 6 texts, rows start at 0
    // and 3; at 6 the test 9 <= 6 ends the loop, and an empty answer gives no rows. The test also
    // keeps flat[at + c] within the list. The columns must not be empty: a width of 0 would never
    // advance.
    for (qsizetype at = 0; at + width <= flat.size(); at += width) {
        Values row;
        for (qsizetype c = 0; c < width; ++c)
            row.insert(columns[c].name, flat[at + c]);
        rows << row;
    }
    return rows;
}

// Adds the named columns over the rows. An empty amount counts as 0, and so does a name the rows
// do not hold: a mistyped key lowers the sum without any error. With rows of 100 + 20 and 50 +
// empty, the sum is 170.
long double Sum(const QList<Values>& rows, const QStringList& names)
{
    long double sum = 0;
    for (const Values& row : rows) {
        for (const QString& name : names)
            sum += Num(row.value(name));
    }
    return sum;
}

// Makes the values that ShownIf waits for: "1" prints the field or rule, the empty text leaves it
// off the page.
QString Flag(bool on)
{
    return on ? u"1"_s : QString();
}

// The footer of every section: printing time, page number, the customer's signature.
Band Footer()
{
    // The signature rule and its caption both cover the last 150 units of the width, the rule at
    // 14 and the text just below it at 16; they must be moved together.
    return MakeBand(BandKind::PageFooter, 34,
                    {report::PrintedAt({0, 14, 140, 10}).Size(7),
                     report::PageNumber({Width / 2 - 30, 14, 60, 10}).Size(8).Aligned(Qt::AlignHCenter),
                     Caption(u"ellenőrizte (megrendelő)"_s, {Width - 150, 16, 150, 10})
                         .Size(7)
                         .Aligned(Qt::AlignHCenter)},
                    {report::Line(QLineF(Width - 150, 14, Width, 14))});
}

// The one-line heading shared by the sections whose title needs nothing else. The 16-unit caption
// leaves 6 units of air below it at the default height.
Band Title(const QString& text, qreal height = 22)
{
    return MakeBand(BandKind::Title, height, {Caption(text, {0, 0, Width, 16}).Size(11).Bold()});
}

report::Section NewSection(const QString& name)
{
    report::Section section;
    section.name = name;
    return section;
}

// ---- section 1: the job's header and its cabinets ----

struct CabinetPart
{
    // Held as a plain section and not as an optional: the cabinets section carries the customer
    // and the job's header, so it is printed even for a job without cabinets.
    report::Section section;
    // Sale price of the cabinets and their drawers, gross; PrepareKitchenQuote copies it to the
    // totals.
    long double total = 0;
};

// Builds the first section in three steps: header values from the job and quote rows, one printed
// row per cabinet, then the bands that show both. On the way it fills the cabinet and glass fields
// of `purchase`, which no other builder writes.
CabinetPart Cabinets(const Ttable_w58_b_basic_munka& job, const Ttable_w58_arajanlat& quote,
                     const QString& userName, PurchaseTotals& purchase)
{
    CabinetPart part;
    report::Section& s = part.section;
    s = NewSection(QuoteSection::Cabinets);

    // Glass id "0" means no glazing and keeps this text. For any other id whose price row is not
    // found, the name is printed empty and the unit price stays empty, so the glass purchase below
    // comes to 0.
    QString glassName = u"NINCS ÜVEGEZÉS!"_s;
    QString glassUnitPrice;
    if (job.uveg_arlista_id != u"0"_s) {
        const auto glass = IFACE_BASE_w58::Get<Ttable_w58_uveg_arlista>(job.uveg_arlista_id);
        glassName = glass ? glass->megnevezes : QString();
        glassUnitPrice = glass ? glass->basic_netto_egysegara : QString();
    }
    // Ordered by id so that the printed remark is the same on every run. Only one note is printed,
    // the one at index 1, and High is asked first because a job may have none.
    const auto notes = IFACE_BASE_w58::List<Ttable_w58_b_basic_munka_megjegyzes>(
        u"active=1 and basic_munka_id=?"_s, u"basic_munka_megjegyzes_id"_s, {job.basic_munka_id});
    // The grain direction means something for laminated fronts only. The two flags derived below
    // therefore exclude each other, and both are empty for other fronts; a laminated front without
    // the horizontal mark counts as vertical.
    const bool laminated = job.laminalt_front == u"1"_s;
    const bool horizontal = job.laminalt_front_vizszintes_szalirannyal == u"1"_s;

    // The keys are the names used by the fields of the title band below. The glazing price is left
    // as stored because its field formats it as money; the plinth, hinge and handle codes are
    // turned into sentences here.
    s.values = {
        {u"megrendelo"_s, quote.megrendelo_neve},
        {u"telefon"_s, quote.megrendelo_telefonszama},
        {u"cim"_s, quote.megrendelo_cime},
        {u"nyomtatta"_s, userName},
        {u"frontszin"_s, job.frontszin},
        {u"maras"_s, job.maras},
        {u"arkategoria"_s, PriceCategoryText(job.arkategoria, job.laminalt_front)},
        {u"takaro_szin"_s, job.takaro_szin},
        {u"uvegezes"_s, glassName},
        {u"uvegezes_ara"_s, job.uvegezes_ara},
        {u"labazat"_s, PlinthText(job.labazat_tipus, job.labazat_magassag)},
        {u"szerelesi_megjegyzes"_s,
         IFACE_BASE_w58::High(notes) >= 1 ? notes.at(1).szerelesi_megjegyzes : QString()},
        {u"hozott"_s, Flag(job.hozott_mosival == u"1"_s)},
        {u"szalirany"_s, laminated ? (horizontal ? u"AZ AJTÓK VÍZSZINTES SZÁLIRÁNNYAL!"_s
                                                 : u"AZ AJTÓK FÜGGŐELEGES SZÁLIRÁNNYAL!"_s)
                                   : QString()},
        {u"fuggoleges"_s, Flag(laminated && !horizontal)},
        {u"vizszintes"_s, Flag(laminated && horizontal)},
        {u"pantok"_s, HingeText(job.blum_pant_tipus)},
        {u"fogok"_s, HandleText(job.fogo_es_furas_nelkul)},
    };

    // Both joins are inner, so a cabinet without its frame row or catalogue row is neither printed
    // nor counted in the sums taken from this list. The id as second sort key gives cabinets with
    // the same number a fixed order.
    const QList<Values> cabinets = Select(
        {{u"e.basic_elemsor_id"_s, u"id"_s},
         {u"e.sorszam"_s, u"sorszam"_s},
         {u"e.jeloles"_s, u"jeloles"_s},
         {u"e.alsoelem"_s, u"alsoelem"_s},
         {u"k.termek_neve"_s, u"termek_neve"_s},
         {u"e.kedvezmenyes_brutto_ar"_s, u"ar"_s},
         {u"e.frontszin"_s, u"frontszin"_s},
         {u"e.maras"_s, u"maras"_s},
         {u"e.antikolt_front"_s, u"antikolt_front"_s},
         {u"e.arkategoria"_s, u"arkategoria"_s},
         {u"e.szinazonos_korpusz"_s, u"szinazonos_korpusz"_s},
         {u"e.osztott_uveges"_s, u"osztott_uveges"_s},
         {u"e.spot_maras"_s, u"spot_maras"_s},
         {u"e.megjegyzes"_s, u"megjegyzes"_s},
         {u"e.fioktipus"_s, u"fioktipus"_s},
         {u"e.fioktipus_brutto_eladasi_ara"_s, u"fiok_ar"_s},
         {u"e.alukeretje_van"_s, u"alukeretje_van"_s},
         {u"e.emelt_brutto_ar"_s, u"emelt_brutto_ar"_s},
         {u"e.netto_beszerzesi_ar"_s, u"netto_beszerzesi_ar"_s},
         {u"e.fioktipus_netto_beszerara"_s, u"fioktipus_netto_beszerara"_s},
         {u"e.uvegezendo_negyzetmeter"_s, u"uvegezendo_negyzetmeter"_s}},
        u"w58_b_basic_elemsor e"
        u" join w58_ob_szekrenyvazak v on v.szekrenyvaz_id = e.szekrenyvaz_id"
        u" join w58_katalogus_adatok_basic k on k.katalogus_adat_id = v.katalogus_adat_id"_s,
        u"e.active=1 and e.basic_munka_id=?"_s, u"e.sorszam, e.basic_elemsor_id"_s, {job.basic_munka_id});

    // Plinth type "3" is the one PlinthText prints as furniture legs. The remark goes on lower
    // cabinets only, which is why each row combines this with its own alsoelem.
    const bool onLegs = job.labazat_tipus == u"3"_s;
    for (const Values& c : cabinets) {
        // Decided per cabinet, before the row is built, because both the row's height and the
        // presence of the drawer line depend on it.
        const RowLayout layout = CabinetRowLayout(c.value(u"fioktipus"_s), c.value(u"alukeretje_van"_s));
        // Holds what the detail band prints, with flags already turned into words. An antique
        // front prints ANTIKOLT in place of its price category. The drawer text and price are
        // blanked when the layout has no drawer line, and the height is passed as text because the
        // band looks it up like any other value.
        Values row{
            {u"sorszam"_s, c.value(u"sorszam"_s) + u'.'},
            {u"jeloles"_s, c.value(u"jeloles"_s)},
            {u"tipus"_s, c.value(u"alsoelem"_s) == u"1"_s ? u"alsóelem"_s : u"felsőelem"_s},
            {u"db"_s, u"1 db"_s},
            {u"termek_neve"_s, c.value(u"termek_neve"_s)},
            {u"ar"_s, c.value(u"ar"_s)},
            {u"frontszin"_s, c.value(u"frontszin"_s)},
            {u"maras"_s, c.value(u"maras"_s)},
            {u"arkategoria"_s,
             c.value(u"antikolt_front"_s) == u"1"_s ? u"ANTIKOLT"_s : c.value(u"arkategoria"_s)},
            {u"korpusz"_s, c.value(u"szinazonos_korpusz"_s) == u"1"_s ? u"szines"_s : u"fehér"_s},
            {u"osztott"_s, c.value(u"osztott_uveges"_s) == u"1"_s ? u"o.ü."_s : QString()},
            {u"spot"_s, c.value(u"spot_maras"_s) == u"1"_s ? u"X"_s : QString()},
            {u"megjegyzes"_s, c.value(u"megjegyzes"_s)},
            {u"butorlabon"_s, Flag(onLegs && c.value(u"alsoelem"_s) == u"1"_s)},
            {u"fiok"_s, Flag(layout.drawers)},
            {u"fiok_szoveg"_s, layout.drawers ? DrawerText(c.value(u"fioktipus"_s)) : QString()},
            {u"fiok_ar"_s, layout.drawers ? c.value(u"fiok_ar"_s) : QString()},
            {u"magassag"_s, QString::number(layout.height)},
        };
        // Runs one more select per cabinet, so it is limited to cabinets marked as having frames.
        // Other rows get no alukeretek value at all, and their field stays blank.
        if (c.value(u"alukeretje_van"_s) == u"1"_s) {
            QString frames;
            for (const QString& code : DB_DatabaseFunctions::SelectValues(
                     u"p.alukeret"_s,
                     u"w58_b_basic_elemsor_alukeret a"
                     u" join w58_quellan_parameterek p on p.quellan_parameter_id = a.quellan_parameter_id"_s,
                     u"a.active=1 and a.basic_elemsor_id=?"_s, u"a.basic_elemsor_alukeret_id"_s,
                     {c.value(u"id"_s)}))
                frames += FrameText(code);
            // Each text from FrameText brings its own comma and blank, so they are simply strung
            // together: codes 2 and 3 give " ALUKERETEK: felső alukeret, alsó alukeret, ".
            row.insert(u"alukeretek"_s, u" ALUKERETEK: "_s + frames);
        }
        s.rows << row;
    }

    // Summed from the selected rows and not from s.rows, where the drawer price may have been
    // blanked for printing and the keys differ.
    part.total = Sum(cabinets, {u"ar"_s, u"fiok_ar"_s});
    s.values.insert(u"osszesen"_s, Money(part.total));
    // Kept beside the purchase amounts but not part of what PurchasePrice adds up; it is a sale
    // price, raised, with the drawers at their ordinary price.
    purchase.cabinetsRaisedGross = Sum(cabinets, {u"emelt_brutto_ar"_s, u"fiok_ar"_s});
    purchase.cabinetsPurchase = Sum(cabinets, {u"netto_beszerzesi_ar"_s, u"fioktipus_netto_beszerara"_s});
    // Glazed area of all the cabinets times the net price of one square metre: 0.5 and 0.7 m² at
    // 10000 make 12000. Without glazing the unit price is empty and the product 0.
    purchase.glassPurchase = Sum(cabinets, {u"uvegezendo_negyzetmeter"_s}) * Num(glassUnitPrice);
    // The two glazing prices are handed on as stored text. They belong to the job as a whole, not
    // to single cabinets.
    purchase.glassPrice = job.uvegezes_ara;
    purchase.glassPriceRecommended = job.uvegezes_ara_ajanlott;

    const auto label = [](const QString& text, qreal x, qreal y, qreal w) {
        return Caption(text, {x, y, w, 11}).Size(8);
    };
    const auto value = [](const QString& name, qreal x, qreal y, qreal w) {
        return Value(name, {x, y, w, 11}).Size(8).Bold();
    };
    // The fields stand at fixed heights inside the 212 units, so a new line needs the ones below
    // it and the band height moved. Fields bound to an empty value, such as the grain direction of
    // a front that is not laminated, leave their place blank and nothing moves up.
    Band title = MakeBand(
        BandKind::Title, 212,
        {label(u"Megrendelő:"_s, 0, 0, 70),
         value(u"megrendelo"_s, 72, 0, 250),
         label(u"Tel.:"_s, 72, 12, 24),
         value(u"telefon"_s, 98, 12, 224),
         Value(u"cim"_s, {72, 24, 250, 22}).Size(8),
         label(u"SOROZATSZÁM:"_s, 340, 0, 80),
         label(u"Nyomtatta:"_s, 340, 12, 60),
         value(u"nyomtatta"_s, 402, 12, Width - 402),
         Caption(u"Árajánlat W58 BASIC konyhabútorról"_s, {0, 50, Width, 18})
             .Size(13)
             .Bold()
             .Aligned(Qt::AlignHCenter),
         label(u"FRONTSZÍN:"_s, 0, 74, 110),
         value(u"frontszin"_s, 112, 74, 150),
         label(u"MARÁSMINTA:"_s, 270, 74, 100),
         value(u"maras"_s, 372, 74, Width - 372),
         label(u"ÁRKATEGÓRIA:"_s, 0, 87, 110),
         value(u"arkategoria"_s, 112, 87, 150),
         label(u"TAKARÓLAPOK SZÍNE:"_s, 270, 87, 100),
         value(u"takaro_szin"_s, 372, 87, Width - 372),
         label(u"EGYSÉGES ÜVEGEZÉS:"_s, 0, 100, 110),
         value(u"uvegezes"_s, 112, 100, 150),
         label(u"ÜVEGEZÉS ÁRA:"_s, 270, 100, 100),
         Value(u"uvegezes_ara"_s, {372, 100, 120, 11}).Size(8).Bold().As(Format::Money),
         value(u"labazat"_s, 0, 114, Width),
         Caption(
             u"A munkalapok mélysége 60cm. Az alsóelemek és a fal között 5cm szerelőrést kell hagynunk csövek, vezetékek számára!"_s,
             {0, 128, Width, 11})
             .Size(8)
             .Wrapped(),
         label(u"A helyszíni beszerelésre vonatkozó megjegyzések:"_s, 0, 142, 220),
         Value(u"szerelesi_megjegyzes"_s, {222, 142, Width - 222, 11}).Size(8).Wrapped(),
         Caption(u">>>HOZOTT MOSOGATÓTÁLCÁVAL!<<<"_s, {0, 156, Width, 12})
             .Size(9)
             .Bold()
             .ShownIf(u"hozott"_s),
         value(u"szalirany"_s, 0, 171, 260),
         value(u"pantok"_s, 0, 186, 200),
         value(u"fogok"_s, 260, 186, 263)});
    // Draws a small picture of the grain beside its text: three upright strokes at x 270, 278 and
    // 286, or three level ones at y 171, 176 and 181. Both sets are put on the band, and the flags
    // let at most one of them print.
    for (int i = 0; i < 3; ++i) {
        title.rules << report::Line(QLineF(270 + i * 8, 170, 270 + i * 8, 182), 1).ShownIf(u"fuggoleges"_s);
        title.rules << report::Line(QLineF(270, 171 + i * 5, 300, 171 + i * 5), 1).ShownIf(u"vizszintes"_s);
    }

    // One table for heading and value, so that both get the same x, width and alignment and cannot
    // drift apart.
    struct Col
    {
        // `name` is the key in the cabinet row, `caption` the heading text.
        QString caption, name;
        qreal x, w;
        Qt::Alignment align = Qt::AlignLeft;
    };
    // The positions leave a gap of 2 to 4 units between columns. The heading of the korpusz column
    // is only the first half of a word; its second half is added to the header band after the
    // loop.
    const QList<Col> columns{
        {u"jel."_s, u"sorszam"_s, 0, 18},
        {u"tipus"_s, u"tipus"_s, 20, 40},
        {u"SZEKRÉNYVÁZAK (balról-jobbra)"_s, u"termek_neve"_s, 62, 120},
        {u"kód"_s, u"jeloles"_s, 184, 36},
        {u"db"_s, u"db"_s, 222, 22},
        {u"bruttó ár"_s, u"ar"_s, 246, 52, Qt::AlignRight},
        {u"frontszín"_s, u"frontszin"_s, 302, 56},
        {u"marás"_s, u"maras"_s, 360, 36},
        {u"árkat."_s, u"arkategoria"_s, 398, 44},
        {u"a szek-"_s, u"korpusz"_s, 444, 30},
        {u"o.ü.?"_s, u"osztott"_s, 476, 20},
        {u"spot marás?"_s, u"spot"_s, 498, Width - 498},
    };
    // Starts without fields; the loop over the columns fills it and the detail band side by side.
    Band header = MakeBand(BandKind::ColumnHeader, 30, {});
    // Every row layout keeps its separator the same distance above the row's bottom.
    const RowLayout designed;
    // The rule is placed by its distance from the bottom because rows differ in height. The
    // layouts set in CabinetRowLayout give 32 - 29 = 3 and 72 - 69 = 3; a new layout must keep
    // that distance or its rule will be off.
    const qreal underLine = designed.height - designed.line;
    Band detail = MakeBand(BandKind::Detail, designed.height, {},
                           {report::Line(QLineF(0, underLine, Width, underLine)).FromBottom()});
    // Makes each row take its height from its own magassag value instead of the height given
    // above.
    detail.heightFrom = u"magassag"_s;
    for (const Col& c : columns) {
        header.fields << Caption(c.caption, {c.x, 0, c.w, 16}).Size(6).Bold().Aligned(c.align);
        // The cabinet's price reads as the totals do.
        detail.fields << Value(c.name, {c.x, 0, c.w, 10})
                             .Size(7)
                             .Aligned(c.align)
                             .As(c.name == u"ar"_s ? Format::Money : Format::AsStored);
    }
    // Completes the split heading at x 444, the x of the korpusz column, and adds the legend for
    // the o.ü. mark under the headings.
    header.fields
        << Caption(u"rényváz"_s, {444, 8, 30, 9}).Size(6).Bold()
        << Caption(u"(o.ü.= a megjelölt tétel osztott üveggel készüljön el.)"_s, {0, 18, Width, 9}).Size(6);
    // The lines below the columns start at 11, 22 and 34. A row without drawers is 32 high, so it
    // ends where the drawer line would, and the frames line with its 22 units fits only the row of
    // 72 that CabinetRowLayout gives to cabinets with frames.
    detail.fields << Caption(u"megj.:"_s, {20, 11, 26, 10}).Size(7)
                  << Value(u"megjegyzes"_s, {46, 11, 300, 10}).Size(7)
                  << Caption(u"bútorlábon!"_s, {360, 11, 80, 10}).Size(7).Bold().ShownIf(u"butorlabon"_s)
                  << Caption(u"fiók(ok):"_s, {20, 22, 40, 10}).Size(7).ShownIf(u"fiok"_s)
                  << Value(u"fiok_szoveg"_s, {62, 22, 150, 10}).Size(7).ShownIf(u"fiok"_s)
                  << Value(u"fiok_ar"_s, {246, 22, 52, 10})
                         .Size(7)
                         .Aligned(Qt::AlignRight)
                         .As(Format::Money)
                         .ShownIf(u"fiok"_s)
                  << Value(u"alukeretek"_s, {20, 34, Width - 20, 22}).Size(7);
    const Band summary =
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"SZEKRÉNYVÁZAK ÖSSZESEN:"_s, {200, 5, 180, 12}).Bold(),
                  Value(u"osszesen"_s, {380, 5, Width - 380, 12}).Bold().Aligned(Qt::AlignRight)});
    s.bands = {title, header, detail, summary, Footer()};
    return part;
}

// ---- section 2: the hinge surcharge ----

std::optional<report::Section> Hinges(const Ttable_w58_b_basic_munka& job, long double& total,
                                      PurchaseTotals& purchase)
{
    // The surcharge is stored on the cabinets, one amount per row. No ordering is given because
    // the rows are only summed, never printed one by one.
    const QList<Values> rows = Select(
        {{u"blum_pant_brutto_eladasi_ara"_s, u"brutto"_s}, {u"blum_pant_netto_beszerara"_s, u"netto"_s}},
        u"w58_b_basic_elemsor"_s, u"active=1 and basic_munka_id=?"_s, QString(), {job.basic_munka_id});
    // Set before the early returns, so the caller gets a defined 0 when there is no surcharge.
    // `purchase` is not touched in those cases.
    total = 0;
    // With traditional hinges, type "0", amounts still stored on the cabinets are left out of the
    // quote.
    if (job.blum_pant_tipus == u"0"_s)
        return std::nullopt;
    const long double sum = Sum(rows, {u"brutto"_s});
    // A sum of 0 or below prints no section and leaves the total at 0, so this amount enters the
    // price only together with its page.
    if (!(sum > 0))
        return std::nullopt;
    total = sum;
    purchase.hingePurchase = Sum(rows, {u"netto"_s});

    report::Section s = NewSection(QuoteSection::Hinges);
    // The section has no detail rows: a heading chosen by the hinge type and one sum. A type other
    // than "1" and "2" prints an empty heading above the amount.
    s.values = {{u"cim"_s, job.blum_pant_tipus == u"1"_s   ? u"BLUM kivetőpántokra számított felár"_s
                           : job.blum_pant_tipus == u"2"_s ? u"BLUMOTION kivetőpántokra számított felár"_s
                                                           : QString()},
                {u"osszesen"_s, Money(sum)}};
    s.bands = {MakeBand(BandKind::Title, 22, {Value(u"cim"_s, {0, 0, Width, 16}).Size(11).Bold()}),
               MakeBand(BandKind::Summary, 20,
                        {Caption(u"ÖSSZESEN:"_s, {260, 4, 120, 12}).Bold(),
                         Value(u"osszesen"_s, {380, 4, Width - 380, 12}).Bold().Aligned(Qt::AlignRight)}),
               Footer()};
    return s;
}

// ---- section 3: custom boards ----

std::optional<report::Section> Boards(const QString& jobId, long double& total, PurchaseTotals& purchase)
{
    // Left joins, so a line whose board or edging row is not found is still printed and counted
    // with its own stored price. The edging table is joined twice because a line names two
    // edgings, each with its own number, name and code.
    const QList<Values> rows =
        Select({{u"l.a"_s, u"a"_s},
                {u"l.b"_s, u"b"_s},
                {u"l.db"_s, u"db"_s},
                {u"l.forgathato"_s, u"forgathato"_s},
                {u"bl.sorszama"_s, u"sorszama"_s},
                {u"bl.megnevezes"_s, u"megnevezes"_s},
                {u"l.tetel_brutto_erteke"_s, u"ar"_s},
                {u"e1.sorszama"_s, u"e1_sorszama"_s},
                {u"e1.megnevezes"_s, u"e1_megnevezes"_s},
                {u"l.elzaro1_kod"_s, u"e1_kod"_s},
                {u"e2.sorszama"_s, u"e2_sorszama"_s},
                {u"e2.megnevezes"_s, u"e2_megnevezes"_s},
                {u"l.elzaro2_kod"_s, u"e2_kod"_s},
                {u"l.netto_beszerzesi_ar"_s, u"netto_beszerzesi_ar"_s}},
               u"w58_b_basic_szabott_lapok l"
               u" left join w58_butorlapok bl on bl.butorlap_id = l.butorlap_id"
               u" left join w58_elzarok e1 on e1.elzaro_id = l.elzaro1_id"
               u" left join w58_elzarok e2 on e2.elzaro_id = l.elzaro2_id"_s,
               u"l.active=1 and l.basic_munka_id=?"_s, u"l.basic_szabott_lapok_id"_s, {jobId});
    // Both sums are written before the empty check, so a job without custom boards reports 0 for
    // each.
    total = Sum(rows, {u"ar"_s});
    purchase.boardsPurchase = Sum(rows, {u"netto_beszerzesi_ar"_s});
    if (rows.isEmpty())
        return std::nullopt;

    report::Section s = NewSection(QuoteSection::Boards);
    for (const Values& r : rows) {
        // Only a stored "0" prints FIX!; any other content, also an empty one, reads as free to
        // turn. Where no edging was joined, number and name are empty and the dash alone is
        // printed.
        s.rows << Values{
            {u"a"_s, r.value(u"a"_s)},
            {u"b"_s, r.value(u"b"_s)},
            {u"db"_s, r.value(u"db"_s)},
            {u"irany"_s, r.value(u"forgathato"_s) == u"0"_s ? u"FIX!"_s : u"mindegy"_s},
            {u"lap"_s, r.value(u"sorszama"_s) + u' ' + r.value(u"megnevezes"_s)},
            {u"ar"_s, r.value(u"ar"_s)},
            {u"el1"_s, r.value(u"e1_sorszama"_s) + u'-' + r.value(u"e1_megnevezes"_s)},
            {u"el1_kod"_s, r.value(u"e1_kod"_s)},
            {u"el2"_s, r.value(u"e2_sorszama"_s) + u'-' + r.value(u"e2_megnevezes"_s)},
            {u"el2_kod"_s, r.value(u"e2_kod"_s)},
        };
    }
    s.values.insert(u"osszesen"_s, Money(total));
    // Each line takes three rows of text, at 0, 11 and 22: sizes, board and price first, then the
    // two edgings under the board's name. The rule is measured from the bottom, 2 units above the
    // band's end.
    s.bands = {
        Title(u"Egyedileg szabandó bútorlap tételek"_s),
        MakeBand(BandKind::ColumnHeader, 14,
                 {Caption(u"A"_s, {0, 0, 40, 10}).Size(8).Bold(),
                  Caption(u"B"_s, {44, 0, 40, 10}).Size(8).Bold(),
                  Caption(u"db"_s, {88, 0, 24, 10}).Size(8).Bold(),
                  Caption(u"szálirány"_s, {116, 0, 50, 10}).Size(8).Bold(),
                  Caption(u"bútorlap kódja és megnevezése"_s, {170, 0, 250, 10}).Size(8).Bold(),
                  Caption(u"bruttó ár"_s, {430, 0, Width - 430, 10}).Size(8).Bold().Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::Detail, 38,
                 {Value(u"a"_s, {0, 0, 40, 10}).Size(8), Value(u"b"_s, {44, 0, 40, 10}).Size(8),
                  Value(u"db"_s, {88, 0, 24, 10}).Size(8), Value(u"irany"_s, {116, 0, 50, 10}).Size(8),
                  Value(u"lap"_s, {170, 0, 250, 10}).Size(8),
                  Value(u"ar"_s, {430, 0, Width - 430, 10}).Size(8).Aligned(Qt::AlignRight).As(Format::Money),
                  Caption(u"1. élzárás:"_s, {170, 11, 50, 10}).Size(7),
                  Value(u"el1"_s, {222, 11, 200, 10}).Size(7),
                  Value(u"el1_kod"_s, {430, 11, Width - 430, 10}).Size(7),
                  Caption(u"2. élzárás:"_s, {170, 22, 50, 10}).Size(7),
                  Value(u"el2"_s, {222, 22, 200, 10}).Size(7),
                  Value(u"el2_kod"_s, {430, 22, Width - 430, 10}).Size(7)},
                 {report::Line(QLineF(0, 2, Width, 2), 0.3).FromBottom()}),
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"EGYEDILEG SZABANDÓK ÖSSZESEN:"_s, {160, 4, 220, 12}).Bold(),
                  Value(u"osszesen"_s, {380, 4, Width - 380, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

// ---- section 4: worktops ----

std::optional<report::Section> Worktops(const QString& jobId, const std::optional<Values>& extras,
                                        long double& total, PurchaseTotals& purchase)
{
    // The worktop is joined strictly and the edging loosely: a line without its worktop row drops
    // out of the list and the sums, while a line without decor edging stays, with its edging texts
    // empty.
    const QList<Values> rows =
        Select({{u"l.hossz"_s, u"hossz"_s},
                {u"l.melyseg"_s, u"melyseg"_s},
                {u"l.darab"_s, u"darab"_s},
                {u"m.megnevezes"_s, u"megnevezes"_s},
                {u"m.vastagsag"_s, u"vastagsag"_s},
                {u"l.kedv_ar_csak_a_munkalap"_s, u"ar"_s},
                {u"e.sorszama"_s, u"e_sorszama"_s},
                {u"e.megnevezes"_s, u"e_megnevezes"_s},
                {u"l.elzaro_kod"_s, u"elzaro_kod"_s},
                {u"l.elzaro_hossza"_s, u"elzaro_hossza"_s},
                {u"l.kedv_ar_elzaras"_s, u"dekor_ar"_s},
                {u"l.ba"_s, u"ba"_s},
                {u"l.bf"_s, u"bf"_s},
                {u"l.ja"_s, u"ja"_s},
                {u"l.jf"_s, u"jf"_s},
                {u"l.megjegyzes"_s, u"megjegyzes"_s},
                {u"l.netto_beszerzesi_ar"_s, u"netto_beszerzesi_ar"_s}},
               u"w58_b_basic_szabott_munkalapok l"
               u" join w58_munkalapok m on m.munkalap_id = l.munkalap_id"
               u" left join w58_elzarok e on e.elzaro_id = l.elzaro_id"_s,
               u"l.active=1 and l.basic_munka_id=?"_s, u"l.basic_szabott_munkalapok_id"_s, {jobId});
    // The worktop and its decor are stored as two prices and both belong to this section; the
    // detail band shows them on separate lines. A worktop of 40000 with a decor of 5000 counts
    // 45000.
    const long double worktops = Sum(rows, {u"ar"_s, u"dekor_ar"_s});
    // The worktop breaks are stored in the supplementary-items row but are printed and charged
    // here. Without such a row the three texts are empty and count as 0.
    const QString breaks = extras ? extras->value(u"munkalap_tores"_s) : QString();
    const QString breakUnit = extras ? extras->value(u"egys_munkalap_tores"_s) : QString();
    const QString breakPrice = extras ? extras->value(u"ar_munkalap_tores"_s) : QString();
    // The break price enters the quote at this point. That is why munkalap_tores is missing from
    // ExtraLines: listed there, it would be charged a second time.
    total = worktops + Num(breakPrice);
    purchase.worktopsPurchase = Sum(rows, {u"netto_beszerzesi_ar"_s});
    if (rows.isEmpty())
        return std::nullopt;

    report::Section s = NewSection(QuoteSection::Worktops);
    for (const Values& r : rows) {
        // The thickness is appended to the worktop's name. The four corner marks become flags,
        // each of which turns on a caption of its own in the detail band.
        s.rows << Values{
            {u"hossz"_s, r.value(u"hossz"_s)},
            {u"melyseg"_s, r.value(u"melyseg"_s)},
            {u"darab"_s, r.value(u"darab"_s)},
            {u"munkalap"_s, r.value(u"megnevezes"_s) + u" ("_s + r.value(u"vastagsag"_s) + u"mm)"_s},
            {u"ar"_s, r.value(u"ar"_s)},
            {u"dekor"_s, r.value(u"e_sorszama"_s) + u'-' + r.value(u"e_megnevezes"_s)},
            {u"elzaro_kod"_s, r.value(u"elzaro_kod"_s)},
            {u"elzaro_hossza"_s, r.value(u"elzaro_hossza"_s)},
            {u"dekor_ar"_s, r.value(u"dekor_ar"_s)},
            {u"ba"_s, Flag(r.value(u"ba"_s) == u"1"_s)},
            {u"bf"_s, Flag(r.value(u"bf"_s) == u"1"_s)},
            {u"ja"_s, Flag(r.value(u"ja"_s) == u"1"_s)},
            {u"jf"_s, Flag(r.value(u"jf"_s) == u"1"_s)},
            {u"megjegyzes"_s, r.value(u"megjegyzes"_s)},
        };
    }
    // The line for the breaks reads count X unit price = price. All three are stored values;
    // nothing is multiplied here, so the printed price is the one that was charged in the total.
    s.values = {{u"munkalapok"_s, Money(worktops)},
                {u"toresek"_s, breaks + u" X "_s + Money(Num(breakUnit)) + u" = "_s + Money(Num(breakPrice))},
                {u"osszesen"_s, Money(total)}};
    // These helpers return a field that can be changed further: the corner captions reduce the
    // size to 6, and the prices add their format to what `val` returns.
    const auto small = [](const QString& text, qreal x, qreal y, qreal w) {
        return Caption(text, {x, y, w, 10}).Size(7);
    };
    const auto val = [](const QString& name, qreal x, qreal y, qreal w) {
        return Value(name, {x, y, w, 10}).Size(7);
    };
    // The four corner captions have fixed places at 0, 104, 208 and 312, so a corner that is not
    // cut leaves a gap. In the summary the degree sign of 45° is a small "o" in a field of its
    // own, set 3 units higher than the number.
    s.bands = {
        Title(u"Szabandó munkalap tételek"_s),
        MakeBand(BandKind::ColumnHeader, 14,
                 {Caption(u"hossz"_s, {0, 0, 40, 10}).Size(8).Bold(),
                  Caption(u"mélység"_s, {44, 0, 40, 10}).Size(8).Bold(),
                  Caption(u"db"_s, {88, 0, 24, 10}).Size(8).Bold(),
                  Caption(u"munkalap"_s, {116, 0, 300, 10}).Size(8).Bold(),
                  Caption(u"bruttó ár"_s, {430, 0, Width - 430, 10}).Size(8).Bold().Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::Detail, 58,
                 {Value(u"hossz"_s, {0, 0, 40, 10}).Size(8), Value(u"melyseg"_s, {44, 0, 40, 10}).Size(8),
                  Value(u"darab"_s, {88, 0, 24, 10}).Size(8), Value(u"munkalap"_s, {116, 0, 300, 10}).Size(8),
                  Value(u"ar"_s, {430, 0, Width - 430, 10}).Size(8).Aligned(Qt::AlignRight).As(Format::Money),
                  small(u"dekorozás:"_s, 116, 11, 48), val(u"dekor"_s, 166, 11, 150),
                  small(u"kódja:"_s, 320, 11, 30), val(u"elzaro_kod"_s, 352, 11, 50),
                  small(u"hossza:"_s, 404, 11, 34),
                  val(u"elzaro_hossza"_s, 440, 11, Width - 440).As(Format::Number),
                  small(u"+ a dekor értéke:"_s, 116, 22, 80),
                  val(u"dekor_ar"_s, 198, 22, 100).As(Format::Money),
                  small(u"BAL ALSÓ SAROKLECSAPÁS"_s, 0, 33, 100).Size(6).ShownIf(u"ba"_s),
                  small(u"BAL FELSŐ SAROKLECSAPÁS"_s, 104, 33, 100).Size(6).ShownIf(u"bf"_s),
                  small(u"JOBB ALSÓ SAROKLECSAPÁS"_s, 208, 33, 100).Size(6).ShownIf(u"ja"_s),
                  small(u"JOBB FELSŐ SAROKLECSAPÁS"_s, 312, 33, 100).Size(6).ShownIf(u"jf"_s),
                  small(u"MEGJEGYZÉS:"_s, 0, 44, 56), val(u"megjegyzes"_s, 58, 44, Width - 58)},
                 {report::Line(QLineF(0, 2, Width, 2), 0.3).FromBottom()}),
        MakeBand(BandKind::Summary, 48,
                 {Caption(u"Munkalapok és dekorozás:"_s, {200, 2, 180, 12}),
                  Value(u"munkalapok"_s, {380, 2, Width - 380, 12}).Aligned(Qt::AlignRight),
                  Caption(u"45"_s, {0, 17, 14, 12}), Caption(u"o"_s, {13, 14, 8, 8}).Size(5),
                  Caption(u"-os munkalap törések száma és ára:"_s, {20, 17, 190, 12}),
                  Value(u"toresek"_s, {212, 17, Width - 212, 12}).Aligned(Qt::AlignRight),
                  Caption(u"MUNKALAPOK ÖSSZESEN:"_s, {200, 32, 180, 12}).Bold(),
                  Value(u"osszesen"_s, {380, 32, Width - 380, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

// ---- section 5: supplementary items ----

struct ExtraLine
{
    // `column` is the stem of three stored columns: szokli is the quantity, egys_szokli the unit
    // price and ar_szokli the price. `unit` is only printed.
    QString label, column, unit;
};

// The one table behind both the select in ExtrasRow and the printed rows in Extras. Its order is
// the printed order. A new entry is printed and charged without further code, but its three
// columns must exist in the table, as their names go straight into the select.
const QList<ExtraLine>& ExtraLines()
{
    static const QList<ExtraLine> lines{
        {u"Vízvető:"_s, u"vizveto"_s, u"fm"_s},
        {u"Vízvető végzárók:"_s, u"vizveto_vegzarok"_s, u"db"_s},
        {u"Vízvető sarok:"_s, u"vizveto_sarok"_s, u"db"_s},
        {u"Lábazati vízvető:"_s, u"labazati_vizveto"_s, u"fm"_s},
        {u"Munkalap összemarás:"_s, u"munkalap_osszemaras"_s, u"db"_s},
        {u"1 medencés mosogató marás:"_s, u"egymed_mosi_maras"_s, u"db"_s},
        {u"2 medencés mosogató marás:"_s, u"ketmed_mosi_maras"_s, u"db"_s},
        {u"Főzőlap marás:"_s, u"fozolap_maras"_s, u"db"_s},
        {u"Szokli:"_s, u"szokli"_s, u"fm"_s},
        {u"Párkányléc 2fm/db:"_s, u"parkanylec"_s, u"db"_s},
        {u"Fényléc 2fm/db:"_s, u"fenylec"_s, u"db"_s},
        {u"Raktári munkalap \"T\"-toldó"_s, u"t_toldo"_s, u"db"_s},
        {u"Raktári munkalapfordító"_s, u"fordito"_s, u"db"_s},
        {u"Raktári munkalapvégzáró (fém)"_s, u"mlap_vegzaro_fem"_s, u"db"_s},
        {u"Vinklivas"_s, u"vinklivas"_s, u"db"_s},
        {u"Lámpatartó"_s, u"lampatarto"_s, u"fm"_s},
        {u"Párkányléc szerelés"_s, u"parkanylec_szereles"_s, u"fm"_s},
        {u"Fényléc szerelés"_s, u"fenylec_szereles"_s, u"fm"_s},
        {u"Spotlámpa marás"_s, u"spot_maras"_s, u"db"_s},
    };
    return lines;
}

// The job's first supplementary-items row, with the columns the quote reads.
std::optional<Values> ExtrasRow(const QString& jobId)
{
    // Three columns for each of the 19 lines plus the 8 named below make 65. There is no join, so
    // each column serves as its own key.
    QList<Column> columns;
    for (const ExtraLine& line : ExtraLines()) {
        for (const QString& name : {line.column, u"egys_"_s + line.column, u"ar_"_s + line.column})
            columns << Column{name, name};
    }
    // Values that follow no quantity and price pattern: type and colour of cornice and light
    // strip, the worktop breaks for section 4, and the purchase price of the whole row.
    for (const QString& name :
         {u"modern_parkanylec"_s, u"parkanylec_szin"_s, u"modern_fenylec"_s, u"fenylec_szin"_s,
          u"munkalap_tores"_s, u"egys_munkalap_tores"_s, u"ar_munkalap_tores"_s, u"netto_beszerzesi_ar"_s})
        columns << Column{name, name};
    const QList<Values> rows =
        Select(columns, u"w58_b_basic_arajanlaton_szerepel"_s, u"active=1 and basic_munka_id=?"_s,
               u"basic_arajanlaton_szerepel_id"_s, {jobId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Always gives a section, with each line of the table printed even at quantity 0, so the page has
// the same shape for all jobs.
report::Section Extras(const std::optional<Values>& extras, long double& total, PurchaseTotals& purchase)
{
    report::Section s = NewSection(QuoteSection::Extras);
    total = 0;
    for (const ExtraLine& line : ExtraLines()) {
        // Reads one column of the row, or "0" for each of them when the job has no row, so the
        // lines then print as zeros.
        const auto stored = [&](const QString& name) { return extras ? extras->value(name) : u"0"_s; };
        Values row{{u"megnevezes"_s, line.label},
                   {u"mennyiseg"_s, stored(line.column)},
                   {u"egyseg"_s, line.unit},
                   {u"egysegar"_s, stored(u"egys_"_s + line.column)},
                   {u"ar"_s, stored(u"ar_"_s + line.column)}};
        // The comparison is with the whole column name, so parkanylec_szereles does not match.
        // Only the cornice and light strip lines get a type text; on the others the value is
        // absent and the field stays blank. Without a stored row the code reads "0" and the first
        // type of the list is printed, with no colour.
        if (line.column == u"parkanylec"_s)
            row.insert(u"tipus"_s, CorniceType(stored(u"modern_parkanylec"_s)) + u" szín: "_s +
                                       (extras ? extras->value(u"parkanylec_szin"_s) : QString()));
        if (line.column == u"fenylec"_s)
            row.insert(u"tipus"_s, LightStripType(stored(u"modern_fenylec"_s)) + u" szín: "_s +
                                       (extras ? extras->value(u"fenylec_szin"_s) : QString()));
        // Adds the stored price. Quantity and unit price are printed beside it but are not
        // multiplied again.
        total += Num(row.value(u"ar"_s));
        s.rows << row;
    }
    // The purchase price is one amount for the whole row, so it is taken here once and not line by
    // line.
    purchase.extrasPurchase = extras ? Num(extras->value(u"netto_beszerzesi_ar"_s)) : 0;
    s.values.insert(u"osszesen"_s, Money(total));
    s.bands = {
        MakeBand(BandKind::Title, 34,
                 {Caption(u"KIEGÉSZÍTŐ TÉTELEK, SZOLGÁLTATÁSOK:"_s, {0, 0, Width, 16}).Size(11).Bold(),
                  Caption(u"Dekorozás:"_s, {0, 19, 150, 11}).Size(8),
                  Caption(u"lásd a munkalap tételeknél"_s, {152, 19, 300, 11}).Size(8)}),
        MakeBand(BandKind::Detail, 13,
                 {Value(u"megnevezes"_s, {0, 0, 150, 11}).Size(8),
                  Value(u"mennyiseg"_s, {152, 0, 40, 11}).Size(8).Aligned(Qt::AlignRight).As(Format::Number),
                  Value(u"egyseg"_s, {195, 0, 20, 11}).Size(8), Caption(u"X"_s, {217, 0, 10, 11}).Size(8),
                  Value(u"egysegar"_s, {228, 0, 60, 11}).Size(8).Aligned(Qt::AlignRight).As(Format::Money),
                  Caption(u"="_s, {292, 0, 10, 11}).Size(8),
                  Value(u"ar"_s, {302, 0, 70, 11}).Size(8).Aligned(Qt::AlignRight).As(Format::Money),
                  Value(u"tipus"_s, {380, 0, Width - 380, 11}).Size(8)}),
        MakeBand(BandKind::Summary, 22,
                 {Caption(u"A FENTI KIEGÉSZÍTŐ TÉTELEK ÖSSZESEN:"_s, {100, 6, 270, 12}).Bold(),
                  Value(u"osszesen"_s, {372, 6, Width - 372, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

// ---- sections 6 to 10: lists of the job ----

std::optional<report::Section> Handles(const QString& jobId)
{
    // The handles are free: no price is read, and the builder has neither a total nor a purchase
    // amount to write. A handle missing from the stock list drops out through the inner join.
    const QList<Values> rows = Select(
        {{u"r.cikkszam"_s, u"cikkszam"_s}, {u"f.mennyiseg"_s, u"mennyiseg"_s}, {u"r.meret"_s, u"meret"_s}},
        u"w58_b_basic_raktari_fogok f join w58_raktari_fogok r on r.raktari_fogo_id = f.raktari_fogo_id"_s,
        u"f.active=1 and f.basic_munka_id=?"_s, u"f.basic_raktari_fogo_id"_s, {jobId});
    if (rows.isEmpty())
        return std::nullopt;
    report::Section s = NewSection(QuoteSection::Handles);
    // The select already names its columns as the band fields expect them, so the rows are passed
    // on unchanged.
    s.rows = rows;
    s.bands = {Title(u"VÁLASZTOTT INGYENES RAKTÁRI FOGÓK"_s),
               MakeBand(BandKind::ColumnHeader, 14,
                        {Caption(u"Cikkszám"_s, {0, 0, 150, 10}).Size(8).Bold(),
                         Caption(u"Mennyiség"_s, {160, 0, 80, 10}).Size(8).Bold(),
                         Caption(u"Méret"_s, {250, 0, 200, 10}).Size(8).Bold()}),
               MakeBand(BandKind::Detail, 12,
                        {Value(u"cikkszam"_s, {0, 0, 150, 10}).Size(8),
                         Value(u"mennyiseg"_s, {160, 0, 80, 10}).Size(8).As(Format::Number),
                         Value(u"meret"_s, {250, 0, 200, 10}).Size(8)}),
               Footer()};
    return s;
}

// The articles carry their texts and prices in their own rows, so no join is needed. `gross` and
// the purchase sum are written also when there are no articles, both as 0.
std::optional<report::Section> ForestArticles(const QString& jobId, long double& gross,
                                              PurchaseTotals& purchase)
{
    QList<Column> columns;
    // The list must cover the fields of the detail band as well as the two columns summed below; a
    // name left out here would print blank or count as 0.
    for (const QString& name : {u"cikkszam"_s, u"mennyiseg"_s, u"meegys"_s, u"brutto_eladasi_ar"_s,
                                u"csoport"_s, u"tipus"_s, u"meret"_s, u"szin"_s, u"netto_beszerzesi_ar"_s})
        columns << Column{name, name};
    const QList<Values> rows =
        Select(columns, u"w58_b_basic_forest_termekek"_s, u"active=1 and basic_munka_id=?"_s,
               u"basic_forest_termek_id"_s, {jobId});
    gross = Sum(rows, {u"brutto_eladasi_ar"_s});
    purchase.forestPurchase = Sum(rows, {u"netto_beszerzesi_ar"_s});
    if (rows.isEmpty())
        return std::nullopt;
    report::Section s = NewSection(QuoteSection::Forest);
    s.rows = rows;
    s.values.insert(u"osszesen"_s, Money(gross));
    const auto small = [](const QString& text, qreal x, qreal y, qreal w) {
        return Caption(text, {x, y, w, 10}).Size(7);
    };
    const auto val = [](const QString& name, qreal x, qreal y, qreal w) {
        return Value(name, {x, y, w, 10}).Size(8);
    };
    // Each article takes three lines of small captions with their values beside them, which is why
    // this section has no column header.
    s.bands = {
        Title(u"A BÚTORHOZ MEGRENDELT KIEGÉSZÍTŐ SZERELVÉNYEK, FOGÓK"_s),
        MakeBand(BandKind::Detail, 36,
                 {val(u"cikkszam"_s, 0, 0, 100).Bold(), small(u"Mennyiség:"_s, 104, 0, 46),
                  val(u"mennyiseg"_s, 152, 0, 44).As(Format::Number), small(u"M.E.:"_s, 200, 0, 26),
                  val(u"meegys"_s, 228, 0, 50), small(u"Bruttó fogy. ár"_s, 300, 0, 66),
                  val(u"brutto_eladasi_ar"_s, 368, 0, Width - 368).As(Format::Money).Aligned(Qt::AlignRight),
                  small(u"Csop.:"_s, 0, 11, 30), val(u"csoport"_s, 32, 11, Width - 32),
                  small(u"Tipus:"_s, 0, 22, 30), val(u"tipus"_s, 32, 22, 150),
                  small(u"Méret:"_s, 190, 22, 30), val(u"meret"_s, 222, 22, 100),
                  small(u"Szín:"_s, 330, 22, 26), val(u"szin"_s, 358, 22, Width - 358)},
                 {report::Line(QLineF(0, 2, Width, 2), 0.3).FromBottom()}),
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"ÖSSZESEN:"_s, {260, 4, 120, 12}).Bold(),
                  Value(u"osszesen"_s, {380, 4, Width - 380, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

std::optional<report::Section> StoreArticles(const QString& jobId, long double& gross,
                                             PurchaseTotals& purchase)
{
    // Two gross prices are read for each article: `brutto` is the one printed on the line,
    // `brutto_kedvezmeny_nelkul` the one that is summed. The join only supplies name and unit, and
    // being a left join it keeps articles that are no longer found in the shop's list.
    const QList<Values> rows =
        Select({{u"e.cikkszam"_s, u"cikkszam"_s},
                {u"a.megnevezes"_s, u"megnevezes"_s},
                {u"e.mennyiseg"_s, u"mennyiseg"_s},
                {u"a.mennyiseg_egyseg"_s, u"mennyiseg_egyseg"_s},
                {u"e.kedv_arajanlatkor_brutto_eladasi_ar"_s, u"brutto"_s},
                {u"e.arajanlatkor_netto_eladasi_ar"_s, u"netto"_s},
                {u"e.arajanlatkor_brutto_eladasi_ar"_s, u"brutto_kedvezmeny_nelkul"_s},
                {u"e.netto_beszerzesi_ar"_s, u"netto_beszerzesi_ar"_s}},
               u"w58_b_basic_ecorgan_termekek e"
               u" left join w58_r_aruhazi_arucikkek a on a.aruhazi_arucikk_id = e.aruhazi_arucikk_id"_s,
               u"e.active=1 and e.basic_munka_id=?"_s, u"e.basic_ecorgan_termek_id"_s, {jobId});
    // The section's gross total and the kitchen's price both use the price before discount, so the
    // total may be higher than the sum of the printed lines.
    gross = Sum(rows, {u"brutto_kedvezmeny_nelkul"_s});
    purchase.storeArticlesPurchase = Sum(rows, {u"netto_beszerzesi_ar"_s});
    if (rows.isEmpty())
        return std::nullopt;
    report::Section s = NewSection(QuoteSection::StoreArticles);
    s.rows = rows;
    // The net sum is for this page only. The quote's own net price is derived from its gross
    // total, not from the sections.
    s.values = {{u"brutto_osszesen"_s, Money(gross)}, {u"netto_osszesen"_s, Money(Sum(rows, {u"netto"_s}))}};
    const auto head = [](const QString& text, qreal x, qreal w, Qt::Alignment align = Qt::AlignLeft) {
        return Caption(text, {x, 0, w, 10}).Size(8).Bold().Aligned(align);
    };
    const auto val = [](const QString& name, qreal x, qreal w) { return Value(name, {x, 0, w, 10}).Size(8); };
    // The gross total starts further left than its column, at 340, but ends at the same 438 as the
    // column of 358 + 80, so the figures stand under each other.
    s.bands = {
        Title(u"A BÚTORHOZ MEGRENDELT mosogatótálca, csaptelep, stb.."_s),
        MakeBand(BandKind::ColumnHeader, 14,
                 {head(u"Cikkszám"_s, 0, 80), head(u"Tipus"_s, 82, 180), head(u"Mennyiség"_s, 264, 50),
                  head(u"M.E."_s, 316, 40), head(u"Bruttó fogy. ár"_s, 358, 80, Qt::AlignRight),
                  head(u"Nettó fogy. ár"_s, 443, Width - 443, Qt::AlignRight)}),
        MakeBand(BandKind::Detail, 12,
                 {val(u"cikkszam"_s, 0, 80), val(u"megnevezes"_s, 82, 180),
                  val(u"mennyiseg"_s, 264, 50).As(Format::Number), val(u"mennyiseg_egyseg"_s, 316, 40),
                  val(u"brutto"_s, 358, 80).As(Format::Money).Aligned(Qt::AlignRight),
                  val(u"netto"_s, 443, Width - 443).As(Format::Money).Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"ÖSSZESEN:"_s, {240, 4, 110, 12}).Bold(),
                  Value(u"brutto_osszesen"_s, {340, 4, 98, 12}).Bold().Aligned(Qt::AlignRight),
                  Value(u"netto_osszesen"_s, {443, 4, Width - 443, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

std::optional<report::Section> Strips(const QString& jobId)
{
    // Sorting by besorolas first keeps the pieces of a kind together; the id then fixes their
    // order within the kind.
    const QList<Values> rows =
        Select({{u"besorolas"_s, u"besorolas"_s}, {u"hossz"_s, u"hossz"_s}}, u"w58_b_basic_szalas_darabok"_s,
               u"active=1 and basic_munka_id=?"_s, u"besorolas, szalas_darab_id"_s, {jobId});
    if (rows.isEmpty())
        return std::nullopt;
    report::Section s = NewSection(QuoteSection::Strips);
    // Kind "0" is szokli, and any other value is printed as vízvető. The pieces have no price
    // here: the section is a list, and nothing from it enters the totals.
    for (const Values& r : rows)
        s.rows << Values{{u"fajta"_s, r.value(u"besorolas"_s) == u"0"_s ? u"szokli"_s : u"vízvető"_s},
                         {u"hossza"_s, r.value(u"hossz"_s) + u" cm"_s}};
    s.bands = {Title(u"SZOKLI ÉS VÍZVETŐ DARABOK"_s),
               MakeBand(BandKind::ColumnHeader, 14, {Caption(u"hossza"_s, {100, 0, 80, 10}).Size(8).Bold()}),
               MakeBand(BandKind::Detail, 12,
                        {Value(u"fajta"_s, {0, 0, 90, 10}).Size(8),
                         Value(u"hossza"_s, {100, 0, 80, 10}).Size(8).As(Format::Number)}),
               Footer()};
    return s;
}

std::optional<report::Section> FreePrices(const QString& jobId, long double& gross, PurchaseTotals& purchase)
{
    // Read for printing only; the amounts of the section come from the second select.
    const QList<Values> rows =
        Select({{u"tetel"_s, u"tetel"_s}, {u"brutto_ertek"_s, u"brutto"_s}, {u"netto_ertek"_s, u"netto"_s}},
               u"w58_b_basic_szabadaras_tetelek"_s, u"active=1 and basic_munka_id=?"_s,
               u"szabadaras_tetel_id"_s, {jobId});
    // The sums as the store adds them up and writes them.
    const QStringList sums = DB_DatabaseFunctions::SelectValues(
        u"sum(brutto_ertek), sum(netto_ertek), sum(kedvezmenyes_netto_ertek)"_s,
        u"w58_b_basic_szabadaras_tetelek"_s, u"active=1 and basic_munka_id=?"_s, QString(), {jobId});
    // The three sums come back in the order of the select: gross, net, discounted net.
    // QStringList::value gives an empty text for a missing position, which counts as 0.
    gross = Num(sums.value(0));
    // For items of free price the discounted net value stands in as their cost: PurchasePrice adds
    // it to the purchase amounts.
    purchase.freePriceNet = Num(sums.value(2));
    if (rows.isEmpty())
        return std::nullopt;
    report::Section s = NewSection(QuoteSection::FreePrices);
    s.rows = rows;
    s.values = {{u"brutto_osszesen"_s, sums.value(0)}, {u"netto_osszesen"_s, sums.value(1)}};
    s.bands = {
        Title(u"Rögzített feláras tételek"_s),
        MakeBand(
            BandKind::ColumnHeader, 14,
            {Caption(u"Megnevezés"_s, {0, 0, 300, 10}).Size(8).Bold(),
             Caption(u"Bruttó fogy. ár"_s, {310, 0, 100, 10}).Size(8).Bold().Aligned(Qt::AlignRight),
             Caption(u"Nettó fogy. ár"_s, {420, 0, Width - 420, 10}).Size(8).Bold().Aligned(Qt::AlignRight)}),
        MakeBand(
            BandKind::Detail, 12,
            {Value(u"tetel"_s, {0, 0, 300, 10}).Size(8),
             Value(u"brutto"_s, {310, 0, 100, 10}).Size(8).As(Format::Money).Aligned(Qt::AlignRight),
             Value(u"netto"_s, {420, 0, Width - 420, 10}).Size(8).As(Format::Money).Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"ÖSSZESEN:"_s, {200, 4, 100, 12}).Bold(),
                  Value(u"brutto_osszesen"_s, {310, 4, 100, 12}).Bold().Aligned(Qt::AlignRight),
                  Value(u"netto_osszesen"_s, {420, 4, Width - 420, 12}).Bold().Aligned(Qt::AlignRight)}),
        Footer()};
    return s;
}

// ---- section 11: the kitchen's price ----

report::Section Total(long double gross, long double net, long double frontOrders)
{
    // Makes the closing page from three finished amounts; it must be called after the kitchen's
    // gross and net price have been set.
    report::Section s = NewSection(QuoteSection::Total);
    // The note on front orders appears from a net value of 1 upwards. A gross of 1.20 gives about
    // 0.94 and no note, a gross of 2 about 1.57 and the note.
    const bool withFronts = frontOrders / Vat >= 1;
    s.values = {{u"brutto"_s, Money(gross)},
                {u"netto"_s, Money(net)},
                {u"kiegeszito"_s, Flag(withFronts)},
                {u"magassag"_s, withFronts ? u"58"_s : u"40"_s}};
    // The note starts at 40 and is 14 high, so it ends at 54 and needs the band height of 58.
    // Without it the last line ends at 34, and 40 is enough.
    Band band = MakeBand(
        BandKind::Title, 40,
        {Caption(u"A konyhabútor ára:"_s, {0, 0, 300, 16}).Size(12).Bold(),
         Caption(u"Bruttó:"_s, {0, 20, 60, 14}).Bold(), Value(u"brutto"_s, {62, 20, 200, 14}).Size(11).Bold(),
         // The net line stays on the band but the customer sees the gross price only: nothing sets
         // the value it waits for.
         Caption(u"Nettó:"_s, {280, 20, 60, 14}).ShownIf(u"netto_nyomtatva"_s),
         Value(u"netto"_s, {342, 20, 150, 14}).ShownIf(u"netto_nyomtatva"_s),
         Caption(u"A fenti összeg kiegészítő frontrendelést is tartalmazza!"_s, {0, 40, Width, 14})
             .Bold()
             .ShownIf(u"kiegeszito"_s)});
    // Takes the height from the section's values, replacing the 40 given above.
    band.heightFrom = u"magassag"_s;
    s.bands = {band, Footer()};
    return s;
}

} // namespace

// The factor is 1 / 1.27 written out to 16 digits: 127000 gives 100000, short by far less than a
// hundredth. It does not follow from Vat, so both have to change together.
long double NetOfGross(long double gross)
{
    return gross * 0.7874015748031496L;
}

// Types "1" and "2" print the height, type "3" ignores it because legs are named without one. An
// unknown type gives an empty text, and the line in the title stays blank.
QString PlinthText(const QString& type, const QString& height)
{
    if (type == u"1"_s)
        return u"LÁBAZAT: standard "_s + height + u"mm magas."_s;
    if (type == u"2"_s)
        return u"LÁBAZAT: magasított "_s + height + u"mm magas."_s;
    if (type == u"3"_s)
        return u"LÁBAZAT: bútorláb."_s;
    return QString();
}

// Takes the same codes as Hinges, which treats "0" as no surcharge. Any other code prints the
// neutral words at the end.
QString HingeText(const QString& type)
{
    if (type == u"0"_s)
        return u"hagyományos kivetőpántok"_s;
    if (type == u"1"_s)
        return u"BLUM kivetőpántok"_s;
    if (type == u"2"_s)
        return u"BLUMOTION kivetőpántok"_s;
    return u"pánt tipusa"_s;
}

// An unknown or empty code reads as "no handle, no drilling", like code "1" but in capitals, so
// the two cases can be told apart on paper.
QString HandleText(const QString& code)
{
    if (code == u"0"_s)
        return u"Fogók felfúrva függőlegesen"_s;
    if (code == u"1"_s)
        return u"Fogó és fúrás nélkül"_s;
    if (code == u"2"_s)
        return u"Fúrás nélkül, fogóval"_s;
    if (code == u"3"_s)
        return u"Vízszintes fogókkal"_s;
    return u"FOGÓ ÉS FÚRÁS NÉLKÜL!"_s;
}

// Category "5" is written out as antique only when the fronts are stored as not laminated, exactly
// "0". With laminated fronts the same category prints as the plain "5", and the other categories
// print as stored.
QString PriceCategoryText(const QString& category, const QString& laminated)
{
    return category == u"5"_s && laminated == u"0"_s ? u"ANTIKOLT árkategória"_s : category;
}

QString CorniceType(const QString& code)
{
    // The position in the list is the stored code, starting at 0: code 2 gives "klasszikus
    // szögletes". New types may only be added at the end, or stored jobs would print another type.
    // Codes outside 0 to 6 give an empty text.
    static const QStringList types{u"rusztikus"_s,
                                   u"modern"_s,
                                   u"klasszikus szögletes"_s,
                                   u"klasszikus íves"_s,
                                   u"antikolt klasszikus szögletes"_s,
                                   u"antikolt klasszikus íves"_s,
                                   u"antikolt rusztikus"_s};
    const qint64 i = CN_CommonMathFunctions::TextToInteger(code);
    return i >= 0 && i < types.size() ? types[i] : QString();
}

QString LightStripType(const QString& code)
{
    // Also read by position from 0, but with a list of its own: code 2 is "rusztikus antikolt"
    // here and something else in CorniceType, so the two must not be merged.
    static const QStringList types{u"rusztikus"_s, u"modern"_s, u"rusztikus antikolt"_s,
                                   u"modern antikolt"_s};
    const qint64 i = CN_CommonMathFunctions::TextToInteger(code);
    return i >= 0 && i < types.size() ? types[i] : QString();
}

QString FrameText(const QString& code)
{
    static const QStringList texts{u"alukeret, "_s, u"felső alukeret, "_s, u"alsó alukeret, "_s,
                                   u"baloldali alukeret, "_s, u"jobboldali alukeret, "_s};
    // These codes start at 1, unlike those of the cornice and the light strip: code 1 reads
    // texts[0], code 5 reads texts[4], while 0 and 6 give an empty text.
    const qint64 i = CN_CommonMathFunctions::TextToInteger(code);
    return i >= 1 && i <= texts.size() ? texts[i - 1] : QString();
}

// Called for cabinets whose layout has a drawer line, so code "0" does not get here from the
// quote. Codes other than "1" and "2" print a general word.
QString DrawerText(const QString& code)
{
    if (code == u"1"_s)
        return u"FÉM FIÓKOLDALLAL!"_s;
    if (code == u"2"_s)
        return u"DWD-vel!"_s;
    return u"fióktipus"_s;
}

// Chooses height, rule position and drawer line of a cabinet row. The frames are tested last
// because their height overrides both other cases: kind "0" without frames gives 32 and 29, with
// frames 72 and 69, and in both cases without a drawer line.
RowLayout CabinetRowLayout(const QString& drawerKind, const QString& hasFrames)
{
    RowLayout layout;
    if (drawerKind == u"0"_s)
        layout = {32, 29, false};
    if (hasFrames == u"1"_s) {
        layout.height = 72;
        layout.line = 69;
    }
    return layout;
}

// Needs a quote that PrepareKitchenQuote has filled for the same job: it adds up the purchase
// amounts stored there and reads only the frames afresh.
TPurchasePrice PurchasePrice(const KitchenQuote& quote, const QString& jobId)
{
    const PurchaseTotals& p = quote.purchase;
    // The frames of the job's cabinets are bought for the job; their rows carry their own price.
    const QStringList frames = DB_DatabaseFunctions::SelectValues(
        u"a.netto_beszerzesi_ar"_s,
        u"w58_b_basic_elemsor_alukeret a join w58_b_basic_elemsor e on e.basic_elemsor_id = a.basic_elemsor_id"_s,
        u"a.active=1 and e.basic_munka_id=?"_s, u"a.basic_elemsor_alukeret_id"_s, {jobId});
    TPurchasePrice price;
    // Ten net amounts. The raised gross price of the cabinets and the two glazing prices are also
    // held in `p` but are sale prices and stay out of the sum.
    price.net = p.cabinetsPurchase + p.glassPurchase + p.boardsPurchase + p.worktopsPurchase +
                p.extrasPurchase + p.hingePurchase + p.forestPurchase + p.storeArticlesPurchase +
                p.freePriceNet + p.frontOrdersPurchase;
    for (const QString& frame : frames)
        price.net += Num(frame);
    // Tax is added once on the complete net sum, after the frames, so their price is taxed as
    // well.
    price.gross = price.net * Vat;
    return price;
}

// Runs the builders, adds up their totals and puts their sections in printing order. The order of
// the calls is free, except that the supplementary row has to be read before the two builders that
// use it and the sums have to wait for all of them.
KitchenQuote PrepareKitchenQuote(const QString& quoteId, const QString& jobId, const QString& userName)
{
    KitchenQuote quote;
    // When the job or quote row is not found, an empty one takes its place and the document is
    // still built. Cabinets and Hinges look their rows up by the id inside this job row, the other
    // builders by jobId.
    const Ttable_w58_b_basic_munka job =
        IFACE_BASE_w58::Get<Ttable_w58_b_basic_munka>(jobId).value_or(Ttable_w58_b_basic_munka{});
    const Ttable_w58_arajanlat quoteRow =
        IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId).value_or(Ttable_w58_arajanlat{});
    // References into the result, so what the builders write through them is already part of the
    // returned quote.
    QuoteTotals& t = quote.totals;
    PurchaseTotals& p = quote.purchase;

    CabinetPart cabinets = Cabinets(job, quoteRow, userName, p);
    t.cabinets = cabinets.total;
    const std::optional<report::Section> hinges = Hinges(job, t.hinges, p);
    const std::optional<report::Section> boards = Boards(jobId, t.boards, p);
    // Read once and used twice: Worktops takes the breaks from it, Extras the rest.
    const std::optional<Values> extrasRow = ExtrasRow(jobId);
    const std::optional<report::Section> worktops = Worktops(jobId, extrasRow, t.worktops, p);
    report::Section extras = Extras(extrasRow, t.extras, p);
    const std::optional<report::Section> handles = Handles(jobId);
    const std::optional<report::Section> forest = ForestArticles(jobId, t.forestGross, p);
    const std::optional<report::Section> articles = StoreArticles(jobId, t.storeArticlesGross, p);
    const std::optional<report::Section> strips = Strips(jobId);
    const std::optional<report::Section> freePrices = FreePrices(jobId, t.freePriceGross, p);
    // Front orders belonging to this job that are marked as supplementary. They get no section of
    // their own; their price goes into the total, and Total prints a note about them.
    const QList<Values> frontOrders = Select(
        {{u"rendeleskor_osszes_elad_ar"_s, u"brutto"_s}, {u"netto_beszerzesi_ar"_s, u"beszerzes"_s}},
        u"w58_r_quellan_megrendelesek"_s, u"active=1 and basic_munka_id=? and kiegeszito_frontrendeles<>0"_s,
        u"quellan_megrendeles_id"_s, {jobId});
    t.frontOrders = Sum(frontOrders, {u"brutto"_s});
    p.frontOrdersPurchase = Sum(frontOrders, {u"beszerzes"_s});
    // The glazing is charged as one price for the job. The cabinets section shows it in its header
    // but leaves it out of its own sum, so it is added here separately.
    t.glass = Num(job.uvegezes_ara);

    // Ten gross amounts, each counted once. An amount added to KitchenQuote's totals is charged
    // only when it is added here too.
    quote.gross = t.forestGross + t.frontOrders + t.storeArticlesGross + t.cabinets + t.glass + t.boards +
                  t.worktops + t.extras + t.freePriceGross + t.hinges;
    quote.net = NetOfGross(quote.gross);

    report::Document& d = quote.document;
    d.title = u"Árajánlat "_s + quoteId;
    d.sections << cabinets.section;
    // Goes over pointers so that the sections are not copied just for the loop. Builders that
    // returned nothing are skipped, and the sections after them move up.
    for (const std::optional<report::Section>* s : {&hinges, &boards, &worktops})
        if (*s)
            d.sections << **s;
    d.sections << extras;
    for (const std::optional<report::Section>* s : {&handles, &forest, &articles, &strips, &freePrices})
        if (*s)
            d.sections << **s;
    // Last because it shows the finished price. Together with the cabinets and the supplementary
    // items it is printed for each job, whatever the other builders return.
    d.sections << Total(quote.gross, quote.net, t.frontOrders);
    return quote;
}

} // namespace w58::kitchen
