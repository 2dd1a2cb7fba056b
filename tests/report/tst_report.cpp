// The band engine rendered to PDF and read back with pdftotext: captions and values, paging of a
// long section (page numbers, headers and footers, no row split by a page break), long texts
// that wrap or are clipped without reaching the next band, the money formats under hu_HU and C,
// and the preview window.
#include "CN_CommonFunctions.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "TErrorDialog.h"
#include "W58Report.h"
#include "W58ReportPreview.h"
#include "W58ReportRenderer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace w58::common;

using namespace Qt::StringLiterals;
using W58Test::PdfReadBack;
using W58Test::PdfWord;

namespace {

using w58::report::Band;
using w58::report::BandKind;
using w58::report::Fit;
using w58::report::Format;

using w58::report::Caption;
using w58::report::MakeBand;
using w58::report::Value;

// The footer every test section carries: time stamp, "oldal N / M", and the signature caption.
Band Footer()
{
    // The label, page number, slash and page count are separate fields, so they read back with a
    // varying number of blanks between them. They sit at 4 points, higher than the signature
    // caption at 16 and its line at 14, which matters when a test looks for the top of the footer.
    return MakeBand(BandKind::PageFooter, 30,
                    {w58::report::PrintedAt({0, 4, 120, 12}), Caption(u"oldal"_s, {230, 4, 30, 12}),
                     w58::report::PageNumber({262, 4, 20, 12}), Caption(u"/"_s, {284, 4, 8, 12}),
                     w58::report::PageCount({294, 4, 20, 12}),
                     Caption(u"ellenőrizte (megrendelő)"_s, {380, 16, 140, 12})},
                    {w58::report::Line(QLineF(380, 14, 520, 14))});
}

// PdfReadBack turns no-break spaces into plain blanks, so an expected text that comes from a
// formatting function has to go through the same replacement before the two can match.
QString Normalised(QString text)
{
    text.replace(QChar(0x00A0), u' ');
    return text;
}

} // namespace

