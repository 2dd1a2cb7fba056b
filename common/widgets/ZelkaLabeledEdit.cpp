/*
 * Two line edits, the second built on the first. The first takes a separate label along: its event
 * handler repeats on the label what happens to the edit, and PlaceLabel puts it beside the box.
 * The second, outside the plain text style, passes keys and pastes through the character rules; in
 * every style a validator then refuses or rewrites the resulting text as a whole. m_entered, set
 * in focusInEvent and cleared by Leave, decides the colour and whether a two-decimal text may be
 * rewritten yet.
 */
#include "ZelkaLabeledEdit.h"

#include "W58AccentRoom.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QValidator>

#include <exception>

using namespace Qt::StringLiterals;

namespace w58::common {

namespace {

// Searches nested layouts too, since a label in a row inside the parent's main layout is not among
// that layout's own items.
bool LayoutHolds(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (QLayout* inner = item->layout(); inner && LayoutHolds(inner, widget))
            return true;
    }
    return false;
}

// Leaving for a context menu or for another window is not leaving the control.
bool StaysEntered(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

// Rewrites the text of a change before the edit takes it, so that nobody sees the raw form.
class TZelkaRewriter : public QValidator
{
public:
    explicit TZelkaRewriter(TZelkaLabeledEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& position) const override
    {
        // Typed, pasted or dropped: a text the stores could not keep is refused as a whole.
        if (!ZelkaInputRules::IsStorableText(input))
            return Invalid;
        const QString rewritten = m_edit->Rewritten(input);
        // The edit validates again after taking a rewritten text, so Rewritten must return its own
        // result unchanged: "5.50" stays "5.50".
        if (rewritten != input) {
            input = rewritten;
            position = int(input.size());
        } else if (m_edit->InputStyle() == isCurrency) {
            // In the currency style the caret goes to the end after every change, rewritten or
            // not, so digits are added at the end.
            position = int(input.size());
        }
        return Acceptable;
    }

private:
    TZelkaLabeledEdit* m_edit;
};

// ---------------------------------------------------------------------------------------------
// TLabeledEdit

TLabeledEdit::TLabeledEdit(QWidget* parent) : QLineEdit(parent), m_label(new QLabel(parent))
{
    m_label->setBuddy(this);
    w58::kit::GiveAccentsRoom(m_label);
    // Without a parent the label would be a window of its own if it were shown.
    if (!parent)
        m_label->hide();
}

TLabeledEdit::~TLabeledEdit()
{
    // The label is a child of the edit's parent, not of the edit, so it would stay on the form if
    // it were not deleted here.
    delete m_label.data();
}

void TLabeledEdit::SetLabelText(const QString& text)
{
    m_label->setText(text);
    PlaceLabel();
}

void TLabeledEdit::SetLabelPosition(TLabelPosition position)
{
    m_labelPosition = position;
    PlaceLabel();
}

void TLabeledEdit::SetLabelSpacing(int spacing)
{
    m_labelSpacing = spacing;
    PlaceLabel();
}

bool TLabeledEdit::event(QEvent* event)
{
    // The base class handles the event first; the label then follows the edit's new state.
    const bool result = QLineEdit::event(event);
    if (!m_label)
        return result;
    switch (event->type()) {
    case QEvent::ParentChange:
        // setParent hides a widget, so the label's visibility has to be restored before it is
        // placed.
        m_label->setParent(parentWidget());
        FollowVisibility();
        PlaceLabel();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        FollowVisibility();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        PlaceLabel();
        break;
    case QEvent::EnabledChange:
        m_label->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return result;
}

void TLabeledEdit::FollowVisibility()
{
    // isVisibleTo ignores whether the parent itself is shown yet. With isVisible the label would
    // be hidden explicitly on a form still being built and would not appear with it.
    if (parentWidget())
        m_label->setVisible(isVisibleTo(parentWidget()));
    else
        m_label->hide();
}

bool TLabeledEdit::LabelInLayout() const
{
    const QWidget* parent = m_label->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), m_label);
}

void TLabeledEdit::PlaceLabel()
{
    // A label that a layout manages is left where the layout puts it; moving it here would work
    // against the layout.
    if (!m_label || !parentWidget() || LabelInLayout())
        return;
    // The size must fit the current text first, because the positions above and to the left are
    // computed from it.
    m_label->adjustSize();
    const QRect box = geometry();
    const QSize size = m_label->size();
    QPoint at;
    switch (m_labelPosition) {
    case lpAbove:
        at = QPoint(box.left(), box.top() - size.height() - m_labelSpacing);
        break;
    case lpBelow:
        // bottom() is the last row inside the box, hence the + 1: a box at top 10 with height 20
        // has bottom 29, and with a spacing of 3 the label starts at 33.
        at = QPoint(box.left(), box.bottom() + 1 + m_labelSpacing);
        break;
    case lpLeft:
        at = QPoint(box.left() - size.width() - m_labelSpacing,
                    box.top() + (box.height() - size.height()) / 2);
        break;
    case lpRight:
        at = QPoint(box.right() + 1 + m_labelSpacing, box.top() + (box.height() - size.height()) / 2);
        break;
    }
    m_label->move(at);
}

// ---------------------------------------------------------------------------------------------
// TZelkaLabeledEdit

TZelkaLabeledEdit::TZelkaLabeledEdit(QWidget* parent) : TLabeledEdit(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette blue = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        blue.setColor(group, QPalette::Text, Qt::blue);
    setPalette(blue);
    ApplyColor(m_inactiveColor);
    setValidator(new TZelkaRewriter(this));
}

void TZelkaLabeledEdit::SetInputStyle(TInputStyle style)
{
    m_inputStyle = style;
    // A drop would bypass the key rules.
    setAcceptDrops(style == isText);
}

void TZelkaLabeledEdit::SetActiveColor(const QColor& color)
{
    m_activeColor = color;
    if (m_entered)
        ApplyColor(color);
}

void TZelkaLabeledEdit::SetInactiveColor(const QColor& color)
{
    m_inactiveColor = color;
    if (!m_entered)
        ApplyColor(color);
}

void TZelkaLabeledEdit::ApplyColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TZelkaLabeledEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_inputStyle == isText) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The edit's own paste would insert the whole clipboard text without asking the character
    // rules.
    if (event->matches(QKeySequence::Paste)) {
        PasteAsTyped();
        event->accept();
        return;
    }
    QString typed;
    switch (event->key()) {
    case Qt::Key_Backspace:
        typed = u"\b"_s;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        typed = u"\r"_s;
        break;
    default:
        typed = event->text();
        // Keys that type nothing (caret moves, Delete, Tab, Esc, copy, undo) are the edit's own.
        if (typed.isEmpty() || !typed.front().isPrint()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        break;
    }
    // Taken once for the whole key event: if one of its characters is refused, none of them goes
    // in.
    const QString current = TextTypedInto();
    for (const QChar c : typed) {
        if (!ZelkaInputRules::AcceptsCharacter(m_inputStyle, current, c)) {
            event->accept(); // refused: swallowed, it reaches nobody
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Inserts one character at a time and skips those the style refuses. The text is read again for
// each, so earlier characters count: "3,5,1" typed into an empty isFloat edit loses its second
// comma and gives "3,51".
void TZelkaLabeledEdit::TypeText(const QString& typed)
{
    if (m_inputStyle == isText) {
        insert(typed);
        return;
    }
    for (const QChar c : typed) {
        if (c.isPrint() && ZelkaInputRules::AcceptsCharacter(m_inputStyle, TextTypedInto(), c))
            insert(QString(c));
    }
}

QString TZelkaLabeledEdit::TextTypedInto() const
{
    // What is selected will be replaced and must not block the new character: with ",5" selected
    // in "12,5" this gives "12", so another comma is accepted.
    QString current = text();
    if (hasSelectedText())
        current.remove(selectionStart(), selectionLength());
    return current;
}

void TZelkaLabeledEdit::PasteAsTyped()
{
    // insert() is a program's call and does not heed the read-only flag, so it is checked here.
    if (isReadOnly())
        return;
    TypeText(QGuiApplication::clipboard()->text());
}

void TZelkaLabeledEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_inputStyle == isText) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The action is recognised by its caption, translated in QLineEdit's own context so that it
    // matches in any language; a shortcut after the tab is cut off before comparing.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == paste) {
            // Without this the edit's own paste would still run beside PasteAsTyped.
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, &TZelkaLabeledEdit::PasteAsTyped);
        }
    }
    menu->popup(event->globalPos());
}

