/*
 * Lets the user enter or change one cut board line of a kitchen job: the board, up to two edgings,
 * sizes, piece count, edge codes and part name. The caller passes a BoardDialogState to Ask; the
 * constructor fills the lists first and then selects either the stored line or the last choices in
 * them. Number fields and lists show the same choice, kept in step by the lookups on leaving a
 * field and by the list handlers. Saving repeats outstanding lookups, checks the entry, computes
 * the line, writes it and puts the new last choices into m_state for the next opening.
 */
#include "Torlapabasic_butorlap_bevitel.h"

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

namespace {

// Text of row 0 in both edging lists. The row carries the id "0", which stands for no edging
// throughout this dialog.
const QString NoEdging = u"-- NINCS --"_s;

} // namespace

Torlapabasic_butorlap_bevitel::Torlapabasic_butorlap_bevitel(const BoardDialogState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"orlapabasic_butorlap_bevitel"_s);
    setWindowTitle(u"Szabott bútorlap megadása"_s);
    // Cleared only after btn_rogzitesClick has written the line, so a dialog closed in another way
    // still holds a cancelled state.
    m_state.cancelled = true;

    edt_butorlap_szama = kit::Edit(this, u"edt_butorlap_szama"_s, {.label = u"Bútorlap száma"_s});
    butorlap_selector = kit::Combo(this, u"butorlap_selector"_s, u"Bútorlap:"_s);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        edt_elzaro_szama[i] =
            kit::Edit(this, u"edt_elzaro%1_szama"_s.arg(n), {.label = u"Élzáró (%1.) száma"_s.arg(n)});
        elzaro_selector[i] = kit::Combo(this, u"elzaro%1_selector"_s.arg(n), u"Élzáró (%1.)"_s.arg(n));
        btn_ajanlott_elzaro[i] = kit::Button(this, u"btn_ajanlott_elzaro%1"_s.arg(n), u"?"_s);
        btn_ajanlott_elzaro[i]->setAutoDefault(false); // a suggestion is asked for, never taken by Enter
    }
    btn_ajanlott_elzaro[0]->setToolTip(u"Ajánlott 0.4-es élzáró beállítása."_s);
    btn_ajanlott_elzaro[1]->setToolTip(u"Ajánlott 2-es ABS beállítása."_s);
    chk_szalirany_mindegy = kit::Check(this, u"chk_szalirany_mindegy"_s, u"a szálirány mindegy"_s);
    edt_a =
        kit::Edit(this, u"edt_a"_s, {.label = u"A=szálirány hossza"_s, .style = isInteger, .maxLength = 5});
    edt_b = kit::Edit(this, u"edt_b"_s, {.label = u"B"_s, .style = isInteger, .maxLength = 5});
    edt_darab = kit::Edit(this, u"edt_darab"_s, {.label = u"Darab"_s, .style = isInteger, .maxLength = 5});
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        edt_elzaras_kod[i] = kit::Edit(this, u"edt_elzaras_kod%1"_s.arg(n),
                                       {.label = u"élzárás kód (%1.)"_s.arg(n), .maxLength = 4});
        edt_elzaras_kod[i]->setToolTip(u"1=A 2=B"_s);
    }
    auto* exampleCaption = kit::Label(this, u"lbl_pelda_cim"_s, u"Példa élzárásra:"_s);
    auto* example = kit::Label(this, u"lbl_pelda_kod"_s, u"élzárás kód:AAB"_s);
    edt_alkatresz_neve =
        kit::Edit(this, u"edt_alkatresz_neve"_s,
                  {.label = u"Alkatrész neve az ETIKETT CIMKÉN (pl.:polc, függőleges osztó, oldal, stb...)"_s,
                   .maxLength = 20});
    auto* help =
        kit::Label(this, u"lbl_elzaro_sugo"_s,
                   u"0.4-es ABS-ek /04, 2mm-es ABS-ek/2. pl: 22/04 = cseresznye 0.4-es ABS élzárás"_s,
                   {.wordWrap = true});
    const kit::TSaveCancel buttons = kit::SaveCancel(this);
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Grid{
        {edt_butorlap_szama, kit::Span(2, butorlap_selector)},
        {edt_elzaro_szama[0], elzaro_selector[0], btn_ajanlott_elzaro[0]},
        {edt_elzaro_szama[1], elzaro_selector[1], btn_ajanlott_elzaro[1]},
        {kit::Span(3, chk_szalirany_mindegy)},
        {kit::Span(
            3, kit::Grid{{edt_a, edt_b, edt_darab},
                         {edt_elzaras_kod[0], edt_elzaras_kod[1], kit::Captioned(exampleCaption, example)}})},
        {kit::Span(3, edt_alkatresz_neve)},
        {kit::Span(3, help)},
        {kit::Span(3, buttons.row)},
    }
        .SetOn(this);

    // Enter and the arrows go through the fields in this order (the lists are chosen with the mouse
    // or by their numbers).
    const QList<QWidget*> fields{
        edt_butorlap_szama, edt_elzaro_szama[0], edt_elzaro_szama[1], chk_szalirany_mindegy, edt_a, edt_b,
        edt_darab,          edt_elzaras_kod[0],  edt_elzaras_kod[1],  edt_alkatresz_neve};
    for (int i = 0; i < fields.size(); ++i)
        CN_CommonFunctions::SetTag(fields[i], i + 1);
    m_keys = new TEntryKeys(this, TEntryKeys::Navigation | TEntryKeys::Escape);
    // The part name is the last field of the order, so Enter there goes to the save button.
    m_keys->OnEnter(edt_alkatresz_neve, [this] { btn_rogzites->setFocus(); });

    // The number fields are looked up and the edge codes checked as they are left; "Mégsem" is
    // reached without a check.
    m_leave = new TLeaveChecker(this);
    // Focus is sent on to the first edging number only when the field was left by Tab or Backtab.
    // After a mouse click it stays where the user put it.
    m_leave->Watch(edt_butorlap_szama, [this](Qt::FocusReason reason) {
        return LookUpBoardNumber(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
    });
    for (int i = 0; i < 2; ++i) {
        m_leave->Watch(edt_elzaro_szama[i], [this, i](Qt::FocusReason) { return LookUpEdgingNumber(i); });
        m_leave->Watch(edt_elzaras_kod[i], [this](Qt::FocusReason) { return CheckEdgeCodes(); });
    }
    m_leave->PassTo(btn_megsem);

    // QComboBox emits activated only for a choice made by the user. The setCurrentIndex calls in
    // this class therefore don't run these handlers, and code that selects a row must itself
    // update the number field and the turnable box.
    connect(butorlap_selector, &QComboBox::activated, this,
            &Torlapabasic_butorlap_bevitel::butorlap_selectorChange);
    for (int i = 0; i < 2; ++i) {
        connect(elzaro_selector[i], &QComboBox::activated, this,
                [this, i](int index) { elzaro_selectorChange(i, index); });
        connect(btn_ajanlott_elzaro[i], &QAbstractButton::clicked, this,
                [this, i] { btn_ajanlott_elzaroClick(i); });
        connect(edt_elzaras_kod[i], &QLineEdit::textEdited, this, [this, i] { edt_elzaras_kodChange(i); });
    }
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Torlapabasic_butorlap_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // The lists must be filled before a line or the last choices are selected, because SelectBoard
    // and SelectEdging search the list rows for the id.
    FillLists();
    if (m_state.modify) {
        LoadLine();
    } else {
        // For a new line "0" means there is no last choice. The first board of the list then stays
        // selected with an empty number field, and leaving that field fills the number in.
        if (m_state.lastBoardId != u"0"_s && SelectBoard(m_state.lastBoardId))
            edt_butorlap_szama->setText(SelectedBoard()->number);
        if (m_state.lastEdging1Id != u"0"_s)
            SelectEdging(0, m_state.lastEdging1Id);
        if (m_state.lastEdging2Id != u"0"_s)
            SelectEdging(1, m_state.lastEdging2Id);
    }
    ShowTurnable();
    // Counts a board already shown with its number as having had its recommendations. Say the last
    // line used board 7 without edgings: leaving the unchanged number field keeps both edgings
    // empty, while typing the number of another board brings in that board's recommendations.
    if (const kitchen::BoardChoice* board = SelectedBoard(); board && !edt_butorlap_szama->text().isEmpty())
        m_recommendedFor = board->id;
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Torlapabasic_butorlap_bevitel::~Torlapabasic_butorlap_bevitel() = default;

// Runs the dialog on the stack; the state is read through the lambda while the dialog still
// exists, so the caller gets a copy of it.
std::optional<BoardDialogState> Torlapabasic_butorlap_bevitel::Ask(QWidget* parent,
                                                                   const BoardDialogState& state)
{
    Torlapabasic_butorlap_bevitel dialog(state, parent);
    return kit::Ask(dialog, [&] { return dialog.State(); });
}

void Torlapabasic_butorlap_bevitel::FormShow()
{
    // Checks are suspended while the first focus is placed, so that no field counts as left by the
    // user.
    const TLeaveChecker::Suspension placing = m_leave->Suspend();
    edt_butorlap_szama->setFocus();
}

// Keeps list rows and vectors parallel, which the index arithmetic elsewhere relies on. Board row
// i is m_boards[i]. Edging lists have the extra row for no edging on top, so row 3 is
// m_edgings[which].at(2). Without active boards the index is -1 and SelectedBoard returns null.
void Torlapabasic_butorlap_bevitel::FillLists()
{
    m_boards = kitchen::ActiveBoards();
    for (const kitchen::BoardChoice& b : m_boards)
        butorlap_selector->addItem(b.listText, b.id);
    butorlap_selector->setCurrentIndex(m_boards.isEmpty() ? -1 : 0);
    // The first edging takes its choices from the thin list and the second from the thick one.
    // This order must match the thin and thick recommendations set in SelectRecommendedEdgings and
    // btn_ajanlott_elzaroClick.
    const kitchen::EdgingList lists[2] = {kitchen::EdgingList::Thin, kitchen::EdgingList::Thick};
    for (int i = 0; i < 2; ++i) {
        m_edgings[i] = kitchen::EdgingChoices(lists[i]);
        elzaro_selector[i]->addItem(NoEdging, u"0"_s);
        for (const kitchen::EdgingChoice& e : m_edgings[i])
            elzaro_selector[i]->addItem(e.listText, e.id);
        elzaro_selector[i]->setCurrentIndex(0);
    }
}

void Torlapabasic_butorlap_bevitel::LoadLine()
{
    const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(m_state.lineId);
    if (!line)
        return;
    // A board switched off since keeps its number in the field; saving then asks for a valid one.
    SelectBoard(line->butorlap_id);
    // When the board is no longer in the list, the list stays on its first row. The number written
    // here then differs from that row, and this difference makes btn_rogzitesClick look the number
    // up.
    if (const auto board = kitchen::BoardById(line->butorlap_id))
        edt_butorlap_szama->setText(board->number);
    const QString edgingIds[2] = {line->elzaro1_id, line->elzaro2_id};
    for (int i = 0; i < 2; ++i) {
        // An empty stored id is read as "0", so it selects the row for no edging. An id missing
        // from the list still gets its number shown, and saving looks it up again.
        const QString id = edgingIds[i].isEmpty() ? u"0"_s : edgingIds[i];
        if (!SelectEdging(i, id)) {
            if (const auto edging = kitchen::EdgingById(id))
                edt_elzaro_szama[i]->setText(edging->number);
        }
    }
    edt_a->setText(line->a);
    edt_b->setText(line->b);
    edt_darab->setText(line->db);
    edt_elzaras_kod[0]->setText(line->elzaro1_kod);
    edt_elzaras_kod[1]->setText(line->elzaro2_kod);
    // The part name is kept in rogzites_ideje, possibly with a mark. The user edits the name
    // without it; m_storedMark remembers it so that saving can put it back.
    m_storedMark = kitchen::IsMarkedPartName(line->rogzites_ideje);
    edt_alkatresz_neve->setText(kitchen::UnmarkedPartName(line->rogzites_ideje));
    m_storedAtemelve = line->atemelve;
}

// Moves the list only. The callers write the number field and the turnable box, and on false the
// earlier selection stands.
bool Torlapabasic_butorlap_bevitel::SelectBoard(const QString& boardId)
{
    const int index = butorlap_selector->findData(boardId);
    if (index < 0)
        return false;
    butorlap_selector->setCurrentIndex(index);
    return true;
}

// Selects the edging by id in the list of that position and copies its number to the field.
// Returns false and changes nothing when this list doesn't hold the id, as with a thick edging
// asked for in the first position.
bool Torlapabasic_butorlap_bevitel::SelectEdging(int which, const QString& edgingId)
{
    const int index = elzaro_selector[which]->findData(edgingId);
    if (index < 0)
        return false;
    elzaro_selector[which]->setCurrentIndex(index);
    if (index == 0) {
        edt_elzaro_szama[which]->clear();
    } else {
        edt_elzaro_szama[which]->setText(m_edgings[which].at(index - 1).number);
        edt_elzaras_kod[which]->setReadOnly(false);
    }
    return true;
}

const kitchen::BoardChoice* Torlapabasic_butorlap_bevitel::SelectedBoard() const
{
    const int index = butorlap_selector->currentIndex();
    return index >= 0 && index < m_boards.size() ? &m_boards.at(index) : nullptr;
}

// Gives "0" both for the row of no edging and for an empty selection, so callers needn't tell them
// apart.
QString Torlapabasic_butorlap_bevitel::SelectedEdgingId(int which) const
{
    const int index = elzaro_selector[which]->currentIndex();
    return index > 0 ? m_edgings[which].at(index - 1).id : u"0"_s;
}

QString Torlapabasic_butorlap_bevitel::SelectedEdgingPrice(int which) const
{
    const int index = elzaro_selector[which]->currentIndex();
    return index > 0 ? m_edgings[which].at(index - 1).unitPrice : QString();
}

// Sets the box from the board's own flag, which overwrites a tick made by hand. Without a selected
// board it is unticked.
void Torlapabasic_butorlap_bevitel::ShowTurnable()
{
    const kitchen::BoardChoice* board = SelectedBoard();
    chk_szalirany_mindegy->setChecked(board && board->turnable == u"1"_s);
}

void Torlapabasic_butorlap_bevitel::SelectRecommendedEdgings()
{
    const kitchen::BoardChoice* board = SelectedBoard();
    if (!board)
        return;
    // Remembered even when the board has no recommendations, so LookUpBoardNumber doesn't ask
    // again for the same board. A recommendation of "0" leaves the present edging as it is.
    m_recommendedFor = board->id;
    const kitchen::TRecommendedEdgings recommended = kitchen::RecommendedEdgings(board->id);
    if (recommended.thin != u"0"_s)
        SelectEdging(0, recommended.thin);
    if (recommended.thick != u"0"_s)
        SelectEdging(1, recommended.thick);
}

// ---- the board ----

TLeave Torlapabasic_butorlap_bevitel::LookUpBoardNumber(bool moveOn)
{
    QString number = edt_butorlap_szama->text().trimmed();
    // An empty number stands for the board of the list (Enter on it fills it in).
    if (number.isEmpty() && SelectedBoard())
        number = SelectedBoard()->number;
    int found = -1;
    // The number must match as text, so "012" doesn't find "12". With equal numbers the first row
    // wins. An empty number gets here only when no board is selected, and it is refused.
    for (int i = 0; i < m_boards.size() && !number.isEmpty(); ++i) {
        if (m_boards.at(i).number == number) {
            found = i;
            break;
        }
    }
    // The list keeps its row when the number is unknown. If 99 is refused while the list shows 12,
    // the field is emptied, and leaving it again fills in 12.
    if (found < 0) {
        edt_butorlap_szama->clear();
        return TLeave::Refused(u"Nem létező bútorlap szám!"_s);
    }
    butorlap_selector->setCurrentIndex(found);
    edt_butorlap_szama->setText(number);
    ShowTurnable();
    // Recommendations are for new lines without a remembered edging, and once per board. Otherwise
    // passing through this field would replace edgings the user has already chosen.
    const bool noLastEdgings = m_state.lastEdging1Id == u"0"_s && m_state.lastEdging2Id == u"0"_s;
    if (!m_state.modify && noLastEdgings && m_recommendedFor != m_boards.at(found).id)
        SelectRecommendedEdgings();
    if (moveOn) {
        // Suspended because this focus change would itself count as leaving the board field. The
        // Tab reason makes the line edit select its text, so typing replaces it.
        const TLeaveChecker::Suspension moving = m_leave->Suspend();
        edt_elzaro_szama[0]->setFocus(Qt::TabFocusReason);
    }
    return TLeave::Ok();
}

void Torlapabasic_butorlap_bevitel::butorlap_selectorChange(int index)
{
    if (index < 0 || index >= m_boards.size())
        return;
    edt_butorlap_szama->setText(m_boards.at(index).number);
    ShowTurnable();
    // A board picked from the list brings its recommendations even when last edgings were carried
    // over, unlike a typed number. A line being modified keeps its edgings.
    if (!m_state.modify)
        SelectRecommendedEdgings();
    const TLeaveChecker::Suspension moving = m_leave->Suspend();
    edt_elzaro_szama[0]->setFocus(Qt::TabFocusReason);
}

// ---- the edgings ----

TLeave Torlapabasic_butorlap_bevitel::LookUpEdgingNumber(int which)
{
    const QString number = edt_elzaro_szama[which]->text().trimmed();
    if (number.isEmpty()) {
        // No number: no edging. Nothing to report.
        elzaro_selector[which]->setCurrentIndex(0);
        return TLeave::Ok();
    }
    // The number is searched among active edgings in general, not just in this position's list.
    // That is why a number can be found here and still be refused below as not selectable in this
    // position.
    const auto edging = kitchen::ActiveEdgingByNumber(number);
    if (!edging) {
        elzaro_selector[which]->setCurrentIndex(0);
        edt_elzaro_szama[which]->clear();
        return TLeave::RefusedGoingOn(u"Nincs ilyen számú élzáró:"_s + number);
    }
    if (!SelectEdging(which, edging->id))
        return TLeave::RefusedGoingOn(u"A(z) "_s + number + u" élzáró ide nem kiválasztható!"_s);
    return TLeave::Ok();
}

// Choosing no edging also empties and locks the edge code, since a code without an edging has
// nothing to describe. Another row unlocks it.
void Torlapabasic_butorlap_bevitel::elzaro_selectorChange(int which, int index)
{
    if (index <= 0) {
        edt_elzaro_szama[which]->clear();
        edt_elzaras_kod[which]->clear();
        edt_elzaras_kod[which]->setReadOnly(true);
    } else {
        edt_elzaro_szama[which]->setText(m_edgings[which].at(index - 1).number);
        edt_elzaras_kod[which]->setReadOnly(false);
    }
}

// Works for a line being modified too, and touches one position only. Without a recommendation the
// present choice stays.
void Torlapabasic_butorlap_bevitel::btn_ajanlott_elzaroClick(int which)
{
    const kitchen::BoardChoice* board = SelectedBoard();
    if (!board)
        return;
    const kitchen::TRecommendedEdgings recommended = kitchen::RecommendedEdgings(board->id);
    const QString id = which == 0 ? recommended.thin : recommended.thick;
    if (id != u"0"_s)
        SelectEdging(which, id);
}

// ---- the edge codes ----

void Torlapabasic_butorlap_bevitel::edt_elzaras_kodChange(int which)
{
    TZelkaLabeledEdit* edit = edt_elzaras_kod[which];
    const QString code = kitchen::EdgeCodeTyped(edit->text());
    // Written back only when the typed text had to be changed, because setText moves the caret and
    // would disturb typing in the middle. It doesn't emit textEdited, so this handler isn't called
    // again.
    if (code != edit->text()) {
        edit->setText(code);
        CN_CommonFunctions::CaretToEnd(edit);
    }
}

// Both codes are checked together, so leaving one field can be refused because of the other.
TLeave Torlapabasic_butorlap_bevitel::CheckEdgeCodes() const
{
    if (kitchen::EdgeCodesValid(edt_elzaras_kod[0]->text(), edt_elzaras_kod[1]->text()))
        return TLeave::Ok();
    return TLeave::Refused(u"Hibás élzáró kód!"_s);
}

// ---- saving ----

void Torlapabasic_butorlap_bevitel::btn_rogzitesClick()
{
    // A number typed but not yet looked up (the field was not left) counts as typed.
    const kitchen::BoardChoice* board = SelectedBoard();
    const QString boardNumber = edt_butorlap_szama->text().trimmed();
    // An empty field stands for the board selected in the list. The lookup gets false because
    // focus must not move during saving, and it may select recommended edgings, so it runs before
    // the edging loop.
    if (!boardNumber.isEmpty() && (!board || board->number != boardNumber)) {
        const TLeaveChecker::Suspension lookingUp = m_leave->Suspend();
        if (const TLeave found = LookUpBoardNumber(false); !found) {
            m_leave->Refuse(found, edt_butorlap_szama);
            return;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int index = elzaro_selector[i]->currentIndex();
        // The number the field should show for the selected row, empty for no edging. If the list
        // shows 22/04 and the field holds 25, they differ and 25 is looked up; equal values need
        // no lookup.
        const QString shown = index > 0 ? m_edgings[i].at(index - 1).number : QString();
        if (edt_elzaro_szama[i]->text().trimmed() == shown)
            continue;
        const TLeaveChecker::Suspension lookingUp = m_leave->Suspend();
        if (const TLeave found = LookUpEdgingNumber(i); !found) {
            m_leave->Refuse(found, edt_elzaro_szama[i]);
            return;
        }
    }
    // Fetched again because the lookup may have selected another board. It is still null when
    // there are no active boards and the number field was empty.
    board = SelectedBoard();
    if (!board) {
        m_leave->Refuse(u"Nem létező bútorlap szám!"_s, edt_butorlap_szama);
        return;
    }

    kitchen::BoardLineEntry entry;
    entry.a = edt_a->text();
    entry.b = edt_b->text();
    entry.db = edt_darab->text();
    entry.code1 = edt_elzaras_kod[0]->text();
    entry.code2 = edt_elzaras_kod[1]->text();
    entry.edging1Chosen = SelectedEdgingId(0) != u"0"_s;
    entry.edging2Chosen = SelectedEdgingId(1) != u"0"_s;
    entry.boardListText = board->listText;
    const auto checked = kitchen::CheckBoardLine(entry);
    if (!checked) {
        const kitchen::BoardRefusal refusal = checked.Error();
        // Stays null for refusals other than missing pieces or wrong sizes, as those two are the
        // ones tied to a field here.
        QWidget* focus = nullptr;
        if (refusal == kitchen::BoardRefusal::PiecesMissing)
            focus = edt_darab;
        else if (refusal == kitchen::BoardRefusal::SizesWrong)
            focus = edt_a;
        m_leave->Refuse(kitchen::BoardRefusalMessage(refusal), focus);
        return;
    }

    kitchen::BoardLineInput in;
    in.jobId = m_state.jobId;
    in.userId = RunValues().currentUserId;
    in.partName = edt_alkatresz_neve->text();
    // A mark once stored is kept, even when the state passed in isn't submitted.
    in.mark = m_state.submitted || m_storedMark;
    in.boardId = board->id;
    // Unit prices come from the lists read when the dialog opened, not from the stored line, so
    // modifying a line computes it with those prices.
    in.boardUnitPrice = board->unitPrice;
    in.turnable = chk_szalirany_mindegy->isChecked();
    in.edging1Id = SelectedEdgingId(0);
    in.edging1UnitPrice = SelectedEdgingPrice(0);
    in.edging2Id = SelectedEdgingId(1);
    in.edging2UnitPrice = SelectedEdgingPrice(1);
    in.sizes = *checked;
    in.code1 = entry.code1;
    in.code2 = entry.code2;
    in.multiplier = m_state.multiplier;
    // This dialog has no field for atemelve, so the value read by LoadLine is carried through; a
    // new line starts with "0".
    in.atemelve = m_state.modify ? m_storedAtemelve : u"0"_s;
    const Ttable_w58_b_basic_szabott_lapok line = kitchen::ComputeBoardLine(in);
    // An empty id tells a new line from a modified one. The id returned is kept in m_state for the
    // caller.
    const QString id = kitchen::SaveBoardLine(line, m_state.modify ? m_state.lineId : QString());
    if (id.isEmpty())
        return; // reported by the statement layer; the input stays as typed

    // The state changes only after a successful write, so a failed save leaves the earlier last
    // choices in place. An edging not chosen is remembered as "0".
    m_state.lineId = id;
    m_state.lastBoardId = in.boardId;
    m_state.lastEdging1Id = in.edging1Id;
    m_state.lastEdging2Id = in.edging2Id;
    m_state.cancelled = false;
    accept();
}

} // namespace w58::kitchen
