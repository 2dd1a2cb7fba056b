/*
 * Paints a push button entirely by hand, from the outside in: focus or default frame, edge and
 * face, glyph with caption, dotted focus line. The setters and the mouse enter and leave handlers
 * store a colour or the hover flag and call update(); paintEvent then asks ShownColor() which
 * colour applies.
 */
#include "ZelkaButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace w58::common {

TZelkaButton::TZelkaButton(QWidget* parent) : TZelkaButton(QString(), parent) {}

// The face colour is read from the palette once, here. A palette set later changes the raised edge
// and the caption, but not the face.
TZelkaButton::TZelkaButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), m_color(palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_Hover);
}

void TZelkaButton::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TZelkaButton::SetHoverColor(const QColor& color)
{
    m_hoverColor = color;
    update();
}

void TZelkaButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void TZelkaButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void TZelkaButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void TZelkaButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    // A checked button counts as pressed, so a toggle stays drawn down between clicks.
    const bool pressed = isDown() || isChecked();
    QRect r = rect();

    if (hasFocus() || isDefault()) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const QBrush face(ShownColor());
    if (pressed) {
        p.setPen(pal.color(QPalette::Dark)); // the shadow colour
        p.setBrush(face);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        qDrawWinButton(&p, r, pal, false, &face);
    }

    // Glyph and caption as one block, centred; glyph first.
    const QIcon glyph = icon();
    const QSize glyphSize = glyph.isNull() ? QSize() : iconSize();
    const QString caption = text();
    const QFontMetrics metrics(font());
    const QSize captionSize = caption.isEmpty() ? QSize() : metrics.size(Qt::TextShowMnemonic, caption);
    const int gap = glyph.isNull() || caption.isEmpty() ? 0 : GlyphSpacing;
    const int blockWidth = glyphSize.width() + gap + captionSize.width();
    // With a glyph 16 wide and a caption 60 wide the block is 16 + 4 + 60 = 80; in a button 120
    // wide it starts at 20 and the caption at 40.
    QPoint origin((width() - blockWidth) / 2, 0);
    if (pressed)
        origin += QPoint(1, 1);

    if (!glyph.isNull()) {
        const QRect glyphRect(QPoint(origin.x(), origin.y() + (height() - glyphSize.height()) / 2),
                              glyphSize);
        glyph.paint(&p, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    if (!caption.isEmpty()) {
        const QRect captionRect(
            QPoint(origin.x() + glyphSize.width() + gap, origin.y() + (height() - captionSize.height()) / 2),
            captionSize);
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (isEnabled()) {
            // The Active group is named outright, so the caption keeps its colour when the window
            // is inactive.
            p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
            p.drawText(captionRect, flags, caption);
        } else {
            // Greyed as engraved text: a light copy one pixel down-right under the grey one.
            p.setPen(pal.color(QPalette::Active, QPalette::Light));
            p.drawText(captionRect.translated(1, 1), flags, caption);
            p.setPen(pal.color(QPalette::Active, QPalette::Dark));
            p.drawText(captionRect, flags, caption);
        }
    }

    if (hasFocus()) {
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        // drawRect paints one pixel past the given width and height, hence 5 off the far sides: in
        // a button 100 wide the line runs from x 4 to x 95, leaving 4 pixels on each side.
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

} // namespace w58::common
