#pragma once

#include "W58EntryDialog.h"

namespace w58::shell {

// The reseller's own order number of a quote (rendelesszam). "Rögzítem!" writes it, also an
// empty one, and closes. Esc does nothing here.
//
//   Tviszonteladoi_rendelesszam_hozzarendelese dialog(quoteId, this);
//   dialog.exec();
class Tviszonteladoi_rendelesszam_hozzarendelese : public TW58EntryDialog
{
    Q_OBJECT
public:
    static constexpr int TextLimit = 10;

    explicit Tviszonteladoi_rendelesszam_hozzarendelese(const QString& quoteId, QWidget* parent = nullptr);

public slots:
    void btn_rogzitemClick();
    void btn_megsemClick();

protected:
    void FormOpen() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_quoteId;

    common::TZelkaLabeledEdit* rendeleszam;
    common::TZelkaButton* btn_rogzitem;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::shell
