// The kitchen job editor and its board and worktop dialogs, driven as a carpenter drives them on
// a demo installation: a new quote, the number look-ups and their messages, saving lines, the
// mark of lines changed after ordering, the filters, deleting, and reopening a job.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenLineRules.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "Torlapabasic_bevitel.h"
#include "Torlapabasic_butorlap_bevitel.h"
#include "Torlapabasic_munkalap_bevitel.h"
#include "W58KitchenEditor.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::kitchen;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::GridCell;
using W58Test::GridRowCount;
using W58Test::PressEnter;
using W58Test::TModalDriver;
using W58Test::TypeInto;

namespace {

// Finds a control by its object name. A name that is not found gives null after a warning, so the
// log tells which control was missing when a later step fails.
template <class T = QWidget> T* Get(QWidget* window, const QString& name)
{
    T* control = FindControl<T>(window, name);
    if (!control)
        qWarning("no control %s", qPrintable(name));
    return control;
}

// Sends a real mouse press and release, so the field that had the focus is left first and its
// look-up runs. Where a test wants the button's action without that, it calls click() on the
// button instead. A missing button is only reported.
void Click(QWidget* window, const QString& name)
{
    if (auto* button = Get<QAbstractButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

QTableView* Grid(QWidget* window, const QString& name)
{
    return Get<QTableView>(window, name);
}

// What the user sees of a grid: every shown column as wide as its title and its widest text; the
// row id column is not shown.
void CheckColumnsFit(QTableView* grid)
{
    // Column 0 holds the row id, so the checks of the shown columns start at 1.
    QVERIFY(grid->isColumnHidden(0));
    const QAbstractItemModel* model = grid->model();
    // An empty grid would pass the loops without a single cell being measured.
    QVERIFY(model->rowCount() > 0);
    for (int c = 1; c < model->columnCount(); ++c) {
        QVERIFY(!grid->isColumnHidden(c));
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // Titles are measured with the header's font and the cells below with the grid's own, as
        // the two may differ. The column must be wider than the text, not merely equal to it.
        QVERIFY2(grid->columnWidth(c) > grid->horizontalHeader()->fontMetrics().horizontalAdvance(title),
                 qPrintable(title));
        for (int r = 0; r < model->rowCount(); ++r) {
            // Without a role, data() gives the display text, so amounts are measured as the user
            // sees them and not as they are stored.
            const QString text = model->index(r, c).data().toString();
            QVERIFY2(grid->columnWidth(c) > grid->fontMetrics().horizontalAdvance(text), qPrintable(text));
        }
    }
}

} // namespace

// Drives the real windows on one installation built for the whole run. A test prepares rows
// through the store functions, calls Editor with a script for the editor and, where needed,
// scripts for the windows it opens, and then checks the stored rows. The windows are modal, so the
// scripts have to be queued before the click that opens them. Rows stay in the store from test to
// test, so most tests create a job of their own.
class KitchenWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Collects what the connection reports during a test; cleanup fails the test if it is not
    // empty.
    QStringList m_errors;

    TDatabaseConnection& Db() { return m_install->connection(); }
    // The first field of the first row, or an empty string if there is no row. The tests use it
    // for ids and counts, and for values joined into one text.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // Both places in the text are filled in one pass, so a percent sign inside the condition, as
    // in like '8%', is left alone.
    int Count(const QString& table, const QString& condition, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }
    // Every row of the job's tables, as the store holds them.
    QList<QStringList> JobRows(const QString& job)
    {
        QList<QStringList> rows;
        for (const QString& table :
             {u"w58_b_basic_munka"_s, u"w58_b_basic_szabott_lapok"_s, u"w58_b_basic_szabott_munkalapok"_s,
              u"w58_b_basic_arajanlaton_szerepel"_s, u"w58_b_basic_automatikusan_szamolt"_s,
              u"w58_b_basic_forest_termekek"_s, u"w58_b_basic_ecorgan_termekek"_s,
              u"w58_r_quellan_megrendelesek"_s}) {
            // Sorted by the first column so that two calls on an unchanged store give the same
            // list. Switched-off rows are included, as the statement does not ask for active ones.
            const auto r =
                Db().Execute(u"select * from %1 where basic_munka_id=? order by 1"_s.arg(table), {job});
            // The table's name goes in ahead of its rows, so rows of different tables cannot run
            // together and a difference can be placed.
            rows << QStringList{table};
            for (const QStringList& row : r.rows)
                rows << row;
        }
        return rows;
    }
    // Status "0" gives an ordinary quote; submittedJob passes "1" to get one that is already
    // ordered.
    QString NewQuote(const QString& status = u"0"_s)
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.megrendelo_telefonszama = u"+36 1 234 5678"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = status;
        return IFACE_BASE_w58::Insert(q);
    }
    // Gives a job without any lines, on a fresh quote, so a test can count the job's rows from
    // zero.
    QString NewJob(const QString& status = u"0"_s)
    {
        return w58::kitchen::CreateKitchenJob(NewQuote(status), u"1"_s, u"2024.09.02. 10:15"_s);
    }
    QString QuoteOf(const QString& job)
    {
        return Scalar(u"select arajanlat_id from w58_b_basic_munka where basic_munka_id=?"_s, {job});
    }
    // The demo's full kitchen job (the newest quote) and its ordered small one (the oldest).
    QString FullJob() { return w58::kitchen::FirstActiveJobOfQuote(m_install->result().quoteIds.last()); }
    QString OrderedJob() { return w58::kitchen::FirstActiveJobOfQuote(m_install->result().quoteIds.first()); }

    // Opens the editor for the quote (job empty: new-job mode) and runs `drive` inside it once it
    // works on its job; the editor is closed afterwards. `more` adds the windows that drive opens.
    bool Editor(const QString& quote, const QString& job,
                const std::function<void(Torlapabasic_bevitel*)>& drive,
                const std::function<void(TModalDriver&)>& more = {},
                std::function<void(const QString&)> editCustomer = {})
    {
        // The script is queued before the editor is opened, because OpenKitchenJobEditor returns
        // only when the editor is closed again; the driver runs the script in between.
        TModalDriver driver;
        driver.ExpectWindow<Torlapabasic_bevitel>([drive](Torlapabasic_bevitel* editor) {
            // Waits until the editor has its job and its board grid can be read; a test that went
            // on earlier would read an editor still being filled.
            QTRY_VERIFY(editor->JobReady() && GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)) >= 0);
            // A failing QVERIFY or QCOMPARE in the script returns from that script alone, so the
            // closing below still runs and the test does not hang in an open window.
            drive(editor);
            // The script may have closed the editor itself, as customerLineAndKeys does with
            // Escape.
            if (editor->isVisible())
                Click(editor, u"btn_bezar"_s);
        });
        // The expectations for further windows come after that of the editor, in the order in
        // which the windows will open.
        if (more)
            more(driver);
        bool opened = false;
        const bool ok = driver.Run([&] {
            // The customer function is moved on, so this lambda is good for a single run.
            opened = w58::kitchen::OpenKitchenJobEditor(nullptr, quote, job, std::move(editCustomer));
        });
        if (!ok)
            qWarning("%s", qPrintable(driver.Failures()));
        // Both must hold: the driver met its expected windows without a failure, and the editor
        // reported that it opened.
        return ok && opened;
    }
    // For a job that already exists: finds its quote and passes no customer function.
    bool Editor(const QString& job, const std::function<void(Torlapabasic_bevitel*)>& drive,
                const std::function<void(TModalDriver&)>& more = {})
    {
        return Editor(QuoteOf(job), job, drive, more);
    }

