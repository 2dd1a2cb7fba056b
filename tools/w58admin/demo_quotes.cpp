// The main store of the demo: users, notes and stored quotes of all three types, with lines
// priced the way the client prices them, so that editors, printouts and the order store show
// consistent figures.
#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "demo_internal.h"
#include "tables/W58Schema.h"

#include <QDateTime>
#include <cmath>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58admin::demo {

namespace {

constexpr long double kVat = 1.27L;
constexpr long double kNet = 0.7874015748031496L;

long double N(const QString& text)
{
    return CN_CommonMathFunctions::TextToNumber(text);
}

// Rounds to hundredths with a half going to the even neighbour (board areas).
long double RoundHalfEven2(long double value)
{
    const long double scaled = value * 100;
    long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    if (fraction > 0.5L + 1e-9L || (std::fabs(fraction - 0.5L) <= 1e-9L && std::fmod(whole, 2) != 0))
        whole += 1;
    return whole / 100;
}

long double Round3(long double value)
{
    return std::round(value * 1000) / 1000;
}

int Count(const QString& text, QStringView letters)
{
    int n = 0;
    for (QChar ch : text)
        if (letters.contains(ch))
            ++n;
    return n;
}

QString AddQuote(DemoStore& store, const QString& name, const QString& phone, const QString& address,
                 const QString& user, const QString& stamp, int type, int status, bool active = true)
{
    Ttable_w58_arajanlat q;
    q.megrendelo_neve = name;
    q.megrendelo_telefonszama = phone;
    q.megrendelo_cime = address;
    q.active = active ? u"1"_s : u"0"_s;
    q.rogzitette = user;
    q.rogzites_ideje = stamp;
    q.arajanlat_tipus = Num(type);
    q.statusza = Num(status);
    q.rendelesszam = QString();
    q.munka_mappa_id = u"0"_s;
    q.basic_munka_id = u"0"_s;
    return store.Add(q);
}

// ---- the kitchen-system job ----

struct ExtraLine
{
    QString Ttable_w58_b_basic_arajanlaton_szerepel::*quantity;
    QString Ttable_w58_b_basic_arajanlaton_szerepel::*unitPrice;
    QString Ttable_w58_b_basic_arajanlaton_szerepel::*price;
    QString Ttable_w58_ob_egyeb_arak::*listPrice;
    QString Ttable_w58_ob_egyeb_arak::*discount;
    bool inExtrasTotal; // the printed extras section leaves out decorating and the 45° joints
};

#define W58_EXTRA(q, l, d, total)                                                                            \
    ExtraLine                                                                                                \
    {                                                                                                        \
        &Ttable_w58_b_basic_arajanlaton_szerepel::q, &Ttable_w58_b_basic_arajanlaton_szerepel::egys_##q,     \
            &Ttable_w58_b_basic_arajanlaton_szerepel::ar_##q, &Ttable_w58_ob_egyeb_arak::l,                  \
            &Ttable_w58_ob_egyeb_arak::d, total                                                              \
    }

const std::vector<ExtraLine>& ExtraLines()
{
    static const std::vector<ExtraLine> lines{
        W58_EXTRA(dekorozas, dekorozas, dekorozas_kedv, false),
        W58_EXTRA(vizveto, vizveto, vizveto_kedv, true),
        W58_EXTRA(vizveto_vegzarok, vizveto_vegzarok, vizveto_vegzaro_kedv, true),
        W58_EXTRA(vizveto_sarok, vizveto_sarok, vizveto_sarok_kedv, true),
        W58_EXTRA(labazati_vizveto, labazati_vizveto, labazati_vizveto_kedv, true),
        W58_EXTRA(munkalap_osszemaras, munkalap_osszemaras, munkalap_osszemaras_kedv, true),
        W58_EXTRA(egymed_mosi_maras, egymedences_mosi_maras, egymedences_mosi_maras_kedv, true),
        W58_EXTRA(ketmed_mosi_maras, ketmedences_mosi_maras, ketmedences_mosi_maras_kedv, true),
        W58_EXTRA(fozolap_maras, fozolap_maras, fozolap_maras_kedv, true),
        W58_EXTRA(szokli, szokli, szokli_kedv, true),
        W58_EXTRA(parkanylec, parkanylec, parkanylec_kedv, true),
        W58_EXTRA(fenylec, fenylec, fenylec_kedv, true),
        W58_EXTRA(t_toldo, raktari_t_toldo, kedv_raktari_t_toldo, true),
        W58_EXTRA(fordito, raktari_fordito, kedv_raktari_fordito, true),
        W58_EXTRA(mlap_vegzaro_fem, raktari_mlap_vegzaro_fem, kedv_raktari_mlap_vegzaro_fem, true),
        W58_EXTRA(vinklivas, vinklivas, kedv_vinklivas, true),
        W58_EXTRA(munkalap_tores, munkalap_tores_45, kedv_munkalap_tores_45, false),
        W58_EXTRA(lampatarto, lampatarto, lampatarto_kedv, true),
        W58_EXTRA(parkanylec_szereles, parkanylec_szereles, parkanylec_szereles_kedv, true),
        W58_EXTRA(fenylec_szereles, fenylec_szereles, fenylec_szereles_kedv, true),
        W58_EXTRA(spot_maras, spotlampa_maras, spotlampa_maras_kedv, true),
    };
    return lines;
}

#undef W58_EXTRA

class KitchenJob
{
public:
    KitchenJob(DemoStore& store, const Catalogue& c, const QString& quoteId, const QString& user,
               const QString& stamp)
        : m_store(store), m_c(c), m_quote(quoteId), m_user(user), m_stamp(stamp)
    {
    }

