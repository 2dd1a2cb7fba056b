/*
 * Gathers what is known about one product and shows it read-only; everything is read in the
 * constructor and not refreshed afterwards. The product record and its dimensions come first, the
 * labels are built from them, and then the three picture lists are filled, both colour lists
 * through FillBoards. An id that finds no product still opens the window, with name and group
 * blank and the lists empty. Show is the modal way in.
 */
#include "Tegyeb_butor_informaciok.h"

#include "CN_CommonFormFunctions.h"
#include "OtherPictures.h"
#include "OtherQuote.h"
#include "W58Kit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace w58::other {

namespace {

// Only the boards with a swatch file become entries: the list shows colours, not codes.
void FillBoards(QListWidget* list, const QList<other::TBoard>& boards)
{
    for (const other::TBoard& b : boards) {
        const QPixmap swatch = other::PictureFile(other::SwatchPath(b.code));
        if (!swatch.isNull())
            other::AddPicture(list, b.id, b.code, other::BoardText(b), swatch);
    }
}

} // namespace

Tegyeb_butor_informaciok::Tegyeb_butor_informaciok(const QString& productId, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"egyeb_butor_informaciok"_s);
    setWindowTitle(u"Termékinformációk"_s);
    kit::StartSize(this, QSize(860, 620));
    // Empty when the id finds no product, so each later use of the record tests it first. The
    // dimensions are asked for by id and do not depend on it.
    const std::optional<other::TProduct> product = other::Product(productId);
    const other::Dimensions dims = other::ProductDimensions(productId);

    lbl_termek_neve = kit::Label(this, u"lbl_termek_neve"_s, product ? product->name : QString(),
                                 {.font = {.bold = true, .pointSize = 14}, .plainText = true});
    auto* groupCaption = kit::Label(this, u"lbl_csoport_cim"_s, u"termékcsoport:"_s);
    lbl_csoport = kit::Label(this, u"lbl_csoport"_s, product ? product->groupName : QString(),
                             {.font = {.bold = true}, .plainText = true});
    auto* widthCaption = kit::Label(this, u"lbl_szelesseg_cim"_s, u"szélesség:"_s);
    lbl_szelesseg =
        kit::Label(this, u"lbl_szelesseg"_s, dims.width, {.font = {.bold = true}, .plainText = true});
    auto* heightCaption = kit::Label(this, u"lbl_magassag_cim"_s, u"magasság:"_s);
    lbl_magassag =
        kit::Label(this, u"lbl_magassag"_s, dims.height, {.font = {.bold = true}, .plainText = true});
    auto* depthCaption = kit::Label(this, u"lbl_melyseg_cim"_s, u"mélység:"_s);
    lbl_melyseg = kit::Label(this, u"lbl_melyseg"_s, dims.depth, {.font = {.bold = true}, .plainText = true});
    img_termek = kit::Label(this, u"img_termek"_s, QString());
    img_termek->setMinimumSize(240, 180);
    img_termek->setAlignment(Qt::AlignCenter);
    // The photo is looked up by the product's code, not its id, so without a record the label
    // stays blank at its minimum size.
    if (product)
        other::ShowProductPhoto(img_termek, product->code);

    auto* carcassCaption =
        kit::Label(this, u"lbl_korpusz_szinek"_s, u"Választható korpusz színek:"_s, {.font = {.bold = true}});
    lst_korpusz_szinek = other::PictureList(this, u"lst_korpusz_szinek"_s);
    auto* frontCaption =
        kit::Label(this, u"lbl_front_szinek"_s, u"Választható front színek:"_s, {.font = {.bold = true}});
    lst_front_szinek = other::PictureList(this, u"lst_front_szinek"_s);
    auto* handleCaption =
        kit::Label(this, u"lbl_fogok"_s, u"Választható ingyenes fogók:"_s, {.font = {.bold = true}});
    lst_fogok = other::PictureList(this, u"lst_fogok"_s);
    auto* btn_bezar = kit::Button(this, u"btn_bezar"_s, u"BEZÁR!"_s, {.font = {.bold = true}});

    if (product) {
        // A restriction replaces both normal colour lists with one: the same boards serve carcass
        // and front. The fronts get them only if boardFront is set. With five restricted boards,
        // four of them with a swatch, and boardFront false, the carcass list shows four entries
        // and the front list none.
        if (other::HasColourRestriction(productId)) {
            const QList<other::TBoard> restricted = other::AllowedCarcassColours(productId);
            FillBoards(lst_korpusz_szinek, restricted);
            if (product->boardFront)
                FillBoards(lst_front_szinek, restricted);
        } else {
            // Without a restriction carcass and front colours are two independent lists, each
            // asked for by product id.
            FillBoards(lst_korpusz_szinek, other::AllowedCarcassColours(productId));
            FillBoards(lst_front_szinek, other::AllowedFrontColours(productId));
        }
        // Unlike the boards, a handle is added without testing its picture, so one with no picture
        // file is not filtered out here. The code doubles as the caption.
        for (const other::THandle& h : other::AllowedHandles(*product))
            other::AddPicture(lst_fogok, h.id, h.code, h.code,
                              other::PictureFile(other::HandlePicturePath(h.code)));
    }

    kit::Column{
        lbl_termek_neve,
        kit::Row{kit::Grid{{groupCaption, lbl_csoport},
                           {widthCaption, lbl_szelesseg},
                           {heightCaption, lbl_magassag},
                           {depthCaption, lbl_melyseg}},
                 kit::Stretch{}, img_termek},
        carcassCaption,
        kit::Grow(1, lst_korpusz_szinek),
        frontCaption,
        kit::Grow(1, lst_front_szinek),
        handleCaption,
        kit::Grow(1, lst_fogok),
        kit::Row{kit::Stretch{}, btn_bezar},
    }
        .SetOn(this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. The loop has to come after the last button is created, because findChildren
    // sees only those that exist.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);
    connect(btn_bezar, &QAbstractButton::clicked, this, &QDialog::accept);
}

void Tegyeb_butor_informaciok::Show(QWidget* parent, const QString& productId)
{
    // The window lives on the stack: exec blocks until it is closed, and its child widgets are
    // destroyed on return. The dialog result is ignored, since there is nothing to choose here.
    Tegyeb_butor_informaciok window(productId, parent);
    window.exec();
}

} // namespace w58::other
