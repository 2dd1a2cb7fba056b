#pragma once

#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The rules and prices of a front order as plain functions: the size check of a front line, its
// price, area and class, the other-product line with its antique rule, the order's totals and
// area sums, the new order row and the state the order window hands between its lines. No store
// access: FrontStore.h reads the catalogue and writes the rows.
namespace w58::fronts {

// The texts shown by the order window and its line dialogs.
namespace Text {
inline const QString NoSuchMilling = QStringLiteral("Nincs ilyen marás!");
inline const QString SizeRefused = QStringLiteral("Nem rendelhető a megadott méretben!");
inline const QString TooSmallForPattern =
    QStringLiteral("Marásmintát nem fog tartalmazni, mert túl kicsi a méret!");
inline const QString NoCategory = QStringLiteral("Nem létező szín-marás kombináció!");
inline const QString AntiqueRule = QStringLiteral("Antikolt színhez csak antikolt termék választható!");
inline const QString CategoryUnknown = QStringLiteral("Nem meghatározható!");
inline const QString CustomSize = QStringLiteral("EGYEDI MÉRET!");
inline const QString DeleteLineQuestion = QStringLiteral("Biztos, hogy törölhető a kijelölt tétel?");
// Worded as the project's other line dialogs refuse a missing quantity.
inline const QString MissingQuantity = QStringLiteral("Nincs megadva mennyiség!");
} // namespace Text

// ---- the size of a front line ----

struct FrontSize
{
    qint64 height = 0;
    qint64 width = 0;
    bool operator==(const FrontSize&) const = default;
};

// Whole millimetres as typed: empty or anything but digits gives -1, which no size passes.
qint64 TypedMillimetres(const QString& text);

struct FrontSizeEntry
{
    QString height, width;            // as typed
    QList<FrontSize> seriesSizes;     // of the selected front type
    bool customEnabled = false;       // "EGYEDI MÉRET!" enabled: the milling allows custom sizes
    bool customTicked = false;        // "EGYEDI MÉRET!" ticked
    bool typeCustomOrderable = false; // the front type's egyediben_rendelheto is "1"
};

struct FrontSizeCheck
{
    bool orderable = false;
    bool tooSmall = false; // too small to carry the milling pattern
    bool operator==(const FrontSizeCheck&) const = default;
};

// A listed series size of the type passes; otherwise, with custom sizes allowed and chosen,
// 126–2500 × 250–1200 mm passes, and a front lower than 126 mm or narrower than 250 mm passes
// without its milling pattern. Nothing under 115 mm either way passes.
FrontSizeCheck CheckFrontSize(const FrontSizeEntry& entry);

inline constexpr qint64 SmallestFront = 115;
inline constexpr qint64 SmallestPatternHeight = 126;
inline constexpr qint64 SmallestPatternWidth = 250;
inline constexpr qint64 LargestCustomHeight = 2500;
inline constexpr qint64 LargestCustomWidth = 1200;

// A line of nothing is no order: an empty quantity, or one that reads 0, is not given.
bool QuantityGiven(const QString& typed);

// What "Rögzítés" of the front line dialog does, in order: the messages to show and whether the
// line is then written. A missing quantity and a refused size each stop at once; the too-small
// notice is shown and saving goes on to the category check.
struct FrontSaveDecision
{
    QStringList messages;
    bool save = false;
};
FrontSaveDecision DecideFrontSave(const QString& quantity, const FrontSizeCheck& size,
                                  const QString& categoryId);

// ---- the category line of the front line dialog ----

struct CategoryLineInput
{
    QString categoryId; // quellan_kategoria_kereses of the milling and colour; "0": none
    QString sorszam;    // the category's number
    bool customTicked = false;
    std::optional<QString> irregularPrice; // the category's active irregular custom price
};

// After a colour, milling or front type choice, and at the dialog's opening, the category line
// tells what the front will be stored with: "Nem meghatározható!" without a category; for a
// ticked custom size the irregular price "kat.:<n> bruttó ár:<p>Ft/nm" of a category that has
// one, else "EGYEDI MÉRET!"; for a series size the category part of SeriesClass, "kat.:<n>". It
// never keeps an earlier text, which may name no category or another one.
QString CategoryLineAfterChoice(const CategoryLineInput& in);
// A click on either check box: "EGYEDI MÉRET!" while custom size is ticked, else as after a choice.
QString CategoryLineAfterCheckBoxClick(const CategoryLineInput& in);

// ---- the price and area of a front line ----

struct FrontLineInput
{
    QString orderId;
    QString millingId, colourId, frontTypeId;
    QString categoryId;    // quellan_kategoria_kereses
    QString quantity;      // as typed, already through QuantityGiven; empty is 1
    QString height, width; // whole millimetres as typed, already through CheckFrontSize
    bool custom = false;   // "EGYEDI MÉRET!" ticked
    bool rebated = false;  // "FALCOLÁSSAL"
    bool tooSmall = false; // from CheckFrontSize
    double multiplier = 1.0;

