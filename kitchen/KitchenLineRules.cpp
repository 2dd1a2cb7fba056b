/*
 * Checks typed board and worktop lines, prices them, and fills the first rows of a new job.
 * Nothing here reads or writes the store: prices and stored rows come in as arguments and filled
 * rows go back to the caller. CheckBoardLine and CheckWorktopLine turn typed texts into sizes or a
 * refusal; ComputeBoardLine and ComputeWorktopLine take such sizes and don't repeat the range
 * checks, they just raise negative numbers to 0. Amounts are Decimal throughout and become text
 * when a column is written.
 */
#include "KitchenLineRules.h"

#include "CN_CommonMathFunctions.h"
#include "W58Factors.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::kitchen {

namespace {

// A stored amount column: two decimals, rounded once where it is written.
Decimal Cents(const Decimal& value)
{
    return value.Rounded(2);
}

// Parsed from text because 0.01 has no exact binary form and a double would bring its error into
// the discounts. It is parsed once and kept.
Decimal Hundredth()
{
    static const Decimal hundredth = *Decimal::Parse(u"0.01");
    return hundredth;
}

QString Whole(qint64 value)
{
    return QString::number(value);
}

} // namespace

// Blank text counts as 0, which the checks for pieces and board sizes refuse like any other number
// that isn't positive.
qint64 TypedWhole(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    return CN_CommonMathFunctions::TextToInteger(trimmed);
}

Decimal CatalogueAmount(const QString& text)
{
    return Decimal::FromStore(text);
}

// ---- custom-cut boards ----

int LetterCount(const QString& code, const QString& letters)
{
    // Counts the characters of the code that occur in letters, telling capitals from small ones:
    // "bBA" has 1 for "B" and 2 for "bB".
    int n = 0;
    for (const QChar c : code) {
        if (letters.contains(c))
            ++n;
    }
    return n;
}

// Lets the digits 1 and 2 stand for A and B, and drops whatever else is typed: "1x2b" becomes
// "ABB". It doesn't limit a single letter, so "111" gives "AAA", which EdgeCodesValid refuses.
QString EdgeCodeTyped(const QString& text)
{
    QString code;
    for (const QChar c : text) {
        // Counts the letters kept, not the characters typed, so "--1122" still gives "AABB".
        if (code.size() == 4)
            break;
        if (c == u'1' || c == u'a' || c == u'A')
            code += u'A';
        else if (c == u'2' || c == u'b' || c == u'B')
            code += u'B';
    }
    return code;
}

// The two codes are judged together because they share the four sides of one piece. "AB" with "AB"
// is valid; "AA" with "A" is not, as the third A would find no free side in EdgesOf.
bool EdgeCodesValid(const QString& code1, const QString& code2)
{
    const QString both = code1 + code2;
    return both.size() <= 4 && LetterCount(both, u"A"_s) <= 2 && LetterCount(both, u"B"_s) <= 2;
}

QString BoardRefusalMessage(BoardRefusal refusal)
{
    switch (refusal) {
    case BoardRefusal::None:
        return QString();
    case BoardRefusal::Edging1NotChosen:
        return u"A 1. élzáró nincs kiválasztva!"_s;
    case BoardRefusal::Edging2NotChosen:
        return u"A 2. élzáró nincs kiválasztva!"_s;
    case BoardRefusal::PiecesMissing:
        return u"A darabszám nincs megadva!"_s;
    case BoardRefusal::SizesWrong:
        return u"A méretek nincsenek megadva, vagy túl nagy/kicsi!"_s;
    case BoardRefusal::TooSmallForEdging:
        return u"Túl kicsi az élzáráshoz!"_s;
    case BoardRefusal::ThinBoardEdged:
        return u"Az 1/10 illetve az 1/12 anyagokat nem élzárjuk!"_s;
    case BoardRefusal::EdgeCodesWrong:
        return u"Hibás élzáró kód!"_s;
    }
    return QString();
}

