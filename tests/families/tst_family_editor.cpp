// The family quote editor, its header dialog and the splashback piece dialog, driven as a
// carpenter drives them on a demo installation: a new quote asks for its header at once, the
// family cannot change under lines, the lists follow the radio buttons, pieces give the running
// metres, the run labels and the warning, deleting a line, the default group handed to the
// element dialog, the customer name and the print preview.
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FamilyQuote.h"
#include "FamilyQuotePrint.h"
#include "FamilyTable.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "Trelka_butor_arajanlat_fejlec.h"
#include "Trelka_butor_arajanlat_keszites.h"
#include "Trelka_butor_arajanlat_tetel_bevitel.h"
#include "Trelka_butor_blokk_kivalaszto.h"
#include "Trelka_vizveto_darab_bevitel.h"
#include "W58ReportPreview.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::families;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::GridCell;
using W58Test::GridRowCount;
using W58Test::PressEnter;
using W58Test::TModalDriver;
using W58Test::TypeInto;
namespace families = w58::families;

namespace {

// Finds the button by its object name and sends a real mouse click to it, so a disabled button
// does not react. When FindControl gives null, nothing is clicked and the test goes on to its next
// check.
void Click(QWidget* window, const QString& name)
{
    if (auto* button = FindControl<QAbstractButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// A missing label reads as an empty string, the same as a label without text. Visibility is not
// looked at here; runLabelsAndDeleting asks the label itself for that.
QString Text(QWidget* window, const QString& label)
{
    auto* l = FindControl<QLabel>(window, label);
    return l ? l->text() : QString();
}

// Gives an empty string when the list is missing and also when it has no current item.
// headerSaveWithoutAWorktop relies on the second case to see that no worktop is chosen.
QString Current(QWidget* window, const QString& list)
{
    auto* l = FindControl<QListWidget>(window, list);
    return l && l->currentItem() ? l->currentItem()->text() : QString();
}

// Collects the rows from top to bottom, so comparing the result with a QStringList checks the
// order of the list as well as its contents.
QStringList Items(QWidget* window, const QString& list)
{
    QStringList texts;
    if (auto* l = FindControl<QListWidget>(window, list)) {
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
    }
    return texts;
}

} // namespace

// Drives the editor and its dialogs against one installation that every test function shares. What
// a test stores stays for the tests after it, so they work on quotes of their own or on the demo
// quote, and put back changed prices, worktops and names before they end. A dialog opens from
// inside an action, so its expectation is registered with TModalDriver first and the action is
// then run through Drive. Afterwards the checks read the editor's labels and the stored header row
// side by side.
class FamilyEditorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // The id of the demo installation's first active quote of type 2, found once in initTestCase.
    // familyFixedUnderLines and openFromTheRegister use it, and the latter restores the one field
    // it changes.
    QString m_demoQuote;
    // Filled by the error sink set in initTestCase and checked by cleanup. Entries are not
    // removed, so an error recorded in one test is still in the list when later tests are checked.
    QStringList m_errors;

    // Dereferences m_install, so it may only be called between initTestCase and cleanupTestCase.
    TDatabaseConnection& Db() { return m_install->connection(); }

    // Inserts a bare quote and returns its id. Type "2" is the same type initTestCase looks for.
    // No header row is written, which is why ReadHeader finds nothing for such a quote and the
    // editor asks for the header when it is shown.
    QString NewQuote()
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.arajanlat_tipus = u"2"_s;
        q.statusza = u"0"_s;
        return IFACE_BASE_w58::Insert(q);
    }

    // Looks the catalogue id up by the element's name, so the tests can write readable codes. An
    // unknown code gives an empty string, because value(0) of an empty list is a default QString.
    QString ItemId(const QString& code)
    {
        return DB_DatabaseFunctions::SelectValues(u"katalogus_adat_id"_s, u"w58_katalogus_adatok_relka"_s,
                                                  u"termek_neve=?"_s, QString(), QStringList{code})
            .value(0);
    }

    // Inserts the line straight into the table, past the editor, so the header's totals do not
    // follow until an editor is shown for the quote. The width is given apart from the code:
    // runLabelsAndDeleting stores an 80 cm element with a width of 86. The single gross amount
    // goes into both price columns, hence its two places in the parameter list.
    QString AddLine(const QString& quote, const QString& code, int group, int width, const QString& gross)
    {
        return Db().ExecuteInsert(
            u"insert into w58_arajanlat_tetel_relka (active, arajanlat_id, munkalap_hogyan, "
            u"katalogus_adat_id, "
            u"tullogas_bal, tullogas_jobb, db, blokk, munkalap_hogyan2, korpusz_szelesseg, "
            u"korpusz_szelesseg2, "
            u"brutto_eladasi_ar, ft_brutto_eladasi_ar) values (1, ?, ?, ?, 0, 0, 1, 0, 0, ?, 0, ?, ?)"_s,
            {quote, QString::number(group), ItemId(code), QString::number(width), gross, gross});
    }

    // Stores a header for family 1 with the first worktop of the base or the surcharge list and
    // the first base glass. With a header in place, showing the editor opens no dialog, so Shown
    // may then be called outside Drive. An empty result means that SaveHeader refused.
    QString QuoteWithHeader(bool baseWorktop)
    {
        const QString quote = NewQuote();
        families::HeaderEntry e;
        e.family = 1;
        const auto bases = families::BaseWorktops();
        e.worktopId = families::WorktopChoices(baseWorktop, bases).value(0).id;
        e.baseWorktop = baseWorktop;
        e.glassId = families::GlassChoices(true).value(0).id;
        return families::SaveHeader(quote, e) ? quote : QString();
    }

