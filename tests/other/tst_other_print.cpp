// The printed other-furniture quote on a demo installation, rendered to PDF and read back with
// pdftotext: the header block and the five rows of each line, the empty values of left-joined
// boards and handles, the stored price texts beside totals summed from the numeric values, a quote
// without lines, the editor's "Nyomtat" with the preview's "PDF mentése", and w58admin's
// print-quote, which writes the same document without a window.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "ModalDriver.h"
#include "OtherQuotePrint.h"
#include "PdfReadBack.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "TestInstallation.h"
#include "W58ReportPreview.h"
#include "W58ReportRenderer.h"
#include "WidgetHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::other;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::PdfReadBack;
using W58Test::TModalDriver;

namespace {

// The currency text as pdftotext reads it back (no-break spaces as blanks).
QString MoneyAsRead(long double value)
{
    return CN_CommonFunctions::CurrencyText(value).replace(QChar(0x00A0), u' ');
}

QString Flat(const PdfReadBack& pdf)
{
    return pdf.pages.join(u'\n').simplified();
}

// The page lines whose text, blanks collapsed, is exactly that.
int LinesEqual(const PdfReadBack& pdf, const QString& text)
{
    int count = 0;
    for (const QString& page : pdf.pages)
        for (const QString& line : page.split(u'\n'))
            if (line.simplified() == text)
                ++count;
    return count;
}

// The pages with the printing time left out, so two prints of one document compare.
QStringList WithoutTime(QStringList pages)
{
    static const QRegularExpression stamp(u"\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d"_s);
    for (QString& page : pages)
        page.replace(stamp, u"<idő>"_s);
    return pages;
}

} // namespace

class OtherPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QTemporaryDir m_out;
    QStringList m_errors;
    QString m_quote;

    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    void Run(const QString& statement, const QStringList& values = {})
    {
        Db().Execute(statement, values, false);
    }
    PdfReadBack Printed(const QString& quote, const QString& customer, const QString& name)
    {
        const w58::other::OtherQuotePrint print = w58::other::PrepareOtherQuote(quote, customer);
        const QString path = m_out.filePath(name + u".pdf"_s);
        QString error;
        if (!w58::report::WritePdf(print.document, path, &error)) {
            PdfReadBack failed;
            failed.failure = error;
            return failed;
        }
        return PdfReadBack::Read(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_quote = Scalar(u"select arajanlat_id from w58_arajanlat where arajanlat_tipus=3"_s);
        QVERIFY(!m_quote.isEmpty());
    }
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }
    void cleanupTestCase() { m_install.reset(); }

    // The header block with the quote number, the name passed in and the summed totals; each line
    // on its five rows; the desk without front and handle prints its captions with nothing after.
    void demoQuote()
    {
        const PdfReadBack pdf = Printed(m_quote, u"Tóth Katalin"_s, u"demo"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 1);
        const QString text = Flat(pdf);
        const long double net =
            Scalar(
                u"select sum(netto_eladasi_ar) from w58_arajanlat_tetel_egyeb where active=1 and arajanlat_id=?"_s,
                {m_quote})
                .toDouble();
        const long double gross =
            Scalar(
                u"select sum(brutto_eladasi_ar) from w58_arajanlat_tetel_egyeb where active=1 and arajanlat_id=?"_s,
                {m_quote})
                .toDouble();
        for (const QString& expected :
             {u"Árajánlat - egyéb bútorok"_s, u"az árajánlat sorszáma: "_s + m_quote,
              u"a megrendelő neve: Tóth Katalin"_s, u"Összesített értékek"_s, u"nettó: "_s + MoneyAsRead(net),
              u"bruttó: "_s + MoneyAsRead(gross), u"mennyiség megnevezés / besorolás nettó ár bruttó ár"_s,
              u"1 ÍRÓASZTAL 120"_s, u"2 KOMÓD 4 FIÓKOS"_s, u"fogantyú: FG-160-01"_s,
              u"fogantyú: FG-128-01"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" in: "_s + text));
        QVERIFY(text.contains(u"GARDRÓB "_s + MoneyAsRead(124900) + u' ' + MoneyAsRead(124900 * 1.27L)));
        // Left-joined empties: only the desk has neither front board nor handle.
        QCOMPARE(LinesEqual(pdf, u"frontszín:"_s), 1);
        QCOMPARE(LinesEqual(pdf, u"fogantyú:"_s), 1);
        QCOMPARE(text.count(u"korpusz szín:"_s), 3);
        // The page footer: the printing time at the left, the page number.
        QVERIFY(QRegularExpression(u"\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d 1$"_s).match(text).hasMatch());
    }

    // A line's prices are the texts stored with it; the totals are summed from the numbers.
    void storedTextsAndSummedTotals()
    {
        const QString quote = Scalar(u"select max(arajanlat_id) from w58_arajanlat"_s);
        Run(u"insert into w58_arajanlat (megrendelo_neve, arajanlat_tipus) values ('Próba', 3)"_s);
        const QString q = Scalar(u"select max(arajanlat_id) from w58_arajanlat"_s);
        QVERIFY(q != quote);
        const QString product =
            Scalar(u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam='EB-3002'"_s);
        Run(u"insert into w58_arajanlat_tetel_egyeb (rogzitette, katalogus_adat_id, mennyiseg, korpusz_szin, "
            u"front_szin,"
            u" raktari_fogo_id, netto_eladasi_ar, brutto_eladasi_ar, ft_netto_eladasi_ar, "
            u"ft_brutto_eladasi_ar,"
            u" arajanlat_id) values (99, ?, 1, 9999, 0, 0, '1000.50', '1270.64', 'N-SZÖVEG', 'B-SZÖVEG', ?)"_s,
            {product, q});
        Run(u"insert into w58_arajanlat_tetel_egyeb (rogzitette, katalogus_adat_id, mennyiseg, korpusz_szin, "
            u"front_szin,"
            u" raktari_fogo_id, netto_eladasi_ar, brutto_eladasi_ar, ft_netto_eladasi_ar, "
            u"ft_brutto_eladasi_ar,"
            u" arajanlat_id, active) values (1, ?, 1, 0, 0, 0, '5000.00', '6350.00', 'KIKAPCSOLT', 'KIKAPCSOLT', ?, 0)"_s,
            {product, q});
        const PdfReadBack pdf = Printed(q, u"Próba"_s, u"texts"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString text = Flat(pdf);
        QVERIFY2(text.contains(u"KISBÚTOR N-SZÖVEG B-SZÖVEG"_s), qPrintable(text));
        QVERIFY(text.contains(u"nettó: "_s + MoneyAsRead(1000.50L)));
        QVERIFY(text.contains(u"bruttó: "_s + MoneyAsRead(1270.64L)));
        QVERIFY(!text.contains(u"KIKAPCSOLT"_s)); // the switched-off line
        // A board that does not exist (left join) prints nothing after its caption.
        QCOMPARE(LinesEqual(pdf, u"korpusz szín:"_s), 1);
    }

    void quoteWithoutLines()
    {
        Run(u"insert into w58_arajanlat (megrendelo_neve, arajanlat_tipus) values ('Üres', 3)"_s);
        const QString q = Scalar(u"select max(arajanlat_id) from w58_arajanlat"_s);
        const PdfReadBack pdf = Printed(q, u"Üres"_s, u"empty"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString text = Flat(pdf);
        QVERIFY2(text.contains(u"nettó: "_s + MoneyAsRead(0)), qPrintable(text));
        QVERIFY(text.contains(u"bruttó: "_s + MoneyAsRead(0)));
        QVERIFY(text.contains(u"a megrendelő neve: Üres"_s));
        QVERIFY(!text.contains(u"korpusz szín:"_s));
    }

    // "Nyomtat" previews the quote with the name the editor shows; "PDF mentése" proposes the
    // quote number as the file name; the preview has no minimise and maximise buttons.
    void editorPrints()
    {
        const QString folder = m_out.filePath(u"saved"_s);
        QVERIFY(QDir().mkpath(folder));
        QString proposed;
        TModalDriver driver;
        driver.ExpectWindow<Tegyeb_butor_arajanlat_keszites>([](Tegyeb_butor_arajanlat_keszites* e) {
            QTRY_VERIFY(!W58Test::FindControl<QLabel>(e, u"lbl_megrendelo_neve"_s)->text().isEmpty());
            W58Test::FindControl<QAbstractButton>(e, u"btn_nyomtat"_s)->click();
            e->reject();
        });
        driver.ExpectWindow<w58::report::TReportPreview>([](w58::report::TReportPreview* preview) {
            QVERIFY(!(preview->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(preview->windowFlags() & Qt::WindowMaximizeButtonHint));
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(pages);
            QTRY_COMPARE(pages->pageCount(), 1);
            auto* save = preview->findChild<QAction*>(u"act_pdf_mentese"_s);
            QVERIFY(save);
            save->trigger();
            preview->reject();
        });
        driver.ExpectWindow<QFileDialog>([&](QFileDialog* dialog) {
            proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(QDir(folder).filePath(proposed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY2(driver.Run([&] { w58::other::OpenOtherQuoteEditor(nullptr, m_quote, {}); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(proposed, m_quote + u".pdf"_s);
        const PdfReadBack pdf = PdfReadBack::Read(QDir(folder).filePath(proposed));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QVERIFY(Flat(pdf).contains(u"a megrendelő neve: Tóth Katalin"_s));
        QVERIFY(Flat(pdf).contains(u"KOMÓD 4 FIÓKOS"_s));
    }

    // print-quote writes the quote with the customer name it holds, page for page as the editor's.
    void tool()
    {
        const QString path = m_out.filePath(u"tool.pdf"_s);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"LC_ALL"_s, u"hu_HU.UTF-8"_s);
        env.remove(u"DISPLAY"_s);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(W58ADMIN_EXECUTABLE),
                      {u"print-quote"_s, m_install->folder(), u"--quote"_s, m_quote, u"--pdf"_s, path});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const PdfReadBack printed = PdfReadBack::Read(path);
        const PdfReadBack own = Printed(m_quote, u"Tóth Katalin"_s, u"own"_s);
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY(Flat(printed).contains(u"a megrendelő neve: Tóth Katalin"_s));
        QCOMPARE(WithoutTime(printed.pages), WithoutTime(own.pages));
    }
};

QTEST_MAIN(OtherPrintTest)
#include "tst_other_print.moc"
