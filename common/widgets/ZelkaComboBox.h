#pragma once

#include <QColor>
#include <QComboBox>

namespace w58::common {

// A drop-down list (no free text) coloured while it has the focus, like the labelled edit.
// The form navigation of the entry windows never moves the focus onto it.
class TZelkaComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(QColor InactiveColor READ InactiveColor WRITE SetInactiveColor)
public:
    explicit TZelkaComboBox(QWidget* parent = nullptr);

    QColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(const QColor& color);
    QColor InactiveColor() const { return m_inactiveColor; }
    void SetInactiveColor(const QColor& color);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyColor(const QColor& color);

    QColor m_activeColor;
    QColor m_inactiveColor;
    bool m_entered = false;
};

} // namespace w58::common
