// The printed kitchen quote as the carpenter reaches it, on a demo installation: the editor's
// "Nyomtat" opens the preview and "PDF mentése" writes <quote number>.pdf where he chooses; the
// purchase-price check for user 1; and `w58admin print-quote`, which writes the same document
// without a window. Every PDF is read back with pdftotext.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "Tbasic_ar_info.h"
#include "TestInstallation.h"
#include "Torlapabasic_bevitel.h"
#include "W58KitchenEditor.h"
#include "W58ReportPreview.h"
#include "W58ReportRenderer.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::kitchen;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::PdfReadBack;
using W58Test::TModalDriver;

namespace {

// The currency text as pdftotext reads it back (no-break spaces as blanks).
QString MoneyAsRead(long double value)
{
    // The expected amount comes from the same formatter the program uses, so only the blanks need
    // adapting before it can be compared with text from a PDF.
    return CN_CommonFunctions::CurrencyText(value).replace(QChar(0x00A0), u' ');
}

// Blanks collapsed, so texts placed in columns compare as a reader sees them.
QString Flat(const QStringList& pages)
{
    // Line ends and page breaks become single blanks too, so a caption that wraps in the PDF is
    // still found. Any text searched for in the result has to be simplified the same way.
    return pages.join(u'\n').simplified();
}

// The pages with the printing time left out, so two prints of one document compare.
QStringList WithoutTime(QStringList pages)
{
    // Matches four digits, two and two, each group closed by a dot, then a blank and hh:mm. A date
    // without a time after it stays in the text and is still compared.
    static const QRegularExpression stamp(u"\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d"_s);
    // The list was taken by value, so the caller's pages keep their times.
    for (QString& page : pages)
        page.replace(stamp, u"<idő>"_s);
    return pages;
}

struct ToolRun
{
    // Stays -1 unless the process ended normally, so a crash can match neither the 0 of a success
    // nor the 1 or 2 of a refusal.
    int exitCode = -1;
    QString out;
    QString err;
};

// w58admin as a script runs it: its own process, the Hungarian locale, no display.
ToolRun W58Admin(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the locale of the machine
    // running the tests does not matter.
    env.insert(u"LC_ALL"_s, u"hu_HU.UTF-8"_s);
    // The test itself may run under a platform plugin set in the environment. Removing that
    // setting and the display makes the tool prove that it can print without either.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    process.setProcessEnvironment(env);
    // The arguments go over as a list with no shell between, so a value with blanks or a semicolon
    // arrives as one argument.
    process.start(QStringLiteral(W58ADMIN_EXECUTABLE), args);
    // Waits up to two minutes. The call also returns false when the program could not be started,
    // and qFatal then ends the whole test run, not just this row.
    if (!process.waitForFinished(120000))
        qFatal("w58admin did not finish");
    ToolRun run;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1
    // here.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

// All tests share one demo installation, one output folder and the process-wide RunValues, so a
// test that changes a stored row or the current user must leave them as the next test expects.
// Checks made inside a window's handler return from that handler only, which is why the tests
// carry results out in local variables and check them again afterwards.
class KitchenPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Receives every PDF of the run and is deleted with the test object.
    QTemporaryDir m_out;
    // Filled by the error sink that initTestCase installs, and checked by cleanup after each test.
    QStringList m_errors;

    // Usable only between initTestCase and cleanupTestCase, as m_install is null outside them.
    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        // The values are bound to the question marks in order. Only the first column of the first
        // row is used, and no row at all gives an empty string.
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    long double Number(const QString& statement, const QStringList& values)
    {
        // An empty or unreadable text converts to 0, so a table without lines for the job simply
        // adds nothing to a sum.
        return Scalar(statement, values).toDouble();
    }
    // The demo's full kitchen quote (the newest one) and its job.
    QString FullQuote() const { return m_install->result().quoteIds.last(); }
    // Uses the same lookup as Editor, so the expected figures and the opened window belong to the
    // same job.
    QString FullJob() const { return w58::kitchen::FirstActiveJobOfQuote(FullQuote()); }

    // Opens the editor of the quote's job and runs `drive` inside it; `more` adds the windows
    // that drive opens. The editor is closed afterwards.
    bool Editor(const QString& quote, const std::function<void(Torlapabasic_bevitel*)>& drive,
                const std::function<void(TModalDriver&)>& more = {})
    {
        // Every expected window is registered before Run opens the editor, including those that
        // appear while the editor's own handler is still at work.
        TModalDriver driver;
        driver.ExpectWindow<Torlapabasic_bevitel>([drive](Torlapabasic_bevitel* editor) {
            // Polls until the job is loaded. On a timeout the macro leaves this handler, so
            // `drive` never sees a half-loaded editor.
            QTRY_VERIFY(editor->JobReady());
            drive(editor);
            // `drive` may have closed the editor itself, so it is rejected only while still
            // showing.
            if (editor->isVisible())
                editor->reject();
        });
        if (more)
            more(driver);
        const QString job = w58::kitchen::FirstActiveJobOfQuote(quote);
        const bool ok = driver.Run([&] { w58::kitchen::OpenKitchenJobEditor(nullptr, quote, job, {}); });
        // The driver's own account of what went wrong is printed here, because the caller sees
        // only a false result.
        if (!ok)
            qWarning("%s", qPrintable(driver.Failures()));
        return ok;
    }

    // A failed check returns from Press alone, and the caller carries on, so callers confirm the
    // effect of the click separately.
    static void Press(QWidget* window, const QString& name)
    {
        auto* button = FindControl<QAbstractButton>(window, name);
        QVERIFY2(button, qPrintable(name));
        // A click on a hidden or disabled button would have no effect, and the test would then
        // fail later with a less telling message.
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        // Applies to default-constructed QLocale objects in this process. The separately started
        // tool gets its locale from LC_ALL in W58Admin.
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        // Installed once the installation has reported ok, so it gathers the errors of the tests
        // themselves, each with the statement that caused it.
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        // User 1 is the normal state for every test. The demo's users are indexed from 0, so at(0)
        // supplies the name that goes with id 1.
        RunValues().currentUserId = u"1"_s;
        RunValues().currentUserName = m_install->result().users.at(0).name;
    }

    // m_install is declared before m_errors and would otherwise be destroyed after it, while the
    // installed sink still refers to that list.
    void cleanupTestCase() { m_install.reset(); }

    // "Nyomtat" previews the whole quote; "PDF mentése" proposes <quote number>.pdf and writes it
    // into the folder the carpenter picks, with the pages the preview shows and every section's
    // caption and total.
    void printButtonPreviewsAndSaves()
    {
        const QString quote = FullQuote();
        const QString folder = m_out.filePath(u"ajanlatok"_s);
        QVERIFY(QDir().mkpath(folder));
        int previewPages = 0;
        QString proposed;
        QVERIFY(Editor(
            quote, [](Torlapabasic_bevitel* editor) { Press(editor, u"btn_nyomtat"_s); },
            [&](TModalDriver& driver) {
                // This handler is still running when the save action brings up the file dialog,
                // which the second expectation answers. The preview is rejected after that.
                driver.ExpectWindow<w58::report::TReportPreview>([&](w58::report::TReportPreview* preview) {
                    auto* pages = preview->findChild<QPrintPreviewWidget*>();
                    QVERIFY(pages);
                    // The preview widget has no pages until it has laid the document out, so the
                    // count is polled before it is recorded.
                    QTRY_VERIFY(pages->pageCount() > 0);
                    previewPages = pages->pageCount();
                    auto* save = preview->findChild<QAction*>(u"act_pdf_mentese"_s);
                    QVERIFY(save);
                    save->trigger();
                    preview->reject();
                });
                driver.ExpectWindow<QFileDialog>([&](QFileDialog* dialog) {
                    // Only the file name is kept, as the folder the dialog starts in is not part
                    // of this check.
                    proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                    // fileNameEdit is the object name inside Qt's own file dialog. A native
                    // platform dialog has no such child, and the test would stop here.
                    auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
                    QVERIFY(name);
                    // A full path typed into the name field chooses folder and file in one step,
                    // without navigating the dialog.
                    name->setText(QDir(folder).filePath(proposed));
                    QTest::keyClick(name, Qt::Key_Return);
                });
            }));
        // Also fails when the dialog never appeared, because `proposed` is then still empty.
        QCOMPARE(proposed, quote + u".pdf"_s);

        const PdfReadBack pdf = PdfReadBack::Read(QDir(folder).filePath(quote + u".pdf"_s));
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QCOMPARE(int(pdf.pages.size()), previewPages);
        // The expected totals come from the same preparation the print uses. This test therefore
        // shows that they reach the page under the right captions, not that they are added up
        // correctly.
        const w58::kitchen::KitchenQuote prepared =
            w58::kitchen::PrepareKitchenQuote(quote, FullJob(), RunValues().currentUserName);
        const auto customer = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote);
        QVERIFY(customer);
        const QString text = Flat(pdf.pages);
        for (const QString& expected :
             {u"Árajánlat W58 BASIC konyhabútorról"_s, customer->megrendelo_neve,
              u"Nyomtatta: "_s + RunValues().currentUserName,
              u"SZEKRÉNYVÁZAK ÖSSZESEN: "_s + MoneyAsRead(prepared.totals.cabinets),
              u"Egyedileg szabandó bútorlap tételek"_s, u"Szabandó munkalap tételek"_s,
              u"KIEGÉSZÍTŐ TÉTELEK, SZOLGÁLTATÁSOK:"_s, u"VÁLASZTOTT INGYENES RAKTÁRI FOGÓK"_s,
              u"A BÚTORHOZ MEGRENDELT KIEGÉSZÍTŐ SZERELVÉNYEK, FOGÓK"_s,
              u"A BÚTORHOZ MEGRENDELT mosogatótálca, csaptelep, stb.."_s, u"SZOKLI ÉS VÍZVETŐ DARABOK"_s,
              u"Rögzített feláras tételek"_s, u"A konyhabútor ára:"_s,
              u"Bruttó: "_s + MoneyAsRead(prepared.gross), u"ellenőrizte (megrendelő)"_s})
            QVERIFY2(text.contains(expected.simplified()), qPrintable(u"missing: "_s + expected));
        // Line amounts read as the totals do, lengths and quantities without the stored tail of
        // zeros: no "17744.00" beside "20 109 Ft", no "3.60000" (a date stamp is no such number).
        const QRegularExpression storedNumber(u"(?<![\\d.])\\d+\\.\\d{2,}(?![\\d.])"_s);
        const QRegularExpressionMatch stored = storedNumber.match(text);
        QVERIFY2(!stored.hasMatch(), qPrintable(u"printed as stored: "_s + stored.captured()));
        // The customer is shown the gross price only.
        QVERIFY(!pdf.pages.back().contains(u"Nettó:"_s));
    }

