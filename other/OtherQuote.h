#pragma once

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The other-furniture quote (quote type 3) without windows: the editor's list and the search
// statement with their bound values, the allowed colours and handles of a product, the line
// prices, the order in which a save asks for what is missing, and the line writes.
namespace w58::other {

// The listers of the editor's grid and of the product search.
enum OtherLister : int {
    LineLister = 120,
    SearchLister = 121,
};

using store::DB_DatabaseFunctions::TStatement;

// Column titles of the editor's grid (the column names of its statement); the first column, the
// line id, is not shown.
namespace LineColumn {
inline const QString Id = QStringLiteral("arajanlat_tetel_egyeb_id");
inline const QString Quantity = QStringLiteral("mennyi?");
inline const QString Product = QStringLiteral("termék neve");
inline const QString Group = QStringLiteral("csoport");
inline const QString Carcass = QStringLiteral("korpusz");
inline const QString Front = QStringLiteral("front");
inline const QString Handle = QStringLiteral("fogantyú");
inline const QString Net = QStringLiteral("nettó ár");
inline const QString Gross = QStringLiteral("bruttó ár");
inline const QString User = QStringLiteral("rögzítette");
inline const QString Stamp = QStringLiteral("Rögzítlés ideje");
} // namespace LineColumn

// The columns of the search grid as the statement names them, and the titles the grid shows.
namespace SearchColumn {
inline const QString Id = QStringLiteral("katalogus_adat_id");
inline const QString Name = QStringLiteral("termek_neve");
inline const QString Net = QStringLiteral("ft_netto_sajat_ar");
inline const QString Gross = QStringLiteral("ft_brutto_sajat_ar");
inline const QString Group = QStringLiteral("csoport_neve");
inline const QString Code = QStringLiteral("cikkszam");
} // namespace SearchColumn
QHash<QString, QString> SearchColumnTitles();

// The quote's active lines, oldest first, with the names of product, group, boards, handle and
// user; a line whose board, handle or user is missing is listed with an empty name there.
TStatement LineListStatement(const QString& quoteId);

// Removes the line's row (not switched off); false when the store refused (reported).
bool DeleteLine(const QString& lineId);

// ---- the product search ----

// The first entry of the group filter: no group condition.
inline const QString NoGroupFilter = QStringLiteral("-- nincs szűrés --");

struct TGroup
{
    QString id;
    QString name;
};
// The active series groups by name, in Hungarian order.
QList<TGroup> ActiveGroups();

// The active products with their group, by name in Hungarian order; groupId "" lists every group; a
// non-empty nameFilter lists only the names that begin with it whatever the case and the accents
// (bound; "%", "_" and "'" match only themselves).
TStatement SearchStatement(const QString& nameFilter, const QString& groupId);

// ---- a product and its choices ----

struct TProduct
{
    QString id;
    QString name;      // termek_neve
    QString code;      // cikkszam
    QString groupId;   // szeriacsoport_id
    QString groupName; // csoport_neve, "" without an active group row
    QString recommendedHandleId = QStringLiteral("0");
    bool boardFront = false; // butorlapos_frontja_van = 1: the front needs a colour
    QString netPrice;        // netto_sajat_ar
    QString purchasePrice;   // netto_beszerzesi_ar