    // From the catalogue (FrontStore's FillCatalogueValues).
    QString categoryNumber;                // the category's sorszam; "" when there is no such category
    QString categoryPrice;                 // the category's sajat_ar, net per m²
    bool glazed = false;                   // the front type's uveges_elem is "1"
    QString customSolidPrice;              // egyedi_meret_eladasi_ar of row 1, net per m²
    QString customGlazedPrice;             // egyedi_uveges_eladasi_ar of row 1, net per m²
    std::optional<QString> irregularPrice; // the category's irregular custom price, gross per m²
    QString rebatingPrice;                 // uvegajto_falcolas_eladasi_ar of row 1, net per m²
};

// Area of n fronts of H × W mm in m², to three decimals.
common::Decimal FrontArea(qint64 quantity, qint64 height, qint64 width);

// The category of a series front: "kat.:" and the number of the category that prices it, or
// "Nem meghatározható!" without one (a line the dialog does not save). The category line shows it.
QString SeriesCategory(const QString& categoryId, const QString& categoryNumber);
// The class a series front is stored with: "SZÉRIA " and its SeriesCategory.
QString SeriesClass(const QString& categoryId, const QString& categoryNumber);

// The line as the dialog writes it (id and active left empty; the columns a front line does not
// write stay empty). Line values with 20 decimals, exact.
store::Ttable_w58_r_quellan_megrendeles_tetelei ComputeFrontLine(const FrontLineInput& in);

// ---- other products ----

// megnevezes, then " mag.:", " szél.:", " hossz.:", " átm.:" with the height, width, length
// and diameter, each only when that dimension is not "0".
QString OtherProductText(const store::Ttable_w58_r_quellan_egyeb_termekek& product);

// An antique colour takes only an antique product and an antique product only an antique colour.
bool AntiqueRuleKept(const QString& colourName, const QString& productText);

// What "Rögzítés" of the other-product dialog refuses, the first that fails: the antique rule,
// then a missing quantity. Empty: the line may be written.
QString OtherLineRefusal(const QString& colourName, const QString& productText, const QString& quantity);

struct OtherLineInput
{
    QString orderId, productId, colourId;
    QString quantity;  // as typed, already through QuantityGiven; empty is 0
    QString unitPrice; // the product's sajat_ar, net per piece
    double multiplier = 1.0;
};

store::Ttable_w58_r_quellan_megrendeles_tetelei ComputeOtherLine(const OtherLineInput& in);

// ---- the order ----

// The ten area sums of an order, in this order.
inline constexpr std::array<const char*, 10> AreaColumns{
    "terulet_szeria",          "terulet_uveges",    "terulet_egyedi",   "terulet_egyedi_uveges",
    "terulet_falcolas",        "terulet_g_szeria",  "terulet_g_uveges", "terulet_g_egyedi",
    "terulet_g_egyedi_uveges", "terulet_g_falcolas"};

struct FrontOrderTotals
{
    common::Decimal gross;                       // line sale values plus hinge-hole charges, exact
    QString grossText, netText, netPurchaseText; // two decimals
    std::array<QString, 10> areas;               // four decimals, in AreaColumns order
};

// Over the given (active) lines: the area sums, g = Σ tetel_brutto_eladasi_ara +
// Σ panthelymarasokert_fizetni_kell, net = g × NetFactor, net purchase = net / multiplier (a
// multiplier of 0 throws std::domain_error).
FrontOrderTotals ComputeOrderTotals(const QList<store::Ttable_w58_r_quellan_megrendeles_tetelei>& lines,
                                    double multiplier);
// Writes the totals into the order row; the decimal comma of rendeleskor_osszes_besz_ar becomes
// a point.
void ApplyOrderTotals(store::Ttable_w58_r_quellan_megrendelesek& order, const FrontOrderTotals& totals);

// The order row a new supplementary front order of the kitchen job starts with.
store::Ttable_w58_r_quellan_megrendelesek NewFrontOrder(const QString& jobId, const QString& userId);

// ---- the order window's state between its lines ----

struct FrontLineDefaults
{
    QString millingId, colourId, frontTypeId;
};

struct OtherLineDefaults
{
    QString groupId, productId, colourId;
};

struct FrontOrderState
{
    QString orderId;
    QString jobId;
    // The order has an active front line: every further front line keeps its colour and milling,
    // held in frontDefaults. Without one the next front line chooses them freely.
    bool hasFrontLine = false;
    FrontLineDefaults frontDefaults;
    OtherLineDefaults otherDefaults;
    double multiplier = 1.0;

