/*
 * Enters a new note or changes a stored one, depending on the mode given at construction. The
 * constructor only builds the form; FormOpen fills the field at each opening, and the save handler
 * writes the text by an update in Edit mode or an insert otherwise, then closes the dialog.
 */
#include "Tfeljegyzes_bevitel.h"

#include "CN_CommonDateFunctions.h"
#include "IFACE_BASE_w58.h"
#include "W58RunValues.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

Tfeljegyzes_bevitel::Tfeljegyzes_bevitel(Mode mode, const QString& noteId, QWidget* parent)
    : TW58EntryDialog(parent, Qt::Dialog, TEntryKeys::AllKeys), m_mode(mode), m_noteId(noteId)
{
    setObjectName(u"frm_feljegyzes_bevitel"_s);

    feljegyzes = kit::Edit(this, u"feljegyzes"_s, EditLook(u"a feljegyzés, emlékeztető:"_s, TextLimit, 560));
    const kit::TSaveCancel buttons = kit::SaveCancel(this, SaveCancelLook());
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;
    kit::Column{feljegyzes, kit::Space{6}, buttons.row}.Margins(18).SetOn(this);

    connect(btn_rogzites, &QPushButton::clicked, this, &Tfeljegyzes_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QPushButton::clicked, this, &Tfeljegyzes_bevitel::btn_megsemClick);
    // Enter only moves the focus to the button; it does not save by itself.
    Keys()->OnEnter(feljegyzes, [this] { btn_rogzites->setFocus(); });
    setWindowTitle(m_mode == Mode::Edit ? u"Feljegyzés módosítása"_s : u"Új feljegyzés"_s);
}

void Tfeljegyzes_bevitel::FormOpen()
{
    feljegyzes->clear();
    // SetStoredText may have raised the limit for a long note, so each opening starts from
    // TextLimit again: a stored note of 230 characters raises it from 200 to 230.
    feljegyzes->setMaxLength(TextLimit);
    if (m_mode == Mode::Edit) {
        const std::optional<Ttable_w58_feljegyzesek> note =
            IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(m_noteId);
        // When no row is found for the id, the field stays empty.
        if (note)
            SetStoredText(feljegyzes, TextLimit, note->feljegyzes);
    }
    feljegyzes->setFocus(Qt::OtherFocusReason);
}

void Tfeljegyzes_bevitel::btn_rogzitesClick()
{
    Ttable_w58_feljegyzesek note;
    note.feljegyzes = feljegyzes->text();
    note.rogzitette = RunValues().currentUserId;
    // Taken at the moment of saving; a changed note therefore carries its last editor and time,
    // not those of its creation.
    note.rogzites_ideje = CN_CommonDateFunctions::TimeStamp();
    // The family writes exactly feljegyzes, rogzitette and rogzites_ideje.
    if (m_mode == Mode::Edit)
        IFACE_BASE_w58::Update(m_noteId, note);
    else
        IFACE_BASE_w58::Insert(note);
    accept();
}

void Tfeljegyzes_bevitel::btn_megsemClick()
{
    reject();
}

} // namespace w58::shell
