/*
 * Modal dialogs that ask for the quantity, the carcass and front colours and the handle of a quote
 * line. A static Ask builds the dialog on the stack, runs it through kit::Ask and passes a lambda
 * that reads the chosen value. The colour and handle dialogs show the offered entries as a picture
 * list with a code input and keep the two in step: a typed code selects its entry, and a picked
 * entry writes its code. Their confirm handlers check the typed code again before they take the
 * list's current entry, so a mistyped code never lets an earlier selection through.
 */
#include "OtherChoiceDialogs.h"

#include "CN_CommonFormFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "OtherPictures.h"
#include "TMessageDialog.h"
#include "W58Ask.h"
#include "W58Kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace w58::other {

namespace {

// Buttons inside a QDialog are auto-default unless told otherwise. The search covers the children
// that exist at the time of the call, so the constructors call this after their last button is
// created and placed.
void NoAutoDefault(QWidget* window)
{
    // Enter in an input must never press a button by itself.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

const kit::ButtonOptions ConfirmLook{.color = QColor(0, 128, 0),
                                     .hover = QColor(0, 160, 0),
                                     .text = Qt::white,
                                     .font = {.bold = true},
                                     .minimumSize = QSize(0, 34)};

// The colour and handle dialogs find an entry by its typed code alike.

// A typed code that none of the offered entries has is no choice: it is told by name and the input
// is ready for another. True then; an empty input is no code and refuses nothing.
template <class Entry>
bool RefuseUnknownCode(QWidget* dialog, QLineEdit* input, const QList<Entry>& offered, other::Offered kind)
{
    const QString typed = input->text();
    // Blanks alone count as empty, in line with ByCode, which ignores blanks around a code. The
    // callers then go on with the entry that is current in the list.
    if (typed.trimmed().isEmpty() || other::ByCode(offered, typed))
        return false;
    TMessageDialog::Show(dialog, other::UnknownCodeMessage(kind, typed));
    input->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused code.
    input->selectAll();
    return true;
}

// Makes the entry of the typed code current, when there is one.
template <class Entry>
void SelectTyped(QListWidget* list, const QLineEdit* input, const QList<Entry>& offered)
{
    // Without a match the current entry stays as it was, which is why the confirm handlers refuse
    // an unknown code first.
    if (const auto entry = other::ByCode(offered, input->text()))
        other::SelectId(list, entry->id);
}

// An entry picked in the list puts its code into the input, also the entry that was current
// already: the input never names another entry than the one picked, or the confirm would refuse it.
template <class Entry> void CodeFollowsPick(QListWidget* list, QLineEdit* input, const QList<Entry>* offered)
{
    // Holds a pointer to the dialog's own list of offered entries, not a copy, so that list has to
    // outlive the connections made below.
    const auto put = [input, offered](QListWidgetItem* item) {
        // currentItemChanged passes null when the list no longer has a current item.
        if (!item)
            return;
        // Compares ids instead of texts. If "ab1" was typed for the entry "AB1", both name the
        // same id and the typed spelling stays, so the text is not rewritten under the user's
        // cursor. If the input is empty or names another entry, the picked code replaces it.
        const auto typed = other::ByCode(*offered, input->text());
        if (!typed || typed->id != item->data(Qt::UserRole).toString())
            input->setText(item->data(other::CodeRole).toString());
    };
    // currentItemChanged also covers moves by keyboard, but it is not sent for a click on the
    // entry that is already current; itemClicked covers that case. The input is the context
    // object, so both connections end with it.
    QObject::connect(list, &QListWidget::currentItemChanged, input, put);
    QObject::connect(list, &QListWidget::itemClicked, input, put);
}

} // namespace

// ---- quantity ----

Tegyeb_termek_mennyiseg_bevitel::Tegyeb_termek_mennyiseg_bevitel(const QString& quantity, QWidget* parent)
    : QDialog(parent), m_quantity(quantity)
{
    setObjectName(u"egyeb_termek_mennyiseg_bevitel"_s);
    setWindowTitle(u"Mennyiség megadása"_s);
    // Three characters are enough for the largest accepted quantity, 999.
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
    // Enter only moves on to the confirm button; the quantity is checked when that button is
    // clicked.
    keys->OnEnter(edt_mennyiseg, [this] { btn_rendben->setFocus(); });
    connect(btn_rendben, &QAbstractButton::clicked, this, &Tegyeb_termek_mennyiseg_bevitel::btn_rendbenClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // "0" stands for a quantity not chosen yet, so the input opens empty instead of with a value
    // that would be refused.
    if (quantity != u"0"_s)
        edt_mennyiseg->setText(quantity);
    edt_mennyiseg->setFocus();
}

void Tegyeb_termek_mennyiseg_bevitel::btn_rendbenClick()
{
    // For an empty text or "0" the dialog stays open without a message and the cursor goes back to
    // the input.
    if (!other::QuantityAccepted(edt_mennyiseg->text())) {
        edt_mennyiseg->setFocus();
        return;
    }
    // Going through a number gives the stored text one form, as QString::number writes no blanks
    // or leading zeros. It must be set before accept(), because Ask hands out this member.
    m_quantity = QString::number(CN_CommonMathFunctions::TextToInteger(edt_mennyiseg->text()));
    accept();
}

std::optional<QString> Tegyeb_termek_mennyiseg_bevitel::Ask(QWidget* parent, const QString& quantity)
{
    Tegyeb_termek_mennyiseg_bevitel dialog(quantity, parent);
    // The lambda may capture the dialog by reference because it is used while the dialog still
    // lives in this function.
    return kit::Ask(dialog, [&] { return dialog.Quantity(); });
}

// ---- colours ----

TOtherColourDialog::TOtherColourDialog(const QString& objectName, const QString& title,
                                       const QList<other::TBoard>& boards, const QString& colour,
                                       QWidget* parent)
    : QDialog(parent), m_colour(colour), m_boards(boards)
{
    // m_colour starts as the caller's colour and m_boards keeps its own copy of the offered
    // boards, which the list, the code lookup and the pick handler then share.
    setObjectName(objectName);
    setWindowTitle(title);
    resize(560, 420);
    lst_szinek = other::PictureList(this, u"lst_szinek"_s);
    for (const other::TBoard& b : std::as_const(m_boards))
        other::AddPicture(lst_szinek, b.id, b.code, other::BoardText(b),
                          other::PictureFile(other::SwatchPath(b.code)));
    // The first board is current from the start, whatever colour was passed in, so a confirm with
    // an empty input takes that board.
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
    // Leaving the input selects as Enter does, but an unknown code is told only where it would be
    // taken: leaving for "Mégsem" or for the list asks nothing.
    connect(edt_szin_kodja, &QLineEdit::editingFinished, this, &TOtherColourDialog::InputLeft);
    // Connected after the first row was made current, so the dialog opens with an empty code
    // input, not with the first board's code.
    CodeFollowsPick(lst_szinek, edt_szin_kodja, &m_boards);
    connect(btn_valasztom, &QAbstractButton::clicked, this, &TOtherColourDialog::btn_valasztomClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);
    edt_szin_kodja->setFocus();
}

void TOtherColourDialog::InputLeft()
{
    // A known code moves the selection; an unknown one changes nothing here and is refused later
    // by the confirm button.
    SelectTyped(lst_szinek, edt_szin_kodja, m_boards);
    btn_valasztom->setFocus();
}

void TOtherColourDialog::CodeEntered()
{
    // The check comes first so that a refused code keeps the cursor in the input. An empty input
    // passes, and the focus moves on with the current entry unchanged.
    if (RefuseUnknownCode(this, edt_szin_kodja, m_boards, other::Offered::Colour))
        return;
    SelectTyped(lst_szinek, edt_szin_kodja, m_boards);
    btn_valasztom->setFocus();
}

void TOtherColourDialog::btn_valasztomClick()
{
    // A code that names no offered colour is no choice: the selection left from before is not
    // taken. A known one is taken even when the input was not left.
    if (RefuseUnknownCode(this, edt_szin_kodja, m_boards, other::Offered::Colour))
        return;
    SelectTyped(lst_szinek, edt_szin_kodja, m_boards);
    const QString id = other::CurrentId(lst_szinek);
    // With no current entry, as when no colour is offered, m_colour keeps the colour the dialog
    // was opened with, and the dialog is still accepted.
    if (!id.isEmpty())
        m_colour = id;
    accept();
}

// Differs from the front dialog in its object name, its title and the list of boards. The boards
// are looked up once, while the base class is being constructed, and are not read again while the
// dialog is open.
Tegyeb_butor_korpusz_szin_megadasa::Tegyeb_butor_korpusz_szin_megadasa(const QString& productId,
                                                                       const QString& colour, QWidget* parent)
    : TOtherColourDialog(u"egyeb_butor_korpusz_szin_megadasa"_s, u"A korpusz színének megadása"_s,
                         other::AllowedCarcassColours(productId), colour, parent)
{
}

std::optional<QString> Tegyeb_butor_korpusz_szin_megadasa::Ask(QWidget* parent, const QString& productId,
                                                               const QString& colour)
{
    Tegyeb_butor_korpusz_szin_megadasa dialog(productId, colour, parent);
    return kit::Ask(dialog, [&] { return dialog.Colour(); });
}

// Offers the front colours of the product; the selection and confirm rules come from
// TOtherColourDialog.
Tegyeb_butor_frontszin_megadasa::Tegyeb_butor_frontszin_megadasa(const QString& productId,
                                                                 const QString& colour, QWidget* parent)
    : TOtherColourDialog(u"egyeb_butor_frontszin_megadasa"_s, u"A front színének megadása"_s,
                         other::AllowedFrontColours(productId), colour, parent)
{
}

std::optional<QString> Tegyeb_butor_frontszin_megadasa::Ask(QWidget* parent, const QString& productId,
                                                            const QString& colour)
{
    Tegyeb_butor_frontszin_megadasa dialog(productId, colour, parent);
    return kit::Ask(dialog, [&] { return dialog.Colour(); });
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
    // Looked up once and kept, because the code lookup and the pick handler go on using the same
    // entries the list was filled from.
    m_handles = other::AllowedHandles(product);
    for (const other::THandle& h : std::as_const(m_handles))
        other::AddPicture(lst_fogantyuk, h.id, h.code, h.code,
                          other::PictureFile(other::HandlePicturePath(h.code)));
    // Proposes the product's recommended handle. This happens before the signals are connected, so
    // the code input stays empty and a plain confirm can take the proposal.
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
    keys->OnEnter(edt_fogantyu_kodja, [this] { CodeEntered(); });
    // Selects while the code is being typed, unlike the colour dialog, which waits for Enter or
    // for the input to be left. With codes "12" and "123", typing the second one makes "12"
    // current on the way. This does not loop with CodeFollowsPick: the newly current entry has the
    // id the input already names, so the text is not set again.
    connect(edt_fogantyu_kodja, &QLineEdit::textChanged, this,
            [this] { SelectTyped(lst_fogantyuk, edt_fogantyu_kodja, m_handles); });
    CodeFollowsPick(lst_fogantyuk, edt_fogantyu_kodja, &m_handles);
    connect(btn_valasztom, &QAbstractButton::clicked, this,
            &Tegyeb_butor_fogantyu_kivalasztasa::btn_valasztomClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);
    edt_fogantyu_kodja->setFocus();
}

void Tegyeb_butor_fogantyu_kivalasztasa::CodeEntered()
{
    // No selection step is needed here, since textChanged has already made the entry of a known
    // code current.
    if (!RefuseUnknownCode(this, edt_fogantyu_kodja, m_handles, other::Offered::Handle))
        btn_valasztom->setFocus();
}

void Tegyeb_butor_fogantyu_kivalasztasa::btn_valasztomClick()
{
    // A code that names no handle is no choice: the selection left from before is not taken.
    if (RefuseUnknownCode(this, edt_fogantyu_kodja, m_handles, other::Offered::Handle))
        return;
    const QString id = other::CurrentId(lst_fogantyuk);
    // "0" is the value for no handle, given when the list has no current entry, for example when
    // no handle is offered. The colour dialog keeps its earlier value in that case.
    m_handle = id.isEmpty() ? u"0"_s : id;
    accept();
}

// Takes no earlier handle, so the dialog starts from the product's recommendation even when a line
// is being changed.
std::optional<QString> Tegyeb_butor_fogantyu_kivalasztasa::Ask(QWidget* parent,
                                                               const other::TProduct& product)
{
    Tegyeb_butor_fogantyu_kivalasztasa dialog(product, parent);
    return kit::Ask(dialog, [&] { return dialog.Handle(); });
}

} // namespace w58::other