    void unreadableAmount_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Nyomtat") << u"btn_nyomtat"_s;
        QTest::newRow("price check") << u"btn_beszerzesi_ar"_s;
    }

    // A stored amount that is no number stops the print and the check with the error box, not
    // the program, and the editor stays open.
    void unreadableAmount()
    {
        QFETCH(QString, button);
        const QString job = FullJob();
        // Taking the smallest id makes every run damage the same active line.
        const QString cabinet = Scalar(
            u"select min(basic_elemsor_id) from w58_b_basic_elemsor where active=1 and basic_munka_id=?"_s,
            {job});
        // Read before the update, so that the guard below can put the original text back.
        const QString price = Scalar(
            u"select kedvezmenyes_brutto_ar from w58_b_basic_elemsor where basic_elemsor_id=?"_s, {cabinet});
        Db().Execute(
            u"update w58_b_basic_elemsor set kedvezmenyes_brutto_ar='12 ezer' where basic_elemsor_id=?"_s,
            {cabinet}, false);
        // Runs on every way out, including the early return of a failed check. Without it the
        // later price check would read the damaged amount from the shared installation.
        const auto restore = qScopeGuard([&] {
            Db().Execute(
                u"update w58_b_basic_elemsor set kedvezmenyes_brutto_ar=? where basic_elemsor_id=?"_s,
                {price, cabinet}, false);
        });
        bool stillOpen = false;
        QVERIFY(Editor(
            FullQuote(),
            [&](Torlapabasic_bevitel* editor) {
                Press(editor, button);
                // Read after the click has been dealt with and before Editor rejects the window,
                // so it tells whether the program kept the editor open by itself.
                stillOpen = editor->isVisible();
            },
            [&](TModalDriver& driver) {
                // The object name tells the program's standard error box from any other message
                // box, and the text must quote the offending value.
                driver.ExpectWindow<QMessageBox>([](QMessageBox* box) {
                    QCOMPARE(box->objectName(), u"StandardErrorBox"_s);
                    QVERIFY(box->text().contains(u"12 ezer"_s));
                    box->accept();
                });
            }));
        QVERIFY(stillOpen);
    }

    void purchasePriceCheck_data()
    {
        QTest::addColumn<QString>("close"); // how the window is closed
        QTest::newRow("OK") << u"OK"_s;
        QTest::newRow("Escape") << u"Escape"_s;
    }

    // For user 1 the check shows the purchase net of every line of the full job, summed here from
    // the tables, and the net with 27 % VAT.
    void purchasePriceCheck()
    {
        QFETCH(QString, close);
        // A list of one value, bound to the single question mark of each statement below.
        const QStringList job{FullJob()};
        // Appended to the statements that read one table. Those with a join spell the condition
        // out with an alias, since the column names may occur in both tables.
        const QString live = u" where active=1 and basic_munka_id=?"_s;
        // A price per unit for the whole job, multiplied below by the summed square metres of its
        // active lines.
        const long double glassUnit =
            Number(u"select g.basic_netto_egysegara from w58_uveg_arlista g join w58_b_basic_munka m"
                   u" on m.uveg_arlista_id = g.uveg_arlista_id where m.basic_munka_id=?"_s,
                   job);
        // Hinges count only if the job's hinge type is not '0' and their gross sale prices add up
        // to more than 0. With type '0' the result is 0 even where purchase prices are stored.
        // Unlike sum, total gives 0 instead of null when there are no rows.
        const long double hinges = Number(
            u"select case when m.blum_pant_tipus<>'0' and total(e.blum_pant_brutto_eladasi_ara)>0"
            u" then total(e.blum_pant_netto_beszerara) else 0 end"
            u" from w58_b_basic_elemsor e join w58_b_basic_munka m on m.basic_munka_id = e.basic_munka_id"
            u" where e.active=1 and e.basic_munka_id=?"_s,
            job);
        // The tables do not all follow one pattern: w58_b_basic_szabadaras_tetelek supplies
        // kedvezmenyes_netto_ertek, w58_r_quellan_megrendelesek counts only rows with
        // kiegeszito_frontrendeles set, worktop lines need a matching row in w58_munkalapok, and
        // w58_b_basic_elemsor_alukeret reaches the job through its cabinet line. A new kind of
        // purchased line has to be added here as well as in the program.
        const long double net =
            Number(
                u"select total(netto_beszerzesi_ar + fioktipus_netto_beszerara) from w58_b_basic_elemsor"_s +
                    live,
                job) +
            Number(u"select total(uvegezendo_negyzetmeter) from w58_b_basic_elemsor"_s + live, job) *
                glassUnit +
            hinges +
            Number(u"select total(netto_beszerzesi_ar) from w58_b_basic_szabott_lapok"_s + live, job) +
            Number(u"select total(l.netto_beszerzesi_ar) from w58_b_basic_szabott_munkalapok l"
                   u" join w58_munkalapok m on m.munkalap_id = l.munkalap_id"
                   u" where l.active=1 and l.basic_munka_id=?"_s,
                   job) +
            Number(u"select netto_beszerzesi_ar from w58_b_basic_arajanlaton_szerepel"_s + live, job) +
            Number(u"select total(netto_beszerzesi_ar) from w58_b_basic_forest_termekek"_s + live, job) +
            Number(u"select total(netto_beszerzesi_ar) from w58_b_basic_ecorgan_termekek"_s + live, job) +
            Number(u"select total(kedvezmenyes_netto_ertek) from w58_b_basic_szabadaras_tetelek"_s + live,
                   job) +
            Number(u"select total(netto_beszerzesi_ar) from w58_r_quellan_megrendelesek"_s + live +
                       u" and kiegeszito_frontrendeles<>0"_s,
                   job) +
            Number(u"select total(a.netto_beszerzesi_ar) from w58_b_basic_elemsor_alukeret a"
                   u" join w58_b_basic_elemsor e on e.basic_elemsor_id = a.basic_elemsor_id"
                   u" where a.active=1 and e.basic_munka_id=?"_s,
                   job);
        // Number turns missing data into 0, so without this check an empty job would let the
        // comparison pass with nothing tested.
        QVERIFY(net > 0);

        QString shownNet;
        QString shownGross;
        bool closed = false;
        QVERIFY(Editor(
            FullQuote(), [](Torlapabasic_bevitel* editor) { Press(editor, u"btn_beszerzesi_ar"_s); },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<Tbasic_ar_info>([&](Tbasic_ar_info* window) {
                    QCOMPARE(window->objectName(), u"basic_ar_info"_s);
                    QCOMPARE(window->windowTitle(), u"Összes tétel  beszerzési ára:"_s);
                    // A missing or hidden label yields a marker with its name, so the comparison
                    // fails with a readable reason instead of using a null pointer.
                    const auto text = [window](const QString& name) {
                        const QLabel* label = FindControl<QLabel>(window, name);
                        return label && label->isVisible() ? label->text() : u"<%1 not shown>"_s.arg(name);
                    };
                    QCOMPARE(text(u"lbl_netto_cim"_s), u"Beszerzési nettó ár:"_s);
                    QCOMPARE(text(u"lbl_brutto_cim"_s), u"Beszerzési BRUTTÓ ÁR:"_s);
                    shownNet = text(u"lbl_beszerzesi_netto_ar"_s);
                    shownGross = text(u"lbl_beszerzesi_brutto_ar"_s);
                    if (close == u"OK"_s)
                        Press(window, u"btn_ok"_s);
                    else
                        QTest::keyClick(window, Qt::Key_Escape);
                    QTRY_VERIFY(!window->isVisible());
                    // Reached only if every check above held, since each failed one returns from
                    // the handler first.
                    closed = true;
                });
            }));
        QVERIFY(closed);
        // Compared with the plain currency text, no-break spaces included, because a label is read
        // directly and not through pdftotext.
        QCOMPARE(shownNet, CN_CommonFunctions::CurrencyText(net));
        // The tax is taken on the unrounded net and formatted afterwards: a net of 10 000 gives 12
        // 700.
        QCOMPARE(shownGross, CN_CommonFunctions::CurrencyText(net * 1.27L));
    }

    // Any other user prints the quote but is not shown what it cost.
    void otherUserHasNoPriceCheck()
    {
        // Set before the editor opens, and put back to 1 by cleanup even if a check below fails.
        RunValues().currentUserId = u"2"_s;
        bool checked = false;
        QVERIFY(Editor(FullQuote(), [&](Torlapabasic_bevitel* editor) {
            QVERIFY(!FindControl<QWidget>(editor, u"btn_beszerzesi_ar"_s)->isVisible());
            // Shows that the editor is really on screen, as a button in a hidden window would pass
            // the check above for the wrong reason.
            QVERIFY(FindControl<QWidget>(editor, u"btn_nyomtat"_s)->isVisible());
            checked = true;
        }));
        // A failed or skipped handler leaves this false.
        QVERIFY(checked);
    }

    void toolUser_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("user"); // index into the demo's users
        // Without --user the tool has to choose the user itself, and index 0 is the one it is
        // expected to choose.
        QTest::newRow("the user the client logs in as") << QStringList() << 0;
        // Ids start at 1 and the list at 0, so user 2 is at index 1.
        QTest::newRow("--user 2") << QStringList{u"--user"_s, u"2"_s} << 1;
    }

    // print-quote writes the document the editor previews, page for page, with the user it names
    // (or the first one) as "Nyomtatta:".
    void toolUser()
    {
        QFETCH(QStringList, options);
        QFETCH(int, user);
        const QString quote = FullQuote();
        // The index in the name keeps the two rows from reading each other's file.
        const QString path = m_out.filePath(u"tool-%1.pdf"_s.arg(user));
        const ToolRun run = W58Admin(
            QStringList{u"print-quote"_s, m_install->folder(), u"--quote"_s, quote, u"--pdf"_s, path} +
            options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(path));

        const QString name = m_install->result().users.at(user).name;
        const QString own = m_out.filePath(u"own-%1.pdf"_s.arg(user));
        // The expected document is prepared and written in this process, with the name the tool
        // should have found on its own.
        QVERIFY(
            w58::report::WritePdf(w58::kitchen::PrepareKitchenQuote(quote, FullJob(), name).document, own));
        const PdfReadBack printed = PdfReadBack::Read(path);
        const PdfReadBack expected = PdfReadBack::Read(own);
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY2(expected.failure.isEmpty(), qPrintable(expected.failure));
        // Checked apart from the page comparison, so that a wrong user shows up by name.
        QVERIFY(Flat(printed.pages).contains(u"Nyomtatta: "_s + name));
        // Compares the number of pages and the text of each. The time is masked because the two
        // prints may fall in different minutes.
        QCOMPARE(WithoutTime(printed.pages), WithoutTime(expected.pages));
    }

    void toolRefusals_data()
    {
        // "full", "unknown kind" and "kitchen without job" are keywords that toolRefusals replaces
        // with real quote numbers. Any other text is passed to the tool as it stands.
        QTest::addColumn<QString>("quote"); // "kitchen without job": a kitchen quote made here
        QTest::addColumn<QString>("pdf");   // relative to the output folder
        QTest::addColumn<QStringList>("more");
        // In these rows 1 goes with a request that is well formed but cannot be carried out, and 2
        // with a command line that is itself wrong.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("no such quote") << u"999"_s << u"x.pdf"_s << QStringList() << 1 << u"no quote 999"_s;
        QTest::newRow("unknown kind of quote") << u"unknown kind"_s << u"x.pdf"_s << QStringList() << 1
                                               << u"of no kind that prints (arajanlat_tipus 9)"_s;
        QTest::newRow("kitchen quote without job")
            << u"kitchen without job"_s << u"x.pdf"_s << QStringList() << 1 << u"has no kitchen job"_s;
        QTest::newRow("unknown user")
            << u"full"_s << u"x.pdf"_s << QStringList{u"--user"_s, u"77"_s} << 1 << u"no active user 77"_s;
        // The message is the relative path, which is also the end of the full path handed to the
        // tool, so the error has to name the file.
        QTest::newRow("folder missing")
            << u"full"_s << u"nincs/ilyen/x.pdf"_s << QStringList() << 1 << u"nincs/ilyen/x.pdf"_s;
        QTest::newRow("quote number not a number")
            << u"1; drop table w58_arajanlat"_s << u"x.pdf"_s << QStringList() << 2 << u"whole numbers"_s;
        // An empty path makes toolRefusals leave out the --pdf option altogether.
        QTest::newRow("no --pdf") << u"full"_s << QString() << QStringList() << 2 << u"usage:"_s;
    }

    // What cannot be printed is refused with its reason and leaves no file.
    void toolRefusals()
    {
        QFETCH(QString, quote);
        QFETCH(QString, pdf);
        QFETCH(QStringList, more);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        if (quote == u"full"_s) {
            quote = FullQuote();
        } else if (quote == u"unknown kind"_s) {
            // The inserted quote stays in the shared installation. FullQuote is not affected, as
            // it reads the ids recorded when the demo was made.
            Ttable_w58_arajanlat q;
            q.megrendelo_neve = u"Ismeretlen Fajta"_s;
            q.arajanlat_tipus = u"9"_s;
            q.statusza = u"0"_s;
            quote = IFACE_BASE_w58::Insert(q);
        } else if (quote == u"kitchen without job"_s) {
            Ttable_w58_arajanlat q;
            q.megrendelo_neve = u"Munka Nélküli"_s;
            // The same type as an ordinary kitchen quote, but no job is inserted for it, so the
            // refusal must come from the missing job and not from the type.
            q.arajanlat_tipus = u"1"_s;
            q.statusza = u"0"_s;
            quote = IFACE_BASE_w58::Insert(q);
        }
        QStringList args{u"print-quote"_s, m_install->folder(), u"--quote"_s, quote};
        const QString path = pdf.isEmpty() ? QString() : m_out.filePath(pdf);
        if (!path.isEmpty())
            args << u"--pdf"_s << path;
        const ToolRun run = W58Admin(args + more);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Several rows use x.pdf, so this also keeps a file left by one row from disturbing the
        // next.
        if (!path.isEmpty())
            QVERIFY(!QFileInfo::exists(path));
    }

    void toolHelp()
    {
        // No installation folder is given, so help has to work without one.
        const ToolRun run = W58Admin({u"print-quote"_s, u"--help"_s});
        QCOMPARE(run.exitCode, 0);
        for (const QString& part : {u"--quote N"_s, u"--pdf FILE"_s, u"--user ID"_s, u"W58_ASZTALOS_HOME"_s})
            QVERIFY2(run.out.contains(part), qPrintable(part));
        const ToolRun list = W58Admin({u"--help"_s});
        QVERIFY(list.out.contains(u"w58admin print-quote [DIR] --quote N --pdf FILE"_s));
    }

    void cleanup()
    {
        // Comes before the check below, which returns early on failure and would otherwise leave
        // the next test running as another user.
        RunValues().currentUserId = u"1"_s;
        // A database error reported during a test fails it even if all its own checks passed.
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_errors.clear();
    }
};

// Creates the application object the widgets need and runs the private slots in the order they are
// declared. The moc file is included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(KitchenPrintTest)
#include "tst_kitchen_print.moc"
