/*
 * Lets the user put together one element line of a family quote and saves it, either as a new line
 * or over an existing one. A picture click opens a chooser, and the chosen code goes into a
 * read-only field whose change signal decides which extra inputs show. The group list, the element
 * code and the worktop flag together control the quantity lock, the run length and the L-corner
 * button. Saving gathers the fields into one entry, and the refusal that comes back decides
 * whether the dialog closes, asks for the corner fit or points at a field.
 */
#include "Trelka_butor_arajanlat_tetel_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "FamilyRuns.h"
#include "FamilyTable.h"
#include "Trelka_butor_L_sarok_beallito.h"
#include "Trelka_butor_arajanlat_elemvalaszto.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"
#include "W58Platform.h"
#include "W58RunValues.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace families = w58::families;
namespace kit = w58::kit;

namespace w58::families {

namespace {

// An upper bound, not an exact size: pictures are scaled into it with their proportions kept, so a
// 192 x 84 picture becomes 96 x 42.
const QSize PictureSize(96, 84);
const QSize FamilyPictureSize(120, 90);

// A picture of the install folder scaled into the label; a missing file hides the label only.
void ShowPicture(QLabel* label, const QString& relative, const QSize& size)
{
    // The path is relative to the install folder. An unreadable file gives a null pixmap, just as
    // a missing one does.
    const QPixmap pixmap(w58::platform::InstallPath(relative));
    if (pixmap.isNull()) {
        label->hide();
        return;
    }
    label->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

Trelka_butor_arajanlat_tetel_bevitel::Trelka_butor_arajanlat_tetel_bevitel(
    const families::ElementRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(u"relka_butor_arajanlat_tetel_bevitel"_s);
    setWindowTitle(u"Új tétel az árajánlatban"_s);
    // An unknown family number gives null. The dialog still opens then, with an empty prefix, no
    // family picture and empty name and colour labels.
    const families::TFamily* family = families::FamilyByNumber(request.family);
    m_prefix = family ? family->prefix : QString();

    // The family's corner: picture, name and colour.
    auto* familyPicture = kit::Label(this, u"img_konyhacsalad"_s, QString());
    familyPicture->setFixedSize(FamilyPictureSize);
    familyPicture->setAlignment(Qt::AlignCenter);
    if (family)
        ShowPicture(familyPicture, family->picture, FamilyPictureSize);
    else
        familyPicture->hide();
    auto* familyName = kit::Label(this, u"lbl_konyhacsalad_nev"_s, family ? family->name : QString(),
                                  {.font = {.bold = true, .pointSize = 12}, .plainText = true});
    auto* familyColour = kit::Label(this, u"lbl_konyhacsalad_szin"_s, family ? family->colour : QString(),
                                    {.plainText = true});
    auto* clickHint =
        kit::Label(this, u"lbl_grafika_kattintas"_s,
                   u"A grafikára kattintva kiválasztható az elem a kívánt méretben, kivitelben!"_s,
                   {.font = {.bold = true}, .wordWrap = true});
    auto* cornerHint =
        kit::Label(this, u"lbl_jobbos_sarok"_s, u"A grafikán jobbos sarokszekrények szerepelnek."_s,
                   {.color = QColor(128, 0, 0), .wordWrap = true});

    // The 25 pictures, each with its caption above; without its picture a button shows the caption.
    auto* pictures = new QWidget(this);
    pictures->setObjectName(u"pnl_elemek"_s);
    // The grid below names the cells 0 to 24 one by one, so a change of ElementPictureCount needs
    // the same change there.
    QWidget* cells[families::ElementPictureCount];
    for (int i = 0; i < families::ElementPictureCount; ++i) {
        const families::TElementPicture& p = families::ElementPictures().at(i);
        auto* cell = new QWidget(pictures);
        // Object names count from 01 and are padded to two digits, so index 0 becomes lbl_elem_01
        // and index 24 becomes lbl_elem_25.
        auto* caption = kit::Label(cell, u"lbl_elem_%1"_s.arg(i + 1, 2, 10, QChar(u'0')), p.caption,
                                   {.font = {.bold = true}, .plainText = true});
        caption->setAlignment(Qt::AlignHCenter);
        auto* button = new QToolButton(cell);
        button->setObjectName(u"img_elem_%1"_s.arg(i + 1, 2, 10, QChar(u'0')));
        // Leaves 8 pixels around the icon in each direction, which makes the button 104 x 92.
        button->setFixedSize(PictureSize + QSize(8, 8));
        button->setToolTip(p.caption);
        // ElementPicture counts from 1, while ElementPictures().at() counts from 0. Both must mean
        // the same element, hence i + 1 here and plain i above.
        const QPixmap pixmap(w58::platform::InstallPath(families::ElementPicture(i + 1)));
        if (pixmap.isNull()) {
            button->setText(p.caption);
        } else {
            button->setIcon(pixmap.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            button->setIconSize(PictureSize);
        }
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QToolButton::clicked, this, [this, i] { PictureClick(i); });
        kit::Column{caption, button}.Margins(0).Spacing(2).SetOn(cell);
        cells[i] = cell;
    }

    edt_kivalasztott_elem =
        kit::Edit(this, u"edt_kivalasztott_elem"_s, {.label = u"A kiválasztott elem"_s, .minimumWidth = 220});
    // Read-only but still able to take the focus, which the Enter chain below relies on. The code
    // gets in through ShowElement, not by typing.
    edt_kivalasztott_elem->setReadOnly(true);
    edt_db = kit::Edit(this, u"edt_db"_s,
                       {.label = u"db"_s, .style = isInteger, .maxLength = 4, .minimumWidth = 60});
    edt_db->setAlignment(Qt::AlignRight);
    munkalap_selector = kit::Combo(this, u"munkalap_selector"_s, u"Munkalap egybefüggőség:"_s);
    // The position in this list is used directly as the group number, both when a group is
    // selected and when Group() reads it back. The entries must therefore stay in group order.
    munkalap_selector->addItems(families::GroupListEntries());
    lbl_munkalap_egybefuggoseg = kit::CaptionOf(munkalap_selector);
    lbl_munkalap_egybefuggoseg->setObjectName(u"lbl_munkalap_egybefuggoseg"_s);
    edt_tullogas_bal = kit::Edit(this, u"edt_tullogas_bal"_s,
                                 {.label = u"túllogás balra (mm)"_s, .style = isInteger, .maxLength = 4});
    edt_tullogas_jobb = kit::Edit(this, u"edt_tullogas_jobb"_s,
                                  {.label = u"túllogás jobbra (mm)"_s, .style = isInteger, .maxLength = 4});
    edt_tullogas_bal->setAlignment(Qt::AlignRight);
    edt_tullogas_jobb->setAlignment(Qt::AlignRight);
    lbl_munkalap_hossza_cim = kit::Label(this, u"lbl_munkalap_hossza_cim"_s, u"Munkalap hossza: "_s);
    lbl_munkalap_hossza = kit::Label(this, u"lbl_munkalap_hossza"_s, QString(), {.font = {.bold = true}});
    lbl_tullogas_figyelmeztetes =
        kit::Label(this, u"lbl_tullogas_figyelmeztetes"_s, families::BlindCornerWarning(),
                   {.font = {.bold = true}, .color = QColor(200, 0, 0), .wordWrap = true});
    // The check box and the warning above it belong to blind corners; ElementCodeChanged shows or
    // hides the two together.
    chk_duplung = kit::Check(this, u"chk_duplung"_s, families::BlindCornerCheckCaption());
    btn_L_sarok = kit::Button(this, u"btn_L_sarok"_s, u"Az L sarok illeszkedése"_s,
                              {.font = {.bold = true}, .minimumSize = QSize(200, 30)});
    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.saveCaption = u"RÖGZÍTÉS"_s,
                               .save = {.font = {.bold = true}, .minimumSize = QSize(160, 34)},
                               .place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    // Row by row in the order of ElementPictures, five to a row, so picture index 7 stands in the
    // second row, third column.
    kit::Grid{
        {cells[0], cells[1], cells[2], cells[3], cells[4]},
        {cells[5], cells[6], cells[7], cells[8], cells[9]},
        {cells[10], cells[11], cells[12], cells[13], cells[14]},
        {cells[15], cells[16], cells[17], cells[18], cells[19]},
        {cells[20], cells[21], cells[22], cells[23], cells[24]},
    }
        .Margins(0)
        .Spacing(4)
        .SetOn(pictures);

    // The family's corner stands above the inputs, beside the pictures, and the pictures scroll
    // where the screen is lower than they are (125 %): so the window fits a 1366 x 768 screen, and
    // its buttons stay in sight.
    lbl_tullogas_figyelmeztetes->setMaximumWidth(300);
    clickHint->setMaximumWidth(300);
    cornerHint->setMaximumWidth(300);
    kit::Column{
        kit::Row{
            kit::Scroll(this, u"scr_elemek"_s, pictures),
            kit::Space{12},
            kit::Column{
                kit::Row{familyPicture, kit::Column{familyName, familyColour, kit::Stretch{}},
                         kit::Stretch{}},
                clickHint,
                cornerHint,
                kit::Space{8},
                edt_kivalasztott_elem,
                edt_db,
                munkalap_selector,
                kit::Row{edt_tullogas_bal, edt_tullogas_jobb},
                kit::Row{lbl_munkalap_hossza_cim, lbl_munkalap_hossza, kit::Stretch{}},
                lbl_tullogas_figyelmeztetes,
                chk_duplung,
                btn_L_sarok,
                kit::Stretch{},
            },
        },
        buttons.row,
    }
        .SetOn(this);
    // Wide enough for every control that may show, so that choosing an element never widens it.
    setMinimumWidth(sizeHint().width());

    // Enter in "db" goes to the element; from the element to the left overhang when it is shown,
    // else to "RÖGZÍTÉS". Esc closes unsaved.
    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
    // Refusals of "RÖGZÍTÉS" are told as messages, the focus then on the field to mend.
    m_leave = new TLeaveChecker(this);
    // The Enter handlers only move the focus. Nothing is saved until the focus has reached the
    // save button and that is pressed.
    m_keys->OnEnter(edt_db, [this] { edt_kivalasztott_elem->setFocus(Qt::TabFocusReason); });
    m_keys->OnEnter(edt_kivalasztott_elem, [this] {
        if (m_worktopInputs)
            edt_tullogas_bal->setFocus(Qt::TabFocusReason);
        else
            btn_rogzites->setFocus(Qt::TabFocusReason);
    });
    // After the group the overhangs follow: Enter in the group list moves on to the left one, and
    // digits typed in the list go there (the list's entries begin with letters, so its own search
    // would swallow them).
    m_keys->OnEnter(munkalap_selector, [this] { ToLeftOverhang(); });
    // The filter catches digits before the list sees them; eventFilter passes them on to the left
    // overhang.
    munkalap_selector->installEventFilter(this);
    m_keys->OnEnter(edt_tullogas_bal, [this] { edt_tullogas_jobb->setFocus(Qt::TabFocusReason); });
    m_keys->OnEnter(edt_tullogas_jobb, [this] { btn_rogzites->setFocus(Qt::TabFocusReason); });

    // Connected before the first values are set, so a stored line loaded below runs through the
    // same handlers as input from the user.
    connect(munkalap_selector, &QComboBox::currentIndexChanged, this, [this] { GroupSelected(); });
    connect(edt_kivalasztott_elem, &QLineEdit::textChanged, this, [this] { ElementCodeChanged(); });
    connect(btn_L_sarok, &QAbstractButton::clicked, this,
            &Trelka_butor_arajanlat_tetel_bevitel::btn_L_sarokClick);
    connect(btn_rogzites, &QAbstractButton::clicked, this,
            &Trelka_butor_arajanlat_tetel_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // A default beyond G (after several corner and sink elements) leaves the list without a selection.
    const int group = request.defaultGroup;
    // The range includes GroupCount itself, since entry 0 comes before the first group. A default
    // of GroupCount + 1 gives -1, no selection.
    munkalap_selector->setCurrentIndex(group >= 0 && group <= families::GroupCount ? group : -1);
    // Called directly because the signals may not have fired: the list emits nothing when the
    // index is already the wanted one, and the code field has not been filled yet. Without these
    // two calls the dependent controls would not match the starting state.
    GroupSelected();
    ElementCodeChanged();

    if (!request.lineId.isEmpty()) {
        if (const auto stored = families::LoadLine(request.lineId)) {
            const Ttable_w58_arajanlat_tetel_relka& line = stored->line;
            const int storedGroup = families::WholeValue(line.munkalap_hogyan);
            // Runs GroupSelected while the worktop inputs still count as shown, so a group with a
            // fixed quantity sets "1" and locks the field for the moment. The steps below correct
            // that for elements that stand under no worktop.
            munkalap_selector->setCurrentIndex(storedGroup <= families::GroupCount ? storedGroup : -1);
            // Fires ElementCodeChanged, which sets the corner kind and shows the blind corner
            // check box. The steps below depend on both.
            ShowElement(stored->code, line.katalogus_adat_id);
            // Must come after the group selection, which may have put "1" here. For an upper
            // element stored with 3 pieces the 3 is written over it, and ShowWorktopInputs(false)
            // then unlocks the field without touching the number. For a line in a fixed group the
            // same call sets "1" again.
            edt_db->setText(line.db);
            edt_tullogas_bal->setText(line.tullogas_bal);
            edt_tullogas_jobb->setText(line.tullogas_jobb);
            // Must come after ShowElement, which clears the fit whenever the code differs from the
            // one in the field; here the field was still empty, so a fit restored earlier would be
            // lost.
            if (stored->HasLCornerFit())
                m_fit = {families::WholeValue(line.korpusz_szelesseg),
                         families::WholeValue(line.korpusz_szelesseg2),
                         families::WholeValue(line.munkalap_hogyan2)};
            // No picture was clicked here, so the code itself has to tell whether the worktop
            // inputs belong to the element. PictureClick takes the same answer from the picture.
            ShowWorktopInputs(!families::StandsUnderNoWorktop(stored->code));
            // isHidden is asked instead of isVisible because the window is not on screen yet:
            // isVisible would be false for every control, while isHidden tells what
            // ElementCodeChanged decided. Any remark other than blanks on the stored line counts
            // as a tick.
            if (!chk_duplung->isHidden() && !line.megjegyzes.trimmed().isEmpty())
                chk_duplung->setChecked(true);
        }
    }
    // All the pictures where the screen has room: a scroll area alone would ask for a few lines.
    ensurePolished();
    // Measured at the very end, because hidden controls take no room in the layout and the loaded
    // line decides which ones are hidden.
    kit::StartSize(this, sizeHint());
}

// The answer tells eventFilter whether the digit has a new place to go; on false the key stays
// with the group list.
bool Trelka_butor_arajanlat_tetel_bevitel::ToLeftOverhang()
{
    if (!m_worktopInputs || !edt_tullogas_bal->isEnabled())
        return false;
    edt_tullogas_bal->setFocus(Qt::TabFocusReason);
    // With the old value selected, the next digit replaces it instead of being added to it.
    edt_tullogas_bal->selectAll();
    return true;
}

bool Trelka_butor_arajanlat_tetel_bevitel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == munkalap_selector && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Enter and Tab also arrive as one-character texts, so the digit test is what lets them
        // through to their usual handling. ToLeftOverhang stands last because it already moves the
        // focus.
        if (text.size() == 1 && text.at(0).isDigit() && ToLeftOverhang()) {
            // The digit is sent again as a new key press after the focus has moved and the old
            // value is selected. Typing 5 in the list with "20" in the left overhang thus leaves
            // "5" there.
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text);
            QCoreApplication::sendEvent(edt_tullogas_bal, &typed);
            // Reports the original key as handled, so the list does not search for it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int Trelka_butor_arajanlat_tetel_bevitel::Group() const
{
    // Gives -1 when nothing is selected, so callers must not take the result for a valid group
    // without a check.
    return munkalap_selector->currentIndex();
}

void Trelka_butor_arajanlat_tetel_bevitel::PictureClick(int index)
{
    const families::TElementPicture& picture = families::ElementPictures().at(index);
    // The prefix found in the constructor narrows the codes to the quote's family; the two lists
    // differ only in the last argument.
    Trelka_butor_arajanlat_elemvalaszto chooser(families::ChooserCodes(m_prefix, picture, false),
                                                families::ChooserCodes(m_prefix, picture, true), this);
    const int answer = chooser.exec();
    activateWindow(); // not every platform gives the activation back by itself
    // An accepted chooser can still carry "0", which stands for no element. The element chosen
    // earlier then stays as it was, with its fit and quantity.
    if (answer != QDialog::Accepted || chooser.ChosenId() == u"0"_s)
        return;
    // Updates the corner kind through the text signal, so ShowWorktopInputs can decide about the
    // L-corner button with the new element's kind.
    ShowElement(chooser.ChosenCode(), chooser.ChosenId());
    ShowWorktopInputs(picture.worktopInputs);
    SelectQuantity();
}

void Trelka_butor_arajanlat_tetel_bevitel::SelectQuantity()
{
    edt_db->setFocus(Qt::OtherFocusReason);
    edt_db->selectAll();
}

// The code field itself holds the previous element, so the comparison has to come before setText.
// Choosing the same code again keeps its fit.
void Trelka_butor_arajanlat_tetel_bevitel::ShowElement(const QString& code, const QString& id)
{
    // A fit belongs to one corner: another element starts without it.
    if (code != edt_kivalasztott_elem->text())
        m_fit = {};
    m_itemId = id.isEmpty() ? u"0"_s : id;
    // Emits textChanged only for a different text, and ElementCodeChanged has then finished before
    // this method returns.
    edt_kivalasztott_elem->setText(code);
}

void Trelka_butor_arajanlat_tetel_bevitel::ElementCodeChanged()
{
    const QString code = edt_kivalasztott_elem->text();
    m_lCornerKind = families::LCornerKind(code);
    // GroupSelected decides about this same button after a group change. A new condition for
    // showing it has to go into both places.
    btn_L_sarok->setVisible(m_lCornerKind != 0 && m_worktopInputs && Group() > 0);
    const bool blindCorner = families::IsBlindCorner(code);
    lbl_tullogas_figyelmeztetes->setVisible(blindCorner);
    // Hiding the box does not clear its tick. The save therefore passes on both whether the box is
    // shown and whether it is ticked.
    chk_duplung->setVisible(blindCorner);
}

void Trelka_butor_arajanlat_tetel_bevitel::ShowWorktopInputs(bool shown)
{
    // Has to be set before GroupSelected runs, which reads it to decide about the quantity lock,
    // the run length and the L-corner button. Hidden inputs keep their contents.
    m_worktopInputs = shown;
    munkalap_selector->setVisible(shown);
    lbl_munkalap_egybefuggoseg->setVisible(shown);
    edt_tullogas_bal->setVisible(shown);
    edt_tullogas_jobb->setVisible(shown);
    GroupSelected();
}

void Trelka_butor_arajanlat_tetel_bevitel::GroupSelected()
{
    const int g = Group();
    // Only a line under a worktop joins a group; upper and tall elements keep their quantity.
    const bool inGroup = m_worktopInputs && families::QuantityFixed(g);
    if (inGroup) {
        // Replaces whatever was typed. With 3 in the field, choosing such a group gives a locked
        // "1"; leaving the group unlocks the field but does not bring the 3 back.
        edt_db->setText(u"1"_s);
        edt_db->setReadOnly(true);
        lbl_munkalap_hossza_cim->setText(families::RunCaption(g));
        // Asked for with the quote and the group alone, so overhangs typed in this window but not
        // yet saved are not counted in the length shown.
        lbl_munkalap_hossza->setText(
            families::RunValueText(families::egybefuggo_munkalap_hossza(m_request.quoteId, g)));
    } else {
        edt_db->setReadOnly(false);
        lbl_munkalap_hossza_cim->setText(u"Munkalap hossza: "_s);
        lbl_munkalap_hossza->clear();
    }
    lbl_munkalap_hossza_cim->setVisible(inGroup);
    lbl_munkalap_hossza->setVisible(inGroup);
    btn_L_sarok->setVisible(inGroup && m_lCornerKind != 0);
}

void Trelka_butor_arajanlat_tetel_bevitel::btn_L_sarokClick()
{
    Trelka_butor_L_sarok_beallito fit(m_lCornerKind, Group(), m_fit.secondGroup, this);
    // The dialog's return code is not used: Fit() holds a value only when a fit was set, and
    // otherwise the previous one stays in m_fit.
    fit.exec();
    activateWindow();
    if (const auto set = fit.Fit())
        m_fit = *set;
}

void Trelka_butor_arajanlat_tetel_bevitel::btn_rogzitesClick()
{
    // Blank overhangs become "0" in the fields themselves, so what is shown matches what is saved.
    // A blank quantity is not filled in; it comes back as a refusal.
    for (TZelkaLabeledEdit* overhang : {edt_tullogas_bal, edt_tullogas_jobb})
        if (overhang->text().trimmed().isEmpty())
            overhang->setText(u"0"_s);
    // Built anew on each press from the current fields. The numbers go along as text, and
    // SaveElement answers with a refusal for what it does not accept.
    families::ElementEntry entry;
    entry.quoteId = m_request.quoteId;
    entry.katalogusAdatId = m_itemId;
    entry.quantity = edt_db->text();
    entry.groupShown = m_worktopInputs;
    entry.group = Group();
    entry.left = edt_tullogas_bal->text();
    entry.right = edt_tullogas_jobb->text();
    entry.blindCornerShown = !chk_duplung->isHidden();
    entry.cutBack = chk_duplung->isChecked();
    entry.lCornerKind = m_lCornerKind;
    entry.fit = m_fit;
    entry.baseWorktop = m_request.baseWorktop;
    // The line id from the request alone decides between adding a line and changing one.
    const families::LineMode mode =
        m_request.lineId.isEmpty() ? families::LineMode::New : families::LineMode::Modify;
    const families::SaveResult result =
        families::SaveElement(entry, mode, m_request.lineId, RunValues().currentUserId);
    switch (result.refusal) {
    case families::SaveRefusal::None:
        // Set only after a successful save, so a cancelled dialog leaves the result as it was
        // constructed. The group goes back to the caller with it.
        m_result = {true, Group()};
        accept();
        return;
    // The entry built above still holds the old fit, so it is not saved again here; the next press
    // builds a fresh one from m_fit.
    case families::SaveRefusal::NeedsFit:
        // The fit comes first; the next "RÖGZÍTÉS" saves.
        btn_L_sarokClick();
        return;
    case families::SaveRefusal::MissingQuantity:
        m_leave->Refuse(families::SaveRefusalMessage(result.refusal), edt_db);
        return;
    // An L corner needs a group before it can be fitted, so the focus goes to the group list.
    case families::SaveRefusal::LCornerWithoutGroup:
        m_leave->Refuse(families::SaveRefusalMessage(result.refusal), munkalap_selector);
        return;
    case families::SaveRefusal::NoElement:
    case families::SaveRefusal::TooLong:
        m_leave->Refuse(families::SaveRefusalMessage(result.refusal), btn_rogzites);
        return;
    case families::SaveRefusal::NotWritten:
        // The statement layer has told why; the window stays for another try.
        return;
    }
}

} // namespace w58::families
