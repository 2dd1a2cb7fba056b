/*
 * Checks a window's fields as they lose the focus and deals with a refused value. Watch puts an
 * event filter on each field; a FocusOut goes through eventFilter to LeaveChecked, which lets the
 * field handle the event, runs its check and passes a refusal to Refuse. If the mouse caused the
 * leave, StartDropping extends the filter to the window's other widgets until the press and its
 * release are swallowed or a key is pressed. A suspension count keeps the checker's own messages
 * and focus moves from being checked in turn.
 */
#include "W58LeaveChecker.h"

#include "TMessageDialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace w58::common {

TLeaveChecker::Suspension::Suspension(TLeaveChecker* checker) : m_checker(checker)
{
    // A count rather than a flag, because suspensions nest: a check running under one may call
    // Refuse, which adds its own.
    ++m_checker->m_suspensions;
}

TLeaveChecker::Suspension::Suspension(Suspension&& other) noexcept : m_checker(other.m_checker)
{
    // Emptied so that the count goes down once, not twice.
    other.m_checker = nullptr;
}

TLeaveChecker::Suspension::~Suspension()
{
    // The checker may be destroyed while a suspension lives, for example with its window during a
    // message; the QPointer is null then.
    if (m_checker)
        --m_checker->m_suspensions;
}

TLeaveChecker::TLeaveChecker(QWidget* window) : QObject(window), m_window(window) {}

TLeaveChecker::~TLeaveChecker()
{
    StopDropping();
}

void TLeaveChecker::Watch(QWidget* field, Check check)
{
    m_fields.push_back({field, std::move(check)});
    field->installEventFilter(this);
}

void TLeaveChecker::PassTo(QWidget* control)
{
    m_passTo.emplace_back(control);
}

void TLeaveChecker::Refuse(const QString& message, QWidget* focus)
{
    // Covers both the focus lost to the message and the setFocus below, neither of which is a
    // leave by the user.
    const Suspension suspended = Suspend();
    TMessageDialog::Show(m_window, message);
    m_window->activateWindow();
    if (!focus)
        return;
    focus->setFocus();
    // Also when the field kept the focus: what was refused is typed over.
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        edit->selectAll();
}

void TLeaveChecker::Refuse(const TLeave& leave, QWidget* field)
{
    if (!leave.IsOk())
        Refuse(leave.Message(), leave.BackToField() ? field : nullptr);
}

// The pointer leads into m_fields, so it holds only until Watch adds another field.
const TLeaveChecker::TField* TLeaveChecker::FieldOf(const QObject* watched) const
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
                                    [watched](const TField& f) { return f.field == watched; });
    return found == m_fields.end() ? nullptr : &*found;
}

// Compares the top-level window, so widgets of a dialog opened over this one do not count although
// they are its descendants.
bool TLeaveChecker::InWindow(const QObject* watched) const
{
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == m_window;
}

bool TLeaveChecker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_drop != Drop::None && InWindow(watched))
            StopDropping();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_drop == Drop::Press && InWindow(watched)) {
            // The drop goes from Press to Release to None, swallowing one event at each step.
            m_drop = Drop::Release;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_drop == Drop::Release && InWindow(watched)) {
            StopDropping();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        // The event LeaveChecked sends on comes through this filter again and must reach the field
        // unchecked.
        if (watched != m_delivering) {
            if (const TField* field = FieldOf(watched))
                return LeaveChecked(field->field, field->check, static_cast<QFocusEvent*>(event));
        }
        return false;
    default:
        return false;
    }
}

bool TLeaveChecker::LeaveChecked(QWidget* field, const Check& check, QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    QWidget* next = QApplication::focusWidget(); // already the control the focus goes to
    // Testing p first keeps a deleted control, now null, from matching when the focus goes nowhere
    // and next is null too.
    const bool passed = std::any_of(m_passTo.begin(), m_passTo.end(),
                                    [next](const QPointer<QWidget>& p) { return p && p == next; });
    if (Suspended() || !m_window->isVisible() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason || passed)
        return false;

    // The field handles its own leaving first; this delivery is not checked again.
    const QObject* delivering = m_delivering;
    // The earlier value is put back afterwards, since handling the event may lead to another
    // field's leave inside this one.
    m_delivering = field;
    QCoreApplication::sendEvent(field, event);
    m_delivering = delivering;

    const Check keep = check; // the check may watch more fields meanwhile
    // The lambda ends the suspension as soon as the check has answered.
    const TLeave leave = [&] {
        const Suspension suspended = Suspend();
        return keep(reason);
    }();
    if (!leave.IsOk()) {
        Refuse(leave, field);
        // Applies to RefusedGoingOn too. After a Tab there is no press to drop.
        if (reason == Qt::MouseFocusReason)
            StartDropping();
    }
    // The field has already had the event, so it is stopped here.
    return true;
}

void TLeaveChecker::StartDropping()
{
    StopDropping();
    m_drop = Drop::Press;
    // The press goes to whatever the mouse is over in the window: watch them all until it comes.
    QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
    widgets.prepend(m_window);
    for (QWidget* w : widgets) {
        // Fields already carry the filter. Listing them here would make StopDropping remove it,
        // and their leaves would go unchecked from then on.
        if (w->window() != m_window || FieldOf(w))
            continue;
        w->installEventFilter(this);
        m_dropWatched.emplace_back(w);
    }
}

void TLeaveChecker::StopDropping()
{
    m_drop = Drop::None;
    for (const QPointer<QWidget>& w : m_dropWatched) {
        if (w)
            w->removeEventFilter(this);
    }
    m_dropWatched.clear();
}

} // namespace w58::common
