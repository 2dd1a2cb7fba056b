/*
 * Runs the dialog in which one custom board line is entered or changed. The board and the two
 * edgings can each be given by a typed number or picked from a list, and the handlers keep number
 * and list in step. An application-wide event filter checks the number and code fields as they
 * lose the focus, and m_checking suspends those checks while the code itself moves the focus or
 * shows a message. Saving first looks up whatever is typed but not yet matched, then has the entry
 * checked and computed by the rule functions and written by SaveBoardLine.
 */
#include "Torlapabasic_butorlap_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "KitchenFormParts.h"
#include "KitchenLineRules.h"
#include "MessageDialog.h"
#include "W58RunValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kitchen = w58::kitchen;
namespace form = w58::kitchen::form;

namespace {

// Text of entry 0 in both edging lists; its data is "0", the id that stands for no edging.
const QString NoEdging = u"-- NINCS --"_s;

} // namespace

Torlapabasic_butorlap_bevitel::Torlapabasic_butorlap_bevitel(const TBoardDialogState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"orlapabasic_butorlap_bevitel"_s);
    setWindowTitle(u"Szabott bútorlap megadása"_s);
    // Set whatever the caller passed in. Only a successful save clears it, so closing the dialog
    // in any other way counts as cancelled.
    m_state.cancelled = true;

    auto* grid = new QGridLayout(this);
    edt_butorlap_szama = form::Edit(grid, 0, 0, u"edt_butorlap_szama"_s, u"Bútorlap száma"_s);
    butorlap_selector = form::Combo(grid, 0, 1, u"butorlap_selector"_s, u"Bútorlap:"_s, 2);
    for (int i = 0; i < 2; ++i) {
        // Each edging takes two grid rows, 2 and 3 for the first and 4 and 5 for the second, which
        // leaves row 6 to the check box. The "?" button sits in the lower one.
        const int row = 2 + 2 * i;
        const QString n = QString::number(i + 1);
        edt_elzaro_szama[i] =
            form::Edit(grid, row, 0, u"edt_elzaro%1_szama"_s.arg(n), u"Élzáró (%1.) száma"_s.arg(n));
        elzaro_selector[i] =
            form::Combo(grid, row, 1, u"elzaro%1_selector"_s.arg(n), u"Élzáró (%1.)"_s.arg(n));
        btn_ajanlott_elzaro[i] = form::Button(this, u"btn_ajanlott_elzaro%1"_s.arg(n), u"?"_s);
        grid->addWidget(btn_ajanlott_elzaro[i], row + 1, 2);
    }
    btn_ajanlott_elzaro[0]->setToolTip(u"Ajánlott 0.4-es élzáró beállítása."_s);
    btn_ajanlott_elzaro[1]->setToolTip(u"Ajánlott 2-es ABS beállítása."_s);

    chk_szalirany_mindegy = new QCheckBox(u"a szálirány mindegy"_s, this);
    chk_szalirany_mindegy->setObjectName(u"chk_szalirany_mindegy"_s);
    grid->addWidget(chk_szalirany_mindegy, 6, 0, 1, 3);

    auto* sizes = new QGridLayout;
    grid->addLayout(sizes, 7, 0, 1, 3);
    edt_a = form::Edit(sizes, 0, 0, u"edt_a"_s, u"A=szálirány hossza"_s, isInteger, 5);
    edt_b = form::Edit(sizes, 0, 1, u"edt_b"_s, u"B"_s, isInteger, 5);
    edt_darab = form::Edit(sizes, 0, 2, u"edt_darab"_s, u"Darab"_s, isInteger, 5);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        edt_elzaras_kod[i] =
            form::Edit(sizes, 2, i, u"edt_elzaras_kod%1"_s.arg(n), u"élzárás kód (%1.)"_s.arg(n), isText, 4);
        edt_elzaras_kod[i]->setToolTip(u"1=A 2=B"_s);
    }
    sizes->addWidget(form::Label(this, u"lbl_pelda_cim"_s, u"Példa élzárásra:"_s), 2, 2);
    sizes->addWidget(form::Label(this, u"lbl_pelda_kod"_s, u"élzárás kód:AAB"_s), 3, 2);

    edt_alkatresz_neve = form::Edit(
        grid, 8, 0, u"edt_alkatresz_neve"_s,
        u"Alkatrész neve az ETIKETT CIMKÉN (pl.:polc, függőleges osztó, oldal, stb...)"_s, isText, 20, 3);
    auto* help =
        form::Label(this, u"lbl_elzaro_sugo"_s,
                    u"0.4-es ABS-ek /04, 2mm-es ABS-ek/2. pl: 22/04 = cseresznye 0.4-es ABS élzárás"_s);
    help->setWordWrap(true);
    grid->addWidget(help, 10, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, 11, 0, 1, 3);
    btn_rogzites = form::Button(this, u"btn_rogzites"_s, u"Rögzítés"_s);
    btn_megsem = form::Button(this, u"btn_megsem"_s, u"Mégsem"_s);
    buttons->addStretch();
    buttons->addWidget(btn_rogzites);
    buttons->addWidget(btn_megsem);

    // Enter and the arrows go through the fields in this order (the lists are chosen with the mouse
    // or by their numbers).
    const QList<QWidget*> fields{
        edt_butorlap_szama, edt_elzaro_szama[0], edt_elzaro_szama[1], chk_szalirany_mindegy, edt_a, edt_b,
        edt_darab,          edt_elzaras_kod[0],  edt_elzaras_kod[1],  edt_alkatresz_neve};
    // The tags run from 1 to 10 in the order of the list above, so moving a field in that list
    // changes the keyboard order.
    for (int i = 0; i < fields.size(); ++i)
        CN_CommonFunctions::SetTag(fields[i], i + 1);
    m_keys = new TEntryKeys(this, TEntryKeys::Navigation | TEntryKeys::Escape);
    m_keys->OnEnter(edt_alkatresz_neve, [this] { btn_rogzites->setFocus(); });
    // Installed after the entry keys, so this window sees Enter in the board number first.
    qApp->installEventFilter(this);

    // activated fires only for a choice made by the user, so setCurrentIndex in the look-ups does
    // not call these handlers back. textEdited, used for the codes below, likewise ignores
    // setText.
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

    // The lists must be filled before anything is preselected, because SelectBoard and
    // SelectEdging search their items.
    FillLists();
    if (m_state.modify) {
        LoadLine();
    } else {
        // A new line starts from the board and edgings of the line saved before it, "0" meaning
        // none. If that board is no longer active, the number stays empty and the list stays on
        // its first entry.
        if (m_state.lastBoardId != u"0"_s && SelectBoard(m_state.lastBoardId))
            edt_butorlap_szama->setText(SelectedBoard()->number);
        if (m_state.lastEdging1Id != u"0"_s)
            SelectEdging(0, m_state.lastEdging1Id);
        if (m_state.lastEdging2Id != u"0"_s)
            SelectEdging(1, m_state.lastEdging2Id);
    }
    // Needed in both modes, as neither LoadLine nor SelectBoard touches the check box.
    ShowTurnable();
    // A board already shown by number counts as having had its recommendation. Leaving the
    // untouched field therefore does not put edgings on a new line when the previous one was saved
    // without any. With an empty number nothing is noted, and the first look-up may still
    // recommend.
    if (const kitchen::TBoardChoice* board = SelectedBoard(); board && !edt_butorlap_szama->text().isEmpty())
        m_recommendedFor = board->id;
}

