#pragma once

#include <QColor>
#include <QPushButton>

namespace w58::common {

// A push button drawn by hand with a face colour and a hover colour: a black frame when it is
// focused or the default button, a raised edge, or when pressed a shadow border with the
// caption and glyph shifted one pixel right and down; a dotted focus rectangle 4 pixels
// inside; glyph left of the caption, 4 pixels apart, centred together; greyed when disabled.
// A double click counts as a second press.
class TZelkaButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE SetHoverColor)
public:
    explicit TZelkaButton(QWidget* parent = nullptr);
    explicit TZelkaButton(const QString& caption, QWidget* parent = nullptr);

    // The face colour; while the mouse is over the button the hover colour is shown instead,
    // and the face colour comes back when it leaves (also after SetColor meanwhile). Until a
    // hover colour is set, it is the face colour.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    QColor HoverColor() const { return m_hoverColor.isValid() ? m_hoverColor : m_color; }
    void SetHoverColor(const QColor& color);
    // The colour the face is filled with now.
    QColor ShownColor() const { return m_hovered ? HoverColor() : m_color; }

    static constexpr int GlyphSpacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    QColor m_hoverColor;
    bool m_hovered = false;
};

} // namespace w58::common
