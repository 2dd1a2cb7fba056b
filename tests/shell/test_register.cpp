// The quote register on a real store: filter, ordered rows, the older-catalogue strip, the actions.
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "Tarajanlat_indulas.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "Tmegrendelo_modositas.h"
#include "Torlapabasic_bevitel.h"
#include "Trelka_butor_arajanlat_fejlec.h"
#include "Trelka_butor_arajanlat_keszites.h"
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58Register.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace w58::common;
using namespace w58::families;
using namespace w58::kitchen;
using namespace w58::other;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;

// Each test gets its own installation, run values and register window. The demo's quotes are in
// the list too, so most tests add quotes with a name of their own and filter on it, after which
// row numbers can be relied on: the quote added last is row 0. Dialogs are answered by a modal
// driver, set up before the button is pressed.
class RegisterTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Declared after the installation, so it is destroyed first even when cleanup() has not run.
    std::unique_ptr<TQuoteRegister> m_register;

    // Writes straight to the store and returns the new id; the register does not learn of it until
    // it is filtered or refreshed. Type 1 opens the kitchen editor, 2 the family editor and 3 the
    // other-furniture editor; status 1 is an ordered quote. The recorded time is the same by
    // default, so the newest-first order expected by the tests cannot come from the time alone.
    QString AddQuote(const QString& name, const QString& type = u"1"_s, const QString& status = u"0"_s,
                     const QString& recorded = u"2026.12.21. 08:00"_s)
    {
        Ttable_w58_arajanlat quote;
        quote.megrendelo_neve = name;
        quote.megrendelo_telefonszama = u"06 1 234 5678"_s;
        quote.rogzitette = u"1"_s;
        quote.rogzites_ideje = recorded;
        quote.arajanlat_tipus = type;
        quote.statusza = status;
        quote.munka_mappa_id = u"0"_s;
        quote.basic_munka_id = u"0"_s;
        return IFACE_BASE_w58::Insert(quote);
    }

    QTableView* Grid() const { return FindControl<QTableView>(m_register.get(), u"DBGridArajanlatok"_s); }

    // Reads only the rows the grid holds at the moment. In a long list that is the part fetched so
    // far, not the whole result.
    QStringList ShownNames() const
    {
        QStringList names;
        for (int r = 0; r < W58Test::GridRowCount(Grid()); ++r)
            names.append(W58Test::GridCell(Grid(), r, u"A vevőd neve"_s));
        return names;
    }

    void Filter(const QString& text)
    {
        auto* filter = FindControl<TZelkaLabeledEdit>(m_register.get(), u"filter_megrendelo_neve"_s);
        // Emptied first, so that the new text replaces the earlier filter and is not added to it.
        filter->clear();
        W58Test::TypeInto(filter, text);
    }

    // Moves the current row of lister 1, which stands behind the quote grid, without a mouse
    // click. A quote that is filtered out or not yet fetched is not found and the selection stays
    // where it was, so callers filter or refresh first.
    void Select(const QString& quoteId)
    {
        TLister* lister = TDatabaseConnection::Instance()->Lister(1);
        for (int r = 0; r < lister->rowCount(); ++r)
            if (lister->value(r, u"arajanlat_id"_s) == quoteId)
                lister->setCurrentRow(r);
    }

    // A click that opens a modal dialog does not return until the dialog is closed; such presses
    // belong inside a driver's Run().
    void Press(const QString& button) { FindControl<QPushButton>(m_register.get(), button)->click(); }

    // Reads the store directly, past the register, and gives an empty string when there is no row.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        return TDatabaseConnection::Instance()->Execute(statement, values, true).rows.value(0).value(0);
    }

