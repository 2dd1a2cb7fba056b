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

// How a column shows the number texts it holds; what the store holds is never changed.
enum class NumberShown {
    Money,  // the currency text of the amount, as the printed quotes show it: "2 496 Ft" (hu_HU)
    Number, // a length, metres or a quantity without trailing zeros: "3", "2,5" (hu_HU), "0,567"
};

// The text a column of that kind shows for a stored text; a text that is no number shows as it is.
QString ShownNumber(const QString& stored, NumberShown how);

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
    // Columns, by title, that show their numbers as amounts or plain numbers (also while sized).
    QHash<QString, NumberShown> numbers{};
};

// Sizes the grid's columns now, and again after every refill of its model and every change of
// its width.
void SizeColumns(QTableView* grid, const GridColumns& columns);

} // namespace w58::kit
