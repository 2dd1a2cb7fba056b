// The statements of a front order on a real keyed demo store: the price category of a milling
// and a colour, the catalogue lists of the line dialogs, the order row, its lines, its recompute
// and its closing, and the grids of the order window.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FrontRules.h"
#include "FrontStore.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"
#include "W58Demo.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::fronts;

using Line = Ttable_w58_r_quellan_megrendeles_tetelei;
using Order = Ttable_w58_r_quellan_megrendelesek;

namespace {

// A catalogue row the tests switch off and on again.
struct RowRef
{
    // SetActive pastes table and idColumn into the SQL text and binds only id as a value, so the
    // two names must be real identifiers.
    QString table, idColumn, id;
};

} // namespace

// One demo installation serves the whole run, while each test function gets its own connection
// from init and loses it in cleanup. Rows written by one test are still there for the next, so a
// test that switches a catalogue row off has to switch it on again, and each order test opens an
// order of its own.
class FrontsStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    w58admin::DemoResult m_demo;
    // Exists only between init and cleanup. The store functions are called without a connection
    // argument, so every use of them here has to fall inside that span.
    std::unique_ptr<TDatabaseConnection> m_db;
    // Collects what the error sink reports; cleanup fails the running test if anything is in it,
    // even when all of the test's own checks passed.
    QStringList m_errors;
    QString m_jobId;
    // Two categories of one milling and colour: sorszam 9 written first, sorszam 8 after it.
    QHash<QString, RowRef> m_rows;
    // Ids of the fixture milling T77 and its colour. They pair only with the two fixture
    // categories, so switching those rows off leaves the demo's own price categories as they were.
    QString m_testMilling, m_testColour;

    // Gives the first column of the first row. No row gives an empty string, so a caller can't
    // tell a missing row from an empty value.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    void Run(const QString& statement, const QStringList& values = {})
    {
        m_db->Execute(statement, values, false);
    }
    // The names go into the text through the multi-argument form of arg, which replaces all places
    // in one pass, and the value is bound. The query has no active filter and no ordering, so it
    // finds switched-off rows too and suits only columns whose value is unique.
    QString IdOf(const QString& table, const QString& idColumn, const QString& column, const QString& value)
    {
        return Scalar(u"select %1 from %2 where %3=?"_s.arg(idColumn, table, column), {value});
    }
    QString Colour(const QString& name)
    {
        return IdOf(u"w58_r_quellan_szinek"_s, u"quellan_szin_id"_s, u"szin"_s, name);
    }
    QString Milling(const QString& code)
    {
        return IdOf(u"w58_r_quellan_marasok"_s, u"maras_id"_s, u"azonosito"_s, code);
    }
    QString FrontType(const QString& name)
    {
        return IdOf(u"w58_r_quellan_fronttipusok"_s, u"front_tipus_id"_s, u"megnevezes"_s, name);
    }
    // Turns the readable sorszam into the row id that quellan_kategoria_kereses returns, so that
    // the data tables needn't hold generated ids.
    QString Category(int sorszam)
    {
        return IdOf(u"w58_r_quellan_kategoriak"_s, u"quellan_kategoria_id"_s, u"sorszam"_s,
                    QString::number(sorszam));
    }
    QString Product(const QString& name)
    {
        return IdOf(u"w58_r_quellan_egyeb_termekek"_s, u"quellan_egyebtermek_id"_s, u"megnevezes"_s, name);
    }
    void SetActive(const RowRef& row, bool active)
    {
        Run(u"update %1 set active=? where %2=?"_s.arg(row.table, row.idColumn),
            {active ? u"1"_s : u"0"_s, row.id});
    }
    // The condition is pasted into the statement as SQL; anything variable in it belongs in
    // values, behind a question mark.
    int Count(const QString& table, const QString& condition, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }

    // A front line as the dialog computes and writes it, priced from the demo catalogue.
    QString AddFront(const QString& orderId, const QString& type, const QString& milling,
                     const QString& colour, const QString& quantity, const QString& h, const QString& w,
                     bool custom = false, bool rebated = false, bool tooSmall = false)
    {
        FrontLineInput in;
        in.orderId = orderId;
        in.millingId = Milling(milling);
        in.colourId = Colour(colour);
        in.frontTypeId = FrontType(type);
        // Needs the milling and colour ids set above. A pair without a category gives "0", so
        // callers pick combinations that the demo catalogue prices.
        in.categoryId = quellan_kategoria_kereses(in.millingId, in.colourId);
        in.quantity = quantity;
        in.height = h;
        in.width = w;
        in.custom = custom;
        in.rebated = rebated;
        in.tooSmall = tooSmall;
        // Has to follow the front type and the category, since the catalogue prices and the glazed
        // flag are looked up from these two; ComputeFrontLine then works from the filled input.
        FillCatalogueValues(in);
        // The empty second argument asks for a new row, and the id of that row comes back. Passing
        // an existing id instead overwrites that line, as lineWrites does.
        return SaveFrontOrderLine(ComputeFrontLine(in), QString());
    }
    QString AddOther(const QString& orderId, const QString& product, const QString& colour,
                     const QString& quantity)
    {
        // The name must be one of the demo catalogue's products, because the result is
        // dereferenced just below.
        const auto p = ProductById(Product(product));
        OtherLineInput in;
        in.orderId = orderId;
        in.productId = p->quellan_egyebtermek_id;
        in.colourId = Colour(colour);
        in.quantity = quantity;
        in.unitPrice = p->sajat_ar;
        return SaveFrontOrderLine(ComputeOtherLine(in), QString());
    }
    // Runs the statement into the lister of that number and looks the lister up on m_db. Filling
    // the same number again replaces its rows, so read what you need from a grid before the next
    // Fill of it.
    TLister* Fill(int number, const TStatement& s)
    {
        DB_DatabaseFunctions::RefreshLister(number, s);
        return m_db->Lister(number);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        // Open is given no path, so the home folder has to be in the environment before init is
        // called. The demo is built into the same folder, which is temporary and goes away with
        // m_root.
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));

        // Qt Test calls init and cleanup around the test functions but not around initTestCase, so
        // the connection needed for the fixture rows is opened by hand here and closed by hand at
        // the end.
        init();
        // An aggregate gives one row even when nothing matches, so the check that follows is on
        // the value and not on the number of rows.
        m_jobId = Scalar(u"select min(basic_munka_id) from w58_b_basic_munka where active=1"_s);
        QVERIFY(!m_jobId.isEmpty());

        Ttable_w58_r_quellan_marasok milling;
        milling.azonosito = u"T77"_s;
        milling.van_egyedi_merete = u"1"_s;
        m_testMilling = IFACE_BASE_w58::Insert(milling);
        Ttable_w58_r_quellan_szinek colour;
        colour.szin = u"TESZT SZÍN"_s;
        m_testColour = IFACE_BASE_w58::Insert(colour);
        // The order 9, 8 matters: category 9 is written first, so a lookup that took the first
        // written match instead of the lowest sorszam would return 9 and fail the first row of
        // category().
        for (const int sorszam : {9, 8}) {
            Ttable_w58_r_quellan_kategoriak k;
            k.sorszam = QString::number(sorszam);
            k.sajat_ar = u"100.00"_s;
            const QString key = u"category %1"_s.arg(sorszam);
            // The category row goes in before its pairs, because both pair rows below carry its
            // id.
            m_rows[key] = {u"w58_r_quellan_kategoriak"_s, u"quellan_kategoria_id"_s,
                           IFACE_BASE_w58::Insert(k)};
            Ttable_w58_r_quellan_kategoria_maras_parok km;
            km.quellan_kategoria_id = m_rows[key].id;
            km.maras_id = m_testMilling;
            m_rows[u"milling pair %1"_s.arg(sorszam)] = {u"w58_r_quellan_kategoria_maras_parok"_s,
                                                         u"kategoria_maras_par_id"_s,
                                                         IFACE_BASE_w58::Insert(km)};
            Ttable_w58_r_quellan_kategoria_szin_parok ks;
            ks.quellan_kategoria_id = m_rows[key].id;
            ks.quellan_szin_id = m_testColour;
            m_rows[u"colour pair %1"_s.arg(sorszam)] = {u"w58_r_quellan_kategoria_szin_parok"_s,
                                                        u"kategoria_szin_par_id"_s,
                                                        IFACE_BASE_w58::Insert(ks)};
        }
        m_rows[u"milling"_s] = {u"w58_r_quellan_marasok"_s, u"maras_id"_s, m_testMilling};
        m_rows[u"colour"_s] = {u"w58_r_quellan_szinek"_s, u"quellan_szin_id"_s, m_testColour};
        // Eight rows are checked: a category and two pairs for each sorszam, plus the milling and
        // the colour. An empty id would make SetActive match nothing, and the switched-off cases
        // would then test the wrong state.
        for (const RowRef& r : std::as_const(m_rows))
            QVERIFY2(!r.id.isEmpty(), qPrintable(r.table));
        // Closes the connection and checks the setup's own errors now, since the init of the first
        // test clears the list.
        cleanup();
    }

    void init()
    {
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        // The sink is set before Open, so that errors raised while opening are caught as well.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
    }

    void cleanup()
    {
        // The connection goes first, so that anything reported while it closes is still in the
        // list when the list is checked.
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // ---- the price category ----

    void category_data()
    {
        QTest::addColumn<QString>("switchedOff"); // a fixture row, "" for none
        QTest::addColumn<QString>("expected");    // a fixture category, "" for "0"
        QTest::newRow("the lower sorszam, not the lower id") << QString() << u"category 8"_s;
        // Both pairs must be live for a category to count: with milling pair 8 off, category 8
        // keeps its colour pair but drops out, and category 9 is the only match left.
        QTest::newRow("its milling pair off") << u"milling pair 8"_s << u"category 9"_s;
        QTest::newRow("its colour pair off") << u"colour pair 8"_s << u"category 9"_s;
        // Only the milling, the colour and the two pairs are asked to be live.
        QTest::newRow("the category row itself off") << u"category 8"_s << u"category 8"_s;
        // The milling is shared by both categories, so switching it off rules out 8 and 9 together
        // and nothing is left to find.
        QTest::newRow("milling off") << u"milling"_s << QString();
        QTest::newRow("colour off") << u"colour"_s << QString();
    }

    void category()
    {
        QFETCH(QString, switchedOff);
        QFETCH(QString, expected);
        if (!switchedOff.isEmpty())
            SetActive(m_rows.value(switchedOff), false);
        // The result is kept and compared only after the row is switched on again. A failing
        // QCOMPARE returns from the function at once and would leave the row off for the data rows
        // that follow.
        const QString found = quellan_kategoria_kereses(m_testMilling, m_testColour);
        if (!switchedOff.isEmpty())
            SetActive(m_rows.value(switchedOff), true);
        // No match is the text "0", not an empty string, so code that calls the lookup has to test
        // for "0".
        QCOMPARE(found, expected.isEmpty() ? u"0"_s : m_rows.value(expected).id);
    }

    void demoCategories_data()
    {
        QTest::addColumn<QString>("milling");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("sorszam"); // 0: none
        QTest::newRow("SIMA FEHÉR: 1 and 2 pair") << u"SIMA"_s << u"FEHÉR"_s << 1;
        QTest::newRow("M01 FEHÉR: 2 and 3 pair") << u"M01"_s << u"FEHÉR"_s << 2;
        QTest::newRow("M01 CSERESZNYE") << u"M01"_s << u"CSERESZNYE"_s << 3;
        QTest::newRow("M05 ANTIK DIÓ") << u"M05"_s << u"ANTIK DIÓ"_s << 6;
        QTest::newRow("SIMA ANTIK FEHÉR: none") << u"SIMA"_s << u"ANTIK FEHÉR"_s << 0;
    }

    void demoCategories()
    {
        QFETCH(QString, milling);
        QFETCH(QString, colour);
        QFETCH(int, sorszam);
        // Where several categories fit, the lowest sorszam wins: SIMA with FEHÉR fits 1 and 2 and
        // gives 1, M01 with FEHÉR fits 2 and 3 and gives 2.
        QCOMPARE(quellan_kategoria_kereses(Milling(milling), Colour(colour)),
                 sorszam ? Category(sorszam) : u"0"_s);
    }

    // ---- the catalogue of the line dialogs ----

    void catalogueLists()
    {
        QStringList colours;
        for (const auto& c : ActiveColours())
            colours << c.szin;
        QVERIFY(colours.contains(u"ANTIK DIÓ"_s) && colours.contains(u"TESZT SZÍN"_s));
        // Comparing the sizes with a direct count shows that the list neither drops an active
        // colour nor adds a switched-off one.
        QCOMPARE(colours.size(), Count(u"w58_r_quellan_szinek"_s, u"active=1"_s));
        QStringList codes;
        for (const auto& m : ActiveMillings())
            codes << m.azonosito;
        // Only the start of the list is compared; the fixture milling T77 sorts behind the M codes
        // and doesn't disturb it.
        QCOMPARE(codes.mid(0, 3), (QStringList{u"M01"_s, u"M02"_s, u"M05"_s}));

        QCOMPARE(ActiveMillingByCode(u"M05"_s)->van_egyedi_merete, u"0"_s);
        // The code must match exactly, upper and lower case included.
        QVERIFY(!ActiveMillingByCode(u"m05"_s));
        // Quotes in a code are part of the value looked for, so this text simply names no milling.
        QVERIFY(!ActiveMillingByCode(u"M05' or '1'='1"_s));
        SetActive(m_rows.value(u"milling"_s), false);
        QVERIFY(!ActiveMillingByCode(u"T77"_s));
        SetActive(m_rows.value(u"milling"_s), true);
        QCOMPARE(ActiveMillingByCode(u"T77"_s)->maras_id, m_testMilling);

        QStringList types;
        for (const auto& t : FrontTypesOfMilling(Milling(u"M05"_s)))
            types << t.megnevezes;
        QCOMPARE(types, (QStringList{u"AJTÓ"_s, u"FIÓKELŐLAP"_s}));
        // The fixture milling was written without any front types, and that gives an empty list,
        // not the types of other millings.
        QVERIFY(FrontTypesOfMilling(m_testMilling).isEmpty());

        QStringList groups;
        for (const auto& g : ActiveProductGroups())
            groups << g.csoport_neve;
        // Hungarian order: á with a, so "Pá" comes before "Pi".
        QCOMPARE(groups, (QStringList{u"Díszlécek"_s, u"Fénylécek"_s, u"Párkánylécek"_s, u"Pillérek"_s}));
        const QString lights = IdOf(u"w58_r_quellan_egyeb_termek_csoport"_s,
                                    u"quellan_egyebtermek_csoport_id"_s, u"csoport_neve"_s, u"Fénylécek"_s);
        QStringList products;
        for (const auto& p : ActiveProductsOfGroup(lights))
            products << OtherProductText(p);
        // The text shown for a product joins its name, width and length, and the products come in
        // order of name.
        QCOMPARE(products, (QStringList{u"ANTIK FÉNYLÉC szél.:45 hossz.:2000"_s,
                                        u"MODERN FÉNYLÉC szél.:30 hossz.:2000"_s,
                                        u"RUSZTIKUS FÉNYLÉC szél.:45 hossz.:2000"_s}));
    }

    void seriesSizes()
    {
        const QString door = FrontType(u"AJTÓ"_s);
        const QList<SeriesSize> sizes = SeriesSizes(door);
        QCOMPARE(sizes.size(), 25);
        // Each neighbouring pair must rise by width, and by height where the widths are equal. The
        // comparison is strict, so a size listed twice fails too.
        for (qsizetype i = 1; i < sizes.size(); ++i) {
            const FrontSize a = sizes.at(i - 1).size, b = sizes.at(i).size;
            QVERIFY2(a.width < b.width || (a.width == b.width && a.height < b.height),
                     qPrintable(sizes.at(i).text));
        }
        QCOMPARE(sizes.first().text, u"356x296"_s);
        QVERIFY(SeriesSizeValues(door).contains(FrontSize{716, 396}));

        // A switched-off pair or size is no series size.
        const RowRef pair{
            u"w58_r_quellan_fronttipus_meret_parok"_s, u"meret_par_id"_s,
            Scalar(u"select p.meret_par_id from w58_r_quellan_fronttipus_meret_parok p join "
                   u"w58_r_quellan_meretek m on m.meret_id=p.meret_id where p.front_tipus_id=? and "
                   u"m.meret='716x396'"_s,
                   {door})};
        SetActive(pair, false);
        QVERIFY(!SeriesSizeValues(door).contains(FrontSize{716, 396}));
        SetActive(pair, true);
        // The id in SeriesSize is that of the size row, not of the pair. The list was read earlier
        // and is a constant copy, so its id can be used for switching off and on again.
        const RowRef size{u"w58_r_quellan_meretek"_s, u"meret_id"_s, sizes.at(5).id};
        SetActive(size, false);
        QCOMPARE(SeriesSizes(door).size(), 24);
        SetActive(size, true);

        // Both rows are live again by now, so the grid must show all 25 sizes, starting with the
        // same one as the list.
        TLister* grid = Fill(SeriesSizeLister, SeriesSizeGridStatement(door));
        QCOMPARE(grid->rowCount(), 25);
        QCOMPARE(grid->value(0, u"meret"_s), u"356x296"_s);
    }

    void catalogueValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("milling");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("categoryPrice");
        QTest::addColumn<bool>("glazed");
        QTest::addColumn<QString>("irregular"); // "" for none
        QTest::newRow("door, kat. 2")
            << u"AJTÓ"_s << u"M01"_s << u"FEHÉR"_s << u"12400.00"_s << false << QString();
        QTest::newRow("glazed door") << u"ÜVEGES AJTÓ"_s << u"M01"_s << u"FEHÉR"_s << u"12400.00"_s << true
                                     << QString();
        // The glazed flag doesn't follow from the type's name: this type has ÜVEGES in its name
        // and still comes out as not glazed.
        QTest::newRow("divided glass priced as solid")
            << u"OSZTOTT ÜVEGES AJTÓ"_s << u"M01"_s << u"FEHÉR"_s << u"12400.00"_s << false << QString();
        QTest::newRow("kat. 6 with its irregular price")
            << u"AJTÓ"_s << u"M05"_s << u"ANTIK DIÓ"_s << u"25900.00"_s << false << u"34900.00"_s;
    }

    void catalogueValues()
    {
        QFETCH(QString, type);
        QFETCH(QString, milling);
        QFETCH(QString, colour);
        QFETCH(QString, irregular);
        FrontLineInput in;
        in.frontTypeId = FrontType(type);
        in.categoryId = quellan_kategoria_kereses(Milling(milling), Colour(colour));
        // Only the front type and the category are set, which shows that the prices depend on
        // nothing else in the input.
        FillCatalogueValues(in);
        QTEST(in.categoryPrice, "categoryPrice");
        QTEST(in.glazed, "glazed");
        // Most categories have no irregular price; the empty optional is turned into an empty
        // string to fit the data column.
        QCOMPARE(in.irregularPrice.value_or(QString()), irregular);
        // The custom and rebating prices are the same in every data row, whatever the front type
        // or category.
        QCOMPARE(in.customSolidPrice, u"18900.00"_s);
        QCOMPARE(in.customGlazedPrice, u"22900.00"_s);
        QCOMPARE(in.rebatingPrice, u"3500.00"_s);
    }

    // ---- the order ----

    void newOrderClosedAtOnce()
    {
        const FrontOrderState s = OpenNewFrontOrder(m_jobId, u"2"_s);
        QVERIFY(!s.orderId.isEmpty());
        QVERIFY(!s.ColourAndMillingLocked());
        const auto row = IFACE_BASE_w58::Get<Order>(s.orderId);
        QVERIFY(row);
        QCOMPARE((QStringList{row->basic_munka_id, row->rogzitette, row->active, row->tmp,
                              row->kiegeszito_frontrendeles, row->megrendelo_id, row->napnev_id,
                              row->rendeleskor_osszes_besz_ar}),
                 (QStringList{m_jobId, u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        // Recomputing an order without lines must give a plain zero sum and not fail.
        QCOMPARE(quellan_rendeles_ujraszamolasa(s.orderId, 1.0).grossText, u"0.00"_s);
        QVERIFY(CloseFrontOrder(s.orderId));
        QCOMPARE(Count(u"w58_r_quellan_megrendelesek"_s, u"quellan_megrendeles_id=?"_s, {s.orderId}), 0);
    }

    void closingRule_data()
    {
        QTest::addColumn<int>("fronts");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("switchOffAll");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no lines") << 0 << 0 << false << false;
        // Other-product lines alone keep an order alive, although they never lock its colour and
        // milling.
        QTest::newRow("only other-product lines") << 0 << 2 << false << true;
        QTest::newRow("a front line") << 1 << 0 << false << true;
        QTest::newRow("every line switched off") << 2 << 1 << true << false;
    }

    void closingRule()
    {
        QFETCH(int, fronts);
        QFETCH(int, others);
        QFETCH(bool, switchOffAll);
        QFETCH(bool, kept);
        const QString order = OpenNewFrontOrder(m_jobId, u"1"_s).orderId;
        QStringList lines;
        for (int i = 0; i < fronts; ++i)
            lines << AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"1"_s, u"716"_s, u"396"_s);
        for (int i = 0; i < others; ++i)
            lines << AddOther(order, u"MODERN FÉNYLÉC"_s, u"FEHÉR"_s, u"1"_s);
        // Switching off leaves the rows in the table, so the line count at the end really shows
        // whether closing deleted them.
        if (switchOffAll)
            for (const QString& line : std::as_const(lines))
                QVERIFY(SwitchOffFrontOrderLine(line));
        // CloseFrontOrder returns true when it deleted the order, hence the negation.
        QCOMPARE(CloseFrontOrder(order), !kept);
        QCOMPARE(Count(u"w58_r_quellan_megrendelesek"_s, u"quellan_megrendeles_id=?"_s, {order}),
                 kept ? 1 : 0);
        // A deleted order takes its switched-off lines with it; a kept one keeps every line.
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"quellan_megrendeles_id=?"_s, {order}),
                 kept ? int(lines.size()) : 0);
    }

    // The order row carries the sums of its active lines: the series sum and the rebating sum both
    // hold a rebated series front, and the gross is the lines' sale values plus their hinge charges.
    void recompute()
    {
        const QString order = OpenNewFrontOrder(m_jobId, u"1"_s).orderId;
        const QString plain = AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"1"_s, u"716"_s, u"396"_s);
        AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"1"_s, u"716"_s, u"396"_s, false, true);
        AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"1"_s, u"700"_s, u"450"_s, true);
        AddFront(order, u"ÜVEGES AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"2"_s, u"716"_s, u"396"_s);
        AddOther(order, u"RUSZTIKUS FÉNYLÉC"_s, u"FEHÉR"_s, u"2"_s);
        // Five large fronts that are switched off before the recompute; if inactive lines were
        // counted, both the sums and the areas below would be far off.
        const QString gone = AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"5"_s, u"896"_s, u"596"_s);
        QVERIFY(SwitchOffFrontOrderLine(gone));
        // AddFront has no input for hinge millings, so the count and the charge are written
        // straight into the row. The charge is a column of its own and isn't part of the line's
        // sale value.
        Run(u"update w58_r_quellan_megrendeles_tetelei set panthelymarasok_szama=2, "
            u"panthelymarasokert_fizetni_kell='2540.00' where quellan_megrendeles_tetel_id=?"_s,
            {plain});

        const FrontOrderTotals totals = quellan_rendeles_ujraszamolasa(order, 1.0);

        const QList<Line> lines = ActiveOrderLines(order);
        QCOMPARE(lines.size(), 5);
        Decimal sum;
        for (const Line& l : lines)
            sum += Decimal::FromStore(l.tetel_brutto_eladasi_ara) +
                   Decimal::FromStore(l.panthelymarasokert_fizetni_kell);
        QCOMPARE(totals.gross, sum);
        // 4472.432 + 5734.812 (rebated) + 7560.945 (custom) + 8929.116 (glazed) + 11430 + 2540
        QCOMPARE(totals.gross, *Decimal::Parse(u"40667.305"_s));

        const auto row = IFACE_BASE_w58::Get<Order>(order);
        // The total in memory keeps all its digits and only the stored one is rounded to two
        // places, 40667.305 becoming 40667.31. The net value times 1.27 gives the same gross:
        // 32021.50 x 1.27 = 40667.305.
        QCOMPARE(row->rendeleskor_osszes_elad_ar, u"40667.31"_s);
        QCOMPARE(row->netto_eladasi_ar, u"32021.50"_s);
        QCOMPARE(row->netto_beszerzesi_ar, u"32021.50"_s);
        // The series area 0.5680 is the plain and the rebated front, 0.284 each, and the rebated
        // one is counted again in terulet_falcolas. The custom front is 0.700 x 0.450 = 0.315 and
        // stays out of the series area.
        QCOMPARE((QStringList{row->terulet_szeria, row->terulet_uveges, row->terulet_egyedi,
                              row->terulet_egyedi_uveges, row->terulet_falcolas, row->terulet_g_szeria,
                              row->terulet_g_falcolas}),
                 (QStringList{u"0.5680"_s, u"0.5670"_s, u"0.3150"_s, u"0.0000"_s, u"0.2840"_s, u"0.0000"_s,
                              u"0.0000"_s}));
        // The recompute must leave the order's other columns as they were when it was opened.
        QCOMPARE(row->basic_munka_id, m_jobId);
        QCOMPARE(row->kiegeszito_frontrendeles, u"1"_s);

        // Switching a line off and recomputing takes it out again.
        QVERIFY(SwitchOffFrontOrderLine(plain));
        // Both the sale value and the hinge charge of the line go: 40667.305 - 4472.432 - 2540 =
        // 33654.873. The series area left over is that of the rebated front.
        QCOMPARE(quellan_rendeles_ujraszamolasa(order, 1.0).grossText, u"33654.87"_s);
        QCOMPARE(IFACE_BASE_w58::Get<Order>(order)->terulet_szeria, u"0.2840"_s);
    }

    // An existing order is locked to its first active front line; a strip before it, in whatever
    // colour, decides nothing, and an order without a front line locks nothing.
    void existingOrder()
    {
        const QString order = OpenNewFrontOrder(m_jobId, u"1"_s).orderId;
        QVERIFY(!AddOther(order, u"MODERN FÉNYLÉC"_s, u"FEHÉR"_s, u"2"_s).isEmpty());
        FrontOrderState s = OpenExistingFrontOrder(order, m_jobId);
        QVERIFY(!s.ColourAndMillingLocked());
        QVERIFY(s.frontDefaults.millingId.isEmpty() && s.frontDefaults.colourId.isEmpty());

        const QString first = AddFront(order, u"AJTÓ"_s, u"SIMA"_s, u"VANÍLIA"_s, u"1"_s, u"716"_s, u"396"_s);
        const QString second =
            AddFront(order, u"AJTÓ"_s, u"M01"_s, u"CSERESZNYE"_s, u"1"_s, u"716"_s, u"396"_s);
        s = OpenExistingFrontOrder(order, m_jobId);
        QVERIFY(s.hasFrontLine && s.ColourAndMillingLocked());
        QCOMPARE(s.orderId, order);
        QCOMPARE(s.frontDefaults.millingId, Milling(u"SIMA"_s));
        QCOMPARE(s.frontDefaults.colourId, Colour(u"VANÍLIA"_s));
        // The lock carries over only milling and colour; the front type and the other-product
        // defaults start empty.
        QVERIFY(s.frontDefaults.frontTypeId.isEmpty() && s.otherDefaults.productId.isEmpty());

        // With the first front line off, the lock passes to the next active one, not to an
        // unlocked state.
        QVERIFY(SwitchOffFrontOrderLine(first));
        s = OpenExistingFrontOrder(order, m_jobId);
        QCOMPARE(s.frontDefaults.millingId, Milling(u"M01"_s));
        QCOMPARE(s.frontDefaults.colourId, Colour(u"CSERESZNYE"_s));

        // Read again within one opening, as before each new front line.
        QVERIFY(SwitchOffFrontOrderLine(second));
        // Updates the state in place and must also clear a lock read earlier: s still held M01 and
        // CSERESZNYE from the call above.
        ReadFrontLock(s);
        QVERIFY(!s.ColourAndMillingLocked());
    }

    void lineWrites()
    {
        const QString order = OpenNewFrontOrder(m_jobId, u"1"_s).orderId;
        const QString id =
            AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"3"_s, u"1000"_s, u"500"_s, true);
        QVERIFY(!id.isEmpty());
        auto line = FrontOrderLine(id);
        QCOMPARE(line->active, u"1"_s);
        // Three pieces of 1.000 x 0.500 make 1.500. The price is for the whole line: 18900.00 x
        // 1.500 x 1.27 = 36004.5, compared as stored text with its trailing zeros.
        QCOMPARE(line->terulet, u"1.500"_s);
        QCOMPARE(line->tetel_brutto_beszerzesi_ara, u"36004.50000000000000000000"_s);
        QCOMPARE(line->egyedi_meret, u"1"_s);

        line->rendelt_mennyiseg = u"1"_s;
        line->besorolas = u"EGYEDI ÜVEGES"_s;
        // Saving with an id returns the same id, and the count of one below shows that no second
        // row was written.
        QCOMPARE(SaveFrontOrderLine(*line, id), id);
        const auto stored = FrontOrderLine(id);
        QCOMPARE(stored->rendelt_mennyiseg, u"1"_s);
        QCOMPARE(stored->besorolas, u"EGYEDI ÜVEGES"_s);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"quellan_megrendeles_id=?"_s, {order}), 1);

        QVERIFY(SwitchOffFrontOrderLine(id));
        // A switched-off line can still be read by its id; only the lists of active lines leave it
        // out.
        QCOMPARE(FrontOrderLine(id)->active, u"0"_s);
        QVERIFY(ActiveOrderLines(order).isEmpty());
    }

    // ---- the grids ----

    void grids()
    {
        const QString order = OpenNewFrontOrder(m_jobId, u"1"_s).orderId;
        const QString plain = AddFront(order, u"AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"2"_s, u"716"_s, u"396"_s);
        // This line is custom, rebated and too small at once, so that every mark column of the
        // grid has something to show.
        const QString marked = AddFront(order, u"ÜVEGES AJTÓ"_s, u"M01"_s, u"FEHÉR"_s, u"1"_s, u"120"_s,
                                        u"300"_s, true, true, true);
        const QString strip = AddOther(order, u"ANTIK ESZTERGÁLT PILLÉR"_s, u"ANTIK FEHÉR"_s, u"4"_s);
        Run(u"update w58_r_quellan_megrendeles_tetelei set panthelymarasok_szama=3 where quellan_megrendeles_tetel_id=?"_s,
            {marked});

        TLister* fronts = Fill(FrontLineLister, FrontLineGridStatement(order));
        // The order of the columns is checked along with their names, since the helper below reads
        // them by position.
        QCOMPARE(fronts->columnNames(),
                 (QStringList{u"quellan_megrendeles_id"_s, u"quellan_megrendeles_tetel_id"_s,
                              u"rendelt_mennyiseg"_s, u"magassag"_s, u"szelesseg"_s, u"besorolas"_s,
                              u"tetel_brutto_eladasi_ara"_s, u"panthelymarasok_szama"_s, u"e_meret"_s, u"k"_s,
                              u"azonosito"_s, u"megnevezes"_s, u"uveges"_s, u"falcolas"_s, u"szin"_s}));
        QCOMPARE(fronts->rowCount(), 2);
        // Starts at column 7, panthelymarasok_szama, and so skips the ids, quantity, sizes,
        // classification and price; the remaining eight columns are compared as one list.
        auto row = [fronts](int r) {
            QStringList values;
            for (int c = 7; c < fronts->columnCount(); ++c)
                values << fronts->value(r, c);
            return values;
        };
        QCOMPARE(fronts->value(0, u"quellan_megrendeles_tetel_id"_s), plain);
        // A mark that doesn't apply is empty: the plain line shows no hinge count instead of 0,
        // and nothing for custom, too small, glazed or rebated.
        QCOMPARE(row(0), (QStringList{QString(), QString(), QString(), u"M01"_s, u"AJTÓ"_s, QString(),
                                      QString(), u"FEHÉR"_s}));
        QCOMPARE(row(1), (QStringList{u"3"_s, u"Egyedi."_s, u"X"_s, u"M01"_s, u"ÜVEGES AJTÓ"_s, u"Üveges"_s,
                                      u"FALCOLÁS"_s, u"FEHÉR"_s}));
        QCOMPARE(fronts->value(0, u"besorolas"_s), u"SZÉRIA kat.:2"_s);

        TLister* others = Fill(OtherLineLister, OtherLineGridStatement(order));
        QCOMPARE(others->rowCount(), 1);
        QCOMPARE(others->value(0, u"quellan_megrendeles_tetel_id"_s), strip);
        QCOMPARE(others->value(0, u"rendelt_mennyiseg"_s), u"4"_s);
        QCOMPARE(others->value(0, u"szin"_s), u"ANTIK FEHÉR"_s);
        QCOMPARE(others->value(0, u"megnevezes"_s), u"ANTIK ESZTERGÁLT PILLÉR"_s);
        // AddOther passes no height, so this value has to come from the product itself.
        QCOMPARE(others->value(0, u"magassag"_s), u"720"_s);
        QCOMPARE(others->value(0, u"csoport_neve"_s), u"Pillérek"_s);
        // Every column of the product table must be found in the grid, so a column added to that
        // table has to reach this statement too.
        for (const QString& column : Ttable_w58_r_quellan_egyeb_termekek::Table().ColumnNames())
            QVERIFY2(others->columnIndex(column) >= 0, qPrintable(column));

        QVERIFY(SwitchOffFrontOrderLine(plain));
        QVERIFY(SwitchOffFrontOrderLine(strip));
        QCOMPARE(Fill(FrontLineLister, FrontLineGridStatement(order))->rowCount(), 1);
        QCOMPARE(Fill(OtherLineLister, OtherLineGridStatement(order))->rowCount(), 0);
    }
};

// No test needs a window, so a core application is enough. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(FrontsStoreTest)
#include "tst_fronts_store.moc"