// The first rule broken decides the refusal, so the order of the checks is the order in which the
// user meets the messages.
Expected<BoardSizes, BoardRefusal> CheckBoardLine(const BoardLineEntry& entry)
{
    using Checked = Expected<BoardSizes, BoardRefusal>;
    // A code needs its edging, but not the other way round: an edging chosen without a code passes
    // and edges nothing.
    if (!entry.code1.isEmpty() && !entry.edging1Chosen)
        return Checked::Refused(BoardRefusal::Edging1NotChosen);
    if (!entry.code2.isEmpty() && !entry.edging2Chosen)
        return Checked::Refused(BoardRefusal::Edging2NotChosen);
    const qint64 pieces = TypedWhole(entry.db);
    if (pieces <= 0)
        return Checked::Refused(BoardRefusal::PiecesMissing);
    const qint64 a = TypedWhole(entry.a);
    const qint64 b = TypedWhole(entry.b);
    // Comes before the edging checks, so those can count on sizes that are positive and within the
    // limit.
    if (a <= 0 || b <= 0 || a > LargestBoardSize || b > LargestBoardSize)
        return Checked::Refused(BoardRefusal::SizesWrong);
    const QString codes = entry.code1 + entry.code2;
    // An A edge runs along a: that side must be at least 50 mm and the board at least 70 mm across
    // it. A 60 x 80 board may have "A" but not "B", whose check swaps the two sizes. With both
    // letters, both sizes must reach 70.
    if (codes.contains(u'A') && (a < 50 || b < 70))
        return Checked::Refused(BoardRefusal::TooSmallForEdging);
    if (codes.contains(u'B') && (b < 50 || a < 70))
        return Checked::Refused(BoardRefusal::TooSmallForEdging);
    // A thin board is known by the text it has in the board list, so the check depends on how that
    // text is written.
    const bool thin = entry.boardListText.contains(u"1/10"_s) || entry.boardListText.contains(u"1/12"_s);
    if (thin && (!entry.code1.isEmpty() || !entry.code2.isEmpty()))
        return Checked::Refused(BoardRefusal::ThinBoardEdged);
    // Also checked when a code field is left; repeated here so no broken pair is ever stored.
    if (!EdgeCodesValid(entry.code1, entry.code2))
        return Checked::Refused(BoardRefusal::EdgeCodesWrong);
    return BoardSizes{a, b, pieces};
}

Decimal BoardArea(qint64 a, qint64 b, qint64 db)
{
    // a × b × db mm² is 1/10000 of a hundredth of a square metre.
    const qint64 squareMm = a * b * db;
    // Rounds to the nearest hundredth in whole numbers, an exact half going to the even one: 450 x
    // 100 mm is 4.5 hundredths and gives 0.04, while 550 x 100 mm is 5.5 and gives 0.06. It
    // expects sizes that aren't negative, as the remainder would otherwise be negative too;
    // ComputeBoardLine sees to that.
    qint64 hundredths = squareMm / 10000;
    const qint64 rest = squareMm % 10000;
    if (rest > 5000 || (rest == 5000 && hundredths % 2 != 0))
        ++hundredths;
    // Hundredths divided by 100 fit two decimals exactly, so this doesn't round a second time.
    return Decimal::FromInteger(hundredths).DividedBy(Decimal::FromInteger(100), 2);
}

// Each A adds one a and each B one b, times the pieces. 800 x 600 in 2 pieces with "AAB" is 2 × (2
// × 800 + 600) = 4400 mm, or 4.400 m. Whole millimetres fit three decimals, so nothing is rounded.
Decimal BoardEdgeLength(qint64 a, qint64 b, qint64 db, const QString& code)
{
    const qint64 mm = db * (LetterCount(code, u"A"_s) * a + LetterCount(code, u"B"_s) * b);
    return Decimal::FromInteger(mm).DividedBy(Decimal::FromInteger(1000), 3);
}

