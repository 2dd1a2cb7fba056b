/*
 * Reads the catalogue behind a front order and writes the order and its lines, leaving the
 * decisions and sums to the functions of FrontRules. The dialogs' lists and lookups come first;
 * FillCatalogueValues gathers the prices that ComputeFrontLine needs. An order is opened as a
 * FrontOrderState, and its lines are saved or switched off one by one. Those line writes touch
 * neither the order's totals nor the lock, so quellan_rendeles_ujraszamolasa and ReadFrontLock
 * have to be called after them. Recalculating and closing run in transactions, and the statements
 * at the end supply the grids.
 */
#include "FrontStore.h"

#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"

#include <mutex>

using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::Titled;

namespace w58::fronts {

namespace {

using Line = Ttable_w58_r_quellan_megrendeles_tetelei;
using Order = Ttable_w58_r_quellan_megrendelesek;

// In a list from IFACE_BASE_w58::List the records start at index 1, so the first one is at 1 and a
// list holding just index 0 means nothing was found.
template <class R> std::optional<R> First(const QList<R>& rows)
{
    if (IFACE_BASE_w58::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

// Drops the unused place at index 0, giving the plain zero-based list that FrontRules and the
// dialogs expect. The result must not go through First or Rows again, or its first record would be
// lost.
template <class R> QList<R> Rows(const QList<R>& list)
{
    return list.size() > 1 ? list.mid(1) : QList<R>();
}

// Every column of the record's table, prefixed with the alias ("ft.front_tipus_id, ...").
template <class R> QString ColumnsOf(const QString& alias)
{
    QStringList columns = R::Table().ColumnNames();
    for (QString& c : columns)
        c.prepend(alias + u'.');
    return columns.join(u", "_s);
}

// The records of a select over a join whose fields are exactly ColumnsOf<R>.
template <class R>
QList<R> JoinedRows(const QString& alias, const QString& from, const QString& condition,
                    const QString& ordering, const QStringList& values)
{
    // The values come back as one flat list, row after row. RecordFrom picks them by position, so
    // the selected columns have to stand in the order of the record's fields.
    const QStringList fields =
        DB_DatabaseFunctions::SelectValues(ColumnsOf<R>(alias), from, condition, ordering, values);
    const qsizetype n = qsizetype(R::Fields().size());
    QList<R> rows;
    // With three fields and six values the offsets are 0 and 3. The condition keeps an incomplete
    // tail from being read as a record, and an empty answer gives an empty list.
    for (qsizetype offset = 0; offset + n <= fields.size(); offset += n)
        rows.append(w58::store::RecordFrom<R>(fields, offset));
    return rows;
}

// A grid column: an expression shown under its column name.
} // namespace

// ---- the price category ----

QString quellan_kategoria_kereses(const QString& maras_id, const QString& quellan_szin_id)
{
    // A category fits when it is paired with both the milling and the colour, and the two pairs,
    // the milling and the colour are all active. If several fit, the lowest sorszam wins and then
    // the lowest id, so the same choice always gets the same price.
    const QStringList ids = DB_DatabaseFunctions::SelectValues(
        u"k.quellan_kategoria_id"_s,
        u"w58_r_quellan_kategoriak k"
        u" join w58_r_quellan_kategoria_maras_parok km on km.quellan_kategoria_id = k.quellan_kategoria_id"
        u" join w58_r_quellan_marasok m on m.maras_id = km.maras_id"
        u" join w58_r_quellan_kategoria_szin_parok ks on ks.quellan_kategoria_id = k.quellan_kategoria_id"
        u" join w58_r_quellan_szinek s on s.quellan_szin_id = ks.quellan_szin_id"_s,
        u"km.active=1 and m.active=1 and ks.active=1 and s.active=1 and km.maras_id=? and ks.quellan_szin_id=?"_s,
        u"k.sorszam, k.quellan_kategoria_id"_s, {maras_id, quellan_szin_id});
    // "0" stands for no category; DecideFrontSave and the category line test for exactly this
    // text.
    return ids.isEmpty() || ids.first().isEmpty() ? u"0"_s : ids.first();
}

std::optional<Ttable_w58_r_quellan_kategoriak> CategoryById(const QString& categoryId)
{
    return IFACE_BASE_w58::Get<Ttable_w58_r_quellan_kategoriak>(categoryId);
}

std::optional<QString> IrregularCustomPrice(const QString& categoryId)
{
    // Should a category have several active prices, the one with the lowest id is used.
    const auto row = First(IFACE_BASE_w58::List<Ttable_w58_r_quellan_rendhagyo_egyedi_arak>(
        u"active=1 and quellan_kategoria_id=?"_s, u"quellan_rendhagyo_egyedi_ar_id"_s, {categoryId}));
    // The difference between no row and a row matters: without a value ComputeFrontLine falls back
    // to the general custom prices.
    return row ? std::optional(row->egyedi_meret_eladasi_ar) : std::nullopt;
}

// ---- the front line dialog ----

QList<Ttable_w58_r_quellan_szinek> ActiveColours()
{
    // ColourByFilter stops at the first match in this order, so the sorting also decides which
    // colour a typed beginning selects. The id settles equal names.
    return Rows(IFACE_BASE_w58::List<Ttable_w58_r_quellan_szinek>(
        u"active=1"_s, u"szin collate hungarian, quellan_szin_id"_s));
}

QList<Ttable_w58_r_quellan_marasok> ActiveMillings()
{
    return Rows(IFACE_BASE_w58::List<Ttable_w58_r_quellan_marasok>(u"active=1"_s, u"azonosito"_s));
}

std::optional<Ttable_w58_r_quellan_marasok> ActiveMillingByCode(const QString& code)
{
    // The code has to match as a whole, and of several active millings with the same code the one
    // with the lowest id is taken.
    return First(IFACE_BASE_w58::List<Ttable_w58_r_quellan_marasok>(u"active=1 and azonosito=?"_s,
                                                                    u"maras_id"_s, {code}));
}

std::optional<Ttable_w58_r_quellan_marasok> MillingById(const QString& millingId)
{
    return IFACE_BASE_w58::Get<Ttable_w58_r_quellan_marasok>(millingId);
}

QList<Ttable_w58_r_quellan_fronttipusok> FrontTypesOfMilling(const QString& millingId)
{
    // Sorted by the pair's id, which decides the type at index 0, the one ChooseMilling falls back
    // to. The result of JoinedRows starts at 0 already, so it does not pass through Rows.
    return JoinedRows<Ttable_w58_r_quellan_fronttipusok>(
        u"ft"_s,
        u"w58_r_quellan_maras_fronttipus_parok p"
        u" join w58_r_quellan_fronttipusok ft on ft.front_tipus_id = p.front_tipus_id"_s,
        u"p.active=1 and p.maras_id=?"_s, u"p.maras_fronttipus_par_id"_s, {millingId});
}

std::optional<Ttable_w58_r_quellan_fronttipusok> FrontTypeById(const QString& frontTypeId)
{
    return IFACE_BASE_w58::Get<Ttable_w58_r_quellan_fronttipusok>(frontTypeId);
}

namespace {

// These three parts are shared by SeriesSizes and the grid statement, so the sizes shown and the
// sizes accepted come from the same rows in the same order. The alias m is also the one
// SeriesSizes hands to JoinedRows.
const QString SeriesSizesFrom = u"w58_r_quellan_fronttipus_meret_parok p"
                                u" join w58_r_quellan_meretek m on m.meret_id = p.meret_id"_s;
const QString SeriesSizesWhere = u"p.active=1 and m.active=1 and p.front_tipus_id=?"_s;
const QString SeriesSizesOrder = u"m.szelesseg, m.magassag, m.meret_id"_s;

} // namespace

QList<SeriesSize> SeriesSizes(const QString& frontTypeId)
{
    QList<SeriesSize> sizes;
    // Stored sizes are read by the same function as typed ones, so the two compare as whole
    // millimetres. A stored text that is not a number becomes -1, which CheckFrontSize refuses
    // even if the typed side is -1 too.
    for (const Ttable_w58_r_quellan_meretek& m : JoinedRows<Ttable_w58_r_quellan_meretek>(
             u"m"_s, SeriesSizesFrom, SeriesSizesWhere, SeriesSizesOrder, {frontTypeId}))
        sizes.append(
            {m.meret_id, m.meret, FrontSize{TypedMillimetres(m.magassag), TypedMillimetres(m.szelesseg)}});
    return sizes;
}

QList<FrontSize> SeriesSizeValues(const QString& frontTypeId)
{
    // Keeps just the heights and widths, the form in which FrontSizeEntry takes the series sizes.
    QList<FrontSize> values;
    for (const SeriesSize& s : SeriesSizes(frontTypeId))
        values.append(s.size);
    return values;
}

TStatement SeriesSizeGridStatement(const QString& frontTypeId)
{
    // The one placeholder sits in the shared condition, so the front type id is the single bound
    // value.
    return {u"select m.meret_id, m.meret, m.magassag, m.szelesseg from "_s + SeriesSizesFrom + u" where "_s +
                SeriesSizesWhere + u" order by "_s + SeriesSizesOrder,
            {frontTypeId}};
}

// The category and front type ids must be set in the input before this call, and ComputeFrontLine
// comes after it. All catalogue fields are overwritten, so a reused input keeps no price from an
// earlier choice. A row that is not found leaves an empty text, or false for glazed.
void FillCatalogueValues(FrontLineInput& in)
{
    const auto category = CategoryById(in.categoryId);
    in.categoryNumber = category ? category->sorszam : QString();
    in.categoryPrice = category ? category->sajat_ar : QString();
    const auto type = FrontTypeById(in.frontTypeId);
    // Divided glass (2) is priced and classed as solid.
    in.glazed = type && type->uveges_elem == u"1"_s;
    // The general custom prices and the service prices are each read from the row with id 1.
    const auto custom = IFACE_BASE_w58::Get<Ttable_w58_r_quellan_egyedi_meret_ara>(u"1"_s);
    in.customSolidPrice = custom ? custom->egyedi_meret_eladasi_ar : QString();
    in.customGlazedPrice = custom ? custom->egyedi_uveges_eladasi_ar : QString();
    // Read whether or not the size is custom; ComputeFrontLine looks at it only for a custom one.
    in.irregularPrice = IrregularCustomPrice(in.categoryId);
    const auto service = IFACE_BASE_w58::Get<Ttable_w58_r_quellan_szolgaltatas_arak>(u"1"_s);
    in.rebatingPrice = service ? service->uvegajto_falcolas_eladasi_ar : QString();
}

// ---- the other-product dialog ----

QList<Ttable_w58_r_quellan_egyeb_termek_csoport> ActiveProductGroups()
{
    return Rows(IFACE_BASE_w58::List<Ttable_w58_r_quellan_egyeb_termek_csoport>(
        u"active=1"_s, u"csoport_neve collate hungarian"_s));
}

QList<Ttable_w58_r_quellan_egyeb_termekek> ActiveProductsOfGroup(const QString& groupId)
{
    // Needs the id of a group, which for a line being modified comes from the product row of that
    // line.
    return Rows(IFACE_BASE_w58::List<Ttable_w58_r_quellan_egyeb_termekek>(
        u"active=1 and quellan_egyebtermek_csoport_id=?"_s, u"megnevezes"_s, {groupId}));
}

std::optional<Ttable_w58_r_quellan_egyeb_termekek> ProductById(const QString& productId)
{
    return IFACE_BASE_w58::Get<Ttable_w58_r_quellan_egyeb_termekek>(productId);
}

// ---- the order and its lines ----

FrontOrderState OpenNewFrontOrder(const QString& jobId, const QString& userId)
{
    // The order row is written at once, because each line has to carry the order's id. An order
    // that ends up without active lines is removed again by CloseFrontOrder. The state starts
    // unlocked and with a multiplier of 1.0, which the caller has to replace where another
    // applies.
    FrontOrderState state;
    state.jobId = jobId;
    Order order = NewFrontOrder(jobId, userId);
    state.orderId = IFACE_BASE_w58::Insert(order);
    return state;
}

FrontOrderState OpenExistingFrontOrder(const QString& orderId, const QString& jobId)
{
    FrontOrderState state;
    state.orderId = orderId;
    state.jobId = jobId;
    // Needs orderId, so it comes after the assignments. Colour and milling are recovered from the
    // stored lines; the default front type and the other-product defaults start empty, as they are
    // kept only in memory.
    ReadFrontLock(state);
    return state;
}

void ReadFrontLock(FrontOrderState& state)
{
    // Call this after a line was switched off or changed: if it was the first front, the lock
    // moves to the next one or is lifted.
    state.FollowFirstFrontLine(ActiveOrderLines(state.orderId));
}

// The line is taken by value, so the caller's record stays as it was whatever the write does to
// its copy. The order row is not touched and shows the old totals until they are recalculated.
QString SaveFrontOrderLine(Line line, const QString& lineId)
{
    return IFACE_BASE_w58::InsertOrUpdate(lineId, line);
}

bool SwitchOffFrontOrderLine(const QString& lineId)
{
    // The row stays in the table and merely drops out of the active lists and sums. It is deleted
    // for good when CloseFrontOrder removes the order.
    return IFACE_BASE_w58::SwitchOff<Line>(lineId);
}

std::optional<Line> FrontOrderLine(const QString& lineId)
{
    return IFACE_BASE_w58::Get<Line>(lineId);
}

QList<Line> ActiveOrderLines(const QString& orderId)
{
    // Brings fronts and other products together. The sorting by id is a condition of
    // FollowFirstFrontLine, which takes the first front it meets.
    return Rows(IFACE_BASE_w58::List<Line>(u"active=1 and quellan_megrendeles_id=?"_s,
                                           u"quellan_megrendeles_tetel_id"_s, {orderId}));
}

FrontOrderTotals quellan_rendeles_ujraszamolasa(const QString& orderId, double multiplier)
{
    // The sums and the row they are written into are one transaction: no line written by another
    // thread falls between them, and a refused write leaves the row as it was.
    try {
        Transaction transaction;
        // Read inside the transaction, since sums taken before it could already be out of date
        // when the row is written.
        const FrontOrderTotals totals = ComputeOrderTotals(ActiveOrderLines(orderId), multiplier);
        // If the order row is not found, nothing is written, yet the caller still gets the sums of
        // its lines.
        if (std::optional<Order> order = IFACE_BASE_w58::Get<Order>(orderId)) {
            ApplyOrderTotals(*order, totals);
            // Commit is reached only after a successful update; otherwise the transaction ends
            // without one. The totals are returned either way, so a returned value does not prove
            // that they were stored.
            if (IFACE_BASE_w58::Update(orderId, *order))
                transaction.Commit();
        }
        return totals;
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        // Beginning or committing failed: nothing is written, the window still shows the sums.
        DB_DatabaseFunctions::ReportFailure(error.statement());
        // Reads the lines again outside a transaction, so these figures are for display and may
        // differ from what the order row holds. Exceptions other than StoreError are not handled
        // here and reach the caller.
        return ComputeOrderTotals(ActiveOrderLines(orderId), multiplier);
    }
}

// True means the order and its lines are gone and the id must not be used any more. False covers
// both an order that still has active lines and a failure, so the caller cannot tell the two apart
// from the answer.
bool CloseFrontOrder(const QString& orderId)
{
    try {
        // The count and the deletes are one step: a line written in between would lose its order.
        Transaction transaction;
        // The count arrives as text in a list. When the list is empty, value(0) gives an empty
        // string instead of failing, and that differs from "0", so nothing is deleted.
        const QStringList count = DB_DatabaseFunctions::SelectValues(
            u"count(*)"_s, u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
            QString(), {orderId});
        // A failed count (already reported) deletes nothing.
        if (count.value(0) != u"0"_s)
            return false;
        // The switched-off lines go with the order: nothing would ever list them again.
        if (!DB_DatabaseFunctions::DeleteRecords(u"w58_r_quellan_megrendeles_tetelei"_s,
                                                 u"quellan_megrendeles_id=?"_s, {orderId}) ||
            !IFACE_BASE_w58::Delete<Order>(orderId))
            return false;
        // Both deletes must have succeeded to get here. If the lines were deleted but the order
        // was not, the return above skips the commit, so the lines are not lost on their own.
        transaction.Commit();
        return true;
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        // Beginning or committing failed; a refused statement has been reported where it failed.
        DB_DatabaseFunctions::ReportFailure(error.statement());
        return false;
    }
}

// ---- the grids ----

TStatement FrontLineGridStatement(const QString& orderId)
{
    // Left joins keep a line in the grid even if its milling, front type or colour row is missing.
    // The condition on quellan_egyebtermek_id is the SQL form of IsFrontLine, and the two have to
    // change together.
    TStatement s;
    // The case expressions turn flags into words and leave the cell blank otherwise; a hinge-hole
    // count of null or 0 is blank too. Titled names each expression, so the grid can address it
    // like a column.
    s.text =
        u"select t.quellan_megrendeles_id, t.quellan_megrendeles_tetel_id, t.rendelt_mennyiseg,"
        u" t.magassag, t.szelesseg, t.besorolas, t.tetel_brutto_eladasi_ara, "_s +
        Titled(u"case when ifnull(t.panthelymarasok_szama, 0) = 0 then '' else t.panthelymarasok_szama end"_s,
               u"panthelymarasok_szama"_s) +
        u", "_s + Titled(u"case when t.egyedi_meret = 1 then 'Egyedi.' else '' end"_s, u"e_meret"_s) +
        u", "_s +
        Titled(u"case when t.nem_lesz_marasminta_rajta_mert_kicsi = 1 then 'X' else '' end"_s, u"k"_s) +
        u", m.azonosito, ft.megnevezes, "_s +
        Titled(u"case when ft.uveges_elem = 1 then 'Üveges' else '' end"_s, u"uveges"_s) + u", "_s +
        Titled(u"case when t.falcolassal = 1 then 'FALCOLÁS' else '' end"_s, u"falcolas"_s) +
        u", s.szin"
        u" from w58_r_quellan_megrendeles_tetelei t"
        u" left join w58_r_quellan_marasok m on m.maras_id = t.maras_id"
        u" left join w58_r_quellan_fronttipusok ft on ft.front_tipus_id = t.front_tipus_id"
        u" left join w58_r_quellan_szinek s on s.quellan_szin_id = t.quellan_szin_id"
        u" where t.active=1 and t.quellan_egyebtermek_id=0 and t.quellan_megrendeles_id=?"
        u" order by t.quellan_megrendeles_tetel_id"_s;
    s.bound << orderId;
    return s;
}

TStatement OtherLineGridStatement(const QString& orderId)
{
    // The counterpart of the front grid: the same table with the opposite condition. A row whose
    // product id is null would appear in neither, because null meets neither =0 nor <>0.
    TStatement s;
    // All product columns are listed from the record itself, so a field added there shows up here
    // without editing the text. It also moves csoport_neve further back, which matters to code
    // that counts columns. The alias p must match the join below.
    s.text =
        u"select t.quellan_megrendeles_tetel_id, t.rendelt_mennyiseg, s.szin, "_s +
        ColumnsOf<Ttable_w58_r_quellan_egyeb_termekek>(u"p"_s) +
        u", g.csoport_neve"
        u" from w58_r_quellan_megrendeles_tetelei t"
        u" left join w58_r_quellan_szinek s on s.quellan_szin_id = t.quellan_szin_id"
        u" left join w58_r_quellan_egyeb_termekek p on p.quellan_egyebtermek_id = t.quellan_egyebtermek_id"
        u" left join w58_r_quellan_egyeb_termek_csoport g"
        u" on g.quellan_egyebtermek_csoport_id = p.quellan_egyebtermek_csoport_id"
        u" where t.active=1 and t.quellan_egyebtermek_id<>0 and t.quellan_megrendeles_id=?"
        u" order by t.quellan_megrendeles_tetel_id"_s;
    s.bound << orderId;
    return s;
}

} // namespace w58::fronts