Torlapabasic_butorlap_bevitel::~Torlapabasic_butorlap_bevitel() = default;

void Torlapabasic_butorlap_bevitel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing places the focus, so hiding and showing the dialog again leaves it
    // where the user was. m_checking keeps this move from being taken as leaving a field.
    if (!m_shown) {
        m_shown = true;
        m_checking = true;
        edt_butorlap_szama->setFocus();
        CN_CommonFunctions::CaretToEnd(edt_butorlap_szama);
        m_checking = false;
    }
}

// Entry i of the board list is m_boards[i], but the edging lists begin with the "none" entry, so
// their entry i is m_edgings[which][i - 1]: entry 3 is element 2. The index arithmetic elsewhere
// depends on both rules. The first board is preselected while its number field stays empty.
void Torlapabasic_butorlap_bevitel::FillLists()
{
    m_boards = kitchen::ActiveBoards();
    for (const kitchen::TBoardChoice& b : m_boards)
        butorlap_selector->addItem(b.listText, b.id);
    butorlap_selector->setCurrentIndex(m_boards.isEmpty() ? -1 : 0);
    const kitchen::EdgingList lists[2] = {kitchen::EdgingList::Thin, kitchen::EdgingList::Thick};
    for (int i = 0; i < 2; ++i) {
        m_edgings[i] = kitchen::EdgingChoices(lists[i]);
        elzaro_selector[i]->addItem(NoEdging, u"0"_s);
        for (const kitchen::TEdgingChoice& e : m_edgings[i])
            elzaro_selector[i]->addItem(e.listText, e.id);
        elzaro_selector[i]->setCurrentIndex(0);
    }
}