    // The job row with the usual choices of a new job, changed by `setup`.
    template <class F> void Create(F setup)
    {
        Ttable_w58_b_basic_munka& j = m_job;
        j.frontszin = QString();
        j.maras = QString();
        j.arkategoria = u"0"_s;
        j.takaro_szin = QString();
        j.raktari_fogo_id = u"0"_s;
        j.quelan_szin_id = u"0"_s;
        j.maras_id = u"0"_s;
        j.munka_mappa_id = u"0"_s;
        j.takaro_szin_butorlap_id = u"0"_s;
        j.rogzitette = m_user;
        j.rogzites_ideje = m_stamp;
        j.takaro_szin_kodja = QString();
        j.ob_munkalap_id = u"0"_s;
        j.munkalap_kodja = QString();
        j.viszonteladonak = u"1"_s;
        j.fogo_es_furas_nelkul = u"0"_s;
        j.uveg_arlista_id = u"0"_s;
        j.teljes_netto_ar = u"0.00"_s;
        j.teljes_brutto_ar = u"0.00"_s;
        j.terheltsegi_ar = u"0.00"_s;
        j.quellan_kategoria_id = u"0"_s;
        j.teljesen_hianytalan = u"0"_s;
        j.szabasjegyzek_keszult = u"0"_s;
        j.szabasjegyzek_id = u"0"_s;
        j.uvegezendo_negyzetmeter = u"0"_s;
        j.uvegezes_egysegara = u"0"_s;
        j.uvegezes_ara = u"0"_s;
        j.keszrejelentes_id = u"0"_s;
        j.szallitolevel_id = u"0"_s;
        j.uvegezes_egysegara_ajanlott = u"0"_s;
        j.uvegezes_ara_ajanlott = u"0"_s;
        j.rendezve = u"0"_s;
        j.laminalt_front = u"0"_s;
        j.laminalt_front_butorlap_id = u"0"_s;
        j.labazat_tipus = u"1"_s;
        j.labazat_magassag = u"10"_s;
        j.hozott_mosival = u"0"_s;
        j.laminalt_front_vizszintes_szalirannyal = u"0"_s;
        j.csak_kiegeszites = u"0"_s;
        j.arajanlat_id = m_quote;
        j.blum_pant_tipus = u"0"_s;
        setup(j);
        m_store.Add(j);
        m_gross += N(j.uvegezes_ara);
    }
    QString Id() const { return m_job.basic_munka_id; }

    // The automatically counted row and the quote-line row, with unit prices from price row 1.
    void AddQuoteLines(
        const QList<std::pair<QString Ttable_w58_b_basic_arajanlaton_szerepel::*, QString>>& quantities)
    {
        Ttable_w58_b_basic_automatikusan_szamolt a;
        Ttable_w58_b_basic_arajanlaton_szerepel q;
        for (const ExtraLine& line : ExtraLines()) {
            q.*line.quantity = u"0"_s;
            q.*line.unitPrice = Whole(CN_CommonMathFunctions::RoundTo2(
                N(m_c.extrasPrices.*line.listPrice) * (1 - N(m_c.extrasPrices.*line.discount) / 100)));
        }
        for (const auto& [field, value] : quantities)
            q.*field = value;
        long double all = 0;
        long double extras = 0;
        for (const ExtraLine& line : ExtraLines()) {
            const long double price = N(q.*line.quantity) * N(q.*line.unitPrice);
            q.*line.price = Amount(price);
            all += N(q.*line.price);
            if (line.inExtrasTotal)
                extras += N(q.*line.price);
        }
        q.modern_parkanylec = u"1"_s;
        q.modern_fenylec = u"1"_s;
        q.parkanylec_szin_id = u"0"_s;
        q.fenylec_szin_id = u"0"_s;
        if (N(q.fenylec) > 0) {
            q.fenylec_szin_id = m_job.quelan_szin_id;
            q.fenylec_szin = m_job.frontszin;
        }
        q.basic_munka_id = Id();
        q.netto_beszerzesi_ar = u"0.00"_s;
        q.netto_eladasi_ar = Amount(all * kNet);
        m_store.Add(q);
        m_gross += extras;
        m_worktopBreaks = N(q.ar_munkalap_tores);

        a.dekorozas = q.dekorozas;
        a.vizveto = q.vizveto;
        a.vizveto_vegzarok = q.vizveto_vegzarok;
        a.labazati_vizveto = q.labazati_vizveto;
        a.munkalap_osszemaras = q.munkalap_osszemaras;
        a.egymed_mosi_maras = q.egymed_mosi_maras;
        a.ketmed_mosi_maras = q.ketmed_mosi_maras;
        a.fozolap_maras = q.fozolap_maras;
        a.szokli = q.szokli;
        a.parkanylec = q.parkanylec;
        a.fenylec = q.fenylec;
        a.basic_munka_id = Id();
        a.vizveto_sarok = q.vizveto_sarok;
        m_store.Add(a);
    }

    QString AddCabinet(int itemIndex, const QString& mark, int position, bool colouredCarcass, int drawerKind,
                       const QString& note = QString(), bool dividedGlass = false)
    {
        const Ttable_w58_ob_szekrenyvazak& carcass = m_c.carcasses.at(std::size_t(itemIndex));
        const Ttable_w58_katalogus_adatok_basic& item = m_c.kitchenItems.at(std::size_t(itemIndex));
        Ttable_w58_b_basic_elemsor e;
        e.jeloles = mark;
        e.szekrenyvaz_id = carcass.szekrenyvaz_id;
        e.rogzitette = m_user;
        e.rogzites_ideje = m_stamp;
        e.basic_munka_id = Id();
        const bool lower = !item.cikkszam.startsWith(u"B-F");
        e.alsoelem = Num(lower);
        const long double base = N(carcass.ar3);
        const long double raise = colouredCarcass ? N(m_c.extrasPrices.felar_szines_szekrenyvazra) : 0;
        const long double discount = N(m_c.extrasPrices.alt_kedv_szekrenyvazra);
        const long double raised = base * (1 + raise / 100);
        const long double discounted = raised * (1 - discount / 100);
        e.alap_brutto_ar = Amount(base);
        e.szinazonos_korpusz = Num(colouredCarcass);
        e.emelt_brutto_ar = Amount(raised);
        e.emeles_szazalek = Whole(raise);
        e.kedvezmeny_szazalek = Whole(discount);
        e.kedvezmenyes_brutto_ar = Amount(discounted);
        e.frontban_elter = u"0"_s;
        e.quellan_szin_id = m_job.quelan_szin_id;
        e.maras_id = m_job.maras_id;
        e.frontszin = m_job.frontszin;
        e.maras = m_job.maras;
        e.arkategoria = m_job.arkategoria;
        e.quellan_kategoria_id = m_job.quellan_kategoria_id;
        e.osztott_uveges = Num(dividedGlass);
        const bool glazed = item.osztott_uveges_valtozata_van == u"1"_s;
        e.uvegezendo_negyzetmeter = glazed ? u"0.57"_s : u"0"_s;
        e.megjegyzes = note;
        e.atemelve = u"0"_s;
        e.sorszam = Num(position);
        e.spot_maras = u"0"_s;
        e.alu_quellan_szin_id = glazed ? m_c.frontColours.at(8).quellan_szin_id : u"0"_s;
        e.laminalt_front = u"0"_s;
        e.laminalt_front_butorlap_id = u"0"_s;
        e.garnituraszorzo_furdoszobahoz = u"1"_s;
        e.alukeretje_van = Num(glazed);
        e.netto_beszerzesi_ar = carcass.ar3_netto_beszer_ar;
        e.antikolt_front = u"0"_s;
        e.netto_eladasi_ar = Amount(discounted * kNet);
        e.fioktipus = Num(drawerKind);
        // Drawer surcharges: 1 metal sides, 2 metal sides with soft close.
        const long double drawerPrice = drawerKind == 0 ? 0 : (drawerKind == 1 ? 6500 : 9800) * 3;
        e.fioktipus_netto_beszerara = Amount(drawerPrice);
        e.fioktipus_netto_eladasi_ara = Amount(drawerPrice);
        e.fioktipus_brutto_eladasi_ara = Amount(drawerPrice * kVat);
        e.blum_pant_tipus = m_job.blum_pant_tipus;
        const int doors = lower && drawerKind ? 0 : 2;
        const long double hinge = m_job.blum_pant_tipus == u"0"_s ? 0 : 1800 * doors;
        e.blum_pant_netto_beszerara = Amount(hinge);
        e.blum_pant_netto_eladasi_ara = Amount(hinge);
        e.blum_pant_brutto_eladasi_ara = Amount(hinge * kVat);
        m_store.Add(e);
        m_gross += N(e.kedvezmenyes_brutto_ar) + N(e.fioktipus_brutto_eladasi_ara) +
                   N(e.blum_pant_brutto_eladasi_ara);

        if (glazed) {
            // One frame row per framed front of the cabinet, priced by its size band.
            for (const Ttable_w58_quellan_parameterek& front : m_c.kitchenFronts) {
                if (front.katalogus_adat_id != item.katalogus_adat_id || front.alukeret == u"0"_s)
                    continue;
                Ttable_w58_b_basic_elemsor_alukeret frame;
                frame.quellan_parameter_id = front.quellan_parameter_id;
                frame.basic_elemsor_id = e.basic_elemsor_id;
                frame.netto_beszerzesi_ar = u"11200.00"_s;
                m_store.Add(frame);
            }
        }
        return e.basic_elemsor_id;
    }

