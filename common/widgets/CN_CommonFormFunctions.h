#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

// The keyboard navigation shared by the entry windows. Every control may carry a tag (a whole
// number, 0 unless set); Enter and the arrow keys move the focus between the inputs whose
// tags follow each other.
//
// The inputs are the controls of exactly these classes: TZelkaLabeledEdit, TLabeledEdit,
// QLineEdit, QComboBox and QCheckBox (a subclass of them is not one, so a TZelkaComboBox is
// never reached). The tab order of a control is its place among the controls of the same
// parent widget that take part in the window's Tab chain (a panel counts when it holds such
// controls), in that chain's order; so two inputs in different panels can share a number.
namespace w58::common::CN_CommonFunctions {

int Tag(const QWidget* control);
void SetTag(QWidget* control, int tag);

// The control's place among its siblings in the window's Tab chain (see above); -1 for a
// window or a control outside the chain.
int TabOrder(const QWidget* control);

// Sets the tag of every TZelkaLabeledEdit, QLineEdit, QComboBox and QCheckBox of the form
// (exactly these classes; not TLabeledEdit) to its tab order.
void TagsFromTabOrder(QWidget* form);

// Moves the focus from the form's focused control to the first input, in the order the
// controls were created under the form, whose tag is one more (one less) and which is
// visible and enabled. Without such an input the focus stays; without a focused control
// nothing happens. True when the focus moved.
bool FocusNextByTag(QWidget* form);
bool FocusPreviousByTag(QWidget* form);

// The caret after the last character, nothing selected.
void CaretToEnd(QLineEdit* edit);
// A password input: every typed character shows as an X.
void MaskWithX(QLineEdit* edit);

// Puts a shown window (with its frame) in the middle of its screen.
void CenterOnScreen(QWidget* window);

// The title panel of the item dialogs: green with okText when ok, otherwise blue with
// otherText.
void ShowStatusPanel(QLabel* panel, bool ok, const QString& okText, const QString& otherText);

} // namespace w58::common::CN_CommonFunctions

namespace w58::common {

// The keys of an entry window, bound in one place. The window sees them before its controls:
//   Enter, Down  -> FocusNextByTag, then the control's own Enter action (OnEnter), if any;
//   Up           -> FocusPreviousByTag;
//   Esc          -> closes the window without saving (a QDialog is rejected).
// On a push button Enter presses it; in a combo box the arrows keep choosing entries; other
// controls (grids, memos) keep their keys. Enter never reaches the window's default button
// from an input. The tags are taken from the tab order each time the window is activated.
// It watches the window and its widgets only (those added later too), never the application.
//
//   auto* keys = new TEntryKeys(this);
//   keys->OnEnter(pwd_2x, [this] { btn_rogzites->setFocus(); });
class TEntryKeys : public QObject
{
    Q_OBJECT
public:
    enum Key { Navigation = 0x1, Escape = 0x2, TagsOnActivate = 0x4 };
    Q_DECLARE_FLAGS(Keys, Key)
    static constexpr Keys AllKeys = Keys(Navigation | Escape | TagsOnActivate);

    // Without Escape, Esc does nothing in the window. Without Navigation, Enter runs only the
    // controls' own Enter actions and the arrows do nothing special.
    explicit TEntryKeys(QWidget* form, Keys keys = AllKeys);

    // What Enter does in this control besides moving on (the last input of a window, say).
    void OnEnter(QWidget* control, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* object);
    bool HandleKey(QWidget* control, int key);
    void RunEnterAction(QWidget* control);
    void MarkKeyboardFocus();

    QWidget* m_form;
    Keys m_keys;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> m_enterActions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEntryKeys::Keys)

} // namespace w58::common