    // Every front line of an order has the colour and milling of its first front line.
    bool ColourAndMillingLocked() const { return hasFrontLine; }
    // The order's active lines (of either kind, by line id): the colour and milling of the first
    // front line among them lock the next front lines; a strip or pillar decides nothing, and
    // without a front line nothing is locked. The default front type stays.
    void FollowFirstFrontLine(const QList<store::Ttable_w58_r_quellan_megrendeles_tetelei>& activeLines);
    // After a front line dialog saved a new line: its choices are the next defaults.
    void FrontLineSaved(const FrontLineDefaults& used);
    void OtherLineSaved(const OtherLineDefaults& used);
};

// A line with quellan_egyebtermek_id 0 is a front; any other value names the other product.
bool IsFrontLine(const store::Ttable_w58_r_quellan_megrendeles_tetelei& line);

// ---- what the line dialogs open with ----

// The front line dialog at its opening. Empty ids leave the first row of the list selected.
struct FrontLineDialogSetup
{
    bool locked = false; // colour and milling lists disabled, colour filter and milling code read-only
    QString colourId, millingId;
    QString frontTypeId;          // selected at opening
    QString defaultFrontTypeId;   // selected whenever the front type list is rebuilt and holds it
    bool focusFrontTypes = false; // else the colour filter
    // A modified line's values; empty in new mode.
    QString quantity, height, width;
    bool custom = false, rebated = false;
};
// New mode (no line) or modify mode for the line of an order in that state.
FrontLineDialogSetup
SetupFrontLineDialog(const FrontOrderState& state,
                     const std::optional<store::Ttable_w58_r_quellan_megrendeles_tetelei>& line);

// Choosing a milling: "EGYEDI MÉRET!" is enabled only for a milling with custom sizes and is
// unticked either way; the front type list is rebuilt from the milling's types with the default
// type selected when it is there, else the first (-1: the list is empty).
struct MillingChoice
{
    bool customEnabled = false;
    int frontTypeIndex = -1;
};
MillingChoice ChooseMilling(const store::Ttable_w58_r_quellan_marasok& milling,
                            const QList<store::Ttable_w58_r_quellan_fronttipusok>& frontTypes,
                            const QString& defaultFrontTypeId);

// The colour filter: the first colour in list order whose name begins with the text, whatever the
// case and the accents; -1 for an empty text or no such colour.
int ColourByFilter(const QList<store::Ttable_w58_r_quellan_szinek>& colours, const QString& filter);

// The other-product dialog at its opening: the modified line's group, product, colour and
// quantity, or the defaults in new mode. productGroupId is the group of the line's product.
struct OtherLineDialogSetup
{
    QString groupId, productId, colourId, quantity;
};
OtherLineDialogSetup
SetupOtherLineDialog(const FrontOrderState& state,
                     const std::optional<store::Ttable_w58_r_quellan_megrendeles_tetelei>& line,
                     const QString& productGroupId);

} // namespace w58::fronts
