#pragma once

#include "W58Report.h"

#include <QString>
#include <QStringList>

// The printed quote of a kitchen job: its sections prepared from the store (read only, nothing
// is written) as report data with their band layouts, the kitchen's gross and net totals, and
// the purchase totals of the price check.
namespace w58::kitchen {

// Names of the sections, in print order (report::Section::name).
namespace QuoteSection {
inline const QString Cabinets = QStringLiteral("szekrenyvazak");
inline const QString Hinges = QStringLiteral("pantok");
inline const QString Boards = QStringLiteral("szabott_butorlapok");
inline const QString Worktops = QStringLiteral("szabott_munkalapok");
inline const QString Extras = QStringLiteral("kiegeszito_tetelek");
inline const QString Handles = QStringLiteral("raktari_fogok");
inline const QString Forest = QStringLiteral("forest");
inline const QString StoreArticles = QStringLiteral("aruhazi_cikkek");
inline const QString Strips = QStringLiteral("szalas_darabok");
inline const QString FreePrices = QStringLiteral("szabadaras_tetelek");
inline const QString Total = QStringLiteral("osszesito");
} // namespace QuoteSection

// What the price check adds up, as the preparation finds it.
struct PurchaseTotals
{
    long double cabinetsRaisedGross = 0; // emelt_brutto_ar + fioktipus_brutto_eladasi_ara
    long double cabinetsPurchase = 0;    // netto_beszerzesi_ar + fioktipus_netto_beszerara
    long double glassPurchase = 0;       // glazed square metres x the glass row's net unit price
    QString glassPrice;                  // the job's uvegezes_ara
    QString glassPriceRecommended;       // the job's uvegezes_ara_ajanlott
    long double boardsPurchase = 0;      // the custom boards' netto_beszerzesi_ar
    long double worktopsPurchase = 0;    // the custom worktops' netto_beszerzesi_ar
    long double hingePurchase = 0;
    long double extrasPurchase = 0; // the supplementary-items row's netto_beszerzesi_ar
    long double forestPurchase = 0;
    long double storeArticlesPurchase = 0; // the store articles' netto_beszerzesi_ar
    long double freePriceNet = 0;          // kedvezmenyes_netto_ertek
    long double frontOrdersPurchase = 0;   // the supplementary front orders' netto_beszerzesi_ar
};

// The section totals that make up the kitchen's gross total.
struct QuoteTotals
{
    long double forestGross = 0;
    long double frontOrders = 0;        // supplementary front orders, rendeleskor_osszes_elad_ar
    long double storeArticlesGross = 0; // undiscounted
    long double cabinets = 0;
    long double glass = 0; // the job's uvegezes_ara
    long double boards = 0;
    long double worktops = 0; // breaks included
    long double extras = 0;
    long double freePriceGross = 0;
    long double hinges = 0; // 0 when the hinge section is left out
};

struct KitchenQuote
{
    report::Document document;
    QuoteTotals totals;
    long double gross = 0;
    long double net = 0; // gross / 1.27
    PurchaseTotals purchase;
};

// The net value of a gross amount.
long double NetOfGross(long double gross);

// Prepares every section of the quote's kitchen job; userName is printed as "Nyomtatta:".
// Throws CN_CommonMathFunctions::ConversionError for a stored amount that is no number.
// Each preview and each check prepares the quote afresh from the store, so nothing of an
// earlier one is kept.
KitchenQuote PrepareKitchenQuote(const QString& quoteId, const QString& jobId, const QString& userName);

// What the job's items cost the carpenter: the purchase amounts of the prepared sections and of
// the supplementary front orders, plus the job's aluminium frames; gross is net x 1.27.
struct TPurchasePrice
{
    long double net = 0;
    long double gross = 0;
};
// Throws CN_CommonMathFunctions::ConversionError for a stored amount that is no number.
TPurchasePrice PurchasePrice(const KitchenQuote& quote, const QString& jobId);

// The text of a header line from its stored code (the job's columns of the same name).
QString PlinthText(const QString& type, const QString& height);
QString HingeText(const QString& type);
QString HandleText(const QString& code);
QString PriceCategoryText(const QString& category, const QString& laminated);
QString CorniceType(const QString& code);
QString LightStripType(const QString& code);
QString FrameText(const QString& code);
QString DrawerText(const QString& code);

// A cabinet row's height and the height of its separator line, in points, from its drawers and
// aluminium frames.
struct RowLayout
{
    int height = 48;
    int line = 45;
    bool drawers = true;
};
RowLayout CabinetRowLayout(const QString& drawerKind, const QString& hasFrames);

} // namespace w58::kitchen
