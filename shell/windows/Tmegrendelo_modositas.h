#pragma once

#include "W58EntryDialog.h"

class QLabel;

namespace w58::shell {

// "A megrendelő adatainak módosítása": the customer's name, address and phone number of a
// stored quote. "Rögzítés" writes these three columns of the quote row and closes.
//
//   Tmegrendelo_modositas dialog(quoteId, this);
//   dialog.exec();
class Tmegrendelo_modositas : public TW58EntryDialog
{
    Q_OBJECT
public:
    static constexpr int TextLimit = 50;

    explicit Tmegrendelo_modositas(const QString& quoteId, QWidget* parent = nullptr);

public slots:
    void btn_rogzitesClick();
    void btn_megsemClick();

protected:
    void FormOpen() override;

private:
    QString m_quoteId;

    QLabel* fejlec_label;
    common::TZelkaLabeledEdit* megrendelo_neve;
    common::TZelkaLabeledEdit* cime;
    common::TZelkaLabeledEdit* telefonszama;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::shell
