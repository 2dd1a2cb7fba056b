// The other-furniture windows driven as a carpenter drives them on a demo installation with
// pictures: the editor's list and delete, the line dialog's modes, refusals and save order, the
// product search's filters, the colour and handle dialogs with their picture lists, the
// information window, the quantity dialog's refusal of "" and "0", and the placeholder photo.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "ModalDriver.h"
#include "OtherChoiceDialogs.h"
#include "OtherPictures.h"
#include "OtherQuote.h"
#include "TMessageDialog.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "Tegyeb_butor_arajanlat_tetel_bevitel.h"
#include "Tegyeb_butor_informaciok.h"
#include "Tegyeb_termek_kereso.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::other;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;
using W58Test::TypeInto;
using LineDialog = Tegyeb_butor_arajanlat_tetel_bevitel;
using Editor = Tegyeb_butor_arajanlat_keszites;
using Search = Tegyeb_termek_kereso;
using Quantity = Tegyeb_termek_mennyiseg_bevitel;
using Carcass = Tegyeb_butor_korpusz_szin_megadasa;
using Front = Tegyeb_butor_frontszin_megadasa;
using HandleDialog = Tegyeb_butor_fogantyu_kivalasztasa;

namespace {

// click() runs the connected slots before it returns, so when a button opens a modal dialog, the
// driver handles that dialog inside this call and the caller's next check sees the state after it
// closed. A control that is not found is passed over here, and the checks that follow have to
// notice it.
void Click(QWidget* w, const QString& name)
{
    if (auto* button = FindControl<QAbstractButton>(w, name))
        button->click();
}

// Gives the rows from top to bottom, so callers can check the order as well as the content. A
// control that is not found gives an empty list, the same as a list without rows, so a caller
// should check the size before it uses at().
QStringList ListTexts(QWidget* w, const QString& name)
{
    QStringList texts;
    if (auto* list = FindControl<QListWidget>(w, name))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    return texts;
}

// A label that is not found reads as empty text, so a comparison with QString() holds for a
// missing label too. Where a test expects emptiness, it reads the same label with text in it at
// another point.
QString LabelText(QWidget* w, const QString& name)
{
    auto* label = FindControl<QLabel>(w, name);
    return label ? label->text() : QString();
}

// In the search: types the filter and chooses its first row.
TModalDriver::Handler ChooseProduct(const QString& typed)
{
    // The text is captured by value because the handler runs only when the window opens, long
    // after this function has returned and its reference parameter may be gone.
    return [typed](QWidget* w) {
        auto* name = FindControl<TZelkaLabeledEdit>(w, u"edt_szures_nev"_s);
        // The search can open with a filter already filled in, such as the name of the line's
        // product, so the input is emptied before the new filter is typed.
        name->clear();
        TypeInto(name, typed);
        Click(w, u"btn_valasztom"_s);
    };
}

// The handler is for quantities the dialog accepts. It clicks the confirm button once and does not
// look at the result, so a refused text such as "0" would leave the dialog open.
TModalDriver::Handler TypeQuantity(const QString& quantity)
{
    return [quantity](QWidget* w) {
        auto* edit = FindControl<TZelkaLabeledEdit>(w, u"edt_mennyiseg"_s);
        // Selecting first makes the typed digits replace a quantity the dialog may already show,
        // where they would otherwise be added to it.
        edit->selectAll();
        TypeInto(edit, quantity);
        Click(w, u"btn_rendben"_s);
    };
}

// In a colour dialog: the code typed and Enter, then the confirm button.
TModalDriver::Handler TypeColour(const QString& code)
{
    return [code](QWidget* w) {
        auto* edit = FindControl<TZelkaLabeledEdit>(w, u"edt_szin_kodja"_s);
        TypeInto(edit, code);
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter only moves the focus to the confirm button, it does not close the dialog. The
        // check polls because the focus may change in a later event, and a failure returns from
        // the handler before the click.
        QTRY_COMPARE(w->focusWidget(), FindControl<QWidget>(w, u"btn_valasztom"_s));
        Click(w, u"btn_valasztom"_s);
    };
}

// The code of the list's current entry, "" without one.
QString CurrentCode(const QListWidget* list)
{
    // Compares by the code stored under CodeRole, not by the visible text, which in the colour
    // lists goes on after the code ("10 - ...").
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(w58::other::CodeRole).toString() : QString();
}

// Clicks the entry of that code with the mouse; false when the list has none.
bool ClickEntry(QListWidget* list, const QString& code)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->data(w58::other::CodeRole).toString() == code) {
            // visualItemRect is in viewport coordinates, so an entry scrolled out of view would
            // put the click outside the list. Scrolling comes first for that reason.
            list->scrollToItem(item);
            // A real mouse click is sent instead of setting the current row, because setting the
            // row that is already current emits no change. Clicking the selected entry again is
            // one of the cases under test.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return true;
        }
    }
    return false;
}

} // namespace

