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

using namespace Qt::StringLiterals;
using namespace w58::kitchen;
using W58Test::SectionNames;
using W58Test::SectionOf;

class KitchenQuoteCoreTest : public W58Test::KitchenQuoteFixture
{
    Q_OBJECT

private slots:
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
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Üzletvezető"_s);
        QCOMPARE(SectionNames(quote),
                 QStringList({QuoteSection::Cabinets, QuoteSection::Hinges, QuoteSection::Boards,
                              QuoteSection::Worktops, QuoteSection::Extras, QuoteSection::Handles,
                              QuoteSection::Forest, QuoteSection::StoreArticles, QuoteSection::Strips,
                              QuoteSection::FreePrices, QuoteSection::Total}));

        const QStringList job{jobId};
        const QString live = u" where active=1 and basic_munka_id=?"_s;
        const long double forest =
            Number(u"select total(brutto_eladasi_ar) from w58_b_basic_forest_termekek"_s + live, job);
        const long double fronts =
            Number(u"select total(rendeleskor_osszes_elad_ar) from w58_r_quellan_megrendelesek"_s + live +
                       u" and kiegeszito_frontrendeles<>0"_s,
                   job);
        const long double articles = Number(
            u"select total(arajanlatkor_brutto_eladasi_ar) from w58_b_basic_ecorgan_termekek"_s + live, job);
        const long double cabinets = Number(
            u"select total(kedvezmenyes_brutto_ar + fioktipus_brutto_eladasi_ara) from w58_b_basic_elemsor"_s +
                live,
            job);
        const long double glass =
            Number(u"select uvegezes_ara from w58_b_basic_munka where basic_munka_id=?"_s, job);
        const long double boards =
            Number(u"select total(tetel_brutto_erteke) from w58_b_basic_szabott_lapok"_s + live, job);
        const long double worktops =
            Number(
                u"select total(kedv_ar_csak_a_munkalap + kedv_ar_elzaras) from w58_b_basic_szabott_munkalapok"_s +
                    live,
                job) +
            Number(u"select ar_munkalap_tores from w58_b_basic_arajanlaton_szerepel"_s + live, job);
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
        QVERIFY(forest > 0 && fronts > 0 && articles > 0 && cabinets > 0 && glass > 0 && boards > 0 &&
                worktops > 0 && extras > 0 && freePrices > 0 && hinges > 0);
        const long double byHand =
            forest + fronts + articles + cabinets + glass + boards + worktops + extras + freePrices + hinges;
        QVERIFY2(
            qAbs(double(quote.gross - byHand)) < 0.005,
            qPrintable(u"%1 != %2"_s.arg(double(quote.gross), 0, 'f', 2).arg(double(byHand), 0, 'f', 2)));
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
        Run(u"delete from w58_b_basic_arajanlaton_szerepel where basic_munka_id=?"_s, {jobId});
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        QCOMPARE(SectionNames(quote),
                 QStringList({QuoteSection::Cabinets, QuoteSection::Extras, QuoteSection::Total}));
        QCOMPARE(double(quote.gross), 0.0);

        const report::Section* extras = SectionOf(quote, QuoteSection::Extras);
        QVERIFY(extras);
        QCOMPARE(extras->rows.size(), 19);
        for (const report::Values& row : extras->rows) {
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
        Run(u"update w58_b_basic_munka set blum_pant_tipus=? where basic_munka_id=?"_s, {type, jobId});
        AddCabinet(jobId, u"0"_s, u"0"_s, price);
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const report::Section* hinges = SectionOf(quote, QuoteSection::Hinges);
        QCOMPARE(hinges != nullptr, !title.isEmpty());
        const long double surcharge = title.isEmpty() ? 0 : price.toDouble();
        QCOMPARE(double(quote.totals.hinges), double(surcharge));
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

        const TRowLayout layout = CabinetRowLayout(drawer, frames);
        QCOMPARE(layout.height, height);
        QCOMPARE(layout.line, line);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        AddCabinet(jobId, drawer, frames, u"0"_s);
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const report::Section* cabinets = SectionOf(quote, QuoteSection::Cabinets);
        QVERIFY(cabinets);
        QCOMPARE(cabinets->rows.size(), 1);
        const report::Values& row = cabinets->rows.first();
        QCOMPARE(row.value(u"magassag"_s), QString::number(height));
        QCOMPARE(double(quote.totals.cabinets), drawer == u"0"_s ? 50000.0 : 56350.0);
    }

    void frontOrderNote_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("supplementary");
        QTest::addColumn<bool>("note");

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
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const long double included = supplementary == u"1"_s ? amount.toDouble() : 0;
        QVERIFY(qAbs(double(quote.gross - included)) < 1e-9);
        QCOMPARE(SectionOf(quote, QuoteSection::Total)->values.value(u"kiegeszito"_s).isEmpty(), !note);
    }
};

QTEST_GUILESS_MAIN(KitchenQuoteCoreTest)
#include "tst_kitchen_quote_core.moc"
