/*
 * Draws a ring of ten dots whose brightest one moves round while a timer runs. SetAnimated starts
 * or stops the timer, each tick advances m_step and requests a repaint, and paintEvent works out
 * the opacities from that step.
 */
#include "W58Spinner.h"

#include <QPainter>

#include <cmath>

namespace w58::shell {

namespace {
constexpr int Dots = 10;
}

TW58Spinner::TW58Spinner(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    m_timer.setInterval(90);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Dots;
        update();
    });
}

void TW58Spinner::SetAnimated(bool animated)
{
    if (animated)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void TW58Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0 - 4;
    for (int i = 0; i < Dots; ++i) {
        const double angle = 2 * M_PI * i / Dots;
        // Steps since dot i was the brightest. With m_step 2, dot 9 gives (2 - 9 + 10) % 10 = 3,
        // so opacity 0.7. Adding Dots keeps the remainder from going negative.
        const int age = (m_step - i + Dots) % Dots;
        QColor colour(0, 90, 170);
        colour.setAlphaF(Animated() ? 1.0 - age / double(Dots) : 0.35);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius), 3, 3);
    }
}

} // namespace w58::shell