    // The editor shown as the register shows it, activated, so its opening work has run.
    std::unique_ptr<Trelka_butor_arajanlat_keszites> Shown(const QString& quote)
    {
        // For a quote without a header the dialog opens during ShowAndActivate, so such a call
        // belongs inside a Drive action with the header dialog expected.
        auto editor = std::make_unique<Trelka_butor_arajanlat_keszites>(quote);
        W58Test::ShowAndActivate(editor.get());
        return editor;
    }

    // Runs the action with the driver; fails the test with what the driver saw.
    static bool Drive(TModalDriver& driver, const std::function<void()>& action)
    {
        // Returns the result instead of verifying it here, because QVERIFY only leaves the
        // function it stands in. Callers wrap the call in QVERIFY, or keep the value until they
        // have restored shared data.
        const bool ok = driver.Run(action);
        if (!ok)
            qWarning("%s\nseen: %s", qPrintable(driver.Failures()), qPrintable(driver.Seen().join(u"\n"_s)));
        return ok;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        // The sink keeps the failed statement next to the message, so that the text cleanup prints
        // shows which query went wrong.
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        RunValues().currentUserId = u"1"_s;
        m_demoQuote = DB_DatabaseFunctions::SelectValues(u"arajanlat_id"_s, u"w58_arajanlat"_s,
                                                         u"arajanlat_tipus=2 and active=1"_s)
                          .value(0);
        // A failure in initTestCase makes Qt Test skip the test functions, so they can count on
        // the demo quote's id not being empty.
        QVERIFY(!m_demoQuote.isEmpty());
    }

