/*
 * Asks which worktop group the second leg of an L corner joins. The constructor fills one list
 * with the line's own group and locks it, and proposes a group in the other; the button turns the
 * choice into the fit that the caller reads after the dialog closes. Closing it in any other way
 * leaves the fit empty.
 */
#include "Trelka_butor_L_sarok_beallito.h"

#include "CN_CommonFormFunctions.h"
#include "FamilyTable.h"
#include "TMessageDialog.h"
#include "W58Kit.h"
#include "W58Platform.h"

#include <QLabel>
#include <QPixmap>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace families = w58::families;
namespace kit = w58::kit;

namespace w58::families {

namespace {

// Entries "A" to "G": index i is group i + 1.
void FillGroups(TZelkaComboBox* list, int group)
{
    for (int g = 1; g <= families::GroupCount; ++g)
        list->addItem(families::GroupLetter(g));
    // A group outside 1 to 7, such as 0 or 99, leaves the list without a selection.
    list->setCurrentIndex(group >= 1 && group <= families::GroupCount ? group - 1 : -1);
}

} // namespace

Trelka_butor_L_sarok_beallito::Trelka_butor_L_sarok_beallito(int kind, int ownGroup, int previousSecondGroup,
                                                             QWidget* parent)
    : QDialog(parent), m_kind(kind)
{
    setObjectName(u"relka_butor_L_sarok_beallito"_s);
    setWindowTitle(u"L sarok illeszkedésének beállítása"_s);

    auto* picture = kit::Label(this, u"img_L_sarok"_s, QString());
    // Any kind but 2 is treated as left-hand, here as in the choice of the legs below.
    const QPixmap pixmap(w58::platform::InstallPath(families::LCornerPicture(kind == 2 ? 2 : 1)));
    if (pixmap.isNull())
        picture->hide();
    else
        picture->setPixmap(pixmap.scaled(QSize(320, 240), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cmb_30cm_szar = kit::Combo(this, u"cmb_30cm_szar"_s, u"a 30 cm-es szár munkalapja:"_s);
    cmb_90cm_szar = kit::Combo(this, u"cmb_90cm_szar"_s, u"a 90 cm-es szár munkalapja:"_s);
    const int second = families::ProposedSecondGroup(ownGroup, previousSecondGroup);
    // The leg of the line's own group cannot be moved; the other leg joins the chosen group.
    TZelkaComboBox* own = kind == 2 ? cmb_90cm_szar : cmb_30cm_szar;
    FillGroups(own, ownGroup);
    own->setEnabled(false);
    // SecondLegList picks by m_kind between the two combos, so both must exist before this call.
    FillGroups(SecondLegList(), second);
    btn_rogzites = kit::Button(this, u"btn_rogzites"_s, u"RÖGZÍTÉS"_s,
                               {.font = {.bold = true}, .minimumSize = QSize(160, 32)});
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Trelka_butor_L_sarok_beallito::btn_rogzitesClick);

    kit::Column{
        picture,
        kit::Row{cmb_30cm_szar, kit::Space{24}, cmb_90cm_szar, kit::Stretch{}},
        kit::Row{kit::Stretch{}, btn_rogzites},
    }
        .SetOn(this);

    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
}

TZelkaComboBox* Trelka_butor_L_sarok_beallito::SecondLegList() const
{
    return m_kind == 2 ? cmb_30cm_szar : cmb_90cm_szar;
}

void Trelka_butor_L_sarok_beallito::btn_rogzitesClick()
{
    // -1 means that nothing is selected; the dialog then stays open with the focus on the list to
    // be filled.
    const int index = SecondLegList()->currentIndex();
    if (index < 0) {
        // After G there is no next group to propose: the user has to say where the leg goes.
        TMessageDialog::Show(this, families::NoSecondGroupMessage());
        activateWindow();
        SecondLegList()->setFocus();
        return;
    }
    // The list starts at "A", so index 2 is group 3. The fit is stored before accept() ends the
    // dialog.
    m_fit = families::FitOf(m_kind, index + 1);
    accept();
}

} // namespace w58::families
