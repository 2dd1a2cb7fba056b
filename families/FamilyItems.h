#pragma once

#include "FamilyTable.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The lines of a family quote without windows: the element pictures and their codes, the worktop
// group rules, the length check, the prices and the writing of element and block lines. The item
// dialogs read their controls, call these and show the result.
namespace w58::families {

// ---- the element pictures ----

struct TElementPicture
{
    QString caption;    // shown above the picture: "1 ajtós"
    QStringList left;   // the chooser's left buttons from the top, without the family prefix
    QStringList right;  // its right buttons
    bool worktopInputs; // the group list and both overhang inputs are shown for its elements
};

inline constexpr int ElementPictureCount = 25;

// The 25 pictures of the element dialog, in order (picture i is element ElementPicture(i)).
const QList<TElementPicture>& ElementPictures();

// The chooser's codes of a picture with the family prefix: the left or the right column.
QStringList ChooserCodes(const QString& prefix, const TElementPicture& picture, bool right);

// ---- what the chosen code says ----

// 1 for the left-hand, 2 for the right-hand lower L corner of any family, 0 otherwise.
int LCornerKind(const QString& code);

// Blind corners and the upper corner ("-SAR-"): the joining worktop needs an overhang and the
// blind corner may be cut back.
bool IsBlindCorner(const QString& code);

// Upper and tall elements ("-F-", "-M-") stand under no worktop.
bool StandsUnderNoWorktop(const QString& code);

// ---- texts ----

QStringList GroupListEntries();           // the entries of munkalap_selector, index = group number
QString RunCaption(int group);            // "Egybe munkalap hossza az A jelűek fölött:"; "" outside 1 to 7
QString RunValueText(double centimetres); // "200.00 cm"
QString TooLongMessage();                 // "Nem rögzíthető! A munkalap hosszabb lenne a megengedettnél!"
QString BlindCornerWarning();             // "Majd a csatlakozó munkalapra 50mm túllógást kell számolni!"
QString BlindCornerCheckCaption();        // "A duplungott visszavágni kérem, saját felelősségre!"
QString CutBackNote();                    // the stored note "A duplungot visszavágni kérem!"
QString MissingQuantityMessage();
QString NoElementMessage();
QString LCornerWithoutGroupMessage();
QString NoSecondGroupMessage();

// ---- the catalogue ----

// The active catalogue row whose termek_neve is the code (bound), or nothing.
std::optional<store::Ttable_w58_katalogus_adatok_relka> FindActiveItem(const QString& code);
// The catalogue row of an id, active or not (a stored line keeps its element).
std::optional<store::Ttable_w58_katalogus_adatok_relka> ItemById(const QString& katalogusAdatId);
// The active parameter row of an element, or nothing.
std::optional<store::Ttable_w58_korpusz_parameterek_relka> ElementParameters(const QString& katalogusAdatId);

// ---- worktop groups ----

// A line in a group is one cabinet: its quantity is "1" and fixed.
bool QuantityFixed(int group);

// The fit of an L corner: the leg widths of its own group and of the second group.
struct LCornerFit
{
    int firstWidth = 0;
    int secondWidth = 0;
    int secondGroup = 0;
    bool IsSet() const { return secondWidth != 0 && secondGroup >= 1 && secondGroup <= GroupCount; }
};

// The second-leg group the fit dialog proposes: the one set before, else the next group after the
// line's own; 0 (no proposal) after G.
int ProposedSecondGroup(int ownGroup, int previousSecondGroup);
// What the fit dialog stores for the kind: 30 + 90 for a left-hand corner, 90 + 30 for a right-hand.
LCornerFit FitOf(int kind, int secondGroup);

// ---- the element line ----

enum class LineMode { New, Modify };

struct ElementEntry
{
    QString quoteId;
    QString katalogusAdatId = QStringLiteral("0"); // "0": nothing chosen
    QString quantity;                              // as typed
    bool groupShown = true;                        // the group list is shown (lower elements)
    int group = 0;                                 // the group list's index; -1 without a selection
    QString left, right;                           // overhangs in mm as typed ("" counts as "0")
    bool blindCornerShown = false;
    bool cutBack = false;
    int lCornerKind = 0;
    LCornerFit fit;
    bool baseWorktop = true;
    QString leaveOutLineId; // the modified line, which counts once with its new values
};

// The whole-number value of a typed number; 0 for empty or anything else.
int WholeValue(const QString& typed);

// The length check: false when the run of the line's group (or either leg of an L corner) would
// grow beyond the limit.
bool LengthAllowed(const ElementEntry& entry);

// The six price columns of a line.
struct TLinePrices
{
    common::Decimal purchase; // netto_beszerzesi_ar
    common::Decimal net;      // netto_eladasi_ar
    common::Decimal Gross() const;
};

// What the element's price depends on, read from the store by PriceInputsOf.
struct PriceInputs
{
    std::optional<store::Ttable_w58_katalogus_adatok_relka> item;
    std::optional<store::Ttable_w58_korpusz_parameterek_relka> parameters;
    bool baseWorktop = true;                       // header alap_munkalap is not "0"
    QString worktopSurcharge;                      // relkakra_egysegara of the header's worktop
    QString overhangPrice;                         // tullogas_egysegara of the header's worktop
    bool baseGlass = true;                         // header alap_uveg is not "0"
    QString glassPrice, baseGlassPrice;            // basic_netto_egysegara of the header's and the base glass
    QString glassMultiplier = QStringLiteral("1"); // relkaknal_uvegszorzo
};
PriceInputs PriceInputsOf(const QString& quoteId, const QString& katalogusAdatId);
TLinePrices ElementPrices(const PriceInputs& in, int quantity, const QString& left, const QString& right);

// The line as it is written (id and active left empty).
store::Ttable_w58_arajanlat_tetel_relka BuildElementLine(const ElementEntry& entry, const QString& userId,
                                                         const QString& stamp);

enum class SaveRefusal {
    None,
    NoElement,       // nothing chosen
    MissingQuantity, // empty, zero or no whole number
    LCornerWithoutGroup,
    NeedsFit,   // an L corner whose fit is not set: the fit dialog opens
    TooLong,    // TooLongMessage()
    NotWritten, // the store refused (the statement layer has told why)
};
QString SaveRefusalMessage(SaveRefusal refusal); // "" for None, NeedsFit and NotWritten

struct SaveResult
{
    SaveRefusal refusal = SaveRefusal::None;
    QString lineId;
};

// "RÖGZÍTÉS" of the element dialog: the checks in order, the line built, priced and inserted (new)
// or updated by its id (modify).
SaveResult SaveElement(const ElementEntry& entry, LineMode mode, const QString& lineId, const QString& userId,
                       const QString& stamp = QString());

// A stored line for modify mode, with its element code ("" when the element is gone).
struct StoredLine
{
    store::Ttable_w58_arajanlat_tetel_relka line;
    QString code;
    // A line counts as an L corner exactly when its second width is not 0.
    bool HasLCornerFit() const;
};
std::optional<StoredLine> LoadLine(const QString& lineId);

// ---- the block line ----

// The quantity a block is stored with: empty or "0" gives "1"; nothing for any other text that
// is no whole number.
std::optional<int> BlockQuantity(const QString& typed);
// "bruttó eladási ár (saját ár):" value: brutto_sajat_ar as currency text + "/db".
QString BlockPriceText(const store::Ttable_w58_katalogus_adatok_relka& item);

store::Ttable_w58_arajanlat_tetel_relka BuildBlockLine(const store::Ttable_w58_katalogus_adatok_relka& item,
                                                       int quantity, const QString& quoteId,
                                                       const QString& userId, const QString& stamp);

enum class BlockOutcome {
    Saved,
    NoCatalogueRow,  // nothing stored; the dialog still closes
    MissingQuantity, // not a whole number
    NotWritten,
};
struct BlockResult
{
    BlockOutcome outcome = BlockOutcome::Saved;
    QString lineId;
};
BlockResult SaveBlock(const QString& code, const QString& quantity, const QString& quoteId, LineMode mode,
                      const QString& lineId, const QString& userId, const QString& stamp = QString());

} // namespace w58::families