// Doesn't double a mark that is already there. Without mark the name comes back as it is, so a
// mark it already has stays.
QString MarkedPartName(const QString& partName, bool mark)
{
    return mark && !partName.startsWith(u'!') ? u'!' + partName : partName;
}

bool IsMarkedPartName(const QString& storedName)
{
    return storedName.startsWith(u'!');
}

// Takes off one mark and trims nothing, so a name marked by MarkedPartName comes back exactly as
// it was typed.
QString UnmarkedPartName(const QString& storedName)
{
    return IsMarkedPartName(storedName) ? storedName.mid(1) : storedName;
}

Ttable_w58_b_basic_szabott_lapok ComputeBoardLine(const BoardLineInput& in)
{
    // Keeps the area and the edge lengths from going below 0 even if the sizes didn't come from
    // CheckBoardLine.
    const qint64 a = qMax<qint64>(in.sizes.a, 0);
    const qint64 b = qMax<qint64>(in.sizes.b, 0);
    const qint64 db = qMax<qint64>(in.sizes.pieces, 0);
    const Decimal multiplier = Decimal::FromDouble(in.multiplier);

    Ttable_w58_b_basic_szabott_lapok line;
    line.basic_munka_id = in.jobId;
    line.rogzitette = in.userId;
    // Despite its name this column holds the part name, not a time; CutLinesOfJob reads the
    // label's name from it.
    line.rogzites_ideje = MarkedPartName(in.partName, in.mark);
    line.butorlap_id = in.boardId;
    line.a = Whole(a);
    line.b = Whole(b);
    line.db = Whole(db);
    // Already rounded to hundredths, and priced in that form, so the value can be followed from
    // the columns of the row.
    const Decimal area = BoardArea(a, b, db);
    line.butorlap_terulete = area.ToText(20);
    // The unit price is rounded before it is multiplied by the area. At 1000.33 and a multiplier
    // of 1.1 the unit is 1100.36, and 0.48 m² cost 528.17.
    const Decimal boardUnit = Cents(CatalogueAmount(in.boardUnitPrice) * multiplier);
    const Decimal boardValue = Cents(boardUnit * area);
    line.butorlap_egysegara = boardUnit.ToText(2);
    line.butorlap_erteke = boardValue.ToText(2);

    // The value of one edging: its price per metre, then the metres priced at that rounded price.
    auto edging = [&](const QString& id, const QString& unitPrice, const QString& code, QString& idOut,
                      QString& codeOut, QString& length, QString& unit, QString& value) -> Decimal {
        codeOut = code;
        // No edging chosen: the amounts are "0" and the default Decimal adds nothing to the gross.
        // The code is stored even then, as it was set before this test.
        if (id.isEmpty() || id == u"0"_s) {
            idOut = u"0"_s;
            length = unit = value = u"0"_s;
            return Decimal();
        }
        idOut = id;
        const Decimal metres = BoardEdgeLength(a, b, db, code);
        const Decimal perMetre = Cents(CatalogueAmount(unitPrice) * multiplier);
        const Decimal edgingValue = Cents(perMetre * metres);
        length = metres.ToText(5);
        unit = perMetre.ToText(2);
        value = edgingValue.ToText(2);
        return edgingValue;
    };
    // The lambda writes the five columns of its edging by reference and returns the rounded value
    // for the sum below. Both edgings go through it, so they can't be priced differently.
    const Decimal edging1 =
        edging(in.edging1Id, in.edging1UnitPrice, in.code1, line.elzaro1_id, line.elzaro1_kod,
               line.elzaro1_hossza, line.elzaro1_egysegara, line.elzaro1_erteke);
    const Decimal edging2 =
        edging(in.edging2Id, in.edging2UnitPrice, in.code2, line.elzaro2_id, line.elzaro2_kod,
               line.elzaro2_hossza, line.elzaro2_egysegara, line.elzaro2_erteke);

    // Adds parts that are already rounded, so the gross equals the sum of the three value columns
    // as stored.
    const Decimal gross = Cents(boardValue + edging1 + edging2);
    const Decimal net = Cents(gross * NetFactor());
    line.tetel_brutto_erteke = gross.ToText(2);
    line.forgathato = in.turnable ? u"1"_s : u"0"_s;
    line.atemelve = in.atemelve.isEmpty() ? u"0"_s : in.atemelve;
    line.netto_eladasi_ar = net.ToText(2);
    // Gets back to the price without the multiplier by dividing the rounded net, edgings included.
    // The multiplier is the divisor here, so it must not be 0.
    line.netto_beszerzesi_ar = net.DividedBy(multiplier, 2).ToText(2);
    return line;
}

