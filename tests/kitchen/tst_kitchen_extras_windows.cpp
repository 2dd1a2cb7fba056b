// The kitchen job editor's pages "Mosogatótálcák, Ecorgan" and "FOREST" with the store-article
// chooser and the Forest line dialog, driven on a demo installation: the chooser's filters (matched
// literally) and count, the lines it writes, deleting and switching off, articles switched off or
// gone from the catalogue, the sink pictures, and the selected Forest line's picture from a real
// picture server (a server that is down, a reply that comes after another line was selected).
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "ForestLine.h"
#include "IFACE_BASE_w58.h"
#include "KitchenExtras.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "Taruhazi_termek_kivalaszto.h"
#include "TestInstallation.h"
#include "TestPictureServer.h"
#include "Tforest_megrendeles_tetel_bevitel.h"
#include "Tkerdes.h"
#include "Torlapabasic_bevitel.h"
#include "W58KitchenEditor.h"
#include "W58PictureFetcher.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::forest;
using namespace w58::kitchen;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::GridCell;
using W58Test::GridRowCount;
using W58Test::TModalDriver;
using Chooser = Taruhazi_termek_kivalaszto;
using ForestDialog = Tforest_megrendeles_tetel_bevitel;

namespace {

// Eleven digits, filled with zeros from the left: for 2 it is 12040000 + 2 * 137 = 12040274, so
// "00012040274".
QString ForestNumber(int n)
{
    return u"%1"_s.arg(12040000 + n * 137, 11, 10, QChar(u'0'));
}
const int Handle = 2;     // has a picture on the server
const int Rack = 10;      // has a picture on the server
const int NoPicture = 25; // the server has none

// A missing control is named in a warning and gives a null pointer. Click checks for it; the other
// callers use the pointer directly, so the name must exist in the window.
template <class T = QWidget> T* Get(QWidget* w, const QString& name)
{
    T* control = FindControl<T>(w, name);
    if (!control)
        qWarning("no control %s", qPrintable(name));
    return control;
}
// When the button opens a modal window, the click returns only after that window has closed. That
// is why tests can check the grid on the very next line.
void Click(QWidget* w, const QString& name)
{
    if (auto* button = Get<QAbstractButton>(w, name))
        QTest::mouseClick(button, Qt::LeftButton);
}
QTableView* Grid(QWidget* w, const QString& name)
{
    return Get<QTableView>(w, name);
}
// Replaces the text with real key events, so the window reacts as it does to a user. The old text
// is selected first; as an empty text would send no key at all, Backspace removes the selection
// instead.
void Type(QWidget* w, const QString& name, const QString& text)
{
    auto* edit = Get<TZelkaLabeledEdit>(w, name);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace

// All tests share one installation and one connection, and articles added by one test stay in the
// catalogue for the next. Qt Test runs the functions in the order they are declared, and some
// counts depend on it. Modal windows are scripted beforehand: Editor registers what happens in
// each window, then opens the editor and returns when all of them are closed.
class KitchenExtrasWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // The sink set in initTestCase fills it for the whole run; cleanup checks and empties it after
    // each test.
    QStringList m_errors;
    // An address on this computer where nothing listens, used whenever a test needs no picture
    // server or a dead one.
    QString m_deadServer;

    // The connection belongs to the installation, so it is gone after cleanupTestCase.
    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // The table and the condition are pasted into the statement, so they must be fixed texts;
    // anything variable goes into values, which are bound.
    int Count(const QString& table, const QString& condition, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }
    QString NewJob()
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        return w58::kitchen::CreateKitchenJob(IFACE_BASE_w58::Insert(q), u"1"_s, u"2024.09.02. 10:15"_s);
    }
    // The article is orderable and not on offer, so the chooser lists it; melvana decides which of
    // the two product lines it appears in.
    QString StoreArticle(const QString& number, const QString& name, const QString& price,
                         bool melvana = false)
    {
        Ttable_w58_r_aruhazi_arucikkek a;
        a.cikkszam = number;
        a.megnevezes = name;
        a.meret = u"500x500"_s;
        a.mennyiseg_egyseg = u"db"_s;
        a.netto_eladasi_ar = price;
        a.akcios_blanco = u"0"_s;
        a.rendelheto = u"1"_s;
        a.melvana = melvana ? u"1"_s : u"0"_s;
        return IFACE_BASE_w58::Insert(a);
    }
    // Saves a line without the dialog. Callers take an empty id as a failed save.
    QString ForestLine(const QString& job, int article, const QString& quantity)
    {
        w58::forest::Save s;
        s.jobId = job;
        s.userId = u"1"_s;
        s.articleNumber = ForestNumber(article);
        s.quantity = quantity;
        return w58::forest::SaveLine(s).lineId;
    }
    // A fetched picture is saved under this name, so its presence shows that the reply has
    // arrived.
    QString PicturePath(int n) const { return m_install->path(u"tmp/"_s + ForestNumber(n) + u".jpg"_s); }