void Torlapabasic_butorlap_bevitel::LoadLine()
{
    // When the row can no longer be read, the fields keep the state FillLists gave them.
    const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(m_state.lineId);
    if (!line)
        return;
    // A board switched off since keeps its number in the field; saving then asks for a valid one.
    SelectBoard(line->butorlap_id);
    if (const auto board = kitchen::BoardById(line->butorlap_id))
        edt_butorlap_szama->setText(board->number);
    const QString edgingIds[2] = {line->elzaro1_id, line->elzaro2_id};
    for (int i = 0; i < 2; ++i) {
        // An empty stored id is turned into "0" so that it finds the "none" entry.
        const QString id = edgingIds[i].isEmpty() ? u"0"_s : edgingIds[i];
        // An edging missing from its list, for instance one switched off since, shows its number
        // while the list stays on "none". That mismatch makes saving look the number up again.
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
    // The mark is stored inside the part name. It is taken off for display and remembered here, so
    // that saving can put it back.
    m_storedMark = kitchen::IsMarkedPartName(line->rogzites_ideje);
    edt_alkatresz_neve->setText(kitchen::UnmarkedPartName(line->rogzites_ideje));
    // The dialog does not show this value; it is kept so that saving a changed line writes it back
    // as it was.
    m_storedAtemelve = line->atemelve;
}

// Moves the list only. The number field and the check box are left to the caller, and on false
// nothing has changed.
bool Torlapabasic_butorlap_bevitel::SelectBoard(const QString& boardId)
{
    const int index = butorlap_selector->findData(boardId);
    if (index < 0)
        return false;
    butorlap_selector->setCurrentIndex(index);
    return true;
}

bool Torlapabasic_butorlap_bevitel::SelectEdging(int which, const QString& edgingId)
{
    const int index = elzaro_selector[which]->findData(edgingId);
    if (index < 0)
        return false;
    elzaro_selector[which]->setCurrentIndex(index);
    // Entry 0 has no element in m_edgings, so it is handled apart: the number is emptied, while
    // the edge code and its read-only state stay as they are. A real edging opens its code field
    // for typing.
    if (index == 0) {
        edt_elzaro_szama[which]->clear();
    } else {
        edt_elzaro_szama[which]->setText(m_edgings[which].at(index - 1).number);
        edt_elzaras_kod[which]->setReadOnly(false);
    }
    return true;
}

// Null when there are no active boards. The pointer leads into m_boards and shows the selection of
// this moment, so it has to be fetched again after a look-up that may move the list.
const kitchen::TBoardChoice* Torlapabasic_butorlap_bevitel::SelectedBoard() const
{
    const int index = butorlap_selector->currentIndex();
    return index >= 0 && index < m_boards.size() ? &m_boards.at(index) : nullptr;
}

QString Torlapabasic_butorlap_bevitel::SelectedEdgingId(int which) const
{
    const int index = elzaro_selector[which]->currentIndex();
    return index > 0 ? m_edgings[which].at(index - 1).id : u"0"_s;
}

// Empty, not "0", when no edging is chosen.
QString Torlapabasic_butorlap_bevitel::SelectedEdgingPrice(int which) const
{
    const int index = elzaro_selector[which]->currentIndex();
    return index > 0 ? m_edgings[which].at(index - 1).unitPrice : QString();
}

void Torlapabasic_butorlap_bevitel::ShowTurnable()
{
    const kitchen::TBoardChoice* board = SelectedBoard();
    // Overwrites what the user ticked, so a look-up or a new choice of board sets the box to the
    // board's own value again.
    chk_szalirany_mindegy->setChecked(board && board->turnable == u"1"_s);
}

void Torlapabasic_butorlap_bevitel::SelectRecommendedEdgings()
{
    const kitchen::TBoardChoice* board = SelectedBoard();
    if (!board)
        return;
    // Noted before the look-up and even if the board has no recommendation, so that leaving the
    // number field again does not override edgings the user has changed since.
    m_recommendedFor = board->id;
    const kitchen::TRecommendedEdgings recommended = kitchen::RecommendedEdgings(board->id);
    // "0" means no recommendation and leaves the present edging in place; it does not select
    // "none".
    if (recommended.thin != u"0"_s)
        SelectEdging(0, recommended.thin);
    if (recommended.thick != u"0"_s)
        SelectEdging(1, recommended.thick);
}

void Torlapabasic_butorlap_bevitel::Refuse(const QString& message, QWidget* focus)
{
    // The message takes the focus from the field, which would start another check and another
    // message. The former value is put back at the end because callers such as the save handler
    // may already have the checks suspended.
    const bool checking = m_checking;
    m_checking = true;
    TMessageDialog::Show(this, message);
    // Back to this window (not every platform gives the activation back by itself), then to the field.
    activateWindow();
    // Without a target the focus is left alone; the edging look-ups use this.
    if (focus)
        focus->setFocus();
    m_checking = checking;
}

// ---- the board ----

bool Torlapabasic_butorlap_bevitel::LookUpBoardNumber(bool moveOn)
{
    QString number = edt_butorlap_szama->text().trimmed();
    // An empty number stands for the board of the list (Enter on it fills it in).
    if (number.isEmpty() && SelectedBoard())
        number = SelectedBoard()->number;
    int found = -1;
    // Searches the loaded list, so only boards active when the dialog opened are found. An empty
    // number skips the loop and is refused, which happens only when no board is selected.
    for (int i = 0; i < m_boards.size() && !number.isEmpty(); ++i) {
        if (m_boards.at(i).number == number) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        // The list keeps its board, so with 12 selected and 99 typed the field is emptied, and
        // leaving it again fills in 12.
        edt_butorlap_szama->clear();
        Refuse(u"Nem létező bútorlap szám!"_s, edt_butorlap_szama);
        return false;
    }
    butorlap_selector->setCurrentIndex(found);
    edt_butorlap_szama->setText(number);
    ShowTurnable();
    // Recommendations are applied only to a new line that brought no edgings along, and only once
    // for a board. Edgings carried over from the previous line outlast a typed board number.
    const bool noLastEdgings = m_state.lastEdging1Id == u"0"_s && m_state.lastEdging2Id == u"0"_s;
    if (!m_state.modify && noLastEdgings && m_recommendedFor != m_boards.at(found).id)
        SelectRecommendedEdgings();
    if (moveOn) {
        // Called while the number field is being left; without the guard this further move of the
        // focus could start a second check. The earlier value is restored because the save handler
        // also calls this method.
        const bool checking = m_checking;
        m_checking = true;
        edt_elzaro_szama[0]->setFocus(Qt::TabFocusReason);
        m_checking = checking;
    }
    return true;
}

void Torlapabasic_butorlap_bevitel::edt_butorlap_szamaExit(Qt::FocusReason reason)
{
    const bool failed = !LookUpBoardNumber(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
    // The mouse press that took the focus away has not been handled yet. After a refusal
    // eventFilter swallows it, so that the clicked button or list does not act on a wrong number.
    if (failed && reason == Qt::MouseFocusReason)
        m_dropPress = true;
}

void Torlapabasic_butorlap_bevitel::butorlap_selectorChange(int index)
{
    if (index < 0 || index >= m_boards.size())
        return;
    edt_butorlap_szama->setText(m_boards.at(index).number);
    ShowTurnable();
    // Picking from the list applies the recommendation each time, even over edgings carried over
    // from the previous line, unlike a typed number.
    if (!m_state.modify)
        SelectRecommendedEdgings();
    m_checking = true;
    edt_elzaro_szama[0]->setFocus(Qt::TabFocusReason);
    m_checking = false;
}

// ---- the edgings ----

bool Torlapabasic_butorlap_bevitel::LookUpEdgingNumber(int which)
{
    const QString number = edt_elzaro_szama[which]->text().trimmed();
    if (number.isEmpty()) {
        // No number: no edging. Nothing to report.
        elzaro_selector[which]->setCurrentIndex(0);
        return true;
    }
    // Looks among all active edgings first, which lets the two refusals differ: an unknown number,
    // or a known one that belongs to the other list.
    const auto edging = kitchen::ActiveEdgingByNumber(number);
    if (!edging) {
        elzaro_selector[which]->setCurrentIndex(0);
        edt_elzaro_szama[which]->clear();
        Refuse(u"Nincs ilyen számú élzáró:"_s + number, nullptr);
        return false;
    }
    // The typed number stays in the field here while the list does not move. With a thick edging's
    // number in the first field and its list on "none", saving compares that number with an empty
    // text, looks it up again and refuses it.
    if (!SelectEdging(which, edging->id)) {
        Refuse(u"A(z) "_s + number + u" élzáró ide nem kiválasztható!"_s, nullptr);
        return false;
    }
    return true;
}

bool Torlapabasic_butorlap_bevitel::edt_elzaro_szamaExit(int which)
{
    return LookUpEdgingNumber(which);
}

void Torlapabasic_butorlap_bevitel::elzaro_selectorChange(int which, int index)
{
    // Choosing "none" empties the edge code and locks it, since a code makes sense only with an
    // edging; choosing an edging unlocks it.
    if (index <= 0) {
        edt_elzaro_szama[which]->clear();
        edt_elzaras_kod[which]->clear();
        edt_elzaras_kod[which]->setReadOnly(true);
    } else {
        edt_elzaro_szama[which]->setText(m_edgings[which].at(index - 1).number);
        edt_elzaras_kod[which]->setReadOnly(false);
    }
}

void Torlapabasic_butorlap_bevitel::btn_ajanlott_elzaroClick(int which)
{
    const kitchen::TBoardChoice* board = SelectedBoard();
    if (!board)
        return;
    // Works for a changed line as well, where recommendations are not applied by themselves, and
    // touches only the edging whose button was pressed.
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
    // The text is replaced only when EdgeCodeTyped changed it, because setText moves the caret and
    // would disturb typing in the middle of the code.
    if (code != edit->text()) {
        edit->setText(code);
        CN_CommonFunctions::CaretToEnd(edit);
    }
}

bool Torlapabasic_butorlap_bevitel::edt_elzaras_kodExit(int which)
{
    // The two codes are checked together, yet the focus goes back to the one being left.
    if (kitchen::EdgeCodesValid(edt_elzaras_kod[0]->text(), edt_elzaras_kod[1]->text()))
        return true;
    Refuse(u"Hibás élzáró kód!"_s, edt_elzaras_kod[which]);
    return false;
}

// ---- leaving fields, Enter in the board number, the dropped press ----

bool Torlapabasic_butorlap_bevitel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key press shows that the user has moved on, so a click after it must not be swallowed
        // for an earlier refusal.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
            m_dropPress = false;
        // Fills in the listed board's number before the entry keys handle Enter. The event is
        // passed on, so Enter still moves to the next field.
        if (watched == edt_butorlap_szama && edt_butorlap_szama->hasFocus()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edt_butorlap_szama->text().isEmpty() &&
                SelectedBoard())
                edt_butorlap_szama->setText(SelectedBoard()->number);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Drops the one press that caused the refused leaving, and only inside this window, so the
        // message dialog keeps its own clicks.
        if (m_dropPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
            m_dropPress = false;
            // The release belonging to the dropped press has to go too, or a widget would receive
            // a release without its press.
            m_dropRelease = true;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dropRelease && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
            m_dropRelease = false;
            return true;
        }
        return false;
    case QEvent::FocusOut:
        break;
    default:
        return false;
    }

    // The sizes, the pieces and the part name are not checked on leaving; they are first looked at
    // when saving.
    auto* edit = qobject_cast<TZelkaLabeledEdit*>(watched);
    const bool leaveChecked =
        edit && (edit == edt_butorlap_szama || edit == edt_elzaro_szama[0] || edit == edt_elzaro_szama[1] ||
                 edit == edt_elzaras_kod[0] || edit == edt_elzaras_kod[1]);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Not when the window itself loses the focus (a message, closing) nor on the way to "Mégsem".
    if (!leaveChecked || m_checking || m_closing || !isVisible() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason || QApplication::focusWidget() == btn_megsem)
        return false;

    // The edit handles its own leaving first (colour, caret), then the field is checked.
    m_checking = true;
    // Sending the event again brings it back through this filter, where m_checking lets it pass to
    // the edit. The original is then stopped by returning true, so the edit handles its leaving
    // once.
    QCoreApplication::sendEvent(watched, event);
    m_checking = false;

    if (edit == edt_butorlap_szama) {
        edt_butorlap_szamaExit(reason);
        return true;
    }
    bool ok;
    if (edit == edt_elzaro_szama[0] || edit == edt_elzaro_szama[1])
        ok = edt_elzaro_szamaExit(edit == edt_elzaro_szama[0] ? 0 : 1);
    else
        ok = edt_elzaras_kodExit(edit == edt_elzaras_kod[0] ? 0 : 1);
    // Same rule as for the board number, which sets the flag in its own exit handler.
    if (!ok && reason == Qt::MouseFocusReason)
        m_dropPress = true;
    return true;
}

