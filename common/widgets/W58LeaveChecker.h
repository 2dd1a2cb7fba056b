#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QEvent;
class QFocusEvent;
class QWidget;

namespace w58::common {

// What a field's check says about leaving it.
class TLeave
{
public:
    static TLeave Ok() { return TLeave(); }
    // Refused: the message is shown, then the focus comes back to the field.
    static TLeave Refused(const QString& message) { return TLeave(message, true); }
    // Refused, but the focus goes on where the user sent it (the check has emptied the field).
    static TLeave RefusedGoingOn(const QString& message) { return TLeave(message, false); }

    bool IsOk() const { return !m_refused; }
    explicit operator bool() const { return IsOk(); }
    QString Message() const { return m_message; }
    bool BackToField() const { return m_backToField; }

private:
    TLeave() = default;
    TLeave(const QString& message, bool backToField)
        : m_refused(true), m_message(message), m_backToField(backToField)
    {
    }

    bool m_refused = false;
    QString m_message;
    bool m_backToField = false;
};

// Checks the fields of a window as they are left. The check of a field runs once the field has
// handled its own leaving (colour, caret), with checking suspended; a refusal is shown as a
// message and the focus comes back to the field, its text selected (or stays where it went, if
// the check says so).
// When the field was left by a mouse press, that press and its release are dropped, so a click on
// a button that only served to leave a wrong field does not press it. A key pressed first forgets
// the drop.
//
// Not checked: leaving while checking is suspended (a message is open, a handler moves the focus
// itself), leaving for another window or a popup, leaving while the window is hidden or closing,
// and leaving for a control given to PassTo ("Mégsem").
//
// The checker watches the fields it is given, and only while a press is to be dropped, the
// window's own widgets; never the whole application.
//
//   m_leave = new TLeaveChecker(this);
//   m_leave->Watch(edt_kod, [this](Qt::FocusReason) {
//       return kitchen::CodeValid(edt_kod->text()) ? TLeave::Ok() : TLeave::Refused(u"Hibás kód!"_s);
//   });
//   m_leave->PassTo(btn_megsem);
class TLeaveChecker : public QObject
{
    Q_OBJECT
public:
    using Check = std::function<TLeave(Qt::FocusReason reason)>;

    explicit TLeaveChecker(QWidget* window);
    ~TLeaveChecker() override;

    void Watch(QWidget* field, Check check);
    void PassTo(QWidget* control);

    // Shows the message (checking suspended meanwhile), brings the window back (not every
    // platform gives the activation back by itself) and gives the focus to `focus`, if any; an
    // edit's text is selected there.
    void Refuse(const QString& message, QWidget* focus);
    // A refused leave as a check of `field` answers it, outside a leave (a save that looks the
    // typed value up again).
    void Refuse(const TLeave& leave, QWidget* field);

    // While one of these lives, no leave is checked.
    class Suspension
    {
    public:
        explicit Suspension(TLeaveChecker* checker);
        Suspension(Suspension&& other) noexcept;
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
        Suspension& operator=(Suspension&&) = delete;
        ~Suspension();

    private:
        QPointer<TLeaveChecker> m_checker;
    };
    [[nodiscard]] Suspension Suspend() { return Suspension(this); }
    bool Suspended() const { return m_suspensions > 0; }

    // True between a refused leave by the mouse and the press it drops.
    bool DroppingPress() const { return m_drop != Drop::None; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TField
    {
        QPointer<QWidget> field;
        Check check;
    };
    enum class Drop { None, Press, Release };

    const TField* FieldOf(const QObject* watched) const;
    bool LeaveChecked(QWidget* field, const Check& check, QFocusEvent* event);
    bool InWindow(const QObject* watched) const;
    void StartDropping();
    void StopDropping();

    QWidget* m_window;
    std::vector<TField> m_fields;
    std::vector<QPointer<QWidget>> m_passTo;
    int m_suspensions = 0;
    const QObject* m_delivering = nullptr;
    Drop m_drop = Drop::None;
    std::vector<QPointer<QWidget>> m_dropWatched;
};

} // namespace w58::common
