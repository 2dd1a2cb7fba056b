/*
 * Three kinds of modal choice dialog for a product of a quote: quantity, board colour (carcass or
 * front) and handle. Ask builds a dialog, runs it and returns its result member whether it was
 * confirmed or cancelled, so callers get no separate sign of a cancel. The confirm handlers are
 * the ones that change the result: a cancelled quantity or colour dialog gives back the value it
 * was opened with. Choices travel as record ids, "0" standing for none, while the user types codes
 * that are looked up in the picture list.
 */
#include "OtherChoiceDialogs.h"

#include "CN_CommonFormFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "OtherPictures.h"
#include "W58Kit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace {

// Reaches the buttons that exist at the time of the call, so constructors call it after creating
// theirs. A button added later would keep the automatic default that Qt gives push buttons in a
// dialog.
void NoAutoDefault(QWidget* window)
{
    // Enter in an input must never press a button by itself.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

const kit::TButtonOptions ConfirmLook{.color = QColor(0, 128, 0),
                                      .hover = QColor(0, 160, 0),
                                      .text = Qt::white,
                                      .font = {.bold = true},
                                      .minimumSize = QSize(0, 34)};

} // namespace

// ---- quantity ----

Tegyeb_termek_mennyiseg_bevitel::Tegyeb_termek_mennyiseg_bevitel(const QString& quantity, QWidget* parent)
    : QDialog(parent), m_quantity(quantity)
{
    setObjectName(u"egyeb_termek_mennyiseg_bevitel"_s);
    setWindowTitle(u"Mennyiség megadása"_s);
    edt_mennyiseg = kit::Edit(this, u"edt_mennyiseg"_s,
                              {.label = u"db/garnitúria"_s,
                               .style = isInteger,
                               .maxLength = 3,
                               .font = {.bold = true, .pointSize = 14}});
    btn_rendben = kit::Button(this, u"btn_rendben"_s, u"A MEGADOTT MENNYISÉGBEN KELL!"_s, ConfirmLook);
    btn_megsem = kit::Button(this, u"btn_megsem"_s, u"Mégsem"_s);
    kit::Column{edt_mennyiseg, btn_rendben, btn_megsem}.SetOn(this);
    NoAutoDefault(this);

    auto* keys = new TEntryKeys(this, TEntryKeys::Escape);
    // Enter just moves the focus to the button; the number is checked and taken when the button is
    // clicked.
    keys->OnEnter(edt_mennyiseg, [this] { btn_rendben->setFocus(); });
    connect(btn_rendben, &QAbstractButton::clicked, this, &Tegyeb_termek_mennyiseg_bevitel::btn_rendbenClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // "0" means no quantity yet and leaves the input empty, so the user need not delete it before
    // typing.
    if (quantity != u"0"_s)
        edt_mennyiseg->setText(quantity);
    edt_mennyiseg->setFocus();
}

void Tegyeb_termek_mennyiseg_bevitel::btn_rendbenClick()
{
    // Outside 1 to 999 the dialog stays open with the focus back in the input and m_quantity
    // unchanged. The input's limit of three characters fits the upper bound.
    if (!other::QuantityAccepted(edt_mennyiseg->text())) {
        edt_mennyiseg->setFocus();
        return;
    }
    // Stored as the number written anew rather than as typed, so "007" becomes "7".
    m_quantity = QString::number(CN_CommonMathFunctions::TextToInteger(edt_mennyiseg->text()));
    accept();
}

QString Tegyeb_termek_mennyiseg_bevitel::Ask(QWidget* parent, const QString& quantity)
{
    Tegyeb_termek_mennyiseg_bevitel dialog(quantity, parent);
    dialog.exec();
    return dialog.Quantity();
}

// ---- colours ----

TOtherColourDialog::TOtherColourDialog(const QString& objectName, const QString& title,
                                       const QList<other::TBoard>& boards, const QString& colour,
                                       QWidget* parent)
    : QDialog(parent), m_colour(colour)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(560, 420);
    lst_szinek = other::PictureList(this, u"lst_szinek"_s);
    // An entry carries the id, which becomes the result, and the code, by which typed input finds
    // it.
    for (const other::TBoard& b : boards)
        other::AddPicture(lst_szinek, b.id, b.code, other::BoardText(b),
                          other::PictureFile(other::SwatchPath(b.code)));
    // Confirming without touching the list takes this first board. The colour handed in is not
    // selected here; it is the result of a cancel or of an empty list.
    if (lst_szinek->count() > 0)
        lst_szinek->setCurrentRow(0);
    edt_szin_kodja = kit::Edit(this, u"edt_szin_kodja"_s, {.label = u"szín kódja:"_s, .maxLength = 20});
    auto* hint = kit::Label(this, u"lbl_enter"_s, u"<-ENTER"_s, {.font = {.bold = true}});
    btn_valasztom = kit::Button(this, u"btn_valasztom"_s, u"A KIJELÖLT SZÍNT VÁLASZTOM!"_s, ConfirmLook);
    btn_megsem = kit::Button(this, u"btn_megsem"_s, u"Mégsem"_s);
    kit::Column{
        kit::Grow(1, lst_szinek),
        kit::Row{edt_szin_kodja, hint, kit::Stretch{}},
        kit::Row{kit::Grow(1, btn_valasztom), btn_megsem},
    }
        .SetOn(this);
    NoAutoDefault(this);

    auto* keys = new TEntryKeys(this, TEntryKeys::Escape);
    keys->OnEnter(edt_szin_kodja, [this] { CodeEntered(); });
    // Leaving the input selects as Enter does.
    connect(edt_szin_kodja, &QLineEdit::editingFinished, this, &TOtherColourDialog::CodeEntered);
    connect(btn_valasztom, &QAbstractButton::clicked, this, &TOtherColourDialog::btn_valasztomClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);
    edt_szin_kodja->setFocus();
}

