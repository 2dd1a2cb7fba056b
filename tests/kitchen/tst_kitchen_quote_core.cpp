// The preparation of the printed kitchen quote on a real keyed demo store, without painting:
// which sections are there, the cabinet row layouts, the supplementary items without their row,
// the hinge surcharge, the front orders, and the gross total against a sum taken by hand.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenQuoteFixture.h"
#include "KitchenStore.h"

#include <QTest>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::kitchen;
using W58Test::SectionNames;
using W58Test::SectionOf;

// The tests look at the prepared sections, row values and totals directly, so a wrong figure shows
// up here apart from any trouble with painting or reading a PDF.
class KitchenQuoteCoreTest : public W58Test::KitchenQuoteFixture
{
    Q_OBJECT

private slots:
    // The demo data is set up once; the store is opened and closed around every test function and
    // data row.
    void initTestCase() { SetUpDemo(); }
    void init() { OpenStore(); }
    void cleanup() { CloseStore(); }

    // The demo's full job has lines in every section: all eleven are there, and the gross total
    // is the sum of the nine amounts taken here straight from the tables.
    void fullJob()
    {
        const QString quoteId = m_demo.quoteIds.last();
        const QString jobId = FirstActiveJobOfQuote(quoteId);
        QVERIFY(!jobId.isEmpty());
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Üzletvezető"_s);
        // The lists are compared element by element, so the order of the sections is checked as
        // well as their presence.
        QCOMPARE(SectionNames(quote),
                 QStringList({QuoteSection::Cabinets, QuoteSection::Hinges, QuoteSection::Boards,
                              QuoteSection::Worktops, QuoteSection::Extras, QuoteSection::Handles,
                              QuoteSection::Forest, QuoteSection::StoreArticles, QuoteSection::Strips,
                              QuoteSection::FreePrices, QuoteSection::Total}));

        // Both pieces are shared by the queries below: the bound job id, and a condition that
        // keeps only the active rows of that job. The text begins with a blank because it is
        // appended right after a table name.
        const QStringList job{jobId};
        const QString live = u" where active=1 and basic_munka_id=?"_s;
        // SQLite's total() gives 0.0 over no rows where sum() would give null, so a missing kind
        // of line reads as zero and is then caught by the check that all amounts are positive.
        const long double forest =
            Number(u"select total(brutto_eladasi_ar) from w58_b_basic_forest_termekek"_s + live, job);
        // Orders that are not supplementary stay out of the price, hence the extra condition.
        const long double fronts =
            Number(u"select total(rendeleskor_osszes_elad_ar) from w58_r_quellan_megrendelesek"_s + live +
                       u" and kiegeszito_frontrendeles<>0"_s,
                   job);
        const long double articles = Number(
            u"select total(arajanlatkor_brutto_eladasi_ar) from w58_b_basic_ecorgan_termekek"_s + live, job);
        // A cabinet's price has two parts, the discounted cabinet and its drawer type. The hinge
        // surcharge sits in the same table but is a separate amount, summed further down.
        const long double cabinets = Number(
            u"select total(kedvezmenyes_brutto_ar + fioktipus_brutto_eladasi_ara) from w58_b_basic_elemsor"_s +
                live,
            job);
        // The glazing price is a single value on the job's own row, so there are no lines to add
        // up and no active filter.
        const long double glass =
            Number(u"select uvegezes_ara from w58_b_basic_munka where basic_munka_id=?"_s, job);
        const long double boards =
            Number(u"select total(tetel_brutto_erteke) from w58_b_basic_szabott_lapok"_s + live, job);
        // The cut worktops come from their own lines, with the edging added. One more worktop
        // amount is stored on the supplementary-items row and is fetched separately, because it
        // belongs to this total and not to the extras.
        const long double worktops =
            Number(
                u"select total(kedv_ar_csak_a_munkalap + kedv_ar_elzaras) from w58_b_basic_szabott_munkalapok"_s +
                    live,
                job) +
            Number(u"select ar_munkalap_tores from w58_b_basic_arajanlaton_szerepel"_s + live, job);
        // These are the nineteen price columns of the supplementary-items row. Its
        // ar_munkalap_tores is left out on purpose of the sum: it is already in the worktops, and
        // adding it here would count it twice.
        const long double extras = Number(
            u"select ar_vizveto + ar_vizveto_vegzarok + ar_vizveto_sarok + ar_labazati_vizveto + "
            u"ar_munkalap_osszemaras"
            u" + ar_egymed_mosi_maras + ar_ketmed_mosi_maras + ar_fozolap_maras + ar_szokli + ar_parkanylec"
            u" + ar_fenylec + ar_t_toldo + ar_fordito + ar_mlap_vegzaro_fem + ar_vinklivas + ar_lampatarto"
            u" + ar_parkanylec_szereles + ar_fenylec_szereles + ar_spot_maras from w58_b_basic_arajanlaton_szerepel"_s +
                live,
            job);
        const long double freePrices =
            Number(u"select total(brutto_ertek) from w58_b_basic_szabadaras_tetelek"_s + live, job);
        const long double hinges =
            Number(u"select total(blum_pant_brutto_eladasi_ara) from w58_b_basic_elemsor"_s + live, job);
        // An amount of zero could be forgotten in the gross total without any difference showing.
        // Each must be positive for the comparison below to prove that it is included.
        QVERIFY(forest > 0 && fronts > 0 && articles > 0 && cabinets > 0 && glass > 0 && boards > 0 &&
                worktops > 0 && extras > 0 && freePrices > 0 && hinges > 0);
        // The handles and the strips have sections in the quote but no term in this sum, so
        // neither may add to the price.
        const long double byHand =
            forest + fronts + articles + cabinets + glass + boards + worktops + extras + freePrices + hinges;
        // Half a hundredth allows for rounding in floating-point sums, while a difference of one
        // hundredth still fails.
        QVERIFY2(
            qAbs(double(quote.gross - byHand)) < 0.005,
            qPrintable(u"%1 != %2"_s.arg(double(quote.gross), 0, 'f', 2).arg(double(byHand), 0, 'f', 2)));
        // The net price is worked back from the gross by dividing by 1.27, that is, 27 % VAT.
        QVERIFY(qAbs(double(quote.net - byHand / 1.27L)) < 0.005);

        // What the price check adds up, from the same rows.
        QVERIFY(
            qAbs(double(quote.purchase.hingePurchase -
                        Number(u"select total(blum_pant_netto_beszerara) from w58_b_basic_elemsor"_s + live,
                               job))) < 0.005);
        QVERIFY(
            qAbs(double(quote.purchase.forestPurchase -
                        Number(u"select total(netto_beszerzesi_ar) from w58_b_basic_forest_termekek"_s + live,
                               job))) < 0.005);
        // As with the selling price, the purchase price of the cabinets includes that of the
        // drawer type.
        QVERIFY(qAbs(double(quote.purchase.cabinetsPurchase -
                            Number(u"select total(netto_beszerzesi_ar + fioktipus_netto_beszerara)"
                                   u" from w58_b_basic_elemsor"_s +
                                       live,
                                   job))) < 0.005);
    }

