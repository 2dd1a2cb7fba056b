// The materials catalogue store of the demo: boards, edgings, worktops, price rows, the
// kitchen-system items, the front catalogue, the family elements and the other furniture.
// Made-up but plausible data, chosen so that every window has something to show.
#include "demo_internal.h"
#include "tables/W58Schema.h"

#include <QRegularExpression>
#include <cmath>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58admin::demo {

namespace {

// The lookup behind Catalogue's finders. The member pointer picks the column to compare, and the
// first match wins, so codes have to be unique within a list. The result refers into the vector
// and is good only until that vector grows. A missing code throws and so ends the build, with
// "what" naming the kind of row in the message.
template <class R>
const R& FindBy(const std::vector<R>& rows, QString R::*field, const QString& value, const char* what)
{
    for (const R& r : rows)
        if (r.*field == value)
            return r;
    throw DemoError(u"demo catalogue has no %1 %2"_s.arg(QLatin1StringView(what), value));
}

// kNet is 1 / kVat, so 12700 gross times kNet is 10000 net. The kitchen items start from a gross
// price and use kNet; the families and the other furniture start from a net price and use kVat.
// Change the two together.
constexpr long double kVat = 1.27L;
constexpr long double kNet = 0.7874015748031496L;

// ---- boards, edgings, worktops, handles, glass ----

struct BoardData
{
    // The code does more than name the board: the edging codes are built from it ("22" gives
    // "22/04" and "22/2"), and the colour lists of the other furniture look boards up by it.
    const char16_t* code;
    const char16_t* name;
    // In mm, and it decides the edging: 18 gets a pair of its own, 3 gets none, and anything else
    // takes one of the 28 mm strips.
    int thickness;
    int price; // per m²
    // turnable also sets the price of the edgings: a board that can't be turned gets the dearer
    // ones.
    bool front, carcass, horizontalGrain, turnable;
};

// A new 18 mm row gets its edgings and its pair without further work. A new thick board needs a
// look at the pairing below, which knows only "50" by its code and gives the Calvados strip to the
// others.
const BoardData kBoards[] = {
    {u"10", u"Fehér", 18, 4600, true, true, false, true},
    {u"11", u"Magnólia", 18, 5200, true, true, false, true},
    {u"12", u"Vanília", 18, 5200, true, true, false, true},
    {u"15", u"Világosszürke", 18, 5400, true, true, false, true},
    {u"16", u"Antracit", 18, 6200, true, true, false, true},
    {u"22", u"Cseresznye", 18, 6400, true, true, true, false},
    {u"23", u"Calvados", 18, 6400, true, true, true, false},
    {u"24", u"Juhar", 18, 6400, true, true, true, false},
    {u"25", u"Éger", 18, 6400, true, true, true, false},
    {u"26", u"Bükk", 18, 6200, true, true, true, false},
    {u"31", u"Sonoma tölgy", 18, 6900, true, true, true, false},
    {u"32", u"Wenge", 18, 7200, true, true, false, false},
    {u"33", u"Dió", 18, 7200, true, true, true, false},
    {u"34", u"Akác", 18, 7400, false, true, false, false},
    {u"40", u"Fehér HDF hátfal 1/12", 3, 1900, false, false, false, true},
    {u"41", u"Bükk HDF hátfal 1/10", 3, 2100, false, false, false, true},
    {u"50", u"Fehér 25 mm", 25, 7900, false, true, false, true},
    {u"51", u"Calvados 25 mm", 25, 8900, false, true, false, false},
};

// Works in three passes: boards, edgings, then the pairs that join them. The pairs hold ids of
// both sides, so they can't be written until the rows they point to exist.
void AddBoardsAndEdgings(DemoStore& store, Catalogue& c)
{
    for (const BoardData& d : kBoards) {
        Ttable_w58_butorlapok b;
        b.megnevezes = QString::fromUtf16(d.name);
        b.sorszama = QString::fromUtf16(d.code);
        b.vastagsag = Num(d.thickness);
        // Prices are stored twice, as the amount and as the text made by Ft. Both come from the
        // same number here; a change to one alone would make the windows show something other than
        // what is calculated.
        b.basic_egysegara = Amount(d.price);
        b.ft_basic_egysegara = Ft(d.price);
        b.basic_frontra = Num(d.front);
        b.basic_korpuszra = Num(d.carcass);
        b.basic_vizszintes_szalirannyal_is = Num(d.horizontalGrain);
        b.forgathato = Num(d.turnable);
        store.Add(b);
        // butorlap_id is not set here but is read from c.boards later, for the pairs and the
        // colour lists. The copy for the catalogue is therefore taken after Add and not before;
        // the other tables with ids of their own keep the same order.
        c.boards.push_back(b);
    }
    // 0.4 mm edgings ("22/04") are listed with thickness 0, the 2 mm ones ("22/2") with 2.
    auto edging = [&](const QString& code, const QString& name, int width, int thickness, int type, bool foil,
                      int price) {
        // Stores one edging and keeps it in the catalogue, where c.Edging finds it by its code
        // when the pairs are made.
        Ttable_w58_elzarok e;
        e.elfolia = Num(foil);
        e.elzaro_tipus_id = Num(type);
        e.megnevezes = name;
        e.sorszama = code;
        e.szelesseg = Num(width);
        e.vastagsag = Num(thickness);
        e.basic_egysegara = Amount(price);
        e.ft_basic_egysegara = Ft(price);
        store.Add(e);
        c.edgings.push_back(e);
    };
    for (const BoardData& d : kBoards) {
        // The automatic edgings are for 18 mm boards. The 3 mm backs need none, and the 25 mm
        // boards use the 28 mm strips added below.
        if (d.thickness != 18)
            continue;
        const QString code = QString::fromUtf16(d.code);
        const QString name = QString::fromUtf16(d.name);
        // The surcharge counts once for the thin strip and twice for the thick one. White "10" is
        // turnable and gives 90 and 240; cherry "22" is not and gives 110 and 280.
        const int wood = d.turnable ? 0 : 20;
        edging(code + u"/04"_s, name + u" 0.4-es ABS"_s, 22, 0, 1, false, 90 + wood);
        edging(code + u"/2"_s, name + u" 2mm-es ABS"_s, 22, 2, 1, false, 240 + 2 * wood);
    }
    // Both are 28 mm wide, enough to cover the edge of a 25 mm board. The pairing below asks for
    // them by these codes.
    edging(u"10/2-28"_s, u"Fehér 2mm-es ABS (28 mm)"_s, 28, 2, 1, false, 290);
    edging(u"23/2-28"_s, u"Calvados 2mm-es ABS (28 mm)"_s, 28, 2, 1, false, 330);
    edging(u"10/F"_s, u"Fehér élfólia, előragasztott"_s, 24, 0, 1, true, 60);
    // Worktop decor strips: neither a 0.4 mm nor a 2 mm board edging.
    edging(u"D23"_s, u"Calvados munkalap dekorcsík"_s, 42, 1, 2, false, 450);
    edging(u"D10"_s, u"Fehér munkalap dekorcsík"_s, 42, 1, 2, false, 420);

    for (const Ttable_w58_butorlapok& b : c.boards) {
        // The row holds its thickness as text, so it is turned back into a number for the
        // comparisons.
        const int thickness = b.vastagsag.toInt();
        if (thickness == 3)
            continue; // back panels are not edged
        Ttable_w58_lsz_butorlap_elzaro_parok pair;
        pair.korpusz_butorlap_id = b.butorlap_id;
        if (thickness == 18) {
            // Edging throws if a code is missing, so an 18 mm board without both of its strips
            // stops the build here instead of leaving a pair with a gap.
            pair.nulla_negyes_elzaro_id = c.Edging(b.sorszama + u"/04"_s).elzaro_id;
            pair.kettes_elzaro_id = c.Edging(b.sorszama + u"/2"_s).elzaro_id;
        } else {
            // "0" stands for no edging: thick boards have no 0.4 mm strip. Board "50" gets
            // "10/2-28" and board "51" gets "23/2-28".
            pair.nulla_negyes_elzaro_id = u"0"_s;
            pair.kettes_elzaro_id = c.Edging(b.sorszama == u"50"_s ? u"10/2-28"_s : u"23/2-28"_s).elzaro_id;
        }
        store.Add(pair);
    }
}

struct WorktopData
{
    // Other parts of the catalogue refer to worktops by this code: K101 to K104 are the families'
    // standard tops and K113 is the top of one furniture group. Dropping one of these makes
    // Worktop throw.
    const char16_t* code;
    const char16_t* name;
    int thickness;
    // kitchen and family tell where the top is offered. The two rows with family false carry a
    // surcharge of 0, as there is no family price to add to.
    bool matt, kitchen, family;
    int price;     // kitchen system, per running metre
    int surcharge; // families, per running metre
    int overhang;  // per metre of overhang
};

const WorktopData kWorktops[] = {
    {u"K101", u"Calvados munkalap", 38, true, true, true, 8000, 5200, 2400},
    {u"K102", u"Juhar munkalap", 38, true, true, true, 8000, 5200, 2400},
    {u"K103", u"Cseresznye munkalap", 38, true, true, true, 8000, 5200, 2400},
    {u"K104", u"Éger munkalap", 38, true, true, true, 8000, 5200, 2400},
    {u"K110", u"Fehér magasfényű munkalap", 38, false, true, true, 9800, 6900, 2900},
    {u"K111", u"Antracit gránit munkalap", 38, true, true, true, 11200, 7900, 3200},
    {u"K112", u"Fehér márvány munkalap", 38, false, true, false, 12400, 0, 3400},
    {u"K113", u"Natúr tölgy munkalap", 28, true, true, false, 7600, 0, 2200},
    {u"K120", u"Szürke beton munkalap", 38, true, false, true, 10400, 7400, 3000},
};

void AddWorktopsHandlesGlass(DemoStore& store, Catalogue& c)
{
    // Runs before the price rows, the kitchen items and the families, because those look up
    // worktops and handles stored here.
    for (const WorktopData& d : kWorktops) {
        Ttable_w58_munkalapok w;
        w.megnevezes = QString::fromUtf16(d.name);
        w.vastagsag = Num(d.thickness);
        w.matt_felulet = Num(d.matt);
        w.basic_munkalap = Num(d.kitchen);
        w.relka_vira_munkalap = Num(d.family);
        w.sorszama = QString::fromUtf16(d.code);
        w.relkakra_egysegara = Amount(d.surcharge);
        w.ft_relkakra_egysegara = Ft(d.surcharge);
        w.tullogas_egysegara = Amount(d.overhang);
        w.ft_tullogas_egysegara = Ft(d.overhang);
        w.basic_egysegara = Amount(d.price);
        w.ft_basic_egysegara = Ft(d.price);
        // The same dealer discount for the whole list, so it is not a column of WorktopData.
        w.basic_kedvezmeny_viszonteladoknak = u"10"_s;
        store.Add(w);
        c.worktops.push_back(w);
    }
    // The size is text because knobs have no hole distance and say "gomb" instead. The order
    // counts too: AddKitchenItems takes the third entry, FG-128-01, by its position, while the
    // other furniture looks its handles up by code.
    const std::pair<const char16_t*, const char16_t*> handles[] = {
        {u"FG-096-01", u"96"},  {u"FG-096-02", u"96"},  {u"FG-128-01", u"128"},
        {u"FG-128-02", u"128"}, {u"FG-128-03", u"128"}, {u"FG-160-01", u"160"},
        {u"FG-160-02", u"160"}, {u"GB-01", u"gomb"},    {u"GB-02", u"gomb"},
    };
    for (const auto& [code, size] : handles) {
        Ttable_w58_raktari_fogok h;
        h.cikkszam = QString::fromUtf16(code);
        h.meret = QString::fromUtf16(size);
        store.Add(h);
        c.handles.push_back(h);
    }
    // Name, net price and whether it is the families' basic glass. Just one entry is marked as
    // basic.
    const std::tuple<const char16_t*, int, bool> glasses[] = {
        {u"Float üveg 4 mm", 6500, true},
        {u"Szatinált üveg 4 mm", 9800, false},
        {u"Katedrál üveg 4 mm", 8900, false},
        {u"Bronz üveg 4 mm", 10500, false},
    };
    for (const auto& [name, price, base] : glasses) {
        Ttable_w58_uveg_arlista g;
        g.megnevezes = QString::fromUtf16(name);
        g.basic_netto_egysegara = Amount(price);
        g.relka_vira_alap_uveg = Num(base);
        g.ft_basic_netto_egysegara = Ft(price);
        store.Add(g);
        c.glasses.push_back(g);
    }
}

// ---- price rows of the kitchen system ----

void AddPriceRows(DemoStore& store, Catalogue& c)
{
    // A reference into the catalogue, so the values set here stay there after the row is stored,
    // for the parts of the demo that calculate with them. The other furniture-wide price rows are
    // handled alike where the catalogue has a place for them.
    Ttable_w58_arszorzok& m = c.multipliers;
    m.arszorzo_id = u"1"_s;
    m.relkaknal_uvegszorzo = u"1.20"_s;
    m.kiegeszito_frontrendeles_szorzo = u"1.00"_s;
    m.szabott_butorlap_szorzo = u"1.00"_s;
    m.alukeret_szorzo = u"1.00"_s;
    m.listaras_szorzo = u"1.00"_s;
    store.Add(m);

    Ttable_w58_ob_egyeb_arak& p = c.extrasPrices;
    p.egyeb_ar_id = u"1"_s;
    // Sets a list price and its discount in one call, so that the two columns of an extra stay
    // together. Their names do not follow one pattern (dekorozas_kedv but kedv_vinklivas), which
    // makes it easy to pick the wrong partner.
    auto price = [](QString& listPrice, QString& discount, int value, int percent) {
        listPrice = Amount(value);
        discount = Num(percent);
    };
    price(p.dekorozas, p.dekorozas_kedv, 1200, 0);
    price(p.vizveto, p.vizveto_kedv, 4800, 10);
    price(p.vizveto_vegzarok, p.vizveto_vegzaro_kedv, 900, 10);
    price(p.vizveto_sarok, p.vizveto_sarok_kedv, 1100, 10);
    price(p.labazati_vizveto, p.labazati_vizveto_kedv, 2600, 5);
    price(p.munkalap_osszemaras, p.munkalap_osszemaras_kedv, 6500, 0);
    price(p.egymedences_mosi_maras, p.egymedences_mosi_maras_kedv, 7500, 0);
    price(p.fozolap_maras, p.fozolap_maras_kedv, 6000, 0);
    price(p.ketmedences_mosi_maras, p.ketmedences_mosi_maras_kedv, 9500, 0);
    price(p.szokli, p.szokli_kedv, 3200, 5);
    price(p.parkanylec, p.parkanylec_kedv, 7800, 10);
    price(p.fenylec, p.fenylec_kedv, 6900, 10);
    // The next few values are percentages without a list price of their own, so they do not go
    // through the lambda.
    p.felar_szines_szekrenyvazra = u"8"_s;
    p.alt_kedv_szekrenyvazra = u"5"_s;
    p.ecorgan_kedv = u"0"_s;
    price(p.raktari_t_toldo, p.kedv_raktari_t_toldo, 2400, 0);
    price(p.raktari_fordito, p.kedv_raktari_fordito, 2900, 0);
    price(p.raktari_mlap_vegzaro_fem, p.kedv_raktari_mlap_vegzaro_fem, 1900, 0);
    price(p.vinklivas, p.kedv_vinklivas, 350, 0);
    price(p.munkalap_tores_45, p.kedv_munkalap_tores_45, 14500, 0);
    p.kedv_munkalapokra = u"5"_s;
    p.forest_kedv = u"0"_s;
    p.szabadaras_kedv = u"0"_s;
    price(p.lampatarto, p.lampatarto_kedv, 2200, 0);
    price(p.spotlampa_maras, p.spotlampa_maras_kedv, 1500, 0);
    price(p.parkanylec_szereles, p.parkanylec_szereles_kedv, 1200, 0);
    price(p.fenylec_szereles, p.fenylec_szereles_kedv, 1200, 0);
    price(p.antikolt_parkanylec, p.antikolt_parkanylec_kedv, 11800, 10);
    price(p.antikolt_fenylec, p.antikolt_fenylec_kedv, 10400, 10);
    store.Add(p);

    Ttable_w58_ob_beallitasok s;
    s.beallitas_id = u"1"_s;
    s.max_szokli_hossz = u"400"_s;
    s.alacsony_labazat_magassaga = u"10"_s;
    s.magas_labazat_magassaga = u"15"_s;
    s.szereles_felulszorzo = u"1.10"_s;
    s.szereles_netto_pontertek = u"850.00"_s;
    // The clip bands have to join without a gap or an overlap: one clip for 0 to 40, two for 41 to
    // 90, three for 91 to 140 and four for 141 to 200. A plinth of 90 falls into the second band,
    // one of 91 into the third.
    s.egy_klipp_tol = u"0"_s;
    s.egy_klipp_ig = u"40"_s;
    s.ketto_klipp_tol = u"41"_s;
    s.ketto_klipp_ig = u"90"_s;
    s.klipp_beosztas_cmben = u"50"_s;
    s.klipp_beosztas_tures_cmben = u"10"_s;
    // The same 91 at which the band of three clips begins, so the two values should be moved
    // together.
    s.klipp_beosztas_cmtol = u"91"_s;
    s.harom_klipp_tol = u"91"_s;
    s.harom_klipp_ig = u"140"_s;
    s.negy_klipp_tol = u"141"_s;
    s.negy_klipp_ig = u"200"_s;
    s.tort_sarokra_osszehuzo_vasalatok = u"2"_s;
    store.Add(s);

    Ttable_w58_lsz_beallitasok& l = c.cuttingSettings;
    l.lsz_beallitasok_id = u"1"_s;
    l.panthely_maras_ar = u"120.00"_s;
    l.munkalap_dekorozas = u"500.00"_s;
    store.Add(l);

    // Aluminium frames by size band (mm).
    const int bands[][6] = {{0, 400, 0, 400, 9800, 7400},
                            {401, 800, 0, 400, 14800, 11200},
                            {401, 800, 401, 600, 17900, 13500},
                            {801, 1300, 0, 600, 23500, 17800}};
    // A row of bands reads height from and to, width from and to, net selling price, net purchase
    // price. A frame of 716 x 396 falls into the second row and sells for 14800; at 716 x 596 it
    // falls into the third and sells for 17900. Limits are whole millimetres, so 400 and 401 leave
    // nothing between them.
    for (const auto& b : bands) {
        Ttable_w58_ob_alukeret_arlista a;
        a.tol_magassag = Num(b[0]);
        a.ig_magassag = Num(b[1]);
        a.tol_szelesseg = Num(b[2]);
        a.ig_szelesseg = Num(b[3]);
        a.netto_eladasi_ar = Amount(b[4]);
        a.netto_beszerzesi_ar = Amount(b[5]);
        store.Add(a);
    }
}

// ---- the kitchen-system items with their carcasses, fronts and surcharges ----

struct FrontData
{
    // Written to the store as it stands, before AddFrontCatalogue has stored the front types. It
    // must therefore equal the id that type gets later: 1 door, 2 drawer front, 3 glazed door, in
    // the order of the types list there. Type 2 is also what separates drawers from doors below.
    int type; // front type id
    // In mm, unlike the carcass sizes of KitchenItemData, which are in cm: a cabinet 40 wide has a
    // front 396 wide.
    int height, width;
    int frame; // aluminium frame kind, 0 none
};

// One catalogue item with what is needed for its rows in the other tables. AddKitchenItems derives
// the price variants, the surcharges and the fittings from these few values.
struct KitchenItemData
{
    const char16_t* name;
    const char16_t* code;
    // Also decides the worktop length, which lower elements alone have, and the two flags set for
    // upper ones.
    int kind; // 1 lower, 2 upper, 3 tall
    // In cm. width2 is the second leg of a corner element and 0 for the others.
    int width, width2, height, depth;
    int price; // gross list price, category 1
    int drawers;
    bool dwd, corner, glazedVariant, plinthEnd, cornerCut;
    // One entry per front, in the order in which they are numbered. It may be empty, as for the
    // end element, which then gets no front rows, no handles and no hinges.
    std::vector<FrontData> fronts;
};

// Built at the first call and kept, so callers may hold the reference. The values are matched by
// position; the five flags in a row are dwd, corner, glazedVariant, plinthEnd and cornerCut, and a
// swapped pair would compile without a word.
const std::vector<KitchenItemData>& KitchenItems()
{
    static const std::vector<KitchenItemData> items{
        {u"ALSÓ 1 AJTÓS 40",
         u"B-A1A-40",
         1,
         40,
         0,
         82,
         56,
         38000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 716, 396, 0}}},
        {u"ALSÓ 2 AJTÓS 80",
         u"B-A2A-80",
         1,
         80,
         0,
         82,
         56,
         52000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 716, 396, 0}, {1, 716, 396, 0}}},
        {u"ALSÓ 1 FIÓK 1 AJTÓ 60",
         u"B-A1F1A-60",
         1,
         60,
         0,
         82,
         56,
         56000,
         1,
         false,
         false,
         false,
         false,
         false,
         {{2, 140, 596, 0}, {1, 566, 596, 0}}},
        {u"ALSÓ 3 FIÓKOS 60",
         u"B-A3F-60",
         1,
         60,
         0,
         82,
         56,
         74000,
         3,
         true,
         false,
         false,
         false,
         false,
         {{2, 176, 596, 0}, {2, 283, 596, 0}, {2, 283, 596, 0}}},
        {u"MOSOGATÓS ALSÓ 80",
         u"B-AMOSI-80",
         1,
         80,
         0,
         82,
         56,
         49000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 716, 396, 0}, {1, 716, 396, 0}}},
        {u"SAROK ALSÓ 90",
         u"B-ASAROK-90",
         1,
         90,
         90,
         82,
         56,
         61000,
         0,
         false,
         true,
         false,
         false,
         true,
         {{1, 716, 296, 0}}},
        {u"VÉGZÁRÓ ALSÓ 30", u"B-AVG-30", 1, 30, 0, 82, 56, 21000, 0, false, false, false, true, false, {}},
        {u"FELSŐ 1 AJTÓS 40",
         u"B-F1A-40",
         2,
         40,
         0,
         72,
         32,
         29000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 716, 396, 0}}},
        {u"FELSŐ 2 AJTÓS 80",
         u"B-F2A-80",
         2,
         80,
         0,
         72,
         32,
         41000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 716, 396, 0}, {1, 716, 396, 0}}},
        {u"FELSŐ ÜVEGES 80",
         u"B-F2U-80",
         2,
         80,
         0,
         72,
         32,
         47000,
         0,
         false,
         false,
         true,
         false,
         false,
         {{3, 716, 396, 4}, {3, 716, 396, 5}}},
        {u"PÁRAELSZÍVÓS FELSŐ 60",
         u"B-F1FELNY-60",
         2,
         60,
         0,
         36,
         32,
         25000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 356, 596, 0}}},
        {u"MAGASSZEKRÉNY 60",
         u"B-M3A-60",
         3,
         60,
         0,
         214,
         56,
         98000,
         0,
         false,
         false,
         false,
         false,
         false,
         {{1, 1276, 596, 0}, {1, 716, 596, 0}}},
    };
    return items;
}

