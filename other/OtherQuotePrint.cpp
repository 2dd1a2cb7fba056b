/*
 * Turns the active lines of one quote into report data: a document with one section that holds the
 * band layout, a row of values per line and the totals for the title. The bands refer to values by
 * name, and PrepareOtherQuote stores them under the same names, so a name changed on one side must
 * change on the other. Data is read with one select whose values come back as a flat list, which
 * is cut into rows and summed on the way. Nothing is drawn here.
 */
#include "OtherQuotePrint.h"

#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseFunctions.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::other {

namespace {

using report::BandKind;
using report::Caption;
using report::Format;
using report::MakeBand;
using report::Value;

constexpr qreal Width = report::PageWidth - 72; // between the document's side margins

QList<report::Band> Bands()
{
    // Keeps 180 at the right for two price columns: net is 85 wide, then a gap of 10, then gross
    // from priceX + 95, also 85 wide, which ends exactly at Width.
    const qreal priceX = Width - 180;
    // The two sums arrive as number texts and need Format::Money; the prices in the detail band
    // are stored currency texts and are printed as they stand.
    report::Band title = MakeBand(
        BandKind::Title, 124,
        {Caption(u"Árajánlat - egyéb bútorok"_s, {0, 0, Width, 20}).Size(14).Bold().Aligned(Qt::AlignHCenter),
         Caption(u"az árajánlat sorszáma:"_s, {0, 32, 130, 12}),
         Value(PrintValue::QuoteId, {134, 32, 200, 12}).Bold(),
         Caption(u"a megrendelő neve:"_s, {0, 48, 130, 12}),
         Value(PrintValue::Customer, {134, 48, Width - 134, 12}).Bold(),
         Caption(u"Összesített értékek"_s, {0, 70, 200, 12}).Bold(), Caption(u"nettó:"_s, {0, 86, 60, 12}),
         Value(PrintValue::Net, {64, 86, 140, 12}).Bold().As(Format::Money).Aligned(Qt::AlignRight),
         Caption(u"bruttó:"_s, {0, 102, 60, 12}),
         Value(PrintValue::Gross, {64, 102, 140, 12}).Bold().As(Format::Money).Aligned(Qt::AlignRight)});
    // The captions use the same x positions and widths as the detail band's columns, so a column
    // has to be moved in both.
    report::Band header =
        MakeBand(BandKind::ColumnHeader, 18,
                 {Caption(u"mennyiség"_s, {0, 2, 60, 12}).Bold(),
                  Caption(u"megnevezés / besorolás"_s, {64, 2, priceX - 64, 12}).Bold(),
                  Caption(u"nettó ár"_s, {priceX, 2, 85, 12}).Bold().Aligned(Qt::AlignRight),
                  Caption(u"bruttó ár"_s, {priceX + 95, 2, 85, 12}).Bold().Aligned(Qt::AlignRight)},
                 {report::Line(QLineF(0, 16, Width, 16))});
    // Five rows a line: quantity and product; group and prices; the two boards; the handle.
    report::Band detail = MakeBand(
        BandKind::Detail, 70,
        {Value(u"mennyiseg"_s, {0, 2, 60, 12}), Value(u"termek_neve"_s, {64, 2, priceX - 64, 12}).Bold(),
         Value(u"csoport_neve"_s, {64, 15, priceX - 64, 12}),
         Value(u"ft_netto_eladasi_ar"_s, {priceX, 15, 85, 12}).Bold().Aligned(Qt::AlignRight),
         Value(u"ft_brutto_eladasi_ar"_s, {priceX + 95, 15, 85, 12}).Bold().Aligned(Qt::AlignRight),
         Caption(u"korpusz szín:"_s, {64, 28, 70, 12}), Value(u"korpusz"_s, {136, 28, priceX - 136, 12}),
         Caption(u"frontszín:"_s, {64, 41, 70, 12}), Value(u"front"_s, {136, 41, priceX - 136, 12}),
         Caption(u"fogantyú:"_s, {64, 54, 70, 12}), Value(u"fogantyu"_s, {136, 54, priceX - 136, 12})},
        {report::Line(QLineF(0, 1, Width, 1), 0.3).FromBottom()});
    // Starting at Width / 2 - 30 with a width of 60 puts the page number in the middle of the
    // page.
    report::Band footer =
        MakeBand(BandKind::PageFooter, 24,
                 {report::PrintedAt({0, 8, 160, 10}).Size(8),
                  report::PageNumber({Width / 2 - 30, 8, 60, 10}).Size(9).Bold().Aligned(Qt::AlignHCenter)});
    return {title, header, detail, footer};
}

} // namespace

