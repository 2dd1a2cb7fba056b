/*
 * Edits one line of a quote: product, quantity, carcass and front colour, handle, and the prices
 * that follow from them. The choices are collected in m_work, m_product holds the product's data
 * while one is chosen, and m_asked tells whether that product needs a front and a handle. Each
 * button asks one question in a small dialog, stores the answer in m_work and has the matching
 * Show method redraw it. The product comes first, since the other questions, the prices and the
 * saving all need m_product. Nothing is written until the save button finds no open step left.
 */
#include "Tegyeb_butor_arajanlat_tetel_bevitel.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "OtherChoiceDialogs.h"
#include "OtherPictures.h"
#include "Tegyeb_termek_kereso.h"
#include "W58FirstShow.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QPushButton>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace w58::other {

namespace {

const QString NewTitle = u"Új tétel az árajánlatban"_s;
const QString ModifyTitle = u"Módosítás"_s;
// The window's colour follows the mode, as its title panel does.
const QColor NewWindowColour(222, 232, 255);
const QColor ModifyWindowColour(222, 245, 222);
const QSize SwatchSize(48, 48);

const QString FirstProduct = u"Előbb a terméket kell kiválasztani!"_s;
const QString FirstProductFront = u"Előbb a terméket kell kiválasztani."_s;

// Clearing matters when a choice is taken back: the label would otherwise keep the picture of the
// earlier board or handle.
void ShowPicture(QLabel* label, const QPixmap& picture)
{
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(picture.scaled(SwatchSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Both "" and "0" mean that nothing is chosen. A new line starts without values and the handle
// dialog answers "0" for none, so each check of a choice has to accept the two forms.
bool Unset(const QString& value)
{
    return value.isEmpty() || value == u"0"_s;
}

} // namespace

Tegyeb_butor_arajanlat_tetel_bevitel::Tegyeb_butor_arajanlat_tetel_bevitel(const QString& quoteId,
                                                                           const QString& lineId,
                                                                           QWidget* parent)
    : QDialog(parent), m_quoteId(quoteId), m_lineId(lineId)
{
    setObjectName(u"egyeb_butor_arajanlat_tetel_bevitel"_s);
    // The line id alone decides the mode: empty means a new line. Title, window colour and status
    // panel follow from this, and so does whether the stored line is loaded below.
    const bool modify = !m_lineId.isEmpty();
    const QString title = modify ? ModifyTitle : NewTitle;
    setWindowTitle(u"W58 - "_s + title);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, modify ? ModifyWindowColour : NewWindowColour);
    setPalette(palette);
    setAutoFillBackground(true);
    kit::StartSize(this, QSize(820, 560));

    lbl_cim = kit::Label(this, u"lbl_cim"_s, QString(),
                         {.font = {.bold = true, .pointSize = 14}, .color = Qt::white});
    lbl_cim->setAlignment(Qt::AlignCenter);
    lbl_cim->setMinimumHeight(34);
    CN_CommonFunctions::ShowStatusPanel(lbl_cim, modify, ModifyTitle, NewTitle);

    const kit::LabelOptions caption{.font = {.bold = true}};
    const kit::LabelOptions value{
        .font = {.bold = true, .pointSize = 11}, .color = QColor(0, 0, 160), .plainText = true};
    auto* productCaption = kit::Label(this, u"lbl_termek_cim"_s, u"Termék:"_s, caption);
    lbl_termek_neve = kit::Label(this, u"lbl_termek_neve"_s, QString(), value);
    lbl_csoport_neve = kit::Label(this, u"lbl_csoport_neve"_s, QString(), {.plainText = true});
    img_termek = kit::Label(this, u"img_termek"_s, QString());
    // ShowProductPhoto scales into the minimum size when there is one, so this also sets the size
    // of the photo: at most 200 x 150, whatever the layout later gives the label.
    img_termek->setMinimumSize(200, 150);
    img_termek->setAlignment(Qt::AlignCenter);
    btn_termek_keresese =
        kit::Button(this, u"btn_termek_keresese"_s, u"Termék keresése"_s, {.font = {.bold = true}});

    auto* quantityCaption = kit::Label(this, u"lbl_mennyiseg_cim"_s, u"Mennyiség:"_s, caption);
    pnl_mennyiseg =
        kit::Label(this, u"pnl_mennyiseg"_s, QString(), {.font = {.bold = true, .pointSize = 14}});
    pnl_mennyiseg->setAlignment(Qt::AlignCenter);
    pnl_mennyiseg->setMinimumSize(80, 34);
    pnl_mennyiseg->setFrameShape(QFrame::Panel);
    pnl_mennyiseg->setFrameShadow(QFrame::Sunken);
    pnl_mennyiseg->setAutoFillBackground(true);
    btn_mennyiseg_megadasa = kit::Button(this, u"btn_mennyiseg_megadasa"_s, u"Mennyiség megadása"_s);

    auto* carcassCaption = kit::Label(this, u"lbl_korpusz_szin_cim"_s, u"Korpusz szín:"_s, caption);
    lbl_korpusz_szin = kit::Label(this, u"lbl_korpusz_szin"_s, QString(), value);
    img_korpusz_szin = kit::Label(this, u"img_korpusz_szin"_s, QString());
    // The same size that ShowPicture scales to, so a swatch fits exactly, and the row does not
    // move when a colour is chosen or cleared.
    img_korpusz_szin->setFixedSize(SwatchSize);
    btn_korpusz_szin_megadasa = kit::Button(this, u"btn_korpusz_szin_megadasa"_s, u"Korpusz szín megadása"_s);

    auto* frontCaption = kit::Label(this, u"lbl_front_szin_cim"_s, u"Front szín:"_s, caption);
    lbl_front_szin = kit::Label(this, u"lbl_front_szin"_s, QString(), value);
    img_front_szin = kit::Label(this, u"img_front_szin"_s, QString());
    img_front_szin->setFixedSize(SwatchSize);
    btn_front_szin_megadasa = kit::Button(this, u"btn_front_szin_megadasa"_s, u"Front szín megadása"_s);

    auto* handleCaption = kit::Label(this, u"lbl_fogantyu_cim"_s, u"Raktári fogantyúk:"_s, caption);
    lbl_fogantyu = kit::Label(this, u"lbl_fogantyu"_s, QString(), value);
    img_fogantyu = kit::Label(this, u"img_fogantyu"_s, QString());
    img_fogantyu->setFixedSize(SwatchSize);
    btn_fogantyu_kivalasztasa = kit::Button(this, u"btn_fogantyu_kivalasztasa"_s, u"Fogantyú kiválasztása"_s);

    auto* unitCaption = kit::Label(this, u"lbl_egysegar_cim"_s, u"Egységár:"_s, caption);
    auto* countCaption = kit::Label(this, u"lbl_mennyiseg_oszlop"_s, u"Mennyiség:"_s, caption);
    auto* totalCaption = kit::Label(this, u"lbl_osszesen_cim"_s, u"Összesen:"_s, caption);
    auto* netCaption = kit::Label(this, u"lbl_netto_cim"_s, u"nettó:"_s, caption);
    auto* grossCaption = kit::Label(this, u"lbl_brutto_cim"_s, u"bruttó:"_s, caption);
    for (QLabel* l : {unitCaption, countCaption, totalCaption})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const kit::LabelOptions price{.font = {.bold = true}, .plainText = true};
    lbl_egysegar_netto = kit::Label(this, u"lbl_egysegar_netto"_s, QString(), price);
    lbl_mennyiseg_netto = kit::Label(this, u"lbl_mennyiseg_netto"_s, QString(), price);
    lbl_osszesen_netto = kit::Label(this, u"lbl_osszesen_netto"_s, QString(), price);
    lbl_egysegar_brutto = kit::Label(this, u"lbl_egysegar_brutto"_s, QString(), price);
    lbl_mennyiseg_brutto = kit::Label(this, u"lbl_mennyiseg_brutto"_s, QString(), price);
    lbl_osszesen_brutto = kit::Label(this, u"lbl_osszesen_brutto"_s, QString(), price);
    for (QLabel* l : {lbl_egysegar_netto, lbl_mennyiseg_netto, lbl_osszesen_netto, lbl_egysegar_brutto,
                      lbl_mennyiseg_brutto, lbl_osszesen_brutto})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.save = {.font = {.bold = true}, .minimumSize = QSize(160, 34)},
                               .place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Column{
        lbl_cim,
        kit::Row{kit::Column{productCaption, lbl_termek_neve, lbl_csoport_neve, btn_termek_keresese,
                             kit::Stretch{}},
                 kit::Stretch{}, img_termek},
        kit::Grid{
            {quantityCaption, pnl_mennyiseg, kit::Stretch{}, btn_mennyiseg_megadasa},
            {carcassCaption, kit::Row{img_korpusz_szin, lbl_korpusz_szin}, kit::Stretch{},
             btn_korpusz_szin_megadasa},
            {frontCaption, kit::Row{img_front_szin, lbl_front_szin}, kit::Stretch{}, btn_front_szin_megadasa},
            {handleCaption, kit::Row{img_fogantyu, lbl_fogantyu}, kit::Stretch{}, btn_fogantyu_kivalasztasa}},
        kit::Grid{{kit::Label(this, u"lbl_ures"_s, QString()), unitCaption, countCaption, totalCaption},
                  {netCaption, lbl_egysegar_netto, lbl_mennyiseg_netto, lbl_osszesen_netto},
                  {grossCaption, lbl_egysegar_brutto, lbl_mennyiseg_brutto, lbl_osszesen_brutto}},
        kit::Stretch{},
        buttons.row,
    }
        .SetOn(this);
    // Keeps Enter from pressing a button the user did not aim at, as auto-default buttons of a
    // QDialog would. It must stay below the creation of all buttons, because it changes only those
    // already there.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);
    // Shows the refusals and gives the focus back; no field is checked on leaving.
    m_leave = new TLeaveChecker(this);

    connect(btn_termek_keresese, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_termek_keresesClick);
    connect(btn_mennyiseg_megadasa, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_mennyiseg_megadasaClick);
    connect(btn_korpusz_szin_megadasa, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_korpusz_szin_megadasaClick);
    connect(btn_front_szin_megadasa, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_front_szin_megadasaClick);
    connect(btn_fogantyu_kivalasztasa, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_fogantyu_kivalasztasaClick);
    connect(btn_rogzites, &QAbstractButton::clicked, this,
            &Tegyeb_butor_arajanlat_tetel_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // If the row cannot be read, m_work keeps its initial values and the fields are shown from
    // those.
    if (modify)
        if (const auto line = other::Line(m_lineId)) {
            m_work.productId = line->katalogus_adat_id;
            m_work.quantity = line->mennyiseg;
            m_work.carcass = line->korpusz_szin;
            m_work.front = line->front_szin;
            m_work.handle = line->raktari_fogo_id;
        }
    // ShowProduct has to be first: it fills m_product and m_asked and applies the product to
    // m_work, which the others then display. ShowPrices needs both the product and the quantity,
    // so it is last.
    ShowProduct();
    ShowQuantity();
    ShowCarcass();
    ShowFront();
    ShowHandle();
    ShowPrices();
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Tegyeb_butor_arajanlat_tetel_bevitel::~Tegyeb_butor_arajanlat_tetel_bevitel() = default;

void Tegyeb_butor_arajanlat_tetel_bevitel::FormShow()
{
    btn_termek_keresese->setFocus();
}

// Everything belonging to the earlier product is cleared before the lookup, so both early returns
// leave a consistent empty state. An empty m_product is what the click handlers and ShowPrices
// test, so an unknown product id behaves like no product at all.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowProduct()
{
    lbl_termek_neve->clear();
    lbl_csoport_neve->clear();
    img_termek->clear();
    m_product.reset();
    if (Unset(m_work.productId))
        return;
    m_product = other::Product(m_work.productId);
    if (!m_product)
        return;
    // Matches the choices with what this product needs. A question that is not asked loses its
    // button, and its field is drawn again at once from what m_work now holds, so no handle or
    // front of an earlier product stays on the screen.
    m_asked = other::ApplyProduct(m_work, *m_product);
    btn_fogantyu_kivalasztasa->setVisible(m_asked.handle);
    if (!m_asked.handle)
        ShowHandle();
    btn_front_szin_megadasa->setVisible(m_asked.front);
    if (!m_asked.front)
        ShowFront();
    lbl_termek_neve->setText(m_product->name);
    lbl_csoport_neve->setText(m_product->groupName);
    other::ShowProductPhoto(img_termek, m_product->code);
}

// An unset quantity is an empty grey panel, never a "0"; a set one is shown on white.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowQuantity()
{
    const bool none = Unset(m_work.quantity);
    pnl_mennyiseg->setText(none ? QString() : m_work.quantity);
    QPalette palette = pnl_mennyiseg->palette();
    palette.setColor(QPalette::Window, none ? QColor(192, 192, 192) : QColor(Qt::white));
    pnl_mennyiseg->setPalette(palette);
}

// The lookup is skipped for an unset colour. A board id that is not found ends the same way, with
// empty text and a null pixmap that clears the swatch. A board without a picture file still shows
// its text.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowCarcass()
{
    const std::optional<other::TBoard> board =
        Unset(m_work.carcass) ? std::nullopt : other::Board(m_work.carcass);
    lbl_korpusz_szin->setText(board ? other::BoardText(*board) : QString());
    ShowPicture(img_korpusz_szin, board ? other::PictureFile(other::SwatchPath(board->code)) : QPixmap());
}

// Works as ShowCarcass does, on the front colour. ShowProduct calls it too, when the product has
// no front to ask about.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowFront()
{
    const std::optional<other::TBoard> board =
        Unset(m_work.front) ? std::nullopt : other::Board(m_work.front);
    lbl_front_szin->setText(board ? other::BoardText(*board) : QString());
    ShowPicture(img_front_szin, board ? other::PictureFile(other::SwatchPath(board->code)) : QPixmap());
}

// A handle is shown by its code, which also leads to its picture; the id kept in m_work is not
// displayed.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowHandle()
{
    const std::optional<other::THandle> handle =
        Unset(m_work.handle) ? std::nullopt : other::Handle(m_work.handle);
    lbl_fogantyu->setText(handle ? handle->code : QString());
    ShowPicture(img_fogantyu,
                handle ? other::PictureFile(other::HandlePicturePath(handle->code)) : QPixmap());
}

// All six cells are emptied first, so without a product or a quantity no old amount remains. The
// net and the gross row repeat the same quantity between their unit price and their total. The
// amounts come from the current m_product and not from the stored line, so this must be called
// after each change of product or quantity.
void Tegyeb_butor_arajanlat_tetel_bevitel::ShowPrices()
{
    for (QLabel* l : {lbl_egysegar_netto, lbl_mennyiseg_netto, lbl_osszesen_netto, lbl_egysegar_brutto,
                      lbl_mennyiseg_brutto, lbl_osszesen_brutto})
        l->clear();
    if (!m_product || Unset(m_work.quantity))
        return;
    const int quantity = int(CN_CommonMathFunctions::TextToInteger(m_work.quantity));
    const other::TLinePrices p = other::LinePrices(quantity, m_product->netPrice, m_product->purchasePrice);
    lbl_egysegar_netto->setText(CN_CommonFunctions::CurrencyText(p.unitNet));
    lbl_mennyiseg_netto->setText(m_work.quantity);
    lbl_osszesen_netto->setText(CN_CommonFunctions::CurrencyText(p.lineNet));
    lbl_egysegar_brutto->setText(CN_CommonFunctions::CurrencyText(p.unitGross));
    lbl_mennyiseg_brutto->setText(m_work.quantity);
    lbl_osszesen_brutto->setText(CN_CommonFunctions::CurrencyText(p.lineGross));
}

// The search opens with the current product's name, and a cancel changes nothing. Choosing the
// same product again keeps every choice. For a different one the choices are sifted first, then
// the id is replaced, and all fields are redrawn because any of them may have been dropped. The
// focus then moves to the quantity, the next question.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_termek_keresesClick()
{
    const std::optional<QString> found =
        Tegyeb_termek_kereso::Ask(this, m_product ? m_product->name : QString());
    if (!found)
        return;
    const QString chosen = *found;
    if (chosen != m_work.productId) {
        // Colours and handle were chosen from the other product's lists: what the new product does
        // not allow is asked again.
        if (const std::optional<other::TProduct> product = other::Product(chosen))
            other::KeepAllowedChoices(m_work, *product);
    }
    m_work.productId = chosen;
    ShowProduct();
    ShowCarcass();
    ShowFront();
    ShowHandle();
    ShowPrices();
    btn_mennyiseg_megadasa->setFocus();
}

// Does nothing without a product. Starting from "2", a cancel gives "2" again through value_or, so
// the focus still moves on to the carcass colour. With no quantity yet, a cancel leaves an unset
// value and the method returns with the focus where it was.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_mennyiseg_megadasaClick()
{
    if (!m_product)
        return;
    // Cancelled, the quantity stays, and the editor goes on as if it had been confirmed.
    const QString quantity =
        Tegyeb_termek_mennyiseg_bevitel::Ask(this, m_work.quantity).value_or(m_work.quantity);
    if (Unset(quantity))
        return;
    m_work.quantity = quantity;
    ShowQuantity();
    ShowPrices();
    btn_korpusz_szin_megadasa->setFocus();
}

// Without a product there is no list of allowed boards, so the refusal sends the user to the
// product search. A cancel falls back on the present colour, as with the quantity, and an unset
// result leaves m_work alone. The focus goes on to the front only if this product has that
// question, since its button is hidden otherwise.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_korpusz_szin_megadasaClick()
{
    if (!m_product) {
        m_leave->Refuse(FirstProduct, btn_termek_keresese);
        return;
    }
    const QString colour =
        Tegyeb_butor_korpusz_szin_megadasa::Ask(this, m_product->id, m_work.carcass).value_or(m_work.carcass);
    if (Unset(colour))
        return;
    m_work.carcass = colour;
    ShowCarcass();
    if (m_asked.front)
        btn_front_szin_megadasa->setFocus();
}

// Follows the carcass colour step by step, but offers the front boards and moves on to the handle,
// if the product has one to ask for.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_front_szin_megadasaClick()
{
    if (!m_product) {
        m_leave->Refuse(FirstProductFront, btn_termek_keresese);
        return;
    }
    const QString colour =
        Tegyeb_butor_frontszin_megadasa::Ask(this, m_product->id, m_work.front).value_or(m_work.front);
    if (Unset(colour))
        return;
    m_work.front = colour;
    ShowFront();
    if (m_asked.handle)
        btn_fogantyu_kivalasztasa->setFocus();
}

// Takes the whole product, because the offered handles depend on the recommended one.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_fogantyu_kivalasztasaClick()
{
    if (!m_product) {
        m_leave->Refuse(FirstProduct, btn_termek_keresese);
        return;
    }
    // Cancelled, no handle: "0", as a confirmation without a selection.
    const QString handle = Tegyeb_butor_fogantyu_kivalasztasa::Ask(this, *m_product).value_or(u"0"_s);
    // An answer of "0" stores nothing, so an earlier choice survives: with handle "17" in m_work,
    // a cancel returns here and "17" is still shown and saved.
    if (Unset(handle))
        return;
    m_work.handle = handle;
    ShowHandle();
}

// NextSaveStep names what is still open, and the save button then opens that question instead of
// writing. Only one question is handled per press: each case returns after its dialog, so the user
// presses again until the step is Write. That is the one case which leaves the switch and reaches
// the saving below.
void Tegyeb_butor_arajanlat_tetel_bevitel::btn_rogzitesClick()
{
    if (!m_product)
        return;
    switch (other::NextSaveStep(m_work, m_asked)) {
    case other::SaveStep::Nothing:
        return;
    case other::SaveStep::Quantity:
        btn_mennyiseg_megadasaClick();
        return;
    case other::SaveStep::Carcass:
        btn_korpusz_szin_megadasaClick();
        return;
    case other::SaveStep::Front:
        btn_front_szin_megadasaClick();
        return;
    case other::SaveStep::Handle:
        btn_fogantyu_kivalasztasaClick();
        return;
    case other::SaveStep::Write:
        break;
    }
    // The record is put together only now, so it carries the user and the time of the saving, not
    // those of the opening of the dialog.
    const Ttable_w58_arajanlat_tetel_egyeb line = other::LineRecord(
        m_work, *m_product, m_quoteId, RunValues().currentUserId, CN_CommonDateFunctions::TimeStamp());
    // An empty m_lineId makes this a new line, otherwise it names the line being modified. The
    // returned id is the sign of success.
    const QString id = other::SaveLine(line, m_lineId);
    if (id.isEmpty())
        return; // reported by the statement layer; the dialog keeps what was chosen
    // Set before accept, which ends the exec of the caller, so the id is already in place when
    // exec returns.
    m_saved = id;
    accept();
}

} // namespace w58::other