// ---- worktops ----

QString WorktopDecorCode(bool leftEnd, bool rightEnd, bool longEdge)
{
    // The letters are those EdgesOf reads for a worktop: "b" the left end, "B" the right end, and
    // a single "A" the front edge. All three give "bBA", none an empty code.
    QString code;
    if (leftEnd)
        code += u'b';
    if (rightEnd)
        code += u'B';
    if (longEdge)
        code += u'A';
    return code;
}

bool WorktopCodeValid(const QString& code)
{
    return code.size() <= 4 && LetterCount(code, u"A"_s) <= 2 && LetterCount(code, u"B"_s) <= 2;
}

QString WorktopRefusalMessage(WorktopRefusal refusal)
{
    switch (refusal) {
    case WorktopRefusal::None:
        return QString();
    case WorktopRefusal::DepthOutOfRange:
        return u"A mélység túl kicsi vagy túl nagy! (max: 600mm, min: 40mm"_s;
    case WorktopRefusal::TooLong:
        return u"A hosszúság túl nagy! (max: 4100mm)"_s;
    case WorktopRefusal::PiecesMissing:
        return u"A darabszám nincs megadva!"_s;
    }
    return QString();
}

Expected<WorktopSizes, WorktopRefusal> CheckWorktopLine(const QString& length, const QString& depth,
                                                        const QString& pieces)
{
    using Checked = Expected<WorktopSizes, WorktopRefusal>;
    const qint64 d = TypedWhole(depth);
    // Both ends of the range are allowed: 40 and 600 pass, 39 and 601 don't.
    if (d < 40 || d > 600)
        return Checked::Refused(WorktopRefusal::DepthOutOfRange);
    const qint64 l = TypedWhole(length);
    // 4100 is the greatest length let through, as the message says.
    if (l < 0 || l >= 4101)
        return Checked::Refused(WorktopRefusal::TooLong);
    const qint64 n = TypedWhole(pieces);
    if (n <= 0)
        return Checked::Refused(WorktopRefusal::PiecesMissing);
    return WorktopSizes{l, d, n};
}

