#pragma once

#include "DB_DatabaseFunctions.h"
#include "FrontRules.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of a front order: the price category of a milling and a colour, the catalogue
// lists and look-ups of the line dialogs, the order row and its lines, the order's recompute and
// its closing, the grids of the order window. Every value, typed or read, travels bound.
namespace w58::fronts {

// The listers of the order window's two grids and of the series size list.
enum FrontLister : int {
    FrontLineLister = 61,
    OtherLineLister = 62,
    SeriesSizeLister = 63,
};

using store::DB_DatabaseFunctions::TStatement;

// ---- the price category ----

// The id of the category with the lowest sorszam paired with the milling and with the colour,
// where the milling, the colour and both pairs are active; "0" when there is none.
QString quellan_kategoria_kereses(const QString& maras_id, const QString& quellan_szin_id);

// The category row whatever its state, and its first active irregular custom price, gross per m².
std::optional<store::Ttable_w58_r_quellan_kategoriak> CategoryById(const QString& categoryId);
std::optional<QString> IrregularCustomPrice(const QString& categoryId);

// ---- the lists and look-ups of the front line dialog ----

QList<store::Ttable_w58_r_quellan_szinek> ActiveColours();   // by szin, Hungarian order
QList<store::Ttable_w58_r_quellan_marasok> ActiveMillings(); // by azonosito
// The active milling with exactly that code (bound), or nothing.
std::optional<store::Ttable_w58_r_quellan_marasok> ActiveMillingByCode(const QString& code);
std::optional<store::Ttable_w58_r_quellan_marasok> MillingById(const QString& millingId);
// The front types of the milling's active pairs, in the order the pairs were made.
QList<store::Ttable_w58_r_quellan_fronttipusok> FrontTypesOfMilling(const QString& millingId);
std::optional<store::Ttable_w58_r_quellan_fronttipusok> FrontTypeById(const QString& frontTypeId);

struct SeriesSize
{
    QString id, text; // meret_id and its size text
    FrontSize size;
};
// The active sizes actively paired with the front type, by width, then height.
QList<SeriesSize> SeriesSizes(const QString& frontTypeId);
QList<FrontSize> SeriesSizeValues(const QString& frontTypeId);
TStatement SeriesSizeGridStatement(const QString& frontTypeId);

// The category price, glazing, custom prices (row 1), the category's irregular custom price and
// the rebating price (row 1) of a front line, read for its ids. Missing price rows leave "".
void FillCatalogueValues(FrontLineInput& in);

// ---- the lists of the other-product dialog ----

QList<store::Ttable_w58_r_quellan_egyeb_termek_csoport>
ActiveProductGroups(); // by csoport_neve, Hungarian order
QList<store::Ttable_w58_r_quellan_egyeb_termekek>
ActiveProductsOfGroup(const QString& groupId); // by megnevezes
std::optional<store::Ttable_w58_r_quellan_egyeb_termekek> ProductById(const QString& productId);

// ---- the order and its lines ----

// Writes the row of a new supplementary front order of the kitchen job. The state of the window
// with the new order's id and nothing locked yet; orderId "" when the row could not be written
// (reported by the statement layer).
FrontOrderState OpenNewFrontOrder(const QString& jobId, const QString& userId);
// An existing order, locked as ReadFrontLock says.
FrontOrderState OpenExistingFrontOrder(const QString& orderId, const QString& jobId);
// The milling and colour of the order's first active front line lock its next front lines and are
// their defaults; an order without an active front line (none yet, only strips, or all switched
// off) locks nothing.
void ReadFrontLock(FrontOrderState& state);

// Inserts the line (lineId empty) or updates it in place; the line id, "" when the write failed
// or the line is gone.
QString SaveFrontOrderLine(store::Ttable_w58_r_quellan_megrendeles_tetelei line, const QString& lineId);
bool SwitchOffFrontOrderLine(const QString& lineId);
std::optional<store::Ttable_w58_r_quellan_megrendeles_tetelei> FrontOrderLine(const QString& lineId);
// The order's active lines, by line id.
QList<store::Ttable_w58_r_quellan_megrendeles_tetelei> ActiveOrderLines(const QString& orderId);

// Sums the order's active lines into its row (area sums, gross, net and net purchase values)
// and returns the totals; the gross is what "Bruttó értéke" shows.
FrontOrderTotals quellan_rendeles_ujraszamolasa(const QString& orderId, double multiplier);

// At the window's closing: an order without an active line of either kind is deleted together
// with its switched-off lines. True when it was.
bool CloseFrontOrder(const QString& orderId);

// ---- the grids of the order window ----

// The kitchen fronts: quellan_megrendeles_id, quellan_megrendeles_tetel_id, rendelt_mennyiseg,
// magassag, szelesseg, besorolas, tetel_brutto_eladasi_ara, panthelymarasok_szama (empty when 0),
// e_meret ("Egyedi."), k ("X": no milling pattern), azonosito, megnevezes, uveges ("Üveges"),
// falcolas ("FALCOLÁS"), szin.
TStatement FrontLineGridStatement(const QString& orderId);
// The other products: quellan_megrendeles_tetel_id, rendelt_mennyiseg, szin, every column of the
// product row, csoport_neve.
TStatement OtherLineGridStatement(const QString& orderId);

} // namespace w58::fronts