// Writes one item at a time with its rows in the carcass price, parameter, dimension, front,
// surcharge and fitting tables. They are tied together by katalogus_adat_id, which is given out
// here and not by the store.
void AddKitchenItems(DemoStore& store, Catalogue& c)
{
    int id = 101; // other furniture shares the carcass dimensions table: keep the numbers apart
    for (const KitchenItemData& d : KitchenItems()) {
        Ttable_w58_katalogus_adatok_basic item;
        item.katalogus_adat_id = Num(id++);
        item.termek_neve = QString::fromUtf16(d.name);
        item.cikkszam = QString::fromUtf16(d.code);
        // One handle per front: three for the three-drawer element, none for the end element.
        item.fogok_szama = Num(qsizetype(d.fronts.size()));
        // The third handle stored, FG-128-01. at() throws if the handles have not been added yet,
        // so a wrong order of calls shows at once.
        item.ajanlott_raktari_fogo_id = c.handles.at(2).raktari_fogo_id;
        item.osztott_uveges_valtozata_van = Num(d.glazedVariant);
        store.Add(item);
        c.kitchenItems.push_back(item);

        Ttable_w58_ob_szekrenyvazak v;
        v.katalogus_adat_id = item.katalogus_adat_id;
        const long double base = d.price;
        // Six gross prices from one: the four price categories, then laminated and antique. This
        // order has to match the five pointer arrays that follow.
        const long double gross[6] = {base,        base * 1.12L, base * 1.25L,
                                      base * 1.4L, base * 0.9L,  base * 1.5L};
        // The arrays let one loop fill thirty columns: index i means the same variant in each of
        // them, so 4 is laminated and 5 is antique throughout. They point into v, which lives as
        // long as this pass of the loop.
        QString* list[6] = {&v.ar1, &v.ar2, &v.ar3, &v.ar4, &v.laminalt_ar, &v.antikolt_ar};
        QString* buy[6] = {&v.ar1_netto_beszer_ar, &v.ar2_netto_beszer_ar,      &v.ar3_netto_beszer_ar,
                           &v.ar4_netto_beszer_ar, &v.laminalt_netto_beszer_ar, &v.antikolt_netto_beszer_ar};
        QString* sell[6] = {&v.ar1_netto_elad_ar, &v.ar2_netto_elad_ar,      &v.ar3_netto_elad_ar,
                            &v.ar4_netto_elad_ar, &v.laminalt_netto_elad_ar, &v.antikolt_netto_elad_ar};
        QString* buyText[6] = {&v.ft_ar1_netto_beszer_ar,         &v.ft_ar2_netto_beszer_ar,
                               &v.ft_ar3_netto_beszer_ar,         &v.ft_ar4_netto_beszer_ar,
                               &v.ft_laminalt_ar_netto_beszer_ar, &v.ft_antikolt_ar_netto_beszer_ar};
        QString* sellText[6] = {&v.ft_ar1_netto_elad_ar,         &v.ft_ar2_netto_elad_ar,
                                &v.ft_ar3_netto_elad_ar,         &v.ft_ar4_netto_elad_ar,
                                &v.ft_laminalt_ar_netto_elad_ar, &v.ft_antikolt_ar_netto_elad_ar};
        for (int i = 0; i < 6; ++i) {
            // Rounded to whole hundreds before the net prices are taken, so that adding VAT to the
            // net price leads back to the listed gross. For 38000 in category 2: 42560 becomes
            // 42600, net about 33543, and the purchase price is three quarters of that, about
            // 25157.
            const long double g = std::round(gross[i] / 100) * 100;
            *list[i] = Amount(g);
            *sell[i] = Amount(g * kNet);
            *buy[i] = Amount(g * kNet * 0.75L);
            *sellText[i] = Ft(g * kNet);
            *buyText[i] = Ft(g * kNet * 0.75L);
        }
        store.Add(v);
        c.carcasses.push_back(v);

        Ttable_w58_basic_parameterek p;
        // The end element sets two flags, this one and labazatos_also_vegzaroelem; an upper
        // element likewise sets felsoszekreny and mindig_szines_hdf.
        p.mindig_szines_es_nincs_ra_felar = Num(d.plinthEnd);
        p.katalogus_adat_id = item.katalogus_adat_id;
        p.felsoszekreny = Num(d.kind == 2);
        p.mindig_szines_hdf = Num(d.kind == 2);
        p.labazatos_also_vegzaroelem = Num(d.plinthEnd);
        p.munkalap_saroklecsapas_kell_fole = Num(d.cornerCut);
        store.Add(p);

        Ttable_w58_korpusz_parameterek k;
        k.elemtipus = Num(d.kind);
        k.szelesseg = Num(d.width);
        k.magassag = Num(d.height);
        k.melyseg = Num(d.depth);
        k.sarokelem = Num(d.corner);
        // Width in metres: a lower element of 80 cm takes 0.80 of worktop. Upper and tall ones
        // have no worktop above them and get 0.00.
        k.munkalap_folyometer = d.kind == 1 ? Amount(d.width / 100.0L) : u"0.00"_s;
        k.katalogus_adat_id = item.katalogus_adat_id;
        k.szelesseg2 = Num(d.width2);
        store.Add(k);

        // Fronts are numbered from 1 within their item, and the number also decides the side on
        // which a door opens.
        int number = 1;
        for (const FrontData& f : d.fronts) {
            Ttable_w58_quellan_parameterek q;
            q.front_tipus_id = Num(f.type);
            q.magassag = Num(f.height);
            q.szelesseg = Num(f.width);
            q.front_sorszama = Num(number);
            q.katalogus_adat_id = item.katalogus_adat_id;
            // Colour 1 and milling 1 are the first entries of AddFrontCatalogue, FEHÉR and SIMA,
            // which are stored only later. Putting another entry in front there changes the
            // default front of the whole kitchen system.
            q.alap_quellan_szin_id = u"1"_s;
            q.alap_maras_id = u"1"_s;
            // Drawer fronts hang on no hinges and so need no milling for them.
            q.panthelymaras = Num(f.type != 2);
            q.egyedi_meret = u"0"_s;
            // Drawer fronts get "F"; doors take "B" on an odd number and "J" on an even one, so
            // the two doors of a pair open away from each other. The count includes drawers: in
            // the element with one drawer and one door, the door is number 2 and gets "J".
            q.nyitas = f.type == 2 ? u"F"_s : (number % 2 ? u"B"_s : u"J"_s);
            q.fix_quellan_szin_id = u"0"_s;
            q.alukeret = Num(f.frame);
            store.Add(q);
            c.kitchenFronts.push_back(q);
            ++number;
        }
        if (d.drawers > 0) {
            Ttable_w58_fiokoldal_felarak f;
            f.katalogus_adat_id = item.katalogus_adat_id;
            // Surcharges are per drawer: the element with three gets 19500 for metal sides and
            // 29400 for damped ones. Items without drawers have no row at all.
            f.fem_fiok_netto_felara = Amount(6500 * d.drawers);
            f.csillapitott_fem_fiok_netto_felara = Amount(9800 * d.drawers);
            f.dvds_elem = Num(d.dwd);
            store.Add(f);
        }
        // Whatever is not a drawer front counts as a door, glazed ones included. The result sets
        // the hinge surcharges, 3600 and 6400 for two doors, and whether hinges are listed among
        // the fittings.
        const int doors = int(
            std::count_if(d.fronts.begin(), d.fronts.end(), [](const FrontData& f) { return f.type != 2; }));
        if (doors > 0) {
            Ttable_w58_blum_felarak b;
            b.katalogus_adat_id = item.katalogus_adat_id;
            b.blum_pant_felara = Amount(1800 * doors);
            b.blum_motion_felara = Amount(3200 * doors);
            store.Add(b);
        }
        // Stock fittings: 1 hinges, 2 the turning fitting of corner elements, 3 drawer runners.
        auto fitting = [&](int fittingId) {
            // Adds one fitting to the current item. The corner element calls it twice, for its
            // hinges and for its turning fitting, so an item may have several rows here.
            Ttable_w58_raktari_szerelveny_parameter s;
            s.raktari_szerelveny_id = Num(fittingId);
            s.katalogus_adat_id = item.katalogus_adat_id;
            store.Add(s);
        };
        if (doors > 0)
            fitting(1);
        if (d.corner)
            fitting(2);
        if (d.drawers > 0)
            fitting(3);
    }
    Ttable_w58_r_raktari_szerelvenyek_basic_tipusszerelvenyek turning;
    // Tells which stock fitting is the turning one. It is the same 2 that corner elements receive
    // above, and the two have to stay equal.
    turning.raktari_szerelveny_id_fordito = u"2"_s;
    store.Add(turning);
}

