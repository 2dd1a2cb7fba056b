#include "W58EntryDialog.h"

#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

TW58EntryDialog::TW58EntryDialog(QWidget* parent, Qt::WindowFlags flags, TEntryKeys::Keys keys)
    : QDialog(parent, flags), m_keys(new TEntryKeys(this, keys))
{
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

TZelkaLabeledEdit* TW58EntryDialog::NewEdit(QBoxLayout* layout, const QString& name, const QString& label,
                                            int maxLength)
{
    auto* edit = new TZelkaLabeledEdit(this);
    edit->setObjectName(name);
    edit->SetLabelText(label);
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(360);
    QFont font = edit->font();
    font.setPointSize(12);
    edit->setFont(font);
    layout->addWidget(edit->EditLabel());
    layout->addWidget(edit);
    layout->addSpacing(6);
    return edit;
}

TZelkaButton* TW58EntryDialog::NewButton(const QString& name, const QString& caption, const QColor& colour)
{
    auto* button = new TZelkaButton(caption, this);
    button->setObjectName(name);
    if (colour.isValid()) {
        button->SetColor(colour);
        button->SetHoverColor(colour.lighter(130));
    }
    button->setMinimumSize(130, 36);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(11);
    button->setFont(font);
    return button;
}

void TW58EntryDialog::SetStoredText(TZelkaLabeledEdit* edit, int limit, const QString& text)
{
    // QLineEdit cuts a longer text to its limit, and saving would then lose the rest.
    edit->setMaxLength(std::max(limit, int(text.size())));
    edit->setText(text);
}

bool TW58EntryDialog::event(QEvent* event)
{
    const bool result = QDialog::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (isVisible()) {
            FormActivate();
            emit Activated();
        }
        break;
    case QEvent::WindowUnblocked:
        // A message over the dialog has closed: the dialog becomes the active window again.
        // Not every window system does this itself; where it does, the dialog is active
        // already and nothing more happens, so the activation step runs once either way.
        if (isVisible() && !isActiveWindow())
            activateWindow();
        break;
    default:
        break;
    }
    return result;
}

void TW58EntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CN_CommonFunctions::CenterOnScreen(this);
}
