#include "W58PlainTextCells.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QtMath>

namespace w58::kit {

void TPlainTextCells::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text where the style puts it: within the cell's text margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = cell.rect.adjusted(margin, 0, -margin, 0);
    const QString text = cell.text;
    const QFontMetricsF metrics(cell.font);
    const qreal advance = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    // A text that would wrap is the style's to wrap, as are icons, check boxes and line breaks;
    // so is the one cell with the focus, whose frame the style fits around its text.
    const bool plain =
        (cell.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) ==
            0 &&
        !(cell.state & QStyle::State_HasFocus) &&
        !((cell.features & QStyleOptionViewItem::WrapText) && advance > room.width()) &&
        !text.contains(u'\n') && !text.contains(QChar::LineSeparator);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background and selection as the style draws them, without the text.
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    // One line, elided where it does not fit, placed as the style places its text layout: the
    // line's box aligned in the room (its height rounded up to whole pixels), the text aligned in it.
    const QString shown =
        advance > room.width() ? cell.fontMetrics.elidedText(text, cell.textElideMode, room.width()) : text;
    const qreal width = shown.size() == text.size() ? advance : metrics.horizontalAdvance(shown);
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    const QRect line =
        QStyle::alignedRect(cell.direction, cell.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(room.width(), qCeil(metrics.ascent() + metrics.descent())), room);
    qreal x = line.left();
    if (alignment & Qt::AlignRight)
        x += line.width() - width;
    else if (alignment & Qt::AlignHCenter)
        x += (line.width() - width) / 2;
    QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPointF(x, line.top() + metrics.ascent()), shown);
    painter->restore();
}

void PlainTextCells(QTableView* grid)
{
    grid->setItemDelegate(new TPlainTextCells(grid));
}

} // namespace w58::kit
