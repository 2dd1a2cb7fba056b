#include "W58AccentRoom.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace w58::kit {

namespace {

// The tallest capitals of Hungarian texts.
const QString AccentedCapitals = u"ÍÓŐÚŰÉÁÖÜ"_s;

// How many pixels the capitals' ink rises above the font's ascent, as drawn at that scale (the
// glyph metrics alone miss the rounding of a scaled screen).
int Rise(const QFont& font, qreal scale)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    QImage image(QSize(metrics.horizontalAdvance(AccentedCapitals) + 2 * pad, 2 * pad + metrics.ascent()) *
                     scale,
                 QImage::Format_Grayscale8);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(pad, pad + metrics.ascent()), AccentedCapitals);
    }
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] < 200)
                return std::max(0, qCeil(pad - y / scale));
    }
    return 0;
}

// Lives on the label and sets its top margin from its font.
class TAccentRoom : public QObject
{
public:
    explicit TAccentRoom(QLabel* label) : QObject(label), m_label(label)
    {
        label->installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish)
            Apply();
        return false;
    }

private:
    void Apply()
    {
        const int room = Rise(m_label->font(), m_label->devicePixelRatioF());
        QMargins margins = m_label->contentsMargins();
        if (margins.top() != room) {
            margins.setTop(room);
            m_label->setContentsMargins(margins);
        }
    }

    QLabel* m_label;
};

} // namespace

void GiveAccentsRoom(QLabel* label)
{
    if (label && !label->findChild<TAccentRoom*>(QString(), Qt::FindDirectChildrenOnly))
        new TAccentRoom(label);
}

} // namespace w58::kit
