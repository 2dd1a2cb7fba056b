/*
 * Shows a single notice in a frameless modal window placed by fixed coordinates, without a layout.
 * The constructor fits the text first, because the window height and the button's position both
 * depend on the extra pixels it needs. Show wraps construction, the modal loop and destruction in
 * one call.
 */
#include "TMessageDialog.h"

#include "CN_CommonFormFunctions.h"
#include "W58Kit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace w58::common {

TMessageDialog::TMessageDialog(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"MessageDialog"_s);
    setModal(true);
    setFixedSize(Width, Height);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_picture = new QLabel(this);
    m_picture->setObjectName(u"picture"_s);
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_picture->setGeometry(12, 12, 48, 48);

    m_message = new QLabel(message, this);
    m_message->setObjectName(u"message_label"_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont arial(u"Arial"_s);
    arial.setPixelSize(16);
    m_message->setFont(arial);
    QPalette maroon = m_message->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_message->setPalette(maroon);
    // A message longer than its three lines makes the window taller rather than being cut.
    const int extra = w58::kit::PlaceText(this, m_message, QRect(72, 16, Width - 2 * 72, 84));
    // Replaces the fixed size set above; with extra at 0 it stays 692 x 164.
    setFixedSize(Width, Height + extra);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"btn_ok"_s);
    // Centred at x = 296 and kept 18 pixels above the bottom edge: with extra = 20 the window is
    // 184 high and the button spans 136 to 166.
    m_ok->setGeometry((Width - 100) / 2, Height + extra - 48, 100, 30);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns only after the notice is closed. The result of exec is dropped, since "OK" and Esc mean
// the same here.
void TMessageDialog::Show(QWidget* parent, const QString& message)
{
    TMessageDialog dialog(message, parent);
    dialog.exec();
}

void TMessageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CN_CommonFunctions::CenterOnScreen(this);
}

} // namespace w58::common
