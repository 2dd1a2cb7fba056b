// The front-order windows driven as a carpenter drives them on a demo installation: the order
// window and its closing rule, the front line dialog with its lock, lists, messages and series
// sizes, the other-product dialog with its antique rule and Enter order, and the kitchen editor's
// front-order buttons down to the order store the manufacturer reads.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "FrontStore.h"
#include "IFACE_BASE_w58.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "Torlapabasic_bevitel.h"
#include "Tquellan_egyeb_megrendeles_tetel_bevitel.h"
#include "Tquellan_megrendeles_tetel_bevitel.h"
#include "Tquellan_rendeles_bevitel.h"
#include "Tquellan_rendelheto_meretek.h"
#include "W58KitchenEditor.h"
#include "W58OrderStore.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaInputRules.h"
#include "ZelkaLabeledEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace w58::common;
using namespace w58::store;

using w58::common::RunValues;
using w58::common::Tkerdes;
using w58::common::TMessageDialog;
using w58::common::TZelkaComboBox;
namespace ZelkaInputRules = w58::common::ZelkaInputRules;
using w58::fronts::Tquellan_egyeb_megrendeles_tetel_bevitel;
using w58::fronts::Tquellan_megrendeles_tetel_bevitel;
using w58::fronts::Tquellan_rendeles_bevitel;
using w58::fronts::Tquellan_rendelheto_meretek;
using w58::kitchen::Torlapabasic_bevitel;
using w58::store::Attachment;
using w58::store::TDatabaseConnection;
using w58::store::TLister;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::GridCell;
using W58Test::GridRowCount;
using W58Test::PressEnter;
using W58Test::TModalDriver;
using W58Test::TypeInto;

using FrontDialog = Tquellan_megrendeles_tetel_bevitel;
using OtherDialog = Tquellan_egyeb_megrendeles_tetel_bevitel;
using OrderWindow = Tquellan_rendeles_bevitel;

namespace {

// FindControl fails the running test when the window has no such control, and the warning here
// adds the name to the log. Null is then returned. Click tests for that, but callers that chain
// straight on the result, as in List(...)->currentText(), need the control to exist.
template <class T = QWidget> T* Get(QWidget* window, const QString& name)
{
    T* control = FindControl<T>(window, name);
    if (!control)
        qWarning("no control %s", qPrintable(name));
    return control;
}

// The click goes through real mouse events, so a disabled button does nothing, just as for the
// user. When the button opens a modal window, the call comes back after that window has closed,
// which is why the tests can look at a grid on the very next line.
void Click(QWidget* window, const QString& name)
{
    if (auto* button = Get<QAbstractButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

QTableView* Grid(QWidget* window, const QString& name)
{
    return Get<QTableView>(window, name);
}

TZelkaComboBox* List(QWidget* window, const QString& name)
{
    return Get<TZelkaComboBox>(window, name);
}

// Chooses the entry of the list as the user does.
void Choose(TZelkaComboBox* list, const QString& text)
{
    // findText matches the whole entry with its case by default, so the full text is needed:
    // "CSERESZNYE", not "CSER".
    const int index = list->findText(text);
    // A failed check returns from this helper and not from the test that called it; the list then
    // keeps its old choice and the test runs on, already marked as failed.
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    // Setting the index from code emits currentIndexChanged but not activated, which Qt keeps for
    // a choice made by the user. Emitting it by hand lets slots connected to activated run too;
    // without it the dialog could show the new entry without having acted on it.
    emit list->activated(index);
}

// Reads a field or a label by its object name, so that the checks need not know which of the two
// shows the value. A line edit is looked for first and wins if both carry the name.
QString Text(QWidget* window, const QString& name)
{
    // Either kind may hold the text: probe without failing, then fail naming the control.
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    if (auto* label = window->findChild<QLabel*>(name))
        return label->text();
    FindControl<QLabel>(window, name); // neither: this fails the test, naming the control
    return QString();
}

// "Bruttó értéke" as the currency field shows an amount.
QString GrossShown(const QString& amount)
{
    return ZelkaInputRules::RegroupedCurrency(CN_CommonFunctions::CurrencyText(amount.toDouble()));
}

} // namespace

// All tests share one demo installation and its database. They stay apart because nearly each one
// makes its own quote and job and then counts rows by that job; demoOrder works on the
// installation's own order instead. Window tests follow one pattern: queue the expected windows in
// a TModalDriver, open the first, and let the handlers act while the modal calls are nested, then
// check the rows left in the database.
class FrontsWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Database errors reported during the current test, each with its statement. The sink set in
    // initTestCase fills the list and cleanup turns a filled list into a failure.
    QStringList m_errors;

    TDatabaseConnection& Db() { return m_install->connection(); }
    // First column of the first row, or a null string when the statement finds nothing, so a
    // missing row and an empty value look the same to the caller. The values are bound to the
    // question marks in their order. The last argument of Execute is true here, where rows are
    // read, and false where the tests update or delete.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // Table and condition are put into the statement as text, so they must come from the test's
    // own literals; the data goes into values.
    int Count(const QString& table, const QString& condition, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }
    // A new quote for each call, with the few fields set that a job needs here. Tests that ask for
    // their own job therefore never see the orders of another test.
    QString NewQuote()
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        return IFACE_BASE_w58::Insert(q);
    }
    QString NewJob() { return w58::kitchen::CreateKitchenJob(NewQuote(), u"1"_s, u"2024.09.02. 10:15"_s); }
    QString QuoteOf(const QString& job)
    {
        return Scalar(u"select arajanlat_id from w58_b_basic_munka where basic_munka_id=?"_s, {job});
    }
    // Counts the job's order rows whether active or switched off. Zero therefore proves that the
    // row was deleted, which a count of active rows would not.
    int OrdersOf(const QString& job)
    {
        return Count(u"w58_r_quellan_megrendelesek"_s, u"basic_munka_id=?"_s, {job});
    }
    // Takes the highest id as the newest, so it must be read right after the order was made,
    // before another is added to the job.
    QString NewestOrderOf(const QString& job)
    {
        return Scalar(
            u"select max(quellan_megrendeles_id) from w58_r_quellan_megrendelesek where basic_munka_id=?"_s,
            {job});
    }
    // Looks up a catalogue row by a readable value so that the tests need not hold ids, for
    // example the maras_id whose azonosito is "M01". Gives an empty string when nothing matches,
    // which AddLine checks before it goes on.
    QString IdOf(const QString& table, const QString& idColumn, const QString& column, const QString& value)
    {
        return Scalar(u"select %1 from %2 where %3=?"_s.arg(idColumn, table, column), {value});
    }
    // A line written straight into the order, as an earlier opening of the window left it:
    // "front:<milling>:<colour>", "off:<milling>:<colour>" (a front switched off) or "strip:<colour>".
    void AddLine(const QString& order, const QString& what)
    {
        // The colour is the last part in all three forms, and the milling is the second part of
        // the two longer ones: "front:M05:WENGE" gives milling M05 and colour WENGE, while
        // "strip:FEHÉR" has just the kind and the colour.
        const QStringList parts = what.split(u':');
        const bool strip = parts.first() == u"strip"_s;
        Ttable_w58_r_quellan_megrendeles_tetelei t;
        t.quellan_megrendeles_id = order;
        t.rendelt_mennyiseg = u"1"_s;
        // Fixed amounts, since these lines serve to test the lock on colour and milling and no
        // test checks their price.
        t.tetel_brutto_beszerzesi_ara = t.tetel_brutto_eladasi_ara = u"100.00"_s;
        t.panthelymarasokert_fizetni_kell = u"0.00"_s;
        t.quellan_szin_id = IdOf(u"w58_r_quellan_szinek"_s, u"quellan_szin_id"_s, u"szin"_s, parts.last());
        // A line is either a front or another product, and the ids of the other kind are "0". A
        // strip thus has no milling, front type or category, and a front has no product id. The
        // locking rule depends on telling the two apart.
        if (strip) {
            t.quellan_egyebtermek_id = IdOf(u"w58_r_quellan_egyeb_termekek"_s, u"quellan_egyebtermek_id"_s,
                                            u"megnevezes"_s, u"RUSZTIKUS FÉNYLÉC"_s);
            t.maras_id = t.front_tipus_id = t.quellan_kategoria_id = u"0"_s;
        } else {
            t.quellan_egyebtermek_id = u"0"_s;
            t.maras_id = IdOf(u"w58_r_quellan_marasok"_s, u"maras_id"_s, u"azonosito"_s, parts.at(1));
            t.front_tipus_id =
                IdOf(u"w58_r_quellan_fronttipusok"_s, u"front_tipus_id"_s, u"megnevezes"_s, u"AJTÓ"_s);
            t.magassag = u"716"_s;
            t.szelesseg = u"396"_s;
            t.meret = u"716x396"_s;
            t.besorolas = u"SZÉRIA kat.:3"_s;
        }
        const QString id = IFACE_BASE_w58::Insert(t);
        // An id that was not found would leave a line without a colour or milling, and a lock test
        // could then pass or fail for the wrong reason. For a strip the milling is "0", which is
        // not empty, so the same check serves both kinds.
        QVERIFY(!id.isEmpty() && !t.quellan_szin_id.isEmpty() && !t.maras_id.isEmpty());
        // Inserted as an active line first and then switched off by the program's own function, so
        // the row is in the state that deleting a line in the window leaves.
        if (parts.first() == u"off"_s)
            QVERIFY(w58::fronts::SwitchOffFrontOrderLine(id));
    }
    // For tests that expect exactly one active line. With none or several it logs the count and
    // returns nothing, so callers must check the result before reading a field.
    std::optional<Ttable_w58_r_quellan_megrendeles_tetelei> OnlyLine(const QString& order)
    {
        const QList<Ttable_w58_r_quellan_megrendeles_tetelei> lines = w58::fronts::ActiveOrderLines(order);
        if (lines.size() != 1) {
            qWarning("order %s has %lld active lines", qPrintable(order), qlonglong(lines.size()));
            return std::nullopt;
        }
        return lines.first();
    }