    // A new job without cabinets and without its supplementary-items row: three sections, the
    // nineteen supplementary lines with zeros, a price of nothing.
    void jobWithoutCabinets()
    {
        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        QVERIFY(!jobId.isEmpty());
        // The new job starts with a supplementary-items row, which has to go before the quote is
        // prepared for the zero lines to be tested.
        Run(u"delete from w58_b_basic_arajanlaton_szerepel where basic_munka_id=?"_s, {jobId});
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        // Sections without lines, such as the boards and the worktops, are left out, while the
        // cabinets, the supplementary items and the price stay even when there is nothing in them.
        QCOMPARE(SectionNames(quote),
                 QStringList({QuoteSection::Cabinets, QuoteSection::Extras, QuoteSection::Total}));
        QCOMPARE(double(quote.gross), 0.0);

        // SectionOf gives null for a section that is not in the quote, so the pointer is checked
        // before its rows are used.
        const w58::report::Section* extras = SectionOf(quote, QuoteSection::Extras);
        QVERIFY(extras);
        QCOMPARE(extras->rows.size(), 19);
        for (const w58::report::Values& row : extras->rows) {
            // The prepared values are the bare text "0". The currency form seen on the printed
            // page is not part of them.
            QCOMPARE(row.value(u"mennyiseg"_s), u"0"_s);
            QCOMPARE(row.value(u"egysegar"_s), u"0"_s);
            QCOMPARE(row.value(u"ar"_s), u"0"_s);
        }
    }

    void hingeSection_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("title"); // empty: the section is left out