bool TZelkaLabeledEdit::event(QEvent* event)
{
    const bool result = TLabeledEdit::event(event);
    // The window comes back with the focus elsewhere (a handler moved it while a message was
    // over the window): this control was left without seeing the focus go.
    if (event->type() == QEvent::WindowActivate && m_entered && window()->focusWidget() != this)
        Leave();
    return result;
}

void TZelkaLabeledEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_entered && StaysEntered(event->reason()))
        return; // back from another window or a menu: the text and caret stay as they were
    m_entered = true;
    ApplyColor(m_activeColor);
    // Reached by the keyboard or placed by the window: the preset or loaded value is selected, so
    // what is typed replaces it. A click places the caret itself.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TZelkaLabeledEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // If the window is hidden, the control is left whatever the reason, so a two-decimal text gets
    // its final form when the window closes too.
    if (StaysEntered(event->reason()) && window()->isVisible())
        return;
    Leave();
}

void TZelkaLabeledEdit::Leave()
{
    // Cleared before Rewritten is called, which returns a two-decimal text untouched while the
    // control is entered.
    m_entered = false;
    ApplyColor(m_inactiveColor);
    if (m_inputStyle == isFloat_2_decimals) {
        // setText clears the undo history and moves the caret, so it is called only when the text
        // differs.
        if (const QString normalised = Rewritten(text()); normalised != text())
            setText(normalised);
    }
}

QString TZelkaLabeledEdit::Rewritten(const QString& text) const
{
    switch (m_inputStyle) {
    case isFloat_2_decimals:
        // Rewriting during typing would turn "5," into "5.00" at once. A text set by the program
        // while the control is not entered comes here through the validator and is normalised
        // immediately.
        if (m_entered)
            return text;
        try {
            return ZelkaInputRules::NormalisedTwoDecimals(text);
        } catch (const std::exception&) {
            // Only a program can set such a text; it stays as set and fails where it is read.
            return text;
        }
    case isCurrency:
        return ZelkaInputRules::RegroupedCurrency(text);
    default:
        return text;
    }
}

} // namespace w58::common