    void AddBoard(const QString& boardCode, int a, int b, int pieces, const QString& edging1,
                  const QString& code1, const QString& edging2, const QString& code2, const QString& partName)
    {
        const Ttable_w58_butorlapok& board = m_c.Board(boardCode);
        Ttable_w58_b_basic_szabott_lapok l;
        l.basic_munka_id = Id();
        l.rogzitette = m_user;
        l.rogzites_ideje = partName;
        l.butorlap_id = board.butorlap_id;
        l.a = Num(a);
        l.b = Num(b);
        l.db = Num(pieces);
        const long double area = RoundHalfEven2(a / 1000.0L * (b / 1000.0L) * pieces);
        l.butorlap_terulete = CN_CommonMathFunctions::NumberToTextDecimals(area, 20);
        l.butorlap_egysegara = Amount(N(board.basic_egysegara));
        l.butorlap_erteke = Amount(N(l.butorlap_egysegara) * area);
        auto edge = [&](const QString& edgingCode, const QString& code, QString& id, QString& kod,
                        QString& length, QString& unit, QString& value) {
            kod = code;
            if (edgingCode.isEmpty()) {
                id = u"0"_s;
                length = unit = value = u"0"_s;
                return 0.0L;
            }
            const Ttable_w58_elzarok& e = m_c.Edging(edgingCode);
            id = e.elzaro_id;
            const long double metres = pieces * (Count(code, u"A") * a + Count(code, u"B") * b) / 1000.0L;
            length = CN_CommonMathFunctions::NumberToTextDecimals(metres, 5);
            unit = Amount(N(e.basic_egysegara));
            value = Amount(N(unit) * metres);
            return N(value);
        };
        const long double e1 = edge(edging1, code1, l.elzaro1_id, l.elzaro1_kod, l.elzaro1_hossza,
                                    l.elzaro1_egysegara, l.elzaro1_erteke);
        const long double e2 = edge(edging2, code2, l.elzaro2_id, l.elzaro2_kod, l.elzaro2_hossza,
                                    l.elzaro2_egysegara, l.elzaro2_erteke);
        l.tetel_brutto_erteke = Amount(N(l.butorlap_erteke) + e1 + e2);
        l.forgathato = board.forgathato;
        l.atemelve = u"0"_s;
        l.netto_eladasi_ar = Amount(N(l.tetel_brutto_erteke) * kNet);
        l.netto_beszerzesi_ar = Amount(N(l.netto_eladasi_ar) / 1.0L);
        m_store.Add(l);
        m_gross += N(l.tetel_brutto_erteke);
    }

    void AddWorktop(const QString& worktopCode, int length, int depth, int pieces, const QString& code,
                    int joints, int sinks1, int sinks2, int hobs, bool cornerBottomRight = false)
    {
        const Ttable_w58_munkalapok& w = m_c.Worktop(worktopCode);
        Ttable_w58_b_basic_szabott_munkalapok l;
        l.basic_munka_id = Id();
        l.rogzitette = m_user;
        l.rogzites_ideje = m_stamp;
        l.munkalap_id = w.munkalap_id;
        l.hossz = Num(length);
        l.munkalap_egysegara = w.basic_egysegara;
        l.melyseg = Num(depth);
        l.darab = Num(pieces);
        l.elzaro_kod = code;
        l.elzaro_id = u"0"_s;
        l.elzaro_egysegara = u"0.00"_s;
        const long double decor =
            pieces * (Count(code, u"A") * length + Count(code, u"bB") * depth) / 1000.0L;
        l.elzaro_hossza = CN_CommonMathFunctions::NumberToTextDecimals(decor, 5);
        const long double worktopOnly = pieces * (length / 1000.0L) * N(w.basic_egysegara);
        l.csak_a_munkalap_erteke = Amount(worktopOnly);
        l.elzaras_erteke = Amount(decor * N(m_c.cuttingSettings.munkalap_dekorozas));
        l.munkalap_erteke = Amount(N(l.csak_a_munkalap_erteke) + N(l.elzaras_erteke));
        l.elzaras_kedv = u"0"_s;
        l.munkalap_kedv = u"0"_s;
        l.kedv_ar_elzaras = l.elzaras_erteke;
        l.kedv_ar_csak_a_munkalap = l.csak_a_munkalap_erteke;
        l.kedv_ar_munkalap = l.munkalap_erteke;
        l.sarokosszemarasok_szama = Num(joints);
        l.mosogatohely_1_maras_szama = Num(sinks1);
        l.mosogatohely_2_maras_szama = Num(sinks2);
        l.fozolap_maras_szama = Num(hobs);
        l.atemelve = u"0"_s;
        l.megjegyzes = QString();
        l.ba = u"0"_s;
        l.bf = u"0"_s;
        l.jf = u"0"_s;
        l.ja = Num(cornerBottomRight);
        l.netto_eladasi_ar = Amount(N(l.munkalap_erteke) * kNet);
        l.netto_beszerzesi_ar = Amount((N(l.elzaras_erteke) + worktopOnly) * kNet);
        m_store.Add(l);
        m_gross += N(l.kedv_ar_csak_a_munkalap) + N(l.kedv_ar_elzaras);
    }

