/*
 * Builds one modal error box and reuses it for message after message. ShowModal overwrites the
 * texts left by the previous call, fits the window to them and blocks in exec until the box
 * closes. The first live object registers itself in g_instance, a pointer that owns nothing, and
 * Instance hands it out. A fatal message ends the process before ShowModal can return.
 */
#include "TErrorDialog.h"

#include "CN_CommonFormFunctions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace w58::common {

namespace {

TErrorDialog* g_instance = nullptr;

} // namespace

TErrorDialog::TErrorDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    if (!g_instance)
        g_instance = this;
    setObjectName(u"ErrorDialog"_s);
    setWindowTitle(u"Hiba"_s);
    setModal(true);

    m_message = new QLabel(this);
    m_message->setObjectName(u"ErrorMessage"_s);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    QPalette red = m_message->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_message->setPalette(red);

    m_detail = new QPlainTextEdit(this);
    m_detail->setObjectName(u"ErrorDetail"_s);
    m_detail->setReadOnly(true);
    m_detail->setFixedHeight(120);
    m_detail->hide();

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"btn_ok"_s);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_detail);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    // The window follows the layout's size hint, so it shrinks when the memo is hidden, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_message->setFixedWidth(460);
    m_detail->setFixedWidth(460);
}

TErrorDialog::~TErrorDialog()
{
    // Only the registered object clears the pointer: destroying a second dialog leaves the first
    // one reachable.
    if (g_instance == this)
        g_instance = nullptr;
}

TErrorDialog* TErrorDialog::Instance()
{
    return g_instance;
}

QString TErrorDialog::Message() const
{
    return m_message->text();
}

QString TErrorDialog::Detail() const
{
    return m_detail->toPlainText();
}

void TErrorDialog::ShowModal(const QString& message, const QString& detail, bool fatal)
{
    m_message->setText(message);
    m_detail->setPlainText(detail);
    m_detail->setVisible(!detail.isEmpty());
    m_ok->setFocus();
    // Sized for this message; centred when shown.
    layout()->activate();
    adjustSize();
    exec();
    // Reached however the box was closed, Esc included. std::exit does not unwind the stack, so
    // the callers' local objects are not destroyed.
    if (fatal || message == FatalMessage) {
        // Nothing may run after a fatal store failure, not even the rest of the caller's step.
        std::fflush(nullptr);
        std::exit(EXIT_FAILURE);
    }
}

// Runs at each showing, since the height may differ from one message to the next.
void TErrorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CN_CommonFunctions::CenterOnScreen(this);
}

} // namespace w58::common
