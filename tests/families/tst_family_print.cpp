// The printed family quote on a real demo installation, rendered to PDF and read back with
// pdftotext: the header block from the header row, the lines as the editor lists them, and the
// worktop groups the editor hands in, each on its own line; damaged stored amounts refused, and
// w58admin's print-quote on an installation without its catalogue.
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "FamilyQuote.h"
#include "FamilyQuotePrint.h"
#include "IFACE_BASE_w58.h"
#include "PdfReadBack.h"
#include "TestInstallation.h"
#include "W58ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::common;
using namespace w58::families;
using namespace w58::store;
using W58Test::PdfReadBack;

class FamilyPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QString m_demoQuote;
    int m_quote = 8000;

    PdfReadBack Rendered(const w58::report::Document& document, const QString& name)
    {
        const QString path = m_install->path(name + u".pdf"_s);
        QString error;
        if (!w58::report::WritePdf(document, path, &error)) {
            PdfReadBack failed;
            failed.failure = error;
            return failed;
        }
        return PdfReadBack::Read(path);
    }

    struct ToolRun
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // w58admin as its own process, without a display.
    static ToolRun W58Admin(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_s);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(W58ADMIN_EXECUTABLE), args);
        ToolRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // A quote with a header row of that family number and the first base worktop and glass; with
    // stored, its row of the register too (print-quote looks the quote up there).
    QString QuoteWithHeader(int family, bool stored = false)
    {
        QString quote = QString::number(++m_quote);
        if (stored) {
            Ttable_w58_arajanlat q;
            q.megrendelo_neve = u"Sérült Összeg"_s;
            q.arajanlat_tipus = u"2"_s;
            q.statusza = u"0"_s;
            quote = IFACE_BASE_w58::Insert(q);
        }
        HeaderEntry e;
        e.family = family;
        e.worktopId = WorktopChoices(true, BaseWorktops()).value(0).id;
        e.glassId = GlassChoices(true).value(0).id;
        e.cornice = u"1"_s;
        if (!SaveHeader(quote, e))
            return {};
        UpdateTotals(quote, 1);
        return quote;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        m_demoQuote = DB_DatabaseFunctions::SelectValues(u"arajanlat_id"_s, u"w58_arajanlat"_s,
                                                         u"arajanlat_tipus=2 and active=1"_s)
                          .value(0);
        QVERIFY(!m_demoQuote.isEmpty());
    }

    // The demo's Relka quote: header block, lines, and the groups the editor shows.
    void demoQuote()
    {
        const QStringList groups = PrintedGroupTexts(GroupLabels(m_demoQuote, true));
        const w58::report::Document document = PrepareFamilyQuote(m_demoQuote, groups);
        QCOMPARE(document.sections.size(), 1);
        const w58::report::Section& s = document.sections.front();
        QCOMPARE(s.values.value(PrintValue::Colour), u"CALVADOS (Relka)"_s);
        QCOMPARE(s.values.value(PrintValue::Worktop), u"K101 (alapáras)"_s);
        QCOMPARE(s.values.value(PrintValue::Glass), u"Szatinált üveg 4 mm (feláras)"_s);
        QVERIFY(s.values.value(PrintValue::Cornice).startsWith(u"2 szál = "_s));
        // Metres read as a length: the stored 4.20 without its tail of zeros.
        QVERIFY(s.values.value(PrintValue::Splashback)
                    .startsWith(CN_CommonFunctions::PlainNumberText(u"4.20"_s) + u" fm = "_s));
        QCOMPARE(s.rows.size(), 9);

        const PdfReadBack pdf = Rendered(document, u"demo"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString text = pdf.pages.join(u'\n');
        for (const QString& expected :
             {u"Árajánlat - konyhabútorról (Relka,Vira,Pavona,Lorn bútorcsalád)"_s,
              u"az árajánlat sorszáma:"_s, u"Szabó Ferenc"_s, u"Összesített értékek"_s, u"CALVADOS (Relka)"_s,
              u"K101 (alapáras)"_s, u"Szatinált üveg 4 mm (feláras)"_s, u"vízvető végzáró:"_s,
              u"Munakalap hogyan?"_s, u"Munkalap túllógások (mm)"_s, u"RELKA-A-SAROK-B"_s,
              u"egybe az A-s korpuszokkal"_s, u"bal: 25"_s, u"Egybefüggő munkalapok:"_s,
              u"RELKA-BLOKK-200-J"_s}) {
            QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_s + text));
        }
        for (const QString& g : groups) {
            if (!g.isEmpty())
                QVERIFY2(text.contains(g), qPrintable(g));
        }
    }

    // print-quote writes the family quote with the runs its editor shows, page for page as the editor's.
    void tool()
    {
        const QString path = m_install->path(u"tool.pdf"_s);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_s);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(W58ADMIN_EXECUTABLE),
                      {u"print-quote"_s, m_install->folder(), u"--quote"_s, m_demoQuote, u"--pdf"_s, path});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const PdfReadBack printed = PdfReadBack::Read(path);
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        const PdfReadBack own = Rendered(
            PrepareFamilyQuote(m_demoQuote, PrintedGroupTexts(GroupLabels(m_demoQuote, true))), u"own"_s);
        QVERIFY2(own.failure.isEmpty(), qPrintable(own.failure));
        // The printing time may have moved on by a minute between the two.
        const auto withoutTime = [](QStringList pages) {
            for (QString& page : pages)
                page.remove(QRegularExpression(u"\\d{4}\\.\\d{2}\\.\\d{2}\\. \\d{2}:\\d{2}"_s));
            return pages;
        };
        QCOMPARE(withoutTime(printed.pages), withoutTime(own.pages));
        QVERIFY(printed.pages.join(u'\n').contains(u"A:205.00cm"_s));
    }

    void damagedAmount_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("told"); // a part of the tool's message
        QTest::newRow("not a number") << u"vizveto_brutto_ara"_s << u"NaN"_s << u"'NaN'"_s;
        QTest::newRow("infinite") << u"vizveto_sarok_brutto_ara"_s << u"inf"_s << u"'inf'"_s;
        QTest::newRow("beyond any price") << u"osszesen_brutto_ar"_s << u"1e400"_s << u"pénzösszeggé"_s;
        QTest::newRow("400 digits") << u"parkanylec_brutto_ara"_s << QString(400, u'9') << u"pénzösszeggé"_s;
        QTest::newRow("negative beyond any price")
            << u"osszesen_netto_ar"_s << u"-1e30"_s << u"pénzösszeggé"_s;
        QTest::newRow("words") << u"fenylec_brutto_ara"_s << u"12 ezer"_s << u"'12 ezer'"_s;
        QTest::newRow("two points") << u"vizveto_veg_brutto_ara"_s << u"1.5.2"_s << u"'1.5.2'"_s;
    }

    // A stored amount that is no price is refused with the conversion error, never printed as it
    // stands ("= NaN"); print-quote says so, fails and writes no file.
    void damagedAmount()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        const QString quote = QuoteWithHeader(1, true);
        QVERIFY(!quote.isEmpty());
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat_fejlec_relka"_s, {column}, {stored},
                                            u"arajanlat_id=?"_s, {quote});
        QCOMPARE(DB_DatabaseFunctions::SelectValues(column, u"w58_arajanlat_fejlec_relka"_s,
                                                    u"arajanlat_id=?"_s, QString(), {quote}),
                 QStringList{stored});
        QVERIFY_THROWS_EXCEPTION(CN_CommonMathFunctions::ConversionError,
                                 PrepareFamilyQuote(quote, QStringList(7)));

        const QString path = m_install->path(u"damaged.pdf"_s);
        const ToolRun run =
            W58Admin({u"print-quote"_s, m_install->folder(), u"--quote"_s, quote, u"--pdf"_s, path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"w58admin print-quote: "_s) && run.err.contains(told),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(path));
    }

    void toolWithoutCatalogue_data()
    {
        QTest::addColumn<QString>("kind"); // arajanlat_tipus
        QTest::newRow("kitchen") << u"1"_s;
        QTest::newRow("family") << u"2"_s;
        QTest::newRow("other furniture") << u"3"_s;
    }

    // An installation whose catalogue file is missing: print-quote names that file, as the client
    // does at its start, instead of a failed statement, and ends with a failure.
    void toolWithoutCatalogue()
    {
        QFETCH(QString, kind);
        const QString quote =
            DB_DatabaseFunctions::SelectValues(u"min(arajanlat_id)"_s, u"w58_arajanlat"_s,
                                               u"active=1 and arajanlat_tipus=?"_s, QString(), {kind})
                .value(0);
        QVERIFY(!quote.isEmpty());
        QTemporaryDir bare;
        QVERIFY(bare.isValid());
        for (const QString& file : {u"W58_asztalos.ini"_s, u"w58.s3db"_s})
            QVERIFY(QFile::copy(m_install->path(file), bare.filePath(file)));
        const QString path = bare.filePath(u"x.pdf"_s);
        const ToolRun run = W58Admin({u"print-quote"_s, bare.path(), u"--quote"_s, quote, u"--pdf"_s, path});
        QCOMPARE(run.exitCode, 1);
        const QString catalogue = QDir::toNativeSeparators(
            QDir(bare.path()).absoluteFilePath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s));
        QVERIFY2(run.err.contains(u"Hiányzik az alapanyag katalógus ("_s + catalogue + u")!"_s),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(u"select"_s, Qt::CaseInsensitive), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(bare.filePath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s)));
    }

    // Each group text goes to its own line: D under the empty B and C lines, not on C's.
    void groupDPrintsOnTheDLine()
    {
        const QStringList groups{u"A:120.00cm"_s, QString(), QString(),     u"D:60.00cm"_s,
                                 QString(),       QString(), u"G:30.00cm"_s};
        const PdfReadBack pdf = Rendered(PrepareFamilyQuote(m_demoQuote, groups), u"groups"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const qsizetype last = pdf.pages.size() - 1;
        const auto a = pdf.Find(last, u"A:120.00cm"_s);
        const auto d = pdf.Find(last, u"D:60.00cm"_s);
        const auto g = pdf.Find(last, u"G:30.00cm"_s);
        QCOMPARE(a.size(), 1);
        QCOMPARE(d.size(), 1);
        QCOMPARE(g.size(), 1);
        const qreal line = (g.front().box.top() - a.front().box.top()) / 6;
        QVERIFY(line > 8);
        QVERIFY(qAbs(d.front().box.top() - a.front().box.top() - 3 * line) < 1);
    }

    void colourOutsideTheFamilies_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("colour");
        QTest::newRow("Lorn") << 4 << u"ÉGER (Lorn)"_s;
        QTest::newRow("zero") << 0 << QString();
        QTest::newRow("five") << 5 << QString();
    }
    void colourOutsideTheFamilies()
    {
        QFETCH(int, family);
        QFETCH(QString, colour);
        const QString quote = QuoteWithHeader(family);
        QVERIFY(!quote.isEmpty());
        const w58::report::Document document = PrepareFamilyQuote(quote, QStringList(7));
        QCOMPARE(document.sections.front().values.value(PrintValue::Colour), colour);
        const PdfReadBack pdf = Rendered(document, u"colour"_s + QString::number(family));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString text = pdf.pages.join(u'\n');
        QVERIFY(text.contains(u"a konyhabútor színe:"_s));
        for (const QString& other :
             {u"CALVADOS (Relka)"_s, u"JUHAR (Vira)"_s, u"CSERESZNYE (Pavona)"_s, u"ÉGER (Lorn)"_s})
            QCOMPARE(text.contains(other), other == colour);
    }

    // No lines: the header block and the group lines, no column titles and no rows.
    void quoteWithoutItems()
    {
        const QString quote = QuoteWithHeader(2);
        QVERIFY(!quote.isEmpty());
        const w58::report::Document document = PrepareFamilyQuote(
            quote, {QString(), u"B:90.00cm"_s, QString(), QString(), QString(), QString(), QString()});
        QVERIFY(document.sections.front().rows.isEmpty());
        const PdfReadBack pdf = Rendered(document, u"empty"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(pdf.pages.size(), 1);
        const QString text = pdf.pages.front();
        QVERIFY(text.contains(u"JUHAR (Vira)"_s));
        QVERIFY(text.contains(u"1 szál = "_s));
        QVERIFY(text.contains(u"Egybefüggő munkalapok:"_s));
        QVERIFY(text.contains(u"B:90.00cm"_s));
        QVERIFY(!text.contains(u"Munakalap hogyan?"_s));
        QVERIFY(!text.contains(u"bal:"_s));
    }

    // Without a header row the block keeps its captions and the quote's own number and name.
    void quoteWithoutHeader()
    {
        const w58::report::Document document = PrepareFamilyQuote(u"8999"_s, QStringList(7));
        const w58::report::Values& v = document.sections.front().values;
        QCOMPARE(v.value(PrintValue::QuoteNumber), u"8999"_s);
        QVERIFY(v.value(PrintValue::Colour).isEmpty());
        QVERIFY(v.value(PrintValue::Net).isEmpty());
        const PdfReadBack pdf = Rendered(document, u"noheader"_s);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QVERIFY(pdf.pages.front().contains(u"a kiválasztott munkalap:"_s));
    }
};

QTEST_MAIN(FamilyPrintTest)
#include "tst_family_print.moc"
