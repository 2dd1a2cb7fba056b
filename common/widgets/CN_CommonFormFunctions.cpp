#include "CN_CommonFormFunctions.h"

#include "ZelkaLabeledEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using namespace w58::common;

namespace w58::common::CN_CommonFunctions {

namespace {

const char* const TagProperty = "tag";

bool IsExactly(const QWidget* w, const QMetaObject& type)
{
    return w->metaObject() == &type;
}

// The line edit inside a spin box or an editable combo box is part of that control.
bool IsInnerPart(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

bool TakesTagFromTabOrder(const QWidget* w)
{
    return (IsExactly(w, TZelkaLabeledEdit::staticMetaObject) || IsExactly(w, QLineEdit::staticMetaObject) ||
            IsExactly(w, QComboBox::staticMetaObject) || IsExactly(w, QCheckBox::staticMetaObject)) &&
           !IsInnerPart(w);
}

bool IsReachable(const QWidget* w)
{
    return (IsExactly(w, TLabeledEdit::staticMetaObject) || IsExactly(w, QLineEdit::staticMetaObject) ||
            IsExactly(w, QCheckBox::staticMetaObject) || IsExactly(w, QComboBox::staticMetaObject) ||
            IsExactly(w, TZelkaLabeledEdit::staticMetaObject)) &&
           !IsInnerPart(w);
}

bool TakesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control that has a place in the Tab order of its parent: it takes Tab itself, or it is a
// panel holding controls that do.
bool HasTabPlace(const QWidget* w)
{
    if (w->isWindow())
        return false;
    if (TakesTab(w))
        return true;
    const QList<QWidget*> inner = w->findChildren<QWidget*>();
    return std::any_of(inner.begin(), inner.end(),
                       [](const QWidget* c) { return !c->isWindow() && TakesTab(c); });
}

// The form's own controls in creation order, parents before their children.
QList<QWidget*> FormControls(QWidget* form)
{
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    controls.removeIf([form](const QWidget* w) { return w->window() != form; });
    return controls;
}

bool FocusByTag(QWidget* form, int step)
{
    if (!form)
        return false;
    QWidget* focused = form->window()->focusWidget();
    if (!focused)
        return false;
    if (IsInnerPart(focused))
        focused = focused->parentWidget();
    const int wanted = Tag(focused) + step;
    for (QWidget* w : FormControls(form->window())) {
        if (w != focused && IsReachable(w) && Tag(w) == wanted && w->isVisibleTo(w->window()) &&
            w->isEnabled()) {
            w->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace

int Tag(const QWidget* control)
{
    return control ? control->property(TagProperty).toInt() : 0;
}

void SetTag(QWidget* control, int tag)
{
    control->setProperty(TagProperty, tag);
}

int TabOrder(const QWidget* control)
{
    if (!control || control->isWindow() || !control->parentWidget())
        return -1;
    const QWidget* parent = control->parentWidget();
    const QWidget* window = control->window();
    int place = 0;
    // The focus chain is a ring through every widget of the window, in Tab order.
    for (const QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->parentWidget() != parent || !HasTabPlace(w))
            continue;
        if (w == control)
            return place;
        ++place;
    }
    return -1;
}

void TagsFromTabOrder(QWidget* form)
{
    if (!form)
        return;
    for (QWidget* w : FormControls(form)) {
        if (TakesTagFromTabOrder(w))
            SetTag(w, TabOrder(w));
    }
}

bool FocusNextByTag(QWidget* form)
{
    return FocusByTag(form, +1);
}

bool FocusPreviousByTag(QWidget* form)
{
    return FocusByTag(form, -1);
}

namespace {

class TXMaskStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'X';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void MaskWithX(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    auto* style = new TXMaskStyle();
    style->setParent(edit); // a style is no child widget: the edit owns it as a QObject
    edit->setStyle(style);
}

void CaretToEnd(QLineEdit* edit)
{
    if (edit)
        edit->end(false);
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void ShowStatusPanel(QLabel* panel, bool ok, const QString& okText, const QString& otherText)
{
    if (!panel)
        return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, ok ? QColor(0, 128, 0) : QColor(0, 0, 255));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    panel->setText(ok ? okText : otherText);
}

} // namespace w58::common::CN_CommonFunctions

namespace w58::common {

// ---------------------------------------------------------------------------------------------
// TEntryKeys

namespace {

const char* const EntryKeysProperty = "w58_entryKeys";

} // namespace

TEntryKeys::TEntryKeys(QWidget* form, Keys keys) : QObject(form), m_form(form), m_keys(keys)
{
    // On the form and each of its widgets, also those that come later, so that the form sees a
    // key before the control it goes to.
    Watch(form);
}

void TEntryKeys::Watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    // Once only: installing a filter again would move it before filters installed since.
    if (object->property(EntryKeysProperty).value<QObject*>() == this)
        return;
    object->setProperty(EntryKeysProperty, QVariant::fromValue<QObject*>(this));
    object->installEventFilter(this);
    for (QObject* child : object->children())
        Watch(child);
}

void TEntryKeys::OnEnter(QWidget* control, std::function<void()> action)
{
    m_enterActions.emplace_back(control, std::move(action));
}

bool TEntryKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        Watch(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (event->type() == QEvent::WindowActivate && watched == m_form && (m_keys & TagsOnActivate)) {
        CN_CommonFunctions::TagsFromTabOrder(m_form);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    // Only the key's first delivery, to the focused control of this window; not the copies
    // that travel up to the parents, nor keys of other windows.
    if (control->window() != m_form || control != m_form->focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return HandleKey(control, key->key());
}

bool TEntryKeys::HandleKey(QWidget* control, int key)
{
    if (qobject_cast<QComboBox*>(control->parentWidget()))
        control = control->parentWidget(); // the edit inside an editable combo box
    const bool isInput =
        (qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractSpinBox*>(control->parentWidget())) ||
        qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control);
    switch (key) {
    case Qt::Key_Escape:
        if (m_keys & Escape) {
            if (auto* dialog = qobject_cast<QDialog*>(m_form))
                dialog->reject();
            else
                m_form->close();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MarkKeyboardFocus();
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->click();
            return true;
        }
        if (isInput) {
            if (m_keys & Navigation)
                CN_CommonFunctions::FocusNextByTag(m_form);
            RunEnterAction(control);
            return true;
        }
        for (const auto& [c, action] : m_enterActions) {
            if (c == control) {
                RunEnterAction(control);
                return true;
            }
        }
        return false;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // In a combo box the arrows choose entries.
        if (!(m_keys & Navigation) || !isInput || qobject_cast<QComboBox*>(control))
            return false;
        MarkKeyboardFocus();
        if (key == Qt::Key_Down)
            CN_CommonFunctions::FocusNextByTag(m_form);
        else
            CN_CommonFunctions::FocusPreviousByTag(m_form);
        return true;
    default:
        return false;
    }
}

void TEntryKeys::MarkKeyboardFocus()
{
    // The keys move the focus here as Tab does elsewhere, so the window shows where it went: the
    // styles draw the focus mark of check boxes and buttons only after a move by keyboard.
    m_form->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void TEntryKeys::RunEnterAction(QWidget* control)
{
    std::function<void()> action;
    for (const auto& [c, a] : m_enterActions) {
        if (c == control)
            action = a;
    }
    if (action)
        action(); // a copy: the action may add actions or close the window
}

} // namespace w58::common
