/*
 * Asks one yes/no question in a frameless modal window and hands the choice back as a bool. The
 * constructor measures the question before placing the buttons, because their row moves down with
 * the extra height. The answer travels in m_answer rather than in the dialog's result code, and
 * Ask reads it once the modal loop has ended.
 */
#include "Tkerdes.h"

#include "CN_CommonFormFunctions.h"

#include "W58Kit.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::common {

namespace {

// The size for a question that fits its two lines; a longer one adds to the height only.
constexpr int Width = 480;
constexpr int Height = 150;

// White bold captions on the answer's colour.
kit::ButtonOptions AnswerLook(const QColor& face, const QColor& hover)
{
    return {.color = face, .hover = hover, .text = Qt::white, .font = {.bold = true, .pixelSize = 15}};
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
    m_panel->setAutoFillBackground(true);

    m_question =
        kit::Label(m_panel, u"kerdeslabel"_s, question,
                   {.font = {.pixelSize = 19}, .color = Qt::black, .wordWrap = true, .plainText = true});
    m_question->setAlignment(Qt::AlignCenter);
    // A question longer than its two lines makes the window taller rather than being cut.
    const int extra = kit::PlaceText(this, m_question, QRect(16, 12, Width - 32, 70));
    setFixedSize(Width, Height + extra);
    // The panel is in no layout, so it must be stretched by hand to cover the taller window.
    m_panel->setGeometry(0, 0, Width, Height + extra);

    m_yes =
        kit::Button(m_panel, u"btn_igen"_s, u"IGEN"_s, AnswerLook(QColor(0, 0, 255), QColor(64, 96, 255)));
    // The buttons span x = 110 to 220 and 260 to 370, each 20 pixels from the middle at 240.
    m_yes->setGeometry(Width / 2 - 130, Height + extra - 52, 110, 34);
    m_no = kit::Button(m_panel, u"btn_nem"_s, u"NEM"_s, AnswerLook(QColor(255, 0, 0), QColor(255, 80, 80)));
    m_no->setGeometry(Width / 2 + 20, Height + extra - 52, 110, 34);

    // The only place that sets m_answer, and it does so before accept ends the modal loop.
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

} // namespace w58::common
