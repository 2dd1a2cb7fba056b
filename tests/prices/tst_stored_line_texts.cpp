// Every kind of priced line, from what the carpenter types to the texts the store keeps, byte for
// byte: custom boards, worktops, store articles, Forest articles, family elements, blocks and
// header totals, other furniture, fronts and the other products of a front order. The awkward
// inputs sit here on purpose: halves, many decimals, very large and very small amounts, and VAT
// products that land on a half cent.
#include "DB_DatabaseFunctions.h"
#include "FamilyItems.h"
#include "FamilyQuote.h"
#include "ForestLine.h"
#include "FrontRules.h"
#include "IFACE_BASE_w58.h"
#include "KitchenExtras.h"
#include "KitchenLineRules.h"
#include "OtherQuote.h"
#include "TestInstallation.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58;
using namespace w58::store;

namespace {

// User and Stamp are constants, so a record built in the tests does not depend on who runs it or
// when. Neither value is among the columns the tests compare.
const QString User = u"3"_s;
const QString Stamp = u"2026.12.21 10:00:00"_s;

// The named columns of a record, in the order given.
template <Record R> QStringList Texts(const R& record, const QStringList& names)
{
    // The lookup relies on the record's Table().columns and Fields() running in parallel: the
    // position found in the first is used as the index into the second. A record type whose two
    // lists differ in order would return the text of another column.
    QStringList texts;
    for (const QString& name : names) {
        const auto columns = R::Table().columns;
        qsizetype found = -1;
        for (qsizetype i = 0; i < qsizetype(columns.size()); ++i) {
            // The view is built from the data pointer and an explicit length, so the column name
            // does not have to end in a null character.
            if (QLatin1StringView(columns[i].name.data(), qsizetype(columns[i].name.size())) == name)
                found = i;
        }
        // An unknown column name gives a one-element list that carries the name. The comparison
        // then fails with that name in its message, and Fields() is not indexed with -1.
        if (found < 0)
            return {u"no column "_s + name};
        texts << record.*R::Fields()[size_t(found)];
    }
    return texts;
}

// ---- the lines priced without the store ----

// a, b, db, board price, edging 1 price, code 1, edging 2 price, code 2
QStringList BoardLine(const QStringList& typed, double multiplier)
{
    // Follows the path of a typed board line: the raw texts go into entry for checking, the prices
    // and ids into in, and only the sizes that CheckBoardLine accepts reach ComputeBoardLine.
    // Needs eight texts in typed, empty ones included, because the positions are read without a
    // length check.
    kitchen::BoardLineInput in;
    in.jobId = u"7"_s;
    in.userId = User;
    in.partName = u"polc"_s;
    in.boardId = u"11"_s;
    in.boardUnitPrice = typed[3];
    // An empty edging price stands for no edging at all: the id becomes "0" and edging1Chosen
    // below becomes false. The stored length, unit price and value of that edging are then the
    // bare text "0", not "0.00".
    in.edging1Id = typed[4].isEmpty() ? u"0"_s : u"21"_s;
    in.edging1UnitPrice = typed[4];
    in.edging2Id = typed[6].isEmpty() ? u"0"_s : u"22"_s;
    in.edging2UnitPrice = typed[6];
    kitchen::BoardLineEntry entry;
    entry.a = typed[0];
    entry.b = typed[1];
    entry.db = typed[2];
    // The edge code goes into both structures, since the check and the price calculation each get
    // their own copy. In the expected rows an A counts the first size and a B the second, once per
    // letter.
    entry.code1 = in.code1 = typed[5];
    entry.code2 = in.code2 = typed[7];
    entry.edging1Chosen = !typed[4].isEmpty();
    entry.edging2Chosen = !typed[6].isEmpty();
    in.multiplier = multiplier;
    // A refused entry ends here with a single text, so a row that expects stored columns fails
    // visibly instead of pricing sizes that were not accepted.
    const auto checked = kitchen::CheckBoardLine(entry);
    if (!checked)
        return {u"refused"_s};
    in.sizes = *checked;
    return Texts(kitchen::ComputeBoardLine(in),
                 {u"a"_s, u"b"_s, u"db"_s, u"butorlap_terulete"_s, u"butorlap_egysegara"_s,
                  u"butorlap_erteke"_s, u"elzaro1_hossza"_s, u"elzaro1_egysegara"_s, u"elzaro1_erteke"_s,
                  u"elzaro2_hossza"_s, u"elzaro2_egysegara"_s, u"elzaro2_erteke"_s, u"tetel_brutto_erteke"_s,
                  u"netto_eladasi_ar"_s, u"netto_beszerzesi_ar"_s});
}

// length, depth, pieces, code, worktop price, decor price per metre
QStringList WorktopLine(const QStringList& typed, double multiplier)
{
    // The worktop unit price and the decor price are passed on as typed, while the three sizes go
    // through CheckWorktopLine first. The expected rows show that depth affects the length of the
    // decor edging but not the worktop's own value, which goes by length and pieces.
    kitchen::WorktopLineInput in;
    in.jobId = u"7"_s;
    in.userId = User;
    in.stamp = Stamp;
    in.worktopId = u"3"_s;
    in.code = typed[3];
    in.worktopUnitPrice = typed[4];
    in.decorPrice = typed[5];
    in.multiplier = multiplier;
    const auto checked = kitchen::CheckWorktopLine(typed[0], typed[1], typed[2]);
    if (!checked)
        return {u"refused"_s};
    in.sizes = *checked;
    return Texts(kitchen::ComputeWorktopLine(in),
                 {u"hossz"_s, u"melyseg"_s, u"darab"_s, u"munkalap_egysegara"_s, u"elzaro_hossza"_s,
                  u"csak_a_munkalap_erteke"_s, u"elzaras_erteke"_s, u"munkalap_erteke"_s,
                  u"kedv_ar_csak_a_munkalap"_s, u"kedv_ar_elzaras"_s, u"kedv_ar_munkalap"_s,
                  u"netto_eladasi_ar"_s, u"netto_beszerzesi_ar"_s});
}

// the article's net list price
QStringList StoreArticleLine(const QStringList& typed, double multiplier)
{
    // There is no quantity to pass: the computed line comes back with "1". The article is filled
    // in memory, so this kind needs no catalogue row.
    Ttable_w58_r_aruhazi_arucikkek article;
    article.aruhazi_arucikk_id = u"5"_s;
    article.cikkszam = u"516 600"_s;
    article.netto_eladasi_ar = typed[0];
    return Texts(kitchen::ComputeStoreArticleLine(article, {u"7"_s, User, Stamp, multiplier}),
                 {u"mennyiseg"_s, u"arajanlatkor_brutto_eladasi_ar"_s, u"arajanlatkor_brutto_egysegar"_s,
                  u"arajanlatkor_netto_eladasi_ar"_s, u"kedv_arajanlatkor_netto_eladasi_ar"_s,
                  u"kedv_arajanlatkor_brutto_eladasi_ar"_s, u"kedv_arajanatkor_brutto_egysegar"_s,
                  u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s});
}

// quantity as typed, the article's own price
QStringList ForestLine(const QStringList& typed, double multiplier)
{
    Ttable_w58_r_forest_arucikkek article;
    article.forest_arucikk_id = u"7"_s;
    article.cikkszam = u"00012043151"_s;
    article.sajat_ar = typed[1];
    // The typed quantity is turned into its stored form before pricing: "4,1" becomes "4.1" and
    // ",01" becomes "0.01". An empty result means the text was refused, and it must not be
    // dereferenced below.
    const auto quantity = forest::StoredQuantity(typed[0]);
    if (!quantity)
        return {u"quantity refused"_s};
    return Texts(forest::ComputeLine(article, {u"7"_s, User, Stamp, *quantity, multiplier}),
                 {u"mennyiseg"_s, u"netto_eladasi_egysegar"_s, u"netto_eladasi_ar"_s, u"brutto_eladasi_ar"_s,
                  u"netto_beszerzesi_ar"_s});
}

// quantity as typed, the product's net price and purchase price
QStringList OtherFurnitureLine(const QStringList& typed, double)
{
    // The unnamed double is there so that the function fits the Kind signature; no multiplier
    // reaches this line. The rows of this kind therefore all carry 1.0, and another value there
    // would change nothing.
    other::TProduct product;
    product.id = u"40"_s;
    product.netPrice = typed[1];
    product.purchasePrice = typed[2];
    other::LineWork work;
    work.productId = product.id;
    work.quantity = typed[0];
    work.carcass = u"9"_s;
    return Texts(other::LineRecord(work, product, u"12"_s, User, Stamp),
                 {u"mennyiseg"_s, u"netto_eladasi_egysegar"_s, u"brutto_eladasi_egysegar"_s,
                  u"netto_eladasi_ar"_s, u"brutto_eladasi_ar"_s, u"netto_beszerzesi_ar"_s,
                  u"ft_netto_eladasi_egysegar"_s, u"ft_brutto_eladasi_egysegar"_s, u"ft_netto_eladasi_ar"_s,
                  u"ft_brutto_eladasi_ar"_s});
}

// The order matters twice: the expected lists of the front rows follow it, and
// FrontOtherProductLine takes its first five names with mid(0, 5). A new column inserted among
// those five would shift both kinds of row.
const QStringList FrontColumns{u"rendelt_mennyiseg"_s,
                               u"rendeleskor_besz_ar"_s,
                               u"rendeleskor_elad_ar"_s,
                               u"tetel_brutto_beszerzesi_ara"_s,
                               u"tetel_brutto_eladasi_ara"_s,
                               u"terulet"_s,
                               u"magassag"_s,
                               u"szelesseg"_s,
                               u"meret"_s,
                               u"terulet_szeria"_s,
                               u"terulet_uveges"_s,
                               u"terulet_egyedi"_s,
                               u"terulet_egyedi_uveges"_s,
                               u"terulet_falcolas"_s,
                               u"besorolas"_s};

// quantity, height, width, category price, "custom" / "series", "rebated" / "", "glazed" / "",
// the irregular custom price ("" for none)
QStringList FrontLine(const QStringList& typed, double multiplier)
{
    fronts::FrontSizeEntry size;
    size.height = typed[1];
    size.width = typed[2];
    // Two series sizes, height first, are offered to the size check. The series rows use exactly
    // these, 396 x 596 and 716 x 296; the other sizes in the rows are ticked as custom.
    size.seriesSizes = {{396, 596}, {716, 296}};
    size.customEnabled = true;
    size.customTicked = typed[4] == u"custom"_s;
    size.typeCustomOrderable = true;
    const fronts::FrontSizeCheck check = fronts::CheckFrontSize(size);
    // Both conditions must hold before pricing: a size that can be ordered and a quantity that was
    // given. The row with an empty quantity uses a valid series size, so its "refused" comes from
    // the quantity.
    if (!check.orderable || !fronts::QuantityGiven(typed[0]))
        return {u"refused"_s};
    fronts::FrontLineInput in;
    in.orderId = u"7"_s;
    in.millingId = u"2"_s;
    in.colourId = u"1"_s;
    in.frontTypeId = u"3"_s;
    in.categoryId = u"2"_s;
    in.quantity = typed[0];
    in.height = typed[1];
    in.width = typed[2];
    in.custom = size.customTicked;
    in.rebated = typed[5] == u"rebated"_s;
    // Being too small is passed on as a property of the line and is not a refusal by itself. The
    // 120 x 300 row is still priced and stored.
    in.tooSmall = check.tooSmall;
    in.multiplier = multiplier;
    in.categoryNumber = u"2"_s;
    in.categoryPrice = typed[3];
    in.glazed = typed[6] == u"glazed"_s;
    // The custom prices are net and fixed here, so a row shows them only through its results:
    // 18900.00 x 1.27 gives 24003.00 and 22900.55 x 1.27 gives 29083.70. They replace the category
    // price for custom fronts, whose 14900 leaves no trace in the stored texts.
    in.customSolidPrice = u"18900.00"_s;
    in.customGlazedPrice = u"22900.55"_s;
    // The irregular price is set only when the row has one, so that "no irregular price" stays
    // distinct from a price given as an empty text.
    if (!typed[7].isEmpty())
        in.irregularPrice = typed[7];
    // The rebating price is set for every front, but it adds to the total only where in.rebated is
    // true. It is net as well: 3500.05 x 1.27 adds 4445.0635 per square metre.
    in.rebatingPrice = u"3500.05"_s;
    return Texts(fronts::ComputeFrontLine(in), FrontColumns);
}

// quantity as typed, the product's own price
QStringList FrontOtherProductLine(const QStringList& typed, double multiplier)
{
    // The quantity is checked with the same function as for fronts, but there is no size to check
    // here.
    if (!fronts::QuantityGiven(typed[0]))
        return {u"refused"_s};
    fronts::OtherLineInput in;
    in.orderId = u"7"_s;
    in.productId = u"4"_s;
    in.colourId = u"10"_s;
    in.quantity = typed[0];
    in.unitPrice = typed[1];
    in.multiplier = multiplier;
    return Texts(fronts::ComputeOtherLine(in), FrontColumns.mid(0, 5));
}

using Kind = QStringList (*)(const QStringList&, double);

} // namespace