    void AddStrip(int lengthCm, int kind)
    {
        Ttable_w58_b_basic_szalas_darabok s;
        s.hossz = Num(lengthCm);
        s.basic_munka_id = Id();
        s.rogzitette = m_user;
        s.rogzites_ideje = m_stamp;
        s.besorolas = Num(kind);
        s.atemelve = u"0"_s;
        m_store.Add(s);
    }

    void AddInstallationNote(const QString& text)
    {
        Ttable_w58_b_basic_munka_megjegyzes n;
        n.basic_munka_id = Id();
        n.szerelesi_megjegyzes = text;
        m_store.Add(n);
    }

    void AddForest(const QString& cikkszam, const QString& quantity)
    {
        const Ttable_w58_r_forest_arucikkek& a = m_c.ForestArticle(cikkszam);
        const long double q = N(quantity);
        const long double unit = N(a.sajat_ar) * 1.0L;
        Ttable_w58_b_basic_forest_termekek f;
        f.forest_arucikk_id = a.forest_arucikk_id;
        f.cikkszam = a.cikkszam;
        f.mennyiseg = quantity;
        f.arajanlat_id = QString(); // the Forest dialog leaves it empty
        f.rogzitette = m_user;
        f.rogzites_ideje = m_stamp;
        f.basic_munka_id = Id();
        f.netto_eladasi_egysegar = Amount(unit);
        f.brutto_eladasi_ar = Amount(q * unit * kVat);
        f.netto_beszerzesi_ar = Amount(q * N(a.sajat_ar));
        f.csoport = a.csoport;
        f.tipus = a.tipus;
        f.meret = a.meret;
        f.szin = a.szin;
        f.meegys = a.meegys;
        f.netto_eladasi_ar = Amount(q * unit);
        m_store.Add(f);
        m_gross += N(f.brutto_eladasi_ar);
    }

    void AddStoreArticle(const QString& cikkszam)
    {
        const Ttable_w58_r_aruhazi_arucikkek& a = m_c.StoreArticle(cikkszam);
        const long double gross = N(a.netto_eladasi_ar) * kVat * 1.0L;
        Ttable_w58_b_basic_ecorgan_termekek e;
        e.aruhazi_arucikk_id = a.aruhazi_arucikk_id;
        e.arajanlatkor_brutto_eladasi_ar = Amount(gross);
        e.cikkszam = a.cikkszam;
        e.mennyiseg = u"1"_s;
        e.basic_munka_id = Id();
        e.rogzitette = m_user;
        e.rogzites_ideje = m_stamp;
        e.arajanlatkor_brutto_egysegar = Amount(gross);
        e.arajanlatkor_netto_eladasi_ar = Whole(gross * kNet);
        e.kedvezmeny_szazalek = QString();
        e.kedv_arajanlatkor_netto_eladasi_ar = Amount(gross * kNet);
        e.kedv_arajanlatkor_brutto_eladasi_ar = Amount(gross);
        e.kedv_arajanatkor_brutto_egysegar = Amount(gross);
        e.netto_beszerzesi_ar = Amount(N(a.netto_eladasi_ar) * kVat * kNet);
        e.netto_eladasi_ar = Amount(gross * kNet);
        m_store.Add(e);
        m_gross += gross;
    }

    void AddStockHandles(const QString& cikkszam, int quantity)
    {
        for (const Ttable_w58_raktari_fogok& h : m_c.handles) {
            if (h.cikkszam != cikkszam)
                continue;
            Ttable_w58_b_basic_raktari_fogok f;
            f.raktari_fogo_id = h.raktari_fogo_id;
            f.mennyiseg = Num(quantity);
            f.rogzitette = m_user;
            f.rogzites_ideje = m_stamp;
            f.basic_munka_id = Id();
            m_store.Add(f);
        }
    }

    void AddWorktopBreak(bool hob, bool sink1, bool sink2)
    {
        Ttable_w58_b_basic_munkalap_toresek t;
        t.fozolap_maras = Num(hob);
        t.egymed_mosi_maras = Num(sink1);
        t.basic_munka_id = Id();
        t.ketmed_mosi_maras = Num(sink2);
        t.atemelve = u"0"_s;
        m_store.Add(t);
    }

    void AddFreePrice(const QString& text, long double net)
    {
        Ttable_w58_b_basic_szabadaras_tetelek t;
        t.tetel = text;
        t.netto_ertek = Amount(net);
        t.brutto_ertek = Amount(net * kVat);
        t.basic_munka_id = Id();
        t.kedvezmenyes_netto_ertek = t.netto_ertek;
        t.kedvezmenyes_brutto_ertek = t.brutto_ertek;
        m_store.Add(t);
        m_gross += N(t.brutto_ertek);
    }