// ---- store articles (Ecorgan and Melvana lines) ----

void AddStoreArticles(DemoStore& store, Catalogue& c)
{
    struct Article
    {
        const char16_t* code;
        const char16_t* name;
        // Free text, since round sinks give a diameter ("átm:480mm") where the others give length
        // by width. Taps and other accessories leave it empty.
        const char16_t* size;
        int price;
        // offer marks a special offer, melvana separates the two lines, and orderable false keeps
        // a listed article that can't be ordered, so that this case occurs in the demo too.
        bool offer, melvana, orderable;
    };
    const Article articles[] = {
        {u"EC-1001", u"ECORGAN ALFA 1 MEDENCÉS CSEPEGTETŐS", u"860x500", 32900, true, false, true},
        {u"EC-1002", u"ECORGAN ALFA 1,5 MEDENCÉS", u"1000x500", 38900, false, false, true},
        {u"EC-1003", u"ECORGAN BÉTA 2 MEDENCÉS", u"1160x500", 45900, false, false, true},
        {u"EC-1004", u"ECORGAN KÖR 48", u"átm:480mm", 27900, true, false, true},
        {u"EC-1005", u"ECORGAN NÉGYZET 48", u"480x480", 29900, false, false, true},
        {u"EC-1006", u"ECORGAN OMEGA GRÁNIT", u"860x500", 34900, false, false, false},
        {u"EC-2001", u"ECORGAN CSAPTELEP KRÓM", u"", 18900, false, false, true},
        {u"EC-2002", u"ECORGAN CSAPTELEP KIHÚZHATÓ FEJJEL", u"", 26900, true, false, true},
        {u"EC-3001", u"ECORGAN HULLADÉKGYŰJTŐ 2 REKESZES", u"", 15900, false, false, true},
        {u"SZIFON", u"SZIFON 1 MEDENCÉHEZ", u"", 3900, false, false, true},
        {u"MV-440", u"MELVANA INOX 1 MEDENCÉS", u"440x780", 14900, true, true, true},
        {u"MV-760", u"MELVANA INOX CSEPEGTETŐS", u"760x435", 16900, false, true, true},
        {u"MV-480", u"MELVANA INOX KÖR", u"átm:480mm", 12900, false, true, true},
        {u"MV-4848", u"MELVANA INOX NÉGYZET", u"480x480", 13900, true, true, true},
        {u"SZIFON-2", u"SZIFON 2 MEDENCÉHEZ", u"", 5200, false, true, true},
    };
    for (const Article& a : articles) {
        Ttable_w58_r_aruhazi_arucikkek r;
        r.cikkszam = QString::fromUtf16(a.code);
        r.megnevezes = QString::fromUtf16(a.name);
        r.meret = QString::fromUtf16(a.size);
        // Sold by the piece without exception, so the unit is not part of the table.
        r.mennyiseg_egyseg = u"db"_s;
        r.netto_eladasi_ar = Amount(a.price);
        r.akcios_blanco = Num(a.offer);
        r.melvana = Num(a.melvana);
        r.rendelheto = Num(a.orderable);
        store.Add(r);
        c.storeArticles.push_back(r);
    }
}

