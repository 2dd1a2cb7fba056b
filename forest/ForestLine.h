#pragma once

#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"

#include <QString>
#include <optional>

// The Forest line of a kitchen job as plain functions: the article look-up in the Forest
// catalogue, the values of the line, the save rules and the writing of the line. The dialog reads
// its controls, calls these and shows the result.
namespace w58::forest {

// What the article-number field holds when the dialog opens; no article has it.
inline const QString PresetArticleNumber = QStringLiteral("0000");

QString WrongArticleMessage();    // "Hibás cikkszám!"
QString MissingQuantityMessage(); // "Nincs megadva mennyiség!"

enum class Mode {
    New,    // a new line of the job
    Modify, // the line given by its id
};

// Why the look-up runs: Enter in the article-number field, or the save looking the typed number up
// again (which leaves the quantity as it is).
enum class LookupFor { Enter, Save };

// The active catalogue row whose cikkszam equals the trimmed text (the text is bound, never pasted
// into the statement); else, for digits, the first (by id) whose cikkszam is the same number with
// leading zeros ("1234" finds "00000001234"); nothing for an empty text, zeros only, or when no
// active row has that number.
std::optional<store::Ttable_w58_r_forest_arucikkek> FindActiveArticle(const QString& typed);

// Unit price u = sajat_ar × the price multiplier. An empty sajat_ar counts as 0; any other text
// that is no number throws CN_CommonMathFunctions::ConversionError.
common::Decimal UnitPrice(const store::Ttable_w58_r_forest_arucikkek& article, double multiplier);

// What the dialog shows after a look-up.
struct Lookup
{
    enum class Outcome {
        Ignored,  // the field is empty: nothing happens
        Found,    // show the article
        NotFound, // "Hibás cikkszám!", the article is forgotten
    };
    Outcome outcome = Outcome::Ignored;
    std::optional<store::Ttable_w58_r_forest_arucikkek> article;
    QString unitPriceText = QStringLiteral("0"); // "egységára": u with two decimals, "0" when not found
    bool emptyQuantity = false;                  // the quantity field is emptied
};
Lookup LookUp(const QString& typed, Mode mode, LookupFor trigger, double multiplier);

// A quantity as it is stored (text) and priced (value): read once from what was typed.
struct ForestQuantity
{
    QString text;
    common::Decimal value;
};
// The quantity as it is stored: trimmed, a decimal comma written as a point ("4,1" gives "4.1").
// Nothing when the quantity is missing: empty, zero, or no plain decimal number (digits with at most
// one decimal separator).
std::optional<ForestQuantity> StoredQuantity(const QString& typed);

// The quantity field on leaving it: empty becomes "0".
QString QuantityOnLeave(const QString& typed);

// "A tétel bruttó értéke:": quantity × 1.27 × u as currency text; a missing quantity counts as 0.
QString LineGrossText(const QString& typedQuantity, const common::Decimal& unitPrice);

// The line as the dialog writes it (the id and active left empty, arajanlat_id empty), from the
// article and the stored quantity.
struct LineInput
{
    QString jobId, userId, stamp;
    ForestQuantity quantity; // as StoredQuantity gives it
    double multiplier = 1.0;
};
store::Ttable_w58_b_basic_forest_termekek ComputeLine(const store::Ttable_w58_r_forest_arucikkek& article,
                                                      const LineInput& in);

// What modify mode loads: the line's article number and its stored quantity.
struct StoredLine
{
    QString articleNumber;
    QString quantity;
};
std::optional<StoredLine> LoadLine(const QString& lineId);

// "RÖGZÍTÉS": the typed article number is looked up again, the quantity checked, the line
// inserted (new mode) or updated by its id (modify mode).
struct Save
{
    Mode mode = Mode::New;
    QString lineId; // modify mode
    QString jobId, userId;
    QString stamp;                   // empty: now
    QString articleNumber, quantity; // as typed
    double multiplier = 1.0;
};
enum class SaveRefusal {
    None,
    WrongArticle,    // "Hibás cikkszám!"
    MissingQuantity, // "Nincs megadva mennyiség!", the focus goes to the quantity
    NotWritten,      // the store refused the write (reported by the statement layer)
};
QString SaveRefusalMessage(SaveRefusal refusal); // "" for None and NotWritten
struct SaveResult
{
    SaveRefusal refusal = SaveRefusal::None;
    QString lineId; // the written line
};
SaveResult SaveLine(const Save& save);

} // namespace w58::forest