    // A supplementary front order of the job with front and other-product lines.
    void AddFrontOrder()
    {
        Ttable_w58_r_quellan_megrendelesek o;
        o.megrendelo_id = u"0"_s;
        o.rogzitette = m_user;
        o.rogzites_ideje = QString();
        o.rendeleskor_osszes_besz_ar = u"0"_s;
        o.tmp = u"1"_s;
        o.rendeles_datum = QString();
        o.napnev_id = u"0"_s;
        o.megjegyzes = QString();
        o.basic_munka_id = Id();
        o.kiegeszito_frontrendeles = u"1"_s;
        m_store.Add(o);

        const Ttable_w58_r_quellan_marasok& milling = m_c.millings.at(1);       // M01
        const Ttable_w58_r_quellan_szinek& colour = m_c.frontColours.at(3);     // CSERESZNYE
        const Ttable_w58_r_quellan_kategoriak& category = m_c.categories.at(2); // kat. 3
        std::vector<Ttable_w58_r_quellan_megrendeles_tetelei> lines;
        auto front = [&](int typeIndex, int height, int width, int quantity, bool custom, bool rebated) {
            const Ttable_w58_r_quellan_fronttipusok& type = m_c.frontTypes.at(std::size_t(typeIndex));
            const bool glazed = type.uveges_elem == u"1"_s;
            Ttable_w58_r_quellan_megrendeles_tetelei t;
            t.quellan_megrendeles_id = o.quellan_megrendeles_id;
            t.rendelt_mennyiseg = Num(quantity);
            long double unit = CN_CommonMathFunctions::RoundTo2(N(category.sajat_ar) * kVat);
            if (custom)
                unit = CN_CommonMathFunctions::RoundTo2((glazed ? 22900 : 18900) *
                                                        kVat); // w58_r_quellan_egyedi_meret_ara row 1
            t.rendeleskor_besz_ar = Amount(unit);
            t.rendeleskor_elad_ar = Amount(unit * 1.0L);
            const long double area = Round3(quantity * (height / 1000.0L) * (width / 1000.0L));
            long double value = unit * area;
            if (rebated)
                value += 3500 * kVat * area;
            t.tetel_brutto_beszerzesi_ara = CN_CommonMathFunctions::NumberToTextDecimals(value, 20);
            t.tetel_brutto_eladasi_ara = CN_CommonMathFunctions::NumberToTextDecimals(value * 1.0L, 20);
            t.quellan_kategoria_id = category.quellan_kategoria_id;
            t.maras_id = milling.maras_id;
            t.quellan_szin_id = colour.quellan_szin_id;
            t.front_tipus_id = type.front_tipus_id;
            t.terulet = CN_CommonMathFunctions::NumberToTextDecimals(area, 3);
            t.magassag = Num(height);
            t.szelesseg = Num(width);
            t.meret = u"%1x%2"_s.arg(height).arg(width);
            t.egyedi_meret = Num(custom);
            t.quellan_egyebtermek_id = u"0"_s;
            t.panthelymarasok_szama = u"0"_s;
            t.panthelymarasokert_fizetni_kell = u"0.00"_s;
            const QString a = CN_CommonMathFunctions::NumberToTextDecimals(area, 3);
            t.terulet_szeria = !custom && !glazed ? a : u"0"_s;
            t.terulet_uveges = !custom && glazed ? a : u"0"_s;
            t.terulet_egyedi = custom && !glazed ? a : u"0"_s;
            t.terulet_egyedi_uveges = custom && glazed ? a : u"0"_s;
            t.garanciaban_kerve = QString();
            t.terulet_g_szeria = t.terulet_g_uveges = t.terulet_g_egyedi = t.terulet_g_egyedi_uveges = u"0"_s;
            t.besorolas =
                custom ? (glazed ? u"EGYEDI ÜVEGES"_s : u"EGYEDI"_s) : u"SZÉRIA kat.:"_s + category.sorszam;
            t.nem_lesz_marasminta_rajta_mert_kicsi = u"0"_s;
            t.terulet_falcolas = rebated ? a : u"0"_s;
            t.terulet_g_falcolas = u"0"_s;
            t.falcolassal = Num(rebated);
            m_store.Add(t);
            lines.push_back(t);
        };
        front(0, 716, 396, 2, false, false);
        front(1, 176, 596, 1, false, false);
        front(2, 716, 396, 1, false, true);
        front(0, 700, 450, 1, true, false);
        // A light strip in the front colour.
        const Ttable_w58_r_quellan_egyeb_termekek& strip = m_c.frontExtras.at(3);
        Ttable_w58_r_quellan_megrendeles_tetelei s;
        s.quellan_megrendeles_id = o.quellan_megrendeles_id;
        s.rendelt_mennyiseg = u"2"_s;
        const long double unit = N(strip.sajat_ar) * kVat;
        s.rendeleskor_besz_ar = Amount(unit);
        s.rendeleskor_elad_ar = Amount(unit);
        s.tetel_brutto_beszerzesi_ara = Amount(2 * unit);
        s.tetel_brutto_eladasi_ara = Amount(2 * unit);
        s.quellan_kategoria_id = u"0"_s;
        s.maras_id = u"0"_s;
        s.quellan_szin_id = colour.quellan_szin_id;
        s.front_tipus_id = u"0"_s;
        s.magassag = u"0"_s;
        s.szelesseg = u"0"_s;
        s.egyedi_meret = u"0"_s;
        s.quellan_egyebtermek_id = strip.quellan_egyebtermek_id;
        s.garanciaban_kerve = u"0"_s;
        m_store.Add(s);
        lines.push_back(s);

        // The order recompute: area sums and totals into the order row.
        long double sums[10] = {};
        long double gross = 0;
        for (const auto& t : lines) {
            const QString* areas[10] = {&t.terulet_szeria,          &t.terulet_uveges,
                                        &t.terulet_egyedi,          &t.terulet_egyedi_uveges,
                                        &t.terulet_falcolas,        &t.terulet_g_szeria,
                                        &t.terulet_g_uveges,        &t.terulet_g_egyedi,
                                        &t.terulet_g_egyedi_uveges, &t.terulet_g_falcolas};
            for (int i = 0; i < 10; ++i)
                sums[i] += areas[i]->isEmpty() ? 0 : N(*areas[i]);
            gross += N(t.tetel_brutto_eladasi_ara) +
                     (t.panthelymarasokert_fizetni_kell.isEmpty() ? 0 : N(t.panthelymarasokert_fizetni_kell));
        }
        auto area = [](long double v) { return CN_CommonMathFunctions::NumberToTextDecimals(v, 4); };
        o.rendeleskor_osszes_elad_ar = Amount(gross);
        o.netto_eladasi_ar = Amount(gross * kNet);
        o.netto_beszerzesi_ar = Amount(gross * kNet / 1.0L);
        m_store.Run(
            u"UPDATE w58_r_quellan_megrendelesek SET rendeleskor_osszes_elad_ar=?, netto_eladasi_ar=?, "
            u"netto_beszerzesi_ar=?, terulet_szeria=?, terulet_uveges=?, terulet_egyedi=?, "
            u"terulet_egyedi_uveges=?, terulet_falcolas=?, terulet_g_szeria=?, terulet_g_uveges=?, "
            u"terulet_g_egyedi=?, terulet_g_egyedi_uveges=?, terulet_g_falcolas=? "
            u"WHERE quellan_megrendeles_id=?;"_s,
            {o.rendeleskor_osszes_elad_ar, o.netto_eladasi_ar, o.netto_beszerzesi_ar, area(sums[0]),
             area(sums[1]), area(sums[2]), area(sums[3]), area(sums[4]), area(sums[5]), area(sums[6]),
             area(sums[7]), area(sums[8]), area(sums[9]), o.quellan_megrendeles_id});
        m_gross += gross;
    }

