/*
 * Turns a job's stored board and worktop lines into a cut list and lays that list out as two
 * printable documents. CutLinesOfJob reads the lines as plain texts, BuildCutList turns the texts
 * into numbers, groups the pieces by material and adds up the totals, and CutListOfJob joins the
 * two with the customer's name. CutListDocument and LabelDocument read nothing but the finished
 * TCutList. Both define bands whose fields name keys, then append rows of values under those keys,
 * so a key must be spelled alike in the band and in the row.
 */
#include "KitchenCutList.h"

#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseFunctions.h"

#include <algorithm>
#include <tuple>

using namespace w58::common;
using namespace w58::store;
using namespace w58::report;

using namespace Qt::StringLiterals;

namespace w58::kitchen {

namespace {

// EdgesOf writes this text on a worktop's sides, and BuildCutList compares it with the line's
// edging1 to find the edge's name, so both must use this one constant.
const QString Decor = u"dekor"_s;

// Empty text, decimals such as "12.5" and numbers beyond int all give 0. A negative number passes
// through, so a caller that can't use one has to clamp it.
int Whole(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Sums stay in long double until they are printed; the narrowing to double happens here. 1.5 gives
// "1.50", with a point whatever the locale.
QString Fixed2(long double value)
{
    return QString::number(double(value), 'f', 2);
}

// The value for a showIf key: a text when on, an empty text when off.
QString Flag(bool on)
{
    return on ? u"1"_s : QString();
}

// The rows of a select as lists of texts, every outside value bound.
QList<QStringList> Rows(const QStringList& fields, const QString& from, const QString& condition,
                        const QString& ordering, const QStringList& bound)
{
    // The select answers with one flat list, row after row: with 15 fields, values 0 to 14 are the
    // first row and 15 to 29 the second.
    const QStringList flat =
        DB_DatabaseFunctions::SelectValues(fields.join(u", "_s), from, condition, ordering, bound);
    QList<QStringList> rows;
    // The bound drops an incomplete last row, so a row that gets through has a value for each
    // field and callers may index it without checking. 32 values of 15 fields give two rows.
    for (qsizetype at = 0; at + fields.size() <= flat.size(); at += fields.size())
        rows << flat.mid(at, fields.size());
    return rows;
}

QString MaterialTitle(const TCutMaterial& m)
{
    const QString kind = m.kind == TCutLine::Kind::Board ? u"Bútorlap: "_s : u"Munkalap: "_s;
    return kind + m.code + u" - "_s + m.name + u" ("_s + m.thickness + u" mm)"_s;
}

// Gives for example "élzárás: 12 Bükk: 3.40 fm; 15: 1.20 fm", where the second edging has no name
// and stands by its number alone.
QString EdgeTotalsText(const TCutMaterial& m)
{
    if (m.edges.isEmpty())
        return u"élzárás nincs"_s;
    QStringList parts;
    for (const TEdgeTotal& e : m.edges) {
        const QString name = e.name.isEmpty() ? e.edge : e.edge + u" "_s + e.name;
        parts << name + u": "_s + Fixed2(e.metres) + u" fm"_s;
    }
    return u"élzárás: "_s + parts.join(u"; "_s);
}

} // namespace

// The array is emptied first, so nothing of an earlier line stays in it. A board with code 1 "AB"
// of edging 5 and code 2 "A" of edging 7 ends as A1 = 5, B1 = 5, A2 = 7 and B2 empty.
void EdgesOf(const TCutLine& line, QString (&edges)[SideCount])
{
    for (QString& edge : edges)
        edge.clear();
    // An empty text marks a free side, so the edge handed in must not be empty. With both sides
    // taken the call changes nothing.
    const auto take = [&edges](Side first, Side second, const QString& edge) {
        if (edges[first].isEmpty())
            edges[first] = edge;
        else if (edges[second].isEmpty())
            edges[second] = edge;
    };
    // Here the case of the letter picks the end, unlike a board, where the first "B" takes B1
    // whatever follows. "bA" edges B1 and A1; a second "b" doesn't move on to B2.
    if (line.kind == TCutLine::Kind::Worktop) {
        for (const QChar letter : line.code1) {
            if (letter == u'A')
                take(A1, A2, Decor);
            else if (letter == u'b' && edges[B1].isEmpty())
                edges[B1] = Decor;
            else if (letter == u'B' && edges[B2].isEmpty())
                edges[B2] = Decor;
        }
        return;
    }
    // The order of the pairs matters: code 1 takes its sides first and code 2 gets what is left.
    const std::pair<const QString*, const QString*> codes[] = {{&line.code1, &line.edging1},
                                                               {&line.code2, &line.edging2}};
    for (const auto& [code, edging] : codes) {
        // A code without its edging names no material to edge with.
        if (edging->isEmpty())
            continue;
        // Characters other than the capitals A and B are passed over and take no side.
        for (const QChar letter : *code) {
            if (letter == u'A')
                take(A1, A2, *edging);
            else if (letter == u'B')
                take(B1, B2, *edging);
        }
    }
}

// Undoes what MarkedPartName puts in front of a stored name, and trims as well.
QString PartNameOf(const TCutLine& line)
{
    if (line.kind == TCutLine::Kind::Worktop)
        return u"munkalap"_s;
    // Trimmed before the test, so that a space in front can't hide the mark, and again at the end,
    // so that "! Ajtó" gives "Ajtó". One mark is taken off: "!!x" leaves "!x".
    QString name = line.partName.trimmed();
    if (name.startsWith(u'!'))
        name.remove(0, 1);
    return name.trimmed();
}

// Takes the lines in their given order, so pieces within a material keep that order. A line with 0
// pieces still gets its row, and its edges still get an entry, with 0 metres.
TCutList BuildCutList(const QString& quoteId, const QString& customer, const QList<TCutLine>& lines)
{
    TCutList list;
    list.quoteId = quoteId;
    list.customer = customer;
    // What makes two lines the same material. The materialId is not part of it, so two ids with
    // the same kind, code, name and thickness share a block. The kind comes first as a number,
    // Board before Worktop, and the code is compared as text: "10" sorts before "9".
    const auto keyOf = [](const TCutLine::Kind kind, const QString& code, const QString& name,
                          const QString& thickness) {
        return std::make_tuple(int(kind), code, name, thickness);
    };
    for (const TCutLine& line : lines) {
        const auto key = keyOf(line.kind, line.code, line.name, line.thickness);
        auto it = std::find_if(list.materials.begin(), list.materials.end(), [&](const TCutMaterial& m) {
            return keyOf(m.kind, m.code, m.name, m.thickness) == key;
        });
        if (it == list.materials.end()) {
            TCutMaterial m;
            m.kind = line.kind;
            m.code = line.code;
            m.name = line.name;
            m.thickness = line.thickness;
            list.materials.append(m);
            // Taken again after the append, which may move the list's items and leave earlier
            // iterators pointing nowhere.
            it = list.materials.end() - 1;
        }
        TCutPiece piece;
        piece.partName = PartNameOf(line);
        piece.length = Whole(line.length);
        piece.width = Whole(line.width);
        // Clamped because the totals multiply by this count and LabelDocument prints that many
        // labels; a negative count would lower the totals of the other pieces.
        piece.pieces = std::max(0, Whole(line.pieces));
        EdgesOf(line, piece.edges);
        // Just the exact text "0" fixes the grain; an empty or any other value counts as turnable.
        // A worktop's grain stays empty.
        if (line.kind == TCutLine::Kind::Board)
            piece.grain = line.turnable == u"0"_s ? u"FIX!"_s : u"mindegy"_s;
        it->pieces.append(piece);
        it->pieceCount += piece.pieces;
        // The cast on the first factor makes the whole product long double. In int, 2000 x 600 mm
        // times 2000 pieces would be 2,400,000,000 and overflow. 800 x 600 mm in 2 pieces adds
        // 0.96 m².
        it->area += static_cast<long double>(piece.length) * piece.width * piece.pieces / 1'000'000.0L;
        for (int side = 0; side < SideCount; ++side) {
            if (piece.edges[side].isEmpty())
                continue;
            // An A side is as long as the piece, a B side as long as the piece is wide.
            const int along = side == A1 || side == A2 ? piece.length : piece.width;
            const QString& edge = piece.edges[side];
            auto total = std::find_if(it->edges.begin(), it->edges.end(),
                                      [&edge](const TEdgeTotal& t) { return t.edge == edge; });
            // The first line to use an edging in this material gives the entry its name; later
            // lines add metres to it and leave the name alone.
            if (total == it->edges.end()) {
                QString name;
                // The side holds just the edging's number, so the name is found by matching that
                // number against the line's two edgings, the first one winning if both are the
                // same.
                if (edge == line.edging1)
                    name = line.edging1Name;
                else if (edge == line.edging2)
                    name = line.edging2Name;
                it->edges.append({edge, name, 0});
                total = it->edges.end() - 1;
            }
            // An 800 x 600 board in 2 pieces, with the same edging on A1 and B1, adds 1.6 and then
            // 1.2, 2.8 metres in all.
            total->metres += static_cast<long double>(along) * piece.pieces / 1000.0L;
        }
    }
    // Sorts by the same key that grouped the lines, so no two entries compare equal and the order
    // doesn't depend on which line came first. It has to follow the loop, where the entries are
    // still being appended.
    std::stable_sort(
        list.materials.begin(), list.materials.end(), [&](const TCutMaterial& a, const TCutMaterial& b) {
            return keyOf(a.kind, a.code, a.name, a.thickness) < keyOf(b.kind, b.code, b.name, b.thickness);
        });
    return list;
}

// Boards and worktops sit in separate tables and are read by two selects. The left joins keep a
// line whose material or edging row isn't found, so such a piece still reaches the cut list.
QList<TCutLine> CutLinesOfJob(const QString& jobId)
{
    QList<TCutLine> lines;
    // The order of these 15 fields is the order of r[0] to r[14] below; a field put in the middle
    // shifts the indexes after it.
    const QList<QStringList> boards = Rows(
        {u"l.butorlap_id"_s, u"bl.sorszama"_s, u"bl.megnevezes"_s, u"bl.vastagsag"_s, u"l.rogzites_ideje"_s,
         u"l.a"_s, u"l.b"_s, u"l.db"_s, u"l.elzaro1_kod"_s, u"e1.sorszama"_s, u"e1.megnevezes"_s,
         u"l.elzaro2_kod"_s, u"e2.sorszama"_s, u"e2.megnevezes"_s, u"l.forgathato"_s},
        u"w58_b_basic_szabott_lapok l"
        u" left join w58_butorlapok bl on bl.butorlap_id = l.butorlap_id"
        u" left join w58_elzarok e1 on e1.elzaro_id = l.elzaro1_id"
        u" left join w58_elzarok e2 on e2.elzaro_id = l.elzaro2_id"_s,
        u"l.active=1 and l.basic_munka_id=?"_s, u"l.basic_szabott_lapok_id"_s, {jobId});
    for (const QStringList& r : boards) {
        TCutLine line;
        line.kind = TCutLine::Kind::Board;
        line.materialId = r[0];
        line.code = r[1];
        line.name = r[2];
        line.thickness = r[3];
        line.partName = r[4]; // the board line keeps the typed part name in this column
        line.length = r[5];
        line.width = r[6];
        line.pieces = r[7];
        line.code1 = r[8];
        line.edging1 = r[9];
        line.edging1Name = r[10];
        line.code2 = r[11];
        line.edging2 = r[12];
        line.edging2Name = r[13];
        line.turnable = r[14];
        lines << line;
    }
    // Eight fields for r[0] to r[7]. They don't line up with the board's: there is no part name
    // and a single edge code.
    const QList<QStringList> worktops = Rows(
        {u"l.munkalap_id"_s, u"m.sorszama"_s, u"m.megnevezes"_s, u"m.vastagsag"_s, u"l.hossz"_s,
         u"l.melyseg"_s, u"l.darab"_s, u"l.elzaro_kod"_s},
        u"w58_b_basic_szabott_munkalapok l left join w58_munkalapok m on m.munkalap_id = l.munkalap_id"_s,
        u"l.active=1 and l.basic_munka_id=?"_s, u"l.basic_szabott_munkalapok_id"_s, {jobId});
    for (const QStringList& r : worktops) {
        TCutLine line;
        line.kind = TCutLine::Kind::Worktop;
        line.materialId = r[0];
        line.code = r[1];
        line.name = r[2];
        line.thickness = r[3];
        line.length = r[4];
        line.width = r[5];
        line.pieces = r[6];
        line.code1 = r[7];
        // Not read from the store: EdgesOf puts this text on the sides, and BuildCutList needs it
        // in edging1 to give the edge total its name.
        line.edging1 = Decor;
        line.edging1Name = u"a munkalap dekorcsíkja"_s;
        lines << line;
    }
    return lines;
}

// The two ids must belong together: the customer is looked up by the quote, the lines by the job.
TCutList CutListOfJob(const QString& quoteId, const QString& jobId)
{
    const QStringList customer = DB_DatabaseFunctions::SelectValues(
        u"megrendelo_neve"_s, u"w58_arajanlat"_s, u"arajanlat_id=?"_s, QString(), QStringList{quoteId});
    // value(0) gives an empty customer when the quote isn't found, where indexing an empty list
    // would be out of range.
    return BuildCutList(quoteId, customer.value(0), CutLinesOfJob(jobId));
}

// ---- the cut list on paper ----

namespace {

constexpr qreal Body = PageWidth - 72; // between the document's side margins

// Where each column of a piece row lies: name, length, width, pieces, the four sides, grain.
struct CutColumn
{
    // The heading over the column, and the key under which a piece row holds the column's text.
    QString caption, value;
    // In points, counted from the left margin.
    qreal left, width;
    Qt::Alignment align = Qt::AlignLeft;
};

// Header and piece rows are both built from this one table, so a heading can't drift from its
// column. The keys of the four edge columns must equal "p_" with a name from SideNames. The pieces
// column ends at 250 and A1 starts at 258, a wider gap because right-aligned numbers meet
// left-aligned text there.
const QList<CutColumn>& CutColumns()
{
    static const QList<CutColumn> columns{
        {u"alkatrész neve"_s, u"p_nev"_s, 0, 120},
        {u"hossz (A)"_s, u"p_hossz"_s, 122, 48, Qt::AlignRight},
        {u"szél. (B)"_s, u"p_szel"_s, 172, 48, Qt::AlignRight},
        {u"db"_s, u"p_db"_s, 222, 28, Qt::AlignRight},
        {u"A1 él"_s, u"p_A1"_s, 258, 52},
        {u"A2 él"_s, u"p_A2"_s, 312, 52},
        {u"B1 él"_s, u"p_B1"_s, 366, 52},
        {u"B2 él"_s, u"p_B2"_s, 420, 52},
        {u"szálirány"_s, u"p_szalirany"_s, 474, Body - 474},
    };
    return columns;
}

// Indexed by Side, so the order must follow the enum. The names become part of the keys in both
// documents, "p_A1" here and "c0_A1" on the labels.
const char16_t* const SideNames[SideCount] = {u"A1", u"A2", u"B1", u"B2"};

} // namespace

// Three kinds of detail rows share one section: a material's heading, its pieces and its totals. A
// row carries the keys of one kind, and the showIf of the three detail bands tells them apart, so
// the order of the rows is the order on paper.
Document CutListDocument(const TCutList& list)
{
    Section section;
    section.name = u"szabasjegyzek"_s;
    section.values.insert(u"arajanlat"_s, list.quoteId);
    section.values.insert(u"megrendelo"_s, list.customer);
    section.values.insert(u"ures"_s, Flag(list.materials.isEmpty()));

    section.bands << MakeBand(BandKind::Title, 44,
                              {Caption(u"Szabásjegyzék"_s, {0, 0, Body, 22}).Bold().Size(16),
                               Caption(u"Árajánlat sorszáma:"_s, {0, 26, 100, 12}),
                               Value(u"arajanlat"_s, {100, 26, 120, 12}).Bold(),
                               Caption(u"Megrendelő:"_s, {230, 26, 70, 12}),
                               Value(u"megrendelo"_s, {300, 26, Body - 300, 12}).Bold()},
                              {Line({0, 42, Body, 42}, 1)});

    QList<Field> header{Value(u"h_anyag"_s, {0, 8, Body, 15}).Bold().Size(11)};
    QList<Field> piece;
    for (const CutColumn& c : CutColumns()) {
        header << Caption(c.caption, {c.left, 26, c.width, 11}).Size(8).Aligned(c.align);
        piece << Value(c.value, {c.left, 1, c.width, 12}).Aligned(c.align);
    }
    Band headerBand = MakeBand(BandKind::Detail, 40, header, {Line({0, 38, Body, 38})});
    // A heading row's title starts with the word for its kind, so this key is never empty in such
    // a row.
    headerBand.showIf = u"h_anyag"_s;
    Band pieceBand = MakeBand(BandKind::Detail, 14, piece);
    // Piece rows carry a flag of their own because the part name may be empty and would then hide
    // the row.
    pieceBand.showIf = u"p_sor"_s;
    Band totalBand = MakeBand(
        BandKind::Detail, 34,
        {Caption(u"Összesen:"_s, {0, 4, 60, 12}).Bold(), Value(u"t_db"_s, {60, 4, 80, 12}).Bold(),
         Value(u"t_terulet"_s, {140, 4, 120, 12}).Bold(), Value(u"t_elek"_s, {0, 18, Body, 12}).Wrapped()},
        {Line({0, 2, Body, 2})});
    // The text ends in " db", so a material with 0 pieces still shows its totals.
    totalBand.showIf = u"t_db"_s;
    section.bands << headerBand << pieceBand << totalBand;

    Band empty =
        MakeBand(BandKind::Summary, 20,
                 {Caption(u"A munkában nincs szabandó bútorlap vagy munkalap."_s, {0, 4, Body, 12})});
    // Stands in for the blocks when the job has no lines; the flag is set from the list above, not
    // from the rows.
    empty.showIf = u"ures"_s;
    section.bands << empty;
    section.bands << MakeBand(BandKind::PageFooter, 16,
                              {PrintedAt({0, 3, 160, 11}).Size(7),
                               PageNumber({Body / 2 - 20, 3, 40, 11}).Size(7).Aligned(Qt::AlignHCenter)},
                              {Line({0, 1, Body, 1})});

    for (const TCutMaterial& m : list.materials) {
        section.rows << Values{{u"h_anyag"_s, MaterialTitle(m)}};
        for (const TCutPiece& p : m.pieces) {
            Values row{{u"p_sor"_s, u"1"_s},
                       {u"p_nev"_s, p.partName},
                       {u"p_hossz"_s, QString::number(p.length)},
                       {u"p_szel"_s, QString::number(p.width)},
                       {u"p_db"_s, QString::number(p.pieces)},
                       {u"p_szalirany"_s, p.grain}};
            for (int side = 0; side < SideCount; ++side)
                row.insert(u"p_"_s + QString::fromUtf16(SideNames[side]), p.edges[side]);
            section.rows << row;
        }
        // Follows the material's last piece row, so the totals close the block before the next
        // heading.
        section.rows << Values{{u"t_db"_s, QString::number(m.pieceCount) + u" db"_s},
                               {u"t_terulet"_s, Fixed2(m.area) + u" m²"_s},
                               {u"t_elek"_s, EdgeTotalsText(m)}};
    }

    Document document;
    document.title = u"Szabásjegyzék - "_s + list.quoteId;
    document.sections << section;
    return document;
}

// ---- the labels ----

Document LabelDocument(const TCutList& list)
{
    using namespace LabelSheet;
    // One detail band is one strip of three labels, as high as a label. Each column's fields have
    // keys of their own, "c0_", "c1_" and "c2_" in front, and a row of values fills up to three
    // labels at once.
    Section section;
    section.name = u"cimkek"_s;
    QList<Field> fields;
    QList<Rule> rules;
    for (int c = 0; c < Columns; ++c) {
        const qreal x = c * Width;
        const QString p = u"c%1_"_s.arg(c);
        // The serial number is set for each label that exists, so it serves as the test for a
        // filled place. The part name or the customer could be empty on a real label.
        const QString shown = p + u"sorszam"_s;
        fields << Value(p + u"arajanlat"_s, {x + 8, 6, 120, 10}).Size(7).ShownIf(shown)
               << Value(p + u"sorszam"_s, {x + 128, 5, 62, 12}).Bold().Aligned(Qt::AlignRight).ShownIf(shown)
               << Value(p + u"megrendelo"_s, {x + 8, 16, Width - 16, 10}).Size(7).ShownIf(shown)
               << Value(p + u"nev"_s, {x + 8, 27, Width - 16, 13}).Bold().Size(10).ShownIf(shown)
               << Value(p + u"meret"_s, {x + 8, 41, Width - 16, 12}).Bold().ShownIf(shown)
               << Value(p + u"anyag"_s, {x + 8, 53, Width - 16, 9}).Size(6).ShownIf(shown);
        // The piece drawn small, A along its width: the edged sides thick, with their edging.
        const qreal left = x + 56, right = x + Width - 56, top = 72, bottom = 86;
        // The drawing has the same size for every piece, whatever its proportions. The edge texts
        // stand outside it: A1 above, A2 below, B1 ending 3 points before the left side and B2
        // starting 3 points after the right one.
        fields << Value(p + u"A1"_s, {left, 63, right - left, 9}).Size(6).Aligned(Qt::AlignHCenter)
               << Value(p + u"A2"_s, {left, 88, right - left, 9}).Size(6).Aligned(Qt::AlignHCenter)
               << Value(p + u"B1"_s, {x + 6, 75, left - x - 9, 9}).Size(6).Aligned(Qt::AlignRight)
               << Value(p + u"B2"_s, {right + 3, 75, x + Width - right - 9, 9}).Size(6);
        // The thin outline belongs to every filled label. The thick lines lie on the same
        // coordinates and depend on the side's own text, so an unedged side stays thin.
        rules << Line({left, top, right, top}).ShownIf(shown)
              << Line({left, bottom, right, bottom}).ShownIf(shown)
              << Line({left, top, left, bottom}).ShownIf(shown)
              << Line({right, top, right, bottom}).ShownIf(shown)
              << Line({left, top, right, top}, 2.5).ShownIf(p + u"A1"_s)
              << Line({left, bottom, right, bottom}, 2.5).ShownIf(p + u"A2"_s)
              << Line({left, top, left, bottom}, 2.5).ShownIf(p + u"B1"_s)
              << Line({right, top, right, bottom}, 2.5).ShownIf(p + u"B2"_s);
    }
    section.bands << MakeBand(BandKind::Detail, Height, fields, rules);

    // Needed before the first label, as each prints its number out of the total. It sums the same
    // clamped counts the loop below runs through, so the last label reads total/total.
    int total = 0;
    for (const TCutMaterial& m : list.materials)
        total += m.pieceCount;
    int number = 0;
    Values row;
    for (const TCutMaterial& m : list.materials) {
        for (const TCutPiece& piece : m.pieces) {
            for (int i = 0; i < piece.pieces; ++i) {
                // The column comes from the count before the increase, the printed number from the
                // count after it: the fourth piece goes to column 0 of the second strip and reads
                // "4/…".
                const QString p = u"c%1_"_s.arg(number % Columns);
                ++number;
                row.insert(p + u"arajanlat"_s, u"Árajánlat: "_s + list.quoteId);
                row.insert(p + u"sorszam"_s, u"%1/%2"_s.arg(number).arg(total));
                row.insert(p + u"megrendelo"_s, list.customer);
                row.insert(p + u"nev"_s, piece.partName);
                row.insert(p + u"meret"_s, u"%1 x %2"_s.arg(piece.length).arg(piece.width));
                row.insert(p + u"anyag"_s, m.code + u" - "_s + m.name + u" ("_s + m.thickness + u" mm)"_s);
                for (int side = 0; side < SideCount; ++side)
                    row.insert(p + QString::fromUtf16(SideNames[side]), piece.edges[side]);
                // The number is already increased here, so a strip is full at 3, 6, 9. Without the
                // clear, the free places of a short last strip would repeat labels of the strip
                // before.
                if (number % Columns == 0) {
                    section.rows << row;
                    row.clear();
                }
            }
        }
    }
    // The unfinished last strip: with 4 pieces it holds the "c0_" keys alone. When the count is a
    // multiple of three, or 0, nothing is left to add.
    if (!row.isEmpty())
        section.rows << row;

    Document document;
    document.title = u"Címkék - "_s + list.quoteId;
    document.sections << section;
    // Label sheets are cut edge to edge: no side margins, the rest of the height halved.
    document.margins = QMarginsF(0, Top, 0, Top);
    return document;
}

} // namespace w58::kitchen
