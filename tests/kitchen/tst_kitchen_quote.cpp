// The printed kitchen quote of jobs on a real keyed demo store, rendered to PDF and read back with
// pdftotext: the captions and values of the sections present, the cabinet rows' drawers and
// frames, the discounted store article, the front-order note, and 300 board lines paging cleanly.
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenQuoteFixture.h"
#include "KitchenStore.h"
#include "PdfReadBack.h"
#include "W58ReportRenderer.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::kitchen;
using namespace w58::store;
using W58Test::PdfReadBack;

namespace {

// Blanks collapsed, so texts placed in columns compare as a reader sees them.
QString Flat(const QString& text)
{
    // Line feeds, tabs and runs of blanks all become one blank, and the ends are trimmed. Expected
    // texts go through the same call, or a special blank inside an amount would never match.
    return text.simplified();
}

// The number printed beside the footer's time stamp, or -1.
int FooterPageNumber(const QString& page)
{
    // The page number is told from other figures by what stands before it: a dotted date, then
    // hours and minutes, then blanks, then the captured digits. Only the first such place on a
    // page is read.
    static const QRegularExpression footer(u"\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d\\s+(\\d+)"_s);
    const QRegularExpressionMatch m = footer.match(page);
    // Pages count from 1, so -1 equals no expected number and a page without a footer fails the
    // comparison in the tests.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Each test fills a job in the store, prepares its quote, and passes that to Rendered, which
// writes the PDF and gives back the text of its pages. The store helpers and m_root come from the
// fixture.
class KitchenQuoteTest : public W58Test::KitchenQuoteFixture
{
    Q_OBJECT

    PdfReadBack Rendered(const KitchenQuote& quote, const QString& name)
    {
        // The name becomes the file name under m_root. Tests pass names of their own and data rows
        // pass their tags, so one rendering does not overwrite another.
        const QString path = m_root.filePath(name + u".pdf"_s);
        QString error;
        // QVERIFY returns without a value and cannot stand in a function with a result. A failed
        // write therefore travels in the failure field, which callers check before they look at
        // the pages.
        if (!w58::report::WritePdf(quote.document, path, &error)) {
            PdfReadBack failed;
            failed.failure = error;
            return failed;
        }
        return PdfReadBack::Read(path);
    }

private slots:
    // Qt Test runs initTestCase once, but init and cleanup around every test function and every
    // data row, so a row starts with a freshly opened store.
    void initTestCase() { SetUpDemo(); }
    void init() { OpenStore(); }
    void cleanup() { CloseStore(); }

    // The demo's full job prints all eleven sections with their captions and totals, one page
    // each at least, numbered through the document.
    void fullJob()
    {
        const QString quoteId = m_demo.quoteIds.last();
        const QString jobId = FirstActiveJobOfQuote(quoteId);
        QVERIFY(!jobId.isEmpty());
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Üzletvezető"_s);
        QCOMPARE(quote.document.sections.size(), 11);

        const QuoteTotals& t = quote.totals;
        const PdfReadBack pdf = Rendered(quote, u"full"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        // The pages are joined before the search, so this test shows that a text is printed
        // somewhere, not on which page.
        QString all;
        for (const QString& page : pdf.pages)
            all += page;
        const QString text = Flat(all);
        const Ttable_w58_arajanlat q = *IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
        // The expected amounts come from the prepared totals. This proves that the painted figures
        // agree with the preparation; whether the totals themselves are right is not decided here.
        for (const QString& expected :
             {u"Árajánlat W58 BASIC konyhabútorról"_s,
              u"Megrendelő:"_s,
              q.megrendelo_neve,
              u"Nyomtatta: Üzletvezető"_s,
              u"BLUM kivetőpántok"_s,
              u"BLUM kivetőpántokra számított felár"_s,
              u"SZEKRÉNYVÁZAK ÖSSZESEN: "_s + W58Test::MoneyAsRead(t.cabinets),
              u"Egyedileg szabandó bútorlap tételek"_s,
              u"EGYEDILEG SZABANDÓK ÖSSZESEN: "_s + W58Test::MoneyAsRead(t.boards),
              u"Szabandó munkalap tételek"_s,
              u"MUNKALAPOK ÖSSZESEN: "_s + W58Test::MoneyAsRead(t.worktops),
              u"KIEGÉSZÍTŐ TÉTELEK, SZOLGÁLTATÁSOK:"_s,
              u"lásd a munkalap tételeknél"_s,
              u"A FENTI KIEGÉSZÍTŐ TÉTELEK ÖSSZESEN: "_s + W58Test::MoneyAsRead(t.extras),
              u"VÁLASZTOTT INGYENES RAKTÁRI FOGÓK"_s,
              u"FG-128-01"_s,
              u"A BÚTORHOZ MEGRENDELT KIEGÉSZÍTŐ SZERELVÉNYEK, FOGÓK"_s,
              u"A BÚTORHOZ MEGRENDELT mosogatótálca, csaptelep, stb.."_s,
              u"EC-1001"_s,
              u"SZOKLI ÉS VÍZVETŐ DARABOK"_s,
              u"szokli 240 cm"_s,
              u"vízvető 300 cm"_s,
              u"Rögzített feláras tételek"_s,
              u"Helyszíni felmérés és szállítás"_s,
              u"A konyhabútor ára:"_s,
              u"Bruttó: "_s + W58Test::MoneyAsRead(quote.gross),
              u"ellenőrizte (megrendelő)"_s})
            QVERIFY2(text.contains(Flat(expected)), qPrintable(u"missing: "_s + expected));
        // Each section starts a page, and the pages are numbered through the document.
        QVERIFY(pdf.pages.size() >= 11);
        // The index starts at 0 and the printed numbers at 1, so page index 10 must carry number
        // 11. Numbering that restarted with a section would fail on that section's first page.
        for (qsizetype p = 0; p < pdf.pages.size(); ++p)
            QCOMPARE(FooterPageNumber(pdf.pages[p]), int(p + 1));
    }

    // A new job without cabinets: the header of the first section, its zero total, the
    // supplementary items with zeros once their row is gone, and the price.
    void jobWithoutCabinets()
    {
        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        QVERIFY(!jobId.isEmpty());
        // The row deleted here is one that the new job starts with. Without it the supplementary
        // lines have no stored values to show and must come out as zeros.
        Run(u"delete from w58_b_basic_arajanlaton_szerepel where basic_munka_id=?"_s, {jobId});
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);

        const PdfReadBack pdf = Rendered(quote, u"empty"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        // One page each for the cabinets, the supplementary items and the price. A different count
        // ends the test here, before the pages are taken by index below.
        QCOMPARE(pdf.pages.size(), 3);
        const QString first = Flat(pdf.pages[0]);
        for (const QString& expected :
             {u"Árajánlat W58 BASIC konyhabútorról"_s, u"Megrendelő: Próba Pál"_s, u"Tel.: 06 1 234 5678"_s,
              u"Budapest, Fő utca 1."_s, u"Nyomtatta: Teszt"_s, u"NINCS ÜVEGEZÉS!"_s,
              u"LÁBAZAT: standard 10mm magas."_s, u"A munkalapok mélysége 60cm."_s,
              u"SZEKRÉNYVÁZAK ÖSSZESEN: "_s + W58Test::MoneyAsRead(0)})
            QVERIFY2(first.contains(Flat(expected)), qPrintable(u"missing: "_s + expected + u"\n"_s + first));
        // Both captions belong to a cabinet row, so their absence shows that an empty cabinet list
        // prints no blank row.
        QVERIFY(!first.contains(u"megj.:"_s));
        QVERIFY(!first.contains(u"fiók(ok):"_s));
        const QString second = Flat(pdf.pages[1]);
        // Unit prices and line amounts read as the currency text, as the totals do.
        const QString none = W58Test::MoneyAsRead(0);
        // Quantity, unit price and line amount are checked as one run of text, which holds only if
        // the three stand next to each other in this order.
        QVERIFY2(second.contains(u"Vízvető: 0 fm X "_s + none + u" = "_s + none), qPrintable(second));
        QVERIFY(second.contains(u"Spotlámpa marás 0 db X "_s + none + u" = "_s + none));
        QVERIFY(second.contains(u"A FENTI KIEGÉSZÍTŐ TÉTELEK ÖSSZESEN: "_s + W58Test::MoneyAsRead(0)));
        QVERIFY(Flat(pdf.pages[2]).contains(u"Bruttó: "_s + W58Test::MoneyAsRead(0)));
    }

    void cabinetRows_data()
    {
        // The values are text because they go unchanged to AddCabinet, which takes them as
        // strings.
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QString>("frames");

        QTest::newRow("no drawers, no frames") << u"0"_s << u"0"_s;
        // Drawer values 1 and 2 print different remarks, so both appear in the table, 2 together
        // with frames.
        QTest::newRow("drawers") << u"1"_s << u"0"_s;
        QTest::newRow("frames") << u"0"_s << u"1"_s;
        QTest::newRow("drawers and frames") << u"2"_s << u"1"_s;
    }

    // A cabinet row prints its drawers and frames when it has them.
    void cabinetRows()
    {
        QFETCH(QString, drawer);
        QFETCH(QString, frames);

        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        AddCabinet(jobId, drawer, frames, u"0"_s);
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const PdfReadBack pdf = Rendered(quote, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString first = Flat(pdf.pages.value(0));
        QVERIFY(first.contains(u"megj.:"_s));
        // Each comparison works in both directions: the text must be there for its own value and
        // missing for the others. For drawer 2 the caption and "DWD-vel!" are expected, but not
        // "FÉM FIÓKOLDALLAL!".
        QCOMPARE(first.contains(u"fiók(ok):"_s), drawer != u"0"_s);
        QCOMPARE(first.contains(u"FÉM FIÓKOLDALLAL!"_s), drawer == u"1"_s);
        QCOMPARE(first.contains(u"DWD-vel!"_s), drawer == u"2"_s);
        QCOMPARE(first.contains(u"ALUKERETEK: felső alukeret, jobboldali alukeret,"_s), frames == u"1"_s);
    }

    // A discounted store article prints its discounted price in the row, the undiscounted sum
    // in the summary, and the undiscounted amount counts in the gross total.
    void discountedStoreArticle()
    {
        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        Ttable_w58_b_basic_ecorgan_termekek e;
        e.basic_munka_id = jobId;
        e.aruhazi_arucikk_id = Scalar(u"select min(aruhazi_arucikk_id) from w58_r_aruhazi_arucikkek"_s);
        e.cikkszam = u"EC-TESZT"_s;
        e.mennyiseg = u"1"_s;
        // The three prices hang together: 10000 net with 27 % VAT is 12700 gross, and 10 % off
        // that is 11430. All differ, so a mix-up of the columns shows.
        e.arajanlatkor_brutto_eladasi_ar = u"12700.00"_s;
        e.kedv_arajanlatkor_brutto_eladasi_ar = u"11430.00"_s;
        e.arajanlatkor_netto_eladasi_ar = u"10000.00"_s;
        QVERIFY(!IFACE_BASE_w58::Insert(e).isEmpty());
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        // The job has no other store article, so the total is this line alone, and 11430 here
        // would mean that the discount had been taken into it.
        QCOMPARE(double(quote.totals.storeArticlesGross), 12700.0);

        const PdfReadBack pdf = Rendered(quote, u"article"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QString page;
        // The article's page is found by its number, since its position depends on the sections
        // before it. If no page has the number, page stays empty and the next check fails.
        for (const QString& p : pdf.pages) {
            if (p.contains(u"EC-TESZT"_s))
                page = Flat(p);
        }
        QVERIFY(!page.isEmpty());
        // The discounted gross must be followed directly by the undiscounted net, one blank apart
        // after Flat.
        QVERIFY2(page.contains(W58Test::MoneyAsRead(11430) + u' ' + W58Test::MoneyAsRead(10000)),
                 qPrintable(page));
        QVERIFY(page.contains(u"ÖSSZESEN: "_s + W58Test::MoneyAsRead(12700) + u' ' +
                              W58Test::MoneyAsRead(10000)));
        // The amount of 12700 itself is on the page, as just checked, so this rules out only this
        // one way of writing it.
        QVERIFY(!page.contains(u"12 700Ft"_s));
    }

    void frontOrderNote_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("supplementary");
        QTest::addColumn<bool>("note");

        // The limit is on the net amount: 1.27 / 1.27 is exactly 1, while 1.26 / 1.27 is about
        // 0.99. The third row is far above the limit and fails only on the supplementary flag.
        QTest::newRow("1.27 is one net forint") << u"1.27"_s << u"1"_s << true;
        QTest::newRow("just below") << u"1.26"_s << u"1"_s << false;
        QTest::newRow("not a supplementary order") << u"50000.00"_s << u"0"_s << false;
    }

    // The note under the price prints exactly when the supplementary front orders come to at
    // least one net forint.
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
        const PdfReadBack pdf = Rendered(quote, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        // The price is the last section, so its note is looked for on the last page. The same line
        // checks that the note is missing when it is not due.
        QCOMPARE(pdf.pages.back().contains(u"A fenti összeg kiegészítő frontrendelést is tartalmazza!"_s),
                 note);
    }

    // 300 board lines page cleanly: numbered pages, the footer on each, every line whole on one
    // page, in order, and the total after the last.
    void longBoardList()
    {
        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        // One transaction holds all 300 inserts, so they are not committed one by one.
        Run(u"begin"_s, {});
        for (int i = 0; i < 300; ++i) {
            Ttable_w58_b_basic_szabott_lapok l;
            l.basic_munka_id = jobId;
            l.butorlap_id = Scalar(u"select min(butorlap_id) from w58_butorlapok"_s);
            // The first size runs from 1000 to 1299 and serves as the line's serial number when
            // the PDF is read back.
            l.a = QString::number(1000 + i);
            l.b = u"400"_s;
            l.db = u"1"_s;
            l.forgathato = u"1"_s;
            l.elzaro1_id = l.elzaro2_id = u"0"_s;
            // The code K0 to K299 is a second serial number in another column. A line cut in two
            // by a page break would leave its size and its code on different pages.
            l.elzaro1_kod = u"K%1"_s.arg(i);
            l.tetel_brutto_erteke = u"1000.00"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        }
        Run(u"commit"_s, {});
        const KitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const PdfReadBack pdf = Rendered(quote, u"boards"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));

        qsizetype first = -1;
        qsizetype last = -1;
        int next = 0;
        // A board line is recognised by its size, then 400, one piece and "mindegy". The size must
        // be four digits starting with 1, which covers 1000 to 1299.
        static const QRegularExpression line(u"\\b(1\\d{3})\\s+400\\s+1\\s+mindegy\\b"_s);
        for (qsizetype p = 0; p < pdf.pages.size(); ++p) {
            for (auto it = line.globalMatch(pdf.pages[p]); it.hasNext();) {
                const int a = it.next().captured(1).toInt();
                // The sizes must come in exact sequence over all pages, so a line that is lost,
                // printed twice or out of place fails at once.
                QCOMPARE(a, 1000 + next);
                // The word boundaries keep K1 from being found inside K10 or K100.
                QVERIFY2(pdf.pages[p].contains(QRegularExpression(u"\\bK%1\\b"_s.arg(next))),
                         qPrintable(u"line %1 split on page %2"_s.arg(next).arg(p + 1)));
                ++next;
                if (first < 0)
                    first = p;
                last = p;
            }
        }
        QCOMPARE(next, 300);
        // The lines must reach over at least six pages, or the test would say little about paging.
        QVERIFY(last - first >= 5);
        // The total, 300 times 1000, must stand on the page of the last board line, not alone on a
        // page after it.
        QVERIFY(Flat(pdf.pages[last])
                    .contains(u"EGYEDILEG SZABANDÓK ÖSSZESEN: "_s + W58Test::MoneyAsRead(300000)));
        for (qsizetype p = 0; p < pdf.pages.size(); ++p) {
            QVERIFY2(pdf.pages[p].contains(u"ellenőrizte (megrendelő)"_s),
                     qPrintable(QString::number(p + 1)));
            QCOMPARE(FooterPageNumber(pdf.pages[p]), int(p + 1));
        }
    }
};

// Painting text needs fonts and so a GUI application object, which QTEST_MAIN creates before the
// tests run.
QTEST_MAIN(KitchenQuoteTest)
#include "tst_kitchen_quote.moc"