// Sets the sizes, prices and values afresh from the input. What a line carries besides, such as
// its milling counts and remark, comes from the stored line if there is one.
Ttable_w58_b_basic_szabott_munkalapok ComputeWorktopLine(const WorktopLineInput& in)
{
    const qint64 length = qMax<qint64>(in.sizes.length, 0);
    const qint64 depth = qMax<qint64>(in.sizes.depth, 0);
    const qint64 pieces = qMax<qint64>(in.sizes.pieces, 0);
    const Decimal unitPrice = CatalogueAmount(in.worktopUnitPrice);

    Ttable_w58_b_basic_szabott_munkalapok line;
    // Copied before anything is set, so the assignments below replace the old values and the
    // columns they don't name survive the change.
    if (in.stored)
        line = *in.stored;
    // Cleared after the copy, or the result would carry the id and the active state of the stored
    // line.
    line.basic_szabott_munkalapok_id.clear();
    line.active.clear();
    line.basic_munka_id = in.jobId;
    line.rogzitette = in.userId;
    line.rogzites_ideje = in.stamp;
    line.munkalap_id = in.worktopId;
    line.hossz = Whole(length);
    line.melyseg = Whole(depth);
    line.darab = Whole(pieces);
    // Kept as it came, without the multiplier, unlike a board's unit price; the multiplier enters
    // with worktopValue.
    line.munkalap_egysegara = in.worktopUnitPrice;
    line.elzaro_kod = in.code;
    line.elzaro_id = u"0"_s;
    line.elzaro_egysegara = u"0.00"_s;
    // Counts both "b" and "B" along the depth, which BoardEdgeLength would not do. One piece of
    // 3000 x 600 with "bBA" has 3000 + 2 × 600 = 4200 mm, or 4.200 m of decor edge.
    const qint64 decorMm =
        pieces * (LetterCount(in.code, u"A"_s) * length + LetterCount(in.code, u"bB"_s) * depth);
    const Decimal decorMetres = Decimal::FromInteger(decorMm).DividedBy(Decimal::FromInteger(1000), 3);
    line.elzaro_hossza = decorMetres.ToText(5);
    // The worktop alone, before the multiplier: the purchase value uses it too.
    const Decimal worktopList =
        Decimal::FromInteger(pieces * length).DividedBy(Decimal::FromInteger(1000), 3) * unitPrice;
    // The multiplier applies to the worktop and not to the decor edge. 3 m at 10000 with a
    // multiplier of 1.2 is 36000; 4.2 m of edge at 500 adds 2100, so the line's value is 38100.
    const Decimal worktopValue = Cents(worktopList * Decimal::FromDouble(in.multiplier));
    const Decimal decorValue = Cents(decorMetres * CatalogueAmount(in.decorPrice));
    const Decimal value = Cents(worktopValue + decorValue);
    line.csak_a_munkalap_erteke = worktopValue.ToText(2);
    line.elzaras_erteke = decorValue.ToText(2);
    line.munkalap_erteke = value.ToText(2);
    // Also resets the discounts of a line copied from the store: the kedv_ar_ columns below repeat
    // the new undiscounted amounts.
    line.elzaras_kedv = u"0"_s;
    line.munkalap_kedv = u"0"_s;
    line.kedv_ar_elzaras = line.elzaras_erteke;
    line.kedv_ar_csak_a_munkalap = line.csak_a_munkalap_erteke;
    line.kedv_ar_munkalap = line.munkalap_erteke;
    // A line made from a stored one keeps its own numbers here; a new one starts at zero.
    if (!in.stored) {
        line.sarokosszemarasok_szama = u"0"_s;
        line.mosogatohely_1_maras_szama = u"0"_s;
        line.mosogatohely_2_maras_szama = u"0"_s;
        line.fozolap_maras_szama = u"0"_s;
        line.atemelve = u"0"_s;
        line.megjegyzes = QString();
        line.ba = line.bf = line.jf = line.ja = u"0"_s;
    }
    line.netto_eladasi_ar = Cents(value * NetFactor()).ToText(2);
    // Uses the worktop's list value, neither multiplied nor rounded yet, and the decor value as it
    // is sold; the sum is rounded once, after the net factor.
    line.netto_beszerzesi_ar = Cents((decorValue + worktopList) * NetFactor()).ToText(2);
    return line;
}

// ---- the starting rows of a new job ----

Ttable_w58_b_basic_munka NewJob(const QString& quoteId, const QString& userId, const QString& stamp)
{
    // Choices not made yet start as "0" and free texts as empty. The row's own id isn't set here,
    // and columns not named keep the defaults of the row type.
    const QString zero = u"0"_s;
    Ttable_w58_b_basic_munka job;
    job.arajanlat_id = quoteId;
    job.rogzitette = userId;
    job.rogzites_ideje = stamp;
    job.frontszin = QString();
    job.maras = QString();
    job.arkategoria = zero;
    job.quelan_szin_id = job.maras_id = job.raktari_fogo_id = zero;
    job.munka_mappa_id = job.takaro_szin_butorlap_id = zero;
    // These three start with a value other than zero, so they can't join the chains of zeros
    // around them.
    job.viszonteladonak = u"1"_s;
    job.labazat_tipus = u"1"_s;
    job.labazat_magassag = u"10"_s;
    job.laminalt_front = job.laminalt_front_butorlap_id = job.hozott_mosival = zero;
    job.ob_munkalap_id = zero;
    job.uveg_arlista_id = job.uvegezendo_negyzetmeter = job.uvegezes_egysegara = job.uvegezes_ara = zero;
    return job;
}