// Runs on Enter and on leaving the input, so one entry can trigger it more than once; a repeat
// selects the same code again. An empty input keeps the current selection, so tabbing through does
// not lose a board picked with the mouse.
void TOtherColourDialog::CodeEntered()
{
    const QString code = edt_szin_kodja->text().trimmed();
    if (!code.isEmpty())
        other::SelectCode(lst_szinek, code);
    btn_valasztom->setFocus();
}

void TOtherColourDialog::btn_valasztomClick()
{
    // With no current entry the dialog still closes as accepted, and the colour it was opened with
    // stays.
    const QString id = other::CurrentId(lst_szinek);
    if (!id.isEmpty())
        m_colour = id;
    accept();
}

// The offered boards are read once, before the base constructor fills the list from them.
Tegyeb_butor_korpusz_szin_megadasa::Tegyeb_butor_korpusz_szin_megadasa(const QString& productId,
                                                                       const QString& colour, QWidget* parent)
    : TOtherColourDialog(u"egyeb_butor_korpusz_szin_megadasa"_s, u"A korpusz színének megadása"_s,
                         other::AllowedCarcassColours(productId), colour, parent)
{
}

QString Tegyeb_butor_korpusz_szin_megadasa::Ask(QWidget* parent, const QString& productId,
                                                const QString& colour)
{
    Tegyeb_butor_korpusz_szin_megadasa dialog(productId, colour, parent);
    dialog.exec();
    return dialog.Colour();
}

// Differs from the carcass dialog in its names and in the group table read. For a product with
// colour restriction rows both dialogs offer the same boards, since those rows replace either
// table.
Tegyeb_butor_frontszin_megadasa::Tegyeb_butor_frontszin_megadasa(const QString& productId,
                                                                 const QString& colour, QWidget* parent)
    : TOtherColourDialog(u"egyeb_butor_frontszin_megadasa"_s, u"A front színének megadása"_s,
                         other::AllowedFrontColours(productId), colour, parent)
{
}

QString Tegyeb_butor_frontszin_megadasa::Ask(QWidget* parent, const QString& productId, const QString& colour)
{
    Tegyeb_butor_frontszin_megadasa dialog(productId, colour, parent);
    dialog.exec();
    return dialog.Colour();
}

// ---- handle ----

Tegyeb_butor_fogantyu_kivalasztasa::Tegyeb_butor_fogantyu_kivalasztasa(const other::TProduct& product,
                                                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"egyeb_butor_fogantyu_kivalasztasa"_s);
    setWindowTitle(u"A fogantyú kiválasztása"_s);
    resize(560, 420);
    lst_fogantyuk = other::PictureList(this, u"lst_fogantyuk"_s);
    // Handles show their code as the caption too. The list is empty for a product that takes no
    // handle.
    for (const other::THandle& h : other::AllowedHandles(product))
        other::AddPicture(lst_fogantyuk, h.id, h.code, h.code,
                          other::PictureFile(other::HandlePicturePath(h.code)));
    // Unlike the colour dialog, this one starts on the product's recommended handle, so confirming
    // at once takes that one if it is among those offered.
    other::SelectId(lst_fogantyuk, product.recommendedHandleId);
    edt_fogantyu_kodja =
        kit::Edit(this, u"edt_fogantyu_kodja"_s, {.label = u"fogantyú kódja:"_s, .maxLength = 30});
    auto* hint = kit::Label(this, u"lbl_enter"_s, u"<-ENTER"_s, {.font = {.bold = true}});
    btn_valasztom = kit::Button(this, u"btn_valasztom"_s, u"A KIJELÖLT FOGANTYÚT VÁLASZTOM!"_s, ConfirmLook);
    btn_megsem = kit::Button(this, u"btn_megsem"_s, u"Mégsem"_s);
    kit::Column{
        kit::Grow(1, lst_fogantyuk),
        kit::Row{edt_fogantyu_kodja, hint, kit::Stretch{}},
        kit::Row{kit::Grow(1, btn_valasztom), btn_megsem},
    }
        .SetOn(this);
    NoAutoDefault(this);

    auto* keys = new TEntryKeys(this, TEntryKeys::Escape);
    // Nothing is looked up on Enter, because the selection has already followed the text as it was
    // typed.
    keys->OnEnter(edt_fogantyu_kodja, [this] { btn_valasztom->setFocus(); });
    connect(edt_fogantyu_kodja, &QLineEdit::textChanged, this,
            [this](const QString& text) { other::SelectCode(lst_fogantyuk, text.trimmed()); });
    connect(btn_valasztom, &QAbstractButton::clicked, this,
            &Tegyeb_butor_fogantyu_kivalasztasa::btn_valasztomClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);
    edt_fogantyu_kodja->setFocus();
}

void Tegyeb_butor_fogantyu_kivalasztasa::btn_valasztomClick()
{
    const QString id = other::CurrentId(lst_fogantyuk);
    // Confirming without a current entry gives "0", no handle, whereas the colour dialog keeps its
    // earlier value in that case.
    m_handle = id.isEmpty() ? u"0"_s : id;
    accept();
}

QString Tegyeb_butor_fogantyu_kivalasztasa::Ask(QWidget* parent, const other::TProduct& product)
{
    Tegyeb_butor_fogantyu_kivalasztasa dialog(product, parent);
    dialog.exec();
    return dialog.Handle();
}
