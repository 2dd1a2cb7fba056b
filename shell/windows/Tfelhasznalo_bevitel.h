#pragma once

#include "W58EntryDialog.h"

namespace w58::shell {

// "Új jelszó megadása": the new password of the shop manager, typed twice. "Rögzítés" stores
// its digest, names the user "Üzletvezető" and closes; it needs to be used from the next log-in.
//
//   Tfelhasznalo_bevitel dialog(u"1"_s, this);
//   dialog.exec();
class Tfelhasznalo_bevitel : public TW58EntryDialog
{
    Q_OBJECT
public:
    static constexpr int TextLimit = 20;

    // userId: the user_id whose name and password are written.
    explicit Tfelhasznalo_bevitel(const QString& userId, QWidget* parent = nullptr);

public slots:
    void btn_rogzitesClick();
    void btn_megsemClick();

protected:
    void FormOpen() override;

private:
    QString m_userId;

    common::TZelkaLabeledEdit* pwd;
    common::TZelkaLabeledEdit* pwd_2x;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::shell
