#pragma once

#include "W58Report.h"

#include <QList>
#include <QString>

// The workshop's cut list of a kitchen job and the labels stuck on its pieces: the job's custom
// boards and worktops grouped by material, with the edge of every side. Plain data first (tested
// without a store), then the two printed documents on the band engine.
namespace w58::kitchen {

// A stored board or worktop line as the cut list needs it.
struct TCutLine
{
    enum class Kind { Board, Worktop };
    Kind kind = Kind::Board;
    QString materialId;                  // butorlap_id or munkalap_id
    QString code, name, thickness;       // the material's sorszama, megnevezes, vastagsag
    QString partName;                    // as stored ("!" of a line changed after ordering included)
    QString length, width, pieces;       // a, b, db of a board; hossz, melyseg, darab of a worktop
    QString code1, edging1, edging1Name; // the edge code and its edging's sorszama, megnevezes
    QString code2, edging2, edging2Name; // a board's second edging; empty for a worktop
    QString turnable;                    // a board's forgathato
};

// The sides of a piece: A1 and A2 run along its length (A), B1 and B2 across it (B). Of a worktop,
// A1 is the long front edge, B1 its left end and B2 its right end.
enum Side { A1, A2, B1, B2, SideCount };

struct TCutPiece
{
    QString partName; // what the carpenter typed for the label
    int length = 0, width = 0, pieces = 0;
    QString edges[SideCount]; // the edge of each side: the edging's number, "dekor"; empty: none
    QString grain;            // a board's "FIX!" or "mindegy"; empty for a worktop
};

struct TEdgeTotal
{
    QString edge; // the edging's number, or "dekor"
    QString name; // the edging's name
    long double metres = 0;
};

struct TCutMaterial
{
    TCutLine::Kind kind = TCutLine::Kind::Board;
    QString code, name, thickness;
    QList<TCutPiece> pieces;
    int pieceCount = 0;
    long double area = 0;    // m², of every piece
    QList<TEdgeTotal> edges; // running metres per edge kind, in the order first used
};

struct TCutList
{
    QString quoteId, customer;
    QList<TCutMaterial> materials; // boards first, then worktops, each by code, name and thickness
};

// The edge of each side from a line's codes. A board's code letters take the sides in turn, code 1
// first: each "A" the next free A side, each "B" the next free B side, with the edging of its
// code; a letter finding no free side (a code broken in the store) edges nothing. A worktop's
// "A" takes the A sides in turn, "b" the left end and "B" the right end, all with "dekor".
void EdgesOf(const TCutLine& line, QString (&edges)[SideCount]);

// The part name for the label: the typed text without the mark of a change after ordering; a
// worktop's is "munkalap".
QString PartNameOf(const TCutLine& line);

// Groups the lines by material and adds up each material's pieces, area and edge metres.
TCutList BuildCutList(const QString& quoteId, const QString& customer, const QList<TCutLine>& lines);

// The job's live board and worktop lines, in line order, boards first; reads the store only.
QList<TCutLine> CutLinesOfJob(const QString& jobId);
// The cut list of the quote's job, from the store.
TCutList CutListOfJob(const QString& quoteId, const QString& jobId);

// "Szabásjegyzék": A4 portrait, a block per material with its pieces and its totals.
report::Document CutListDocument(const TCutList& list);

// The label sheet: 3 x 8 labels of 70 x 37 mm on each A4 page, edge to edge, one label per piece:
// quote number, customer, part name, length x width, the edges on their sides, "3/12".
namespace LabelSheet {
inline constexpr int Columns = 3;
inline constexpr int Rows = 8;
inline constexpr qreal Millimetre = 72.0 / 25.4;
inline constexpr qreal Width = 70 * Millimetre;
inline constexpr qreal Height = 37 * Millimetre;
// The sheet's top margin: what is left of A4's 297 mm under 8 labels, halved.
inline constexpr qreal Top = (report::PageHeight - Rows * Height) / 2;
} // namespace LabelSheet
report::Document LabelDocument(const TCutList& list);

} // namespace w58::kitchen
