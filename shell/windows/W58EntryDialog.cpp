#include "W58EntryDialog.h"

#include <QEvent>
#include <QHideEvent>

#include <algorithm>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace w58::shell {

TW58EntryDialog::TW58EntryDialog(QWidget* parent, Qt::WindowFlags flags, TEntryKeys::Keys keys)
    : QDialog(parent, flags), m_keys(new TEntryKeys(this, keys))
{
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

w58::kit::EditOptions TW58EntryDialog::EditLook(const QString& label, int maxLength, int minimumWidth)
{
    return {.label = label, .maxLength = maxLength, .minimumWidth = minimumWidth, .font = {.pointSize = 12}};
}

w58::kit::ButtonOptions TW58EntryDialog::ButtonLook(const QColor& colour)
{
    return {.color = colour,
            .hover = colour.isValid() ? colour.lighter(130) : QColor(),
            .font = {.bold = true, .pointSize = 11},
            .minimumSize = QSize(130, 36)};
}

w58::kit::SaveCancelOptions TW58EntryDialog::SaveCancelLook()
{
    w58::kit::SaveCancelOptions options;
    options.save = ButtonLook(Red);
    options.cancel = ButtonLook();
    options.place = w58::kit::SaveCancelOptions::Place::Apart;
    return options;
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
            if (!m_opened) {
                m_opened = true;
                FormOpen();
            }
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

void TW58EntryDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimised is still open; closed, a next showing opens it anew.
    if (!event->spontaneous())
        m_opened = false;
}

} // namespace w58::shell
