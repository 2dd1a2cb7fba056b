#pragma once

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The family quote's editor and header dialog without windows: the header row, the texts of the
// editor's header strip, the accessory lines and the totals kept in the header row, the worktop
// and glass lists of the header dialog, the splashback pieces, the default group of the next
// element, the run labels A to G and the item list statement. Every outside value is bound.
namespace w58::families {

// The listers of the editor's item grid and of the header dialog's splashback pieces.
enum FamilyLister : int {
    FamilyItemLister = 80,
    SplashbackPieceLister = 81,
};

using store::DB_DatabaseFunctions::TStatement;

// ---- the quote and its header row ----

// The customer name of the quote (megrendelo_neve), empty when there is no such quote.
QString CustomerName(const QString& quoteId);

// The quote's header row: the first active row with this arajanlat_id, or nothing.
std::optional<store::Ttable_w58_arajanlat_fejlec_relka> ReadHeader(const QString& quoteId);

// Whether the quote has an active line (element or block).
bool HasActiveLines(const QString& quoteId);

// What the header dialog saves. Counts are whole numbers as typed (empty counts become "0"),
// the running metres a number with a point.
struct HeaderEntry
{
    int family = 0;
    QString worktopId;
    bool baseWorktop = true;
    QString glassId;
    bool baseGlass = true;
    QString cornice; // parkanylec
    QString light;   // fenylec
    QString metres;  // vizveto
    QString endCaps; // vizveto_veg
    QString corners; // vizveto_sarok
};

// Why an entry cannot be saved, as the dialog tells it; empty when it can.
QString HeaderEntryRefusal(const HeaderEntry& entry);
inline const QString NoWorktopChosen = QStringLiteral("Nincs kiválasztott munkalap!");
inline const QString NoGlassChosen = QStringLiteral("Nincs kiválasztott üveg!");

// Writes the entry into the quote's header row, or inserts one active row when there is none,
// in one transaction; the price columns of an existing row are kept for the totals step.
// False when the store refused (reported to the error sink); then nothing is written.
bool SaveHeader(const QString& quoteId, const HeaderEntry& entry);

// ---- the editor's header strip ----

struct THeaderStrip
{
    int family = 0;           // 0 while there is no header
    bool baseWorktop = false; // decides the run limit
    QString familyLabel;      // lab_konyhacsalad
    QString worktop;          // lab_munkalap
    QString glass;            // lab_uveg
    QString cornice;          // lab_parkany
    QString light;            // lab_feny
    QString splashback;       // lab_vizvetok
};

THeaderStrip HeaderStrip(const QString& quoteId);

// ---- prices and totals ----

// Row 1 of w58_arszorzok: the list-price multiplier of every accessory (1 when unreadable).
double ListPriceMultiplier();

// A count's gross value: count x gross list price x (100 - discount) / 100 x multiplier. Texts
// that are no number (the empty one too) count as 0.
common::Decimal AccessoryLine(const QString& count, const QString& listPrice, const QString& discount,
                              double multiplier);

// The five accessories in header order: cornice, light strip, splashback, end cap, corner.
enum Accessory { Cornice, LightStrip, Splashback, EndCap, Corner, AccessoryCount };

// Unit prices of the five accessories from w58_relka_egyeb_arak row 1 (all 0 without the row).
std::array<common::Decimal, AccessoryCount> AccessoryUnitPrices(double multiplier);

// The unit-price texts the header dialog shows: currency text + "/szál", "/fm" or "/db".
QString AccessoryUnitPriceText(Accessory accessory, const common::Decimal& unitPrice);

struct Totals
{
    common::Decimal items; // sum of the active lines' brutto_eladasi_ar
    std::array<common::Decimal, AccessoryCount> accessories{};
    common::Decimal gross;
    common::Decimal net; // gross / 1.27
};

// The quote's totals from its lines, its header counts and the price row; the accessories count
// 0 without a header row.
Totals ComputeTotals(const QString& quoteId, double multiplier);

// Computes the totals and writes them into the quote's header row with one update keyed by
// arajanlat_id (two decimals, a point). Nothing is written without a header row.
Totals UpdateTotals(const QString& quoteId, double multiplier);

// ---- the header dialog's lists ----

struct Choice
{
    QString id;
    QString text;
};

// The base worktop id of each family (index 0 for family 1) from w58_relka_egyeb_arak row 1,
// with the code to show after "alap ml.:"; id "0" and an empty code when that worktop row does
// not exist.
struct BaseWorktop
{
    QString id = QStringLiteral("0");
    QString code;
};
std::array<BaseWorktop, 4> BaseWorktops();

// The worktops the list offers: the active family worktops whose id is one of the four base ids
// (base) or none of them (surcharge), by sorszama, shown by sorszama.
QList<Choice> WorktopChoices(bool base, const std::array<BaseWorktop, 4>& baseWorktops);

// The row of the list to select: for the base list the chosen family's base worktop; for the
// surcharge list the worktop chosen earlier in that mode when it is listed, else the first.
// -1 when nothing can be selected.
int WorktopSelection(const QList<Choice>& choices, bool base, const QString& familyBaseId,
                     const QString& earlierId);

// The active glasses marked as base glass (base) or not, shown by megnevezes; the first is
// selected.
QList<Choice> GlassChoices(bool base);

// ---- splashback pieces ----

// Stores a piece of that length (whole cm) for the quote; an empty length or "0" stores
// nothing. True when a piece was stored.
bool AddSplashbackPiece(const QString& quoteId, const QString& length);
// Deletes the piece row outright.
bool DeleteSplashbackPiece(const QString& pieceId);
// Sum of the quote's active pieces / 100, in running metres.
long double SplashbackMetres(const QString& quoteId);
// Writes the running metres into the quote's header row at once and returns them as shown
// ("2.05"); without a header row only the text is returned, the save of the dialog writes it.
QString UpdateSplashbackMetres(const QString& quoteId);
// The statement of the piece list: id (hidden) and vizveto_hossz.
TStatement SplashbackPieceStatement(const QString& quoteId);

// ---- elements ----

// The default group of the next element: the current one, moved on by one for each of "MOSI",
// "A-SAR-" and "A-SAROK" in the element name of the quote's line with the highest id (switched-off
// lines included).
int NextDefaultGroup(const QString& quoteId, int currentDefault);

// The item grid's statement: id (hidden), ml_hogyan, db, termek_neve, tullogas_bal,
// tullogas_jobb, ft_brutto_eladasi_ar, megjegyzes, munkalap_hogyan, blokk.
TStatement ItemListStatement(const QString& quoteId);
// The grid's column titles by column name.
QList<std::pair<QString, QString>> ItemListTitles();

// The text of a worktop group (munkalap_hogyan) in the item list and the printed quote.
QString WorktopArrangementText(int group);

// The row colour of a worktop group as 0xRRGGBB; nothing for 0, 99 and anything else.
std::optional<unsigned> GroupRowColour(int group);

// ---- run labels ----

struct GroupLabel
{
    QString text;         // "245.00cm"
    bool shown = false;   // hidden at "0.00cm"
    bool tooLong = false; // above the limit: red
};

struct TGroupLabels
{
    std::array<GroupLabel, 7> groups; // A to G
    bool warning = false;             // "FIGYELEM! TÚL HOSSZÚ MUNKALAP!" shown
};

TGroupLabels GroupLabels(const QString& quoteId, bool baseWorktop);

// What the printed quote gets for each group A to G: "A:245.00cm" for a shown label, empty for
// a hidden one.
QStringList PrintedGroupTexts(const TGroupLabels& labels);

} // namespace w58::families