// ---- the front catalogue ----

void AddFrontCatalogue(DemoStore& store, Catalogue& c)
{
    // The order is part of the data: the category lists below name colours by their place here,
    // counted from 1, so FEHÉR is 1 and the antique ones are 10 and 11. Add new colours at the
    // end.
    for (const char16_t* name : {u"FEHÉR", u"MAGNÓLIA", u"VANÍLIA", u"CSERESZNYE", u"CALVADOS", u"ÉGER",
                                 u"SONOMA TÖLGY", u"WENGE", u"ANTRACIT", u"ANTIK FEHÉR", u"ANTIK DIÓ"}) {
        Ttable_w58_r_quellan_szinek s;
        s.szin = QString::fromUtf16(name);
        store.Add(s);
        c.frontColours.push_back(s);
    }
    const std::tuple<const char16_t*, bool, const char16_t*, bool> millings[] = {
        {u"SIMA", true, u"Sima, marás nélküli front", false},
        {u"M01", true, u"Egyenes keretmarás", true},
        {u"M02", true, u"Íves keretmarás", true},
        {u"M05", false, u"Kazettás, csak szériaméretben", true},
        {u"R10", false, u"Rusztikus keretmarás", true},
    };
    // code, orderable in custom sizes, note, and whether there is a milled pattern. Like the
    // colours, the millings are referred to by position further down, with SIMA as 1.
    for (const auto& [code, custom, note, pattern] : millings) {
        Ttable_w58_r_quellan_marasok m;
        m.azonosito = QString::fromUtf16(code);
        m.van_egyedi_merete = Num(custom);
        m.megjegyzes = QString::fromUtf16(note);
        m.marasmintas = Num(pattern);
        store.Add(m);
        c.millings.push_back(m);
    }
    // uveges_elem: 0 solid, 1 glazed, 2 divided glass.
    const std::tuple<const char16_t*, bool, int> types[] = {
        {u"AJTÓ", true, 0},           {u"FIÓKELŐLAP", true, 0},
        {u"ÜVEGES AJTÓ", true, 1},    {u"OSZTOTT ÜVEGES AJTÓ", false, 2},
        {u"VÉGZÁRÓ PANEL", false, 0},
    };
    // These positions are used in four places: the type numbers of the kitchen fronts,
    // typesOfMilling, sizesOf and the glass exchange row. Reordering the list would silently
    // change what each of them means.
    for (const auto& [name, custom, glazed] : types) {
        Ttable_w58_r_quellan_fronttipusok t;
        t.megnevezes = QString::fromUtf16(name);
        t.egyediben_rendelheto = Num(custom);
        t.uveges_elem = Num(glazed);
        store.Add(t);
        c.frontTypes.push_back(t);
    }
    // The place in the outer list is the milling, and the numbers inside are front types counted
    // from 1. The fourth entry says that M05 comes as a door and as a drawer front only.
    const std::vector<std::vector<int>> typesOfMilling{
        {1, 2, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4}, {1, 2}, {1, 2, 3}};
    for (std::size_t m = 0; m < typesOfMilling.size(); ++m)
        for (int type : typesOfMilling[m]) {
            Ttable_w58_r_quellan_maras_fronttipus_parok p;
            p.maras_id = c.millings[m].maras_id;
            // Minus one, because the lists count from 1 and the vectors from 0; the milling and
            // colour lists below are used in the same way.
            p.front_tipus_id = c.frontTypes[std::size_t(type - 1)].front_tipus_id;
            store.Add(p);
        }
    const int categoryPrices[][2] = {{9800, 7200},   {12400, 8600},  {14900, 9800},
                                     {17800, 11200}, {21500, 12900}, {25900, 14500}};
    // sorszam runs from 1 to 6 and is the rank by which a category wins, so the rows of
    // categoryPrices have to stay in ascending order of category.
    for (int i = 0; i < 6; ++i) {
        Ttable_w58_r_quellan_kategoriak k;
        k.sorszam = Num(i + 1);
        k.sajat_ar = Amount(categoryPrices[i][0]);
        k.tmp_ertek = Amount(categoryPrices[i][1]);
        store.Add(k);
        c.categories.push_back(k);
    }
    // A milling and a colour decide the category (the one with the lowest number wins);
    // SIMA with an antique colour has none.
    const std::vector<std::vector<int>> millingsOf{{1}, {1, 2}, {2, 3}, {3, 4}, {5}, {4, 5}};
    const std::vector<std::vector<int>> coloursOf{{1, 2, 3}, {1, 2, 3, 9}, {4, 5, 6, 1},
                                                  {7, 8, 4}, {10, 11},     {8, 11}};
    // k is the category in both lists. M01 (2) stands in categories 2 and 3 and CSERESZNYE (4) in
    // 3 and 4, so that pair meets in 3. SIMA (1) with FEHÉR (1) meets in 1 and 2, and 1 wins. SIMA
    // with ANTIK DIÓ (11) meets nowhere, which gives the demo a front without a price.
    for (std::size_t k = 0; k < millingsOf.size(); ++k) {
        for (int m : millingsOf[k]) {
            Ttable_w58_r_quellan_kategoria_maras_parok p;
            p.quellan_kategoria_id = c.categories[k].quellan_kategoria_id;
            p.maras_id = c.millings[std::size_t(m - 1)].maras_id;
            store.Add(p);
        }
        for (int s : coloursOf[k]) {
            Ttable_w58_r_quellan_kategoria_szin_parok p;
            p.quellan_kategoria_id = c.categories[k].quellan_kategoria_id;
            p.quellan_szin_id = c.frontColours[std::size_t(s - 1)].quellan_szin_id;
            store.Add(p);
        }
    }
    // Series sizes (height x width, mm) of each front type.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> sizesOf{
        {{356, 566, 716, 896, 1276}, {296, 396, 446, 496, 596}},
        {{140, 176, 283}, {296, 396, 446, 496, 596, 796}},
        {{716, 896}, {396, 446, 496, 596}},
        {{716, 896}, {396, 496}},
        {{716, 896}, {296}},
    };
    // Remembers the sizes already stored, with their ids, for the lookup that follows.
    std::vector<std::pair<std::pair<int, int>, QString>> sizeIds;
    // Returns the id of a size and stores the size first if it is new. Front types share sizes:
    // 716x396 is offered for doors, glazed doors and divided glass, yet has one row. The lists
    // above make 57 pairs of type and size from 43 size rows.
    auto sizeId = [&](int h, int w) {
        for (const auto& [hw, id] : sizeIds)
            if (hw == std::pair{h, w})
                return id;
        Ttable_w58_r_quellan_meretek m;
        m.meret = u"%1x%2"_s.arg(h).arg(w);
        m.magassag = Num(h);
        m.szelesseg = Num(w);
        const QString id = store.Add(m);
        sizeIds.push_back({{h, w}, id});
        return id;
    };
    // The place t in sizesOf is the front type, and every height is combined with every width
    // given for it. Plain doors get 5 x 5 = 25 sizes, drawer fronts 3 x 6 = 18.
    for (std::size_t t = 0; t < sizesOf.size(); ++t)
        for (int h : sizesOf[t].first)
            for (int w : sizesOf[t].second) {
                Ttable_w58_r_quellan_fronttipus_meret_parok p;
                p.meret_id = sizeId(h, w);
                p.front_tipus_id = c.frontTypes[t].front_tipus_id;
                store.Add(p);
            }

    Ttable_w58_r_quellan_egyedi_meret_ara custom;
    custom.quellan_egyedi_meret_ara_id = u"1"_s;
    custom.szeria_uveges_eladasi_ar = u"16900.00"_s;
    custom.egyedi_meret_eladasi_ar = u"18900.00"_s;
    custom.egyedi_uveges_eladasi_ar = u"22900.00"_s;
    custom.tmp_ertek = u"9900.00"_s;
    store.Add(custom);

    Ttable_w58_r_quellan_rendhagyo_egyedi_arak irregular;
    // Special custom prices for one category, the sixth and dearest, so there is an exception
    // beside the general custom prices above.
    irregular.quellan_kategoria_id = c.categories[5].quellan_kategoria_id;
    irregular.egyedi_meret_eladasi_ar = u"34900.00"_s;
    irregular.torzsv_egyedi_meret_eladasi_ar = u"32900.00"_s;
    store.Add(irregular);

    Ttable_w58_r_quellan_szolgaltatas_arak service;
    service.quellan_szolgaltatas_ar_id = u"1"_s;
    service.uvegajto_falcolas_eladasi_ar = u"3500.00"_s;
    store.Add(service);

    Ttable_w58_r_quellan_basic_uvegcsere glass;
    glass.quellan_uveg_csere_id = u"1"_s;
    // Names the front types for full and for divided glass by the third and fourth place in the
    // types list. They have to be the entries marked 1 and 2 there.
    glass.teleuveges_id = c.frontTypes[2].front_tipus_id;
    glass.osztott_uveges_id = c.frontTypes[3].front_tipus_id;
    store.Add(glass);

    // Keeps the ids in the order of the names, because Extra gives its group as a position in this
    // list, counted from 0.
    QStringList groups;
    for (const char16_t* name : {u"Párkánylécek", u"Fénylécek", u"Pillérek", u"Díszlécek"}) {
        Ttable_w58_r_quellan_egyeb_termek_csoport g;
        g.csoport_neve = QString::fromUtf16(name);
        groups.append(store.Add(g));
    }
    struct Extra
    {
        const char16_t* name;
        // Sizes in mm, with 0 for what does not apply: mouldings have a length and a width, turned
        // pillars a diameter and a height.
        int length, width, diameter, price, height, group;
    };
    const Extra extras[] = {
        {u"RUSZTIKUS PÁRKÁNYLÉC", 2000, 60, 0, 5900, 0, 0},
        {u"MODERN PÁRKÁNYLÉC", 2000, 40, 0, 4900, 0, 0},
        {u"ANTIK PÁRKÁNYLÉC", 2000, 60, 0, 8900, 0, 0},
        {u"RUSZTIKUS FÉNYLÉC", 2000, 45, 0, 4500, 0, 1},
        {u"MODERN FÉNYLÉC", 2000, 30, 0, 3900, 0, 1},
        {u"ANTIK FÉNYLÉC", 2000, 45, 0, 6900, 0, 1},
        {u"ESZTERGÁLT PILLÉR", 0, 0, 60, 7900, 720, 2},
        {u"ANTIK ESZTERGÁLT PILLÉR", 0, 0, 60, 10900, 720, 2},
        {u"FOGAZOTT DÍSZLÉC", 2000, 25, 0, 2900, 0, 3},
    };
    for (const Extra& e : extras) {
        Ttable_w58_r_quellan_egyeb_termekek t;
        t.megnevezes = QString::fromUtf16(e.name);
        t.hosszusag = Num(e.length);
        t.szelesseg = Num(e.width);
        t.atmero = Num(e.diameter);
        t.sajat_ar = Amount(e.price);
        t.magassag = Num(e.height);
        t.quellan_egyebtermek_csoport_id = groups.at(e.group);
        store.Add(t);
        c.frontExtras.push_back(t);
    }
}

