/*
 * Runs the entry of one custom worktop line: the constructor builds the controls, fills the list
 * and puts in starting values, and the handlers then keep number field, list and decor code in
 * step. Saving resolves the typed number, checks the sizes, prices the line and writes it, and a
 * refusal at any step leaves the dialog open. The list box and m_worktops hold the same worktops
 * in the same order, so one index serves both. m_state brings the job and earlier choices in and
 * takes the saved line's id and choices back out through Ask.
 */
#include "Torlapabasic_munkalap_bevitel.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "KitchenLineRules.h"
#include "W58Ask.h"
#include "W58FirstShow.h"
#include "W58Kit.h"
#include "W58RunValues.h"

#include <QCheckBox>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kitchen = w58::kitchen;
namespace kit = w58::kit;

namespace w58::kitchen {

Torlapabasic_munkalap_bevitel::Torlapabasic_munkalap_bevitel(const WorktopDialogState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"orlapabasic_munkalap_bevitel"_s);
    setWindowTitle(u"Szabott munkalap megadása"_s);
    // The state handed in may come from an earlier save that cleared this flag; setting it again
    // makes closing without a save count as cancelled.
    m_state.cancelled = true;

    edt_munkalap_szama = kit::Edit(this, u"edt_munkalap_szama"_s, {.label = u"Munkalap száma"_s});
    munkalap_selector = kit::Combo(this, u"munkalap_selector"_s, u"Munkalap:"_s);
    edt_hossz =
        kit::Edit(this, u"edt_hossz"_s, {.label = u"Hossza (A)"_s, .style = isInteger, .maxLength = 4});
    edt_melyseg =
        kit::Edit(this, u"edt_melyseg"_s, {.label = u"Mélység (B)"_s, .style = isInteger, .maxLength = 3});
    edt_darab = kit::Edit(this, u"edt_darab"_s, {.label = u"Darab"_s, .style = isInteger, .maxLength = 4});
    chk_baloldalt = kit::Check(this, u"chk_baloldalt"_s, u"Baloldalt dekorozni (b)"_s);
    chk_jobboldalt = kit::Check(this, u"chk_jobboldalt"_s, u"Jobboldalt dekorozni (B)"_s);
    chk_hosszu_oldal = kit::Check(this, u"chk_hosszu_oldal"_s, u"Hosszú oldalt is dekorozni! (A)"_s);
    edt_dekorozas_kod = kit::Edit(this, u"edt_dekorozas_kod"_s, {.label = u"dekorozás kód:"_s});
    // chk_dekorClick derives the code from the three boxes, so it can't be typed.
    edt_dekorozas_kod->setReadOnly(true);
    const kit::TSaveCancel buttons = kit::SaveCancel(this);
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Grid{
        {edt_munkalap_szama, kit::Span(2, munkalap_selector)},
        {edt_hossz, edt_melyseg, edt_darab},
        {kit::Span(3, chk_baloldalt)},
        {kit::Span(3, chk_jobboldalt)},
        {kit::Span(3, chk_hosszu_oldal)},
        {edt_dekorozas_kod},
        {kit::Span(3, buttons.row)},
    }
        .SetOn(this);

    const QList<QWidget*> fields{edt_munkalap_szama, edt_hossz,      edt_melyseg,      edt_darab,
                                 chk_baloldalt,      chk_jobboldalt, chk_hosszu_oldal, edt_dekorozas_kod};
    // Tags run from 1 to 8 in list order. The list box gets none, so the length (2) comes right
    // after the number (1).
    for (int i = 0; i < fields.size(); ++i)
        CN_CommonFunctions::SetTag(fields[i], i + 1);
    m_keys = new TEntryKeys(this, TEntryKeys::Navigation | TEntryKeys::Escape);
    m_keys->OnEnter(edt_munkalap_szama, [this] { edt_munkalap_szamaEnter(); });
    m_keys->OnEnter(edt_dekorozas_kod, [this] { btn_rogzites->setFocus(); });

    m_leave = new TLeaveChecker(this);
    m_leave->Watch(edt_dekorozas_kod, [this](Qt::FocusReason) {
        return kitchen::WorktopCodeValid(edt_dekorozas_kod->text()) ? TLeave::Ok()
                                                                    : TLeave::Refused(u"Hibás élzáró kód!"_s);
    });
    m_leave->PassTo(btn_megsem);

