#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QTableView;

// Column widths of a grid, so that no grid shows the default widths: every shown column is at
// least as wide as its title; a fitted column is as wide as its widest text; one column stretches
// over the room the others leave (never narrower than it would fit). Columns are named by their
// titles (the header texts).
namespace w58::kit {

struct GridColumns
{
    QStringList shown{}; // the columns shown, by title; empty: every column but the first `hiddenFirst`
    int hiddenFirst = 0; // leading columns never shown (the row ids the buttons act on)
    QHash<QString, int> fixed{}; // title -> pixels; a fixed column does not look at its rows
    QString stretch{};           // empty: the last shown column
    // False for a long list: the columns that are not fixed fit their titles only, and no row
    // is read to size them.
    bool fitContents = true;
    // More than 0: the stretching column wraps its text, and each row grows to show up to that
    // many lines of it whole.
    int wrapLines = 0;
};

// Sizes the grid's columns now, and again after every refill of its model and every change of
// its width.
void SizeColumns(QTableView* grid, const GridColumns& columns);

} // namespace w58::kit