// ---- the four furniture families ----

struct ElementShape
{
    // Sizes in cm, as with the kitchen items, and the same three kinds.
    int kind; // 1 lower, 2 upper, 3 tall
    int width, width2, height, depth;
};

// Reads kind and size out of an element code, so the families need no table of dimensions. It
// starts from a lower element 60 wide and corrects that by the prefix, the number in the code and
// a few special cases.
ElementShape ShapeOf(const QString& code)
{
    ElementShape s{1, 60, 0, 82, 56};
    if (code.startsWith(u"F-"))
        s = {2, 60, 0, 72, 32};
    else if (code.startsWith(u"M-"))
        s = {3, 40, 0, 214, 56};
    // Finds the first number that fills a whole part between dashes. In "A-1A-30-B" the 1 is
    // followed by a letter and is passed over, which gives 30; "F-1FELNY-50-35" gives 50 and not
    // 35. A code without such a number, like "F-SAR-G-B", keeps the default width of 60. Static,
    // so the pattern is compiled once.
    static const QRegularExpression number(u"-(\\d+)(?=-|$)"_s);
    const QRegularExpressionMatch m = number.match(code);
    if (m.hasMatch())
        s.width = m.captured(1).toInt();
    // The lower corner elements have no number in their code, so both legs are set here. The upper
    // ones are not named and keep the default.
    if (code == u"A-SAROK-B" || code == u"A-SAROK-J") {
        s.width = 90;
        s.width2 = 90;
    }
    if (code.startsWith(u"F-1FELNY"))
        s.height = 35;
    return s;
}

