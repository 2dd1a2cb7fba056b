// Every input of the dialogs that opens with a preset or a stored value, driven on a demo
// installation as the carpenter drives it: reached by Enter, Tab or by the dialog placing the
// focus, the field shows its value selected, the value typed replaces it, and that value is what
// the dialog stores (read back from the store) or answers.
#include "DB_DatabaseFunctions.h"
#include "FamilyItemDialogs.h"
#include "FamilyItems.h"
#include "FamilyQuote.h"
#include "ForestLine.h"
#include "FrontStore.h"
#include "IFACE_BASE_w58.h"
#include "KitchenLineRules.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "OtherChoiceDialogs.h"
#include "Taruhazi_termek_kivalaszto.h"
#include "Tegyeb_termek_kereso.h"
#include "TestInstallation.h"
#include "Tfeljegyzes_bevitel.h"
#include "Tforest_megrendeles_tetel_bevitel.h"
#include "Tmegrendelo_modositas.h"
#include "Torlapabasic_bevitel.h"
#include "Torlapabasic_butorlap_bevitel.h"
#include "Torlapabasic_munkalap_bevitel.h"
#include "Tquellan_egyeb_megrendeles_tetel_bevitel.h"
#include "Tquellan_megrendeles_tetel_bevitel.h"
#include "Trelka_butor_arajanlat_fejlec.h"
#include "Trelka_butor_arajanlat_tetel_bevitel.h"
#include "Trelka_butor_blokk_kivalaszto.h"
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"
#include "W58KitchenEditor.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace w58::common;
using namespace w58::families;
using namespace w58::forest;
using namespace w58::fronts;
using namespace w58::kitchen;
using namespace w58::other;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;

namespace kitchen = w58::kitchen;
namespace families = w58::families;

namespace {

// Within the modal driver's own wait, so that a focus that never comes fails the row cleanly.
constexpr int FocusWaitMs = 2000;

// One dialog as its caller opens it. run() opens it on its own fixture rows and calls the drive
// once the dialog shows; after the drive it saves as the user does. result() then reads what was
// stored (or answered) for a field.
struct DialogRun
{
    // Returns true only when the dialog could be driven to its end; the reasons for a false go to
    // the log as warnings. Values that result() needs from inside the dialog are written during
    // this call, so run() has to come first.
    std::function<bool(const std::function<void(QWidget*)>& drive)> run;
    // The field is named by its control, as in the data rows. Dialogs that yield a single value
    // ignore the argument, and the others use their last branch for whatever name is left, so a
    // row on a further field needs a branch of its own.
    std::function<QString(const QString& field)> result;
};

// A name that is not found is passed over silently, and click() does nothing on a disabled button.
// In both cases the dialog stays open, which its runner handles by rejecting it; the row then
// fails on the value read back, not here.
void Press(QWidget* window, const QString& name)
{
    if (auto* button = FindControl<QAbstractButton>(window, name))
        button->click();
}

// Runs the dialog that `open` shows modally: `drive` inside it, then `save`. The editor windows
// around it, when there are any, are the open function's own.
bool RunModal(const QMetaObject& type, const std::function<void()>& open,
              const std::function<void(QWidget*)>& drive, const std::function<void(QWidget*)>& save)
{
    // The handler runs while `open` is still blocked in the dialog's event loop, so every way out
    // of it has to leave the dialog closed, or Run() could not get back from `open`.
    TModalDriver driver;
    driver.ExpectWindow(type, [&](QWidget* w) {
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks in `drive` make sense only after this wait. If the window never becomes
        // active, the dialog is rejected undriven and the row fails later on its empty values.
        if (!QTest::qWaitForWindowActive(w)) {
            qWarning("%s did not become the active window", w->metaObject()->className());
            static_cast<QDialog*>(w)->reject();
            return;
        }
        drive(w);
        // A failed QVERIFY or QCOMPARE in `drive` returns from that lambda only, not from the
        // test. The flag is asked here so that a dialog in an unexpected state is not saved; it
        // falls through to the reject below.
        if (!QTest::currentTestFailed())
            save(w);
        // Reached with a visible dialog when the drive failed or when the save was refused, for
        // example by a message about a missing value. Rejecting ends exec(). The cast relies on
        // every type given to RunModal being a QDialog.
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    const bool ok = driver.Run(open);
    if (!ok)
        qWarning("%s", qPrintable(driver.Failures()));
    return ok;
}

} // namespace

// Runs one data row per field: Dialog() builds the fixture rows in the demo store and returns a
// DialogRun, the test function drives the field through run() and then compares what result()
// reads back. All rows share one installation and its database connection, so a row that works on
// stored demo data, as the front order ones do, leaves its change for the rows after it. The other
// dialogs get a new quote, job or note for each row. Fixture failures are recorded inside small
// lambdas and looked at before the dialog is opened.
class PresetFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Filled by the error sink set in initTestCase() and checked after every row. It is not
    // emptied in between, so a database error is reported from the row that caused it onwards; the
    // first failing row is the one to look at.
    QStringList m_errors;

    // Usable only once initTestCase() has made the installation, since it dereferences the pointer
    // unchecked.
    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        // Answers the first column of the first row. No row at all and an empty value both come
        // back as an empty string, so a caller that must tell them apart needs another query.
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // The name, phone, address and order number set here are the presets that the customer and
    // reseller rows expect to find selected. Changing one means changing its row too. Type 1 is
    // the default; FamilyQuote() asks for type 2.
    static QString NewQuote(const QString& type = u"1"_s)
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Régi Vevő"_s;
        q.megrendelo_telefonszama = u"06-30-111-2222"_s;
        q.megrendelo_cime = u"Győr"_s;
        q.arajanlat_tipus = type;
        q.statusza = u"0"_s;
        q.rendelesszam = u"R-77"_s;
        return IFACE_BASE_w58::Insert(q);
    }
    // Makes a new quote for each job, so a lookup by job id in a later result() finds only lines
    // that belong to the same data row.
    static QString NewJob() { return kitchen::CreateKitchenJob(NewQuote(), u"1"_s, u"2024.09.02. 10:15"_s); }

