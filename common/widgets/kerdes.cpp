/*
 * Puts a yes/no question in a modal, frameless window of fixed size and returns the reply as a
 * bool. Ask runs the whole path: it builds the dialog on the stack, blocks in exec() until a
 * button or Escape ends it, then reads the answer. The constructor places every child by fixed
 * pixel positions, with no layout, and showEvent centres the window.
 */
#include "kerdes.h"

#include "CN_CommonFormFunctions.h"

#include "ZelkaButton.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

constexpr int Width = 480;
constexpr int Height = 150;

TZelkaButton* MakeButton(const QString& caption, const QColor& face, const QColor& hover, QWidget* parent)
{
    auto* button = new TZelkaButton(caption, parent);
    button->SetColor(face);
    button->SetHoverColor(hover);
    QPalette white = button->palette();
    white.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(white);
    QFont bold = button->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    button->setFont(bold);
    return button;
}

} // namespace

Tkerdes::Tkerdes(const QString& question, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"kerdes"_s);
    setModal(true);
    setFixedSize(Width, Height);

    m_panel = new QFrame(this);
    m_panel->setObjectName(u"panel"_s);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    m_panel->setGeometry(0, 0, Width, Height);
    QPalette blue = m_panel->palette();
    blue.setColor(QPalette::Window, PanelColor);
    m_panel->setPalette(blue);
    // A child widget paints its Window colour only with this switched on; without it the blue
    // palette would not show.
    m_panel->setAutoFillBackground(true);

    m_question = new QLabel(question, m_panel);
    m_question->setObjectName(u"kerdeslabel"_s);
    // Plain text keeps characters such as < or & in the question from being read as markup.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setWordWrap(true);
    QFont font = m_question->font();
    font.setPixelSize(19);
    m_question->setFont(font);
    QPalette black = m_question->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_question->setPalette(black);
    m_question->setGeometry(16, 12, Width - 32, 70);

    m_yes = MakeButton(u"IGEN"_s, QColor(0, 0, 255), QColor(64, 96, 255), m_panel);
    m_yes->setObjectName(u"btn_igen"_s);
    // The pair is symmetrical about the middle at 240: IGEN covers x 110 to 220, NEM 260 to 370.
    m_yes->setGeometry(Width / 2 - 130, Height - 52, 110, 34);
    m_no = MakeButton(u"NEM"_s, QColor(255, 0, 0), QColor(255, 80, 80), m_panel);
    m_no->setObjectName(u"btn_nem"_s);
    m_no->setGeometry(Width / 2 + 20, Height - 52, 110, 34);

    // The answer must be set before accept() ends exec(), as Ask reads it right after. NEM and
    // Escape both go through reject() and leave m_answer at its initial value.
    connect(m_yes, &QPushButton::clicked, this, [this] {
        m_answer = true;
        accept();
    });
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    m_yes->setFocus();
}

bool Tkerdes::Ask(QWidget* parent, const QString& question)
{
    Tkerdes dialog(question, parent);
    dialog.exec();
    return dialog.Answer();
}

void Tkerdes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CN_CommonFunctions::CenterOnScreen(this);
}