void Torlapabasic_butorlap_bevitel::done(int result)
{
    // Both accept and reject end here. The flag must be set before the dialog hides, because
    // hiding takes the focus away and a half-typed number would otherwise raise a message while
    // closing.
    m_closing = true;
    QDialog::done(result);
}

// ---- saving ----

void Torlapabasic_butorlap_bevitel::btn_rogzitesClick()
{
    // The look-ups below may show messages and move the list; no field may start its own check
    // meanwhile. Each way out of this part resets the flag.
    m_checking = true;
    // A number typed but not yet looked up (the field was not left) counts as typed.
    const kitchen::TBoardChoice* board = SelectedBoard();
    const QString boardNumber = edt_butorlap_szama->text().trimmed();
    // An empty number is accepted as the board of the list. A number that differs from the listed
    // board is looked up without moving the focus, and a refusal ends the save.
    if (!boardNumber.isEmpty() && (!board || board->number != boardNumber) && !LookUpBoardNumber(false)) {
        m_checking = false;
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const int index = elzaro_selector[i]->currentIndex();
        // The number the list stands for, empty for "none". A different text in the field means
        // the two are out of step: emptying the field of a chosen edging leads to a look-up that
        // sets the list to "none".
        const QString shown = index > 0 ? m_edgings[i].at(index - 1).number : QString();
        if (edt_elzaro_szama[i]->text().trimmed() != shown && !LookUpEdgingNumber(i)) {
            m_checking = false;
            return;
        }
    }
    m_checking = false;
    // Fetched again because the look-up may have selected another board.
    board = SelectedBoard();
    if (!board) {
        Refuse(u"Nem létező bútorlap szám!"_s, edt_butorlap_szama);
        return;
    }

    // The sizes, pieces and codes go in as typed; CheckBoardLine judges them, and nothing is
    // computed or written before it accepts.
    kitchen::BoardLineEntry entry;
    entry.a = edt_a->text();
    entry.b = edt_b->text();
    entry.db = edt_darab->text();
    entry.code1 = edt_elzaras_kod[0]->text();
    entry.code2 = edt_elzaras_kod[1]->text();
    entry.edging1Chosen = SelectedEdgingId(0) != u"0"_s;
    entry.edging2Chosen = SelectedEdgingId(1) != u"0"_s;
    entry.boardListText = board->listText;
    const kitchen::BoardRefusal refusal = kitchen::CheckBoardLine(entry);
    if (refusal != kitchen::BoardRefusal::None) {
        // Only missing pieces and wrong sizes have a field to go back to. Other refusals show
        // their message and leave the focus where it is.
        QWidget* focus = nullptr;
        if (refusal == kitchen::BoardRefusal::PiecesMissing)
            focus = edt_darab;
        else if (refusal == kitchen::BoardRefusal::SizesWrong)
            focus = edt_a;
        Refuse(kitchen::BoardRefusalMessage(refusal), focus);
        return;
    }

    kitchen::BoardLineInput in;
    in.jobId = m_state.jobId;
    in.userId = RunValues().currentUserId;
    in.partName = edt_alkatresz_neve->text();
    // A mark once stored stays on the line, even if the dialog is now opened without submitted.
    in.mark = m_state.submitted || m_storedMark;
    in.boardId = board->id;
    in.boardUnitPrice = board->unitPrice;
    in.turnable = chk_szalirany_mindegy->isChecked();
    in.edging1Id = SelectedEdgingId(0);
    in.edging1UnitPrice = SelectedEdgingPrice(0);
    in.edging2Id = SelectedEdgingId(1);
    in.edging2UnitPrice = SelectedEdgingPrice(1);
    in.entry = entry;
    in.multiplier = m_state.multiplier;
    // A new line starts with "0"; a changed one keeps the value LoadLine read.
    in.atemelve = m_state.modify ? m_storedAtemelve : u"0"_s;
    const Ttable_w58_b_basic_szabott_lapok line = kitchen::ComputeBoardLine(in);
    // The empty id makes SaveBoardLine insert a new line; in modify mode the existing row is
    // updated.
    const QString id = kitchen::SaveBoardLine(line, m_state.modify ? m_state.lineId : QString());
    if (id.isEmpty())
        return; // reported by the statement layer; the input stays as typed

    // Reached only after the write. The last ids are those the constructor preselects for a new
    // line, with "0" recording that an edging was deliberately left out.
    m_state.lineId = id;
    m_state.lastBoardId = in.boardId;
    m_state.lastEdging1Id = in.edging1Id;
    m_state.lastEdging2Id = in.edging2Id;
    m_state.cancelled = false;
    accept();
}
