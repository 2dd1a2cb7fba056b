/*
 * Canvas holds a picture as three bytes per pixel, row after row, and hands the buffer out through
 * pixels(). Its shapes are all drawn by Fill, which cuts off whatever lies outside, so callers
 * need no bounds checks of their own. The constructor paints the background, and later shapes
 * cover earlier ones, so the order of the calls decides what is seen. WriteFile puts finished
 * bytes on disk and throws DemoError when that fails.
 */
#pragma once

// Drawing the demo's small pictures into an RGB buffer, for the JPEG and BMP writers of
// demo_internal.h.

#include "demo_internal.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace w58admin::demo {

struct Rgb
{
    unsigned char r, g, b;
};

class Canvas
{
public:
    Canvas(int width, int height, Rgb background)
        : m_width(width), m_height(height), m_pixels(std::size_t(width * height * 3))
    {
        Fill(0, 0, width, height, background);
    }
    void Fill(int x0, int y0, int w, int h, Rgb colour)
    {
        // The loop limits do the clipping. On a canvas 10 wide, x0 = -3 and w = 5 paint columns 0
        // and 1. A negative or zero size, or a rectangle wholly outside, paints nothing.
        for (int y = std::max(0, y0); y < std::min(m_height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(m_width, x0 + w); ++x) {
                // Pixel (2, 1) on a canvas 10 wide is number 12 and starts at byte 36.
                unsigned char* p = &m_pixels[std::size_t((y * m_width + x) * 3)];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
            }
    }
    void Frame(int x0, int y0, int w, int h, Rgb colour)
    {
        // Four strips, two pixels thick, drawn inwards from the rectangle's edge, so the frame
        // does not grow beyond w by h.
        Fill(x0, y0, w, 2, colour);
        Fill(x0, y0 + h - 2, w, 2, colour);
        Fill(x0, y0, 2, h, colour);
        Fill(x0 + w - 2, y0, 2, h, colour);
    }
    void Disc(int cx, int cy, int radius, Rgb colour)
    {
        // Tests the points of the enclosing square against the circle. Radius 1 gives five pixels,
        // the centre and its four neighbours.
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (x * x + y * y <= radius * radius)
                    Fill(cx + x, cy + y, 1, 1, colour);
    }
    // Wood grain: darker wavy lines along the width.
    void Grain(Rgb base)
    {
        const Rgb dark{static_cast<unsigned char>(base.r * 0.8), static_cast<unsigned char>(base.g * 0.8),
                       static_cast<unsigned char>(base.b * 0.8)};
        // The lines lie 7 pixels apart and swing by at most 2, so neighbours can't touch: the
        // first stays within rows 2 to 6, the second within 9 to 13. Adding line to the angle
        // shifts each wave against the one above.
        for (int line = 4; line < m_height; line += 7)
            for (int x = 0; x < m_width; ++x)
                Fill(x, line + int(std::lround(2 * std::sin(x / 9.0 + line))), 1, 1, dark);
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<unsigned char>& pixels() const { return m_pixels; }

private:
    int m_width, m_height;
    std::vector<unsigned char> m_pixels;
};

// Meant for f between 0 and 1: 200 at 0.8 becomes 160, with fractions cut off. A product above 255
// would not fit the byte.
inline Rgb Darker(Rgb c, double f)
{
    return {static_cast<unsigned char>(c.r * f), static_cast<unsigned char>(c.g * f),
            static_cast<unsigned char>(c.b * f)};
}

inline void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw DemoError(QStringLiteral("cannot write %1").arg(path));
}

} // namespace w58admin::demo
