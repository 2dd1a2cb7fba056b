#pragma once

#include "ZelkaInputRules.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace w58::common {

// Where the bound label of a labelled edit sits.
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// A single-line edit with a bound label. The label is a sibling of the edit: while the edit's
// parent does not lay the label out itself, the label keeps its place beside the edit
// (LabelPosition, LabelSpacing pixels away) as the edit moves. In a form built with layouts,
// put EditLabel() into the layout; it then only follows the edit's visibility and state.
class TLabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent = nullptr);
    ~TLabeledEdit() override;

    QLabel* EditLabel() const { return m_label; }
    void SetLabelText(const QString& text);

    TLabelPosition LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return m_labelSpacing; }
    void SetLabelSpacing(int spacing);

protected:
    bool event(QEvent* event) override;

private:
    void PlaceLabel();
    void FollowVisibility();
    bool LabelInLayout() const;

    QPointer<QLabel> m_label;
    TLabelPosition m_labelPosition = lpAbove;
    int m_labelSpacing = 3;
};

// The labelled edit of the entry windows: coloured while it has the focus, its whole text
// selected when the focus reaches it by the keyboard (Tab, Backtab, the Enter and arrow
// navigation) or is placed there by the window, so that typing replaces a preset or loaded value;
// a mouse click places the caret where it points. The keys are filtered by its input style.
//
// The character keys are checked by the style's rules (ZelkaInputRules); keys that only move
// the caret, delete, copy, select or undo work as in any edit, and pasted text goes through
// the rules as if it were typed; a typed character replaces the selection, so the rules look at
// the text without it. In every style a change that would leave a lone surrogate in
// the text (which no store can keep) is refused whole. isFloat_2_decimals normalises its text on leaving and
// on every change the program makes while the edit has no focus; isCurrency regroups its text on every
// change. The rewriting happens inside the change (the edit's validator), so textChanged reports only the
// final text. Do not give the edit another validator.
class TZelkaLabeledEdit : public TLabeledEdit
{
    Q_OBJECT
    Q_PROPERTY(int InputStyle READ InputStyleValue WRITE SetInputStyleValue)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(QColor InactiveColor READ InactiveColor WRITE SetInactiveColor)
public:
    static inline const QColor DefaultActiveColor = QColor(128, 255, 0);
    static inline const QColor DefaultInactiveColor = QColor(213, 221, 217);

    explicit TZelkaLabeledEdit(QWidget* parent = nullptr);

    TInputStyle InputStyle() const { return m_inputStyle; }
    void SetInputStyle(TInputStyle style);
    QColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(const QColor& color);
    QColor InactiveColor() const { return m_inactiveColor; }
    void SetInactiveColor(const QColor& color);

    // Types the text through the style's rules, character by character (used for paste).
    void TypeText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int InputStyleValue() const { return m_inputStyle; }
    void SetInputStyleValue(int style) { SetInputStyle(static_cast<TInputStyle>(style)); }
    friend class TZelkaRewriter;
    // The text as the style shows it after a change (normalised, regrouped).
    QString Rewritten(const QString& text) const;
    void ApplyColor(const QColor& color);
    void PasteAsTyped();
    // What a typed character goes into: the text without the selection it replaces.
    QString TextTypedInto() const;
    void Leave();

    TInputStyle m_inputStyle = isText;
    QColor m_activeColor = DefaultActiveColor;
    QColor m_inactiveColor = DefaultInactiveColor;
    // Entered and not left: the window's focused control, also while another window is
    // active or a context menu is open (neither is leaving the control).
    bool m_entered = false;
};

} // namespace w58::common