// QTest::addColumn and QFETCH carry values through the meta-type system, so the function pointer
// type has to be declared to it. The macro specialises a Qt template and must stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class StoredLineTextsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // FamilyQuote raises this before use, so the first quote is 8001 and each call gets a new
    // number. Header totals add up the lines of one quote, so a number shared between rows would
    // let earlier lines leak into later sums.
    int m_quote = 8000;

    static QString One(const QString& field, const QString& table, const QString& condition,
                       const QStringList& bound)
    {
        // value(0) gives an empty string when the query returns no row, so a missing record shows
        // up as an empty id or price and not as an out-of-range access.
        return DB_DatabaseFunctions::SelectValues(field, table, condition, QString(), bound).value(0);
    }

    // A family quote with its header row: the base worktop K101 or the surcharge worktop K110.
    QString FamilyQuote(bool baseWorktop)
    {
        const QString quote = QString::number(++m_quote);
        families::HeaderEntry e;
        e.family = 1;
        // The worktop id is looked up by its serial name, so the test depends on K101 and K110
        // being in the installation's worktop table but not on their ids.
        e.worktopId = One(u"munkalap_id"_s, u"w58_munkalapok"_s, u"sorszama=?"_s,
                          {baseWorktop ? u"K101"_s : u"K110"_s});
        e.baseWorktop = baseWorktop;
        e.glassId = families::GlassChoices(true).value(0).id;
        e.baseGlass = true;
        // A failed save is only logged here because QVERIFY expands to a plain return, which does
        // not compile in a function that returns a QString. The caller still gets the number and
        // fails in its own checks.
        if (!families::SaveHeader(quote, e))
            qWarning("no header");
        return quote;
    }

    // The catalogue prices of an element, set for one row and put back afterwards.
    struct ItemPrices
    {
        // The members are filled by position in the tests, in the order purchase, own net, list
        // net, own gross. The column list in SetItemPrices and the prices lists of the data rows
        // follow the same order, so all of them must change together.
        QString purchase, own, list, gross;
    };
    static void SetItemPrices(const QString& code, const ItemPrices& p)
    {
        // The update is keyed by the product name and writes to the shared catalogue table, so the
        // new prices apply to whatever reads that element until the old ones are written back.
        DB_DatabaseFunctions::UpdateRecords(
            u"w58_katalogus_adatok_relka"_s,
            {u"netto_beszerzesi_ar"_s, u"netto_sajat_ar"_s, u"netto_lista_ar"_s, u"brutto_sajat_ar"_s},
            {p.purchase, p.own, p.list, p.gross}, u"termek_neve=?"_s, {code});
    }
    static ItemPrices ItemPricesOf(const QString& code)
    {
        // The prices are kept as the exact texts found, with no conversion to numbers, so writing
        // them back restores the same characters.
        const auto item = families::FindActiveItem(code);
        return item ? ItemPrices{item->netto_beszerzesi_ar, item->netto_sajat_ar, item->netto_lista_ar,
                                 item->brutto_sajat_ar}
                    : ItemPrices{};
    }

    static QStringList FamilyLineTexts(const QString& lineId)
    {
        // The line is read back from the store by its id and not taken from the save result, so
        // the compared texts are the ones that were really kept. A missing line becomes a single
        // text and fails the comparison.
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(lineId);
        if (!line)
            return {u"not written"_s};
        return Texts(*line,
                     {u"db"_s, u"netto_eladasi_ar"_s, u"brutto_eladasi_ar"_s, u"netto_beszerzesi_ar"_s,
                      u"ft_netto_eladasi_ar"_s, u"ft_brutto_eladasi_ar"_s, u"ft_netto_beszerzesi_ar"_s});
    }

