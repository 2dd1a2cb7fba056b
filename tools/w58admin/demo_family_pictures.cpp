// The pictures of the family quote's dialogs: each family's kitchen and its block, the 25 element
// pictures the element dialog offers and the two L-corner fit pictures, drawn as simple fronts.
#include "FamilyTable.h"
#include "demo_canvas.h"
#include "demo_internal.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace w58admin::demo {

namespace {

namespace families = w58::families;

const Rgb White{255, 255, 255};
const Rgb Worktop{120, 110, 100};
const Rgb Steel{190, 194, 200};
const Rgb Glass{190, 222, 236};
const Rgb Handle{60, 60, 64};
const Rgb Plinth{70, 66, 62};

// The colour of a family's fronts.
Rgb FamilyColour(int family)
{
    switch (family) {
    case 1:
        return {150, 60, 40}; // calvados
    case 2:
        return {226, 190, 140}; // juhar
    case 3:
        return {160, 82, 45}; // cseresznye
    default:
        return {190, 120, 70}; // éger
    }
}

// A front: the panel with its edge and a handle near the given side.
void Door(Canvas& c, int x, int y, int w, int h, Rgb body, bool handleLeft)
{
    c.Fill(x, y, w, h, body);
    c.Frame(x, y, w, h, Darker(body, 0.6));
    const int hx = handleLeft ? x + 5 : x + w - 8;
    c.Fill(hx, y + h / 2 - 8, 3, 16, Handle);
}

void Drawer(Canvas& c, int x, int y, int w, int h, Rgb body)
{
    c.Fill(x, y, w, h, body);
    c.Frame(x, y, w, h, Darker(body, 0.6));
    c.Fill(x + w / 2 - 8, y + h / 2 - 1, 16, 3, Handle);
}

void Shelves(Canvas& c, int x, int y, int w, int h, Rgb body, int shelves)
{
    c.Fill(x, y, w, h, Darker(body, 0.75));
    c.Frame(x, y, w, h, Darker(body, 0.5));
    for (int i = 1; i <= shelves; ++i)
        c.Fill(x + 2, y + h * i / (shelves + 1), w - 4, 3, body);
}

// A lower cabinet's carcass: plinth and worktop; returns the front's top (y) and height.
std::pair<int, int> Lower(Canvas& c, int x, int w, bool worktop = true)
{
    const int top = 30, bottom = 92;
    if (worktop)
        c.Fill(x - 3, top - 6, w + 6, 6, Worktop);
    c.Fill(x + 3, bottom, w - 6, 6, Plinth);
    return {top, bottom - top};
}

// Picture `index` (1 to 25) of the element table: what its elements look like from the front.
void DrawElement(Canvas& c, int index)
{
    const Rgb body{236, 228, 214};
    switch (index) {
    case 1: { // one door
        const auto [y, h] = Lower(c, 40, 40);
        Door(c, 40, y, 40, h, body, false);
        break;
    }
    case 2: { // one door under a drawer
        const auto [y, h] = Lower(c, 40, 40);
        Drawer(c, 40, y, 40, 16, body);
        Door(c, 40, y + 16, 40, h - 16, body, false);
        break;
    }
    case 3: { // a shallow drawer over three deep ones
        const auto [y, h] = Lower(c, 35, 50);
        Drawer(c, 35, y, 50, 11, body);
        for (int i = 0; i < 3; ++i)
            Drawer(c, 35, y + 11 + i * (h - 11) / 3, 50, (h - 11) / 3, body);
        break;
    }
    case 4:
    case 5:
    case 6: { // two doors, under one or two drawers
        const auto [y, h] = Lower(c, 25, 70);
        const int d = index == 4 ? 0 : 16;
        if (index == 5)
            Drawer(c, 25, y, 70, d, body);
        if (index == 6) {
            Drawer(c, 25, y, 35, d, body);
            Drawer(c, 60, y, 35, d, body);
        }
        Door(c, 25, y + d, 35, h - d, body, false);
        Door(c, 60, y + d, 35, h - d, body, true);
        break;
    }
    case 7: { // bottle rack
        const auto [y, h] = Lower(c, 50, 20);
        Shelves(c, 50, y, 20, h, body, 3);
        for (int i = 0; i < 4; ++i)
            c.Disc(60, y + 8 + i * h / 4, 4, {90, 40, 50});
        break;
    }
    case 8: { // open shelves
        const auto [y, h] = Lower(c, 45, 30);
        Shelves(c, 45, y, 30, h, body, 2);
        break;
    }
    case 9: { // end piece with rounded shelves
        const auto [y, h] = Lower(c, 48, 24);
        Shelves(c, 48, y, 24, h, body, 2);
        c.Disc(48, y + h / 2, 8, Darker(body, 0.75));
        break;
    }
    case 10: { // built-in oven under a drawer
        const auto [y, h] = Lower(c, 30, 60);
        Drawer(c, 30, y, 60, 14, body);
        c.Fill(30, y + 14, 60, h - 14, {40, 40, 44});
        c.Fill(36, y + 24, 48, h - 32, {90, 60, 40});
        c.Fill(36, y + 17, 48, 3, Steel);
        break;
    }
    case 11:
    case 12: { // sink cabinets with one or two basins
        const auto [y, h] = Lower(c, 25, 70);
        c.Fill(30, y - 6, 60, 4, Steel);
        c.Disc(index == 11 ? 50 : 45, 14, 8, Steel);
        if (index == 12)
            c.Disc(75, 14, 8, Steel);
        else
            c.Fill(66, 10, 20, 8, Darker(Steel, 0.85)); // drainer
        Door(c, 25, y, 35, h, body, false);
        Door(c, 60, y, 35, h, body, true);
        break;
    }
    case 13:
    case 14:
    case 15: { // blind corners: a blind panel beside the door, wider each time
        const int w = 70 + (index - 13) * 8;
        const int x = (120 - w) / 2;
        const auto [y, h] = Lower(c, x, w);
        c.Fill(x + w - 26, y, 26, h, Darker(body, 0.8));
        c.Frame(x + w - 26, y, 26, h, Darker(body, 0.55));
        Door(c, x, y, w - 26, h, body, false);
        break;
    }
    case 16: { // L corner: two fronts at a right angle
        const auto [y, h] = Lower(c, 20, 80);
        Door(c, 20, y, 40, h, body, true);
        c.Fill(60, y, 4, h, Darker(body, 0.5));
        Door(c, 64, y, 36, h, Darker(body, 0.85), false);
        break;
    }
    case 17: { // tall cabinet with three doors
        c.Fill(43, 98, 34, 2, Plinth);
        for (int i = 0; i < 3; ++i)
            Door(c, 40, 4 + i * 31, 40, 31, body, false);
        break;
    }
    case 18:
        Door(c, 42, 10, 36, 52, body, false);
        break;
    case 19:
        Door(c, 24, 10, 36, 52, body, false);
        Door(c, 60, 10, 36, 52, body, true);
        break;
    case 20: // glazed doors
        for (const int x : {24, 60}) {
            Door(c, x, 10, 36, 52, body, x == 24 ? false : true);
            c.Fill(x + 8, 18, 20, 36, Glass);
        }
        break;
    case 21:
        Shelves(c, 46, 10, 28, 52, body, 2);
        break;
    case 22:
        Shelves(c, 50, 10, 20, 52, body, 2);
        c.Disc(50, 36, 7, Darker(body, 0.75));
        break;
    case 23: // upper blind corner
        c.Fill(68, 10, 24, 52, Darker(body, 0.8));
        c.Frame(68, 10, 24, 52, Darker(body, 0.55));
        Door(c, 30, 10, 38, 52, body, false);
        break;
    case 24: // upper L corner
        Door(c, 22, 10, 38, 52, body, true);
        c.Fill(60, 10, 4, 52, Darker(body, 0.5));
        Door(c, 64, 10, 34, 52, Darker(body, 0.85), false);
        break;
    default: // short cabinet over a cooker hood
        Door(c, 30, 8, 60, 24, body, false);
        c.Fill(34, 32, 52, 10, Steel);
        c.Fill(26, 42, 68, 8, Darker(Steel, 0.85));
        break;
    }
}

// A family's kitchen: lower cabinets under the worktop, upper cabinets above, in its colour.
void DrawKitchen(Canvas& c, int family, int cabinets)
{
    const Rgb body = FamilyColour(family);
    const int w = (c.width() - 20) / cabinets;
    const int bottom = c.height() - 10;
    c.Fill(6, bottom - 58, c.width() - 12, 6, Worktop);
    for (int i = 0; i < cabinets; ++i) {
        const int x = 10 + i * w;
        Door(c, x, bottom - 52, w, 46, body, i % 2 == 1);
        c.Fill(x + 2, bottom - 6, w - 4, 5, Plinth);
        Door(c, x, 8, w, 34, body, i % 2 == 1);
    }
    c.Disc(10 + w + w / 2, bottom - 61, 5, Steel);
}

// The L corner seen from above: the short (30 cm) and the long (90 cm) leg, the leg on the left
// for the left-hand corner. The wall is dark; the legs' fronts are marked.
void DrawLCorner(Canvas& c, bool leftHand)
{
    const Rgb shortLeg{120, 170, 220};
    const Rgb longLeg{230, 160, 90};
    const Rgb wall{90, 90, 96};
    c.Fill(20, 20, 280, 10, wall);
    const int cornerX = leftHand ? 20 : 210;
    c.Fill(cornerX, 20, 10, 200, wall);
    // The corner cabinet itself, 90 × 90 seen from above, with its two legs.
    const int x = leftHand ? 30 : 120;
    c.Fill(x, 30, 90, 90, {236, 228, 214});
    c.Frame(x, 30, 90, 90, {120, 110, 100});
    // The 30 cm leg runs along the side wall, the 90 cm leg along the back wall.
    if (leftHand) {
        c.Fill(30, 120, 30, 90, shortLeg);
        c.Fill(120, 30, 170, 60, longLeg);
    } else {
        c.Fill(180, 120, 30, 90, shortLeg);
        c.Fill(30, 30, 90, 60, longLeg);
    }
}

} // namespace

void WriteFamilyPictures(const QString& installFolder)
{
    auto write = [&](const QString& relative, const Canvas& c) {
        const QString path = installFolder + u'/' + relative;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw DemoError(u"cannot create %1"_s.arg(QFileInfo(path).absolutePath()));
        WriteFile(path, JpegImage(c.width(), c.height(), c.pixels()));
    };
    for (const families::TFamily& f : families::Families()) {
        Canvas kitchen(160, 120, {236, 238, 240});
        DrawKitchen(kitchen, f.number, 3);
        write(f.picture, kitchen);
        Canvas block(240, 140, {236, 238, 240});
        DrawKitchen(block, f.number, 5);
        write(f.blockPicture, block);
    }
    for (int i = 1; i <= 25; ++i) {
        Canvas c(120, 105, White);
        DrawElement(c, i);
        write(families::ElementPicture(i), c);
    }
    for (const int kind : {1, 2}) {
        Canvas c(320, 240, White);
        DrawLCorner(c, kind == 1);
        write(families::LCornerPicture(kind), c);
    }
}

} // namespace w58admin::demo