    // activated fires only on the user's choice, not on setCurrentIndex, so SelectWorktop can run
    // without moving the focus.
    connect(munkalap_selector, &QComboBox::activated, this,
            &Torlapabasic_munkalap_bevitel::munkalap_selectorChange);
    // textEdited is not emitted by setText, so the handler can rewrite the text without calling
    // itself again.
    connect(edt_munkalap_szama, &QLineEdit::textEdited, this,
            &Torlapabasic_munkalap_bevitel::edt_munkalap_szamaChange);
    // clicked is not emitted by setChecked, so LoadLine can tick the boxes without replacing the
    // stored code.
    for (QCheckBox* box : {chk_baloldalt, chk_jobboldalt, chk_hosszu_oldal})
        connect(box, &QAbstractButton::clicked, this, &Torlapabasic_munkalap_bevitel::chk_dekorClick);
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Torlapabasic_munkalap_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    FillList();
    // Starting values for a new line; they must be set before LoadLine, which overwrites them with
    // the stored sizes.
    edt_melyseg->setText(u"600"_s);
    edt_darab->setText(u"1"_s);
    // The last saved worktop goes before the job's preset. An id that is not in the list leaves
    // the first entry selected, as FillList set it.
    if (m_state.lastWorktopId != u"0"_s && !m_state.lastWorktopId.isEmpty())
        SelectWorktop(m_state.lastWorktopId);
    else
        SelectWorktop(m_state.presetWorktopId);
    if (m_state.modify)
        LoadLine();
    // SelectWorktop does not touch the number field, so this has to follow the last selection made
    // above.
    ShowSelectedNumber();
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Torlapabasic_munkalap_bevitel::~Torlapabasic_munkalap_bevitel() = default;

std::optional<WorktopDialogState> Torlapabasic_munkalap_bevitel::Ask(QWidget* parent,
                                                                     const WorktopDialogState& state)
{
    Torlapabasic_munkalap_bevitel dialog(state, parent);
    // The lambda returns by value, so the caller gets a copy that outlives the dialog.
    return kit::Ask(dialog, [&] { return dialog.State(); });
}

void Torlapabasic_munkalap_bevitel::FormShow()
{
    edt_munkalap_szama->setFocus();
}

void Torlapabasic_munkalap_bevitel::FillList()
{
    m_worktops = kitchen::KitchenWorktops();
    for (const kitchen::WorktopChoice& w : m_worktops)
        munkalap_selector->addItem(w.listText, w.id);
    // With no worktops the index is -1, for which SelectedWorktop gives null.
    munkalap_selector->setCurrentIndex(m_worktops.isEmpty() ? -1 : 0);
}

// Keeps the stored row in m_stored, because a save hands it to the pricing. When the row can't be
// read, the starting values stay.
void Torlapabasic_munkalap_bevitel::LoadLine()
{
    m_stored = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_munkalapok>(m_state.lineId);
    if (!m_stored)
        return;
    SelectWorktop(m_stored->munkalap_id);
    edt_hossz->setText(m_stored->hossz);
    edt_melyseg->setText(m_stored->melyseg);
    edt_darab->setText(m_stored->darab);
    const QString code = m_stored->elzaro_kod;
    edt_dekorozas_kod->setText(code);
    // The letters are case-sensitive: a code "bA" ticks the left and the long side, but not the
    // right one, which is "B".
    chk_baloldalt->setChecked(code.contains(u'b'));
    chk_jobboldalt->setChecked(code.contains(u'B'));
    chk_hosszu_oldal->setChecked(code.contains(u'A'));
}

bool Torlapabasic_munkalap_bevitel::SelectWorktop(const QString& worktopId)
{
    const int index = munkalap_selector->findData(worktopId);
    if (index < 0)
        return false;
    munkalap_selector->setCurrentIndex(index);
    return true;
}

// The pointer leads into m_worktops and holds until that list is filled again; null when nothing
// is selected.
const kitchen::WorktopChoice* Torlapabasic_munkalap_bevitel::SelectedWorktop() const
{
    const int index = munkalap_selector->currentIndex();
    return index >= 0 && index < m_worktops.size() ? &m_worktops.at(index) : nullptr;
}

void Torlapabasic_munkalap_bevitel::ShowSelectedNumber()
{
    const kitchen::WorktopChoice* worktop = SelectedWorktop();
    edt_munkalap_szama->setText(worktop ? worktop->number : QString());
}

// An empty field counts as success and keeps the selection. The number is looked up in the store,
// not in the list, so true does not prove that the selection changed: a worktop missing from the
// list leaves the old one selected.
bool Torlapabasic_munkalap_bevitel::LookUpNumber()
{
    const QString number = edt_munkalap_szama->text().trimmed();
    if (number.isEmpty())
        return true;
    const QString id = kitchen::ActiveWorktopIdByNumber(number);
    if (id.isEmpty()) {
        edt_munkalap_szama->clear();
        m_leave->Refuse(u"Nem létező munkalap szám!"_s, edt_munkalap_szama);
        return false;
    }
    SelectWorktop(id);
    return true;
}

void Torlapabasic_munkalap_bevitel::edt_munkalap_szamaEnter()
{
    // The entry keys have moved on to the length already; a wrong number brings the cursor back.
    if (!LookUpNumber())
        return;
    // Also puts the selected worktop's number back when the field was left empty.
    ShowSelectedNumber();
    edt_hossz->setFocus();
}

void Torlapabasic_munkalap_bevitel::munkalap_selectorChange(int index)
{
    if (index < 0)
        return;
    ShowSelectedNumber();
    edt_hossz->setFocus();
}

void Torlapabasic_munkalap_bevitel::edt_munkalap_szamaChange()
{
    const QString upper = edt_munkalap_szama->text().toUpper();
    if (upper != edt_munkalap_szama->text()) {
        // setText moves the cursor to the end; restoring it lets the user type in the middle.
        // Typing "a" before "12" gives "A12" with the cursor still after the "A".
        const int caret = edt_munkalap_szama->cursorPosition();
        edt_munkalap_szama->setText(upper);
        edt_munkalap_szama->setCursorPosition(caret);
    }
}

void Torlapabasic_munkalap_bevitel::chk_dekorClick()
{
    edt_dekorozas_kod->setText(kitchen::WorktopDecorCode(
        chk_baloldalt->isChecked(), chk_jobboldalt->isChecked(), chk_hosszu_oldal->isChecked()));
}

void Torlapabasic_munkalap_bevitel::btn_rogzitesClick()
{
    // A number typed without Enter counts as typed: the line gets the worktop the field shows.
    const kitchen::WorktopChoice* worktop = SelectedWorktop();
    const QString number = edt_munkalap_szama->text().trimmed();
    if (!number.isEmpty() && (!worktop || worktop->number != number)) {
        if (!LookUpNumber())
            return;
        worktop = SelectedWorktop();
        if (worktop && worktop->number != number) {
            // A worktop not offered for this job: show what the list holds and let the user decide.
            ShowSelectedNumber();
            edt_munkalap_szama->setFocus();
            return;
        }
    }
    // Still null when the list has no selection and no number was typed.
    worktop = SelectedWorktop();
    if (!worktop) {
        m_leave->Refuse(u"Nem létező munkalap szám!"_s, edt_munkalap_szama);
        return;
    }

    const auto checked = kitchen::CheckWorktopLine(edt_hossz->text(), edt_melyseg->text(), edt_darab->text());
    if (!checked) {
        const kitchen::WorktopRefusal refusal = checked.Error();
        // Refusals other than depth and length send the user to the quantity.
        QWidget* focus = edt_darab;
        if (refusal == kitchen::WorktopRefusal::DepthOutOfRange)
            focus = edt_melyseg;
        else if (refusal == kitchen::WorktopRefusal::TooLong)
            focus = edt_hossz;
        m_leave->Refuse(kitchen::WorktopRefusalMessage(refusal), focus);
        return;
    }

    kitchen::WorktopLineInput in;
    in.jobId = m_state.jobId;
    in.userId = RunValues().currentUserId;
    in.stamp = CN_CommonDateFunctions::TimeStamp();
    in.worktopId = worktop->id;
    in.worktopUnitPrice = worktop->unitPrice;
    in.sizes = *checked;
    in.code = edt_dekorozas_kod->text();
    in.decorPrice = kitchen::WorktopDecorPrice();
    in.multiplier = m_state.multiplier;
    if (m_state.modify)
        in.stored = m_stored;
    const Ttable_w58_b_basic_szabott_munkalapok line = kitchen::ComputeWorktopLine(in);
    // A new line goes in with an empty id, a modified one with its own.
    const QString id = kitchen::SaveWorktopLine(line, m_state.modify ? m_state.lineId : QString());
    if (id.isEmpty())
        return; // reported by the statement layer; the input stays as typed

    // The state changes only after the write succeeded, and before accept ends the modal run.
    m_state.lineId = id;
    m_state.lastWorktopId = line.munkalap_id;
    m_state.lastEdgingId = line.elzaro_id;
    m_state.cancelled = false;
    accept();
}

} // namespace w58::kitchen