private slots:
    // Qt Test runs this slot once before the others and skips the rest if it fails, so no test
    // touches the database without a working installation. The installation is held in a member
    // and lives as long as the test object.
    void initTestCase()
    {
        // The currency columns are written in the locale of the run; they are pinned in C.
        QLocale::setDefault(QLocale::c());
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
    }

    void withoutStore_data()
    {
        // One table serves every kind of line. The meaning and number of the texts in typed and
        // stored depend on the function in kind, whose own comment gives the order of the typed
        // ones.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QStringList>("stored");
        // Code AAB edges two long sides and one short one: (600 + 600 + 400) mm x 2 pieces = 3.2
        // m, at 100.00 makes 320.00. The board is 0.48 square metres x 5000.00 = 2400.00. The
        // gross 2720.00 divided by 1.27 gives the net 2141.73, and with multiplier 1 the purchase
        // price is the same.
        QTest::newRow("board: edged on three sides")
            << Kind(&BoardLine) << QStringList{u"600"_s,    u"400"_s, u"2"_s,    u"5000.00"_s,
                                               u"100.00"_s, u"AAB"_s, QString(), QString()}
            << 1.0 << QStringList{u"600"_s,     u"400"_s,     u"2"_s,       u"0.48000000000000000000"_s,
                                  u"5000.00"_s, u"2400.00"_s, u"3.20000"_s, u"100.00"_s,
                                  u"320.00"_s,  u"0"_s,       u"0"_s,       u"0"_s,
                                  u"2720.00"_s, u"2141.73"_s, u"2141.73"_s};
        // The multiplier raises the board price and both edging prices: 4600.00, 103.50 and
        // 276.00. The sum 2541.50 is divided by 1.27 for the net 2001.18, and dividing that by
        // 1.15 takes the multiplier out again for the purchase price 1740.16.
        QTest::newRow("board: two edgings, multiplier 1.15")
            << Kind(&BoardLine)
            << QStringList{u"1000"_s, u"500"_s, u"1"_s, u"4000.00"_s, u"90.00"_s, u"A"_s, u"240.00"_s, u"B"_s}
            << 1.15 << QStringList{u"1000"_s,    u"500"_s,     u"1"_s,       u"0.50000000000000000000"_s,
                                   u"4600.00"_s, u"2300.00"_s, u"1.00000"_s, u"103.50"_s,
                                   u"103.50"_s,  u"0.50000"_s, u"276.00"_s,  u"138.00"_s,
                                   u"2541.50"_s, u"2001.18"_s, u"1740.16"_s};
        // " 0250" is stored as "250". The edging shows that values are taken from the rounded unit
        // price: 0.005 becomes 0.01, and 0.75 m x 0.01 = 0.0075 is stored as 0.01, while 0.75 x
        // 0.005 would have given 0.00.
        QTest::newRow("board: leading zeros, three-decimal prices")
            << Kind(&BoardLine) << QStringList{u" 0250"_s, u"0150"_s, u"3"_s,    u"1234.565"_s,
                                               u"0.005"_s, u"A"_s,    QString(), QString()}
            << 1.0 << QStringList{u"250"_s,     u"150"_s,    u"3"_s,       u"0.11000000000000000000"_s,
                                  u"1234.57"_s, u"135.80"_s, u"0.75000"_s, u"0.01"_s,
                                  u"0.01"_s,    u"0"_s,      u"0"_s,       u"0"_s,
                                  u"135.81"_s,  u"106.94"_s, u"106.94"_s};
        // The rounding of the unit price is multiplied by the area here: 9999999.99 x 2.5 becomes
        // 24999999.98, and 761.81 times that is 19045249984.76. The area is already cut to two
        // decimals from 761.8125.
        QTest::newRow("board: largest sizes and prices")
            << Kind(&BoardLine) << QStringList{u"2774"_s,     u"2774"_s, u"99"_s,   u"9999999.99"_s,
                                               u"99999.99"_s, u"AABB"_s, QString(), QString()}
            << 2.5
            << QStringList{u"2774"_s,
                           u"2774"_s,
                           u"99"_s,
                           u"761.81000000000000000000"_s,
                           u"24999999.98"_s,
                           u"19045249984.76"_s,
                           u"1098.50400"_s,
                           u"249999.98"_s,
                           u"274625978.03"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"19319875962.79"_s,
                           u"15212500758.10"_s,
                           u"6085000303.24"_s};
        // One square millimetre rounds to an area of 0.00, so the whole line is worth nothing, yet
        // it is stored and not refused. The unused edgings keep their bare "0" beside the "0.00"
        // of computed amounts.
        QTest::newRow("board: one square millimetre")
            << Kind(&BoardLine)
            << QStringList{u"1"_s, u"1"_s, u"1"_s, u"0.01"_s, QString(), QString(), QString(), QString()}
            << 1.0 << QStringList{u"1"_s,    u"1"_s,    u"1"_s,   u"0.00000000000000000000"_s,
                                  u"0.01"_s, u"0.00"_s, u"0"_s,   u"0"_s,
                                  u"0"_s,    u"0"_s,    u"0"_s,   u"0"_s,
                                  u"0.00"_s, u"0.00"_s, u"0.00"_s};
        // 1000.123456789 x 1.1 is rounded to 1100.14 before the area is applied: 0.25 x 1100.14 =
        // 275.035, stored as 275.04. The purchase price comes from the rounded net, 222.06 / 1.1 =
        // 201.87; starting from the gross 282.02 would give 201.88.
        QTest::newRow("board: many decimals")
            << Kind(&BoardLine) << QStringList{u"501"_s,        u"499"_s, u"1"_s,       u"1000.123456789"_s,
                                               u"12.3456789"_s, u"A"_s,   u"0.33333"_s, u"B"_s}
            << 1.1 << QStringList{u"501"_s,     u"499"_s,     u"1"_s,       u"0.25000000000000000000"_s,
                                  u"1100.14"_s, u"275.04"_s,  u"0.50100"_s, u"13.58"_s,
                                  u"6.80"_s,    u"0.49900"_s, u"0.37"_s,    u"0.18"_s,
                                  u"282.02"_s,  u"222.06"_s,  u"201.87"_s};
        // Half-way values at several steps: 0.135 square metres becomes 0.14, 0.14 x 1.25 = 0.175
        // becomes 0.18, and 0.3 m x 0.25 = 0.075 becomes 0.08. With a multiplier below one the
        // purchase price is above the net: 0.20 / 0.5 = 0.40.
        QTest::newRow("board: halves")
            << Kind(&BoardLine)
            << QStringList{u"450"_s, u"300"_s, u"1"_s, u"2.5"_s, u"0.5"_s, u"B"_s, QString(), QString()}
            << 0.5 << QStringList{u"450"_s,  u"300"_s,  u"1"_s,       u"0.14000000000000000000"_s,
                                  u"1.25"_s, u"0.18"_s, u"0.30000"_s, u"0.25"_s,
                                  u"0.08"_s, u"0"_s,    u"0"_s,       u"0"_s,
                                  u"0.26"_s, u"0.20"_s, u"0.40"_s};
        // The area and the prices treat ties differently. 0.5 x 0.25 = 0.125 square metres is
        // stored as 0.12, while the prices 1.005 and 2.675 go up to 1.01 and 2.68. Using one
        // rounding routine for both would change this row.
        QTest::newRow("board: area tie, price tie")
            << Kind(&BoardLine)
            << QStringList{u"500"_s, u"250"_s, u"1"_s, u"1.005"_s, u"2.675"_s, u"A"_s, QString(), QString()}
            << 1.0 << QStringList{u"500"_s,  u"250"_s,  u"1"_s,       u"0.12000000000000000000"_s,
                                  u"1.01"_s, u"0.12"_s, u"0.50000"_s, u"2.68"_s,
                                  u"1.34"_s, u"0"_s,    u"0"_s,       u"0"_s,
                                  u"1.46"_s, u"1.15"_s, u"1.15"_s};
        // A decimal comma in a price is read as a decimal point: 3333,33 x 1.27 = 4233.33. Here
        // the multiplier happens to equal the VAT factor, so the net 1230.44 is divided by 1.27
        // once more to reach the purchase price 968.85.
        QTest::newRow("board: comma price, multiplier 1.27")
            << Kind(&BoardLine) << QStringList{u"700"_s,   u"500"_s, u"1"_s,    u"3333,33"_s,
                                               u"45,55"_s, u"AA"_s,  QString(), QString()}
            << 1.27 << QStringList{u"700"_s,     u"500"_s,     u"1"_s,       u"0.35000000000000000000"_s,
                                   u"4233.33"_s, u"1481.67"_s, u"1.40000"_s, u"57.85"_s,
                                   u"80.99"_s,   u"0"_s,       u"0"_s,       u"0"_s,
                                   u"1562.66"_s, u"1230.44"_s, u"968.85"_s};
        // 0.01 square metres x 63.50 = 0.635 is rounded to 0.64 first, and the net is taken from
        // that rounded gross: 0.64 / 1.27 = 0.504, stored as 0.50.
        QTest::newRow("board: net of a gross near a half cent")
            << Kind(&BoardLine)
            << QStringList{u"100"_s, u"100"_s, u"1"_s, u"63.5"_s, QString(), QString(), QString(), QString()}
            << 1.0 << QStringList{u"100"_s,   u"100"_s,  u"1"_s,   u"0.01000000000000000000"_s,
                                  u"63.50"_s, u"0.64"_s, u"0"_s,   u"0"_s,
                                  u"0"_s,     u"0"_s,    u"0"_s,   u"0"_s,
                                  u"0.64"_s,  u"0.50"_s, u"0.50"_s};
        // The lower-case b counts like a capital: 600 + 600 + 3000 mm gives 4.2 m of decor, worth
        // 2100.00. The worktop itself is priced by the running metre, 3 m x 8000.00, and the depth
        // of 600 does not enter that amount.
        QTest::newRow("worktop: decor on three edges")
            << Kind(&WorktopLine)
            << QStringList{u"3000"_s, u"600"_s, u"1"_s, u"bBA"_s, u"8000.00"_s, u"500.00"_s} << 1.0
            << QStringList{u"3000"_s,     u"600"_s,      u"1"_s,        u"8000.00"_s,  u"4.20000"_s,
                           u"24000.00"_s, u"2100.00"_s,  u"26100.00"_s, u"24000.00"_s, u"2100.00"_s,
                           u"26100.00"_s, u"20551.18"_s, u"20551.18"_s};
        // The multiplier applies to the worktop but not to the decor: 5 m x 7999.5 x 1.5 =
        // 59996.25, while 5 m x 0.5 stays 2.50. The purchase price therefore comes from the sum
        // before the multiplier, (39997.50 + 2.50) / 1.27 = 31496.06, and not from dividing the
        // net by 1.5.
        QTest::newRow("worktop: halves and multiplier")
            << Kind(&WorktopLine) << QStringList{u"2500"_s, u"599"_s, u"2"_s, u"A"_s, u"7999.5"_s, u"0.5"_s}
            << 1.5 << QStringList{u"2500"_s,     u"599"_s,      u"2"_s,        u"7999.5"_s,   u"5.00000"_s,
                                  u"59996.25"_s, u"2.50"_s,     u"59998.75"_s, u"59996.25"_s, u"2.50"_s,
                                  u"59998.75"_s, u"47243.11"_s, u"31496.06"_s};
        // The worktop unit price is stored exactly as typed, all four decimals included, and the
        // rounding comes after the multiplication: 12.3 m x 12345.6789 x 1.15 = 174629.63.
        QTest::newRow("worktop: many decimals")
            << Kind(&WorktopLine)
            << QStringList{u"4100"_s, u"40"_s, u"3"_s, u"AABB"_s, u"12345.6789"_s, u"333.333"_s} << 1.15
            << QStringList{u"4100"_s,      u"40"_s,        u"3"_s,         u"12345.6789"_s, u"24.84000"_s,
                           u"174629.63"_s, u"8279.99"_s,   u"182909.62"_s, u"174629.63"_s,  u"8279.99"_s,
                           u"182909.62"_s, u"144023.32"_s, u"126088.06"_s};
        QTest::newRow("worktop: tiny")
            << Kind(&WorktopLine) << QStringList{u"1"_s, u"40"_s, u"1"_s, u"b"_s, u"0.01"_s, u"0.01"_s} << 1.0
            << QStringList{u"1"_s,    u"40"_s,   u"1"_s,    u"0.01"_s, u"0.04000"_s, u"0.00"_s, u"0.00"_s,
                           u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,    u"0.00"_s};
        // Unlike the board lines, the multiplied unit price is not rounded on the way: 4095.9 m x
        // 2499999.975 = 10239749897.60. Rounding it to 2499999.98 first would add about 20.
        QTest::newRow("worktop: large")
            << Kind(&WorktopLine)
            << QStringList{u"4100"_s, u"600"_s, u"999"_s, u"AA"_s, u"999999.99"_s, u"99999.99"_s} << 2.5
            << QStringList{u"4100"_s,
                           u"600"_s,
                           u"999"_s,
                           u"999999.99"_s,
                           u"8191.80000"_s,
                           u"10239749897.60"_s,
                           u"819179918.08"_s,
                           u"11058929815.68"_s,
                           u"10239749897.60"_s,
                           u"819179918.08"_s,
                           u"11058929815.68"_s,
                           u"8707818752.50"_s,
                           u"3870141635.53"_s};
        // The tied prices 2.675 and 1.005 are used unrounded: 1.005 m x 2.675 = 2.688 gives 2.69,
        // and 0.3 m x 1.005 = 0.3015 gives 0.30.
        QTest::newRow("worktop: price ties")
            << Kind(&WorktopLine) << QStringList{u"1005"_s, u"300"_s, u"1"_s, u"B"_s, u"2.675"_s, u"1.005"_s}
            << 1.0
            << QStringList{u"1005"_s, u"300"_s,  u"1"_s,    u"2.675"_s, u"0.30000"_s, u"2.69"_s, u"0.30"_s,
                           u"2.99"_s, u"2.69"_s, u"0.30"_s, u"2.99"_s,  u"2.35"_s,    u"2.35"_s};
        // The same net price is kept in two forms: arajanlatkor_netto_eladasi_ar holds whole
        // units, "32900", and the discounted column holds two decimals, "32900.00".
        QTest::newRow("store article: whole price")
            << Kind(&StoreArticleLine) << QStringList{u"32900.00"_s} << 1.0
            << QStringList{u"1"_s,        u"41783.00"_s, u"41783.00"_s, u"32900"_s,   u"32900.00"_s,
                           u"41783.00"_s, u"41783.00"_s, u"32900.00"_s, u"32900.00"_s};
        // The multiplier raises the plain columns as well as those starting with kedv: 32900 x
        // 1.15 = 37835, and 37835 x 1.27 = 48050.45. Only the purchase price keeps the article's
        // own 32900.00.
        QTest::newRow("store article: multiplier 1.15")
            << Kind(&StoreArticleLine) << QStringList{u"32900"_s} << 1.15
            << QStringList{u"1"_s,        u"48050.45"_s, u"48050.45"_s, u"37835"_s,   u"37835.00"_s,
                           u"48050.45"_s, u"48050.45"_s, u"32900.00"_s, u"37835.00"_s};
        QTest::newRow("store article: gross on a half cent")
            << Kind(&StoreArticleLine) << QStringList{u"0.5"_s} << 1.0
            << QStringList{u"1"_s,    u"0.64"_s, u"0.64"_s, u"1"_s,   u"0.50"_s,
                           u"0.64"_s, u"0.64"_s, u"0.50"_s, u"0.50"_s};
        QTest::newRow("store article: many decimals")
            << Kind(&StoreArticleLine) << QStringList{u"1234.56789"_s} << 1.33
            << QStringList{u"1"_s,       u"2085.31"_s, u"2085.31"_s, u"1642"_s,   u"1641.98"_s,
                           u"2085.31"_s, u"2085.31"_s, u"1234.57"_s, u"1641.98"_s};
        // The product 99999999.99 x 2.5 = 249999999.975 is expected as .97 here, although smaller
        // ties in this table go up. The gross 317499999.97 follows from the unrounded product;
        // 249999999.97 x 1.27 would end in .96.
        QTest::newRow("store article: large")
            << Kind(&StoreArticleLine) << QStringList{u"99999999.99"_s} << 2.5
            << QStringList{u"1"_s,
                           u"317499999.97"_s,
                           u"317499999.97"_s,
                           u"250000000"_s,
                           u"249999999.97"_s,
                           u"317499999.97"_s,
                           u"317499999.97"_s,
                           u"99999999.99"_s,
                           u"249999999.97"_s};
        // The gross is computed from the unrounded net: 0.01 x 0.5 = 0.005 is stored as 0.00, yet
        // 0.005 x 1.27 = 0.00635 still gives a gross of 0.01. A line can thus show a gross amount
        // beside a net of zero.
        QTest::newRow("store article: small")
            << Kind(&StoreArticleLine) << QStringList{u"0.01"_s} << 0.5
            << QStringList{u"1"_s,    u"0.01"_s, u"0.01"_s, u"0"_s,   u"0.00"_s,
                           u"0.01"_s, u"0.01"_s, u"0.01"_s, u"0.00"_s};
        // An empty list price counts as zero and does not stop the line; the amounts are written
        // as zeros and not left empty.
        QTest::newRow("store article: no price")
            << Kind(&StoreArticleLine) << QStringList{QString()} << 1.0
            << QStringList{u"1"_s,    u"0.00"_s, u"0.00"_s, u"0"_s,   u"0.00"_s,
                           u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s};
        QTest::newRow("store article: comma")
            << Kind(&StoreArticleLine) << QStringList{u"1,5"_s} << 1.0
            << QStringList{u"1"_s,    u"1.91"_s, u"1.91"_s, u"2"_s,   u"1.50"_s,
                           u"1.91"_s, u"1.91"_s, u"1.50"_s, u"1.50"_s};
        QTest::newRow("forest: comma quantity")
            << Kind(&ForestLine) << QStringList{u"4,1"_s, u"9900.00"_s} << 1.0
            << QStringList{u"4.1"_s, u"9900.00"_s, u"40590.00"_s, u"51549.30"_s, u"40590.00"_s};
        QTest::newRow("forest: half, gross on a half cent")
            << Kind(&ForestLine) << QStringList{u"0.5"_s, u"1"_s} << 1.0
            << QStringList{u"0.5"_s, u"1.00"_s, u"0.50"_s, u"0.64"_s, u"0.50"_s};
        // The purchase price leaves the multiplier out: 1.125 x 333.333 = 375.00, against 1.125 x
        // 333.333 x 1.15 = 431.25 for the sale.
        QTest::newRow("forest: many decimals")
            << Kind(&ForestLine) << QStringList{u"1.125"_s, u"333.333"_s} << 1.15
            << QStringList{u"1.125"_s, u"383.33"_s, u"431.25"_s, u"547.69"_s, u"375.00"_s};
        QTest::newRow("forest: large") << Kind(&ForestLine) << QStringList{u"9999"_s, u"99999.99"_s} << 2.5
                                       << QStringList{u"9999"_s, u"249999.98"_s, u"2499749750.03"_s,
                                                      u"3174682182.53"_s, u"999899900.01"_s};
        QTest::newRow("forest: small") << Kind(&ForestLine) << QStringList{u",01"_s, u"0.01"_s} << 1.0
                                       << QStringList{u"0.01"_s, u"0.01"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s};
        // The rounded unit price is for display only. 3 x 2.675 = 8.025 gives 8.03, where 3 x 2.68
        // would give 8.04; the gross also starts from the unrounded amount, 8.025 x 1.27 = 10.19,
        // where 8.03 would give 10.20.
        QTest::newRow("forest: unit price tie")
            << Kind(&ForestLine) << QStringList{u"3"_s, u"2.675"_s} << 1.0
            << QStringList{u"3"_s, u"2.68"_s, u"8.03"_s, u"10.19"_s, u"8.03"_s};
        QTest::newRow("forest: multiplier 1.27")
            << Kind(&ForestLine) << QStringList{u"2"_s, u"790.50"_s} << 1.27
            << QStringList{u"2"_s, u"1003.94"_s, u"2007.87"_s, u"2549.99"_s, u"1581.00"_s};
        QTest::newRow("other furniture: one piece")
            << Kind(&OtherFurnitureLine) << QStringList{u"1"_s, u"34200.00"_s, u"26676.00"_s} << 1.0
            << QStringList{u"1"_s,        u"34200.00"_s, u"43434.00"_s, u"34200.00"_s, u"43434.00"_s,
                           u"26676.00"_s, u"34200"_s,    u"43434"_s,    u"34200"_s,    u"43434"_s};
        // The ft columns hold the same amounts in whole units, rounded on their own: 0.5 and 0.635
        // both become "1" next to "0.50" and "0.64".
        QTest::newRow("other furniture: gross on a half cent")
            << Kind(&OtherFurnitureLine) << QStringList{u"1"_s, u"0.5"_s, u"0.25"_s} << 1.0
            << QStringList{u"1"_s,    u"0.50"_s, u"0.64"_s, u"0.50"_s, u"0.64"_s,
                           u"0.25"_s, u"1"_s,    u"1"_s,    u"1"_s,    u"1"_s};
        QTest::newRow("other furniture: many decimals")
            << Kind(&OtherFurnitureLine) << QStringList{u"7"_s, u"1234.56789"_s, u"999.999"_s} << 1.0
            << QStringList{u"7"_s,       u"1234.57"_s, u"1567.90"_s, u"8641.98"_s, u"10975.31"_s,
                           u"6999.99"_s, u"1235"_s,    u"1568"_s,    u"8642"_s,    u"10975"_s};
        QTest::newRow("other furniture: large")
            << Kind(&OtherFurnitureLine) << QStringList{u"999"_s, u"9999999.99"_s, u"8888888.88"_s} << 1.0
            << QStringList{u"999"_s,           u"9999999.99"_s,     u"12699999.99"_s,
                           u"9989999990.01"_s, u"12687299987.31"_s, u"8879999991.12"_s,
                           u"10000000"_s,      u"12700000"_s,       u"9989999990"_s,
                           u"12687299987"_s};
        // Each column is rounded from its own unrounded product, so they need not multiply up: the
        // unit gross 0.0127 is 0.01, while three pieces make 0.0381, stored as 0.04. The purchase
        // side is 3 x 0.005 = 0.015, stored as 0.02.
        QTest::newRow("other furniture: small, comma price")
            << Kind(&OtherFurnitureLine) << QStringList{u"3"_s, u"0,01"_s, u"0,005"_s} << 1.0
            << QStringList{u"3"_s,    u"0.01"_s, u"0.01"_s, u"0.03"_s, u"0.04"_s,
                           u"0.02"_s, u"0"_s,    u"0"_s,    u"0"_s,    u"0"_s};
        // The totals use the area rounded to three decimals: 18923.00 x 0.472 = 8931.656. They are
        // stored with twenty decimals, unlike the unit prices with two, so any change in an
        // earlier rounding step becomes visible here.
        QTest::newRow("front: series size")
            << Kind(&FrontLine) << QStringList{u"2"_s,      u"396"_s,  u"596"_s,  u"14900.00"_s,
                                               u"series"_s, QString(), QString(), QString()}
            << 1.0
            << QStringList{u"2"_s,
                           u"18923.00"_s,
                           u"18923.00"_s,
                           u"8931.65600000000000000000"_s,
                           u"8931.65600000000000000000"_s,
                           u"0.472"_s,
                           u"396"_s,
                           u"596"_s,
                           u"396x596"_s,
                           u"0.472"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"SZÉRIA kat.:2"_s};
        // A series front adds rebating to the rounded gross price: (18923.70 + 4445.0635) x 0.636
        // = 14862.533586. The sale side takes the rounded 21762.26 plus 4445.0635 x 1.15, again
        // times 0.636. The unit price columns leave the rebating out.
        QTest::newRow("front: series, multiplier and rebating")
            << Kind(&FrontLine) << QStringList{u"3"_s,      u"716"_s,     u"296"_s,  u"14900.55"_s,
                                               u"series"_s, u"rebated"_s, QString(), QString()}
            << 1.15
            << QStringList{u"3"_s,
                           u"18923.70"_s,
                           u"21762.26"_s,
                           u"14862.53358600000000000000"_s,
                           u"17091.91680390000000000000"_s,
                           u"0.636"_s,
                           u"716"_s,
                           u"296"_s,
                           u"716x296"_s,
                           u"0.636"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0.636"_s,
                           u"SZÉRIA kat.:2"_s};
        QTest::newRow("front: custom solid")
            << Kind(&FrontLine) << QStringList{u"1"_s,      u"1000"_s, u"500"_s,  u"14900"_s,
                                               u"custom"_s, QString(), QString(), QString()}
            << 1.0
            << QStringList{u"1"_s,
                           u"24003.00"_s,
                           u"24003.00"_s,
                           u"12001.50000000000000000000"_s,
                           u"12001.50000000000000000000"_s,
                           u"0.500"_s,
                           u"1000"_s,
                           u"500"_s,
                           u"1000x500"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0.500"_s,
                           u"0"_s,
                           u"0"_s,
                           u"EGYEDI"_s};
        // Here the custom price enters the total unrounded, unlike the series row above: (22900.55
        // + 3500.05) x 1.27 = 33528.762, times 21 square metres = 704104.002. With the rounded
        // 29083.70 the total would end in .0335. The sale total is this figure times 1.333.
        QTest::newRow("front: custom glazed, many decimals")
            << Kind(&FrontLine) << QStringList{u"7"_s,      u"2500"_s,    u"1200"_s,   u"14900"_s,
                                               u"custom"_s, u"rebated"_s, u"glazed"_s, QString()}
            << 1.333
            << QStringList{u"7"_s,
                           u"29083.70"_s,
                           u"38768.57"_s,
                           u"704104.00200000000000000000"_s,
                           u"938570.63466600000000000000"_s,
                           u"21.000"_s,
                           u"2500"_s,
                           u"1200"_s,
                           u"2500x1200"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"21.000"_s,
                           u"21.000"_s,
                           u"EGYEDI ÜVEGES"_s};
        // The irregular price is already gross and affects only the totals: 25000.50 x 0.259 =
        // 6475.1295, times 1.2 for the sale. The unit price columns keep the ordinary custom price
        // of 24003.00.
        QTest::newRow("front: custom irregular price")
            << Kind(&FrontLine) << QStringList{u"1"_s,      u"777"_s,  u"333"_s,  u"14900"_s,
                                               u"custom"_s, QString(), QString(), u"25000.50"_s}
            << 1.2
            << QStringList{u"1"_s,
                           u"24003.00"_s,
                           u"28803.60"_s,
                           u"6475.12950000000000000000"_s,
                           u"7770.15540000000000000000"_s,
                           u"0.259"_s,
                           u"777"_s,
                           u"333"_s,
                           u"777x333"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0.259"_s,
                           u"0"_s,
                           u"0"_s,
                           u"EGYEDI"_s};
        QTest::newRow("front: too small for the pattern")
            << Kind(&FrontLine) << QStringList{u"1"_s,      u"120"_s,  u"300"_s,  u"14900"_s,
                                               u"custom"_s, QString(), QString(), QString()}
            << 1.0
            << QStringList{u"1"_s,
                           u"24003.00"_s,
                           u"24003.00"_s,
                           u"864.10800000000000000000"_s,
                           u"864.10800000000000000000"_s,
                           u"0.036"_s,
                           u"120"_s,
                           u"300"_s,
                           u"120x300"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0.036"_s,
                           u"0"_s,
                           u"0"_s,
                           u"EGYEDI"_s};
        // The price of 0.5 does not reach any calculation, because the missing quantity ends the
        // line first. Family blocks behave otherwise: there an empty quantity counts as one.
        QTest::newRow("front: empty quantity, half-cent unit")
            << Kind(&FrontLine) << QStringList{QString(),   u"396"_s,  u"596"_s,  u"0.5"_s,
                                               u"series"_s, QString(), QString(), QString()}
            << 1.0 << QStringList{u"refused"_s};
        // The line total starts from the unrounded unit price: 1990.50 x 1.27 = 2527.935, times 3
        // = 7583.805, stored as 7583.81. Three times the stored 2527.94 would give 7583.82.
        QTest::newRow("front other product: pieces")
            << Kind(&FrontOtherProductLine) << QStringList{u"3"_s, u"1990.50"_s} << 1.0
            << QStringList{u"3"_s, u"2527.94"_s, u"2527.94"_s, u"7583.81"_s, u"7583.81"_s};
        // The multiplier is applied to the unrounded gross as well: 0.635 x 1.15 = 0.730 gives
        // 0.73, where 0.64 x 1.15 would give 0.74.
        QTest::newRow("front other product: half cent, multiplier")
            << Kind(&FrontOtherProductLine) << QStringList{u"1"_s, u"0.5"_s} << 1.15
            << QStringList{u"1"_s, u"0.64"_s, u"0.73"_s, u"0.64"_s, u"0.73"_s};
        QTest::newRow("front other product: large")
            << Kind(&FrontOtherProductLine) << QStringList{u"999"_s, u"999999.99"_s} << 2.5
            << QStringList{u"999"_s, u"1269999.99"_s, u"3174999.97"_s, u"1268729987.31"_s,
                           u"3171824968.28"_s};
    }
    void withoutStore()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, typed);
        QFETCH(double, multiplier);
        // QTEST compares with the "stored" column of the current row. A refusal or an unknown
        // column yields a list of one text, which cannot match a row that expects a full line.
        QTEST(kind(typed, multiplier), "stored");
    }

    // Element lines of family 1 as the item dialog writes them: quantity, overhangs, worktop kind.
    void familyElement_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("prices"); // purchase, own net, list net, own gross
        QTest::addColumn<QStringList>("typed");  // quantity, left, right overhang; "base" / "surcharge"
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("plain element")
            << u"RELKA-A-2A-60"_s << QStringList{u"26676.00"_s, u"34200.00"_s, u"34200.00"_s, u"43434.00"_s}
            << QStringList{u"1"_s, u"0"_s, u"0"_s, u"base"_s}
            << QStringList{u"1"_s,     u"34200.00"_s, u"43434.00"_s, u"26676.00"_s,
                           u"34200"_s, u"43434"_s,    u"26676"_s};
        // The two overhangs add up to 55 mm and raise the gross by 132.00, which is 2.40 per
        // millimetre. The net rises by 132 / 1.27 = 103.94, and the purchase price by 88.35.
        QTest::newRow("overhangs 25 + 30 mm")
            << u"RELKA-A-2A-60"_s << QStringList{u"26676.00"_s, u"34200.00"_s, u"34200.00"_s, u"43434.00"_s}
            << QStringList{u"1"_s, u"25"_s, u"30"_s, u"base"_s}
            << QStringList{u"1"_s,     u"34303.94"_s, u"43566.00"_s, u"26764.35"_s,
                           u"34304"_s, u"43566"_s,    u"26764"_s};
        // The surcharge worktop adds 4140.00 gross per piece, so two pieces make 2 x 43434 + 8280
        // = 95148.00. The surcharge follows the quantity; it is not charged once per line.
        QTest::newRow("surcharge worktop, two pieces")
            << u"RELKA-A-2A-60"_s << QStringList{u"26676.00"_s, u"34200.00"_s, u"34200.00"_s, u"43434.00"_s}
            << QStringList{u"2"_s, u"0"_s, u"0"_s, u"surcharge"_s}
            << QStringList{u"2"_s,     u"74919.69"_s, u"95148.00"_s, u"58893.73"_s,
                           u"74920"_s, u"95148"_s,    u"58894"_s};
        QTest::newRow("surcharge worktop and overhangs, many decimals")
            << u"RELKA-A-2A-60"_s
            << QStringList{u"1234.5678"_s, u"2345.6789"_s, u"2345.6789"_s, u"2979.012"_s}
            << QStringList{u"3"_s, u"15"_s, u"5"_s, u"surcharge"_s}
            << QStringList{u"3"_s,     u"16953.57"_s, u"21531.04"_s, u"12132.76"_s,
                           u"16954"_s, u"21531"_s,    u"12133"_s};
        QTest::newRow("half-cent prices")
            << u"RELKA-A-2A-60"_s << QStringList{u"0.005"_s, u"0.5"_s, u"0.5"_s, u"0.635"_s}
            << QStringList{u"1"_s, u"0"_s, u"0"_s, u"base"_s}
            << QStringList{u"1"_s, u"0.50"_s, u"0.64"_s, u"0.01"_s, u"1"_s, u"1"_s, u"0"_s};
        // The gross is built from the net price times 1.27 and not from the catalogue's gross: 9 x
        // 12699999.9873 + 9 x 2.40 = 114300021.49. Nine times the catalogue's 12699999.99 plus the
        // same overhang would end in .51.
        QTest::newRow("large prices")
            << u"RELKA-A-2A-60"_s
            << QStringList{u"9999999.99"_s, u"9999999.99"_s, u"9999999.99"_s, u"12699999.99"_s}
            << QStringList{u"9"_s, u"0"_s, u"1"_s, u"base"_s}
            << QStringList{u"9"_s,        u"90000016.92"_s, u"114300021.49"_s, u"90000014.37"_s,
                           u"90000017"_s, u"114300021"_s,   u"90000014"_s};
        // Both the surcharge worktop and the 20 mm overhang are ignored for this element, so the
        // stored amounts equal the catalogue prices.
        QTest::newRow("upper element, no worktop price")
            << u"RELKA-F-2A-60"_s << QStringList{u"20904.00"_s, u"26800.00"_s, u"26800.00"_s, u"34036.00"_s}
            << QStringList{u"1"_s, u"20"_s, u"0"_s, u"surcharge"_s}
            << QStringList{u"1"_s,     u"26800.00"_s, u"34036.00"_s, u"20904.00"_s,
                           u"26800"_s, u"34036"_s,    u"20904"_s};
    }
    void familyElement()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, typed);
        // The old prices have to be read before SetItemPrices overwrites them, as they are the
        // only copy to write back.
        const ItemPrices before = ItemPricesOf(code);
        SetItemPrices(code, {prices[0], prices[1], prices[2], prices[3]});
        const bool base = typed[3] == u"base"_s;
        const auto item = families::FindActiveItem(code);
        QVERIFY(item);
        families::ElementEntry e;
        e.quoteId = FamilyQuote(base);
        e.katalogusAdatId = item->katalogus_adat_id;
        e.quantity = typed[0];
        e.left = typed[1];
        e.right = typed[2];
        e.group = 0;
        // Whether the worktop group applies is asked from the element's code, so the test fills
        // the entry by the same rule function for lower and upper elements.
        e.groupShown = !families::StandsUnderNoWorktop(code);
        e.baseWorktop = base;
        const families::SaveResult saved =
            families::SaveElement(e, families::LineMode::New, QString(), User, Stamp);
        // The catalogue is put back before the result is examined: a failing QCOMPARE leaves the
        // slot at once, and the changed prices would otherwise stay for the rows that follow.
        SetItemPrices(code, before);
        // The enum values are compared as integers so that a mismatch prints the number of the
        // refusal.
        QCOMPARE(int(saved.refusal), int(families::SaveRefusal::None));
        QTEST(FamilyLineTexts(saved.lineId), "stored");
    }

    // Block lines: the quantity as typed, the catalogue prices of the block.
    void familyBlock_data()
    {
        QTest::addColumn<QStringList>("prices"); // purchase, own net, list net, own gross
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QStringList>("stored");
        // An empty quantity is stored as "1". The net comes from the list price, 34000.00, and not
        // from the own net of 34200.00, while the gross is the catalogue's own gross. The two
        // columns are therefore not related by 1.27 here.
        QTest::newRow("block: empty quantity is one")
            << QStringList{u"26676.00"_s, u"34200.00"_s, u"34000.00"_s, u"43434.00"_s} << QString()
            << QStringList{u"1"_s,     u"34000.00"_s, u"43434.00"_s, u"26676.00"_s,
                           u"34000"_s, u"43434"_s,    u"26676"_s};
        QTest::newRow("block: three")
            << QStringList{u"26676.00"_s, u"34200.00"_s, u"34000.00"_s, u"43434.00"_s} << u"3"_s
            << QStringList{u"3"_s,      u"102000.00"_s, u"130302.00"_s, u"80028.00"_s,
                           u"102000"_s, u"130302"_s,    u"80028"_s};
        // The list net 0.125 rounds to 0.13 with two decimals but to "0" in whole units, because
        // both texts are made from the catalogue price and not one from the other.
        QTest::newRow("block: half-cent prices")
            << QStringList{u"0.005"_s, u"0.5"_s, u"0.125"_s, u"0.635"_s} << u"1"_s
            << QStringList{u"1"_s, u"0.13"_s, u"0.64"_s, u"0.01"_s, u"0"_s, u"1"_s, u"0"_s};
        QTest::newRow("block: many decimals")
            << QStringList{u"1234.5678"_s, u"2345.6789"_s, u"2222.2222"_s, u"2979.012"_s} << u"7"_s
            << QStringList{u"7"_s,     u"15555.56"_s, u"20853.08"_s, u"8641.97"_s,
                           u"15556"_s, u"20853"_s,    u"8642"_s};
        // The gross is 999 times the catalogue's gross, 12687299990.01. The same net price and
        // quantity in other furniture give 12687299987.31, since that kind multiplies the net by
        // 1.27.
        QTest::newRow("block: large")
            << QStringList{u"9999999.99"_s, u"9999999.99"_s, u"9999999.99"_s, u"12699999.99"_s} << u"999"_s
            << QStringList{u"999"_s,        u"9989999990.01"_s, u"12687299990.01"_s, u"9989999990.01"_s,
                           u"9989999990"_s, u"12687299990"_s,   u"9989999990"_s};
    }
    void familyBlock()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, quantity);
        const QString code = u"RELKA-A-2A-60"_s;
        const ItemPrices before = ItemPricesOf(code);
        SetItemPrices(code, {prices[0], prices[1], prices[2], prices[3]});
        // The block is saved while the test prices are in the catalogue, because SaveBlock
        // receives only the code and the quantity. A fresh quote is created for each row as part
        // of the call.
        const families::BlockResult saved = families::SaveBlock(
            code, quantity, FamilyQuote(true), families::LineMode::New, QString(), User, Stamp);
        SetItemPrices(code, before);
        QCOMPARE(int(saved.outcome), int(families::BlockOutcome::Saved));
        QTEST(FamilyLineTexts(saved.lineId), "stored");
    }

    // The header's totals: the lines' gross values, the five accessory counts as typed, one list
    // price and discount for all five, the multiplier.
    void familyHeader_data()
    {
        QTest::addColumn<QStringList>("lineGross");
        QTest::addColumn<QStringList>("counts"); // cornice, light strip, splashback metres, end caps, corners
        QTest::addColumn<QStringList>("listPrice"); // gross list price, discount %
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QStringList>("stored");
        // With no accessories the total is the sum of the line values, 1270.00, and the net is
        // that divided by 1.27. The metres are stored with two decimals even at zero, "0.00",
        // while the four piece counts stay "0".
        QTest::newRow("header: lines only")
            << QStringList{u"1000.00"_s, u"270.00"_s} << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}
            << QStringList{u"6900.00"_s, u"10"_s} << 1.0
            << QStringList{u"0"_s,    u"0"_s,    u"0.00"_s, u"0"_s,    u"0"_s,       u"0.00"_s,
                           u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"1270.00"_s, u"1000.00"_s};
        // The unit price is 200.00 less 10 percent, times 1.5 = 270.00, so three pieces make
        // 810.00 and 1.5 m makes 405.00. The multiplier touches the accessories only: 2295.00 is
        // added to the line value of 1000.00 as it stands.
        QTest::newRow("header: accessories, multiplier 1.5")
            << QStringList{u"1000.00"_s} << QStringList{u"3"_s, u"1"_s, u"1,5"_s, u"2"_s, u"1"_s}
            << QStringList{u"200.00"_s, u"10"_s} << 1.5
            << QStringList{u"3"_s,      u"1"_s,      u"1.50"_s,   u"2"_s,      u"1"_s,       u"810.00"_s,
                           u"270.00"_s, u"405.00"_s, u"540.00"_s, u"270.00"_s, u"3295.00"_s, u"2594.49"_s};
        // The total is summed before rounding: 4.5 x 0.635 + 0.01 = 2.8675, stored as 2.87. Adding
        // up the five stored accessory values and the line would give 2.89.
        QTest::newRow("header: half-cent accessories")
            << QStringList{u"0.01"_s} << QStringList{u"1"_s, u"1"_s, u"0,5"_s, u"1"_s, u"1"_s}
            << QStringList{u"1.27"_s, u"50"_s} << 1.0
            << QStringList{u"1"_s,    u"1"_s,    u"0.50"_s, u"1"_s,    u"1"_s,    u"0.64"_s,
                           u"0.64"_s, u"0.32"_s, u"0.64"_s, u"0.64"_s, u"2.87"_s, u"2.26"_s};
        QTest::newRow("header: many decimals")
            << QStringList{u"1234.57"_s, u"0.63"_s} << QStringList{u"7"_s, u"2"_s, u"2,75"_s, u"3"_s, u"4"_s}
            << QStringList{u"333.333"_s, u"12.5"_s} << 1.15
            << QStringList{u"7"_s,      u"2"_s,      u"2.75"_s,    u"3"_s,       u"4"_s,       u"2347.91"_s,
                           u"670.83"_s, u"922.39"_s, u"1006.25"_s, u"1341.67"_s, u"7524.26"_s, u"5924.61"_s};
        QTest::newRow("header: large")
            << QStringList{u"99999999.99"_s, u"12345678.91"_s}
            << QStringList{u"99"_s, u"99"_s, u"99,9"_s, u"99"_s, u"99"_s}
            << QStringList{u"999999.99"_s, u"0"_s} << 2.5
            << QStringList{u"99"_s,           u"99"_s,           u"99.90"_s,         u"99"_s,
                           u"99"_s,           u"247499997.53"_s, u"247499997.53"_s,  u"249749997.50"_s,
                           u"247499997.53"_s, u"247499997.53"_s, u"1352095666.50"_s, u"1064642257.09"_s};
    }
    void familyHeader()
    {
        QFETCH(QStringList, lineGross);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, listPrice);
        QFETCH(double, multiplier);
        const QStringList accessories{u"parkanylec"_s, u"fenylec"_s, u"vizveto"_s, u"vizvetoveg"_s,
                                      u"vizveto_sarok"_s};
        // Names and values are appended in pairs, list price then discount, for each accessory.
        // The saved texts are collected in the same column order, so that both updates of the
        // price row put every value in its own column.
        QStringList priceColumns, priceValues, before;
        for (const QString& a : accessories) {
            priceColumns << a + u"_brutto_listaar"_s << a + u"_kedvezmeny"_s;
            priceValues << listPrice[0] << listPrice[1];
        }
        for (const QString& c : priceColumns)
            before << One(c, u"w58_relka_egyeb_arak"_s, u"relka_egyeb_arak_id=1"_s, {});
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, priceColumns, priceValues,
                                            u"relka_egyeb_arak_id=1"_s);
        // FamilyQuote has already written a header for this quote; the entry below is saved under
        // the same number with the five accessory counts filled in.
        const QString quote = FamilyQuote(true);
        families::HeaderEntry e;
        e.family = 1;
        e.worktopId = One(u"munkalap_id"_s, u"w58_munkalapok"_s, u"sorszama=?"_s, {u"K101"_s});
        e.glassId = families::GlassChoices(true).value(0).id;
        e.cornice = counts[0];
        e.light = counts[1];
        e.metres = counts[2];
        e.endCaps = counts[3];
        e.corners = counts[4];
        QVERIFY(families::SaveHeader(quote, e));
        // The lines are inserted directly with just the quote id and the gross value, because
        // these tests are about adding up and not about pricing an element.
        for (const QString& gross : lineGross) {
            Ttable_w58_arajanlat_tetel_relka line;
            line.arajanlat_id = quote;
            line.brutto_eladasi_ar = gross;
            QVERIFY(!IFACE_BASE_w58::Insert(line).isEmpty());
        }
        // The totals must be worked out while the test's accessory prices are still in the price
        // row, so this call comes before the update that restores them.
        families::UpdateTotals(quote, multiplier);
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, priceColumns, before,
                                            u"relka_egyeb_arak_id=1"_s);
        const auto header = families::ReadHeader(quote);
        QVERIFY(header);
        // The header columns say vizveto_veg where the price row says vizvetoveg, so the accessory
        // names used above cannot be reused here. The order is the five counts, their five gross
        // values, then the gross and net totals.
        QTEST(
            Texts(*header, {u"parkanylec"_s, u"fenylec"_s, u"vizveto"_s, u"vizveto_veg"_s, u"vizveto_sarok"_s,
                            u"parkanylec_brutto_ara"_s, u"fenylec_brutto_ara"_s, u"vizveto_brutto_ara"_s,
                            u"vizveto_veg_brutto_ara"_s, u"vizveto_sarok_brutto_ara"_s,
                            u"osszesen_brutto_ar"_s, u"osszesen_netto_ar"_s}),
            "stored");
    }
};

// This main creates a core application without a GUI, so the test runs without a display. The moc
// output is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(StoredLineTextsTest)
#include "tst_stored_line_texts.moc"
