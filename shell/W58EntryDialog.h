#pragma once

#include "CN_CommonFormFunctions.h"

#include <QDialog>

class QBoxLayout;
class TZelkaButton;
class TZelkaLabeledEdit;

// What the small entry dialogs of the register share: screen-centred, white, the keys of
// TEntryKeys (the window sees them before its controls), and an activation step that runs each
// time the dialog becomes the active window while it is open (also after a message dialog on
// top of it closes), exactly once per activation.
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
    TW58EntryDialog(QWidget* parent, Qt::WindowFlags flags, TEntryKeys::Keys keys);

    // The dialog's own activation work. The inputs' tags are already taken from the tab order.
    virtual void FormActivate() = 0;

    TEntryKeys* Keys() const { return m_keys; }

    // A labelled edit directly on the dialog (so the tags of all inputs come from one tab
    // order): the label above the box, both added to the layout.
    TZelkaLabeledEdit* NewEdit(QBoxLayout* layout, const QString& name, const QString& label, int maxLength);
    TZelkaButton* NewButton(const QString& name, const QString& caption, const QColor& colour = QColor());

    // Shows a stored text whole: the edit's limit is for typing, never for what is already there.
    static void SetStoredText(TZelkaLabeledEdit* edit, int limit, const QString& text);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TEntryKeys* m_keys;
};