    // Qt Test calls this after each test function and after each data row, so a database error
    // fails a test even when all its own checks passed.
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }

    // Members are destroyed in reverse order of declaration, so m_errors would go before
    // m_install. Resetting here ends the installation while the list the error sink appends to
    // still exists.
    void cleanupTestCase() { m_install.reset(); }

    // A new quote opens the header dialog at once with Relka, the base worktop and the base glass;
    // cancelling leaves the quote without a family, and "Új elem" asks for the header again;
    // saving it fills the header strip.
    void newQuoteAsksForItsHeader()
    {
        const QString quote = NewQuote();
        // Declared outside the action because the editor is created inside it and has to outlive
        // it for the checks and the second drive below.
        std::unique_ptr<Trelka_butor_arajanlat_keszites> editor;
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            QCOMPARE(header->windowTitle(),
                     u"Relka,Vira,Pavona,Lorn konyhabútorcsalád - az árajánlat fejléce"_s);
            QCOMPARE(header->Family(), 1);
            QVERIFY(FindControl<QRadioButton>(header, u"rb_alap_munkalap"_s)->isChecked());
            QVERIFY(FindControl<QRadioButton>(header, u"rb_alap_uveg"_s)->isChecked());
            // The four base worktops stand in the order of the families: K101 is current for
            // family 1, and choosing family 3 in headerListsFollowTheChoices makes K103 current.
            QCOMPARE(Items(header, u"lb_munkalap"_s),
                     (QStringList{u"K101"_s, u"K102"_s, u"K103"_s, u"K104"_s}));
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K101"_s);
            QCOMPARE(Current(header, u"lb_uveg"_s), u"Float üveg 4 mm"_s);
            QVERIFY(FindControl<QWidget>(header, u"lb_munkalap"_s)->isEnabled());
            // The count is empty, not "0", while no header has been stored. Once one has been
            // saved the field shows "0", as headerListsFollowTheChoices checks on reopening.
            QCOMPARE(FindControl<TZelkaLabeledEdit>(header, u"edt_parkanylec"_s)->text(), QString());
            QCOMPARE(Text(header, u"lab_alap_ml_2"_s), u"K102"_s);
            Click(header, u"btn_megsem"_s);
        });
        // The header dialog comes up while the editor is being shown, so the showing itself is the
        // driven action.
        QVERIFY(Drive(driver, [&] { editor = Shown(quote); }));
        QCOMPARE(Text(editor.get(), u"lab_konyhacsalad"_s), families::NoFamilyLabel());
        QCOMPARE(Text(editor.get(), u"lab_munkalap"_s), u"?"_s);
        // Cancelling has to leave no header row at all; the click on "Új elem" below depends on
        // that to bring the dialog back.
        QVERIFY(!families::ReadHeader(quote));

        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            TypeInto(FindControl<QWidget>(header, u"edt_parkanylec"_s), u"3"_s);
            TypeInto(FindControl<QWidget>(header, u"edt_vizveto_sarok"_s), u"1"_s);
            // Enter in the corner count moves to "RÖGZÍTÉS", and Enter there saves.
            PressEnter();
            QCOMPARE(QApplication::focusWidget(), FindControl<QWidget>(header, u"btn_rogzites"_s));
            PressEnter();
        });
        // Only the header dialog is expected for this click, as the quote still has no family to
        // choose elements from.
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_uj_elem"_s); }));
        QCOMPARE(Text(editor.get(), u"lab_konyhacsalad"_s), u"Relka (CALVADOS)"_s);
        QCOMPARE(Text(editor.get(), u"lab_munkalap"_s), u"K101 (alap)"_s);
        QCOMPARE(Text(editor.get(), u"lab_uveg"_s), u"alapüveg"_s);
        QCOMPARE(Text(editor.get(), u"lab_parkany"_s), u"3 szál"_s);
        // The light strip count was left empty in the dialog. It is stored as "0", checked below,
        // and the strip shows "nincs" for it.
        QCOMPARE(Text(editor.get(), u"lab_feny"_s), u"nincs"_s);
        // One corner is enough for "vannak", although no running metres were entered.
        QCOMPARE(Text(editor.get(), u"lab_vizvetok"_s), u"vannak"_s);
        const auto header = families::ReadHeader(quote);
        QVERIFY(header);
        QCOMPARE(header->parkanylec, u"3"_s);
        QCOMPARE(header->fenylec, u"0"_s);
        // The totals were written with the header: 3 x 6900 x 0.9 + 1250.
        QCOMPARE(header->osszesen_brutto_ar, u"19880.00"_s);
        // Compares with CurrencyText instead of a fixed string, so the check holds under whatever
        // locale the test runs.
        QCOMPARE(Text(editor.get(), u"lab_brutto_osszesen"_s), CN_CommonFunctions::CurrencyText(19880));
    }

    // With a line in the quote the family cannot change and the worktop and glass are disabled.
    void familyFixedUnderLines()
    {
        // The demo quote already has a header and lines, so showing it opens no dialog and needs
        // no driver.
        auto editor = Shown(m_demoQuote);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            for (const QString& name : {u"rg_munkalap"_s, u"lb_munkalap"_s, u"rg_uveg"_s, u"lb_uveg"_s})
                QVERIFY2(!FindControl<QWidget>(header, name)->isEnabled(), qPrintable(name));
            // The disabled lists still show the stored choice: being locked does not clear the
            // current row.
            QCOMPARE(Current(header, u"lb_uveg"_s), u"Szatinált üveg 4 mm"_s);
            QCOMPARE(FindControl<TZelkaLabeledEdit>(header, u"edt_vizveto"_s)->text(), u"4.20"_s);
            // The picture still takes the click under lines. The family has to stay 1, and the
            // refusal arrives as the message box expected below.
            QTest::mouseClick(FindControl<QWidget>(header, u"img_csalad_2"_s), Qt::LeftButton);
            QCOMPARE(header->Family(), 1);
            Click(header, u"btn_megsem"_s);
        });
        // The box opens from the click inside the header's callback, so its expectation is
        // registered after the header's, in the order the windows appear.
        driver.Expect<TMessageDialog>(u"A változtatáshoz ki kell törölni az elemeket!"_s, u"OK"_s);
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); }));
        // Checks the stored row too, as the dialog could keep showing family 1 while the database
        // had changed.
        QCOMPARE(families::ReadHeader(m_demoQuote)->butortipus, u"1"_s);
    }

    // Under lines a save changes only the counts: the stored worktop stays, even when the catalogue
    // has since switched it off and its list can no longer show it.
    void saveUnderLinesKeepsTheWorktop()
    {
        // A surcharge worktop is used so that falling back to the family's base worktop would
        // show, both in the id and in alap_munkalap.
        const QString quote = QuoteWithHeader(false);
        QVERIFY(!quote.isEmpty());
        AddLine(quote, u"RELKA-A-2A-60"_s, 1, 60, u"1000.00"_s);
        const QString worktop = families::ReadHeader(quote)->munkalap_id;
        // Switched off only after the line and the header are stored, so the dialog meets a quote
        // whose worktop is no longer offered. The table is shared, so the worktop is switched on
        // again below.
        Db().Execute(u"update w58_munkalapok set active=0 where munkalap_id=?"_s, {worktop}, false);
        auto editor = Shown(quote);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            TypeInto(FindControl<QWidget>(header, u"edt_fenylec"_s), u"3"_s);
            Click(header, u"btn_rogzites"_s);
        });
        // The result is held back because QVERIFY would leave the function on failure, and the
        // worktop would stay switched off for the tests that follow.
        const bool driven = Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); });
        Db().Execute(u"update w58_munkalapok set active=1 where munkalap_id=?"_s, {worktop}, false);
        QVERIFY(driven);
        QCOMPARE(families::ReadHeader(quote)->munkalap_id, worktop);
        // "0" marks the surcharge worktop, so the kind of worktop is kept along with its id.
        QCOMPARE(families::ReadHeader(quote)->alap_munkalap, u"0"_s);
        // The new count was written, which shows that the save really ran and the unchanged
        // worktop is not just the result of a refused save.
        QCOMPARE(families::ReadHeader(quote)->fenylec, u"3"_s);
    }

    // Pieces stored while the quote had no header yet (its first opening cancelled) give the
    // running metres the next opening shows and saves.
    void piecesBeforeTheHeader()
    {
        const QString quote = NewQuote();
        // Pieces belong to the quote's id, not to the header row, so they can be stored before a
        // header exists. 120 and 85 cm add up to 205 cm, which the dialog shows as 2.05 running
        // metres.
        QVERIFY(families::AddSplashbackPiece(quote, u"120"_s));
        QVERIFY(families::AddSplashbackPiece(quote, u"85"_s));
        // Building the editor opens nothing; only showing it brings up the header dialog, so only
        // the showing is driven.
        auto editor = std::make_unique<Trelka_butor_arajanlat_keszites>(quote);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            QCOMPARE(FindControl<TZelkaLabeledEdit>(header, u"edt_vizveto"_s)->text(), u"2.05"_s);
            Click(header, u"btn_rogzites"_s);
        });
        QVERIFY(Drive(driver, [&] { W58Test::ShowAndActivate(editor.get()); }));
        QCOMPARE(families::ReadHeader(quote)->vizveto, u"2.05"_s);
    }

    // Without lines: a family's picture chooses it and its base worktop; the surcharge list keeps
    // the worktop chosen in it; the glass list follows its radio buttons.
    void headerListsFollowTheChoices()
    {
        const QString quote = QuoteWithHeader(true);
        auto editor = Shown(quote);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            // The label under the picture chooses the family just as the picture does;
            // headerSaveWithoutAWorktop clicks the picture itself.
            QTest::mouseClick(FindControl<QWidget>(header, u"lab_csalad_szin_3"_s), Qt::LeftButton);
            QCOMPARE(header->Family(), 3);
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K103"_s);
            FindControl<QRadioButton>(header, u"rb_felaras_munkalap"_s)->click();
            QCOMPARE(Items(header, u"lb_munkalap"_s), (QStringList{u"K110"_s, u"K111"_s, u"K120"_s}));
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K110"_s);
            // Row 2 is the third entry, K120. It differs from K110, which the list selects by
            // itself, so the later check can tell a remembered choice from a default.
            FindControl<QListWidget>(header, u"lb_munkalap"_s)->setCurrentRow(2);
            FindControl<QRadioButton>(header, u"rb_alap_munkalap"_s)->click();
            // The base list returns to the family's own worktop, K103 for family 3, and not to
            // whatever was chosen in the surcharge list.
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K103"_s);
            FindControl<QRadioButton>(header, u"rb_felaras_munkalap"_s)->click();
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K120"_s);
            FindControl<QRadioButton>(header, u"rb_felaras_uveg"_s)->click();
            QCOMPARE(Items(header, u"lb_uveg"_s).size(), 3);
            QCOMPARE(Current(header, u"lb_uveg"_s), u"Szatinált üveg 4 mm"_s);
            Click(header, u"btn_rogzites"_s);
        });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); }));
        const auto header = families::ReadHeader(quote);
        QCOMPARE(header->butortipus, u"3"_s);
        // "0" in alap_munkalap and in alap_uveg stands for the surcharge choice, matching the
        // "feláras" texts the strip shows below.
        QCOMPARE(header->alap_munkalap, u"0"_s);
        QCOMPARE(header->alap_uveg, u"0"_s);
        QCOMPARE(Text(editor.get(), u"lab_konyhacsalad"_s), u"Pavona (CSERESZNYE)"_s);
        QCOMPARE(Text(editor.get(), u"lab_munkalap"_s), u"K120 (feláras)"_s);
        QCOMPARE(Text(editor.get(), u"lab_uveg"_s), u"feláras"_s);

        // Reopened, the dialog shows what was stored; Esc closes it without a change.
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            QCOMPARE(header->Family(), 3);
            QVERIFY(FindControl<QRadioButton>(header, u"rb_felaras_munkalap"_s)->isChecked());
            QCOMPARE(Current(header, u"lb_munkalap"_s), u"K120"_s);
            QCOMPARE(FindControl<TZelkaLabeledEdit>(header, u"edt_parkanylec"_s)->text(), u"0"_s);
            // Changes a choice before Esc, so that the check after the run would notice if closing
            // saved it.
            FindControl<QRadioButton>(header, u"rb_alap_munkalap"_s)->click();
            W58Test::PressKey(Qt::Key_Escape);
        });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); }));
        QCOMPARE(families::ReadHeader(quote)->alap_munkalap, u"0"_s);
    }

    // The chosen family's base worktop is missing from the base list: saving is refused.
    void headerSaveWithoutAWorktop()
    {
        // Families count from 1 and this list from 0, so index 2 is family 3, Pavona. The id is
        // kept to restore the price row afterwards.
        const QString pavona = families::BaseWorktops()[2].id;
        // Points Pavona's base worktop at an id that the base list does not contain. It must
        // happen before the header dialog opens, since the dialog is to show the gap.
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, {u"pavona_munkalap_id"_s},
                                            {u"99999"_s}, u"relka_egyeb_arak_id=1"_s);
        const QString quote = NewQuote();
        std::unique_ptr<Trelka_butor_arajanlat_keszites> editor;
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([](Trelka_butor_arajanlat_fejlec* header) {
            // With no matching worktop the family's label stays empty, and choosing the family
            // leaves the list without a current row.
            QCOMPARE(Text(header, u"lab_alap_ml_3"_s), QString());
            QTest::mouseClick(FindControl<QWidget>(header, u"img_csalad_3"_s), Qt::LeftButton);
            QCOMPARE(Current(header, u"lb_munkalap"_s), QString());
            Click(header, u"btn_rogzites"_s);
            // A refused save keeps the dialog open, so "Mégsem" is still needed to end it.
            QVERIFY(header->isVisible());
            Click(header, u"btn_megsem"_s);
        });
        driver.Expect<TMessageDialog>(families::NoWorktopChosen, u"OK"_s);
        // The outcome is checked only after the price row is restored; a failing QVERIFY here
        // would leave the wrong id for later tests.
        const bool ok = Drive(driver, [&] { editor = Shown(quote); });
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, {u"pavona_munkalap_id"_s}, {pavona},
                                            u"relka_egyeb_arak_id=1"_s);
        QVERIFY(ok);
        // Neither the refused save nor the cancel may have left a header row behind.
        QVERIFY(!families::ReadHeader(quote));
    }

    // The unit prices carry the list-price multiplier the editor read when it opened, written
    // as the locale writes money.
    void unitPricesWithTheMultiplier_data()
    {
        // Each row pairs a locale with the five label texts in the order in which the test reads
        // the labels.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("prices");
        // The prices are one and a half times the plain ones: a skirting length costs 6900 x 0.9 =
        // 6210, and 6210 x 1.5 = 9315; a splashback metre costs 4940, and 4940 x 1.5 = 7410.
        QTest::newRow("C") << u"C"_s
                           << QStringList{u"9315/szál"_s, u"7965/szál"_s, u"7410/fm"_s, u"1425/db"_s,
                                          u"1875/db"_s};
        // Hungarian money groups the thousands with a no-break space and puts another before "Ft",
        // so the expected texts spell out U+00A0. An ordinary space would not compare equal.
        QTest::newRow("hu_HU") << u"hu_HU"_s
                               << QStringList{u"9\u00a0315\u00a0Ft/szál"_s, u"7\u00a0965\u00a0Ft/szál"_s,
                                              u"7\u00a0410\u00a0Ft/fm"_s, u"1\u00a0425\u00a0Ft/db"_s,
                                              u"1\u00a0875\u00a0Ft/db"_s};
    }
    void unitPricesWithTheMultiplier()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, prices);
        // A default-constructed QLocale is a copy of the current default, so this holds the locale
        // to return to.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // Changed before the editor is shown, because the editor reads the multiplier on opening
        // and a later change would not reach the prices.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arszorzok"_s, {u"listaras_szorzo"_s}, {u"1.50"_s},
                                            u"arszorzo_id=1"_s);
        const QString quote = QuoteWithHeader(true);
        auto editor = Shown(quote);
        // The texts are only collected in the callback and compared at the very end, after the
        // multiplier and the locale have been put back.
        QStringList shown;
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([&](Trelka_butor_arajanlat_fejlec* header) {
            for (const QString& label : {u"lab_parkanylec_ar"_s, u"lab_fenylec_ar"_s, u"lab_vizveto_ar"_s,
                                         u"lab_vizveto_veg_ar"_s, u"lab_vizveto_sarok_ar"_s})
                shown << Text(header, label);
            Click(header, u"btn_megsem"_s);
        });
        const bool ok = Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); });
        // The other tests' sums, such as 19880 and 5940, hold only with a multiplier of 1.00.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arszorzok"_s, {u"listaras_szorzo"_s}, {u"1.00"_s},
                                            u"arszorzo_id=1"_s);
        QLocale::setDefault(before);
        QVERIFY(ok);
        QCOMPARE(shown, prices);
    }

    // Pieces of 120 and 85 cm show 2.05 running metres, written at once; deleting them ends at 0.00.
    void splashbackPieces()
    {
        const QString quote = QuoteWithHeader(true);
        auto editor = Shown(quote);
        // Makes a callback for one piece dialog. The length is captured by value because the
        // callback runs later, when the argument of this call is gone.
        const auto addPiece = [](const QString& length) {
            return [length](Trelka_vizveto_darab_bevitel* piece) {
                QCOMPARE(piece->windowTitle(), u"Új vízvetődarab"_s);
                TypeInto(FindControl<QWidget>(piece, u"edt_vizveto_hossz"_s), length);
                PressEnter();
                PressEnter();
            };
        };
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([&](Trelka_butor_arajanlat_fejlec* header) {
            auto* metres = FindControl<TZelkaLabeledEdit>(header, u"edt_vizveto"_s);
            // The piece dialog opens and closes within this click, so the metres can be read on
            // the next line.
            Click(header, u"btn_uj_darab"_s);
            QCOMPARE(metres->text(), u"1.20"_s);
            Click(header, u"btn_uj_darab"_s);
            QCOMPARE(metres->text(), u"2.05"_s);
            Click(header, u"btn_uj_darab"_s); // cancelled: nothing stored
            auto* grid = FindControl<QTableView>(header, u"DBGridVizvetok"_s);
            QCOMPARE(GridRowCount(grid), 2);
            QCOMPARE(GridCell(grid, 1, 1), u"85"_s);
            // Written at once, before the header is saved.
            QCOMPARE(families::ReadHeader(quote)->vizveto, u"2.05"_s);
            // Deletes the second piece first: 2.05 less 0.85 leaves 1.20. A row has to be selected
            // before each deletion, as the button acts on the selected piece.
            grid->selectRow(1);
            Click(header, u"btn_torol"_s);
            QCOMPARE(metres->text(), u"1.20"_s);
            grid->selectRow(0);
            Click(header, u"btn_torol"_s);
            QCOMPARE(metres->text(), u"0.00"_s);
            QCOMPARE(GridRowCount(grid), 0);
            // Cancelling the header does not bring the pieces back. They were stored and deleted
            // one by one, so the stored metres stay at 0.00.
            Click(header, u"btn_megsem"_s);
        });
        // The five expectations below follow the order of the clicks: two pieces stored, one
        // cancelled, then a question for each deletion.
        driver.ExpectWindow<Trelka_vizveto_darab_bevitel>(addPiece(u"120"_s));
        driver.ExpectWindow<Trelka_vizveto_darab_bevitel>(addPiece(u"85"_s));
        driver.Expect<Trelka_vizveto_darab_bevitel>(u"A vízvető hossza :"_s, u"Mégsem"_s);
        driver.Expect<Tkerdes>(u"Törölhető a kijelölt vízvető darab?"_s, u"IGEN"_s);
        driver.Expect<Tkerdes>(u"Törölhető a kijelölt vízvető darab?"_s, u"IGEN"_s);
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); }));
        QCOMPARE(families::ReadHeader(quote)->vizveto, u"0.00"_s);
    }

    // The four ways to close the header dialog. The test compares these texts in its chain of
    // conditions, and the last one, "RÖGZÍTÉS", is what its final branch handles.
    void closingTheHeaderRecomputes_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("Mégsem") << u"Mégsem"_s;
        QTest::newRow("Esc") << u"Esc"_s;
        QTest::newRow("window closed") << u"close"_s;
        QTest::newRow("RÖGZÍTÉS") << u"RÖGZÍTÉS"_s;
    }

    // A splashback piece is stored the moment it is added: however the header dialog closes, the
    // totals follow it. One line of 1000 and a 100 cm piece at 4940/fm make 5940; the editor, the
    // header row and the print agree.
    void closingTheHeaderRecomputes()
    {
        QFETCH(QString, close);
        const QString quote = QuoteWithHeader(true);
        AddLine(quote, u"RELKA-A-2A-60"_s, 1, 60, u"1000.00"_s);
        auto editor = Shown(quote);
        // The line was inserted behind the editor's back, so a stored total of 1000.00 shows that
        // opening the editor has already recomputed it. Any later change comes from the piece.
        QCOMPARE(families::ReadHeader(quote)->osszesen_brutto_ar, u"1000.00"_s);
        QCOMPARE(Text(editor.get(), u"lab_vizvetok"_s), u"nincsenek"_s);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_fejlec>([&](Trelka_butor_arajanlat_fejlec* header) {
            Click(header, u"btn_uj_darab"_s);
            QCOMPARE(FindControl<TZelkaLabeledEdit>(header, u"edt_vizveto"_s)->text(), u"1.00"_s);
            if (close == u"Mégsem"_s)
                Click(header, u"btn_megsem"_s);
            else if (close == u"Esc"_s) {
                // The offscreen platform activates no window once the piece dialog is gone, as a
                // window manager would.
                QVERIFY(W58Test::ShowAndActivate(header));
                W58Test::PressKey(Qt::Key_Escape);
            } else if (close == u"close"_s)
                header->close();
            else
                Click(header, u"btn_rogzites"_s);
            // Each way must really have closed the dialog; otherwise the recomputed totals below
            // would not belong to the close being tested.
            QVERIFY(!header->isVisible());
        });
        driver.ExpectWindow<Trelka_vizveto_darab_bevitel>([](Trelka_vizveto_darab_bevitel* piece) {
            TypeInto(FindControl<QWidget>(piece, u"edt_vizveto_hossz"_s), u"100"_s);
            PressEnter();
            PressEnter();
        });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_fejlec"_s); }));

        const auto header = families::ReadHeader(quote);
        QCOMPARE(header->vizveto, u"1.00"_s);
        // 1.00 running metre at 4940 gives 4940.00, and with the line of 1000 the gross is
        // 5940.00.
        QCOMPARE(header->vizveto_brutto_ara, u"4940.00"_s);
        QCOMPARE(header->osszesen_brutto_ar, u"5940.00"_s);
        // The net amount is the gross divided by 1.27, about 4677.17 here. It passes through
        // NumberToText2 so that the expected text is rounded as that function rounds.
        QCOMPARE(header->osszesen_netto_ar, CN_CommonMathFunctions::NumberToText2(5940 / 1.27L));
        QCOMPARE(Text(editor.get(), u"lab_brutto_osszesen"_s), CN_CommonFunctions::CurrencyText(5940));
        QCOMPARE(Text(editor.get(), u"lab_vizvetok"_s), u"vannak"_s);
        // The print is prepared from the stored quote and the group texts the editor holds, so
        // this checks a third reader of the same amount besides the label and the header row.
        const w58::report::Document printed = families::PrepareFamilyQuote(quote, editor->GroupTexts());
        QCOMPARE(printed.sections.front().values.value(families::PrintValue::Splashback),
                 u"1 fm = "_s + CN_CommonFunctions::CurrencyText(4940));
    }

    // A 256 cm run turns red with the warning under a base worktop; deleting the only C line
    // hides C; under a surcharge worktop the same run is no warning. Rows take their group's colour.
    void runLabelsAndDeleting()
    {
        // The same lines run under a base worktop and then under a surcharge one. Only the warning
        // and the red run label may differ, so those two checks compare with base itself.
        for (bool base : {true, false}) {
            const QString quote = QuoteWithHeader(base);
            // The three lines of group 1 add up to 80 + 90 + 86 = 256 cm for run A. Group 3 is C,
            // and group 99 belongs to no run. The gross amounts give 3 x 1000 + 500 + 270 = 3770.
            AddLine(quote, u"RELKA-A-2A-80"_s, 1, 80, u"1000.00"_s);
            AddLine(quote, u"RELKA-A-2A-90"_s, 1, 90, u"1000.00"_s);
            AddLine(quote, u"RELKA-A-2A-80"_s, 1, 86, u"1000.00"_s);
            AddLine(quote, u"RELKA-A-2A-60"_s, 3, 60, u"500.00"_s);
            AddLine(quote, u"RELKA-F-2A-60"_s, 99, 60, u"270.00"_s);
            auto editor = Shown(quote);
            QWidget* e = editor.get();
            QCOMPARE(Text(e, u"lab_hossz_A"_s), u"256.00cm"_s);
            QVERIFY(FindControl<QLabel>(e, u"lab_hossz_A"_s)->isVisible());
            // No line has group 2, so both labels of B are hidden instead of showing a zero
            // length.
            QVERIFY(!FindControl<QLabel>(e, u"lab_csoport_B"_s)->isVisible());
            QVERIFY(!FindControl<QLabel>(e, u"lab_hossz_B"_s)->isVisible());
            QVERIFY(FindControl<QLabel>(e, u"lab_csoport_C"_s)->isVisible());
            QCOMPARE(FindControl<QLabel>(e, u"lab_figyelmeztetes"_s)->isVisible(), base);
            QCOMPARE(FindControl<QLabel>(e, u"lab_hossz_A"_s)->styleSheet().contains(u"255,0,0"_s), base);
            // C is only 60 cm long, so its label keeps an empty style sheet even when A has turned
            // red.
            QVERIFY(FindControl<QLabel>(e, u"lab_hossz_C"_s)->styleSheet().isEmpty());
            QCOMPARE(Text(e, u"lab_brutto_osszesen"_s), CN_CommonFunctions::CurrencyText(3770));

            auto* grid = FindControl<QTableView>(e, u"DBGridTetelek"_s);
            QCOMPARE(GridRowCount(grid), 5);
            // Rows count from 0, so row 3 is the C line and row 4 the line of group 99, whose
            // column stays empty.
            QCOMPARE(GridCell(grid, 3, u"Munkalap hogyan?"_s), u"egybe a C-s korpuszokkal"_s);
            QCOMPARE(GridCell(grid, 4, u"Munkalap hogyan?"_s), QString());
            QCOMPARE(GridCell(grid, 3, u"Az elem neve"_s), u"RELKA-A-2A-60"_s);
            // Grabbed before a row is selected below, since the selection colour would cover the
            // colour of the group.
            const QImage image = grid->viewport()->grab().toImage();
            // Reads a point two pixels inside the cell's corner, where the background shows
            // instead of the border or the text.
            const auto pixel = [&](int row) {
                const QRect r = grid->visualRect(grid->model()->index(row, 2));
                return image.pixelColor(r.left() + 2, r.top() + 2);
            };
            QCOMPARE(pixel(3), QColor(255, 0, 255)); // C: fuchsia
            QCOMPARE(pixel(1), QColor(255, 0, 0));   // A: red
            // A line outside the runs keeps the table's ordinary background, taken from the
            // palette because it depends on the style in use.
            QCOMPARE(pixel(4), grid->palette().color(QPalette::Base));

            grid->selectRow(3);
            TModalDriver driver;
            driver.Expect<Tkerdes>(u"Törölhető a kijelölt tétel?"_s, u"IGEN"_s);
            QVERIFY(Drive(driver, [&] { Click(e, u"btn_tetel_torles"_s); }));
            // The deleted line was the only one in C, so the labels of C go at once, without
            // reopening the editor.
            QVERIFY(!FindControl<QLabel>(e, u"lab_csoport_C"_s)->isVisible());
            QVERIFY(!FindControl<QLabel>(e, u"lab_hossz_C"_s)->isVisible());
            QCOMPARE(GridRowCount(grid), 4);
            // 3770 less the deleted 500 leaves 3270, already written to the header row.
            QCOMPARE(families::ReadHeader(quote)->osszesen_brutto_ar, u"3270.00"_s);
            // "NEM" keeps the line.
            grid->selectRow(0);
            driver.Expect<Tkerdes>(u"Törölhető a kijelölt tétel?"_s, u"NEM"_s);
            QVERIFY(Drive(driver, [&] { Click(e, u"btn_tetel_torles"_s); }));
            QCOMPARE(GridRowCount(grid), 4);
        }
    }

    // "Új elem" hands the element dialog the default group, moved on after a sink.
    void newElementGetsTheDefaultGroup()
    {
        const QString quote = QuoteWithHeader(true);
        // The only line is a sink in group 1, which moves the default to 1. In blocksAndModifying
        // the only line is no sink, and the default is 0.
        AddLine(quote, u"RELKA-A-MOSI-80-1MED"_s, 1, 80, u"1000.00"_s);
        auto editor = Shown(quote);
        TModalDriver driver;
        driver.ExpectWindow<Trelka_butor_arajanlat_tetel_bevitel>(
            [](Trelka_butor_arajanlat_tetel_bevitel* item) {
                QCOMPARE(FindControl<TZelkaComboBox>(item, u"munkalap_selector"_s)->currentIndex(), 1);
                Click(item, u"btn_megsem"_s);
            });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_uj_elem"_s); }));
        // Cancelling the element dialog leaves the default group where it was.
        QCOMPARE(editor->DefaultGroup(), 1);
    }

    // "Új blokk" adds the family's block and the totals follow; "Módosítás" opens the block
    // dialog for a block line and the element dialog, loaded with the line, for an element.
    void blocksAndModifying()
    {
        const QString quote = QuoteWithHeader(true);
        // Group 2 is chosen so that the element dialog can prove it loaded the line: its selector
        // must then stand at 2, not at the default group 0.
        AddLine(quote, u"RELKA-A-2A-80"_s, 2, 80, u"1000.00"_s);
        auto editor = Shown(quote);
        auto* grid = FindControl<QTableView>(editor.get(), u"DBGridTetelek"_s);
        TModalDriver driver;
        driver.Expect<Trelka_butor_blokk_kivalaszto>(u"RELKA-BLOKK-200-J"_s, u"RÖGZÍTÉS"_s);
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_uj_blokk"_s); }));
        QCOMPARE(GridRowCount(grid), 2);
        QCOMPARE(GridCell(grid, 1, u"Az elem neve"_s), u"RELKA-BLOKK-200-J"_s);
        // The block's price comes from the catalogue, so the expected sum is computed instead of
        // written out. The check against 1000, the price of the element alone, makes sure the
        // block really adds to it.
        const w58::Decimal gross = families::ComputeTotals(quote, 1).gross;
        QVERIFY(gross > w58::Decimal::FromInteger(1000));
        QCOMPARE(Text(editor.get(), u"lab_brutto_osszesen"_s), CN_CommonFunctions::CurrencyText(gross));

        // Row 1 is the block just added and row 0 the element, so the same button has to open two
        // different dialogs.
        grid->selectRow(1);
        driver.Expect<Trelka_butor_blokk_kivalaszto>(u"RELKA-BLOKK-200-J"_s, u"Mégsem"_s);
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_modositas"_s); }));
        grid->selectRow(0);
        driver.ExpectWindow<Trelka_butor_arajanlat_tetel_bevitel>(
            [](Trelka_butor_arajanlat_tetel_bevitel* item) {
                QCOMPARE(FindControl<TZelkaLabeledEdit>(item, u"edt_kivalasztott_elem"_s)->text(),
                         u"RELKA-A-2A-80"_s);
                QCOMPARE(FindControl<TZelkaComboBox>(item, u"munkalap_selector"_s)->currentIndex(), 2);
                Click(item, u"btn_megsem"_s);
            });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_modositas"_s); }));
        // A modification leaves the default group alone.
        QCOMPARE(editor->DefaultGroup(), 0);
    }

    // A stored amount that is no number stops "Nyomtat" with the error box naming it: no preview,
    // and the editor stays open.
    void damagedAmountStopsThePrint()
    {
        const QString quote = QuoteWithHeader(true);
        auto editor = Shown(quote);
        // Damaged after the editor's own recompute, as the print reads what is stored.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat_fejlec_relka"_s, {u"vizveto_brutto_ara"_s},
                                            {u"NaN"_s}, u"arajanlat_id=?"_s, {quote});
        TModalDriver driver;
        // The error box is a plain QMessageBox, so the object name tells it apart. No preview is
        // expected; the box is the only window registered for this click.
        driver.ExpectWindow<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->objectName(), u"StandardErrorBox"_s);
            QVERIFY2(box->text().contains(u"'NaN'"_s), qPrintable(box->text()));
            box->accept();
        });
        QVERIFY(Drive(driver, [&] { Click(editor.get(), u"btn_nyomtat"_s); }));
        // The editor must survive the failed print, so that the carpenter can go on working with
        // the quote.
        QVERIFY(editor->isVisible());
    }

    // The register's way in: the demo's Relka quote with its strip, lines and runs; the customer
    // name is shown again after the customer dialog; "Nyomtat" opens the preview; Esc closes.
    void openFromTheRegister()
    {
        // Counts the calls of the customer callback, to show that one click on the name opens the
        // customer dialog once.
        int customerCalls = 0;
        TModalDriver driver;
        // OpenFamilyQuoteEditor creates the editor itself, so the test receives it through an
        // expectation and does all its clicks inside this callback.
        driver.ExpectWindow<Trelka_butor_arajanlat_keszites>([&](Trelka_butor_arajanlat_keszites* editor) {
            QCOMPARE(editor->windowTitle(),
                     u"Árajánlat készítés: Relka,Vira,Pavona,Lorn konyhabútorcsalád"_s);
            QCOMPARE(Text(editor, u"lab_arajanlat_szama"_s), m_demoQuote);
            QCOMPARE(Text(editor, u"lab_megrendelo_neve"_s), u"Szabó Ferenc"_s);
            QCOMPARE(Text(editor, u"lab_konyhacsalad"_s), u"Relka (CALVADOS)"_s);
            QCOMPARE(Text(editor, u"lab_munkalap"_s), u"K101 (alap)"_s);
            QCOMPARE(Text(editor, u"lab_uveg"_s), u"feláras"_s);
            QCOMPARE(Text(editor, u"lab_parkany"_s), u"2 szál"_s);
            QCOMPARE(Text(editor, u"lab_vizvetok"_s), u"vannak"_s);
            QCOMPARE(GridRowCount(FindControl<QTableView>(editor, u"DBGridTetelek"_s)), 9);
            // The texts kept for the print must match those worked out afresh from the stored
            // lines.
            QCOMPARE(editor->GroupTexts(),
                     families::PrintedGroupTexts(families::GroupLabels(m_demoQuote, true)));
            QTest::mouseClick(FindControl<QWidget>(editor, u"lab_megrendelo_neve"_s), Qt::LeftButton);
            // The callback passed below changes the name in the database, and the label shows it
            // only because the editor reads the quote again after the callback returns.
            QCOMPARE(Text(editor, u"lab_megrendelo_neve"_s), u"Szabó Ferenc Jr."_s);
            Click(editor, u"btn_nyomtat"_s);
            W58Test::PressKey(Qt::Key_Escape, editor);
        });
        // The preview opens from the click on "Nyomtat" while the editor's callback is still
        // running. It has to be closed here before the editor can get its Esc.
        driver.ExpectWindow<w58::report::TReportPreview>([](w58::report::TReportPreview* preview) {
            QVERIFY(!(preview->windowFlags() & Qt::WindowMaximizeButtonHint));
            preview->reject();
        });
        QVERIFY(Drive(driver, [&] {
            // The callback plays the part of the customer dialog: it receives the quote's id and
            // stores a changed name under it.
            families::OpenFamilyQuoteEditor(nullptr, m_demoQuote, [&](const QString& quote) {
                ++customerCalls;
                DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"megrendelo_neve"_s},
                                                    {u"Szabó Ferenc Jr."_s}, u"arajanlat_id=?"_s, {quote});
            });
        }));
        QCOMPARE(customerCalls, 1);
        // The demo quote is shared, so its customer name is put back to what the callback changed.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"megrendelo_neve"_s}, {u"Szabó Ferenc"_s},
                                            u"arajanlat_id=?"_s, {m_demoQuote});
    }
};

// Provides main with a QApplication, which the widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(FamilyEditorTest)
#include "tst_family_editor.moc"
