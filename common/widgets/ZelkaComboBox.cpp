/*
 * Shows by colour whether a drop-down list has been entered. The focus handlers keep m_entered and
 * pick the active or inactive colour, the colour setters apply a new colour at once only if theirs
 * is the one showing, and ApplyColor writes it into the palette.
 */
#include "ZelkaComboBox.h"

#include "ZelkaLabeledEdit.h"

#include <QFocusEvent>

namespace w58::common {

TZelkaComboBox::TZelkaComboBox(QWidget* parent)
    : QComboBox(parent), m_activeColor(TZelkaLabeledEdit::DefaultActiveColor),
      m_inactiveColor(TZelkaLabeledEdit::DefaultInactiveColor)
{
    setEditable(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette blue = palette();
    // The Disabled group is left out, so a disabled box keeps the palette's own disabled text
    // colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        blue.setColor(group, QPalette::Text, Qt::blue);
        blue.setColor(group, QPalette::ButtonText, Qt::blue);
    }
    setPalette(blue);
    ApplyColor(m_inactiveColor);
}

void TZelkaComboBox::SetActiveColor(const QColor& color)
{
    m_activeColor = color;
    if (m_entered)
        ApplyColor(color);
}

void TZelkaComboBox::SetInactiveColor(const QColor& color)
{
    m_inactiveColor = color;
    if (!m_entered)
        ApplyColor(color);
}

void TZelkaComboBox::ApplyColor(const QColor& color)
{
    // A list-style box is drawn as a button; Base colours it where a style draws a field.
    QPalette p = palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TZelkaComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    m_entered = true;
    ApplyColor(m_activeColor);
}

void TZelkaComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening its own list or another window is not leaving the box.
    const Qt::FocusReason reason = event->reason();
    // With the window hidden even these reasons count as leaving, so the box does not keep its
    // active colour for the next time the window is shown.
    if ((reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) && window()->isVisible())
        return;
    m_entered = false;
    ApplyColor(m_inactiveColor);
}

} // namespace w58::common