    // ---- the kitchen job editor's dialogs ----

    // The worktop dialog as the editor opens it, for a new line of a job whose preset worktop is
    // K103, or for the job's stored line; "Rögzítés" writes the line and the editor's grid shows it.
    DialogRun Worktop(bool modify)
    {
        const QString job = NewJob();
        // NewJob() returns the job id alone, while the editor is opened with both the quote and
        // the job, so the quote id is read back from the job's record.
        const QString quote =
            Scalar(u"select arajanlat_id from w58_b_basic_munka where basic_munka_id=?"_s, {job});
        // The job's own worktop is what a new line starts from: the row "worktop: number, at
        // opening" finds K103 selected because of this update.
        DB_DatabaseFunctions::UpdateRecords(u"w58_b_basic_munka"_s, {u"ob_munkalap_id"_s},
                                            {kitchen::ActiveWorktopIdByNumber(u"K103"_s)},
                                            u"basic_munka_id=?"_s, {job});
        if (modify) {
            kitchen::WorktopLineInput in;
            in.jobId = job;
            in.worktopId = kitchen::ActiveWorktopIdByNumber(u"K103"_s);
            in.worktopUnitPrice = u"8000.00"_s;
            // Length, depth and pieces. The stored-line rows expect 3000 and 600 as presets, so
            // these numbers and the rows have to change together.
            in.sizes = {3000, 600, 1};
            in.decorPrice = u"500.00"_s;
            // QVERIFY expands to a plain return on failure, which does not compile in a function
            // that returns a DialogRun. The lambda gives it a void function to leave; the failure
            // stays recorded, and the test function checks for it before running the dialog.
            [&] {
                QVERIFY(!kitchen::SaveWorktopLine(kitchen::ComputeWorktopLine(in), QString()).isEmpty());
            }();
        }
        // Both lambdas below copy what they capture and outlive this function, so the grid row is
        // held through a shared pointer: run() fills it and result() reads the same list.
        auto grid = std::make_shared<QStringList>();
        // The list counts from 1. Only a job with exactly one line yields a record. If saving a
        // stored line added a second one instead of changing the first, High() would be 2, the
        // empty record would be returned and the comparison with, say, 2500 would fail.
        const auto line = [job] {
            const auto lines = IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_munkalapok>(
                u"basic_munka_id=?"_s, QString(), {job});
            return IFACE_BASE_w58::High(lines) == 1 ? lines.at(1) : Ttable_w58_b_basic_szabott_munkalapok();
        };
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                // Two windows are expected here, the editor and the worktop dialog opened from it,
                // which is why RunModal with its single window is not used. The steps for the
                // inner dialog follow the same pattern: drive, save unless failed, reject if still
                // open.
                TModalDriver driver;
                driver.ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
                    QTRY_VERIFY(editor->JobReady());
                    Press(editor,
                          modify ? u"btn_szabott_munkalap_modositas"_s : u"btn_uj_szabott_munkalap"_s);
                    // Read straight after the button press, which relies on the click returning
                    // only when the worktop dialog has closed. With any number of rows other than
                    // one, the list stays empty, and result() then gives an empty depth.
                    QTableView* worktops = FindControl<QTableView>(editor, u"DBGridSzabottMunkalapok"_s);
                    if (worktops && W58Test::GridRowCount(worktops) == 1)
                        *grid = W58Test::GridRow(worktops, 0);
                    // Closing the editor lets OpenKitchenJobEditor() return; without it the driver
                    // would wait on the editor's event loop.
                    Press(editor, u"btn_bezar"_s);
                });
                driver.ExpectWindow<Torlapabasic_munkalap_bevitel>(
                    [&](Torlapabasic_munkalap_bevitel* dialog) {
                        // Focus is reported only in the active window, so this wait has to come
                        // before the drive. The length is also set before it: the depth row starts
                        // with Enter in edt_hossz, which by then holds 3000.
                        QTRY_VERIFY(dialog->isActiveWindow());
                        // The length the line needs, unless it is the field under test.
                        if (auto* length = FindControl<QLineEdit>(dialog, u"edt_hossz"_s);
                            length->text().isEmpty())
                            length->setText(u"3000"_s);
                        drive(dialog);
                        if (!QTest::currentTestFailed())
                            Press(dialog, u"btn_rogzites"_s);
                        if (dialog->isVisible())
                            dialog->reject();
                    });
                // Kept apart from the driver's verdict: `ok` tells that both windows were met and
                // handled, `opened` is the editor function's own answer. The run counts only if
                // both hold.
                bool opened = false;
                const bool ok =
                    driver.Run([&] { opened = kitchen::OpenKitchenJobEditor(nullptr, quote, job, {}); });
                if (!ok)
                    qWarning("%s", qPrintable(driver.Failures()));
                return ok && opened;
            },
            [=](const QString& field) {
                const Ttable_w58_b_basic_szabott_munkalapok l = line();
                // The editor's grid shows the stored line.
                if (!grid->contains(l.melyseg) || !grid->contains(l.hossz))
                    qWarning("the grid shows %s", qPrintable(grid->join(u" | "_s)));
                if (field == u"edt_munkalap_szama"_s) {
                    // The line stores the worktop's id, while the row compares numbers. For the
                    // typed K101 the stored id is searched in the list and its number given back;
                    // an id that is not in the list gives an empty string, which fails the row.
                    for (const kitchen::WorktopChoice& w : kitchen::KitchenWorktops())
                        if (w.id == l.munkalap_id)
                            return w.number;
                    return QString();
                }
                if (field == u"edt_hossz"_s)
                    return l.hossz;
                // Depth is the one field that must also appear in the editor's grid. A line stored
                // as 580 but shown with another depth gives an empty string here, so the row fails
                // although the store is right. For the other fields a mismatch is only logged.
                if (field == u"edt_melyseg"_s)
                    return grid->contains(l.melyseg) ? l.melyseg : QString();
                return l.darab;
            },
        };
    }

    // The board dialog for a stored line (board 22, edging 22/04 on both ends of A), or for a new
    // line of a job whose last save was board 22 with that edging.
    DialogRun Board(bool modify)
    {
        const QString job = NewJob();
        // A number that is not among the active boards gives a board with an empty id, which the
        // check below turns into a recorded failure.
        const auto boardOf = [](const QString& number) {
            for (const kitchen::BoardChoice& b : kitchen::ActiveBoards())
                if (b.number == number)
                    return b;
            return kitchen::BoardChoice();
        };
        const kitchen::BoardChoice board = boardOf(u"22"_s);
        const std::optional<kitchen::EdgingChoice> edging = kitchen::ActiveEdgingByNumber(u"22/04"_s);
        [&] {
            QVERIFY(!board.id.isEmpty());
            QVERIFY(edging);
        }();
        BoardDialogState state;
        state.jobId = job;
        if (modify) {
            // These values are the presets of the stored-line rows: A 500, B 300, 2 pieces, edge
            // code AA and part name polc. Each differs from the value its row types, so a dialog
            // that saved without taking the new text would be noticed.
            kitchen::BoardLineInput in;
            in.jobId = job;
            in.userId = u"1"_s;
            in.partName = u"polc"_s;
            in.boardId = board.id;
            in.boardUnitPrice = board.unitPrice;
            in.edging1Id = edging->id;
            in.edging1UnitPrice = edging->unitPrice;
            in.edging2Id = u"0"_s;
            in.sizes = {500, 300, 2};
            in.code1 = u"AA"_s;
            state.modify = true;
            state.lineId = kitchen::SaveBoardLine(kitchen::ComputeBoardLine(in), QString());
        } else {
            // A new line has no record to read, so the dialog gets the previous choice through its
            // state. The two ids show up as 22 and 22/04 in the rows for the last board and the
            // last edging.
            state.lastBoardId = board.id;
            state.lastEdging1Id = edging->id;
        }
        const auto line = [job] {
            const auto lines = IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_lapok>(u"basic_munka_id=?"_s,
                                                                                      QString(), {job});
            return IFACE_BASE_w58::High(lines) == 1 ? lines.at(1) : Ttable_w58_b_basic_szabott_lapok();
        };
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Torlapabasic_butorlap_bevitel::staticMetaObject,
                    [&] {
                        // Built inside the open function, so the dialog exists only while it runs
                        // modally and is gone before result() reads the store.
                        Torlapabasic_butorlap_bevitel dialog(state);
                        dialog.exec();
                    },
                    [&](QWidget* dialog) {
                        // What a new line needs, unless it is the field under test.
                        for (const auto& [name, value] : {std::pair{u"edt_a"_s, u"500"_s},
                                                          {u"edt_b"_s, u"300"_s},
                                                          {u"edt_darab"_s, u"1"_s}}) {
                            auto* edit = FindControl<QLineEdit>(dialog, name);
                            // For a stored line all three fields already hold their values and
                            // nothing is written. For a new one this gives 500, 300 and 1 before
                            // the drive, so that the save has sizes even though the row types only
                            // a board or an edging.
                            if (edit->text().isEmpty())
                                edit->setText(value);
                        }
                        drive(dialog);
                    },
                    [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString& field) {
                const Ttable_w58_b_basic_szabott_lapok l = line();
                // The record holds ids, so boards and edgings are turned back into the numbers the
                // user types. An unknown id gives a null result, which is answered with an empty
                // string.
                if (field == u"edt_butorlap_szama"_s)
                    return kitchen::BoardById(l.butorlap_id) ? kitchen::BoardById(l.butorlap_id)->number
                                                             : QString();
                if (field == u"edt_elzaro1_szama"_s)
                    return kitchen::EdgingById(l.elzaro1_id) ? kitchen::EdgingById(l.elzaro1_id)->number
                                                             : QString();
                if (field == u"edt_a"_s)
                    return l.a;
                if (field == u"edt_b"_s)
                    return l.b;
                if (field == u"edt_darab"_s)
                    return l.db;
                if (field == u"edt_elzaras_kod1"_s)
                    return l.elzaro1_kod;
                // The branch for edt_alkatresz_neve: the part name is read out of rogzites_ideje
                // through UnmarkedPartName(), not from a column of its own. Any field name without
                // a branch above also lands here.
                return kitchen::UnmarkedPartName(l.rogzites_ideje);
            },
        };
    }

    // The store-article chooser lists as many articles as its count says (10 at first).
    DialogRun StoreArticles()
    {
        StoreArticleChooserState state;
        state.jobId = NewJob();
        // Minus one means that the list was never counted, because the drive failed or the dialog
        // did not open. No real row count can equal it, so it cannot pass for a result.
        auto listed = std::make_shared<int>(-1);
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Taruhazi_termek_kivalaszto::staticMetaObject,
                    [&] {
                        Taruhazi_termek_kivalaszto dialog(state);
                        dialog.exec();
                    },
                    drive,
                    [=](QWidget* dialog) {
                        // The drive leaves the focus in the count field, so Return goes there and
                        // the list is filled anew with the typed count. After typing 3 the grid
                        // has 3 rows, provided the demo store holds at least that many articles.
                        // Nothing is stored, hence the cancel button.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // lists again
                        *listed = W58Test::GridRowCount(FindControl<QTableView>(dialog, u"DBGridTermekek"_s));
                        Press(dialog, u"btn_megsem"_s);
                    });
            },
            [=](const QString&) { return QString::number(*listed); },
        };
    }

    // ---- the Forest dialog ----

    DialogRun Forest(bool modify)
    {
        const QString job = NewJob();
        ForestDialogState state{w58::forest::Mode::New, QString(), job, 1.0};
        if (modify) {
            w58::forest::Save save;
            save.jobId = job;
            save.userId = u"1"_s;
            // Article ForestNumber(2) and quantity 2 are the presets of the two stored-line rows.
            save.articleNumber = ForestNumber(2);
            save.quantity = u"2"_s;
            state.mode = w58::forest::Mode::Modify;
            state.lineId = w58::forest::SaveLine(save).lineId;
        }
        // A new line gets its id only when it is saved, so the dialog is asked for it after exec()
        // and before it is destroyed. result() loads the line by this id; if nothing was saved, no
        // line is found and it returns an empty string.
        auto saved = std::make_shared<QString>();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tforest_megrendeles_tetel_bevitel::staticMetaObject,
                    [&] {
                        Tforest_megrendeles_tetel_bevitel dialog(state);
                        dialog.exec();
                        *saved = dialog.SavedLineId();
                    },
                    drive,
                    [](QWidget* dialog) {
                        // Filled after the drive, not before it as in the board dialog, so the
                        // drive meets the quantity as the dialog itself left it. A stored line has
                        // a quantity already and keeps it.
                        if (auto* quantity = FindControl<QLineEdit>(dialog, u"edt_mennyiseg"_s);
                            quantity->text().isEmpty())
                            quantity->setText(u"1"_s);
                        Press(dialog, u"btn_rogzites"_s);
                    });
            },
            [=](const QString& field) {
                const auto line = w58::forest::LoadLine(*saved);
                if (!line)
                    return QString();
                return field == u"edt_cikkszam"_s ? line->articleNumber : line->quantity;
            },
        };
    }
    // Pads to 11 digits with leading zeros. ForestNumber(2) is 12040000 + 2 * 137 = 12040274,
    // giving "00012040274"; ForestNumber(10) gives "00012041370".
    static QString ForestNumber(int n) { return u"%1"_s.arg(12040000 + n * 137, 11, 10, QChar(u'0')); }

    // ---- the front order's line dialogs, for the lines of the demo's front order ----

    DialogRun FrontLine(bool front)
    {
        // The sorting makes the choice repeatable: Scalar() takes the first row, so every front
        // row works on the same active order.
        const QString order = Scalar(
            u"select quellan_megrendeles_id from w58_r_quellan_megrendelesek where active=1 order by 1"_s);
        const QString job =
            Scalar(u"select basic_munka_id from w58_r_quellan_megrendelesek where quellan_megrendeles_id=?"_s,
                   {order});
        QString lineId;
        // Keeps the first line of the wanted kind; once lineId is set, later matches are skipped.
        // A maras_id other than 0 marks a front, 0 marks another product. As the order is the
        // demo's own, the line is the same one in every row of that kind.
        for (const auto& l : w58::fronts::ActiveOrderLines(order))
            if ((l.maras_id != u"0"_s) == front && lineId.isEmpty())
                lineId = l.quellan_megrendeles_tetel_id;
        [&] { QVERIFY2(!lineId.isEmpty(), "the demo's front order has a line of the kind"); }();
        const w58::fronts::FrontOrderState state = w58::fronts::OpenExistingFrontOrder(order, job);
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                // Fronts and other products have separate dialog classes, and the driver waits for
                // one exact type, so the kind picks the class. Both are opened with the same order
                // state and line id.
                if (front) {
                    return RunModal(
                        Tquellan_megrendeles_tetel_bevitel::staticMetaObject,
                        [&] {
                            Tquellan_megrendeles_tetel_bevitel dialog(state, lineId);
                            dialog.exec();
                        },
                        drive, [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
                }
                return RunModal(
                    Tquellan_egyeb_megrendeles_tetel_bevitel::staticMetaObject,
                    [&] {
                        Tquellan_egyeb_megrendeles_tetel_bevitel dialog(state, lineId);
                        dialog.exec();
                    },
                    drive, [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString& field) {
                const auto line = w58::fronts::FrontOrderLine(lineId);
                if (!line)
                    return QString();
                if (field == u"edt_magassag"_s)
                    return line->magassag;
                if (field == u"edt_szelesseg"_s)
                    return line->szelesseg;
                // Both dialogs call their quantity field edt_mennyiseg, so this serves fronts and
                // other products alike.
                return line->rendelt_mennyiseg;
            },
        };
    }

    // ---- the family quote's dialogs ----

    QString FamilyQuote()
    {
        const QString quote = NewQuote(u"2"_s);
        // Relka with its base worktop and the first base glass, as a saved header holds them.
        Ttable_w58_arajanlat_fejlec_relka h;
        // The four counts set below, 2, 3, 4 and 1, are the presets of the family header rows.
        // They all differ, so a field that showed its neighbour's value would fail its row.
        h.butortipus = u"1"_s;
        h.munkalap_id = families::BaseWorktops()[0].id;
        h.alap_munkalap = u"1"_s;
        h.uveg_arlista_id = families::GlassChoices(true).value(0).id;
        h.alap_uveg = u"1"_s;
        h.parkanylec = u"2"_s;
        h.fenylec = u"3"_s;
        h.vizveto_veg = u"4"_s;
        h.vizveto_sarok = u"1"_s;
        // Ties the header to the quote. The dialogs get only the quote's id and have to find the
        // header through it.
        h.arajanlat_id = quote;
        IFACE_BASE_w58::Insert(h);
        return quote;
    }

    // A stored element, an upper one (its quantity free) or a lower one under the worktop with its
    // overhangs.
    DialogRun FamilyElement(bool upper)
    {
        const QString quote = FamilyQuote();
        families::ElementEntry e;
        e.quoteId = quote;
        const QString code = upper ? u"RELKA-F-1A-40-J"_s : u"RELKA-A-2A-60"_s;
        // The result is dereferenced unchecked, so both codes have to be active items of the demo
        // catalogue.
        e.katalogusAdatId = families::FindActiveItem(code)->katalogus_adat_id;
        e.quantity = upper ? u"2"_s : u"1"_s;
        // Overhangs are tested only on the lower element, where the group is shown. The upper one
        // gets the same 15 and 20, but its row looks at the quantity alone, preset to 2.
        e.groupShown = !upper;
        e.left = u"15"_s;
        e.right = u"20"_s;
        const QString lineId = families::SaveElement(e, families::LineMode::New, {}, u"1"_s, {}).lineId;
        // The line id in the request is what makes the dialog open on the stored element, and
        // result() reads the same id afterwards.
        const families::ElementRequest request{quote, lineId, 1, 0, true};
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject,
                    [&] { families::RunElementDialog(nullptr, request); }, drive,
                    [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString& field) {
                const auto line = IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(lineId);
                if (!line)
                    return QString();
                if (field == u"edt_tullogas_bal"_s)
                    return line->tullogas_bal;
                if (field == u"edt_tullogas_jobb"_s)
                    return line->tullogas_jobb;
                return line->db;
            },
        };
    }

    // Starts from a quote with a header but no lines. The preset 1 is therefore the dialog's own
    // starting quantity, and whatever line is found afterwards was added by its save.
    DialogRun FamilyBlock()
    {
        const QString quote = FamilyQuote();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Trelka_butor_blokk_kivalaszto::staticMetaObject,
                    [&] { families::RunBlockDialog(nullptr, quote, {}, 2); }, drive,
                    [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [this, quote](const QString&) {
                // Scalar() gives the quantity of one active line. If a block is stored as several
                // lines, the others are not compared. `this` is captured because the query goes
                // through the test's connection.
                return Scalar(u"select db from w58_arajanlat_tetel_relka where arajanlat_id=? and active=1"_s,
                              {quote});
            },
        };
    }

    // Opens the header that FamilyQuote() stored and reads it back by the quote's id. One dialog
    // run saves all four counts, but each data row compares only the field it typed into.
    DialogRun FamilyHeader()
    {
        const QString quote = FamilyQuote();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Trelka_butor_arajanlat_fejlec::staticMetaObject,
                    [&] { Trelka_butor_arajanlat_fejlec::Run(nullptr, quote, 1.0L, true); }, drive,
                    [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString& field) {
                const auto header = families::ReadHeader(quote);
                if (!header)
                    return QString();
                if (field == u"edt_parkanylec"_s)
                    return header->parkanylec;
                if (field == u"edt_fenylec"_s)
                    return header->fenylec;
                if (field == u"edt_vizveto_veg"_s)
                    return header->vizveto_veg;
                return header->vizveto_sarok;
            },
        };
    }

    // ---- the other-furniture quote's dialogs ----

    DialogRun OtherQuantity()
    {
        // This dialog stores nothing; its answer is the result. A cancelled dialog answers nothing
        // and is replaced by the preset 2, which differs from the typed 5, so a cancel cannot pass
        // as a success.
        auto answer = std::make_shared<QString>();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tegyeb_termek_mennyiseg_bevitel::staticMetaObject,
                    [&] { *answer = Tegyeb_termek_mennyiseg_bevitel::Ask(nullptr, u"2"_s).value_or(u"2"_s); },
                    drive, [](QWidget* dialog) { Press(dialog, u"btn_rendben"_s); });
            },
            [=](const QString&) { return *answer; },
        };
    }

    // The product search starts from the name typed in the editor; the list follows the filter.
    DialogRun OtherSearch()
    {
        auto filter = std::make_shared<QString>();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tegyeb_termek_kereso::staticMetaObject,
                    [&] { Tegyeb_termek_kereso::Ask(nullptr, u"komód"_s); }, drive,
                    [=](QWidget* dialog) {
                        // Every product listed has the typed text in its name.
                        QTableView* grid = FindControl<QTableView>(dialog, u"DBGridTermekek"_s);
                        // Column of the product name in the grid. It has to follow the grid's
                        // column order.
                        const int name = 1;
                        *filter = u"?"_s;
                        // Folds the check of the whole list into one string. An empty list leaves
                        // "?", a full match leaves the filter text, for example GARDR, and a name
                        // without that text takes its place, so the failed comparison shows what
                        // was wrongly listed. The comparison is case-sensitive. No key confirms
                        // the filter, so the list must have followed the typing by now.
                        if (W58Test::GridRowCount(grid) > 0) {
                            *filter = FindControl<QLineEdit>(dialog, u"edt_szures_nev"_s)->text();
                            for (int r = 0; r < W58Test::GridRowCount(grid); ++r)
                                if (!W58Test::GridCell(grid, r, name).contains(*filter))
                                    *filter = W58Test::GridCell(grid, r, name);
                        }
                        Press(dialog, u"btn_megsem"_s);
                    });
            },
            [=](const QString&) { return *filter; },
        };
    }

    // ---- the register's dialogs ----

    DialogRun Customer()
    {
        const QString quote = NewQuote();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tmegrendelo_modositas::staticMetaObject,
                    [&] {
                        Tmegrendelo_modositas dialog(quote);
                        dialog.exec();
                    },
                    drive, [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString& field) {
                // Reads the quote again by its id instead of asking the dialog, so the value has
                // to have reached the store. The phone number is the branch for the remaining
                // field name.
                const auto q = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote);
                if (!q)
                    return QString();
                if (field == u"megrendelo_neve"_s)
                    return q->megrendelo_neve;
                return field == u"cime"_s ? q->megrendelo_cime : q->megrendelo_telefonszama;
            },
        };
    }

    // The save button here is btn_rogzitem, not btn_rogzites as in most of the other dialogs.
    // Press() ignores an unknown name, so mixing them up would end in a rejected dialog and the
    // old number R-77 in the store.
    DialogRun Reseller()
    {
        const QString quote = NewQuote();
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tviszonteladoi_rendelesszam_hozzarendelese::staticMetaObject,
                    [&] {
                        Tviszonteladoi_rendelesszam_hozzarendelese dialog(quote);
                        dialog.exec();
                    },
                    drive, [](QWidget* dialog) { Press(dialog, u"btn_rogzitem"_s); });
            },
            [=](const QString&) { return IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote)->rendelesszam; },
        };
    }

    // The text is the preset of the note row. The note carries user id 2 while the test runs as
    // user 1, so the row edits a note recorded under another id than the current one.
    DialogRun Note()
    {
        Ttable_w58_feljegyzesek note;
        note.feljegyzes = u"régi szöveg"_s;
        note.rogzitette = u"2"_s;
        note.rogzites_ideje = u"2009.03.05. 10:15"_s;
        const QString id = IFACE_BASE_w58::Insert(note);
        return {
            [=](const std::function<void(QWidget*)>& drive) {
                return RunModal(
                    Tfeljegyzes_bevitel::staticMetaObject,
                    [&] {
                        Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::Edit, id);
                        dialog.exec();
                    },
                    drive, [](QWidget* dialog) { Press(dialog, u"btn_rogzites"_s); });
            },
            [=](const QString&) { return IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(id)->feljegyzes; },
        };
    }

    // Maps the first data column to its fixture and builds it anew on each call. A name that
    // matches nothing ends at the note dialog, so a misspelt row fails because its field is not
    // found there.
    DialogRun Dialog(const QString& name)
    {
        if (name == u"worktop"_s)
            return Worktop(false);
        if (name == u"worktop, stored line"_s)
            return Worktop(true);
        if (name == u"board"_s)
            return Board(false);
        if (name == u"board, stored line"_s)
            return Board(true);
        if (name == u"store articles"_s)
            return StoreArticles();
        if (name == u"Forest"_s)
            return Forest(false);
        if (name == u"Forest, stored line"_s)
            return Forest(true);
        if (name == u"front line"_s)
            return FrontLine(true);
        if (name == u"front order, other product"_s)
            return FrontLine(false);
        if (name == u"family element, upper"_s)
            return FamilyElement(true);
        if (name == u"family element, lower"_s)
            return FamilyElement(false);
        if (name == u"family block"_s)
            return FamilyBlock();
        if (name == u"family header"_s)
            return FamilyHeader();
        if (name == u"other quantity"_s)
            return OtherQuantity();
        if (name == u"other product search"_s)
            return OtherSearch();
        if (name == u"customer data"_s)
            return Customer();
        if (name == u"reseller number"_s)
            return Reseller();
        return Note();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->result().error));
        // Set only after the installation is known to be good. From here on the sink collects each
        // database error with its statement, including errors raised inside a dialog that the
        // dialog itself would not show.
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors << message + u" | "_s + statement;
            });
        // The Forest rows need this database on the same connection. It is attached only if the
        // installation has not done so already, since attaching under a name in use is an error.
        if (!Db().IsAttached(u"W58_FOREST"_s))
            DB_DatabaseFunctions::AttachDatabase(w58::platform::InstallPath(u"W58_FOREST.s3db"_s),
                                                 u"W58_FOREST"_s);
        // The dialogs run without a login, so the current user is set by hand. The fixtures that
        // pass a user id use the same 1.
        RunValues().currentUserId = u"1"_s;
    }

    // Called by the test framework after every data row, so a row whose values are right still
    // fails if a statement went wrong along the way.
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }

    void cleanupTestCase() { m_install.reset(); }

    void typedValueReplacesThePreset_data()
    {
        // The order of the columns has to match the order in which the row helper streams its
        // values, and the names have to match the QFETCH lines of the test.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        // How the focus gets there: "open" (the dialog places it when it shows), or the key
        // pressed in the control named `from` (the dialog's navigation or its Enter handler).
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // stored or answered
        // Never sent as a key: the test presses a key only when `from` is given, and the rows
        // marked open leave it empty.
        const int open = 0;
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const auto row = [](const char* name, const QString& dialog, const QString& field,
                            const QString& from, int key, const QString& preset, const QString& typed,
                            const QString& result) {
            QTest::newRow(name) << dialog << field << from << key << preset << typed << result;
        };

        // The kitchen job editor's worktop dialog, through "Rögzítés" and the editor's grid.
        row("worktop: number, at opening", u"worktop"_s, u"edt_munkalap_szama"_s, {}, open, u"K103"_s,
            u"K101"_s, u"K101"_s);
        // The fixture for a new line sets no depth and no piece count, so 600 and 1 are what the
        // dialog fills in by itself.
        row("worktop: depth, Enter", u"worktop"_s, u"edt_melyseg"_s, u"edt_hossz"_s, enter, u"600"_s,
            u"580"_s, u"580"_s);
        row("worktop: pieces, Enter", u"worktop"_s, u"edt_darab"_s, u"edt_melyseg"_s, enter, u"1"_s, u"2"_s,
            u"2"_s);
        // The same field as in the row before, reached by Tab. Enter goes through the dialog's
        // handler and Tab through the focus chain, so each way has to select the text on its own.
        row("worktop: pieces, Tab", u"worktop"_s, u"edt_darab"_s, u"edt_melyseg"_s, tab, u"1"_s, u"3"_s,
            u"3"_s);
        row("worktop: stored length, Enter on the number", u"worktop, stored line"_s, u"edt_hossz"_s,
            u"edt_munkalap_szama"_s, enter, u"3000"_s, u"2500"_s, u"2500"_s);
        row("worktop: stored depth, Enter", u"worktop, stored line"_s, u"edt_melyseg"_s, u"edt_hossz"_s,
            enter, u"600"_s, u"550"_s, u"550"_s);

        row("board: last board, at opening", u"board"_s, u"edt_butorlap_szama"_s, {}, open, u"22"_s, u"23"_s,
            u"23"_s);
        row("board: last edging, Enter on the board", u"board"_s, u"edt_elzaro1_szama"_s,
            u"edt_butorlap_szama"_s, enter, u"22/04"_s, u"31/04"_s, u"31/04"_s);
        row("board: stored board, at opening", u"board, stored line"_s, u"edt_butorlap_szama"_s, {}, open,
            u"22"_s, u"23"_s, u"23"_s);
        row("board: stored A, Enter", u"board, stored line"_s, u"edt_a"_s, u"chk_szalirany_mindegy"_s, enter,
            u"500"_s, u"650"_s, u"650"_s);
        row("board: stored B, Enter", u"board, stored line"_s, u"edt_b"_s, u"edt_a"_s, enter, u"300"_s,
            u"280"_s, u"280"_s);
        row("board: stored pieces, Enter", u"board, stored line"_s, u"edt_darab"_s, u"edt_b"_s, enter, u"2"_s,
            u"4"_s, u"4"_s);
        row("board: stored edge code, Enter", u"board, stored line"_s, u"edt_elzaras_kod1"_s, u"edt_darab"_s,
            enter, u"AA"_s, u"AB"_s, u"AB"_s);
        row("board: stored part name, Enter", u"board, stored line"_s, u"edt_alkatresz_neve"_s,
            u"edt_elzaras_kod2"_s, enter, u"polc"_s, u"oldal"_s, u"oldal"_s);
        row("store articles: count, Tab", u"store articles"_s, u"edt_darab"_s, u"edt_nev"_s, tab, u"10"_s,
            u"3"_s, u"3"_s);

        row("Forest: the preset number, at opening", u"Forest"_s, u"edt_cikkszam"_s, {}, open, u"0000"_s,
            ForestNumber(10), ForestNumber(10));
        row("Forest: stored quantity, after the look-up", u"Forest, stored line"_s, u"edt_mennyiseg"_s, {},
            open, u"2"_s, u"5"_s, u"5"_s);
        // The dialog puts the focus on the quantity when it opens with a stored line, as the row
        // above checks. The number is therefore reached backwards from there.
        row("Forest: stored number, at opening", u"Forest, stored line"_s, u"edt_cikkszam"_s,
            u"edt_mennyiseg"_s, Qt::Key_Backtab, ForestNumber(2), ForestNumber(10), ForestNumber(10));

        // The three front rows work on one stored line of the demo and save it for good. They stay
        // independent because each changes a different field: quantity 2, height 716, width 396. A
        // second row on one of these fields would find the value typed by the first.
        row("front line: stored quantity, Enter", u"front line"_s, u"edt_mennyiseg"_s,
            u"fronttipus_selector"_s, enter, u"2"_s, u"7"_s, u"7"_s);
        row("front line: stored height, Enter", u"front line"_s, u"edt_magassag"_s, u"edt_mennyiseg"_s, enter,
            u"716"_s, u"566"_s, u"566"_s);
        row("front line: stored width, Enter", u"front line"_s, u"edt_szelesseg"_s, u"edt_magassag"_s, enter,
            u"396"_s, u"446"_s, u"446"_s);
        row("front order: stored other quantity, Enter", u"front order, other product"_s, u"edt_mennyiseg"_s,
            u"szin_selector"_s, enter, u"2"_s, u"9"_s, u"9"_s);

        row("family element: stored quantity, Tab", u"family element, upper"_s, u"edt_db"_s,
            u"edt_kivalasztott_elem"_s, tab, u"2"_s, u"3"_s, u"3"_s);
        row("family element: stored left overhang, Enter", u"family element, lower"_s, u"edt_tullogas_bal"_s,
            u"edt_kivalasztott_elem"_s, enter, u"15"_s, u"25"_s, u"25"_s);
        row("family element: stored right overhang, Enter", u"family element, lower"_s,
            u"edt_tullogas_jobb"_s, u"edt_tullogas_bal"_s, enter, u"20"_s, u"30"_s, u"30"_s);
        row("family block: quantity, at opening", u"family block"_s, u"edt_darab"_s, {}, open, u"1"_s, u"3"_s,
            u"3"_s);
        row("family header: cornice, at opening", u"family header"_s, u"edt_parkanylec"_s, {}, open, u"2"_s,
            u"5"_s, u"5"_s);
        row("family header: light strip, Enter", u"family header"_s, u"edt_fenylec"_s, u"edt_parkanylec"_s,
            enter, u"3"_s, u"6"_s, u"6"_s);
        row("family header: end caps, Backtab", u"family header"_s, u"edt_vizveto_veg"_s,
            u"edt_vizveto_sarok"_s, Qt::Key_Backtab, u"4"_s, u"7"_s, u"7"_s);
        row("family header: corners, Enter", u"family header"_s, u"edt_vizveto_sarok"_s, u"edt_vizveto_veg"_s,
            enter, u"1"_s, u"2"_s, u"2"_s);

        row("other quantity: at opening", u"other quantity"_s, u"edt_mennyiseg"_s, {}, open, u"2"_s, u"5"_s,
            u"5"_s);
        // The dialog is opened with "komód" and the field is expected to show it in capitals, so
        // the preset here differs from what OtherSearch() passes in.
        row("other product search: the editor's name, at opening", u"other product search"_s,
            u"edt_szures_nev"_s, {}, open, u"KOMÓD"_s, u"GARDR"_s, u"GARDR"_s);

        row("customer data: name, at opening", u"customer data"_s, u"megrendelo_neve"_s, {}, open,
            u"Régi Vevő"_s, u"Kiss Anna"_s, u"Kiss Anna"_s);
        row("customer data: address, Enter", u"customer data"_s, u"cime"_s, u"megrendelo_neve"_s, enter,
            u"Győr"_s, u"Pécs"_s, u"Pécs"_s);
        row("customer data: phone, Enter", u"customer data"_s, u"telefonszama"_s, u"cime"_s, enter,
            u"06-30-111-2222"_s, u"06-1-222"_s, u"06-1-222"_s);
        // The control is named rendeleszam, with one s fewer than the column rendelesszam. The
        // lookup goes by the control's name, so the spelling matters.
        row("reseller number: at opening", u"reseller number"_s, u"rendeleszam"_s, {}, open, u"R-77"_s,
            u"X-1"_s, u"X-1"_s);
        row("note: at opening", u"note"_s, u"feljegyzes"_s, {}, open, u"régi szöveg"_s, u"új szöveg"_s,
            u"új szöveg"_s);
    }

    void typedValueReplacesThePreset()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        const DialogRun run = Dialog(dialog);
        // A failed check inside a fixture's lambda does not leave this function. Without this
        // return the dialog would be opened on missing rows.
        if (QTest::currentTestFailed())
            return;
        QString shown;
        QVERIFY(run.run([&](QWidget* window) {
            auto* edit = FindControl<TZelkaLabeledEdit>(window, field);
            QVERIFY(edit);
            if (!from.isEmpty()) {
                QWidget* before = FindControl<QWidget>(window, from);
                QVERIFY(before);
                // The starting control gets the focus directly, so a row tests only the last step
                // into its field and not the whole way from the dialog's opening.
                before->setFocus(Qt::OtherFocusReason);
                QTRY_VERIFY_WITH_TIMEOUT(before->hasFocus(), FocusWaitMs);
                // Qt reports Shift+Tab as Key_Backtab with the Shift modifier set, so the
                // simulated key carries it as well.
                QTest::keyClick(before, Qt::Key(key),
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
            // The focus may move only after queued events have run, hence the wait. For the rows
            // without a key this is the whole test of how the dialog places its focus.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, FocusWaitMs);
            // Compares shown value and selection at once: an unselected or partly selected text
            // differs from the preset. A QLineEdit selects its text by itself when Tab brings the
            // focus, but not when setFocus() is called with its default reason, so the Enter and
            // opening rows depend on the dialog or the field doing it.
            QCOMPARE(edit->selectedText(), preset);
            W58Test::TypeInto(edit, typed);
            // Taken before the save, because the dialog and its field no longer exist once run()
            // returns.
            shown = edit->text();
        }));
        // Shows that the typing replaced the preset: with 600 left in the field, typing 580 would
        // have given a longer text. The stored value is compared after it, so a failure tells
        // whether the field or the save went wrong.
        QCOMPARE(shown, typed);
        QCOMPARE(run.result(field), result);
    }
};

// Creates the QApplication that the dialogs need and runs the slots. The moc file is included
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(PresetFieldsTest)
#include "tst_preset_fields.moc"