Ttable_w58_b_basic_automatikusan_szamolt NewAutomaticCounts(const QString& jobId)
{
    const QString zero = u"0"_s;
    Ttable_w58_b_basic_automatikusan_szamolt row;
    row.basic_munka_id = jobId;
    // Walks the columns by address so that all start alike. A count column added to the row has to
    // be added to this list too, or it is left unset.
    for (QString* q :
         {&row.dekorozas, &row.vizveto, &row.vizveto_vegzarok, &row.vizveto_sarok, &row.labazati_vizveto,
          &row.munkalap_osszemaras, &row.egymed_mosi_maras, &row.ketmed_mosi_maras, &row.fozolap_maras,
          &row.szokli, &row.parkanylec, &row.fenylec})
        *q = zero;
    return row;
}

// Gives each kind of extra a quantity and line price of 0 and a unit price from the price list
// less its discount. Without a price list the unit prices are "0" as well.
Ttable_w58_b_basic_arajanlaton_szerepel NewQuoteLines(const QString& jobId,
                                                      const std::optional<Ttable_w58_ob_egyeb_arak>& prices)
{
    using Lines = Ttable_w58_b_basic_arajanlaton_szerepel;
    using Prices = Ttable_w58_ob_egyeb_arak;
    // Names, for one kind of extra, the three columns of the line row and the two of the price
    // row, as pointers to members. They are all texts, so swapping two in the table below would
    // still build and would fill the wrong column; keep the order quantity, unit price, line
    // price, list price, discount.
    struct Kind
    {
        QString Lines::*quantity;
        QString Lines::*unitPrice;
        QString Lines::*linePrice;
        QString Prices::*listPrice;
        QString Prices::*discount;
    };
    // A new job takes the plain (not antiqued) cornice and light-rail prices.
    static const Kind kinds[] = {
        {&Lines::dekorozas, &Lines::egys_dekorozas, &Lines::ar_dekorozas, &Prices::dekorozas,
         &Prices::dekorozas_kedv},
        {&Lines::vizveto, &Lines::egys_vizveto, &Lines::ar_vizveto, &Prices::vizveto, &Prices::vizveto_kedv},
        {&Lines::vizveto_vegzarok, &Lines::egys_vizveto_vegzarok, &Lines::ar_vizveto_vegzarok,
         &Prices::vizveto_vegzarok, &Prices::vizveto_vegzaro_kedv},
        {&Lines::vizveto_sarok, &Lines::egys_vizveto_sarok, &Lines::ar_vizveto_sarok, &Prices::vizveto_sarok,
         &Prices::vizveto_sarok_kedv},
        {&Lines::labazati_vizveto, &Lines::egys_labazati_vizveto, &Lines::ar_labazati_vizveto,
         &Prices::labazati_vizveto, &Prices::labazati_vizveto_kedv},
        {&Lines::munkalap_osszemaras, &Lines::egys_munkalap_osszemaras, &Lines::ar_munkalap_osszemaras,
         &Prices::munkalap_osszemaras, &Prices::munkalap_osszemaras_kedv},
        {&Lines::egymed_mosi_maras, &Lines::egys_egymed_mosi_maras, &Lines::ar_egymed_mosi_maras,
         &Prices::egymedences_mosi_maras, &Prices::egymedences_mosi_maras_kedv},
        {&Lines::ketmed_mosi_maras, &Lines::egys_ketmed_mosi_maras, &Lines::ar_ketmed_mosi_maras,
         &Prices::ketmedences_mosi_maras, &Prices::ketmedences_mosi_maras_kedv},
        {&Lines::fozolap_maras, &Lines::egys_fozolap_maras, &Lines::ar_fozolap_maras, &Prices::fozolap_maras,
         &Prices::fozolap_maras_kedv},
        {&Lines::szokli, &Lines::egys_szokli, &Lines::ar_szokli, &Prices::szokli, &Prices::szokli_kedv},
        {&Lines::parkanylec, &Lines::egys_parkanylec, &Lines::ar_parkanylec, &Prices::parkanylec,
         &Prices::parkanylec_kedv},
        {&Lines::fenylec, &Lines::egys_fenylec, &Lines::ar_fenylec, &Prices::fenylec, &Prices::fenylec_kedv},
        {&Lines::t_toldo, &Lines::egys_t_toldo, &Lines::ar_t_toldo, &Prices::raktari_t_toldo,
         &Prices::kedv_raktari_t_toldo},
        {&Lines::fordito, &Lines::egys_fordito, &Lines::ar_fordito, &Prices::raktari_fordito,
         &Prices::kedv_raktari_fordito},
        {&Lines::mlap_vegzaro_fem, &Lines::egys_mlap_vegzaro_fem, &Lines::ar_mlap_vegzaro_fem,
         &Prices::raktari_mlap_vegzaro_fem, &Prices::kedv_raktari_mlap_vegzaro_fem},
        {&Lines::vinklivas, &Lines::egys_vinklivas, &Lines::ar_vinklivas, &Prices::vinklivas,
         &Prices::kedv_vinklivas},
        {&Lines::munkalap_tores, &Lines::egys_munkalap_tores, &Lines::ar_munkalap_tores,
         &Prices::munkalap_tores_45, &Prices::kedv_munkalap_tores_45},
        {&Lines::lampatarto, &Lines::egys_lampatarto, &Lines::ar_lampatarto, &Prices::lampatarto,
         &Prices::lampatarto_kedv},
        {&Lines::parkanylec_szereles, &Lines::egys_parkanylec_szereles, &Lines::ar_parkanylec_szereles,
         &Prices::parkanylec_szereles, &Prices::parkanylec_szereles_kedv},
        {&Lines::fenylec_szereles, &Lines::egys_fenylec_szereles, &Lines::ar_fenylec_szereles,
         &Prices::fenylec_szereles, &Prices::fenylec_szereles_kedv},
        {&Lines::spot_maras, &Lines::egys_spot_maras, &Lines::ar_spot_maras, &Prices::spotlampa_maras,
         &Prices::spotlampa_maras_kedv},
    };

    Lines row;
    row.basic_munka_id = jobId;
    for (const Kind& k : kinds) {
        // The member pointers pick the column in this row, so one loop serves the whole table.
        row.*k.quantity = u"0"_s;
        row.*k.linePrice = u"0"_s;
        if (prices) {
            // The discount is a percentage: a list price of 1990 with a discount of 10 gives 1990
            // × (1 − 10 × 0.01) = 1791.
            const Decimal list = CatalogueAmount((*prices).*k.listPrice);
            const Decimal discount = CatalogueAmount((*prices).*k.discount);
            // Cents first, then the whole number, as every whole amount of the program is rounded.
            const Decimal unit = list * (Decimal::FromInteger(1) - discount * Hundredth());
            row.*k.unitPrice = Cents(unit).ToText(0);
        } else {
            row.*k.unitPrice = u"0"_s;
        }
    }
    row.modern_parkanylec = u"1"_s;
    row.modern_fenylec = u"1"_s;
    row.netto_beszerzesi_ar = QString();
    row.netto_eladasi_ar = QString();
    return row;
}

} // namespace w58::kitchen