// Gives each of the four families the same elements, with prices that follow from the code and the
// family's factor. Element names are the family prefix plus the code, and Catalogue::FamilyItem
// finds them by that name.
void AddFamilies(DemoStore& store, Catalogue& c)
{
    // Starts well above the 101 of the kitchen items and the 1001 of the other furniture, so the
    // three ranges of numbers do not meet. The 71 elements of four families end at 2284.
    int id = 2001;
    // Indexed by the family's number less one, so the numbers in Families() must run from 1 to 4.
    const long double familyFactor[4] = {1.0L, 1.0L, 1.08L, 1.12L};
    for (const Family& f : Families()) {
        QStringList codes = FamilyElementCodes();
        // The complete kitchen block is added to this copy alone; FamilyElementCodes lists just
        // the elements that can be picked one by one.
        codes.append(u"BLOKK-200-J"_s);
        int n = 1;
        for (const QString& base : codes) {
            const bool block = base.startsWith(u"BLOKK");
            const ElementShape shape = ShapeOf(base);
            long double price;
            // A block has a fixed price; for the others a base amount plus a rate per cm of width
            // is used, by kind. A-1A-40-B comes to 9000 + 40 * 420 = 25800.
            if (block)
                price = 289000;
            else if (shape.kind == 1)
                price = 9000 + shape.width * 420;
            else if (shape.kind == 2)
                price = 7000 + shape.width * 330;
            else
                price = 30000 + shape.width * 600;
            // "F-" inside a lower element's code means drawers, as in "A-1A1F-30-B". The test for
            // "A-" keeps out the upper elements, whose own prefix is "F-".
            if (base.contains(u"F-") && base.startsWith(u"A-"))
                price += 3000;
            // Matches "SAR" and "SAROK" alike, so both sorts of corner element cost more. The
            // surcharges add up if a code meets several of these tests.
            if (base.contains(u"SAR"))
                price += 5000;
            if (base.contains(u"MOSI"))
                price += 2000;
            if (base.contains(u"ÜVEG"))
                price += 6000;
            if (base.contains(u"SÜTŐ"))
                price += 4000;
            // The factor is applied after the surcharges, and the result is rounded to whole tens.
            // The 25800 of A-1A-40-B becomes 27864 in Pavona and is stored as 27860.
            price = std::round(price * familyFactor[f.number - 1] / 10) * 10;

            Ttable_w58_katalogus_adatok_relka item;
            item.katalogus_adat_id = Num(id++);
            item.termek_neve = f.prefix + base;
            // The first two letters of the prefix and a four-digit number that starts again in
            // each family: RE0001, VI0001. It stays unique as long as no two families begin with
            // the same two letters.
            item.cikkszam = u"%1%2"_s.arg(f.prefix.left(2)).arg(n++, 4, 10, QChar(u'0'));
            item.fogok_szama = Num(block ? 0 : 1);
            item.ajanlott_raktari_fogo_id = u"0"_s;
            item.osztott_uveges_valtozata_van = u"0"_s;
            item.kollekcio = f.name;
            // The three net prices hang on the element's own price: for 25800 the list price is
            // 27090 and the purchase price 20124. The gross price, 32766, is taken from the own
            // price and not from the list price.
            item.netto_lista_ar = Amount(price * 1.05L);
            item.ft_netto_lista_ar = Ft(price * 1.05L);
            item.netto_beszerzesi_ar = Amount(price * 0.78L);
            item.ft_netto_beszerzesi_ar = Ft(price * 0.78L);
            item.netto_sajat_ar = Amount(price);
            item.ft_netto_sajat_ar = Ft(price);
            item.szeriacsoport_id = u"0"_s;
            item.brutto_sajat_ar = Amount(price * kVat);
            item.ft_brutto_sajat_ar = Ft(price * kVat);
            item.butorlapos_frontja_van = u"0"_s;
            store.Add(item);
            c.familyItems.push_back(item);
            // Blocks have no dimension row. familyParameters is therefore shorter than
            // familyItems, and the two must be matched by katalogus_adat_id and not by index.
            if (block)
                continue;
            Ttable_w58_korpusz_parameterek_relka k;
            k.elemtipus = Num(shape.kind);
            k.szelesseg = Num(shape.width);
            k.magassag = Num(shape.height);
            k.melyseg = Num(shape.depth);
            // True for lower and upper corner elements of both spellings, the same test as for the
            // surcharge.
            k.sarokelem = Num(base.contains(u"SAR"));
            k.munkalap_folyometer = shape.kind == 1 ? Amount(shape.width / 100.0L) : u"0.00"_s;
            k.katalogus_adat_id = item.katalogus_adat_id;
            k.szelesseg2 = Num(shape.width2);
            store.Add(k);
            c.familyParameters.push_back(k);
        }
    }
    Ttable_w58_relka_egyeb_arak& p = c.familyPrices;
    p.relka_egyeb_arak_id = u"1"_s;
    p.parkanylec_brutto_listaar = u"6900.00"_s;
    p.parkanylec_kedvezmeny = u"10"_s;
    p.fenylec_brutto_listaar = u"5900.00"_s;
    p.fenylec_kedvezmeny = u"10"_s;
    p.vizveto_brutto_listaar = u"5200.00"_s;
    p.vizveto_kedvezmeny = u"5"_s;
    p.vizvetoveg_brutto_listaar = u"950.00"_s;
    p.vizvetoveg_kedvezmeny = u"0"_s;
    p.vizveto_sarok_brutto_listaar = u"1250.00"_s;
    p.vizveto_sarok_kedvezmeny = u"0"_s;
    // Each family's standard worktop, kept as an id. The lookups need AddWorktopsHandlesGlass to
    // have run and the four codes to exist.
    p.relka_munkalap_id = c.Worktop(u"K101"_s).munkalap_id;
    p.vira_munkalap_id = c.Worktop(u"K102"_s).munkalap_id;
    p.pavona_munkalap_id = c.Worktop(u"K103"_s).munkalap_id;
    p.lorn_munkalap_id = c.Worktop(u"K104"_s).munkalap_id;
    store.Add(p);
}

