#pragma once

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the kitchen job editor and its board and worktop dialogs: the new job, the
// grid statements with their bound values, the catalogue choices and look-ups, the line writes.
// Every value typed by the user travels as a bound value.
namespace w58::kitchen {

// The listers of the job editor's grids.
enum KitchenLister : int {
    BoardLister = 18,
    WorktopLister = 19,
    ForestLister = 20,
    EcorganLister = 21,
    MelvanaLister = 22,
    FrontOrderLister = 23,
};

using store::DB_DatabaseFunctions::TStatement;

// ---- the job ----

// Writes the job row of a new type-1 quote, its automatically-counted row and its quote-line row
// (unit prices from price row 1 of w58_ob_egyeb_arak) in one transaction. The new job number, or
// "" when any of them could not be written (reported to the error sink); then none of them is.
QString CreateKitchenJob(const QString& quoteId, const QString& userId, const QString& stamp);

// The job number of the quote's first live job row (the lowest id), or "" when there is none.
QString FirstActiveJobOfQuote(const QString& quoteId);

// ---- grids ----

struct BoardGridFilters
{
    QString a;           // rows whose a begins with the text
    QString b;           // rows whose b begins with the text
    QString boardNumber; // rows whose board sorszama equals the text
    QString boardName;   // rows whose board name begins with the text, whatever the case and accents
};

// Column titles of the grids; the first column of every grid is the row id.
namespace Column {
inline const QString BoardA = QStringLiteral("A (szálirány h.)");
inline const QString BoardB = QStringLiteral("B");
inline const QString BoardPieces = QStringLiteral("db");
inline const QString BoardCode1 = QStringLiteral("é.kód 1.");
inline const QString BoardCode2 = QStringLiteral("é. kód 2.");
inline const QString Board = QStringLiteral("bútorlap");
inline const QString PartName = QStringLiteral("alkatrész neve");
inline const QString Gross = QStringLiteral("bruttó ár");
inline const QString Edging1 = QStringLiteral("1. élzáró");
inline const QString Edging2 = QStringLiteral("2. élzáró");
inline const QString WorktopLength = QStringLiteral("Hossz");
inline const QString WorktopDepth = QStringLiteral("Mélység");
inline const QString WorktopName = QStringLiteral("Munkalap neve");
inline const QString WorktopCode = QStringLiteral("é.kód");
} // namespace Column

TStatement BoardGridStatement(const QString& jobId, const BoardGridFilters& filters);
TStatement WorktopGridStatement(const QString& jobId);
TStatement ForestGridStatement(const QString& jobId);
// melvana: the manufacturer's own sinks; otherwise the Ecorgan leaflet.
TStatement StoreArticleGridStatement(const QString& jobId, bool melvana);
TStatement FrontOrderGridStatement(const QString& jobId);

// Switches a front order and all its lines off, all of them or none; false when the store
// refused (reported by the statement layer).
bool SwitchOffFrontOrder(const QString& orderId);

// ---- catalogue choices of the dialogs ----

struct BoardChoice
{
    QString id, number, name, thickness, unitPrice, turnable;
    QString listText; // "sorszama - megnevezes (vastagság: 18mm)"
};

struct EdgingChoice
{
    QString id, number, unitPrice;
    QString listText; // "sorszama - megnevezes(szélesség:22mm, vastagság:0mm)"
};

struct WorktopChoice
{
    QString id, number, unitPrice;
    QString listText; // "sorszama[38mm] - megnevezes"
};

// The active boards by sorszama.
QList<BoardChoice> ActiveBoards();
// A board by id whatever its state (a line may name one switched off since).
std::optional<BoardChoice> BoardById(const QString& id);

enum class EdgingList {
    Thin,  // list 1: the 0.4 mm edgings (vastagsag 0)
    Thick, // list 2: the 2 mm edgings (vastagsag above 0, elzaro_tipus_id not 2)
};
QList<EdgingChoice> EdgingChoices(EdgingList list);
std::optional<EdgingChoice> ActiveEdgingByNumber(const QString& number);
std::optional<EdgingChoice> EdgingById(const QString& id);

// The first live pair row of the board: its 0.4 mm and 2 mm edging ids ("0": none).
struct TRecommendedEdgings
{
    QString thin = QStringLiteral("0");
    QString thick = QStringLiteral("0");
};
TRecommendedEdgings RecommendedEdgings(const QString& boardId);

// The active worktops offered for this job kind, by sorszama.
QList<WorktopChoice> KitchenWorktops();
// The id of the active worktop with that number, or "".
QString ActiveWorktopIdByNumber(const QString& number);
// The decor price per running metre (w58_lsz_beallitasok row 1); "0" without that row.
QString WorktopDecorPrice();

// ---- writing a line ----

// Inserts the line (lineId empty) or updates it in place; the line id, "" when the write failed
// or the line is gone.
QString SaveBoardLine(store::Ttable_w58_b_basic_szabott_lapok line, const QString& lineId);
QString SaveWorktopLine(store::Ttable_w58_b_basic_szabott_munkalapok line, const QString& lineId);

} // namespace w58::kitchen