    // The job's totals, as the printed quote adds them up.
    void WriteTotals()
    {
        const long double gross = m_gross + m_worktopBreaks;
        m_store.Run(
            u"UPDATE w58_b_basic_munka SET teljes_netto_ar=?, teljes_brutto_ar=? WHERE basic_munka_id=?;"_s,
            {Amount(gross * kNet), Amount(gross), Id()});
    }

private:
    DemoStore& m_store;
    const Catalogue& m_c;
    QString m_quote, m_user, m_stamp;
    Ttable_w58_b_basic_munka m_job;
    long double m_gross = 0;
    long double m_worktopBreaks = 0;
};

using Extras = Ttable_w58_b_basic_arajanlaton_szerepel;

void AddFullKitchenQuote(DemoStore& store, const Catalogue& c, const QString& quote, const QString& user,
                         const QString& stamp)
{
    KitchenJob job(store, c, quote, user, stamp);
    job.Create([&](Ttable_w58_b_basic_munka& j) {
        j.frontszin = c.frontColours.at(3).szin;
        j.maras = c.millings.at(1).azonosito;
        j.arkategoria = u"3"_s;
        j.takaro_szin = u"Cseresznye"_s;
        j.raktari_fogo_id = c.handles.at(2).raktari_fogo_id;
        j.quelan_szin_id = c.frontColours.at(3).quellan_szin_id;
        j.maras_id = c.millings.at(1).maras_id;
        j.takaro_szin_butorlap_id = c.Board(u"22"_s).butorlap_id;
        j.takaro_szin_kodja = u"22"_s;
        j.ob_munkalap_id = c.Worktop(u"K103"_s).munkalap_id;
        j.munkalap_kodja = u"K103"_s;
        j.uveg_arlista_id = c.glasses.at(0).uveg_arlista_id;
        j.quellan_kategoria_id = c.categories.at(2).quellan_kategoria_id;
        j.uvegezendo_negyzetmeter = u"0.57"_s;
        j.uvegezes_egysegara = c.glasses.at(0).basic_netto_egysegara;
        j.uvegezes_ara = Amount(0.57L * N(c.glasses.at(0).basic_netto_egysegara));
        j.uvegezes_egysegara_ajanlott = j.uvegezes_egysegara;
        j.uvegezes_ara_ajanlott = j.uvegezes_ara;
        j.blum_pant_tipus = u"1"_s;
    });
    job.AddQuoteLines({{&Extras::vizveto, u"4.80"_s},
                       {&Extras::vizveto_vegzarok, u"2"_s},
                       {&Extras::vizveto_sarok, u"1"_s},
                       {&Extras::munkalap_osszemaras, u"1"_s},
                       {&Extras::egymed_mosi_maras, u"1"_s},
                       {&Extras::fozolap_maras, u"1"_s},
                       {&Extras::szokli, u"4.20"_s},
                       {&Extras::fenylec, u"2"_s},
                       {&Extras::vinklivas, u"4"_s},
                       {&Extras::munkalap_tores, u"1"_s},
                       {&Extras::fenylec_szereles, u"2.40"_s}});
    job.AddCabinet(1, u"A"_s, 1, true, 0);
    job.AddCabinet(3, u"B"_s, 2, true, 2);
    job.AddCabinet(4, u"C"_s, 3, true, 0, u"Szifonkivágás a hátfalon"_s);
    job.AddCabinet(9, u"D"_s, 4, false, 0, QString(), true);
    job.AddCabinet(8, u"E"_s, 5, false, 0);
    job.AddBoard(u"22"_s, 600, 400, 2, u"22/04"_s, u"AAB"_s, QString(), QString(), u"polc"_s);
    job.AddBoard(u"10"_s, 720, 560, 2, QString(), QString(), u"10/2"_s, u"AB"_s, u"oldal"_s);
    job.AddBoard(u"40"_s, 780, 560, 1, QString(), QString(), QString(), QString(), u"hátfal"_s);
    job.AddBoard(u"31"_s, 2774, 300, 1, u"31/04"_s, u"A"_s, u"31/2"_s, u"B"_s, u"takaróléc"_s);
    job.AddWorktop(u"K103"_s, 3000, 600, 1, u"bA"_s, 0, 1, 0, 1);
    job.AddWorktop(u"K103"_s, 1800, 600, 1, u"B"_s, 1, 0, 0, 0, true);
    job.AddStrip(240, 0);
    job.AddStrip(180, 0);
    job.AddStrip(300, 1);
    job.AddInstallationNote(
        u"A mosogató a bal oldali falnál legyen, a víz- és a lefolyócső 55 cm magasan jön ki a falból."_s);
    job.AddForest(c.forestArticles.at(1).cikkszam, u"12"_s);
    job.AddForest(c.forestArticles.at(9).cikkszam, u"1"_s);
    job.AddForest(c.forestArticles.at(22).cikkszam, u"4.1"_s);
    job.AddStoreArticle(u"EC-1001"_s);
    job.AddStoreArticle(u"SZIFON"_s);
    job.AddStoreArticle(u"MV-440"_s);
    job.AddStockHandles(u"FG-128-01"_s, 10);
    job.AddWorktopBreak(false, true, false);
    job.AddFreePrice(u"Helyszíni felmérés és szállítás"_s, 8000);
    job.AddFrontOrder();
    job.WriteTotals();
}

void AddSmallKitchenQuote(DemoStore& store, const Catalogue& c, const QString& quote, const QString& user,
                          const QString& stamp, bool ordered)
{
    KitchenJob job(store, c, quote, user, stamp);
    job.Create([&](Ttable_w58_b_basic_munka& j) { j.ob_munkalap_id = c.Worktop(u"K101"_s).munkalap_id; });
    job.AddQuoteLines({});
    job.AddBoard(u"23"_s, 1200, 560, 4, u"23/04"_s, u"A"_s, QString(), QString(), u"polc"_s);
    // Changed after the order was sent: the register marks such lines with "!".
    if (ordered)
        job.AddBoard(u"23"_s, 560, 300, 2, u"23/04"_s, u"AB"_s, QString(), QString(), u"!pótpolc"_s);
    job.AddWorktop(u"K101"_s, 2400, 600, 1, u"bBA"_s, 0, 0, 0, 0);
    job.WriteTotals();
}

// ---- the furniture-family quote ----

void AddFamilyQuote(DemoStore& store, const Catalogue& c, const QString& quote, const QString& user,
                    const QString& stamp)
{
    const Ttable_w58_munkalapok& worktop = c.Worktop(u"K101"_s); // Relka's base worktop
    const Ttable_w58_uveg_arlista& glass = c.glasses.at(1);      // a surcharge glass
    const Ttable_w58_uveg_arlista& baseGlass = c.glasses.at(0);
    const long double multiplier = N(c.multipliers.listaras_szorzo);

    std::vector<int> pieces{240, 180};
    Ttable_w58_arajanlat_fejlec_relka h;
    h.butortipus = u"1"_s;
    h.munkalap_id = worktop.munkalap_id;
    h.alap_munkalap = u"1"_s;
    h.uveg_arlista_id = glass.uveg_arlista_id;
    h.alap_uveg = u"0"_s;
    h.parkanylec = u"2"_s;
    h.fenylec = u"2"_s;
    h.vizveto_veg = u"2"_s;
    h.vizveto_sarok = u"1"_s;
    h.arajanlat_id = quote;
    long double metres = 0;
    for (int p : pieces) {
        Ttable_w58_arajanlat_relka_vizvetok v;
        v.arajanlat_id = quote;
        v.vizveto_hossz = Num(p);
        store.Add(v);
        metres += p / 100.0L;
    }
    h.vizveto = Amount(metres);

    struct Line
    {
        QString code;
        int group, left, right, quantity;
    };
    const QList<Line> lines{{u"RELKA-A-2A-80"_s, 1, 25, 0, 1},     {u"RELKA-A-MOSI-80-1MED"_s, 1, 0, 0, 1},
                            {u"RELKA-A-1A1F-40-J"_s, 1, 0, 30, 1}, {u"RELKA-A-SAROK-B"_s, 2, 0, 0, 1},
                            {u"RELKA-A-2A1F-60"_s, 3, 0, 0, 1},    {u"RELKA-F-2ÜVEGA-80"_s, 99, 0, 0, 1},
                            {u"RELKA-F-1A-40-B"_s, 99, 0, 0, 2},   {u"RELKA-M-3A-45-J"_s, 99, 0, 0, 1},
                            {u"RELKA-BLOKK-200-J"_s, 0, 0, 0, 1}};
    long double itemsGross = 0;
    for (const Line& line : lines) {
        const Ttable_w58_katalogus_adatok_relka& item = c.FamilyItem(line.code);
        const Ttable_w58_korpusz_parameterek_relka* shape = nullptr;
        for (const auto& p : c.familyParameters)
            if (p.katalogus_adat_id == item.katalogus_adat_id)
                shape = &p;
        const bool block = line.code.contains(u"BLOKK");
        const int n = line.quantity;
        long double purchase, net, gross;
        Ttable_w58_arajanlat_tetel_relka t;
        if (block) {
            purchase = N(item.netto_beszerzesi_ar) * n;
            net = N(item.netto_lista_ar) * n;
            gross = N(item.brutto_sajat_ar) * n;
            t.korpusz_szelesseg = t.korpusz_szelesseg2 = t.munkalap_hogyan2 = u"0"_s;
        } else {
            purchase = N(item.netto_beszerzesi_ar) * n;
            net = N(item.netto_sajat_ar) * n;
            if (shape && shape->elemtipus == u"1"_s && (line.left || line.right)) {
                const long double o =
                    n * ((line.left + line.right) / 1000.0L) * (N(worktop.tullogas_egysegara) * kNet);
                purchase += 0.85L * o;
                net += o;
            }
            if (shape && shape->elemtipus != u"1"_s && line.code.contains(u"ÜVEG")) {
                const long double d = N(glass.basic_netto_egysegara) - N(baseGlass.basic_netto_egysegara);
                long double area = line.code.contains(u"80") ? 0.31L : 0;
                if (line.code.contains(u"90"))
                    area = 0.36L;
                purchase += n * d * area;
                net += n * N(c.multipliers.relkaknal_uvegszorzo) * d * area;
            }
            gross = net * kVat;
            if (line.code.endsWith(u"A-SAROK-B")) {
                // A left-hand L corner: its 30 cm leg in its own group, the 90 cm leg in the next.
                t.korpusz_szelesseg = u"30"_s;
                t.korpusz_szelesseg2 = u"90"_s;
                t.munkalap_hogyan2 = Num(line.group + 1);
            } else {
                t.korpusz_szelesseg = shape ? shape->szelesseg : u"0"_s;
                t.korpusz_szelesseg2 = shape ? shape->szelesseg2 : u"0"_s;
                t.munkalap_hogyan2 = u"0"_s;
            }
        }
        t.arajanlat_id = quote;
        t.rogzitette = user;
        t.rogzites_ideje = stamp;
        t.munkalap_hogyan = Num(line.group);
        t.katalogus_adat_id = item.katalogus_adat_id;
        t.tullogas_bal = Num(line.left);
        t.tullogas_jobb = Num(line.right);
        t.db = Num(n);
        t.netto_eladasi_ar = Amount(net);
        t.brutto_eladasi_ar = Amount(gross);
        t.netto_beszerzesi_ar = Amount(purchase);
        t.ft_netto_eladasi_ar = Ft(net);
        t.ft_brutto_eladasi_ar = Ft(gross);
        t.ft_netto_beszerzesi_ar = Ft(purchase);
        t.blokk = Num(block);
        t.megjegyzes = QString();
        store.Add(t);
        itemsGross += N(t.brutto_eladasi_ar);
    }

    const Ttable_w58_relka_egyeb_arak& p = c.familyPrices;
    auto accessory = [&](const QString& count, const QString& listPrice, const QString& discount) {
        return N(count) * N(listPrice) * (100 - N(discount)) / 100 * multiplier;
    };
    const long double cornice = accessory(h.parkanylec, p.parkanylec_brutto_listaar, p.parkanylec_kedvezmeny);
    const long double light = accessory(h.fenylec, p.fenylec_brutto_listaar, p.fenylec_kedvezmeny);
    const long double splash = accessory(h.vizveto, p.vizveto_brutto_listaar, p.vizveto_kedvezmeny);
    const long double ends = accessory(h.vizveto_veg, p.vizvetoveg_brutto_listaar, p.vizvetoveg_kedvezmeny);
    const long double corners =
        accessory(h.vizveto_sarok, p.vizveto_sarok_brutto_listaar, p.vizveto_sarok_kedvezmeny);
    h.parkanylec_brutto_ara = Amount(cornice);
    h.fenylec_brutto_ara = Amount(light);
    h.vizveto_brutto_ara = Amount(splash);
    h.vizveto_veg_brutto_ara = Amount(ends);
    h.vizveto_sarok_brutto_ara = Amount(corners);
    const long double total = itemsGross + cornice + light + splash + ends + corners;
    h.osszesen_brutto_ar = Amount(total);
    h.osszesen_netto_ar = Amount(total * kNet);
    store.Add(h);
}

// ---- the other-furniture quote ----

void AddOtherQuote(DemoStore& store, const Catalogue& c, const QString& quote, const QString& user,
                   const QString& stamp)
{
    struct Line
    {
        const char16_t* product;
        int quantity;
        const char16_t* carcass;
        const char16_t* front;
        const char16_t* handle;
    };
    const Line lines[] = {
        {u"EB-1001", 1, u"10", u"", u""},
        {u"EB-2002", 1, u"31", u"31", u"FG-160-01"},
        {u"EB-3003", 2, u"22", u"22", u"FG-128-01"},
    };
    for (const Line& line : lines) {
        const Ttable_w58_katalogus_adatok& p = c.Product(QString::fromUtf16(line.product));
        Ttable_w58_arajanlat_tetel_egyeb t;
        t.rogzitette = user;
        t.rogzites_ideje = stamp;
        t.katalogus_adat_id = p.katalogus_adat_id;
        t.mennyiseg = Num(line.quantity);
        const QString front = QString::fromUtf16(line.front);
        const QString handle = QString::fromUtf16(line.handle);
        t.korpusz_szin = c.Board(QString::fromUtf16(line.carcass)).butorlap_id;
        t.front_szin = front.isEmpty() ? u"0"_s : c.Board(front).butorlap_id;
        t.raktari_fogo_id = u"0"_s;
        for (const auto& h : c.handles)
            if (h.cikkszam == handle)
                t.raktari_fogo_id = h.raktari_fogo_id;
        const long double unit = N(p.netto_sajat_ar);
        t.netto_eladasi_egysegar = Amount(unit);
        t.brutto_eladasi_egysegar = Amount(unit * kVat);
        t.netto_eladasi_ar = Amount(unit * line.quantity);
        t.brutto_eladasi_ar = Amount(unit * line.quantity * kVat);
        t.netto_beszerzesi_ar = Amount(N(p.netto_beszerzesi_ar) * line.quantity);
        t.ft_netto_eladasi_egysegar = Ft(unit);
        t.ft_brutto_eladasi_egysegar = Ft(unit * kVat);
        t.ft_netto_eladasi_ar = Ft(unit * line.quantity);
        t.ft_brutto_eladasi_ar = Ft(unit * line.quantity * kVat);
        t.arajanlat_id = quote;
        store.Add(t);
    }
}

} // namespace

