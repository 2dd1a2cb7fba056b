#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Cells of a grid that shows plain one-line texts, painted as such: the style draws the cell's
// background and selection as for any cell, and the text is elided to the cell and drawn in one
// pass, where the style's own item painting lays every cell's text out twice (for wrapping and
// eliding line by line). The pixels are the style's. A cell whose text has more than one line or
// would wrap, one with an icon or a check box, and the cell with the focus are painted by the
// style itself.
namespace w58::kit {

class TPlainTextCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Sets the plain-text cells on the grid (owned by it).
void PlainTextCells(QTableView* grid);

} // namespace w58::kit