    // Opens the editor on the job's page and runs `drive` inside it; `more` adds the windows that
    // drive opens, in order.
    bool Editor(const QString& job, int page, const std::function<void(Torlapabasic_bevitel*)>& drive,
                const std::function<void(TModalDriver&)>& more = {})
    {
        TModalDriver driver;
        // The script is registered before the editor is opened, because opening it blocks until it
        // is closed. A failing check inside drive leaves only drive, so the closing below still
        // runs.
        driver.ExpectWindow<Torlapabasic_bevitel>([&](Torlapabasic_bevitel* editor) {
            // The page is switched only once the job is loaded; drive can then rely on filled
            // grids.
            QTRY_VERIFY(editor->JobReady());
            Get<QTabWidget>(editor, u"MainPage"_s)->setCurrentIndex(page);
            drive(editor);
            // Without this click the modal editor would stay open and Run would not return. It is
            // skipped when drive has closed the editor itself.
            if (editor->isVisible())
                Click(editor, u"btn_bezar"_s);
        });
        // Added after the editor's own script, as these windows open while the editor is already
        // running.
        if (more)
            more(driver);
        // The editor wants the quote as well as the job, so the quote is looked up from the job's
        // row.
        const QString quote =
            Scalar(u"select arajanlat_id from w58_b_basic_munka where basic_munka_id=?"_s, {job});
        const bool ok = driver.Run([&] { w58::kitchen::OpenKitchenJobEditor(nullptr, quote, job, {}); });
        // Checks inside the scripts run in other functions, so their failures are gathered by the
        // driver and printed here; callers must still verify the result.
        if (!ok)
            qWarning("%s", qPrintable(driver.Failures()));
        return ok;
    }

private slots:
    void initTestCase()
    {
        W58Test::TestInstallation::Options options;
        // The sink pictures and the picture server's folder both need the picture files.
        options.pictures = true;
        m_install = std::make_unique<W58Test::TestInstallation>(options);
        QVERIFY(m_install->ok());
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        // SQLite refuses to attach a second database under a name already in use, so this is done
        // only when needed.
        if (!Db().IsAttached(u"W58_FOREST"_s))
            DB_DatabaseFunctions::AttachDatabase(w58::platform::InstallPath(u"W58_FOREST.s3db"_s),
                                                 u"W58_FOREST"_s);
        // Lines saved through the windows carry this user; chooserWritesLines expects it in
        // rogzitette.
        RunValues().currentUserId = u"1"_s;
        // Listening for a moment yields a free port; once closed, a connection to it is refused
        // quickly instead of waiting for a timeout.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_deadServer = u"http://127.0.0.1:%1/"_s.arg(closed.serverPort());
        closed.close();
        m_install->SetPictureServer(m_deadServer);
    }

    void cleanupTestCase() { m_install.reset(); }

    // ---- the store-article chooser ----