QStringList FillMain(DemoStore& store, const Catalogue& c, const QList<DemoUser>& users,
                     const QString& customerCode)
{
    store.RunAll(w58::store::SchemaStatements(w58::store::StoreFile::Main));
    for (const DemoUser& u : users) {
        Ttable_w58_users row;
        row.user_id = u.id;
        row.user_name = u.name;
        row.pwd = CN_CommonFunctions::PasswordDigest(u.password);
        store.Add(row);
    }
    const QString first = users.at(0).id;
    const QString second = users.value(1, users.at(0)).id;
    const QDateTime now = QDateTime::currentDateTime();
    const QString today = CN_CommonDateFunctions::TimeStamp(now);
    QStringList quotes;

    // Newest last, as the register numbers them.
    QString q = AddQuote(store, u"Kiss Éva"_s, u"+36 20 555 1234"_s, u"6720 Szeged, Kárász utca 8."_s, first,
                         u"2024.06.12. 10:25"_s, 1, 1);
    AddSmallKitchenQuote(store, c, q, first, u"2024.06.12. 10:25"_s, true);
    quotes.append(q);
    // Its order store reached the manufacturer.
    Ttable_w58_megrendeles_kuldes sent;
    sent.arajanlat_id = q;
    sent.rendeles_fajl = u"2024.06.12._asztalos_"_s + customerCode + u'-' + q + u".s3db"_s;
    sent.megirva = u"2024.06.12. 10:40:12"_s;
    sent.elkuldve = u"1"_s;
    sent.elkuldes_ideje = u"2024.06.12. 10:40:15"_s;
    store.Add(sent);

    q = AddQuote(store, u"Szabó Ferenc"_s, u"+36 70 321 9876"_s,
                 u"1142 Budapest, Erzsébet királyné útja 5."_s, first, u"2024.10.03. 09:12"_s, 2, 0);
    AddFamilyQuote(store, c, q, first, u"2024.10.03. 09:12"_s);
    quotes.append(q);

    q = AddQuote(store, u"Tóth Katalin"_s, u"+36 30 777 4411"_s, u"8000 Székesfehérvár, Palotai út 21."_s,
                 second, u"2024.11.20. 15:40"_s, 3, 0);
    AddOtherQuote(store, c, q, second, u"2024.11.20. 15:40"_s);
    quotes.append(q);

    // A quote switched off in the register: its job stays in the store.
    q = AddQuote(store, u"Varga Béla"_s, u"+36 30 246 8024"_s, QString(), first, u"2024.12.02. 11:05"_s, 1, 0,
                 false);
    AddSmallKitchenQuote(store, c, q, first, u"2024.12.02. 11:05"_s, false);
    quotes.append(q);

    q = AddQuote(store, u"Nagy Gábor"_s, u"+36 30 123 4567"_s, u"6000 Kecskemét, Rákóczi út 12."_s, first,
                 today, 1, 0);
    AddFullKitchenQuote(store, c, q, first, today);
    quotes.append(q);

    const std::pair<const char16_t*, QString> notes[] = {
        {u"Új árlista jön szeptemberben, a régi ajánlatokat át kell nézni.", u"2024.08.20. 08:30"_s},
        {u"Nagy Gábort hívni a mosogató miatt (Ecorgan vagy Melvana?).", today},
    };
    for (const auto& [text, stamp] : notes) {
        Ttable_w58_feljegyzesek n;
        n.feljegyzes = QString::fromUtf16(text);
        n.rogzitette = first;
        n.rogzites_ideje = stamp;
        store.Add(n);
    }
    return quotes;
}

} // namespace w58admin::demo