// ---- other furniture ----

void AddOtherFurniture(DemoStore& store, Catalogue& c)
{
    // Name, dealer discount in per cent and standard worktop, where "0" means none. The products
    // and the colour lists refer to a group by its place here, counted from 0.
    const std::tuple<const char16_t*, const char16_t*, const char16_t*> groups[] = {
        {u"IRODABÚTOR", u"12", u"0"},     {u"GARDRÓB", u"10", u"0"},        {u"KISBÚTOR", u"8", u"0"},
        {u"HÁLÓSZOBABÚTOR", u"10", u"0"}, {u"SZEKRÉNYSOR", u"12", u"K113"},
    };
    for (const auto& [name, discount, worktop] : groups) {
        Ttable_w58_szeriacsoportok g;
        g.csoport_neve = QString::fromUtf16(name);
        g.viszonte_kedv = QString::fromUtf16(discount);
        const QString w = QString::fromUtf16(worktop);
        // "0" goes into the store as it is; only a real code is looked up, since Worktop would
        // throw on "0".
        g.alap_munkalap_id = w == u"0"_s ? w : c.Worktop(w).munkalap_id;
        store.Add(g);
        c.seriesGroups.push_back(g);
    }
    // One entry per furniture group, in the order of the groups, and the same holds for
    // frontColours. The loop below goes by the number of groups and indexes both lists unchecked,
    // so a new group needs an entry in each.
    const std::vector<std::vector<const char16_t*>> carcassColours{{u"10", u"16", u"31"},
                                                                   {u"10", u"11", u"31", u"32"},
                                                                   {u"10", u"12", u"22", u"24"},
                                                                   {u"10", u"22", u"33"},
                                                                   {u"10", u"16", u"32", u"33"}};
    const std::vector<std::vector<const char16_t*>> frontColours{{u"10", u"15", u"16"},
                                                                 {u"10", u"11", u"31"},
                                                                 {u"10", u"12", u"22", u"24", u"25"},
                                                                 {u"10", u"22", u"33"},
                                                                 {u"10", u"16", u"32"}};
    for (std::size_t g = 0; g < c.seriesGroups.size(); ++g) {
        for (const char16_t* board : carcassColours[g]) {
            Ttable_w58_szeriacsoportok_valaszthato_korpusz_szinek k;
            k.szeriacsoport_id = c.seriesGroups[g].szeriacsoport_id;
            // The lists name boards by code and the store wants ids. Board throws on a code that
            // is not in kBoards, so a typing error can't pass unnoticed.
            k.butorlap_id = c.Board(QString::fromUtf16(board)).butorlap_id;
            store.Add(k);
        }
        for (const char16_t* board : frontColours[g]) {
            Ttable_w58_szeriacsoportok_valaszthato_front_szinek k;
            k.szeriacsoport_id = c.seriesGroups[g].szeriacsoport_id;
            k.butorlap_id = c.Board(QString::fromUtf16(board)).butorlap_id;
            store.Add(k);
        }
    }
    struct Product
    {
        const char16_t* name;
        const char16_t* code;
        // The number of handles and their code belong together: where the count is 0 the code is
        // empty.
        int handles;
        const char16_t* handle; // "" no handle
        bool boardFront;
        // Place in the groups list above, from 0. It gives both the group id and the collection
        // name.
        int group;
        int price;
        // In cm.
        int width, height, depth;
    };
    const Product products[] = {
        {u"ÍRÓASZTAL 120", u"EB-1001", 0, u"", false, 0, 38900, 120, 76, 60},
        {u"ÍRÓASZTAL 140 FIÓKOS", u"EB-1002", 1, u"FG-128-01", true, 0, 49900, 140, 76, 70},
        {u"IRODAI KONTÉNER 3 FIÓKOS", u"EB-1003", 3, u"FG-096-01", true, 0, 32900, 42, 60, 55},
        {u"IRATSZEKRÉNY 2 AJTÓS", u"EB-1004", 2, u"FG-128-02", true, 0, 45900, 80, 195, 40},
        {u"GARDRÓBSZEKRÉNY 2 AJTÓS 100", u"EB-2001", 2, u"FG-160-01", true, 1, 89900, 100, 220, 60},
        {u"GARDRÓBSZEKRÉNY 3 AJTÓS 150", u"EB-2002", 3, u"FG-160-01", true, 1, 124900, 150, 220, 60},
        {u"CIPŐSSZEKRÉNY", u"EB-3001", 2, u"FG-096-02", true, 2, 24900, 80, 100, 30},
        {u"FALIPOLC 80", u"EB-3002", 0, u"", false, 2, 7900, 80, 20, 22},
        {u"KOMÓD 4 FIÓKOS", u"EB-3003", 4, u"FG-128-01", true, 2, 42900, 80, 90, 45},
        {u"ÉJJELISZEKRÉNY 1 FIÓKOS", u"EB-4001", 1, u"GB-01", true, 3, 18900, 45, 50, 40},
        {u"FRANCIAÁGY 160", u"EB-4002", 0, u"", false, 3, 79900, 166, 90, 210},
        {u"TV-ELEM 160", u"EB-5001", 2, u"FG-128-03", true, 4, 36900, 160, 50, 45},
        {u"VITRINES ELEM 50", u"EB-5002", 1, u"FG-128-02", true, 4, 44900, 50, 195, 40},
    };
    // These products share the carcass dimensions table with the kitchen items, which start at
    // 101, so the numbers must not run into each other.
    int id = 1001;
    for (const Product& p : products) {
        Ttable_w58_katalogus_adatok k;
        k.katalogus_adat_id = Num(id++);
        k.termek_neve = QString::fromUtf16(p.name);
        k.cikkszam = QString::fromUtf16(p.code);
        k.fogok_szama = Num(p.handles);
        const QString handle = QString::fromUtf16(p.handle);
        // An empty code is stored as "0", no handle. Anything else has to be among the stored
        // handles, or the build stops with the code in the message.
        k.ajanlott_raktari_fogo_id =
            handle.isEmpty()
                ? u"0"_s
                : FindBy(c.handles, &Ttable_w58_raktari_fogok::cikkszam, handle, "handle").raktari_fogo_id;
        k.osztott_uveges_valtozata_van = u"0"_s;
        k.kollekcio = c.seriesGroups[std::size_t(p.group)].csoport_neve;
        // Held as long double so that the factors below are not applied in whole numbers. For
        // 38900 net: list 42012, purchase 28008, gross 49403.
        const long double price = p.price;
        k.netto_lista_ar = Amount(price * 1.08L);
        k.ft_netto_lista_ar = Ft(price * 1.08L);
        k.netto_beszerzesi_ar = Amount(price * 0.72L);
        k.ft_netto_beszerzesi_ar = Ft(price * 0.72L);
        k.netto_sajat_ar = Amount(price);
        k.ft_netto_sajat_ar = Ft(price);
        k.szeriacsoport_id = c.seriesGroups[std::size_t(p.group)].szeriacsoport_id;
        k.brutto_sajat_ar = Amount(price * kVat);
        k.ft_brutto_sajat_ar = Ft(price * kVat);
        k.butorlapos_frontja_van = Num(p.boardFront);
        store.Add(k);
        c.products.push_back(k);

        Ttable_w58_korpusz_parameterek dims;
        // Kind 4 sets these rows apart from the lower, upper and tall kitchen elements (1 to 3) in
        // the same table.
        dims.elemtipus = u"4"_s;
        dims.szelesseg = Num(p.width);
        dims.magassag = Num(p.height);
        dims.melyseg = Num(p.depth);
        dims.sarokelem = u"0"_s;
        dims.munkalap_folyometer = u"0.00"_s;
        dims.katalogus_adat_id = k.katalogus_adat_id;
        dims.szelesseg2 = u"0"_s;
        store.Add(dims);
    }
    // The three-door wardrobe comes only in white and Sonoma oak, whatever its group offers.
    for (const char16_t* board : {u"10", u"31"}) {
        // One row per permitted board. Both boards also stand in the group's carcass and front
        // lists, so the restriction narrows the choice and does not add to it.
        Ttable_w58_szinkorlatozas_parameter r;
        r.katalogus_adat_id = c.Product(u"EB-2002"_s).katalogus_adat_id;
        r.butorlap_id = c.Board(QString::fromUtf16(board)).butorlap_id;
        store.Add(r);
    }
}

} // namespace

