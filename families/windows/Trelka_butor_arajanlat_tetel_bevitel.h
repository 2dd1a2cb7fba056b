#pragma once

#include "FamilyItemDialogs.h"
#include "FamilyItems.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;

namespace w58::common {
class TEntryKeys;
class TLeaveChecker;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::families {

// "Új tétel az árajánlatban": one element line of a family quote, chosen through the family's
// pictures, with its worktop group, overhangs and L-corner fit. The dialog writes the line itself
// (FamilyItems) and closes.
class Trelka_butor_arajanlat_tetel_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Trelka_butor_arajanlat_tetel_bevitel(const w58::families::ElementRequest& request,
                                                  QWidget* parent = nullptr);

    w58::families::ElementResult Result() const { return m_result; }

    // The element chosen so far ("0" while none) and the L-corner fit as it stands.
    QString ChosenId() const { return m_itemId; }
    w58::families::LCornerFit Fit() const { return m_fit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus into the quantity, its text selected: also when it kept the focus while a chooser
    // was open over the window (a picture button takes no focus from it).
    void SelectQuantity();
    void PictureClick(int index);
    void ShowElement(const QString& code, const QString& id);
    void ElementCodeChanged();
    void ShowWorktopInputs(bool shown);
    void GroupSelected();
    // The focus into the left overhang, its text selected; false when the overhangs are not shown.
    bool ToLeftOverhang();
    void btn_L_sarokClick();
    void btn_rogzitesClick();
    int Group() const;

    w58::families::ElementRequest m_request;
    w58::families::ElementResult m_result;
    QString m_prefix;
    QString m_itemId = QStringLiteral("0");
    int m_lCornerKind = 0;
    w58::families::LCornerFit m_fit;
    bool m_worktopInputs = true;

    common::TZelkaLabeledEdit* edt_kivalasztott_elem;
    common::TZelkaLabeledEdit* edt_db;
    QLabel* lbl_munkalap_egybefuggoseg;
    common::TZelkaComboBox* munkalap_selector;
    common::TZelkaLabeledEdit* edt_tullogas_bal;
    common::TZelkaLabeledEdit* edt_tullogas_jobb;
    QLabel* lbl_munkalap_hossza_cim;
    QLabel* lbl_munkalap_hossza;
    QLabel* lbl_tullogas_figyelmeztetes;
    QCheckBox* chk_duplung;
    common::TZelkaButton* btn_L_sarok;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    common::TLeaveChecker* m_leave;
};

} // namespace w58::families