private slots:
    // One installation serves all tests. The sink goes in once it stands, and user 1 is signed in
    // because the purchase-price button is shown to that user.
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        RunValues().currentUserId = u"1"_s;
    }

    // The installation has to go before the test object does. Members are destroyed in reverse
    // order, so m_errors would be gone first, while the sink of the connection still writes to it.
    void cleanupTestCase() { m_install.reset(); }

    // ---- the editor ----

    void newQuote_data()
    {
        QTest::addColumn<bool>("priceRow");
        QTest::newRow("price row 1") << true;
        QTest::newRow("no price row 1") << false;
    }

    // A new quote opens on "Szabott lapok" with empty grids and exactly one job row, one
    // automatically-counted row and one quote-line row.
    void newQuote()
    {
        QFETCH(bool, priceRow);
        // Hides price row 1 from a look-up by its id while the editor creates the job; it is put
        // back as soon as the editor is closed.
        if (!priceRow)
            Db().Execute(u"update w58_ob_egyeb_arak set egyeb_ar_id=99 where egyeb_ar_id=1"_s, {}, false);
        const QString quote = NewQuote();
        QString job;
        // The empty job id puts the editor into new-job mode. The id of the job it creates is kept
        // for the store checks after it has closed.
        const bool ok = Editor(quote, QString(), [&](Torlapabasic_bevitel* editor) {
            job = editor->JobId();
            QCOMPARE(editor->windowTitle(), u"Orlapa W58 Kft. - Lapszabászati megrendelések"_s);
            auto* pages = Get<QTabWidget>(editor, u"MainPage"_s);
            // The pages are reached by index in the tests below, so the titles at 0 and 3 are
            // pinned here.
            QCOMPARE(pages->currentIndex(), 0);
            QCOMPARE(pages->tabText(0), u"Szabott lapok"_s);
            QCOMPARE(pages->tabText(3), u"Quellan rendelések"_s);
            for (const QString& grid :
                 {u"DBGridSzabottLapok"_s, u"DBGridSzabottMunkalapok"_s, u"DBGridForest"_s,
                  u"DBGridEcorgan"_s, u"DBGridMelvana"_s, u"DBGridQuellan"_s})
                QCOMPARE(GridRowCount(Grid(editor, grid)), 0);
            QCOMPARE(Get<QLabel>(editor, u"lbl_ugyfel_neve"_s)->text(), u"Teszt Elek"_s);
            QCOMPARE(Get<QLabel>(editor, u"lbl_telefonszama"_s)->text(), u"+36 1 234 5678"_s);
            QVERIFY(!Get<QLabel>(editor, u"lbl_leadott_rendeles"_s)->isVisible());
            QVERIFY(Get<QWidget>(editor, u"btn_beszerzesi_ar"_s)->isVisible()); // user 1
        });
        // Comes before the check of the editor's result: a failing check returns at once and would
        // leave the store without its price row.
        if (!priceRow)
            Db().Execute(u"update w58_ob_egyeb_arak set egyeb_ar_id=1 where egyeb_ar_id=99"_s, {}, false);
        QVERIFY(ok);
        QVERIFY(!job.isEmpty());
        QCOMPARE(Count(u"w58_b_basic_munka"_s, u"arajanlat_id=?"_s, {quote}), 1);
        QCOMPARE(Count(u"w58_b_basic_automatikusan_szamolt"_s, u"basic_munka_id=?"_s, {job}), 1);
        QCOMPARE(Count(u"w58_b_basic_arajanlaton_szerepel"_s, u"basic_munka_id=?"_s, {job}), 1);
        // Joined into one text, the three unit prices can be compared at once. In SQLite a null in
        // any of them makes the whole result null, so a missing price fails the comparison too.
        const QString units = Scalar(u"select egys_vizveto || '/' || egys_szokli || '/' || egys_spot_maras"
                                     u" from w58_b_basic_arajanlaton_szerepel where basic_munka_id=?"_s,
                                     {job});
        // Two discounted prices and one from the row with price row 1; without it the units are
        // "0", not empty.
        QCOMPARE(units, priceRow ? u"4320/3040/1500"_s : u"0/0/0"_s);

        // Opening it again finds the job and writes no second one.
        QVERIFY(Editor(quote, job, [](Torlapabasic_bevitel*) {}));
        QCOMPARE(Count(u"w58_b_basic_munka"_s, u"arajanlat_id=?"_s, {quote}), 1);
    }

    // Opening a job, going through its pages and closing changes nothing stored.
    void reopeningRecomputesNothing()
    {
        const QString job = FullJob();
        // A snapshot of everything stored for the job, taken before the editor opens, so that any
        // write at opening, paging or closing shows up in the final comparison.
        const QList<QStringList> before = JobRows(job);
        QVERIFY(Editor(job, [&](Torlapabasic_bevitel* editor) {
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)), 4);
            QCOMPARE(GridCell(Grid(editor, u"DBGridSzabottLapok"_s), 0, u"bútorlap"_s), u"22-Cseresznye"_s);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottMunkalapok"_s)), 2);
            auto* pages = Get<QTabWidget>(editor, u"MainPage"_s);
            // Visits every page and ends on the first, so work done when a page is entered or left
            // is covered as well.
            for (int page : {1, 2, 3, 0})
                pages->setCurrentIndex(page);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridForest"_s)), 3);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridEcorgan"_s)), 2);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridMelvana"_s)), 1);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridQuellan"_s)), 1);
            QCOMPARE(GridCell(Grid(editor, u"DBGridMelvana"_s), 0, u"Cikkszám"_s), u"MV-440"_s);
        }));
        QCOMPARE(JobRows(job), before);
    }

    // The board and worktop names are shown whole and no title is clipped, on every page.
    void gridColumnsFit()
    {
        QVERIFY(Editor(FullJob(), [&](Torlapabasic_bevitel* editor) {
            auto* pages = Get<QTabWidget>(editor, u"MainPage"_s);
            // Pairs each grid with the index of its page; pages 0 and 2 hold two grids each.
            const QList<std::pair<int, QString>> grids{
                {0, u"DBGridSzabottLapok"_s}, {0, u"DBGridSzabottMunkalapok"_s}, {1, u"DBGridForest"_s},
                {2, u"DBGridEcorgan"_s},      {2, u"DBGridMelvana"_s},           {3, u"DBGridQuellan"_s}};
            for (const auto& [page, name] : grids) {
                pages->setCurrentIndex(page);
                QTableView* grid = Grid(editor, name);
                // Switching to the page comes first and the wait second, because the column widths
                // count only once the grid is laid out on a shown page.
                QTRY_VERIFY(grid->isVisible());
                CheckColumnsFit(grid);
                // The checks in CheckColumnsFit return from that function alone, so the loop would
                // go on silently; the warning names the grid that failed.
                if (QTest::currentTestFailed())
                    qWarning("in %s", qPrintable(name));
                // The last column takes the room the others leave.
                const int last = grid->model()->columnCount() - 1;
                // The right edge of the last column must reach the edge of the viewport, so no
                // empty strip is left beside it.
                QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) >=
                        grid->viewport()->width());
            }
        }));
    }

    // The editor fits a 1366 x 768 screen whose task bar leaves 1366 x 728, title bar included,
    // and its pages can be laid out in that room.
    void editorFitsASmallScreen()
    {
        const QSize available(1366, 728);
        const int titleBar = 32;
        QVERIFY(Editor(FullJob(), [&](Torlapabasic_bevitel* editor) {
            // The width and height of a window do not include its frame, so the title bar is taken
            // off the room: 728 - 32 leaves 696 for the height.
            const QSize room(available.width(), available.height() - titleBar);
            QVERIFY2(editor->width() <= room.width() && editor->height() <= room.height(),
                     qPrintable(u"%1 x %2"_s.arg(editor->width()).arg(editor->height())));
            // Takes the larger of the layout's own least size and the fixed minimum, in each
            // direction. The present size alone would not do: a window may be given a size that
            // its contents do not fit into.
            const QSize least = editor->minimumSizeHint().expandedTo(editor->minimumSize());
            QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                     qPrintable(u"at least %1 x %2"_s.arg(least.width()).arg(least.height())));
        }));
    }

    // The customer line opens the dialog the register hands in, then shows what it stored; the
    // purchase-price check is there for user 1 only; Escape closes the editor.
    void customerLineAndKeys()
    {
        const QString job = NewJob();
        const QString quote = QuoteOf(job);
        QStringList opened;
        // Stands in for the customer dialog. It notes the quote id it was given and stores a name
        // that carries the number of the call, so each check below shows that the label was read
        // afresh from the store.
        auto editCustomer = [&](const QString& id) {
            opened << id;
            DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"megrendelo_neve"_s},
                                                {u"Új Név %1"_s.arg(opened.size())}, u"arajanlat_id=?"_s,
                                                {id});
        };
        // User 1 would see the purchase-price button; cleanup sets the user back for the next
        // test.
        RunValues().currentUserId = u"2"_s;
        QVERIFY(Editor(
            quote, job,
            [&](Torlapabasic_bevitel* editor) {
                QVERIFY(!Get<QWidget>(editor, u"btn_beszerzesi_ar"_s)->isVisible());
                // Three ways lead to the customer dialog: the button, the title label of the phone
                // number and the name label. Each must hand over the quote id, which the
                // comparison at the end confirms.
                Click(editor, u"btn_ugyfeladatok_modositasa"_s);
                QCOMPARE(Get<QLabel>(editor, u"lbl_ugyfel_neve"_s)->text(), u"Új Név 1"_s);
                QTest::mouseClick(Get<QLabel>(editor, u"lbl_telefonszama_cim"_s), Qt::LeftButton);
                QCOMPARE(Get<QLabel>(editor, u"lbl_ugyfel_neve"_s)->text(), u"Új Név 2"_s);
                QTest::mouseClick(Get<QLabel>(editor, u"lbl_ugyfel_neve"_s), Qt::LeftButton);
                // Escape is pressed inside a filter field, to show that the field does not keep
                // the key from the editor.
                Get<QWidget>(editor, u"edt_szuro_b"_s)->setFocus();
                QTest::keyClick(Get<QWidget>(editor, u"edt_szuro_b"_s), Qt::Key_Escape);
                // The script closes the editor here, so Editor finds it hidden and does not press
                // the close button.
                QTRY_VERIFY(!editor->isVisible());
            },
            {}, editCustomer));
        QCOMPARE(opened, (QStringList{quote, quote, quote}));
    }

    // An ordered job shows the banner; a line saved in it is marked, and selecting a marked line
    // shows the warning and darkens the page.
    void submittedJob()
    {
        // A quote with status "1" counts as ordered; that status is what turns on the banner and
        // the marking of lines.
        const QString job = NewJob(u"1"_s);
        QString savedPart;
        QVERIFY(Editor(
            job,
            [&](Torlapabasic_bevitel* editor) {
                QVERIFY(Get<QLabel>(editor, u"lbl_leadott_rendeles"_s)->isVisible());
                QCOMPARE(Get<QLabel>(editor, u"lbl_leadott_rendeles"_s)->text(),
                         u" EZ EGY MÁR LEADOTT RENDELÉS! "_s);
                QVERIFY(editor->Submitted());
                // The click returns after the board dialog queued below has been filled in and
                // saved, so the grid already holds the new line on the next statement.
                Click(editor, u"btn_uj_szabott_lap"_s);
                QTableView* grid = Grid(editor, u"DBGridSzabottLapok"_s);
                QCOMPARE(GridRowCount(grid), 1);
                // Kept for a comparison after the editor has closed; the mark is a "!" put in
                // front of the part name.
                savedPart = GridCell(grid, 0, u"alkatrész neve"_s);
                grid->selectRow(0);
                auto* warning = Get<QLabel>(editor, u"lbl_szabott_lap_figyelmeztetes"_s);
                QCOMPARE(warning->text(),
                         u"Figyelem! Ezt a tételt a megrendelés után módosítottad / rögzítetted."_s);
                QWidget* page = Get<QWidget>(editor, u"tab_szabott_lapok"_s);
                // The dark red of the page is compared exactly here, and again below to show that
                // it goes away with the mark.
                QCOMPARE(page->palette().color(QPalette::Window), QColor(128, 0, 0));
                // A line without the mark: no warning, the normal page.
                DB_DatabaseFunctions::UpdateRecords(u"w58_b_basic_szabott_lapok"_s, {u"rogzites_ideje"_s},
                                                    {u"polc"_s}, u"basic_munka_id=?"_s, {job});
                // The update went past the editor. Leaving the page and coming back makes it show
                // the line as it is now stored.
                Get<QTabWidget>(editor, u"MainPage"_s)->setCurrentIndex(1);
                Get<QTabWidget>(editor, u"MainPage"_s)->setCurrentIndex(0);
                QCOMPARE(warning->text(), QString());
                QVERIFY(page->palette().color(QPalette::Window) != QColor(128, 0, 0));
            },
            [](TModalDriver& driver) {
                // Fills in a complete board line, looking the board up by its number with Enter
                // and leaving the other fields by moving on to the next.
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    TypeInto(Get(dialog, u"edt_butorlap_szama"_s), u"23"_s);
                    PressEnter();
                    TypeInto(Get(dialog, u"edt_a"_s), u"500"_s);
                    TypeInto(Get(dialog, u"edt_b"_s), u"300"_s);
                    TypeInto(Get(dialog, u"edt_darab"_s), u"2"_s);
                    TypeInto(Get(dialog, u"edt_elzaras_kod1"_s), u"a"_s);
                    TypeInto(Get(dialog, u"edt_alkatresz_neve"_s), u"pótpolc"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
            }));
        QCOMPARE(savedPart, u"!pótpolc"_s);
    }

    // Filter texts are matched as typed: quotes and % are plain letters.
    void filtersMatchLiterally()
    {
        const QString job = NewJob();
        for (const QString& name : {u"50% Bükk"_s, u"50 mm-es Bükk"_s, u"O'Neil tölgy"_s}) {
            Ttable_w58_butorlapok board;
            board.megnevezes = name;
            // The count of numbers beginning with 8 is taken before each insert, so the three
            // boards get different numbers: with none there yet they are 80, 81 and 82.
            board.sorszama = u"8"_s + QString::number(Count(u"w58_butorlapok"_s, u"sorszama like '8%'"_s));
            board.vastagsag = u"18"_s;
            board.basic_egysegara = u"1000.00"_s;
            w58::kitchen::BoardLineInput in;
            in.jobId = job;
            in.boardId = IFACE_BASE_w58::Insert(board);
            in.edging1Id = in.edging2Id = u"0"_s;
            // A of 600 and B of 300 for all three lines; the size filters at the end of the test
            // rely on these values.
            in.sizes = {600, 300, 1};
            QVERIFY(!w58::kitchen::SaveBoardLine(w58::kitchen::ComputeBoardLine(in), QString()).isEmpty());
        }
        QVERIFY(Editor(job, [&](Torlapabasic_bevitel* editor) {
            QTableView* grid = Grid(editor, u"DBGridSzabottLapok"_s);
            auto* name = Get<QLineEdit>(editor, u"edt_szuro_butorlap_neve"_s);
            QCOMPARE(GridRowCount(grid), 3);
            // The grid follows the text as it is typed, without Enter. As a wildcard the % would
            // also let "50 mm-es Bükk" through and the count would be 2.
            TypeInto(name, u"50%"_s);
            QCOMPARE(GridRowCount(grid), 1);
            QVERIFY(GridCell(grid, 0, u"bútorlap"_s).endsWith(u"-50% Bükk"_s));
            name->clear();
            TypeInto(name, u"%"_s);
            QCOMPARE(GridRowCount(grid), 0);
            name->clear();
            TypeInto(name, u"O'"_s);
            QCOMPARE(GridRowCount(grid), 1);
            name->clear();
            // The apostrophe alone finds nothing, because a name must begin with the filter text
            // and in O'Neil it is the second letter.
            TypeInto(name, u"'"_s);
            QCOMPARE(GridRowCount(grid), 0);
            name->clear();
            QCOMPARE(GridRowCount(grid), 3);
            // The A filter fits all three lines, as 600 begins with 6, but no B of 300 begins with
            // 31; a line has to pass both filters.
            TypeInto(Get(editor, u"edt_szuro_a"_s), u"6"_s);
            TypeInto(Get(editor, u"edt_szuro_b"_s), u"31"_s);
            QCOMPARE(GridRowCount(grid), 0);
        }));
    }

    // ---- the custom-board dialog ----

    // An unknown board number is refused with its message and emptied; a click that only served to
    // leave it does nothing more.
    void unknownBoardNumber()
    {
        const QString job = NewJob();
        QVERIFY(Editor(
            job, [&](Torlapabasic_bevitel* editor) { Click(editor, u"btn_uj_szabott_lap"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Szabott bútorlap megadása"_s);
                    auto* number = Get<QLineEdit>(dialog, u"edt_butorlap_szama"_s);
                    QTRY_VERIFY(number->hasFocus());
                    TypeInto(number, u"999"_s);
                    // The message opens and is answered by the driver before PressEnter returns,
                    // so the field can be checked at once.
                    PressEnter();
                    QCOMPARE(number->text(), QString());
                    QTRY_VERIFY(number->hasFocus());
                    TypeInto(number, u"999"_s);
                    TypeInto(Get(dialog, u"edt_a"_s),
                             u"600"_s); // leaving by the program's focus: refused too
                    QCOMPARE(number->text(), QString());
                    // The third way out of the field: a mouse click on the save button. It gets
                    // the refusal and nothing else; the click must not go on to start a save.
                    TypeInto(number, u"998"_s);
                    Click(dialog, u"btn_rogzites"_s);
                    QVERIFY(dialog->isVisible()); // the press that left the field was dropped
                    QTRY_VERIFY(number->hasFocus());
                    // Choosing in the list shows the number, the grain flag and the recommended
                    // edgings, and goes on to the edging 1 number.
                    auto* list = Get<TZelkaComboBox>(dialog, u"butorlap_selector"_s);
                    const int sonoma = list->findText(u"31 - Sonoma tölgy (vastagság: 18mm)"_s);
                    QVERIFY(sonoma >= 0);
                    // Setting the index from code does not count as a choice by the user, so the
                    // activated signal that a real choice sends is emitted by hand.
                    list->setCurrentIndex(sonoma);
                    emit list->activated(sonoma);
                    QCOMPARE(number->text(), u"31"_s);
                    // The box says that the grain direction does not matter, so it stays off for a
                    // wood decor such as this.
                    QVERIFY(!Get<QCheckBox>(dialog, u"chk_szalirany_mindegy"_s)->isChecked());
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), u"31/04"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro2_szama"_s)->text(), u"31/2"_s);
                    QTRY_VERIFY(Get(dialog, u"edt_elzaro1_szama"_s)->hasFocus());
                    // Called directly rather than by mouse, as nothing is left here to look up.
                    Get<QAbstractButton>(dialog, u"btn_megsem"_s)->click();
                });
                // One message for each way of leaving the field with an unknown number: Enter,
                // focus moved by the program, and the click on the save button.
                for (int i = 0; i < 3; ++i)
                    driver.Expect<TMessageDialog>(u"Nem létező bútorlap szám!"_s, u"OK"_s);
            }));
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"basic_munka_id=?"_s, {job}), 0);
    }

    // Enter on an empty number takes the board of the list; a click on "Mégsem" leaves a wrong number
    // without a look-up.
    void boardNumberEmptyAndCancel()
    {
        const QString job = NewJob();
        QVERIFY(Editor(
            job, [&](Torlapabasic_bevitel* editor) { Click(editor, u"btn_uj_szabott_lap"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    auto* number = Get<QLineEdit>(dialog, u"edt_butorlap_szama"_s);
                    QTRY_VERIFY(number->hasFocus());
                    QVERIFY(number->text().isEmpty());
                    // The field starts empty although the list already shows its first board,
                    // number 10. Enter takes that board over into the field and goes on to edging
                    // 1.
                    PressEnter();
                    QCOMPARE(number->text(), u"10"_s);
                    QVERIFY(Get(dialog, u"edt_elzaro1_szama"_s)->hasFocus());
                    number->setFocus();
                    number->clear();
                    TypeInto(number, u"999"_s);
                    // No message is expected for this wrong number: the click on "Mégsem" closes
                    // the dialog before any look-up, unlike the click on the save button in
                    // unknownBoardNumber.
                    Click(dialog, u"btn_megsem"_s);
                    QVERIFY(!dialog->isVisible());
                });
            }));
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"basic_munka_id=?"_s, {job}), 0);
    }

    // A line typed as a carpenter types it: the board number with Enter brings the recommended
    // edgings and the grain box; the saved line carries the values of the price table, and the next
    // new line starts from the last choices.
    void boardLineThroughTheDialog()
    {
        const QString job = NewJob();
        QString lineId;
        QVERIFY(Editor(
            job,
            [&](Torlapabasic_bevitel* editor) {
                // Returns when the first queued dialog has saved its line; the second click
                // further down opens the second dialog.
                Click(editor, u"btn_uj_szabott_lap"_s);
                QTableView* grid = Grid(editor, u"DBGridSzabottLapok"_s);
                QCOMPARE(GridRowCount(grid), 1);
                // The gross price is the board's 3072.00 plus the 352.00 of edging 1. Edging 2 was
                // chosen but got no code, so it adds nothing.
                QCOMPARE(GridCell(grid, 0, u"bruttó ár"_s), u"3424.00"_s);
                // Stored as above, shown as the currency text the totals and the paper use.
                QCOMPARE(W58Test::GridShownCell(grid, 0, u"bruttó ár"_s),
                         w58::common::CN_CommonFunctions::CurrencyText(3424));
                QCOMPARE(GridCell(grid, 0, u"é.kód 1."_s), u"AAB"_s);
                QCOMPARE(GridCell(grid, 0, u"1. élzáró"_s), u"22/04-Cseresznye 0.4-es ABS"_s);
                QCOMPARE(GridCell(grid, 0, u"2. élzáró"_s), u"22/2-Cseresznye 2mm-es ABS"_s);
                // The hidden first column gives the id of the saved line, which is read from the
                // store once the editor is closed.
                lineId = grid->model()->index(0, 0).data().toString();
                Click(editor, u"btn_uj_szabott_lap"_s); // starts from the last choices, cancelled
                QCOMPARE(GridRowCount(grid), 1);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    // The edge suggestions are pressed on purpose only, never by Enter.
                    for (const QString& name : {u"btn_ajanlott_elzaro1"_s, u"btn_ajanlott_elzaro2"_s})
                        QVERIFY2(!Get<QPushButton>(dialog, name)->isDefault(), qPrintable(name));
                    auto* board = Get<TZelkaComboBox>(dialog, u"butorlap_selector"_s);
                    // What a first new line starts from: the first board of the list and no
                    // edging.
                    QVERIFY(board->currentText().startsWith(u"10 - Fehér (vastagság: 18mm)"_s));
                    QCOMPARE(Get<TZelkaComboBox>(dialog, u"elzaro1_selector"_s)->currentText(),
                             u"-- NINCS --"_s);
                    TypeInto(Get(dialog, u"edt_butorlap_szama"_s), u"22"_s);
                    // One Enter does the whole look-up: it sets the list, fills in both
                    // recommended edgings and the grain box, and moves on to the edging 1 number.
                    PressEnter();
                    QCOMPARE(board->currentText(), u"22 - Cseresznye (vastagság: 18mm)"_s);
                    QVERIFY(Get(dialog, u"edt_elzaro1_szama"_s)->hasFocus());
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), u"22/04"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro2_szama"_s)->text(), u"22/2"_s);
                    QCOMPARE(Get<TZelkaComboBox>(dialog, u"elzaro1_selector"_s)->currentText(),
                             u"22/04 - Cseresznye 0.4-es ABS(szélesség:22mm, vastagság:0mm)"_s);
                    QVERIFY(!Get<QCheckBox>(dialog, u"chk_szalirany_mindegy"_s)->isChecked());
                    // "-- NINCS --" in list 1, then "?" puts the recommended edging back.
                    auto* list1 = Get<TZelkaComboBox>(dialog, u"elzaro1_selector"_s);
                    list1->setCurrentIndex(0);
                    emit list1->activated(0);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), QString());
                    // Without an edging a code would have no meaning, so its field is locked;
                    // putting the edging back unlocks it.
                    QVERIFY(Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s)->isReadOnly());
                    Get<QAbstractButton>(dialog, u"btn_ajanlott_elzaro1"_s)->click();
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), u"22/04"_s);
                    QVERIFY(!Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s)->isReadOnly());
                    Get(dialog, u"edt_elzaro1_szama"_s)->setFocus();
                    // Enter and Down go on field by field.
                    PressEnter();
                    // The order of the fields is edging 1, edging 2, the grain box, then size A.
                    // Enter and Down do the same step.
                    QVERIFY(Get(dialog, u"edt_elzaro2_szama"_s)->hasFocus());
                    W58Test::PressKey(Qt::Key_Down);
                    QVERIFY(Get(dialog, u"chk_szalirany_mindegy"_s)->hasFocus());
                    W58Test::PressKey(Qt::Key_Down);
                    QVERIFY(Get(dialog, u"edt_a"_s)->hasFocus());
                    TypeInto(Get(dialog, u"edt_a"_s), u"600"_s);
                    TypeInto(Get(dialog, u"edt_b"_s), u"400"_s);
                    TypeInto(Get(dialog, u"edt_darab"_s), u"2"_s);
                    TypeInto(Get(dialog, u"edt_elzaras_kod1"_s), u"1a2x"_s); // 1 and a are A, 2 is B
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s)->text(), u"AAB"_s);
                    TypeInto(Get(dialog, u"edt_alkatresz_neve"_s), u"polc"_s);
                    PressEnter();
                    // Enter in the last field only moves to the save button; it takes a second
                    // Enter to save.
                    QVERIFY(Get(dialog, u"btn_rogzites"_s)->hasFocus());
                    PressEnter();
                });
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    // The board and both edgings come back from the last saved line, but the sizes
                    // are empty, so a new line cannot take over old measures unnoticed.
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_butorlap_szama"_s)->text(), u"22"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), u"22/04"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro2_szama"_s)->text(), u"22/2"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_a"_s)->text(), QString());
                    // Escape cancels this dialog, so the editor still counts one line after it.
                    QTest::keyClick(Get(dialog, u"edt_butorlap_szama"_s), Qt::Key_Escape);
                });
            }));
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(lineId);
        QVERIFY(line);
        // Two pieces of 0.6 m x 0.4 m make 0.48 m², and at 6400 the board is worth 3072.00.
        QCOMPARE(line->butorlap_terulete.toDouble(), 0.48);
        QCOMPARE(line->butorlap_egysegara, u"6400.00"_s);
        QCOMPARE(line->butorlap_erteke, u"3072.00"_s);
        // The code AAB stands for two A edges and one B edge: 2 x 0.6 m + 0.4 m is 1.6 m a piece,
        // 3.2 m for two pieces, and at 110 that costs 352.00.
        QCOMPARE(line->elzaro1_hossza, u"3.20000"_s);
        QCOMPARE(line->elzaro1_egysegara, u"110.00"_s);
        QCOMPARE(line->elzaro1_erteke, u"352.00"_s);
        QCOMPARE(line->elzaro2_kod, QString());
        QCOMPARE(line->elzaro2_erteke, u"0.00"_s);
        // The net price is the gross price divided by 1.27: 3424 / 1.27 is 2696.06.
        QCOMPARE(line->netto_eladasi_ar, u"2696.06"_s);
        QCOMPARE(line->forgathato, u"0"_s);
        // For a board line the part name is kept in rogzites_ideje; with a "!" in front it is also
        // where the mark of a changed line sits.
        QCOMPARE(line->rogzites_ideje, u"polc"_s);
        QCOMPARE(line->rogzitette, u"1"_s);
    }

    // Edge codes are checked when a code field is left, the rules of the save in their order, and a
    // modified line shows what it holds and keeps its row.
    void boardDialogRefusals()
    {
        const QString job = NewJob();
        QVERIFY(Editor(
            job,
            [&](Torlapabasic_bevitel* editor) {
                // The first queued dialog goes through all the refusals and ends in a save, so
                // exactly one line exists when this click returns.
                Click(editor, u"btn_uj_szabott_lap"_s);
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)), 1);
                // Opens the second queued dialog on that line. The row count stays at 1 and A
                // becomes 900, so the change went into the same row.
                Click(editor, u"btn_szabott_lap_modositas"_s);
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)), 1);
                QCOMPARE(GridCell(Grid(editor, u"DBGridSzabottLapok"_s), 0, u"A (szálirány h.)"_s), u"900"_s);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    TypeInto(Get(dialog, u"edt_butorlap_szama"_s), u"22"_s);
                    PressEnter();
                    auto* code1 = Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s);
                    auto* code2 = Get<QLineEdit>(dialog, u"edt_elzaras_kod2"_s);
                    TypeInto(code1, u"AA"_s);
                    // The two codes are checked together: AA and AB ask for three A edges, but a
                    // board has two. The refusal comes when the field is left and the focus
                    // returns to it.
                    TypeInto(code2, u"AB"_s);
                    PressEnter(); // leaving code 2: three A
                    QTRY_VERIFY(code2->hasFocus());
                    code2->clear();
                    TypeInto(code2, u"B"_s);
                    PressEnter();
                    QVERIFY(Get(dialog, u"edt_alkatresz_neve"_s)->hasFocus());
                    // The sizes are still empty too, yet the message is about the pieces: the save
                    // checks them first and stops at the first fault.
                    Click(dialog, u"btn_rogzites"_s); // no pieces
                    QTRY_VERIFY(Get(dialog, u"edt_darab"_s)->hasFocus());
                    TypeInto(Get(dialog, u"edt_darab"_s), u"1"_s);
                    // Just over the limit; the demo job holds a board with an A of 2774.
                    TypeInto(Get(dialog, u"edt_a"_s), u"2775"_s);
                    TypeInto(Get(dialog, u"edt_b"_s), u"45"_s);
                    Click(dialog, u"btn_rogzites"_s); // 2775
                    QTRY_VERIFY(Get(dialog, u"edt_a"_s)->hasFocus());
                    Get<QLineEdit>(dialog, u"edt_a"_s)->setText(u"600"_s);
                    Click(dialog, u"btn_rogzites"_s); // B 45 is too small for a B edge
                    // The message box takes over the active state while it is open, so waiting for
                    // the dialog to be active again means that the message has been answered.
                    QTRY_VERIFY(dialog->isActiveWindow());
                    // "-- NINCS --" chosen in list 2 empties its number and code.
                    auto* list2 = Get<TZelkaComboBox>(dialog, u"elzaro2_selector"_s);
                    // As with a choice by the user, the signal has to follow the index, or the
                    // dialog would not react to the new entry.
                    list2->setCurrentIndex(0);
                    emit list2->activated(0);
                    QCOMPARE(code2->text(), QString());
                    QVERIFY(code2->isReadOnly());
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro2_szama"_s)->text(), QString());
                    // An edging number that does not exist: no edging, the number emptied.
                    auto* edging1 = Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s);
                    QWidget* partName = Get(dialog, u"edt_alkatresz_neve"_s);
                    edging1->setFocus();
                    QTRY_VERIFY(edging1->hasFocus());
                    // Set from code while the field has the focus; the look-up comes when the
                    // focus moves to the part name. The number looks much like 22/04, but only a
                    // whole match counts.
                    edging1->setText(u"22/04/2"_s);
                    partName->setFocus();
                    QTRY_VERIFY(dialog->isActiveWindow());
                    QCOMPARE(Get<TZelkaComboBox>(dialog, u"elzaro1_selector"_s)->currentText(),
                             u"-- NINCS --"_s);
                    QCOMPARE(edging1->text(), QString());
                    QTRY_VERIFY(partName->hasFocus());
                    Click(dialog, u"btn_rogzites"_s); // code 1 "AA" is left without edging 1
                    QTRY_VERIFY(dialog->isActiveWindow());
                    // An edging that exists but belongs to the other list.
                    edging1->setFocus();
                    QTRY_VERIFY(edging1->hasFocus());
                    // This edging exists, but it is a thick one and list 1 offers the thin ones.
                    // The message differs from that for an unknown number.
                    edging1->setText(u"22/2"_s);
                    Get<QLineEdit>(dialog, u"edt_b"_s)->setText(u"350"_s);
                    partName->setFocus();
                    QTRY_VERIFY(dialog->isActiveWindow());
                    // The refused number is still in the field, so the save looks it up again and
                    // stops there. That is why the same message is expected twice below.
                    Get<QAbstractButton>(dialog, u"btn_rogzites"_s)->click(); // looked up again: refused
                    QTRY_VERIFY(dialog->isActiveWindow());
                    QVERIFY(dialog->isVisible());
                    edging1->setText(u"22/04"_s);
                    // Saves without the field having been left: the save itself looks up what
                    // stands in it, so the new number is used and not the choice made before.
                    Get<QAbstractButton>(dialog, u"btn_rogzites"_s)->click(); // a typed number counts
                });
                // The messages are listed in the order in which the script above provokes them;
                // adding a step to the script means adding its message at the matching place.
                driver.Expect<TMessageDialog>(u"Hibás élzáró kód!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A darabszám nincs megadva!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A méretek nincsenek megadva, vagy túl nagy/kicsi!"_s,
                                              u"OK"_s);
                driver.Expect<TMessageDialog>(u"Túl kicsi az élzáráshoz!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"Nincs ilyen számú élzáró:22/04/2"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A 1. élzáró nincs kiválasztva!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A(z) 22/2 élzáró ide nem kiválasztható!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A(z) 22/2 élzáró ide nem kiválasztható!"_s, u"OK"_s);
                // Modifying the saved line: its values are shown, the board's grain flag is used.
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    // The first dialog ended with board 22, edging 22/04, no edging 2, 600 x 350
                    // and code AA, and all of that has to come back from the stored line.
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_butorlap_szama"_s)->text(), u"22"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro1_szama"_s)->text(), u"22/04"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaro2_szama"_s)->text(), QString());
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_a"_s)->text(), u"600"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_b"_s)->text(), u"350"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s)->text(), u"AA"_s);
                    Get<QLineEdit>(dialog, u"edt_b"_s)->setText(u"350"_s);
                    Get<QLineEdit>(dialog, u"edt_a"_s)->setText(u"900"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
            }));
        // Compares the stored sizes and not the grid, so it also shows that no second row was
        // written by the change.
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"basic_munka_id=? and a=900 and b=350"_s, {job}), 1);
    }

    // Boards sold as "1/12" are not edged: saved without codes, refused with one.
    void thinBoardsAreNotEdged()
    {
        const QString job = NewJob();
        QVERIFY(Editor(
            job, [&](Torlapabasic_bevitel* editor) { Click(editor, u"btn_uj_szabott_lap"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_butorlap_bevitel>([](Torlapabasic_butorlap_bevitel* dialog) {
                    TypeInto(Get(dialog, u"edt_butorlap_szama"_s), u"40"_s);
                    PressEnter();
                    // The grain box follows the board: this back panel may be turned, while the
                    // wood decors in the other tests may not.
                    QVERIFY(Get<QCheckBox>(dialog, u"chk_szalirany_mindegy"_s)->isChecked());
                    // The back panel has no recommended edgings; choose one by hand.
                    TypeInto(Get(dialog, u"edt_elzaro1_szama"_s), u"10/04"_s);
                    TypeInto(Get(dialog, u"edt_a"_s), u"780"_s);
                    TypeInto(Get(dialog, u"edt_b"_s), u"560"_s);
                    TypeInto(Get(dialog, u"edt_darab"_s), u"1"_s);
                    TypeInto(Get(dialog, u"edt_elzaras_kod1"_s), u"A"_s);
                    // Everything but the edge code would be accepted. After the message, clearing
                    // the code is enough for the same line to be saved.
                    Click(dialog, u"btn_rogzites"_s);
                    QTRY_VERIFY(dialog->isActiveWindow());
                    Get<QLineEdit>(dialog, u"edt_elzaras_kod1"_s)->clear();
                    Click(dialog, u"btn_rogzites"_s);
                });
                driver.Expect<TMessageDialog>(u"Az 1/10 illetve az 1/12 anyagokat nem élzárjuk!"_s, u"OK"_s);
            }));
        const auto lines =
            IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_lapok>(u"basic_munka_id=?"_s, QString(), {job});
        QCOMPARE(IFACE_BASE_w58::High(lines), 1);
        QCOMPARE(lines.at(1).forgathato, u"1"_s);
        QCOMPARE(lines.at(1).elzaro1_hossza, u"0.00000"_s);     // the edging stays chosen, without a code
        // The area is rounded to two decimals before it is priced: 0.78 m x 0.56 m is 0.4368 m²
        // and becomes 0.44. Unrounded, the line would come to 829.92.
        QCOMPARE(lines.at(1).tetel_brutto_erteke, u"836.00"_s); // 0.44 m² × 1900
    }

    // ---- the worktop dialog ----

    // The job's preset worktop first; an unknown number is refused; the line is priced as the table
    // says; then the last choice is handed back.
    void worktopLineThroughTheDialog()
    {
        const QString job = NewJob();
        // K103 is not the first worktop of the list, so finding it in the new dialog shows that
        // the choice came from the job's row.
        const QString preset = w58::kitchen::ActiveWorktopIdByNumber(u"K103"_s);
        DB_DatabaseFunctions::UpdateRecords(u"w58_b_basic_munka"_s, {u"ob_munkalap_id"_s}, {preset},
                                            u"basic_munka_id=?"_s, {job});
        QVERIFY(Editor(
            job,
            [&](Torlapabasic_bevitel* editor) {
                // The first queued dialog is refused three times before it saves; the click
                // returns after that.
                Click(editor, u"btn_uj_szabott_munkalap"_s);
                QTableView* grid = Grid(editor, u"DBGridSzabottMunkalapok"_s);
                QCOMPARE(GridRowCount(grid), 1);
                QCOMPARE(GridCell(grid, 0, u"Munkalap neve"_s), u"K101-Calvados munkalap"_s);
                QCOMPARE(GridCell(grid, 0, u"é.kód"_s), u"bA"_s);
                // 3 m at 8000 is 24000, and the decor strip adds 3.6 m at 500, which is 1800.
                QCOMPARE(GridCell(grid, 0, u"bruttó ár"_s), u"25800.00"_s);
                QCOMPARE(GridCell(grid, 0, u"Hossz"_s), u"3000"_s);
                Click(editor, u"btn_uj_szabott_munkalap"_s);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_munkalap_bevitel>([](Torlapabasic_munkalap_bevitel* dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Szabott munkalap megadása"_s);
                    auto* number = Get<QLineEdit>(dialog, u"edt_munkalap_szama"_s);
                    QTRY_VERIFY(number->hasFocus());
                    QCOMPARE(number->text(), u"K103"_s);
                    // Depth and pieces are filled in beforehand, the length is not: it is typed
                    // further down before the first save.
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_melyseg"_s)->text(), u"600"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_darab"_s)->text(), u"1"_s);
                    number->clear();
                    TypeInto(number, u"k999"_s);
                    // Letters are turned to capitals while typing, so k101 finds K101.
                    QCOMPARE(number->text(), u"K999"_s);
                    PressEnter();
                    QCOMPARE(number->text(), QString());
                    QTRY_VERIFY(number->hasFocus());
                    TypeInto(number, u"k101"_s);
                    PressEnter();
                    QVERIFY(Get(dialog, u"edt_hossz"_s)->hasFocus());
                    QCOMPARE(Get<TZelkaComboBox>(dialog, u"munkalap_selector"_s)->currentText(),
                             u"K101[38mm] - Calvados munkalap"_s);
                    TypeInto(Get(dialog, u"edt_hossz"_s), u"30000"_s); // four digits at most
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_hossz"_s)->text(), u"3000"_s);
                    // The code is put together from the boxes: the long side gives A and the left
                    // end gives b.
                    Get<QCheckBox>(dialog, u"chk_hosszu_oldal"_s)->click();
                    Get<QCheckBox>(dialog, u"chk_baloldalt"_s)->click();
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_dekorozas_kod"_s)->text(), u"bA"_s);
                    // One below the least depth of 40. After the message the focus goes to the
                    // field at fault, which the next line waits for.
                    Get<QLineEdit>(dialog, u"edt_melyseg"_s)->setText(u"39"_s);
                    Click(dialog, u"btn_rogzites"_s);
                    QTRY_VERIFY(Get(dialog, u"edt_melyseg"_s)->hasFocus());
                    Get<QLineEdit>(dialog, u"edt_melyseg"_s)->setText(u"600"_s);
                    Get<QLineEdit>(dialog, u"edt_darab"_s)->clear();
                    Click(dialog, u"btn_rogzites"_s);
                    QTRY_VERIFY(Get(dialog, u"edt_darab"_s)->hasFocus());
                    TypeInto(Get(dialog, u"edt_darab"_s), u"1"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
                // Three messages for the three faults above, in the order of the script: the
                // unknown number, the depth, the missing pieces.
                driver.Expect<TMessageDialog>(u"Nem létező munkalap szám!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"A mélység túl kicsi vagy túl nagy! (max: 600mm, min: 40mm"_s,
                                              u"OK"_s);
                driver.Expect<TMessageDialog>(u"A darabszám nincs megadva!"_s, u"OK"_s);
                driver.ExpectWindow<Torlapabasic_munkalap_bevitel>([](Torlapabasic_munkalap_bevitel* dialog) {
                    auto* number = Get<QLineEdit>(dialog, u"edt_munkalap_szama"_s);
                    // The last saved choice wins over the job's preset K103 when the next new line
                    // is started.
                    QCOMPARE(number->text(), u"K101"_s);
                    // K120 exists but is not offered for this job kind: nothing is saved with it.
                    number->setText(u"K120"_s);
                    // No message is expected for this number. The dialog stays open, nothing is
                    // saved, and the field goes back to the worktop that is still chosen.
                    Get<QAbstractButton>(dialog, u"btn_rogzites"_s)->click();
                    QVERIFY(dialog->isVisible());
                    QCOMPARE(number->text(), u"K101"_s);
                    Get<QAbstractButton>(dialog, u"btn_megsem"_s)->click();
                });
            }));
        const auto lines = IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_munkalapok>(u"basic_munka_id=?"_s,
                                                                                       QString(), {job});
        QCOMPARE(IFACE_BASE_w58::High(lines), 1);
        const Ttable_w58_b_basic_szabott_munkalapok& l = lines.at(1);
        // The A edge runs along the 3 m length and the b edge along the 0.6 m depth, so the strip
        // is 3.6 m long.
        QCOMPARE(l.elzaro_hossza, u"3.60000"_s);
        QCOMPARE(l.csak_a_munkalap_erteke, u"24000.00"_s);
        QCOMPARE(l.elzaras_erteke, u"1800.00"_s);
        // 25800 / 1.27 is 20314.96; for worktops the purchase price is stored with the same value
        // as the net selling price.
        QCOMPARE(l.netto_eladasi_ar, u"20314.96"_s);
        QCOMPARE(l.netto_beszerzesi_ar, u"20314.96"_s);
        QCOMPARE(l.munkalap_egysegara, u"8000.00"_s);
        QCOMPARE(l.mosogatohely_1_maras_szama, u"0"_s);
        // A worktop line keeps a real time here, 17 characters in the form 2024.09.02. 10:15,
        // while a board line keeps its part name in the column of this name.
        QCOMPARE(l.rogzites_ideje.size(), 17);
    }

    // A worktop stored with sink and hob cut-outs keeps them when it is modified; a number typed
    // without Enter counts as typed.
    void worktopModifyKeepsCutOuts()
    {
        const QString job = NewJob();
        w58::kitchen::WorktopLineInput in;
        in.jobId = job;
        in.worktopId = w58::kitchen::ActiveWorktopIdByNumber(u"K103"_s);
        in.worktopUnitPrice = u"8000.00"_s;
        in.sizes = {3000, 600, 1};
        in.code = u"bA"_s;
        in.decorPrice = u"500.00"_s;
        Ttable_w58_b_basic_szabott_munkalapok stored = w58::kitchen::ComputeWorktopLine(in);
        // The counts are set on the computed row and not through the dialog, as they are what the
        // later change must leave alone.
        stored.mosogatohely_1_maras_szama = u"1"_s;
        stored.fozolap_maras_szama = u"1"_s;
        stored.sarokosszemarasok_szama = u"2"_s;
        const QString id = w58::kitchen::SaveWorktopLine(stored, QString());
        // No row is selected first: the job has a single worktop line, and the change applies to
        // that one.
        QVERIFY(Editor(
            job, [&](Torlapabasic_bevitel* editor) { Click(editor, u"btn_szabott_munkalap_modositas"_s); },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Torlapabasic_munkalap_bevitel>([](Torlapabasic_munkalap_bevitel* dialog) {
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_munkalap_szama"_s)->text(), u"K103"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_hossz"_s)->text(), u"3000"_s);
                    QCOMPARE(Get<QLineEdit>(dialog, u"edt_dekorozas_kod"_s)->text(), u"bA"_s);
                    // The boxes are worked out from the stored code: b ticks the left end and A
                    // the long side, while the right end stays off.
                    QVERIFY(Get<QCheckBox>(dialog, u"chk_baloldalt"_s)->isChecked());
                    QVERIFY(!Get<QCheckBox>(dialog, u"chk_jobboldalt"_s)->isChecked());
                    QVERIFY(Get<QCheckBox>(dialog, u"chk_hosszu_oldal"_s)->isChecked());
                    Get<QLineEdit>(dialog, u"edt_hossz"_s)->setText(u"2000"_s);
                    // Set from code without Enter, so it is the save that must look the number up;
                    // the stored worktop id below shows that it did.
                    Get<QLineEdit>(dialog, u"edt_munkalap_szama"_s)->setText(u"K101"_s);
                    Click(dialog, u"btn_rogzites"_s);
                });
            }));
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_munkalapok>(id);
        QCOMPARE(line->hossz, u"2000"_s);
        QCOMPARE(line->munkalap_id, w58::kitchen::ActiveWorktopIdByNumber(u"K101"_s));
        // 2 m at 8000 is 16000, and 2.6 m of strip at 500 adds 1300. The cut-outs kept below do
        // not change this amount.
        QCOMPARE(line->kedv_ar_munkalap, u"17300.00"_s);
        QCOMPARE(line->mosogatohely_1_maras_szama, u"1"_s);
        QCOMPARE(line->fozolap_maras_szama, u"1"_s);
        QCOMPARE(line->sarokosszemarasok_szama, u"2"_s);
        QCOMPARE(Count(u"w58_b_basic_szabott_munkalapok"_s, u"basic_munka_id=?"_s, {job}), 1);
    }

    // Delete asks first; "NEM" keeps the row, "IGEN" switches it off (the front order with its lines).
    void deletingAsksFirst()
    {
        const QString job = FullJob();
        // Counted beforehand, so the checks after each deletion speak of one row less and do not
        // depend on how many lines the demo has.
        const int boards = Count(u"w58_b_basic_szabott_lapok"_s, u"active=1 and basic_munka_id=?"_s, {job});
        const int worktops =
            Count(u"w58_b_basic_szabott_munkalapok"_s, u"active=1 and basic_munka_id=?"_s, {job});
        // The id is taken while the order is still active; once it is switched off, this search
        // would no longer find it.
        const QString order = Scalar(
            u"select quellan_megrendeles_id from w58_r_quellan_megrendelesek where active=1 and basic_munka_id=?"_s,
            {job});
        QVERIFY(!order.isEmpty());
        QVERIFY(Editor(
            job,
            [&](Torlapabasic_bevitel* editor) {
                // The second row is chosen on purpose, so that the check of the part name "oldal"
                // below can tell it from the first row, which a lost selection might hit.
                Grid(editor, u"DBGridSzabottLapok"_s)->selectRow(1);
                Click(editor, u"btn_szabott_lap_torles"_s); // NEM
                // After "NEM" the row is still there and still selected, so the next click asks
                // about the same line.
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)), boards);
                Click(editor, u"btn_szabott_lap_torles"_s); // IGEN
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottLapok"_s)), boards - 1);
                Click(editor, u"btn_szabott_munkalap_torles"_s); // IGEN
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridSzabottMunkalapok"_s)), worktops - 1);
                // The button for front orders is on the fourth page, which has to be shown before
                // it can be clicked.
                Get<QTabWidget>(editor, u"MainPage"_s)->setCurrentIndex(3);
                Click(editor, u"btn_frontrendeles_torlese"_s); // IGEN
                QCOMPARE(GridRowCount(Grid(editor, u"DBGridQuellan"_s)), 0);
                Click(editor, u"btn_frontrendeles_torlese"_s); // an empty grid: nothing happens
            },
            [](TModalDriver& driver) {
                // Four questions for five clicks on delete buttons: the last click meets an empty
                // grid and must not ask.
                driver.Expect<Tkerdes>(u"Törölhető a kijelölt bútorlap tétel?"_s, u"NEM"_s);
                driver.Expect<Tkerdes>(u"Törölhető a kijelölt bútorlap tétel?"_s, u"IGEN"_s);
                driver.Expect<Tkerdes>(u"Törölhető a kijelölt munkalap tétel?"_s, u"IGEN"_s);
                driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a kihelölt frontrendelés?"_s, u"IGEN"_s);
            }));
        // Deleting in the editor leaves the row in the table with active at 0, so the line is
        // found here and can be switched on again below.
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"active=0 and basic_munka_id=?"_s, {job}), 1);
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s,
                       u"basic_munka_id=? and active=0 and rogzites_ideje='oldal'"_s, {job}),
                 1);
        QCOMPARE(Count(u"w58_r_quellan_megrendelesek"_s, u"active=0 and quellan_megrendeles_id=?"_s, {order}),
                 1);
        // The lines of the order went off with it, as SwitchOffFrontOrder does both in one step.
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
                       {order}),
                 0);
        // Put the demo job back for the tests after this one.
        Db().Execute(u"update w58_b_basic_szabott_lapok set active=1 where basic_munka_id=?"_s, {job}, false);
        Db().Execute(u"update w58_b_basic_szabott_munkalapok set active=1 where basic_munka_id=?"_s, {job},
                     false);
    }

    // Runs after each test and each data row. The user is set back first, because the check after
    // it returns from the function when it fails.
    void cleanup()
    {
        RunValues().currentUserId = u"1"_s;
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_errors.clear();
    }
};

// The windows need a full application with widgets, unlike the store tests. The moc file is
// included below because the test class is declared in this source file.
QTEST_MAIN(KitchenWindowsTest)
#include "tst_kitchen_windows.moc"
