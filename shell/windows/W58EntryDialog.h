#pragma once

#include "CN_CommonFormFunctions.h"
#include "W58Kit.h"

#include <QDialog>

namespace w58::shell {

// What the small entry dialogs of the register share: screen-centred, white, the keys of
// TEntryKeys (the window sees them before its controls), an opening step that fills the inputs
// once, when the dialog first becomes the active window after it is shown, and an activation
// step that runs each time the dialog becomes the active window while it is open (also after a
// message dialog on top of it closes, or when the user comes back from another program),
// exactly once per activation. Inputs are never filled again while the dialog is open: what
// the user has typed stays.
class TW58EntryDialog : public QDialog
{
    Q_OBJECT
public:
    // The face colours of the dialogs' buttons.
    static inline const QColor Yellow = QColor(255, 255, 0);
    static inline const QColor Red = QColor(255, 0, 0);

signals:
    // After the activation step of one activation.
    void Activated();

protected:
    TW58EntryDialog(QWidget* parent, Qt::WindowFlags flags, common::TEntryKeys::Keys keys);

    // The dialog's own opening work: fill the inputs, place the focus. Runs before the first
    // activation step.
    virtual void FormOpen() {}
    // The dialog's own work at every activation; the inputs' tags are already taken from the tab
    // order. It must leave the inputs as they are.
    virtual void FormActivate() {}

    common::TEntryKeys* Keys() const { return m_keys; }

    // The looks of the dialogs' controls: 12-point edits at least 360 pixels wide, and bold
    // 11-point buttons of at least 130 x 36, a coloured one lighter under the mouse. Put the
    // edits directly on the dialog, so that the tags of all inputs come from one tab order.
    static w58::kit::EditOptions EditLook(const QString& label, int maxLength, int minimumWidth = 360);
    static w58::kit::ButtonOptions ButtonLook(const QColor& colour = QColor());
    // "Rögzítés" in red at the left edge, "Mégsem" at the right.
    static w58::kit::SaveCancelOptions SaveCancelLook();

    // Shows a stored text whole: the edit's limit is for typing, never for what is already there.
    static void SetStoredText(common::TZelkaLabeledEdit* edit, int limit, const QString& text);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    common::TEntryKeys* m_keys;
    bool m_opened = false; // the opening step has run since the dialog was shown
};

} // namespace w58::shell