private slots:
    void init()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->result().error));
        // The run values are shared by the whole process and outlive a test. Resetting them keeps,
        // for example, the catalogue versions set by olderCatalogueStrip() out of the tests after
        // it.
        RunValues() = W58RunValues();
        // The recorder expected on a copied quote in copyOpensTheCopy().
        RunValues().currentUserId = u"1"_s;
        RunValues().customerCode = u"42"_s;
        m_register = std::make_unique<TQuoteRegister>();
        // A fixed size, because several tests measure columns and read pixels.
        m_register->resize(900, 600);
        // The window has to be really shown: visibility checks, painted cells and typed text
        // depend on it.
        QVERIFY(W58Test::ShowAndActivate(m_register.get()));
        m_register->RefreshQuotes();
    }

    void cleanup()
    {
        // The register goes first, while the installation it works on still exists.
        m_register.reset();
        m_install.reset();
    }

    void filterMatchesLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // "KISZEL Péter" is added before "kiszel anna", so the later one is listed first.
        QTest::newRow("prefix, any case") << u"kisz"_s << QStringList{u"kiszel anna"_s, u"KISZEL Péter"_s};
        QTest::newRow("apostrophe") << u"O'"_s << QStringList{u"O'Brien"_s};
        QTest::newRow("double quote") << u"\"Id"_s << QStringList{u"\"Idéző\" Kft."_s};
        // As a LIKE wildcard the percent sign would let "505 akció" through as well.
        QTest::newRow("percent") << u"50%"_s << QStringList{u"50% akció"_s};
        // As a wildcard the underscore would stand for any one character and "axb" would be found
        // too.
        QTest::newRow("underscore") << u"a_"_s << QStringList{u"a_b"_s};
        QTest::newRow("backslash") << u"c\\"_s << QStringList{u"c\\d"_s};
        QTest::newRow("accents left off") << u"kovacs"_s << QStringList{u"Kovács Béla"_s};
        // SQLite's own case folding covers only the ASCII letters, so a plain LIKE would not match
        // a small ő with a capital Ő.
        QTest::newRow("accented capitals typed small") << u"ősz"_s << QStringList{u"ŐSZI Bútor"_s};
        QTest::newRow("typed in capitals") << u"KOVÁCS B"_s << QStringList{u"Kovács Béla"_s};
        QTest::newRow("nothing") << u"zzz"_s << QStringList{};
    }
    void filterMatchesLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        // The set includes near misses such as "505 akció" and "axb", which must stay out when a
        // special character is taken literally.
        for (const QString& name :
             {u"KISZEL Péter"_s, u"kiszel anna"_s, u"Kovács Béla"_s, u"O'Brien"_s, u"\"Idéző\" Kft."_s,
              u"50% akció"_s, u"505 akció"_s, u"a_b"_s, u"axb"_s, u"c\\d"_s, u"ŐSZI Bútor"_s})
            AddQuote(name);
        Filter(typed);
        QCOMPARE(ShownNames(), shown); // newest first
    }

    // A long register: the grid holds a window of it, scrolling to the end brings in every quote in
    // order, and the quote selected far down stays selected when the list is refilled.
    void longRegisterFetchesAsItScrolls()
    {
        constexpr int Count = 700;
        // One transaction around all 700 inserts, so that they are not committed one at a time; it
        // has to be committed before the register is asked for them.
        DB_DatabaseFunctions::RunStatement(u"begin"_s);
        QStringList names; // newest first, as shown
        for (int i = 0; i < Count; ++i) {
            // Odd numbers are Hanna and even ones Henrik, so a longer filter keeps exactly half of
            // the list.
            const QString name = (i % 2 ? u"Hosszú Hanna "_s : u"Hosszú Henrik "_s) + QString::number(i);
            // Quotes whose number divides by three are ordered, which mixes ordered and open rows
            // throughout the list.
            QVERIFY(!AddQuote(name, u"1"_s, i % 3 ? u"0"_s : u"1"_s).isEmpty());
            names.prepend(name);
        }
        DB_DatabaseFunctions::RunStatement(u"commit"_s);
        Filter(u"Hosszú"_s); // the demo's quotes (the one selected among them) left out
        // Lets the grid finish its pending layout work first, since that is what might read more
        // rows than needed.
        QCoreApplication::processEvents();
        TLister* lister = TDatabaseConnection::Instance()->Lister(1);
        QVERIFY(lister->rowCount() < Count); // the grid's column sizing reads no more than it holds
        // What has been fetched must be the beginning of the full list, without gaps or a changed
        // order.
        QCOMPARE(ShownNames(), names.mid(0, lister->rowCount()));

        // Scrolling to the end asks for the next part, and the events have to run for it to
        // arrive. The limit of 50 rounds ends the test with a failed comparison, not an endless
        // loop, if fetching stops making progress.
        for (int i = 0; i < 50 && lister->canFetchMore(QModelIndex()); ++i) {
            Grid()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(ShownNames(), names);

        // Row r holds number 699 - r, so row 401 holds 298, an even number and thus a Henrik.
        constexpr int FarRow = 401; // Henrik 298: the 201st Henrik
        const QString far = lister->value(FarRow, u"arajanlat_id"_s);
        Select(far);
        QCOMPARE(lister->currentRow(), FarRow);
        // Refilling starts reading from the top again, so the selected quote has to be looked for
        // beyond the first part.
        m_register->RefreshQuotes();
        QVERIFY(lister->rowCount() < Count); // read only through the selected quote
        QCOMPARE(m_register->SelectedQuote(u"arajanlat_id"_s), far);
        QCOMPARE(m_register->SelectedQuote(u"megrendelo_neve"_s), names.at(FarRow));
        // The grid's own current row is checked besides the lister's, as the two are separate and
        // must agree.
        QCOMPARE(Grid()->selectionModel()->currentIndex().row(), FarRow);

        // A filter that keeps it: still selected, further up; one that drops it: the first row.
        Filter(u"Hosszú He"_s);
        QCOMPARE(m_register->SelectedQuote(u"arajanlat_id"_s), far);
        // The Henriks run 698, 696 and so on down to 298, so (698 - 298) / 2 = 200 of them stand
        // before it.
        QCOMPARE(lister->currentRow(), 200);
        Filter(u"Hosszú Ha"_s);
        QCOMPARE(lister->currentRow(), 0);
        // Row 0 of the full list is number 699, an odd one, so it is also the first Hanna.
        QCOMPARE(m_register->SelectedQuote(u"megrendelo_neve"_s), names.at(0));
    }

    void orderedQuoteIsOrangeAndWarnsWhenOpened()
    {
        const QString ordered = AddQuote(u"Rendelt Rita"_s, u"1"_s, u"1"_s);
        // Added second, so it is row 0 and the ordered quote is row 1.
        const QString open = AddQuote(u"Rendelt Rozi"_s);
        Filter(u"Rendelt R"_s);
        QCOMPARE(W58Test::GridCell(Grid(), 1, u"Megrendelve?"_s), u"megrendelve"_s);
        QCOMPARE(W58Test::GridCell(Grid(), 0, u"Megrendelve?"_s), QString());
        // The selection has its own colour, so the other row is selected to let the ordered one
        // show its orange.
        Select(open);
        const QImage shot = Grid()->viewport()->grab().toImage();
        const QRect orderedCell = Grid()->visualRect(Grid()->model()->index(1, 1));
        // Sampled two pixels in from the cell's left edge, at half height, to read the background
        // and not the text.
        QCOMPARE(shot.pixelColor(orderedCell.left() + 2, orderedCell.center().y()), QColor(255, 128, 0));
        const QRect selectedCell = Grid()->visualRect(Grid()->model()->index(0, 1));
        QVERIFY(shot.pixelColor(selectedCell.left() + 2, selectedCell.center().y()) != QColor(255, 128, 0));

        // The job editor needs a live job row: the demo's builder is the editor itself, so give one.
        Ttable_w58_b_basic_munka job;
        job.arajanlat_id = ordered;
        job.rogzitette = u"1"_s;
        job.rogzites_ideje = u"2026.12.21. 08:00"_s;
        QVERIFY(!IFACE_BASE_w58::Insert(job).isEmpty());
        // Selected only now, after the colours have been read.
        Select(ordered);
        W58Test::TModalDriver driver;
        // The expectations are met in the order they are listed: first the warning, then the job
        // editor, which is left at once.
        driver.Expect<TMessageDialog>(u"Figyelem! Ezt a rendelést már megrendelte."_s, u"OK"_s)
            .ExpectWindow<Torlapabasic_bevitel>([](Torlapabasic_bevitel* editor) { editor->reject(); });
        QVERIFY2(driver.Run([&] { Press(u"btn_rendeles_modositas"_s); }), qPrintable(driver.Failures()));
    }

    // What the user sees of the quotes: no title clipped, the dates whole, the last column to the
    // right edge.
    void quoteColumns()
    {
        // An ordered quote, so that the "Megrendelve?" cell has a text whose width can be
        // measured.
        AddQuote(u"Oszlop Olga"_s, u"1"_s, u"1"_s);
        Filter(u"Oszlop"_s);
        QTableView* grid = Grid();
        const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
        for (const QString& title :
             {u"SORSZÁM"_s, u"A vevőd neve"_s, u"Telefonszáma"_s, u"Rögzítve"_s, u"Megrendelve?"_s}) {
            const int column = W58Test::GridColumn(grid, title);
            QVERIFY2(!grid->isColumnHidden(column), qPrintable(title));
            // The column must be wider than its title, not just as wide.
            QVERIFY2(grid->columnWidth(column) > header.horizontalAdvance(title), qPrintable(title));
            const QString text = W58Test::GridCell(grid, 0, title);
            QVERIFY2(grid->columnWidth(column) > grid->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
        // statusza stays a column of the list even though the user does not see it; other tests
        // read it through SelectedQuote().
        QVERIFY(grid->isColumnHidden(W58Test::GridColumn(grid, u"statusza"_s)));
        const int last = W58Test::GridColumn(grid, u"Megrendelve?"_s);
        // Position plus width equal to the viewport's width means neither an empty strip at the
        // right nor a part to scroll to.
        QCOMPARE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
    }

    // Notes: the date in a fixed column, the note over the rest; a long note's row grows to show
    // its first lines whole.
    void noteColumnsAndRows()
    {
        QString longNote;
        for (int i = 0; i < 12; ++i)
            longNote += u"Hívd vissza Kovácsot a polcok miatt! "_s;
        // The short note goes in first, so the long one is the newer and stands in row 0.
        for (const QString& text : {u"Rövid"_s, longNote}) {
            Ttable_w58_feljegyzesek note;
            note.feljegyzes = text;
            note.rogzitette = u"1"_s;
            note.rogzites_ideje = u"2026.12.21. 08:00"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(note).isEmpty());
        }
        // Page 1 holds the notes; until it is turned to, the grid is not visible and has no sizes
        // worth measuring.
        FindControl<QTabWidget>(m_register.get(), u"MainPage"_s)->setCurrentIndex(1);
        auto* notes = FindControl<QTableView>(m_register.get(), u"DBGridFeljegyzesek"_s);
        QTRY_VERIFY(notes->isVisible());
        const int date = W58Test::GridColumn(notes, u"rögzítve"_s);
        const int text = W58Test::GridColumn(notes, u"a feljegyzés / emlékeztető"_s);
        QVERIFY(notes->isColumnHidden(W58Test::GridColumn(notes, u"feljegyzes_id"_s)));
        // Pinned to the exact number; the next check makes sure a full date and time still fits
        // into it with the font in use.
        QCOMPARE(notes->columnWidth(date), 150);
        QVERIFY(notes->columnWidth(date) > notes->fontMetrics().horizontalAdvance(u"2026.12.21. 08:00"_s));
        // Together the two columns fill the view exactly, so the note takes all that the date
        // leaves.
        QCOMPARE(notes->columnWidth(date) + notes->columnWidth(text), notes->viewport()->width());
        // Newest first: the long note in row 0, its first three lines whole.
        QCOMPARE(W58Test::GridCell(notes, 0, text), longNote);
        const int lines = notes->fontMetrics().lineSpacing();
        // A precondition for the check that follows: only a note needing more than three lines can
        // show that three of them are given room.
        QVERIFY(notes->fontMetrics().horizontalAdvance(longNote) > 3 * notes->columnWidth(text));
        QVERIFY(notes->rowHeight(0) >= 3 * lines);
        // The short note's row must not grow along with the long one's.
        QVERIFY(notes->rowHeight(0) > notes->rowHeight(1));
    }

    void quoteWithoutJobDoesNotOpen()
    {
        // AddQuote() writes the quote's row alone, so there is no job for the editor to open.
        const QString quote = AddQuote(u"Munka Nélküli"_s);
        Filter(u"Munka N"_s);
        Select(quote);
        // Nothing is expected here: the press has to come back without having opened a window.
        W58Test::TModalDriver none;
        QVERIFY2(none.Run([&] { Press(u"btn_rendeles_modositas"_s); }), qPrintable(none.Failures()));
    }

    void olderCatalogueStrip()
    {
        // Both versions are set before the quotes are filtered and selected. The first quote, of
        // 2009.03.05., is older than the materials but newer than the forest catalogue, so being
        // older than one of them is enough for the strip.
        RunValues().materialsVersion = u"2009.04.01."_s;
        RunValues().forestVersion = u"2009.01.01."_s;
        const QString before = AddQuote(u"Régi Rezső"_s, u"1"_s, u"0"_s, u"2009.03.05. 10:00"_s);
        // Recorded on the day the materials catalogue came in, which does not count as older.
        const QString sameDay = AddQuote(u"Régi Rozália"_s, u"1"_s, u"0"_s, u"2009.04.01. 09:00"_s);
        Filter(u"Régi R"_s);
        auto* strip = FindControl<QFrame>(m_register.get(), u"korabbi_panel"_s);
        Select(before);
        QVERIFY(strip->isVisible());
        Select(sameDay);
        QVERIFY(!strip->isVisible());
        // With no quote left in the list there is nothing to warn about.
        Filter(u"senki"_s);
        QVERIFY(!strip->isVisible());
    }

    void switchOffHidesDeleteNoteRemoves()
    {
        const QString quote = AddQuote(u"Törlendő Tamás"_s);
        Filter(u"Törlendő"_s);
        // First the refusal: the question is answered with no and the quote must still be listed.
        W58Test::TModalDriver no;
        no.Expect<Tkerdes>(u"Törölhető a kijelölt árajánlat?"_s, u"NEM"_s);
        QVERIFY2(no.Run([&] { Press(u"btn_rendeles_torles"_s); }), qPrintable(no.Failures()));
        QCOMPARE(ShownNames().size(), 1);
        W58Test::TModalDriver yes;
        yes.Expect<Tkerdes>(u"Törölhető a kijelölt árajánlat?"_s, u"IGEN"_s);
        QVERIFY2(yes.Run([&] { Press(u"btn_rendeles_torles"_s); }), qPrintable(yes.Failures()));
        QVERIFY(ShownNames().isEmpty());
        // The list no longer shows the quote, but its row is kept with active set to 0.
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote)->active, u"0"_s); // still in the store

        Ttable_w58_feljegyzesek note;
        note.feljegyzes = u"Hívd vissza Kovácsot!"_s;
        note.rogzitette = u"1"_s;
        note.rogzites_ideje = u"2026.12.21. 08:00"_s;
        // Added behind the register's back, before the notes page is opened, and no refresh is
        // called in between.
        const QString noteId = IFACE_BASE_w58::Insert(note);
        FindControl<QTabWidget>(m_register.get(), u"MainPage"_s)->setCurrentIndex(1);
        auto* notes = FindControl<QTableView>(m_register.get(), u"DBGridFeljegyzesek"_s);
        QCOMPARE(W58Test::GridCell(notes, 0, u"a feljegyzés / emlékeztető"_s), note.feljegyzes);
        W58Test::TModalDriver remove;
        remove.Expect<Tkerdes>(u"Törölhető a kijelölt megjegyzes?"_s, u"IGEN"_s);
        QVERIFY2(remove.Run([&] { Press(u"btn_feljegyzes_torles"_s); }), qPrintable(remove.Failures()));
        // Unlike a quote, a deleted note is really gone: reading it back by its id gives nothing.
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(noteId));
    }

    void newQuoteClosedWithXCreatesNothing()
    {
        // Counted without a condition, so even a quote created and then switched off would be
        // noticed.
        const QStringList before = DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_arajanlat"_s);
        W58Test::TModalDriver driver;
        driver.Expect<Tarajanlat_indulas>(u"Az ügyfél adatai"_s, u"X"_s);
        QVERIFY2(driver.Run([&] { Press(u"btn_uj_rendeles"_s); }), qPrintable(driver.Failures()));
        QCOMPARE(DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_arajanlat"_s), before);
    }

    // Each kind of quote opens its own editor, for an existing quote and for a new one.
    void otherFurnitureQuoteOpensItsEditor()
    {
        const QString quote = AddQuote(u"Egyéb Erzsébet"_s, u"3"_s);
        Filter(u"Egyéb Erzsébet"_s);
        Select(quote);
        QString shown;
        W58Test::TModalDriver driver;
        // The title is kept in a variable and compared after Run(), because a failed check inside
        // the callback would return only from the callback.
        driver.ExpectWindow<Tegyeb_butor_arajanlat_keszites>([&](Tegyeb_butor_arajanlat_keszites* editor) {
            shown = editor->windowTitle();
            editor->reject();
        });
        QVERIFY2(driver.Run([&] { Press(u"btn_rendeles_modositas"_s); }), qPrintable(driver.Failures()));
        QCOMPARE(shown, u"Árajánlat készítés: egyéb bútor"_s);
    }

    // The family editor takes the main window's place at its corner, and gives it back.
    void familyQuoteOpensItsEditor()
    {
        const QString quote = AddQuote(u"Család Cecília"_s, u"2"_s);
        Filter(u"Család Cecília"_s);
        Select(quote);
        // Moved to a spot of its own, so that an editor opening at some default place would not
        // pass by chance.
        m_register->move(40, 30);
        // Read back after the move, as the window may not end up exactly at the point asked for.
        const QPoint corner = m_register->frameGeometry().topLeft();
        bool registerHidden = false;
        bool customerOverEditor = false;
        QPoint editorAt;
        W58Test::TModalDriver driver;
        // No header yet: the editor asks for it at once; cancelled, the editor stays open.
        driver
            .Expect<Trelka_butor_arajanlat_fejlec>(
                u"Relka,Vira,Pavona,Lorn konyhabútorcsalád - az árajánlat fejléce"_s, u"Mégsem"_s)
            .ExpectWindow<Trelka_butor_arajanlat_keszites>([&](Trelka_butor_arajanlat_keszites* editor) {
                registerHidden = !m_register->isVisible();
                editorAt = editor->frameGeometry().topLeft();
                // Clicking the customer's name brings up the window expected next; the editor's
                // close button follows after it.
                QTest::mouseClick(FindControl<QLabel>(editor, u"lab_megrendelo_neve"_s), Qt::LeftButton);
                FindControl<QPushButton>(editor, u"btn_bezar"_s)->click();
            })
            // The customer's data open over the editor, not over the hidden register.
            .ExpectWindow<Tmegrendelo_modositas>([&](Tmegrendelo_modositas* customer) {
                // The cast gives null when the parent is some other window, such as the register,
                // and the flag then stays false.
                customerOverEditor = qobject_cast<Trelka_butor_arajanlat_keszites*>(customer->parentWidget());
                customer->reject();
            });
        QVERIFY2(driver.Run([&] { Press(u"btn_rendeles_modositas"_s); }), qPrintable(driver.Failures()));
        QVERIFY(registerHidden);
        QVERIFY(customerOverEditor);
        QCOMPARE(editorAt, corner);
        // Closing the editor has to bring the register back.
        QVERIFY(m_register->isVisible());
    }

    void newOtherFurnitureQuote()
    {
        W58Test::TModalDriver driver;
        driver
            .ExpectWindow<Tarajanlat_indulas>([](Tarajanlat_indulas* dialog) {
                W58Test::TypeInto(FindControl<TZelkaLabeledEdit>(dialog, u"megrendelo_neve"_s), u"Új Ödön"_s);
                // Index 2, the third entry, is stored as type 3, as the query at the end of the
                // test shows.
                FindControl<QComboBox>(dialog, u"arajanlat_tipusa"_s)->setCurrentIndex(2);
                FindControl<QPushButton>(dialog, u"btn_tovabb"_s)->click();
            })
            .ExpectWindow<Tegyeb_butor_arajanlat_keszites>(
                [](Tegyeb_butor_arajanlat_keszites* editor) { editor->reject(); });
        QVERIFY2(driver.Run([&] { Press(u"btn_uj_rendeles"_s); }), qPrintable(driver.Failures()));
        QCOMPARE(DB_DatabaseFunctions::SelectValues(u"arajanlat_tipus"_s, u"w58_arajanlat"_s,
                                                    u"megrendelo_neve=?"_s, QString(),
                                                    QStringList{u"Új Ödön"_s}),
                 QStringList{u"3"_s});
    }

    void newQuoteIsSelected_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("customer");
        QTest::newRow("no filter") << QString() << u"Új Ubul"_s;
        // Needs the register to give way: a filter of "Régi" would hide the new "Új Ubul", which
        // must be listed and selected all the same.
        QTest::newRow("filter that leaves it out") << u"Régi"_s << u"Új Ubul"_s;
        // As long as the dialog takes: the question still shows it whole.
        QTest::newRow("longest name") << QString() << u"Hosszúnevű Hajnalka Faipari és Kereskedelmi Kft 12"_s;
    }

    // Another quote was selected before: once the new one's editor has closed, the register has
    // the new quote selected, and "MEGRENDELEM!" asks about it by number and customer.
    void newQuoteIsSelected()
    {
        QFETCH(QString, filter);
        QFETCH(QString, customer);
        const QString earlier = AddQuote(u"Régi Rozália"_s);
        // The quote was written directly to the store, so the list has to be read again before it
        // can be selected.
        m_register->RefreshQuotes();
        if (!filter.isEmpty())
            Filter(filter);
        Select(earlier);
        // Makes sure the starting point is right; otherwise the later checks could not tell a new
        // selection from an old one.
        QCOMPARE(m_register->SelectedQuote(u"arajanlat_id"_s), earlier);

        QString selectedInEditor;
        W58Test::TModalDriver driver;
        driver
            .ExpectWindow<Tarajanlat_indulas>([&](Tarajanlat_indulas* dialog) {
                // Only the name is filled in and the kind of quote is left as the dialog offers
                // it, which leads to the kitchen editor.
                W58Test::TypeInto(FindControl<TZelkaLabeledEdit>(dialog, u"megrendelo_neve"_s), customer);
                FindControl<QPushButton>(dialog, u"btn_tovabb"_s)->click();
            })
            .ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
                // Read while the editor is still open: the new quote has to be selected by then,
                // not only after closing.
                selectedInEditor = m_register->SelectedQuote(u"arajanlat_id"_s);
                editor->reject();
            });
        QVERIFY2(driver.Run([&] { Press(u"btn_uj_rendeles"_s); }), qPrintable(driver.Failures()));
        const QStringList created = DB_DatabaseFunctions::SelectValues(
            u"arajanlat_id"_s, u"w58_arajanlat"_s, u"megrendelo_neve=?"_s, QString(), QStringList{customer});
        // Exactly one new row under this name, which also makes first() below valid.
        QCOMPARE(created.size(), 1);
        const QString quote = created.first();
        QCOMPARE(selectedInEditor, quote);
        QCOMPARE(m_register->SelectedQuote(u"arajanlat_id"_s), quote);
        QCOMPARE(m_register->SelectedQuote(u"megrendelo_neve"_s), customer);
        QCOMPARE(Grid()->currentIndex().row(), 0); // newest first
        // The earlier quote is listed next to the new one in each case, so the list has not shrunk
        // to the new quote alone.
        QVERIFY(ShownNames().contains(u"Régi Rozália"_s));

        QString question;
        bool fits = false;
        W58Test::TModalDriver order;
        order.ExpectWindow<Tkerdes>([&](Tkerdes* asked) {
            auto* text = FindControl<QLabel>(asked, u"kerdeslabel"_s);
            question = text->text();
            // heightForWidth() tells how high the wrapped text would be at the label's width; more
            // than the label's height would mean lines cut off.
            fits = text->heightForWidth(text->width()) <= text->height();
            // Answered with no: only the question is of interest and nothing is to be ordered.
            FindControl<QPushButton>(asked, u"btn_nem"_s)->click();
        });
        QVERIFY2(order.Run([&] { Press(u"btn_megrendelem"_s); }), qPrintable(order.Failures()));
        // The number is the new quote's id, so an order cannot silently concern the quote selected
        // earlier.
        QCOMPARE(question,
                 u"Megrendelhető a kijelölt rendelés?\nSorszám: "_s + quote + u", vevő: "_s + customer);
        QVERIFY2(fits, qPrintable(question));
    }

    void resellerNumberInTheMenu()
    {
        const QString quote = AddQuote(u"Viszont Eladó"_s);
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"rendelesszam"_s}, {u"VX-12"_s},
                                            u"arajanlat_id=?"_s, {quote});
        Filter(u"Viszont"_s);
        auto* menu = FindControl<QMenu>(m_register.get(), u"RendelesPopup"_s);
        // The slot that prepares the menu is called directly, so the texts are up to date without
        // the menu being opened on the screen.
        QMetaObject::invokeMethod(m_register.get(), "RendelesPopupPopup");
        QCOMPARE(menu->actions().first()->text(), u"Egyedi rendelésazonosítója: VX-12"_s);
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"rendelesszam"_s}, {QString()},
                                            u"arajanlat_id=?"_s, {quote});
        // The number was changed directly in the store, so the list has to be read again before
        // the menu can show it.
        m_register->RefreshQuotes();
        QMetaObject::invokeMethod(m_register.get(), "RendelesPopupPopup");
        // With no number the caption stays, ending after the colon and the blank.
        QCOMPARE(menu->actions().first()->text(), u"Egyedi rendelésazonosítója: "_s);
    }

    // A quote changed after ordering is not sent as it was ordered: the carpenter is told, the
    // waiting send is dropped and the register says not sent. Left unchanged, nothing is said.
    void changedOrderDropsItsWaitingSend()
    {
        const QString quote = AddQuote(u"Változó Vilma"_s, u"1"_s, u"0"_s);
        // Makes the quote an ordered one with a send still waiting, which is the state the two
        // steps below start from.
        QVERIFY(w58::online::WriteOrderStore(quote, u"42"_s, QDate(2026, 12, 21)).ok);
        Filter(u"Változó"_s);
        Select(quote);
        QCOMPARE(W58Test::GridCell(Grid(), 0, u"Megrendelve?"_s), u"megrendelve, küldésre vár"_s);

        // First the dialog is opened and cancelled. No message is expected, so a warning for a
        // quote left as it was would fail the run.
        W58Test::TModalDriver unchanged;
        unchanged.ExpectWindow<Tviszonteladoi_rendelesszam_hozzarendelese>(
            [](QWidget* dialog) { FindControl<QPushButton>(dialog, u"btn_megsem"_s)->click(); });
        QVERIFY2(unchanged.Run(
                     [&] { QMetaObject::invokeMethod(m_register.get(), "EgyediRendelesazonositoClick"); }),
                 qPrintable(unchanged.Failures()));
        QCOMPARE(W58Test::GridCell(Grid(), 0, u"Megrendelve?"_s), u"megrendelve, küldésre vár"_s);

        W58Test::TModalDriver changed;
        changed.ExpectWindow<Tviszonteladoi_rendelesszam_hozzarendelese>([](QWidget* dialog) {
            auto* number = FindControl<TZelkaLabeledEdit>(dialog, u"rendeleszam"_s);
            // The field is emptied so that what is stored is just the new number.
            number->clear();
            W58Test::TypeInto(number, u"VX-99"_s);
            FindControl<QPushButton>(dialog, u"btn_rogzitem"_s)->click();
        });
        // Expected after the dialog: the message comes once the changed number has been saved.
        changed.Expect<TMessageDialog>(w58::online::DroppedSendMessage(), u"OK"_s);
        QVERIFY2(
            changed.Run([&] { QMetaObject::invokeMethod(m_register.get(), "EgyediRendelesazonositoClick"); }),
            qPrintable(changed.Failures()));
        // The quote stays ordered; only its send has been dropped.
        QCOMPARE(W58Test::GridCell(Grid(), 0, u"Megrendelve?"_s), u"megrendelve, NINCS ELKÜLDVE"_s);
        const QList<w58::online::WaitingSend> waiting = w58::online::WaitingSends();
        // The outbox may hold sends of other quotes, so only this one's absence is checked.
        QVERIFY(std::none_of(waiting.begin(), waiting.end(),
                             [&](const w58::online::WaitingSend& w) { return w.quoteId == quote; }));
    }

    void orderingAnOlderKindSendsNothing()
    {
        const QString quote = AddQuote(u"Család Csaba"_s, u"2"_s);
        Filter(u"Család"_s);
        Select(quote);
        W58Test::TModalDriver driver;
        // The question is asked as for any quote and answered with yes; only then comes the
        // message that this kind cannot be sent.
        driver.Expect<Tkerdes>(u"Megrendelhető a kijelölt rendelés?\nSorszám: "_s + quote +
                                   u", vevő: Család Csaba"_s,
                               u"IGEN"_s);
        driver.Expect<TMessageDialog>(w58::online::NotSendableMessage(u"2"_s), u"OK"_s);
        QVERIFY2(driver.Run([&] { Press(u"btn_megrendelem"_s); }), qPrintable(driver.Failures()));
        // The yes has had no effect: the quote is still open, and no file has been written to the
        // orders folder.
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote)->statusza, u"0"_s);
        QVERIFY(QDir(m_install->path(u"rendelesek"_s)).entryList(QDir::Files).isEmpty());
    }

    // An order whose upload the server never confirmed reads so, whole, on its own colour; once
    // sent it is an ordinary orange ordered row again.
    // "Árajánlat másolása" copies the selected quote, selects the copy and opens it in its editor;
    // on an empty list it does nothing.
    void copyOpensTheCopy()
    {
        // The demo's last quote is used because it comes with a job and lines, which AddQuote()
        // does not write.
        const QString original = m_install->result().quoteIds.last(); // the demo's full kitchen job
        const QString customer =
            Scalar(u"select megrendelo_neve from w58_arajanlat where arajanlat_id=?"_s, {original});
        Select(original);
        QString editedQuote;
        QString editedJob;
        QString selectedMeanwhile;
        W58Test::TModalDriver driver;
        driver.ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
            // Taken from the editor itself, to show that it works on the copy and not on the quote
            // the button was pressed for.
            editedQuote = editor->QuoteId();
            editedJob = editor->JobId();
            selectedMeanwhile = m_register->SelectedQuote(u"arajanlat_id"_s);
            editor->reject();
        });
        QVERIFY2(driver.Run([&] { Press(u"btn_arajanlat_masolasa"_s); }), qPrintable(driver.Failures()));
        QVERIFY(!editedQuote.isEmpty());
        QVERIFY(editedQuote != original);
        // The copy is already the selected quote while its editor is open.
        QCOMPARE(selectedMeanwhile, editedQuote);
        QCOMPARE(m_register->SelectedQuote(u"megrendelo_neve"_s), customer);
        // The copy starts as not ordered.
        QCOMPARE(m_register->SelectedQuote(u"statusza"_s), u"0"_s);
        // User 1 is the current user set in init().
        QCOMPARE(Scalar(u"select rogzitette from w58_arajanlat where arajanlat_id=?"_s, {editedQuote}),
                 u"1"_s);
        // The editor works on the copy's own job, which holds the original's lines.
        QCOMPARE(Scalar(u"select arajanlat_id from w58_b_basic_munka where basic_munka_id=?"_s, {editedJob}),
                 editedQuote);
        // Counts the live boards through the job they hang under; the same statement is run for
        // the copy and for the original.
        const QString boards =
            u"select count(*) from w58_b_basic_szabott_lapok l join w58_b_basic_munka j "
            "on j.basic_munka_id = l.basic_munka_id where l.active=1 and j.arajanlat_id=?"_s;
        QCOMPARE(Scalar(boards, {editedQuote}), Scalar(boards, {original}));

        const QString count = Scalar(u"select count(*) from w58_arajanlat"_s);
        // A filter that matches nobody leaves no quote selected, so the button has nothing to
        // copy.
        Filter(u"nincs ilyen vevő"_s);
        W58Test::TModalDriver none;
        // No window may open, and the count after it shows that no quote was written either.
        QVERIFY2(none.Run([&] { Press(u"btn_arajanlat_masolasa"_s); }), qPrintable(none.Failures()));
        QCOMPARE(Scalar(u"select count(*) from w58_arajanlat"_s), count);
    }

    void unsentOrderReadsUnsent()
    {
        const QString quote = AddQuote(u"Küldetlen Klára"_s, u"1"_s, u"1"_s);
        // The false says that the upload was not confirmed, which leaves the send waiting; the
        // same call with true further down completes it.
        QVERIFY(w58::online::RecordOrderSending(quote, u"rendeles.s3db"_s, false));
        const QString other = AddQuote(u"Küldetlen Kornél"_s); // newer: listed first, and selected
        Filter(u"Küldetlen"_s);
        // With the newer quote selected, the unsent one in row 1 shows its own colour and not that
        // of the selection.
        Select(other);
        const int row = 1;
        QCOMPARE(W58Test::GridCell(Grid(), row, u"A vevőd neve"_s), u"Küldetlen Klára"_s);
        const QString text = u"megrendelve, küldésre vár"_s;
        QCOMPARE(W58Test::GridCell(Grid(), row, u"Megrendelve?"_s), text);
        const int column = W58Test::GridColumn(Grid(), u"Megrendelve?"_s);
        // Whole at the width the main window gives the register.
        m_register->resize(1000, 600);
        QCoreApplication::processEvents();
        const int width = Grid()->columnWidth(column);
        m_register->resize(900, 600);
        QVERIFY2(width > Grid()->fontMetrics().horizontalAdvance(text), qPrintable(QString::number(width)));
        // Takes a new picture on each call, so the same cell can be read again after the state has
        // changed.
        const auto background = [&] {
            const QImage shot = Grid()->viewport()->grab().toImage();
            const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 1));
            return shot.pixelColor(cell.left() + 2, cell.center().y());
        };
        const QColor unsent = background();
        // Neither the orange of an order that was sent nor the plain background of an open quote.
        QVERIFY2(unsent != QColor(255, 128, 0) && unsent != Grid()->palette().color(QPalette::Base),
                 qPrintable(unsent.name()));

        // The outbox's failed attempt: its time and reason in the row's tool tip, on any column.
        const std::optional<w58::online::WaitingSend> waiting =
            [&]() -> std::optional<w58::online::WaitingSend> {
            for (const w58::online::WaitingSend& send : w58::online::WaitingSends())
                if (send.quoteId == quote)
                    return send;
            return std::nullopt;
        }();
        QVERIFY(waiting);
        // Needs the entry found above, since an attempt is recorded against a waiting send and not
        // against a quote id.
        QVERIFY(w58::online::RecordSendAttempt(*waiting, false, u"A szerver nem érhető el."_s));
        // The attempt was recorded past the register, which has to read it in before the tip can
        // show it.
        m_register->RefreshQuotes();
        // The time is set when the attempt is recorded, so the expected tip is built from the
        // stored value and not from a fixed one.
        const std::optional<w58::online::LastAttempt> last = w58::online::LastSendAttempt(quote);
        QVERIFY(last);
        const auto toolTipAt = [&](int r, int c) {
            const QRect cell = Grid()->visualRect(Grid()->model()->index(r, c));
            // A tool tip is normally asked for after the mouse has rested on a cell; sending the
            // event to the viewport asks for it at once.
            QHelpEvent help(QEvent::ToolTip, cell.center(), Grid()->viewport()->mapToGlobal(cell.center()));
            QToolTip::hideText();
            QCoreApplication::sendEvent(Grid()->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QString tip =
            u"Utolsó küldési próbálkozás: "_s + last->time + u"\nOka: A szerver nem érhető el."_s;
        QCOMPARE(toolTipAt(row, column), tip);
        // Column 1 is tried as well, because the reason belongs to the row and not only to its
        // status cell.
        QCOMPARE(toolTipAt(row, 1), tip);
        // The other row keeps the grid's own tip.
        QCOMPARE(toolTipAt(0, column), Grid()->toolTip());

        // The same quote and file, now confirmed: the status text and the colour must both go back
        // to those of an ordinary order.
        QVERIFY(w58::online::RecordOrderSending(quote, u"rendeles.s3db"_s, true));
        m_register->RefreshQuotes();
        QCOMPARE(W58Test::GridCell(Grid(), row, u"Megrendelve?"_s), u"megrendelve"_s);
        QCOMPARE(background(), QColor(255, 128, 0));
    }
};

// The register, its grids and the dialogs are widgets, so this test needs a full application and
// not just a core one.
QTEST_MAIN(RegisterTest)
#include "test_register.moc"
