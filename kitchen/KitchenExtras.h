#pragma once

#include "IFACE_BASE_w58.h"
#include "KitchenStore.h"

#include <QString>

// The store articles and Forest lines of a kitchen job: the store-article chooser's listing, its
// save-button caption and the line it writes, and the actions of the two editor pages. The pages'
// grids are KitchenStore's StoreArticleGridStatement (upper: Ecorgan, lower: Melvana) and
// ForestGridStatement.
namespace w58::kitchen {

// The chooser's grid.
inline constexpr int StoreArticleChooserLister = 24;

// The two product lines of the store catalogue (the article's melvana flag).
enum class ProductLine {
    Ecorgan, // melvana = 0, the Ecorgan leaflet
    Melvana, // melvana = 1, the manufacturer's own low-priced sinks
};

// The status text of an article on offer (akcios_blanco = 1).
QString OnOfferText(); // "AKCIÓS ECORGAN"

namespace ChooserColumn {
inline const QString Number = QStringLiteral("Cikkszám");
inline const QString Name = QStringLiteral("Megnevezés");
inline const QString Size = QStringLiteral("Méret");
inline const QString Status = QStringLiteral("akcios");             // OnOfferText() or ""
inline const QString NetPrice = QStringLiteral("netto_eladasi_ar"); // for the save button's caption
} // namespace ChooserColumn

// The chooser's count field as it is listed with: empty, or anything but a whole number of at
// least 0, goes back to "10"; otherwise the number without leading zeros.
QString ChooserCountText(const QString& typed);

struct ChooserFilters
{
    QString articleNumber; // articles whose cikkszam begins with it (empty: not applied)
    QString name;          // articles whose megnevezes begins with it (empty: not applied)
    QString count;         // as typed; see ChooserCountText
};

// The active, orderable articles of the product line matching the filters, by megnevezes, at most
// the count; the id first. Both filters match the beginning whatever the case and the accents, every
// typed character as itself (w58_begins); the list is in Hungarian order; the count is bound as a
// whole number.
TStatement ChooserStatement(ProductLine line, const ChooserFilters& filters);

// "kiválaszt:<cikkszám> (Ára: <net list price × 1.27 × multiplier as currency>)".
QString SaveButtonCaption(const QString& articleNumber, const QString& netListPrice, double multiplier);

// The line "Rögzítés" writes for the article: one piece, gross = net list × 1.27 × multiplier (id
// and active left empty).
struct StoreArticleLineInput
{
    QString jobId, userId, stamp;
    double multiplier = 1.0;
};
store::Ttable_w58_b_basic_ecorgan_termekek
ComputeStoreArticleLine(const store::Ttable_w58_r_aruhazi_arucikkek& article,
                        const StoreArticleLineInput& in);

// Reads the article by its id and inserts its line. The new line id; "" when the article is not in
// the catalogue or the insert failed (reported by the statement layer).
QString AddStoreArticleLine(const QString& articleId, const StoreArticleLineInput& in);

// "Törlés" of the store-article grids: the line is switched off. False for an empty id (an empty
// grid) or a failed statement.
bool SwitchOffStoreArticleLine(const QString& lineId);

// "Törlés" of the FOREST grid: the line is deleted outright. False for an empty id or a failed
// statement.
bool DeleteForestLine(const QString& lineId);

} // namespace w58::kitchen