// A quote without active lines still gives a complete document with its title band, no rows and
// totals of 0.
OtherQuotePrint PrepareOtherQuote(const QString& quoteId, const QString& customerName)
{
    // Paired by position with the select list below: the sixth name, korpusz, takes kb.megnevezes
    // and the seventh, front, takes fb.megnevezes. An entry added, dropped or moved in one list
    // must be changed alike in the other, or values land under the wrong names.
    const QStringList names{u"mennyiseg"_s,
                            u"termek_neve"_s,
                            u"csoport_neve"_s,
                            u"ft_netto_eladasi_ar"_s,
                            u"ft_brutto_eladasi_ar"_s,
                            u"korpusz"_s,
                            u"front"_s,
                            u"fogantyu"_s,
                            u"netto_eladasi_ar"_s,
                            u"brutto_eladasi_ar"_s};
    const QString fields =
        u"t.mennyiseg, k.termek_neve, s.csoport_neve, t.ft_netto_eladasi_ar, t.ft_brutto_eladasi_ar,"
        u" kb.megnevezes, fb.megnevezes, f.cikkszam, t.netto_eladasi_ar, t.brutto_eladasi_ar"_s;
    // The inner join drops a line whose catalogue row is missing, from the print and from the
    // totals. The left joins keep a line without a group, board or handle. The board table is
    // joined twice because carcass and front are separate choices.
    const QString from = u"w58_arajanlat_tetel_egyeb t"
                         u" join w58_katalogus_adatok k on k.katalogus_adat_id=t.katalogus_adat_id"
                         u" left join w58_szeriacsoportok s on s.szeriacsoport_id=k.szeriacsoport_id"
                         u" left join w58_butorlapok kb on kb.butorlap_id=t.korpusz_szin"
                         u" left join w58_butorlapok fb on fb.butorlap_id=t.front_szin"
                         u" left join w58_raktari_fogok f on f.raktari_fogo_id=t.raktari_fogo_id"
                         u" left join w58_users u on u.user_id=t.rogzitette"_s;
    const QStringList bound{quoteId};
    // Ordering by the line id prints the lines in the order of their ids.
    const QStringList values = DB_DatabaseFunctions::SelectValues(
        fields, from, u"t.active=1 and t.arajanlat_id=?"_s, u"t.arajanlat_tetel_egyeb_id"_s, bound);

    OtherQuotePrint print;
    report::Section section;
    section.name = u"egyeb_butorok"_s;
    section.bands = Bands();
    const qsizetype n = names.size();
    // Steps one row of ten values at a time: 20 values give rows at 0 and 10, and the condition
    // fails at 20. An incomplete row at the end would not be read.
    for (qsizetype at = 0; at + n <= values.size(); at += n) {
        report::Values row;
        for (qsizetype i = 0; i < n; ++i)
            row.insert(names.at(i), values.at(at + i));
        // Sums the plain number columns, since the ft_ columns hold currency texts. A text that is
        // no number throws out of the function, so no partly summed document is returned.
        print.net += CN_CommonMathFunctions::TextToNumber(row.value(u"netto_eladasi_ar"_s));
        print.gross += CN_CommonMathFunctions::TextToNumber(row.value(u"brutto_eladasi_ar"_s));
        section.rows.append(row);
    }
    section.values.insert(PrintValue::QuoteId, quoteId);
    section.values.insert(PrintValue::Customer, customerName);
    // Has to follow the loop, when both sums are complete.
    section.values.insert(PrintValue::Net, CN_CommonMathFunctions::NumberToText2(print.net));
    section.values.insert(PrintValue::Gross, CN_CommonMathFunctions::NumberToText2(print.gross));
    print.document.title = u"Árajánlat - egyéb bútorok "_s + quoteId;
    // The list receives a copy of the section, so rows, values and bands must be in place before
    // this line.
    print.document.sections = {section};
    return print;
}

} // namespace w58::other
