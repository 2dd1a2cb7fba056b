// The printed kitchen quote on a real keyed demo store: the sections and their inclusion, the
// cabinet row layouts, the supplementary items without their row, the discounted store article,
// the front-order note, the gross total against a sum taken by hand, and the PDF read back.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "PdfReadBack.h"
#include "W58Demo.h"
#include "W58ReportRenderer.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace w58::kitchen;
using W58Test::PdfReadBack;

namespace {

QStringList SectionNames(const TKitchenQuote& quote)
{
    QStringList names;
    for (const report::Section& s : quote.document.sections)
        names << s.name;
    return names;
}

const report::Section* SectionOf(const TKitchenQuote& quote, const QString& name)
{
    for (const report::Section& s : quote.document.sections) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

QString Money(long double value)
{
    QString text = CN_CommonFunctions::CurrencyText(value);
    text.replace(QChar(0x00A0), u' ');
    return text;
}

// Blanks collapsed, so texts placed in columns compare as a reader sees them.
QString Flat(const QString& text)
{
    return text.simplified();
}

// The number printed beside the footer's time stamp, or -1.
int FooterPageNumber(const QString& page)
{
    static const QRegularExpression footer(u"\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d\\s+(\\d+)"_s);
    const QRegularExpressionMatch m = footer.match(page);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class KitchenQuoteTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    w58admin::DemoResult m_demo;
    std::unique_ptr<TDatabaseConnection> m_db;
    QStringList m_errors;

    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    long double Number(const QString& statement, const QStringList& values)
    {
        return Scalar(statement, values).toDouble();
    }
    void Run(const QString& statement, const QStringList& values)
    {
        DB_DatabaseFunctions::RunStatement(statement, values);
    }
    // A new kitchen quote with its job; the job's number.
    QString NewJob(QString* quoteId = nullptr)
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Próba Pál"_s;
        q.megrendelo_telefonszama = u"06 1 234 5678"_s;
        q.megrendelo_cime = u"Budapest, Fő utca 1."_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        const QString quote = IFACE_BASE_w58::Insert(q);
        if (quoteId)
            *quoteId = quote;
        return CreateKitchenJob(quote, u"1"_s, u"2026.03.05. 14:07"_s);
    }
    QString AddCabinet(const QString& jobId, const QString& drawer, const QString& frames,
                       const QString& hinge)
    {
        Ttable_w58_b_basic_elemsor e;
        e.basic_munka_id = jobId;
        e.szekrenyvaz_id = Scalar(u"select min(szekrenyvaz_id) from w58_ob_szekrenyvazak where active=1"_s);
        e.sorszam = u"1"_s;
        e.jeloles = u"A"_s;
        e.alsoelem = u"1"_s;
        e.kedvezmenyes_brutto_ar = u"50000.00"_s;
        e.fioktipus = drawer;
        e.fioktipus_brutto_eladasi_ara = drawer == u"0"_s ? u"0"_s : u"6350.00"_s;
        e.alukeretje_van = frames;
        e.blum_pant_brutto_eladasi_ara = hinge;
        e.blum_pant_netto_beszerara = hinge;
        const QString id = IFACE_BASE_w58::Insert(e);
        if (frames == u"1"_s) {
            // Two front parameters of the catalogue made an upper and a right-hand frame.
            const TDatabaseConnection::Result params = m_db->Execute(
                u"select quellan_parameter_id from w58_quellan_parameterek order by quellan_parameter_id limit 2"_s, {},
                true);
            for (qsizetype i = 0; i < params.rows.size(); ++i) {
                const QString parameter = params.rows[i].value(0);
                Run(u"update w58_quellan_parameterek set alukeret=? where quellan_parameter_id=?"_s,
                    {i == 0 ? u"2"_s : u"5"_s, parameter});
                Ttable_w58_b_basic_elemsor_alukeret f;
                f.basic_elemsor_id = id;
                f.quellan_parameter_id = parameter;
                IFACE_BASE_w58::Insert(f);
            }
        }
        return id;
    }
    PdfReadBack Rendered(const TKitchenQuote& quote, const QString& name)
    {
        const QString path = m_root.filePath(name + u".pdf"_s);
        QString error;
        if (!report::WritePdf(quote.document, path, &error)) {
            PdfReadBack failed;
            failed.failure = error;
            return failed;
        }
        return PdfReadBack::Read(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
    }

    void init()
    {
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
    }

    void cleanup()
    {
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The demo's full job has lines in every section: all eleven print, and the gross total is
    // the sum of the nine amounts taken here straight from the tables.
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

        const PdfReadBack pdf = Rendered(quote, u"full"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QString all;
        for (const QString& page : pdf.pages)
            all += page;
        const QString text = Flat(all);
        const Ttable_w58_arajanlat q = *IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
        for (const QString& expected : {u"Árajánlat W58 BASIC konyhabútorról"_s,
                                        u"Megrendelő:"_s,
                                        q.megrendelo_neve,
                                        u"Nyomtatta: Üzletvezető"_s,
                                        u"BLUM kivetőpántok"_s,
                                        u"BLUM kivetőpántokra számított felár"_s,
                                        u"SZEKRÉNYVÁZAK ÖSSZESEN: "_s + Money(cabinets),
                                        u"Egyedileg szabandó bútorlap tételek"_s,
                                        u"EGYEDILEG SZABANDÓK ÖSSZESEN: "_s + Money(boards),
                                        u"Szabandó munkalap tételek"_s,
                                        u"MUNKALAPOK ÖSSZESEN: "_s + Money(worktops),
                                        u"KIEGÉSZÍTŐ TÉTELEK, SZOLGÁLTATÁSOK:"_s,
                                        u"lásd a munkalap tételeknél"_s,
                                        u"A FENTI KIEGÉSZÍTŐ TÉTELEK ÖSSZESEN: "_s + Money(extras),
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
                                        u"Bruttó: "_s + Money(quote.gross),
                                        u"ellenőrizte (megrendelő)"_s})
            QVERIFY2(text.contains(Flat(expected)), qPrintable(u"missing: "_s + expected));
        // Each section starts a page, and the pages are numbered through the document.
        QVERIFY(pdf.pages.size() >= 11);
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

        const PdfReadBack pdf = Rendered(quote, u"empty"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 3);
        const QString first = Flat(pdf.pages[0]);
        for (const QString& expected :
             {u"Árajánlat W58 BASIC konyhabútorról"_s, u"Megrendelő: Próba Pál"_s, u"Tel.: 06 1 234 5678"_s,
              u"Budapest, Fő utca 1."_s, u"Nyomtatta: Teszt"_s, u"NINCS ÜVEGEZÉS!"_s,
              u"LÁBAZAT: standard 10mm magas."_s, u"A munkalapok mélysége 60cm."_s,
              u"SZEKRÉNYVÁZAK ÖSSZESEN: "_s + Money(0)})
            QVERIFY2(first.contains(Flat(expected)), qPrintable(u"missing: "_s + expected + u"\n"_s + first));
        QVERIFY(!first.contains(u"megj.:"_s));
        QVERIFY(!first.contains(u"fiók(ok):"_s));
        const QString second = Flat(pdf.pages[1]);
        QVERIFY2(second.contains(u"Vízvető: 0 fm X 0 = 0"_s), qPrintable(second));
        QVERIFY(second.contains(u"Spotlámpa marás 0 db X 0 = 0"_s));
        QVERIFY(second.contains(u"A FENTI KIEGÉSZÍTŐ TÉTELEK ÖSSZESEN: "_s + Money(0)));
        QVERIFY(Flat(pdf.pages[2]).contains(u"Bruttó: "_s + Money(0)));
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

    // The row takes the height its drawers and frames need and prints them.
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

        const PdfReadBack pdf = Rendered(quote, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString first = Flat(pdf.pages.value(0));
        QVERIFY(first.contains(u"megj.:"_s));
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
        e.arajanlatkor_brutto_eladasi_ar = u"12700.00"_s;
        e.kedv_arajanlatkor_brutto_eladasi_ar = u"11430.00"_s;
        e.arajanlatkor_netto_eladasi_ar = u"10000.00"_s;
        QVERIFY(!IFACE_BASE_w58::Insert(e).isEmpty());
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        QCOMPARE(double(quote.totals.storeArticlesGross), 12700.0);

        const PdfReadBack pdf = Rendered(quote, u"article"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QString page;
        for (const QString& p : pdf.pages) {
            if (p.contains(u"EC-TESZT"_s))
                page = Flat(p);
        }
        QVERIFY(!page.isEmpty());
        QVERIFY2(page.contains(u"11 430Ft 10 000Ft"_s), qPrintable(page));
        QVERIFY(page.contains(u"ÖSSZESEN: "_s + Money(12700) + u' ' + Money(10000)));
        QVERIFY(!page.contains(u"12 700Ft"_s));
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

    // The note under the price appears exactly when the supplementary front orders come to at
    // least one net forint; their amount is part of the price.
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

        const PdfReadBack pdf = Rendered(quote, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.back().contains(u"A fenti összeg kiegészítő frontrendelést is tartalmazza!"_s),
                 note);
    }

    // 300 board lines page cleanly: numbered pages, the footer on each, every line whole on one
    // page, in order, and the total after the last.
    void longBoardList()
    {
        QString quoteId;
        const QString jobId = NewJob(&quoteId);
        Run(u"begin"_s, {});
        for (int i = 0; i < 300; ++i) {
            Ttable_w58_b_basic_szabott_lapok l;
            l.basic_munka_id = jobId;
            l.butorlap_id = Scalar(u"select min(butorlap_id) from w58_butorlapok"_s);
            l.a = QString::number(1000 + i);
            l.b = u"400"_s;
            l.db = u"1"_s;
            l.forgathato = u"1"_s;
            l.elzaro1_id = l.elzaro2_id = u"0"_s;
            l.elzaro1_kod = u"K%1"_s.arg(i);
            l.tetel_brutto_erteke = u"1000.00"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(l).isEmpty());
        }
        Run(u"commit"_s, {});
        const TKitchenQuote quote = PrepareKitchenQuote(quoteId, jobId, u"Teszt"_s);
        const PdfReadBack pdf = Rendered(quote, u"boards"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));

        qsizetype first = -1;
        qsizetype last = -1;
        int next = 0;
        static const QRegularExpression line(u"\\b(1\\d{3})\\s+400\\s+1\\s+mindegy\\b"_s);
        for (qsizetype p = 0; p < pdf.pages.size(); ++p) {
            for (auto it = line.globalMatch(pdf.pages[p]); it.hasNext();) {
                const int a = it.next().captured(1).toInt();
                QCOMPARE(a, 1000 + next);
                QVERIFY2(pdf.pages[p].contains(QRegularExpression(u"\\bK%1\\b"_s.arg(next))),
                         qPrintable(u"line %1 split on page %2"_s.arg(next).arg(p + 1)));
                ++next;
                if (first < 0)
                    first = p;
                last = p;
            }
        }
        QCOMPARE(next, 300);
        QVERIFY(last - first >= 5);
        QVERIFY(Flat(pdf.pages[last]).contains(u"EGYEDILEG SZABANDÓK ÖSSZESEN: "_s + Money(300000)));
        for (qsizetype p = 0; p < pdf.pages.size(); ++p) {
            QVERIFY2(pdf.pages[p].contains(u"ellenőrizte (megrendelő)"_s),
                     qPrintable(QString::number(p + 1)));
            QCOMPARE(FooterPageNumber(pdf.pages[p]), int(p + 1));
        }
    }
};

QTEST_MAIN(KitchenQuoteTest)
#include "tst_kitchen_quote.moc"