        // The section needs both a BLUM type and a price. This row has a price of 1800 but type 0,
        // the next one has type 1 but no price, and both must go without it.
        QTest::newRow("traditional hinges") << u"0"_s << u"1800.00"_s << QString();
        QTest::newRow("BLUM without prices") << u"1"_s << u"0"_s << QString();
        QTest::newRow("BLUM") << u"1"_s << u"1800.00"_s << u"BLUM kivetőpántokra számított felár"_s;
        QTest::newRow("BLUMOTION") << u"2"_s << u"2540.00"_s << u"BLUMOTION kivetőpántokra számított felár"_s;
    }

    void hingeSection()
    {
        QFETCH(QString, type);
        QFETCH(QString, price);
        QFETCH(QString, title);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        // The hinge type is a setting of the whole job, while the price is stored with the
        // cabinet, so the two are written in different places.
        Run(u"update w58_b_basic_munka set blum_pant_tipus=? where basic_munka_id=?"_s, {type, jobId});
        AddCabinet(jobId, u"0"_s, u"0"_s, price);
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const w58::report::Section* hinges = SectionOf(quote, QuoteSection::Hinges);
        // An empty title in the data row stands for an absent section, so one comparison covers
        // both cases.
        QCOMPARE(hinges != nullptr, !title.isEmpty());
        // For traditional hinges the stored 1800 must be ignored, so the expected surcharge is
        // zero although the cabinet has a price.
        const long double surcharge = title.isEmpty() ? 0 : price.toDouble();
        QCOMPARE(double(quote.totals.hinges), double(surcharge));
        // The cabinet without drawers brings 50000 by itself. With BLUMOTION the gross is 50000 +
        // 2540 = 52540.
        QCOMPARE(double(quote.gross), 50000.0 + double(surcharge));
        if (hinges) {
            QCOMPARE(hinges->values.value(u"cim"_s), title);
            QCOMPARE(hinges->values.value(u"osszesen"_s), CN_CommonFunctions::CurrencyText(surcharge));
        }
    }

    void cabinetRows_data()
    {
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("line");

        // The line position is 3 less than the height in every row. Frames need 72 with or without
        // drawers, so the two heights are not added together.
        QTest::newRow("no drawers, no frames") << u"0"_s << u"0"_s << 32 << 29;
        QTest::newRow("drawers") << u"1"_s << u"0"_s << 48 << 45;
        QTest::newRow("frames") << u"0"_s << u"1"_s << 72 << 69;
        QTest::newRow("drawers and frames") << u"2"_s << u"1"_s << 72 << 69;
    }

    // The row takes the height its drawers and frames need.
    void cabinetRows()
    {
        QFETCH(QString, drawer);
        QFETCH(QString, frames);
        QFETCH(int, height);
        QFETCH(int, line);

        // The layout function needs only the two texts, so it is checked first by itself, and then
        // through a prepared quote.
        const RowLayout layout = CabinetRowLayout(drawer, frames);
        QCOMPARE(layout.height, height);
        QCOMPARE(layout.line, line);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        AddCabinet(jobId, drawer, frames, u"0"_s);
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const w58::report::Section* cabinets = SectionOf(quote, QuoteSection::Cabinets);
        QVERIFY(cabinets);
        QCOMPARE(cabinets->rows.size(), 1);
        const w58::report::Values& row = cabinets->rows.first();
        // The row carries its height as text under "magassag", and it must be the same number that
        // CabinetRowLayout gives.
        QCOMPARE(row.value(u"magassag"_s), QString::number(height));
        // Drawers add 6350 to the 50000 of the cabinet, the same for drawer types 1 and 2. Frames
        // do not change this total.
        QCOMPARE(double(quote.totals.cabinets), drawer == u"0"_s ? 50000.0 : 56350.0);
    }

    void frontOrderNote_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("supplementary");
        QTest::addColumn<bool>("note");

        // The first two rows stand on either side of the limit: 1.27 / 1.27 is 1 net, 1.26 / 1.27
        // falls just short. The third shows that the amount alone is not enough.
        QTest::newRow("1.27 is one net forint") << u"1.27"_s << u"1"_s << true;
        QTest::newRow("just below") << u"1.26"_s << u"1"_s << false;
        QTest::newRow("not a supplementary order") << u"50000.00"_s << u"0"_s << false;
    }

    // Supplementary front orders count in the price; the note under it is asked for exactly when
    // they come to at least one net forint.
    void frontOrderNote()
    {
        QFETCH(QString, amount);
        QFETCH(QString, supplementary);
        QFETCH(bool, note);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        Ttable_w58_r_quellan_megrendelesek o;
        o.basic_munka_id = jobId;
        o.kiegeszito_frontrendeles = supplementary;
        o.rendeleskor_osszes_elad_ar = amount;
        QVERIFY(!IFACE_BASE_w58::Insert(o).isEmpty());
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        // The job has no other priced line, so the gross must be the order's amount if it is
        // supplementary and zero if not. The 1.26 order gets no note but still counts in the
        // price.
        const long double included = supplementary == u"1"_s ? amount.toDouble() : 0;
        // Amounts such as 1.27 have no exact binary form, so a tiny difference is allowed instead
        // of asking for equality.
        QVERIFY(qAbs(double(quote.gross - included)) < 1e-9);
        // An empty "kiegeszito" value means no note. The price section can be used without a null
        // check because it is there even for a job with no lines.
        QCOMPARE(SectionOf(quote, QuoteSection::Total)->values.value(u"kiegeszito"_s).isEmpty(), !note);
    }

    void purchasePrice_data()
    {
        // The text selects the branch in purchasePrice and must match it letter for letter. "none"
        // matches no branch and leaves the job as NewJob made it.
        QTest::addColumn<QString>("lines"); // what the job gets, besides its starting rows
        QTest::addColumn<double>("net");

        QTest::newRow("new job") << u"none"_s << 0.0;
        QTest::newRow("cabinet with drawers") << u"cabinet"_s << 32000.0;
        QTest::newRow("switched-off cabinet") << u"switched-off cabinet"_s << 0.0;
        // The -1 is never compared. The test replaces it with the value worked out from the
        // store's own glass price.
        QTest::newRow("glazing") << u"glazing"_s << -1.0; // 2.5 m2 at the glass row's unit price
        QTest::newRow("aluminium frames") << u"frames"_s << 2200.0;
        QTest::newRow("hinge surcharge") << u"hinges"_s << 1200.0;
        QTest::newRow("custom board") << u"board"_s << 4000.0;
        QTest::newRow("custom worktop") << u"worktop"_s << 7000.0;
        QTest::newRow("supplementary items") << u"extras"_s << 1250.0;
        QTest::newRow("Forest line") << u"forest"_s << 800.0;
        QTest::newRow("store article") << u"store article"_s << 900.0;
        QTest::newRow("free-price line") << u"free price"_s << 600.0;
        QTest::newRow("front orders") << u"front orders"_s << 5000.0;
    }

    // The price check adds up what each kind of line cost, and only the live lines of the job;
    // its gross is the net with 27 % VAT.
    void purchasePrice()
    {
        QFETCH(QString, lines);
        QFETCH(double, net);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        // Two data rows share this branch and differ only in the active flag: the live cabinet
        // costs 30000 + 2000 = 32000, the switched-off one nothing.
        if (lines == u"cabinet"_s || lines == u"switched-off cabinet"_s) {
            const QString id = AddCabinet(jobId, u"1"_s, u"0"_s, u"0"_s);
            Run(u"update w58_b_basic_elemsor set netto_beszerzesi_ar='30000.00', "
                u"fioktipus_netto_beszerara='2000'"
                u", active=? where basic_elemsor_id=?"_s,
                {lines == u"cabinet"_s ? u"1"_s : u"0"_s, id});
        } else if (lines == u"glazing"_s) {
            const QString glass =
                Scalar(u"select min(uveg_arlista_id) from w58_uveg_arlista where active=1"_s);
            QVERIFY(!glass.isEmpty());
            // The unit price must be positive, or a price check that left out the glazing would
            // pass as well.
            const long double unit = Number(
                u"select basic_netto_egysegara from w58_uveg_arlista where uveg_arlista_id=?"_s, {glass});
            QVERIFY(unit > 0);
            net = double(2.5L * unit);
            // The kind of glass is set on the job and the area on the cabinet, so both have to be
            // written. The cabinet's own purchase price is set to 0 to leave only the glazing in
            // the sum.
            Run(u"update w58_b_basic_munka set uveg_arlista_id=? where basic_munka_id=?"_s, {glass, jobId});
            const QString id = AddCabinet(jobId, u"0"_s, u"0"_s, u"0"_s);
            Run(u"update w58_b_basic_elemsor set uvegezendo_negyzetmeter='2.5', netto_beszerzesi_ar='0'"
                u" where basic_elemsor_id=?"_s,
                {id});
        } else if (lines == u"frames"_s) {
            const QString id = AddCabinet(jobId, u"0"_s, u"1"_s, u"0"_s);
            Run(u"update w58_b_basic_elemsor set netto_beszerzesi_ar='0' where basic_elemsor_id=?"_s, {id});
            const TDatabaseConnection::Result frames = m_db->Execute(
                u"select basic_elemsor_alukeret_id from w58_b_basic_elemsor_alukeret where basic_elemsor_id=?"
                u" order by 1"_s,
                {id}, true);
            // A cabinet added with frames gets two frame rows. The count is checked before the
            // rows are taken by index.
            QCOMPARE(frames.rows.size(), 2);
            Run(u"update w58_b_basic_elemsor_alukeret set netto_beszerzesi_ar='1500' where basic_elemsor_alukeret_id=?"_s,
                {frames.rows[0].value(0)});
            Run(u"update w58_b_basic_elemsor_alukeret set netto_beszerzesi_ar='700.00' where basic_elemsor_alukeret_id=?"_s,
                {frames.rows[1].value(0)});
            // A frame taken off the cabinet costs nothing.
            Ttable_w58_b_basic_elemsor_alukeret off;
            // If the switched-off frame still counted, the result would be 1500 + 700 + 999 = 3199
            // instead of 2200.
            off.basic_elemsor_id = id;
            off.netto_beszerzesi_ar = u"999"_s;
            const QString offId = IFACE_BASE_w58::Insert(off);
            QVERIFY(!offId.isEmpty());
            IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_elemsor_alukeret>(offId);
        } else if (lines == u"hinges"_s) {
            // The job starts without this setting being relied on: type 1 is written here so that
            // the hinges are BLUM ones. With the cabinet's own cost at 0, the 1200 given to
            // AddCabinet is all that remains.
            Run(u"update w58_b_basic_munka set blum_pant_tipus='1' where basic_munka_id=?"_s, {jobId});
            const QString id = AddCabinet(jobId, u"0"_s, u"0"_s, u"1200"_s);
            Run(u"update w58_b_basic_elemsor set netto_beszerzesi_ar='0' where basic_elemsor_id=?"_s, {id});
        } else if (lines == u"board"_s) {
            Ttable_w58_b_basic_szabott_lapok l;
            l.basic_munka_id = jobId;
            l.butorlap_id = Scalar(u"select min(butorlap_id) from w58_butorlapok"_s);
            l.netto_beszerzesi_ar = u"4000.00"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        } else if (lines == u"worktop"_s) {
            Ttable_w58_b_basic_szabott_munkalapok l;
            l.basic_munka_id = jobId;
            l.munkalap_id = Scalar(u"select min(munkalap_id) from w58_munkalapok"_s);
            l.netto_beszerzesi_ar = u"7000"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        } else if (lines == u"extras"_s) {
            // The row already exists from NewJob, so it is updated, where the other kinds of line
            // are inserted.
            Run(u"update w58_b_basic_arajanlaton_szerepel set netto_beszerzesi_ar='1250.00' where basic_munka_id=?"_s,
                {jobId});
        } else if (lines == u"forest"_s) {
            Ttable_w58_b_basic_forest_termekek l;
            l.basic_munka_id = jobId;
            l.netto_beszerzesi_ar = u"800"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        } else if (lines == u"store article"_s) {
            Ttable_w58_b_basic_ecorgan_termekek l;
            l.basic_munka_id = jobId;
            l.netto_beszerzesi_ar = u"900.00"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        } else if (lines == u"free price"_s) {
            Ttable_w58_b_basic_szabadaras_tetelek l;
            l.basic_munka_id = jobId;
            // The line carries three amounts: 1000 gross, 787.40 net (1000 / 1.27) and 600 net
            // after discount. The expected 600 shows that the discounted net is the one taken as
            // cost.
            l.brutto_ertek = u"1000"_s;
            l.netto_ertek = u"787.40"_s;
            l.kedvezmenyes_netto_ertek = u"600"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        } else if (lines == u"front orders"_s) {
            // Only the supplementary orders are bought for the kitchen.
            for (const auto& [supplementary, purchase] :
                 {std::pair{u"1"_s, u"5000.00"_s}, std::pair{u"0"_s, u"9999.00"_s}}) {
                Ttable_w58_r_quellan_megrendelesek o;
                o.basic_munka_id = jobId;
                o.kiegeszito_frontrendeles = supplementary;
                // The selling price differs from both purchase prices, so taking the wrong column
                // would show. Counting both orders would give 14999 instead of 5000.
                o.rendeleskor_osszes_elad_ar = u"8000"_s;
                o.netto_beszerzesi_ar = purchase;
                QVERIFY(!IFACE_BASE_w58::Insert(o).isEmpty());
            }
        }

        // The quote is prepared after all changes to the job, since PurchasePrice works from the
        // prepared quote together with the job id.
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const TPurchasePrice price = PurchasePrice(quote, jobId);
        QVERIFY2(qAbs(double(price.net) - net) < 0.005,
                 qPrintable(u"%1 != %2"_s.arg(double(price.net), 0, 'f', 2).arg(net, 0, 'f', 2)));
        // For the cabinet with drawers this means 32000 * 1.27 = 40640 gross.
        QVERIFY(qAbs(double(price.gross - price.net * 1.27L)) < 0.005);
    }
};

// Nothing is painted here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(KitchenQuoteCoreTest)
#include "tst_kitchen_quote_core.moc"