// The rendering tests build a Document in memory, pass it through Rendered, and check failure
// before anything else, because the page and word lists may be empty or incomplete after an error.
// A slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row.
class ReportTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run and deleted with its contents when the object goes. The
    // preview test also relies on it as the folder that the window proposes after a save.
    QTemporaryDir m_dir;

    // An error from WritePdf is returned in the same failure field that Read uses, so a test needs
    // one check for both writing and reading back. The file name comes from the caller; data rows
    // that pass the same name write to the same path, which works because each file is read back
    // before the next row runs.
    PdfReadBack Rendered(const w58::report::Document& document, const QString& name)
    {
        const QString path = m_dir.filePath(name + u".pdf"_s);
        QString error;
        if (!w58::report::WritePdf(document, path, &error)) {
            PdfReadBack failed;
            failed.failure = error;
            return failed;
        }
        return PdfReadBack::Read(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The expected amounts are written the Hungarian way, such as "45 300Ft", so the default
        // locale is fixed here instead of being taken from the machine. A test that changes it has
        // to put it back for those that follow.
        QLocale::setDefault(QLocale(u"hu_HU"_s));
    }

    // Every caption and value of a section shows; a hidden field or band does not; the next
    // section starts on a page of its own and the pages count through both.
    void captionsAndValues()
    {
        w58::report::Section quote;
        // The empty value "nincs" is the condition that hides things below. The value "rejtett"
        // does have a text, so if it is absent from the page, that is due to its condition and not
        // to a lack of content.
        quote.values = {{u"megrendelo"_s, u"Kovács Árpád"_s},
                        {u"osszesen"_s, u"1234567.5"_s},
                        {u"nincs"_s, QString()},
                        {u"rejtett"_s, u"LÁTHATATLAN"_s}};
        const Band title =
            MakeBand(BandKind::Title, 40,
                     {Caption(u"Árajánlat W58 BASIC konyhabútorról"_s, {0, 0, 400, 16}).Bold(),
                      Caption(u"Megrendelő:"_s, {0, 20, 80, 12}), Value(u"megrendelo"_s, {82, 20, 200, 12}),
                      Value(u"rejtett"_s, {300, 20, 200, 12}).ShownIf(u"nincs"_s)});
        const Band column = MakeBand(BandKind::ColumnHeader, 14,
                                     {Caption(u"db"_s, {0, 0, 30, 12}), Caption(u"tétel"_s, {40, 0, 200, 12}),
                                      Caption(u"bruttó ár"_s, {400, 0, 120, 12})});
        const Band detail =
            MakeBand(BandKind::Detail, 14,
                     {Value(u"db"_s, {0, 0, 30, 12}), Value(u"nev"_s, {40, 0, 300, 12}),
                      Value(u"ar"_s, {400, 0, 120, 12}).As(Format::GroupedFt).Aligned(Qt::AlignRight)});
        // The prices carry decimals so that the rounding shows: 45300.00 prints as "45 300Ft" and
        // 1234.50 as "1 235Ft", the half going up.
        quote.rows = {{{u"db"_s, u"2"_s}, {u"nev"_s, u"Alsóelem ajtóval"_s}, {u"ar"_s, u"45300.00"_s}},
                      {{u"db"_s, u"1"_s}, {u"nev"_s, u"Felsőelem üveges"_s}, {u"ar"_s, u"1234.50"_s}}};
        const Band summary =
            MakeBand(BandKind::Summary, 16,
                     {Caption(u"SZEKRÉNYVÁZAK ÖSSZESEN:"_s, {200, 2, 180, 12}).Bold(),
                      Value(u"osszesen"_s, {400, 2, 120, 12}).As(Format::Money).Aligned(Qt::AlignRight)});
        Band hiddenBand = MakeBand(BandKind::Summary, 16, {Caption(u"SOHA NEM LÁTSZIK"_s, {0, 0, 200, 12})});
        // Names the same empty value as the hidden field above, this time for a whole band: its
        // caption is a fixed text, so only the band's condition can keep it off the page.
        hiddenBand.showIf = u"nincs"_s;
        quote.bands = {title, column, detail, summary, hiddenBand, Footer()};

        w58::report::Section total;
        // This section has no rows and no values, only a title and the footer, which is enough to
        // see that it gets a page of its own and that the page count covers both sections.
        total.bands = {
            MakeBand(BandKind::Title, 20, {Caption(u"A konyhabútor ára:"_s, {0, 0, 200, 14}).Bold()}),
            Footer()};

        w58::report::Document document;
        document.title = u"Árajánlat 17"_s;
        document.printedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
        document.sections = {quote, total};

        const PdfReadBack pdf = Rendered(document, u"captions"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 2);
        const QString& first = pdf.pages[0];
        // The total is compared with what CurrencyText makes of the same number, so the report has
        // to agree with the application's own money text. The other amounts and the printing time
        // are written out as they should appear.
        for (const QString& text :
             {u"Árajánlat W58 BASIC konyhabútorról"_s, u"Megrendelő:"_s, u"Kovács Árpád"_s, u"bruttó ár"_s,
              u"Alsóelem ajtóval"_s, u"Felsőelem üveges"_s, u"45 300Ft"_s, u"1 235Ft"_s,
              u"SZEKRÉNYVÁZAK ÖSSZESEN:"_s, Normalised(CN_CommonFunctions::CurrencyText(1234567.5L)),
              u"2026.03.05. 14:07"_s, u"ellenőrizte (megrendelő)"_s})
            QVERIFY2(first.contains(text), qPrintable(u"missing \"%1\" in:\n%2"_s.arg(text, first)));
        QVERIFY(!first.contains(u"LÁTHATATLAN"_s));
        QVERIFY(!first.contains(u"SOHA NEM LÁTSZIK"_s));
        // The second section's title must be missing here as well as present on the next page; its
        // presence there alone would not rule out that it was printed twice.
        QVERIFY(!first.contains(u"A konyhabútor ára:"_s));
        QVERIFY(pdf.pages[1].contains(u"A konyhabútor ára:"_s));
        // The pattern takes any run of blanks, because -layout pads the gaps between separately
        // placed fields according to their distance.
        QVERIFY(first.contains(QRegularExpression(u"oldal\\s+1\\s+/\\s+2"_s)));
        QVERIFY(pdf.pages[1].contains(QRegularExpression(u"oldal\\s+2\\s+/\\s+2"_s)));
    }

    void longSectionPages_data()
    {
        // Each flag is switched off in one row while the other stays on, so a failure points to
        // the header rule or the footer rule by the name of the row.
        QTest::addColumn<bool>("firstPageHeader");
        QTest::addColumn<bool>("lastPageFooter");
        QTest::newRow("headers and footers on every page") << true << true;
        QTest::newRow("no footer on the last page") << true << false;
        QTest::newRow("no header on the first page") << false << true;
    }

    // 300 two-line rows: every row once, in order, both its lines on one page and above the
    // footer; page numbers 1..N; the page header, column header and footer where configured.
    void longSectionPages()
    {
        QFETCH(bool, firstPageHeader);
        QFETCH(bool, lastPageFooter);

        w58::report::Section section;
        section.firstPageHeader = firstPageHeader;
        section.lastPageFooter = lastPageFooter;
        const Band header =
            MakeBand(BandKind::PageHeader, 16, {Caption(u"FEJLÉC"_s, {0, 0, 100, 12}).Bold()});
        const Band title = MakeBand(
            BandKind::Title, 20, {Caption(u"Egyedileg szabandó bútorlap tételek"_s, {0, 0, 300, 14}).Bold()});
        const Band column = MakeBand(BandKind::ColumnHeader, 14, {Caption(u"OSZLOPFEJ"_s, {0, 0, 100, 12})});
        // The two texts of a row sit at 0 and 13 points in a band of 27, on separate lines. A page
        // break that cut through the band would leave them on different pages, which the pairing
        // check below would notice.
        const Band detail =
            MakeBand(BandKind::Detail, 27,
                     {Value(u"sor"_s, {0, 0, 200, 12}), Value(u"megj"_s, {20, 13, 300, 12}),
                      Value(u"ar"_s, {400, 0, 120, 12}).As(Format::GroupedFt).Aligned(Qt::AlignRight)},
                     {w58::report::Line(QLineF(0, 2, 520, 2)).FromBottom()});
        const Band summary =
            MakeBand(BandKind::Summary, 16, {Caption(u"VÉGÖSSZEG"_s, {0, 0, 200, 12}).Bold()});
        section.bands = {header, title, column, detail, summary, Footer()};
        for (int i = 1; i <= 300; ++i) {
            // The same number goes into both texts of the row, so the note can be looked up from
            // the row's own number after the PDF has been read back.
            section.rows.append({{u"sor"_s, u"tétel-%1"_s.arg(i)},
                                 {u"megj"_s, u"megjegyzés-%1"_s.arg(i)},
                                 {u"ar"_s, u"%1.00"_s.arg(i * 1000)}});
        }
        w58::report::Document document;
        document.sections = {section};

        const PdfReadBack pdf = Rendered(document, u"long"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const qsizetype pages = pdf.pages.size();
        // A lower bound that shows the section really was paged: 300 rows of 27 points make 8100
        // points, and on nine pages that would be 900 points of rows each, more than the height of
        // an A4 page.
        QVERIFY2(pages >= 10, qPrintable(QString::number(pages)));

        // Every row's two lines on one page, the rows in order, none twice.
        qsizetype lastPage = 0;
        int seen = 0;
        for (qsizetype p = 0; p < pages; ++p) {
            // Collects the row numbers of one page in the order the text gives them. The hyphen
            // and digits in the pattern keep the title's word "tételek" from counting as a row.
            const QStringList rowsHere = [&] {
                QStringList out;
                static const QRegularExpression row(u"\\btétel-(\\d+)\\b"_s);
                for (auto it = row.globalMatch(pdf.pages[p]); it.hasNext();)
                    out << it.next().captured(1);
                return out;
            }();
            for (const QString& number : rowsHere) {
                // The counter runs on across the pages, so this one comparison covers order, gaps
                // and repeats: after row 41 only 42 passes, and a second 41 or a 43 fails.
                QCOMPARE(number.toInt(), ++seen);
                // The closing word boundary matters for short numbers: without it the note of row
                // 10 would satisfy the search for the note of row 1.
                QVERIFY2(pdf.pages[p].contains(QRegularExpression(u"\\bmegjegyzés-%1\\b"_s.arg(number))),
                         qPrintable(u"row %1 split from its note on page %2"_s.arg(number).arg(p + 1)));
            }
            if (!rowsHere.isEmpty())
                lastPage = p;
        }
        QCOMPARE(seen, 300);
        // The last page must hold at least one row. Together with the summary check further down,
        // this means the summary does not end up alone on a page.
        QCOMPARE(lastPage, pages - 1);

        for (qsizetype p = 0; p < pages; ++p) {
            const QString& text = pdf.pages[p];
            const bool last = p == pages - 1;
            // With the last footer switched off in a document of 12 pages, the footer is expected
            // on pages 1 to 11 and must be absent on page 12. The header rule mirrors this at the
            // other end: without the first header it is expected from page 2 on.
            const bool footer = !last || lastPageFooter;
            const bool pageHeader = p > 0 || firstPageHeader;
            const QString where = u" on page %1 of %2"_s.arg(p + 1).arg(pages);
            // Comparing the search result with the flag tests both directions, so a footer where
            // none belongs fails just like a missing one. The boundary after the total keeps a
            // page count of 1 from matching the start of 12.
            QVERIFY2(text.contains(
                         QRegularExpression(u"oldal\\s+%1\\s+/\\s+%2\\b"_s.arg(p + 1).arg(pages))) == footer,
                     qPrintable(u"page number"_s + where));
            QVERIFY2(text.contains(u"ellenőrizte (megrendelő)"_s) == footer, qPrintable(u"footer"_s + where));
            QVERIFY2(text.contains(u"FEJLÉC"_s) == pageHeader, qPrintable(u"page header"_s + where));
            QVERIFY2(text.contains(u"OSZLOPFEJ"_s), qPrintable(u"column header"_s + where));
            QVERIFY2(text.contains(u"Egyedileg szabandó"_s) == (p == 0), qPrintable(u"title"_s + where));
            QVERIFY2(text.contains(u"VÉGÖSSZEG"_s) == last, qPrintable(u"summary"_s + where));

            // Nothing of a row reaches the footer.
            const QList<PdfWord> signature = pdf.Find(p, u"ellenőrizte"_s);
            // Find compares whole words, so only the first word of the signature caption is looked
            // up. On a page without a footer there is no upper edge to measure against, and the
            // check is left out.
            if (footer) {
                QCOMPARE(signature.size(), 1);
                // Starts from the signature caption and is then raised to the word "oldal", which
                // stands 12 points higher in the footer band. Measuring from the signature alone
                // would let a row run into the page numbers unnoticed.
                qreal footerTop = signature[0].box.top();
                for (const PdfWord& word : pdf.Find(p, u"oldal"_s))
                    footerTop = std::min(footerTop, word.box.top());
                for (const PdfWord& word : pdf.words[p]) {
                    // These two words stand for the whole row, since the price has the same top
                    // and height as the first text.
                    if (word.text.startsWith(u"megjegyzés-"_s) || word.text.startsWith(u"tétel-"_s))
                        QVERIFY2(word.box.bottom() <= footerTop,
                                 qPrintable(u"%1 over the footer"_s.arg(word.text) + where));
                }
            }
        }
    }

    // A row may take its own height (heightFrom), and a separator counted from the bottom stays
    // under it: the rows follow each other at the heights they ask for.
    void rowHeights()
    {
        w58::report::Section section;
        // The 48 given here is the band's fixed height; heightFrom names the row value that sets
        // the height of a single row. The separator is counted from the bottom, so it has to move
        // with that height.
        Band detail = MakeBand(BandKind::Detail, 48, {Value(u"nev"_s, {0, 0, 200, 12})},
                               {w58::report::Line(QLineF(0, 3, 520, 3)).FromBottom()});
        detail.heightFrom = u"magassag"_s;
        section.bands = {detail};
        // The list has heights below, equal to and above the band's own 48, and neighbours differ,
        // so rows printed at one fixed height could not pass.
        const QList<qreal> heights = {48, 32, 72, 48, 32};
        for (qsizetype i = 0; i < heights.size(); ++i)
            section.rows.append(
                {{u"nev"_s, u"sor-%1"_s.arg(i)}, {u"magassag"_s, QString::number(heights[i])}});
        // One more row gives the last listed height a following row to be measured against. Its
        // own height is no number, which must not stop the print; the height it gets instead is
        // not checked.
        section.rows.append({{u"nev"_s, u"sor-%1"_s.arg(heights.size())}, {u"magassag"_s, u"nem szám"_s}});
        w58::report::Document document;
        document.sections = {section};

        const PdfReadBack pdf = Rendered(document, u"heights"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 1);
        for (qsizetype i = 0; i < heights.size(); ++i) {
            const QList<PdfWord> here = pdf.Find(0, u"sor-%1"_s.arg(i));
            const QList<PdfWord> next = pdf.Find(0, u"sor-%1"_s.arg(i + 1));
            QCOMPARE(here.size(), 1);
            QCOMPARE(next.size(), 1);
            // The text sits at the same offset in each row, so the distance between two tops is
            // the height of the upper row: 48 from row 0 to row 1, then 32 from row 1 to row 2.
            // Half a point is allowed for rounding.
            QVERIFY2(qAbs(next[0].box.top() - here[0].box.top() - heights[i]) < 0.5,
                     qPrintable(u"row %1: %2"_s.arg(i).arg(next[0].box.top() - here[0].box.top())));
        }
    }

    void longText_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<qreal>("boxHeight");
        QTest::addColumn<qreal>("bandHeight");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines"); // 0: every word shows

        QStringList words;
        // Padding to two digits gives words of equal length, szó01 to szó40, and each occurs once,
        // so a lost, repeated or shortened word shows up in the comparison.
        for (int i = 1; i <= 40; ++i)
            words << u"szó%1"_s.arg(i, 2, 10, QChar(u'0'));
        const QString sentence = words.join(u' ');
        QTest::newRow("wrap grows the band") << int(Fit::Wrap) << 12.0 << 30.0 << sentence << 0;
        QTest::newRow("clip to one line") << int(Fit::Clip) << 12.0 << 30.0 << sentence << 1;
        QTest::newRow("clip to two lines") << int(Fit::Clip) << 24.0 << 40.0 << sentence << 2;
        // Here the box of 80 points is taller than its band of 26, so the band is what limits the
        // text, and two lines remain although the box has room for more.
        QTest::newRow("clip at the band's bottom") << int(Fit::Clip) << 80.0 << 26.0 << sentence << 2;
        // A single word of 65 characters offers no blank to break at, so this is the one row in
        // which a word may be cut.
        QTest::newRow("clip a word wider than the box")
            << int(Fit::Clip) << 12.0 << 30.0 << u"szó01"_s + QString(60, u'x') << 1;
    }

    // A long text in a 150-point box, a caption under it in the same band and the next band
    // under that: the text shows whole or as whole first lines, inside its box, and never
    // reaches what follows it.
    void longText()
    {
        QFETCH(int, fit);
        QFETCH(qreal, boxHeight);
        QFETCH(qreal, bandHeight);
        QFETCH(QString, text);
        QFETCH(int, lines);

        w58::report::Section section;
        section.values = {{u"hosszu"_s, text}};
        w58::report::Field longField = Value(u"hosszu"_s, {100, 0, 150, boxHeight});
        // The fit travels through the data table as an int and is turned back into the enum here.
        longField.fit = Fit(fit);
        Band band = MakeBand(BandKind::Title, bandHeight, {longField});
        // A caption under the text, where the band has room for one.
        if (boxHeight + 14 <= bandHeight)
            band.fields << Caption(u"ALATTA"_s, {100, boxHeight + 2, 100, 12});
        const Band next = MakeBand(BandKind::Summary, 20, {Caption(u"KÖVETKEZŐ"_s, {100, 0, 100, 12})});
        section.bands = {band, next};
        w58::report::Document document;
        document.sections = {section};

        // The row's name doubles as the file name, so each row writes its own PDF.
        const PdfReadBack pdf = Rendered(document, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 1);

        const QList<PdfWord> nextWords = pdf.Find(0, u"KÖVETKEZŐ"_s);
        QCOMPARE(nextWords.size(), 1);
        // Holds the top of the nearest thing under the text. It starts as the next band and is
        // moved up to the caption when there is one.
        qreal below = nextWords[0].box.top();
        const QList<PdfWord> under = pdf.Find(0, u"ALATTA"_s);
        // A second field means that the caption was added. That needs 14 points under the box: a
        // 24-point box in a band of 40 has room, as 38 fits, while the 80-point box in a band of
        // 26 has none.
        if (band.fields.size() > 1) {
            QCOMPARE(under.size(), 1);
            QVERIFY(under[0].box.bottom() <= below);
            below = under[0].box.top();
        }

        const QStringList expected = text.split(u' ');
        QStringList shown;
        QList<qreal> lineTops;
        // Word boxes are measured from the corner of the page, whereas the field's 100 points
        // count from the left margin, so the margin is added before the two are compared.
        const qreal left = document.margins.left() + 100;
        for (const PdfWord& word : pdf.words[0]) {
            if (word.text == u"KÖVETKEZŐ"_s || word.text == u"ALATTA"_s)
                continue;
            shown << word.text;
            QVERIFY2(word.box.bottom() <= below, qPrintable(word.text + u" reaches what follows"_s));
            QVERIFY2(word.box.left() >= left - 0.5 && word.box.right() <= left + 150 + 0.5,
                     qPrintable(word.text + u" outside its box"_s));
            // Words of one line share nearly the same top, so a new line is counted only when the
            // top lies more than one point below that of the last counted line. This relies on the
            // words arriving from top to bottom.
            if (lineTops.isEmpty() || word.box.top() > lineTops.back() + 1)
                lineTops << word.box.top();
        }
        if (lines == 0) {
            QCOMPARE(shown, expected);
            // More than two lines show that the text grew past its box, which at 12 points is as
            // high as the one-line row allows.
            QVERIFY(lineTops.size() > 2);
        } else {
            QCOMPARE(lineTops.size(), lines);
            QVERIFY(!shown.isEmpty());
            // Whole words from the start; a word is cut only when it alone is wider than the box.
            for (qsizetype i = 0; i + 1 < shown.size(); ++i)
                QCOMPARE(shown[i], expected[i]);
            // The loop above leaves out the last word shown, because that is where a cut would be.
            // With several words it must still be whole, and fewer words than given prove that
            // something was clipped. With a single word, only a shorter beginning of it may show.
            if (expected.size() > 1) {
                QVERIFY(shown.size() < expected.size());
                QCOMPARE(shown.back(), expected[shown.size() - 1]);
            } else {
                QVERIFY(expected[0].startsWith(shown[0]) && shown[0].size() < expected[0].size());
            }
        }
    }

    // Page numbers and the printing time move down under a text that wrapped above them.
    void pageFieldsUnderWrappedText()
    {
        w58::report::Section section;
        QStringList words;
        for (int i = 1; i <= 30; ++i)
            words << u"hosszú%1"_s.arg(i);
        section.values = {{u"szoveg"_s, words.join(u' ')}};
        // The page number and the time start at 14 points, just under a box meant for one line.
        // Thirty words in a width of 120 points need more, so the wrapped text would run over both
        // fields if they stayed where they are.
        section.bands = {
            MakeBand(BandKind::Title, 40,
                     {Value(u"szoveg"_s, {0, 0, 120, 12}).Wrapped(), w58::report::PageNumber({0, 14, 40, 12}),
                      w58::report::PrintedAt({60, 14, 120, 12})})};
        w58::report::Document document;
        document.printedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
        document.sections = {section};

        const PdfReadBack pdf = Rendered(document, u"pagefields"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        // The last word lies on the lowest line of the wrapped text, so its bottom edge is the
        // limit for everything that follows.
        const QList<PdfWord> last = pdf.Find(0, u"hosszú30"_s);
        QCOMPARE(last.size(), 1);
        // The printing time contains a blank and reads back as two words, so date and time are
        // looked up separately. The page number is found by an exact match, which keeps the 1 in
        // "hosszú1" from counting.
        for (const QString& text : {u"1"_s, u"2026.03.05."_s, u"14:07"_s}) {
            const QList<PdfWord> found = pdf.Find(0, text);
            QCOMPARE(found.size(), 1);
            QVERIFY2(found[0].box.top() >= last[0].box.bottom(),
                     qPrintable(text + u" overlaps the text above"_s));
        }
    }

    void moneyFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("groupedFt");
        QTest::addColumn<QString>("money");

        // The two formats differ in more than rounding: under hu_HU the grouped one has no blank
        // before "Ft" and the money one has. Under C the grouped one uses commas and keeps "Ft",
        // while the money one is a bare number.
        QTest::newRow("hu_HU") << u"hu_HU"_s << u"1234567.6"_s << u"1 234 568Ft"_s << u"1 234 568 Ft"_s;
        // A decimal comma is read as well as a point, and the rounding carries into a new group:
        // 999,5 becomes 1 000.
        QTest::newRow("hu_HU comma") << u"hu_HU"_s << u"999,5"_s << u"1 000Ft"_s << u"1 000 Ft"_s;
        QTest::newRow("C") << u"C"_s << u"1234567.6"_s << u"1,234,568Ft"_s << u"1234568"_s;
        QTest::newRow("C zero") << u"C"_s << u"0.00"_s << u"0Ft"_s << u"0"_s;
        // A value that is no number prints as it is rather than stopping the print.
        QTest::newRow("no number") << u"hu_HU"_s << u"n/a"_s << u"n/a"_s << u"n/a"_s;
    }

    void moneyFormats()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(QString, groupedFt);
        QFETCH(QString, money);

        // The locale has to be in place before rendering, since the formats are applied there.
        QLocale::setDefault(QLocale(locale));
        w58::report::Section section;
        section.values = {{u"ar"_s, value}};
        const Band band =
            MakeBand(BandKind::Title, 40,
                     {Caption(u"maszk:"_s, {0, 0, 60, 12}),
                      Value(u"ar"_s, {60, 0, 140, 12}).As(Format::GroupedFt).Aligned(Qt::AlignRight),
                      Caption(u"pénz:"_s, {0, 20, 60, 12}),
                      Value(u"ar"_s, {60, 20, 140, 12}).As(Format::Money).Aligned(Qt::AlignRight)});
        section.bands = {band};
        w58::report::Document document;
        document.sections = {section};
        const PdfReadBack pdf = Rendered(document, u"money"_s);
        // Put back before the first check, because a failing check leaves the method at once and
        // the later tests would then run under the wrong locale.
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));

        QStringList lines;
        // Asking for page 0 through value gives an empty string when there is no page, so the
        // comparison fails with a readable difference instead of an index error. Simplifying each
        // line shrinks the padding between label and amount to one blank.
        for (const QString& line : pdf.pages.value(0).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        // The whole list is compared, so an extra or missing line fails just as a wrong amount
        // does.
        QCOMPARE(lines, QStringList({u"maszk: "_s + groupedFt, u"pénz: "_s + money}));
    }

    // The preview window has no minimise and maximise buttons, shows the pages the PDF has, and
    // saves the PDF; a PDF that cannot be written is reported in the error dialog.
    void preview()
    {
        w58::report::Section section;
        // Seven rows of 200 points make 1400 points, more than an A4 page holds, so the preview
        // has several pages to count.
        const Band detail = MakeBand(BandKind::Detail, 200, {Value(u"nev"_s, {0, 0, 200, 12})});
        section.bands = {detail, Footer()};
        for (int i = 1; i <= 7; ++i)
            section.rows.append({{u"nev"_s, u"elem-%1"_s.arg(i)}});
        w58::report::Document document;
        document.title = u"Árajánlat 42"_s;
        document.sections = {section};

        w58::report::TReportPreview preview(document, u"42"_s);
        const Qt::WindowFlags flags = preview.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        preview.show();
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        // The preview may lay out its pages only after the window is shown, so the test lets
        // events run until there is a page count instead of reading it straight away.
        QTRY_VERIFY(pages->pageCount() > 0);
        QVERIFY(preview.findChild<QAction*>(u"act_pdf_mentese"_s));

        const QString path = m_dir.filePath(u"saved.pdf"_s);
        QVERIFY(preview.SavePdf(path));
        const PdfReadBack pdf = PdfReadBack::Read(path);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pages->pageCount(), int(pdf.pages.size()));
        QVERIFY(pdf.pages.size() >= 2);
        QVERIFY(pdf.pages.back().contains(u"elem-7"_s));
        // This depends on the save just above: the proposal joins the folder of that save with the
        // name given to the constructor.
        QCOMPARE(preview.ProposedPdfPath(), QDir(m_dir.path()).filePath(u"42.pdf"_s));

        // The tool bar's command asks where to save, proposing the last folder and the name.
        const QString chosen = m_dir.filePath(u"valasztott"_s);
        W58Test::TModalDriver saveAs;
        QString proposed;
        // The handler is set up before Run triggers the action. It notes the proposed file first,
        // as typing a new name replaces it.
        saveAs.ExpectWindow<QFileDialog>([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles().value(0);
            // This is the object name of the line edit in Qt's own file dialog; a native dialog
            // has no such child, and the check after it would fail.
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(chosen); // typed without the extension
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY2(saveAs.Run([&] { preview.findChild<QAction*>(u"act_pdf_mentese"_s)->trigger(); }),
                 qPrintable(saveAs.Failures()));
        QCOMPARE(proposed, QDir(m_dir.path()).filePath(u"42.pdf"_s));
        // The name was typed without an extension, so finding the file under this path shows that
        // ".pdf" was added on the way.
        const PdfReadBack chosenPdf = PdfReadBack::Read(chosen + u".pdf"_s);
        QVERIFY2(chosenPdf.failure.isEmpty(), qPrintable(chosenPdf.failure));
        QCOMPARE(chosenPdf.pages, pdf.pages);

        // The folders in this path do not exist, so the file cannot be created there.
        const QString unwritable = m_dir.filePath(u"nincs/ilyen/mappa/x.pdf"_s);
        W58Test::TModalDriver driver;
        driver.ExpectWindow<TErrorDialog>([&](TErrorDialog* dialog) {
            QVERIFY(dialog->Message().contains(unwritable));
            dialog->accept();
        });
        // Starts as true so that the false expected below can only come from SavePdf itself.
        bool saved = true;
        QVERIFY2(driver.Run([&] { saved = preview.SavePdf(unwritable); }), qPrintable(driver.Failures()));
        QVERIFY(!saved);
        preview.close();
    }
};

// Supplies main with the application object that the preview window and its dialogs need. The
// include after it brings in the generated code for the Q_OBJECT class, which is declared in a
// source file and not in a header.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
