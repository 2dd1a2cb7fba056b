// The cut list and the part labels on paper, on a demo installation: `w58admin print-cutlist`
// writes both PDFs, the editor's "Szabásjegyzék" and "Címkék" preview them, and every PDF is read
// back with pdftotext, the labels with their positions: one label per piece, each in its cell.
#include "DB_DatabaseConnection.h"
#include "KitchenCutList.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "TestInstallation.h"
#include "Torlapabasic_bevitel.h"
#include "W58KitchenEditor.h"
#include "W58ReportPreview.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"

#include <QAbstractButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace w58::common;
using namespace w58::kitchen;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::PdfReadBack;
using W58Test::PdfWord;
using W58Test::TModalDriver;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun W58Admin(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LC_ALL"_s, u"hu_HU.UTF-8"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(W58ADMIN_EXECUTABLE), args);
    if (!process.waitForFinished(120000))
        qFatal("w58admin did not finish");
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Flat(const QStringList& pages)
{
    return pages.join(u'\n').simplified();
}

// The cell of the label sheet a point lies in: page-local column and row, -1 outside the sheet.
QPoint CellAt(const QPointF& at)
{
    const int column = int(std::floor(at.x() / LabelSheet::Width));
    const int row = int(std::floor((at.y() - LabelSheet::Top) / LabelSheet::Height));
    if (column < 0 || column >= LabelSheet::Columns || row < 0 || row >= LabelSheet::Rows)
        return {-1, -1};
    return {column, row};
}

QRectF CellBox(const QPoint& cell)
{
    return {cell.x() * LabelSheet::Width, LabelSheet::Top + cell.y() * LabelSheet::Height, LabelSheet::Width,
            LabelSheet::Height};
}

} // namespace

class KitchenCutListPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QTemporaryDir m_out;

    TDatabaseConnection& Db() { return m_install->connection(); }
    QString FullQuote() const { return m_install->result().quoteIds.last(); }

    // Checks the label sheets against the cut list: label k of n on page (k-1)/24, in its cell
    // by rows of three, with its part name and size, and no word of any label outside its cell.
    void CheckLabels(const PdfReadBack& pdf, const TCutList& list)
    {
        struct Expected
        {
            QString name, size;
        };
        QList<Expected> expected;
        for (const TCutMaterial& m : list.materials)
            for (const TCutPiece& p : m.pieces)
                for (int i = 0; i < p.pieces; ++i)
                    expected.append({p.partName, u"%1 x %2"_s.arg(p.length).arg(p.width)});
        const int total = int(expected.size());
        const int perPage = LabelSheet::Columns * LabelSheet::Rows;
        QCOMPARE(int(pdf.pages.size()), (total + perPage - 1) / perPage);

        for (qsizetype page = 0; page < pdf.words.size(); ++page) {
            // Every word lies whole inside the cell its middle is in.
            for (const PdfWord& word : pdf.words[page]) {
                const QPoint cell = CellAt(word.box.center());
                QVERIFY2(cell.x() >= 0, qPrintable(word.text));
                QVERIFY2(CellBox(cell).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box),
                         qPrintable(u"%1 crosses its cell"_s.arg(word.text)));
            }
        }
        for (int k = 1; k <= total; ++k) {
            const int page = (k - 1) / perPage;
            const int index = (k - 1) % perPage;
            const QPoint cell(index % LabelSheet::Columns, index / LabelSheet::Columns);
            const QList<PdfWord> numbering = pdf.Find(page, u"%1/%2"_s.arg(k).arg(total));
            QCOMPARE(numbering.size(), 1);
            QCOMPARE(CellAt(numbering.first().box.center()), cell);
            // The label's texts read back in its cell: quote, customer, part name, size.
            QString inCell;
            for (const PdfWord& word : pdf.words[page])
                if (CellAt(word.box.center()) == cell)
                    inCell += word.text + u' ';
            const Expected& e = expected[k - 1];
            for (const QString& text : {u"Árajánlat: "_s + list.quoteId, list.customer, e.name, e.size})
                QVERIFY2(inCell.contains(text + u' '),
                         qPrintable(u"label %1 lacks %2: %3"_s.arg(k).arg(text, inCell)));
        }
        // No label more than pieces: every numbering on the pages is one of 1/n .. n/n.
        int numbered = 0;
        for (const QList<PdfWord>& words : pdf.words)
            for (const PdfWord& word : words)
                if (word.text.endsWith(u"/%1"_s.arg(total)) && word.text.count(u'/') == 1)
                    ++numbered;
        QCOMPARE(numbered, total);
    }

    // The sides of the drawn piece on which the label of the first piece with that name and size
    // shows the edge: "A1" above the drawing, "A2" under it, "B1" left, "B2" right of it.
    QStringList SidesOnLabel(const PdfReadBack& pdf, const TCutList& list, const QString& name,
                             const QString& size, const QString& edge)
    {
        int k = 0;
        bool found = false;
        for (const TCutMaterial& m : list.materials)
            for (const TCutPiece& p : m.pieces)
                for (int i = 0; i < p.pieces && !found; ++i) {
                    ++k;
                    found = p.partName == name && u"%1 x %2"_s.arg(p.length).arg(p.width) == size;
                }
        if (!found)
            return {u"no such label"_s};
        const int perPage = LabelSheet::Columns * LabelSheet::Rows;
        const int index = (k - 1) % perPage;
        const QRectF cell = CellBox({index % LabelSheet::Columns, index / LabelSheet::Columns});
        QStringList sides;
        for (const PdfWord& word : pdf.words.value((k - 1) / perPage)) {
            if (word.text != edge || !cell.contains(word.box.center()))
                continue;
            const QPointF at = word.box.center() - cell.topLeft();
            // The drawing spans 72 to 86 pt down the label, 56 pt in from either side.
            if (at.y() < 72)
                sides << u"A1"_s;
            else if (at.y() > 86)
                sides << u"A2"_s;
            else if (at.x() < 56)
                sides << u"B1"_s;
            else if (at.x() > LabelSheet::Width - 56)
                sides << u"B2"_s;
            else
                sides << u"inside"_s;
        }
        sides.sort();
        return sides;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        RunValues().currentUserId = u"1"_s;
        RunValues().currentUserName = m_install->result().users.at(0).name;
    }

    void cleanupTestCase() { m_install.reset(); }

    // The tool writes both documents; the cut list has every piece row and each material's totals.
    void toolWritesCutListAndLabels()
    {
        const QString quote = FullQuote();
        const QString job = FirstActiveJobOfQuote(quote);
        // Twenty more shelves take the labels onto a second sheet.
        const QString board =
            Db().Execute(u"select butorlap_id from w58_butorlapok where sorszama='22'"_s, {}, true)
                .rows.value(0)
                .value(0);
        const QString edging =
            Db().Execute(u"select elzaro_id from w58_elzarok where sorszama='22/04'"_s, {}, true)
                .rows.value(0)
                .value(0);
        Db().Execute(
            u"insert into w58_b_basic_szabott_lapok (basic_munka_id, rogzites_ideje, butorlap_id, a, b, db, "
            "elzaro1_id, elzaro1_kod, elzaro2_id, elzaro2_kod, forgathato) "
            "values (?, 'fiókelő', ?, 450, 140, 20, ?, 'A', 0, '', 0)"_s,
            {job, board, edging}, false);
        const TCutList list = CutListOfJob(quote, job);

        const QString cutList = m_out.filePath(u"szabasjegyzek.pdf"_s);
        const QString labels = m_out.filePath(u"cimkek.pdf"_s);
        const ToolRun run = W58Admin({u"print-cutlist"_s, m_install->folder(), u"--quote"_s, quote,
                                      u"--pdf"_s, cutList, u"--labels"_s, labels});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(cutList));
        QVERIFY(run.out.contains(labels));

        const PdfReadBack text = PdfReadBack::Read(cutList);
        QVERIFY2(text.failure.isEmpty(), qPrintable(text.failure));
        const QString flat = Flat(text.pages);
        QVERIFY(flat.contains(u"Szabásjegyzék"_s));
        QVERIFY(flat.contains(u"Árajánlat sorszáma: "_s + quote));
        QVERIFY(flat.contains(u"Nagy Gábor"_s));
        for (const QString& caption :
             {u"alkatrész neve"_s, u"hossz (A)"_s, u"szél. (B)"_s, u"A1 él"_s, u"B2 él"_s})
            QVERIFY2(flat.contains(caption), qPrintable(caption));
        // The shelves: 2 of 600 x 400 edged on both long sides and one short one, grain as the
        // board allows; then the new line, edged on one long side, grain fixed.
        QVERIFY2(flat.contains(u"polc 600 400 2 22/04 22/04 22/04"_s), qPrintable(flat));
        QVERIFY2(flat.contains(u"fiókelő 450 140 20 22/04 FIX!"_s), qPrintable(flat));
        for (const TCutMaterial& m : list.materials) {
            const QString totals =
                u"Összesen: %1 db %2 m²"_s.arg(m.pieceCount).arg(double(m.area), 0, 'f', 2);
            QVERIFY2(flat.contains(totals), qPrintable(totals + u" in "_s + flat));
            for (const TEdgeTotal& e : m.edges) {
                const QString metres =
                    e.edge + u' ' + e.name + u": "_s + QString::number(double(e.metres), 'f', 2) + u" fm"_s;
                QVERIFY2(flat.contains(metres), qPrintable(metres));
            }
        }
        // 2 x (600 + 600 + 400) + 20 x 450 of the shelves' edging.
        QVERIFY(flat.contains(u"22/04"_s));
        QVERIFY2(flat.contains(u": 12.20 fm"_s), qPrintable(flat));
        QVERIFY(flat.contains(u"Munkalap: K103"_s));

        const PdfReadBack sheets = PdfReadBack::Read(labels);
        QVERIFY2(sheets.failure.isEmpty(), qPrintable(sheets.failure));
        CheckLabels(sheets, list);
        QCOMPARE(int(sheets.pages.size()), 2); // 8 + 20 labels
        // Each edge on the side it belongs to: AAB on both long sides and one short one, a
        // worktop's "bA" on its front edge and left end, "B" on its right end.
        QCOMPARE(SidesOnLabel(sheets, list, u"polc"_s, u"600 x 400"_s, u"22/04"_s),
                 (QStringList{u"A1"_s, u"A2"_s, u"B1"_s}));
        QCOMPARE(SidesOnLabel(sheets, list, u"takaróléc"_s, u"2774 x 300"_s, u"31/04"_s),
                 QStringList{u"A1"_s});
        QCOMPARE(SidesOnLabel(sheets, list, u"takaróléc"_s, u"2774 x 300"_s, u"31/2"_s),
                 QStringList{u"B1"_s});
        QCOMPARE(SidesOnLabel(sheets, list, u"munkalap"_s, u"3000 x 600"_s, u"dekor"_s),
                 (QStringList{u"A1"_s, u"B1"_s}));
        QCOMPARE(SidesOnLabel(sheets, list, u"munkalap"_s, u"1800 x 600"_s, u"dekor"_s),
                 QStringList{u"B2"_s});
        QCOMPARE(SidesOnLabel(sheets, list, u"hátfal"_s, u"780 x 560"_s, u"22/04"_s), QStringList{});
    }

    void toolRefuses_data()
    {
        QTest::addColumn<QStringList>("args"); // "<quote>" stands for a quote of the index after it
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no output") << QStringList{u"--quote"_s, u"4"_s} << 2;
        QTest::newRow("no quote") << QStringList{u"--pdf"_s, u"x.pdf"_s} << 2;
        QTest::newRow("quote no number") << QStringList{u"--quote"_s, u"x"_s, u"--pdf"_s, u"x.pdf"_s} << 2;
        QTest::newRow("other furniture")
            << QStringList{u"--quote"_s, u"<quote>2"_s, u"--pdf"_s, u"x.pdf"_s} << 1;
        QTest::newRow("unknown quote") << QStringList{u"--quote"_s, u"9999"_s, u"--pdf"_s, u"x.pdf"_s} << 1;
    }
    void toolRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        for (QString& arg : args) {
            if (arg.startsWith(u"<quote>"_s))
                arg = m_install->result().quoteIds.at(arg.mid(7).toInt());
            if (arg.endsWith(u".pdf"_s))
                arg = m_out.filePath(arg);
        }
        const ToolRun run = W58Admin(QStringList{u"print-cutlist"_s, m_install->folder()} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!QFile::exists(m_out.filePath(u"x.pdf"_s)));
    }

    // The editor's buttons preview the documents; saved from the preview they are the same.
    void editorButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pdfName");
        QTest::newRow("cut list") << u"btn_szabasjegyzek"_s << u"_szabasjegyzek.pdf"_s;
        QTest::newRow("labels") << u"btn_cimkek"_s << u"_cimkek.pdf"_s;
    }
    void editorButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, pdfName);
        const QString quote = m_install->result().quoteIds.first(); // the small ordered job
        const QString job = FirstActiveJobOfQuote(quote);
        const QString path = m_out.filePath(quote + pdfName);
        QString proposed;
        TModalDriver driver;
        driver
            .ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
                QTRY_VERIFY(editor->JobReady());
                auto* pressed = FindControl<QAbstractButton>(editor, button);
                QVERIFY(pressed && pressed->isVisible());
                QTest::mouseClick(pressed, Qt::LeftButton);
                if (editor->isVisible())
                    editor->reject();
            })
            .ExpectWindow<w58::report::TReportPreview>([&](w58::report::TReportPreview* preview) {
                proposed = QFileInfo(preview->ProposedPdfPath()).fileName();
                QVERIFY(preview->SavePdf(path));
                preview->reject();
            });
        QVERIFY2(driver.Run([&] { OpenKitchenJobEditor(nullptr, quote, job, {}); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(proposed, quote + pdfName);

        const PdfReadBack pdf = PdfReadBack::Read(path);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const TCutList list = CutListOfJob(quote, job);
        if (button == u"btn_cimkek"_s) {
            CheckLabels(pdf, list);
        } else {
            const QString flat = Flat(pdf.pages);
            QVERIFY(flat.contains(u"Szabásjegyzék"_s));
            QVERIFY2(flat.contains(u"pótpolc 560 300 2"_s), qPrintable(flat));
            QVERIFY(!flat.contains(u"!pótpolc"_s));
        }
    }
};

QTEST_MAIN(KitchenCutListPrintTest)
#include "tst_kitchen_cutlist_print.moc"