// The slots run in the order they are declared, on one installation whose database keeps what
// earlier ones wrote. The order matters: otherProductAsksColoursAgain needs the EB-3003 line that
// editor deletes at the end, and the photo removed in search stays away. A test that changes
// shared data for its own use has to put it back, as missingSwatch and typedCode do.
class OtherWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Filled by the error sink and checked after each test function. It is never emptied, so once
    // a message is in it, the functions that follow fail in cleanup as well; the first failure is
    // the one to look at.
    QStringList m_errors;
    // The id of the demo's quote of type 3. The new lines are added to it, LineOf searches only in
    // it, and the editor test opens it.
    QString m_quote;

    // Valid only from initTestCase, which creates the installation, until cleanupTestCase resets
    // it; outside that span the pointer is null.
    TDatabaseConnection& Db() { return m_install->connection(); }
    // Returns the first column of the first row and ignores the rest, so a statement that can
    // match several rows needs an "order by" to give a definite answer. No row gives a null
    // string, which toInt() turns into 0.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // The values come back as texts, so expected amounts are written as the database returns them,
    // for example "49900.00" and not 49900. No row gives an empty list, which differs from any
    // expected row.
    QStringList Row(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QStringList() : r.rows.first();
    }
    // Nothing is returned to the caller. A statement that fails shows itself only through the
    // messages collected in m_errors, which cleanup checks.
    void Run(const QString& statement, const QStringList& values = {})
    {
        Db().Execute(statement, values, false);
    }
    // Users type the board's code (sorszama) while the quote lines store its id, so the tests type
    // one and compare the other through this lookup. It reads the code as it stands now, so its
    // answer changes while typedCode has a board renamed.
    QString BoardId(const QString& code)
    {
        return Scalar(u"select butorlap_id from w58_butorlapok where sorszama=?"_s, {code});
    }
    // Does the same for handles: turns the code shown in the list into the raktari_fogo_id that
    // the line stores.
    QString HandleId(const QString& code)
    {
        return Scalar(u"select raktari_fogo_id from w58_raktari_fogok where cikkszam=?"_s, {code});
    }
    // The descending order together with Scalar's first row gives the newest line of the product,
    // should the quote hold several. An empty result means the quote has none, which callers check
    // before going on.
    QString LineOf(const QString& cikkszam)
    {
        return Scalar(
            u"select t.arajanlat_tetel_egyeb_id from w58_arajanlat_tetel_egyeb t join w58_katalogus_adatok k"
            u" on k.katalogus_adat_id=t.katalogus_adat_id where t.arajanlat_id=? and k.cikkszam=?"
            u" order by t.arajanlat_tetel_egyeb_id desc"_s,
            {m_quote, cikkszam});
    }
    // Counts the lines of all quotes, whether active or not, so it is useful only as a difference:
    // taken before an action and compared after it.
    int Lines() { return Scalar(u"select count(*) from w58_arajanlat_tetel_egyeb"_s).toInt(); }

    // Runs the line dialog (lineId "" for a new line), `drive` inside it, closing it if still open;
    // `more` expects the windows drive opens, in order. True when every window came as expected.
    bool RunLineDialog(const QString& lineId, const std::function<void(LineDialog*)>& drive,
                       const std::function<void(TModalDriver&)>& more = {}, QString* saved = nullptr)
    {
        // The expectations are queued before anything opens, and the line dialog's comes first
        // because it is the outer window. Those added by `more` are met while `drive` is still
        // running, nested inside the line dialog's handler.
        TModalDriver driver;
        driver.ExpectWindow<LineDialog>([&](LineDialog* d) {
            drive(d);
            // A failed QVERIFY or QCOMPARE returns only from `drive`, leaving the dialog open.
            // Rejecting it here lets exec() return, so the test ends with a failure instead of
            // hanging. After a save the dialog is already closed and this is skipped.
            if (d->isVisible())
                d->reject();
        });
        if (more)
            more(driver);
        // The dialog is created and executed inside Run, so that the driver is already watching
        // when it appears.
        const bool ran = driver.Run([&] {
            LineDialog d(m_quote, lineId);
            d.exec();
            // The id has to be read after exec(), when the save has happened, and before `d` goes
            // out of scope.
            if (saved)
                *saved = d.SavedLineId();
        });
        // The caller sees only true or false, so the driver's reasons are printed here.
        if (!ran)
            qWarning("%s", qPrintable(driver.Failures()));
        return ran;
    }
    // For dialogs opened by their own static function: `open` makes the blocking call and `drive`
    // works inside the window. W cannot be deduced from a lambda, so callers name it, and it must
    // be a dialog class with reject().
    template <class W> bool RunWindow(const std::function<void(W*)>& drive, const std::function<void()>& open)
    {
        TModalDriver driver;
        driver.ExpectWindow<W>([&](W* w) {
            drive(w);
            // Closes the window after a `drive` that left it open, whether by a failed check or on
            // purpose; otherwise the blocking call in `open` would not return.
            if (w->isVisible())
                w->reject();
        });
        const bool ran = driver.Run(open);
        if (!ran)
            qWarning("%s", qPrintable(driver.Failures()));
        return ran;
    }

