#include "Tfelhasznalo_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "IFACE_BASE_w58.h"
#include "TMessageDialog.h"

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

Tfelhasznalo_bevitel::Tfelhasznalo_bevitel(const QString& userId, QWidget* parent)
    : TW58EntryDialog(parent, Qt::Tool, TEntryKeys::AllKeys), m_userId(userId)
{
    setObjectName(u"frm_felhasznalo_bevitel"_s);
    setWindowTitle(u"Új jelszó megadása"_s);

    pwd = kit::Edit(this, u"pwd"_s, EditLook(u"Az új jelszó:"_s, TextLimit, 280));
    pwd_2x = kit::Edit(this, u"pwd_2x"_s, EditLook(u"Az új jelszó mégegyszer:"_s, TextLimit, 280));
    for (TZelkaLabeledEdit* edit : {pwd, pwd_2x})
        CN_CommonFunctions::MaskWithX(edit);
    const kit::TSaveCancel buttons = kit::SaveCancel(this, SaveCancelLook());
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;
    kit::Column{pwd, kit::Space{6}, pwd_2x, kit::Space{6}, buttons.row}.Margins(18).SetOn(this);

    connect(btn_rogzites, &QPushButton::clicked, this, &Tfelhasznalo_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QPushButton::clicked, this, &Tfelhasznalo_bevitel::btn_megsemClick);
    // Enter in pwd moves to pwd_2x by the navigation; in pwd_2x on to "Rögzítés".
    Keys()->OnEnter(pwd_2x, [this] { btn_rogzites->setFocus(); });
}

void Tfelhasznalo_bevitel::FormOpen()
{
    pwd->clear();
    pwd->setFocus(Qt::OtherFocusReason);
}

void Tfelhasznalo_bevitel::btn_rogzitesClick()
{
    // After a refusal the first password is typed again: the focus goes there, its text selected.
    if (pwd->text().isEmpty()) {
        TMessageDialog::Show(this, u"Az új jelszót meg kell adni!"_s);
        pwd->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Compared as typed: upper and lower case differ.
    if (pwd->text() != pwd_2x->text()) {
        TMessageDialog::Show(this, u"A két jelszó nem egyezik!"_s);
        pwd->setFocus(Qt::OtherFocusReason);
        return;
    }
    Ttable_w58_users user;
    user.user_name = u"Üzletvezető"_s;
    user.pwd = CN_CommonFunctions::PasswordDigest(pwd->text());
    // The family writes exactly user_name and pwd.
    IFACE_BASE_w58::Update(m_userId, user);
    accept();
}

void Tfelhasznalo_bevitel::btn_megsemClick()
{
    reject();
}

} // namespace w58::shell