    bool TakesHandle() const
    {
        return recommendedHandleId != QStringLiteral("0") && !recommendedHandleId.isEmpty();
    }
};
std::optional<TProduct> Product(const QString& productId);

struct TBoard
{
    QString id;   // butorlap_id
    QString code; // sorszama
    QString name; // megnevezes
};
std::optional<TBoard> Board(const QString& boardId);
// "code - name", as the line dialog shows a chosen colour.
QString BoardText(const TBoard& board);

// The product's restriction rows when it has any active one, otherwise its series group's
// carcass (front) colours; each list in butorlap_id order.
QList<TBoard> AllowedCarcassColours(const QString& productId);
QList<TBoard> AllowedFrontColours(const QString& productId);
// True when the product has an active restriction row.
bool HasColourRestriction(const QString& productId);

struct THandle
{
    QString id;   // raktari_fogo_id
    QString code; // cikkszam
    QString size; // meret
};
std::optional<THandle> Handle(const QString& handleId);
// The active handles of the recommended handle's size, in id order; none when the product takes
// no handle.
QList<THandle> AllowedHandles(const TProduct& product);

// The offered colour (board) or handle of the typed code, whatever the case of its letters (the
// product search turns typed letters to capitals, so codes come in either case); one of exactly
// that spelling first. Blanks around the code do not count; nothing for an empty code or one that
// none of them has.
std::optional<TBoard> ByCode(const QList<TBoard>& offered, const QString& code);
std::optional<THandle> ByCode(const QList<THandle>& offered, const QString& code);
// What the code of a choice dialog names.
enum class Offered {
    Colour,
    Handle,
};
// The notice for a typed code that none of the offered colours (handles) has, naming the code.
QString UnknownCodeMessage(Offered offered, const QString& code);

// The first active dimension row of the product, each value with "cm"; "-" without a row.
struct Dimensions
{
    QString width = QStringLiteral("-");
    QString height = QStringLiteral("-");
    QString depth = QStringLiteral("-");
};
Dimensions ProductDimensions(const QString& productId);

// ---- pictures ----

// A stored code as the name of its picture file: the code itself, or "" (no picture) when the code
// could name another folder or file than its own (a path separator, a drive, a name of dots only,
// control characters).
QString PictureFileName(const QString& code);
// pictures/<cikkszam>.jpg, pictures/panels/<sorszama>.bmp, pictures/knobs/<cikkszam>.bmp under the
// install folder; "" for a code that is no picture name.
QString ProductPhotoPath(const QString& cikkszam);
QString SwatchPath(const QString& sorszama);
QString HandlePicturePath(const QString& cikkszam);

// ---- the line ----

// The values of a line; "0" for what is not chosen.
struct TLinePrices
{
    common::Decimal unitNet;
    common::Decimal unitGross;
    common::Decimal lineNet;
    common::Decimal lineGross;
    common::Decimal purchase;
};
// Throws CN_CommonMathFunctions::ConversionError for a catalogue price that is no number.
TLinePrices LinePrices(int quantity, const QString& unitNet, const QString& unitPurchase);

// The quantity dialog takes a whole number from 1 to 999; an empty text or "0" keeps it open.
bool QuantityAccepted(const QString& text);

struct LineWork
{
    QString productId = QStringLiteral("0");
    QString quantity = QStringLiteral("0");
    QString carcass = QStringLiteral("0");
    QString front = QStringLiteral("0");
    QString handle = QStringLiteral("0");
};
// Whether the front colour and the handle are asked for the product.
struct Asked
{
    bool front = false;
    bool handle = false;
};
// A product just taken: a product without board front keeps front "0", one without handle
// handle "0".
Asked ApplyProduct(LineWork& work, const TProduct& product);

// After another product was chosen: the colours and the handle chosen so far stay only where the
// new product allows them, the others become "0" and are asked again at saving.
void KeepAllowedChoices(LineWork& work, const TProduct& product);

enum class SaveStep {
    Nothing,  // no product: nothing happens
    Quantity, // the quantity dialog opens
    Carcass,
    Front,
    Handle,
    Write,
};
SaveStep NextSaveStep(const LineWork& work, const Asked& asked);

// The row to write for the work: prices from the product, the user, the time stamp and the quote.
store::Ttable_w58_arajanlat_tetel_egyeb LineRecord(const LineWork& work, const TProduct& product,
                                                   const QString& quoteId, const QString& userId,
                                                   const QString& stamp);
// Inserts the row (lineId "") or updates the line; the line id, "" when the store refused
// (reported).
QString SaveLine(store::Ttable_w58_arajanlat_tetel_egyeb line, const QString& lineId);
std::optional<store::Ttable_w58_arajanlat_tetel_egyeb> Line(const QString& lineId);

// The customer name of the quote, "" without a quote row.
QString CustomerName(const QString& quoteId);

} // namespace w58::other
