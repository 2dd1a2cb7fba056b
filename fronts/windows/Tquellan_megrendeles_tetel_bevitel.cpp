/*
 * Lets the user enter or modify one kitchen-front line of an order and prices it by the category
 * that its milling and colour lead to. A choice in the colour or milling list runs
 * ApplyMillingChoice and then ComputeCategory, which keeps the found id in m_categoryId for the
 * save. Saving has the rules check the size and quantity, fills in the catalogue prices, computes
 * the line and stores it. The list boxes and the row lists behind them share one order, so a box
 * index is also a row index. When the order is locked, colour and milling cannot be changed, while
 * the front type, sizes and ticks stay open.
 */
#include "Tquellan_megrendeles_tetel_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "FrontStore.h"
#include "Tquellan_rendelheto_meretek.h"
#include "W58Ask.h"
#include "W58Error.h"
#include "W58FirstShow.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"

#include <QCheckBox>
#include <QLabel>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace fronts = w58::fronts;
namespace kit = w58::kit;

namespace w58::fronts {

namespace {

// The colour filter and the milling code are typed in capitals, as the catalogue writes them.
void ToUpper(QLineEdit* edit)
{
    const QString upper = edit->text().toUpper();
    // Text that is already in capitals is left alone, because setText moves the caret to the end
    // and clears the undo history even when nothing changes.
    if (upper != edit->text()) {
        // The caret is put back by hand after setText. Typing "b" between "A" and "C" gives "AbC"
        // with the caret at 2; the text becomes "ABC" and the caret returns to 2 instead of
        // jumping to 3.
        const int caret = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(caret);
    }
}

} // namespace

// Builds the controls, connects them, then loads the data in a fixed order: setup, lists, front
// types, the stored values and last the category. Each of these steps reads what the ones before
// it have set.
Tquellan_megrendeles_tetel_bevitel::Tquellan_megrendeles_tetel_bevitel(const fronts::FrontOrderState& order,
                                                                       const QString& lineId, QWidget* parent)
    : QDialog(parent), m_order(order), m_lineId(lineId)
{
    setObjectName(u"quellan_megrendeles_tetel_bevitel"_s);
    // The mode follows from the line id alone, while the stored values are filled in further down
    // only if the line could be read.
    const bool modify = !m_lineId.isEmpty();
    setWindowTitle(modify ? u"Módosítás"_s : u"Új tétel"_s);

    lbl_cim = kit::Label(this, u"lbl_cim"_s, QString(),
                         {.font = {.bold = true, .pointSize = 14}, .color = Qt::white});
    lbl_cim->setAlignment(Qt::AlignCenter);
    CN_CommonFunctions::ShowStatusPanel(lbl_cim, modify, u"Módosítás"_s, u"Új tétel"_s);
    edt_szin_szuro = kit::Edit(this, u"edt_szin_szuro"_s, {.label = u"Szűrés a színre"_s});
    szin_selector = kit::Combo(this, u"szin_selector"_s);
    edt_maras_kod = kit::Edit(this, u"edt_maras_kod"_s, {.label = u"Marás:"_s});
    maras_selector = kit::Combo(this, u"maras_selector"_s);
    fronttipus_selector = kit::Combo(this, u"fronttipus_selector"_s, u"Fronttipus:"_s);
    lbl_kategoria = kit::Label(this, u"lbl_kategoria"_s, QString(),
                               {.font = {.bold = true}, .color = QColor(128, 0, 0), .plainText = true});
    edt_mennyiseg =
        kit::Edit(this, u"edt_mennyiseg"_s, {.label = u"Mennyiség:"_s, .style = isInteger, .maxLength = 3});
    edt_magassag =
        kit::Edit(this, u"edt_magassag"_s, {.label = u"magasság:"_s, .style = isInteger, .maxLength = 9});
    edt_szelesseg =
        kit::Edit(this, u"edt_szelesseg"_s, {.label = u"szélesség:"_s, .style = isInteger, .maxLength = 9});
    chk_egyedi_meret = kit::Check(this, u"chk_egyedi_meret"_s, u"EGYEDI MÉRET!"_s);
    chk_falcolassal = kit::Check(this, u"chk_falcolassal"_s, u"FALCOLÁSSAL"_s);
    btn_szeriameretek = kit::Button(this, u"btn_szeriameretek"_s, u"Rendelhető szériaméretek?"_s);
    auto* notes = kit::Label(this, u"lbl_min_meret"_s,
                             u"Min. 115mm adható meg!\naz ennél kisebb méretek esetén\n"
                             u"a egyedi egyeztetés szükséges\na kollégáinkkal"_s,
                             {.color = QColor(128, 0, 0), .plainText = true});
    auto* hingeNote = kit::Label(this, u"lbl_panthelymarasok"_s,
                                 u"A pánthelymarások száma az 1db fronton történő marások számát jelenti!"_s,
                                 {.wordWrap = true, .plainText = true});
    const kit::TSaveCancel buttons = kit::SaveCancel(this);
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Grid{
        {kit::Span(3, lbl_cim)},
        {edt_szin_szuro, kit::Span(2, szin_selector)},
        {edt_maras_kod, kit::Span(2, maras_selector)},
        {kit::Span(3, fronttipus_selector)},
        {kit::Span(3, lbl_kategoria)},
        {edt_mennyiseg, edt_magassag, edt_szelesseg},
        {chk_egyedi_meret, chk_falcolassal, btn_szeriameretek},
        {kit::Span(3, notes)},
        {kit::Span(3, hingeNote)},
        {kit::Span(3, buttons.row)},
    }
        .SetOn(this);

    // Enter goes on from input to input; a list passes it to the input after it. The lists take
    // the numbers of the inputs they stand beside, as the navigation never lands on a list.
    const QList<std::pair<QWidget*, int>> tags{
        {edt_szin_szuro, 1},      {szin_selector, 1},  {edt_maras_kod, 2}, {maras_selector, 3},
        {fronttipus_selector, 3}, {edt_mennyiseg, 4},  {edt_magassag, 5},  {edt_szelesseg, 6},
        {chk_egyedi_meret, 7},    {chk_falcolassal, 8}};
    for (const auto& [control, tag] : tags)
        CN_CommonFunctions::SetTag(control, tag);
    m_keys = new TEntryKeys(this, TEntryKeys::Navigation | TEntryKeys::Escape);
    m_keys->OnEnter(edt_szin_szuro, [this] { edt_szin_szuroEnter(); });
    m_keys->OnEnter(edt_maras_kod, [this] { edt_maras_kodEnter(); });
    // Only shows messages and places the focus after them: no field is checked on leaving.
    m_leave = new TLeaveChecker(this);

    // textEdited reports the user's typing and not setText, so the correction made in ToUpper does
    // not call the handler again.
    connect(edt_szin_szuro, &QLineEdit::textEdited, this, [this] { ToUpper(edt_szin_szuro); });
    connect(edt_maras_kod, &QLineEdit::textEdited, this, [this] { ToUpper(edt_maras_kod); });
    // The lists are connected to activated, which setCurrentIndex does not send. Code that selects
    // an entry itself must therefore call ApplyMillingChoice and ComputeCategory where they are
    // needed.
    connect(szin_selector, &QComboBox::activated, this,
            &Tquellan_megrendeles_tetel_bevitel::szin_selectorChange);
    connect(maras_selector, &QComboBox::activated, this,
            &Tquellan_megrendeles_tetel_bevitel::maras_selectorChange);
    connect(fronttipus_selector, &QComboBox::activated, this,
            &Tquellan_megrendeles_tetel_bevitel::fronttipus_selectorChange);
    // clicked is not sent by setChecked, so unticking the box in ApplyMillingChoice or loading a
    // stored line does not run CheckBoxClick.
    for (QCheckBox* box : {chk_egyedi_meret, chk_falcolassal})
        connect(box, &QAbstractButton::clicked, this, &Tquellan_megrendeles_tetel_bevitel::CheckBoxClick);
    connect(btn_szeriameretek, &QAbstractButton::clicked, this,
            &Tquellan_megrendeles_tetel_bevitel::btn_szeriameretekClick);
    connect(btn_rogzites, &QAbstractButton::clicked, this,
            &Tquellan_megrendeles_tetel_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    std::optional<Ttable_w58_r_quellan_megrendeles_tetelei> line;
    if (modify)
        line = fronts::FrontOrderLine(m_lineId);
    // This must come before the lists are applied, as ApplyMillingChoice reads the default front
    // type from m_setup. The line stays empty for a new line or when it was not found.
    m_setup = fronts::SetupFrontLineDialog(m_order, line);

    FillLists();
    ApplyMillingChoice();
    // Every front line of an order has the colour and milling of its first front line.
    szin_selector->setEnabled(!m_setup.locked);
    // The milling is closed in both of its inputs, the list and the code. The Enter handlers test
    // the read-only state of their inputs, so a locked order cannot be changed through them
    // either.
    maras_selector->setEnabled(!m_setup.locked);
    edt_szin_szuro->setReadOnly(m_setup.locked);
    edt_maras_kod->setReadOnly(m_setup.locked);

    // In the remaining case, a new line without preset colour and milling, the first entries
    // chosen by FillLists stay selected.
    if (line || m_setup.focusFrontTypes) {
        SelectColour(m_setup.colourId);
        SelectMilling(m_setup.millingId);
        // Front types belong to a milling, so they are read again after the milling was selected.
        // This has to precede the stored values below, because it refills the front types and
        // clears the custom-size tick.
        ApplyMillingChoice();
    }
    if (line) {
        const int type = fronttipus_selector->findData(m_setup.frontTypeId);
        // A front type that is not among those of the milling leaves the one that
        // ApplyMillingChoice selected.
        if (type >= 0)
            fronttipus_selector->setCurrentIndex(type);
        edt_mennyiseg->setText(m_setup.quantity);
        edt_magassag->setText(m_setup.height);
        edt_szelesseg->setText(m_setup.width);
        chk_egyedi_meret->setChecked(m_setup.custom);
        chk_falcolassal->setChecked(m_setup.rebated);
    }
    // Computed in every mode: no line is saved with a category that the category line did not show.
    ComputeCategory();
    // ApplyMillingChoice has already asked for the focus on the front types during construction;
    // FormShow sets the starting input at the first show.
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Tquellan_megrendeles_tetel_bevitel::~Tquellan_megrendeles_tetel_bevitel() = default;

std::optional<fronts::FrontLineDefaults>
Tquellan_megrendeles_tetel_bevitel::Ask(QWidget* parent, const fronts::FrontOrderState& order,
                                        const QString& lineId)
{
    // The dialog lives on the stack of this call, and the lambda takes the defaults from it before
    // it is destroyed.
    Tquellan_megrendeles_tetel_bevitel dialog(order, lineId, parent);
    return kit::Ask(dialog, [&] { return dialog.Used(); });
}

// When the setup asks for the front types, the colour and milling are already selected, so the
// user starts at the front type. Otherwise the entry starts at the colour filter.
void Tquellan_megrendeles_tetel_bevitel::FormShow()
{
    if (m_setup.focusFrontTypes)
        fronttipus_selector->setFocus();
    else
        edt_szin_szuro->setFocus();
}

// The entries are added in the order of m_colours and m_millings, which the Selected functions
// depend on. It is meant to run once, as it does not clear the lists first.
void Tquellan_megrendeles_tetel_bevitel::FillLists()
{
    m_colours = fronts::ActiveColours();
    for (const Ttable_w58_r_quellan_szinek& c : m_colours)
        szin_selector->addItem(c.szin, c.quellan_szin_id);
    szin_selector->setCurrentIndex(m_colours.isEmpty() ? -1 : 0);
    m_millings = fronts::ActiveMillings();
    for (const Ttable_w58_r_quellan_marasok& m : m_millings)
        maras_selector->addItem(m.azonosito, m.maras_id);
    maras_selector->setCurrentIndex(m_millings.isEmpty() ? -1 : 0);
}

// False when the colour is not in the list; the selection then stays as it was.
bool Tquellan_megrendeles_tetel_bevitel::SelectColour(const QString& colourId)
{
    const int index = szin_selector->findData(colourId);
    if (index >= 0)
        szin_selector->setCurrentIndex(index);
    return index >= 0;
}

// Only moves the selection. The front types still belong to the previous milling until the caller
// runs ApplyMillingChoice, and the category is the caller's task too. False tells
// edt_maras_kodEnter that the list does not hold the milling.
bool Tquellan_megrendeles_tetel_bevitel::SelectMilling(const QString& millingId)
{
    const int index = maras_selector->findData(millingId);
    if (index >= 0)
        maras_selector->setCurrentIndex(index);
    return index >= 0;
}

const Ttable_w58_r_quellan_szinek* Tquellan_megrendeles_tetel_bevitel::SelectedColour() const
{
    const int index = szin_selector->currentIndex();
    return index >= 0 && index < m_colours.size() ? &m_colours.at(index) : nullptr;
}

// Null when no milling is selected, which also happens after an unknown code was typed, since
// edt_maras_kodEnter sets the index to -1.
const Ttable_w58_r_quellan_marasok* Tquellan_megrendeles_tetel_bevitel::SelectedMilling() const
{
    const int index = maras_selector->currentIndex();
    return index >= 0 && index < m_millings.size() ? &m_millings.at(index) : nullptr;
}

// Null without a selected front type. The pointer leads into m_frontTypes and is no longer valid
// once ApplyMillingChoice has replaced that list.
const Ttable_w58_r_quellan_fronttipusok* Tquellan_megrendeles_tetel_bevitel::SelectedFrontType() const
{
    const int index = fronttipus_selector->currentIndex();
    return index >= 0 && index < m_frontTypes.size() ? &m_frontTypes.at(index) : nullptr;
}

// ---- the choices ----

void Tquellan_megrendeles_tetel_bevitel::ApplyMillingChoice()
{
    // Brings everything that depends on the milling into line with it: the front types, the
    // selected one among them and whether a custom size may be ticked. It does not touch the
    // category, so callers run ComputeCategory after it.
    const Ttable_w58_r_quellan_marasok* milling = SelectedMilling();
    m_frontTypes =
        milling ? fronts::FrontTypesOfMilling(milling->maras_id) : QList<Ttable_w58_r_quellan_fronttipusok>();
    const fronts::MillingChoice choice =
        milling ? fronts::ChooseMilling(*milling, m_frontTypes, m_setup.defaultFrontTypeId)
                : fronts::MillingChoice{};
    chk_egyedi_meret->setEnabled(choice.customEnabled);
    // The tick is cleared at each run, even for the same milling. ComputeCategory reads the tick,
    // so it has to come after this line to show the right text.
    chk_egyedi_meret->setChecked(false);
    fronttipus_selector->clear();
    for (const Ttable_w58_r_quellan_fronttipusok& t : m_frontTypes)
        fronttipus_selector->addItem(t.megnevezes, t.front_tipus_id);
    // The index was chosen within m_frontTypes, so it fits the list box only because the loop
    // above added the types in that same order.
    fronttipus_selector->setCurrentIndex(choice.frontTypeIndex);
    fronttipus_selector->setFocus();
}

void Tquellan_megrendeles_tetel_bevitel::ComputeCategory()
{
    // Looks up the category of the selected milling and colour and shows it. The id kept in
    // m_categoryId is the one that the save later checks and writes, so it must be renewed
    // whenever the milling or the colour changes.
    const Ttable_w58_r_quellan_marasok* milling = SelectedMilling();
    const Ttable_w58_r_quellan_szinek* colour = SelectedColour();
    m_categoryId = fronts::quellan_kategoria_kereses(milling ? milling->maras_id : QString(),
                                                     colour ? colour->quellan_szin_id : QString());
    fronts::CategoryLineInput in;
    in.categoryId = m_categoryId;
    in.customTicked = chk_egyedi_meret->isChecked();
    // "0" stands for no category, so there is no row or price to read; the category line is then
    // made from the id and the tick alone.
    if (m_categoryId != u"0"_s) {
        // If the row is not found, sorszam keeps its initial value and the category line is still
        // written.
        if (const auto category = fronts::CategoryById(m_categoryId))
            in.sorszam = category->sorszam;
        in.irregularPrice = fronts::IrregularCustomPrice(m_categoryId);
    }
    lbl_kategoria->setText(fronts::CategoryLineAfterChoice(in));
}

// A new colour also passes through ApplyMillingChoice, so it sets the front type back to the
// default choice, clears the custom-size tick and moves the focus to the front types.
void Tquellan_megrendeles_tetel_bevitel::szin_selectorChange(int)
{
    ApplyMillingChoice();
    ComputeCategory();
}

// The front types are renewed first and the category second, because the first step clears the
// tick that the second one reads.
void Tquellan_megrendeles_tetel_bevitel::maras_selectorChange(int)
{
    ApplyMillingChoice();
    ComputeCategory();
}

// The category depends on the milling and colour, not on the front type. The look-up therefore
// starts from the same two ids, and the category line is written anew with the current state of
// the tick.
void Tquellan_megrendeles_tetel_bevitel::fronttipus_selectorChange(int)
{
    ComputeCategory();
}

// An empty filter or a locked order changes nothing here. Unlike a choice in the list, a colour
// found by the filter leaves the front types and the custom-size tick alone, as those follow the
// milling.
void Tquellan_megrendeles_tetel_bevitel::edt_szin_szuroEnter()
{
    const QString filter = edt_szin_szuro->text();
    if (filter.isEmpty() || edt_szin_szuro->isReadOnly())
        return;
    const int index = fronts::ColourByFilter(m_colours, filter);
    // A filter without a match gives a negative index; the colour selected before stays, and the
    // entry still goes on to the milling code.
    if (index >= 0)
        szin_selector->setCurrentIndex(index);
    ComputeCategory();
    edt_maras_kod->setFocus();
}

void Tquellan_megrendeles_tetel_bevitel::edt_maras_kodEnter()
{
    const QString code = edt_maras_kod->text();
    if (code.isEmpty() || edt_maras_kod->isReadOnly())
        return;
    const auto milling = fronts::ActiveMillingByCode(code);
    // Both conditions are needed: the code is looked up in the store at this moment, while the
    // list was filled when the dialog opened and may lack a milling activated since then.
    if (milling && SelectMilling(milling->maras_id)) {
        // ApplyMillingChoice also moves the focus on to the front types, so none is set here.
        ApplyMillingChoice();
        ComputeCategory();
        return;
    }
    // The milling typed does not exist: none is chosen, so no category either.
    maras_selector->setCurrentIndex(-1);
    // With no milling selected the look-up gets an empty milling id, which replaces the category
    // of the milling chosen before.
    ComputeCategory();
    m_leave->Refuse(fronts::Text::NoSuchMilling, edt_maras_kod);
}

// Serves both tick boxes, but the custom-size box alone decides the text. Ticking it replaces just
// the label: m_categoryId keeps the found category, which the save still needs.
void Tquellan_megrendeles_tetel_bevitel::CheckBoxClick()
{
    if (chk_egyedi_meret->isChecked())
        lbl_kategoria->setText(fronts::Text::CustomSize);
    else
        ComputeCategory();
}

// Offers the series sizes of the selected front type; without a type, or when the list is closed
// without a choice, the inputs stay as they are.
void Tquellan_megrendeles_tetel_bevitel::btn_szeriameretekClick()
{
    const Ttable_w58_r_quellan_fronttipusok* type = SelectedFrontType();
    if (!type)
        return;
    const std::optional<fronts::FrontSize> size =
        Tquellan_rendelheto_meretek::Ask(this, type->front_tipus_id);
    if (!size)
        return;
    // A chosen size of height 720 and width 400 puts "720" and "400" into the inputs. The quantity
    // is not part of a series size, so the focus goes there next.
    edt_magassag->setText(QString::number(size->height));
    edt_szelesseg->setText(QString::number(size->width));
    // Not every platform gives the activation back when the list closes.
    activateWindow();
    edt_mennyiseg->setFocus();
}

// ---- saving ----

void Tquellan_megrendeles_tetel_bevitel::btn_rogzitesClick()
{
    // Without a front type there is no series size to match and no custom size to allow, so the
    // size is refused; without a milling or colour there is no category.
    const Ttable_w58_r_quellan_fronttipusok* type = SelectedFrontType();
    // The size goes to the rules as typed, together with the series sizes and the state of the
    // custom-size box. Without a front type the series list stays empty and typeCustomOrderable is
    // false, as the null test comes before the field is read.
    fronts::FrontSizeEntry entry;
    entry.height = edt_magassag->text();
    entry.width = edt_szelesseg->text();
    if (type)
        entry.seriesSizes = fronts::SeriesSizeValues(type->front_tipus_id);
    entry.customEnabled = chk_egyedi_meret->isEnabled();
    entry.customTicked = chk_egyedi_meret->isChecked();
    entry.typeCustomOrderable = type && type->egyediben_rendelheto == u"1"_s;
    const fronts::FrontSizeCheck size = fronts::CheckFrontSize(entry);
    // The decision combines the quantity, the result of the size check and the category found at
    // the last choice; the category is not looked up again here.
    const fronts::FrontSaveDecision decision =
        fronts::DecideFrontSave(edt_mennyiseg->text(), size, m_categoryId);
    // There may be several messages, shown one after the other, each with the input it concerns. A
    // message that fits neither text below has no input to return to.
    for (const QString& message : decision.messages) {
        QWidget* focus = nullptr;
        if (message == fronts::Text::MissingQuantity)
            focus = edt_mennyiseg;
        else if (message == fronts::Text::SizeRefused)
            focus = edt_magassag;
        m_leave->Refuse(message, focus);
    }
    // Tested after the loop, so messages are shown whether or not the line is going to be saved.
    if (!decision.save)
        return;

    // A size passed only with a front type, a category only with a milling and a colour.
    const Ttable_w58_r_quellan_marasok* milling = SelectedMilling();
    const Ttable_w58_r_quellan_szinek* colour = SelectedColour();
    if (!type || !milling || !colour)
        return;
    fronts::FrontLineInput in;
    in.orderId = m_order.orderId;
    in.millingId = milling->maras_id;
    in.colourId = colour->quellan_szin_id;
    in.frontTypeId = type->front_tipus_id;
    in.categoryId = m_categoryId;
    in.quantity = edt_mennyiseg->text();
    in.height = edt_magassag->text();
    in.width = edt_szelesseg->text();
    in.custom = chk_egyedi_meret->isChecked();
    in.rebated = chk_falcolassal->isChecked();
    // The size check has already found whether the front is too small; its result is handed on so
    // that the line follows the same finding.
    in.tooSmall = size.tooSmall;
    in.multiplier = m_order.multiplier;
    Ttable_w58_r_quellan_megrendeles_tetelei line;
    try {
        // Reads the catalogue prices by the ids set above, so it must follow them and come before
        // ComputeFrontLine, which works from the completed input. Both stand in the try block,
        // ahead of any write.
        fronts::FillCatalogueValues(in);
        line = fronts::ComputeFrontLine(in);
    } catch (const w58::platform::W58Error& error) {
        // A price of the catalogue that is no number: nothing is written.
        m_leave->Refuse(error.message(), nullptr);
        return;
    }
    // With an empty m_lineId this inserts a line, otherwise it updates that one. The window closes
    // only after an id has come back.
    const QString id = fronts::SaveFrontOrderLine(line, m_lineId);
    if (id.isEmpty())
        return; // reported by the statement layer; the input stays as typed
    m_lineId = id;
    // The ids are taken from the input that was just saved, in the order milling, colour, front
    // type. They must be set before accept(), because Ask returns them once the modal run has
    // ended.
    m_used = {in.millingId, in.colourId, in.frontTypeId};
    m_saved = true;
    accept();
}

} // namespace w58::fronts
