/*
 * Edits the customer's name, address and phone number on an existing quote. The constructor keeps
 * only the quote's id; FormOpen reads the row at each opening, and the save handler writes the
 * three fields back under the same id and closes. Cancelling writes nothing.
 */
#include "Tmegrendelo_modositas.h"

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"

#include <QLabel>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

Tmegrendelo_modositas::Tmegrendelo_modositas(const QString& quoteId, QWidget* parent)
    : TW58EntryDialog(parent, Qt::Dialog, TEntryKeys::AllKeys), m_quoteId(quoteId)
{
    setObjectName(u"frm_megrendelo_modositas"_s);
    setWindowTitle(u"A megrendelő adatainak módosítása"_s);

    fejlec_label = kit::Label(this, u"fejlec_label"_s, u"A megrendelő adainak módosítása"_s,
                              {.font = {.bold = true, .pointSize = 14}});
    // White boxes, also while typing.
    const auto look = [](const QString& label) {
        kit::EditOptions options = EditLook(label, TextLimit);
        options.activeColor = options.inactiveColor = Qt::white;
        return options;
    };
    megrendelo_neve = kit::Edit(this, u"megrendelo_neve"_s, look(u"a megrendelő neve"_s));
    cime = kit::Edit(this, u"cime"_s, look(u"címe"_s));
    telefonszama = kit::Edit(this, u"telefonszama"_s, look(u"telefonszáma"_s));
    const kit::TSaveCancel buttons = kit::SaveCancel(this, SaveCancelLook());
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;
    kit::Column{fejlec_label,  kit::Space{8}, megrendelo_neve, kit::Space{6}, cime,
                kit::Space{6}, telefonszama,  kit::Space{6},   buttons.row}
        .Margins(18, 14, 18, 18)
        .SetOn(this);

    connect(btn_rogzites, &QPushButton::clicked, this, &Tmegrendelo_modositas::btn_rogzitesClick);
    connect(btn_megsem, &QPushButton::clicked, this, &Tmegrendelo_modositas::btn_megsemClick);
    // Only the last field gets its own step here, leading out of the fields to the save button.
    Keys()->OnEnter(telefonszama, [this] { btn_rogzites->setFocus(); });
}

void Tmegrendelo_modositas::FormOpen()
{
    // Read at opening rather than in the constructor, so a dialog shown again starts from the
    // stored values and drops what was typed and cancelled.
    const std::optional<Ttable_w58_arajanlat> quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(m_quoteId);
    // A missing quote gives empty fields. The limit is set anew each time: a stored name of 64
    // characters gets a limit of 64, one of 40 keeps the usual 50.
    SetStoredText(megrendelo_neve, TextLimit, quote ? quote->megrendelo_neve : QString());
    SetStoredText(cime, TextLimit, quote ? quote->megrendelo_cime : QString());
    SetStoredText(telefonszama, TextLimit, quote ? quote->megrendelo_telefonszama : QString());
    megrendelo_neve->setFocus(Qt::OtherFocusReason);
}

// Columns and values are matched by position: name, phone, address. On the form the address stands
// before the phone, so keep both lists in step when adding a field.
void Tmegrendelo_modositas::btn_rogzitesClick()
{
    // Only the customer's columns: the rest of the quote row stays as it is.
    DB_DatabaseFunctions::UpdateRecords(
        u"w58_arajanlat"_s, {u"megrendelo_neve"_s, u"megrendelo_telefonszama"_s, u"megrendelo_cime"_s},
        {megrendelo_neve->text(), telefonszama->text(), cime->text()}, u"arajanlat_id=?"_s, {m_quoteId});
    accept();
}

void Tmegrendelo_modositas::btn_megsemClick()
{
    reject();
}

} // namespace w58::shell