    // Opens the order window of the job (order empty: a new order) and runs `drive` in it; the
    // window is closed with "Bezár" afterwards unless drive closed it. `more` adds the windows that
    // drive opens, in the order they come.
    bool Order(const QString& job, const QString& order, const std::function<void(OrderWindow*)>& drive,
               const std::function<void(TModalDriver&)>& more = {})
    {
        // The expectations are queued in the order in which the windows open: the order window
        // first, then whatever `more` adds. Open does not return until the order window has
        // closed, so after Order the caller can check what the closing left in the database.
        TModalDriver driver;
        driver.ExpectWindow<OrderWindow>([drive](OrderWindow* window) {
            // A failed QVERIFY or QCOMPARE inside drive returns from drive alone. Control comes
            // back here and the window is still closed below, so a failed check does not leave a
            // modal window waiting.
            drive(window);
            // Skipped when drive has closed the window itself, as newOrderClosedAtOnce does.
            if (window->isVisible())
                Click(window, u"btn_bezar"_s);
        });
        if (more)
            more(driver);
        const bool ok = driver.Run([&] { OrderWindow::Open(nullptr, job, order); });
        if (!ok)
            qWarning("%s", qPrintable(driver.Failures()));
        return ok;
    }

    // The first front line of a new order, typed as a carpenter types it: colour and milling by
    // their codes, the front type from the list, the size by hand.
    static void TypeFrontLine(FrontDialog* dialog, const QString& colour, const QString& milling,
                              const QString& quantity, const QString& height, const QString& width)
    {
        // Enter is what makes the dialog look up a typed colour or milling; the part "FEH" is
        // enough to find FEHÉR. The quantity and the two sizes are read at saving and need no
        // Enter. The front type is left as the dialog shows it, so the caller must pass a size
        // that suits that type.
        TypeInto(Get(dialog, u"edt_szin_szuro"_s), colour);
        PressEnter();
        TypeInto(Get(dialog, u"edt_maras_kod"_s), milling);
        PressEnter();
        TypeInto(Get(dialog, u"edt_mennyiseg"_s), quantity);
        TypeInto(Get(dialog, u"edt_magassag"_s), height);
        TypeInto(Get(dialog, u"edt_szelesseg"_s), width);
    }

private slots:
    // Runs once before the first test. The order matters: the installation must exist before the
    // sink can be set on its connection, and the user must be set before a window opens, since
    // newOrderClosedAtOnce expects user 1 in the order's rogzitette.
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without a database.
        QVERIFY(m_install->ok());
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        RunValues().currentUserId = u"1"_s;
        RunValues().customerCode = u"42"_s;
    }

    // Ends the installation while the test object is still whole. Left to the destructor, m_errors
    // would go first, being declared later, and the sink would have no list to write to if closing
    // the database reported an error.
    void cleanupTestCase() { m_install.reset(); }

    // Qt Test calls this after each test function and after each data row, so a failed statement
    // is reported against the row that ran it, even when all checks on the windows passed.
    void cleanup()
    {
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_errors.clear();
    }

    // ---- the order window ----

    void newOrderClosedAtOnce_data()
    {
        // Number of the way of closing, used by the chain of conditions in the test: 0 clicks the
        // button, 1 sends Escape to the window, 2 calls close() as the title bar does.
        QTest::addColumn<int>("how");
        QTest::newRow("Bezár") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("the window's close") << 2;
    }

    // The order row is written when the window opens and deleted when it closes without a line.
    void newOrderClosedAtOnce()
    {
        QFETCH(int, how);
        const QString job = NewJob();
        QVERIFY(Order(job, QString(), [&](OrderWindow* window) {
            QCOMPARE(window->windowTitle(), u"Quellan rendelés"_s);
            QVERIFY(!window->State().ColourAndMillingLocked());
            // Read while the window is still open and before anything was entered, which shows
            // that opening alone writes the row. Without this the final count of zero would also
            // hold for a window that never wrote one.
            const auto order = IFACE_BASE_w58::Get<Ttable_w58_r_quellan_megrendelesek>(window->OrderId());
            QVERIFY(order);
            QCOMPARE(order->basic_munka_id, job);
            QCOMPARE(order->kiegeszito_frontrendeles, u"1"_s);
            QCOMPARE(order->tmp, u"1"_s);
            QCOMPARE(order->rogzitette, u"1"_s);
            QCOMPARE(order->rendeleskor_osszes_elad_ar, u"0.00"_s);
            auto* pages = Get<QTabWidget>(window, u"RendelesPage"_s);
            QCOMPARE(pages->tabText(0), u"konyhafrontok"_s);
            QCOMPARE(pages->tabText(1), u"párkány-, pillér- és fénylécek"_s);
            // The total is stored as "0.00" but shown as "0", so the two checks differ on purpose.
            QCOMPARE(Text(window, u"edt_brutto_erteke"_s), u"0"_s);
            if (how == 0)
                Click(window, u"btn_bezar"_s);
            else if (how == 1)
                QTest::keyClick(window, Qt::Key_Escape);
            else if (how == 2)
                window->close();
            // Waits for the tested way to take effect. If the drive returned with the window still
            // visible, Order would click its close button, and the window would be gone for
            // another reason.
            QTRY_VERIFY(!window->isVisible());
        }));
        QCOMPARE(OrdersOf(job), 0);
    }

    // The demo's order: the grid columns in their order with their display rules, the total in
    // "Bruttó értéke", the recompute on changing pages, a modified line keeping its row.
    void demoOrder()
    {
        // Works on the order that the demo installation brought along, not on a fresh one, and
        // writes to it without putting it back. Another test that reads this order would have to
        // allow for that.
        const QString job = w58::kitchen::FirstActiveJobOfQuote(m_install->result().quoteIds.last());
        const QString order = Scalar(
            u"select quellan_megrendeles_id from w58_r_quellan_megrendelesek where active=1 and basic_munka_id=?"_s,
            {job});
        QVERIFY(!order.isEmpty());
        // The order's custom-size line, known by egyedi_meret=1. Its id lets the test recognise
        // the line in the grid's fourth row and read it again after the window has closed.
        const QString custom =
            Scalar(u"select quellan_megrendeles_tetel_id from w58_r_quellan_megrendeles_tetelei"
                   u" where quellan_megrendeles_id=? and egyedi_meret=1"_s,
                   {order});
        // The total stored in the order row, read anew at each call, so the test can compare it
        // before and after the window recomputes it.
        auto gross = [&] {
            return Scalar(u"select rendeleskor_osszes_elad_ar from w58_r_quellan_megrendelesek"
                          u" where quellan_megrendeles_id=?"_s,
                          {order});
        };
        // The same total worked out independently from the active lines: sale price plus
        // hinge-hole charge, fronts and other products together. It is formatted to two decimals
        // because it is compared as text with the stored total.
        auto linesSum = [&] {
            return Scalar(
                u"select printf('%.2f', sum(tetel_brutto_eladasi_ara) + sum(panthelymarasokert_fizetni_kell))"
                u" from w58_r_quellan_megrendeles_tetelei where active=1 and quellan_megrendeles_id=?"_s,
                {order});
        };
        QVERIFY(Order(
            job, order,
            [&](OrderWindow* window) {
                QVERIFY(window->State().ColourAndMillingLocked());
                QTableView* fronts = Grid(window, u"DBGridKonyhafrontok"_s);
                auto* lister = qobject_cast<TLister*>(fronts->model());
                // The names are those of the query behind the grid, in order and including the
                // ids. The checks further down address cells by their visible titles instead, such
                // as "tétel" or "e.méret".
                QCOMPARE(lister->columnNames(),
                         (QStringList{u"quellan_megrendeles_id"_s, u"quellan_megrendeles_tetel_id"_s,
                                      u"rendelt_mennyiseg"_s, u"magassag"_s, u"szelesseg"_s, u"besorolas"_s,
                                      u"tetel_brutto_eladasi_ara"_s, u"panthelymarasok_szama"_s, u"e_meret"_s,
                                      u"k"_s, u"azonosito"_s, u"megnevezes"_s, u"uveges"_s, u"falcolas"_s,
                                      u"szin"_s}));
                QCOMPARE(GridRowCount(fronts), 4);
                // Row numbers count from 0, so this is the fourth line. The later selection of row
                // 3 relies on it being the custom one.
                QCOMPARE(GridCell(fronts, 3, u"tétel"_s), custom);
                QCOMPARE(GridCell(fronts, 3, u"e.méret"_s), u"Egyedi."_s);
                QCOMPARE(GridCell(fronts, 0, u"e.méret"_s), QString());
                QCOMPARE(GridCell(fronts, 2, u"üveges"_s), u"Üveges"_s);
                QCOMPARE(GridCell(fronts, 2, u"falcolás"_s), u"FALCOLÁS"_s);
                QCOMPARE(GridCell(fronts, 0, u"falcolás"_s), QString());
                QCOMPARE(GridCell(fronts, 0, u"pánthelymarás"_s), QString()); // 0 is shown empty
                QCOMPARE(GridCell(fronts, 0, u"k"_s), QString());
                QCOMPARE(GridCell(fronts, 1, u"fronttípus"_s), u"FIÓKELŐLAP"_s);
                QCOMPARE(GridCell(fronts, 1, u"marás"_s), u"M01"_s);
                QCOMPARE(GridCell(fronts, 1, u"szín"_s), u"CSERESZNYE"_s);
                // The line value, stored with 20 decimals, reads as the currency text, as the
                // order's total beside it does.
                QCOMPARE(GridCell(fronts, 0, u"bruttó ár"_s), u"10729.34100000000000000000"_s);
                // 10729.341 is shown as currency text while the model still holds all 20 decimals.
                // The two checks together show that the shortening belongs to the display and does
                // not reach the stored value.
                QCOMPARE(W58Test::GridShownCell(fronts, 0, u"bruttó ár"_s),
                         CN_CommonFunctions::CurrencyText(10729.341L));
                QCOMPARE(gross(), linesSum());
                QCOMPARE(Text(window, u"edt_brutto_erteke"_s), GrossShown(gross()));

                // A hinge-hole charge written meanwhile counts once the page changes.
                Db().Execute(
                    u"update w58_r_quellan_megrendeles_tetelei set panthelymarasok_szama=2,"
                    u" panthelymarasokert_fizetni_kell='500.00' where quellan_megrendeles_tetel_id=?"_s,
                    {custom}, false);
                // Taken after the direct update but before the page changes. The statement went
                // past the window, so the stored total still lacks the 500.00, and the comparison
                // with before + 500 shows that changing the page recomputed it.
                const double before = gross().toDouble();
                auto* pages = Get<QTabWidget>(window, u"RendelesPage"_s);
                // The page change is handled before this call returns, so the grid of the second
                // page and the new total can be checked at once.
                pages->setCurrentIndex(1);
                QTableView* others = Grid(window, u"DBGridEgyebTermekek"_s);
                QCOMPARE(GridRowCount(others), 1);
                QCOMPARE(GridCell(others, 0, u"megnevezés"_s), u"RUSZTIKUS FÉNYLÉC"_s);
                QCOMPARE(GridCell(others, 0, u"termékcsoport"_s), u"Fénylécek"_s);
                // Titled columns only: no row or product ids, no "active".
                QStringList shownTitles;
                // Walks the model's columns and keeps the titles of those not hidden, in model
                // order. A column that newly becomes visible fails the comparison as much as one
                // that goes missing.
                for (int c = 0; c < others->model()->columnCount(); ++c)
                    if (!others->isColumnHidden(c))
                        shownTitles << others->model()->headerData(c, Qt::Horizontal).toString();
                QCOMPARE(shownTitles,
                         (QStringList{u"db"_s, u"szín"_s, u"megnevezés"_s, u"hosszúság"_s, u"szélesség"_s,
                                      u"átmérő"_s, u"nettó ár"_s, u"magasság"_s, u"termékcsoport"_s}));
                const QString price = GridCell(others, 0, u"nettó ár"_s);
                QCOMPARE(W58Test::GridShownCell(others, 0, u"nettó ár"_s),
                         CN_CommonFunctions::CurrencyText(price.toDouble()));
                QCOMPARE(gross().toDouble(), before + 500);
                QCOMPARE(gross(), linesSum());
                QCOMPARE(Text(window, u"edt_brutto_erteke"_s), GrossShown(gross()));
                // Going back to the first page reads its grid again, which is how the hinge-hole
                // count of 2 written by the statement comes to be shown.
                pages->setCurrentIndex(0);
                QCOMPARE(GridCell(fronts, 3, u"pánthelymarás"_s), u"2"_s);

                // The custom line modified unchanged keeps its row, and the buttons act on it.
                fronts->selectRow(3);
                Click(window, u"btn_front_modositas"_s);
                QCOMPARE(lister->currentRow(), 3);
                QCOMPARE(GridCell(fronts, 3, u"tétel"_s), custom);
                // Answered with "NEM" by the driver, so the line count must stay at 4. The
                // question text is checked by the expectation queued below.
                Click(window, u"btn_front_torles"_s); // NEM
                QCOMPARE(GridRowCount(fronts), 4);
            },
            [](TModalDriver& driver) {
                // Answers the click on the modify button. It checks that each field was loaded
                // from the stored line and then saves it untouched, so the values checked after
                // the window closes are those the dialog computed anew.
                driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Módosítás"_s);
                    QCOMPARE(Text(dialog, u"lbl_cim"_s), u"Módosítás"_s);
                    // An existing order: colour and milling are the order's.
                    QVERIFY(!List(dialog, u"szin_selector"_s)->isEnabled());
                    QVERIFY(!List(dialog, u"maras_selector"_s)->isEnabled());
                    QVERIFY(Get<QLineEdit>(dialog, u"edt_szin_szuro"_s)->isReadOnly());
                    QVERIFY(Get<QLineEdit>(dialog, u"edt_maras_kod"_s)->isReadOnly());
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"CSERESZNYE"_s);
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), u"M01"_s);
                    QCOMPARE(List(dialog, u"fronttipus_selector"_s)->currentText(), u"AJTÓ"_s);
                    QCOMPARE(Text(dialog, u"edt_mennyiseg"_s), u"1"_s);
                    QCOMPARE(Text(dialog, u"edt_magassag"_s), u"700"_s);
                    QCOMPARE(Text(dialog, u"edt_szelesseg"_s), u"450"_s);
                    QVERIFY(Get<QCheckBox>(dialog, u"chk_egyedi_meret"_s)->isChecked());
                    QVERIFY(!Get<QCheckBox>(dialog, u"chk_falcolassal"_s)->isChecked());
                    Click(dialog, u"btn_rogzites"_s);
                });
                driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a kijelölt tétel?"_s, u"NEM"_s);
            }));
        // Read after the window has closed, so these are the values that stayed in the database.
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_r_quellan_megrendeles_tetelei>(custom);
        QCOMPARE(line->besorolas, u"EGYEDI"_s);
        // 700 × 450 mm is 315000 mm², that is 0.315 m². The custom price below multiplies the unit
        // price by this area.
        QCOMPARE(line->terulet_egyedi, u"0.315"_s);
        QCOMPARE(line->tetel_brutto_eladasi_ara, u"7560.94500000000000000000"_s); // 24003.00 × 0.315
    }

    // ---- the front line dialog ----

    // The series sizes by keyboard: Enter on a size takes it as a double click does; Esc leaves
    // the list without one.
    void seriesSizeByKeys_data()
    {
        QTest::addColumn<int>("downs"); // Down presses from the first size
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter on the first size") << 0 << true;
        QTest::newRow("Enter on the second size") << 1 << true;
        QTest::newRow("Esc") << 1 << false;
    }

    // Calls the size list directly, without the front line dialog around it, and compares what it
    // returns with the row the keys stood on.
    void seriesSizeByKeys()
    {
        QFETCH(int, downs);
        QFETCH(bool, enter);
        // The front type must have more than one active size, otherwise Down could not leave the
        // first row and the second-size case would test nothing. The lowest such id is taken to
        // make the choice repeatable.
        const QString type =
            Scalar(u"select front_tipus_id from w58_r_quellan_fronttipus_meret_parok where active=1"
                   u" group by front_tipus_id having count(*) > 1 order by front_tipus_id limit 1"_s);
        QVERIFY(!type.isEmpty());
        // Filled inside the window's handler and compared after it has closed; it stays empty in
        // the Esc case.
        std::optional<w58::fronts::FrontSize> expected;
        TModalDriver driver;
        driver.ExpectWindow<Tquellan_rendelheto_meretek>([&](Tquellan_rendelheto_meretek* list) {
            QTableView* grid = Grid(list, u"DBGridMeretek"_s);
            // The keys go to whatever has the focus, and the focus may arrive a little after the
            // window is shown, so the test waits for it before pressing any.
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            // Column 1 is the one shown column of this grid; the ids and single sizes around it
            // are hidden. Starting there gives the arrow keys a visible cell to move from.
            grid->setCurrentIndex(grid->model()->index(0, 1));
            for (int i = 0; i < downs; ++i)
                W58Test::PressKey(Qt::Key_Down);
            QCOMPARE(grid->currentIndex().row(), downs);
            const auto* lister = qobject_cast<TLister*>(grid->model());
            QVERIFY(lister);
            // Read before the key is pressed, because Enter closes the list. The row is taken from
            // the model and not from the shown "716x396" text, so height and width are compared as
            // numbers.
            if (enter)
                expected = w58::fronts::FrontSize{lister->value(downs, u"magassag"_s).toLongLong(),
                                                  lister->value(downs, u"szelesseg"_s).toLongLong()};
            W58Test::PressKey(enter ? Qt::Key_Return : Qt::Key_Escape);
        });
        std::optional<w58::fronts::FrontSize> chosen;
        QVERIFY2(driver.Run([&] { chosen = Tquellan_rendelheto_meretek::Ask(nullptr, type); }),
                 qPrintable(driver.Failures()));
        // A returned value must go together with Enter, and no value with Esc, even though Esc is
        // pressed while the second row is current.
        QCOMPARE(chosen.has_value(), enter);
        if (enter)
            QCOMPARE(*chosen, *expected);
    }

    // The first front line of a new order chooses the colour and milling; the next new line opens
    // locked to them with the front type list to choose from; the series size list fills the size.
    // Deleting the order's only line frees the next line's choice again and leaves an order that
    // the closing deletes, its switched-off line with it.
    void firstLineLocksTheNext()
    {
        // The clicks in the first lambda and the windows in the second belong together in this
        // order: new line saved, with the size list opened from inside it; new line left with Esc;
        // deletion confirmed; new line cancelled. Adding a click that opens a window means adding
        // its expectation at the matching place.
        const QString job = NewJob();
        QString order;
        std::optional<Ttable_w58_r_quellan_megrendeles_tetelei> line;
        QVERIFY(Order(
            job, QString(),
            [&](OrderWindow* window) {
                // Kept for the checks after closing, when the window can no longer be asked.
                order = window->OrderId();
                Click(window, u"btn_uj_front_tetel"_s);
                QVERIFY(window->State().ColourAndMillingLocked());
                QTableView* grid = Grid(window, u"DBGridKonyhafrontok"_s);
                QCOMPARE(GridRowCount(grid), 1);
                QCOMPARE(GridCell(grid, 0, u"besorolás"_s), u"SZÉRIA kat.:3"_s);
                QCOMPARE(GridCell(grid, 0, u"db"_s), u"2"_s);
                QCOMPARE(GridCell(grid, 0, u"e.méret"_s), QString());
                // The line's 10729.341 reaches the total as 10729.34.
                QCOMPARE(Text(window, u"edt_brutto_erteke"_s), GrossShown(u"10729.34"_s));
                // Copied while the line is still active. Two clicks later it is switched off, and
                // closing then removes it altogether, so its fields could not be checked at the
                // end.
                line = OnlyLine(order);
                Click(window, u"btn_uj_front_tetel"_s);
                Click(window, u"btn_front_torles"_s);
                QCOMPARE(GridRowCount(grid), 0);
                QCOMPARE(Text(window, u"edt_brutto_erteke"_s), u"0"_s);
                // Deleting in the grid switches the line off and keeps the row; it is removed
                // later, together with the order, when the window closes.
                QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s,
                               u"active=0 and quellan_megrendeles_id=?"_s, {order}),
                         1);
                Click(window, u"btn_uj_front_tetel"_s);
            },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([&](FrontDialog* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Új tétel"_s);
                    auto* filter = Get<QLineEdit>(dialog, u"edt_szin_szuro"_s);
                    // The dialog sets its first focus around the time it is shown, so this waits
                    // and does not look just once.
                    QTRY_VERIFY(filter->hasFocus());
                    QVERIFY(List(dialog, u"szin_selector"_s)->isEnabled());
                    QVERIFY(List(dialog, u"maras_selector"_s)->isEnabled());
                    QVERIFY(!filter->isReadOnly());
                    // The field turns typed letters into capitals, and the first letters are
                    // enough: "cser" becomes "CSER" and Enter chooses CSERESZNYE and moves on to
                    // the milling code.
                    TypeInto(filter, u"cser"_s);
                    QCOMPARE(filter->text(), u"CSER"_s);
                    PressEnter();
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"CSERESZNYE"_s);
                    auto* code = Get<QLineEdit>(dialog, u"edt_maras_kod"_s);
                    QVERIFY(code->hasFocus());
                    TypeInto(code, u"m01"_s);
                    QCOMPARE(code->text(), u"M01"_s);
                    PressEnter();
                    auto* types = List(dialog, u"fronttipus_selector"_s);
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), u"M01"_s);
                    QVERIFY(types->hasFocus());
                    // The number of front types depends on the milling: five with M01, while
                    // millingWithoutCustomSizes finds two with M05.
                    QCOMPARE(types->count(), 5);
                    QCOMPARE(types->currentText(), u"AJTÓ"_s);
                    QVERIFY(Get<QCheckBox>(dialog, u"chk_egyedi_meret"_s)->isEnabled());
                    QCOMPARE(Text(dialog, u"lbl_kategoria"_s), u"kat.:3"_s); // the series front's category
                    // Opens the size list as a nested modal window, answered by the next
                    // expectation. When the click returns, the chosen size is already in the two
                    // fields.
                    Click(dialog, u"btn_szeriameretek"_s);
                    QCOMPARE(Text(dialog, u"edt_magassag"_s), u"716"_s);
                    QCOMPARE(Text(dialog, u"edt_szelesseg"_s), u"396"_s);
                    QTRY_VERIFY(Get(dialog, u"edt_mennyiseg"_s)->hasFocus());
                    TypeInto(Get(dialog, u"edt_mennyiseg"_s), u"2"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
                driver.ExpectWindow<Tquellan_rendelheto_meretek>([](Tquellan_rendelheto_meretek* list) {
                    QTableView* grid = Grid(list, u"DBGridMeretek"_s);
                    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                             u"A kijelölt fronttipushoz tartozó méretek"_s);
                    QVERIFY(!grid->isColumnHidden(1));
                    QVERIFY(grid->isColumnHidden(0) && grid->isColumnHidden(2) && grid->isColumnHidden(3));
                    // By width, then height: the 296 mm wide ones first.
                    QCOMPARE(GridCell(grid, 0, 1), u"356x296"_s);
                    // Finds the size by its text, so the test does not depend on how many sizes
                    // the demo lists before it; -1 means it was not there.
                    int row = -1;
                    for (int r = 0; r < GridRowCount(grid); ++r)
                        if (GridCell(grid, r, 1) == u"716x396"_s)
                            row = r;
                    QVERIFY(row >= 0);
                    const QModelIndex size = grid->model()->index(row, 1);
                    // Mouse events are sent to a point of the viewport, so the row has to be
                    // scrolled into view first and its rectangle must lie fully inside before the
                    // centre is used.
                    grid->scrollTo(size);
                    QTRY_VERIFY(grid->viewport()->rect().contains(grid->visualRect(size)));
                    const QPoint at = grid->visualRect(size).center();
                    // An item view takes a double click only for the item that was pressed just
                    // before it; the single click sees to that and also selects the row.
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                });
                // The second new line of the same order. Its colour and milling come from the line
                // saved just before, and the first field the user can change, the front type, has
                // the focus.
                driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"CSERESZNYE"_s);
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), u"M01"_s);
                    QVERIFY(!List(dialog, u"szin_selector"_s)->isEnabled());
                    QVERIFY(!List(dialog, u"maras_selector"_s)->isEnabled());
                    QVERIFY(Get<QLineEdit>(dialog, u"edt_szin_szuro"_s)->isReadOnly());
                    QVERIFY(Get<QLineEdit>(dialog, u"edt_maras_kod"_s)->isReadOnly());
                    QTRY_VERIFY(Get(dialog, u"fronttipus_selector"_s)->hasFocus());
                    QCOMPARE(List(dialog, u"fronttipus_selector"_s)->currentText(), u"AJTÓ"_s);
                    // A locked code field does not look anything up, nor does Enter press a button.
                    Get(dialog, u"edt_maras_kod"_s)->setFocus();
                    PressEnter();
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), u"M01"_s);
                    QVERIFY(Get(dialog, u"edt_maras_kod"_s)->hasFocus());
                    W58Test::PressKey(Qt::Key_Escape);
                });
                // The confirmed deletion switches off the order's only line, which is what frees
                // the choice in the dialog that follows.
                driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a kijelölt tétel?"_s, u"IGEN"_s);
                // No front line left on: the colour and milling are free again.
                driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
                    QVERIFY(List(dialog, u"szin_selector"_s)->isEnabled());
                    QVERIFY(List(dialog, u"maras_selector"_s)->isEnabled());
                    QVERIFY(!Get<QLineEdit>(dialog, u"edt_szin_szuro"_s)->isReadOnly());
                    QVERIFY(!Get<QLineEdit>(dialog, u"edt_maras_kod"_s)->isReadOnly());
                    QTRY_VERIFY(Get(dialog, u"edt_szin_szuro"_s)->hasFocus());
                    Click(dialog, u"btn_megsem"_s);
                });
            }));
        QVERIFY(line);
        QCOMPARE(line->meret, u"716x396"_s);
        QCOMPARE(line->rendeleskor_besz_ar, u"18923.00"_s); // category 3: 14900 × 1.27
        // 716 × 396 mm is 283536 mm²; two pieces make 0.567072 m², kept as 0.567. Multiplied by
        // the unit price, 18923.00 × 0.567 gives the 10729.341 checked next.
        QCOMPARE(line->terulet_szeria, u"0.567"_s);
        QCOMPARE(line->tetel_brutto_beszerzesi_ara, u"10729.34100000000000000000"_s);
        QCOMPARE(line->besorolas, u"SZÉRIA kat.:3"_s);
        // No active line left: deleted at closing, and no line is left without its order.
        QCOMPARE(OrdersOf(job), 0);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"quellan_megrendeles_id=?"_s, {order}), 0);
    }

    // In each row with a strip and a front line the two have different colours or only one of them
    // should count, so taking the colour from the wrong line changes the expected text and fails
    // the row.
    void lockFromFirstFrontLine_data()
    {
        QTest::addColumn<QStringList>("lines"); // as AddLine writes them, in this order
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("milling");
        QTest::newRow("a front line first")
            << QStringList{u"front:M05:WENGE"_s, u"strip:FEHÉR"_s} << true << u"WENGE"_s << u"M05"_s;
        // The strip is the order's first line, but its FEHÉR must not be taken; the first active
        // front line after it gives CSERESZNYE and M02.
        QTest::newRow("a strip first") << QStringList{u"strip:FEHÉR"_s, u"front:M02:CSERESZNYE"_s} << true
                                       << u"CSERESZNYE"_s << u"M02"_s;
        QTest::newRow("the first front line switched off")
            << QStringList{u"off:M01:FEHÉR"_s, u"strip:FEHÉR"_s, u"front:M02:SONOMA TÖLGY"_s} << true
            << u"SONOMA TÖLGY"_s << u"M02"_s;
        // Nothing to keep: the lists stand on their first rows and are free.
        QTest::newRow("only strips") << QStringList{u"strip:FEHÉR"_s} << false << u"ANTIK DIÓ"_s << u"M01"_s;
        QTest::newRow("every front line switched off")
            << QStringList{u"off:M02:CSERESZNYE"_s, u"strip:FEHÉR"_s} << false << u"ANTIK DIÓ"_s << u"M01"_s;
    }

    // A reopened order's new front line keeps the colour and milling of its first active front
    // line; its strips and pillars, whatever their colour, lock nothing.
    void lockFromFirstFrontLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, locked);
        QFETCH(QString, colour);
        QFETCH(QString, milling);
        const QString job = NewJob();
        // The order is made without its window so that the lines can be in place before the window
        // opens and decides about the lock.
        const QString order = w58::fronts::OpenNewFrontOrder(job, u"1"_s).orderId;
        for (const QString& line : std::as_const(lines))
            AddLine(order, line);
        QVERIFY(Order(
            job, order, [](OrderWindow* window) { Click(window, u"btn_uj_front_tetel"_s); },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([&](FrontDialog* dialog) {
                    // The list and the matching text field are locked in different ways, the list
                    // by being disabled and the field by being read-only, so both are checked for
                    // colour and for milling.
                    QCOMPARE(List(dialog, u"szin_selector"_s)->isEnabled(), !locked);
                    QCOMPARE(List(dialog, u"maras_selector"_s)->isEnabled(), !locked);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_szin_szuro"_s)->isReadOnly(), locked);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_maras_kod"_s)->isReadOnly(), locked);
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), colour);
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), milling);
                    // Once colour and milling are fixed, entry starts at the front type; otherwise
                    // it starts at the colour filter.
                    QTRY_VERIFY(
                        Get(dialog, locked ? u"fronttipus_selector"_s : u"edt_szin_szuro"_s)->hasFocus());
                    Click(dialog, u"btn_megsem"_s);
                });
            }));
        // Each data row leaves at least one active line, if only the strip, so closing the window
        // must keep the order even though the new line was cancelled.
        QCOMPARE(OrdersOf(job), 1);
    }

    void storedSeriesClass_data()
    {
        // "colour:" and "milling:" type the filter or the code and press Enter; "colour list:" and
        // "milling list:" choose from the list; "click:" clicks the check box.
        QTest::addColumn<QStringList>("steps");
        // Number of the category the line must end in. It is also the number shown after "kat.:"
        // and is turned into the category's id through its sorszam.
        QTest::addColumn<int>("sorszam");
        QTest::addColumn<QString>("unit"); // the category's sajat_ar × 1.27
        // A colour paired with the category for this row only; "" for the demo catalogue as it is.
        QTest::addColumn<QString>("pairedColour");
        // M02 with the first colour (ANTIK DIÓ) has no category, so the line first reads
        // "Nem meghatározható!"; CSERESZNYE then pairs in categories 3 and 4.
        QTest::newRow("milling then colour, typed")
            << QStringList{u"milling:M02"_s, u"colour:CSER"_s} << 3 << u"18923.00"_s << QString();
        QTest::newRow("milling then colour, from the lists")
            << QStringList{u"milling list:M02"_s, u"colour list:CSERESZNYE"_s} << 3 << u"18923.00"_s
            << QString();
        // SONOMA TÖLGY with the first milling (M01) has none; with M02 it is category 4.
        QTest::newRow("colour then milling, typed")
            << QStringList{u"colour:SON"_s, u"milling:M02"_s} << 4 << u"22606.00"_s << QString();
        QTest::newRow("colour then milling, from the lists")
            << QStringList{u"colour list:SONOMA TÖLGY"_s, u"milling list:M02"_s} << 4 << u"22606.00"_s
            << QString();
        // Found at once: the line never read anything.
        QTest::newRow("colour then milling, a category at once")
            << QStringList{u"colour:CSER"_s, u"milling:M02"_s} << 3 << u"18923.00"_s << QString();
        // "EGYEDI MÉRET!" ticked and unticked again: a series front once more.
        QTest::newRow("custom size ticked and unticked")
            << QStringList{u"colour:CSER"_s, u"milling:M01"_s, u"click:chk_egyedi_meret"_s,
                           u"click:chk_egyedi_meret"_s}
            << 3 << u"18923.00"_s << QString();
        // Nothing chosen: the lists' first rows (ANTIK DIÓ, M01) price the line.
        QTest::newRow("the lists' first rows") << QStringList{} << 3 << u"18923.00"_s << u"ANTIK DIÓ"_s;
    }

    // A series front is stored, and so sent, with the category that priced it, in whichever order
    // its colour and milling were chosen, and the category line shows that category at saving.
    void storedSeriesClass()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, sorszam);
        QFETCH(QString, unit);
        QFETCH(QString, pairedColour);
        // The row's id for the given sorszam, used both for the temporary pairing and for the
        // check on the stored line.
        const QString category = IdOf(u"w58_r_quellan_kategoriak"_s, u"quellan_kategoria_id"_s, u"sorszam"_s,
                                      QString::number(sorszam));
        QString pair;
        // Set up before the pairing is inserted, so it is removed however the test function
        // returns. The pairing must not outlive its row: other rows rely on ANTIK DIÓ having no
        // category with M02. While pair is empty there is nothing to delete.
        const auto unpair = qScopeGuard([&] {
            if (!pair.isEmpty())
                Db().Execute(
                    u"delete from w58_r_quellan_kategoria_szin_parok where kategoria_szin_par_id=?"_s, {pair},
                    false);
        });
        if (!pairedColour.isEmpty()) {
            Ttable_w58_r_quellan_kategoria_szin_parok p;
            p.quellan_kategoria_id = category;
            p.quellan_szin_id =
                IdOf(u"w58_r_quellan_szinek"_s, u"quellan_szin_id"_s, u"szin"_s, pairedColour);
            pair = IFACE_BASE_w58::Insert(p);
            QVERIFY(!pair.isEmpty());
        }
        const QString job = NewJob();
        // Three views of the same result, taken at different moments: label in the dialog just
        // before saving, shown in the grid after it, and the stored line found through order once
        // the window has closed.
        QString order, shown, label;
        QVERIFY(Order(
            job, QString(),
            [&](OrderWindow* window) {
                order = window->OrderId();
                Click(window, u"btn_uj_front_tetel"_s);
                QTableView* grid = Grid(window, u"DBGridKonyhafrontok"_s);
                // If saving was refused the grid has no row; shown then stays empty and the
                // comparison at the end fails, with no attempt to read a missing cell.
                if (GridRowCount(grid) == 1)
                    shown = GridCell(grid, 0, u"besorolás"_s);
            },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([&](FrontDialog* dialog) {
                    for (const QString& step : std::as_const(steps)) {
                        // Splits at the first colon: "colour list:SONOMA TÖLGY" gives the kind
                        // "colour list" and the value "SONOMA TÖLGY", spaces included.
                        const QString kind = step.section(u':', 0, 0);
                        const QString value = step.section(u':', 1);
                        if (kind == u"colour"_s || kind == u"milling"_s) {
                            TypeInto(
                                Get(dialog, kind == u"colour"_s ? u"edt_szin_szuro"_s : u"edt_maras_kod"_s),
                                value);
                            PressEnter();
                        } else if (kind == u"click"_s) {
                            Click(dialog, value);
                        } else {
                            Choose(List(dialog,
                                        kind == u"colour list"_s ? u"szin_selector"_s : u"maras_selector"_s),
                                   value);
                        }
                    }
                    // The steps must have left the front type on AJTÓ, because the size typed
                    // below is one of its series sizes and another type might not have it.
                    QCOMPARE(List(dialog, u"fronttipus_selector"_s)->currentText(), u"AJTÓ"_s);
                    TypeInto(Get(dialog, u"edt_mennyiseg"_s), u"1"_s);
                    TypeInto(Get(dialog, u"edt_magassag"_s), u"716"_s);
                    TypeInto(Get(dialog, u"edt_szelesseg"_s), u"396"_s);
                    // Read after all fields are filled and directly before saving, so it is the
                    // last category text the user could have seen.
                    label = Text(dialog, u"lbl_kategoria"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
            }));
        const auto line = OnlyLine(order);
        QVERIFY(line);
        const QString expected = u"SZÉRIA kat.:%1"_s.arg(sorszam);
        QCOMPARE(line->besorolas, expected);
        QCOMPARE(shown, expected);
        // What the carpenter saw last is what was stored.
        QCOMPARE(u"SZÉRIA "_s + label, line->besorolas);
        QCOMPARE(line->quellan_kategoria_id, category);
        QCOMPARE(line->rendeleskor_besz_ar, unit);
    }

    // An empty field, a zero and a row of zeros all count as no pieces. The same rule is checked
    // for both dialogs, which have the same object names for the quantity and the buttons.
    void missingQuantity_data()
    {
        QTest::addColumn<bool>("front"); // else an other-product line
        QTest::addColumn<QString>("quantity");
        QTest::newRow("front, empty") << true << QString();
        QTest::newRow("front, 0") << true << u"0"_s;
        QTest::newRow("front, 000") << true << u"000"_s;
        QTest::newRow("strip, empty") << false << QString();
        QTest::newRow("strip, 0") << false << u"0"_s;
    }

    // A line of no pieces is refused, the quantity gets the focus, and nothing is written.
    void missingQuantity()
    {
        QFETCH(bool, front);
        QFETCH(QString, quantity);
        const QString job = NewJob();
        // Shared by both dialogs. Clicking save raises the message, which the driver answers
        // inside the click; the dialog must then still be open with the quantity focused. It is
        // cancelled at the end, so the order stays without a line.
        auto refused = [](QDialog* dialog) {
            Click(dialog, u"btn_rogzites"_s);
            QTRY_VERIFY(Get(dialog, u"edt_mennyiseg"_s)->hasFocus());
            QVERIFY(dialog->isVisible());
            Click(dialog, u"btn_megsem"_s);
        };
        QVERIFY(Order(
            job, QString(),
            [front](OrderWindow* window) {
                // The button for other products is on the second page and can be clicked only when
                // that page is shown.
                if (!front)
                    Get<QTabWidget>(window, u"RendelesPage"_s)->setCurrentIndex(1);
                Click(window, front ? u"btn_uj_front_tetel"_s : u"btn_uj_egyeb_tetel"_s);
            },
            [&](TModalDriver& driver) {
                if (front)
                    driver.ExpectWindow<FrontDialog>([&](FrontDialog* dialog) {
                        // Colour, milling and size are all valid here, so the quantity is the one
                        // reason left for refusing the line.
                        TypeFrontLine(dialog, u"FEH"_s, u"M01"_s, quantity, u"716"_s, u"396"_s);
                        // The field keeps what was typed, "000" included; the refusal comes at
                        // saving and not from the field correcting the entry.
                        QCOMPARE(Text(dialog, u"edt_mennyiseg"_s), quantity);
                        refused(dialog);
                    });
                else
                    driver.ExpectWindow<OtherDialog>([&](OtherDialog* dialog) {
                        // FEHÉR goes with the product the dialog opens on, as the saved strip of
                        // the kitchen editor test shows, so the antique rule does not raise its
                        // own message here.
                        Choose(List(dialog, u"szin_selector"_s), u"FEHÉR"_s);
                        TypeInto(Get(dialog, u"edt_mennyiseg"_s), quantity);
                        refused(dialog);
                    });
                driver.Expect<TMessageDialog>(u"Nincs megadva mennyiség!"_s, u"OK"_s);
            }));
        // Neither refusal wrote a line, so closing the window deleted the empty order.
        QCOMPARE(OrdersOf(job), 0);
    }

    // A milling without custom sizes disables and unticks "EGYEDI MÉRET!", chosen from the list or
    // by its code; a milling with them enables it again, unticked.
    void millingWithoutCustomSizes()
    {
        const QString job = NewJob();
        QVERIFY(Order(
            job, QString(), [](OrderWindow* window) { Click(window, u"btn_uj_front_tetel"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
                    auto* custom = Get<QCheckBox>(dialog, u"chk_egyedi_meret"_s);
                    auto* millings = List(dialog, u"maras_selector"_s);
                    QCOMPARE(millings->currentText(), u"M01"_s);
                    QVERIFY(custom->isEnabled());
                    // Ticked while M01 allows it, so the change to M05 has something to untick.
                    custom->click();
                    QVERIFY(custom->isChecked());
                    QCOMPARE(Text(dialog, u"lbl_kategoria"_s), u"EGYEDI MÉRET!"_s);
                    Choose(millings, u"M05"_s);
                    QVERIFY(!custom->isEnabled());
                    QVERIFY(!custom->isChecked());
                    // The front type list was filled again for the new milling and is shorter than
                    // with M01.
                    QCOMPARE(List(dialog, u"fronttipus_selector"_s)->count(), 2);
                    Choose(millings, u"SIMA"_s);
                    QVERIFY(custom->isEnabled());
                    QVERIFY(!custom->isChecked());
                    // Ticked once more before the code is typed; otherwise the unticked box after
                    // R10 would say nothing about the typed route.
                    custom->click();
                    TypeInto(Get(dialog, u"edt_maras_kod"_s), u"r10"_s);
                    PressEnter();
                    QCOMPARE(millings->currentText(), u"R10"_s);
                    QVERIFY(!custom->isEnabled());
                    QVERIFY(!custom->isChecked());
                    Click(dialog, u"btn_megsem"_s);
                });
            }));
        QCOMPARE(OrdersOf(job), 0);
    }

    // A code that names no milling is refused and forgets the milling, so the line has no
    // category and is not saved.
    void unknownMillingCode()
    {
        const QString job = NewJob();
        QVERIFY(Order(
            job, QString(), [](OrderWindow* window) { Click(window, u"btn_uj_front_tetel"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
                    TypeInto(Get(dialog, u"edt_szin_szuro"_s), u"FEH"_s);
                    PressEnter();
                    // X99 matches no milling. Enter raises the first of the two messages queued
                    // below, and the focus then returns to the code field so that it can be
                    // corrected.
                    TypeInto(Get(dialog, u"edt_maras_kod"_s), u"X99"_s);
                    PressEnter();
                    QTRY_VERIFY(Get(dialog, u"edt_maras_kod"_s)->hasFocus());
                    // The list stands on no entry instead of keeping M01, so what it shows cannot
                    // be taken for the milling of the line.
                    QCOMPARE(List(dialog, u"maras_selector"_s)->currentIndex(), -1);
                    QCOMPARE(Text(dialog, u"lbl_kategoria"_s), u"Nem meghatározható!"_s);
                    // A listed size of the front type still shown: only the category is missing.
                    TypeInto(Get(dialog, u"edt_mennyiseg"_s), u"1"_s);
                    TypeInto(Get(dialog, u"edt_magassag"_s), u"716"_s);
                    TypeInto(Get(dialog, u"edt_szelesseg"_s), u"396"_s);
                    // Raises the second message: without a milling there is no category to price
                    // the line by. The dialog must stay open afterwards.
                    Click(dialog, u"btn_rogzites"_s);
                    QTRY_VERIFY(dialog->isActiveWindow());
                    QVERIFY(dialog->isVisible());
                    Click(dialog, u"btn_megsem"_s);
                });
                driver.Expect<TMessageDialog>(u"Nincs ilyen marás!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"Nem létező szín-marás kombináció!"_s, u"OK"_s);
            }));
        QCOMPARE(OrdersOf(job), 0);
    }

    // The rows stand on both sides of the limits. With a height of 1000 a width of 1200 is
    // accepted and 1201 is refused; with a width of 300 a height of 120 is accepted with a warning
    // and 114 is refused.
    void customSizes_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QStringList>("messages");
        // Expected nem_lesz_marasminta_rajta_mert_kicsi of the saved line, "0" or "1". An empty
        // string stands for a refused size and makes the test check that no order is left.
        QTest::addColumn<QString>("tooSmall"); // "" when nothing is saved
        QTest::newRow("1000 x 1201 refused")
            << u"1000"_s << u"1201"_s << QStringList{u"Nem rendelhető a megadott méretben!"_s} << QString();
        QTest::newRow("1000 x 1200") << u"1000"_s << u"1200"_s << QStringList{} << u"0"_s;
        QTest::newRow("120 x 300 without pattern")
            << u"120"_s << u"300"_s
            << QStringList{u"Marásmintát nem fog tartalmazni, mert túl kicsi a méret!"_s} << u"1"_s;
        QTest::newRow("114 x 300 refused")
            << u"114"_s << u"300"_s << QStringList{u"Nem rendelhető a megadott méretben!"_s} << QString();
    }

    // A custom size through the dialog: its messages, and what the grid and the line then show.
    void customSizes()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QStringList, messages);
        QFETCH(QString, tooSmall);
        const QString job = NewJob();
        QString order;
        QStringList grid;
        QVERIFY(Order(
            job, QString(),
            [&](OrderWindow* window) {
                order = window->OrderId();
                Click(window, u"btn_uj_front_tetel"_s);
                QTableView* fronts = Grid(window, u"DBGridKonyhafrontok"_s);
                // A refused size leaves the grid empty, and the list of cells then stays empty as
                // well.
                if (GridRowCount(fronts) == 1)
                    grid << GridCell(fronts, 0, u"e.méret"_s) << GridCell(fronts, 0, u"k"_s);
            },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<FrontDialog>([&](FrontDialog* dialog) {
                    TypeFrontLine(dialog, u"FEH"_s, u"M01"_s, u"1"_s, height, width);
                    // Ticked after the milling was chosen, because choosing a milling can untick
                    // the box. The typed height and width must survive the tick, as they are what
                    // gets saved.
                    Get<QCheckBox>(dialog, u"chk_egyedi_meret"_s)->click();
                    Click(dialog, u"btn_rogzites"_s);
                    // A closed dialog means the line was saved; the warning about the missing
                    // pattern does not stop that. A refused size leaves the dialog open with the
                    // height focused, and it is cancelled here so that the order window can go on.
                    if (dialog->isVisible()) {
                        QTRY_VERIFY(Get(dialog, u"edt_magassag"_s)->hasFocus());
                        Click(dialog, u"btn_megsem"_s);
                    }
                });
                // Queued after the dialog because the messages come up from its save button. With
                // an empty list no message is expected.
                for (const QString& message : messages)
                    driver.Expect<TMessageDialog>(message, u"OK"_s);
            }));
        if (tooSmall.isEmpty()) {
            QCOMPARE(OrdersOf(job), 0);
            return;
        }
        const auto line = OnlyLine(order);
        QVERIFY(line);
        QCOMPARE(line->egyedi_meret, u"1"_s);
        QCOMPARE(line->nem_lesz_marasminta_rajta_mert_kicsi, tooSmall);
        QCOMPARE(line->besorolas, u"EGYEDI"_s);
        QCOMPARE(line->rendelt_mennyiseg, u"1"_s);
        // The column "k" shows "X" for a front too small for its pattern and is blank otherwise; a
        // custom size is marked "Egyedi." in either case.
        QCOMPARE(grid, (QStringList{u"Egyedi."_s, tooSmall == u"1"_s ? u"X"_s : QString()}));
    }

    // ---- the other-product dialog ----

    void otherProducts_data()
    {
        // hu_HU writes a decimal comma and C a point. Running the same steps under both shows that
        // the stored amounts do not follow the locale.
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << u"C"_s;
        QTest::newRow("hu_HU") << u"hu_HU"_s;
    }

    // Enter goes group → products, colour → quantity → "Rögzítés"; an antique colour takes only
    // an antique product. An order with only other products stays when the window closes, and its
    // line opens again as it was saved. Amounts are stored with a point whatever the locale.
    void otherProducts()
    {
        QFETCH(QString, locale);
        // The default locale belongs to the whole process, so it is remembered and put back by the
        // guard even when a check ends the test early. It is set before the windows open so that
        // they work under it from the start.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const QString job = NewJob();
        QString order;
        QVERIFY(Order(
            job, QString(),
            [&](OrderWindow* window) {
                order = window->OrderId();
                Get<QTabWidget>(window, u"RendelesPage"_s)->setCurrentIndex(1);
                Click(window, u"btn_uj_egyeb_tetel"_s);
                QTableView* grid = Grid(window, u"DBGridEgyebTermekek"_s);
                QCOMPARE(GridRowCount(grid), 1);
                QCOMPARE(GridCell(grid, 0, u"szín"_s), u"ANTIK FEHÉR"_s);
                QCOMPARE(GridCell(grid, 0, u"db"_s), u"3"_s);
                // Three pieces at 11303.00 make 33909.00. The expected text is built under the
                // same locale as the window's own.
                QCOMPARE(Text(window, u"edt_brutto_erteke"_s), GrossShown(u"33909.00"_s));
                Click(window, u"btn_uj_egyeb_tetel"_s); // starts from the last choices
                // The cancelled second line left the grid with its one row, so this opens the line
                // saved first.
                Click(window, u"btn_egyeb_modositas"_s);
            },
            [](TModalDriver& driver) {
                // First of three openings of the dialog. The rule is broken with an antique colour
                // on a modern product, put right by changing the product, and the line is then
                // saved from the keyboard.
                driver.ExpectWindow<OtherDialog>([](OtherDialog* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Új tétel"_s);
                    auto* groups = List(dialog, u"csoport_selector"_s);
                    QTRY_VERIFY(groups->hasFocus());
                    Choose(groups, u"Párkánylécek"_s);
                    auto* products = List(dialog, u"termek_selector"_s);
                    QCOMPARE(products->currentText(), u"ANTIK PÁRKÁNYLÉC szél.:60 hossz.:2000"_s);
                    PressEnter();
                    QVERIFY(products->hasFocus());
                    Choose(products, u"MODERN PÁRKÁNYLÉC szél.:40 hossz.:2000"_s);
                    auto* colours = List(dialog, u"szin_selector"_s);
                    Choose(colours, u"ANTIK FEHÉR"_s);
                    colours->setFocus();
                    PressEnter();
                    QVERIFY(Get(dialog, u"edt_mennyiseg"_s)->hasFocus());
                    TypeInto(Get(dialog, u"edt_mennyiseg"_s), u"3"_s);
                    PressEnter();
                    QVERIFY(Get(dialog, u"btn_rogzites"_s)->hasFocus());
                    // Enter presses the focused save button. The driver answers the message it
                    // raises, and the dialog must be the active window again before the test goes
                    // on.
                    PressEnter(); // refused
                    QTRY_VERIFY(dialog->isActiveWindow());
                    QVERIFY(dialog->isVisible());
                    Choose(products, u"ANTIK PÁRKÁNYLÉC szél.:60 hossz.:2000"_s);
                    Get(dialog, u"btn_rogzites"_s)->setFocus();
                    PressEnter();
                });
                driver.Expect<TMessageDialog>(u"Antikolt színhez csak antikolt termék választható!"_s,
                                              u"OK"_s);
                // Second opening: group, product and colour are carried over from the line just
                // saved, but the quantity starts empty and has to be entered for each line.
                driver.ExpectWindow<OtherDialog>([](OtherDialog* dialog) {
                    QCOMPARE(List(dialog, u"csoport_selector"_s)->currentText(), u"Párkánylécek"_s);
                    QCOMPARE(List(dialog, u"termek_selector"_s)->currentText(),
                             u"ANTIK PÁRKÁNYLÉC szél.:60 hossz.:2000"_s);
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"ANTIK FEHÉR"_s);
                    QCOMPARE(Text(dialog, u"edt_mennyiseg"_s), QString());
                    // A plain colour with an antique product is refused too.
                    Choose(List(dialog, u"szin_selector"_s), u"FEHÉR"_s);
                    Click(dialog, u"btn_rogzites"_s);
                    QTRY_VERIFY(dialog->isActiveWindow());
                    Click(dialog, u"btn_megsem"_s);
                });
                driver.Expect<TMessageDialog>(u"Antikolt színhez csak antikolt termék választható!"_s,
                                              u"OK"_s);
                // Third opening, this time on the stored line: the quantity 3 is loaded as well.
                // Esc leaves the line as it is.
                driver.ExpectWindow<OtherDialog>([](OtherDialog* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Tétel módosítása"_s);
                    QCOMPARE(Text(dialog, u"lbl_cim"_s), u"Tétel módosítása"_s);
                    QCOMPARE(List(dialog, u"csoport_selector"_s)->currentText(), u"Párkánylécek"_s);
                    QCOMPARE(List(dialog, u"termek_selector"_s)->currentText(),
                             u"ANTIK PÁRKÁNYLÉC szél.:60 hossz.:2000"_s);
                    QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"ANTIK FEHÉR"_s);
                    QCOMPARE(Text(dialog, u"edt_mennyiseg"_s), u"3"_s);
                    QTest::keyClick(dialog, Qt::Key_Escape);
                });
            }));
        // The one line is no front, yet it is active, and that is enough for the closing to keep
        // the order.
        QCOMPARE(OrdersOf(job), 1);
        const auto line = OnlyLine(order);
        QVERIFY(line);
        QCOMPARE(line->rendeleskor_besz_ar, u"11303.00"_s); // 8900 × 1.27
        QCOMPARE(line->tetel_brutto_beszerzesi_ara, u"33909.00"_s);
        // The "0" marks the line as having no milling, the same form AddLine writes for a strip.
        QCOMPARE(line->maras_id, u"0"_s);
        // The point in the stored total must be there under hu_HU as well, because other code
        // reads these texts as numbers.
        QCOMPARE(Scalar(u"select rendeleskor_osszes_elad_ar from w58_r_quellan_megrendelesek"
                        u" where quellan_megrendeles_id=?"_s,
                        {order}),
                 u"33909.00"_s);
    }

    // ---- the kitchen editor's front orders ----

    // A new front order and a modified one from the editor, its grid read again after each; a
    // front order switched off takes its lines with it, and the order store then carries only the
    // order still on.
    void frontOrdersOfTheKitchenEditor()
    {
        // The expectations below follow the editor's clicks: new order with a front line, new
        // order with a strip, the first order reopened, and the question before it is switched
        // off. The editor's own handler is queued first and stays active while all the others run
        // inside its clicks.
        const QString job = NewJob();
        const QString quote = QuoteOf(job);
        QString fronts, strips;
        TModalDriver driver;
        driver.ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
            // The job is not ready at the moment the editor appears, so the test waits before it
            // touches the pages or buttons.
            QTRY_VERIFY(editor->JobReady());
            Get<QTabWidget>(editor, u"MainPage"_s)->setCurrentIndex(3);
            QTableView* orders = Grid(editor, u"DBGridQuellan"_s);
            Click(editor, u"btn_frontrendeles_modositasa"_s); // an empty grid: nothing happens
            Click(editor, u"btn_uj_frontrendeles"_s);
            QCOMPARE(GridRowCount(orders), 1);
            // Taken before the second order exists, since the highest id of the job is what is
            // returned.
            fronts = NewestOrderOf(job);
            // One piece of 716 × 396 mm is 0.283536 m², kept as 0.284; 15748.00 × 0.284 =
            // 4472.432, shown to two decimals.
            QCOMPARE(GridCell(orders, 0, u"bruttó érték"_s), u"4472.43"_s); // 15748.00 × 0.284
            Click(editor, u"btn_uj_frontrendeles"_s);
            QCOMPARE(GridRowCount(orders), 2);
            strips = NewestOrderOf(job);
            // The newest order stands first, so the strips are in row 0 and the front order has
            // moved to row 1, the row selected below.
            QCOMPARE(GridCell(orders, 0, u"rendelés száma"_s), strips);
            orders->selectRow(1);
            Click(editor, u"btn_frontrendeles_modositasa"_s);
            // Selected again because the grid was read anew after the order window closed, and the
            // delete button works on the selected row.
            orders->selectRow(1);
            Click(editor, u"btn_frontrendeles_torlese"_s);
            QCOMPARE(GridRowCount(orders), 1);
            QCOMPARE(GridCell(orders, 0, u"rendelés száma"_s), strips);
            Click(editor, u"btn_bezar"_s);
        });
        driver.ExpectWindow<OrderWindow>([](OrderWindow* window) {
            Click(window, u"btn_uj_front_tetel"_s);
            Click(window, u"btn_bezar"_s);
        });
        driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
            TypeFrontLine(dialog, u"FEH"_s, u"M01"_s, u"1"_s, u"716"_s, u"396"_s);
            Click(dialog, u"btn_rogzites"_s);
        });
        // The second order gets a strip and no front, so what remains after the first is switched
        // off is an order of other products alone.
        driver.ExpectWindow<OrderWindow>([](OrderWindow* window) {
            Get<QTabWidget>(window, u"RendelesPage"_s)->setCurrentIndex(1);
            Click(window, u"btn_uj_egyeb_tetel"_s);
            Click(window, u"btn_bezar"_s);
        });
        driver.ExpectWindow<OtherDialog>([](OtherDialog* dialog) {
            Choose(List(dialog, u"szin_selector"_s), u"FEHÉR"_s);
            TypeInto(Get(dialog, u"edt_mennyiseg"_s), u"2"_s);
            Click(dialog, u"btn_rogzites"_s);
        });
        // Reopened: an existing order, so its next line keeps the order's colour and milling.
        driver.ExpectWindow<OrderWindow>([](OrderWindow* window) {
            QVERIFY(window->State().ColourAndMillingLocked());
            QCOMPARE(GridRowCount(Grid(window, u"DBGridKonyhafrontok"_s)), 1);
            Click(window, u"btn_uj_front_tetel"_s);
            Click(window, u"btn_bezar"_s);
        });
        driver.ExpectWindow<FrontDialog>([](FrontDialog* dialog) {
            QVERIFY(!List(dialog, u"szin_selector"_s)->isEnabled());
            QCOMPARE(List(dialog, u"szin_selector"_s)->currentText(), u"FEHÉR"_s);
            QCOMPARE(List(dialog, u"maras_selector"_s)->currentText(), u"M01"_s);
            Click(dialog, u"btn_megsem"_s);
        });
        driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a kihelölt frontrendelés?"_s, u"IGEN"_s);
        QVERIFY2(driver.Run([&] { w58::kitchen::OpenKitchenJobEditor(nullptr, quote, job, {}); }),
                 qPrintable(driver.Failures()));

        // Switching off keeps both the order row and its line in the database. The next two counts
        // tell this apart from deletion: one line in all, none of them active.
        QCOMPARE(
            Count(u"w58_r_quellan_megrendelesek"_s, u"active=0 and quellan_megrendeles_id=?"_s, {fronts}), 1);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"quellan_megrendeles_id=?"_s, {fronts}), 1);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
                       {fronts}),
                 0);

        // Written for the whole quote, so both orders of the job could get in; the checks below
        // show that just the active one does.
        const w58::online::OrderStoreResult written = w58::online::WriteOrderStore(quote);
        QVERIFY2(written.ok, qPrintable(written.message));
        // Makes the written file readable through the same connection under the name chk. It has
        // to stay in scope while the statements below name chk.
        Attachment store(Db(), written.path, u"chk"_s);
        // Turns each row into one text with its columns joined by "|", so a whole result is
        // compared in one go and a surplus row fails the check.
        auto read = [&](const QString& statement) {
            QStringList values;
            for (const QStringList& row : Db().Execute(statement, {}, true).rows)
                values << row.join(u'|');
            return values;
        };
        QCOMPARE(read(u"select quellan_megrendeles_id from chk.w5_r_quellan_megrendelesek"_s),
                 QStringList{strips});
        // The one expected line is made of the order id, the product id and the quantity 2 typed
        // in the dialog. The product id is looked up in the program's own table because the test
        // never chose a product by name.
        QCOMPARE(
            read(u"select quellan_megrendeles_id || '|' || quellan_egyebtermek_id || '|' || rendelt_mennyiseg"
                 u" from chk.w5_r_quellan_megrendeles_tetelei"_s),
            (QStringList{strips + u'|' +
                         Scalar(u"select quellan_egyebtermek_id from w58_r_quellan_megrendeles_tetelei"
                                u" where quellan_megrendeles_id=?"_s,
                                {strips}) +
                         u"|2"_s}));
    }
};

// Supplies main() with the application object that the windows need and runs the private slots as
// tests. The moc output is included after it because a class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_MAIN(FrontsWindowsTest)
#include "tst_fronts_windows.moc"