// The finders from here on all go through FindBy: they throw DemoError on an unknown code and
// return a reference into the catalogue's own vector, which must not grow while the reference is
// in use.
const Ttable_w58_butorlapok& Catalogue::Board(const QString& sorszama) const
{
    return FindBy(boards, &Ttable_w58_butorlapok::sorszama, sorszama, "board");
}

const Ttable_w58_elzarok& Catalogue::Edging(const QString& sorszama) const
{
    return FindBy(edgings, &Ttable_w58_elzarok::sorszama, sorszama, "edging");
}

const Ttable_w58_munkalapok& Catalogue::Worktop(const QString& sorszama) const
{
    return FindBy(worktops, &Ttable_w58_munkalapok::sorszama, sorszama, "worktop");
}

// Searches by name and not by article number: the code has to carry the family prefix, as in
// "RELKA-A-1A-40-B".
const Ttable_w58_katalogus_adatok_relka& Catalogue::FamilyItem(const QString& code) const
{
    return FindBy(familyItems, &Ttable_w58_katalogus_adatok_relka::termek_neve, code, "family element");
}

const Ttable_w58_katalogus_adatok& Catalogue::Product(const QString& cikkszam) const
{
    return FindBy(products, &Ttable_w58_katalogus_adatok::cikkszam, cikkszam, "product");
}

const Ttable_w58_r_aruhazi_arucikkek& Catalogue::StoreArticle(const QString& cikkszam) const
{
    return FindBy(storeArticles, &Ttable_w58_r_aruhazi_arucikkek::cikkszam, cikkszam, "store article");
}

// FillMaterials puts nothing into forestArticles, so this throws until that list has been filled
// elsewhere.
const Ttable_w58_r_forest_arucikkek& Catalogue::ForestArticle(const QString& cikkszam) const
{
    return FindBy(forestArticles, &Ttable_w58_r_forest_arucikkek::cikkszam, cikkszam, "Forest article");
}

// Returns a copy of the list, so AddFamilies can append to it without changing what the next
// caller gets. ShapeOf and the price rules read kind, width and surcharges out of these texts; a
// new code has to follow the same pattern of parts.
QStringList FamilyElementCodes()
{
    // The chooser's codes of the 25 pictures, left buttons then right buttons.
    static const QStringList codes{
        u"A-1A-30-B"_s,   u"A-1A-40-B"_s,      u"A-1A-45-B"_s,      u"A-1A-30-J"_s,      u"A-1A-40-J"_s,
        u"A-1A-45-J"_s,   u"A-1A1F-30-B"_s,    u"A-1A1F-40-B"_s,    u"A-1A1F-45-B"_s,    u"A-1A1F-50-B"_s,
        u"A-1A1F-30-J"_s, u"A-1A1F-40-J"_s,    u"A-1A1F-45-J"_s,    u"A-1A1F-50-J"_s,    u"A-1MF3F-40"_s,
        u"A-1MF3F-45"_s,  u"A-1MF3F-50"_s,     u"A-1MF3F-60"_s,     u"A-2A-60"_s,        u"A-2A-80"_s,
        u"A-2A-90"_s,     u"A-2A1F-60"_s,      u"A-2A2F-80"_s,      u"A-2A2F-90"_s,      u"A-P-15"_s,
        u"A-P-20"_s,      u"A-P-25"_s,         u"A-P-35"_s,         u"A-VG-25-B"_s,      u"A-VG-25-J"_s,
        u"A-SÜTŐ-60"_s,   u"A-MOSI-80-1MED"_s, u"A-MOSI-80-2MED"_s, u"A-SAR-105-B"_s,    u"A-SAR-105-J"_s,
        u"A-SAR-110-B"_s, u"A-SAR-110-J"_s,    u"A-SAR-115-B"_s,    u"A-SAR-115-J"_s,    u"A-SAROK-B"_s,
        u"A-SAROK-J"_s,   u"M-3A-40-B"_s,      u"M-3A-45-B"_s,      u"M-3A-40-J"_s,      u"M-3A-45-J"_s,
        u"F-1A-30-B"_s,   u"F-1A-40-B"_s,      u"F-1A-45-B"_s,      u"F-1A-50-B"_s,      u"F-1A-30-J"_s,
        u"F-1A-40-J"_s,   u"F-1A-45-J"_s,      u"F-1A-50-J"_s,      u"F-2A-60"_s,        u"F-2A-80"_s,
        u"F-2A-90"_s,     u"F-2ÜVEGA-80"_s,    u"F-2ÜVEGA-90"_s,    u"F-P-15"_s,         u"F-P-20"_s,
        u"F-P-25"_s,      u"F-P-35"_s,         u"F-VG-25-B"_s,      u"F-VG-25-J"_s,      u"F-SAR-G-B"_s,
        u"F-SAR-G-J"_s,   u"F-SAROK-B"_s,      u"F-SAROK-J"_s,      u"F-1FELNY-50-35"_s, u"F-1FELNY-60-35"_s,
    };
    return codes;
}

// The number selects the price factor and the prefix goes in front of the element codes. The
// prefix also supplies the two letters of the article numbers.
const QList<Family>& Families()
{
    static const QList<Family> families{{1, u"RELKA-"_s, u"Relka"_s},
                                        {2, u"VIRA-"_s, u"Vira"_s},
                                        {3, u"PAVONA-"_s, u"Pavona"_s},
                                        {4, u"LORN-"_s, u"Lorn"_s}};
    return families;
}

// Fills the store and the catalogue side by side. The order of the calls matters: the tables come
// first, worktops and handles before the kitchen items, families and other furniture that look
// them up, and boards before the colour lists.
void FillMaterials(DemoStore& store, Catalogue& catalogue)
{
    store.RunAll(w58::store::SchemaStatements(w58::store::StoreFile::Materials));
    AddBoardsAndEdgings(store, catalogue);
    AddWorktopsHandlesGlass(store, catalogue);
    AddPriceRows(store, catalogue);
    AddKitchenItems(store, catalogue);
    AddStoreArticles(store, catalogue);
    AddFrontCatalogue(store, catalogue);
    AddFamilies(store, catalogue);
    AddOtherFurniture(store, catalogue);
    // The catalogue's own info row goes in last, after the data it belongs to.
    store.Add(catalogue.info);
}

} // namespace w58admin::demo