    // Both filters begin the name or number and match ' % _ literally; the count is a whole number,
    // empty goes back to "10", Enter lists again; the save button names the chosen article's price.
    void chooserFiltersAndCount()
    {
        // The name holds both a percent sign and an apostrophe, so one article serves both literal
        // matches below.
        StoreArticle(u"EC-9000"_s, u"ECORGAN TESZT 100% O'NEIL"_s, u"10000"_s);
        const QString job = NewJob();
        // Page 2 holds the two store-article grids; page 1, used further down, is the FOREST page.
        QVERIFY(Editor(
            job, 2, [&](Torlapabasic_bevitel* editor) { Click(editor, u"btn_uj_ecorgan_tetel"_s); },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<Chooser>([&](Chooser* c) {
                    QCOMPARE(c->windowTitle(), u"Mosogatótálca kiválasztása ORLAPA BASIC konyhabútorhoz"_s);
                    QTableView* grid = Grid(c, u"DBGridTermekek"_s);
                    auto* count = Get<TZelkaLabeledEdit>(c, u"edt_darab"_s);
                    QCOMPARE(count->text(), u"10"_s);
                    // Nine orderable Ecorgan articles of the demo and the new one; no Melvana one.
                    QCOMPARE(GridRowCount(grid), 10);
                    for (int r = 0; r < GridRowCount(grid); ++r)
                        QVERIFY(!GridCell(grid, r, u"Cikkszám"_s).startsWith(u"MV-"_s));
                    QVERIFY(GridCell(grid, 0, u"Megnevezés"_s) <= GridCell(grid, 1, u"Megnevezés"_s));
                    Type(c, u"edt_darab"_s, u"3"_s);
                    QCOMPARE(GridRowCount(grid), 10); // the count lists on Enter only
                    QTest::keyClick(count, Qt::Key_Return);
                    QCOMPARE(GridRowCount(grid), 3);
                    Type(c, u"edt_darab"_s, QString());
                    QTest::keyClick(count, Qt::Key_Return);
                    QCOMPARE(count->text(), u"10"_s);
                    QCOMPARE(GridRowCount(grid), 10);

                    // Each text with the number of rows it must leave. As wildcards, "%" would
                    // list everything and the _ in "ECORGAN_" would match the space after the
                    // word; taken literally, no name begins with them.
                    const QList<std::pair<QString, int>> names{{u"ECORGAN TESZT 100% O'"_s, 1},
                                                               {u"%"_s, 0},
                                                               {u"'"_s, 0},
                                                               {u"ECORGAN_"_s, 0},
                                                               {u"ECORGAN CSAPTELEP"_s, 2}};
                    for (const auto& [name, rows] : names) {
                        // Unlike the count, the filters list again while typing, so no Enter is
                        // needed before the check.
                        Type(c, u"edt_nev"_s, name);
                        QVERIFY2(GridRowCount(grid) == rows, qPrintable(name));
                    }
                    // Both filters apply together; the name must be emptied or it would narrow the
                    // number checks.
                    Type(c, u"edt_nev"_s, QString());
                    // "EC-9" finds one article only as long as EC-9000 is alone with that
                    // beginning. EC-9100 is added by a later test, so the order of the two
                    // matters.
                    const QList<std::pair<QString, int>> numbers{
                        {u"EC-9"_s, 1}, {u"EC-1"_s, 5}, {u"EC_"_s, 0}, {u"%"_s, 0}, {u"SZIFON"_s, 1}};
                    for (const auto& [number, rows] : numbers) {
                        Type(c, u"edt_cikkszam"_s, number);
                        QVERIFY2(GridRowCount(grid) == rows, qPrintable(number));
                    }
                    QCOMPARE(Get<QLabel>(c, u"lbl_szifon"_s)->text(), u"(a szifon cikkszáma: SZIFON)"_s);
                    Type(c, u"edt_cikkszam"_s, u"EC-100"_s);
                    // The row is found by its number, so the test does not depend on where sorting
                    // puts EC-1004.
                    for (int r = 0; r < GridRowCount(grid); ++r)
                        if (GridCell(grid, r, u"Cikkszám"_s) == u"EC-1004"_s)
                            grid->selectRow(r);
                    QCOMPARE(GridCell(grid, grid->currentIndex().row(), u"Cikkszám"_s), u"EC-1004"_s);
                    auto* save = Get<QPushButton>(c, u"btn_rogzites"_s);
                    // The caption must follow the selected row: the price of EC-1004 is 27900 and
                    // the multiplier is 1.
                    QCOMPARE(save->text(), w58::kitchen::SaveButtonCaption(u"EC-1004"_s, u"27900"_s, 1.0));
                    QVERIFY(save->text().startsWith(u"kiválaszt:EC-1004 (Ára: "_s));
                    QCOMPARE(Get<QLabel>(c, u"lbl_akcios"_s)->text(), u"AKCIÓS ECORGAN"_s);
                    // Nothing listed: "Rögzítés" does nothing.
                    Type(c, u"edt_cikkszam"_s, u"NINCS"_s);
                    QCOMPARE(GridRowCount(grid), 0);
                    // With no row selected the caption goes back to the plain word, without a
                    // number or a price.
                    QCOMPARE(save->text(), u"Rögzítés"_s);
                    Click(c, u"btn_rogzites"_s);
                    QVERIFY(c->isVisible());
                    // Escape closes the chooser as cancelled, and the count after the editor
                    // closes shows that no line was written.
                    QTest::keyClick(Get<QWidget>(c, u"edt_cikkszam"_s), Qt::Key_Escape);
                    QVERIFY(!c->isVisible());
                    QVERIFY(c->State().cancelled);
                });
            }));
        QCOMPARE(Count(u"w58_b_basic_ecorgan_termekek"_s, u"basic_munka_id=?"_s, {job}), 0);
    }

    // The same article chosen twice gives two one-piece lines with the values of the price; the
    // Melvana button chooses from the Melvana line and fills the lower grid.
    void chooserWritesLines()
    {
        StoreArticle(u"EC-9100"_s, u"ECORGAN ÁRTESZT"_s, u"10000"_s);
        const QString job = NewJob();
        // Makes the script for one opening of the chooser. The number is captured by value because
        // the script runs long after choose has returned.
        auto choose = [](const QString& number) {
            return [number](Chooser* c) {
                Type(c, u"edt_cikkszam"_s, number);
                // With exactly one row left, the save button can only take that article, so no row
                // has to be selected.
                QCOMPARE(GridRowCount(Grid(c, u"DBGridTermekek"_s)), 1);
                Click(c, u"btn_rogzites"_s);
                QVERIFY(!c->isVisible());
                QVERIFY(!c->State().cancelled);
            };
        };
        QVERIFY(Editor(
            job, 2,
            [&](Torlapabasic_bevitel* editor) {
                // Each click opens a chooser and returns when it is closed; the three clicks use
                // up the three scripts below in the same order.
                Click(editor, u"btn_uj_ecorgan_tetel"_s);
                Click(editor, u"btn_uj_ecorgan_tetel"_s);
                Click(editor, u"btn_uj_melvana_tetel"_s);
                QTableView* upper = Grid(editor, u"DBGridEcorgan"_s);
                QTableView* lower = Grid(editor, u"DBGridMelvana"_s);
                QCOMPARE(GridRowCount(upper), 2);
                QCOMPARE(GridRowCount(lower), 1);
                QCOMPARE(GridCell(upper, 1, u"Tipus"_s), u"ECORGAN ÁRTESZT"_s);
                QCOMPARE(GridCell(upper, 1, u"M."_s), u"1"_s);
                QCOMPARE(GridCell(upper, 1, u"M.E."_s), u"db"_s);
                // 10000 * 1.27 = 12700, for one piece.
                QCOMPARE(GridCell(upper, 1, u"bruttó ár"_s), u"12700.00"_s);
                QCOMPARE(GridCell(lower, 0, u"Cikkszám"_s), u"MV-480"_s);
                QCOMPARE(GridCell(lower, 0, u"Méret"_s), u"átm:480mm"_s);
            },
            [&](TModalDriver& driver) {
                driver.ExpectWindow<Chooser>(choose(u"EC-9100"_s));
                driver.ExpectWindow<Chooser>(choose(u"EC-9100"_s));
                driver.ExpectWindow<Chooser>(choose(u"MV-480"_s));
            }));
        const auto rows = Db().Execute(
            u"select mennyiseg, arajanlatkor_brutto_eladasi_ar, arajanlatkor_netto_eladasi_ar,"
            u" kedv_arajanlatkor_netto_eladasi_ar, netto_beszerzesi_ar, netto_eladasi_ar, rogzitette"
            u" from w58_b_basic_ecorgan_termekek where basic_munka_id=? and cikkszam='EC-9100'"_s,
            {job}, true);
        QCOMPARE(rows.rows.size(), 2);
        // In order: one piece, gross, whole net, net, purchase price, net again and the user. With
        // a multiplier of 1 the purchase and net prices are equal.
        for (const QStringList& row : rows.rows)
            QCOMPARE(row, (QStringList{u"1"_s, u"12700.00"_s, u"10000"_s, u"10000.00"_s, u"10000.00"_s,
                                       u"10000.00"_s, u"1"_s}));
    }

    // An article switched off in the catalogue still shows in the grid; one gone from it does not.
    // "Törlés" asks first and switches the line off.
    void storeArticleLines()
    {
        const QString article = StoreArticle(u"MV-9200"_s, u"MELVANA KIFUTÓ"_s, u"5000"_s, true);
        const QString job = NewJob();
        const QString kept =
            w58::kitchen::AddStoreArticleLine(article, {job, u"1"_s, u"2024.09.02. 10:15"_s});
        const QString other = w58::kitchen::AddStoreArticleLine(
            Scalar(u"select aruhazi_arucikk_id from w58_r_aruhazi_arucikkek where cikkszam='MV-440'"_s),
            {job, u"1"_s, u"2024.09.02. 10:15"_s});
        QVERIFY(!kept.isEmpty() && !other.isEmpty());
        // Switched off directly in the table, after the line was written, so the line already
        // points at the article.
        Db().Execute(u"update w58_r_aruhazi_arucikkek set active=0 where aruhazi_arucikk_id=?"_s, {article},
                     false);
        QVERIFY(Editor(job, 2, [&](Torlapabasic_bevitel* editor) {
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridMelvana"_s)), 2);
            QCOMPARE(GridRowCount(Grid(editor, u"DBGridEcorgan"_s)), 0);
            // No window is scripted for this opening, so a question appearing here would have no
            // answer waiting.
            Click(editor, u"btn_ecorgan_torles"_s); // an empty grid: no question
        }));
        // The first opening showed two rows with the article switched off; now its row is removed,
        // and the second opening must show one.
        Db().Execute(u"delete from w58_r_aruhazi_arucikkek where aruhazi_arucikk_id=?"_s, {article}, false);
        QVERIFY(Editor(
            job, 2,
            [&](Torlapabasic_bevitel* editor) {
                QTableView* lower = Grid(editor, u"DBGridMelvana"_s);
                QCOMPARE(GridRowCount(lower), 1);
                QCOMPARE(GridCell(lower, 0, u"Cikkszám"_s), u"MV-440"_s);
                // The question is answered with no the first time and the row must stay; the
                // second answer is yes.
                Click(editor, u"btn_melvana_torles"_s); // NEM
                QCOMPARE(GridRowCount(lower), 1);
                Click(editor, u"btn_melvana_torles"_s); // IGEN
                QCOMPARE(GridRowCount(lower), 0);
            },
            [](TModalDriver& driver) {
                driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a tétel?"_s, u"NEM"_s);
                driver.Expect<Tkerdes>(u"Biztos, hogy törölhető a tétel?"_s, u"IGEN"_s);
            }));
        QCOMPARE(
            Count(u"w58_b_basic_ecorgan_termekek"_s, u"active=0 and basic_ecorgan_termek_id=?"_s, {other}),
            1);
        // The line whose article is gone is missing from the grid, yet its own row is untouched
        // and still active.
        QCOMPARE(
            Count(u"w58_b_basic_ecorgan_termekek"_s, u"active=1 and basic_ecorgan_termek_id=?"_s, {kept}), 1);
    }

    // The four sinks with their sizes; a picture missing from pictures/ hides only itself.
    void sinkPictures()
    {
        const QString missing = m_install->path(u"pictures/mosogato_480.jpg"_s);
        QVERIFY(QFile::exists(missing));
        QVERIFY(QFile::rename(missing, missing + u".away"_s));
        // The result is kept and checked only after the picture has its name back; a failing
        // QVERIFY here would leave the file renamed for later tests.
        const bool ok = Editor(NewJob(), 2, [&](Torlapabasic_bevitel* editor) {
            const QStringList sizes{u"440x780"_s, u"760x435"_s, u"átm:480mm"_s, u"480x480"_s};
            for (int i = 0; i < 4; ++i) {
                const QString name = u"img_mosogato_%1"_s.arg(i + 1);
                QTRY_VERIFY(Get<QLabel>(editor, name + u"_meret"_s)->isVisible());
                QCOMPARE(Get<QLabel>(editor, name + u"_meret"_s)->text(), sizes[i]);
                // Index 2 is the third sink, the 480 mm one, whose file was moved away: its
                // picture is hidden while its size stays visible.
                QCOMPARE(Get<QLabel>(editor, name)->isVisible(), i != 2);
            }
            // A label can be visible and still empty, so the picture itself is checked too.
            QVERIFY(!Get<QLabel>(editor, u"img_mosogato_1"_s)->pixmap().isNull());
        });
        QVERIFY(QFile::rename(missing + u".away"_s, missing));
        QVERIFY(ok);
    }

    // ---- the FOREST page ----

    // "Új tétel" and "Módosít" open the Forest line dialog and the grid is read again; "Törlés"
    // asks and deletes the row itself; on an empty grid "Módosít" and "Törlés" do nothing.
    void forestLines()
    {
        const QString job = NewJob();
        QVERIFY(Editor(
            job, 1,
            [&](Torlapabasic_bevitel* editor) {
                QTableView* grid = Grid(editor, u"DBGridForest"_s);
                // The grid is empty, so neither click may open a window; otherwise it would meet
                // the script meant for the new line's dialog.
                Click(editor, u"btn_forest_modositas"_s);
                Click(editor, u"btn_forest_torles"_s);
                Click(editor, u"btn_uj_forest_tetel"_s);
                QCOMPARE(GridRowCount(grid), 1);
                QCOMPARE(GridCell(grid, 0, u"Cikkszám"_s), ForestNumber(Handle));
                QCOMPARE(GridCell(grid, 0, u"M."_s), u"3"_s);
                QCOMPARE(GridCell(grid, 0, u"M.E."_s), u"db"_s);
                QCOMPARE(GridCell(grid, 0, u"Tipus"_s), u"ÍVES"_s);
                QCOMPARE(GridCell(grid, 0, u"Bruttó ár"_s), u"3009.90"_s);
                Click(editor, u"btn_forest_modositas"_s);
                // The dialog has saved 5 over 3, and the grid shows it without the page being
                // opened again.
                QCOMPARE(GridCell(grid, 0, u"M."_s), u"5"_s);
                Click(editor, u"btn_forest_torles"_s); // NEM
                QCOMPARE(GridRowCount(grid), 1);
                Click(editor, u"btn_forest_torles"_s); // IGEN
                QCOMPARE(GridRowCount(grid), 0);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<ForestDialog>([](ForestDialog* d) {
                    Type(d, u"edt_cikkszam"_s, ForestNumber(Handle));
                    QTest::keyClick(Get<QWidget>(d, u"edt_cikkszam"_s), Qt::Key_Return);
                    QTest::keyClicks(Get<QWidget>(d, u"edt_mennyiseg"_s), u"3"_s);
                    Click(d, u"btn_rogzites"_s);
                });
                driver.ExpectWindow<ForestDialog>([](ForestDialog* d) {
                    // The dialog opens with the saved quantity. Type selects it before typing, so
                    // the result is 5 and not a 5 added to the 3.
                    QCOMPARE(Get<TZelkaLabeledEdit>(d, u"edt_mennyiseg"_s)->text(), u"3"_s);
                    Type(d, u"edt_mennyiseg"_s, u"5"_s);
                    Click(d, u"btn_rogzites"_s);
                });
                driver.Expect<Tkerdes>(u"Törölhető a kijelölt sor?"_s, u"NEM"_s);
                driver.Expect<Tkerdes>(u"Törölhető a kijelölt sor?"_s, u"IGEN"_s);
            }));
        // The count has no condition on active, so zero means that the row was deleted and not
        // merely switched off.
        QCOMPARE(Count(u"w58_b_basic_forest_termekek"_s, u"basic_munka_id=?"_s, {job}), 0);
    }

    // Walking the grid while the picture server is down: the lines stay, no dialog opens, and the
    // failure is told once in the page.
    void forestPicturesServerDown()
    {
        // Pictures left on disk by an earlier test would be shown without asking the server, so
        // the folder is removed first.
        QDir(m_install->path(u"tmp"_s)).removeRecursively();
        m_install->SetPictureServer(m_deadServer);
        const QString job = NewJob();
        for (int article : {Handle, Rack, NoPicture})
            QVERIFY(!ForestLine(job, article, u"1"_s).isEmpty());
        QVERIFY(Editor(job, 1, [&](Torlapabasic_bevitel* editor) {
            // The first line is selected on opening, so its failure may come before or after the
            // spy starts watching; hence at most one below, not exactly one.
            QSignalSpy failures(editor->ForestPictures(), &w58::online::W58PictureFetcher::fetchFailed);
            QTableView* grid = Grid(editor, u"DBGridForest"_s);
            auto* failure = Get<QLabel>(editor, u"lbl_forest_kep_hiba"_s);
            QTRY_VERIFY(failure->isVisible()); // the first line, selected on opening
            // Walks forward, back to the first line and on again, with 100 ms at each stop for a
            // failure to come in.
            for (int row : {1, 2, 0, 1}) {
                grid->selectRow(row);
                QTest::qWait(100);
            }
            QCOMPARE(GridRowCount(grid), 3);
            // Four more selections must not bring a failure each; the one already told is enough.
            QVERIFY(failures.size() <= 1);
            QVERIFY(!failure->text().isEmpty());
            QVERIFY(!Get<QLabel>(editor, u"img_forest"_s)->isVisible());
        }));
    }

    // A reply for the line selected before comes after the next line was selected: the picture of
    // the line now selected (none on the server) stays hidden; a picture on disk shows at once.
    void forestPictureLateReply()
    {
        QDir(m_install->path(u"tmp"_s)).removeRecursively();
        // Only the first line's picture is held back, for 1.5 seconds, which leaves time to select
        // another line before it arrives.
        W58Test::TestPictureServer server(m_install->result().pictureRootFolder,
                                          {u"--delay"_s, ForestNumber(Handle) + u".jpg=1.5"_s});
        QVERIFY(server.ok());
        m_install->SetPictureServer(server.url().toString());
        const QString job = NewJob();
        QVERIFY(!ForestLine(job, Handle, u"1"_s).isEmpty());
        QVERIFY(!ForestLine(job, NoPicture, u"1"_s).isEmpty());
        QVERIFY(!ForestLine(job, Rack, u"1"_s).isEmpty());
        const bool ok = Editor(job, 1, [&](Torlapabasic_bevitel* editor) {
            QTableView* grid = Grid(editor, u"DBGridForest"_s);
            QLabel* picture = Get<QLabel>(editor, u"img_forest"_s);
            // Waiting until the server has seen the request makes sure that it is under way when
            // the next line is selected.
            QTRY_VERIFY(server.requests().contains(W58Test::PictureRequestPath(ForestNumber(Handle))));
            grid->selectRow(1);
            QTRY_VERIFY(server.requests().contains(W58Test::PictureRequestPath(ForestNumber(NoPicture))));
            // The late picture is still saved to disk. The limit of 5 seconds leaves room beyond
            // the delay of 1.5.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PicturePath(Handle)), 5000);
            // Gives the page time to react to the reply, so that a picture shown wrongly would be
            // caught by the next check.
            QTest::qWait(100);
            QVERIFY(!picture->isVisible());
            grid->selectRow(2);
            QTRY_VERIFY(picture->isVisible());
            // Back to the first line: its copy, saved by the late reply, shows at once.
            grid->selectRow(0);
            // Checked without waiting, because the picture comes from the disk and not from the
            // server.
            QVERIFY(picture->isVisible());
            // A picture that the server does not have is no failure, so the message stays hidden.
            QVERIFY(!Get<QLabel>(editor, u"lbl_forest_kep_hiba"_s)->isVisible());
        });
        // The server ends with this function, so the address is set back before the result is
        // checked; a failing QVERIFY would skip it.
        m_install->SetPictureServer(m_deadServer);
        QVERIFY(ok);
    }

    // Runs after each test function; errors from initTestCase are still in the list at the first
    // call and count there.
    void cleanup()
    {
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_errors.clear();
    }
};

// The windows need a full application with widgets, unlike the tests that only use the store.
QTEST_MAIN(KitchenExtrasWindowsTest)
#include "tst_kitchen_extras_windows.moc"
