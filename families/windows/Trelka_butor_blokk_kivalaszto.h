#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::families {

// "Új blokktétel az árajánlatban": the family's ready-made block as a line of the quote, new or
// modified. The dialog writes the line itself (FamilyItems) and closes.
class Trelka_butor_blokk_kivalaszto : public QDialog
{
    Q_OBJECT
public:
    // lineId empty: a new block of the family; otherwise the block line to modify.
    Trelka_butor_blokk_kivalaszto(const QString& quoteId, const QString& lineId, int family,
                                  QWidget* parent = nullptr);

    bool Saved() const { return m_saved; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btn_rogzitesClick();
    void SelectQuantity();

    QString m_quoteId;
    QString m_lineId;
    bool m_saved = false;
    QLabel* img_blokk;
    QLabel* lbl_blokk_kod;
    QLabel* lbl_ar;
    common::TZelkaLabeledEdit* edt_darab;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
};

} // namespace w58::families
