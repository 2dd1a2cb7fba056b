/*
 * Asks for one length in a small modal dialog and hands it back as text. Ask builds the dialog,
 * runs it through kit::Ask and passes a callback that reads Length. The field is copied into
 * m_length only when the save button is clicked, so a cancelled dialog leaves Length empty. An
 * empty field is accepted too, so callers have to expect an empty text.
 */
#include "Trelka_vizveto_darab_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "W58Ask.h"
#include "W58Kit.h"

#include <QLabel>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;

namespace w58::families {

Trelka_vizveto_darab_bevitel::Trelka_vizveto_darab_bevitel(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"relka_vizveto_darab_bevitel"_s);
    setWindowTitle(u"Új vízvetődarab"_s);

    edt_vizveto_hossz = kit::Edit(this, u"edt_vizveto_hossz"_s,
                                  {.label = u"A vízvető hossza :"_s,
                                   .style = isInteger,
                                   .maxLength = 5,
                                   .labelPosition = lpLeft,
                                   .minimumWidth = 70});
    edt_vizveto_hossz->setAlignment(Qt::AlignRight);
    auto* unit = kit::Label(this, u"lbl_cm"_s, u"cm"_s);
    const kit::TSaveCancel buttons = kit::SaveCancel(this, {.place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;
    kit::Column{kit::Row{edt_vizveto_hossz, unit, kit::Stretch{}}, kit::Space{12}, buttons.row}.SetOn(this);
    setMinimumWidth(300);

    auto* keys = new TEntryKeys(this);
    // Enter moves the focus to the save button and does not save by itself.
    keys->OnEnter(edt_vizveto_hossz, [this] { btn_rogzites->setFocus(Qt::TabFocusReason); });
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Trelka_vizveto_darab_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

void Trelka_vizveto_darab_bevitel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edt_vizveto_hossz->setFocus(Qt::OtherFocusReason);
}

void Trelka_vizveto_darab_bevitel::btn_rogzitesClick()
{
    // Stored before accept(), so that whoever reacts to the accepted dialog already finds the
    // length.
    m_length = edt_vizveto_hossz->text().trimmed();
    accept();
}

std::optional<QString> Trelka_vizveto_darab_bevitel::Ask(QWidget* parent)
{
    Trelka_vizveto_darab_bevitel dialog(parent);
    return kit::Ask(dialog, [&] { return dialog.Length(); });
}

} // namespace w58::families
