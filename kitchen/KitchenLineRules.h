#pragma once

#include "IFACE_BASE_w58.h"
#include "W58Decimal.h"
#include "W58Expected.h"

#include <QString>
#include <optional>

// The rules and prices of a kitchen job's lines as plain functions: the checks of the custom-board
// and worktop dialogs, the values they write, and the starting rows of a new job. No store access:
// the callers read the catalogue rows and write the results (KitchenStore.h).
namespace w58::kitchen {

// A size or count typed into a whole-number field: empty is 0; -1 when the text is no whole
// number that fits (so that it fails every "at least" check).
qint64 TypedWhole(const QString& text);

// A catalogue amount: empty is 0 (a column the manufacturer left blank); a text that is no number
// throws CN_CommonMathFunctions::ConversionError.
common::Decimal CatalogueAmount(const QString& text);

// ---- custom-cut boards ----

// How many of the letters of `letters` the code contains (case-sensitive).
int LetterCount(const QString& code, const QString& letters);

// An edge code as the user may type it: "1", "a", "A" give "A"; "2", "b", "B" give "B"; every
// other character is dropped; at most 4 letters.
QString EdgeCodeTyped(const QString& text);

// The two codes of a line together: at most 4 letters, at most two "A" and two "B" (a piece has
// two edges of each kind).
bool EdgeCodesValid(const QString& code1, const QString& code2);

// The refusals of the board dialog's save, in the order they are checked.
enum class BoardRefusal {
    None,
    Edging1NotChosen,  // code 1 typed, list 1 on "-- NINCS --"
    Edging2NotChosen,  // likewise for code 2
    PiecesMissing,     // "Darab" empty or 0
    SizesWrong,        // A or B empty, 0, or 2775 and above
    TooSmallForEdging, // an edged side too short for the edging machine
    ThinBoardEdged,    // 1/10 and 1/12 boards are not edged
    EdgeCodesWrong,    // the codes break EdgeCodesValid
};
QString BoardRefusalMessage(BoardRefusal refusal);

inline constexpr qint64 LargestBoardSize = 2774; // mm

struct BoardLineEntry
{
    QString a, b, db; // as typed
    QString code1, code2;
    bool edging1Chosen = false;
    bool edging2Chosen = false;
    QString boardListText; // the board's text in the list ("40 - ... 1/12 (vastagság: 3mm)")
};

// The sizes of a board line as the check read them, in mm and pieces.
struct BoardSizes
{
    qint64 a = 0, b = 0, pieces = 0;
};
// The sizes, or the first refusal (never BoardRefusal::None).
common::Expected<BoardSizes, BoardRefusal> CheckBoardLine(const BoardLineEntry& entry);

// Board area in m²: a × b × db mm² rounded to hundredths of a square metre, an exact half going
// to the even neighbour (0.125 gives 0.12). Computed on the whole millimetres, so no binary
// fraction decides a tie.
common::Decimal BoardArea(qint64 a, qint64 b, qint64 db);

// Edge length in metres: db × (A count × a + B count × b) / 1000.
common::Decimal BoardEdgeLength(qint64 a, qint64 b, qint64 db, const QString& code);

// The mark of a line saved after the order was sent: "!" in front of the part name, once.
QString MarkedPartName(const QString& partName, bool mark);
bool IsMarkedPartName(const QString& storedName);
QString UnmarkedPartName(const QString& storedName);

struct BoardLineInput
{
    QString jobId, userId;
    QString partName;                    // as typed, without the mark
    bool mark = false;                   // the job's order was sent, or the line carried the mark already
    QString boardId, boardUnitPrice;     // the board and its basic_egysegara
    bool turnable = false;               // "a szálirány mindegy"
    QString edging1Id, edging1UnitPrice; // "0" / ignored when no edging
    QString edging2Id, edging2UnitPrice;
    BoardSizes sizes;     // as CheckBoardLine gave them
    QString code1, code2; // the edge codes
    double multiplier = 1.0;
    QString atemelve = QStringLiteral("0"); // kept from a modified line
};

// The line as the dialog writes it (id and active left empty).
store::Ttable_w58_b_basic_szabott_lapok ComputeBoardLine(const BoardLineInput& in);

// ---- worktops ----

// The decor code from the three check boxes, always in the order b, B, A.
QString WorktopDecorCode(bool leftEnd, bool rightEnd, bool longEdge);

// At most 4 characters with at most two "A" and two "B" ("b" is not counted).
bool WorktopCodeValid(const QString& code);

enum class WorktopRefusal {
    None,
    DepthOutOfRange, // outside 40 .. 600 mm
    TooLong,         // 4101 mm and above
    PiecesMissing,
};
QString WorktopRefusalMessage(WorktopRefusal refusal);
// The sizes of a worktop line as the check read them; an empty length is 0.
struct WorktopSizes
{
    qint64 length = 0, depth = 0, pieces = 0;
};
// The sizes, or the first refusal (never WorktopRefusal::None).
common::Expected<WorktopSizes, WorktopRefusal> CheckWorktopLine(const QString& length, const QString& depth,
                                                                const QString& pieces);

struct WorktopLineInput
{
    QString jobId, userId, stamp;
    QString worktopId, worktopUnitPrice; // basic_egysegara, written as stored
    WorktopSizes sizes;                  // as CheckWorktopLine gave them
    QString code;
    QString decorPrice; // munkalap_dekorozas per running metre
    double multiplier = 1.0;
    // The line being modified: its cut-out counts, corner cuts, remark and transfer flag stay.
    std::optional<store::Ttable_w58_b_basic_szabott_munkalapok> stored;
};

store::Ttable_w58_b_basic_szabott_munkalapok ComputeWorktopLine(const WorktopLineInput& in);

// ---- the starting rows of a new job ----

store::Ttable_w58_b_basic_munka NewJob(const QString& quoteId, const QString& userId, const QString& stamp);
store::Ttable_w58_b_basic_automatikusan_szamolt NewAutomaticCounts(const QString& jobId);
// Every unit price is list price × (1 − discount / 100) as a whole number, from price row 1;
// without that row every unit price is "0".
store::Ttable_w58_b_basic_arajanlaton_szerepel
NewQuoteLines(const QString& jobId, const std::optional<store::Ttable_w58_ob_egyeb_arak>& prices);

} // namespace w58::kitchen