private slots:
    void initTestCase()
    {
        W58Test::TestInstallation::Options options;
        // The options are read when the installation is created, so this has to be set before. The
        // tests of swatches, photos and handle pictures rely on it.
        options.pictures = true;
        m_install = std::make_unique<W58Test::TestInstallation>(options);
        QVERIFY(m_install->ok());
        // Installed before the first query of the class, so that errors of the queries below are
        // collected too. If a check in this function fails, Qt Test skips the test functions.
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        // The id of the user at work. onlyCarcassAsked finds it again as rogzitette in the line it
        // saves, so changing it here means changing the expected row there.
        RunValues().currentUserId = u"2"_s;
        m_quote = Scalar(u"select arajanlat_id from w58_arajanlat where arajanlat_tipus=3"_s);
        QVERIFY(!m_quote.isEmpty());
    }
    // Qt Test calls this after each test function and, for typedCode, after each data row, so a
    // database error is reported with the step that caused it.
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }
    void cleanupTestCase() { m_install.reset(); }

    // A product without handle and without board front: the two buttons are hidden, the save asks
    // only for the quantity and the carcass colour, and the line stores "0" for front and handle.
    void onlyCarcassAsked()
    {
        // A new line must raise the count by exactly one, which also shows that the two clicks
        // that stop halfway wrote nothing.
        const int before = Lines();
        QString saved;
        QVERIFY(RunLineDialog(
            QString(),
            [&](LineDialog* d) {
                Click(d, u"btn_termek_keresese"_s);
                QCOMPARE(LabelText(d, u"lbl_termek_neve"_s), u"ÍRÓASZTAL 120"_s);
                QCOMPARE(LabelText(d, u"lbl_csoport_neve"_s), u"IRODABÚTOR"_s);
                // Polled because the focus may move only after the search has closed and the
                // pending events have been handled.
                QTRY_COMPARE(d->focusWidget(), FindControl<QWidget>(d, u"btn_mennyiseg_megadasa"_s));
                // isHidden() asks whether the button itself was hidden. isVisible() would also be
                // false because of a hidden parent.
                QVERIFY(FindControl<QWidget>(d, u"btn_front_szin_megadasa"_s)->isHidden());
                QVERIFY(FindControl<QWidget>(d, u"btn_fogantyu_kivalasztasa"_s)->isHidden());
                Click(d, u"btn_rogzites"_s); // the quantity, and stop
                QVERIFY(d->isVisible());
                QCOMPARE(LabelText(d, u"pnl_mennyiseg"_s), u"2"_s);
                Click(d, u"btn_rogzites"_s); // the carcass colour, and stop
                QVERIFY(d->isVisible());
                // Five characters cover the two-digit code and the separator, so the check does
                // not depend on the board's name that follows.
                QCOMPARE(LabelText(d, u"lbl_korpusz_szin"_s).left(5), u"16 - "_s);
                Click(d, u"btn_rogzites"_s); // written
                QVERIFY(!d->isVisible());
            },
            [](TModalDriver& driver) {
                // The lower-case filter leaves a single product, as the search test confirms, so
                // taking the first row is certain to give ÍRÓASZTAL 120.
                driver.ExpectWindow(Search::staticMetaObject, ChooseProduct(u"íróasztal 12"_s));
                driver.ExpectWindow(Quantity::staticMetaObject, TypeQuantity(u"2"_s));
                driver.ExpectWindow(Carcass::staticMetaObject, TypeColour(u"16"_s));
            },
            &saved));
        QCOMPARE(Lines(), before + 1);
        QVERIFY(!saved.isEmpty());
        // The first "2" is the quantity typed and the last one is the user id from initTestCase.
        // The carcass is stored as the board's id, not as the code 16 that was typed.
        QCOMPARE(
            Row(u"select mennyiseg, korpusz_szin, front_szin, raktari_fogo_id, rogzitette, arajanlat_id from"
                u" w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s,
                {saved}),
            (QStringList{u"2"_s, BoardId(u"16"_s), u"0"_s, u"0"_s, u"2"_s, m_quote}));
    }

    // "Rögzítés" asks quantity, carcass, front and handle in that order, each time stopping; the
    // handle code typed selects its picture; the prices follow the quantity.
    void saveAsksInOrder()
    {
        QString saved;
        QVERIFY(RunLineDialog(
            QString(),
            [&](LineDialog* d) {
                Click(d, u"btn_termek_keresese"_s);
                QCOMPARE(LabelText(d, u"lbl_osszesen_brutto"_s), QString()); // no quantity yet
                QVERIFY(!FindControl<QWidget>(d, u"btn_front_szin_megadasa"_s)->isHidden());
                QVERIFY(!FindControl<QWidget>(d, u"btn_fogantyu_kivalasztasa"_s)->isHidden());
                // Four values are missing, so the first four clicks each open one dialog and stop:
                // quantity, carcass, front, handle. Only the fifth click, after the checks below,
                // finds nothing missing and writes the line.
                for (int i = 0; i < 4; ++i) {
                    Click(d, u"btn_rogzites"_s);
                    QVERIFY(d->isVisible());
                }
                // With a unit price of 49 900 and a quantity of 3, the net total is 149 700 and
                // the gross total 149 700 × 1.27 = 190 119. The long double factor matches the
                // type CurrencyText is given in these tests.
                QCOMPARE(LabelText(d, u"lbl_egysegar_netto"_s), CN_CommonFunctions::CurrencyText(49900));
                QCOMPARE(LabelText(d, u"lbl_mennyiseg_brutto"_s), u"3"_s);
                QCOMPARE(LabelText(d, u"lbl_osszesen_netto"_s), CN_CommonFunctions::CurrencyText(149700));
                QCOMPARE(LabelText(d, u"lbl_osszesen_brutto"_s),
                         CN_CommonFunctions::CurrencyText(149700 * 1.27L));
                QCOMPARE(LabelText(d, u"lbl_front_szin"_s).left(5), u"15 - "_s);
                // The handle typed is deliberately not the recommended FG-128-01, so the label
                // shows that the typed code was taken and not the selection the dialog opened
                // with.
                QCOMPARE(LabelText(d, u"lbl_fogantyu"_s), u"FG-128-03"_s);
                QVERIFY(!FindControl<QLabel>(d, u"img_fogantyu"_s)->pixmap().isNull());
                Click(d, u"btn_rogzites"_s);
            },
            [](TModalDriver& driver) {
                // The expectations stand in the order the windows open: the search from its own
                // button, then the four dialogs from the repeated save clicks. Swapping two of
                // them would fail the test, which is how the order of asking is checked.
                driver.ExpectWindow(Search::staticMetaObject, ChooseProduct(u"ÍRÓASZTAL 14"_s));
                driver.ExpectWindow(Quantity::staticMetaObject, TypeQuantity(u"3"_s));
                driver.ExpectWindow(Carcass::staticMetaObject, TypeColour(u"31"_s));
                driver.ExpectWindow(Front::staticMetaObject, TypeColour(u"15"_s));
                driver.ExpectWindow<HandleDialog>([](HandleDialog* h) {
                    // The recommended handle is selected; each key typed looks the code up again.
                    QCOMPARE(h->List()->currentItem()->text(), u"FG-128-01"_s);
                    // Only handles of the recommended one's size are offered; the FG-160 ones are
                    // absent. typedCode relies on the same rule when it types fg-160-01.
                    QCOMPARE(ListTexts(h, u"lst_fogantyuk"_s),
                             (QStringList{u"FG-128-01"_s, u"FG-128-02"_s, u"FG-128-03"_s}));
                    auto* code = FindControl<TZelkaLabeledEdit>(h, u"edt_fogantyu_kodja"_s);
                    TypeInto(code, u"FG-128-03"_s);
                    // Checked before Enter, to show that typing alone has already moved the
                    // selection.
                    QCOMPARE(h->List()->currentItem()->text(), u"FG-128-03"_s);
                    QTest::keyClick(code, Qt::Key_Return);
                    QTRY_COMPARE(h->focusWidget(), FindControl<QWidget>(h, u"btn_valasztom"_s));
                    Click(h, u"btn_valasztom"_s);
                });
            },
            &saved));
        // The stored numbers are the exact ones behind the labels: 49 900 × 1.27 = 63 373 for one
        // piece, and 149 700 and 190 119 for three. Colours and handle are stored as ids.
        QCOMPARE(
            Row(u"select mennyiseg, korpusz_szin, front_szin, raktari_fogo_id, netto_eladasi_egysegar,"
                u" brutto_eladasi_egysegar, netto_eladasi_ar, brutto_eladasi_ar, netto_beszerzesi_ar from"
                u" w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s,
                {saved}),
            (QStringList{u"3"_s, BoardId(u"31"_s), BoardId(u"15"_s), HandleId(u"FG-128-03"_s), u"49900.00"_s,
                         u"63373.00"_s, u"149700.00"_s, u"190119.00"_s, u"107784.00"_s}));
    }

    // Without a product the colour and handle buttons refuse, the front one with its full stop;
    // "Rögzítés" does nothing. The new mode's title and panel are blue.
    void productFirst()
    {
        const int before = Lines();
        QVERIFY(RunLineDialog(
            QString(),
            [&](LineDialog* d) {
                // The window title carries the "W58 - " prefix and the label inside the window
                // does not, so the two texts are checked separately.
                QCOMPARE(d->windowTitle(), u"W58 - Új tétel az árajánlatban"_s);
                auto* title = FindControl<QLabel>(d, u"lbl_cim"_s);
                QCOMPARE(title->text(), u"Új tétel az árajánlatban"_s);
                QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 0, 255));
                QTRY_COMPARE(d->focusWidget(), FindControl<QWidget>(d, u"btn_termek_keresese"_s));
                Click(d, u"btn_korpusz_szin_megadasa"_s);
                Click(d, u"btn_front_szin_megadasa"_s);
                Click(d, u"btn_fogantyu_kivalasztasa"_s);
                Click(d, u"btn_mennyiseg_megadasa"_s); // nothing without a product
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
            },
            [](TModalDriver& driver) {
                // The three notices are expected in the order of the clicks: carcass, front,
                // handle. The quantity and save clicks have no entry here, so a window opened by
                // either of them would not match what the driver expects.
                driver.Expect<TMessageDialog>(u"Előbb a terméket kell kiválasztani!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"Előbb a terméket kell kiválasztani."_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"Előbb a terméket kell kiválasztani!"_s, u"OK"_s);
            }));
        QCOMPARE(Lines(), before);
    }

    // Modify mode loads the line; the restricted wardrobe offers exactly its two boards in both colour
    // dialogs, whatever its group allows; cancelling keeps the colour it had.
    void restrictedColoursInModify()
    {
        // The demo's own line is changed by this test: its front colour is saved as board 10.
        // Later tests should not count on the earlier front colour.
        const QString line = LineOf(u"EB-2002"_s);
        QVERIFY(!line.isEmpty());
        QVERIFY(RunLineDialog(
            line,
            [&](LineDialog* d) {
                QCOMPARE(d->windowTitle(), u"W58 - Módosítás"_s);
                QCOMPARE(FindControl<QLabel>(d, u"lbl_cim"_s)->palette().color(QPalette::Window),
                         QColor(0, 128, 0));
                QCOMPARE(LabelText(d, u"lbl_termek_neve"_s), u"GARDRÓBSZEKRÉNY 3 AJTÓS 150"_s);
                QCOMPARE(LabelText(d, u"pnl_mennyiseg"_s), u"1"_s);
                QCOMPARE(LabelText(d, u"lbl_fogantyu"_s), u"FG-160-01"_s);
                const QString carcass = LabelText(d, u"lbl_korpusz_szin"_s);
                QVERIFY(carcass.startsWith(u"31 - "_s));
                Click(d, u"btn_korpusz_szin_megadasa"_s);
                Click(d, u"btn_front_szin_megadasa"_s);
                // The carcass dialog opens on its first entry, board 10, although the line has 31.
                // An unchanged label therefore shows that cancelling did not take over the
                // selected entry.
                QCOMPARE(LabelText(d, u"lbl_korpusz_szin"_s), carcass);
                QVERIFY(LabelText(d, u"lbl_front_szin"_s).startsWith(u"10 - "_s));
                // Quantity, both colours and handle are already there in modify mode, so a single
                // click saves without opening a dialog. The query after the run confirms that the
                // new front was written.
                Click(d, u"btn_rogzites"_s);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Carcass>([](Carcass* c) {
                    QCOMPARE(c->windowTitle(), u"A korpusz színének megadása"_s);
                    QCOMPARE(c->List()->count(), 2);
                    QVERIFY(ListTexts(c, u"lst_szinek"_s).at(0).startsWith(u"10 - "_s));
                    QVERIFY(ListTexts(c, u"lst_szinek"_s).at(1).startsWith(u"31 - "_s));
                    // The selection starts at the first entry, not at the line's present colour
                    // 31, which is in the second row.
                    QCOMPARE(c->List()->currentRow(), 0);
                    QVERIFY(!c->List()->item(0)->icon().isNull());
                    Click(c, u"btn_megsem"_s);
                });
                driver.ExpectWindow<Front>([](Front* f) {
                    QCOMPARE(f->windowTitle(), u"A front színének megadása"_s);
                    QCOMPARE(f->List()->count(), 2);
                    // Leaving the code input selects too.
                    auto* code = FindControl<TZelkaLabeledEdit>(f, u"edt_szin_kodja"_s);
                    // Enter on an empty code keeps the selection and moves on to the confirm button.
                    QTest::keyClick(code, Qt::Key_Return);
                    // Reaching the confirm button without a notice shows that an empty code is
                    // accepted as "keep the selection". Entering an unknown code is handled
                    // differently, see typedCode.
                    QTRY_COMPARE(f->focusWidget(), FindControl<QWidget>(f, u"btn_valasztom"_s));
                    QCOMPARE(f->List()->currentRow(), 0);
                    TypeInto(code, u"10"_s);
                    // Moving the focus away ends the editing without Enter. Code 10 is the first
                    // row, so the selection has to be on row 0 afterwards.
                    FindControl<QWidget>(f, u"btn_megsem"_s)->setFocus();
                    QCOMPARE(f->List()->currentRow(), 0);
                    Click(f, u"btn_valasztom"_s);
                });
            }));
        QCOMPARE(
            Scalar(u"select front_szin from w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s,
                   {line}),
            BoardId(u"10"_s));
    }

    // Another product in modify mode: its colours and handle are asked again, the quantity stays;
    // closing without a save leaves the line as it was.
    void otherProductAsksColoursAgain()
    {
        const QString line = LineOf(u"EB-3003"_s);
        QVERIFY(!line.isEmpty());
        const QString select =
            u"select katalogus_adat_id, mennyiseg, korpusz_szin, front_szin, raktari_fogo_id from"
            u" w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s;
        // The whole row is kept as texts, to compare it field by field once the dialog has been
        // closed without saving.
        const QStringList before = Row(select, {line});
        QVERIFY(RunLineDialog(
            line,
            [&](LineDialog* d) {
                QVERIFY(LabelText(d, u"lbl_korpusz_szin"_s).startsWith(u"22 - "_s));
                Click(d, u"btn_termek_keresese"_s);
                QCOMPARE(LabelText(d, u"lbl_termek_neve"_s), u"GARDRÓBSZEKRÉNY 3 AJTÓS 150"_s);
                QCOMPARE(LabelText(d, u"pnl_mennyiseg"_s), u"2"_s);
                QCOMPARE(LabelText(d, u"lbl_korpusz_szin"_s), QString());
                QCOMPARE(LabelText(d, u"lbl_front_szin"_s), QString());
                QCOMPARE(LabelText(d, u"lbl_fogantyu"_s), QString());
                // The total already uses the new product's price with the quantity kept from the
                // line: 2 × 124 900 = 249 800.
                QCOMPARE(LabelText(d, u"lbl_osszesen_netto"_s), CN_CommonFunctions::CurrencyText(249800));
                // The quantity is still there, so the save goes straight to the carcass colour.
                // That dialog is cancelled, the colour stays missing, and so nothing is written
                // and the line dialog stays open.
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
                Click(d, u"btn_megsem"_s);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Search>([](Search* s) {
                    // The search opens on the line's product name.
                    QCOMPARE(FindControl<TZelkaLabeledEdit>(s, u"edt_szures_nev"_s)->text(),
                             u"KOMÓD 4 FIÓKOS"_s);
                    // ChooseProduct returns a handler, which is called here at once so that the
                    // check of the opening filter can come before it. The handler clears that
                    // filter itself.
                    ChooseProduct(u"gardróbszekrény 3"_s)(s);
                });
                // One dialog only: after the carcass colour is cancelled, the save stops and does
                // not go on to the front or the handle.
                driver.ExpectWindow<Carcass>([](Carcass* c) { Click(c, u"btn_megsem"_s); });
            }));
        QCOMPARE(Row(select, {line}), before);
    }

    // The information window of the restricted wardrobe: exactly the two boards in both colour lists,
    // the free handles of its handle's size, its dimensions.
    void informationWindow()
    {
        const QString product =
            Scalar(u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam='EB-2002'"_s);
        QVERIFY(RunWindow<Tegyeb_butor_informaciok>(
            [](Tegyeb_butor_informaciok* w) {
                QCOMPARE(w->windowTitle(), u"Termékinformációk"_s);
                QCOMPARE(LabelText(w, u"lbl_termek_neve"_s), u"GARDRÓBSZEKRÉNY 3 AJTÓS 150"_s);
                QCOMPARE(LabelText(w, u"lbl_csoport"_s), u"GARDRÓB"_s);
                QCOMPARE(LabelText(w, u"lbl_szelesseg"_s), u"150cm"_s);
                QCOMPARE(LabelText(w, u"lbl_melyseg"_s), u"60cm"_s);
                const QStringList carcass = ListTexts(w, u"lst_korpusz_szinek"_s);
                QCOMPARE(carcass.size(), 2);
                QVERIFY(carcass.at(0).startsWith(u"10 - "_s) && carcass.at(1).startsWith(u"31 - "_s));
                // The restriction to two boards belongs to the product, so both lists must have
                // the same entries in the same order.
                QCOMPARE(ListTexts(w, u"lst_front_szinek"_s), carcass);
                QCOMPARE(ListTexts(w, u"lst_fogok"_s), (QStringList{u"FG-160-01"_s, u"FG-160-02"_s}));
                Click(w, u"btn_bezar"_s);
                QVERIFY(!w->isVisible());
            },
            [&] { Tegyeb_butor_informaciok::Show(nullptr, product); }));
    }

    // Without its swatch file a board leaves the information window's lists, while the colour
    // dialog still offers it, without a picture.
    void missingSwatch()
    {
        const QString swatch = m_install->path(u"pictures/panels/31.bmp"_s);
        // Renamed, not deleted, because later tests use the same installation and the file has to
        // come back.
        QVERIFY(QFile::rename(swatch, swatch + u".away"_s));
        const QString product =
            Scalar(u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam='EB-2002'"_s);
        // The result is kept in a variable and not checked at once. A failing QVERIFY would leave
        // the function before the swatch is renamed back, and the tests after this one would run
        // without it.
        const bool info = RunWindow<Tegyeb_butor_informaciok>(
            [](Tegyeb_butor_informaciok* w) {
                QCOMPARE(ListTexts(w, u"lst_korpusz_szinek"_s).size(), 1);
                QVERIFY(ListTexts(w, u"lst_front_szinek"_s).value(0).startsWith(u"10 - "_s));
            },
            [&] { Tegyeb_butor_informaciok::Show(nullptr, product); });
        QString colour;
        const bool dialog = RunWindow<Carcass>(
            [](Carcass* c) {
                QCOMPARE(c->List()->count(), 2);
                QVERIFY(!c->List()->item(0)->icon().isNull());
                QVERIFY(c->List()->item(1)->icon().isNull());
                // The entry without a picture is chosen on purpose: it must still return its board
                // id, as the last comparison shows.
                c->List()->setCurrentRow(1);
                Click(c, u"btn_valasztom"_s);
            },
            [&] { colour = Carcass::Ask(nullptr, product, u"0"_s).value_or(QString()); });
        // The file is put back before any result is checked, so a failure below cannot leave it
        // missing.
        QVERIFY(QFile::rename(swatch + u".away"_s, swatch));
        QVERIFY(info);
        QVERIFY(dialog);
        QCOMPARE(colour, Scalar(u"select butorlap_id from w58_butorlapok where sorszama='31'"_s));
    }

    // Lower case typed appears upper case and filters by prefix; the group filter narrows and
    // "-- nincs szűrés --" lifts it; the current row's photo is shown, the placeholder without a file.
    void search()
    {
        // The photo is not put back, so EB-1001 has none for the rest of the run. The placeholder
        // comparison further down depends on this.
        QFile::remove(m_install->path(u"pictures/EB-1001.jpg"_s));
        std::optional<QString> chosen;
        QVERIFY(RunWindow<Search>(
            [](Search* s) {
                QCOMPARE(s->windowTitle(), u"W58 - egyéb termék keresése"_s);
                auto* name = FindControl<TZelkaLabeledEdit>(s, u"edt_szures_nev"_s);
                auto* groups = FindControl<TZelkaComboBox>(s, u"cmb_csoport"_s);
                auto* grid = FindControl<QTableView>(s, u"DBGridTermekek"_s);
                auto* photo = FindControl<QLabel>(s, u"img_termek"_s);
                QCOMPARE(groups->itemText(0), u"-- nincs szűrés --"_s);
                // Five product groups and the entry in row 0 that lifts the filter. Together with
                // the 13 products below, this has to follow the demo catalogue.
                QCOMPARE(groups->count(), 6);
                QCOMPARE(W58Test::GridRowCount(grid), 13);
                // The grid's columns keep the catalogue's names; only their titles are the window's.
                auto* rows = qobject_cast<TLister*>(grid->model());
                QVERIFY(rows);
                QCOMPARE(rows->columnIndex(u"termek_neve"_s), 1);
                QCOMPARE(rows->columnIndex(u"cikkszam"_s), 5);
                QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), u"termék neve"_s);
                QTRY_VERIFY(name->hasFocus());
                TypeInto(name, u"gardr"_s);
                QCOMPARE(name->text(), u"GARDR"_s);
                QCOMPARE(W58Test::GridRowCount(grid), 2);
                // The two filters apply together: no product of this group begins with GARDR, so
                // the grid is empty and no photo is left showing.
                groups->setCurrentIndex(groups->findText(u"KISBÚTOR"_s));
                QCOMPARE(W58Test::GridRowCount(grid), 0);
                QVERIFY(photo->pixmap().isNull());
                groups->setCurrentIndex(groups->findText(u"GARDRÓB"_s));
                QCOMPARE(W58Test::GridRowCount(grid), 2);
                // Row 0 lifts only the group filter. The name filter still holds, so the grid goes
                // back to 2 rows and not to 13.
                groups->setCurrentIndex(0);
                QCOMPARE(W58Test::GridRowCount(grid), 2);
                QVERIFY(!photo->pixmap().isNull());
                // Kept to show later that a product with its own photo is displayed with something
                // other than the placeholder.
                const QImage wardrobe = photo->pixmap().toImage();
                name->clear();
                TypeInto(name, u"íróasztal 12"_s);
                QCOMPARE(name->text(), u"ÍRÓASZTAL 12"_s);
                QCOMPARE(W58Test::GridRowCount(grid), 1);
                // The images are compared pixel by pixel, so the placeholder is scaled here to the
                // label's minimum size with the same aspect and smoothing modes. A change in how
                // the window scales photos needs the same change here.
                const QImage placeholder =
                    w58::other::PlaceholderPhoto()
                        .scaled(photo->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .toImage();
                QCOMPARE(photo->pixmap().toImage(), placeholder);
                QVERIFY(wardrobe != placeholder);
                Click(s, u"btn_valasztom"_s);
            },
            [&] { chosen = Search::Ask(nullptr, QString()); }));
        // Ask answers the catalogue id inside an optional, so an empty answer also fails the
        // comparison.
        QCOMPARE(chosen,
                 std::optional<QString>(Scalar(
                     u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam='EB-1001'"_s)));

        // Esc closes without a choice; an empty grid chooses nothing.
        QVERIFY(RunWindow<Search>(
            [](Search* s) {
                // This text leaves the grid without rows, so the confirm button has nothing to
                // return and the window must stay open until Esc.
                TypeInto(FindControl<TZelkaLabeledEdit>(s, u"edt_szures_nev"_s), u"xyz"_s);
                Click(s, u"btn_valasztom"_s);
                QVERIFY(s->isVisible());
                W58Test::PressKey(Qt::Key_Escape);
                QVERIFY(!s->isVisible());
            },
            [&] { chosen = Search::Ask(nullptr, u"gardr"_s); }));
        // `chosen` still held the id from the first run, so being empty now proves that the second
        // call answered without a choice.
        QVERIFY(!chosen.has_value());
    }

    // The quantity dialog stays open on "" and "0"; Enter moves to its confirm button; cancelled,
    // it answers nothing, whatever was typed.
    void quantityDialog()
    {
        std::optional<QString> answer;
        QVERIFY(RunWindow<Quantity>(
            [](Quantity* q) {
                QCOMPARE(q->windowTitle(), u"Mennyiség megadása"_s);
                auto* edit = FindControl<TZelkaLabeledEdit>(q, u"edt_mennyiseg"_s);
                QCOMPARE(edit->text(), u"5"_s);
                // The number is selected when the dialog opens, so the first digit typed replaces
                // it. The selection may come after the window is shown, hence the polling.
                QTRY_COMPARE(edit->selectedText(), u"5"_s);
                edit->clear();
                Click(q, u"btn_rendben"_s);
                QVERIFY(q->isVisible());
                TypeInto(edit, u"0"_s);
                Click(q, u"btn_rendben"_s);
                QVERIFY(q->isVisible());
                edit->clear();
                // Traced key by key: 1 and 2 are taken, "a" is refused, 3 is taken as the third
                // digit, and 4 no longer fits. That gives "123".
                TypeInto(edit, u"12a34"_s); // letters refused, three digits at most
                QCOMPARE(edit->text(), u"123"_s);
                QTest::keyClick(edit, Qt::Key_Return);
                QTRY_COMPARE(q->focusWidget(), FindControl<QWidget>(q, u"btn_rendben"_s));
                Click(q, u"btn_rendben"_s);
                QVERIFY(!q->isVisible());
            },
            [&] { answer = Quantity::Ask(nullptr, u"5"_s); }));
        QCOMPARE(answer, std::optional<QString>(u"123"_s));
        // `answer` keeps 123 from the first run, so its being empty at the end shows that
        // cancelling returns nothing, although 7 was typed.
        QVERIFY(RunWindow<Quantity>(
            [](Quantity* q) {
                QCOMPARE(FindControl<TZelkaLabeledEdit>(q, u"edt_mennyiseg"_s)->text(),
                         QString()); // "0" not shown
                TypeInto(FindControl<TZelkaLabeledEdit>(q, u"edt_mennyiseg"_s), u"7"_s);
                Click(q, u"btn_megsem"_s);
            },
            [&] { answer = Quantity::Ask(nullptr, u"0"_s); }));
        QVERIFY(!answer.has_value());
    }

    // The handle dialog and the two colour dialogs of the writing desk (EB-1002). Its carcass colours
    // are 10, 16 and 31, its front colours 10, 15 and 16; board 16 bears a code with letters here.
    void typedCode_data()
    {
        QTest::addColumn<QString>("dialog"); // handle, carcass or front
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");     // enter, button (the confirm button) or leave (the input)
        QTest::addColumn<QString>("refusal"); // the notice, empty when the code is taken
        QTest::addColumn<QString>("chosen");  // the code returned; after a refusal, the one clicked
        // %1 is filled with the text exactly as typed, so the notice for fg-999 names it in lower
        // case and is not changed to capitals.
        const QString noHandle = u"Nincs „%1” kódú fogantyú a választhatók között!"_s;
        const QString noColour = u"Nincs „%1” kódú szín a választhatók között!"_s;
        QTest::newRow("lower case, Enter")
            << u"handle"_s << u"fg-128-03"_s << u"enter"_s << QString() << u"FG-128-03"_s;
        QTest::newRow("mixed case and blanks")
            << u"handle"_s << u" Fg-128-02 "_s << u"button"_s << QString() << u"FG-128-02"_s;
        // An empty input is no unknown code: confirming takes the entry the dialog opened with,
        // here the recommended handle.
        QTest::newRow("nothing typed: the recommended")
            << u"handle"_s << QString() << u"button"_s << QString() << u"FG-128-01"_s;
        QTest::newRow("unknown code, Enter")
            << u"handle"_s << u"fg-999"_s << u"enter"_s << noHandle.arg(u"fg-999"_s) << u"FG-128-02"_s;
        // The text is the beginning of all three offered codes and still has to be refused,
        // because only a whole code counts as a match.
        QTest::newRow("unfinished code")
            << u"handle"_s << u"FG-128-0"_s << u"button"_s << noHandle.arg(u"FG-128-0"_s) << u"FG-128-02"_s;
        // This handle exists in the stock but is not among those offered for the desk, so it gets
        // the same notice as a code that does not exist.
        QTest::newRow("a handle of another size")
            << u"handle"_s << u"fg-160-01"_s << u"button"_s << noHandle.arg(u"fg-160-01"_s) << u"FG-128-02"_s;
        // The entry clicked is the one already selected, so the list reports no change of its
        // current row. The click itself has to replace the typed code.
        QTest::newRow("unknown code, then the recommended clicked")
            << u"handle"_s << u"fg-999"_s << u"enter"_s << noHandle.arg(u"fg-999"_s) << u"FG-128-01"_s;
        QTest::newRow("carcass: code and blanks, Enter")
            << u"carcass"_s << u" 31 "_s << u"enter"_s << QString() << u"31"_s;
        QTest::newRow("carcass: lower case, Enter")
            << u"carcass"_s << u"an-16"_s << u"enter"_s << QString() << u"AN-16"_s;
        QTest::newRow("carcass: mixed case, leaving the input")
            << u"carcass"_s << u"An-16"_s << u"leave"_s << QString() << u"AN-16"_s;
        QTest::newRow("carcass: nothing typed, the first")
            << u"carcass"_s << QString() << u"button"_s << QString() << u"10"_s;
        QTest::newRow("carcass: unknown code, Enter")
            << u"carcass"_s << u"99"_s << u"enter"_s << noColour.arg(u"99"_s) << u"AN-16"_s;
        // Board 15 is offered for the front but not for the carcass. The search for the code must
        // stay within the dialog's own list and not cover all boards.
        QTest::newRow("carcass: a front colour only")
            << u"carcass"_s << u"15"_s << u"button"_s << noColour.arg(u"15"_s) << u"31"_s;
        QTest::newRow("front: lower case, the confirm button")
            << u"front"_s << u"an-16"_s << u"button"_s << QString() << u"AN-16"_s;
        QTest::newRow("front: code, leaving the input")
            << u"front"_s << u"15"_s << u"leave"_s << QString() << u"15"_s;
        QTest::newRow("front: a carcass colour only, then the first clicked")
            << u"front"_s << u"31"_s << u"button"_s << noColour.arg(u"31"_s) << u"10"_s;
        // "1" begins each of the codes 10 and 15, yet it is refused like the unfinished handle
        // code. Leaving the input selects nothing, and the notice comes only with the confirm
        // button.
        QTest::newRow("front: unfinished code, leaving the input")
            << u"front"_s << u"1"_s << u"leave"_s << noColour.arg(u"1"_s) << u"15"_s;
    }

    // A typed handle or colour code is found whatever its case. One that none of the offered entries
    // has is told, naming it, and the dialog stays open with the code selected for typing over; an
    // entry then clicked in the list replaces the code and is the one confirmed (also the entry
    // selected already), never the selection left from before.
    void typedCode()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, refusal);
        QFETCH(QString, chosen);
        const QString productId =
            Scalar(u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam='EB-1002'"_s);
        const auto product = w58::other::Product(productId);
        // The handle dialog is given *product, so an empty result must stop the test here.
        QVERIFY(product);
        const bool handleDialog = dialog == u"handle"_s;
        // The id is looked up before the board is renamed, because BoardId searches by the code
        // and would no longer find 16 afterwards.
        const QString board16 = BoardId(u"16"_s);
        Run(u"update w58_butorlapok set sorszama='AN-16' where butorlap_id=?"_s, {board16});
        // The guard gives the board its code back on each way out of the function, including an
        // early return from a failed check. The next data row and the other tests look the board
        // up as 16.
        const auto restore = qScopeGuard(
            [&] { Run(u"update w58_butorlapok set sorszama='16' where butorlap_id=?"_s, {board16}); });
        // Looked up after the renaming, so that AN-16 finds its board. The check below catches a
        // misspelt code in the data table, which would otherwise be compared as an empty id.
        const QString expected = handleDialog ? HandleId(chosen) : BoardId(chosen);
        QVERIFY(!expected.isEmpty());

        // One procedure for all three dialogs. They differ only in the name of their code input
        // and their list, which the callers pass in.
        const auto drive = [&](QDialog* d, QListWidget* list, const QString& input) {
            auto* code = FindControl<TZelkaLabeledEdit>(d, input);
            auto* confirm = FindControl<QWidget>(d, u"btn_valasztom"_s);
            const QString first = handleDialog ? u"FG-128-01"_s : u"10"_s;
            QCOMPARE(CurrentCode(list), first);
            TypeInto(code, typed);
            // The handle dialog selects as the code is typed.
            if (handleDialog && refusal.isEmpty())
                QCOMPARE(CurrentCode(list), chosen);
            if (how == u"enter"_s) {
                QTest::keyClick(code, Qt::Key_Return);
            } else {
                if (how == u"leave"_s) {
                    FindControl<QWidget>(d, u"btn_megsem"_s)->setFocus();
                    // Leaving the input selects an offered code at once. For an unknown one the
                    // first entry stays selected and no notice appears yet, which is why the
                    // refused rows still count exactly two notices.
                    QCOMPARE(CurrentCode(list), refusal.isEmpty() ? chosen : first);
                }
                Click(d, u"btn_valasztom"_s);
            }
            if (refusal.isEmpty()) {
                // Enter selects the entry and moves on to the confirm button but leaves the dialog
                // open, so a second step is needed. In the other two ways the confirm button was
                // already clicked above.
                if (how == u"enter"_s) {
                    QTRY_COMPARE(d->focusWidget(), confirm);
                    QCOMPARE(CurrentCode(list), chosen);
                    Click(d, u"btn_valasztom"_s);
                }
                QVERIFY(!d->isVisible());
                return;
            }
            QVERIFY(d->isVisible());
            // The selection stays on the first entry after a refusal, but it must not be confirmed
            // in place of the typed code.
            QCOMPARE(CurrentCode(list), first);
            QCOMPARE(d->focusWidget(), code);
            // The whole input is selected just as it was typed, so the next key replaces it.
            QCOMPARE(code->selectedText(), typed);
            // The confirm button refuses the code as well.
            Click(d, u"btn_valasztom"_s);
            QVERIFY(d->isVisible());
            QVERIFY(ClickEntry(list, chosen));
            // Clicking the entry writes its code into the input. Without this the refused text
            // would still be there and the confirm below would be refused a third time.
            QCOMPARE(code->text(), chosen);
            Click(d, u"btn_valasztom"_s);
            QVERIFY(!d->isVisible());
        };
        QString answer;
        TModalDriver driver;
        if (handleDialog)
            driver.ExpectWindow<HandleDialog>(
                [&](HandleDialog* h) { drive(h, h->List(), u"edt_fogantyu_kodja"_s); });
        else if (dialog == u"carcass"_s)
            driver.ExpectWindow<Carcass>([&](Carcass* c) { drive(c, c->List(), u"edt_szin_kodja"_s); });
        else
            driver.ExpectWindow<Front>([&](Front* f) { drive(f, f->List(), u"edt_szin_kodja"_s); });
        if (!refusal.isEmpty()) {
            // Two notices for each refused row: one from the first attempt by Enter or the button,
            // and one from the second click on the confirm button.
            driver.Expect<TMessageDialog>(refusal, u"OK"_s);
            driver.Expect<TMessageDialog>(refusal, u"OK"_s);
        }
        QVERIFY2(driver.Run([&] {
            // A cancelled dialog becomes "0", which cannot equal the id of an existing board or
            // handle, so it fails the comparison below. The handle dialog takes the product
            // record, the colour dialogs only its id.
            if (handleDialog)
                answer = HandleDialog::Ask(nullptr, *product).value_or(u"0"_s);
            else if (dialog == u"carcass"_s)
                answer = Carcass::Ask(nullptr, productId, u"0"_s).value_or(u"0"_s);
            else
                answer = Front::Ask(nullptr, productId, u"0"_s).value_or(u"0"_s);
        }),
                 qPrintable(driver.Failures()));
        QCOMPARE(answer, expected);
    }

    // The editor: quote number and customer, the grid's columns in order, the delete that asks and
    // removes the row, the customer dialog and the name shown again, Esc to close.
    void editor()
    {
        // The id is fetched before the editor opens and used twice: to find the row in the grid
        // and to check afterwards that the line is gone from the table.
        const QString deleted = LineOf(u"EB-3003"_s);
        QVERIFY(!deleted.isEmpty());
        int customerCalls = 0;
        TModalDriver driver;
        driver.ExpectWindow<Editor>([&](Editor* e) {
            QCOMPARE(e->windowTitle(), u"Árajánlat készítés: egyéb bútor"_s);
            QCOMPARE(LabelText(e, u"lbl_cim"_s), u"Árajánlat készítés - egyéb bútorokból"_s);
            QCOMPARE(LabelText(e, u"pnl_arajanlat_sorszama"_s), m_quote);
            // The name may be filled in after the window has appeared, so it is polled. The tests
            // after this point in the handler read it directly.
            QTRY_COMPARE(LabelText(e, u"lbl_megrendelo_neve"_s), u"Tóth Katalin"_s);
            auto* grid = FindControl<QTableView>(e, u"DBGridTetelek"_s);
            QStringList titles;
            // Hidden columns are left out, so the list is what the user sees. Column 0 holds the
            // line's id, which the row search below reads from the model.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, (QStringList{u"mennyi?"_s, u"termék neve"_s, u"csoport"_s, u"korpusz"_s,
                                          u"front"_s, u"fogantyú"_s, u"nettó ár"_s, u"bruttó ár"_s,
                                          u"rögzítette"_s, u"Rögzítlés ideje"_s}));
            const int rows = W58Test::GridRowCount(grid);
            int row = -1;
            for (int r = 0; r < rows; ++r)
                if (grid->model()->index(r, 0).data().toString() == deleted)
                    row = r;
            QVERIFY(row >= 0);
            // The delete works on the selected row, so the row found by its id is selected first.
            // Row numbers are not fixed, as earlier tests added lines to this quote.
            grid->selectRow(row);
            // The same click is made twice, and the answers queued after this handler decide the
            // outcome: the first leaves the number of rows as it was, the second lowers it by one.
            Click(e, u"btn_torles"_s); // "NEM"
            QCOMPARE(W58Test::GridRowCount(grid), rows);
            Click(e, u"btn_torles"_s); // "IGEN"
            QCOMPARE(W58Test::GridRowCount(grid), rows - 1);
            // Clicking the name calls the function given to OpenOtherQuoteEditor. When it returns,
            // the label must show the name now in the database.
            QTest::mouseClick(FindControl<QLabel>(e, u"lbl_megrendelo_neve"_s), Qt::LeftButton);
            QCOMPARE(customerCalls, 1);
            QCOMPARE(LabelText(e, u"lbl_megrendelo_neve"_s), u"Tóth Katalin Mária"_s);
            W58Test::PressKey(Qt::Key_Escape, grid);
            QVERIFY(!e->isVisible());
        });
        driver.Expect<Tkerdes>(u"Törölhető a kijelölt tétel?"_s, u"NEM"_s);
        driver.Expect<Tkerdes>(u"Törölhető a kijelölt tétel?"_s, u"IGEN"_s);
        QVERIFY2(driver.Run([&] {
            // Takes the place of the customer dialog: it counts the calls and changes the name in
            // the database, so the new name on the label can only come from reading the quote
            // again.
            w58::other::OpenOtherQuoteEditor(nullptr, m_quote, [&](const QString& quote) {
                ++customerCalls;
                Db().Execute(
                    u"update w58_arajanlat set megrendelo_neve='Tóth Katalin Mária' where arajanlat_id=?"_s,
                    {quote}, false);
            });
        }),
                 qPrintable(driver.Failures()));
        // The count has no condition on `active`, so it shows that the row was removed from the
        // table and not merely switched off.
        QCOMPARE(Scalar(u"select count(*) from w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s,
                        {deleted}),
                 u"0"_s);
        // Gives the demo customer the name back that the start of this test expects.
        Db().Execute(u"update w58_arajanlat set megrendelo_neve='Tóth Katalin' where arajanlat_id=?"_s,
                     {m_quote}, false);
    }
};

QTEST_MAIN(OtherWindowsTest)
#include "tst_other_windows.moc"
